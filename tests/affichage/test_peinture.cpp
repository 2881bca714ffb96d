// Painting whole figures: layer order, background and band, colours, clip
// rectangles of limited objects, the step-by-step replay, and the screen
// roads (the off-screen bitmap onto the window, a figure without window).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "common/utilitaires.h"
#include "core/calcul/calcul.h"
#include "core/vue/transformation.h"
#include "display/dessins.h"
#include "display/formes.h"
#include "display/peinture.h"
#include "display/primitives.h"
#include "display/repeint.h"
#include "kvexport.h"
#include "platform/contexte.h"
#include "tests/affichage/figure_affichage.h"

namespace kv::test {
namespace {

constexpr uint32_t Blanc = kvp::Rgb(255, 255, 255);
constexpr uint32_t Noir = 0;

void FixeCouleur(DescripteurObjet& o, int couleur) {
  o.Style = uint16_t((o.Style & ~StyleCouleur) | couleur);
}
void FixeMarque(DescripteurObjet& o, int genre) {
  o.Style = uint16_t((o.Style & ~(3u << 9)) | (unsigned(genre) << 9));
}

struct Peinte : FigureAffichage {
  kvp::ContexteImage image{400, 300};
  Peinte() : FigureAffichage(400, 300) {}
  void Peins() { RepeintFigure(*f, image.Poignee()); }
  uint32_t Pixel(int x, int y) const { return image.Pixel(x, y); }
  // Recomputes every object and rebuilds every record after points were
  // placed and styles changed by hand.
  void Reconstruit() {
    for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i) CalculeObjet(*f, uint8_t(i));
    PREPAREDESSIN(*f);
  }
};

TEST(PeintureFigure, PointAuDessusDUnPolygoneRempliFaitApres) {
  Peinte e;
  e.Construit({"D point libre", "A point libre", "B point libre", "C point libre", "Po polygone ABC"});
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 300, 100);
  e.PlaceAuPixel("C", 200, 250);
  e.PlaceAuPixel("D", 200, 150);
  e.D("Po").Style |= StyleRempli;
  FixeCouleur(e.D("Po"), 4);
  FixeCouleur(e.D("D"), 0);
  FixeMarque(e.D("D"), 3);
  e.Reconstruit();
  e.Peins();
  EXPECT_EQ(e.Pixel(200, 150), CouleurRGB(0));         // the point, over the fill
  EXPECT_EQ(e.Pixel(210, 130), CouleurRGB(4));         // the fill
  EXPECT_EQ(e.Pixel(20, 20), Blanc);                   // the background
}

TEST(PeintureFigure, TracesSousVaraEtVaraSousLesObjets) {
  Peinte e;
  e.Construit({"A point libre", "B point libre", "Segment [AB]"});
  e.f->Objets[4].Style &= uint16_t(~StyleCache);  // Vara shown
  FixeCouleur(e.f->Objets[4], 2);
  FixeCouleur(e.D("AB"), 4);
  e.Reconstruit();
  const auto* vara = static_cast<const DessinRepere*>(DessinDe(*e.f, 4));
  ASSERT_NE(vara, nullptr);
  // The x axis's row; the segment along it over part of its length.
  const int y = vara->Y1;
  e.PlaceAuPixel("A", 50, y);
  e.PlaceAuPixel("B", 150, y);
  e.Reconstruit();
  e.Peins();
  EXPECT_EQ(e.Pixel(100, y), CouleurRGB(4));  // the segment over the axis
  EXPECT_EQ(e.Pixel(250, y), CouleurRGB(2));  // the axis alone
}

TEST(PeintureFigure, BandeDesAffichagesEtLigneDeSeparation) {
  Peinte e;
  e.Construit({"r réel libre de [0,1]", "Af affichage du scalaire r (2 décimales)",
               "A point libre", "B point libre", "Segment [AB]",
               "Hauteur de la zone des affichages: 40"});
  const int h = e.f->HauteurAffichages;
  ASSERT_EQ(h, 40);
  // The segment crosses the band: it is cut at h + 2.
  e.PlaceAuPixel("A", 300, 5);
  e.PlaceAuPixel("B", 300, 100);
  e.Reconstruit();
  e.Peins();
  for (int x : {0, 200, 399}) {
    EXPECT_EQ(e.Pixel(x, h - 1), Noir) << x;
    EXPECT_EQ(e.Pixel(x, h), Blanc) << x;
    EXPECT_EQ(e.Pixel(x, h + 1), Noir) << x;
  }
  EXPECT_EQ(e.Pixel(300, h + 1), Noir);
  EXPECT_NE(e.Pixel(300, h + 3), Blanc);
  EXPECT_EQ(e.Pixel(300, 20), Blanc);  // nothing of the segment in the band
  // The display paints in the band, none of its pixels from the line down.
  const auto* af = e.EnregistrementDe<DessinAffichage>("Af");
  ASSERT_NE(af, nullptr);
  int encre = 0;
  for (int y = 0; y < h - 1; ++y)
    for (int x = 0; x < 400; ++x) encre += e.Pixel(x, y) != Blanc;
  EXPECT_GT(encre, 0);
  // Without band no display is painted.
  e.f->HauteurAffichages = 0;
  e.Reconstruit();
  e.Peins();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 250; ++x) ASSERT_EQ(e.Pixel(x, y), Blanc) << x << "," << y;
}

TEST(PeintureFigure, FondNoirEchangeNoirEtBlanc) {
  Peinte e;
  e.Construit({"A point libre", "B point libre", "Segment [AB]", "C point libre", "D point libre",
               "Segment [CD]"});
  e.PlaceAuPixel("A", 50, 100);
  e.PlaceAuPixel("B", 350, 100);
  e.PlaceAuPixel("C", 50, 200);
  e.PlaceAuPixel("D", 350, 200);
  FixeCouleur(e.D("AB"), 0);
  FixeCouleur(e.D("CD"), 15);
  e.f->FondBlanc = 0;
  e.Reconstruit();
  e.Peins();
  EXPECT_EQ(e.Pixel(5, 5), Noir);
  EXPECT_EQ(e.Pixel(200, 100), Blanc);
  EXPECT_EQ(e.Pixel(200, 200), Noir);
  e.f->FondBlanc = 1;
  e.Peins();
  EXPECT_EQ(e.Pixel(5, 5), Blanc);
  EXPECT_EQ(e.Pixel(200, 100), Noir);
}

TEST(PeintureFigure, ObjetLimiteParUnCadreInvalideAbsent) {
  Peinte e;
  e.Construit({"A point libre", "B point libre", "K cadre de diagonale [AB]", "C point libre",
               "D point libre", "Segment [CD]"});
  e.D("CD").CadreLimite = uint8_t(e.Objet("K"));
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 300, 200);
  e.PlaceAuPixel("C", 20, 150);
  e.PlaceAuPixel("D", 380, 150);
  e.Reconstruit();
  e.Peins();
  EXPECT_NE(e.Pixel(200, 150), Blanc);  // inside the frame
  EXPECT_EQ(e.Pixel(50, 150), Blanc);   // cut by it
  e.D("K").NonValide = 1;
  PREPAREDESSIN(*e.f);
  e.Peins();
  EXPECT_EQ(e.Pixel(200, 150), Blanc);
}

TEST(PeintureFigure, RejeuPasAPasNePeintRienAuDelaDuCurseur) {
  Peinte e;
  e.Construit({"A point libre", "B point libre", "Segment [AB]"});
  e.PlaceAuPixel("A", 50, 100);
  e.PlaceAuPixel("B", 350, 100);
  e.Reconstruit();
  e.f->HistoriqueActif = 1;
  e.f->CurseurHistorique = uint8_t(e.Objet("B"));
  e.Peins();
  EXPECT_EQ(e.Pixel(200, 100), Blanc);
  e.f->CurseurHistorique = uint8_t(e.Objet("AB"));
  e.Peins();
  EXPECT_NE(e.Pixel(200, 100), Blanc);
  e.f->HistoriqueActif = 0;
}

TEST(Repeint, LaFenetreRecoitCeQuePeintLeContexte) {
  Peinte e;
  e.Construit({"A point libre", "B point libre", "Segment [AB]", "C1 cercle de centre A passant par B"});
  e.Peins();
  REDESSINEBRUTAL(*e.f);
  const QImage* surface = kvp::SurfaceDe(e.fenetre->Poignee());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->convertToFormat(QImage::Format_RGB32),
            e.image.Image().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(e.f->ContexteDessin, 0u);
}

TEST(Repeint, ContexteNulOuInconnuEtFigureSansFenetre) {
  Peinte e;
  e.Construit({"A point libre", "B point libre", "Segment [AB]"});
  ::REPEINTFIGUREKV(e.f, 0);
  ::REPEINTFIGUREKV(e.f, 12345);
  ::REPEINTFIGUREKV(nullptr, e.image.Poignee());
  for (int x = 0; x < 400; x += 7) ASSERT_EQ(e.Pixel(x, 150), Blanc);
  // Without window: into the context a caller set, else nothing.
  e.f->HandleFenetre = 0;
  e.f->ContexteDessin = 0;
  DessineViaBitmapAffichage(*e.f);
  e.f->FondBlanc = 0;
  e.f->ContexteDessin = e.image.Poignee();
  REDESSINEBRUTAL(*e.f);
  e.f->ContexteDessin = 0;
  EXPECT_EQ(e.Pixel(1, 1), Noir);
  e.f->HandleFenetre = e.fenetre->Poignee();
  e.f->FondBlanc = 1;
  e.Peins();  // the formula library's text colour back to black
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A joined curve goes to the device in runs of visible segments: the same
// pixels as its segments and isolated points drawn one by one, whatever the
// pieces, the clip rectangle, the pen and the print scale.
TEST(Courbes, JointeEnPolylignesCommeSegmentParSegment) {
  std::mt19937 alea(20261227);
  std::uniform_int_distribution<int> pas(-6, 6), piece(0, 3);
  for (int cas = 0; cas < 24; ++cas) {
    std::vector<PointEcran> p(120);
    int x = 30, y = 20;
    for (PointEcran& q : p) {
      x = std::clamp(x + pas(alea), -10, 60);
      y = std::clamp(y + pas(alea), -10, 50);
      q = {uint8_t(piece(alea) == 0), int16_t(x), int16_t(y)};
    }
    const int largeur = 1 + cas % 3;
    const bool echelle = cas % 4 == 3;
    kvp::ContexteImage lot(60, 45), un(60, 45);
    Figure f{};
    f.FondBlanc = 1;
    for (kvp::ContexteImage* c : {&lot, &un}) {
      InitEtatDessin();
      RectangleCoupe = RectEcran{5, 4, 52, 40};
      EchelleActive = echelle;
      FacteurEchelle = Reel(3) / Reel(4);
      f.ContexteDessin = c->Poignee();
      ChoisitCrayonPlein(f, largeur, Noir);
      ChoisitBrosse(f, uint16_t(7u << 4), Noir);
      TaillePoint = 3;  // isolated points in a ring, their inside in the brush's white
      if (c == &lot) {
        CourbeJointe(c->Poignee(), p.data(), int(p.size()), Noir);
      } else {
        const int n = int(p.size());
        for (int k = 1; k < n; ++k) {
          if (!(p[k].Drapeau & 1)) {
            SegmentPointsEcran(c->Poignee(), p[k - 1], p[k]);
          } else {
            if (p[k - 1].Drapeau & 1) PointIsole(c->Poignee(), p[k - 1], Noir);
            if (k == n - 1) PointIsole(c->Poignee(), p[k], Noir);
          }
        }
      }
      LibereCrayon(f);
      LibereBrosse(f);
    }
    InitEtatDessin();
    EXPECT_EQ(lot.Image(), un.Image()) << cas;
  }
}

}  // namespace
}  // namespace kv::test
