// The undo store: snapshots shared by the open figures, eviction when full or
// short of memory, undo and redo.
#include <gtest/gtest.h>

#include <string>

#include "language/commandes.h"
#include "language/ecriture.h"
#include "tests/commandes/figure_essai.h"
#include "language/frigo.h"
#include "tests/commun/figure_demonstration.h"

namespace kv {
namespace {

using test::FigureEssai;
using test::W;

struct Frigo : ::testing::Test {
  void SetUp() override { InitFrigo(); }
  void TearDown() override {
    FixeBudgetFrigo(SIZE_MAX);
    InitFrigo();
  }
};

// A change as the program makes it: a snapshot, then one more point.
void Change(FigureEssai& e, int n) {
  ASSERT_TRUE(METAUFRIGO(e.f, e.f));
  const std::string l = "P" + std::to_string(n) + " point libre";
  e.Lignes({l.c_str()});
}

TEST_F(Frigo, TrenteEtUnChangements) {
  FigureEssai e;
  for (int n = 1; n <= 30; ++n) Change(e, n);
  EXPECT_EQ(NombreInstantanes(*e.f), 30);
  Change(e, 31);  // evicts the figure's oldest snapshot
  EXPECT_EQ(NombreInstantanes(*e.f), 30);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_NE(e.Objet("P30"), 0);
  EXPECT_EQ(e.Objet("P31"), 0);
  // Keeping the redo state in the full store cost the oldest snapshot too:
  // 28 more undos lead to the state before P3.
  int annulations = 0;
  while (AnnuleFigure(*e.f)) ++annulations;
  EXPECT_EQ(annulations, 28);
  EXPECT_NE(e.Objet("P2"), 0);
  EXPECT_EQ(e.Objet("P3"), 0);
}

// Which figure pays for a new snapshot of the second one.
TEST_F(Frigo, Eviction) {
  struct Cas {
    int premiere, seconde;
    std::size_t budget;  // 0: memory enough
    int premiereApres, secondeApres;
  } cas[] = {
      {7, 23, 0, 6, 24},  // the store is full: the other figure holds 7
      {5, 25, 0, 5, 25},  // below 7 elsewhere, and 9 or more here
      {5, 4, 9 * TailleBlocFrigo, 4, 5},  // no memory for a tenth block
  };
  for (const auto& c : cas) {
    InitFrigo();
    FixeBudgetFrigo(c.budget ? c.budget : SIZE_MAX);
    FigureEssai a, b;
    for (int n = 0; n < c.premiere; ++n) ASSERT_TRUE(METAUFRIGO(a.f, a.f));
    for (int n = 0; n < c.seconde; ++n) ASSERT_TRUE(METAUFRIGO(b.f, b.f));
    ASSERT_TRUE(METAUFRIGO(b.f, b.f));
    EXPECT_EQ(NombreInstantanes(*a.f), c.premiereApres) << c.premiere << "/" << c.seconde;
    EXPECT_EQ(NombreInstantanes(*b.f), c.secondeApres) << c.premiere << "/" << c.seconde;
  }
}

TEST_F(Frigo, SansMemoire) {
  FigureEssai e;
  FixeBudgetFrigo(TailleBlocFrigo - 1);
  EXPECT_EQ(METAUFRIGO(e.f, e.f), 0);
  EXPECT_EQ(e.f->AnnulationPossible, 0);
  // Room for one block: keeping the redo state evicts the very snapshot
  // being restored, which is restored all the same.
  FixeBudgetFrigo(TailleBlocFrigo);
  Change(e, 1);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_EQ(e.Objet("P1"), 0);
  EXPECT_EQ(NombreInstantanes(*e.f), 1);
  ASSERT_TRUE(RetablitFigure(*e.f));
  EXPECT_NE(e.Objet("P1"), 0);
}

TEST_F(Frigo, NouveauChangementApresAnnulation) {
  FigureEssai e;
  Change(e, 1);
  Change(e, 2);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_EQ(e.f->RetablissementPossible, 1);
  Change(e, 3);
  EXPECT_EQ(e.f->RetablissementPossible, 0);
  EXPECT_FALSE(RetablitFigure(*e.f));
  EXPECT_NE(e.Objet("P3"), 0);
  EXPECT_EQ(NombreInstantanes(*e.f), 2);
}

TEST_F(Frigo, DeuxAnnulationsPuisRetablissement) {
  FigureEssai e;
  Change(e, 1);
  Change(e, 2);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_EQ(e.Objet("P1"), 0);
  EXPECT_EQ(e.f->AnnulationPossible, 0);
  ASSERT_TRUE(RetablitFigure(*e.f));
  EXPECT_NE(e.Objet("P1"), 0);
  EXPECT_EQ(e.Objet("P2"), 0);
  EXPECT_EQ(e.f->AnnulationPossible, 1);
  EXPECT_EQ(e.f->RetablissementPossible, 0);
  EXPECT_EQ(e.f->Modifiee, 1);
}

TEST_F(Frigo, SeulLInstantaneDeRetablissement) {
  FigureEssai e;
  Change(e, 1);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  // Nothing older to undo: undo is not offered.
  EXPECT_EQ(e.f->AnnulationPossible, 0);
  EXPECT_FALSE(AnnuleFigure(*e.f));
  // Asked anyway, it drops the redo snapshot and refuses.
  e.f->AnnulationPossible = 1;
  EXPECT_FALSE(AnnuleFigure(*e.f));
  EXPECT_EQ(e.f->AnnulationPossible, 0);
  EXPECT_EQ(NombreInstantanes(*e.f), 0);
}

TEST_F(Frigo, AnnulationArreteLesRepetitions) {
  FigureEssai e;
  e.Lignes({"A point libre", "D (touche D) dessin en bloc de A",
            "R (touche R) répéter 3 fois: D (délai 50 ms)"});
  ASSERT_TRUE(METAUFRIGO(e.f, e.f));
  e.Lignes({"B point libre"});
  EXECUTECOMMANDESFIGURE(e.f, 'R');
  ASSERT_FALSE(kvp::MinuteriesDe(e.fenetre->Poignee()).empty());
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_TRUE(kvp::MinuteriesDe(e.fenetre->Poignee()).empty());
  EXPECT_EQ(e.D("R").PremierPoint, 0);
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
  EXECUTECOMMANDESFIGURE(e.f, 'R');
  ASSERT_TRUE(RetablitFigure(*e.f));
  EXPECT_TRUE(kvp::MinuteriesDe(e.fenetre->Poignee()).empty());
}

TEST_F(Frigo, DetruireUneFigureVideSesInstantanes) {
  FigureEssai a;
  {
    FigureEssai b;
    ASSERT_TRUE(METAUFRIGO(b.f, b.f));
    ASSERT_TRUE(METAUFRIGO(a.f, a.f));
  }
  EXPECT_EQ(NombreInstantanesFrigo(), 1);
  EXPECT_EQ(NombreInstantanes(*a.f), 1);
}

TEST_F(Frigo, FigureDeDemonstration) {
  FigureEssai e(false);
  const auto& lignes = ::test::LignesFigureDemonstration;
  for (const char* l : lignes)
    ASSERT_EQ(ExecuteLigne(*e.f, W(l), false, 2), 0)
        << l << (e.boites.Boites().empty() ? "" : " " + e.boites.Boites()[0].texte);
  const std::string avant = TexteDeLaFigure(*e.f);
  ASSERT_TRUE(METAUFRIGO(e.f, e.f));
  EXECUTECOMMANDESFIGURE(e.f, 'D');
  EXECUTECOMMANDESFIGURE(e.f, 'A');
  ASSERT_NE(TexteDeLaFigure(*e.f), avant);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_EQ(TexteDeLaFigure(*e.f), avant);
  EXPECT_TRUE(e.boites.Boites().empty());
}

}  // namespace
}  // namespace kv
