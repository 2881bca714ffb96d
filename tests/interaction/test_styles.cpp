// The styles palette's style applied to a clicked object or to an object of
// a list.
#include "core/figure/acces.h"
#include "display/styles.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

struct Styles : ::testing::Test {
  FenetreFigure e;
  void SetUp() override {
    e.Lignes({"A point libre", "B point libre", "Segment [AB]"});
    e.PlaceAuPixel("A", 100, 150);
    e.PlaceAuPixel("B", 300, 150);
    e.f->Modifiee = 0;
  }
  void Clic(int x, int y) {
    e.f->OutilOuvert = 1;  // the palette holds the figure
    const MessageKV m{e.fenetre->Poignee(), kvp::WM_LBUTTONDOWN, 0, FenetreFigure::Souris(x, y), 0};
    CHANGESTYLECLIQUE(e.f, &m);
  }
  int Segment() const { return e.f->NombreObjets; }
};

TEST_F(Styles, CouleurDuSegmentClique) {
  const QRgb avant = e.Image().pixel(200, 150);
  e.f->StyleCourant = 4;
  Clic(200, 152);
  EXPECT_EQ(e.f->ModeClic, 2);
  EXPECT_EQ(CouleurStyle(e.f->Objets[Segment()].Style), 4);
  EXPECT_EQ(e.f->Modifiee, 1);
  const QRgb apres = e.Image().pixel(200, 150);
  EXPECT_NE(apres, avant);
  EXPECT_NE(apres, qRgb(255, 255, 255));
  // The same colour again changes nothing: the figure stays unmodified.
  e.f->Modifiee = 0;
  Clic(200, 152);
  EXPECT_EQ(e.f->Modifiee, 0);
  // Far from every object: nothing.
  e.f->StyleCourant = 2;
  Clic(200, 280);
  EXPECT_EQ(CouleurStyle(e.f->Objets[Segment()].Style), 4);
  EXPECT_EQ(e.f->Modifiee, 0);
}

TEST_F(Styles, ObjetProtegeInchange) {
  e.f->Objets[Segment()].Attributs |= AttrProtege;
  const uint16_t style = e.f->Objets[Segment()].Style;
  e.f->StyleCourant = 4;
  Clic(200, 151);
  MODIFIESTYLEOBJET(e.f, uint8_t(Segment()));
  EXPECT_EQ(e.f->Objets[Segment()].Style, style);
  EXPECT_EQ(e.f->Modifiee, 0);
  // Outside the objects: nothing, no crash.
  MODIFIESTYLEOBJET(e.f, 0);
  MODIFIESTYLEOBJET(e.f, uint8_t(e.f->NombreObjets + 1));
  MODIFIESTYLEOBJET(e.f, 255);
  EXPECT_EQ(e.f->Modifiee, 0);
  MODIFIESTYLEOBJET(nullptr, 9);
  CHANGESTYLECLIQUE(e.f, nullptr);
}

TEST_F(Styles, CacherVara) {
  AppliqueStyle(StyleMontrer, e.f->Objets[4].Style, 0);
  for (int i = 1; i <= 3; ++i) AppliqueStyle(StyleMontrer, e.f->Objets[i].Style, 0);
  REDESSINEBRUTAL(*e.f);
  // From a list: only the frame of reference.
  e.f->StyleCourant = StyleCacher;
  MODIFIESTYLEOBJET(e.f, 4);
  EXPECT_FALSE(EstDessine(e.f->Objets[4].Style));
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(EstDessine(e.f->Objets[i].Style)) << i;
  EXPECT_EQ(e.f->Modifiee, 1);
  // By a click on its axis: "o", "ox" and "oy" follow.
  AppliqueStyle(StyleMontrer, e.f->Objets[4].Style, 0);
  REDESSINEBRUTAL(*e.f);
  const int ox = EcranX(*e.f, LitValeur(*e.f, 4, 1)), oy = EcranY(*e.f, LitValeur(*e.f, 4, 2));
  const int y = oy < 150 ? oy + 40 : oy - 40;  // on the y axis, away from the segment and from "o"
  Clic(ox + 1, y);
  EXPECT_FALSE(EstDessine(e.f->Objets[4].Style));
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(EstDessine(e.f->Objets[i].Style)) << i;
}

TEST_F(Styles, CourbeMontreeEchantillonnee) {
  e.Lignes({"K courbe paramétrée par X=t, Y=t, t décrivant [0,1] (100 points, repère Vara)"});
  const int k = e.f->NombreObjets;
  e.f->StyleCourant = StyleCacher;
  MODIFIESTYLEOBJET(e.f, uint8_t(k));
  ASSERT_FALSE(EstDessine(e.f->Objets[k].Style));
  // A hidden curve is not sampled: its points are stale until shown.
  const int premiere = e.f->Objets[k].PremiereValeur;
  const Reel points = e.f->Valeurs[premiere + 1];
  e.f->Valeurs[premiere + 1] = Reel(0);
  e.f->Modifiee = 0;
  e.f->StyleCourant = StyleMontrer;
  MODIFIESTYLEOBJET(e.f, uint8_t(k));
  EXPECT_TRUE(EstDessine(e.f->Objets[k].Style));
  EXPECT_EQ(e.f->Valeurs[premiere + 1], points);
  EXPECT_EQ(e.f->Modifiee, 1);
  // Shown already: nothing changes.
  e.f->Modifiee = 0;
  MODIFIESTYLEOBJET(e.f, uint8_t(k));
  EXPECT_EQ(e.f->Modifiee, 0);
}

}  // namespace
}  // namespace kv::test
