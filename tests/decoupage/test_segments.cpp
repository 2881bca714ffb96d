/*
 * Runs two segment clippers over hand-worked tables, one in world coordinates held as Reel, the
 * other in int16_t pixels. A row gives a segment, the expected verdict and, where something stays
 * visible, the two ends after clipping. Both clippers overwrite the ends they are given, so the
 * loops pass copies of the row's values, check the verdict first and compare the ends only when it
 * agrees and something is visible.
 */
#include <gtest/gtest.h>

#include "display/decoupage.h"

namespace kv {
namespace {

// ---- World segments against [0, 10] x [0, 10] ---------------------------------

struct CasMonde {
  const char* nom;
  double ax, ay, bx, by;
  bool visible;
  // Rows for hidden segments stop at false and leave these at zero, which the loop then does not
  // read.
  double rax = 0, ray = 0, rbx = 0, rby = 0;  // the ends when visible
};

// The order of the ends is part of the expectation: the oblique 15,6 to -5,4, outside at both
// ends, comes back left end first as 0,4.5 to 10,5.5, while the horizontal 15,5 to -5,5 keeps its
// direction. Crossing just a corner counts as hidden, yet 5,10 to 6,15, which starts on the top
// edge and leaves, stays visible as a single point.
TEST(CoupeSegmentMonde, CasLimites) {
  const CasMonde cas[] = {
      {"point sur le coin", 10, 10, 10, 10, true, 10, 10, 10, 10},
      {"point dehors", 11, 5, 11, 5, false},
      {"dedans", 1, 2, 9, 8, true, 1, 2, 9, 8},
      {"verticale sur le bord gauche", 0, -5, 0, 15, true, 0, 0, 0, 10},
      {"verticale au-dessus", 5, 11, 5, 15, false},
      {"verticale a gauche", -1, 2, -1, 8, false},
      {"horizontale a droite", 11, 5, 15, 5, false},
      {"horizontale traversante", 15, 5, -5, 5, true, 10, 5, 0, 5},
      {"depuis le bord gauche vers la gauche", 0, 5, -5, 7, false},
      {"depuis le bord droit vers la droite", 10, 5, 15, 2, false},
      {"depuis le haut droit au-dessus", 5, 10, 6, 15, true, 5, 10, 5, 10},
      {"sortie par le bas", 5, 5, -5, -20, true, 5, 5, 3, 0},
      {"sortie par le bas, extremites echangees", -5, -20, 5, 5, true, 3, 0, 5, 5},
      {"sortie par la gauche", 5, 5, -5, 0, true, 5, 5, 0, 2.5},
      {"sortie par le haut", 4, 4, 6, 14, true, 4, 4, 5.2, 10},
      {"traversante de droite a gauche", 15, 6, -5, 4, true, 0, 4.5, 10, 5.5},
      {"par le coin bas gauche puis le haut", -1, -2, 6, 12, true, 0, 0, 5, 10},
      {"touche un coin", -5, 5, 5, -5, false},
      {"deux extremites a gauche", -0.000001, 3, -5, 7, false},
      {"une extremite sur xmin, l'autre a gauche", 0, 11, -5, 5, false},
      {"au-dessus et en dessous", 3, -5, 7, 15, true, 4, 0, 6, 10},
  };
  for (const CasMonde& c : cas) {
    Reel ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
    const bool v = CoupeSegmentMonde(Reel(0), Reel(10), Reel(0), Reel(10), ax, ay, bx, by);
    EXPECT_EQ(v, c.visible) << c.nom;
    if (!v || !c.visible) continue;
    // Reel cannot hold 5.2 exactly, hence the tolerance: 4,4 to 6,14 meets y = 10 at x = 4 + 6 * 2
    // / 10 = 5.2.
    EXPECT_NEAR(ax.d(), c.rax, 1e-9) << c.nom;
    EXPECT_NEAR(ay.d(), c.ray, 1e-9) << c.nom;
    EXPECT_NEAR(bx.d(), c.rbx, 1e-9) << c.nom;
    EXPECT_NEAR(by.d(), c.rby, 1e-9) << c.nom;
  }
}

// ---- Device segments against (0, 0, 100, 50) ----------------------------------

struct CasEcran {
  const char* nom;
  int16_t x1, y1, x2, y2;
  int16_t resultat;
  int16_t rx1 = 0, ry1 = 0, rx2 = 0, ry2 = 0;
};

TEST(CoupeSegmentRectangle, CasLimites) {
  const RectEcran R{0, 0, 100, 50};
  const CasEcran cas[] = {
      {"point sur le coin", 100, 50, 100, 50, ToutVisible, 100, 50, 100, 50},
      {"point dehors", 101, 50, 101, 50, RienVisible},
      {"dedans, bords compris", 0, 0, 100, 50, ToutVisible, 0, 0, 100, 50},
      {"horizontale sur le haut, dehors", -10, 0, 110, 0, RienVisible},
      {"horizontale traversante", -10, 20, 110, 20, PartieVisible, 0, 20, 100, 20},
      {"horizontale traversante, a rebours", 110, 20, -10, 20, PartieVisible, 100, 20, 0, 20},
      {"verticale traversante", 30, -5, 30, 70, PartieVisible, 30, 0, 30, 50},
      {"verticale, a rebours", 30, 70, 30, -5, PartieVisible, 30, 50, 30, 0},
      {"diagonale par le coin haut gauche", 10, 10, -5, -5, PartieVisible, 10, 10, 0, 0},
      {"depuis le bord gauche vers la gauche", 0, 20, -10, 25, RienVisible},
      {"depuis le bord bas vers le bas", 40, 50, 45, 60, RienVisible},
      {"sortie a droite", 50, 25, 150, 25, PartieVisible, 50, 25, 100, 25},
      {"entree par la gauche", -50, 25, 50, 35, PartieVisible, 0, 30, 50, 35},
      {"sortie en haut a droite par le haut", 90, 10, 110, -10, PartieVisible, 90, 10, 100, 0},
      {"sortie en bas a gauche par la gauche", 10, 40, -10, 50, PartieVisible, 10, 40, 0, 45},
      {"traversante en montant", -10, 60, 110, -10, PartieVisible, 7, 50, 93, 0},
      {"traversante en descendant a gauche", 110, -10, -10, 60, PartieVisible, 93, 0, 7, 50},
      {"frole le coin bas gauche", -10, 40, 20, 70, RienVisible},
      {"passe a cote", 110, 10, 150, 70, RienVisible},
      {"passe au-dessus en diagonale", -10, 5, 20, -30, RienVisible},
  };
  for (const CasEcran& c : cas) {
    int16_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    const int16_t r = CoupeSegmentRectangle(x1, y1, x2, y2, R);
    EXPECT_EQ(r, c.resultat) << c.nom;
    // ToutVisible rows go on to the comparisons, which check that their ends were left unmoved.
    if (r == RienVisible || r != c.resultat) continue;
    EXPECT_EQ(x1, c.rx1) << c.nom;
    EXPECT_EQ(y1, c.ry1) << c.nom;
    EXPECT_EQ(x2, c.rx2) << c.nom;
    EXPECT_EQ(y2, c.ry2) << c.nom;
  }
}

}  // namespace
}  // namespace kv
