// Reading construction data: names, key names, lines, and the questions and
// boxes of entry-dialog creations.
#include <gtest/gtest.h>

#include "core/figure/acces.h"
#include "platform/boites.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "language/construction.h"
#include "core/figure/cycle_de_vie.h"
#include "language/execution.h"
#include "tests/langage/outils_test.h"

namespace kv {
namespace {

using test::W;

// Code 0 marks a refused name. CTRL plus a letter gives 128 plus its rank, in either case: a is
// 129 and Z is 154. B and M are refused although they are letters.
TEST(Lecteur, NomsDeTouches) {
  struct Cas {
    const char* nom;
    int code;
  } cas[] = {{"A", 'A'},       {"7", '7'},          {"espace", 32},     {"aucune", 255},
             {"CTRL-a", 129},  {"CTRL-Z", 154},     {"CTRL-B", 0},      {"CTRL-M", 0},
             {"AB", 0},        {"", 0},             {"CTRL-", 0},       {"+", 0}};
  for (const auto& c : cas) EXPECT_EQ(CodeDuNomTouche(c.nom), c.code) << c.nom;
  // The lookup above only returns 0 for CTRL-M; the reader turns that refusal into error 581.
  int t = 0;
  uint16_t e = 0;
  LitNomTouche("CTRL-M", t, e);
  EXPECT_EQ(e, 581);
}

// A letter starts a new name, while digits and quote marks extend the current one, so "A1B'" gives
// A1 then B'. A name cannot start with a digit (622).
TEST(Lecteur, JetonsDeNoms) {
  struct Cas {
    const char* texte;
    std::vector<std::string> noms;
    uint16_t erreur;
  } cas[] = {
      {"AB", {"A", "B"}, 0},
      {"A B", {"A", "B"}, 0},
      {"A1B'", {"A1", "B'"}, 0},
      {"A\"12B", {"A\"12", "B"}, 0},
      {", ,A", {"A"}, 0},
      {"1A", {}, 622},
  };
  for (const auto& c : cas) {
    std::string t = c.texte, nom;
    uint16_t e = 0;
    std::vector<std::string> lus;
    while (true) {
      // Each call must take the name it read off the front of t, otherwise this loop would not
      // end. An empty name without error means that nothing is left.
      LitNomJeton(t, nom, e);
      if (e || nom.empty()) break;
      lus.push_back(nom);
    }
    EXPECT_EQ(lus, c.noms) << c.texte;
    EXPECT_EQ(e, c.erreur) << c.texte;
  }
}

// The function returns true when it refuses. An overshoot of 1e-7 is brought back to the bound,
// while one of 0.1 is refused.
TEST(Lecteur, ZeroEtUn) {
  struct Cas {
    double v;
    bool refuse;
    double ramene;
  } cas[] = {{0.5, false, 0.5}, {1.0000001, false, 1}, {-0.0000001, false, 0}, {1.5, true, 1.5},
             {-0.1, true, -0.1}};
  for (const auto& c : cas) {
    Reel r(c.v);
    EXPECT_EQ(RameneEntreZeroEtUn(r), c.refuse) << c.v;
    // What a refused value becomes is left unchecked, so the third column only matters for
    // accepted ones.
    if (!c.refuse) {
      EXPECT_EQ(r, Reel(c.ramene)) << c.v;
    }
  }
}

TEST(Lecteur, AntecedentsLimites) {
  // At most 250 entries are read; the next one is refused, never written.
  ConstructionEnCours c;
  // Fills the list exactly to its limit: the last allowed entry must still pass without error.
  for (int k = 0; k < MaxAntecedentsLus; ++k) c.AjouteAntecedent(9);
  EXPECT_EQ(c.Erreur, 0);
  c.AjouteAntecedent(9);
  EXPECT_EQ(c.Erreur, 519);
  EXPECT_EQ(c.AntecedentsLus.size(), std::size_t(MaxAntecedentsLus));
  ConstructionEnCours d;
  // A position beyond the limit must be refused before the list grows to reach it, hence the empty
  // list below.
  d.PoseAntecedent(MaxAntecedentsLus + 1, 9);
  EXPECT_EQ(d.Erreur, 519);
  EXPECT_TRUE(d.AntecedentsLus.empty());
}

struct Dialogue : ::testing::Test {
  Figure* f = nullptr;
  // The order of the sentences matters: d is built on A and B, which must exist by then.
  void SetUp() override {
    std::string nom;
    f = CreeFigure(0, nom);
    for (const char* l : {"A point libre", "B point libre", "C point libre", "d droite (AB)"})
      ASSERT_EQ(ExecuteLigne(*f, W(l), false, 1), 0) << l;
  }
  void TearDown() override { DetruitFigure(f); }
  // Makes an object as the entry dialog of 'code' would.
  uint16_t Construit(int code, const char* donnees, uint8_t origine = OrigineDialogue) {
    // Plays the part of the dialog: the same code goes in as request and as descriptor, the fields
    // come as one text separated by semicolons, and the error left in the construction is the
    // result, 0 on success.
    ConstructionEnCours c;
    c.Origine = origine;
    c.CodeDemande = uint16_t(code);
    c.Descripteur.CodeConstruction = uint8_t(code);
    c.TexteDonnees = W(donnees);
    ConstruitObjet(*f, c);
    return c.Erreur;
  }
};

TEST_F(Dialogue, DroiteParSonNomOuParDeuxPoints) {
  // A line named inside parentheses is that line; otherwise two points.
  EXPECT_EQ(Construit(39, "C;(d);p1", 1), 0);
  // Objects are numbered from 1, so NombreObjets is the index of the one just made. With a named
  // line, the second antecedent stays 0.
  EXPECT_EQ(Antecedent(*f, f->NombreObjets, 1), ChercheObjetParNomEtGenre(*f, "d", Genre::Droite));
  EXPECT_EQ(Antecedent(*f, f->NombreObjets, 2), 0);
  EXPECT_EQ(Construit(39, "C;(AB);p2", 1), 0);
  // d already passes through A and B, yet (AB) is stored as the two points and not as d.
  EXPECT_EQ(Antecedent(*f, f->NombreObjets, 1), ChercheObjetParNom(*f, "A"));
  EXPECT_EQ(Antecedent(*f, f->NombreObjets, 2), ChercheObjetParNom(*f, "B"));
}

TEST_F(Dialogue, RedefinitionDemandee) {
  kvp::EnregistreurBoites boites({kvp::IDNO});
  EXPECT_EQ(Construit(18, "[BC];A"), ErreurAnnulee);
  ASSERT_EQ(boites.Boites().size(), 1u);  // the question, and no error box after it
  EXPECT_EQ(boites.Boites()[0].texte, W("Voulez-vous redéfinir A? (O/N):"));
  // Answering No must leave the old object in place: A is still a free point, not the midpoint of
  // [BC].
  EXPECT_EQ(f->Objets[ChercheObjetParNom(*f, "A")].CodeConstruction, Code::PointLibre);

  // A sentence in mode 1 redefines a protected object without a word.
  f->Objets[ChercheObjetParNom(*f, "A")].Attributs |= AttrProtege;
  boites.Efface();
  EXPECT_EQ(ExecuteLigne(*f, W("A milieu du segment [BC]"), false, 1), 0);
  EXPECT_TRUE(boites.Boites().empty());
}

TEST_F(Dialogue, ObjetNonValideRefuse) {
  // Parallel lines do not meet: their intersection is not valid.
  ASSERT_EQ(ExecuteLigne(*f, W("e droite parallèle à (AB) passant par C"), false, 1), 0);
  kvp::EnregistreurBoites boites;
  f->InvalidesAutorises = 0;
  EXPECT_EQ(Construit(13, "(AB);e;I"), ErreurAnnulee);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].titre, ChaineRessource(515));

  // Allowed: the confirmation box; Yes keeps it.
  f->InvalidesAutorises = 1;
  boites.Efface();
  // The answer is queued before the call, because the box opens and is answered while the object
  // is being built.
  boites.Repond(kvp::IDYES);
  EXPECT_EQ(Construit(13, "(AB);e;J"), 0);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_NE(boites.Boites()[0].texte.find(ChaineRessource(4752)), std::string::npos);
  EXPECT_NE(ChercheObjetParNom(*f, "J"), 0);
}

TEST_F(Dialogue, TextesDesListes) {
  std::string t = "(A,1) (B,2)";
  uint16_t e = 0;
  PrepareListeBarycentre(*f, t, e);
  EXPECT_EQ(e, 0);
  // rfind from position 0 tests a prefix. Only the start of the rewritten text is fixed here; what
  // follows the name is not compared.
  EXPECT_EQ(t.rfind(" (\\A;s:A\\,", 0), 0u) << t;
  EXPECT_NE(t.find(" (\\B;s:B\\,"), std::string::npos) << t;
  t = "(Z,1)";
  PrepareListeBarycentre(*f, t, e);
  EXPECT_EQ(e, 521);
  t = "A, 2";
  // Clears the 521 left by the unknown name Z, so that the next calls start without an error.
  e = 0;
  PrepareListeAffectation(*f, t, e);
  EXPECT_EQ(t.rfind(" \\A;s:A\\ ", 0), 0u) << t;
  t = "";
  PrepareListeExpressions(*f, t, e);
  EXPECT_EQ(e, 523);
}

// The first field decides whether the object can be driven, the second is the step. With
// "1;0.25;0" the loop attribute is set and the non-modifiable one cleared; "0;0.5" does the
// reverse.
TEST_F(Dialogue, PasDePilotage) {
  kvp::EnregistreurBoites boites;
  ASSERT_EQ(ExecuteLigne(*f, W("k entier libre"), false, 1), 0);
  ASSERT_EQ(ExecuteLigne(*f, W("t réel libre de [0,1]"), false, 1), 0);
  auto pas = [&](const char* objet, const char* donnees) {
    ConstructionEnCours c;
    c.Origine = 1;
    c.CodeDemande = Code::PasPilotage;
    // Unlike in Construit, the two codes differ: the request is the step change, while the
    // descriptor keeps the code of the existing object.
    c.IndexObjet = uint8_t(ChercheObjetParNom(*f, objet));
    c.Descripteur.CodeConstruction = f->Objets[c.IndexObjet].CodeConstruction;
    c.TexteDonnees = donnees;
    ModifiePasPilotage(*f, c);
    return c.Erreur;
  };
  const int a = ChercheObjetParNom(*f, "A");
  EXPECT_EQ(pas("A", "1;0.25;0"), 0);
  // The step is stored as the last value of the object, at index NombreValeurs.
  EXPECT_EQ(LitValeur(*f, a, f->Objets[a].NombreValeurs), Reel(0.25));
  EXPECT_TRUE(f->Objets[a].Attributs & AttrPiloteEnBoucle);
  EXPECT_FALSE(f->Objets[a].Attributs & AttrNonModifiable);
  EXPECT_EQ(pas("A", "0;0.5"), 0);
  EXPECT_TRUE(f->Objets[a].Attributs & AttrNonModifiable);
  EXPECT_FALSE(f->Objets[a].Attributs & AttrPiloteEnBoucle);
  // A negative step gives 592 and a fractional one for the integer k gives 593. The free real t is
  // refused as a step (612) when the first field is 1, but accepted when it is 0.
  struct Cas {
    const char* objet;
    const char* donnees;
    uint16_t erreur;
  } cas[] = {{"A", "1;-1", 592}, {"k", "1;0.5", 593}, {"A", "1;t", 612}, {"A", "0;t", 0}};
  for (const auto& c : cas) EXPECT_EQ(pas(c.objet, c.donnees), c.erreur) << c.donnees;
}

}  // namespace
}  // namespace kv
