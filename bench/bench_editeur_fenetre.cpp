// The figure-text editor window on a 60000-byte text of 1200 lines: the
// last line selected from the first part, and a word of the last part only
// found from the first part.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "platform/fenetres.h"
#include "program/cadre.h"
#include "program/editeur_texte.h"
#include "program/fenetre_figure.h"

namespace {

QApplication& Application() {
  static int argc = 1;
  static char nom[] = "bench_editeur_fenetre";
  static char* argv[] = {nom, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
  return application;
}

// 1200 lines of 48 bytes and CR LF: 60000 bytes; "cible" ends the last.
std::string Texte() {
  std::string t;
  for (int i = 0; i < 1200; ++i) {
    std::string ligne = "ligne " + std::to_string(i);
    ligne.resize(i == 1199 ? 43 : 48, 'x');
    if (i == 1199) ligne += "cible";
    t += ligne + "\r\n";
  }
  return t;
}

struct Editeur {
  Editeur() : cadre((Application(), std::vector<std::string>{})) {
    cadre.show();
    fenetre = cadre.CreeFenetreFigure("", false, false);
    editeur = std::make_unique<kvprog::TEditeurTexteFigure>(&cadre, fenetre, fenetre->Poignee(), Texte());
    editeur->show();
  }
  kvprog::TFenetrePrincipale cadre;
  kvprog::TFenetreFigure* fenetre;
  std::unique_ptr<kvprog::TEditeurTexteFigure> editeur;
};

void DerniereLigneDepuisLaPremierePartie(benchmark::State& state) {
  Editeur e;
  for (auto _ : state) {
    state.PauseTiming();
    e.editeur->Modele().PremierePartie();
    state.ResumeTiming();
    e.editeur->SelectionneLigne(1200);
  }
}
BENCHMARK(DerniereLigneDepuisLaPremierePartie)->Unit(benchmark::kMillisecond);

void MotDeLaDernierePartie(benchmark::State& state) {
  Editeur e;
  e.editeur->DonneesRecherche().texteCherche = "CIBLE";
  for (auto _ : state) {
    state.PauseTiming();
    e.editeur->Modele().PremierePartie();
    state.ResumeTiming();
    e.editeur->LanceRecherche();
  }
}
BENCHMARK(MotDeLaDernierePartie)->Unit(benchmark::kMillisecond);

}  // namespace
