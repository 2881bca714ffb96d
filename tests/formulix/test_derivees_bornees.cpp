// Derivatives are bounded: many primes fail at once with "cannot compute",
// the third derivative of the longest formula still evaluates, and no
// derivative brings the caller down, under a 2 GB address-space limit or
// when memory runs out.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formula/evaluation.h"
#include "tests/formulix/outils_test.h"

using namespace kvt;

namespace {

constexpr double pi = 3.14159265359;

std::string Repete(const std::string& m, int n) {
  std::string r;
  for (int k = 0; k < n; ++k) r += m;
  return r;
}

std::string Primes(const std::string& f, int n) { return f + std::string(size_t(n), '\''); }

// Evaluates: {parse ok, evaluation ok, value}.
struct Resultat {
  int okAnalyse, okEvaluation;
  double valeur;
};
Resultat Evalue(const std::string& f) {
  KvReel6 v = R6(-1);
  uint8_t a = 7, e = 7;
  EVALUATE(Chaine(f), &v, &a, &e);
  return {a, e, D(v)};
}

// The longest product the reader takes with three primes: 125 factors.
const std::string ProduitLong = "(" + Repete("x*", 124) + "x)'''";

TEST(DeriveesBornees, ValeursEtRefus) {
  ASSERT_LE(ProduitLong.size(), 255u);
  struct Cas {
    std::string formule;
    int okEvaluation;
    double valeur;
  };
  const Cas cas[] = {
      {Primes("(x*x*x)", 15), 0, 0},
      {Primes("(" + Repete("x^x*", 27) + "x)", 4), 0, 0},
      {Primes("pi", 40), 1, 0},  // 1, then 0 derived again and again
      {"(pi*pi*pi*pi)'''", 1, 24 * pi},
      {"(pi^5)''''", 1, 120 * pi},
      {ProduitLong, 1, 0},
  };
  for (const Cas& c : cas) {
    const Resultat r = Evalue(c.formule);
    EXPECT_EQ(r.okAnalyse, 1) << c.formule;
    EXPECT_EQ(r.okEvaluation, c.okEvaluation) << c.formule;
    if (c.okEvaluation) {
      EXPECT_NEAR(r.valeur, c.valeur, 1e-8 * std::max(1.0, c.valeur)) << c.formule;
    }
  }
  // The budget lets the longest third derivative through with room to spare.
  Contexte c = Analyse(ProduitLong);
  ASSERT_NE(c->Racine, nullptr);
  kvf::NoeudsDerives crees;
  const NoeudCalcul* d = c->Racine;
  while (d && d->TypeNoeud == KV_NOEUD_UNAIRE) d = kvf::DeriveArbre(kvf::Fils(d, 1), crees);
  EXPECT_NE(d, nullptr);
  EXPECT_LT(crees.size(), kvf::BudgetNoeudsDerives * 3 / 4);
  kvf::LibereDerives(crees);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AvecAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AvecAsan = true;
#else
constexpr bool AvecAsan = false;
#endif
#else
constexpr bool AvecAsan = false;
#endif

// Bytes of address space the process uses now.
size_t EspaceUtilise() {
  size_t pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%zu", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * size_t(sysconf(_SC_PAGESIZE));
}

// Runs 'f' in a child whose address space is limited to 'limite' bytes (0:
// 'f' sets it); the child's exit status (-1 when it was killed or aborted).
template <class F>
int DansUnEnfantLimite(size_t limite, F f) {
  std::fflush(nullptr);
  const pid_t p = fork();
  if (p == 0) {
    const rlimit r{limite, limite};
    if (limite != 0 && setrlimit(RLIMIT_AS, &r) != 0) _exit(90);
    _exit(f());
  }
  int statut = 0;
  if (waitpid(p, &statut, 0) != p) return -2;
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

TEST(DeriveesBornees, MemoireEpuiseeEstUnEchec) {
  if (AvecAsan) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  // Room for the formula, not for its derivative: allocation fails long
  // before the budget; the evaluation fails and the library goes on.
  const int statut = DansUnEnfantLimite(0, [] {
    // The heap that earlier tests freed is taken first, so that only the
    // room given here is left.
    malloc_trim(0);
    for (size_t libre = mallinfo2().fordblks; libre > (size_t(1) << 20);
         libre = mallinfo2().fordblks)
      if (!std::malloc(std::min(libre / 2, size_t(64) << 10))) break;
    const rlimit limite{EspaceUtilise() + (size_t(48) << 20), RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &limite) != 0) return 3;
    const Resultat r = Evalue(Primes("(x*x*x)", 12));
    if (r.okAnalyse != 1 || r.okEvaluation != 0) return 1;
    const Resultat s = Evalue("(pi^3)''");
    if (s.okEvaluation != 1 || std::fabs(s.valeur - 6 * pi) > 1e-8) return 2;
    return 0;
  });
  EXPECT_EQ(statut, 0);
}

TEST(DeriveesBornees, SousDeuxGigaOctets) {
  if (AvecAsan) GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  const int statut = DansUnEnfantLimite(size_t(2) << 30, [] {
    // 12 primes take 1.6 million nodes, 13 would take 4.8 million.
    for (int primes : {6, 12, 18, 200}) {
      const Resultat r = Evalue(Primes("(x*x*x)", primes));
      if (r.okAnalyse != 1) return 1;
      if (r.okEvaluation != (primes <= 12 ? 1 : 0)) return 2;
    }
    if (Evalue(ProduitLong).okEvaluation != 1) return 3;
    // The fuzzer's corpus of derivatives: each parses and ends, whatever it gives.
    for (const auto& fichier : std::filesystem::directory_iterator(KV_CORPUS_FORMULE)) {
      std::ifstream f(fichier.path(), std::ios::binary);
      const std::string formule((std::istreambuf_iterator<char>(f)), {});
      if (Evalue(formule.substr(0, 255)).okAnalyse != 1) return 4;
    }
    return 0;
  });
  EXPECT_EQ(statut, 0);
}

}  // namespace
