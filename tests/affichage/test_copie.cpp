// The figure copied as a metafile picture, the page check of display texts
// and the printed page's mapping.
#include <gtest/gtest.h>

#include "core/vue/transformation.h"
#include "display/copie.h"
#include "display/dessins.h"
#include "display/peinture.h"
#include "display/repeint.h"
#include "kvexport.h"
#include "kvplateforme.h"
#include "platform/contexte.h"
#include "platform/pressepapiers.h"
#include "tests/affichage/figure_affichage.h"

namespace kv::test {
namespace {

// Checks a figure that leaves the screen, as a metafile on the clipboard or as a printed page, and
// the page check of its display texts. The copy tests read the picture back, check its extents and
// play it beside a screen painting; the print tests read the projection, the clip and single
// pixels of a page context. The scale, the print flags and the simulated clipboard failure are
// shared state, so the tests check that they come back to rest or reset them by hand.
struct Copie : FigureAffichage {
  Copie() {
    Construit({"A point libre", "B point libre", "Segment [AB]", "C1 cercle de centre A passant par B"});
    PlaceAuPixel("A", 150, 120);
    PlaceAuPixel("B", 250, 180);
    REDESSINEBRUTAL(*f);
  }
  void Options(const char* o, int mm) {
    f->OptionsCopie = o;
    f->LargeurCopie = uint16_t(mm);
  }
};

// Sizes are in hundredths of a millimetre. Screen size is 401 * 2540 / 96 = 10610. With CF the
// millimetres are the whole width: 100 gives 10000, and 10000 * 301 / 401 = 7506 high. With CU, 10
// mm stands for 30 pixels here: 401 / 30 * 1000 = 13367. At 400 mm the width stops at 30000 and
// the height follows in proportion, 22519.
TEST(CopieFigure, EtenduesHimetriques) {
  const struct {
    const char* options;
    int mm;
    bool ajustee;
    int l, h;
  } cas[] = {
      {"CF", 100, false, 10610, 7964},  // screen size: 401 x 301 pixels at 96 per inch
      {"CF", 100, true, 10000, 7506},
      {"CU", 10, true, 13367, 10033},
      {"CF", 400, true, 30000, 22519},  // both extents reduced together
      {"CF", 0, true, 10610, 7964},     // a width never set: the screen-size copy
  };
  for (const auto& c : cas) {
    Copie e;
    e.Options(c.options, c.mm);
    ImageCopiee im;
    ASSERT_TRUE(CopieFigure(*e.f, c.ajustee, &im));
    EXPECT_EQ(im.LargeurHimetrique, c.l) << c.options << c.mm;
    EXPECT_EQ(im.HauteurHimetrique, c.h) << c.options << c.mm;
    // A copy must not leave its context, scale or metafile flag behind, or the next painting would
    // start from them.
    EXPECT_EQ(e.f->ContexteDessin, 0u);
    EXPECT_EQ(EchelleActive, 0);
    EXPECT_EQ(e.f->Metafichier, 0);
    kvp::ImagePressePapiers collee;
    ASSERT_TRUE(kvp::CollerImage(collee));
    EXPECT_EQ(collee.largeurHimetrique, c.l);
  }
}

TEST(CopieFigure, JoueeUnPourUnEgaleLEcran) {
  Copie e;
  ImageCopiee im;
  ASSERT_TRUE(CopieFigure(*e.f, false, &im));
  EXPECT_EQ(im.OrigineX, 0);
  EXPECT_EQ(im.OrigineY, 0);
  EXPECT_EQ(im.EtendueX, 401);
  EXPECT_EQ(im.EtendueY, 301);
  kvp::ImagePressePapiers collee;
  ASSERT_TRUE(kvp::CollerImage(collee));
  EXPECT_EQ(collee.metafichier->EtendueFenetre(), (kvp::Point{401, 301}));
  kvp::ContexteImage ecran(400, 300), jouee(400, 300);
  RepeintFigure(*e.f, ecran.Poignee());
  // Equal window and viewport extents make one metafile unit one pixel, so the two images can be
  // compared exactly.
  jouee.FixeModeProjection(kvp::ModeProjection::Anisotrope);
  jouee.FixeEtendueVue(401, 301);
  collee.metafichier->Joue(jouee);
  EXPECT_EQ(jouee.Image(), ecran.Image());
  // On a black background the copy is white, with colour 0 black.
  e.f->FondBlanc = 0;
  PREPAREDESSIN(*e.f);
  ASSERT_TRUE(CopieFigure(*e.f, false, &im));
  ASSERT_TRUE(kvp::CollerImage(collee));
  kvp::ContexteImage noire(400, 300);
  noire.FixeModeProjection(kvp::ModeProjection::Anisotrope);
  noire.FixeEtendueVue(401, 301);
  collee.metafichier->Joue(noire);
  // ecran still holds the painting made while FondBlanc was 1, so equality shows that the copy is
  // on white although the figure is on black.
  EXPECT_EQ(noire.Image(), ecran.Image());
  EXPECT_EQ(e.f->FondBlanc, 0);
  e.f->FondBlanc = 1;
  RepeintFigure(*e.f, ecran.Poignee());
}

TEST(CopieFigure, PressePapiersIndisponibleSignale) {
  Copie e;
  kvp::SimuleEchecPressePapiers(true);
  ::COPIEFIGURE(e.f, 0);
  // The switch is global, so it goes off before the assertions: a failing ASSERT_EQ returns at
  // once and would leave it on for later tests.
  kvp::SimuleEchecPressePapiers(false);
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte, W("Le presse-papiers n'est pas disponible :\nl'image n'a pas été copiée."));
  EXPECT_EQ(e.f->ContexteDessin, 0u);
  EXPECT_EQ(e.f->Metafichier, 0);
}

TEST(Impression, PageDUnePrimanteDeRemplacement) {
  FigureAffichage e(400, 200);
  e.Construit({"A point libre", "B point libre", "Segment [AB]"});
  e.PlaceAuPixel("A", 100, 80);
  e.PlaceAuPixel("B", 300, 80);
  PREPAREDESSIN(*e.f);
  const uint16_t bande = e.f->HauteurAffichages;
  const uint8_t fond = e.f->FondBlanc;
  const uintptr_t page = KVP_CREECONTEXTEAPPAREIL(2550, 3300, 216, 279);
  ASSERT_NE(page, 0u);
  // Starts from a one-to-one mapping; the values read back below are those set by RepeintFigure.
  KVP_FIXEPROJECTION(page, 8, 400, 200, 400, 200);
  e.f->OptionsImpression = "CU";
  e.f->LargeurImpression = 10;
  e.f->Impression = 1;
  RepeintFigure(*e.f, page);
  int32_t v[8], r[4];
  KVP_LITPROJECTION(page, v);
  // 10 mm is 10 * 2550 / 216 = 118.06 device pixels, and the picture is twenty of these wide:
  // 2361. The logical window is a third of that, 787 x 394, and the origin (128, 165) is 5% of the
  // page's 2550 x 3300.
  EXPECT_EQ(v[2], 787);
  EXPECT_EQ(v[3], 394);
  EXPECT_EQ(v[4], 128);
  EXPECT_EQ(v[5], 165);
  EXPECT_EQ(v[6], 2361);
  EXPECT_EQ(v[7], 1181);
  ASSERT_EQ(KVP_LITCOUPE(page, r), 1);
  EXPECT_EQ(r[0], 128);
  EXPECT_EQ(r[1], 165);
  EXPECT_EQ(r[2], 2489);
  EXPECT_EQ(r[3], 1346);
  // The segment (100, 80)-(300, 80) lands on device row 636 from x 719.
  EXPECT_NE(KVP_PIXEL(page, 719, 636), 0xFFFFFFu);
  EXPECT_NE(KVP_PIXEL(page, 1000, 636), 0xFFFFFFu);
  EXPECT_EQ(KVP_PIXEL(page, 1950, 636), 0xFFFFFFu);
  EXPECT_EQ(KVP_PIXEL(page, 1000, 630), 0xFFFFFFu);
  EXPECT_EQ(e.f->Impression, 0);
  EXPECT_EQ(e.f->NoirEtBlanc, 0);
  EXPECT_EQ(EchelleActive, 0);
  EXPECT_EQ(e.f->HauteurAffichages, bande);
  EXPECT_EQ(e.f->FondBlanc, fond);
  KVP_DETRUITCONTEXTE(page);
}

TEST(Impression, FacteurSansLargeurPhysique) {
  FigureAffichage e(400, 200);
  EXPECT_EQ(FacteurPage(*e.f, 'F', 100, 2550, 0, 401), Reel(1));
  EXPECT_EQ(FacteurPage(*e.f, 'F', 0, 2550, 216, 401), Reel(1));
}

struct Affichages : FigureAffichage {
  Affichages() {
    Construit({"r réel libre de [0,1]", "A1 affichage du scalaire r (2 décimales)",
               "A2 affichage du scalaire r (2 décimales)", "Hauteur de la zone des affichages: 80"});
  }
  // Hides the inherited D, which gives the object's descriptor: here the drawing record is wanted,
  // because the tests move a text by writing its X and Y.
  DessinAffichage& D(const char* n) { return *EnregistrementDe<DessinAffichage>(n); }
  uint8_t Verifie() {
    const uintptr_t page = KVP_CREECONTEXTEAPPAREIL(2550, 3300, 216, 279);
    const uint8_t r = PBAVECAFFICHAGES(page, f);
    KVP_DETRUITCONTEXTE(page);
    return r;
  }
};

TEST(PbAvecAffichages, ChevauchementsEtBande) {
  Affichages e;
  e.D("A1").X = 10, e.D("A1").Y = 5;
  const int w = e.D("A1").LargeurTexte;
  // 1 reports overlapping texts, 2 a text too near the band's line, 0 neither. A text is 15 high,
  // so the one at 5 ends on row 19, and starting there still counts as touching. At 66 the bottom
  // is 66 + 15 = 81, past the band's height of 80.
  const struct {
    int x, y;
    uint8_t attendu;
  } cas[] = {
      {10, 5, 1},             // the same place
      {10 + w, 5, 0},         // touching along an edge
      {10, 5 + 15 - 1, 0},    // below, touching
      {10, 80 - 15 + 1, 2},   // within one cell of the line
      {200, 40, 0},
  };
  for (const auto& c : cas) {
    e.D("A2").X = int16_t(c.x), e.D("A2").Y = int16_t(c.y);
    EXPECT_EQ(e.Verifie(), c.attendu) << c.x << "," << c.y;
    EXPECT_EQ(EchelleActive, 0);
  }
  // One display only: no check at all.
  e.Cache("A2");
  e.D("A1").Y = 79;
  EXPECT_EQ(e.Verifie(), 0);
}

}  // namespace
}  // namespace kv::test
