// Execution of figure text: results of a sentence, the line reader, the
// comment section, deferred lines and the "Phrase incorrecte." box.
#include <gtest/gtest.h>

#include <memory>

#include "platform/boites.h"
#include "language/execution.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"
#include "tests/langage/outils_test.h"

namespace kv {
namespace {

using test::W;

// A bare record, in the list of open figures as the exports want it: these
// tests only use sentences that need no object.
struct FigureNue {
  std::unique_ptr<Figure> f = std::make_unique<Figure>();
  FigureNue() {
    f->FigureProprietaire = f.get();
    AjouteFigure(f.get());
  }
  ~FigureNue() {
    RetireFigure(f.get());
    LibereTexteFigure(f->CommentaireFigure);
    LibereTexteFigure(f->ParagrapheDiffere);
  }
};

struct Execution : ::testing::Test {
  FigureNue figure;
  Figure& f = *figure.f;
  kvp::EnregistreurBoites boites;
  const std::string titre = W("Phrase incorrecte.");

  int Texte(const std::string& t) { return EXECUTETEXTEFIGURE(&f, t.c_str(), 1); }
  int Ligne(const std::string& l) {
    ChaineK c{};
    c[0] = uint8_t(l.size());
    l.copy(reinterpret_cast<char*>(c + 1), l.size());
    return EXECUTELIGNEFIGURE(&f, c, 1);
  }
  std::string Commentaire() const {
    return f.CommentaireFigure ? std::string(f.CommentaireFigure) : "<nil>";
  }
};

TEST_F(Execution, ResultatsDUneLigne) {
  struct Cas {
    const char* ligne;
    int resultat;
    bool boite;
  } cas[] = {
      {"Figure Korveli", 0, false},
      {"Numéro de version: 3", 0, false},
      {"% une note", 0, false},
      {"Commentaire", 99, false},
      {"Description de l'interface", 644, false},
      {"Début de [x]", 97, true},
      {"n'importe quoi", 600, true},
      {"'Figure Korveli'", 0, false},   // quotes around the line are dropped
      {"Figure Korveli'", 600, true},   // but only when the first one is there
  };
  for (const auto& c : cas) {
    boites.Efface();
    EXPECT_EQ(Ligne(W(c.ligne)), c.resultat) << c.ligne;
    ASSERT_EQ(boites.Boites().size(), c.boite ? 1u : 0u) << c.ligne;
    if (c.boite) {
      EXPECT_EQ(boites.Boites()[0].titre, titre);
      EXPECT_EQ(boites.Boites()[0].texte, W(c.ligne));
    }
  }
  EXPECT_EQ(Ligne(std::string(251, 'a')), 547);
}

TEST_F(Execution, RedessineMontreAussiLaDescription) {
  const std::string l = W("Description de l'interface");
  ChaineK c{};
  c[0] = uint8_t(l.size());
  l.copy(reinterpret_cast<char*>(c + 1), l.size());
  EXPECT_EQ(EXECUTELIGNEFIGUREETREDESSINE(&f, c, 1), 644);
  EXPECT_EQ(boites.Boites().size(), 1u);
}

TEST_F(Execution, NumeroDeLaLigneFautive) {
  // Every line counts, with any of the three line ends.
  struct Cas {
    const char* texte;
    int ligne;
  } cas[] = {
      {"Figure Korveli\r\n\r\nxyz\r\n", 3},
      {"Figure Korveli\n% note\nxyz\n", 3},
      {"Figure Korveli\r% note\r\rxyz", 4},
      {"\r\n  \t\r\n\tFigure Korveli  \r\n\n\r\nxyz", 6},
      {"Figure Korveli\r\nNuméro de version: 2.04\r\n", 0},
      {"", 0},
  };
  for (const auto& c : cas) {
    boites.Efface();
    EXPECT_EQ(Texte(W(c.texte)), c.ligne) << c.texte;
    EXPECT_EQ(boites.Boites().size(), c.ligne ? 1u : 0u);
    if (c.ligne) {
      EXPECT_EQ(boites.Boites()[0].texte, "xyz");
    }
  }
}

TEST_F(Execution, LigneTropLongue) {
  const std::string longue(251, 'b');
  EXPECT_EQ(Texte("Figure Korveli\r\n" + longue + "   \r\n"), 2);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte, longue);
  boites.Efface();
  // 250 characters once the blanks at its end are dropped: executed (and
  // refused as a sentence, not for its length).
  EXPECT_EQ(Texte(std::string(250, 'b') + "     "), 1);
  EXPECT_EQ(boites.Boites()[0].texte, std::string(250, 'b'));
}

TEST_F(Execution, SectionCommentaire) {
  EXPECT_EQ(Texte("Figure Korveli\r\nCommentaire\r\nUn texte\r\n"
                  "Fin de la figure\r\n"),
            0);
  EXPECT_EQ(Commentaire(), "Un texte");

  // An empty comment section goes with the end line: the comment is kept.
  EXPECT_EQ(Texte("Figure Korveli\r\nCommentaire\r\n\r\nFin de la figure\r\n"), 0);
  EXPECT_EQ(Commentaire(), "Un texte");

  // Several lines, lone LF line ends; the sentence after the heading is not run.
  EXPECT_EQ(Texte("Commentaire\nligne 1\nxyz\n\nFin de la figure"), 0);
  EXPECT_EQ(Commentaire(), "ligne 1\nxyz");

  EXPECT_EQ(Texte(W("Description de l'interface\r\nmode d'emploi")), 0);
  EXPECT_EQ(Commentaire(), W("mode d'emploi"));
  EXPECT_TRUE(boites.Boites().empty());
}

// Where the end line is found: after blanks or tabulations and before
// blanks only, at the start of a line whatever ends the line before it.
TEST_F(Execution, LignesDeFinSelonLeursBords) {
  struct Cas {
    const char* texte;
    int ligne;  // the failing line, 0 when "xyz" is not executed
  } cas[] = {
      {"Figure Korveli\r\n\t Fin de la figure\r\nxyz", 0},
      {"Figure Korveli\rFin de la figure\rxyz", 0},
      {"Figure Korveli\n\rFin de la figure   \nxyz", 0},
      {"Figure Korveli\r\nFin de la figure\t\r\nxyz", 3},
      {"Figure Korveli\r\nFin de la figureFin de la figure\r\nxyz", 3},  // "Fin de #1"
      {"Figure Korveli\r\nxyz\tFin de la figure\r\nFin de la figure", 2},
      {"Fin de la figure", 0},
      {"xyz\r\n Fin de la figur", 1},
  };
  for (const Cas& c : cas) {
    boites.Efface();
    EXPECT_EQ(Texte(c.texte), c.ligne) << c.texte;
  }
}

TEST_F(Execution, SeuleUneLigneExacteTermineLeTexte) {
  // The phrase inside a line does not cut the text: the line is executed.
  EXPECT_EQ(Texte("Figure Korveli\r\nxyz Fin de la figure\r\nFin de la figure\r\n"), 2);
  boites.Efface();
  // Nothing after the end line is read.
  EXPECT_EQ(Texte("Figure Korveli\r\n  Fin de la figure  \r\nxyz\r\n"), 0);
  EXPECT_TRUE(boites.Boites().empty());
  // "Commentaire" inside a comment line does not count as the heading.
  EXPECT_EQ(Texte("Commentaire\r\nvoir Commentaire\r\nFin de la figure"), 0);
  EXPECT_EQ(Commentaire(), "voir Commentaire");
  // A text without end line is executed to its end.
  EXPECT_EQ(Texte("Figure Korveli\r\nxyz"), 2);
}

TEST_F(Execution, LignesDiffereesEtNotes) {
  ExecutionInteractive = 0;
  const int n = Texte(W("Figure Korveli\r\n% note\r\nDémarrer en mode trace\r\n"
                        "Démarrer avec le temps actif\r\nFin de la figure\r\n"));
  ExecutionInteractive = 1;
  EXPECT_EQ(n, 0);
  ASSERT_NE(f.ParagrapheDiffere, nullptr);
  EXPECT_EQ(std::string(f.ParagrapheDiffere),
            W("\r\n% note\r\nDémarrer en mode trace\r\nDémarrer avec le temps actif"));

  // A failing text keeps no deferred line.
  LibereTexteFigure(f.ParagrapheDiffere);
  EXPECT_EQ(Texte("% note\r\nxyz"), 2);
  EXPECT_EQ(f.ParagrapheDiffere, nullptr);

  // Outside a load the start-up sentences are not deferred.
  ChaineK c{};
  const std::string l = W("Démarrer en mode trace");
  c[0] = uint8_t(l.size());
  l.copy(reinterpret_cast<char*>(c + 1), l.size());
  EXPECT_EQ(EXECUTELIGNEFIGURE(&f, c, 1), 0);
  ExecutionInteractive = 0;
  EXPECT_EQ(EXECUTELIGNEFIGURE(&f, c, 1), 98);
  ExecutionInteractive = 1;
}

TEST_F(Execution, ParagrapheDiffere) {
  RemplaceTexteFigure(f.ParagrapheDiffere,
                      std::string_view("\r\n% note\r\nFigure Korveli  % fin de ligne\r\n"
                                       "  \t\r\nxyz % ici\r\nFigure Korveli"));
  FigureEnAttente = nullptr;
  EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();  // nothing waits
  EXPECT_TRUE(boites.Boites().empty());

  FigureEnAttente = &f;
  EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte, "xyz");
  EXPECT_EQ(FigureEnAttente, nullptr);
  ASSERT_NE(f.ParagrapheDiffere, nullptr);  // the paragraph stays in the figure
}

TEST_F(Execution, AjouteLigneCommentaire) {
  ChaineK c{};
  c[0] = 3;
  std::memcpy(c + 1, "abc", 3);
  AJOUTELIGNECOMMENTAIRE(&f, c);
  AJOUTELIGNECOMMENTAIRE(&f, c);
  // The writer adds the heading: the comment holds only its lines.
  EXPECT_EQ(Commentaire(), "abc\r\nabc\r\n");
}

}  // namespace
}  // namespace kv
