// Curves sampled into screen points: counts, bounds, breaks at undefined
// values and sharp turns, parametric and polar curves, sequence graphs.
#include <cmath>

#include "core/figure/codes.h"
#include "tests/calcul/essai.h"
#include "core/figure/acces.h"

namespace kv::essai {
namespace {

constexpr double Pi = 3.14159265358979323846;

double X(const PointEcran& p) { return XPointEcran(p).d(); }
double Y(const PointEcran& p) { return YPointEcran(p).d(); }

// A function object f(x) = texte and its graph on [a, b] with n samples.
struct Graphe {
  Constructeur c;
  uint8_t fonction, courbe;
  Graphe(const std::string& texte, double a, double b, double n, int points = 1000) {
    fonction = c.Ajoute({Code::Fonction, {}, {0}});
    EXPECT_TRUE(c.Formule(fonction, 1, texte, "x")) << texte;
    courbe = c.Ajoute({Code::GrapheFonction, {4, fonction}, {n, 0, a, b}, 0, points});
    c.CalculeTout();
  }
  int Compte() { return int(c.S(courbe, 2)); }
  const PointEcran& P(int k) { return c.Ecran(courbe, k); }
};

TEST(Courbes, GrapheEchantillonne) {
  Graphe g("x*x", -2, 2, 41);
  ASSERT_TRUE(g.c.Valide(g.courbe)) << g.c.Motif(g.courbe);
  ASSERT_EQ(g.Compte(), 41);
  for (int k = 1; k <= 41; ++k) {
    const double x = -2 + (k - 1) * 0.1;
    EXPECT_NEAR(X(g.P(k)), 250 + 20 * x, 0.2);
    EXPECT_NEAR(Y(g.P(k)), 150 - 20 * x * x, 0.2);
    EXPECT_EQ(PointEcranSignale(g.P(k)), k == 1) << k;
  }
  // Sampled too coarsely, the turn at 0 is taken for a break.
  Graphe grossier("x*x", -2, 2, 5);
  EXPECT_FALSE(PointEcranSignale(grossier.P(2)));
  EXPECT_TRUE(PointEcranSignale(grossier.P(3)));
}

TEST(Courbes, DecoupageEtBornes) {
  struct Cas {
    double a, b, n;
    uint16_t motif;
  } cas[] = {
      {0, 1, 1, 541}, {0, 1, 1001, 541}, {0, 1, 2.5, 541},
      {1, 1, 10, 449},    // an interval shorter than 1e-10
      {20, 30, 10, 459},  // entirely right of the visible window
  };
  for (const Cas& k : cas) {
    Graphe g("x", k.a, k.b, k.n);
    EXPECT_FALSE(g.c.Valide(g.courbe));
    EXPECT_EQ(g.c.Motif(g.courbe), k.motif) << k.a << " " << k.b << " " << k.n;
  }
  Graphe deux("x", 1, -1, 2);  // swapped bounds; two samples: the chord
  EXPECT_EQ(deux.Compte(), 2);
  EXPECT_NEAR(X(deux.P(1)), 230, 0.2);
  // Partly visible: sampled on the visible part only, with the same count.
  Graphe partiel("x", 0, 100, 11);
  EXPECT_EQ(partiel.Compte(), 11);
  EXPECT_NEAR(X(partiel.P(11)), 250 + 20 * 12.5, 0.2);
}

TEST(Courbes, LogarithmeCoupeOuIlNExistePas) {
  Graphe g("ln(x)", -1, 1, 21);
  ASSERT_TRUE(g.c.Valide(g.courbe));
  EXPECT_EQ(g.Compte(), 10);  // x = 0.1 ... 1
  EXPECT_TRUE(PointEcranSignale(g.P(1)));
  EXPECT_NEAR(X(g.P(1)), 250 + 20 * 0.1, 0.2);
}

TEST(Courbes, TangenteCoupeeAChaquePole) {
  Graphe g("tan(x)", -5, 5, 201);
  ASSERT_TRUE(g.c.Valide(g.courbe));
  // Poles at -3pi/2, -pi/2, pi/2, 3pi/2: a run starts after each of them.
  int runs = 0;
  for (int k = 1; k <= g.Compte(); ++k) {
    if (!PointEcranSignale(g.P(k))) continue;
    ++runs;
    if (k > 1) EXPECT_LT(Y(g.P(k - 1)), Y(g.P(k)) + 1) << "a run ends high and the next starts low";
  }
  EXPECT_EQ(runs, 5);
}

TEST(Courbes, ParametreePolaireEtYFonctionDeX) {
  Constructeur c;
  const uint8_t para = c.Ajoute({Code::CourbeParametree, {4}, {9, 0, 0, 2 * Pi}, 0, 1000});
  ASSERT_TRUE(c.Formule(para, 4, "cos(t)", "t"));
  ASSERT_TRUE(c.Formule(para, 5, "sin(t)", "t"));
  const uint8_t polaire =
      c.Ajoute({Code::CourbePolaire, {4}, {9, 0, 0, 2 * Pi, 2}, 0, 1000});  // rho = 2
  const uint8_t yx = c.Ajoute({Code::CourbeCartesienne, {4}, {3, 0, 0, 2}, 0, 1000});
  ASSERT_TRUE(c.Formule(yx, 4, "2*X+1", "X"));
  c.CalculeTout();
  for (uint8_t i : {para, polaire}) {
    ASSERT_TRUE(c.Valide(i)) << c.Motif(i);
    ASSERT_EQ(c.S(i, 2), 9);
    const double r = i == para ? 1 : 2;
    for (int k = 1; k <= 9; ++k) {
      const double t = (k - 1) * 2 * Pi / 8;
      EXPECT_NEAR(X(c.Ecran(i, k)), 250 + 20 * r * std::cos(t), 0.2);
      EXPECT_NEAR(Y(c.Ecran(i, k)), 150 - 20 * r * std::sin(t), 0.2);
    }
  }
  ASSERT_EQ(c.S(yx, 2), 3);
  EXPECT_NEAR(Y(c.Ecran(yx, 3)), 150 - 20 * 5, 0.2);
  // In a frame of reference of its own.
  const uint8_t o = c.Point(1, 1);
  const uint8_t r = c.Ajoute({Code::Repere, {o}, {0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1, 1}});
  const uint8_t dansR = c.Ajoute({Code::CourbeCartesienne, {r, 0}, {2, 0, 0, 1}, 0, 1000});
  ASSERT_TRUE(c.Formule(dansR, 4, "X", "X"));
  c.CalculeTout();
  ASSERT_EQ(c.S(dansR, 2), 2);
  EXPECT_NEAR(X(c.Ecran(dansR, 2)), 250 + 20 * 3, 0.2);  // (1, 1) in R is (3, 2)
  EXPECT_NEAR(Y(c.Ecran(dansR, 2)), 150 - 20 * 2, 0.2);
}

TEST(Courbes, FonctionConstanteOuReferenceSeule) {
  Constructeur c;
  const uint8_t a = c.Ajoute({Code::ReelFormule, {}, {3}});
  c.Nomme(a, "a");
  const uint8_t f = c.Ajoute({Code::Fonction, {}, {0}});
  ASSERT_TRUE(c.Formule(f, 1, "a", "x"));
  const uint8_t g = c.Ajoute({Code::Fonction, {}, {-2}});  // a constant formula: its slot
  const uint8_t cf = c.Ajoute({Code::GrapheFonction, {4, f}, {3, 0, -1, 1}, 0, 1000});
  const uint8_t cg = c.Ajoute({Code::GrapheFonction, {4, g}, {3, 0, -1, 1}, 0, 1000});
  c.CalculeTout();
  ASSERT_EQ(c.S(cf, 2), 3);
  ASSERT_EQ(c.S(cg, 2), 3);
  EXPECT_NEAR(Y(c.Ecran(cf, 2)), 150 - 20 * 3, 0.2);
  EXPECT_NEAR(Y(c.Ecran(cg, 2)), 150 + 20 * 2, 0.2);
}

TEST(Courbes, NeDepassePasSonRun) {
  Graphe g("x", -1, 1, 50, 10);  // a run of 10 for 50 samples
  EXPECT_EQ(g.Compte(), 10);
  const PointEcran suivant = g.c.f().Points[g.c.f().Objets[g.courbe].PremierPoint + 10];
  EXPECT_EQ(suivant.X, 0);
  EXPECT_EQ(suivant.Y, 0);
}

TEST(Courbes, CourbeCacheeGardeSesPoints) {
  Graphe g("x", -1, 1, 5);
  const PointEcran avant = g.P(5);
  g.c.f().Objets[g.courbe].Style |= StyleCache;
  g.c.Pose(g.courbe, 4, 0);
  g.c.CalculeTout();
  EXPECT_EQ(g.P(5).X, avant.X);
  EXPECT_EQ(g.Compte(), 5);
}

// Sequence graphs.
struct GrapheSuite {
  Constructeur c;
  uint8_t suite, courbe;
  GrapheSuite(uint8_t code, const std::string& terme, std::initializer_list<double> valeurs,
              double a, double b) {
    suite = c.Ajoute({code, {}, valeurs});
    EXPECT_TRUE(c.Formule(suite, 2, terme,
                          code == Code::SuiteExplicite     ? "n"
                          : code == Code::SuiteRecurrente1 ? "nu"
                                                           : "nuv"))
        << terme;
    courbe = c.Ajoute({Code::GrapheSuite, {4, suite}, {0, 0, a, b}, 0, 1000});
    // A view wide enough for the indexes.
    c.f().Valeurs[7] = Reel(-100000);
    c.f().Valeurs[8] = Reel(100000);
    c.CalculeTout();
  }
  int Compte() { return int(c.S(courbe, 2)); }
  double Indice(int k) { return (X(c.Ecran(courbe, k)) - 250) / 20; }
  double Terme(int k) { return (150 - Y(c.Ecran(courbe, k))) / 20; }
};

TEST(Courbes, GraphesDeSuites) {
  GrapheSuite explicite(149, "n*n", {0, 0}, 2.3, 6);
  ASSERT_TRUE(explicite.c.Valide(explicite.courbe)) << explicite.c.Motif(explicite.courbe);
  ASSERT_EQ(explicite.Compte(), 4);  // 3 to 6
  EXPECT_NEAR(explicite.Indice(1), 3, 0.05);
  EXPECT_NEAR(explicite.Terme(4), 36, 0.05);

  GrapheSuite longue(149, "n", {0, 0}, 0, 40000);
  EXPECT_EQ(longue.Compte(), 1000);
  EXPECT_NEAR(longue.Indice(1000), 999, 0.05);

  // u(n) = 2u(n-1) from u(0) = 1: terms 0 to 5.
  GrapheSuite double_(150, "2*u", {0, 0, 0, 0, 0, 1}, 0, 5);
  ASSERT_EQ(double_.Compte(), 6);
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(double_.Terme(k), std::pow(2, k - 1), 0.05) << k;

  // Fibonacci from u(1) = 1, u(2) = 1, drawn from 3 on.
  GrapheSuite fibo(151, "u+v", {1, 0, 0, 0, 0, 1, 1, 0}, 3, 7);
  ASSERT_EQ(fibo.Compte(), 5);
  const double f[] = {2, 3, 5, 8, 13};
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(fibo.Terme(k), f[k - 1], 0.05) << k;

  // u(n) = u(n-2) alternates between the first terms by parity.
  GrapheSuite alterne(151, "v", {0, 0, 0, 0, 0, 4, 7, 0}, 0, 5);
  ASSERT_EQ(alterne.Compte(), 6);
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(alterne.Terme(k), k % 2 ? 4 : 7, 0.05) << k;
}

TEST(Courbes, SuiteRecurrenteQuiEchoue) {
  // u(n) = 1/(n - 12) - 1/(n - 12) + u: the term at 12 cannot be computed.
  GrapheSuite g(150, "u+1/(n-12)-1/(n-12)", {0, 0, 0, 0, 0, 1}, 0, 20);
  ASSERT_TRUE(g.c.Valide(g.courbe));
  EXPECT_EQ(g.Compte(), 12);  // 0 to 11
  EXPECT_EQ(g.c.S(g.suite, 3), 13);
  // A later graph of it stops before the failing index.
  const uint8_t autre = g.c.Ajoute({Code::GrapheSuite, {4, g.suite}, {0, 0, 0, 20}, 0, 1000});
  g.c.Calcule(autre);
  EXPECT_EQ(g.c.S(autre, 2), 12);
}

}  // namespace
}  // namespace kv::essai
