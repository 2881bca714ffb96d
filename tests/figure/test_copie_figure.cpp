// Copying a record and putting it back: which blocks come back, which stay
// the figure's, and what a dropped copy frees.
#include <gtest/gtest.h>

#include "core/figure/copie_figure.h"
#include "core/figure/cycle_de_vie.h"
#include "language/execution.h"
#include "tests/figure/fixture.h"
#include "language/prototypes.h"

namespace kv::essai {
namespace {

TEST(CopieFigure, TableQuiSuitLaCopie) {
  FigureEssai f;
  CreeTablePrototypes(*f);
  TablePrototypes* const ancienne = f->TablePrototypes;
  RemplaceTexteFigure(f->ParagrapheDiffere, std::string_view("plus tard"));
  {
    // A re-execution that fails: what it built goes, the table comes back.
    CopieFigure copie(*f, TablePrototypesCopie::SuitLaCopie);
    EXPECT_EQ(f->TablePrototypes, nullptr);
    EXPECT_EQ(copie.Enregistrement().TablePrototypes, ancienne);
    LibereTexteFigure(f->ParagrapheDiffere);
    InitialiseFigure(*f);
    CreeTablePrototypes(*f);
    f->NombreObjets = 30;
    copie.Restaure();
  }
  EXPECT_EQ(f->TablePrototypes, ancienne);
  EXPECT_EQ(f->NombreObjets, NombrePredefinis);
  ASSERT_NE(f->ParagrapheDiffere, nullptr);
  EXPECT_STREQ(f->ParagrapheDiffere, "plus tard");
  {
    // One that succeeds: the old table goes with the copy.
    CopieFigure copie(*f, TablePrototypesCopie::SuitLaCopie);
    CreeTablePrototypes(*f);
    f->NombreObjets = 30;
    copie.Oublie();
  }
  EXPECT_NE(f->TablePrototypes, nullptr);
  EXPECT_EQ(f->NombreObjets, 30);
  EXPECT_STREQ(f->ParagrapheDiffere, "plus tard");
}

TEST(CopieFigure, BlocPerduRepris) {
  // A figure whose block of points went during the change takes the copy's.
  FigureEssai f;
  f->Points[7].Y = 5;
  {
    CopieFigure copie(*f, TablePrototypesCopie::ResteALaFigure);
    delete[] f->Points;
    f->Points = nullptr;
  }
  ASSERT_NE(f->Points, nullptr);
  EXPECT_EQ(f->Points[7].Y, 5);
}

TEST(CopieFigure, CopieSansBlocs) {
  FigureEssai f;
  RemplaceTexteFigure(f->CommentaireFigure, std::string_view("note"));
  Figure g;
  CopieSansBlocs(*f, g);
  EXPECT_EQ(g.NombreObjets, f->NombreObjets);
  EXPECT_EQ(g.Points, nullptr);
  EXPECT_EQ(g.TableDessins, nullptr);
  EXPECT_EQ(g.CommentaireFigure, nullptr);
  EXPECT_EQ(g.TexteEchoue, nullptr);
  LibereContenuFigure(g);  // frees nothing of f's
  EXPECT_STREQ(f->CommentaireFigure, "note");
}

}  // namespace
}  // namespace kv::essai
