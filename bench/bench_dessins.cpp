// Drawing records: rebuilding every record of a 250-object figure of every
// kind in an 800 x 600 window, rebuilding the ten records a drag touches, and
// appending a state to a trace ring.
#include <benchmark/benchmark.h>

#include "bench/figure_250.h"
#include "display/traces.h"

namespace {

using kv::bench::Figure800x600;

void BM_ReconstruitTousLesDessins(benchmark::State& etat) {
  Figure800x600 e;
  for (auto _ : etat) kv::PREPAREDESSIN(*e.f);
  etat.counters["objets"] = e.f->NombreObjets;
  etat.counters["dessins"] = e.Dessins();
}
BENCHMARK(BM_ReconstruitTousLesDessins)->Unit(benchmark::kMicrosecond);

// A full redraw drops every record first.
void BM_RedessineBrutal(benchmark::State& etat) {
  Figure800x600 e;
  for (auto _ : etat) kv::REDESSINEBRUTAL(*e.f);
}
BENCHMARK(BM_RedessineBrutal)->Unit(benchmark::kMicrosecond);

// What dragging a point rebuilds: the point, its midpoints, segments, line,
// circle and polygon.
void BM_DixDessins(benchmark::State& etat) {
  Figure800x600 e;
  int objets[10];
  const char* noms[10] = {"P8", "M8", "M45", "P8P15", "d7", "C5", "Q2", "A4", "R3", "E1"};
  for (int k = 0; k < 10; ++k) objets[k] = kv::ChercheObjetParNom(*e.f, noms[k]);
  for (auto _ : etat)
    for (int i : objets) kv::CalculeDessinObjet(*e.f, i);
}
BENCHMARK(BM_DixDessins);

void AjoutAnneau(benchmark::State& etat, const char* nom) {
  Figure800x600 e;
  kv::CreeTableTraces(*e.f);
  const int i = kv::ChercheObjetParNom(*e.f, nom);
  const kv::Dessin* d = kv::DessinDe(*e.f, i);
  if (!d) return etat.SkipWithError("no record");
  for (auto _ : etat) kv::EnregistreEtatTrace(*e.f, i, *d);
  kv::LibereTableTraces(*e.f);
}
void BM_AjoutAnneauPoint(benchmark::State& etat) { AjoutAnneau(etat, "P8"); }
void BM_AjoutAnneauCourbe(benchmark::State& etat) { AjoutAnneau(etat, "K"); }
BENCHMARK(BM_AjoutAnneauPoint);
BENCHMARK(BM_AjoutAnneauCourbe);

}  // namespace
