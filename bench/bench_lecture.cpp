// Reading figure texts: a 229-object construction read, computed, written
// back and destroyed as the program does it, and a 60000-character text of
// 240 objects executed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"

namespace {

// 10 free points, then 55 blocks: a midpoint of two of the points, the line
// through two points, the circle of centre and point, and (from the second
// block on) the intersection of the block's line with the previous one.
// 229 objects, every name unique.
std::string TexteConstruction() {
  std::string t = "Figure Korveli\r\nNum\xE9ro de version: 2.04\r\n";
  auto p = [](int k) { return std::string(1, 'P') + std::to_string(k % 10 + 1); };
  for (int k = 0; k < 10; ++k) t += p(k) + " point libre\r\n";
  for (int k = 0; k < 55; ++k) {
    const std::string n = std::to_string(k + 1);
    t += "M" + n + " milieu du segment [" + p(k) + p(k + 3) + "]\r\n";
    t += "D" + n + " droite (" + p(k + 1) + p(k + 5) + ")\r\n";
    t += "C" + n + " cercle de centre " + p(k + 2) + " passant par " + p(k + 7) + "\r\n";
    if (k > 0) t += "I" + n + " point d'intersection des droites D" + n + " et D" + std::to_string(k) + "\r\n";
  }
  t += "Fin de la figure\r\n";
  return t;
}

// Read, compute, write and destroy: what opening a figure file, saving it
// and closing its window cost the engine. The text read is the one the
// writer gives for the construction (with the free points' positions).
void BM_LectureEcritureConstruction(benchmark::State& etat) {
  kvp::EnregistreurBoites boites;
  std::vector<char> ecrit(kv::TailleTexteFigure + 1);
  auto allerRetour = [&ecrit](const char* texte) {
    uint8_t nom[256] = {};
    Figure* f = CREEFIGUREKVSANSFENETRE(nom);
    const int r = EXECUTETEXTEFIGURE(f, texte, 1);
    const bool complet = r == 0 && f->NombreObjets == 8 + 229;
    REMPLITTEXTEFIGURE(f, ecrit.data());
    DETRUITFIGUREKV(&f);
    return complet;
  };
  allerRetour(TexteConstruction().c_str());
  const std::string texte(ecrit.data());
  for (auto _ : etat) {
    const bool complet = allerRetour(texte.c_str());
    benchmark::DoNotOptimize(ecrit.data());
    if (!complet || texte != ecrit.data()) {
      etat.SkipWithError(boites.Boites().empty() ? "the text did not read back"
                                                 : boites.Boites()[0].texte.c_str());
      break;
    }
  }
  etat.counters["caracteres"] = double(texte.size());
}
BENCHMARK(BM_LectureEcritureConstruction)->Unit(benchmark::kMillisecond);

// 60 free points, 180 objects built on them (midpoints, circles, lines,
// intersections), and a comment that brings the text to 60000 characters.
std::string TexteDeFigure() {
  std::string t = "Figure Korveli\r\nNum\xE9ro de version: 2.04\r\n";
  auto p = [](int k) { return std::string(1, 'P') + std::to_string(k % 60 + 1); };
  for (int k = 0; k < 60; ++k) t += p(k) + " point libre\r\n";
  for (int k = 0; k < 45; ++k) {
    const std::string n = std::to_string(k);
    t += "M" + n + " milieu du segment [" + p(k) + p(k + 1) + "]\r\n";
    t += "C" + n + " cercle de centre " + p(k) + " passant par " + p(k + 7) + "\r\n";
    t += "D" + n + " droite parall\xE8le \xE0 (" + p(k) + p(k + 3) + ") passant par M" + n + "\r\n";
    t += "I" + n + " point d'intersection des droites D" + n + " et (" + p(k + 1) + p(k + 2) + ")\r\n";
  }
  t += "Commentaire\r\n";
  while (t.size() < 59900) t += "Une ligne de commentaire qui ne sert qu'\xE0 remplir le texte.\r\n";
  t += "Fin de la figure\r\n";
  return t;
}

void BM_ExecuteTexteFigure(benchmark::State& etat) {
  const std::string texte = TexteDeFigure();
  kvp::EnregistreurBoites boites;
  for (auto _ : etat) {
    etat.PauseTiming();
    std::string nom;
    kv::Figure* f = kv::CreeFigure(0, nom);
    etat.ResumeTiming();
    const int r = EXECUTETEXTEFIGURE(f, texte.c_str(), 1);
    etat.PauseTiming();
    const bool echec = r != 0 || f->NombreObjets != 248;
    kv::DetruitFigure(f);
    if (echec) {
      etat.SkipWithError(boites.Boites().empty() ? "the text did not execute"
                                                 : boites.Boites()[0].texte.c_str());
      break;
    }
    etat.ResumeTiming();
  }
  etat.counters["caracteres"] = double(texte.size());
}
BENCHMARK(BM_ExecuteTexteFigure)->Unit(benchmark::kMillisecond);

}  // namespace
