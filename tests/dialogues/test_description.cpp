// The entry-dialog record built by INITDIALOGUEBOITESAISIE: every kind of
// the rows table, the choice lists of row 0 and of the trailing row, the
// default texts, prototypes and reopening after "Modifier".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/chaines.h"
#include "dialogs/description_dialogue.h"
#include "dialogs/lignes_dialogue.h"
#include "kvexport.h"
#include "language/prototypes.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {
namespace {

// Checks the entry-dialog record from the figure's side: each test builds a figure from sentences,
// sets a few of its fields, opens a dialog by its kind number and compares the resulting rows.
// Opening goes through the fixture, which stores the kind, runs INITDIALOGUEBOITESAISIE and hands
// back the figure's own record by reference. Figure settings last from one opening to the next
// within a test, so the order of assignments and openings matters. Later tests write into the
// record directly to exercise insertion, reopening and normalisation.
std::string V(const LigneDialogue& l) { return std::string(Valeur(l)); }

// The text numbers of the program's string table sources.
std::set<unsigned> TextesDuProgramme() {
  std::set<unsigned> n;
  for (const auto& f : std::filesystem::directory_iterator(KV_RESSOURCES_KORVELIN)) {
    std::ifstream in(f.path());
    // A line counts only when it begins with a digit; stoul stops at the first character that is
    // no digit, so a line beginning "4608 " yields 4608.
    for (std::string l; std::getline(in, l);)
      if (!l.empty() && l[0] >= '0' && l[0] <= '9') n.insert(unsigned(std::stoul(l)));
  }
  return n;
}

// gtest makes a new fixture for each test, so defaults and objects set in one test do not reach
// another.
struct Description : ::testing::Test {
  FigureEssai e{false};
  // The kind must be stored before INITDIALOGUEBOITESAISIE runs, since that call receives nothing
  // but the figure. Take what is needed from one record before opening the next: a reopening can
  // return the same object, as RouvertureApresModifier shows.
  DialogueSaisie& Ouvre(int genre) {
    e.f->CommandeEnCours = uint16_t(genre);
    INITDIALOGUEBOITESAISIE(e.f);
    DialogueSaisie* d = DIALOGUEFIGUREKV(e.f);
    EXPECT_NE(d, nullptr);
    return *d;
  }
};

TEST_F(Description, ChaqueGenreDeLaTable) {
  // A user unit of length shows the trailing rows; user frames show row 0.
  e.Lignes({"A point libre", "B point libre", "C point libre",
            "R repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
            "U unité de longueur (vecteur unitaire vec(A,B))"});
  const std::set<unsigned> textes = TextesDuProgramme();
  for (const LignesDuGenre* g = PremierGenre(); g != PremierGenre() + NombreGenres(); ++g) {
    const DialogueSaisie& d = Ouvre(g->Genre);
    SCOPED_TRACE(g->Genre);
    EXPECT_TRUE(textes.count(d.NumeroTitre));
    // Number 0 means that there is no text, here and for the row labels, so it is exempt from the
    // lookup.
    EXPECT_TRUE(!d.NumeroConsigne || textes.count(d.NumeroConsigne));
    for (const LigneDialogue& l : d.Lignes)
      EXPECT_TRUE(!l.NumeroLibelle || textes.count(l.NumeroLibelle)) << l.NumeroLibelle;
    EXPECT_EQ(d.NumeroTitre, 4000 + g->Genre);
    EXPECT_EQ(d.NumeroConsigne, g->Consigne);
    EXPECT_EQ(d.EstPrototype, 0);
    EXPECT_EQ(d.ContexteAide, uint8_t(g->Genre));
    int n = 0;
    // Table rows end at the first zero label or at the end of the array. The index is raised
    // before use because record row 0 is kept for the extra choice row: the first table row is
    // compared with Lignes[1].
    for (const LigneFixe& l : g->Lignes) {
      if (!l.Libelle) break;
      const LigneDialogue& r = d.Lignes[++n];
      EXPECT_EQ(r.NumeroLibelle, l.Libelle) << n;
      EXPECT_EQ(r.LongueurMax, l.Longueur) << n;
      EXPECT_EQ(r.TypeArgument, l.TypeArgument) << n;
      // The flag has the opposite sense in the record: a tall row in the table gives LigneCourte
      // 0.
      EXPECT_EQ(r.LigneCourte, (l.Drapeaux & LigneHaute) ? 0 : 1) << n;
      EXPECT_EQ(r.LigneExpression, (l.TypeArgument == 95 || (l.Drapeaux & LigneFormule)) ? 1 : 0);
      EXPECT_EQ(r.Facultative, (l.Drapeaux & LigneFacultative) ? 1 : 0) << n;
      EXPECT_GE(r.LongueurMax, 1);
    }
    EXPECT_EQ(d.NombreLignes, n);
    const char r0 = g->LigneSupplementaire;
    EXPECT_EQ(d.GenreLigneSupplementaire, r0);
    EXPECT_EQ(d.Lignes[0].NumeroLibelle != 0, r0 != '-');
    if (r0 == '1') continue;  // their own trailing rows, visible
    EXPECT_EQ(d.LigneFinale, g->UniteFinale ? 1 : 0);
    EXPECT_EQ(d.LigneFinaleVisible, 0);
    if (g->UniteFinale) {
      // The trailing row is stored just after the counted ones and NombreLignes leaves it out:
      // with three rows it is Lignes[4].
      EXPECT_EQ(d.Lignes[n + 1].NumeroLibelle, 4608);
      EXPECT_EQ(V(d.Lignes[n + 1]), "Uoxy;U");
    }
  }
}

TEST_F(Description, PointRepereSansRepereUtilisateur) {
  const DialogueSaisie& d = Ouvre(9);
  // With no user frame there is nothing to choose, so row 0 has no label and its kind reads '.'.
  EXPECT_EQ(d.GenreLigneSupplementaire, '.');
  EXPECT_EQ(d.Lignes[0].NumeroLibelle, 0);
  EXPECT_EQ(d.NombreLignes, 3);
  EXPECT_EQ(d.LigneFinale, 0);  // no user unit: no trailing row
  EXPECT_EQ(d.Lignes[1].LigneExpression, 1);
}

TEST_F(Description, ListesDeReperes) {
  e.Lignes({"A point libre", "B point libre", "C point libre",
            "R1 repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
            "R2 repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)"});
  e.f->RepereParDefaut = uint8_t(e.Objet("R2"));
  // The default frame comes first, then the others in object order. The row's maximum is the
  // length of its longest entry, here the 4 of "Vara", not that of the whole list.
  EXPECT_EQ(V(Ouvre(9).Lignes[0]), "R2;Vara;R1");
  EXPECT_EQ(Ouvre(9).Lignes[0].LongueurMax, 4);
  // Forbidding access to the default frame drops it from the list, and opening the dialog also
  // resets the figure's default to object 4.
  e.D("R2").Attributs |= AttrAccesInterdit;
  EXPECT_EQ(V(Ouvre(9).Lignes[0]), "Vara;R1");
  EXPECT_EQ(e.f->RepereParDefaut, 4);
  // A default that is no frame, or beyond the objects.
  for (int defaut : {int(e.Objet("A")), 250, 0}) {
    // Set again on each round, because the opening before it has put the default back to 4.
    e.f->RepereParDefaut = uint8_t(defaut);
    EXPECT_EQ(V(Ouvre(9).Lignes[0]), "Vara;R1");
    EXPECT_EQ(e.f->RepereParDefaut, 4);
  }
}

TEST_F(Description, ListeLongueGardeDesNomsEntiers) {
  e.Lignes({"A point libre", "B point libre", "C point libre"});
  std::string attendu = "Vara";
  for (int k = 10; k < 40; ++k) {
    const std::string nom = "R" + std::to_string(k);
    const std::string l = nom + " repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)";
    e.Lignes({l.c_str()});
    // "Vara" takes 4 characters and each ";Rnn" 4 more, so 19 names, R10 to R28, fill exactly 80.
    // R29 would reach 84 and is left out whole.
    if (attendu.size() + 1 + nom.size() <= 80) attendu += ";" + nom;
  }
  const std::string liste = V(Ouvre(2).Lignes[0]);
  EXPECT_EQ(liste, attendu);
  EXPECT_LE(liste.size(), 80u);
}

TEST_F(Description, UniteDAngleEtDemiPlan) {
  e.Lignes({"A point libre", "B point libre", "U unité de longueur (vecteur unitaire vec(A,B))"});
  e.f->DegresParDefaut = 1;
  const DialogueSaisie& d = Ouvre(12);
  EXPECT_EQ(V(d.Lignes[0]), W("degré;radian"));
  EXPECT_EQ(d.Lignes[0].LongueurMax, 6);
  // The unit U makes the trailing row exist, but it starts hidden.
  EXPECT_EQ(d.LigneFinale, 1);
  EXPECT_EQ(d.LigneFinaleVisible, 0);
  e.f->DegresParDefaut = 0;
  EXPECT_EQ(V(Ouvre(12).Lignes[0]), W("radian;degré"));
  EXPECT_EQ(V(Ouvre(117).Lignes[0]), W("ouvert;fermé"));
  EXPECT_EQ(Ouvre(117).Lignes[0].NumeroLibelle, 4625);
}

TEST_F(Description, NomsParDefautEtTextesInitiaux) {
  e.Lignes({"Af0 affichage du scalaire time (2 décimales)", "Af1 affichage du scalaire time (2 décimales)",
            "Cm0 = 1", "Cm2 = 2"});
  const DialogueSaisie& a = Ouvre(96);
  EXPECT_EQ(V(a.Lignes[a.NombreLignes]), "Af2");
  const DialogueSaisie& c = Ouvre(25);
  // The lowest free number is proposed, not the one after the highest: Cm0 and Cm2 exist, so Cm1
  // is the default.
  EXPECT_EQ(V(c.Lignes[c.NombreLignes]), "Cm1");
  const DialogueSaisie& p = Ouvre(26);
  EXPECT_EQ(V(p.Lignes[1]), "t");
  // Row 1 already holds "t", so entry starts in row 2.
  EXPECT_EQ(p.LigneCourante, 2);
  e.f->PeriodeHorloge = 250;
  EXPECT_EQ(V(Ouvre(148).Lignes[1]), "250");
  e.f->ObjetModifie = uint8_t(e.Objet("Cm2"));
  EXPECT_EQ(V(Ouvre(139).Lignes[1]), "Cm2");
  EXPECT_EQ(Ouvre(24).NumeroConsigne, 4405);
  EXPECT_EQ(Ouvre(24).Lignes[1].LigneCourte, 0);
}

TEST_F(Description, PlusDeNomParDefautLibre) {
  e.Lignes({"r réel libre de [0,1]"});
  for (int k = 0; k < 100; ++k)
    e.Lignes({("Af" + std::to_string(k) + " affichage du scalaire r (2 décimales)").c_str()});
  // "Af100" could name no object: the row stays empty.
  const DialogueSaisie& a = Ouvre(96);
  EXPECT_EQ(V(a.Lignes[a.NombreLignes]), "");
}

TEST_F(Description, RouvertureApresModifier) {
  DialogueSaisie& d = Ouvre(26);
  EcritValeur(d.Lignes[1], "u");
  EcritValeur(d.Lignes[6], "C1");
  // Spoils the layout on purpose: reopening must restore the maximum to 1 while it keeps the typed
  // values.
  d.Lignes[1].LongueurMax = 0;
  e.f->CommandeValidee = 139;
  DialogueSaisie& r = Ouvre(26);
  EXPECT_EQ(&r, &d);
  EXPECT_EQ(V(r.Lignes[1]), "u");
  EXPECT_EQ(r.Lignes[1].LongueurMax, 1);
  EXPECT_EQ(V(r.Lignes[6]), "C1");
  // Without a record, 139 builds a fresh one.
  LIBEREDIALOGUEFIGURE(e.f);
  EXPECT_EQ(V(Ouvre(26).Lignes[1]), "t");
}

TEST_F(Description, Prototypes) {
  e.Lignes({"A point libre", "k = 3", "C cercle de centre A et de rayon k (unité Uoxy)"});
  int ligne = 0;
  // The record gets one row for each argument, A and k, then one for the name of the created
  // object C, hence the three rows below.
  ASSERT_TRUE(EcritPrototype(*e.f, {"rond", "A,k", "C", W("C cercle de centre A et de rayon k (unité Uoxy)")}, ligne));
  const DialogueSaisie& d = Ouvre(1001);
  EXPECT_EQ(d.EstPrototype, 1);
  EXPECT_EQ(d.NumeroTitre, 0);
  // A fixed help number: 1001 cut to a byte, as done for the table's kinds, would give 233.
  EXPECT_EQ(d.ContexteAide, 167);
  EXPECT_STREQ(d.TitrePrototype, "rond");
  ASSERT_EQ(d.NombreLignes, 3);
  EXPECT_EQ(d.Lignes[1].LongueurMax, 4);
  EXPECT_EQ(d.Lignes[1].TypeArgument, 1);
  EXPECT_EQ(d.Lignes[2].LongueurMax, 80);
  // The number k gets an expression row of 80 characters, whereas the point A and the result's
  // name get name rows of 4.
  EXPECT_EQ(d.Lignes[2].TypeArgument, 95);
  EXPECT_EQ(d.Lignes[2].LigneExpression, 1);
  EXPECT_EQ(d.Lignes[3].LongueurMax, 4);
  EXPECT_EQ(d.Lignes[3].TypeArgument, 0);
  EXPECT_EQ(d.Lignes[1].NumeroLibelle, 1);
  // An empty slot: a record without rows.
  EXPECT_EQ(Ouvre(1002).NombreLignes, 0);
}

TEST_F(Description, InsertionDUnNom) {
  // Each case inserts "AB" over the selection from debut to fin; caret is where both ends must
  // stand afterwards. In the second case the selected "C" is replaced, giving "AB" and caret 2.
  struct Cas {
    const char* valeur;
    uint16_t debut, fin;
    uint8_t longueur;
    const char* attendu;
    uint16_t caret;
  } cas[] = {
      {"C", 0, 0, 80, "ABC", 2},
      {"C", 0, 1, 80, "AB", 2},
      {"xyz", 0, 0, 4, "xyz", 0},   // would pass the maximum: unchanged
      {"C", 0, 0, 120, "ABC", 2},   // a length above 80 counts as 80
      {"CD", 9, 40, 80, "CDAB", 4},  // a selection beyond the text is the end
  };
  for (const Cas& c : cas) {
    DialogueSaisie& d = Ouvre(38);
    EcritValeur(d.Lignes[1], c.valeur);
    d.Lignes[1].LongueurMax = c.longueur;
    d.DebutSelection = c.debut;
    d.FinSelection = c.fin;
    // The name is passed with its length in the first byte, not with a terminating zero.
    const uint8_t nom[] = {2, 'A', 'B'};
    AJOUTELIGNEDIALOGUEFIGURE(e.f, nom);
    EXPECT_EQ(V(d.Lignes[1]), c.attendu) << c.valeur;
    EXPECT_EQ(d.DebutSelection, c.caret) << c.valeur;
    EXPECT_EQ(d.FinSelection, c.caret) << c.valeur;
  }
  // Row 4 of kind 143 accepts 120 characters: insertion stops at 80.
  DialogueSaisie& p = Ouvre(143);
  p.LigneCourante = 4;
  EcritValeur(p.Lignes[4], std::string(79, 'x'));
  p.DebutSelection = p.FinSelection = 79;
  const uint8_t nom[] = {2, 'A', 'B'};
  AJOUTELIGNEDIALOGUEFIGURE(e.f, nom);
  // 79 + 2 = 81 exceeds 80, so the name is refused whole rather than cut to its first letter.
  EXPECT_EQ(V(p.Lignes[4]).size(), 79u);
}

TEST_F(Description, ParametresDePilotageEtDImage) {
  e.Lignes({"A point libre", "B point libre", "c cercle de centre A passant par B",
            "P point libre sur le cercle c", "r réel libre de [0,1]"});
  e.f->ObjetPilote = uint8_t(e.Objet("P"));
  const DialogueSaisie& p = Ouvre(163);
  EXPECT_EQ(p.NumeroConsigne, 4400);
  EXPECT_EQ(LitTexte(p.InsertionConsigne, 80), "P");
  EXPECT_EQ(V(p.Lignes[0]), "Oui;Non");
  EXPECT_EQ(p.Lignes[0].LongueurMax, 3);
  ASSERT_EQ(p.NombreLignes, 1);
  // The sum is 3 when the trailing row is present, visible and separated, each flag being 1. With
  // one counted row, it is Lignes[2].
  EXPECT_EQ(p.LigneFinale + p.LigneFinaleVisible + p.LigneFinaleSeparee, 3);
  EXPECT_EQ(p.Lignes[2].NumeroLibelle, 4540);
  EXPECT_EQ(V(p.Lignes[2]), W("longueur du cercle c;largeur de l'image"));
  EXPECT_EQ(p.Lignes[2].LongueurMax, 20);
  e.D("r").Attributs |= AttrPiloteEnBoucle | AttrNonModifiable;
  e.f->ObjetPilote = uint8_t(e.Objet("r"));
  const DialogueSaisie& r = Ouvre(163);
  EXPECT_EQ(V(r.Lignes[0]), "Non;Oui");
  // For a real the trailing row offers looping or not, where the point on the circle had a choice
  // of reference length; the loop attribute puts "bouclé" first.
  EXPECT_EQ(V(r.Lignes[2]), W("bouclé;non bouclé"));
  EXPECT_EQ(r.Lignes[2].LongueurMax, 10);
  // The adjusted copy: width, frame "aucun", colour and reference unit.
  e.f->OptionsCopie = "CF";
  e.f->LargeurCopie = 12;
  const DialogueSaisie& c = Ouvre(172);
  ASSERT_EQ(c.NombreLignes, 2);
  EXPECT_EQ(V(c.Lignes[1]), "12");
  EXPECT_EQ(V(c.Lignes[2]), "aucun");
  EXPECT_EQ(V(c.Lignes[0]), "Oui;Non");
  EXPECT_EQ(V(c.Lignes[3]), W("largeur de l'image;unité de longueur Uoxy"));
  EXPECT_EQ(c.Lignes[3].LongueurMax, 22);
  // Limited to the double frame: one row and the hint.
  e.f->ImageLimitee = 1;
  const DialogueSaisie& l = Ouvre(172);
  // One counted row fewer moves the trailing row up from Lignes[3] to Lignes[2].
  EXPECT_EQ(l.NombreLignes, 1);
  EXPECT_EQ(l.NumeroConsigne, 4408);
  EXPECT_EQ(l.Lignes[2].NumeroLibelle, 4527);
}

TEST_F(Description, EnregistrementEcritParLExterieur) {
  DialogueSaisie& d = Ouvre(9);
  // The length byte is written without its text, as an outside caller could do; normalising brings
  // it down to the row's capacity of 80.
  d.Lignes[2].Valeur[0] = 250;
  d.NombreLignes = 200;
  d.LigneCourante = 0;
  d.DebutSelection = 500;
  d.FinSelection = 7;
  NormaliseDialogue(d);
  EXPECT_EQ(d.Lignes[2].Valeur[0], 80);
  // The row count is capped at 10, and a current row of 0 becomes 1 because row 0 is the choice
  // row.
  EXPECT_EQ(d.NombreLignes, 10);
  EXPECT_EQ(d.LigneCourante, 1);
  EXPECT_EQ(d.FinSelection, 0);
  EXPECT_EQ(d.DebutSelection, 0);
  // A current row past the 10 counted ones goes back to row 1, not to the last row.
  d.LigneCourante = 11;
  NormaliseDialogue(d);
  EXPECT_EQ(d.LigneCourante, 1);
}

}  // namespace
}  // namespace kv::test
