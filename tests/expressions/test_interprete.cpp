#include <gtest/gtest.h>

#include "core/expressions/donnees.h"
#include "tests/expressions/figure_essai.h"
#include "core/expressions/interprete.h"

namespace kv {
namespace {

using essai_expressions::FigureEssai;

class Interprete : public ::testing::Test {
 protected:
  Interprete() { InitUniteExpressions(); }

  ResultatFormule Terme(uint8_t suite, double n) {
    Reel arguments[11];
    arguments[1] = Reel(n);
    return EvalueFormule(fig, suite, 2, suite, arguments);
  }
  Reel Valeur(uint8_t objet, uint8_t k) { return fig.Valeur(objet, k); }

  FigureEssai fig;
};

TEST_F(Interprete, RecurrenceEtCache) {
  // u(n) = 2u(n-1), u(0) = 1.
  const uint8_t u = fig.Suite("u", 150, "2p", 0, {1});
  EXPECT_EQ(Terme(u, 10).valeur1, Reel(1024));
  EXPECT_EQ(Valeur(u, SuiteDernierIndice), Reel(10));
  // The next term is one step from the cache: a changed cache shows it.
  fig.EcritValeur(u, SuiteDernierTerme, Reel(1));
  EXPECT_EQ(Terme(u, 11).valeur1, Reel(2));
  // An earlier term restarts from the first one.
  EXPECT_EQ(Terme(u, 3).valeur1, Reel(8));
  EXPECT_EQ(Terme(u, 0).valeur1, Reel(1));
  for (double n : {2.5, -1.0, 30001.0}) EXPECT_TRUE(Terme(u, n).echec) << n;
}

TEST_F(Interprete, PremierIndice) {
  const uint8_t u = fig.Suite("u", 150, "p+n", 3, {10});
  EXPECT_TRUE(Terme(u, 2).echec);
  EXPECT_EQ(Terme(u, 3).valeur1, Reel(10));
  EXPECT_EQ(Terme(u, 5).valeur1, Reel(19));
}

TEST_F(Interprete, MarqueEchec) {
  // The term fails at index 7 (ln of 0): 7 and beyond fail until the
  // sequence is recomputed, 0 to 6 still compute.
  const uint8_t u = fig.Suite("u", 150, "ln(7-n)+p", 0, {0});
  EXPECT_TRUE(Terme(u, 9).echec);
  EXPECT_EQ(Valeur(u, SuiteIndiceEchec), Reel(7));
  EXPECT_TRUE(Terme(u, 7).echec);
  EXPECT_TRUE(Terme(u, 8).echec);
  EXPECT_FALSE(Terme(u, 6).echec);
  EXPECT_FALSE(Terme(u, 2).echec);
  fig.RemetSuite(u);
  EXPECT_FALSE(Terme(u, 6).echec);
}

TEST_F(Interprete, OrdreDeux) {
  // Fibonacci, and u(n-2) alone alternating by parity.
  const uint8_t f = fig.Suite("f", 151, "p+q", 0, {0, 1});
  EXPECT_EQ(Terme(f, 10).valeur1, Reel(55));
  EXPECT_EQ(Terme(f, 9).valeur1, Reel(34));
  EXPECT_EQ(Terme(f, 20).valeur1, Reel(6765));
  EXPECT_EQ(Terme(f, 1).valeur1, Reel(1));
  const uint8_t g = fig.Suite("g", 151, "q", 0, {5, 7});
  for (int n = 0; n < 6; ++n) EXPECT_EQ(Terme(g, n).valeur1, Reel(n % 2 ? 7 : 5)) << n;
}

TEST_F(Interprete, FormesSimples) {
  // f(x) = x gives its argument with no node; a constant function gives its
  // value whatever the argument.
  fig.Fonction("f", "x");
  fig.Fonction("k", "2+2");
  fig.Nombre("a", 3);
  uint16_t erreur = 0;
  EXPECT_EQ(CalculValeurDonnee(fig, "f(a)", 1, erreur), Reel(3));
  EXPECT_EQ(CalculValeurDonnee(fig, "k(a)+f(1)", 1, erreur), Reel(5));
  // An explicit sequence and a constant one.
  const uint8_t e = fig.Suite("e", 149, "n^2", 0, {});
  const uint8_t c = fig.Suite("c", 149, "4", 0, {});
  EXPECT_EQ(Terme(e, 7).valeur1, Reel(49));
  EXPECT_EQ(Terme(c, 7).valeur1, Reel(4));
  EXPECT_EQ(CalculValeurDonnee(fig, "e(a+1)-e(a)", 1, erreur), Reel(7));
}

TEST_F(Interprete, ValeurParametreVecteur) {
  fig.Vecteur("u", 1, 2);
  const uint8_t w = fig.Vecteur("w", 0, 0);
  const uint8_t t = fig.Nombre("t", 1);
  uint16_t erreur = 0;
  auto e = CompileDonnee(fig, "t*vec(u)", 1, TypeVecteur, erreur);
  ASSERT_EQ(erreur, 0);
  fig.StockeFormule(w, 1, *e, 1);
  EXPECT_EQ(ValeurParametre(fig, w, 1, 1), Reel(1));
  EXPECT_EQ(Valeur(w, 2), Reel(2));
  // A failure leaves both slots and marks the object not valid (425).
  e = CompileDonnee(fig, "vec(u)/(t-1)", 1, TypeVecteur, erreur);
  ASSERT_EQ(erreur, 0);
  fig.StockeFormule(w, 1, *e, 1);
  fig.EcritValeur(t, 1, Reel(1));
  EXPECT_EQ(ValeurParametre(fig, w, 1, 1), Reel());
  EXPECT_TRUE(fig[w].nonValide);
  EXPECT_EQ(fig[w].motif, MotifCalculImpossible);
  EXPECT_EQ(Valeur(w, 1), Reel(1));
  EXPECT_EQ(Valeur(w, 2), Reel(2));
}

}  // namespace
}  // namespace kv
