// Compiling and evaluating expressions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/expressions/compilateur.h"
#include "core/expressions/donnees.h"
#include "core/expressions/interprete.h"

namespace {

using kv::Reel;

// Numbers a to h.
class Nombres : public kv::ContexteExpressions {
 public:
  // Returns 0 when the name is not a known number, so object numbers start at 1: "a" gives 1 and
  // "h" gives 8. NomObjet is the inverse and must keep the same offset: 3 gives "c".
  uint8_t ChercheObjet(const std::string& nom, uint8_t genre) const override {
    if (genre != kv::TypeNombre || nom.size() != 1 || nom[0] < 'a' || nom[0] > 'h') return 0;
    return uint8_t(nom[0] - 'a' + 1);
  }
  std::string NomObjet(uint8_t objet) const override { return std::string(1, char('a' + objet - 1)); }
  uint8_t Genre(uint8_t) const override { return kv::TypeNombre; }
  uint8_t CodeConstruction(uint8_t) const override { return 89; }
  bool NonValide(uint8_t) const override { return false; }
  bool AccesInterdit(uint8_t) const override { return false; }
  // From 1.5 for a to 8.5 for h. All are positive, so the square root, the logarithm and the
  // division by f in the formulas are defined.
  Reel Valeur(uint8_t objet, unsigned) const override { return Reel(0.5 + objet); }
  void EcritValeur(uint8_t, unsigned, Reel) override {}
  void PoseValidite(uint8_t, bool, uint16_t) override {}
  kv::VueFormule Formule(uint8_t, unsigned) const override { return {}; }
  Reel UniteDeLongueurObjet(uint8_t) const override { return Reel(1); }
  Reel UniteParDefaut() const override { return Reel(1); }
};

// 20 nodes after merging and folding.
const std::string Formule20 =
    "a*b+c*d-e/f+sqrt(g)+cos(h)*a-b^2+abs(c-d)+max(e,f)*g-ln(h)";
// 60 characters.
const std::string Texte60 = "(a+b)*(c-d)/2+sqrt(e^2+f^2)-cos(g*pi/18)*h+min(a,b)-max(c,d)";

// Gives the caller ownership of the compiled expression. A null result becomes an exception
// carrying the error code, so the benchmarks can dereference without a test.
std::unique_ptr<kv::ExpressionCompilee> Compile(Nombres& n, const std::string& t) {
  uint16_t erreur = 0;
  auto e = kv::CompileDonnee(n, t, 1, kv::TypeNombre, erreur);
  if (!e) throw std::runtime_error("compilation: " + std::to_string(erreur));
  return e;
}

int Noeuds(const kv::ExpressionCompilee& e) {
  int n = 0;
  // Skips three bytes and one for each reference and dummy, then steps from node to node. The test
  // on pos + 1 stops before the final byte, which is not counted as a node.
  for (unsigned pos = 3u + e.NombreReferences + e.NombreMuettes; pos + 1 < e.LongueurCode; ++n) {
    const uint8_t c = e.CodeCompile[pos];
    // Codes 201 to 226 store a count two bytes further on: a count of 2 advances by 5. For other
    // codes the arity decides, so an arity of 2 advances by 4.
    pos += c >= 201 && c <= 226 ? 3u + e.CodeCompile[pos + 2] : 2u + kv::AriteCodeFormule(c);
  }
  return n;
}

void EvaluationVingtNoeuds(benchmark::State& etat) {
  Nombres n;
  const auto e = Compile(n, Formule20);
  kv::RegistresFormule r;
  for (auto _ : etat) {
    // ExecuteFormule receives only the registers, not the expression, so they are prepared from e
    // before each run and both calls are timed.
    kv::PrepareRegistres(n, *e, r);
    kv::ExecuteFormule(n, r);
    benchmark::DoNotOptimize(r.Places[1]);
  }
  etat.counters["noeuds"] = Noeuds(*e);
}
BENCHMARK(EvaluationVingtNoeuds);

void CompilationSoixanteCaracteres(benchmark::State& etat) {
  Nombres n;
  // The compiled expression is a temporary, so each iteration also pays for freeing it.
  for (auto _ : etat) benchmark::DoNotOptimize(Compile(n, Texte60));
  etat.counters["caracteres"] = double(Texte60.size());
}
BENCHMARK(CompilationSoixanteCaracteres);

}  // namespace
