// Layout sizes: cell values of the measured tree, and the pixels the
// measuring exports report.
#include <gtest/gtest.h>

#include "formula/fonte.h"
#include "formula/mesure.h"
#include "tests/formulix/outils_test.h"

using namespace kvt;

namespace {

// Pixel results depend on the process-wide font, so each test starts with the 8 by 15 cell,
// whatever an earlier one selected.
class Mesure : public ::testing::Test {
 protected:
  void SetUp() override { SETFONTTAILLEETTYPE(0, 0); }
};

// haut and bas are distances from the top of an ordinary character, growing downwards. A plain
// letter spans 0 to 1, and a negative haut rises above it. The full height is bas - haut.
struct Taille {
  double largeur, haut, bas;
};

// MesureArbre writes the sizes into the nodes, and those of the root are returned. EXPECT_EQ does
// not stop the function, so a null root is caught separately and gives -1, a width no row expects.
Taille TailleEnCellules(const std::string& formule) {
  Contexte c = Analyse(formule);
  EXPECT_EQ(c->ErreurFormule, 0) << formule;
  if (c->Racine == nullptr) return {-1, -1, -1};
  kvf::MesureArbre(c.get());
  return {D(c->Racine->LargeurNoeud), D(c->Racine->HauteurDessus), D(c->Racine->HauteurDessous)};
}

TEST_F(Mesure, TaillesEnCellules) {
  // Widths add up from parts. A plus sign takes 1.2, so a+b is 1 + 1.2 + 1 = 3.2. 2*3 needs as
  // much, but 2*x takes only 2.1. Drawn parentheses add 2, so a*(b+c) is 1 + 0.1 + 5.2 = 6.3.
  // Superfluous ones count for nothing: a+(b*c) is 1 + 1.2 + 2.1 = 4.3. A fraction is one cell
  // wider than its wider part, giving 4.2 for (a+b)/(c+d).
  const std::pair<const char*, Taille> cas[] = {
      {"x", {1, 0, 1}},
      {"7", {1, 0, 1}},
      {"ab;s:ab", {2, 0, 1.5}},
      {"a/b", {2, -0.6, 1.65}},
      {"x^2", {2, -0.5, 1}},
      {"x_1", {2, 0, 1.5}},
      {"a+b", {3.2, 0, 1}},
      {"2*3", {3.2, 0, 1}},
      {"2*x", {2.1, 0, 1}},
      {"sin(x)", {4.1, 0, 1}},
      {"sin(a+b)", {8.3, -0.05, 1.05}},
      {"(a+b)/(c+d)", {4.2, -0.6, 1.65}},
      {"a*(b+c)", {6.3, -0.05, 1.05}},
      {"a+(b*c)", {4.3, 0, 1}},
      {"-(a+b)", {6.2, -0.05, 1.05}},
      {"integrale(,,,)", {1, -1, 1.5}},
      {"integrale(0,1,x,x)", {4.5, -1.5, 2.5}},
      {"sigma(k=1,n,k)", {4.7, -1.25, 2.25}},
      {"rac(x)", {1.6, -0.25, 1}},
      {"abs(x)", {3.1, -0.125, 1.125}},
      {"sin(x)^2", {7.1, -0.55, 1.05}},
      {"exp(x)", {6.1, -0.05, 1.05}},
      {"x>0 et y<1", {9.2, 0, 1}},
      {"min(a,b)", {8, 0, 1}},
      {"root(3,x)", {3.5, -0.5, 1}},
      {"lim(x,0,1/x)", {6, -0.6, 2}},
      {"cnp(n,p)", {2, -0.5, 1.5}},
      {"vec(AB)", {2, -0.2, 1.5}},
      {"dist(A,B)", {2, 0, 1}},
      {"f'", {2, 0, 1}},
      {"f(x);f:f;s:x", {4.1, -0.05, 1.05}},
      {"fa(x);f:fa;s:x", {5.1, -0.05, 1.5}},
      {"3!", {2, 0, 1}},
      {"non x>0", {6.9, 0, 1}},
      {"\xAB" "a$gb~c\xBB", {3, 0, 1}},
  };
  for (const auto& [formule, t] : cas) {
    const Taille m = TailleEnCellules(formule);
    EXPECT_NEAR(m.largeur, t.largeur, 1e-9) << formule;
    EXPECT_NEAR(m.haut, t.haut, 1e-9) << formule;
    EXPECT_NEAR(m.bas, t.bas, 1e-9) << formule;
  }
}

// The formula is placed with its left edge at 2. The fraction runs from -0.6 to 1.65, so a
// denominator one cell high starts at 0.65. The second operand follows the fraction's width of 2
// and the sign's 1.2, which puts it at 5.2. The node pointers are valid only while c holds the
// tree.
TEST_F(Mesure, PlacementDUneFraction) {
  Contexte c = Analyse("a/b+c");
  kvf::MesureFormule(c.get(), kv::Reel(2));
  const NoeudCalcul* fraction = kvf::Fils(c->Racine, 1);
  const NoeudCalcul* a = kvf::Fils(fraction, 1);
  const NoeudCalcul* b = kvf::Fils(fraction, 2);
  const NoeudCalcul* cc = kvf::Fils(c->Racine, 2);
  EXPECT_NEAR(D(a->PositionY), -0.6, 1e-9);   // numerator's top at the fraction's top
  EXPECT_NEAR(D(b->PositionY), 0.65, 1e-9);   // denominator's bottom at its bottom
  EXPECT_NEAR(D(a->PositionX), 2, 1e-9);
  EXPECT_NEAR(D(cc->PositionX), 2 + 2 + 1.2, 1e-9);
  EXPECT_NEAR(D(cc->PositionY), 0, 1e-9);
}

// The order follows the output arguments of the measuring exports: the width comes third here, but
// first in Taille. Brace initialisers depend on it.
struct Pixels {
  int16_t haut, bas, largeur;
  uint8_t ok;
};

Pixels FormuleEnPixels(const std::string& f) {
  Pixels p{};
  ENCOMBREMENTG(Chaine(f), &p.haut, &p.bas, &p.largeur, &p.ok);
  return p;
}

// ok starts at okEntree, 0 by default, so a row expecting 1 shows that the export wrote it.
Pixels TexteEnPixels(const std::string& t, uint8_t okEntree = 0) {
  Pixels p{0, 0, 0, okEntree};
  ENCOMBREMENTEXPG(Chaine(t), &p.haut, &p.bas, &p.largeur, &p.ok);
  return p;
}

void Compare(const Pixels& m, const Pixels& attendu, const std::string& quoi) {
  EXPECT_EQ(m.haut, attendu.haut) << quoi;
  EXPECT_EQ(m.bas, attendu.bas) << quoi;
  EXPECT_EQ(m.largeur, attendu.largeur) << quoi;
  EXPECT_EQ(m.ok, attendu.ok) << quoi;
}

// Cell sizes are multiplied by the cell and then rounded: a/b gives -0.6 * 15 = -9 and 1.65 * 15 =
// 24.75, hence 25, while x^2 rises 7.5 pixels, hence -8. When parsing fails, the nine characters
// of "sin x;s:x" give 9 * 8 = 72.
TEST_F(Mesure, FormulesEnPixels) {
  // Cell 8 x 15; halves round away from zero.
  const std::pair<const char*, Pixels> cas[] = {
      {"x", {0, 15, 8, 1}},
      {"a/b", {-9, 25, 16, 1}},
      {"x^2", {-8, 15, 16, 1}},
      {"x_1", {0, 23, 16, 1}},
      {"sin(a+b)", {-1, 16, 66, 1}},
      {"integrale(0,1,x,x)", {-23, 38, 36, 1}},
      {"sin x", {0, 15, 40, 0}},      // unparseable: one cell a character
      {"sin x;s:x", {0, 15, 72, 0}},  // ... declarations included
      {"a/;s:a", {0, 15, 48, 0}},
  };
  for (const auto& [f, p] : cas) Compare(FormuleEnPixels(f), p, f);

  SETFONTTAILLEETTYPE(1, 0);  // cell 7 x 10
  // The same cell values scale to the smaller font: 1.65 * 10 = 16.5 becomes 17, and 2 * 7 = 14.
  // SetUp resets the font for the next test.
  Compare(FormuleEnPixels("a/b"), {-6, 17, 14, 1}, "a/b en taille 1");
}

TEST_F(Mesure, FormulesEnCellules) {
  KvReel6 haut, bas, largeur;
  uint8_t ok = 0;
  ENCOMBREMENT(Chaine("a/b"), &haut, &bas, &largeur, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(D(haut), -0.6, 1e-9);
  EXPECT_NEAR(D(bas), 25.0 / 15, 1e-9);  // the rounded pixels divided by the cell
  EXPECT_NEAR(D(largeur), 2, 1e-9);
  ENCOMBREMENT(Chaine("sin x;s:x"), &haut, &bas, &largeur, &ok);
  EXPECT_EQ(ok, 0);
  EXPECT_NEAR(D(largeur), 9, 1e-9);
  // The rounding to pixels shows here too: the exponent rises half a cell, 7.5 pixels, which
  // become 8 and then 8/15. The width is two letters plus the two cells of x^2.
  ENCOMBREMENTEXP(Chaine("ab\\x^2\\"), &haut, &bas, &largeur, &ok);
  EXPECT_NEAR(D(haut), -8.0 / 15, 1e-9);
  EXPECT_NEAR(D(largeur), 4, 1e-9);
}

// Prose and formulas in a row add their widths: "x = " takes 32 pixels and a/b 16, giving 48.
// Across rows the widest counts, and the first row alone sets the top. In the text with x^2 above
// a/b, the bottom is 15 for the first row plus 9 + 25 for the second, 49. A failed formula is
// measured by its characters and clears ok for the whole text, whatever its position.
TEST_F(Mesure, TextesAvecFormules) {
  const std::pair<const char*, Pixels> cas[] = {
      {"", {0, 0, 0, 1}},
      {"ab", {0, 15, 16, 1}},
      {"$gab", {0, 15, 16, 1}},                 // codes take no cell at the end
      {"$gab\\x\\", {0, 15, 40, 1}},            // ... but count before a formula
      {"x = \\a/b\\", {-9, 25, 48, 1}},
      {"\\a/b\\\rabc", {-9, 40, 24, 1}},        // second row: its height below
      {"\\x^2\\\r\\a/b\\", {-8, 49, 16, 1}},
      {"a\\b", {0, 15, 16, 1}},                 // no closing "\": prose
      {"A = \\integrale(0,1,x,x)\\", {-23, 38, 68, 1}},
      {"\\sin(a+b)\\ et \\x_1\\", {-1, 23, 114, 1}},
      {"(\\a*(b+c)\\)", {-1, 16, 66, 1}},
      {"\\sin x\\ et \\a/b\\", {-9, 25, 88, 0}},  // one formula fails: ok 0
      {"\\a/b\\ et \\sin x\\", {-9, 25, 88, 0}},
      {"x = \\sin x;s:x\\", {0, 15, 104, 0}},  // measured whole, declarations too
  };
  for (const auto& [t, p] : cas) Compare(TexteEnPixels(t), p, t);
}

}  // namespace
