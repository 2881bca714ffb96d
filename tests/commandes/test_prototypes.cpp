// Prototypes: reading a section, matching its model sentence, computing and
// writing instances, and the errors of a section.
#include <gtest/gtest.h>

#include <string>

#include "core/calcul/calcul.h"
#include "common/chaines.h"
#include "language/ecriture.h"
#include "tests/commandes/figure_essai.h"
#include "kvexport.h"
#include "language/phrases_objets.h"
#include "language/prototypes.h"

namespace kv {
namespace {

using test::FigureEssai;
using test::W;

// A section from its lines (UTF-8), CR LF between them.
std::string Section(std::initializer_list<const char*> lignes) {
  std::string s;
  // The last line gets its CR LF too, so a section can be followed directly by other sentences.
  // Tests that look for a section in a written text cut these two characters off first.
  for (const char* l : lignes) s += W(l) + "\r\n";
  return s;
}

// Two given points, one construction step and the model sentence, then one label per object in the
// order the section makes them: A, B, I. Nothing stands between the last label and the end line,
// so a prototype read from it has no help text. Several tests build on these exact lines.
const std::string Milieu = Section({"Début de [milieu]", "A point donné", "B point donné",
                                    "I milieu du segment [AB]", "Description de l'interface",
                                    "I centre de AB", "premier point", "second point", "le centre",
                                    "Fin de [milieu]"});

std::string Figure(const std::string& corps) {
  return W("Figure Korveli\r\nNuméro de version: 2\r\n") + corps + W("Fin de la figure\r\n");
}

struct Prototypes : ::testing::Test {
  FigureEssai e{false};
  // Gives 0 when the whole text was accepted, otherwise the number of the line that failed,
  // counted from 1 with the header lines included.
  int Execute(const std::string& texte) { return EXECUTETEXTEFIGURE(e.f, texte.c_str(), 1); }
  // Only the first box is returned, and an empty string when none was shown, so it can be streamed
  // into any assertion message.
  std::string Boite() const { return e.boites.Boites().empty() ? "" : e.boites.Boites()[0].texte; }
};

TEST_F(Prototypes, InstanceCalculeeEtReecrite) {
  const std::string texte = Figure(Milieu + W("P point de coordonnées (0,0) dans le repère Vara\r\n"
                                              "Q point de coordonnées (4,2) dans le repère Vara\r\n"
                                              "M centre de PQ\r\n"));
  ASSERT_EQ(Execute(texte), 0) << Boite();
  const DescripteurObjet& m = e.D("M");
  // Prototypes are numbered from 1 in the order of their sections, and the same number indexes
  // Slots.
  EXPECT_EQ(m.NumeroPrototype, 1);
  EXPECT_EQ(m.NonValide, 0);
  const Prototype& p = *e.f->TablePrototypes->Slots[1];
  // Labels are indexed from 1 like the objects of the section: 1 and 2 are the given points, 3 is
  // the result I.
  EXPECT_EQ(p.Libelles[3], W("le centre"));
  EXPECT_EQ(p.TexteAide, nullptr);  // no help lines: the end line is not help
  // Midpoint of (0,0) and (4,2): x = (0+4)/2 = 2, y = (0+2)/2 = 1.
  EXPECT_DOUBLE_EQ(e.V("M", 1), 2);
  EXPECT_DOUBLE_EQ(e.V("M", 2), 1);
  // Typeset, the instance is its model sentence filled in markup form.
  EXPECT_EQ(PhraseObjetSansAttributs(*e.f, e.Objet("M")), "\\M;s:M\\ centre de \\P;s:P\\\\Q;s:Q\\");
  // Moving an antecedent moves the instance.
  e.f->Valeurs[e.D("Q").PremiereValeur] = Reel(8);
  // Storing a new value for Q does not update M, so M has to be recomputed explicitly. Only the x
  // of Q changed, which gives (0+8)/2 = 4.
  CalculeObjet(*e.f, uint8_t(e.Objet("M")));
  EXPECT_DOUBLE_EQ(e.V("M", 1), 4);

  const std::string ecrit = TexteDeLaFigure(*e.f);
  const std::string section = Milieu.substr(0, Milieu.size() - 2);  // up to the closing bracket
  // The two line ends after the section require an empty line between it and what follows in the
  // written text.
  EXPECT_NE(ecrit.find(section + "\r\n\r\n"), std::string::npos);
  // The leading line end proves the sentence starts a line. Its end is left open, so anything
  // written after it on the same line does not matter here.
  EXPECT_NE(ecrit.find("\r\nM centre de PQ"), std::string::npos);
  FigureEssai relue(false);
  ASSERT_EQ(EXECUTETEXTEFIGURE(relue.f, ecrit.c_str(), 1), 0);
  // Reading the written text in a second figure and writing it again must give the same bytes,
  // which covers the section, the instance and the objects it depends on.
  EXPECT_EQ(TexteDeLaFigure(*relue.f), ecrit);
}

TEST_F(Prototypes, CommentairesDansLesLignesDeLaSection) {
  // A "%" inside a line of the section starts a comment; the section is kept
  // and written back as read.
  const std::string s = Section({"Début de [m]", "A point donné  % le premier", "B point donné\t% b",
                                 "% une ligne de note", "I milieu du segment [AB] %",
                                 "Description de l'interface", "I centre de AB % modèle", "a", "b", "i",
                                 "Fin de [m]"});
  ASSERT_EQ(Execute(Figure(s + W("P point libre\r\nQ point libre\r\nM centre de PQ\r\n"))), 0) << Boite();
  EXPECT_EQ(e.D("M").NumeroPrototype, 1);
  // The whole section is searched for as one block, so a lost comment, a changed tabulation or a
  // dropped note line would each make this fail.
  EXPECT_NE(TexteDeLaFigure(*e.f).find(s.substr(0, s.size() - 2)), std::string::npos);
}

// The typeset sentence of a circle instance is its model sentence, not the
// template of the prototype's result; the history shows the same.
TEST_F(Prototypes, PhraseBaliseeDUneInstanceDeCercle) {
  // The construction step says "de centre A passant par B" and the model sentence "de A par B".
  // The wordings differ on purpose of the check: the result shows which of the two was used.
  const std::string s = Section({"Début de [cercle]", "A point donné", "B point donné",
                                 "C cercle de centre A passant par B", "Description de l'interface",
                                 "C cercle de A par B", "a", "b", "c", "Fin de [cercle]"});
  ASSERT_EQ(Execute(Figure(s + W("P point libre\r\nQ point libre\r\nK cercle de P par Q\r\n"))), 0)
      << Boite();
  const std::string attendue = "\\K;s:K\\ cercle de \\P;s:P\\ par \\Q;s:Q\\";
  EXPECT_EQ(PhraseObjetSansAttributs(*e.f, e.Objet("K")), attendue);
  ChaineK phrase{};
  uint8_t dernier = 0;
  // The walk has to be started before it can advance, and the loop stops once dernier is set.
  // phrase then holds the sentence of the last object, which is K because the text creates it
  // last.
  ASSERT_EQ(INITHISTORIQUE(e.f, phrase, &dernier), 1);
  while (!dernier) AVANCEHISTORIQUE(e.f, phrase, &dernier);
  // phrase is length-prefixed: byte 0 is the length and the text starts at byte 1, so the string
  // is built from that length and not from a terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(phrase + 1), phrase[0]), attendue);
  ABANDONNEHISTORIQUE(e.f);
}

TEST_F(Prototypes, MemeDonneeNommeeDeuxFois) {
  // The model sentence has three name groups for two given objects, since A appears twice. A
  // sentence must therefore put the same object in both groups of A.
  const std::string s = Section({"Début de [m]", "A point donné", "B point donné",
                                 "I milieu du segment [AB]", "Description de l'interface",
                                 "I centre de AB et A", "a", "b", "i", "Fin de [m]"});
  ASSERT_EQ(Execute(Figure(s + W("P point libre\r\nQ point libre\r\nR point libre\r\n"))), 0);
  // A is P in both places and B is Q, so the groups agree. In the next sentence A would have to be
  // P and R at once, which gives 547 and creates nothing.
  EXPECT_EQ(ExecuteLigne(*e.f, W("M centre de PQ et P"), false, 1), 0);
  EXPECT_EQ(ExecuteLigne(*e.f, W("N centre de PQ et R"), false, 1), 547);
  EXPECT_EQ(e.Objet("N"), 0);
}

TEST_F(Prototypes, PrototypeUtilisantUnPrototype) {
  // J is made by a sentence of the other prototype, so that section must come earlier in the text,
  // as it does in the figure built below.
  const std::string quart = Section({"Début de [quart]", "A point donné", "B point donné",
                                     "J centre de AB", "K milieu du segment [AJ]",
                                     "Description de l'interface", "K quart de AB", "a", "b", "k",
                                     "Fin de [quart]"});
  const std::string texte = Figure(Milieu + quart +
                                   W("P point de coordonnées (0,0) dans le repère Vara\r\n"
                                     "Q point de coordonnées (4,2) dans le repère Vara\r\n"
                                     "N quart de PQ\r\n"));
  ASSERT_EQ(Execute(texte), 0) << Boite();
  EXPECT_EQ(e.D("N").NumeroPrototype, 2);
  // J is the midpoint of (0,0) and (4,2), that is (2,1). K is the midpoint of (0,0) and J, that is
  // (1,0.5).
  EXPECT_DOUBLE_EQ(e.V("N", 1), 1);
  EXPECT_DOUBLE_EQ(e.V("N", 2), 0.5);
}

TEST_F(Prototypes, ErreursDeSection) {
  // Errors of the model sentence are reported on its line (8), the others
  // on the first line of the section (3).
  struct Cas {
    std::string section;
    // Used twice in the loop: it selects the expected line, and it is the number of the resource
    // string whose beginning the first box must show.
    int erreur;
  } cas[] = {
      {Section({"Début de milieu", "A point donné", "Description de l'interface", "x", "Fin de milieu"}), 677},
      {Section({"Début de [m]", "A point donné", "I milieu du segment [AA]", "Fin de [n]"}), 678},
      {Section({"Début de [m]", "A point donné", "B point donné", "I milieu du segment [AB]",
                "Fin de [m]"}), 683},
      {Section({"Début de [m]", "A point donné", "B point donné", "Description de l'interface",
                "I", "Fin de [m]"}), 680},
      {Section({"Début de [m]", "A point donné", "I milieu du segment [AA]", "B point donné",
                "Description de l'interface", "I", "Fin de [m]"}), 681},
      {Section({"Début de [m]", "A point donné", "B point donné", "Segment [AB]",
                "Description de l'interface", "[AB] de AB", "Fin de [m]"}), 682},
      {Section({"Début de [m]", "A point donné", "B point donné", "I milieu du segment [AB]",
                "Description de l'interface", "I centre de vec(A", "Fin de [m]"}), 685},
      {Section({"Début de [m]", "A point donné", "B point donné", "I milieu du segment [AB]",
                "Description de l'interface", "I centre de AB vec(z)", "Fin de [m]"}), 686},
      {Section({"Début de [m]", "A point donné", "B point donné", "I milieu du segment [AB]",
                "Description de l'interface", "centre de AB: I", "Fin de [m]"}), 687},
      {Section({"Début de [m]", "A point donné", "vec(u) vecteur donné", "I image de A par la translation de vecteur vec(u)",
                "Description de l'interface", "I par Avec(u)", "Fin de [m]"}), 688},
      {Section({"Début de [m]", "A point donné", "B point donné", "I milieu du segment [AB]",
                "Description de l'interface", "I centre de A", "Fin de [m]"}), 689},
      {Section({"Début de [m]", std::string(5000, 'x').insert(0, "%").c_str(), "A point donné",
                "Description de l'interface", "I", "Fin de [m]"}), 679},
  };
  for (const auto& c : cas) {
    // A new figure for each case, so the boxes and the prototype table checked below can only come
    // from that case.
    FigureEssai g(false);
    const std::string texte = Figure(c.section);
    const int ligne = c.erreur >= 685 && c.erreur <= 689 ? 8 : 3;
    EXPECT_EQ(EXECUTETEXTEFIGURE(g.f, texte.c_str(), 1), ligne) << c.erreur;
    ASSERT_FALSE(g.boites.Boites().empty()) << c.erreur;
    // Only the first 12 characters are compared; the rest of the message in the box is not
    // checked.
    EXPECT_EQ(g.boites.Boites()[0].texte.substr(0, 12), ChaineRessource(unsigned(c.erreur)).substr(0, 12))
        << c.erreur << " " << g.boites.Boites()[0].texte;
    // Then the failing line, as for any failing line of a text.
    ASSERT_EQ(g.boites.Boites().size(), 2u) << c.erreur;
    EXPECT_EQ(g.boites.Boites()[1].titre, W("Phrase incorrecte.")) << c.erreur;
    std::size_t debut = 0;
    for (int k = 3; k < ligne; ++k) debut = c.section.find("\r\n", debut) + 2;
    EXPECT_EQ(g.boites.Boites()[1].texte, c.section.substr(debut, c.section.find("\r\n", debut) - debut))
        << c.erreur;
    // A refused section must leave no table behind, not even an empty one.
    EXPECT_EQ(g.f->TablePrototypes, nullptr) << c.erreur;
  }
}

TEST_F(Prototypes, EtapeIncorrecte) {
  const std::string s = Section({"Début de [m]", "A point donné", "n'importe quoi",
                                 "Description de l'interface", "I", "Fin de [m]"});
  // Two header lines, then the opening line (3), the given point (4) and the bad step (5).
  EXPECT_EQ(Execute(Figure(s)), 5);  // the line of the failing step
  // Unlike the errors of the section itself, which show their message and then the line, a bad
  // step shows a single box holding the step's own text.
  ASSERT_EQ(e.boites.Boites().size(), 1u);  // its box, once
  EXPECT_EQ(e.boites.Boites()[0].titre, W("Phrase incorrecte."));
  EXPECT_EQ(Boite(), W("n'importe quoi"));
}

TEST_F(Prototypes, CinquanteEtUnPrototypes) {
  std::string corps;
  for (int k = 1; k <= 51; ++k) {
    const std::string t = std::to_string(k);
    // Title and model sentence both carry k, so no two prototypes share either and the number of
    // sections is what is put to the test. The temporary strings behind the c_str() calls live
    // until Section has returned.
    corps += Section({("Début de [p" + t + "]").c_str(), "A point donné", "B point donné",
                      "I milieu du segment [AB]", "Description de l'interface",
                      ("I moitie" + t + " AB").c_str(), "a", "b", "i", ("Fin de [p" + t + "]").c_str()});
  }
  EXPECT_NE(Execute(Figure(corps)), 0);
  ASSERT_FALSE(e.boites.Boites().empty());
  EXPECT_EQ(Boite(), ChaineRessource(519));
}

TEST_F(Prototypes, InstanceNonValide) {
  // The inner result's reason; for a line argument through two coincident
  // points, not valid with the reason word unchanged.
  const std::string s = Section({"Début de [pied]", "A point donné", "d droite donnée",
                                 "H projeté orthogonal de A sur d", "Description de l'interface",
                                 "H pied de A sur d", "a", "d", "h", "Fin de [pied]"});
  const std::string corps = s + W("P point de coordonnées (0,0) dans le repère Vara\r\n"
                                  "Q point de coordonnées (1,1) dans le repère Vara\r\n"
                                  "R point de coordonnées (1,1) dans le repère Vara\r\n"
                                  "H1 pied de P sur (QR)\r\n");
  // Set before the text is run: the execution is then expected to return 0 although H1 is not
  // valid, Q and R both being at (1,1).
  e.f->InvalidesAutorises = 1;
  ASSERT_EQ(Execute(Figure(corps)), 0) << Boite();
  // A reference, not a copy: the checks further down read the state left by each later
  // CalculeObjet through it.
  const DescripteurObjet& h = e.D("H1");
  EXPECT_EQ(h.NonValide, 1);
  // The reason is cleared before recomputing, so finding 0 afterwards shows that this computation
  // marks the instance as not valid without writing a reason.
  e.f->Objets[e.Objet("H1")].MotifNonValidite = 0;
  CalculeObjet(*e.f, uint8_t(e.Objet("H1")));
  EXPECT_EQ(h.NonValide, 1);
  EXPECT_EQ(h.MotifNonValidite, 0);
  // Apart, the points give a foot.
  e.f->Valeurs[e.D("R").PremiereValeur] = Reel(2);
  // Only the x of R was changed, so R is at (2,1) and (QR) is the horizontal line y = 1, on which
  // P has a foot.
  CalculeObjet(*e.f, uint8_t(e.Objet("H1")));
  EXPECT_EQ(h.NonValide, 0);
}

// Starts each test from a figure that already holds constructed objects, since here a prototype is
// drawn from an existing construction instead of being read from a section.
struct Dialogue : Prototypes {
  void SetUp() override {
    ASSERT_EQ(Execute(Figure(W("A point de coordonnées (0,0) dans le repère Vara\r\n"
                               "B point de coordonnées (4,2) dans le repère Vara\r\n"
                               "C point libre\r\n"
                               "I milieu du segment [AB]\r\n"
                               "Segment [AB]\r\n"))), 0) << Boite();
  }
};

TEST_F(Dialogue, CreeUnPrototype) {
  int ligne = 0;
  // The four entries are the title, the given objects, the result and the model sentence. The
  // title loses its outer blanks and its tabulation, so it is stored as "milieu".
  ASSERT_TRUE(EcritPrototype(*e.f, {"  mil\tieu ", "A,B", "I", "I centre de AB"}, ligne)) << Boite();
  ASSERT_NE(e.f->TablePrototypes, nullptr);
  const Prototype& p = *e.f->TablePrototypes->Slots[1];
  EXPECT_EQ(p.Titre, "milieu");
  EXPECT_EQ(p.NombreDonnes, 2);
  // The entries supply no labels or help, so default ones are made, each label naming the kind of
  // its object.
  EXPECT_EQ(p.Libelles[1], W("Antécédent 1 (point):"));
  EXPECT_EQ(p.Libelles[3], W("Résultat (point):"));
  ASSERT_NE(p.TexteAide, nullptr);
  EXPECT_EQ(std::string(p.TexteAide), W("Aide particulière non écrite."));
  ASSERT_EQ(ExecuteLigne(*e.f, W("M centre de BC"), false, 1), 0);
  EXPECT_EQ(e.D("M").NumeroPrototype, 1);
}

TEST_F(Dialogue, Refus) {
  struct Cas {
    std::array<std::string, 4> lignes;
    // ligne is the expected row, from 1 to 4. erreur only identifies the case when a check fails;
    // the message itself is compared as text.
    int erreur, ligne;
    const char* message;
  } cas[] = {
      {{" ", "A,B", "I", "I centre de AB"}, 523, 1, "Il manque une donnée."},
      {{"m[1]", "A,B", "I", "I centre de AB"}, 691, 1, "Les caractères ] [ % sont interdits dans le titre."},
      {{"m", "A,[AB]", "I", "I centre de AB"}, 690, 2,
       "L'objet AB ne peut être utilisé\ncomme antécédent dans un prototype."},
      {{"m", "A,B", "A", "I centre de AB"}, 693, 3, "Le résultat ne doit pas être un objet donné."},
      {{"m", "A", "[AB]", "I centre de AB"}, 682, 3, "Un prototype ne peut créer [AB]."},
      {{"m", "A,B,C", "I", "I centre de AB"}, 692, 3, "L'objet C n'est pas utilisé\n dans la construction de I."},
      {{"m", "A,B", "I", "centre de AB"}, 687, 4,
       "Le nom de l'objet créé par le prototype doit \nêtre écrit au début de la 'phrase modèle'."},
  };
  for (const auto& c : cas) {
    // All cases share the fixture's figure, so the boxes must be emptied each time, or the first
    // box would still be the one from the previous case.
    e.boites.Efface();
    int ligne = 0;
    EXPECT_FALSE(EcritPrototype(*e.f, c.lignes, ligne)) << c.erreur;
    EXPECT_EQ(ligne, c.ligne) << c.erreur;
    ASSERT_FALSE(e.boites.Boites().empty()) << c.erreur;
    EXPECT_EQ(e.boites.Boites()[0].texte, W(c.message)) << c.erreur;
    // Also what keeps the cases independent: a prototype created by one of them would still be
    // there for the next.
    EXPECT_EQ(e.f->TablePrototypes, nullptr) << c.erreur;
  }
}

// The entry dialog of "Créer un prototype" read from its record: rows 1 to
// 4, and the refused row left in LigneEnErreur.
TEST_F(Dialogue, DepuisLesLignesDuDialogue) {
  EXPECT_FALSE(EcritPrototype(*e.f));  // no dialog
  e.f->CommandeEnCours = 143;
  INITDIALOGUEBOITESAISIE(e.f);
  DialogueSaisie& d = *DIALOGUEFIGUREKV(e.f);
  // Writes the four texts into the dialog's rows, whose first used index is 1, each as a length
  // byte followed by its characters. Characters left by a longer earlier text stay in place beyond
  // the new length.
  auto remplit = [&](std::array<const char*, 4> textes) {
    for (std::size_t k = 0; k < textes.size(); ++k) {
      LigneDialogue& l = d.Lignes[k + 1];
      const std::string t = W(textes[k]);
      l.Valeur[0] = uint8_t(t.size());
      t.copy(reinterpret_cast<char*>(l.Valeur + 1), t.size());
    }
    // Cleared on each fill, so a row number found afterwards was set by the call under test and
    // not left by the one before.
    d.LigneEnErreur = 0;
  };
  remplit({"m", "A,B,C", "I", "I centre de AB"});
  EXPECT_FALSE(EcritPrototype(*e.f));
  // C plays no part in the construction of I, and the refusal is reported on the row of the
  // result, not on the row where C was entered.
  EXPECT_EQ(d.LigneEnErreur, 3);
  remplit({"m", "A,B", "I", "centre de AB"});
  EXPECT_FALSE(EcritPrototype(*e.f));
  EXPECT_EQ(d.LigneEnErreur, 4);
  remplit({"milieu", "A,B", "I", "I centre de AB"});
  // The length byte claims more than the 80 characters written next. The resulting title of
  // exactly 80 shows that the length is limited to the field when it is read.
  d.Lignes[1].Valeur[0] = 200;  // read as the field's 80 characters
  std::fill_n(d.Lignes[1].Valeur + 1, 80, 'm');
  ASSERT_TRUE(EcritPrototype(*e.f)) << Boite();
  EXPECT_EQ(e.f->TablePrototypes->Slots[1]->Titre, std::string(80, 'm'));
  EXPECT_EQ(d.LigneEnErreur, 0);
}

}  // namespace
}  // namespace kv
