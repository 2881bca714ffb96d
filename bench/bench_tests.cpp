// Speed of the test engine on a 250-object figure: ten points read and
// tested for collinearity, two function graphs of 500 samples compared; and
// on the 239-object chain of the computation benchmarks, a test under 50
// random placements and the walk through the antecedents of its last point.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/chaine.h"
#include "checking/tests_agitation.h"
#include "checking/variabilite.h"
#include "common/chaines.h"
#include "core/figure/acces.h"
#include "core/figure/cycle_de_vie.h"
#include "kvverification.h"
#include "language/execution.h"
#include "platform/boites.h"
#include "tests/calcul/constructeur.h"

namespace {

// Two points, their line, two equal functions of about twenty nodes, and
// 237 free points on the line: 250 objects.
struct Figure250 {
  kvp::EnregistreurBoites boites;
  kv::Figure* f = nullptr;
  Figure250() {
    std::string nom;
    f = kv::CreeFigure(0, nom);
    const std::string formule = "fonction: x|->sin(x)*x+cos(2*x)/3-x^2/7+exp(-x*x)*2-1";
    for (const std::string& l : {std::string("A point libre"), std::string("B point libre"),
                                 std::string("d droite (AB)"), "f1 " + formule, "f2 " + formule})
      kv::ExecuteLigne(*f, l, false, 1);
    for (int k = 1; f->NombreObjets < 250; ++k)
      kv::ExecuteLigne(*f, "N" + std::to_string(k) + " point libre sur la droite (AB)", false, 1);
  }
  ~Figure250() { kv::DetruitFigure(f); }
};

void Teste(benchmark::State& etat, uint8_t code, const char* arguments) {
  Figure250 figure;
  ATester* t = nullptr;
  Resultat* r = nullptr;
  NEWATESTER(figure.f, &t);
  NEWRESULTAT(&r);
  t->CodeTest = code;
  kv::VersChaineK(t->Arguments, arguments);
  for (auto _ : etat) {
    TESTVAL(t, &r);
    benchmark::DoNotOptimize(r->Reponse);
  }
  // Every point or sample compared: the test holds.
  if (r->Possible != 1 || r->Reponse != 1) etat.SkipWithError("the test does not hold");
  etat.counters["objets"] = figure.f->NombreObjets;
  DISPOSEATESTER(&t);
  DISPOSERESULTAT(&r);
}

void AlignesDixPoints(benchmark::State& etat) { Teste(etat, 6, "N1;N2;N3;N4;N5;N6;N7;N8;N9;N10"); }
BENCHMARK(AlignesDixPoints)->Unit(benchmark::kMicrosecond);

void GraphesCinqCentsPoints(benchmark::State& etat) { Teste(etat, 65, "f1;f2;-5;5;500"); }
BENCHMARK(GraphesCinqCentsPoints)->Unit(benchmark::kMicrosecond);

// The chain from a free point P to its last point L, in a figure of the
// tests' builder (not among the open figures: the typed functions behind
// the exports are called).
struct Chaine239 {
  kvp::EnregistreurBoites boites;
  kv::essai::Constructeur c;
  Chaine239() {
    const uint8_t libre = c.Point(3, 2);
    const uint8_t dernier = kv::bench::Chaine(c, libre, 242);
    c.Nomme(libre, "P");
    c.Nomme(dernier, "L");
    kv::InvalideIndexNoms(c.f());
    c.CalculeTout();
  }
};

void TestVarCinquantePlacements(benchmark::State& etat) {
  Chaine239 chaine;
  kv::Figure* f = &chaine.c.f();
  ATester* t = nullptr;
  Parametres* p = nullptr;
  Resultat* r = nullptr;
  NEWTEST(f, &t, &p, &r);
  t->CodeTest = 7;
  kv::VersChaineK(t->Arguments, "L;L");
  p->NombrePas = 50;
  for (auto _ : etat) {
    kv::verif::TesteSousVariation(*f, *t, *p, *r);
    benchmark::DoNotOptimize(r->Reponse);
  }
  if (r->Possible != 1 || r->Reponse != 1) etat.SkipWithError("the test does not hold");
  etat.counters["objets"] = f->NombreObjets - 8;
  DISPOSETEST(&t, &p, &r);
}
BENCHMARK(TestVarCinquantePlacements)->Unit(benchmark::kMillisecond);

void VariableParAntecedents(benchmark::State& etat) {
  Chaine239 chaine;
  kv::Figure* f = &chaine.c.f();
  bool variable = false;
  for (auto _ : etat) {
    variable = kv::verif::EstVariableParAntecedents(*f, "L");
    benchmark::DoNotOptimize(variable);
  }
  if (!variable) etat.SkipWithError("not variable");
}
BENCHMARK(VariableParAntecedents)->Unit(benchmark::kMicrosecond);

}  // namespace
