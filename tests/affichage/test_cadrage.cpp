// World-to-window mapping: window sizes, pan, zoom, the initial framing and
// the edges of the double frame.
#include <gtest/gtest.h>

#include "core/vue/transformation.h"
#include "display/cadrage.h"
#include "tests/affichage/figure_affichage.h"
#include "kvexport.h"

namespace kv {
namespace {

using test::FigureAffichage;
using test::W;

// The visible world rectangle agrees with the mapping's formulas.
void VerifieFenetreMonde(const Figure& f) {
  const Reel l(f.Largeur), h(f.Hauteur);
  // The base unit is the smaller side over 200, so 400 x 300 gives 300 / 200 = 1.5.
  const Reel u = (f.Largeur > f.Hauteur ? h : l) / Reel(200);
  EXPECT_EQ(f.UniteBase, u);
  EXPECT_EQ(f.EchelleEcran, f.FacteurZoom * u);
  // Valeurs 7 to 10 hold xmin, xmax, ymin and ymax. Pixel rows grow downwards, so the bottom row h
  // gives ymin and row 0 gives ymax.
  EXPECT_EQ(f.Valeurs[7], (Reel(0) - f.OrigineEcranX) / f.EchelleEcran);
  EXPECT_EQ(f.Valeurs[8], (l - f.OrigineEcranX) / f.EchelleEcran);
  EXPECT_EQ(f.Valeurs[9], (f.OrigineEcranY - h) / f.EchelleEcran);
  EXPECT_EQ(f.Valeurs[10], f.OrigineEcranY / f.EchelleEcran);
}

// Landscape, portrait and square windows: the first two share 1.5 because their smaller side is
// 300 in both.
TEST(Cadrage, UniteDeBaseSelonLaForme) {
  const struct { int l, h; double u; } cas[] = {{400, 300, 1.5}, {300, 400, 1.5}, {250, 250, 1.25}};
  for (auto c : cas) {
    FigureAffichage e(c.l, c.h);
    EXPECT_EQ(e.f->Largeur, c.l);
    EXPECT_EQ(e.f->UniteBase, Reel(c.u));
    VerifieFenetreMonde(*e.f);
  }
}

TEST(Cadrage, ChangeTailleEtNouveauCadre) {
  FigureAffichage e;
  e.Construit({"A point libre"});
  // The corner is away from the origin to show that the size alone counts: 210 - 10 by 120 - 20
  // makes a client area of 200 x 100.
  const KvRect r{10, 20, 210, 120};
  CHANGETAILLE(e.f, &r);
  EXPECT_EQ(kvp::RectangleClient(e.fenetre->Poignee()), (kvp::Rect{0, 0, 200, 100}));
  EXPECT_EQ(e.f->Largeur, 200);
  EXPECT_EQ(e.f->Hauteur, 100);
  EXPECT_EQ(e.f->AncienneTaille[0], 400);
  EXPECT_EQ(e.f->AncienneUniteBase, Reel(1.5));
  VerifieFenetreMonde(*e.f);
  ASSERT_NE(e.EnregistrementDe("A"), nullptr) << "rebuilt after the size change";
  // A negative side counts as 0: an empty client area changes nothing.
  const KvRect vide{0, 0, -5, 40};
  CHANGETAILLE(e.f, &vide);
  EXPECT_EQ(e.f->Largeur, 200);
  // The mapping follows the client size without rebuilding the records.
  kvp::FixeTailleClient(e.fenetre->Poignee(), 300, 300);
  // Getting the same record pointer and the same X afterwards shows that the record was neither
  // replaced nor recomputed, although the width went from 200 to 300.
  Dessin* avant = e.EnregistrementDe("A");
  const int16_t x = e.EnregistrementDe<DessinPoint>("A")->X;
  CALCULEAVECNOUVEAUCADRE(e.f);
  EXPECT_EQ(e.f->Largeur, 300);
  VerifieFenetreMonde(*e.f);
  EXPECT_EQ(e.EnregistrementDe("A"), avant);
  EXPECT_EQ(e.EnregistrementDe<DessinPoint>("A")->X, x);
  // Both calls must accept a null figure.
  CHANGETAILLE(nullptr, &r);
  CALCULEAVECNOUVEAUCADRE(nullptr);
}

// The 100 x 100 rectangle must be ignored here: the figure keeps 491 x 263.
TEST(Cadrage, FigureSansFenetreGardeSaTaille) {
  test::FigureEssai e(false);
  const KvRect r{0, 0, 100, 100};
  CHANGETAILLE(e.f, &r);
  EXPECT_EQ(e.f->Largeur, 491);
  EXPECT_EQ(e.f->Hauteur, 263);
}

// Zooming by a factor and then by its inverse must restore the zoom and both offsets. The
// comparison allows 1e-9 because the inverse is rounded.
TEST(Cadrage, ZoomAllerRetour) {
  FigureAffichage e;
  e.f->DecalageX = Reel(3);
  e.f->DecalageY = Reel(-7);
  const Reel k = e.f->FacteurZoom, x0 = e.f->DecalageX, y0 = e.f->DecalageY;
  ASSERT_TRUE(ZoomCadrage(*e.f, Reel(FacteurReduction)));
  ASSERT_TRUE(ZoomCadrage(*e.f, Reel(1) / Reel(FacteurReduction)));
  EXPECT_NEAR(e.f->FacteurZoom.d(), k.d(), 1e-9);
  EXPECT_NEAR(e.f->DecalageX.d(), x0.d(), 1e-9);
  EXPECT_NEAR(e.f->DecalageY.d(), y0.d(), 1e-9);
  EXPECT_EQ(e.f->Modifiee, 1);
  VerifieFenetreMonde(*e.f);
}

// Each of the two flags alone must block a change of framing, and a refused call returns false and
// leaves the offsets as they were.
TEST(Cadrage, RefusEnModeTraceOuCadrageInterdit) {
  FigureAffichage e;
  e.f->ModeTrace = 1;
  EXPECT_FALSE(DecaleCadrage(*e.f, Reel(PasDecalage), Reel(0)));
  EXPECT_FALSE(ZoomCadrage(*e.f, Reel(2)));
  EXPECT_EQ(e.f->DecalageX, Reel(0));
  e.f->ModeTrace = 0;
  e.f->CadrageInterdit = 1;
  EXPECT_FALSE(DecaleCadrage(*e.f, Reel(PasDecalage), Reel(0)));
  // Element 0 is the initial zoom. While framing is forbidden the return is ignored and the zoom
  // stays 20; once allowed, it becomes 5 and the offset goes back to 0.
  e.f->CadrageInitial[0] = Reel(5);
  RevientCadrageInitial(*e.f);
  EXPECT_EQ(e.f->FacteurZoom, Reel(20));
  e.f->CadrageInterdit = 0;
  ASSERT_TRUE(DecaleCadrage(*e.f, Reel(PasDecalage), Reel(0)));
  EXPECT_EQ(e.f->DecalageX, Reel(5));
  RevientCadrageInitial(*e.f);
  EXPECT_EQ(e.f->FacteurZoom, Reel(5));
  EXPECT_EQ(e.f->DecalageX, Reel(0));
}

TEST(Cadrage, PositionDeVara) {
  FigureAffichage e;
  e.Lignes({"Position de Vara: Xmin: -5, Xmax: 5, Ymax: 4"});
  VerifieFenetreMonde(*e.f);
  // Xmin and Xmax bound the central square of the 400 x 300 window.
  EXPECT_NEAR(e.f->Valeurs[7].d(), -20.0 / 3, 1e-6);
  EXPECT_NEAR(e.f->Valeurs[8].d(), 20.0 / 3, 1e-6);
  EXPECT_NEAR(e.f->Valeurs[9].d(), -6, 1e-6);
  EXPECT_NEAR(e.f->Valeurs[10].d(), 4, 1e-6);
}

TEST(Cadrage, BordsDuDoubleCadre) {
  FigureAffichage e;  // 400 x 300: the frame is 40..360 by 30..270
  // Edges are stored as fractions of the window: 380 / 400 = 0.95. As this passes the right edge
  // at 0.9, the old right edge becomes the left one.
  DeplaceBordDoubleCadre(*e.f, 380, 0, BordGauche);  // past the right edge: swapped
  EXPECT_EQ(e.f->DoubleCadre[0], Reel(0.9));
  EXPECT_EQ(e.f->DoubleCadre[2], Reel(0.95));
  EXPECT_EQ(e.f->Modifiee, 1);
  e.f->Modifiee = 0;
  // The bottom edge is at 270, so row 265 would leave 5 pixels. The refusal must also leave
  // Modifiee at 0.
  DeplaceBordDoubleCadre(*e.f, 0, 265, BordHaut);  // 5 pixels high: refused
  EXPECT_EQ(e.f->DoubleCadre[1], Reel(0.1));
  EXPECT_EQ(e.f->Modifiee, 0);
  DeplaceBordDoubleCadre(*e.f, 0, 1, BordHaut);  // kept 2 pixels from the edge
  EXPECT_EQ(e.f->DoubleCadre[1], Reel(0.01));
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(Cadrage, MemeTailleRedessineQuandMeme) {
  test::FigureAffichage e;
  e.Construit({"A point libre"});
  e.PlaceAuPixel("A", 100, 100);
  // A false X is planted in the record; finding 100 again after a call with an unchanged size
  // proves that the record was rebuilt.
  e.EnregistrementDe<DessinPoint>("A")->X = 7;
  NouvelleTailleFenetre(*e.f);
  EXPECT_EQ(e.f->AncienneTaille[0], 400);
  EXPECT_EQ(e.f->Largeur, 400);
  EXPECT_EQ(e.EnregistrementDe<DessinPoint>("A")->X, 100) << "every record rebuilt";
}

}  // namespace
}  // namespace kv
