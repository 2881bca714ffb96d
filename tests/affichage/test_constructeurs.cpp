// Drawing-record builders: what is drawn, what is out of view, and the
// records of every kind.
#include <gtest/gtest.h>

#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "display/constructeurs.h"
#include "tests/affichage/figure_affichage.h"

namespace kv {
namespace {

using test::FigureAffichage;

// Every kind of drawn object, with its points placed in the window.
struct FigureComplete : FigureAffichage {
  // The sentences create the objects first, and the points are moved afterwards. PlaceAuPixel
  // rebuilds the record of the moved point alone, so the loop recomputes the objects that depend
  // on A, B and C before the final redraw.
  FigureComplete() {
    Construit({"A point libre", "B point libre", "C point libre", "Segment [AB]", "d droite (BC)",
               "Demi-droite [AC)", "C1 cercle de centre A passant par B",
               "Ar demi-cercle d'origine B et d'extrémité C",
               "R rectangle de diagonale [AB]", "K cadre de diagonale [AC]", "Po polygone ABC",
               "Hp demi-plan d'inéquation X+Y<1 dans le repère Vara",
               "G courbe définie par Y=sin(X), X décrivant [-3,3] (100 points, repère Vara)",
               "Rp repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
               "e droite munie du repère (A,vec(A,B)) graduation 1", "r réel libre de [0,1]",
               "Af affichage du scalaire r (2 décimales)", "Hauteur de la zone des affichages: 60"});
    PlaceAuPixel("A", 200, 150);
    PlaceAuPixel("B", 260, 170);
    PlaceAuPixel("C", 220, 100);
    for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i) CalculeObjet(*f, uint8_t(i));
    // Object 4 needs this style for the next test, which expects a Repere record for it.
    AppliqueStyle(41, f->Objets[4].Style, 0);
    REDESSINEBRUTAL(*f);
  }
};

// One object per kind of sentence, with the record kind it must produce. Segments, lines and
// half-lines share one kind, and so do polygons and half-planes.
TEST(Constructeurs, UnEnregistrementParNature) {
  FigureComplete e;
  const std::pair<const char*, NatureDessin> cas[] = {
      {"A", NatureDessin::Point},   {"AB", NatureDessin::Ligne},     {"d", NatureDessin::Ligne},
      {"AC", NatureDessin::Ligne},  {"C1", NatureDessin::Cercle},    {"Ar", NatureDessin::Arc},
      {"R", NatureDessin::Rectangle}, {"K", NatureDessin::Rectangle}, {"Po", NatureDessin::Polygone},
      {"Hp", NatureDessin::Polygone}, {"G", NatureDessin::Courbe},   {"Rp", NatureDessin::Repere},
      {"e", NatureDessin::Axe},     {"Af", NatureDessin::Affichage}};
  for (auto [nom, n] : cas) {
    const Dessin* d = e.EnregistrementDe(nom);
    // Stops the test before a missing record is dereferenced.
    ASSERT_NE(d, nullptr) << nom;
    EXPECT_EQ(d->Nature, n) << nom;
    EXPECT_EQ(d->Style, e.D(nom).Style) << nom;
  }
  ASSERT_NE(DessinDe(*e.f, 4), nullptr);
  EXPECT_EQ(DessinDe(*e.f, 4)->Nature, NatureDessin::Repere);
  EXPECT_EQ(e.EnregistrementDe<DessinPolygone>("Po")->NombreSommets, 3);
  // At 30 pixels per unit the window shows x within 6.67 and y within 5. The line X+Y=1 leaves
  // through the top at x = -4 and the bottom at x = 6, so the kept side has two window corners and
  // two crossings.
  EXPECT_EQ(e.EnregistrementDe<DessinPolygone>("Hp")->NombreSommets, 4);
  EXPECT_EQ(e.EnregistrementDe<DessinCourbe>("G")->NombrePointsDessin, e.D("G").NombrePoints);
  const DessinPoint& a = *e.EnregistrementDe<DessinPoint>("A");
  EXPECT_EQ(a.X, 200);
  EXPECT_EQ(a.Y, 150);
  EXPECT_EQ(a.Etiquette.vue(), "A");
  EXPECT_EQ(a.EtiquetteTexte, 0);
}

// The far edges are inclusive: in a 400-pixel window x = 400 is still drawn and 401 is not. On the
// near side 0 is drawn and -1 is not.
TEST(Constructeurs, PointSurLesBordsDeLaFenetre) {
  const struct { int l, h; } fenetres[] = {{400, 300}, {300, 400}, {250, 250}};
  for (auto w : fenetres) {
    FigureAffichage e(w.l, w.h);
    e.Construit({"A point libre"});
    const struct { double x, y; bool dessine; } cas[] = {
        {double(w.l), 10, true}, {w.l + 1.0, 10, false}, {10, double(w.h), true},
        {10, w.h + 1.0, false},  {0, 0, true},           {-1, 10, false}, {10, -1, false}};
    for (auto c : cas) {
      e.PlaceAuPixel("A", c.x, c.y);
      EXPECT_EQ(e.EnregistrementDe("A") != nullptr, c.dessine) << w.l << "x" << w.h << " " << c.x << "," << c.y;
    }
  }
}

// A point has a record as long as its mark or its name is to be drawn, and none when it is
// invalid. Records do not follow a changed flag or style by themselves, so CalculeDessinObjet is
// called after each change.
TEST(Constructeurs, PointsNonDessines) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "T affichage du texte: val(1/0)"});
  e.PlaceAuPixel("A", 100, 100);
  ASSERT_NE(e.EnregistrementDe("A"), nullptr);
  e.D("A").NonValide = 1;
  CalculeDessinObjet(*e.f, e.Objet("A"));
  EXPECT_EQ(e.EnregistrementDe("A"), nullptr) << "invalid point";
  e.D("A").NonValide = 0;
  AppliqueStyle(16, e.D("A").Style, 0);  // no mark
  ASSERT_FALSE(AUneMarque(e.D("A").Style));
  CalculeDessinObjet(*e.f, e.Objet("A"));
  EXPECT_NE(e.EnregistrementDe("A"), nullptr) << "its name is drawn";
  e.f->NomsPointsAffiches = 0;
  CalculeDessinObjet(*e.f, e.Objet("A"));
  EXPECT_EQ(e.EnregistrementDe("A"), nullptr) << "no mark, names hidden";
  EXPECT_EQ(e.EnregistrementDe("T"), nullptr) << "failed val(";
}

// Unlike an invalid point, an invalid display keeps its record and shows "*" in place of its
// value.
TEST(Constructeurs, AffichageNonValideDessine) {
  FigureAffichage e;
  e.Construit({"r réel libre de [0,1]", "Af affichage du scalaire r (2 décimales)",
               "Hauteur de la zone des affichages: 40"});
  e.D("Af").NonValide = 1;
  CalculeDessinObjet(*e.f, e.Objet("Af"));
  const auto* d = e.EnregistrementDe<DessinAffichage>("Af");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Texte.vue().substr(d->Texte.size() - 3), ": *");
  EXPECT_GT(d->LargeurTexte, 0);
  EXPECT_GT(d->HauteurTexte, 0);
  // Position clamps: right edge, band bottom, top.
  const struct { double x, y; int X, Y; } cas[] = {
      {390, 10, 350, 10}, {-5, 100, 0, 26}, {10, 0, 10, 2}};
  for (auto c : cas) {
    // A display is pushed back inside its band: x = 390 becomes 350, x = -5 becomes 0, y = 100
    // becomes 26 in the band of 40 pixels, and y = 0 becomes 2.
    e.Valeur("Af", 1) = Reel(c.x), e.Valeur("Af", 2) = Reel(c.y);
    CalculeDessinObjet(*e.f, e.Objet("Af"));
    EXPECT_EQ(e.EnregistrementDe<DessinAffichage>("Af")->X, c.X) << c.x;
    EXPECT_EQ(e.EnregistrementDe<DessinAffichage>("Af")->Y, c.Y) << c.y;
  }
}

TEST(Constructeurs, CercleJusquADixMillePixels) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "C1 cercle de centre A passant par B",
               "Ar arc d'origine A et d'extrémité B sur un cercle de centre A"});
  const int c = e.Objet("C1");
  // Dividing by the scale turns 10000 pixels into world units. At 30 pixels per unit the added
  // 0.001 is 0.03 pixel, enough to cross the limit, so the limit itself is inclusive.
  const Reel r = Reel(10000) / e.f->EchelleEcran;
  e.Valeur("C1", 3) = r;
  CalculeDessinObjet(*e.f, c);
  EXPECT_NE(e.EnregistrementDe("C1"), nullptr);
  e.Valeur("C1", 3) = r + Reel(0.001);
  CalculeDessinObjet(*e.f, c);
  EXPECT_EQ(e.EnregistrementDe("C1"), nullptr);
  // An arc whose ends round to one pixel.
  const int a = e.Objet("Ar");
  // Value 3 is the radius; 6 and 7 are the first end, 8 and 9 the second. 100.3 and 99.8 both
  // round to 100, the pixel of the first end; moving x to 101 separates the ends and the arc comes
  // back.
  e.Valeur("Ar", 3) = Reel(1);
  e.Valeur("Ar", 6) = MondeX(*e.f, Reel(100)), e.Valeur("Ar", 7) = MondeY(*e.f, Reel(100));
  e.Valeur("Ar", 8) = MondeX(*e.f, Reel(100.3)), e.Valeur("Ar", 9) = MondeY(*e.f, Reel(99.8));
  CalculeDessinObjet(*e.f, a);
  EXPECT_EQ(e.EnregistrementDe("Ar"), nullptr);
  e.Valeur("Ar", 8) = MondeX(*e.f, Reel(101));
  CalculeDessinObjet(*e.f, a);
  EXPECT_NE(e.EnregistrementDe("Ar"), nullptr);
}

// The first segment runs exactly through the lower left corner and the second touches the left
// edge from outside: neither is drawn. The third also starts on an edge, the top one, but is
// drawn, so the edges are not treated alike.
TEST(Constructeurs, SegmentsEtDroitesHorsVue) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "Segment [AB]"});
  const int s = e.Objet("AB");
  const Reel xmin = e.f->Valeurs[7], xmax = e.f->Valeurs[8], ymin = e.f->Valeurs[9], ymax = e.f->Valeurs[10];
  const struct { Reel ax, ay, bx, by; bool dessine; } cas[] = {
      {xmin - Reel(1), ymin + Reel(1), xmin + Reel(1), ymin - Reel(1), false},  // touches a corner only
      {xmin, Reel(0), xmin - Reel(3), Reel(1), false},    // leaves the left edge leftwards
      {Reel(0), ymax, Reel(0.5), ymax + Reel(3), true},   // leaves the top edge upwards
      {xmin - Reel(1), Reel(0), xmax + Reel(1), Reel(0), true}};
  for (auto c : cas) {
    e.Valeur("A", 1) = c.ax, e.Valeur("A", 2) = c.ay, e.Valeur("B", 1) = c.bx, e.Valeur("B", 2) = c.by;
    CalculeDessinObjet(*e.f, s);
    EXPECT_EQ(e.EnregistrementDe("AB") != nullptr, c.dessine) << c.ax.d() << "," << c.ay.d();
  }
  // The record now belongs to the last case, a segment one unit too long on each side: its ends
  // are cut to the window, 0 and 400.
  const DessinLigne& l = *e.EnregistrementDe<DessinLigne>("AB");
  EXPECT_EQ(l.X1, 0);
  EXPECT_EQ(l.X2, 400);
}

TEST(Constructeurs, GraduationsDuRepere) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "C point libre",
               "Rp repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)"});
  const int rp = e.Objet("Rp");
  // Unit vectors of one world unit from the centre; x range -3..3, y -2..2.
  e.Valeur("Rp", 1) = Reel(0), e.Valeur("Rp", 2) = Reel(0);
  // Values 3 to 6 are the two unit vectors, 7 to 10 the ranges of x and y, 11 and 12 the
  // graduation steps.
  e.Valeur("Rp", 3) = Reel(1), e.Valeur("Rp", 4) = Reel(0);
  e.Valeur("Rp", 5) = Reel(0), e.Valeur("Rp", 6) = Reel(1);
  e.Valeur("Rp", 7) = Reel(-3), e.Valeur("Rp", 8) = Reel(3);
  e.Valeur("Rp", 9) = Reel(-2), e.Valeur("Rp", 10) = Reel(2);
  e.Valeur("Rp", 11) = Reel(1), e.Valeur("Rp", 12) = Reel(1);
  e.D("Rp").Style &= uint16_t(~(StyleBit10 | StyleNomCache));
  e.D("Rp").Style |= StyleRempli;  // numeric labels
  CalculeDessinObjet(*e.f, rp);
  const DessinRepere* d = e.EnregistrementDe<DessinRepere>("Rp");
  ASSERT_NE(d, nullptr);
  // Steps of 1 over -3..3 without 0 give 6 ticks and over -2..2 give 4; the 10 numbers are their
  // sum.
  EXPECT_EQ(d->NombreGraduationsX, 6);
  EXPECT_EQ(d->NombreGraduationsY, 4);
  EXPECT_EQ(d->VecteurGraduationY, (PointDessin{4, 0})) << "a 4-pixel tick";
  EXPECT_EQ(d->NombreNumeros, 10) << "graduation values of both axes, 0 left out";
  // More than 100 steps on one side: axes and labels, no graduation.
  e.Valeur("Rp", 11) = Reel(0.01);
  CalculeDessinObjet(*e.f, rp);
  d = e.EnregistrementDe<DessinRepere>("Rp");
  EXPECT_EQ(d->NombreGraduationsX, 0);
  EXPECT_EQ(d->NombreGraduationsY, 0);
  EXPECT_EQ(d->NombreNumeros, 10);
  // A zero-length x axis gives no tick on the y axis.
  e.Valeur("Rp", 11) = Reel(1);
  e.Valeur("Rp", 7) = Reel(0), e.Valeur("Rp", 8) = Reel(0);
  CalculeDessinObjet(*e.f, rp);
  EXPECT_EQ(e.EnregistrementDe<DessinRepere>("Rp")->NombreGraduationsY, 0);
}

TEST(Constructeurs, GraduationsDeLAxe) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "e droite munie du repère (A,vec(A,B)) graduation 1"});
  const int ax = e.Objet("e");
  e.D("e").Style &= uint16_t(~StyleBit10);
  // Places the axis with its origin at (ox, 0), direction (1, 0) and the given step, then fetches
  // the record again, because a rebuild may replace it.
  const auto construit = [&](double ox, double pas) {
    e.Valeur("e", 1) = Reel(ox), e.Valeur("e", 2) = Reel(0);
    e.Valeur("e", 5) = Reel(1), e.Valeur("e", 6) = Reel(0);
    e.Valeur("e", 7) = Reel(pas);
    CalculeDessinObjet(*e.f, ax);
    return e.EnregistrementDe<DessinAxe>("e");
  };
  const DessinAxe* d = construit(0, 1);  // visible x: -6.67 .. 6.67
  EXPECT_EQ(d->CodeNumero, 2);
  EXPECT_EQ(d->Graduations[0], (PointDessin{200, 150})) << "origin first";
  // The whole values from -6 to 6 fall inside the window: 13 graduations with the origin.
  EXPECT_EQ(d->NombreGraduations, 13);
  EXPECT_GT(d->NombreNumeros, 0);
  EXPECT_EQ(d->X1, 0);
  EXPECT_EQ(d->X2, 400);
  d = construit(20, 1);  // origin outside the window: t from -26.7 to -13.3
  // Counting starts next to the origin even though that part is out of view: t = -1 to -26 gives
  // 26 graduations. The first is at world x = 19, pixel 200 + 19 * 30 = 770, beyond the 400-pixel
  // window.
  EXPECT_EQ(d->NombreGraduations, 26) << "no graduation at the origin";
  EXPECT_EQ(d->Graduations[0].X, 200 + 19 * 30) << "O - 1·s first";
  d = construit(0, 0);
  EXPECT_EQ(d->NombreGraduations, 0) << "graduation 0";
  EXPECT_GT(d->NombreNumeros, 0) << "labels kept";
}

TEST(Constructeurs, CourbesEtPolygonesBornes) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "C point libre", "Po polygone ABC",
               "G courbe définie par Y=sin(X), X décrivant [-3,3] (100 points, repère Vara)"});
  const int g = e.Objet("G");
  // Value 2 of the curve sets how many points are drawn, held between 0 and the 100 points of the
  // curve: 5000 gives 100 and -3 gives 0.
  const struct { double v2; int attendu; } cas[] = {{50, 50}, {5000, 100}, {-3, 0}};
  for (auto c : cas) {
    e.Valeur("G", 2) = Reel(c.v2);
    CalculeDessinObjet(*e.f, g);
    EXPECT_EQ(e.EnregistrementDe<DessinCourbe>("G")->NombrePointsDessin, c.attendu) << c.v2;
  }
  // The vertex count follows NombrePoints, even below three.
  e.D("Po").NombrePoints = 2;
  CalculeDessinObjet(*e.f, e.Objet("Po"));
  EXPECT_EQ(e.EnregistrementDe<DessinPolygone>("Po")->NombreSommets, 2);
}

// A direction with dx = 0 gives 1, the null vector included, and dy = 0 gives 2. For slanted ones
// the larger component picks the pair, 3 and 4 for x or 5 and 6 for y, and the second code of a
// pair is for opposite signs.
TEST(Constructeurs, CodePositionGraduation) {
  const struct { double dx, dy; int code; } cas[] = {
      {0, 1, 1}, {1, 0, 2}, {2, 1, 3}, {2, -1, 4}, {1, 2, 5}, {-1, 2, 6}, {0, 0, 1}};
  for (auto c : cas) EXPECT_EQ(CodePositionGraduation(Reel(c.dx), Reel(c.dy)), c.code) << c.dx << "," << c.dy;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A rebuilt display keeps its measures while its text and the thick-lines
// mode stay, and is measured again when either changes.
TEST(Constructeurs, MesureDesAffichagesReprise) {
  // The width goes from 24 to 78 and back to 24. The last step matters: measures taken in thick
  // mode must not be reused once the mode is off.
  FigureAffichage e;
  e.Construit({"T affichage du texte: abc", "Hauteur de la zone des affichages: 60"});
  const int t = e.Objet("T");
  const int16_t largeur = e.EnregistrementDe<DessinAffichage>("T")->LargeurTexte;
  EXPECT_EQ(largeur, 24);
  CalculeDessinObjet(*e.f, t);
  EXPECT_EQ(e.EnregistrementDe<DessinAffichage>("T")->LargeurTexte, largeur);
  e.f->AffichageEnGros = 1;
  CalculeDessinObjet(*e.f, t);
  EXPECT_EQ(e.EnregistrementDe<DessinAffichage>("T")->LargeurTexte, 78) << "24 x 26 / 8";
  e.f->AffichageEnGros = 0;
  CalculeDessinObjet(*e.f, t);
  EXPECT_EQ(e.EnregistrementDe<DessinAffichage>("T")->LargeurTexte, largeur);
}

}  // namespace
}  // namespace kv
