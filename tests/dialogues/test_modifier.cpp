// "Modifier" through the exports: the object chosen, the record rebuilt
// from its sentence, the box reopened and validated unchanged leaves the
// object as it was, for every construction kind.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/description_dialogue.h"
#include "kvexport.h"
#include "language/construction.h"
#include "language/execution.h"
#include "language/prototypes.h"
#include "common/chaines.h"
#include "tests/commandes/figure_essai.h"
#include "tests/commun/constructions_aller_retour.h"

namespace kv::test {
namespace {

// The object's sentence, read from a length-prefixed buffer. The tests compare it before and after
// a validation to tell whether the object changed.
std::string Phrase(Figure* f, int i) {
  ChaineK t{};
  PHRASEOBJETSANSATTRIBUTS(t, f, uint8_t(i));
  return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
}

// Joins the recorded boxes, title and text, for the failure messages: a refused dialog then says
// why.
std::string Boites(const kvp::EnregistreurBoites& b) {
  std::string t;
  for (const auto& x : b.Boites()) t += x.titre + ": " + x.texte + " | ";
  return t;
}

// Each case goes through two dialogs on the same figure. The first, Modifier, only chooses the
// object; ACTUALISEAPRESSAISIE then switches the current command to the object's own kind, and the
// second dialog is built from its data and validated untouched.
TEST(Modifier, ValideSansChangementGardeLObjet) {
  int essayes = 0;
  for (const essai::Cas& c : essai::Tous) {
    SCOPED_TRACE(c.phrases.back());
    FigureEssai e(false);
    for (const char* p : essai::Base) ExecuteLigne(*e.f, W(p), false, 1);
    for (const char* p : c.phrases) ExecuteLigne(*e.f, W(p), false, 1);
    // Objects are numbered from 1, so the count is also the index of the last one made, the object
    // under test.
    const int i = e.f->NombreObjets;
    const DescripteurObjet& o = e.f->Objets[i];
    // These are passed over: three kinds of line, objects that are not valid, and protected ones.
    // Modifier refuses an object with forbidden access or recall protection, as
    // ModifierChoisitLObjet shows.
    if (o.CodeConstruction == Code::Droite || o.CodeConstruction == Code::DemiDroite ||
        o.CodeConstruction == Code::Segment || o.NonValide ||
        (o.Attributs & (AttrProtege | AttrAccesInterdit | AttrProtegeRappelLimite)))
      continue;
    ++essayes;
    // Name and sentence are kept before the dialogs run, since validation rebuilds the object.
    const std::string nom = NomObjetAffiche(*e.f, i);
    const std::string avant = Phrase(e.f, i);
    e.boites.Efface();
    // The object is proposed through this field, so the first box can be validated with nothing
    // typed.
    e.f->ObjetModifie = uint8_t(i);
    e.f->CommandeValidee = 0;
    e.f->CommandeEnCours = CommandeModifier;
    INITDIALOGUEBOITESAISIE(e.f);
    ASSERT_EQ(TRAITEDIALOGUE(e.f), 1) << Boites(e.boites);
    ACTUALISEAPRESSAISIE(e.f);
    // The validated command stays Modifier while the current one becomes the object's kind. The
    // next INITDIALOGUEBOITESAISIE is called in that state and fills the rows from the object.
    EXPECT_EQ(e.f->CommandeValidee, CommandeModifier);
    EXPECT_EQ(e.f->CommandeEnCours, o.CodeConstruction);
    INITDIALOGUEBOITESAISIE(e.f);
    bool ok = TRAITEDIALOGUE(e.f) != 0;
    // A first refusal is accepted only if it brought up the trailing unit row. That row is already
    // filled, so the second validation must pass; a second refusal is a failure.
    if (!ok && DIALOGUEFIGUREKV(e.f)->LigneFinaleVisible) ok = TRAITEDIALOGUE(e.f) != 0;  // after 596
    EXPECT_TRUE(ok) << Boites(e.boites);
    // The object is found again by name because its index may have changed; 0 means it is gone.
    const int j = ChercheObjetParNom(*e.f, nom);
    ASSERT_NE(j, 0);
    EXPECT_EQ(Phrase(e.f, j), avant) << Boites(e.boites);
    LIBEREDIALOGUEFIGURE(e.f);
  }
  // Guards against a loop that skips nearly all its cases and passes without testing anything.
  EXPECT_GT(essayes, 100);
}

struct Reouverture : ::testing::Test {
  FigureEssai e{false};
  // Validates "Modifier" on the object and reopens the box on its data.
  DialogueSaisie& Modifie(const char* nom) {
    // Cleared so that a value left by an earlier dialog is not taken for this validation.
    e.f->CommandeValidee = 0;
    e.f->CommandeEnCours = CommandeModifier;
    INITDIALOGUEBOITESAISIE(e.f);
    EcritValeur(DIALOGUEFIGUREKV(e.f)->Lignes[1], W(nom));
    EXPECT_EQ(TRAITEDIALOGUE(e.f), 1);
    ACTUALISEAPRESSAISIE(e.f);
    INITDIALOGUEBOITESAISIE(e.f);
    // The record belongs to the figure. The reference follows what later validations write in it,
    // until the record is freed or built again.
    return *DIALOGUEFIGUREKV(e.f);
  }
  static std::string V(const LigneDialogue& l) { return std::string(Valeur(l)); }
};

TEST_F(Reouverture, RepereDeLObjetEnTete) {
  e.Lignes({"A point libre", "B point libre", "C point libre",
            "R1 repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
            "R2 repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
            "P point de coordonnées (1,2) dans le repère R1"});
  e.f->RepereParDefaut = uint8_t(e.Objet("R2"));
  const DialogueSaisie& d = Modifie("P");
  // The default is R2, yet R1 comes first: a choice row starts with its current choice, here the
  // object's own frame.
  EXPECT_EQ(V(d.Lignes[0]), "R1;R2;Vara");
  EXPECT_EQ(V(d.Lignes[1]), "1");
  EXPECT_EQ(V(d.Lignes[3]), "P");
  EXPECT_EQ(d.LigneCourante, 1);
}

TEST_F(Reouverture, UniteCacheeDemandeeApres596) {
  e.Lignes({"A point libre", "B point libre", "U unité de longueur (vecteur unitaire vec(A,B))",
            "P point de coordonnées (AB,1) dans le repère Vara (unité de longueur U)"});
  const std::string avant = Phrase(e.f, e.Objet("P"));
  DialogueSaisie& d = Modifie("P");
  ASSERT_EQ(d.LigneFinale, 1);
  // The trailing row sits just past the counted ones, at NombreLignes + 1. It holds the object's
  // unit while still hidden.
  EXPECT_EQ(V(d.Lignes[d.NombreLignes + 1]), "U");
  EXPECT_EQ(d.LigneFinaleVisible, 0);
  EXPECT_EQ(TRAITEDIALOGUE(e.f), 0);  // the unit is asked for
  EXPECT_EQ(d.LigneFinaleVisible, 1);
  // Nothing was typed between the two calls: the row made visible by the refusal is now part of
  // the data, and its "U" is enough.
  ASSERT_EQ(TRAITEDIALOGUE(e.f), 1);
  EXPECT_EQ(Phrase(e.f, e.Objet("P")), avant);
}

TEST_F(Reouverture, UniteDAngleEtPointsVirgules) {
  e.Lignes({"A point libre", "B point libre", "C point libre", "C1 cercle de centre A passant par B",
            "P point sur le cercle C1, angle /ox: 30 (degré)"});
  const DialogueSaisie& d = Modifie("P");
  EXPECT_EQ(V(d.Lignes[0]), W("degré;radian"));
  // The width is that of the longest choice, the six letters of "radian".
  EXPECT_EQ(d.Lignes[0].LongueurMax, 6);
  EXPECT_EQ(V(d.Lignes[1]), "C1");
  EXPECT_EQ(V(d.Lignes[2]), "30");
}

TEST_F(Reouverture, InstanceDePrototype) {
  e.Lignes({"A point libre", "B point libre", "I milieu du segment [AB]"});
  int ligne = 0;
  // The prototype's sentence is that of the ordinary command, so M, written below in plain words,
  // is taken as an instance of it.
  ASSERT_TRUE(EcritPrototype(*e.f, {"milieu", "A,B", "I", "I milieu du segment [AB]"}, ligne));
  e.Lignes({"M milieu du segment [AB]"});
  ASSERT_NE(e.D("M").NumeroPrototype, 0);
  const DialogueSaisie& d = Modifie("M");
  EXPECT_EQ(d.EstPrototype, 1);
  EXPECT_EQ(d.ContexteAide, 0);
  EXPECT_EQ(d.NumeroConsigne, 0);
  // Two given objects, then the name of the result.
  ASSERT_EQ(d.NombreLignes, 3);
  EXPECT_EQ(V(d.Lignes[1]), "A");
  EXPECT_EQ(V(d.Lignes[3]), "M");
  EXPECT_STREQ(d.TitrePrototype, "milieu");
  // Validated unchanged, the instance stays.
  const std::string avant = Phrase(e.f, e.Objet("M"));
  EXPECT_EQ(TRAITEDIALOGUE(e.f), 1);
  EXPECT_EQ(Phrase(e.f, e.Objet("M")), avant);
}

TEST(Preparation, ParGenreEtParLigne) {
  FigureEssai e(false);
  e.Lignes({"A point libre", "B point libre", "r = 2"});
  // The other row decides the outcome for the same formula: "cos(t)" is refused with 587 while the
  // variable's row is empty and prepared once it holds "t". A value of 2 in 'erreur' means
  // refused, with no check on the boxes.
  struct Cas {
    int genre, ligne;
    const char* valeur;
    const char* variable;  // row 1, or the sequence's name in the last row
    unsigned erreur;       // 0: prepared; 1: ok false without box
  } cas[] = {
      {26, 2, "cos(t)", "", 587}, {26, 2, "cos(t)", "t", 0}, {150, 3, "u(n-1)+1", "n", 579},
      {150, 3, "u(n-1)+1", "", 561}, {150, 3, "u(n-1)+1", "u", 0}, {9, 1, "  ", "", 1},
      {9, 1, "r*2", "", 0}, {9, 1, "r*", "", 2}, {121, 1, "sin(X)", "", 0}, {95, 3, "vec(u)", "", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.genre) + " " + c.valeur);
    e.boites.Efface();
    e.f->CommandeEnCours = uint16_t(c.genre);
    INITDIALOGUEBOITESAISIE(e.f);
    DialogueSaisie& d = *DIALOGUEFIGUREKV(e.f);
    EcritValeur(d.Lignes[c.genre == 26 ? 1 : d.NombreLignes], c.variable);
    // Written after the variable, so the value wins if both go to the same row.
    EcritValeur(d.Lignes[c.ligne], c.valeur);
    d.LigneCourante = uint8_t(c.ligne);
    // 2 is neither answer, so the check below also proves that the call wrote its result.
    uint8_t ok = 2;
    PREPAREEXPRESSIONDIALOGUEFIGURE(e.f, &ok);
    EXPECT_EQ(ok, c.erreur == 0 ? 1 : 0);
    if (c.erreur == 1) EXPECT_TRUE(e.boites.Boites().empty());
    if (c.erreur > 2) {
      ASSERT_FALSE(e.boites.Boites().empty());
      // The start of the message is enough to identify it; the rest may carry inserted text.
      EXPECT_EQ(e.boites.Boites()[0].texte.substr(0, 12), ChaineRessource(c.erreur).substr(0, 12));
    }
    if (c.erreur == 0) EXPECT_GT(d.ExpressionPreparee[0], 0);
  }
  // A preparation that would pass 255 characters is no preview.
  e.f->CommandeEnCours = 9;
  INITDIALOGUEBOITESAISIE(e.f);
  DialogueSaisie& d = *DIALOGUEFIGUREKV(e.f);
  // The loop stops at 77 characters, which is 26 times AB. Prepared, each takes 9 characters, and
  // with the 25 plus signs that makes 26 * 9 + 25 = 259, just over 255.
  std::string longue = "AB";  // each AB prepared as dist(A,B)
  while (longue.size() < 77) longue += "+AB";
  EcritValeur(d.Lignes[1], longue);
  uint8_t ok = 1;
  PREPAREEXPRESSIONDIALOGUEFIGURE(e.f, &ok);
  EXPECT_EQ(ok, 0);
  // The length byte is 0: no part of the preparation is left behind.
  EXPECT_EQ(d.ExpressionPreparee[0], 0);
}

}  // namespace
}  // namespace kv::test
