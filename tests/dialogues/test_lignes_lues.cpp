// The data reader follows the rows of the entry dialog: the record built by
// INITDIALOGUEBOITESAISIE, its rows joined as the box gives them, and a
// refused datum must leave LigneEnErreur on the row that holds it.
#include <gtest/gtest.h>

#include <string>

#include "kvexport.h"
#include "language/construction.h"
#include "language/prototypes.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {
namespace {

struct LignesLues : ::testing::Test {
  FigureEssai e{false};

  // Opens the dialog of 'genre', then creates from 'donnees' (the rows
  // joined, name last) as a dialog does; the error left.
  uint16_t Cree(int genre, const char* donnees) {
    e.f->CommandeEnCours = uint16_t(genre);
    INITDIALOGUEBOITESAISIE(e.f);
    DialogueSaisie* d = DIALOGUEFIGUREKV(e.f);
    EXPECT_NE(d, nullptr);
    d->SansLigneSupplementaire = d->GenreLigneSupplementaire == '-' ? 1 : 0;
    d->LigneLue = d->SansLigneSupplementaire;
    d->LigneEnErreur = 0;
    ConstructionEnCours c;
    c.TexteDonnees = W(donnees);
    c.Origine = OrigineDialogue;
    c.CodeDemande = uint16_t(genre);
    c.Descripteur.CodeConstruction = uint8_t(genre);
    if (genre > 1000) {  // an instance of the prototype in slot genre - 1000
      c.Descripteur.NumeroPrototype = uint8_t(genre - 1000);
      c.CodeDemande = c.Descripteur.CodeConstruction = PrototypeDe(*e.f, genre - 1000)->CodeDuResultat;
    }
    if (genre == 163) {  // the piloted object's step
      c.IndexObjet = e.f->ObjetPilote;
      c.Descripteur.CodeConstruction = e.f->Objets[e.f->ObjetPilote].CodeConstruction;
    }
    ConstruitObjet(*e.f, c);
    return c.Erreur;
  }
  uint8_t LigneEnErreur() { return DIALOGUEFIGUREKV(e.f)->LigneEnErreur; }
};

TEST_F(LignesLues, LaLigneRefuseeEstCelleDeLaDonnee) {
  e.Lignes({"A point libre", "B point libre", "C point libre", "c1 (touche Z) dessin en bloc de A"});
  struct Cas {
    int genre;
    const char* donnees;
    uint16_t erreur;
    int ligne;
  } const cas[] = {
      // Row 0 carries the default frame, then x, y and the name.
      {9, "Vara;1;2;1A", 622, 3},
      {9, "Vara;1;;P", 523, 2},
      // The step of a free point has no row: the name stays on row 1.
      {1, "1P", 622, 1},
      {2, "Vara;1P", 622, 1},
      // Checks that name their row.
      {25, "c1;0;100;Q;r", 608, 2},
      {25, "c1;2;10;Q;r", 608, 3},
      {26, "Vara;t;t;t;0,1;19;c", 541, 5},
      {30, "A;0;B;D", 529, 2},
      {31, "A;A;C;B;D", 558, 2},
      {61, "2;A;B;p", 539, 1},
      {92, "A;vec(A,B);vec(A,C);1;0;R", 592, 5},
      {174, "Uoxy;AB;9;Af", 608, 2},
      {105, "A c1;Q;m", 588, 1},
      {149, "0;2*n;u", 0, 0},
      {149, "0;2*n;n", 579, 3},
      {37, "A;A;C;B;D", 548, 1},
      // A check without a row stays at the datum being read.
      {117, "ouvert;AB;A;h", 614, 3},
      // Fields read by their own readers count as one row each.
      {60, "ABC;1p", 622, 2},
      {45, "Vara;0*X+0*Y=1;d", 537, 1},
      {45, "Vara;X+Y;d", 617, 1},
      {45, "Vara;X+Y=1;1d", 622, 2},
      {24, "(A,1)(B,1);1G", 622, 2},
      {24, "(A,1)(B,-1);G", 528, 1},
      {104, "A;B;?;c", 581, 3},
      // Two lists of different lengths: the short one's row.
      {27, "vec(A,B);A C;D", 586, 3},
      {27, "vec(A,B);A;D E", 586, 2},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(std::to_string(x.genre) + " " + x.donnees);
    EXPECT_EQ(Cree(x.genre, x.donnees), x.erreur);
    EXPECT_EQ(LigneEnErreur(), x.ligne);
  }
}

TEST_F(LignesLues, UniteManquanteSurLaLigneFinale) {
  // With a user unit, a length in the data asks for the hidden trailing row.
  e.Lignes({"A point libre", "B point libre", "U unité de longueur (vecteur unitaire vec(A,B))"});
  EXPECT_EQ(Cree(9, "Vara;AB;1;P"), 596);
  const DialogueSaisie& d = *DIALOGUEFIGUREKV(e.f);
  EXPECT_EQ(d.LigneEnErreur, d.NombreLignes + 1);
  EXPECT_EQ(Cree(9, "Vara;AB;1;P;U"), 0);
  EXPECT_EQ(LigneEnErreur(), 0);
}

TEST_F(LignesLues, PasDePilotageSurLaLigne1) {
  // Row 0 holds the yes/no choice; the step is row 1.
  e.Lignes({"A point libre"});
  e.f->ObjetPilote = uint8_t(e.Objet("A"));
  EXPECT_EQ(Cree(163, "1;2+;1"), 547);
  EXPECT_EQ(LigneEnErreur(), 1);
  EXPECT_EQ(Cree(163, "1;-1;1"), 592);
  EXPECT_EQ(LigneEnErreur(), 1);
}

TEST_F(LignesLues, InstanceDePrototype) {
  // One row per given object, then the result's name.
  e.Lignes({"A point libre", "B point libre", "C point libre", "I milieu du segment [AB]"});
  int ligne = 0;
  ASSERT_TRUE(EcritPrototype(*e.f, {"milieu", "A,B", "I", "I centre de AB"}, ligne));
  EXPECT_EQ(Cree(1001, "A;Z;M"), 521);
  EXPECT_EQ(LigneEnErreur(), 2);
  EXPECT_EQ(Cree(1001, "A;C;1M"), 622);
  EXPECT_EQ(LigneEnErreur(), 3);
  EXPECT_EQ(Cree(1001, "A;C;M"), 0);
  EXPECT_EQ(e.D("M").NumeroPrototype, 1);
}

TEST_F(LignesLues, SansDialogueRienNestEcrit) {
  e.Lignes({"A point libre"});
  e.boites.Efface();
  ConstructionEnCours c;
  c.TexteDonnees = "Vara;1;2;1A";
  c.Origine = OrigineDialogue;
  c.CodeDemande = c.Descripteur.CodeConstruction = 9;
  ConstruitObjet(*e.f, c);
  EXPECT_EQ(c.Erreur, 622);
  EXPECT_EQ(DIALOGUEFIGUREKV(e.f), nullptr);
}

}  // namespace
}  // namespace kv::test
