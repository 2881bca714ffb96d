// Predicates of the triangle, quadrilateral, six-point, circle, arc,
// and transformation tests on small figures.
#include <gtest/gtest.h>

#include "tests/predicats/figure_tests.h"

namespace kv::test {
namespace {

// A B C D a parallelogram that is not a rhombus, P Q R S a rhombus that is
// not a square, M the mirror image of S, X not valid.
struct FigureQuadrilateres : FigureTests {
  FigureQuadrilateres() {
    Point("A", 0, 0);
    Point("B", 4, 0);
    Point("C", 5, 2);
    Point("D", 1, 2);
    Point("P", 0, 0);
    Point("Q", 3, 0);
    Point("R", 4.8, 2.4);  // |QR| = 3
    Point("S", 1.8, 2.4);
    Point("M", 1.2, 2.4);
    Lignes({"X point libre"});
    NonValide("X");
  }
};

TEST(TestsFigures, TrianglesEtQuadrilateres) {
  FigureQuadrilateres e;
  Verifie(e, {
      {46, {"A", "B", "C", "D"}, 1, 0},
      {46, {"A", "C", "B", "D"}, 0, 0},  // crossed
      {47, {"A", "B", "C", "D"}, 0, 0},
      {47, {"P", "Q", "R", "S"}, 1, 0},
      {49, {"P", "Q", "R", "S"}, 0, 0},  // the right angle fails first
      {48, {"P", "Q", "R", "S"}, 0, 0},
      {45, {"A", "B", "X"}, 1, 1},
      {49, {"A", "X", "C", "D"}, 1, 1},
      {50, {"A", "B", "C", "C", "A", "B"}, 1, 0},  // found at the order (E, F, D)
      {50, {"A", "B", "C", "C", "A", "X"}, 1, 1},
      {51, {"P", "Q", "S", "M", "Q", "P"}, 1, 0},  // PQS and its mirror image QPM
      {51, {"A", "B", "C", "P", "Q", "R"}, 0, 0},
  });
}

// The right angle compares the raw side vectors: with sides of 1000 an
// angle that misses by 1e-7 radian fails exactly (product 0.1), and holds
// with a tolerance of 20 (0.2).
TEST(TestsFigures, AngleDroitSurLesCotes) {
  FigureTests e;
  e.Point("A", 1000, 0);
  e.Point("B", 0, 1000);
  e.Point("C", 0, 0);
  e.Point("D", 1000, 1e-4);  // 1e-7 radian off
  Verifie(e, {{43, {"A", "B", "C"}, 1, 0}, {43, {"D", "B", "C"}, 0, 0}});
  const Tolerance t(20);
  Verifie(e, {{43, {"D", "B", "C"}, 1, 0}});
}

TEST(TestsFigures, Cercles) {
  FigureTests e;
  e.Point("A", 0, 0);
  e.Point("B", 2, 0);
  e.Point("C", 0, 2);
  e.Lignes({"c cercle de centre A passant par B", "c2 cercle de centre A passant par C",
            "c3 cercle de centre A passant par B", "c4 cercle de centre B passant par A", "X point libre",
            "cx cercle de centre X passant par B"});
  e.NonValide("X");
  e.NonValide("cx");
  Verifie(e, {
      {31, {"c", "c2", "c3"}, 1, 0},
      {31, {"c", "c2", "cx"}, 0, 1},
      {31, {"cx", "c"}, 1, 1},
      {32, {"c", "c4", "A"}, 0, 0},
      {32, {"c", "c2", "X"}, 1, 1},
      {32, {"c", "cx", "A"}, 1, 1},
      {33, {"c", "c"}, 1, 0},
      {36, {"c", "c4"}, 1, 0},
      {36, {"c", "cx"}, 1, 1},
  });
}

TEST(TestsFigures, Transformations) {
  FigureTests e;
  e.Point("A", 0, 0);
  e.Point("B", 1e-5, 0);
  e.Lignes({"S sym\xC3\xA9trie de centre A", "T sym\xC3\xA9trie de centre B", "U sym\xC3\xA9trie de centre A",
});
  e.NonValide("U");
  Verifie(e, {{56, {"S", "T"}, 1, 0}, {56, {"S", "T", "U"}, 0, 1}});
}

}  // namespace
}  // namespace kv::test
