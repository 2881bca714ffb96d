#include <gtest/gtest.h>

#include <vector>

#include "display/decoupage.h"

namespace kv {
namespace {

const RectEcran R{0, 0, 100, 50};

ArcsVisibles Cercle(RectEcran boite, bool rempli) {
  ArcsVisibles a;
  a.Coupe = R;
  a.Boite = boite;
  a.Rempli = rempli;
  CoupeCercleRectangle(a);
  EXPECT_EQ(a.Sature, 0);
  return a;
}

ArcsVisibles Arc(RectEcran boite, PointDessin debut, PointDessin fin, bool rempli) {
  ArcsVisibles a;
  a.Coupe = R;
  a.Boite = boite;
  a.Rempli = rempli;
  a.EstArc = 1;
  a.XDebut = debut.X;
  a.YDebut = debut.Y;
  a.XFin = fin.X;
  a.YFin = fin.Y;
  CoupeCercleRectangle(a);
  EXPECT_EQ(a.Sature, 0);
  return a;
}

std::vector<PointDessin> Polygone(const ArcsVisibles& a) {
  return std::vector<PointDessin>(a.Polygone, a.Polygone + a.NombreSommets);
}

void AttendsMorceau(const ArcsVisibles& a, int k, PointDessin debut, PointDessin fin) {
  ASSERT_LT(k, a.NombreMorceaux);
  EXPECT_EQ((PointDessin{a.XDebutMorceau[k], a.YDebutMorceau[k]}), debut);
  EXPECT_EQ((PointDessin{a.XFinMorceau[k], a.YFinMorceau[k]}), fin);
}

TEST(CoupeCercleRectangle, BoiteContreUnBordRienDeVisible) {
  for (const bool rempli : {false, true}) {
    EXPECT_EQ(Cercle({-40, 10, 0, 50}, rempli).RienDeVisible, 1);
    EXPECT_EQ(Cercle({100, 10, 140, 50}, rempli).RienDeVisible, 1);
    EXPECT_EQ(Cercle({30, 50, 70, 90}, rempli).RienDeVisible, 1);
  }
}

TEST(CoupeCercleRectangle, BoiteDansREntier) {
  const ArcsVisibles a = Cercle({0, 0, 50, 50}, false);
  EXPECT_EQ(a.Entier, 1);
  EXPECT_EQ(a.RienDeVisible, 0);
}

TEST(CoupeCercleRectangle, CercleQuiEntoureR) {
  const RectEcran boite{-200, -200, 300, 250};
  EXPECT_EQ(Cercle(boite, false).RienDeVisible, 1);
  const ArcsVisibles a = Cercle(boite, true);
  EXPECT_EQ(a.RienDeVisible, 0);
  EXPECT_EQ(a.NombreMorceaux, 0);
  // R's corners top-left, bottom-left, bottom-right, top-right, moved inwards.
  EXPECT_EQ(Polygone(a), (std::vector<PointDessin>{{1, 1}, {1, 49}, {99, 49}, {99, 1}}));
}

TEST(CoupeCercleRectangle, CercleQuiCoupeSeulementLeHaut) {
  // Centre (50, 5), radius 20.75: crossings at x = 50 -+ 20.14.
  for (const bool rempli : {false, true}) {
    const ArcsVisibles a = Cercle({30, -15, 70, 25}, rempli);
    ASSERT_EQ(a.NombreMorceaux, 1);
    AttendsMorceau(a, 0, {30, 0}, {70, 0});
    if (rempli) {
      EXPECT_EQ(Polygone(a), (std::vector<PointDessin>{{70, 1}, {30, 1}}));
    }
  }
}

TEST(CoupeCercleRectangle, GrandCercleSansLeCoinHautGauche) {
  // Centre (59.5, 40), radius 66.25: only the top-left corner lies outside.
  const ArcsVisibles a = Cercle({-6, -26, 125, 106}, true);
  ASSERT_EQ(a.NombreMorceaux, 1);
  AttendsMorceau(a, 0, {7, 0}, {0, 11});
  EXPECT_EQ(Polygone(a), (std::vector<PointDessin>{{7, 1}, {1, 11}, {1, 49}, {99, 49}, {99, 1}}));
}

TEST(CoupeCercleRectangle, MorceauxCourtsEtBoiteTropHaute) {
  // A circle 1 pixel wide dipping under the top edge: a piece of 1 pixel.
  EXPECT_EQ(Cercle({50, -3, 51, 1}, false).NombreMorceaux, 0);
  // A box much higher than wide: the half chord's square is negative on the
  // top edge's line and counts as 0; the piece is then empty and dropped.
  const ArcsVisibles a = Cercle({40, -30, 60, 1}, true);
  EXPECT_EQ(a.NombreMorceaux, 0);
  EXPECT_EQ(a.RienDeVisible, 0);
}

TEST(CoupeCercleRectangle, SecteurDontLArcEstDansRUnSeulSecteur) {
  // Centre (20, 45), radius 40.75; the quarter from east to north lies in R.
  const ArcsVisibles a = Arc({-20, 5, 60, 85}, {61, 45}, {20, 4}, true);
  EXPECT_EQ(a.Entier, 1);
  // Unfilled, the same arc is one piece from its start to its end.
  const ArcsVisibles b = Arc({-20, 5, 60, 85}, {61, 45}, {20, 4}, false);
  EXPECT_EQ(b.Entier, 0);
  ASSERT_EQ(b.NombreMorceaux, 1);
  AttendsMorceau(b, 0, {61, 45}, {20, 4});
}

TEST(CoupeCercleRectangle, SecteurCoupeSesRayons) {
  // Centre (50, 60) below R, radius 40.75; the sector from north-east to
  // north-west: its radii leave through the bottom edge.
  const ArcsVisibles a = Arc({10, 20, 90, 100}, {79, 31}, {21, 31}, true);
  EXPECT_EQ(a.RienDeVisible, 0);
  EXPECT_EQ(a.Entier, 0);
  EXPECT_EQ(a.PremierRayonVisible, 1);
  EXPECT_EQ(a.SecondRayonVisible, 1);
  // Each radius runs outwards, from the bottom edge towards its arc point.
  EXPECT_EQ(a.PremierRayon[1], 50);
  EXPECT_EQ(a.PremierRayon[2], 79);
  EXPECT_EQ(a.PremierRayon[3], 31);
  EXPECT_EQ(a.SecondRayon[1], 50);
  EXPECT_EQ(a.SecondRayon[3], 31);
  ASSERT_EQ(a.NombreMorceaux, 1);
  AttendsMorceau(a, 0, {79, 31}, {21, 31});
}

TEST(CoupeCercleRectangle, BoiteAuxBornesDesCoordonnees) {
  // A box reaching the ends of the 16-bit range: crossings and antipodes a
  // pixel beyond it are kept within the range, the pieces' ends in R.
  ArcsVisibles a;
  a.Coupe = {32000, -32768, 32767, 32767};
  a.Boite = {-32768, -32768, 32767, 32767};
  a.Rempli = 1;
  a.EstArc = 1;
  a.XDebut = 32767;
  a.YDebut = 0;
  a.XFin = 0;
  a.YFin = -32768;
  CoupeCercleRectangle(a);
  EXPECT_EQ(a.Sature, 0);
  ASSERT_GT(a.NombreMorceaux, 0);
  for (int k = 0; k < a.NombreMorceaux; ++k) {
    EXPECT_TRUE(PointDansRectangle(a.XDebutMorceau[k], a.YDebutMorceau[k], a.Coupe));
    EXPECT_TRUE(PointDansRectangle(a.XFinMorceau[k], a.YFinMorceau[k], a.Coupe));
  }
}

}  // namespace
}  // namespace kv
