// Cost of kv::Reel + - * / against plain double, over arrays of operands.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "reel.h"

namespace {

constexpr int kTaille = 1024;

template <typename T>
struct Operandes {
  std::vector<T> a, b, c;
  Operandes() : a(kTaille), b(kTaille), c(kTaille) {
    std::mt19937_64 alea(1);
    std::uniform_real_distribution<double> u(0.5, 100.0);
    for (int i = 0; i < kTaille; ++i) {
      a[i] = T(u(alea));
      b[i] = T(u(alea));
    }
  }
};

template <typename T, typename Op>
void Mesure(benchmark::State& state, Op op) {
  Operandes<T> o;
  for (auto _ : state) {
    for (int i = 0; i < kTaille; ++i) o.c[i] = op(o.a[i], o.b[i]);
    benchmark::DoNotOptimize(o.c.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTaille);
}

template <typename T>
void Addition(benchmark::State& s) { Mesure<T>(s, [](T x, T y) { return x + y; }); }
template <typename T>
void Soustraction(benchmark::State& s) { Mesure<T>(s, [](T x, T y) { return x - y; }); }
template <typename T>
void Multiplication(benchmark::State& s) { Mesure<T>(s, [](T x, T y) { return x * y; }); }
template <typename T>
void Division(benchmark::State& s) { Mesure<T>(s, [](T x, T y) { return x / y; }); }

BENCHMARK(Addition<double>);
BENCHMARK(Addition<kv::Reel>);
BENCHMARK(Soustraction<double>);
BENCHMARK(Soustraction<kv::Reel>);
BENCHMARK(Multiplication<double>);
BENCHMARK(Multiplication<kv::Reel>);
BENCHMARK(Division<double>);
BENCHMARK(Division<kv::Reel>);

}  // namespace
