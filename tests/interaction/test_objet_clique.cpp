// The object a click names: families in order, points first, a later
// family winning only when clearly nearer; display band, half-planes,
// limiting frames and the predefined frame of reference.
#include "core/figure/dialogue_saisie.h"
#include "display/dessins.h"
#include "display/objet_clique.h"
#include "display/services_affichage.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

struct Clics : ::testing::Test {
  FenetreFigure e;
  void SetUp() override { e.f->ModeClic = 3; }
  int Clic(int x, int y) {
    const MessageKV m{e.fenetre->Poignee(), kvp::WM_LBUTTONDOWN, 0, FenetreFigure::Souris(x, y), 0};
    uint8_t objet = 0;
    const uint8_t r = OBJETCLIQUE(e.f, &m, &objet);
    EXPECT_EQ(r, objet != 0);
    return objet;
  }
  // The horizontal line d at pixel row 100, through A and B far from the clicks.
  void Droite() {
    e.Lignes({"A point libre", "B point libre", "d droite (AB)"});
    e.PlaceAuPixel("A", 10, 100);
    e.PlaceAuPixel("B", 390, 100);
  }
};

TEST_F(Clics, PointContreDroite) {
  Droite();
  e.Lignes({"P point libre"});
  Clic(0, 0);
  ASSERT_EQ(ToleranceClic, 24);
  const struct {
    int yPoint, yClic;
    const char* attendu;
  } cas[] = {
      {111, 103, "P"},  // point at 8 (T = 3.2), line at 3: not below 2.24
      {110, 102, "d"},  // line at 2 wins
      {108, 103, "P"},  // point at 5, below 24 / 4: the answer at once
      {140, 103, "d"},  // point beyond the tolerance
  };
  for (const auto& c : cas) {
    e.PlaceAuPixel("P", 200, c.yPoint);
    EXPECT_EQ(Clic(200, c.yClic), e.Objet(c.attendu)) << c.yPoint << " " << c.yClic;
  }
  EXPECT_EQ(Clic(200, 250), 0);
}

TEST_F(Clics, DroiteContreCercle) {
  Droite();
  // Centre (200, 160), radius 100 pixels: it cuts d at (120, 100) and (280, 100).
  e.Lignes({"O point libre", "M point libre", "C cercle de centre O passant par M"});
  e.PlaceAuPixel("O", 200, 160);
  e.PlaceAuPixel("M", 200, 260);
  EXPECT_EQ(Clic(280, 100), e.Objet("d"));  // on both: the earlier family
  EXPECT_EQ(Clic(277, 102), e.Objet("d"));  // circle at 3.6, line at 2
  EXPECT_EQ(Clic(280, 97), e.Objet("C"));   // circle at 1.8, below 0.7 x 3
}

TEST_F(Clics, DemiPlans) {
  e.Lignes({"H1 demi-plan d'inéquation Y<0 dans le repère Vara",
            "H2 demi-plan d'inéquation X<0 dans le repère Vara"});
  const auto pixel = [&](double x, double y) { return QPoint(EcranX(*e.f, Reel(x)), EcranY(*e.f, Reel(y))); };
  const QPoint deux = pixel(-3, -3), un = pixel(3, -3), aucun = pixel(3, 3);
  EXPECT_EQ(Clic(deux.x(), deux.y()), e.Objet("H2"));
  EXPECT_EQ(Clic(un.x(), un.y()), e.Objet("H1"));
  EXPECT_EQ(Clic(aucun.x(), aucun.y()), 0);
}

TEST_F(Clics, RepereVaraEtCadreLimite) {
  // An entry-box row that takes points and lines (row 0 or past the rows reads row 1).
  ::DialogueSaisie& d = NouveauDialogueSaisie(*e.f);
  d.NombreLignes = 1;
  d.LigneCourante = 0;
  d.Lignes[1].TypeArgument = 12;
  e.f->OutilOuvert = 1;
  e.f->ModeClic = 1;
  const int ox = EcranX(*e.f, LitValeur(*e.f, 1, 1)), oy = EcranY(*e.f, LitValeur(*e.f, 1, 2));
  EXPECT_EQ(Clic(ox, oy), 0);       // "o" while Vara is hidden
  EXPECT_EQ(Clic(ox + 60, oy), 0);  // "ox"
  AppliqueStyle(41, e.f->Objets[4].Style, 0);
  REDESSINEBRUTAL(*e.f);
  EXPECT_EQ(Clic(ox, oy), 1);
  EXPECT_EQ(Clic(ox + 60, oy + 1), 2);
  EXPECT_EQ(Clic(ox + 1, oy + 60), 3);

  // A line limited to a frame is found only inside it.
  e.Lignes({"A point libre", "B point libre", "d droite (AB)", "U point libre", "W point libre",
            "F cadre de diagonale [UW]"});
  e.PlaceAuPixel("A", 10, 250);
  e.PlaceAuPixel("B", 390, 250);
  e.PlaceAuPixel("U", 250, 200);
  e.PlaceAuPixel("W", 390, 290);
  e.D("d").CadreLimite = uint8_t(e.Objet("F"));
  e.RecalculeTout();
  EXPECT_EQ(Clic(300, 251), e.Objet("d"));
  EXPECT_EQ(Clic(100, 251), 0);
}

TEST_F(Clics, BandeDesAffichages) {
  e.Lignes({"Hauteur de la zone des affichages: 80", "r réel libre de [0,1]",
            "Af affichage du scalaire r (2 décimales)", "P point libre"});
  e.PlaceAuPixel("P", 300, 40);
  const auto* a = static_cast<const DessinAffichage*>(DessinDe(*e.f, e.Objet("Af")));
  ASSERT_NE(a, nullptr);
  ASSERT_LT(a->Y + a->HauteurTexte, 80);
  EXPECT_EQ(Clic(a->X + 2, a->Y + 2), e.Objet("Af"));
  EXPECT_EQ(Clic(300, 40), 0);  // the point in the band is not looked at
  EXPECT_EQ(Clic(300, 150), 0);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A curve whose points lie 60 pixels apart: a click halfway between two of
// them finds it only when its points are joined (Style bit 11 set).
TEST_F(Clics, CourbePointsJointsOuSepares) {
  e.Lignes({"K courbe paramétrée par X=t, Y=0, t décrivant [0,38] (20 points, repère Vara)"});
  const int k = e.Objet("K");
  const int x = EcranX(*e.f, Reel(1)), y = EcranY(*e.f, Reel(0));
  e.D("K").Style |= StyleNomCache;
  REDESSINEBRUTAL(*e.f);
  EXPECT_EQ(Clic(x, y + 1), k);
  e.D("K").Style &= uint16_t(~StyleNomCache);
  REDESSINEBRUTAL(*e.f);
  EXPECT_EQ(Clic(x, y + 1), 0);
  EXPECT_EQ(Clic(EcranX(*e.f, Reel(2)), y + 1), k);  // on a sampled point
}

}  // namespace
}  // namespace kv::test
