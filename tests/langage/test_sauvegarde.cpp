// The copy of a figure before a change: what comes back, what the figure
// keeps, and the one copy shared by all figures.
#include <gtest/gtest.h>

#include <string>

#include "core/figure/cycle_de_vie.h"
#include "language/execution.h"
#include "language/prototypes.h"
#include "language/sauvegarde.h"
#include "display/services_affichage.h"

namespace kv {
namespace {

// A figure without window, with its real blocks, destroyed at the end.
struct FigureTenue {
  Figure* f;
  FigureTenue() {
    std::string nom;
    f = CreeFigure(0, nom);
  }
  ~FigureTenue() { DetruitFigure(f); }
};

struct Sauvegarde : ::testing::Test {
  FigureTenue tenue, autre;
  Figure& f = *tenue.f;
  Figure& g = *autre.f;
  void SetUp() override {
    ASSERT_EQ(FigureSauvegardee(), nullptr);
    f.Points[5].X = 12;
    RemplaceTexteFigure(f.CommentaireFigure, std::string_view("avant"));
  }
  void TearDown() override { EXPECT_EQ(FigureSauvegardee(), nullptr); }
};

TEST_F(Sauvegarde, RestaureApresReallocationDesBlocs) {
  const uint8_t objets = f.NombreObjets;
  int traces = 0;
  {
    SauvegardeAvantModification s(f);
    ASSERT_TRUE(s.Tenue());
    EXPECT_EQ(FigureSauvegardee(), &f);
    // The change rebuilds the figure: a new block of points and a new
    // drawing store; the old ones are freed.
    InitialiseFigure(f);
    LibereTableDessins(f.TableDessins);
    CreeTableDessins(f.TableDessins);
    f.TableTraces = reinterpret_cast<TableTraces*>(&traces);
    f.NombreObjets = 12;
    f.Points[5].X = 99;
    RemplaceTexteFigure(f.CommentaireFigure, std::string_view("apres"));
    RemplaceTexteFigure(f.ParagrapheDiffere, std::string_view("differe"));
    PointEcran* const points = f.Points;
    TableDessins* const dessins = f.TableDessins;
    s.Restaure();
    EXPECT_FALSE(s.Tenue());
    // Every field comes back but the live blocks, which stay the figure's.
    EXPECT_EQ(f.NombreObjets, objets);
    EXPECT_EQ(f.Points, points);
    EXPECT_EQ(f.Points[5].X, 12);
    EXPECT_EQ(f.TableDessins, dessins);
    EXPECT_EQ(f.TableTraces, reinterpret_cast<TableTraces*>(&traces));
    ASSERT_NE(f.CommentaireFigure, nullptr);
    EXPECT_STREQ(f.CommentaireFigure, "avant");
    EXPECT_EQ(f.ParagrapheDiffere, nullptr);
    s.Restaure();  // no copy held: nothing
    EXPECT_EQ(f.NombreObjets, objets);
  }
  f.TableTraces = nullptr;
  EXPECT_EQ(f.NombreObjets, objets);
}

TEST_F(Sauvegarde, ToutChemin) {
  const uint8_t objets = f.NombreObjets;
  // Out of scope without a word: the figure comes back.
  {
    SauvegardeAvantModification s(f);
    f.NombreObjets = 20;
  }
  EXPECT_EQ(f.NombreObjets, objets);
  EXPECT_EQ(FigureSauvegardee(), nullptr);
  // An exception: likewise.
  try {
    SauvegardeAvantModification s(f);
    f.NombreObjets = 20;
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(f.NombreObjets, objets);
  // Dropped: the change stays.
  {
    SauvegardeAvantModification s(f);
    f.NombreObjets = 21;
    s.Oublie();
    EXPECT_FALSE(s.Tenue());
  }
  EXPECT_EQ(f.NombreObjets, 21);
}

TEST_F(Sauvegarde, SecondeCopieDUneAutreFigureRefusee) {
  const uint8_t objets = f.NombreObjets;
  SauvegardeAvantModification s(f);
  {
    SauvegardeAvantModification t(g);
    EXPECT_FALSE(t.Tenue());
    EXPECT_EQ(FigureSauvegardee(), &f);
    g.NombreObjets = 30;
    t.Restaure();  // holds nothing: g stays, f's copy stays
    EXPECT_EQ(g.NombreObjets, 30);
    t.Oublie();
  }
  EXPECT_TRUE(s.Tenue());
  f.NombreObjets = 40;
  s.Restaure();
  EXPECT_EQ(f.NombreObjets, objets);
  // Once f's copy is gone, g can take one.
  SauvegardeAvantModification t(g);
  EXPECT_TRUE(t.Tenue());
  g.NombreObjets = 31;
  t.Restaure();
  EXPECT_EQ(g.NombreObjets, 30);
}

TEST_F(Sauvegarde, SecondeCopieDeLaMemeFigureRemplaceLaPremiere) {
  SauvegardeAvantModification s(f);
  f.NombreObjets = 20;
  {
    SauvegardeAvantModification t(f);
    EXPECT_TRUE(t.Tenue());
    EXPECT_FALSE(s.Tenue());
    f.NombreObjets = 30;
  }
  EXPECT_EQ(f.NombreObjets, 20);
  f.NombreObjets = 25;
  s.Restaure();  // its copy went with the second one
  EXPECT_EQ(f.NombreObjets, 25);
}

TEST_F(Sauvegarde, TableDePrototypes) {
  // A table made by the failed change goes (the leak checker sees it).
  {
    SauvegardeAvantModification s(f);
    CreeTablePrototypes(f);
  }
  EXPECT_EQ(f.TablePrototypes, nullptr);
  // The table held when the copy was taken comes back; dropping the copy
  // never touches it.
  CreeTablePrototypes(f);
  TablePrototypes* const table = f.TablePrototypes;
  {
    SauvegardeAvantModification s(f);
    f.TablePrototypes = nullptr;
  }
  EXPECT_EQ(f.TablePrototypes, table);
  {
    SauvegardeAvantModification s(f);
    s.Oublie();
  }
  EXPECT_EQ(f.TablePrototypes, table);
  EXPECT_EQ(table->Slots[1], nullptr);
}

}  // namespace
}  // namespace kv
