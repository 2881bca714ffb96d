// Entry dialogs and the figure menu: building a dialog record of every kind
// on the 250-object figure, the default display name on a 250-object figure
// whose displays are Af0 to Af99, a validated dialog on a 240-object figure,
// and the menu bar with every command and 50 prototypes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/figure_250.h"
#include "core/figure/reservoirs.h"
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
  // Every default name a name can be (at most four characters) is taken;
  // points fill the figure up to 250 objects.
  for (int k = 0; k < 100; ++k)
    kv::ExecuteLigne(*f, "Af" + std::to_string(k) + " affichage du scalaire r (2 d\xE9" "cimales)", false, 1);
  for (int k = 0; f->NombreObjets < 250; ++k) kv::ExecuteLigne(*f, "P" + std::to_string(k) + " point libre", false, 1);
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

// Kind 9 validated on a 240-object figure without window, with the copy
// taken before the change and the undo snapshot of the figure's text; the
// point made is removed outside the timing.
void BM_TraiteDialoguePointRepere(benchmark::State& state) {
  kvp::EnregistreurBoites boites;
  uint8_t nom[256] = {};
  Figure* f = CREEFIGUREKVSANSFENETRE(nom);
  f->Largeur = 800;
  f->Hauteur = 600;
  kv::CalculeTransformation(*f);
  const std::string texte = Phrases();
  for (std::size_t debut = 0; debut < texte.size() && f->NombreObjets < 240;) {
    const std::size_t fin = texte.find("\r\n", debut);
    kv::ExecuteLigne(*f, std::string_view(texte).substr(debut, fin - debut), false, 1);
    debut = fin + 2;
  }
  const int objets = f->NombreObjets;
  for (auto _ : state) {
    state.PauseTiming();
    f->CommandeEnCours = 9;
    INITDIALOGUEBOITESAISIE(f);
    DialogueSaisie* d = DIALOGUEFIGUREKV(f);
    kv::EcritValeur(d->Lignes[1], "1.5");
    kv::EcritValeur(d->Lignes[2], "-2");
    kv::EcritValeur(d->Lignes[3], "Z");
    state.ResumeTiming();
    benchmark::DoNotOptimize(TRAITEDIALOGUE(f));
    state.PauseTiming();
    if (f->NombreObjets > objets) kv::SupprimeObjet(*f, f->NombreObjets);
    state.ResumeTiming();
  }
  state.counters["objets"] = objets;
  DETRUITFIGUREKV(&f);
}
BENCHMARK(BM_TraiteDialoguePointRepere);

}  // namespace
