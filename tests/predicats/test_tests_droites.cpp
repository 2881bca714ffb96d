// Predicates of the line, half-line and segment tests on a small figure.
#include "checking/tests_droites.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/predicats/figure_tests.h"

namespace kv::test {
namespace {

// (AB) the x axis with C between A and B and F behind A; (PQ) parallel to it;
// (RU) the y axis; Z at A; X marked not valid; I the intersection of the
// parallel lines (AB) and (PQ), which cannot be computed; d the line object (AB).
struct FigureDroites : FigureTests {
  FigureDroites() {
    Point("A", 0, 0);
    Point("B", 4, 0);
    Point("C", 2, 0);
    Point("F", -2, 0);
    Point("P", 0, 1);
    Point("Q", 4, 1);
    Point("R", 0, 2);
    Point("U", 0, 5);
    Point("Z", 0, 0);
    Lignes({"X point libre", "d droite (AB)", "I point d'intersection des droites (AB) et (PQ)"});
    NonValide("X");
  }
};

TEST(TestsDroites, Paralleles) {
  FigureDroites e;
  Verifie(e, {
                 {21, {"A", "B", "P", "Q"}, 1, 0},
                 {21, {"P", "Q", "d", "0", "B", "A"}, 1, 0},
                 {21, {"A", "B", "R", "U"}, 0, 0},
                 {27, {"A", "B", "R", "U"}, 1, 0},
                 {27, {"A", "B", "P", "Q"}, 0, 0},
                 {21, {"A", "B"}, 1, 0},  // one line
                 // The middle line is degenerate: the first is compared with the third.
                 {21, {"A", "B", "A", "Z", "P", "Q"}, 1, 1},
                 {21, {"R", "U", "A", "Z", "P", "Q"}, 0, 1},
                 {27, {"R", "U", "A", "Z", "P", "Q"}, 1, 1},
                 {21, {"A", "Z", "X", "B"}, 1, 1},  // every line bad
                 {27, {"A", "Z", "X", "B"}, 1, 1},
             });
  EXPECT_TRUE(e.boites.Boites().empty());
  // Code 27 with a single good line: a box, answer 1, not negated.
  Verifie(e, {{27, {"A", "B", "X", "B"}, 1, 1}});
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte, "Une seule droite");
  EXPECT_EQ(e.boites.Boites()[0].titre, "Cas douteux");
}

TEST(TestsDroites, Perpendiculaires) {
  FigureDroites e;
  Verifie(e, {
                 {22, {"R", "U", "A", "B"}, 1, 0},
                 {22, {"R", "U", "P", "Q", "d", "0"}, 0, 0},
                 {22, {"P", "Q", "A", "B"}, 0, 0},
                 {28, {"P", "Q", "A", "B"}, 1, 0},
                 {28, {"R", "U", "A", "B"}, 0, 0},
                 {22, {"A", "Z", "R", "U", "A", "B"}, 1, 1},  // the bad line is passed
                 {22, {"R", "U", "A", "Z"}, 1, 1},            // the reference is bad
             });
  EXPECT_TRUE(e.boites.Boites().empty());
  Verifie(e, {{28, {"R", "U", "A", "Z"}, 1, 1}});
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte, W("La droite de référence est HS."));
  EXPECT_EQ(e.boites.Boites()[0].titre, "Cas douteux");
}

TEST(TestsDroites, Confondues) {
  FigureDroites e;
  Verifie(e, {
                 {23, {"d", "0", "A", "B"}, 1, 0},  // a line object and two of its points
                 {23, {"C", "F", "B", "A", "d", "0"}, 1, 0},
                 {23, {"A", "B", "P", "Q"}, 0, 0},  // parallel, not the same
                 {23, {"A", "B", "R", "U"}, 0, 0},
                 {23, {"A", "B"}, 1, 1},                // one line
                 {23, {"A", "B", "X", "C", "d", "0"}, 1, 0},  // one bad line: nothing compared
                 {24, {"A", "B", "A", "C"}, 1, 0},
                 {24, {"Z", "C", "A", "B"}, 1, 0},
                 {24, {"A", "B", "A", "F"}, 0, 0},  // same origin, opposite ways
                 {24, {"A", "B", "C", "B"}, 0, 0},  // another origin
                 {24, {"ox", "0", "A", "B"}, 1, 0},
                 {24, {"A", "B"}, 1, 1},
                 {25, {"A", "B", "B", "A"}, 1, 0},
                 {25, {"A", "B", "Z", "B", "B", "A"}, 1, 0},
                 {25, {"A", "B", "A", "C"}, 0, 0},
                 {25, {"A", "B"}, 1, 0},  // compared with itself
                 {25, {"A", "B", "X", "B"}, 0, 1},
                 {25, {"X", "B"}, 1, 1},
                 {25, {"I", "B"}, 1, 1},
                 {21, {"A", "B", "I", "C", "P", "Q"}, 1, 1},
                 {23, {"A", "B", "I", "C", "d", "0"}, 1, 0},
             });
  EXPECT_NE(e.D("I").NonValide, 0);
}

TEST(TestsDroites, Tolerance) {
  FigureDroites e;
  const double h = e.Monde(1.5);
  e.Point("N", 4, h);  // B raised by 1.5 pixels
  e.Point("M", h, 0);  // A moved by 1.5 pixels
  const double pente = h / 4;  // cross product of (AB) and (AN)
  const std::vector<Cas> proches = {
      {23, {"A", "N", "A", "B"}, 1, 0},
      {24, {"M", "B", "A", "B"}, 1, 0},
      {25, {"M", "B", "B", "A"}, 1, 0},
  };
  {
    const Tolerance t(2);
    Verifie(e, proches);
  }
  {
    const Tolerance t(0);
    for (Cas c : proches) {
      c.reponse = 0;
      Verifie(e, {c});
    }
  }
  // Directions compared with 0.01 T.
  const int seuil = int(pente * 100) + 1;
  {
    const Tolerance t{uint8_t(seuil)};
    Verifie(e, {{21, {"A", "N", "A", "B"}, 1, 0}});
  }
  if (seuil > 1) {
    const Tolerance t{uint8_t(seuil - 1)};
    Verifie(e, {{21, {"A", "N", "A", "B"}, 0, 0}});
  }
}

}  // namespace
}  // namespace kv::test
