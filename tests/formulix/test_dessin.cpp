// Drawing: styled texts, formulas, frames, boxes and braces as they reach a
// recording device context; and a sheet of typical formulas as a PNG.
#include <gtest/gtest.h>

#include <QImage>

#include "tests/formulix/contexte_trace.h"
#include "formula/fonte.h"
#include "tests/formulix/outils_test.h"
#include "common/utilitaires.h"

using namespace kvt;
using Positions = std::vector<std::string>;

namespace {

// Calls the exported drawing functions on a recording context and compares the pixel positions,
// fonts, colours and lines that reach it. Font size, type and text colour live in library state
// shared by all tests, so SetUp resets them, while each test gets a new, empty context. Within a
// test the records pile up, which is why they are cleared between calls. Most expected numbers
// follow from the cell of size 0, 8 pixels wide and 15 high: column 2, row 1 is (16, 15). The last
// test draws on a real image instead and saves it.
class Dessin : public ::testing::Test {
 protected:
  void SetUp() override {
    SETFONTTAILLEETTYPE(0, 0);
    kvf::Etat().IndiceCouleurTexte = 0;
  }
  ContexteTrace dc;
  uintptr_t h() { return dc.Poignee(); }
  bool PoliceSysteme() const {
    return dc.PoliceSelectionnee() == kvp::ObjetStock(kvp::Stock::PoliceSysteme);
  }
};

// Smallest box holding the points of a recorded line.
kvp::Rect Boite(const ContexteTrace::Ligne& l) {
  // Starts from the first point, so the line must have at least one. All four sides are inclusive:
  // a box whose right edge is given as 44 has its last point at 43.
  kvp::Rect r{l.points[0].x, l.points[0].y, l.points[0].x, l.points[0].y};
  for (const kvp::Point& p : l.points) {
    r.gauche = std::min(r.gauche, p.x);
    r.haut = std::min(r.haut, p.y);
    r.droite = std::max(r.droite, p.x);
    r.bas = std::max(r.bas, p.y);
  }
  return r;
}

TEST_F(Dessin, MessageUneCaseParCaractere) {
  // Pixel coordinates are rounded to the nearest: 10.4 gives 10 and 20.6 gives 21. Each character
  // is a separate text, 8 pixels after the one before.
  EMESSG(h(), Chaine("abc"), R6(10.4), R6(20.6));
  EXPECT_EQ(dc.Positions(), (Positions{"a@10,21", "b@18,21", "c@26,21"}));
  EXPECT_EQ(dc.textes[0].police.nom, "Courier New");
  EXPECT_TRUE(PoliceSysteme());
}

TEST_F(Dessin, TildeDonneUnCaractereSymbole) {
  // The tilde itself takes no cell: the glyph stands at 8 and "b" follows at 16, back in the
  // normal font and at the normal height.
  EMESSG(h(), Chaine("a~pb"), R6(0), R6(10));
  ASSERT_EQ(dc.textes.size(), 3u);
  EXPECT_EQ(dc.textes[1].coin, (kvp::Point{8, 8}));  // two pixels higher
  EXPECT_EQ(dc.textes[1].police.nom, "Symbol");
  EXPECT_EQ(dc.textes[1].police.hauteur, 17);
  EXPECT_EQ(dc.textes[1].texte, kvp::DepuisSymbole("p"));
  EXPECT_EQ(dc.textes[2].coin, (kvp::Point{16, 10}));
  EXPECT_EQ(dc.textes[2].police.nom, "Courier New");
  dc.textes.clear();
  // With nothing after it, the tilde is drawn itself, as a Symbol character with the same
  // two-pixel rise.
  EMESSG(h(), Chaine("ab~"), R6(0), R6(10));
  ASSERT_EQ(dc.textes.size(), 3u);
  EXPECT_EQ(dc.textes[2].coin, (kvp::Point{16, 8}));
  EXPECT_EQ(dc.textes[2].texte, kvp::DepuisSymbole("~"));
}

TEST_F(Dessin, MessageEnCellules) {
  SETFONTTAILLEETTYPE(1, 0);
  // Here the coordinates are a column and a row, scaled by the cell of size 1, 7 by 10 pixels: 2 *
  // 7 = 14 and 1 * 10 = 10.
  EMESS(h(), Chaine("a"), R6(2), R6(1));
  EXPECT_EQ(dc.Positions(), (Positions{"a@14,10"}));
  dc.textes.clear();
  EMESS(h(), Chaine(""), R6(2), R6(1));
  EXPECT_TRUE(dc.textes.empty());
}

TEST_F(Dessin, TextesStyles) {
  // "$$" returns to the left edge one row down: 5 + 15 = 20. "$<" switches to the smaller cell, so
  // the next character is 7 pixels on and the next row 10 pixels down. "$z" and a lone final "$"
  // draw nothing and take no width.
  const std::pair<const char*, Positions> cas[] = {
      {"ab$$cd", {"a@5,5", "b@13,5", "c@5,20", "d@13,20"}},
      {"x$gy$nz", {"x@5,5", "y@13,5", "z@21,5"}},
      {"$<ab$$c", {"a@5,5", "b@12,5", "c@5,15"}},
      {"a$zb", {"a@5,5", "b@13,5"}},
      {"ab$", {"a@5,5", "b@13,5"}},
      {"a~pb$gc", {"a@5,5", "p@13,3", "b@21,5", "c@29,5"}},
      {"", {}},
  };
  for (const auto& [texte, attendu] : cas) {
    dc.textes.clear();
    // Type 1 and colour 3 differ from the type 0 and colour 4 passed to the call, so the checks
    // below would notice if the entry state were not put back.
    SETFONTTAILLEETTYPE(0, 1);
    kvf::Etat().IndiceCouleurTexte = 3;
    EMESSGSTYLE(h(), Chaine(texte), R6(5), R6(5), 4, 0);
    Positions p = dc.Positions();
    for (std::string& s : p)  // the Symbol glyph of "p" shown as its byte
      if (s.rfind(kvp::VersCp1252(kvp::DepuisSymbole("p")), 0) == 0 && s.find("@13,3") != std::string::npos) s = "p@13,3";
    EXPECT_EQ(p, attendu) << texte;
    // Size, type and colour of entry come back; the system font stays.
    EXPECT_EQ(GETFONTTAILLE(), 0) << texte;
    EXPECT_EQ(GETFONTTYPE(), 1) << texte;
    EXPECT_EQ(COULEURTEXTE(), 3) << texte;
    EXPECT_EQ(dc.CouleurTexte(), kv::CouleurRGB(3)) << texte;
    EXPECT_TRUE(PoliceSysteme()) << texte;
  }
}

TEST_F(Dessin, CodesDeStyleEtCouleur) {
  EMESSGSTYLE(h(), Chaine("x$gy$rz"), R6(0), R6(0), 2, 0);
  ASSERT_EQ(dc.textes.size(), 3u);
  EXPECT_EQ(dc.textes[0].police.graisse, 400);
  EXPECT_EQ(dc.textes[0].couleur, kv::CouleurRGB(2));
  EXPECT_EQ(dc.textes[1].police.graisse, 700);
  EXPECT_EQ(dc.textes[2].couleur, kv::CouleurRGB(4));
  dc.textes.clear();
  // Size 2 is not the default, so the height of 20 shows that the font after a Symbol glyph is
  // rebuilt from the current size.
  SETFONTTAILLEETTYPE(2, 0);
  EMESSGSTYLE(h(), Chaine("~pc"), R6(0), R6(0), 0, 0);
  ASSERT_EQ(dc.textes.size(), 2u);
  EXPECT_EQ(dc.textes[1].police.hauteur, 20);  // still size 2 after the "~"
  EXPECT_EQ(dc.textes[1].police.largeur, 8);
}

TEST_F(Dessin, Fraction) {
  // Backslashes enclose the formula part of a text. Row 2 is y = 30; the numerator goes 9 pixels
  // above it, the denominator 10 below, and the bar runs at 39 across the width of one character.
  EXPFORM(h(), Chaine("\\1/2\\"), R6(0), R6(2));
  EXPECT_EQ(dc.Positions(), (Positions{"1@4,21", "2@4,40"}));
  ASSERT_EQ(dc.lignes.size(), 1u);
  EXPECT_EQ(dc.lignes[0].points, (std::vector<kvp::Point>{{4, 39}, {12, 39}}));
  dc.textes.clear();
  // "a" and "b" are two factors, set 9 pixels apart instead of 8. The numerator then spans about
  // 17 pixels from x = 4, and "c" is centred under it at 8.
  EXPFORM(h(), Chaine("\\ab/c\\"), R6(0), R6(2));
  EXPECT_EQ(dc.Positions(), (Positions{"a@4,21", "b@13,21", "c@8,40"}));
}

TEST_F(Dessin, PuissancesIndicesEtNoms) {
  // An exponent rises 7 pixels and an index drops 8; a declared name such as A1 has its final
  // digit drawn as an index. "sin x" does not parse, so it appears as plain characters, space
  // included, without its declaration. After the prose "$gab" the formula starts at 32, four typed
  // characters along, although only two are drawn.
  const std::pair<const char*, Positions> cas[] = {
      {"\\x^2\\", {"x@0,30", "2@8,23"}},
      {"\\x_1\\", {"x@0,30", "1@8,38"}},
      {"\\A1;s:A1\\", {"A@0,30", "1@8,38"}},
      {"\\f'1;s:f'1\\", {"f@0,30", "'@8,30", "1@8,38"}},
      {"\\a+b\\", {"a@0,30", "+@9,30", "b@18,30"}},
      {"\\2*3\\", {"2@0,30", "\xD7@9,30", "3@18,30"}},
      {"\\2x\\", {"2@0,30", "x@9,30"}},
      {"\\sin(x)\\", {"s@0,30", "i@8,30", "n@16,30", "x@25,30"}},
      {"abcd\\x\\", {"a@0,30", "b@8,30", "c@16,30", "d@24,30", "x@32,30"}},
      {"$gab\\x\\", {"a@0,30", "b@8,30", "x@32,30"}},
      {"\\sin x;s:x\\", {"s@0,30", "i@8,30", "n@16,30", " @24,30", "x@32,30"}},
      {"a\rb", {"a@0,30", "b@0,45"}},
      // the second row's ascent starts below the first row's bottom
      {"a\r\\x^2\\", {"a@0,30", "x@0,53", "2@8,46"}},
  };
  for (const auto& [texte, attendu] : cas) {
    dc.textes.clear();
    EXPFORM(h(), Chaine(texte), R6(0), R6(2));
    EXPECT_EQ(dc.Positions(), attendu) << texte;
  }
}

TEST_F(Dessin, ParenthesesHautesOuCaracteres) {
  EXPFORM(h(), Chaine("\\a*(b+c)\\"), R6(0), R6(2));
  const Positions p = dc.Positions();
  // "(" stands at 9, where "\xD7" stands in "2*3": no multiplication sign is drawn before the
  // parenthesis.
  EXPECT_NE(std::find(p.begin(), p.end(), "(@9,30"), p.end());
  EXPECT_TRUE(dc.lignes.empty());
  dc.textes.clear();
  // Taller than 1.2 cells: polylines of six points over the whole height.
  EXPFORM(h(), Chaine("\\(a/b+1)*c\\"), R6(0), R6(2));
  for (const auto& t : dc.textes) EXPECT_NE(kvp::VersCp1252(t.texte), "(");
  ASSERT_EQ(dc.lignes.size(), 3u);  // "(", the bar, ")"
  EXPECT_EQ(dc.lignes[0].points.size(), 6u);
  // The height is that of the fraction: 0.65 * 15 = 9.75 gives 10 pixels above the row, and 1.7 *
  // 15 = 25.5 gives 26 below.
  const kvp::Rect g = Boite(dc.lignes[0]);
  EXPECT_EQ(g.haut, 30 - 10);  // top 0.6 + 0.05 cell above the row
  EXPECT_EQ(g.bas, 30 + 26);   // bottom 1.65 + 0.05 below
  EXPECT_EQ(dc.lignes[2].points.size(), 6u);
}

TEST_F(Dessin, CombinaisonsRacinesEtSignes) {
  EXPFORM(h(), Chaine("\\cnp(n,p)\\"), R6(0), R6(2));
  Positions p = dc.Positions();
  EXPECT_NE(std::find(p.begin(), p.end(), "C@0,30"), p.end());  // 2 cells high: a letter
  dc.textes.clear();
  dc.lignes.clear();
  // The fraction makes the arguments taller, and the letter gives way to a polyline of eight
  // points.
  EXPFORM(h(), Chaine("\\cnp(n/2,p)\\"), R6(0), R6(2));
  ASSERT_FALSE(dc.lignes.empty());
  EXPECT_EQ(dc.lignes[0].points.size(), 8u);  // the drawn C
  dc.lignes.clear();
  EXPFORM(h(), Chaine("\\rac(x)\\"), R6(0), R6(2));
  ASSERT_EQ(dc.lignes.size(), 1u);
  // The last stroke runs from 5 to 13, the 8 pixels of "x" under the root.
  EXPECT_EQ(dc.lignes[0].points,
            (std::vector<kvp::Point>{{0, 30}, {3, 45}, {5, 30}, {13, 30}}));
  dc.lignes.clear();
  dc.textes.clear();
  EXPFORM(h(), Chaine("\\integrale(0,1,x,x)\\"), R6(0), R6(2));
  ASSERT_FALSE(dc.lignes.empty());
  EXPECT_EQ(dc.lignes[0].points.size(), 8u);  // the integral sign
  // Positions() builds a new list at each call, so p must be taken again after a drawing. The "d"
  // looked for is not in the formula: it is added before the integration variable.
  p = dc.Positions();
  EXPECT_NE(std::find(p.begin(), p.end(), "d@20,30"), p.end());
}

TEST_F(Dessin, ArcsEtFleches) {
  EXPFORM(h(), Chaine("\\arc(AB);s:AB\\"), R6(0), R6(2));
  ASSERT_EQ(dc.lignes.size(), 1u);
  const kvp::Rect a = Boite(dc.lignes[0]);
  // The arc is a curve, so it is held to limits instead of exact points: within the 16 pixels of
  // the two letters, and close to their top at y = 30.
  EXPECT_GE(a.gauche, 0);
  EXPECT_LE(a.droite, 16);
  EXPECT_LE(a.haut, 26);  // the upper half, over the letters
  EXPECT_LE(a.bas, 31);
  dc.lignes.clear();
  EXPFORM(h(), Chaine("\\vec(AB)\\"), R6(0), R6(2));
  EXPECT_EQ(dc.lignes.size(), 3u);  // shaft and two barbs
}

TEST_F(Dessin, FondRenduEtPositionFinale) {
  // A mode set by the caller must survive the call.
  dc.FixeModeFond(kvp::ModeFond::Opaque);
  EXPFORM(h(), Chaine("a\\x\\bc"), R6(1), R6(1));
  EXPECT_EQ(dc.ModeDuFond(), kvp::ModeFond::Opaque);
  // The current position ends after the last character: column 1 plus the four characters a, x, b
  // and c is column 5, or x = 40. An empty text leaves it at the start.
  EXPECT_EQ(dc.PositionCourante(), (kvp::Point{8 * 5, 15}));
  EXPFORM(h(), Chaine(""), R6(3), R6(2));
  EXPECT_EQ(dc.PositionCourante(), (kvp::Point{24, 30}));
}

TEST_F(Dessin, CouleursDesFormulesEtDeLaProse) {
  kvf::Etat().IndiceCouleurTexte = 2;
  // The colour argument applies to the formula alone; the prose keeps colour 2 from the state,
  // which the call leaves as it was.
  EXPFORMTYPCOL(h(), Chaine("a\\x\\"), R6(0), R6(0), 0, 4);
  ASSERT_EQ(dc.textes.size(), 2u);
  EXPECT_EQ(dc.textes[0].couleur, kv::CouleurRGB(2));
  EXPECT_EQ(dc.textes[1].couleur, kv::CouleurRGB(4));
  EXPECT_EQ(COULEURTEXTE(), 2);
  dc.textes.clear();
  // Here prose and formula each get a colour and a type: 5 and 0 for the formula, 1 and 2 for the
  // prose, whose type 2 comes out bold.
  EXPFORMCOLEXPCOLTXTTYPEXPTYPTXT(h(), Chaine("a\\x\\"), R6(0), R6(0), 5, 1, 0, 2);
  ASSERT_EQ(dc.textes.size(), 2u);
  EXPECT_EQ(dc.textes[0].couleur, kv::CouleurRGB(1));
  EXPECT_EQ(dc.textes[0].police.graisse, 700);
  EXPECT_EQ(dc.textes[1].couleur, kv::CouleurRGB(5));
  EXPECT_EQ(COULEURTEXTE(), 1);  // the prose colour stays in the state
}

TEST_F(Dessin, Rectangles) {
  // Width 0 still draws a line one pixel wide.
  DESSINERECTANGLE(h(), R6(10), R6(10), R6(20.5), R6(30), 0, 4);
  ASSERT_EQ(dc.lignes.size(), 1u);
  EXPECT_EQ(dc.lignes[0].largeur, 1);
  EXPECT_EQ(dc.lignes[0].couleur, kv::CouleurRGB(4));
  EXPECT_EQ(Boite(dc.lignes[0]).droite, 20);  // 20.5 rounds to 21, outline to 20
  EXPECT_EQ(dc.PlumeSelectionnee(), kvp::ObjetStock(kvp::Stock::PlumeNoire));
  EXPECT_EQ(dc.BrosseSelectionnee(), kvp::ObjetStock(kvp::Stock::BrosseNulle));
  dc.lignes.clear();
  // Both ends round to (5, 5), and a segment without length draws nothing, even at width 3.
  DESSINESEGMENT(h(), R6(5), R6(5), R6(5.2), R6(4.9), 3, 0);
  EXPECT_TRUE(dc.lignes.empty());
  DESSINEPAVE(h(), R6(0), R6(0), R6(10), R6(10), 2);
  EXPECT_EQ(dc.surfaces.size(), 1u);
  EXPECT_TRUE(dc.lignes.empty());
  EXPECT_EQ(dc.ModeDuFond(), kvp::ModeFond::Opaque);
  EXPECT_EQ(dc.CouleurFond(), kvp::Rgb(255, 255, 255));
  EXPECT_EQ(dc.BrosseSelectionnee(), kvp::ObjetStock(kvp::Stock::BrosseNulle));
}

TEST_F(Dessin, ChaineEncadree) {
  ENCADRECHAINE(h(), Chaine("abc"), R6(2), R6(1), 1);
  EXPECT_EQ(dc.Positions(), (Positions{"a@16,15", "b@24,15", "c@32,15"}));
  ASSERT_EQ(dc.lignes.size(), 1u);
  // The frame keeps half a cell around the text on each side: 4 pixels left and right of 16 to 40,
  // and 7.5 above 15 and below 30, rounded to 8 and 38.
  EXPECT_EQ(Boite(dc.lignes[0]), (kvp::Rect{12, 8, 43, 37}));  // (12, 8)-(44, 38)
}

TEST_F(Dessin, TexteStyleSurPave) {
  EMESSSTYLEPAVE(h(), Chaine("abcde$$abc"), R6(0), R6(0), R6(100), R6(60), 0, 14, 0);
  ASSERT_FALSE(dc.textes.empty());
  // The text is centred as one block, as wide as its longest row: (100 - 5 * 8) / 2 = 30 and (60 -
  // 2 * 15) / 2 = 15. The shorter second row starts at the same left edge and is not centred by
  // itself.
  EXPECT_EQ(dc.textes[0].coin, (kvp::Point{30, 15}));
  EXPECT_EQ(dc.textes[5].coin, (kvp::Point{30, 30}));
  EXPECT_EQ(dc.surfaces.size(), 1u);
  dc.textes.clear();
  EMESSSTYLEPAVE(h(), Chaine("abc"), R6(0), R6(0), R6(10), R6(15), 0, 14, 0);
  EXPECT_EQ(dc.textes[0].coin, (kvp::Point{-7, 0}));  // narrower than the text
  dc.textes.clear();
  EMESSSTYLEPAVE(h(), Chaine("$Sab"), R6(0), R6(0), R6(100), R6(60), 0, 14, 0);
  // The style code adds no width to the centring: (100 - 2 * 8) / 2 = 42.
  EXPECT_EQ(dc.textes[0].coin, (kvp::Point{42, 21}));  // underlined: one pixel up
  dc.textes.clear();
  EMESSSTYLEPAVE(h(), Chaine(""), R6(0), R6(0), R6(100), R6(60), 0, 14, 0);
  EXPECT_TRUE(dc.textes.empty());
  // An empty text still paints its background. The surfaces are not cleared in this test, so all
  // four calls are counted.
  EXPECT_EQ(dc.surfaces.size(), 4u);
  EXPECT_EQ(dc.ModeDuFond(), kvp::ModeFond::Opaque);
}

TEST_F(Dessin, Accolade) {
  ACCOLADE(h(), R6(0), R6(0), R6(16), 0);
  ASSERT_EQ(dc.lignes.size(), 1u);
  const auto& p = dc.lignes[0].points;
  ASSERT_EQ(p.size(), 11u);
  EXPECT_EQ(p[0], (kvp::Point{15, 0}));
  EXPECT_EQ(p[1], (kvp::Point{0, 30}));
  // The sixth of the eleven points is the middle of the brace: rows 0 to 16 cover 240 pixels, and
  // half of that is 120.
  EXPECT_EQ(p[5], (kvp::Point{0, 120}));
  EXPECT_EQ(p[10], (kvp::Point{15, 240}));
}

TEST_F(Dessin, FormulesEncadreesEtSurPave) {
  EXPFORMCADRE(h(), Chaine("ab"), R6(1), R6(1), 4);
  ASSERT_EQ(dc.lignes.size(), 1u);
  EXPECT_EQ(Boite(dc.lignes[0]), (kvp::Rect{4, 8, 27, 37}));  // (4, 8)-(28, 38)
  EXPECT_EQ(dc.Positions(), (Positions{"a@8,15", "b@16,15"}));
  dc.lignes.clear();
  dc.textes.clear();
  // A formula rising above its row: the frame rises with it.
  EXPFORMROUNDCADREPAVE(h(), Chaine("\\a/b\\"), R6(1), R6(1), 4, 14);
  EXPECT_EQ(dc.surfaces.size(), 1u);
  ASSERT_FALSE(dc.lignes.empty());
  // The fraction bar is recorded as a line too, so the frame is found as the last one and must be
  // drawn after the formula.
  const kvp::Rect c = Boite(dc.lignes.back());
  EXPECT_EQ(c.haut, -2);  // 7.5 - 9 rounds away from zero
  EXPECT_EQ(c.bas, 23 + 25 - 1);
  EXPECT_EQ(dc.ModeDuFond(), kvp::ModeFond::Opaque);
}

// About thirty typical formulas on one sheet, to look at.
TEST(PlancheDeFormules, PNG) {
  const char* formules[] = {
      "\\a/b\\",         "\\x^2+y^2=r^2\\",      "\\x_1+x_2\\",
      "\\(a+b)/(c+d)\\", "\\rac(x^2+1)\\",       "\\root(3,x)\\",
      "\\abs(x-1)\\",    "\\norm(vec(AB))\\",    "\\sin(a+b)\\",
      "\\exp(x)\\",      "\\ln 2\\",             "\\2*3\\",
      "\\a*(b+c)\\",     "\\-(a+b)\\",           "\\(a/b+1)*c\\",
      "\\sigma(k=1,n,k^2)\\", "\\prod(k=1,n,k)\\", "\\lim(x,0,sin(x)/x)\\",
      "\\integrale(0,1,x^2,x)\\", "\\integrale(,,,)\\", "\\cnp(n,p)\\",
      "\\anp(n/2,p)\\",  "\\x<=y et y<>z\\",     "\\vec(AB)+vec(BC)\\",
      "\\2*vec(u)\\",    "\\bar(z)\\",           "\\hat(ABC);s:ABC\\",
      "\\angle(u,v)\\",  "\\f'(x)+f''(x);f:f',f'';s:x\\", "\\3!\\",
      "$gGras$N et \\pi\\ ~a~b",  "\\(x^2+1)/(x^2-1)\\",
  };
  kvp::ContexteImage image(640, 1200);
  // This test has no fixture to reset the shared font state, so it sets size and type itself.
  SETFONTTAILLEETTYPE(0, 0);
  double y = 2;
  int colonne = 0;
  for (const char* f : formules) {
    // Two columns of 40 cells fill the 640 pixels. The 32 formulas take 16 lines, 4.5 rows apart;
    // the last starts at 2 + 15 * 4.5 = 69.5 rows, about 1042 pixels, within the 1200 of the
    // image.
    EXPFORM(image.Poignee(), Chaine(f), R6(2 + 40 * colonne), R6(y));
    if (++colonne == 2) {
      colonne = 0;
      y += 4.5;
    }
  }
  const std::string chemin = std::string(KV_SORTIE_TESTS) + "/formules.png";
  ASSERT_TRUE(image.Image().save(QString::fromStdString(chemin)));
  // Samples every second pixel in both directions and counts those that are not white. This shows
  // that something was drawn; whether it looks right is judged by eye from the PNG.
  int encre = 0;
  for (int yy = 0; yy < 1200; yy += 2)
    for (int xx = 0; xx < 640; xx += 2) encre += image.Pixel(xx, yy) != kvp::Rgb(255, 255, 255);
  EXPECT_GT(encre, 500);
}

}  // namespace
