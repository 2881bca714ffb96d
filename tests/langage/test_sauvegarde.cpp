// The copy of a figure before a change: what comes back, what the figure keeps.
#include <gtest/gtest.h>

#include <memory>

#include "execution.h"
#include "sauvegarde.h"

namespace kv {
namespace {

// The table's type belongs to the prototypes module: an int stands for it.
TablePrototypes* NouvelleTable(int marque) {
  return reinterpret_cast<TablePrototypes*>(new int(marque));
}
int Marque(TablePrototypes* t) { return *reinterpret_cast<int*>(t); }
void LibereTable(TablePrototypes*& t) {
  delete reinterpret_cast<int*>(t);
  t = nullptr;
}

struct Sauvegarde : ::testing::Test {
  std::unique_ptr<Figure> f = std::make_unique<Figure>();
  std::unique_ptr<PointEcran[]> points = std::make_unique<PointEcran[]>(CapacitePoints + 1);
  void SetUp() override {
    f->Points = points.get();
    f->NombreObjets = 9;
    f->Points[5].X = 12;
    RemplaceTexteFigure(f->CommentaireFigure, std::string_view("avant"));
  }
  void TearDown() override {
    OublieSauvegarde();
    LibereTexteFigure(f->CommentaireFigure);
    LibereTexteFigure(f->ParagrapheDiffere);
    LibereTable(f->TablePrototypes);
  }
};

TEST_F(Sauvegarde, RestaureToutSaufLeBlocDePoints) {
  SauveAvantModification(*f);
  EXPECT_TRUE(SauvegardeTenue());
  f->NombreObjets = 12;
  f->Points[5].X = 99;
  RemplaceTexteFigure(f->CommentaireFigure, std::string_view("apres"));
  RemplaceTexteFigure(f->ParagrapheDiffere, std::string_view("differe"));
  RestaureAvantModification(*f);
  EXPECT_FALSE(SauvegardeTenue());
  EXPECT_EQ(f->NombreObjets, 9);
  EXPECT_EQ(f->Points, points.get());  // its own block, with the saved content
  EXPECT_EQ(f->Points[5].X, 12);
  ASSERT_NE(f->CommentaireFigure, nullptr);
  EXPECT_STREQ(f->CommentaireFigure, "avant");
  EXPECT_EQ(f->ParagrapheDiffere, nullptr);
  RestaureAvantModification(*f);  // no copy held: nothing
  EXPECT_EQ(f->NombreObjets, 9);
}

TEST_F(Sauvegarde, TableDePrototypes) {
  // The table detached by the failed change comes back.
  auto* ancienne = NouvelleTable(1);
  f->TablePrototypes = ancienne;
  SauveAvantModification(*f);
  f->TablePrototypes = nullptr;
  RestaureAvantModification(*f);
  EXPECT_EQ(f->TablePrototypes, ancienne);

  // Dropping a copy never touches the table.
  SauveAvantModification(*f);
  OublieSauvegarde();
  EXPECT_EQ(Marque(f->TablePrototypes), 1);
}

TEST_F(Sauvegarde, UneSeuleCopie) {
  SauveAvantModification(*f);
  f->NombreObjets = 20;
  SauveAvantModification(*f);  // the second copy replaces the first
  f->NombreObjets = 30;
  RestaureAvantModification(*f);
  EXPECT_EQ(f->NombreObjets, 20);
}

}  // namespace
}  // namespace kv
