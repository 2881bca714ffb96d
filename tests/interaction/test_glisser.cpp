// Dragging free points with the mouse, through the figure window.
#include <QTest>

#include "display/pilotage.h"
#include "display/souris.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

TEST(Glisser, PointLibreEtSesDependants) {
  FenetreFigure e;
  e.Lignes({"A point libre", "B point libre", "I milieu du segment [AB]"});
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 300, 100);
  e.f->ObjetPilote = uint8_t(e.Objet("B"));
  e.fenetre->Efface();
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
  EXPECT_EQ(e.f->DeplacementGauche, 1);
  EXPECT_EQ(kvp::FenetreCapturee(), e.fenetre->Poignee());
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::MainPincee));
  EXPECT_EQ(e.f->ObjetPilote, e.Objet("A"));
  QTest::mouseMove(&e.vue, e.Pixel("A") + QPoint(1, 1));  // within 2 pixels of the grab: ignored
  EXPECT_TRUE(e.Recus(MessageMouvement).empty());
  QTest::mouseMove(&e.vue, QPoint(140, 160));
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(160, 180));
  EXPECT_EQ(e.Pixel("A"), QPoint(160, 180));
  EXPECT_NEAR(e.V("I", 1), (e.V("A", 1) + e.V("B", 1)) / 2, 1e-9);
  EXPECT_NEAR(e.V("I", 2), (e.V("A", 2) + e.V("B", 2)) / 2, 1e-9);
  EXPECT_EQ(e.f->DeplacementGauche, 0);
  EXPECT_EQ(kvp::FenetreCapturee(), 0u);
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Fleche));
  EXPECT_EQ(e.f->ObjetPilote, e.Objet("B"));
  EXPECT_EQ(e.f->Modifiee, 1);
  const auto mouvements = e.Recus(MessageMouvement);
  ASSERT_EQ(mouvements.size(), 2u);  // one per applied move
  for (const auto& m : mouvements) EXPECT_EQ(m.message.wParam, CauseSouris);
}

TEST(Glisser, ChoixDuPointSaisi) {
  FenetreFigure e;
  e.Lignes({"A point libre", "B point libre", "C point libre", "D point libre", "Segment [AB]",
            "P point libre sur le segment [CD]"});
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 100, 100);  // the same pixel: the higher number wins
  e.PlaceAuPixel("C", 200, 200);
  e.PlaceAuPixel("D", 205, 200);
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), e.Objet("B"));
  EXPECT_EQ(PointSaisissable(*e.f, 105, 100), 0);  // 5 pixels: too far
  e.D("B").Attributs |= AttrBloque;
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), e.Objet("A"));
  e.D("A").Style |= StyleCache;
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), 0);
  e.D("A").Style &= uint16_t(~StyleCache);
  e.D("A").NonValide = 1;
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), 0);
  // P on a segment 5 pixels long cannot be grabbed; C is taken instead.
  const QPoint p = e.Pixel("P");
  EXPECT_NE(PointSaisissable(*e.f, p.x(), p.y()), e.Objet("P"));
}

}  // namespace
}  // namespace kv::test
