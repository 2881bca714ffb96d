// Speed of the test engine on a 250-object figure: ten points read and
// tested for collinearity, and two function graphs of 500 samples compared.
#include <benchmark/benchmark.h>

#include <string>

#include "common/chaines.h"
#include "core/figure/cycle_de_vie.h"
#include "kvverification.h"
#include "language/execution.h"
#include "platform/boites.h"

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

}  // namespace
