// Reading a configuration file of the largest size, without its test run.
#include <benchmark/benchmark.h>

#include <string>

#include "program/configuration.h"

namespace {

// Builds a configuration text of exactly 61000 bytes in memory, once, and times
// AnalyseConfiguration on it, so no disk access is measured.
std::string FichierDe61000Octets() {
  std::string texte =
      "[Menu Fichier]\r\nNouvelle figure=oui\r\nCharger une figure=oui\r\nImprimer=non\r\n\r\n"
      "[Menu Fen\xEAtre]\r\nFond noir=oui\r\n\r\n[Autres Choix]\r\nMono-Fen\xEAtre=non\r\n\r\n"
      "[Nouvelle figure]\r\nFigure Korveli\r\n";
  while (texte.size() < 61000 - 40) texte += "r1 r\xE9" "el libre de [1,10]\r\n";
  texte += "Fin de la figure\r\n";
  // The header's 181 bytes and 2432 lines of 25 bytes make 60981; the closing line brings 60999,
  // so one space is added.
  texte.resize(61000, ' ');
  return texte;
}

void LectureConfiguration61000(benchmark::State& state) {
  const std::string texte = FichierDe61000Octets();
  for (auto _ : state) benchmark::DoNotOptimize(kvprog::AnalyseConfiguration(texte));
}
BENCHMARK(LectureConfiguration61000)->Unit(benchmark::kMicrosecond);

}  // namespace
