// Positions of free objects: what each support accepts and refuses.
#include <cmath>

#include "core/figure/codes.h"
#include "tests/calcul/essai.h"
#include "core/erreurs.h"

namespace kv::essai {
namespace {

// Checks how PositionObjetLibre turns a requested point or number into the one or two values that
// place a free object on its support. The tests build a small figure with a Constructeur, pass
// requests mostly through Position, and compare the error code and the values. An accepted request
// gives error 0; a request the support refuses, or an object that is not valid, gives 589; an
// object that is not free gives 588. Parameters are mostly fractions along the support, angles for
// circles, or plain coordinates.
constexpr double Pi = 3.14159265358979323846;

struct Reponse {
  uint16_t erreur;
  double v1, v2;
};

// Seeds both outputs with -99, a value no case expects, so a caller can tell an output left
// unwritten from a computed one.
Reponse Position(Constructeur& c, uint8_t i, double x, double y = 0) {
  Reel v1(-99), v2(-99);
  uint16_t erreur = 0;
  PositionObjetLibre(c.f(), i, Reel(x), Reel(y), v1, v2, erreur);
  return {erreur, v1.d(), v2.d()};
}

TEST(PositionLibre, ParSupport) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(1, 1), b = c.Point(5, 3);
  // Frame at the origin with vectors (2, 0) and (0, 0.5): the plane point (4.2, 1.1) has frame
  // coordinates 4.2 / 2 = 2.1 and 1.1 / 0.5 = 2.2.
  const uint8_t r = c.Ajoute({Code::Repere, {o}, {0, 0, 2, 0, 0, 0.5, 0, 0, 0, 0, 1, 1}});
  const uint8_t cadre = c.Ajoute({Code::Cadre, {a, b}});
  const uint8_t cercle = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 2}});
  const uint8_t grand = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 1e6}});
  // The arc runs from 350 to 10 degrees, across the angle 0, so its middle is (1, 0) and must give
  // 0.5 although the end angle is smaller than the start angle.
  const double a1 = 350 * Pi / 180, a2 = 10 * Pi / 180;
  const uint8_t arc =
      c.Ajoute({Code::ArcSurCercle,
                {c.Point(std::cos(a1), std::sin(a1)), c.Point(std::cos(a2), std::sin(a2)),
                 c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 1}})}});
  // Computes the supports before the objects resting on them are added; the second pass below
  // covers those.
  c.CalculeTout();
  const uint8_t libre = c.Point(0, 0);
  const uint8_t entier = c.Ajoute({Code::PointLibreEntier, {r}, {0, 0, 0, 0, 1}});
  const uint8_t dansCadre = c.Ajoute({Code::PointLibreDansCadre, {cadre}, {0, 0, 0, 0, 1}});
  const uint8_t segment = c.Ajoute({Code::PointSurSegment, {a, b}, {0, 0, 0, 1}});
  const uint8_t demi = c.Ajoute({Code::PointSurDemiDroite, {a, b}, {0, 0, 0, 1}});
  const uint8_t ligne = c.Ajoute({Code::PointSurDroite, {a, b}, {0, 0, 0, 1}});
  const uint8_t abscisse = c.Ajoute({Code::PointAbscisseEntiere, {a, b}, {0, 0, 0, 1}});
  const uint8_t surCercle = c.Ajoute({Code::PointSurCercle, {cercle}, {0, 0, 0, 1}});
  const uint8_t surGrand = c.Ajoute({Code::PointSurCercle, {grand}, {0, 0, 0, 1}});
  const uint8_t surArc = c.Ajoute({Code::PointSurArc, {arc}, {0, 0, 0, 1}});
  const uint8_t reel = c.Ajoute({Code::ReelLibre, {}, {0, 1}});
  const uint8_t ent = c.Ajoute({Code::EntierLibre, {}, {0, 1}});
  c.CalculeTout();
  // A point at angle 0.3 on the circle of radius 1e6. Its rounding error grows with the radius, so
  // a tolerance fit for a small circle could refuse it.
  const double rg = 1e6 * std::cos(0.3), sg = 1e6 * std::sin(0.3);
  // From a (1, 1) to b (5, 3) the direction is (4, 2). Thus (3, 2) gives 0.5 on the segment, (9,
  // 5) gives 2 on the half-line and (-3, -1) gives -1 on the line. In the box, (3, 2.5) gives 2 /
  // 4 = 0.5 and 1.5 / 2 = 0.75. An overshoot of 5e-7 is clamped to the end, while one of 0.01 is
  // refused. In refused rows v1 and v2 are fillers.
  struct Cas {
    uint8_t objet;
    double x, y;
    uint16_t erreur;
    double v1, v2;
  } cas[] = {
      {libre, 3, -4, 0, 3, -4},
      {entier, 4.2, 1.1, 0, 2, 2},       // (2.1, 2.2) in the frame, rounded
      {entier, 1e5, 0, 589, 0, 0},       // beyond 30000 in the frame
      {dansCadre, 3, 2.5, 0, 0.5, 0.75},
      {dansCadre, 6, 2, 589, 0, 0},
      {segment, 3, 2, 0, 0.5, 0},
      {segment, 1 + 4 * 1.0000005, 1 + 2 * 1.0000005, 0, 1, 0},  // clamped to 1
      {segment, 9, 5, 589, 0, 0},
      {segment, 3, 3, 589, 0, 0},        // off the line
      {demi, 1 - 4 * 0.0000005, 1 - 2 * 0.0000005, 0, 0, 0},
      {demi, 1 - 0.04, 1 - 0.02, 589, 0, 0},
      {demi, 9, 5, 0, 2, 0},
      {ligne, -3, -1, 0, -1, 0},
      {ligne, 0, 5, 589, 0, 0},
      {abscisse, 9.4, 5.2, 0, 2, 0},   // t = 2.1 rounded
      {surCercle, 0, -2, 0, -Pi / 2, 0},
      {surCercle, -2, 0, 0, Pi, 0},
      {surCercle, 1, 0, 589, 0, 0},    // inside
      {surGrand, rg, sg, 0, 0.3, 0},   // the last bit of a large radius
      {surArc, 1, 0, 0, 0.5, 0},
      {surArc, 0, 1, 589, 0, 0},
      {reel, -7.25, 0, 0, -7.25, 0},
      {ent, 3.4, 0, 0, 3, 0},
      {ent, 40000, 0, 589, 0, 0},
  };
  for (const Cas& k : cas) {
    const Reponse r = Position(c, k.objet, k.x, k.y);
    // The rows share the same assertions, so the trace names the construction code and the point
    // of the failing one.
    SCOPED_TRACE(testing::Message() << "code " << int(c.f().Objets[k.objet].CodeConstruction)
                                    << " (" << k.x << ", " << k.y << ")");
    EXPECT_EQ(r.erreur, k.erreur);
    if (k.erreur == 0) {
      EXPECT_NEAR(r.v1, k.v1, 1e-6);
      // Relies on the numeric order of Code: kinds up to PointLibreDansCadre have both values
      // compared. For later kinds the 0 in the v2 column is a filler and is not checked.
      if (c.f().Objets[k.objet].CodeConstruction <= Code::PointLibreDansCadre)
        EXPECT_NEAR(r.v2, k.v2, 1e-6);
    } else {
      EXPECT_EQ(r.v1, -99) << "nothing is answered on refusal";
    }
  }
}

TEST(PositionLibre, Intervalles) {
  Constructeur c;
  // Slots 1 and 2 hold the bounds, here 0 and 5. The objects built with AttrPiloteEnBoucle wrap a
  // value outside the bounds instead of refusing it.
  const uint8_t e = c.Ajoute({Code::EntierLibreIntervalle, {}, {0, 0, 5, 0, 1}});
  const uint8_t eb =
      c.Ajoute({Code::EntierLibreIntervalle, {}, {0, 0, 5, 0, 1}, AttrPiloteEnBoucle});
  const uint8_t r = c.Ajoute({Code::ReelLibreIntervalle, {}, {0, 0, 10, 0, 1}});
  const uint8_t rb =
      c.Ajoute({Code::ReelLibreIntervalle, {}, {0, 0, 10, 0, 1}, AttrPiloteEnBoucle});
  // An interval of zero width: its single value 4 must give fraction 0 rather than a division by
  // zero.
  const uint8_t nul = c.Ajoute({Code::ReelLibreIntervalle, {}, {0, 4, 4, 0, 1}});
  // No integer lies between 0.2 and 0.8, so even the looping object has nothing to wrap to and
  // refuses.
  const uint8_t sansEntier =
      c.Ajoute({Code::EntierLibreIntervalle, {}, {0, 0.2, 0.8, 0, 1}, AttrPiloteEnBoucle});
  // t is the fraction of the interval. For integers 3.4 rounds to 3, hence 3 / 5 = 0.6. Looping
  // over the six integers 0 to 5 takes 7 to 1, hence 0.2, and -1 to 5, hence 1. The real loop has
  // period 10: 12.5 becomes 2.5 and -2.5 becomes 7.5.
  struct Cas {
    uint8_t objet;
    double x;
    uint16_t erreur;
    double t;
  } cas[] = {
      {e, 3.4, 0, 0.6},    {e, 7, 589, 0},    {eb, 7, 0, 0.2},    {eb, -1, 0, 1},
      {r, 2.5, 0, 0.25},   {r, 12.5, 589, 0}, {rb, 12.5, 0, 0.25}, {rb, -2.5, 0, 0.75},
      {nul, 4, 0, 0},      {nul, 5, 589, 0},  {sansEntier, 3, 589, 0},
  };
  for (const Cas& k : cas) {
    const Reponse rep = Position(c, k.objet, k.x);
    EXPECT_EQ(rep.erreur, k.erreur) << int(k.objet) << " " << k.x;
    if (!k.erreur) EXPECT_NEAR(rep.v1, k.t, 1e-9) << int(k.objet) << " " << k.x;
  }
  int premier = 0;
  EXPECT_EQ(NombreEntiersIntervalle(c.f(), e, premier), 6);
  EXPECT_EQ(premier, 0);
  EXPECT_EQ(NombreEntiersIntervalle(c.f(), sansEntier, premier), 0);
}

TEST(PositionLibre, SupportsDegeneres) {
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(1, 1), plat = c.Point(4, 1);
  const uint8_t cadre = c.Ajoute({Code::Cadre, {a, plat}});  // no height
  const uint8_t rayonNul = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 0}});
  const uint8_t dansCadre = c.Ajoute({Code::PointLibreDansCadre, {cadre}, {0, 0, 0, 0, 1}});
  const uint8_t centre = c.Ajoute({Code::PointSurCercle, {rayonNul}, {0, 0, 1, 1}});
  const uint8_t sur = c.Ajoute({Code::PointSurSegment, {a, c.Point(1, 1 + 1e-9)}, {0, 0, 0, 1}});
  c.CalculeTout();
  // The point lies on the flattened box, yet its fraction of the height would be 0 / 0, so it is
  // refused.
  EXPECT_EQ(Position(c, dansCadre, 2, 1).erreur, 589);
  EXPECT_EQ(Position(c, centre, 0, 0).erreur, 0);  // any angle: the centre
  EXPECT_EQ(Position(c, sur, 1, 1).erreur, 589);   // a segment shorter than 1e-8
  // Coordinates in a frame whose vectors do not span the plane stay as they were.
  const uint8_t r = c.Ajoute({Code::Repere, {o}, {0, 0, 0, 0, 0, 1}});
  // The frame's vectors are (0, 0) and (0, 1), with determinant 0. The seeds 7 and 8 show that
  // neither output is written.
  Reel x(7), y(8);
  CoordonneesVecteurDansRepere(c.f(), r, Reel(1), Reel(1), x, y);
  EXPECT_EQ(x.d(), 7);
  EXPECT_EQ(y.d(), 8);
}

TEST(PositionLibre, NonLibreOuNonValide) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(2, 0);
  const uint8_t milieu = c.Ajoute({Code::Milieu, {a, b}});
  // A line through the same point twice has no direction, which makes the object resting on it
  // invalid.
  const uint8_t sur = c.Ajoute({Code::PointSurDroite, {a, a}, {0, 0, 0, 1}});
  c.CalculeTout();
  ASSERT_FALSE(c.Valide(sur));
  // A midpoint is valid but entirely determined by its parents, hence 588. The next request is for
  // a free kind of object whose support failed, hence 589, even though (0, 0) is the very point
  // that line was built from.
  EXPECT_EQ(Position(c, milieu, 1).erreur, 588);
  EXPECT_EQ(Position(c, sur, 0).erreur, 589);
  // A free point takes the requested point as it is.
  Reel v1, v2;
  uint16_t erreur = 0;
  PositionObjetLibre(c.f(), a, Reel(1), Reel(2), v1, v2, erreur);
  EXPECT_EQ(erreur, 0);
  EXPECT_EQ(v2.d(), 2);
}

}  // namespace
}  // namespace kv::essai
