// The program's windows: opening the demonstration figure in a figure
// window of 800 × 600 up to its first paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "platform/fenetres.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char nom[] = "bench_programme";
  static char* argv[] = {nom, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

void ChargerJusquALaPremierePeinture(benchmark::State& state) {
  Application();
  kvprog::TFenetrePrincipale cadre({});
  cadre.show();
  const std::string chemin = std::string(KV_SOURCES) + "/exemples/demonstration.kvf";
  for (auto _ : state) {
    kvprog::TFenetreFigure* f = cadre.CreeFenetreFigure(chemin, false, false);
    f->SousFenetre()->resize(800 + 8, 600 + 30);
    kvp::RepeintMaintenant(f->Poignee());
    state.PauseTiming();
    delete f->SousFenetre();
    state.ResumeTiming();
  }
}
BENCHMARK(ChargerJusquALaPremierePeinture)->Unit(benchmark::kMillisecond);

}  // namespace
