// The formula library's evaluator: a formula without primes, and a second
// derivative.
#include <benchmark/benchmark.h>

#include <cstring>

#include "formulix.h"

namespace {

// Builds the length-prefixed formula once, outside the timed loop, then times repeated EVALUATE
// calls on that same string. The length sits in the single byte f[0], so a formula may have at
// most 255 characters.
void Evalue(benchmark::State& etat, const char* formule) {
  ChaineK f = {};
  f[0] = uint8_t(std::strlen(formule));
  std::memcpy(f + 1, formule, f[0]);
  KvReel6 v;
  uint8_t a = 0, e = 0;
  for (auto _ : etat) {
    EVALUATE(f, &v, &a, &e);
    benchmark::DoNotOptimize(v);
  }
}

void BM_EvalueSansPrime(benchmark::State& etat) {
  Evalue(etat, "sin(pi/3)*2+rac(2)-abs(1-pi)^2/(1+exp(0.5))");
}
BENCHMARK(BM_EvalueSansPrime);

void BM_EvalueDeriveeSeconde(benchmark::State& etat) { Evalue(etat, "(sin(pi)*pi^3)''"); }
BENCHMARK(BM_EvalueDeriveeSeconde);

}  // namespace
