// Predicates of the point tests on a small figure.
#include "checking/tests_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/predicats/figure_tests.h"

namespace kv::test {
namespace {

// A(0,0) B(4,0) on the x axis, C their midpoint, D beyond B, F behind A, E off
// the line, Z at A, X not valid; circle c of centre A through B, with G and H
// on it; arc Ar from B to G; S the symmetry of centre A.
struct FigurePoints : FigureTests {
  FigurePoints() {
    Point("A", 0, 0);
    Point("B", 4, 0);
    Point("C", 2, 0);
    Point("D", 6, 0);
    Point("F", -2, 0);
    Point("E", 2, 1);
    Point("Z", 0, 0);
    Point("G", 0, 4);
    Point("H", -4, 0);
    Point("K", 2.828427, 2.828427);
    Lignes({"X point libre", "d droite (AB)", "c cercle de centre A passant par B",
            "Ar arc d'origine B et d'extr\xC3\xA9mit\xC3\xA9 G sur un cercle de centre A",
            "S sym\xC3\xA9trie de centre A", "c2 cercle de centre E passant par C", "T sym\xC3\xA9trie de centre E"});
    NonValide("X");
  }
};

TEST(TestsPoints, SurDroiteSegmentDemiDroite) {
  FigurePoints e;
  Verifie(e, {
                 {1, {"C", "D", "A", "B"}, 1, 0},
                 {1, {"C", "E", "A", "B"}, 0, 0},
                 {11, {"C", "E", "A", "B"}, 1, 0},
                 {11, {"C", "D", "A", "B"}, 0, 0},
                 {1, {"C", "d", "0"}, 1, 0},        // a line object
                 {1, {"A", "B"}, 1, 1},              // only the line: no point
                 {11, {"X", "A", "B"}, 1, 1},        // every point not valid: not negated
                 {1, {"C", "X", "A", "B"}, 1, 1},    // the valid points are tested
                 {1, {"E", "X", "A", "B"}, 0, 1},
                 {11, {"E", "X", "A", "B"}, 1, 1},
                 {1, {"C", "A", "Z"}, 1, 1},         // line through coincident points
                 {11, {"E", "A", "Z"}, 1, 1},
                 {1, {"C", "X", "B"}, 1, 1},         // reference not valid
                 {2, {"C", "B", "A", "A", "B"}, 1, 0},  // ends lie on it
                 {2, {"D", "A", "B"}, 0, 0},         // beyond an end
                 {12, {"D", "A", "B"}, 1, 0},
                 {2, {"C", "A", "Z"}, 1, 1},         // ends come to coincide
                 {3, {"C", "D", "A", "B"}, 1, 0},
                 {3, {"F", "A", "B"}, 0, 0},
                 {13, {"F", "A", "B"}, 1, 0},
                 {3, {"B", "D", "ox", "0"}, 1, 0},  // the axis as a half-line
                 {3, {"F", "ox", "0"}, 0, 0},
             });
}

TEST(TestsPoints, SurCercleEtArc) {
  FigurePoints e;
  Verifie(e, {
                 {4, {"B", "G", "H", "c"}, 1, 0},
                 {4, {"C", "c"}, 0, 0},
                 {14, {"C", "c"}, 1, 0},
                 {14, {"B", "G", "c"}, 0, 0},
                 {4, {"B", "X", "c"}, 1, 1},
                 {5, {"B", "K", "G", "Ar"}, 1, 0},  // its ends and a point within
                 {5, {"H", "Ar"}, 0, 0},            // on the circle, outside the range
                 {15, {"H", "Ar"}, 1, 0},
                 {15, {"K", "Ar"}, 0, 0},
             });
  e.NonValide("c");
  Verifie(e, {{4, {"B", "c"}, 1, 1}, {14, {"C", "c"}, 1, 1}});
}

TEST(TestsPoints, Alignes) {
  FigurePoints e;
  Verifie(e, {
                 {6, {"A", "C", "B", "D"}, 1, 0},
                 {6, {"A", "E", "B"}, 0, 0},
                 {16, {"A", "E", "B"}, 1, 0},
                 {6, {"A", "E"}, 1, 0},  // fewer than three points
                 {16, {"A", "E"}, 0, 0},
                 {6, {"A", "X", "E"}, 1, 1},
                 {16, {"A", "X", "E"}, 0, 1},
                 {6, {"X", "X"}, 1, 1},
                 // First and last at the same place: the reference moves on.
                 {6, {"A", "C", "B", "Z"}, 1, 0},
                 {6, {"A", "E", "B", "Z"}, 0, 0},
                 {6, {"A", "X", "C", "E", "Z"}, 0, 1},
                 // Three places with two distinct: collinear.
                 {6, {"A", "Z", "E", "A"}, 1, 0},
                 {16, {"A", "Z", "E", "A"}, 0, 0},
                 {6, {"A", "Z", "A", "E", "B", "Z"}, 0, 0},
             });
}

TEST(TestsPoints, ConfondusEtPaires) {
  FigurePoints e;
  Verifie(e, {
                 {7, {"A", "Z"}, 1, 0},
                 {7, {"A", "Z", "B"}, 0, 0},
                 {17, {"A", "B"}, 1, 0},
                 {17, {"A", "Z"}, 0, 0},
                 {7, {"A"}, 1, 0},
                 {7, {"A", "X", "Z"}, 0, 1},  // nothing compared
                 {17, {"A", "X", "Z"}, 0, 1},
                 {7, {"X"}, 1, 1},
                 {8, {"A", "B", "Z", "B"}, 1, 0},  // A with Z, B with B
                 {8, {"A", "B", "B", "A"}, 0, 0},
                 {8, {"A", "X", "Z", "B"}, 0, 1},
                 {8, {"X", "A", "X", "Z"}, 1, 1},
             });
  EXPECT_TRUE(e.boites.Boites().empty());
  Verifie(e, {{17, {"A"}, 1, 0}});
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte, "Un seul point");
  EXPECT_EQ(e.boites.Boites()[0].titre, "Cas douteux");
}

TEST(TestsPoints, MilieuEtImages) {
  FigurePoints e;
  Verifie(e, {
                 {9, {"C", "A", "B"}, 1, 0},
                 {9, {"E", "A", "B"}, 0, 0},
                 {18, {"E", "A", "B"}, 1, 0},
                 {18, {"C", "A", "B"}, 0, 0},
                 {9, {"C", "X", "B"}, 1, 1},
                 {18, {"C", "X", "B"}, 1, 1},
                 // S(B) = H and S(C) = F: A;B;C;D;t tests t(A) = C, t(B) = D.
                 {10, {"B", "C", "H", "F", "S"}, 1, 0},
                 {10, {"B", "C", "F", "H", "S"}, 0, 0},
                 {10, {"B", "X", "H", "F", "S"}, 1, 1},
                 {10, {"B", "C", "H", "E", "S"}, 0, 0},
                 {10, {"B", "H", "T"}, 0, 0},
             });
  e.NonValide("S");
  Verifie(e, {{10, {"B", "H", "S"}, 1, 1}});
}

// With a tolerance of T pixels a point at 1.5 pixels from its place counts
// from T = 2 on, not at T = 1.
TEST(TestsPoints, Tolerance) {
  FigurePoints e;
  const double h = e.Monde(1.5);
  e.Point("N", 2, h);        // near C, above (AB)
  e.Point("W", 0, 4 + h);    // near G, outside the circle
  const std::vector<Cas> proches = {
      {1, {"N", "A", "B"}, 1, 0}, {4, {"W", "c"}, 1, 0}, {5, {"W", "Ar"}, 1, 0}, {6, {"A", "N", "B"}, 1, 0},
      {7, {"N", "C"}, 1, 0},      {9, {"N", "A", "B"}, 1, 0},       {8, {"N", "W", "C", "G"}, 1, 0},
  };
  {
    const Tolerance t(2);
    Verifie(e, proches);
  }
  // On a segment or a half-line the ways of the unit directions count too:
  // their cross products, about h and h / 2 here, below 0.01 T.
  for (const Cas& c : std::vector<Cas>{{2, {"N", "A", "B"}, 1, 0}, {3, {"N", "A", "B"}, 1, 0}}) {
    const int sens = int((c.code == 2 ? 100 : 50) * h) + 2;
    {
      const Tolerance t{uint8_t(sens)};
      Verifie(e, {c});
    }
    for (int k : {0, 1}) {
      const Tolerance t{uint8_t(k)};
      Verifie(e, {{c.code, c.noms, 0, 0}});
    }
  }
  for (int k : {0, 1}) {
    const Tolerance t{uint8_t(k)};
    for (Cas c : proches) {
      c.reponse = 0;
      Verifie(e, {c});
    }
  }
}

}  // namespace
}  // namespace kv::test
