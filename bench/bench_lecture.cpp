// Executing a whole figure text: 240 objects in about 60000 characters.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"

namespace {

// 60 free points, 180 objects built on them (midpoints, circles, lines,
// intersections), and a comment that brings the text to 60000 characters.
std::string TexteDeFigure() {
  std::string t = "Figure Korveli\r\nNum\xE9ro de version: 2.04\r\n";
  auto p = [](int k) { return "P" + std::to_string(k % 60 + 1); };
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
