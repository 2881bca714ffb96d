// The program's windows: opening the demonstration figure in a figure
// window of 800 × 600 up to its first paint; one mouse move of a drag in a
// figure window of that size holding the 250-object figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "bench/figure_250.h"
#include "core/figure/codes.h"
#include "display/dessins.h"
#include "platform/fenetres.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char nom[] = "bench_programme";
  static char* argv[] = {nom, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: the input devices the mouse events made would go after
  // what they need at exit.
  static QApplication* application = new QApplication(argc, argv);
  return *application;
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

void Souris(QWidget* cible, QEvent::Type type, QPoint p, Qt::MouseButtons boutons) {
  QMouseEvent e(type, QPointF(p), cible->mapToGlobal(QPointF(p)), Qt::LeftButton, boutons, Qt::NoModifier);
  QApplication::sendEvent(cible, &e);
}

void GlisserDansLaFenetre(benchmark::State& state) {
  Application();
  kvp::EnregistreurBoites boites;
  kvprog::TFenetrePrincipale cadre({});
  cadre.resize(1100, 900);
  cadre.show();
  kvprog::TFenetreFigure* f = cadre.CreeFenetreFigure("", false, false);
  QMdiSubWindow* sous = f->SousFenetre();
  sous->resize(sous->size() + QSize(800, 600) - f->size());
  kvp::DistribueEvenementsEtMessages();
  Figure* figure = f->FigureFenetre();
  const std::string texte = kv::bench::Phrases();
  EXECUTETEXTEFIGURE(figure, texte.c_str(), 1);
  REDESSINEBRUTAL(figure);
  kvp::RepeintMaintenant(f->Poignee());
  // The eighth free point (P8), drawn.
  const kv::DessinPoint* dessin = nullptr;
  for (int i = 9, libres = 0; i <= figure->NombreObjets && !dessin; ++i)
    if (figure->Objets[i].CodeConstruction == kv::Code::PointLibre && ++libres == 8)
      dessin = static_cast<const kv::DessinPoint*>(kv::DessinDe(*figure, i));
  if (f->size() != QSize(800, 600) || !dessin || figure->NombreObjets < 240) {
    state.SkipWithError(("figure window not as expected: " + std::to_string(f->width()) + "x" +
                         std::to_string(f->height()) + ", " + std::to_string(figure->NombreObjets) + " objects")
                            .c_str());
    return;
  }
  const QPoint depart(dessin->X, dessin->Y);
  Souris(f, QEvent::MouseButtonPress, depart, Qt::LeftButton);
  if (!figure->DeplacementGauche) {
    state.SkipWithError("no point grabbed");
    return;
  }
  int k = 0;
  for (auto _ : state) {
    ++k;
    Souris(f, QEvent::MouseMove, depart + QPoint(k % 50, k % 37), Qt::LeftButton);
    // The window shows the new picture, as the event loop has it do.
    QApplication::processEvents();
  }
  Souris(f, QEvent::MouseButtonRelease, depart, Qt::NoButton);
  state.counters["objets"] = figure->NombreObjets;
}
BENCHMARK(GlisserDansLaFenetre)->Unit(benchmark::kMicrosecond);

}  // namespace
