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

// Times the program's Qt windows and lists, driven from code instead of by a user. The single
// QApplication has to exist before any widget, so each benchmark reaches Application() first,
// directly or through Fenetre250. Figure windows are created inside a main window and loaded from
// a file or from the text of Phrases(). Work that is not to be measured stays before the loop or
// between PauseTiming and ResumeTiming.
QApplication& Application() {
  // QApplication keeps references to argc and argv, so they must live as long as it does; hence
  // static storage.
  static int argc = 1;
  static char nom[] = "bench_programme";
  static char* argv[] = {nom, nullptr};
  // Qt reads this variable while the application is being constructed, so it must be set before
  // that. A platform already chosen in the environment is kept.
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
    // Painting is forced here instead of waiting for the event loop, so the first paint falls
    // inside the timed part.
    kvp::RepeintMaintenant(f->Poignee());
    state.PauseTiming();
    // Closing is not timed, but it must happen on each pass, or the windows would pile up in the
    // main window and slow the later passes.
    delete f->SousFenetre();
    state.ResumeTiming();
  }
}
BENCHMARK(ChargerJusquALaPremierePeinture)->Unit(benchmark::kMillisecond);

// sendEvent calls the handler directly, without the queue, so its effects can be read as soon as
// this returns. 'boutons' is the state after the event: left during the press and the moves, none
// on release.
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
  // Adds to the sub-window what the figure lacks, which keeps the frame's share. With a sub-window
  // of 650 x 510 around a figure of 640 x 480, the result is 810 x 630.
  sous->resize(sous->size() + QSize(800, 600) - f->size());
  kvp::DistribueEvenementsEtMessages();
  Figure* figure = f->FigureFenetre();
  const std::string texte = kv::bench::Phrases();
  EXECUTETEXTEFIGURE(figure, texte.c_str(), 1);
  REDESSINEBRUTAL(figure);
  kvp::RepeintMaintenant(f->Poignee());
  // The eighth free point (P8), drawn.
  const kv::DessinPoint* dessin = nullptr;
  // The counter advances on free points only, thanks to the order of the && tests. If the eighth
  // has no drawing, the counter moves past 8 and 'dessin' stays null, which the check below
  // reports.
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
  // Without a grabbed point the moves would still run, but would time something other than a drag.
  if (!figure->DeplacementGauche) {
    state.SkipWithError("no point grabbed");
    return;
  }
  int k = 0;
  for (auto _ : state) {
    ++k;
    // Two coprime periods: the path repeats only after 50 * 37 = 1850 moves, and two successive
    // positions always differ. Move 37 is at (37, 0) and move 50 at (0, 13) from the start.
    Souris(f, QEvent::MouseMove, depart + QPoint(k % 50, k % 37), Qt::LeftButton);
    // The window shows the new picture, as the event loop has it do.
    QApplication::processEvents();
  }
  Souris(f, QEvent::MouseButtonRelease, depart, Qt::NoButton);
  state.counters["objets"] = figure->NombreObjets;
}
BENCHMARK(GlisserDansLaFenetre)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <QListView>

#include "bench/figure_250.h"
#include "common/chaines.h"
#include "core/figure/figure.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "program/impression_texte.h"
#include "program/liste_formules.h"
#include "program/outils_figure.h"

namespace {

// A figure window on the 250-object figure.
struct Fenetre250 {
  // Must remain the first member: members are initialised in declaration order, and 'cadre' is a
  // widget that needs the application.
  bool application = (Application(), true);
  kvp::EnregistreurBoites boites;
  kvprog::TFenetrePrincipale cadre{{}};
  kvprog::TFenetreFigure* f = nullptr;
  Fenetre250() {
    cadre.show();
    f = cadre.CreeFenetreFigure("", false, false);
    f->SousFenetre()->resize(800 + 8, 600 + 30);
    EXECUTETEXTEFIGURE(f->FigureFenetre(), kv::bench::Phrases().c_str(), 1);
    kvp::DistribueEvenementsEtMessages();
  }
  kvprog::OrigineListe Origine() { return {&cadre, f, f->Poignee(), "figure"}; }
};

// The object recall filled: the selection, every sentence measured, the
// items added.
void RappelDesObjetsRempli(benchmark::State& state) {
  Fenetre250 e;
  Figure* figure = e.f->FigureFenetre();
  for (auto _ : state) {
    // Each pass gets a new list, built and deleted off the clock, so the filling always starts
    // from an empty one.
    state.PauseTiming();
    auto* liste = new kvprog::TListeAvecBoutons(&e.cadre, e.f, "Rappel");
    liste->ModeSelection = kvprog::SelectionAucune;
    liste->Realise();
    state.ResumeTiming();
    kvprog::RemplitListeObjets(figure, liste, 77, true);
    state.PauseTiming();
    delete liste;
    state.ResumeTiming();
  }
  state.counters["objets"] = figure->NombreObjets;
}
BENCHMARK(RappelDesObjetsRempli)->Unit(benchmark::kMillisecond);

// Its visible lines painted again in an 800 x 600 list.
void RappelDesObjetsRepeint(benchmark::State& state) {
  Fenetre250 e;
  kvprog::ListeOuverte liste;
  kvprog::BasculeRappelObjets(e.f->FigureFenetre(), liste, e.Origine());
  liste->resize(800, 600);
  kvp::DistribueEvenementsEtMessages();
  QWidget* vue = liste->BoiteListe()->viewport();
  // grab() renders the widget at once into a pixmap, so each pass is a complete paint. Taking the
  // viewport leaves the buttons and scroll bars out.
  for (auto _ : state) benchmark::DoNotOptimize(vue->grab());
  kvprog::FermeListe(liste);
}
BENCHMARK(RappelDesObjetsRepeint)->Unit(benchmark::kMillisecond);

// The comment list's 100 "val(" lines computed again after a move.
void ValeursDuCommentaire(benchmark::State& state) {
  Fenetre250 e;
  Figure* figure = e.f->FigureFenetre();
  for (int i = 0; i < 100; ++i) {
    uint8_t ligne[256];
    kv::VersChaineK(ligne, "ligne " + std::to_string(i) + " : r = val(r+" + std::to_string(i) + ",3)");
    AJOUTELIGNECOMMENTAIRE(figure, ligne);
  }
  kvprog::ListeOuverte liste;
  kvprog::OuvreListeTexte(figure, liste, e.Origine());
  // Position and length delimit the whole name, so a longer name beginning with r does not match.
  // The loaded figure must contain an object named r.
  const int r = [&] {
    for (int i = 1; i <= figure->NombreObjets; ++i)
      if (std::string_view(figure->TexteNoms + figure->Objets[i].PositionNom, figure->Objets[i].LongueurNom) == "r")
        return i;
    return 0;
  }();
  kv::Reel& valeur = figure->Valeurs[figure->Objets[r].PremiereValeur];
  int pas = 0;
  for (auto _ : state) {
    // Written straight into the figure's values, with no recomputation of dependants, so the time
    // is that of the list. The value runs 0.01, 0.02 up to 0.99, then 0, and thus changes on every
    // pass.
    valeur = kv::Reel(double(++pas % 100) / 100);
    kvprog::ActualiseValeursListe(figure, liste);
  }
  kvprog::FermeListe(liste);
}
BENCHMARK(ValeursDuCommentaire)->Unit(benchmark::kMillisecond);

// A 60000-character figure text laid out into page recordings.
void TexteEnPages(benchmark::State& state) {
  Application();
  std::string texte;
  const std::string phrases = kv::bench::Phrases();
  while (texte.size() + phrases.size() <= 60000) texte += phrases;
  // Completes the text to exactly 60000 characters with the start of one more copy. With 7000
  // characters of phrases, 8 copies give 56000 and 4000 are added here.
  texte.append(phrases, 0, 60000 - texte.size());
  kvp::ContexteImprimanteSimulee page(827, 1169, 210, 297);
  kvprog::TImpressionTexte impression("figure.kvf", texte);
  impression.FixeParametres(page, 827, 1169);
  for (auto _ : state) impression.Compose(page, texte);
  state.counters["pages"] = impression.NombrePages();
}
BENCHMARK(TexteEnPages)->Unit(benchmark::kMillisecond);

}  // namespace
