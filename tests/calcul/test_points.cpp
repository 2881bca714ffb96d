// Points by construction code: positions and reasons, family by family.
#include <cmath>

#include "core/figure/codes.h"
#include "tests/calcul/essai.h"

namespace kv::essai {
namespace {

constexpr double Pi = 3.14159265358979323846;

// Expects point i at (x, y) and valid.
void EstEn(Constructeur& c, uint8_t i, double x, double y) {
  ASSERT_TRUE(c.Valide(i)) << "motif " << c.Motif(i);
  EXPECT_PROCHE(c.S(i, 1), x);
  EXPECT_PROCHE(c.S(i, 2), y);
}

TEST(Points, LibresSurLeursSupports) {
  Constructeur c;
  const uint8_t a = c.Point(1, 1), b = c.Point(5, 3);
  const uint8_t cercle =
      c.Ajoute({Code::CerclePassantPar, {a, b}});  // centre a through b: radius sqrt(20)
  const uint8_t cadre = c.Ajoute({Code::Cadre, {a, b}});
  // An arc of radius 2 about (0, 0) from 350 to 10 degrees.
  const uint8_t o = c.Point(0, 0);
  const uint8_t k2 = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 2}});
  const double a1 = 350 * Pi / 180, a2 = 10 * Pi / 180;
  const uint8_t pa = c.Point(2 * std::cos(a1), 2 * std::sin(a1));
  const uint8_t pb = c.Point(2 * std::cos(a2), 2 * std::sin(a2));
  const uint8_t arc = c.Ajoute({Code::ArcSurCercle, {pa, pb, k2}});
  struct Cas {
    Objet objet;
    double x, y;
  } cas[] = {
      {{2, {4}, {0, 0, 3, -2, 0.1}}, 3, -2},
      {{3, {cadre}, {0, 0, 0.25, 0.5, 0.1}}, 2, 2},
      {{4, {a, b}, {0, 0, 0.5, 0.1}}, 3, 2},
      {{5, {a, b}, {0, 0, 2, 0.1}}, 9, 5},
      {{6, {a, b}, {0, 0, -1, 0.1}}, -3, -1},
      {{112, {a, b}, {0, 0, 3, 0.1}}, 13, 7},
      {{7, {cercle}, {0, 0, Pi / 2, 0.1}}, 1, 1 + std::sqrt(20.0)},
      // An arc from 350 to 10 degrees runs through 0: its middle is at 0.
      {{8, {arc}, {0, 0, 0.5, 0.1}}, 2, 0},
  };
  for (const Cas& k : cas) {
    const uint8_t p = c.Ajoute(k.objet);
    c.CalculeTout();
    SCOPED_TRACE(int(k.objet.code));
    EstEn(c, p, k.x, k.y);
    EXPECT_PROCHE(c.S(p, c.f().Objets[p].NombreValeurs), 0.1);  // the step
  }
}

TEST(Points, Intersections) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(4, 0), h = c.Point(1, -1), k = c.Point(1, 3);
  const uint8_t cercle = c.Ajoute({Code::CercleRayon, {a}, {0, 0, 0, 2}});   // centre a, radius 2
  const uint8_t cercle2 = c.Ajoute({Code::CercleRayon, {b}, {0, 0, 0, 2}});  // centre b, radius 2
  const uint8_t d1 = c.Ajoute({Code::IntersectionDroites, {a, b, h, k}});
  const uint8_t dc_plus = c.Ajoute({Code::IntersectionDroiteCercle, {a, b, cercle}, {}, 1u << 4});
  const uint8_t dc_moins = c.Ajoute({Code::IntersectionDroiteCercle, {a, b, cercle}});
  const uint8_t autre = c.Ajoute({Code::IntersectionDroiteCercleAutre, {a, b, cercle, dc_moins}});
  const uint8_t cc_plus = c.Ajoute({Code::IntersectionCercles, {cercle, cercle2}, {}, 1u << 4});
  const uint8_t cc_moins = c.Ajoute({Code::IntersectionCercles, {cercle, cercle2}});
  const uint8_t cc_autre = c.Ajoute({Code::IntersectionCerclesAutre, {cercle, cercle2, cc_plus}});
  c.CalculeTout();
  EstEn(c, d1, 1, 0);
  EstEn(c, dc_plus, 2, 0);  // further along a -> b
  EstEn(c, dc_moins, -2, 0);
  EstEn(c, autre, 2, 0);
  // Side +1 is on the right of the direction from centre 1 to centre 2.
  EstEn(c, cc_plus, 2, 0);  // tangent circles: one point for both sides
  EstEn(c, cc_moins, 2, 0);
  EstEn(c, cc_autre, 2, 0);

  // With a radius of 3 the circles meet at x = 11/8, on both sides of the
  // line of centres; +1 is on its right (below, going from a to b).
  c.Pose(cercle2, 4, 3);
  c.CalculeTout();
  const double y = std::sqrt(4 - 1.375 * 1.375);
  EstEn(c, cc_plus, 1.375, -y);
  EstEn(c, cc_moins, 1.375, y);
  EstEn(c, cc_autre, 1.375, y);
}

TEST(Points, IntersectionsImpossibles) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(4, 0), h = c.Point(0, 1), k = c.Point(4, 1.0000001);
  const uint8_t hors = c.Point(0, 5);
  const uint8_t cercle = c.Ajoute({Code::CercleRayon, {a}, {0, 0, 0, 2}});
  const uint8_t loin = c.Ajoute({Code::CercleRayon, {b}, {0, 0, 0, 0.5}});
  const uint8_t meme = c.Ajoute({Code::CercleRayon, {a}, {0, 0, 0, 1}});
  struct Cas {
    Objet objet;
    uint16_t motif;
  } cas[] = {
      {{13, {a, b, h, k}}, 429},             // nearly parallel
      {{13, {a, a, h, k}}, 438},             // a line through one point
      {{14, {h, k, loin}}, 430},
      {{15, {a, b, cercle, hors}}, 442},     // the known point is not on both
      {{16, {cercle, meme}}, 437},           // concentric before anything else
      {{17, {cercle, meme, hors}}, 437},
      {{16, {cercle, loin}}, 431},
      {{17, {cercle, loin, c.Point(2, 0)}}, 442},  // on one circle only
  };
  for (const Cas& k : cas) {
    const uint8_t p = c.Ajoute(k.objet);
    c.CalculeTout();
    EXPECT_FALSE(c.Valide(p)) << int(k.objet.code);
    EXPECT_EQ(c.Motif(p), k.motif) << int(k.objet.code);
  }
}

TEST(Points, TangenteUneSeuleIntersection) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(-3, 1.0000004), b = c.Point(3, 1.0000004);
  const uint8_t cercle = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 1}});
  const uint8_t p1 = c.Ajoute({Code::IntersectionDroiteCercle, {a, b, cercle}, {}, 1u << 4});
  const uint8_t p2 = c.Ajoute({Code::IntersectionDroiteCercle, {a, b, cercle}});
  const uint8_t p3 = c.Ajoute({Code::IntersectionDroiteCercleAutre, {a, b, cercle, p1}});
  c.CalculeTout();
  for (uint8_t p : {p1, p2, p3}) EstEn(c, p, 0, 1.0000004);
}

TEST(Points, CentresEtBarycentres) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(4, 0), d = c.Point(0, 3);
  const uint8_t cercle = c.Ajoute({Code::CercleRayon, {b}, {0, 0, 0, 1}});
  struct Cas {
    Objet objet;
    double x, y;
  } cas[] = {
      {{18, {a, b}}, 2, 0},
      {{19, {a, b, d}}, 4.0 / 3, 1},
      {{20, {a, b, d}}, 1, 1},     // incentre of the 3-4-5 triangle
      {{21, {a, b, d}}, 2, 1.5},   // circumcentre: middle of the hypotenuse
      {{22, {a, b, d}}, 0, 0},     // orthocentre: the right angle
      {{23, {cercle}}, 4, 0},
      {{24, {a, b, d}, {0, 0, 1, 2, 1}, 0, 0, 5, 3}, 2, 0.75},
  };
  for (const Cas& k : cas) {
    const uint8_t p = c.Ajoute(k.objet);
    c.CalculeTout();
    SCOPED_TRACE(int(k.objet.code));
    EstEn(c, p, k.x, k.y);
  }
  const uint8_t e = c.Point(8, 0);
  for (uint8_t code : {19, 20, 21, 22}) {
    const uint8_t p = c.Ajoute({code, {a, b, e}});
    c.Calcule(p);
    EXPECT_EQ(c.Motif(p), 419) << int(code);
  }
  const uint8_t nul = c.Ajoute({Code::Barycentre, {a, b}, {0, 0, 1, -1}, 0, 0, 4, 2});
  c.Calcule(nul);
  EXPECT_EQ(c.Motif(nul), 422);
}

TEST(Points, ImagesParChaqueTransformation) {
  Constructeur c;
  const uint8_t p = c.Point(2, 1), o = c.Point(0, 0), a = c.Point(1, 0), b = c.Point(3, 0);
  const uint8_t e = c.Point(1, 0), g = c.Point(0, 1), axe = c.Ajoute({Code::Droite, {o, g}});
  const uint8_t rot = c.Ajoute({Code::Rotation, {o}, {1, 0, 0, 0, 1, 0, Pi / 2}});
  c.Calcule(axe);
  c.Calcule(rot);
  const uint8_t vecteur = 5;  // i = (1, 0)
  struct Cas {
    Objet objet;
    double x, y;
  } cas[] = {
      {{27, {p}, {0, 0, 1, 2}}, 3, 3},
      {{28, {p, axe, 0}}, -2, 1},
      {{28, {p, o, g}}, -2, 1},
      {{29, {p, o}}, -2, -1},
      {{30, {p, o}, {0, 0, -2}}, -4, -2},
      {{31, {p, o, a, b}}, 6, 3},
      {{32, {p, o, a}}, 2, 0},
      {{33, {p, o}, {0, 0, 90}, AttrDegres}, -1, 2},
      {{33, {p, o}, {0, 0, Pi}}, -2, -1},
      {{34, {p, o, o, e, g}}, -1, 2},
      {{35, {p, rot}}, -1, 2},
      {{36, {p, o}, {0, 0, Pi / 2, 2}}, -2, 4},
      {{37, {p, o, a, b}}, 6, 3},
      {{153, {p, a, b}}, 4, 1},
  };
  for (const Cas& k : cas) {
    const uint8_t q = c.Ajoute(k.objet);
    c.Calcule(q);
    SCOPED_TRACE(int(k.objet.code));
    EstEn(c, q, k.x, k.y);
  }
  // Projection along i onto the y axis, then onto the x axis (parallel).
  const uint8_t q = c.Ajoute({Code::ProjeteParallele, {p, o, g, vecteur, 0}});
  const uint8_t r = c.Ajoute({Code::ProjeteParallele, {p, o, a, vecteur, 0}});
  c.Calcule(q);
  c.Calcule(r);
  EstEn(c, q, 0, 1);
  EXPECT_EQ(c.Motif(r), 429);
}

TEST(Points, ReferencesDeRaison) {
  Constructeur c;
  const uint8_t p = c.Point(2, 1), o = c.Point(0, 0), a = c.Point(1, 1), b = c.Point(3, 3);
  const uint8_t hors = c.Point(1, 2);
  struct Cas {
    Objet objet;
    uint16_t motif;
  } cas[] = {
      {{5, {o, o}, {0, 0, 1, 0.1}}, 417},
      {{6, {o, o}, {0, 0, 1, 0.1}}, 438},
      {{10, {o, o}, {0, 0, 1}}, 438},
      {{11, {o, o}, {0, 0, -1}}, 424},  // the distance is tested first
      {{11, {o, o}, {0, 0, 1}}, 417},
      {{30, {p, o}, {0, 0, 1e-11}}, 423},
      {{31, {p, o, o, b}}, 457},    // A at the centre
      {{31, {p, o, a, o}}, 457},    // B at the centre
      {{31, {p, o, a, hors}}, 420},
      {{31, {p, o, c.Point(1e6, 1e6), c.Point(1e-5, 1e-5)}}, 423},
      {{31, {p, o, c.Point(1e-5, 1e-5), c.Point(1e6, 1e6)}}, 458},
      {{34, {p, o, o, o, a}}, 454},
      {{36, {p, o}, {0, 0, 1, 0}}, 443},
      {{36, {p, o}, {0, 0, 1, -2}}, 443},
      {{37, {p, o, o, b}}, 444},
  };
  for (const Cas& k : cas) {
    const uint8_t q = c.Ajoute(k.objet);
    c.Calcule(q);
    EXPECT_FALSE(c.Valide(q)) << int(k.objet.code);
    EXPECT_EQ(c.Motif(q), k.motif) << int(k.objet.code);
  }
  // Homotheties accept a negative ratio.
  const uint8_t neg = c.Ajoute({Code::ImageHomothetieTransformant, {p, o, a, c.Point(-2, -2)}});
  c.Calcule(neg);
  EstEn(c, neg, -4, -2);
}

}  // namespace
}  // namespace kv::essai
