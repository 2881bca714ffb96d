// Dialog results through the exports: the joined text, constructions made
// or refused with the figure put back, the undo snapshot, and the figure's
// own commands (Modifier, assignments, time rhythm, prototype, print).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/chaines.h"
#include "core/erreurs.h"
#include "dialogs/description_dialogue.h"
#include "dialogs/resultats_dialogue.h"
#include "kvexport.h"
#include "language/construction.h"
#include "language/frigo.h"
#include "language/prototypes.h"
#include "language/sauvegarde.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {
namespace {

// The tests follow one path: Ouvre builds the record for a command, rows are written in it, and
// TRAITEDIALOGUE validates them. The record stays attached to the figure, so D() reads the row
// blamed and the cursor afterwards. Recorded boxes pile up and Boite reads the first, so a test
// must call Efface before it checks another message.
struct Resultats : ::testing::Test {
  FigureEssai e;

  DialogueSaisie& Ouvre(int genre) {
    e.f->CommandeEnCours = uint16_t(genre);
    INITDIALOGUEBOITESAISIE(e.f);
    DialogueSaisie* d = DIALOGUEFIGUREKV(e.f);
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // Opens the dialog of the kind, fills rows 1, 2 ... and validates.
  bool Valide(int genre, std::vector<std::string> lignes) {
    DialogueSaisie& d = Ouvre(genre);
    // Row 0 keeps what the opening put there, such as the default frame. A test that needs another
    // choice opens the dialog and writes row 0 itself.
    for (std::size_t i = 0; i < lignes.size(); ++i) EcritValeur(d.Lignes[i + 1], W(lignes[i].c_str()));
    return TRAITEDIALOGUE(e.f) != 0;
  }
  std::string Texte() {
    // Room for 60000 characters and the final zero. Returning through c_str() cuts the string at
    // that zero, so two texts compare by content and not by buffer size.
    std::string t(60001, '\0');
    REMPLITTEXTEFIGURE(e.f, t.data());
    return t.c_str();
  }
  // The first box, and whether it shows that message.
  std::string Boite() const { return e.boites.Boites().empty() ? "" : e.boites.Boites()[0].texte; }
  bool Montre(unsigned message) const {
    // A "#" marks where a message takes an inserted value, so the comparison stops before it and
    // at 10 characters at most. Without a "#", find gives a huge number and the 10 applies.
    const std::string m = ChaineRessource(message);
    const std::string debut = m.substr(0, std::min<std::size_t>(m.find('#'), 10));
    return !e.boites.Boites().empty() && Boite().substr(0, debut.size()) == debut;
  }
  DialogueSaisie& D() { return *DIALOGUEFIGUREKV(e.f); }
};

TEST_F(Resultats, TexteJoint) {
  // No user frame: the default frame comes first.
  DialogueSaisie& d = Ouvre(9);
  // The literal serves as a table: rows 1, 2 and 3 get "1", "2" and "A".
  for (int i = 1; i <= 3; ++i) EcritValeur(d.Lignes[i], std::string(1, "12A"[i - 1]));
  EXPECT_EQ(TexteJointDialogue(d), "Vara;1;2;A");
  // A ";" inside a row travels as the byte 255; a choice row gives its
  // current choice, whether or not the box reduced the list.
  e.Lignes({"A point libre", "B point libre", "C point libre",
            "R repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
            "U unité de longueur (vecteur unitaire vec(A,B))"});
  e.f->RepereParDefaut = uint8_t(e.Objet("R"));
  DialogueSaisie& r = Ouvre(9);
  EcritValeur(r.Lignes[1], "f(1;2)");
  EcritValeur(r.Lignes[2], "3");
  EcritValeur(r.Lignes[3], "P");
  // The literal is split because a hexadecimal escape takes all the digits that follow: "\xFF2"
  // would be read as one escape.
  EXPECT_EQ(TexteJointDialogue(r), "R;f(1\xFF" "2);3;P");
  // The trailing row joins the text only once it is visible, and then comes after the name.
  r.LigneFinaleVisible = 1;
  EXPECT_EQ(TexteJointDialogue(r), "R;f(1\xFF" "2);3;P;Uoxy");
  // Ten rows of 80 characters are all there, nothing is cut.
  DialogueSaisie& l = Ouvre(63);
  // The row count is forced to 10, more than this dialog needs, to test the joining alone; nothing
  // is validated.
  l.NombreLignes = 10;
  for (int i = 1; i <= 10; ++i) {
    l.Lignes[i].LongueurMax = 80;
    EcritValeur(l.Lignes[i], std::string(79, 'a') + char('0' + i - 1));
  }
  const std::string t = TexteJointDialogue(l);
  // Each row gives 80 characters and a ";", the last one without it: 2 + 810 - 1 = 811.
  EXPECT_EQ(t.size(), std::size_t(2 + 10 * 81 - 1));  // "R;" first
  EXPECT_EQ(t.back(), '9');
}

TEST_F(Resultats, ConstructionFaitePuisAnnulee) {
  // The text of the whole figure is the yardstick here and in later tests: equal texts mean the
  // figure was put back.
  const std::string avant = Texte();
  const int instantanes = NombreInstantanes(*e.f);
  ASSERT_TRUE(Valide(9, {"1", "2", "P"})) << Boite();
  EXPECT_TRUE(e.boites.Boites().empty());
  const int p = e.Objet("P");
  ASSERT_NE(p, 0);
  EXPECT_DOUBLE_EQ(e.V("P", 1), 1);
  EXPECT_DOUBLE_EQ(e.V("P", 2), 2);
  // One construction adds one snapshot, so the single undo below removes the point and nothing
  // else.
  EXPECT_EQ(NombreInstantanes(*e.f), instantanes + 1);
  // The copy kept during the construction is released on success, as it is after a refusal in the
  // next test.
  EXPECT_EQ(FigureSauvegardee(), nullptr);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_EQ(e.Objet("P"), 0);
  EXPECT_EQ(Texte(), avant);
}

TEST_F(Resultats, ConstructionRefuseeRemetLaFigure) {
  e.Lignes({"A point libre", "B point libre"});
  const std::string avant = Texte();
  const int instantanes = NombreInstantanes(*e.f);
  // Milieu of a segment that does not exist.
  EXPECT_FALSE(Valide(18, {"[AC]", "I"}));
  EXPECT_FALSE(e.boites.Boites().empty());
  EXPECT_EQ(Texte(), avant);
  // A refusal adds no undo step: the next undo must not bring back the figure the user already
  // sees.
  EXPECT_EQ(NombreInstantanes(*e.f), instantanes);
  EXPECT_EQ(FigureSauvegardee(), nullptr);
  // The record survives the restore.
  EXPECT_NE(DIALOGUEFIGUREKV(e.f), nullptr);
}

TEST_F(Resultats, LigneRefuseeMontree) {
  // Row 0 carries the default frame: the name "1A", row 3, is refused.
  EXPECT_FALSE(Valide(9, {"1", "2", "1A"}));
  EXPECT_TRUE(Montre(622)) << Boite();
  EXPECT_EQ(D().LigneEnErreur, 3);
  // The cursor moves to the refused row, so the reopened box shows the field to correct.
  EXPECT_EQ(D().LigneCourante, 3);
  EXPECT_EQ(D().SansLigneSupplementaire, 0);
  e.boites.Efface();
  EXPECT_FALSE(Valide(9, {"1", "x+", "P"}));
  // The incomplete formula "x+" is on row 2, and the cursor follows it there.
  EXPECT_EQ(D().LigneCourante, 2);
}

TEST_F(Resultats, EnregistrementSansLignes) {
  DialogueSaisie& d = Ouvre(1002);  // an empty prototype slot
  EXPECT_EQ(d.NombreLignes, 0);
  EXPECT_EQ(TRAITEDIALOGUE(e.f), 0);
  EXPECT_TRUE(Montre(547)) << Boite();
  LIBEREDIALOGUEFIGURE(e.f);
  // Once the record is freed there is nothing to validate, and the call answers 0 as for a
  // refusal.
  EXPECT_EQ(TRAITEDIALOGUE(e.f), 0);
}

TEST_F(Resultats, ImagesMultiplesListesInegales) {
  e.Lignes({"A point libre", "B point libre", "C point libre", "d droite (AB)"});
  // Two objects but one image name: the shorter list is blamed, here row 3. The reverse case below
  // has one object for two names and blames row 2.
  EXPECT_FALSE(Valide(28, {"d", "A B", "A1"}));
  EXPECT_TRUE(Montre(586)) << Boite();
  EXPECT_EQ(D().LigneEnErreur, 3);
  EXPECT_EQ(D().LigneCourante, 3);
  e.boites.Efface();
  EXPECT_FALSE(Valide(28, {"d", "A", "A1 B1"}));
  EXPECT_EQ(D().LigneEnErreur, 2);
  // The lists are compared before anything is made, so A1 does not exist even though it had its
  // object.
  EXPECT_EQ(e.Objet("A1"), 0);
}

TEST_F(Resultats, PhraseTropLongueRefusee) {
  e.Lignes({"a = 1"});
  // Four formulas of 80 characters: a sentence the reader could not take.
  std::string x = "a";
  while (x.size() < 76) x += "+a";
  // x stops at 77 characters and y has 79, so the four fields alone reach 77 + 79 + 77 + 77 = 310.
  std::string y = x + "+1";
  // The same command with short fields passes first, so the refusal below comes from the length
  // and not from the kind.
  ASSERT_TRUE(Valide(63, {"1", "2", "3", "4", "S"})) << Boite();
  const std::string avant = Texte();
  EXPECT_FALSE(Valide(63, {x, y, x, x, "R"}));
  EXPECT_TRUE(Montre(ErreurPhraseTropLongue)) << Boite();
  EXPECT_EQ(D().LigneEnErreur, 2);  // the longest row, the first of equals
  EXPECT_EQ(Texte(), avant);
  // The same from CREEOBJETKV, whose data hold at most 255 characters.
  e.boites.Efface();
  const std::string z = x.substr(0, 59);
  // The data fit: 5 for "Vara;", four times 60 and 1 for the name make 246. The sentence built
  // from them is longer, and that is what gets refused.
  const std::string donnees = "Vara;" + z + ";" + z + ";" + z + ";" + z + ";R";
  ASSERT_LE(donnees.size(), 255u);
  ChaineK c{};
  // ChaineK keeps its length in byte 0, with the text from byte 1.
  c[0] = uint8_t(std::min<std::size_t>(donnees.size(), 255));
  donnees.copy(reinterpret_cast<char*>(c + 1), c[0]);
  const uint8_t vide[1] = {0};
  CREEOBJETKV(e.f, Code::RectangleDimensions, c, 0, 0, vide, VersOctets(Reel(0)), VersOctets(Reel(0)));
  EXPECT_TRUE(Montre(ErreurPhraseTropLongue)) << Boite();
  EXPECT_EQ(Texte(), avant);
}

TEST_F(Resultats, InstantaneIllisibleNonStocke) {
  // Made without the check (the pipeline behind the sentences), such an
  // object makes a text that would not read back.
  std::string x = "1";
  while (x.size() < 78) x += "+1";
  std::string nom;
  bool nonValide = false;
  ASSERT_TRUE(CreeObjetDepuisPhrase(*e.f, "Vara;" + x + ";" + x + ";" + x + ";" + x + ";R", 1,
                                    Code::RectangleDimensions, nom, nonValide));
  const int n = NombreInstantanes(*e.f);
  // A snapshot is a text meant to be read back. One that could not be read is refused here, and
  // the count below stays as it was, so no undo step leads to a lost figure.
  EXPECT_EQ(METAUFRIGO(e.f, e.f), 0);
  EXPECT_TRUE(Montre(698)) << Boite();
  EXPECT_EQ(NombreInstantanes(*e.f), n);
}

TEST_F(Resultats, ModifierChoisitLObjet) {
  e.Lignes({"A point libre", "B point libre", "C point libre"});
  // The flags are set directly on the objects, one for each kind of refusal: B gives 584 and C
  // gives 645.
  e.D("B").Attributs |= AttrAccesInterdit;
  e.D("C").Attributs |= AttrProtegeRappelLimite;
  struct Cas {
    const char* nom;
    unsigned erreur;
  } cas[] = {{"Vara", 590}, {"Z", 521}, {"B", 584}, {"C", 645}, {"A", 0}};
  for (const Cas& c : cas) {
    e.boites.Efface();
    EXPECT_EQ(Valide(139, {c.nom}), c.erreur == 0) << c.nom;
    if (c.erreur) EXPECT_TRUE(Montre(c.erreur)) << c.nom << " " << Boite();
    else EXPECT_TRUE(e.boites.Boites().empty()) << Boite();
  }
  // A is the last case and the only one accepted, so the field holds the object of the successful
  // validation.
  EXPECT_EQ(e.f->ObjetModifie, e.Objet("A"));
}

TEST_F(Resultats, RythmeDeLectureDuTemps) {
  // The bounds 50 and 60000 are both accepted and their outer neighbours refused. The value must
  // be whole, which excludes 100.5, but it may be a formula: "2*100" gives 200.
  struct Cas {
    const char* texte;
    int periode;  // 0: refused with 608
  } cas[] = {{"49", 0}, {"60001", 0}, {"100.5", 0}, {"50", 50}, {"60000", 60000}, {"2*100", 200}};
  for (const Cas& c : cas) {
    e.boites.Efface();
    // Reset for each case, so a refusal that touched the period would show.
    e.f->PeriodeHorloge = 1000;
    EXPECT_EQ(Valide(148, {c.texte}), c.periode != 0) << c.texte;
    EXPECT_EQ(e.f->PeriodeHorloge, c.periode ? c.periode : 1000) << c.texte;
    if (!c.periode) {
      EXPECT_TRUE(Montre(608)) << Boite();
      EXPECT_EQ(D().LigneCourante, 1);
    }
  }
  // A running clock gets the new period.
  e.f->HorlogeActive = 1;
  ASSERT_TRUE(Valide(148, {"300"}));
  // The timer is looked up by window and identifier: with the clock active, the new period must
  // reach it and not stay in the figure alone.
  EXPECT_EQ(kvp::MinuteriesDe(e.fenetre->Poignee()).at(MinuterieHorloge), 300);
}

TEST_F(Resultats, Affectations) {
  e.Lignes({"a réel libre de [0,10]", "b = 2", "A point libre", "B point libre",
            "d droite (AB)", "M point libre sur la droite (AB)", "C point libre",
            "R repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)"});
  // The free points get known places, so the results can be computed: A (0,0), B (1,0), C (0,2). R
  // then has the vectors (1,0) and (0,2).
  e.Lignes({"Affecter le point libre A, coordonnées: (0,0) dans le repère Vara",
            "Affecter le point libre B, coordonnées: (1,0) dans le repère Vara",
            "Affecter le point libre C, coordonnées: (0,2) dans le repère Vara"});
  ASSERT_TRUE(Valide(108, {"a", "2*3"})) << Boite();
  EXPECT_DOUBLE_EQ(e.V("a", 1), 6);
  EXPECT_EQ(e.f->Modifiee, 1);
  // Coordinates in R (origin A, vectors AB and AC), on (AB).
  DialogueSaisie& d = Ouvre(110);
  // The frame is on row 0, which Valide leaves alone, so this dialog is filled by hand.
  EcritValeur(d.Lignes[0], "R");
  EcritValeur(d.Lignes[1], "M");
  EcritValeur(d.Lignes[2], "3");
  EcritValeur(d.Lignes[3], "0");
  ASSERT_EQ(TRAITEDIALOGUE(e.f), 1) << Boite();
  // (3,0) in R is A + 3 AB, that is (3,0) in the default frame too, and it lies on (AB) as M
  // requires.
  EXPECT_DOUBLE_EQ(e.V("M", 1), 3);
  EXPECT_DOUBLE_EQ(e.V("M", 2), 0);
  ASSERT_TRUE(Valide(109, {"C", "B"})) << Boite();
  // C takes the place of B, (1,0).
  EXPECT_DOUBLE_EQ(e.V("C", 1), 1);
  EXPECT_DOUBLE_EQ(e.V("C", 2), 0);
  // Refusals name the field's row.
  e.D("A").Attributs |= AttrBloque;
  // An 'erreur' of 0 checks the blamed row without naming the message. In the first case b is a
  // fixed value, not a free one, so it cannot be assigned.
  struct Cas {
    int genre;
    std::vector<std::string> lignes;
    unsigned erreur;
    int ligne;
  } cas[] = {{108, {"b", "1"}, 588, 1},
             {108, {"a", "1+"}, 0, 2},
             {109, {"A", "B"}, 605, 1},
             {109, {"C", "Z"}, 521, 2},
             {110, {"M", "3", "0.5"}, 589, 3}};  // off (AB), in Vara
  for (const Cas& c : cas) {
    e.boites.Efface();
    const std::string avant = Texte();
    EXPECT_FALSE(Valide(c.genre, c.lignes)) << c.lignes[0];
    EXPECT_FALSE(e.boites.Boites().empty());
    if (c.erreur) EXPECT_TRUE(Montre(c.erreur)) << Boite();
    EXPECT_EQ(D().LigneEnErreur, c.ligne) << c.lignes[0];
    // A refused assignment leaves no trace, even where the first field was valid.
    EXPECT_EQ(Texte(), avant);
  }
}

TEST_F(Resultats, CreerUnPrototypePuisAnnuler) {
  e.Lignes({"A point libre", "B point libre", "I milieu du segment [AB]"});
  const std::string avant = Texte();
  // The window's log is emptied so that the message looked for below can only come from this
  // command.
  e.fenetre->Efface();
  ASSERT_TRUE(Valide(143, {"milieu", "A,B", "I", "I milieu du segment [AB]"})) << Boite();
  ASSERT_TRUE(e.f->TablePrototypes && e.f->TablePrototypes->Slots[1]);
  const std::vector<uint32_t> n = e.fenetre->Numeros();
  EXPECT_NE(std::find(n.begin(), n.end(), uint32_t(0x0400 + 1031)), n.end());
  // A second one goes to slot 2; undo removes it alone.
  ASSERT_TRUE(Valide(143, {"autre", "A,B", "I", "I milieu du segment [AB]"})) << Boite();
  ASSERT_TRUE(e.f->TablePrototypes->Slots[2]);
  // Its dialog makes an instance.
  ASSERT_TRUE(Valide(1002, {"B", "A", "N"})) << Boite();
  EXPECT_EQ(e.D("N").NumeroPrototype, 2);
  // The undos run in reverse order: the instance N, then the prototype in slot 2, then the one in
  // slot 1.
  ASSERT_TRUE(AnnuleFigure(*e.f));
  EXPECT_EQ(e.Objet("N"), 0);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  ASSERT_TRUE(e.f->TablePrototypes && e.f->TablePrototypes->Slots[1]);
  EXPECT_EQ(e.f->TablePrototypes->Slots[2], nullptr);
  ASSERT_TRUE(AnnuleFigure(*e.f));
  // Either form counts as no prototype: no table at all, or a table with slot 1 empty.
  EXPECT_TRUE(!e.f->TablePrototypes || !e.f->TablePrototypes->Slots[1]);
  EXPECT_EQ(Texte(), avant);
}

TEST_F(Resultats, RenommerEtCadrer) {
  e.Lignes({"A point libre", "B point libre", "Droite (AB)", "K cadre de diagonale [AB]",
            "r = 1", "Af affichage du scalaire r (2 décimales)"});
  const std::string avant = Texte();
  // Two names to change and a single new one: the lists must have equal lengths.
  EXPECT_FALSE(Valide(138, {"A B", "C"}));
  EXPECT_TRUE(Montre(586)) << Boite();
  EXPECT_EQ(D().LigneCourante, 2);
  EXPECT_EQ(Texte(), avant);
  ASSERT_TRUE(Valide(138, {"(AB)", "d"})) << Boite();
  // The line was known only by its points; giving it a name changes its construction kind as well.
  EXPECT_EQ(e.D("d").CodeConstruction, Code::DroiteNommee);
  EXPECT_EQ(e.f->Modifiee, 1);
  e.boites.Efface();
  const std::string renomme = Texte();
  // d could be framed but the display Af cannot. The whole list is refused, and the text below
  // shows that d was not framed on the way.
  EXPECT_FALSE(Valide(137, {"K", "d Af"}));
  EXPECT_TRUE(Montre(641)) << Boite();
  EXPECT_EQ(D().LigneCourante, 2);
  EXPECT_EQ(Texte(), renomme);
  ASSERT_TRUE(Valide(137, {"K", "d"})) << Boite();
  EXPECT_EQ(e.D("d").CadreLimite, e.Objet("K"));
}

TEST_F(Resultats, ParametresDePilotage) {
  e.Lignes({"r réel libre de [0,10]"});
  e.f->ObjetPilote = uint8_t(e.Objet("r"));
  DialogueSaisie& d = Ouvre(CommandeParametresPilotage);
  EcritValeur(d.Lignes[1], "0.5");
  EcritValeur(d.Lignes[2], W("bouclé"));  // the box reduced the list to the choice
  // Choice rows travel as numbers and not as their words: "bouclé" becomes 0, while the typed step
  // stays as written.
  EXPECT_EQ(TexteJointDialogue(d), "1;0.5;0");
  ASSERT_EQ(TRAITEDIALOGUE(e.f), 1) << Boite();
  EXPECT_TRUE(e.D("r").Attributs & AttrPiloteEnBoucle);
  EXPECT_FALSE(e.D("r").Attributs & AttrNonModifiable);
  // The step is kept as the last of the object's values, at index NombreValeurs.
  EXPECT_DOUBLE_EQ(e.V("r", e.D("r").NombreValeurs), 0.5);
  // A step that is a formula cannot also be changed by + and -: 612.
  DialogueSaisie& f = Ouvre(CommandeParametresPilotage);
  // Row 0 is left on its opening choice, the one joined as "1" above, and that is what conflicts
  // with a formula as step.
  EcritValeur(f.Lignes[1], "r/10");
  EXPECT_EQ(TRAITEDIALOGUE(e.f), 0);
  EXPECT_TRUE(Montre(612)) << Boite();
}

TEST_F(Resultats, ParametresDImpression) {
  e.Lignes({"A point libre", "B point libre", "K cadre de diagonale [AB]"});
  e.f->CadreImpression = uint8_t(e.Objet("K"));
  e.f->TaillePage[0] = 200;
  e.f->TaillePage[1] = 280;
  DialogueSaisie& d = Ouvre(CommandeImprimer);
  EcritValeur(d.Lignes[1], "10");
  EcritValeur(d.Lignes[2], "aucun");
  ASSERT_EQ(TRAITEDIALOGUE(e.f), 1) << Boite();
  // "aucun" clears the print frame that was set before the dialog opened.
  EXPECT_EQ(e.f->CadreImpression, 0);
  EXPECT_EQ(e.f->LargeurImpression, 10);
  // Out of 1..500: 608 on row 1; a fixed width wider than the page: 633.
  for (const char* v : {"0", "501"}) {
    e.boites.Efface();
    DialogueSaisie& r = Ouvre(CommandeImprimer);
    EcritValeur(r.Lignes[1], v);
    EXPECT_EQ(TRAITEDIALOGUE(e.f), 0) << v;
    EXPECT_TRUE(Montre(608)) << Boite();
    EXPECT_EQ(r.LigneEnErreur, 1);
  }
  e.boites.Efface();
  DialogueSaisie& l = Ouvre(CommandeImprimer);
  // 300 passes the 1..500 range but exceeds the page width of 200, so another check must refuse
  // it.
  EcritValeur(l.Lignes[1], "300");
  EcritValeur(l.Lignes[2], "aucun");
  // The trailing row is opened by hand and given its choice below; without it, the text would
  // carry no fixed width.
  l.LigneFinale = l.LigneFinaleVisible = 1;
  EcritValeur(l.Lignes[3], ChaineRessource(4756));
  EXPECT_EQ(TRAITEDIALOGUE(e.f), 0);
  ASSERT_FALSE(e.boites.Boites().empty());
  EXPECT_EQ(e.boites.Boites()[0].titre, ChaineRessource(632));
  // The message gives the page's own width, so the user knows the limit.
  EXPECT_NE(Boite().find("200 mm"), std::string::npos) << Boite();
}

}  // namespace
}  // namespace kv::test
