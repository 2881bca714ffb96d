// The figure core's hot paths: name lookups and dependency sets (called by
// nearly every module), deleting an object from a full figure, and creating
// and destroying a figure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"
#include "core/figure/reservoirs.h"

namespace {

using namespace kv;

// A full figure: 242 user points P9 .. P250, each a midpoint of the two
// before it (so every object depends on earlier ones).
std::unique_ptr<Figure> FigurePleine() {
  std::unique_ptr<Figure> f(new Figure());
  PrepareFigure(*f);
  while (f->NombreObjets < MaxObjets) {
    const int i = f->NombreObjets + 1;
    DescripteurObjet& o = f->Objets[i];
    const bool libre = i < 11;
    const int code = libre ? 1 : 18;
    const std::string nom = "P" + std::to_string(i);
    o.CodeConstruction = uint8_t(code);
    o.Genre = uint8_t(GenreDuCode(code));
    o.LongueurNom = uint8_t(nom.size());
    AjouteRun(*f, Reservoir::Noms, int(nom.size()), o.PositionNom);
    nom.copy(f->TexteNoms + o.PositionNom, nom.size());
    o.NombreValeurs = uint8_t(NombreValeursCode(code));
    AjouteRun(*f, Reservoir::Valeurs, o.NombreValeurs, o.PremiereValeur);
    o.NombreAntecedents = uint8_t(NombreAntecedentsCode(code));
    AjouteRun(*f, Reservoir::Antecedents, o.NombreAntecedents, o.PremierAntecedent);
    if (!libre) {
      f->Antecedents[o.PremierAntecedent] = uint8_t(i - 2);
      f->Antecedents[o.PremierAntecedent + 1] = uint8_t(i - 1);
    }
    f->NombreObjets = uint8_t(i);
  }
  return f;
}

void BM_ChercheObjetParNom(benchmark::State& etat) {
  auto f = FigurePleine();
  for (auto _ : etat) benchmark::DoNotOptimize(ChercheObjetParNom(*f, "P9"));
}
BENCHMARK(BM_ChercheObjetParNom);

void BM_EnsembleAntecedents(benchmark::State& etat) {
  auto f = FigurePleine();
  for (auto _ : etat) benchmark::DoNotOptimize(EnsembleAntecedents(*f, 200));
}
BENCHMARK(BM_EnsembleAntecedents);

// Copying the record alone, the baseline of the deletion below.
void BM_CopieFigure(benchmark::State& etat) {
  auto f = FigurePleine();
  std::unique_ptr<Figure> copie(new Figure());
  for (auto _ : etat) {
    *copie = *f;
    benchmark::DoNotOptimize(copie->NombreObjets);
  }
}
BENCHMARK(BM_CopieFigure);

// Deleting the last object, then the first user object, of a full figure
// (the latter renumbers every stored object number), on a fresh copy.
void BM_SupprimeObjet(benchmark::State& etat) {
  auto f = FigurePleine();
  std::unique_ptr<Figure> copie(new Figure());
  const int n = int(etat.range(0));
  for (auto _ : etat) {
    *copie = *f;
    SupprimeObjet(*copie, n);
    benchmark::DoNotOptimize(copie->NombreObjets);
  }
}
BENCHMARK(BM_SupprimeObjet)->Arg(250)->Arg(9);

void BM_CreeEtDetruitFigure(benchmark::State& etat) {
  for (auto _ : etat) {
    uint8_t nom[256] = {};
    Figure* f = CREEFIGUREKVSANSFENETRE(nom);
    DETRUITFIGUREKV(&f);
  }
}
BENCHMARK(BM_CreeEtDetruitFigure);

}  // namespace
