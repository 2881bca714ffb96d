// Writing a whole figure text: 240 objects with styles, free parameters and
// settings, and the typeset sentence of every object.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "language/phrases_objets.h"

namespace {

// 60 free points and 180 objects built on them, a style on each circle.
kv::Figure* FigureDeTest() {
  std::string nom;
  kv::Figure* f = kv::CreeFigure(0, nom);
  // Names count from 1: p(0) is P1 and p(59) is P60. The largest index used below is 44 + 7 = 51,
  // so the modulo does not wrap here.
  auto p = [](int k) { return "P" + std::to_string(k % 60 + 1); };
  auto ligne = [f](const std::string& l) { kv::ExecuteLigne(*f, l, false, 1); };
  // All the points come first, since the later sentences name points ahead of k: C0 already needs
  // P8.
  for (int k = 0; k < 60; ++k) ligne(p(k) + " point libre");
  for (int k = 0; k < 45; ++k) {
    const std::string n = std::to_string(k);
    ligne("M" + n + " milieu du segment [" + p(k) + p(k + 1) + "]");
    ligne("C" + n + " cercle de centre " + p(k) + " passant par " + p(k + 7));
    // A style sentence makes no object, so each pass adds four, M, C, D and I: 60 + 45 * 4 = 240.
    ligne("Objet dessinable C" + n + ", particularit\xE9s: rouge, trait \xE9pais");
    ligne("D" + n + " droite parall\xE8le \xE0 (" + p(k) + p(k + 3) + ") passant par M" + n);
    ligne("I" + n + " point d'intersection des droites D" + n + " et (" + p(k + 1) + p(k + 2) + ")");
  }
  ligne("Objets libres bloqu\xE9s: P1, P2, P3");
  ligne("Options interdites: 2-1-1, 3-1");
  return f;
}

void BM_RemplitTexteFigure(benchmark::State& etat) {
  kvp::EnregistreurBoites boites;
  kv::Figure* f = FigureDeTest();
  std::size_t taille = 0;
  for (auto _ : etat) {
    // The string is created and freed within the iteration, so its allocation is part of the
    // measured time.
    const std::string t = kv::TexteDeLaFigure(*f);
    taille = t.size();
    benchmark::DoNotOptimize(t.data());
  }
  // The figure does not change between passes, so the size left by the last one holds for all.
  etat.counters["caracteres"] = double(taille);
  kv::DetruitFigure(f);
}
BENCHMARK(BM_RemplitTexteFigure)->Unit(benchmark::kMicrosecond);

// One iteration writes the sentences of the whole figure, from object 1, hence also of the objects
// that precede the first user object.
void BM_PhrasesBalisees(benchmark::State& etat) {
  kvp::EnregistreurBoites boites;
  kv::Figure* f = FigureDeTest();
  for (auto _ : etat)
    for (int i = 1; i <= f->NombreObjets; ++i) benchmark::DoNotOptimize(kv::PhraseObjet(*f, i));
  kv::DetruitFigure(f);
}
BENCHMARK(BM_PhrasesBalisees)->Unit(benchmark::kMicrosecond);

}  // namespace
