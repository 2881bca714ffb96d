// Speed of the checking interface on 240 objects: 20 free points feeding
// chains of midpoints, a free real and a number made from it. A value
// query, a search by expressions with one candidate, one agitation step of
// ANIMFIG and ATTEINTPOSITION, both out of view.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/figure/cycle_de_vie.h"
#include "kvverification.h"
#include "language/execution.h"
#include "platform/boites.h"

namespace {

struct FigureChaines {
  kvp::EnregistreurBoites boites;
  kv::Figure* f = nullptr;
  FigureChaines() {
    std::string nom;
    f = kv::CreeFigure(0, nom);
    auto l = [this](const std::string& s) {
      if (kv::ExecuteLigne(*f, s, false, 2) != 0) std::abort();
    };
    auto p = [](int k) { return "P" + std::to_string(k % 20 + 1); };
    for (int k = 0; k < 20; ++k) l(p(k) + " point libre");
    l("k r\xE9" "el libre");
    l("m = 2*k+1");
    // Chains: each midpoint takes the previous one and a free point.
    std::string precedent = p(0);
    for (int k = 0; f->NombreObjets < 248; ++k) {
      const std::string n = "M" + std::to_string(k + 1);
      l(n + " milieu du segment [" + precedent + p(k + 1) + "]");
      precedent = k % 40 == 39 ? p(k + 3) : n;
    }
  }
  ~FigureChaines() { kv::DetruitFigure(f); }
};

struct Chaine {
  uint8_t c[256];
  explicit Chaine(const std::string& s) {
    c[0] = uint8_t(s.size());
    for (size_t k = 0; k < s.size(); ++k) c[k + 1] = uint8_t(s[k]);
  }
};

void ValeurExpression(benchmark::State& etat) {
  FigureChaines e;
  const Chaine expression("2*k+1");
  uint8_t erreur = 0;
  for (auto _ : etat) benchmark::DoNotOptimize(VALEUREXPRESSION(e.f, expression.c, &erreur));
  if (erreur != 0) etat.SkipWithError("refused");
  etat.counters["objets"] = e.f->NombreObjets - 8;
}
BENCHMARK(ValeurExpression)->Unit(benchmark::kMicrosecond);

void RechercheParExpressions(benchmark::State& etat) {
  FigureChaines e;
  RechercheObjets* r = nullptr;
  NEWCHERCHE(e.f, &r);
  r->Codes[89 >> 3] |= uint8_t(1u << (89 & 7));
  r->Exp[0] = 5;
  std::memcpy(r->Exp + 1, "2*k+1", 5);
  for (auto _ : etat) CHERCHEOBJ(&r);
  if (r->NombreTrouves != 1) etat.SkipWithError("not found");
  DISPOSECHERCHE(&r);
}
BENCHMARK(RechercheParExpressions)->Unit(benchmark::kMillisecond);

void PasAgitation(benchmark::State& etat) {
  FigureChaines e;
  Parametres* p = nullptr;
  Resultat* r = nullptr;
  NEWPARAMETRES(&p);
  NEWRESULTAT(&r);
  p->Agitation = 1;
  p->NombrePas = 1;
  p->DansFenetre[0] = 0;
  for (auto _ : etat) ANIMFIG(e.f, p, &r);
  DISPOSEPARAMETRES(&p);
  DISPOSERESULTAT(&r);
}
BENCHMARK(PasAgitation)->Unit(benchmark::kMicrosecond);

void AtteintPosition(benchmark::State& etat) {
  FigureChaines e;
  Parametres* p = nullptr;
  Resultat* r = nullptr;
  NEWPARAMETRES(&p);
  NEWRESULTAT(&r);
  p->Agitation = 1;
  p->NombrePas = 1;
  ANIMFIG(e.f, p, &r);
  // Each call goes to the kept position and keeps the one it left.
  for (auto _ : etat) ATTEINTPOSITION(e.f, p, &r);
  DISPOSEPARAMETRES(&p);
  DISPOSERESULTAT(&r);
}
BENCHMARK(AtteintPosition)->Unit(benchmark::kMicrosecond);

}  // namespace
