// Computations shared by the predicates of the tests.
#include "checking/geometrie_tests.h"

#include <gtest/gtest.h>

#include "core/expressions/noyau.h"
#include "tests/predicats/figure_tests.h"

namespace kv::test {
namespace {

using verif::Vec;

// Slots run from 1 to m. Premier and Dernier are the first and last valid slots: flags {1,0,1,0,1}
// leave slots 2 and 4 valid, hence 2 and 4. With no valid slot the expected bounds stay at 1 and
// m, which gives 1 and 2 for {1,1} and 1 and 0 for m = 0. Look at TousNonValides before trusting
// the bounds.
TEST(GeometrieTests, BilanValidite) {
  struct Cas {
    std::vector<int> nonValides;  // slots 1..m
    int premier, dernier;
    bool tousNonValides, tousValides;
  };
  const Cas cas[] = {
      {{}, 1, 0, true, true},  // m = 0: all not valid
      {{0, 0, 0}, 1, 3, false, true},
      {{1, 0, 1, 0, 1}, 2, 4, false, false},
      {{1, 1}, 1, 2, true, false},
  };
  for (const Cas& c : cas) {
    verif::Drapeaux d{};
    // The shift by one leaves slot 0 untouched, and d{} keeps the slots past m at zero.
    for (std::size_t k = 0; k < c.nonValides.size(); ++k) d[k + 1] = c.nonValides[k] != 0;
    const verif::Bilan b = verif::BilanValidite(d, int(c.nonValides.size()));
    EXPECT_EQ(b.Premier, c.premier);
    EXPECT_EQ(b.Dernier, c.dernier);
    EXPECT_EQ(b.TousNonValides, c.tousNonValides);
    EXPECT_EQ(b.TousValides, c.tousValides);
  }
}

TEST(GeometrieTests, BilanValiditeDroites) {
  FigureTests e;
  e.Point("A", 0, 0);
  e.Point("B", 1, 0);
  e.Point("C", 0, 0);
  e.Lignes({"d droite (AB)", "E point libre"});
  e.NonValide("E");
  // (AB) good, (AC) degenerate, d good, (EB) not valid.
  const verif::Bilan b = verif::BilanValiditeDroites(*e.f, e.S({"A", "B", "A", "C", "d", "0", "E", "B"}), 8);
  // Two slots make one line, a line object taking "0" as its second slot. The results count lines,
  // not slots: of the four lines the first and third are good, hence 1 and 3.
  EXPECT_EQ(b.Premier, 1);
  EXPECT_EQ(b.Dernier, 3);
  EXPECT_FALSE(b.TousValides);
  EXPECT_FALSE(b.TousNonValides);
}

TEST(GeometrieTests, Directions) {
  struct Cas {
    Vec u, v;
    bool memeSens, orthogonaux;
  };
  const Cas cas[] = {
      {{0, 1}, {0, -2}, false, false},  // collinear, opposite, vertical
      {{0, 1}, {0, 3}, true, false},
      {{1, 0}, {2, 0}, true, false},
      {{-1, 0}, {2, 0}, false, false},
      {{1, 0}, {0, 1}, false, true},
      {{0.6, 0.8}, {-0.8, 0.6}, false, true},
  };
  // The last row checks a pair off the axes: 0.6 * -0.8 + 0.8 * 0.6 = 0.
  for (const Cas& c : cas) {
    EXPECT_EQ(verif::MemeSens(c.u, c.v), c.memeSens) << c.u.x.d() << "," << c.u.y.d();
    EXPECT_EQ(verif::Orthogonaux(c.u, c.v), c.orthogonaux) << c.u.x.d() << "," << c.u.y.d();
  }
  // Products with tolerance: 0.01 T.
  const Tolerance t(2);
  // The calls take no tolerance argument: they use the one in force while t lives. T = 2 puts the
  // limit at 0.02, and the cross product of (1, 0) and (1, 0.019) is 0.019, while 0.021 is over.
  EXPECT_TRUE(verif::ColineairesTolerance({1, 0}, {1, 0.019}));
  EXPECT_FALSE(verif::ColineairesTolerance({1, 0}, {1, 0.021}));
  EXPECT_TRUE(verif::OrthogonauxTolerance({0.019, 1}, {1, 0}));
  EXPECT_FALSE(verif::OrthogonauxTolerance({0.021, 1}, {1, 0}));
  // The raw cross product is 0.005 * 2 = 0.01 in size, under 0.02. Both this pair and the next are
  // therefore collinear, and only the opposite way refuses the next one.
  EXPECT_TRUE(verif::MemeSensTolerance({0.005, 1}, {0, 2}));
  EXPECT_FALSE(verif::MemeSensTolerance({0.005, 1}, {0, -2}));
  EXPECT_FALSE(verif::MemeSensTolerance({0.03, 1}, {0, 2}));  // not collinear within 0.02
}

// Positions: exact thresholds, then T pixels at the figure's scale.
TEST(GeometrieTests, PointSurDemiDroiteEtSegment) {
  FigureTests e;
  e.Point("O", 1, 1);
  e.Point("Q", 3, 1);
  e.Point("Z", 1, 1);  // at O
  e.Point("M", 2, 1);
  e.Point("R", -1, 1);  // behind O
  e.Point("H", 2, 1.3);
  const Figure& f = *e.f;
  EXPECT_TRUE(verif::PointSurDemiDroite(f, e.O("Z"), e.O("O"), e.O("Q")));
  EXPECT_TRUE(verif::PointSurDemiDroite(f, e.O("Z"), e.O("O"), e.O("Z")));  // whatever the direction
  // Z lies at O, so this half-line has no direction and holds its origin alone; M is one unit
  // away.
  EXPECT_FALSE(verif::PointSurDemiDroite(f, e.O("M"), e.O("O"), e.O("Z")));
  EXPECT_TRUE(verif::PointSurDemiDroite(f, e.O("M"), e.O("O"), e.O("Q")));
  EXPECT_FALSE(verif::PointSurDemiDroite(f, e.O("R"), e.O("O"), e.O("Q")));
  EXPECT_FALSE(verif::PointSurDemiDroite(f, e.O("H"), e.O("O"), e.O("Q")));

  EXPECT_TRUE(verif::PointSurSegment(f, e.O("Q"), e.O("O"), e.O("Q")));  // at B
  EXPECT_TRUE(verif::PointSurSegment(f, e.O("O"), e.O("O"), e.O("Q")));  // at A
  EXPECT_TRUE(verif::PointSurSegment(f, e.O("M"), e.O("O"), e.O("Q")));
  EXPECT_FALSE(verif::PointSurSegment(f, e.O("R"), e.O("O"), e.O("Q")));  // beyond an end
  EXPECT_FALSE(verif::PointSurSegment(f, e.O("M"), e.O("O"), e.O("Z")));  // A = B, P elsewhere
  EXPECT_FALSE(verif::PointSurSegment(f, e.O("H"), e.O("O"), e.O("Q")));

  // H is 0.3 world units off the line. The distance counts in pixels; the
  // ways of the unit directions are compared with 0.01 T.
  const int dehors = int(0.3 * f.EchelleEcran.d());  // just below 0.3 units
  // The two tolerances bracket the distance of H. At 64 pixels per unit, 0.3 units are 19.2
  // pixels, so dehors is 19 and dedans 20.
  const int dedans = dehors + 1;
  const Reel n = Hypotenuse(1, 0.3);
  // AH = (1, 0.3) and HB = (1, -0.3) both have length n, with n * n = 1.09. Their unit cross
  // product is 0.6 / 1.09, about 0.550, so the smallest T with 0.01 T above it is 56.
  const int sensSegment = int(100 * (0.6 / (n * n).d())) + 1;  // cross product of AH and HB
  // OQ lies along x, so the product is 0.3 / 1.044, about 0.287, and T is 29.
  const int sensDemiDroite = int(100 * (0.3 / n.d())) + 1;      // of OQ and OH
  // The first block below needs a T that accepts the distance but still refuses both directions. A
  // figure scale that made dedans reach 29 would spoil that case.
  ASSERT_LT(dedans, sensDemiDroite);
  // The tolerances are cast to uint8_t, where a larger value would wrap.
  ASSERT_LT(sensSegment, 256);
  {
    // Each block holds its own Tolerance, so that one setting ends before the next begins.
    const Tolerance t{uint8_t(dedans)};
    EXPECT_TRUE(verif::PointSurDroiteTolerance(f, e.O("H"), e.O("O"), e.O("Q")));
    EXPECT_FALSE(verif::PointSurDroiteTolerance(f, e.O("H"), e.O("O"), e.O("Z")));  // no direction
    EXPECT_FALSE(verif::PointSurSegment(f, e.O("H"), e.O("O"), e.O("Q")));
    EXPECT_FALSE(verif::PointSurDemiDroite(f, e.O("H"), e.O("O"), e.O("Q")));
  }
  {
    const Tolerance t{uint8_t(sensDemiDroite)};
    EXPECT_TRUE(verif::PointSurDemiDroite(f, e.O("H"), e.O("O"), e.O("Q")));
    // T = 29 allows 0.29, enough for the half-line but short of the 0.550 that the segment
    // compares.
    EXPECT_FALSE(verif::PointSurSegment(f, e.O("H"), e.O("O"), e.O("Q")));
  }
  {
    const Tolerance t{uint8_t(sensSegment)};
    EXPECT_TRUE(verif::PointSurSegment(f, e.O("H"), e.O("O"), e.O("Q")));
    EXPECT_FALSE(verif::PointSurSegment(f, e.O("R"), e.O("O"), e.O("Q")));  // beyond an end
  }
  {
    const Tolerance t{uint8_t(dehors)};
    EXPECT_FALSE(verif::PointSurDroiteTolerance(f, e.O("H"), e.O("O"), e.O("Q")));
    EXPECT_FALSE(verif::PointsConfondusTolerance(f, e.O("H"), e.O("M")));
  }
  // This must stay last, since the checks above need M valid. The same segment call held before
  // the mark, and Z at O was accepted even without a direction, so both refusals come from
  // validity alone.
  e.NonValide("M");
  EXPECT_FALSE(verif::PointSurSegment(f, e.O("M"), e.O("O"), e.O("Q")));
  EXPECT_FALSE(verif::PointSurDemiDroite(f, e.O("Z"), e.O("O"), e.O("M")));
}

TEST(GeometrieTests, HalfLineAxis) {
  FigureTests e;
  e.Point("P", 3, 0);
  e.Point("N", -3, 0);
  // "ox" as a half-line: the axis object with no second point.
  EXPECT_TRUE(verif::PointSurDemiDroite(*e.f, e.O("P"), 2, 0));
  EXPECT_FALSE(verif::PointSurDemiDroite(*e.f, e.O("N"), 2, 0));
}

TEST(GeometrieTests, MilieuImageEtValeurs) {
  FigureTests e;
  e.Point("A", 1, 2);
  e.Point("B", 3, -4);
  e.Lignes({"S sym\xC3\xA9trie de centre A", "T sym\xC3\xA9trie de centre A", "U sym\xC3\xA9trie de centre B"});
  const Figure& f = *e.f;
  const Vec m = verif::Milieu(f, e.O("A"), e.O("B"));
  EXPECT_DOUBLE_EQ(m.x.d(), 2);
  EXPECT_DOUBLE_EQ(m.y.d(), -1);
  // The symmetry of centre A sends B to 2A - B = (2 - 3, 4 + 4) = (-1, 8).
  const Vec i = verif::ImageParTransformation(f, e.O("B"), e.O("S"));
  EXPECT_NEAR(i.x.d(), -1, 1e-9);
  EXPECT_NEAR(i.y.d(), 8, 1e-9);
  EXPECT_TRUE(verif::SixValeursProches(f, e.O("S"), e.O("T"), Reel(1e-4)));
  EXPECT_FALSE(verif::SixValeursProches(f, e.O("S"), e.O("U"), Reel(1e-4)));
}

TEST(GeometrieTests, DansSecteurArc) {
  struct Cas {
    double angle, debut, fin;
    bool dedans;
  };
  // The angle is measured from the start, modulo 360, and compared with the span. From 350,
  // 10.00005 gives 20.00005, over the span of 20 by 5e-5 and still accepted. 349.99995 gives
  // 359.99995, which counts as 5e-5 before the start; 349.9998 is 2e-4 before it and refused.
  const Cas cas[] = {
      {5, 350, 10, true},  // d = 15 in a span of 20 through 0
      {20, 350, 10, false},
      {350, 350, 10, true},
      {10.00005, 350, 10, true},  // within 1e-4 of the end
      {349.99995, 350, 10, true},  // within 1e-4 before the start
      {349.9998, 350, 10, false},
      {359.99995, 0, 90, true},
      {10.001, 350, 10, false},
      {90, 0, 180, true},
      {270, 0, 180, false},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(verif::DansSecteurArc(c.angle, c.debut, c.fin), c.dedans) << c.angle << " " << c.debut;
}

TEST(GeometrieTests, CompareGraphes) {
  FigureTests e;
  e.Lignes({"f fonction: x|->x^2", "g fonction: x|->x*x", "h fonction: x|->x^2+1", "r fonction: x|->sqrt(x)",
            "q fonction: x|->sqrt(x)", "p fonction: x|->x"});
  Figure& f = *e.f;
  const Reel s(0.1);
  // s is the largest gap allowed between the curves, in pixels.
  EXPECT_TRUE(verif::CompareGraphes(f, e.O("f"), e.O("g"), -2, 2, 50, s));
  EXPECT_FALSE(verif::CompareGraphes(f, e.O("f"), e.O("h"), -2, 2, 50, s));
  EXPECT_TRUE(verif::CompareGraphes(f, e.O("r"), e.O("q"), -1, 1, 21, s));  // the same gaps
  EXPECT_FALSE(verif::CompareGraphes(f, e.O("r"), e.O("p"), -1, 1, 21, s));  // defined on one side only
  EXPECT_TRUE(verif::CompareGraphes(f, e.O("f"), e.O("h"), -2, 2, 0, s));   // nothing compared
  EXPECT_TRUE(verif::CompareGraphes(f, e.O("f"), e.O("h"), -2, 2, -3, s));
  // One sample, at a: a = b, or n rounded to 1.
  EXPECT_FALSE(verif::CompareGraphes(f, e.O("f"), e.O("h"), 1, 1, 50, s));
  // x^2 and x are both 1 at x = 1, so a single sample there cannot tell them apart.
  EXPECT_TRUE(verif::CompareGraphes(f, e.O("f"), e.O("p"), 1, 1, 50, s));
  // 1.4 rounds to one sample, taken at 1; a sample at 5 would compare 25 with 5.
  EXPECT_TRUE(verif::CompareGraphes(f, e.O("f"), e.O("p"), 1, 5, 1.4, s));
  // 1 unit apart: equal within that many pixels, not below.
  const double u = f.EchelleEcran.d();
  // h is f raised by 1, which is u pixels on screen. The margin of one pixel each way avoids
  // testing exact equality.
  EXPECT_TRUE(verif::CompareGraphes(f, e.O("f"), e.O("h"), -2, 2, 50, Reel(u + 1)));
  EXPECT_FALSE(verif::CompareGraphes(f, e.O("f"), e.O("h"), -2, 2, 50, Reel(u - 1)));
}

TEST(GeometrieTests, EchantillonneFonction) {
  FigureTests e;
  e.Lignes({"f fonction: x|->x", "r fonction: x|->sqrt(x)"});
  Figure& f = *e.f;
  std::vector<verif::Echantillon> s;
  verif::EchantillonneFonction(f, e.O("f"), 4, 2, -2, 5, s);  // bounds ordered
  // The size is asserted because the lines below index s. Five samples over [-2, 2] fall at -2,
  // -1, 0, 1 and 2, so s[2] is at 0.
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].x, EcranX(f, -2));
  EXPECT_EQ(s[0].y, EcranY(f, -2));
  EXPECT_EQ(s[4].x, EcranX(f, 2));
  EXPECT_EQ(s[2].y, EcranY(f, 0));
  verif::EchantillonneFonction(f, e.O("r"), 4, -1, 1, 3, s);
  // s is reused: its five old samples are replaced, not added to. The new ones are at -1, 0 and 1,
  // and sqrt has no value at the first only.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_TRUE(s[0].lacune);
  EXPECT_FALSE(s[1].lacune);
  verif::EchantillonneFonction(f, e.O("f"), 4, -1, 1, 20000, s);
  EXPECT_EQ(s.size(), std::size_t(verif::MaxEchantillons));
  // A count of 0.4 gives no sample, and s must still lose those of the previous call.
  verif::EchantillonneFonction(f, e.O("f"), 4, -1, 1, 0.4, s);
  EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace kv::test
