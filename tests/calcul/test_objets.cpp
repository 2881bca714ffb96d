// Lines, circles, transformations, vectors, frames, units, rectangles,
// half-planes, numbers, sequences and commands; validity flowing forward.
#include <cmath>

#include "core/figure/codes.h"
#include "tests/calcul/essai.h"

namespace kv::essai {
namespace {

// Checks how each family of objects fills its slots, which reason it gives when refused, and how
// validity passes from an object to those that depend on it. Most tests run a table: Ajoute places
// the row's object, Calcule computes it, and Valeurs compares its slots, or Motif gives the
// reason. Objects refer to others by index and are added after them, so one pass in index order is
// enough to carry values and failures forward. Where a row computes a single object, the ones it
// refers to must already hold their results.
constexpr double Pi = 3.14159265358979323846;

// Compares the slots from 1 on with the list and ignores any slot beyond it, so a short list
// checks just the leading results. ASSERT_TRUE leaves this function alone: the calling test goes
// on after an object that is not valid.
void Valeurs(Constructeur& c, uint8_t i, std::initializer_list<double> attendu) {
  ASSERT_TRUE(c.Valide(i)) << "code " << int(c.f().Objets[i].CodeConstruction) << " motif "
                           << c.Motif(i);
  int k = 1;
  for (double v : attendu) {
    EXPECT_PROCHE(c.S(i, k), v) << "code " << int(c.f().Objets[i].CodeConstruction) << " slot " << k;
    ++k;
  }
}

// A line is stored as a point and a unit direction: (1, 1) to (4, 5) gives (3, 4) / 5 = (0.6,
// 0.8). The perpendicular turns it a quarter turn to (-0.8, 0.6). For the bisector of code 42, the
// unit directions (1, 0) and (0.6, 0.8) add up to (1.6, 0.8), which normalises to (sqrt(0.8),
// sqrt(0.2)).
TEST(Objets, DroitesEtDemiDroites) {
  Constructeur c;
  const uint8_t a = c.Point(1, 1), b = c.Point(4, 5), s = c.Point(0, 0);
  const uint8_t e = c.Point(2, 0), g = c.Point(-3, 0), h = c.Point(3, 0);
  const double r = 1 / std::sqrt(2.0);
  struct Cas {
    Objet objet;
    // An initializer_list does not own its numbers. The braces in the table keep them alive as
    // long as cas itself; assigning a new list to this member later would leave it dangling.
    std::initializer_list<double> attendu;
  } cas[] = {
      {{38, {a, b}}, {1, 1, 0.6, 0.8}},
      {{173, {a, b}}, {1, 1, 0.6, 0.8}},
      {{39, {a, b, s}}, {0, 0, 0.6, 0.8}},
      {{40, {a, b, s}}, {0, 0, -0.8, 0.6}},
      {{41, {a, b}}, {2.5, 3, -0.8, 0.6}},
      {{42, {e, s, c.Point(3, 4)}}, {0, 0, std::sqrt(0.8), std::sqrt(0.2)}},
      {{42, {g, s, h}}, {0, 0, 0, 1}},         // flat angle: perpendicular to SA
      {{42, {h, s, c.Point(6, 0)}}, {0, 0, 1, 0}},
      {{44, {4, a}, {0, 0, 0, 0, 1}}, {1, 1, r, r}},
      {{46, {a, b}}, {1, 1, 0.6, 0.8}},
      // x = 2 in "Vara": values at (1,0), (0,1), (0,0) of X - 2.
      {{45, {4}, {0, 0, 0, 0, -1, -2, -2}}, {2, 0, 0, -1}},
      {{111, {a}, {0, 0, 0, 0, 3, 4, 0.5}}, {1, 1, 0.6, 0.8, 3, 4, 0.5}},
  };
  for (const Cas& k : cas) {
    const uint8_t d = c.Ajoute(k.objet);
    c.Calcule(d);
    Valeurs(c, d, k.attendu);
  }
  // The image of a line by a rotation of a quarter turn about the origin.
  const uint8_t t = c.Ajoute({Code::Rotation, {s}, {0, 0, 0, 0, 0, 0, Pi / 2}});
  // Both the point and the direction turn: (1, 1) goes to (-1, 1) and (0.6, 0.8) to (-0.8, 0.6).
  // The rotation is computed first, as its matrix is needed here.
  const uint8_t im = c.Ajoute({Code::ImageDroite, {a, b, t}});
  c.Calcule(t);
  c.Calcule(im);
  Valeurs(c, im, {-1, 1, -0.8, 0.6});
}

// Two coincident points do not share one reason: the line says 438, the perpendicular bisector 418
// and the ray of code 46 417. In code 45, three equal values mean that X and Y both have a null
// coefficient, hence 428.
TEST(Objets, DroitesNonValides) {
  Constructeur c;
  const uint8_t a = c.Point(1, 1), s = c.Point(0, 0);
  const uint8_t nul =
      c.Ajoute({Code::Homothetie, {s}, {1e-7, 0, 0, 0, 1e-7, 0}});  // computed below: refused
  const uint8_t ecrase = c.Ajoute(
      {Code::TransformationDonnee, {}, {0, 0, 0, 0, 0, 0}});  // a null matrix, never computed
  struct Cas {
    Objet objet;
    uint16_t motif;
  } cas[] = {
      {{38, {a, a}}, 438}, {{39, {a, a, s}}, 438}, {{41, {a, a}}, 418},
      {{42, {a, s, s}}, 427}, {{46, {a, a}}, 417}, {{45, {4}, {0, 0, 0, 0, 3, 3, 3}}, 428},
      {{111, {a}, {0, 0, 0, 0, 0, 0, 1}}, 445},
  };
  for (const Cas& k : cas) {
    const uint8_t d = c.Ajoute(k.objet);
    c.Calcule(d);
    EXPECT_FALSE(c.Valide(d));
    EXPECT_EQ(c.Motif(d), k.motif) << int(k.objet.code);
  }
  c.Calcule(nul);
  EXPECT_EQ(c.Motif(nul), 423);  // 1e-7 is below the 1e-6 of code 69
  // A line whose image direction vanishes is not valid, its reason untouched.
  const uint8_t b = c.Point(2, 3);
  // The direction is multiplied by a null matrix and vanishes. The expected reason is 0, not the
  // 421 that an object gets from a support that is not valid, so the failure arises in the line
  // itself.
  const uint8_t im = c.Ajoute({Code::ImageDroite, {a, b, ecrase}});
  c.Calcule(im);
  EXPECT_FALSE(c.Valide(im));
  EXPECT_EQ(c.Motif(im), 0);
}

// The given radius is in slot 4 and the resulting one in slot 3. For code 54, the circle about (4,
// 0) through (0, 3) has radius 5; a ratio of -2 about the origin sends its centre to (-8, 0) and
// doubles the radius to 10, which stays positive.
TEST(Objets, Cercles) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(4, 0), d = c.Point(0, 3), e = c.Point(0, 2);
  const uint8_t t = c.Ajoute({Code::Homothetie, {a}, {-2, 0, 0, 0, 0, 0}});
  c.Calcule(t);
  struct Cas {
    Objet objet;
    std::initializer_list<double> attendu;
  } cas[] = {
      {{48, {a}, {0, 0, 0, 1.5}}, {0, 0, 1.5}},
      {{48, {a}, {0, 0, 0, 0}}, {0, 0, 0}},  // a zero radius is accepted
      {{49, {a, b}}, {0, 0, 4}},
      {{50, {a, b, d}}, {2, 1.5, 2.5}},
      {{51, {a, b, d}}, {1, 1, 1}},
      {{52, {e, a, b}}, {0, 2, 2}},
      {{53, {b, d}}, {2, 1.5, 2.5}},
      {{54, {c.Ajoute({Code::CerclePassantPar, {b, d}}), t}}, {-8, 0, 10}},
  };
  for (const Cas& k : cas) {
    // The table itself adds points and a circle that no call has computed yet; the last row needs
    // that circle's radius.
    for (int j = 9; j <= c.f().NombreObjets; ++j) c.Calcule(uint8_t(j));
    const uint8_t k2 = c.Ajoute(k.objet);
    c.Calcule(k2);
    Valeurs(c, k2, k.attendu);
  }
  // Zero passes in the table above; the refusal starts below it.
  const uint8_t neg = c.Ajoute({Code::CercleRayon, {a}, {0, 0, 0, -0.5}});
  c.Calcule(neg);
  EXPECT_EQ(c.Motif(neg), 450);
  // On the line through a and b, so neither a circumscribed nor an inscribed circle exists.
  const uint8_t f = c.Point(8, 0);
  for (uint8_t code : {50, 51}) {
    const uint8_t k = c.Ajoute({code, {a, b, f}});
    c.Calcule(k);
    EXPECT_EQ(c.Motif(k), 419);
  }
  // The unit of length of a circle scales its radius.
  const uint8_t u = c.Ajoute({Code::UniteLongueur, {}, {0, 3, 4}});
  const uint8_t ku = c.Ajoute({Code::CercleRayon, {a}, {0, 0, 0, 2}});
  c.f().Objets[ku].UniteLongueur = u;
  // The unit comes before the circle, which multiplies by its result.
  c.Calcule(u);
  c.Calcule(ku);
  Valeurs(c, u, {5});
  Valeurs(c, ku, {0, 0, 10, 2});
}

// Image of (x, y) by transformation t.
std::pair<double, double> Image(Constructeur& c, uint8_t t, double x, double y) {
  // Slots 1 to 3 give x and slots 4 to 6 give y, the last of each three being the constant term.
  return {c.S(t, 1) * x + c.S(t, 2) * y + c.S(t, 3), c.S(t, 4) * x + c.S(t, 5) * y + c.S(t, 6)};
}

// Checks the matrices through the image of one point, (2, 3), rather than slot by slot. Code 70
// finds its ratio from o, a and b: (3 - 1) / (2 - 1) = 2, so (2, 3) goes to (3, 5). Code 71
// applies its first reference first: the translation gives (4, 6), then the symmetry about the y
// axis (-4, 6); the other order would give (0, 6).
TEST(Objets, Transformations) {
  Constructeur c;
  const uint8_t o = c.Point(1, 1), a = c.Point(2, 1), b = c.Point(3, 1), e = c.Point(1, 2);
  const uint8_t s = c.Point(0, 0), x1 = c.Point(1, 0), y1 = c.Point(0, 1);
  const uint8_t trans = c.Ajoute({Code::Translation, {}, {1, 0, 2, 3, 1, 0}});
  const uint8_t sym = c.Ajoute({Code::SymetrieAxiale, {s, y1}});
  struct Cas {
    Objet objet;
    double x, y;  // image of (2, 3)
  } cas[] = {
      {{64, {}, {1, 0, 2, 3, 1, 0}}, 4, 6},
      {{152, {o, b}, {1, 0, 0, 0, 1, 0}}, 4, 3},
      {{65, {s, y1}}, -2, 3},
      {{65, {x1, y1}}, -2, -1},  // the line x + y = 1
      {{66, {o}, {-1, 0, 0, 0, -1, 0}}, 0, -1},
      {{67, {o}, {0, 0, 0, 0, 0, 0, 90}, AttrDegres}, -1, 2},
      {{68, {o, s, x1, y1}}, -1, 2},
      {{69, {o}, {3, 0, 0, 0, 0, 0}}, 4, 7},
      {{70, {o, a, b}}, 3, 5},
      {{71, {trans, sym}}, -4, 6},
      {{72, {o}, {0, 0, 0, 0, 0, 0, Pi / 2, 2}}, -3, 3},
      {{73, {o, a, e}}, -1, 2},
  };
  // The composition of code 71 reads the matrices of trans and sym, which must be computed by
  // then.
  c.CalculeTout();
  for (const Cas& k : cas) {
    const uint8_t t = c.Ajoute(k.objet);
    c.Calcule(t);
    ASSERT_TRUE(c.Valide(t)) << int(k.objet.code);
    const auto [x, y] = Image(c, t, 2, 3);
    EXPECT_PROCHE(x, k.x) << int(k.objet.code);
    EXPECT_PROCHE(y, k.y) << int(k.objet.code);
  }
  struct Refus {
    Objet objet;
    uint16_t motif;
  } refus[] = {
      {{65, {s, s}}, 438},
      {{68, {o, s, s, y1}}, 454},
      {{69, {o}, {1e-7}}, 423},
      {{70, {o, o, b}}, 457},
      {{70, {o, a, e}}, 420},
      {{72, {o}, {0, 0, 0, 0, 0, 0, 1, -1}}, 443},
      {{73, {o, o, e}}, 444},
  };
  for (const Refus& k : refus) {
    const uint8_t t = c.Ajoute(k.objet);
    c.Calcule(t);
    EXPECT_EQ(c.Motif(t), k.motif) << int(k.objet.code);
  }
  // Homothety mapping A to B and point code 30 accept a ratio of 1e-7.
  const uint8_t petit =
      c.Ajoute({Code::HomothetieTransformant, {s, c.Point(1e7, 0), c.Point(1, 0)}});
  c.CalculeTout();
  // The ratio is 1 / 1e7 = 1e-7, the very value refused with 423 in the table above.
  EXPECT_TRUE(c.Valide(petit));
}

// The rectangle of code 63 takes a corner, a width and a height in its frame, not two corners: 1,
// 2, 3, 4 give the opposite corner (1 + 3, 2 + 4) = (4, 6), which lands at (1 + 2 * 4, 2 + 0.5 *
// 6) = (9, 5).
TEST(Objets, VecteursReperesUnitesCadres) {
  Constructeur c;
  const uint8_t o = c.Point(1, 2), a = c.Point(3, -1), b = c.Point(-1, 4);
  const uint8_t r = c.Ajoute({Code::Repere, {o}, {0, 0, 2, 0, 0, 0.5, 0, 0, 0, 0, 1, 1}});
  // The bounds in slots 7 to 10 come from the window: (-12.5 - 1) / 2 = -6.75 and (7.5 - 2) / 0.5
  // = 11.
  c.Calcule(r);
  // The window [-12.5, 12.5] x [-7.5, 7.5] seen from (1, 2) with i = (2, 0), j = (0, 0.5).
  Valeurs(c, r, {1, 2, 2, 0, 0, 0.5, -6.75, 5.75, -19, 11, 1, 1});
  Reel x, y;
  // A vector ignores the origin of the frame: (1, 1) gives 1 / 2 and 1 / 0.5. Treated as a point,
  // its x would be (1 - 1) / 2 = 0.
  CoordonneesVecteurDansRepere(c.f(), r, Reel(1), Reel(1), x, y);
  EXPECT_PROCHE(x.d(), 0.5);
  EXPECT_PROCHE(y.d(), 2);
  struct Cas {
    Objet objet;
    std::initializer_list<double> attendu;
  } cas[] = {
      {{94, {}, {3, 4}}, {3, 4}},
      {{95, {r}, {0, 0, 1, 2}}, {2, 1, 1, 2}},
      {{95, {4}, {0, 0, 1, 2}}, {1, 2, 1, 2}},
      {{93, {}, {0, 3, 4}}, {5, 3, 4}},
      {{91, {a, b}}, {-1, -1, 3, 4}},
      {{62, {b, a}}, {-1, -1, 3, 4}},
      {{63, {r}, {0, 0, 0, 0, 1, 2, 3, 4}}, {3, 3, 9, 5, 1, 2, 3, 4}},
  };
  for (const Cas& k : cas) {
    const uint8_t i = c.Ajoute(k.objet);
    c.Calcule(i);
    Valeurs(c, i, k.attendu);
  }
  // Frames of reference refused: colinear, or 1.5 degrees apart.
  const double d = 1.5 * Pi / 180;
  const uint8_t penche = c.Ajoute({Code::Repere, {o}, {0, 0, 0.5, 0.5, 1, 0}});
  struct Refus {
    Objet objet;
    uint16_t motif;
  } refus[] = {
      {{92, {o}, {0, 0, 1, 2, 2, 4}}, 448},
      {{92, {o}, {0, 0, 1, 0, std::cos(d), std::sin(d)}}, 448},
      {{93, {}, {0, 0, 0}}, 451},
      {{63, {penche}, {0, 0, 0, 0, 1, 1, 1, 1}}, 446},
      {{63, {4}, {0, 0, 0, 0, 1, 1, -1, 1}}, 447},
  };
  // Its axes are 45 degrees apart, so the frame is computed before code 63 refuses it for a
  // rectangle with 446.
  c.Calcule(penche);
  for (const Refus& k : refus) {
    const uint8_t i = c.Ajoute(k.objet);
    c.Calcule(i);
    EXPECT_EQ(c.Motif(i), k.motif) << int(k.objet.code);
  }
}

TEST(Objets, DemiPlans) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(1, 0), haut = c.Point(3, 2), bas = c.Point(3, -2);
  // The third point chooses the side, and the direction is turned so that the half-plane lies on
  // its left: (1, 0) for a point above the line, (-1, 0) for one below. A point on the line
  // chooses nothing, hence 436 for p5.
  const uint8_t p1 = c.Ajoute({Code::DemiPlan, {a, b, haut}});
  const uint8_t p2 = c.Ajoute({Code::DemiPlan, {a, b, bas}});
  // Y > 0 (bit 4 set) and Y < 0 in "Vara": values of Y at (1,0), (0,1), (0,0).
  const uint8_t p3 = c.Ajoute({Code::DemiPlanInequation, {4}, {0, 0, 0, 0, 0, 1, 0}, 1u << 4});
  const uint8_t p4 = c.Ajoute({Code::DemiPlanInequation, {4}, {0, 0, 0, 0, 0, 1, 0}});
  const uint8_t p5 = c.Ajoute({Code::DemiPlan, {a, b, c.Point(5, 0)}});
  c.CalculeTout();
  Valeurs(c, p1, {0, 0, 1, 0});
  Valeurs(c, p2, {0, 0, -1, 0});
  Valeurs(c, p3, {0, 0, 1, 0});   // upper half-plane on the left of (1, 0)
  Valeurs(c, p4, {0, 0, -1, 0});
  EXPECT_EQ(c.Motif(p5), 436);
}

// Code 74 interpolates between its bounds and rounds, then rewrites the parameter to match: 5 *
// 0.5 = 2.5 becomes 3 and the parameter 3 / 5 = 0.6. Code 75 does not round and accepts bounds in
// reverse: 4 + 0.25 * (2 - 4) = 3.5.
TEST(Objets, NombresSuitesCommandes) {
  Constructeur c;
  struct Cas {
    Objet objet;
    bool valide;
    uint16_t motif;
    std::initializer_list<double> attendu;
  } cas[] = {
      {{74, {}, {0, 0, 1, 0.6, 1}}, true, 0, {1, 0, 1, 1, 1}},  // t rewritten to the integer
      {{74, {}, {0, 0, 5, 0.5, 1}}, true, 0, {3, 0, 5, 0.6}},   // 2.5 rounds away from zero
      {{74, {}, {0, 0.2, 0.8, 0.5, 1}}, false, 452, {}},
      {{74, {}, {0, 0, 1e10, 0.5, 1}}, false, 449, {}},
      {{74, {}, {0, 0, 1e5, 0.5, 1}}, false, 452, {}},
      {{75, {}, {0, 2, 4, 0.25, 0.1}}, true, 0, {2.5, 2, 4, 0.25}},
      {{75, {}, {0, 4, 2, 0.25, 0.1}}, true, 0, {3.5}},
      {{89, {}, {7}}, true, 0, {7}},
      {{149, {}, {3, 0}}, true, 0, {3}},
      {{149, {}, {2.5, 0}}, false, 453, {}},
      {{149, {}, {30001, 0}}, false, 453, {}},
      {{150, {}, {0, 0, 9, 9, 9, 1}}, true, 0, {0, 0, 0, 0, 1, 1}},
      {{151, {}, {2, 0, 9, 9, 9, 1, 5, 9}}, true, 0, {2, 0, 0, 3, 5, 1, 5, 1}},
      {{25, {}, {3, 0, 0}}, true, 0, {3}},
      {{25, {}, {2.5, 0, 0}}, false, 452, {}},
      {{25, {}, {0, 0, 0}}, false, 452, {}},
      {{107, {5}, {2}}, true, 0, {2}},
      {{107, {5}, {200}}, false, 452, {}},
  };
  for (const Cas& k : cas) {
    const uint8_t i = c.Ajoute(k.objet);
    c.Calcule(i);
    EXPECT_EQ(c.Valide(i), k.valide) << int(k.objet.code);
    // A refused row has an empty list, since its reason is checked instead of its slots.
    if (k.valide) Valeurs(c, i, k.attendu);
    else EXPECT_EQ(c.Motif(i), k.motif) << int(k.objet.code);
  }
}

// Just the first failure names its cause: d has 438, while p and m, which depend on it directly or
// through p, get 421.
TEST(Objets, NonValiditeTransmiseEnUnePasse) {
  Constructeur c;
  const uint8_t a = c.Point(0, 0), b = c.Point(0, 0);
  const uint8_t d = c.Ajoute({Code::Droite, {a, b}});            // 438
  const uint8_t p = c.Ajoute({Code::PointSurDroite, {d, 0}, {0, 0, 1, 0.1}});
  const uint8_t m = c.Ajoute({Code::Milieu, {a, p}});
  const uint8_t trace = c.Ajoute({Code::CommandeTrace, {m}});
  const uint8_t n = c.Ajoute({Code::Longueur, {a, b}});  // does not depend on d
  c.CalculeTout();
  EXPECT_EQ(c.Motif(d), 438);
  EXPECT_FALSE(c.Valide(p));
  EXPECT_EQ(c.Motif(p), 421);
  EXPECT_EQ(c.Motif(m), 421);
  EXPECT_TRUE(c.Valide(trace));  // trace commands stay valid
  EXPECT_TRUE(c.Valide(n));
  // Valid again in one pass once the line is defined.
  c.Pose(b, 1, 2);
  c.CalculeTout();
  EXPECT_TRUE(c.Valide(p));
  EXPECT_TRUE(c.Valide(m));
  EXPECT_PROCHE(c.S(m, 1), 0.5);
  // Given objects of a prototype are never valid and keep their reason.
  const uint8_t donne = c.Ajoute({Code::PointDonne, {}, {1, 1}});
  // The 7 is an arbitrary mark: it shows that the calculation neither clears the reason nor puts
  // another in its place.
  c.f().Objets[donne].MotifNonValidite = 7;
  c.Calcule(donne);
  EXPECT_FALSE(c.Valide(donne));
  EXPECT_EQ(c.Motif(donne), 7);
}

TEST(Objets, PasDuClavierDesObjetsLibres) {
  Constructeur c;
  const uint8_t a = c.Ajoute({Code::ReelFormule, {}, {0.5}});
  // The name must exist before the formula "2*a" refers to it.
  c.Nomme(a, "a");
  const uint8_t o = c.Point(0, 0), b = c.Point(1, 0);
  const uint8_t p = c.Ajoute({Code::PointSurDemiDroite, {o, b}, {0, 0, 0.5, 0}});
  // The formula drives the step in slot 4: 2 * 0.5 = 1 at first, and 2 * 2 = 4 once a is 2 and the
  // point is valid again.
  ASSERT_TRUE(c.Formule(p, 1, "2*a"));
  c.CalculeTout();
  EXPECT_PROCHE(c.S(p, 4), 1);
  // Not refreshed while the point is not valid.
  c.Pose(a, 1, 2);
  // Puts b on o, so the ray has no direction. The step keeps its old 1 although a has already
  // changed.
  c.Pose(b, 1, 0);
  c.CalculeTout();
  EXPECT_EQ(c.Motif(p), 417);
  EXPECT_PROCHE(c.S(p, 4), 1);
  c.Pose(b, 1, 1);
  c.CalculeTout();
  EXPECT_PROCHE(c.S(p, 4), 4);
}

TEST(Objets, CalculeObjetsDuCadreSansObjetUtilisateur) {
  Constructeur c;
  // Copies the values before the call, on a figure to which nothing was added, so that any write
  // among these 18 shows up.
  const std::vector<Reel> avant(c.f().Valeurs, c.f().Valeurs + 18);
  CalculeObjetsDuCadre(c.f());
  EXPECT_EQ(std::vector<Reel>(c.f().Valeurs, c.f().Valeurs + 18), avant);
}

}  // namespace
}  // namespace kv::essai
