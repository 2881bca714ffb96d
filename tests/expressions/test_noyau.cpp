/*
 * Checks the numeric and geometric helpers of noyau.h on small cases that can be worked out by
 * hand. A helper with a single answer returns it; others write through reference arguments and
 * return a flag. Those outputs are often preset to 7 or 9, so that a refused call can be seen to
 * leave them as they were. The flag has no common meaning: ResoutSysteme and NormaliseVecteur
 * return true on success, while the two intersection helpers return true when there is none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/expressions/noyau.h"

namespace kv {
namespace {

TEST(Noyau, ArcCosinusEtAngles) {
  EXPECT_EQ(ArcCosinus(Reel(-1)), Pi);
  EXPECT_EQ(ArcCosinus(Reel(1)), Reel());
  // Beyond 1 there is no arc cosine, and the result is 0 rather than an error.
  EXPECT_EQ(ArcCosinus(Reel(1.5)), Reel());
  // The two formulas meet at 0.7 without a jump.
  EXPECT_NEAR(ArcCosinus(Reel(0.7)).d(), std::acos(0.7), 1e-11);
  EXPECT_NEAR(ArcCosinus(Reel(0.6999)).d(), std::acos(0.6999), 1e-11);
  EXPECT_NEAR(ArcCosinus(Reel(0.3)).d(), std::acos(0.3), 1e-11);
  // The arguments are x then y, and the angle is not negative: (0, -1) gives 270, not -90.
  EXPECT_EQ(AngleDegres(Reel(0), Reel(-1)), Reel(270));
  EXPECT_EQ(AngleDegres(Reel(1), Reel(0)), Reel());
  EXPECT_EQ(AngleDegres(Reel(-1), Reel(0)), Reel(180));
}

TEST(Noyau, CoordonneesEcran) {
  // Rounded coordinates are limited to 30000 either way, and the distances below to 10000.
  EXPECT_EQ(ArrondiEcran(Reel(40000)), 30000);
  EXPECT_EQ(ArrondiEcran(Reel(-40000)), -30000);
  EXPECT_EQ(ArrondiEcran(Reel(12.5)), 13);
  EXPECT_EQ(ArrondiEcran(Reel(-2.4)), -2);
  EXPECT_EQ(DistanceEcran(20000, 0, 0, 0), Reel(10000));
  EXPECT_EQ(DistanceEcran(0, 0, 3, 4), Reel(5));
}

TEST(Noyau, SystemesEtVecteurs) {
  Reel x = Reel(7), y = Reel(7);
  EXPECT_TRUE(ResoutSysteme(Reel(1), Reel(1), Reel(1), Reel(-1), Reel(3), Reel(1), x, y));
  EXPECT_EQ(x, Reel(2));
  EXPECT_EQ(y, Reel(1));
  x = y = Reel(7);
  // The determinant is 1*4 - 2*2 = 0, so there is no single solution and x keeps its 7.
  EXPECT_FALSE(ResoutSysteme(Reel(1), Reel(2), Reel(2), Reel(4), Reel(1), Reel(1), x, y));
  EXPECT_EQ(x, Reel(7));

  Reel u = Reel(3), v = Reel(4);
  EXPECT_TRUE(NormaliseVecteur(u, v));
  EXPECT_EQ(u, Reel(0.6));
  // A length of 1e-11 counts as zero: the call refuses and leaves the vector.
  u = Reel(1e-11), v = Reel();
  EXPECT_FALSE(NormaliseVecteur(u, v));
  EXPECT_EQ(u, Reel(1e-11));
  // A zero vector stays as it is instead of turning into a division by 0.
  u = v = Reel();
  DiviseParNorme(u, v);
  EXPECT_EQ(u, Reel());
  // The cross products are 1*4.00004 - 2*2 = 0.00004 and 0.001; the tolerance lies between them.
  EXPECT_TRUE(Colineaires(Reel(1), Reel(2), Reel(2), Reel(4.00004)));
  EXPECT_FALSE(Colineaires(Reel(1), Reel(2), Reel(2), Reel(4.001)));
}

TEST(Noyau, DroitesParalleles) {
  // Unit directions whose cross product is 5e-7 do not meet, 2e-6 do.
  struct Cas { double produit; bool paralleles; };
  for (const Cas& c : {Cas{5e-7, true}, Cas{2e-6, false}}) {
    // The cosine keeps the second direction at length 1, so its cross product with (1, 0) is s
    // itself.
    const double s = c.produit, co = std::sqrt(1 - s * s);
    Reel x = Reel(9), y = Reel(9);
    EXPECT_EQ(IntersectionDroites(Reel(0), Reel(0), Reel(1), Reel(0), Reel(0), Reel(1),
                                  Reel(co), Reel(s), x, y),
              c.paralleles)
        << c.produit;
    if (c.paralleles) {
      EXPECT_EQ(x, Reel(9));
    }
  }
  Reel x, y;
  ASSERT_FALSE(IntersectionDroites(Reel(0), Reel(1), Reel(1), Reel(0), Reel(2), Reel(0),
                                   Reel(0), Reel(1), x, y));
  EXPECT_EQ(x, Reel(2));
  EXPECT_EQ(y, Reel(1));
}

TEST(Noyau, ProjectionsEtSymetriques) {
  // Line y = 1 (through (0,1), direction (1,0)); point (3, 4).
  Reel x, y;
  ProjectionPointDroite(Reel(0), Reel(1), Reel(1), Reel(0), Reel(3), Reel(4), x, y);
  EXPECT_EQ(x, Reel(3));
  EXPECT_EQ(y, Reel(1));
  SymetriquePointDroite(Reel(0), Reel(1), Reel(1), Reel(0), Reel(3), Reel(4), x, y);
  EXPECT_EQ(y, Reel(-2));
  EXPECT_EQ(DistancePointDroite(Reel(3), Reel(4), Reel(0), Reel(1), Reel(1), Reel(0)), Reel(3));
}

TEST(Noyau, DroiteEtCercle) {
  struct Cas { double distance; bool manque; };
  // Radius 1: at 1 + 4e-7 the line still touches, at 1 + 1e-3 it misses.
  for (const Cas& c : {Cas{1 + 4e-7, false}, Cas{1 + 1e-3, true}, Cas{0.5, false}}) {
    Reel x = Reel(9), y = Reel(9);
    // The line is horizontal and the circle is centred on the origin, so the height of the line is
    // its distance from the centre.
    const bool manque = IntersectionDroiteCercle(Reel(0), Reel(c.distance), Reel(1), Reel(0),
                                                 Reel(0), Reel(0), Reel(1), 1, x, y);
    EXPECT_EQ(manque, c.manque) << c.distance;
    if (manque) {
      EXPECT_EQ(x, Reel(9));
    }
  }
  // Side +1 is further along the line's direction.
  Reel x1, y1, x2, y2;
  IntersectionDroiteCercle(Reel(0), Reel(0), Reel(1), Reel(0), Reel(0), Reel(0), Reel(2), 1, x1, y1);
  IntersectionDroiteCercle(Reel(0), Reel(0), Reel(1), Reel(0), Reel(0), Reel(0), Reel(2), -1, x2, y2);
  EXPECT_EQ(x1, Reel(2));
  EXPECT_EQ(x2, Reel(-2));
}

TEST(Noyau, PointSurCercle) {
  EXPECT_TRUE(PointSurCercle(Reel(3), Reel(4), Reel(5.000001)));
  EXPECT_FALSE(PointSurCercle(Reel(3), Reel(4), Reel(5.1)));
  // A zero radius holds only its centre, without dividing by 0.
  EXPECT_TRUE(PointSurCercle(Reel(), Reel(), Reel()));
  EXPECT_FALSE(PointSurCercle(Reel(1), Reel(), Reel()));
}

TEST(Noyau, CoefficientsEntiers) {
  // The pair keeps the ratio of a to b: 1 and 0.5 give 2 and 1, and -2 and -3 give 2 and 3 without
  // their common sign. A tiny coefficient counts as zero and sets aNul or bNul.
  struct Cas { double a, b; int p, q; bool aNul, bNul, reussi; };
  const Cas cas[] = {
      {-2, -3, 2, 3, false, false, true},
      {0.0001, 5, 0, 1, true, false, true},
      {1, 0.5, 2, 1, false, false, true},
      {3, 0.0002, 1, 0, false, true, true},
      {1, 3.14159, 0, 0, false, false, false},
  };
  for (const Cas& c : cas) {
    Reel a = Reel(c.a), b = Reel(c.b);
    const auto r = CoefficientsEntiers(a, b);
    EXPECT_EQ(r.reussi, c.reussi) << c.a << " " << c.b;
    EXPECT_EQ(r.aNul, c.aNul);
    EXPECT_EQ(r.bNul, c.bNul);
    if (c.reussi) {
      EXPECT_EQ(r.p, c.p) << c.a << " " << c.b;
      EXPECT_EQ(r.q, c.q) << c.a << " " << c.b;
    }
  }
}

}  // namespace
}  // namespace kv
