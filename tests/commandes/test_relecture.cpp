// What the engine writes of a figure reads back into the same figure: texts
// and labels the reader would refuse are refused where they come in, and
// every road that makes an object leaves what the writer needs.
#include <gtest/gtest.h>

#include <string>

#include "common/alea.h"
#include "common/chaines.h"
#include "language/ecriture.h"
#include "tests/commandes/figure_essai.h"
#include "kvexport.h"

namespace kv {
namespace {

using test::FigureEssai;
using test::W;

// A length-prefixed string of the exports.
struct ChaineK {
  uint8_t octets[256] = {};
  explicit ChaineK(const std::string& s) {
    octets[0] = uint8_t(s.size());
    s.copy(reinterpret_cast<char*>(octets + 1), s.size());
  }
  const uint8_t* get() const { return octets; }
};

std::string Texte(Figure& f) {
  std::string t;
  EXPECT_TRUE(EcritTexteFigure(f, t));
  return t;
}

// The text of f, read back in a fresh figure, is written again byte for byte.
::testing::AssertionResult SeRelit(Figure& f) {
  const std::string t = Texte(f);
  FigureEssai g(false);
  const int ligne = ExecuteTexteFigure(*g.f, t, 1);
  if (ligne != 0)
    return ::testing::AssertionFailure()
           << "line " << ligne << " refused: " << (g.boites.Boites().empty() ? "" : g.boites.Boites()[0].texte)
           << "\n" << t;
  const std::string u = Texte(*g.f);
  if (u != t) return ::testing::AssertionFailure() << "read back as\n" << u << "\nnot\n" << t;
  return ::testing::AssertionSuccess();
}

int Ligne(FigureEssai& e, const std::string& phrase) {
  return EXECUTELIGNEFIGURE(e.f, ChaineK(phrase).get(), 1);
}

// Bytes below 32 other than the tabulation end a line of the text: a
// sentence holding one is refused, whatever its road, and nothing is made.
TEST(Relecture, OctetsDeControleRefuses) {
  using namespace std::string_literals;
  const std::string phrases[] = {
      W("T affichage du texte: avant") + "\r\nZ point libre",
      W("T affichage du texte: avant") + "\r\nFin de la figure",
      W("T affichage du texte: a") + "\0b"s,
      W("A la place de A, afficher: x") + "\x01y",
      W("A la place de A, afficher: x") + "\ny",
      "B point libre\x1f",
      W("Affecter la variable numérique r, valeur: 2") + "\r",
  };
  for (const std::string& p : phrases) {
    SCOPED_TRACE(p);
    FigureEssai e(false);
    e.Lignes({"A point libre", "r réel libre"});
    const std::string avant = Texte(*e.f);
    EXPECT_EQ(Ligne(e, p), ResultatSyntaxeIncorrecte);
    EXPECT_EQ(Texte(*e.f), avant);
  }
  // In a whole text too.
  FigureEssai e(false);
  EXPECT_EQ(ExecuteTexteFigure(*e.f, W("A point libre\r\nT affichage du texte: a\x02z\r\n"), 1), 2);

  // The tabulation stays in the text and is written back.
  FigureEssai t(false);
  EXPECT_EQ(Ligne(t, W("T affichage du texte: a\tb")), 0);
  EXPECT_NE(Texte(*t.f).find("a\tb"), std::string::npos);
  EXPECT_TRUE(SeRelit(*t.f));
}

TEST(Relecture, OctetsDeControleRefusesParCREEOBJETKV) {
  FigureEssai e(false);
  const KvReel6 zero = VersOctets(Reel(0));
  CREEOBJETKV(e.f, 178, ChaineK("avant\r\nZ point libre;T").get(), 0, 0, ChaineK("").get(), zero, zero);
  CREEOBJETKV(e.f, 1, ChaineK(std::string("A\0B", 3)).get(), 0, 0, ChaineK("").get(), zero, zero);
  EXPECT_EQ(e.f->NombreObjets, NombrePredefinis);
  EXPECT_FALSE(e.boites.Boites().empty());
}

// A display text or a point label longer than its field (80 characters
// with the name and a blank) is refused, never cut.
TEST(Relecture, TextesTropLongsRefuses) {
  const std::string x76(76, 'x');
  struct Cas {
    std::string phrase;
    int resultat;
  } cas[] = {
      {W("T affichage du texte: ") + x76 + "(ab)", ResultatSyntaxeIncorrecte},
      {W("T affichage du texte: ") + x76 + "(a)x", ResultatSyntaxeIncorrecte},
      {W("T affichage du texte: ") + x76 + "(a)", ResultatSyntaxeIncorrecte},  // "T " and 79
      {W("T affichage du texte: ") + x76 + "ab", 0},
      {W("A la place de A, afficher: ") + x76 + "(ab)", ResultatSyntaxeIncorrecte},
      {W("A la place de A, afficher en grand: ") + x76 + "(ab)", ResultatSyntaxeIncorrecte},
      {W("A la place de A, afficher: ") + x76 + "ab", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.phrase);
    FigureEssai e(false);
    e.Lignes({"A point libre"});
    const std::string avant = Texte(*e.f);
    const int r = Ligne(e, c.phrase);
    EXPECT_EQ(r, c.resultat);
    if (r == 0) {
      EXPECT_TRUE(SeRelit(*e.f));
    } else {
      EXPECT_EQ(Texte(*e.f), avant);
    }
  }
}

// A free integer whose bounds pass 30000 is not valid on some draws; its
// parameter line still reads back, and the object comes back as it was.
TEST(Relecture, EntierLibreAuDelaDesBornes) {
  int nonValides = 0;
  for (uint32_t graine = 1; graine <= 24; ++graine) {
    SCOPED_TRACE(graine);
    FixeGraineAlea(graine);
    FigureEssai e(false);
    e.Lignes({"k entier libre de [18,100000]", "m = k+1"});
    nonValides += e.D("k").NonValide;
    EXPECT_TRUE(SeRelit(*e.f));
  }
  EXPECT_GT(nonValides, 0) << "no draw gave a value beyond 30000";
}

// Given-object sentences belong to prototype sections.
TEST(Relecture, ObjetsDonnesHorsPrototype) {
  for (const char* p : {"X point donné", "d droite donnée", "x réel donné", "Ar arc donné", "A point donné"}) {
    SCOPED_TRACE(p);
    FigureEssai e(false);
    e.Lignes({"A point libre", "Cm (touche Q) dessin en bloc de A"});
    const std::string avant = Texte(*e.f);
    EXPECT_EQ(ExecuteLigne(*e.f, W(p), false, 1), ResultatPhraseIncorrecte);
    EXPECT_EQ(ExecuteLigne(*e.f, W(p), false, 2), ResultatPhraseIncorrecte);
    EXPECT_EQ(Texte(*e.f), avant);
  }
  FigureEssai e(false);
  const KvReel6 zero = VersOctets(Reel(0));
  CREEOBJETKV(e.f, 208, ChaineK("X").get(), 0, 0, ChaineK("").get(), zero, zero);
  EXPECT_EQ(e.f->NombreObjets, NombrePredefinis);
}

// Formulas are written as they read back, also as items of the lists the
// reader splits at blanks (bounds, assigned values).
TEST(Relecture, FormulesReecrites) {
  for (const char* p : {"k entier libre de [non18,2]", "x réel libre de [-non1,non0]", "s = non(1)+2",
                        "t = µ(1<2 et 2<3 ou 3<2)", "x réel libre de [0,µ(1<2ou2<1)]",
                        "Cm (touche Q) valeur(s) de non1, B affectée(s) à r, A"}) {
    SCOPED_TRACE(p);
    FigureEssai e(false);
    e.Lignes({"A point libre", "B point libre", "r réel libre", p});
    EXPECT_TRUE(SeRelit(*e.f));
  }
}

// Displays made by CREEOBJETKV are written in the displays section, at
// the place they have.
TEST(Relecture, AffichagesDeCREEOBJETKV) {
  FigureEssai e;
  e.Lignes({"r réel libre de [1,10]"});
  ASSERT_EQ(e.f->HauteurAffichages, 0);
  const KvReel6 zero = VersOctets(Reel(0)), dix = VersOctets(Reel(10)), cinq = VersOctets(Reel(5));
  CREEOBJETKV(e.f, 178, ChaineK("bonjour;T").get(), 0, 0, ChaineK("").get(), zero, zero);
  CREEOBJETKV(e.f, 96, ChaineK("r;2;Af").get(), 0, 0, ChaineK("").get(), dix, cinq);
  ASSERT_NE(e.Objet("T"), 0);
  ASSERT_NE(e.Objet("Af"), 0);
  EXPECT_EQ(e.f->HauteurAffichages, 50);
  const std::string t = Texte(*e.f);
  EXPECT_NE(t.find(W("T affichage du texte: bonjour")), std::string::npos) << t;
  EXPECT_NE(t.find(W("Position de l'affichage Af: (10,5)")), std::string::npos) << t;
  EXPECT_TRUE(SeRelit(*e.f));
  // At (0, 0) the reader would move it: it is where the reader puts it.
  EXPECT_EQ(e.V("T", 1), 2);
  EXPECT_EQ(e.V("T", 2), 1);
}

// A list that names a line twice makes the first and refuses the second,
// which is not kept.
TEST(Relecture, DoublonRefuseNonGarde) {
  struct Cas {
    const char* phrase;
    const char* garde;
    int crees;
  } cas[] = {{"Droite (AB) (BA)", "Droite (AB)", 1},
             {"Segment [AC] [AC]", "Segment [AC]", 1},
             {"Demi-droite [AB) [BA) [AB)", "Demi-droite [BA)", 2}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.phrase);
    FigureEssai e(false);
    e.Lignes({"A point libre", "B point libre", "C point libre"});
    EXPECT_EQ(ExecuteLigne(*e.f, W(c.phrase), false, 1), ResultatSyntaxeIncorrecte);
    ASSERT_FALSE(e.boites.Boites().empty());
    EXPECT_NE(e.boites.Boites()[0].texte.find(W("ne peut pas être créé 2 fois")), std::string::npos);
    const std::string t = Texte(*e.f);
    EXPECT_NE(t.find(W(c.garde) + "\r\n"), std::string::npos) << t;
    EXPECT_EQ(e.f->NombreObjets, NombrePredefinis + 3 + c.crees);
    EXPECT_TRUE(SeRelit(*e.f));
  }
}

// A model sentence may name a given object twice: the instance's sentence
// fills every group.
TEST(Relecture, PrototypeNommantDeuxFoisUnDonne) {
  std::string section;
  for (const char* l : {"Début de [Mil]", "A point donné", "B point donné", "M milieu du segment [AB]",
                        "Description de l'interface", "M milieu de A et B, A", "premier", "second",
                        "milieu", "Fin de [Mil]"})
    section += W(l) + "\r\n";
  FigureEssai e(false);
  ASSERT_EQ(ExecuteTexteFigure(*e.f, W("Figure Korveli\r\n") + section +
                                         W("P point libre\r\nQ point libre\r\nN milieu de P et Q, P\r\n"),
                               1),
            0);
  const std::string t = Texte(*e.f);
  EXPECT_NE(t.find(W("\r\nN milieu de P et Q, P\r\n")), std::string::npos) << t;
  EXPECT_TRUE(SeRelit(*e.f));
}

// A comment reads back without the line ends at its end, whichever road
// made it: the writer writes none.
TEST(Relecture, CommentaireSansFinsDeLigne) {
  FigureEssai e(false);
  AJOUTELIGNECOMMENTAIRE(e.f, ChaineK("L1").get());
  AJOUTELIGNECOMMENTAIRE(e.f, ChaineK("L2").get());
  EXPECT_NE(Texte(*e.f).find("Commentaire\r\nL1\r\nL2\r\nFin de la figure"), std::string::npos);
  EXPECT_TRUE(SeRelit(*e.f));
  // A text without end line: its comment runs to the end of the text.
  FigureEssai g(false);
  ASSERT_EQ(ExecuteTexteFigure(*g.f, "Figure Korveli\r\nCommentaire\r\nune note\t\n\r\n", 1), 0);
  EXPECT_STREQ(g.f->CommentaireFigure, "une note\t");
  EXPECT_TRUE(SeRelit(*g.f));
}

}  // namespace
}  // namespace kv
