// Measures, arcs, regular polygons and displays.
#include <cmath>

#include "core/figure/codes.h"
#include "tests/calcul/essai.h"

namespace kv::essai {
namespace {

// Builds small figures and checks what their calculation leaves behind: measures, arc bounds,
// window vertices and display values. Each test makes its own Constructeur, so no state passes
// between tests. The usual path is Ajoute to place an object, Calcule to compute it alone, then
// Valide, Motif, S or Ecran to read the outcome from slots and vertices counted from 1. Supports
// such as circles, lines and units are computed before the objects that refer to them, by
// CalculeTout or their own Calcule call. Refused cases check the reason number, and in places that
// nothing was written.
constexpr double Pi = 3.14159265358979323846;

// With the unit of length 2, lengths are divided by 2 but areas and products of two vectors by 4:
// code 78 gives 6 / 4 = 1.5 and code 81 gives (1 * 3 + 2 * 4) / 4 = 2.75.
TEST(Mesures, ValeursEtUnites) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(3, 4), d = c.Point(3, 0), h = c.Point(0, 2);
  const uint8_t u = c.Ajoute({Code::UniteLongueur, {}, {0, 0, 2}});  // unit of length 2
  const uint8_t cercle = c.Ajoute({Code::CerclePassantPar, {a, b}});
  const uint8_t axe = c.Ajoute({Code::Droite, {a, d}});
  // The unit, the circle and the line need their results before the loop, which computes the
  // measures one at a time.
  c.CalculeTout();
  struct Cas {
    Objet objet;
    bool avecUnite;
    double valeur;
  } cas[] = {
      {{76, {a, b}}, false, 5},
      {{76, {a, b}}, true, 2.5},
      {{77, {cercle}}, true, 2.5},
      {{78, {a, b, d}}, false, 6},
      {{78, {a, b, d}}, true, 1.5},
      {{79, {4, a, b}}, false, 4.0 / 3},
      {{79, {4, axe, 0}}, false, 0},       // a horizontal line
      {{80, {b, a, d}}, true, 2},
      {{81, {}, {0, 1, 2, 3, 4}}, true, 2.75},
      {{82, {c.Point(6, 0), a, d}}, false, 2},
      {{82, {c.Point(0, 5), a, h}}, false, 2.5},  // vertical axis: by y
      {{83, {d, a, b}}, false, std::acos(0.6)},
      {{83, {d, a, c.Point(-1, 0)}}, false, Pi},
      {{83, {d, a, h}, {}, AttrDegres}, false, 90},
      {{84, {}, {0, 1, 0, 0, -1}}, false, -Pi / 2},
      {{84, {}, {0, 1, 0, 0, -1}, AttrDegres}, false, -90},
      {{84, {}, {0, 1, 0, -1, 0}}, false, Pi},
      {{85, {4, b}}, false, 3},
      {{86, {4, b}}, false, 4},
      {{87, {4}, {0, 5, 6}}, false, 5},
      {{88, {4}, {0, 5, 6}}, false, 6},
  };
  for (const Cas& k : cas) {
    const uint8_t m = c.Ajoute(k.objet);
    if (k.avecUnite) c.f().Objets[m].UniteLongueur = u;
    c.Calcule(m);
    ASSERT_TRUE(c.Valide(m)) << int(k.objet.code) << " motif " << c.Motif(m);
    EXPECT_PROCHE(c.S(m, 1), k.valeur) << int(k.objet.code);
  }
}

// The reason depends on how the input degenerates: code 82 expects 432 when b lies off the line
// (a, d), but 438 when the two points meant to define that line coincide.
TEST(Mesures, Refus) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(0, 3), d = c.Point(2, 0);
  struct Cas {
    Objet objet;
    uint16_t motif;
  } cas[] = {
      {{79, {4, a, b}}, 441},  // a vertical line
      {{79, {4, a, a}}, 438},
      {{80, {b, a, a}}, 438},
      {{82, {b, a, d}}, 432},
      {{82, {b, a, a}}, 438},
      {{83, {a, a, b}}, 418},
      {{84, {}, {0, 0, 0, 1, 0}}, 439},
  };
  for (const Cas& k : cas) {
    const uint8_t m = c.Ajoute(k.objet);
    // Without a recognisable number written here, a refusal that stored 0 could pass for one that
    // stored nothing.
    c.Pose(m, 1, 42);
    c.Calcule(m);
    EXPECT_FALSE(c.Valide(m));
    EXPECT_EQ(c.Motif(m), k.motif) << int(k.objet.code);
    EXPECT_EQ(c.S(m, 1), 42) << "a failed measure keeps its value";
  }
}

TEST(Arcs, DemiCercleEtArcs) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(1, 0), b = c.Point(-1, 0);
  const uint8_t k = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 1}});
  c.CalculeTout();
  const uint8_t demi = c.Ajoute({Code::DemiCercle, {a, b}});
  c.Calcule(demi);
  ASSERT_TRUE(c.Valide(demi));
  // Centre, radius, the two angles in degrees, then both ends: the diameter from (1, 0) to (-1, 0)
  // gives centre (0, 0), radius 1 and angles 0 and 180.
  const double attendu[] = {0, 0, 1, 0, 180, 1, 0, -1, 0};
  for (int s = 1; s <= 9; ++s) EXPECT_PROCHE(c.S(demi, s), attendu[s - 1]) << s;
  // An arc through 0 degrees: from 300 to 60.
  const uint8_t p300 = c.Point(std::cos(300 * Pi / 180), std::sin(300 * Pi / 180));
  const uint8_t p60 = c.Point(std::cos(60 * Pi / 180), std::sin(60 * Pi / 180));
  const uint8_t arc = c.Ajoute({Code::ArcSurCercle, {p300, p60, k}});
  const uint8_t arc2 = c.Ajoute({Code::ArcDeCentre, {p300, p60, o}});
  c.CalculeTout();
  // Both definitions must give the same arc. The start stays at 300 although the end is 60: the
  // bounds are not sorted, and their order tells that the arc passes through 0.
  for (uint8_t i : {arc, arc2}) {
    ASSERT_TRUE(c.Valide(i));
    EXPECT_NEAR(c.S(i, 4), 300, 1e-6);
    EXPECT_NEAR(c.S(i, 5), 60, 1e-6);
    EXPECT_PROCHE(c.S(i, 3), 1);
  }
  const uint8_t hors = c.Point(0.5, 0);
  // Code 57 takes its radius from its first point: a is at distance 1 from o and this point at 2,
  // hence the 433 below.
  const uint8_t grand = c.Point(0, 2);
  struct Cas {
    Objet objet;
    uint16_t motif;
  } cas[] = {
      {{56, {hors, a, k}}, 433},   // origin off the circle
      {{56, {a, hors, k}}, 433},   // extremity off the circle
      {{57, {a, grand, o}}, 433},  // extremity at another distance
      {{56, {o, a, c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 0}})}}, 440},
  };
  // Must follow the table, whose last row adds a circle of radius 0 that code 56 then reads. That
  // row expects 440 although a is off this circle too, so the null radius wins over 433.
  c.CalculeTout();
  for (const Cas& k2 : cas) {
    const uint8_t i = c.Ajoute(k2.objet);
    c.Calcule(i);
    EXPECT_EQ(c.Motif(i), k2.motif);
  }
  // Code 57 with its origin at the centre stays valid with null angles.
  const uint8_t centre = c.Ajoute({Code::ArcDeCentre, {o, a, o}, {9, 9, 9, 9, 9}});
  c.Calcule(centre);
  EXPECT_TRUE(c.Valide(centre));
  EXPECT_EQ(c.S(centre, 4), 0);
  EXPECT_EQ(c.S(centre, 5), 0);
  EXPECT_EQ(c.S(centre, 3), 9);
}

TEST(Polygones, SommetsEtRegulier) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(1, 0), b = c.Point(0, 1);
  const uint8_t poly = c.Ajoute({Code::Polygone, {o, a, b}, {}, 0, 3});
  // The last number is the run of vertices kept for the object. It may be longer than needed: 4
  // sides fit in a run of 6.
  const uint8_t carre = c.Ajoute({Code::PolygoneRegulier, {o, a}, {4}, 0, 6});
  c.CalculeTout();
  ASSERT_TRUE(c.Valide(poly));
  // World (x, y) is at window (250 + 20x, 150 - 20y).
  const int attendu[3][2] = {{250, 150}, {270, 150}, {250, 130}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(c.Ecran(poly, k + 1).X, attendu[k][0]);
    EXPECT_EQ(c.Ecran(poly, k + 1).Y, attendu[k][1]);
  }
  ASSERT_TRUE(c.Valide(carre));
  // Counterclockwise from A: (1, 0), (0, 1), (-1, 0), (0, -1).
  const int sommets[4][2] = {{270, 150}, {250, 130}, {230, 150}, {250, 170}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(c.Ecran(carre, k + 1).X, sommets[k][0]) << k;
    EXPECT_EQ(c.Ecran(carre, k + 1).Y, sommets[k][1]) << k;
  }
  // 2 is too few sides and 2.5 is not a whole number; all three failures share one reason.
  for (double n : {2.0, 2.5, 7.0}) {  // 7: more vertices than the run holds
    const uint8_t p = c.Ajoute({Code::PolygoneRegulier, {o, a}, {n}, 0, 6});
    c.Calcule(p);
    EXPECT_EQ(c.Motif(p), 434) << n;
  }
  // A polygon whose vertices would not fit in its run writes nothing.
  const uint8_t petit = c.Ajoute({Code::Polygone, {o, a, b}, {}, 0, 2});
  const uint8_t voisin = c.Ajoute({Code::Polygone, {o}, {}, 0, 1});
  // Computed first to have a known vertex to compare with. The object petit has three vertices for
  // a run of 2, and a third one written anyway could land on its neighbour.
  c.Calcule(voisin);
  const PointEcran avant = c.Ecran(voisin, 1);
  c.Calcule(petit);
  EXPECT_EQ(c.Motif(petit), 434);
  EXPECT_EQ(c.Ecran(voisin, 1).X, avant.X);
  EXPECT_EQ(c.Ecran(voisin, 1).Y, avant.Y);
}

TEST(Polygones, SuiventLeCadrage) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(1, 0);
  const uint8_t poly = c.Ajoute({Code::Polygone, {o, a}, {}, 0, 2});
  const uint8_t milieu = c.Ajoute({Code::Milieu, {o, a}});
  c.CalculeTout();
  // The midpoint is really at 0.5, so a 9 that survives shows it was not computed again.
  c.Pose(milieu, 1, 9);
  // Going from 20 to 40 moves the world point (1, 0) from 250 + 20 = 270 to 250 + 40 = 290.
  c.f().EchelleEcran = Reel(40);
  CalculeObjetsDuCadre(c.f());
  EXPECT_EQ(c.Ecran(poly, 2).X, 290);
  EXPECT_EQ(c.S(milieu, 1), 9);  // not a window object: left alone
}

// Slot 3 receives the wanted number of decimals and is rewritten in place, brought between 0 and
// 6: -3 becomes 0, 7.6 becomes 6 and 2.4 becomes 2.
TEST(Affichages, DecimalesEtValeurs) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(3, 4), b = c.Point(3, 0);
  struct Cas {
    Objet objet;
    double decimales;
    int slot;
    double valeur;
  } cas[] = {
      {{96, {o}, {0, 0, -3}}, 0, 0, 0},
      {{96, {o}, {0, 0, 7.6}}, 6, 0, 0},
      {{96, {o}, {0, 0, 2.4}}, 2, 0, 0},
      {{97, {4, a}, {0, 0, 3}}, 3, 5, 4},
      {{174, {o, a}, {0, 0, 2}}, 2, 4, 5},
      {{175, {o, a, b}, {0, 0, 2}}, 2, 4, 6},
      {{176, {b, o, a}, {0, 0, 1}, AttrDegres}, 1, 4, std::acos(0.6) * 180 / Pi},
  };
  for (const Cas& k : cas) {
    const uint8_t i = c.Ajoute(k.objet);
    c.Calcule(i);
    ASSERT_TRUE(c.Valide(i));
    EXPECT_EQ(c.S(i, 3), k.decimales);
    // A slot of 0 in the table means that the row checks the decimals alone.
    if (k.slot) EXPECT_PROCHE(c.S(i, k.slot), k.valeur) << int(k.objet.code);
  }
  const uint8_t nul = c.Ajoute({Code::AffichageAngle, {o, o, a}, {0, 0, 1}});
  c.Calcule(nul);
  EXPECT_EQ(c.Motif(nul), 418);
}

TEST(Affichages, Equations) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), p = c.Point(2, 1), v = c.Point(0, 1), h = c.Point(1, 0);
  const uint8_t droite = c.Ajoute({Code::Droite, {o, p}});
  // The loop computes the displays alone, so the line used by the third row must be ready here.
  c.Calcule(droite);
  const double n = std::sqrt(5.0);
  struct Cas {
    Objet objet;
    double a, b, c;
  } cas[] = {
      {{98, {4, o, p}, {0, 0, 2}}, -1, 2, 0},   // small integers for x - 2y = 0
      {{99, {4, o, p}, {0, 0, 2}}, -1 / n, 2 / n, 0},
      {{99, {4, droite, 0}, {0, 0, 2}}, -1 / n, 2 / n, 0},
      {{98, {4, o, v}, {0, 0, 2}}, 1, 0, 0},
      {{98, {4, o, h}, {0, 0, 2}}, 0, 1, 0},
  };
  for (const Cas& k : cas) {
    const uint8_t i = c.Ajoute(k.objet);
    c.Calcule(i);
    ASSERT_TRUE(c.Valide(i));
    // The pair is known up to its sign.
    const double s = (c.S(i, 4) * k.a + c.S(i, 5) * k.b) < 0 ? -1 : 1;
    // All three coefficients take the same sign, or the equation would change. A result of (1, -2,
    // 0) against (-1, 2, 0) has product -5, so s is -1 and the two match.
    EXPECT_PROCHE(s * c.S(i, 4), k.a);
    EXPECT_PROCHE(s * c.S(i, 5), k.b);
    EXPECT_PROCHE(s * c.S(i, 6), k.c);
  }
  const uint8_t confondus = c.Ajoute({Code::AffichageEquation, {4, o, o}, {0, 0, 2}});
  c.Calcule(confondus);
  EXPECT_FALSE(c.Valide(confondus));
}

}  // namespace
}  // namespace kv::essai
