// Key-bound commands and the undo store: one iteration step that copies a
// chain of objects, a random assignment, and an undo/redo round trip on a
// figure of 100 objects.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "language/execution.h"
#include "language/frigo.h"
#include "kvexport.h"

namespace {

// Builds figures by executing sentences, then times work on them; whoever receives a figure must
// destroy it with DetruitFigure. The iteration case makes a new figure for each pass, outside the
// timing, because its steps add objects. The undo case keeps a single figure and alternates undo
// and redo on it.
kv::Figure* Nouvelle(std::initializer_list<std::string> lignes) {
  std::string nom;
  kv::Figure* f = kv::CreeFigure(0, nom);
  for (const std::string& l : lignes) kv::ExecuteLigne(*f, l, false, 1);
  return f;
}

void BM_Iteration(benchmark::State& etat) {
  kvp::EnregistreurBoites boites;
  for (auto _ : etat) {
    etat.PauseTiming();
    // The last literal is split after \xE7 because a hex escape takes every hex digit that
    // follows, and the "a" of "ant" is one.
    kv::Figure* f = Nouvelle({"A point libre", "E point libre", "vec(u) = vec(A,E)",
                              "B image de A par la translation de vecteur vec(u)",
                              "C cercle de centre B passant par A",
                              "I (touche I) it\xE9ration: B,C en rempla\xE7""ant A respectivement par B"});
    etat.ResumeTiming();
    // The reported time covers all fifty steps, not one.
    for (int k = 0; k < 50; ++k) EXECUTECOMMANDESFIGURE(f, 'I');
    etat.PauseTiming();
    kv::DetruitFigure(f);
    etat.ResumeTiming();
  }
}
BENCHMARK(BM_Iteration);

void BM_AnnuleRetablit(benchmark::State& etat) {
  kvp::EnregistreurBoites boites;
  std::string nom;
  kv::Figure* f = kv::CreeFigure(0, nom);
  for (int k = 1; k <= 50; ++k) {
    const std::string n = std::to_string(k);
    kv::ExecuteLigne(*f, "P" + n + " point libre", false, 1);
    kv::ExecuteLigne(*f, "C" + n + " cercle de centre P" + n + " passant par P" + std::to_string(k % 50 + 1),
                     false, 1);
  }
  // Stored once before the loop to give the first undo a state; each redo then brings the figure
  // back to where the next undo starts.
  METAUFRIGO(f, f);
  for (auto _ : etat) {
    benchmark::DoNotOptimize(kv::AnnuleFigure(*f));
    benchmark::DoNotOptimize(kv::RetablitFigure(*f));
  }
  kv::DetruitFigure(f);
}
BENCHMARK(BM_AnnuleRetablit);

}  // namespace
