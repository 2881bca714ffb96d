// The entry box: a box of kind 92 (six rows and the keypad) built until its
// first paint, and one keypad insertion into a formula row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "common/chaines.h"
#include "core/figure/figure.h"
#include "kvexport.h"
#include "platform/fenetres.h"
#include "program/boite_saisie.h"
#include "program/controles_saisie.h"

namespace {

// Times an entry box under Qt's offscreen platform, unless the environment already names another
// one. Repere gathers what a box needs: a shown parent widget, a figure whose current command is
// 92 with its dialogue record, and a window that answers 0 to each message. One benchmark builds a
// new box per iteration and pumps events until Peinture has seen a paint; the other keeps one box
// and sends it the same key message again and again.
QApplication& Application() {
  static int argc = 1;
  static char nom[] = "bench_boite_saisie";
  static char* argv[] = {nom, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

// Notes the first paint of the widget it watches.
class Peinture : public QObject {
 public:
  bool peint = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) peint = true;
    return false;
  }
};

struct Repere {
  Repere() {
    cadre.resize(640, 480);
    cadre.show();
    uint8_t nom[256] = {0};
    figure = CREEFIGUREKVSANSFENETRE(nom);
    figure->CommandeEnCours = 92;
    // The command must be set before this call, which prepares the dialogue record for it; the
    // record is fetched only afterwards.
    INITDIALOGUEBOITESAISIE(figure);
    dialogue = DIALOGUEFIGUREKV(figure);
    fenetre = kvp::CreeFenetre([](const kvp::Message&) { return intptr_t(0); });
  }
  ~Repere() {
    LIBEREDIALOGUEFIGURE(figure);
    DETRUITFIGUREKV(&figure);
    kvp::DetruitFenetre(fenetre);
  }
  // Declared before cadre because members are initialised in declaration order and a QWidget
  // cannot be constructed without a QApplication.
  QApplication& application = Application();
  QWidget cadre;
  Figure* figure = nullptr;
  DialogueSaisie* dialogue = nullptr;
  uintptr_t fenetre = 0;
};

void BoiteJusquALaPremierePeinture(benchmark::State& state) {
  Repere r;
  for (auto _ : state) {
    auto boite = std::make_unique<kvprog::TBoiteDeSaisie>(&r.cadre, r.fenetre, r.dialogue, 10, 70);
    Peinture p;
    boite->installEventFilter(&p);
    while (!p.peint) QApplication::processEvents();
    state.PauseTiming();
    // The box is destroyed while its event filter p is still alive, and the events this leaves are
    // drained outside the timing.
    boite.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BoiteJusquALaPremierePeinture)->Unit(benchmark::kMillisecond);

void InsertionDuPave(benchmark::State& state) {
  Repere r;
  kvprog::TBoiteDeSaisie boite(&r.cadre, r.fenetre, r.dialogue, 10, 70);
  QApplication::processEvents();
  // Row 2, "Premier vecteur:", is a formula row.
  kvprog::TEditSaisie* edition = boite.Edition(2);
  edition->setFocus();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    // Without this reset the text would grow at each iteration and the comparison after the loop
    // would fail.
    edition->setText("3*");
    state.ResumeTiming();
    kvp::EnvoieMessage(boite.Poignee(), kvprog::SaisieTouche, 5, 0);
  }
  if (edition->text() != "3*vec(u)") state.SkipWithError("nothing inserted");
}
BENCHMARK(InsertionDuPave)->Unit(benchmark::kMillisecond);

}  // namespace
