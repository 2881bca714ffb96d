// Drawing store: records by kind, spare records, zones and frame clips, and
// whether anything is drawn.
#include <gtest/gtest.h>

#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "core/vue/transformation.h"
#include "display/dessins.h"
#include "tests/affichage/figure_affichage.h"
#include "kvexport.h"

namespace kv {
namespace {

using test::FigureAffichage;

// Exercises the table that holds the drawing records by object number, with spares kept by kind,
// and the rectangles that bound the drawing. The first tests allocate and free records by hand,
// the next ones let a redraw create them from the styles, and the last compute zones from the
// window, the band, the print flags and the frames. PrepareZonesDessin fills the figure's table
// and also globals such as LargeurZone, which, like the scale factor, outlive a test.
TEST(Dessins, UneTableNeuveNAAucunDessinNiCoupe) {
  TableDessins* t = nullptr;
  CreeTableDessins(t);
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(t->Dessins[i], nullptr);
    EXPECT_EQ(t->CoupesCadres[i].SansCoupe, 1);
  }
  // Storing the record in a slot hands it to the table, which gives the second CreeTableDessins
  // something to free.
  t->Dessins[9] = AlloueDessin(t, NatureDessin::Courbe);
  CreeTableDessins(t);  // frees the old table and its record first
  EXPECT_EQ(t->Dessins[9], nullptr);
  LibereTableDessins(t);
  EXPECT_EQ(t, nullptr);
  LibereTableDessins(t);  // nothing for nil
}

TEST(Dessins, UnEnregistrementParNatureReprisDeLaReserve) {
  TableDessins* t = nullptr;
  CreeTableDessins(t);
  for (int n = 1; n <= NombreNatures; ++n) {
    Dessin* p = AlloueDessin(t, NatureDessin(n));
    EXPECT_EQ(p->Nature, NatureDessin(n));
    // LibereDessin clears the pointer it is given, so the address is kept here to recognise the
    // record when it comes back.
    Dessin* garde = p;
    LibereDessin(t, p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(AlloueDessin(t, NatureDessin(n)), garde) << "the spare is taken again";
    // garde is in use again after the second allocation; the slot makes the table its owner, so
    // the final release frees it.
    t->Dessins[PremierObjetUtilisateur + n] = garde;
  }
  LibereTableDessins(t);  // frees records and spares (LSan checks)
}

// Several kinds of object share one kind of record: a segment, a line, a half-line and a vector
// all give Ligne. Code that casts a record must go by this mapping.
TEST(Dessins, NatureSelonLeGenre) {
  const std::pair<int, NatureDessin> cas[] = {
      {Genre::Point, NatureDessin::Point},      {Genre::Segment, NatureDessin::Ligne},
      {Genre::Droite, NatureDessin::Ligne},     {Genre::DemiDroite, NatureDessin::Ligne},
      {Genre::Cercle, NatureDessin::Cercle},    {Genre::Arc, NatureDessin::Arc},
      {Genre::Repere, NatureDessin::Repere},    {Genre::Rectangle, NatureDessin::Rectangle},
      {Genre::Cadre, NatureDessin::Rectangle},  {Genre::Polygone, NatureDessin::Polygone},
      {Genre::DemiPlan, NatureDessin::Polygone}, {Genre::Courbe, NatureDessin::Courbe},
      {Genre::Affichage, NatureDessin::Affichage}, {GenreAxe, NatureDessin::Axe},
      {Genre::Vecteur, NatureDessin::Ligne}};
  for (auto [g, n] : cas) EXPECT_EQ(NatureDuGenre(g), n) << g;
}

TEST(Dessins, QuelqueChoseADessiner) {
  FigureAffichage e;
  e.Construit({"A point libre"});
  EXPECT_EQ(ILYAQUELQUECHOSEADESSINER(e.f), 1);
  AppliqueStyle(41, e.f->Objets[4].Style, 0);  // Vara shown
  e.Cache("A");
  // The records are rebuilt from the changed styles here; looking one up before the redraw would
  // show the earlier state.
  REDESSINEBRUTAL(*e.f);
  ASSERT_NE(DessinDe(*e.f, 4), nullptr);
  EXPECT_EQ(ILYAQUELQUECHOSEADESSINER(e.f), 1) << "only Vara has a record";
  AppliqueStyle(40, e.f->Objets[4].Style, 0);
  REDESSINEBRUTAL(*e.f);
  EXPECT_EQ(DessinDe(*e.f, 4), nullptr);
  EXPECT_EQ(ILYAQUELQUECHOSEADESSINER(e.f), 0);
  EXPECT_EQ(ILYAQUELQUECHOSEADESSINER(nullptr), 0);
}

TEST(Dessins, ObjetsPredefinisSansEmplacement) {
  FigureAffichage e;
  // 4 is left out because Vara can be shown and then has a record. The others keep an empty slot
  // even when their drawing is asked for directly.
  for (int i : {1, 2, 3, 5, 6, 7, 8}) {
    CalculeDessinObjet(*e.f, i);
    EXPECT_EQ(e.f->TableDessins->Dessins[i], nullptr) << i;
  }
}

TEST(Dessins, ZonesSansEtAvecBandeDAffichages) {
  FigureAffichage e;
  PrepareZonesDessin(*e.f);
  // Refers to the live table, so the checks after the second PrepareZonesDessin read the new
  // rectangles through the same name.
  const TableDessins& t = *e.f->TableDessins;
  EXPECT_EQ(t.RectangleZone, (RectEcran{0, 0, 400, 300}));
  EXPECT_EQ(t.RectangleFigure, (RectEcran{0, 0, 400, 300}));
  // The rectangles include their right and bottom edges: 0 to 400 is 401 pixels.
  EXPECT_EQ(LargeurZone, 401);
  EXPECT_EQ(HauteurZone, 301);
  e.f->HauteurAffichages = 50;
  PrepareZonesDessin(*e.f);
  // The areas stop two pixels short of the band's height on either side: 50 - 2 = 48 and 50 + 2 =
  // 52.
  EXPECT_EQ(t.RectangleAffichages, (RectEcran{0, 0, 400, 48}));
  EXPECT_EQ(t.RectangleFigure, (RectEcran{0, 52, 400, 300}));
}

TEST(Dessins, ZoneReduiteAuDoubleCadreALImpression) {
  FigureAffichage e;
  e.f->ImageLimitee = 1;
  PrepareZonesDessin(*e.f);
  EXPECT_EQ(e.f->TableDessins->RectangleZone, (RectEcran{0, 0, 400, 300})) << "screen: whole window";
  e.f->Impression = 1;
  ZoneDessin(*e.f);
  // A tenth of the window goes from each side, 40 of 400 and 30 of 300, once Impression joins
  // ImageLimitee.
  EXPECT_EQ(e.f->TableDessins->RectangleZone, (RectEcran{40, 30, 360, 270}));
  // 360 - 40 + 1 = 321, and one more makes 322; the height, 270 - 30 + 1 = 241, gets no such
  // addition.
  EXPECT_EQ(LargeurZone, 322) << "narrower than the window: one more";
  EXPECT_EQ(HauteurZone, 241);
  EXPECT_EQ(GaucheZone, 40);
  EXPECT_EQ(HautZone, 30);
}

TEST(Dessins, CoupesDesCadres) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "C point libre", "D point libre",
               "K cadre de diagonale [AB]", "L cadre de diagonale [CD]"});
  e.f->HauteurAffichages = 100;
  // K from pixel (100, 150) to (300, 250); L wholly inside the band.
  e.Valeur("A", 1) = MondeX(*e.f, Reel(100)), e.Valeur("A", 2) = MondeY(*e.f, Reel(250));
  e.Valeur("B", 1) = MondeX(*e.f, Reel(300)), e.Valeur("B", 2) = MondeY(*e.f, Reel(150));
  e.Valeur("C", 1) = MondeX(*e.f, Reel(10)), e.Valeur("C", 2) = MondeY(*e.f, Reel(90));
  e.Valeur("D", 1) = MondeX(*e.f, Reel(50)), e.Valeur("D", 2) = MondeY(*e.f, Reel(20));
  // The coordinates were written straight into the points, so the frames must be recalculated
  // before their clips are taken.
  for (const char* n : {"K", "L"}) CalculeObjet(*e.f, uint8_t(e.Objet(n)));
  PrepareZonesDessin(*e.f);
  const CoupeCadre& k = e.f->TableDessins->CoupesCadres[e.Objet("K")];
  EXPECT_EQ(k.SansCoupe, 0);
  // A is the lower left corner and B the upper right, yet the clip comes out as left, top, right,
  // bottom.
  EXPECT_EQ(k.Coupe, (RectEcran{100, 150, 300, 250}));
  EXPECT_EQ(e.f->TableDessins->CoupesCadres[e.Objet("L")].SansCoupe, 1) << "inside the band";
  EXPECT_EQ(e.f->TableDessins->CoupesCadres[e.Objet("A")].SansCoupe, 1) << "not a frame";
  // Scaled while EchelleActive, except the band's bottom and the figure's top.
  EchelleActive = 1;
  FacteurEchelle = Reel(2);
  PrepareZonesDessin(*e.f);
  // The scale is global and is put back at once for later tests; the rectangles already computed
  // keep it, and k shows its entry's second state.
  EchelleActive = 0;
  FacteurEchelle = Reel(1);
  EXPECT_EQ(k.Coupe, (RectEcran{200, 300, 600, 500}));
  EXPECT_EQ(e.f->TableDessins->RectangleAffichages, (RectEcran{0, 0, 800, 98}));
  EXPECT_EQ(e.f->TableDessins->RectangleFigure, (RectEcran{0, 102, 800, 600}));
  EXPECT_EQ(e.f->TableDessins->RectangleZone, (RectEcran{0, 0, 800, 600}));
}

}  // namespace
}  // namespace kv
