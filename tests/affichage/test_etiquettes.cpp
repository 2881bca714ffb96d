// Point labels, their separation, name extents and display texts.
#include <gtest/gtest.h>

#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "display/etiquettes.h"
#include "display/primitives.h"
#include "formulix.h"
#include "tests/affichage/figure_affichage.h"

namespace kv {
namespace {

using test::FigureAffichage;
using test::W;

// Checks the texts written beside and inside a figure: how large a point's name is, where its
// label goes, how coinciding labels are moved apart, and what string a display shows. The measured
// size feeds the placing, and the placing feeds the separation, so a change in the 8 x 15 cell
// shifts the expected positions in the later tests. Most label tests place points by pixel and
// read the record back, while the text tests write object values directly and compare strings.
TEST(Etiquettes, TailleDesNomsSimples) {
  // A character is 8 wide, and lowered characters raise the height from 15 to 22. In A'1 the prime
  // and the lowered 1 share one column, hence 16 and not 24. The twelve letters give 80, the width
  // of ten. An empty name has no width but keeps the line height.
  const struct { const char* nom; int l, h; } cas[] = {
      {"A", 8, 15}, {"AB", 16, 22}, {"A'", 16, 15}, {"A'1", 16, 22}, {"A\"1", 16, 22},
      {"ABCDEFGHIJKL", 80, 22}, {"", 0, 15}};
  for (auto c : cas) {
    int l = 0, h = 0;
    TailleNomSimple(c.nom, l, h);
    EXPECT_EQ(l, c.l) << c.nom;
    EXPECT_EQ(h, c.h) << c.nom;
  }
}

TEST(Etiquettes, MesureALaTailleZeroPuisRendLaFonte) {
  SETFONTTAILLEETTYPE(3, 2);
  int l = 0, h = 0;
  {
    // Lives only in this block: it measures at size zero whatever font is set, and its destructor
    // brings back size 3 and type 2, checked below.
    const GardeFonteMesure g;
    TailleNomSimple("A", l, h);
  }
  EXPECT_EQ(l, 8);
  EXPECT_EQ(GETFONTTAILLE(), 3);
  EXPECT_EQ(GETFONTTYPE(), 2);
  // The font is global, so later tests need it back at the default.
  SETFONTTAILLEETTYPE(0, 0);
}

struct FigureEtiquettes : FigureAffichage {
  FigureEtiquettes() { Construit({"A point libre", "B point libre"}); }
  // Replaces the four position bits (0xF0) and leaves the rest of the style. They are written
  // before the point is placed because callers read XNom and YNom from the returned record with no
  // further redraw.
  DessinPoint& Place(const char* nom, int x, int y, uint16_t position) {
    D(nom).Style = uint16_t((D(nom).Style & ~0xF0) | position);
    PlaceAuPixel(nom, x, y);
    return *EnregistrementDe<DessinPoint>(nom);
  }
};

TEST(Etiquettes, PlaceSelonLesBitsDePosition) {
  FigureEtiquettes e;  // a one-letter name: 8 x 15
  // 0x10 is above, 0x20 below, 0x40 left, 0x80 right. Two bits make a corner with a gap of 2; a
  // single bit makes a gap of 4 and centres the label on the other axis. For 0x40 alone, x is 100
  // - 8 - 4 = 88 and y is 100 - 15 / 2 = 93 in whole numbers.
  const struct { uint16_t bits; int x, y; } cas[] = {
      {0x10 | 0x40, 100 - 8 - 2, 100 - 15 - 2}, {0x10 | 0x80, 102, 100 - 15 - 2},
      {0x10, 100 - 4, 100 - 15 - 4},           {0x20 | 0x40, 100 - 8 - 2, 102},
      {0x20 | 0x80, 102, 102},                  {0x20, 96, 104},
      {0x40, 100 - 8 - 4, 100 - 7},             {0x80, 104, 93}};
  for (auto c : cas) {
    const DessinPoint& d = e.Place("A", 100, 100, c.bits);
    EXPECT_EQ(d.XNom, c.x) << c.bits;
    EXPECT_EQ(d.YNom, c.y) << c.bits;
  }
  // Automatic: away from the window's centre (400 x 300).
  const DessinPoint& bas = e.Place("A", 300, 200, 0);
  EXPECT_EQ(bas.XNom, 302);
  EXPECT_EQ(bas.YNom, 202);
  const DessinPoint& haut = e.Place("A", 100, 100, 0);
  EXPECT_EQ(haut.XNom, 90);
  EXPECT_EQ(haut.YNom, 83);
}

TEST(Etiquettes, SeparationRetourneLaSecondeDeDeuxConfondues) {
  FigureEtiquettes e;
  e.Place("A", 100, 100, 0);
  e.Place("B", 100, 100, 0);
  // Cleared so that the 1 found afterwards can only come from the separation.
  e.f->Modifiee = 0;
  EXPECT_TRUE(SepareNomsPoints(*e.f));
  EXPECT_EQ(e.f->Modifiee, 1);
  const DessinPoint& a = *e.EnregistrementDe<DessinPoint>("A");
  const DessinPoint& b = *e.EnregistrementDe<DessinPoint>("B");
  EXPECT_EQ(a.YNom, 83) << "the first stays";
  EXPECT_EQ(b.XNom, a.XNom);
  EXPECT_EQ(b.YNom, 102) << "the second flipped below its point";
}

// Each condition is put back before the next is tried, so every refusal has a single cause: trace
// mode, names not shown, or the separation command absent from the options.
TEST(Etiquettes, SeparationNulleSiRienAPlacerOuFaire) {
  FigureEtiquettes e;
  e.f->ModeTrace = 1;
  EXPECT_FALSE(SepareNomsPoints(*e.f));
  e.f->ModeTrace = 0;
  e.f->NomsPointsAffiches = 0;
  EXPECT_FALSE(SepareNomsPoints(*e.f));
  e.f->NomsPointsAffiches = 1;
  e.f->OptionsPresentes.Retire(CommandeSepareNoms);
  EXPECT_FALSE(SepareNomsPoints(*e.f));
  EXPECT_TRUE(e.fenetre->Recus().empty() || e.f->Modifiee == 0);
}

TEST(Etiquettes, SeparationSansPlaceLibreGardeLesDeuxRetournements) {
  FigureEtiquettes e;
  e.Lignes({"C point libre", "D point libre", "E point libre"});
  REDESSINEBRUTAL(*e.f);
  // Five coincident points: the fifth finds neither its place nor a flip.
  for (const char* n : {"A", "B", "C", "D", "E"}) e.Place(n, 100, 100, 0);
  ASSERT_TRUE(SepareNomsPoints(*e.f));
  // The flips are tried in order from (90, 83): B goes below to y 102, C to the right at x 102,
  // and D takes both.
  const DessinPoint& c = *e.EnregistrementDe<DessinPoint>("C");
  EXPECT_EQ(c.XNom, 102);
  EXPECT_EQ(c.YNom, 83) << "horizontal flip";
  const DessinPoint& d = *e.EnregistrementDe<DessinPoint>("D");
  EXPECT_EQ(d.XNom, 102);
  EXPECT_EQ(d.YNom, 102) << "both flips, where the label goes";
}

TEST(Etiquettes, EquationsDeDroites) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre",
               "Af affichage d'une équation de la droite (AB) (repère Vara) (0 décimales)",
               "Ag affichage de l'équation réduite de la droite (AB) (repère Vara) (0 décimales)"});
  // a, b and c stand for aX + bY = c. Af prints them as they are; Ag solves for Y, so -2, 1, 3
  // becomes Y = 2 X +3. A coefficient of 1 loses its digit, and a zero constant is dropped on the
  // right of Ag. With b or a at zero the line is vertical or horizontal and has its own short
  // form.
  const struct { const char* af; double a, b, c; const char* texte; } cas[] = {
      {"Af", 1, 1, 1, "X +Y = 1"},   {"Af", 2, -3, 5, "2 X -3 Y = 5"}, {"Af", -1, 1, 0, "-X +Y = 0"},
      {"Ag", -2, 1, 3, "Y = 2 X +3"}, {"Ag", 1, -1, 0, "Y = X"},         {"Ag", 1, 1, -4, "Y = -X -4"},
      {"Af", 1, 0, 2, "X= 2"},        {"Ag", 0, 1, 3, "Y= 3"}};
  for (auto c : cas) {
    e.Valeur(c.af, 4) = Reel(c.a), e.Valeur(c.af, 5) = Reel(c.b), e.Valeur(c.af, 6) = Reel(c.c);
    EXPECT_EQ(TexteEquationDroite(*e.f, e.Objet(c.af)), c.texte) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(Etiquettes, TextesDesAffichages) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "C point libre", "r réel libre de [0,1]",
               "vec(u) = vec(A,B)",
               "Ar affichage du scalaire r (2 décimales)",
               "Ac affichage des coordonnées du point A (repère Vara) (1 décimales)",
               "Al affichage de la longueur du segment [AB] (unité de longueur Uoxy) (2 décimales)",
               "Aa affichage d'une mesure (en degré) de l'angle BAC (0 décimales)",
               "At affichage du texte: r vaut val(r,1)"});
  // 0.25 shows whole with two decimals in Ar, but val(r,1) rounds it up to 0.3 in At.
  e.Valeur("r", 1) = Reel(0.25);
  e.Valeur("A", 1) = Reel(1.5), e.Valeur("A", 2) = Reel(-2);
  // Values were written by hand, so the displays are recalculated before their texts are read.
  for (const char* n : {"Ar", "Ac", "Al", "Aa", "At"}) CalculeObjet(*e.f, uint8_t(e.Objet(n)));
  std::string t;
  ASSERT_TRUE(TexteAffichage(*e.f, e.Objet("Ar"), t));
  EXPECT_EQ(t, "\\r;s:r\\:0.25");
  ASSERT_TRUE(TexteAffichage(*e.f, e.Objet("Ac"), t));
  EXPECT_EQ(t, "\\A;s:A\\:(1.5,-2)");
  ASSERT_TRUE(TexteAffichage(*e.f, e.Objet("Al"), t));
  EXPECT_EQ(t.substr(0, 15), "\\A;s:A\\\\B;s:B\\:");
  ASSERT_TRUE(TexteAffichage(*e.f, e.Objet("Aa"), t));
  // 0xB0 is the degree sign in Latin-1: the text is in single bytes, not UTF-8.
  EXPECT_EQ(t.back(), '\xB0');
  ASSERT_TRUE(TexteAffichage(*e.f, e.Objet("At"), t));
  EXPECT_EQ(t, "r vaut 0.3");
  // An invalid object still yields a text, its name followed by a star, and the call still returns
  // true.
  e.D("Ar").NonValide = 1;
  ASSERT_TRUE(TexteAffichage(*e.f, e.Objet("Ar"), t));
  EXPECT_EQ(t, "\\r;s:r\\: *");
  EXPECT_EQ(NomEnFormule(*e.f, e.Objet("u")), "\\vec(u)\\");
  EXPECT_EQ(NomEnFormule(*e.f, 2), "\\ox\\");
}

}  // namespace
}  // namespace kv
