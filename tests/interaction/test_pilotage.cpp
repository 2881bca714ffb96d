// Driving the piloted object with the arrows and "+"/"-", and the export of
// movements to the figures that import them.
#include <cmath>

#include "display/clavier.h"
#include "display/pilotage.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

struct Pilotage : ::testing::Test {
  FenetreFigure e;
  void Pilote(const char* nom) { ChoisitObjetPilote(*e.f, e.Objet(nom)); }
  bool Fleche(uint8_t code) { return ExecuteCodeTouche(*e.f, code); }
};

TEST_F(Pilotage, SensDesFlechesSurUnSegment) {
  e.Lignes({"A point libre", "B point libre", "C point libre", "D point libre", "P point libre sur le segment [BA]",
            "Q point libre sur le segment [CD]"});
  e.PlaceAuPixel("B", 200, 50);  // B to A drawn downwards, and vertical
  e.PlaceAuPixel("A", 200, 250);
  e.PlaceAuPixel("C", 50, 200);  // C to D to the right
  e.PlaceAuPixel("D", 350, 200);
  e.Valeur("P", 3) = e.Valeur("Q", 3) = Reel(0.5);
  e.Valeur("P", 4) = e.Valeur("Q", 4) = Reel(0.125);
  const struct {
    const char* point;
    uint8_t fleche;
    double attendu;
  } cas[] = {
      {"P", FlecheHaut, 0.375}, {"P", FlecheBas, 0.5},      {"P", FlecheDroite, 0.375},
      {"P", FlecheGauche, 0.5}, {"Q", FlecheDroite, 0.625}, {"Q", FlecheGauche, 0.5},
  };
  for (const auto& c : cas) {
    Pilote(c.point);
    EXPECT_TRUE(Fleche(c.fleche));
    EXPECT_EQ(e.V(c.point, 3), c.attendu) << c.point << " " << int(c.fleche);
  }
}

TEST_F(Pilotage, BornesDesParametres) {
  e.Lignes({"A point libre", "B point libre", "P point libre sur le segment [AB]", "R point libre sur la demi-droite [AB)",
            "r réel libre de [0,10]", "n entier libre de [0,5]", "m entier libre de [0,5]"});
  e.PlaceAuPixel("A", 100, 150);
  e.PlaceAuPixel("B", 300, 150);
  // A segment stops at its ends, exactly; at an end the press does nothing.
  Pilote("P");
  e.Valeur("P", 3) = Reel(0.95);
  e.Valeur("P", 4) = Reel(0.1);
  EXPECT_TRUE(Fleche(FlecheDroite));
  EXPECT_EQ(e.V("P", 3), 1.0);
  e.fenetre->Efface();
  EXPECT_FALSE(Fleche(FlecheDroite));
  EXPECT_TRUE(e.Recus(MessageMouvement).empty());
  // A ray only at its start.
  Pilote("R");
  e.Valeur("R", 3) = Reel(0.05);
  e.Valeur("R", 4) = Reel(0.1);
  for (int k = 0; k < 30; ++k) EXPECT_TRUE(Fleche(FlecheDroite));
  EXPECT_GT(e.V("R", 3), 3);
  e.Valeur("R", 3) = Reel(0.05);
  EXPECT_TRUE(Fleche(FlecheGauche));
  EXPECT_EQ(e.V("R", 3), 0.0);
  EXPECT_FALSE(Fleche(FlecheGauche));
  // A real on an interval: looped it wraps, else it stops.
  Pilote("r");
  e.Valeur("r", 5) = Reel(1);  // a tenth of the interval per press
  e.Valeur("r", 4) = Reel(0.95);
  EXPECT_TRUE(Fleche(FlecheHaut));
  EXPECT_EQ(e.Valeur("r", 4), Reel(1));
  EXPECT_FALSE(Fleche(FlecheHaut));
  e.D("r").Attributs |= AttrPiloteEnBoucle;
  e.Valeur("r", 4) = Reel(0.95);
  EXPECT_TRUE(Fleche(FlecheHaut));
  EXPECT_NEAR(e.V("r", 4), 0.05, 1e-9);
  EXPECT_NEAR(e.V("r", 1), 0.5, 1e-9);
  // A looped integer on [0, 5]: up from 5 gives 0, down from 0 gives 5.
  Pilote("n");
  e.D("n").Attributs |= AttrPiloteEnBoucle;
  e.Valeur("n", 5) = Reel(1);
  e.Valeur("n", 4) = Reel(1);
  EXPECT_TRUE(Fleche(FlecheHaut));
  EXPECT_EQ(e.V("n", 1), 0);
  EXPECT_EQ(e.V("n", 4), 0);
  EXPECT_TRUE(Fleche(FlecheBas));
  EXPECT_EQ(e.V("n", 1), 5);
  EXPECT_EQ(e.V("n", 4), 1);
  // Unlooped, it stops at its bound.
  Pilote("m");
  e.Valeur("m", 5) = Reel(1);
  e.Valeur("m", 4) = Reel(0);
  EXPECT_FALSE(Fleche(FlecheBas));
  EXPECT_TRUE(Fleche(FlecheHaut));
  EXPECT_EQ(e.V("m", 1), 1);
  // Nothing piloted: nothing.
  e.f->ObjetPilote = 0;
  EXPECT_FALSE(Fleche(FlecheHaut));
  EXPECT_FALSE(PiloteAuClavier(*e.f, FlecheHaut));
}

TEST_F(Pilotage, PasNulSurUnSupportDegenere) {
  e.Lignes({"A point libre", "B point libre", "P point libre sur le segment [AB]", "C cercle de centre A passant par B",
            "M point libre sur le cercle C"});
  e.PlaceAuPixel("A", 100, 150);
  e.PlaceAuPixel("B", 100, 150);  // A = B: no distance, no radius
  for (const char* nom : {"P", "M"}) {
    ASSERT_EQ(e.D(nom).NonValide, 0) << nom;
    e.f->ObjetPilote = uint8_t(e.Objet(nom));
    e.D(nom).Attributs |= AttrPiloteEnBoucle;
    EXPECT_EQ(PasPilotage(*e.f), Reel(0)) << nom;
    e.D(nom).Attributs &= uint16_t(~AttrPiloteEnBoucle);
    EXPECT_TRUE(std::isfinite(PasPilotage(*e.f).d())) << nom;
  }
}

TEST_F(Pilotage, PlusEtMoins) {
  e.Lignes({"n entier libre de [0,5]", "A point libre"});
  Pilote("n");
  e.Valeur("n", 5) = Reel(1);
  e.fenetre->Efface();
  QTest::keyClicks(&e.vue, "+");
  EXPECT_EQ(e.V("n", 5), 2);
  kvp::DistribueMessages();
  EXPECT_EQ(e.Recus(MessagePlusMoins).size(), 1u);
  e.Valeur("n", 5) = Reel(1);
  EXPECT_FALSE(ExecuteCodeTouche(*e.f, '-'));
  EXPECT_EQ(e.V("n", 5), 1);
  // A step that may not be changed, or nothing piloted.
  e.D("n").Attributs |= AttrNonModifiable;
  EXPECT_FALSE(ExecuteCodeTouche(*e.f, '+'));
  e.f->ObjetPilote = 0;
  EXPECT_FALSE(ExecuteCodeTouche(*e.f, '+'));
  // A free point: the step is a fraction of the visible width.
  Pilote("A");
  const double x = e.V("A", 1);
  e.Valeur("A", 3) = Reel(0.01);
  EXPECT_TRUE(ExecuteCodeTouche(*e.f, '-'));
  EXPECT_TRUE(ExecuteCodeTouche(*e.f, FlecheDroite));
  EXPECT_NEAR(e.V("A", 1) - x, 0.005 * (e.f->Valeurs[8] - e.f->Valeurs[7]).d(), 1e-9);
}

// Two figures of one process: the free real variables of an importing
// figure follow the numbers of the same name of the figure that moves.
TEST(ExportMouvement, VariablesDUneAutreFigure) {
  FenetreFigure source, importe;
  source.Lignes({"a réel libre de [0,10]", "b = 2a"});
  importe.Lignes({"a réel libre", "b réel libre", "c = a+1", "Importation active"});
  ASSERT_EQ(importe.f->ImportationActive, 1);
  ChoisitObjetPilote(*source.f, source.Objet("a"));
  source.Valeur("a", 4) = Reel(0);
  source.Valeur("a", 5) = Reel(1);
  EXPECT_TRUE(ExecuteCodeTouche(*source.f, FlecheHaut));
  EXPECT_EQ(importe.V("a", 1), source.V("a", 1));
  EXPECT_EQ(importe.V("b", 1), source.V("b", 1));
  EXPECT_EQ(importe.V("c", 1), source.V("a", 1) + 1);
  // Not while the importer has an entry box or a list open, nor without export.
  for (int k = 0; k < 3; ++k) {
    importe.f->OutilOuvert = k == 0;
    importe.f->ListeOuverte = k == 1;
    source.f->ExportationAutorisee = k != 2;
    const double avant = importe.V("a", 1);
    EXPECT_TRUE(ExecuteCodeTouche(*source.f, FlecheHaut)) << k;
    EXPECT_EQ(importe.V("a", 1), avant) << k;
  }
  // The exported entry point: a figure that is not open does nothing.
  ::EXPORTEMOUVEMENT(nullptr, 1);
  Figure* pasUneFigure = reinterpret_cast<Figure*>(&source);
  ::EXPORTEMOUVEMENT(pasUneFigure, 1);
}

}  // namespace
}  // namespace kv::test
