// Entry dialogs and the figure menu: building a dialog record of every kind
// on the 250-object figure, the default display name on a figure whose
// displays are Af0 to Af241, and the menu bar with every command and 50
// prototypes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/figure_250.h"
#include "dialogs/description_dialogue.h"
#include "dialogs/lignes_dialogue.h"
#include "kvplateforme.h"
#include "language/prototypes.h"

namespace {

using namespace kv::bench;

void BM_InitDialogueChaqueGenre(benchmark::State& state) {
  Figure800x600 figure;
  const kv::LignesDuGenre* premier = kv::PremierGenre();
  const std::size_t n = kv::NombreGenres();
  std::size_t k = 0;
  for (auto _ : state) {
    figure.f->CommandeEnCours = premier[k].Genre;
    INITDIALOGUEBOITESAISIE(figure.f);
    benchmark::DoNotOptimize(figure.f->DialogueSaisie);
    k = (k + 1) % n;
  }
}
BENCHMARK(BM_InitDialogueChaqueGenre);

void BM_InitDialogueNomsAfOccupes(benchmark::State& state) {
  kvp::EnregistreurBoites boites;
  uint8_t nom[256] = {};
  Figure* f = CREEFIGUREKVSANSFENETRE(nom);
  kv::ExecuteLigne(*f, "r r\xE9" "el libre de [0,1]", false, 1);
  for (int k = 0; k < 241; ++k)
    kv::ExecuteLigne(*f, "Af" + std::to_string(k) + " affichage du scalaire r (2 d\xE9" "cimales)", false, 1);
  f->CommandeEnCours = 96;
  for (auto _ : state) {
    INITDIALOGUEBOITESAISIE(f);
    benchmark::DoNotOptimize(f->DialogueSaisie);
  }
  state.counters["objets"] = f->NombreObjets;
  DETRUITFIGUREKV(&f);
}
BENCHMARK(BM_InitDialogueNomsAfOccupes);

void BM_MenuFigureCinquantePrototypes(benchmark::State& state) {
  kvp::EnregistreurBoites boites;
  uint8_t nom[256] = {};
  Figure* f = CREEFIGUREKVSANSFENETRE(nom);
  for (const char* l : {"A point libre", "B point libre", "I milieu du segment [AB]"})
    kv::ExecuteLigne(*f, l, false, 1);
  int ligne = 0;
  for (int k = 0; k < 50; ++k)
    kv::EcritPrototype(*f, {"milieu " + std::to_string(k), "A,B", "I", "I milieu du segment [AB]"}, ligne);
  for (auto _ : state) {
    const uintptr_t m = HMENUFIG(f);
    benchmark::DoNotOptimize(m);
    KVP_DETRUITMENU(m);
  }
  DETRUITFIGUREKV(&f);
}
BENCHMARK(BM_MenuFigureCinquantePrototypes);

}  // namespace
