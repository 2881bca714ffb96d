// Cost of kv::Reel + - * / against plain double: throughput over arrays of
// independent operands (the double loops are vectorised), and latency of a
// chain where each result is the next operand.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "common/reel.h"

namespace {

constexpr int kTaille = 1024;

// Operands in pairs (v, -v) for + and -, (v, 1/v) for * and /, so that a
// chain of operations stays near its start.
template <typename T>
struct Operandes {
  std::vector<T> a, b, c;
  explicit Operandes(bool multiplicatif) : a(kTaille), b(kTaille), c(kTaille) {
    std::mt19937_64 alea(1);
    std::uniform_real_distribution<double> u(0.5, 2.0);
    for (int i = 0; i < kTaille; i += 2) {
      const double v = u(alea);
      a[i] = T(u(alea));
      a[i + 1] = T(u(alea));
      b[i] = T(v);
      b[i + 1] = T(multiplicatif ? 1.0 / v : -v);
    }
  }
};

template <typename T, typename Op>
void Debit(benchmark::State& state, bool multiplicatif, Op op) {
  Operandes<T> o(multiplicatif);
  for (auto _ : state) {
    for (int i = 0; i < kTaille; ++i) o.c[i] = op(o.a[i], o.b[i]);
    benchmark::DoNotOptimize(o.c.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kTaille);
}

template <typename T, typename Op>
void Latence(benchmark::State& state, bool multiplicatif, Op op) {
  Operandes<T> o(multiplicatif);
  T x = o.a[0];
  for (auto _ : state) {
    for (int i = 0; i < kTaille; ++i) x = op(x, o.b[i]);
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(state.iterations() * kTaille);
}

const auto plus = [](auto x, auto y) { return x + y; };
const auto moins = [](auto x, auto y) { return x - y; };
const auto fois = [](auto x, auto y) { return x * y; };
const auto divise = [](auto x, auto y) { return x / y; };

#define KV_BENCH_OP(nom, op, multiplicatif)                                               \
  void Debit##nom##Double(benchmark::State& s) { Debit<double>(s, multiplicatif, op); }   \
  void Debit##nom##Reel(benchmark::State& s) { Debit<kv::Reel>(s, multiplicatif, op); }   \
  void Latence##nom##Double(benchmark::State& s) { Latence<double>(s, multiplicatif, op); } \
  void Latence##nom##Reel(benchmark::State& s) { Latence<kv::Reel>(s, multiplicatif, op); } \
  BENCHMARK(Debit##nom##Double);                                                          \
  BENCHMARK(Debit##nom##Reel);                                                            \
  BENCHMARK(Latence##nom##Double);                                                        \
  BENCHMARK(Latence##nom##Reel);

KV_BENCH_OP(Addition, plus, false)
KV_BENCH_OP(Soustraction, moins, false)
KV_BENCH_OP(Multiplication, fois, true)
KV_BENCH_OP(Division, divise, true)

}  // namespace
