// Speed of the object computation: a chain recomputed after a free point
// moves, a sampled curve, a locus over a chain, the set a drag recomputes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/calcul/recalcul.h"
#include "core/figure/cycle_de_vie.h"
#include "language/execution.h"
#include "platform/boites.h"
#include "bench/chaine.h"
#include "tests/calcul/constructeur.h"

namespace {

using kv::bench::Chaine;
using kv::essai::Constructeur;

// Times four recomputations on figures built once before the loop. The chain case moves a free
// point and recomputes everything; the curve and locus cases ask for a single object, whose
// antecedents keep the values they had. The last case computes no object: it only extends the set
// holding one moved point to what must be recomputed. Results are passed to DoNotOptimize so that
// the work is kept.
void RecalculChaine250(benchmark::State& etat) {
  Constructeur c;
  const uint8_t libre = c.Point(3, 2);
  Chaine(c, libre, 242);
  c.CalculeTout();
  double x = 3;
  for (auto _ : etat) {
    // Alternates 3.5 and 3, so every iteration really moves the point. Both values are exact in
    // binary, which makes the equality test reliable.
    x = x == 3 ? 3.5 : 3;
    c.Pose(libre, 1, x);
    c.CalculeTout();
    benchmark::DoNotOptimize(c.f().Valeurs[c.f().ValeursUtilisees]);
  }
  // User objects start at number 9, so the eight before them are left out: 250 objects would give
  // 242.
  etat.counters["objets"] = c.f().NombreObjets - 8;
}
BENCHMARK(RecalculChaine250)->Unit(benchmark::kMicrosecond);

void Courbe1000(benchmark::State& etat) {
  Constructeur c;
  const uint8_t f = c.Ajoute({90, {}, {0}});
  c.Formule(f, 1, "sin(x)*x+x/3", "x");
  const uint8_t courbe = c.Ajoute({59, {4, f}, {1000, 0, -12, 12}, 0, 1000});
  for (auto _ : etat) {
    // Only the curve is recomputed; the function f and its formula stay as they were set.
    c.Calcule(courbe);
    benchmark::DoNotOptimize(c.f().Points[c.f().Objets[courbe].PremierPoint]);
  }
  etat.counters["points"] = c.S(courbe, 2);
}
BENCHMARK(Courbe1000)->Unit(benchmark::kMicrosecond);

void Lieu1000SurChaine50(benchmark::State& etat) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0);
  const uint8_t cercle = c.Ajoute({48, {o}, {0, 0, 0, 2}});
  const uint8_t pilote = c.Ajoute({7, {cercle}, {0, 0, 0.5, 0.1}});
  const uint8_t premier = c.f().NombreObjets;
  const uint8_t m = Chaine(c, pilote, premier - 8 + 2 + 52);
  const uint8_t lieu = c.Ajoute({58, {m, pilote}, {1000, 0}, 0, 1000});
  // One full pass gives the circle, the driving point and the chain their values before the loop
  // asks for the locus alone.
  c.CalculeTout();
  for (auto _ : etat) {
    c.Calcule(lieu);
    benchmark::DoNotOptimize(c.f().Points[c.f().Objets[lieu].PremierPoint]);
  }
  etat.counters["chaine"] = m - pilote;
  etat.counters["points"] = c.S(lieu, 2);
}
BENCHMARK(Lieu1000SurChaine50)->Unit(benchmark::kMillisecond);

// What a move of a free point recomputes, in a figure of 45 points labelled
// with a text: every label is read for "val(".
void EnsembleDUnDeplacement45Etiquettes(benchmark::State& etat) {
  kvp::EnregistreurBoites boites;
  std::string nom;
  kv::Figure* f = kv::CreeFigure(0, nom);
  kv::ExecuteLigne(*f, "A point libre", false, 1);
  for (int k = 1; k <= 45; ++k) {
    const std::string p = "P" + std::to_string(k);
    kv::ExecuteLigne(*f, p + " point libre", false, 1);
    // For k = 7 the line reads "A la place de P7, afficher: le point mobile P7". No label contains
    // "val(", the text being searched for.
    kv::ExecuteLigne(*f, "A la place de " + p + ", afficher: le point mobile " + p, false, 1);
  }
  for (auto _ : etat) {
    // A fresh set each time, because EnsembleARecalculer extends e in place and a reused set would
    // already hold the answer.
    kv::EnsembleObjets e{};
    e.Ajoute(kv::PremierObjetUtilisateur);
    kv::EnsembleARecalculer(*f, e);
    benchmark::DoNotOptimize(e);
  }
  kv::DetruitFigure(f);
}
BENCHMARK(EnsembleDUnDeplacement45Etiquettes)->Unit(benchmark::kMicrosecond);

}  // namespace
