// Painting the 250-object figure at 800 x 600: into an image context, through
// the off-screen bitmap onto a window, and a full redraw.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/figure_250.h"
#include "display/repeint.h"
#include "platform/contexte.h"
#include "platform/fenetres.h"

namespace {

using kv::bench::Figure800x600;

// The figure bound to a window of its size.
struct FigureAvecFenetre : Figure800x600 {
  kvp::FenetreEnregistreuse fenetre;
  FigureAvecFenetre() {
    kvp::FixeTailleClient(fenetre.Poignee(), 800, 600);
    f->HandleFenetre = fenetre.Poignee();
  }
  ~FigureAvecFenetre() { f->HandleFenetre = 0; }
};

void BM_RepeintFigure(benchmark::State& etat) {
  Figure800x600 e;
  kvp::ContexteImage image(800, 600);
  for (auto _ : etat) REPEINTFIGUREKV(e.f, image.Poignee());
}
BENCHMARK(BM_RepeintFigure)->Unit(benchmark::kMicrosecond);

void BM_DessineViaBitmap(benchmark::State& etat) {
  FigureAvecFenetre e;
  for (auto _ : etat) kv::DessineViaBitmapAffichage(*e.f);
}
BENCHMARK(BM_DessineViaBitmap)->Unit(benchmark::kMicrosecond);

void BM_RedessineBrutalFenetre(benchmark::State& etat) {
  FigureAvecFenetre e;
  for (auto _ : etat) REDESSINEBRUTAL(e.f);
}
BENCHMARK(BM_RedessineBrutalFenetre)->Unit(benchmark::kMicrosecond);

}  // namespace
