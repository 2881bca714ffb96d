// Figure texts written, read back and written again; settings sentences and
// their refusals; saving; the figure menu's positions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/boites.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "platform/fenetres.h"
#include "tests/figure/fixture.h"
#include "kvexport.h"
#include "language/phrases_objets.h"
#include "dialogs/positions_menu.h"
#include "platform/texte.h"
#include "common/utilitaires.h"

namespace kv {
namespace {

using essai::FigureEssai;

// Test texts are written in UTF-8; the engine speaks Windows-1252.
std::string W(const char* utf8) { return kvp::VersCp1252(QString::fromUtf8(utf8)); }

// EXPECT is used because gtest's fatal assertions need a void function. A failed write is recorded
// against the running test and the caller goes on with whatever t holds.
std::string Ecrit(Figure& f) {
  std::string t;
  EXPECT_TRUE(EcritTexteFigure(f, t));
  return t;
}

// Writes f, executes the text in a fresh figure and writes that one again.
std::string Relu(const std::string& texte) {
  // The figure is fresh, so a sentence missing from the text cannot be supplied by the figure that
  // wrote it. The comparison is left to callers: Relu(t) == t is the round trip.
  FigureEssai g;
  EXPECT_EQ(ExecuteTexteFigure(*g, texte, 1), 0) << texte;
  return Ecrit(*g);
}

TEST(TexteFigure, NouvelleFigureEcriteEtRelue) {
  FigureEssai f;
  const std::string t = Ecrit(*f);
  // The values after "Xmin: " are left out of the comparison. This opening brings three line ends
  // and the closing below five, so the count of eight leaves room for the rest of the Vara line
  // and nothing else.
  const std::string debut = W("Figure Korveli\r\nNuméro de version: 2\r\n\r\nPosition de Vara: Xmin: ");
  ASSERT_EQ(t.substr(0, debut.size()), debut);
  const std::string fin = W("\r\nObjet dessinable Vara, particularités: rouge, non dessiné"
                            "\r\n\r\nCommentaire\r\n\r\nFin de la figure");
  // Needed before the subtraction below: with a shorter text the unsigned difference would wrap
  // and substr would throw instead of failing the test.
  ASSERT_GE(t.size(), fin.size());
  EXPECT_EQ(t.substr(t.size() - fin.size()), fin);
  // Only the Vara line between them.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 8);
  EXPECT_EQ(Relu(t), t);
}

TEST(TexteFigure, CommentaireEtLignesDeCommentaire) {
  FigureEssai f;
  // The comment is put straight into the figure, so this half checks the writer first and then the
  // reader, with no sentence involved in setting it.
  RemplaceTexteFigure(f->CommentaireFigure, std::string_view("Un texte"));
  const std::string t = Ecrit(*f);
  EXPECT_NE(t.find("\r\nCommentaire\r\nUn texte\r\nFin de la figure"), std::string::npos);
  FigureEssai g;
  ASSERT_EQ(ExecuteTexteFigure(*g, t, 1), 0);
  ASSERT_NE(g->CommentaireFigure, nullptr);
  EXPECT_STREQ(g->CommentaireFigure, "Un texte");

  // Lines added one by one give one heading in the written text.
  FigureEssai h;
  // Strings passed to this export carry their length in the first byte and have no terminating
  // zero; {2, 'L', '1'} is "L1".
  const uint8_t l1[] = {2, 'L', '1'}, l2[] = {2, 'L', '2'};
  AJOUTELIGNECOMMENTAIRE(h.get(), l1);
  AJOUTELIGNECOMMENTAIRE(h.get(), l2);
  const std::string u = Ecrit(*h);
  const std::string titre = "\r\nCommentaire\r\n";
  // The first and last occurrence being the same means one heading. Both would also be equal if
  // the heading were absent, which the next expectation excludes.
  EXPECT_EQ(u.find(titre), u.rfind(titre)) << u;
  EXPECT_NE(u.find("Commentaire\r\nL1\r\nL2\r\n"), std::string::npos) << u;
}

// "%" lines and start-up lines kept aside while a file is read are written
// back where they belong.
TEST(TexteFigure, LignesDiffereesRecrites) {
  FigureEssai f;
  std::string t = Ecrit(*f);
  // The blank line before the comment heading marks the end of the settings, so inserting there
  // makes the two new lines the last ones of that part.
  const std::string fin = "\r\n\r\nCommentaire";
  t.insert(t.find(fin), W("\r\n% une note\r\nDémarrer en mode trace"));
  FigureEssai g;
  // Set to 0 as when a file is read: start-up sentences are then kept aside instead of being
  // carried out. It is a global, so it must be 1 again before other tests run sentences.
  ExecutionInteractive = 0;
  // The result is kept in r so that the flag is restored before the assertion, which leaves the
  // test at once when it fails.
  const int r = ExecuteTexteFigure(*g, t, 1);
  ExecutionInteractive = 1;
  ASSERT_EQ(r, 0);
  const std::string u = Ecrit(*g);
  EXPECT_NE(u.find(W("\r\n% une note\r\nDémarrer en mode trace\r\n\r\nCommentaire")), std::string::npos) << u;
  FigureEssai h;
  ExecutionInteractive = 0;
  ASSERT_EQ(ExecuteTexteFigure(*h, u, 1), 0);
  ExecutionInteractive = 1;
  EXPECT_EQ(Ecrit(*h), u);
}

// Each setting sentence is written back as it was read, and the text reads
// back into a figure that writes the same bytes.
TEST(TexteFigure, ReglagesRelusALIdentique) {
  const char* const phrases[] = {
      "Heure mise à jour toutes les 250 ms",
      "Angles en degrés par défaut",
      "Changement de cadrage interdit",
      "Importation active",
      "Noms des points non affichés",
      "Exportation interdite",
      "Interdire la création des objets non valides",
      "Autoriser la création des objets non valides",
      "Ne pas rafraîchir les traces",
      "Démarrer avec l'affichage en gros caractères",
      "Options interdites: 2-1-1-1",
      "Options interdites: 2-1-1",
      "Options interdites: 3-1,4-6",
      "Double cadre limitant l'image (impression ou copie) : (0.2 , 0.15) >> (0.8 , 0.85) "
      "par rapport à la fenêtre",
      "Paramètres d'impression : couleur, largeur de l'image égale à 120 mm, limitée à la fenêtre",
      "Paramètres de copie ajustée : noir et blanc, unité de longueur Uoxy égale à 10 mm, "
      "limitée à la fenêtre",
      "Objet dessinable Vara, particularités: bleu, dessiné",
  };
  // A new figure per sentence keeps settings from combining; the several "Options interdites"
  // lines would otherwise add up in one list.
  for (const char* p : phrases) {
    SCOPED_TRACE(p);
    FigureEssai f;
    ASSERT_EQ(ExecuteLigne(*f, W(p), false, 1), 0);
    const std::string t = Ecrit(*f);
    // The sentence must begin a line, but what follows it on that line is not looked at here. The
    // full round trip after it compares all the bytes.
    EXPECT_NE(t.find("\r\n" + W(p)), std::string::npos) << t;
    EXPECT_EQ(Relu(t), t);
  }
}

// The window is 10 units wide and gives a zoom factor of 20. The factor is compared exactly
// between the two figures, so the written bounds must carry enough digits to rebuild it.
TEST(TexteFigure, CadrageDeVaraRelu) {
  FigureEssai f;
  ASSERT_EQ(ExecuteLigne(*f, W("Position de Vara: Xmin: -5, Xmax: 5, Ymax: 4"), false, 1), 0);
  const std::string t = Ecrit(*f);
  EXPECT_EQ(Relu(t), t);
  FigureEssai g;
  ASSERT_EQ(ExecuteTexteFigure(*g, t, 1), 0);
  EXPECT_EQ(double(g->FacteurZoom), double(f->FacteurZoom));
  EXPECT_EQ(double(f->FacteurZoom), 20.0);
}

TEST(TexteFigure, ListeDOptionsCoupeeAuDelaDeCinquanteCaracteres) {
  FigureEssai f;
  std::string liste;
  // Each position ends in one digit made from '0' + k, so k may not pass 9. The thirteen positions
  // make a list of 103 characters.
  for (int k = 1; k <= 9; ++k) liste += (k > 1 ? "," : "") + std::string("2-1-1-") + char('0' + k);
  for (int k = 1; k <= 4; ++k) liste += ",2-1-2-" + std::string(1, char('0' + k));
  ASSERT_EQ(ExecuteLigne(*f, W("Options interdites: ") + liste, false, 1), 0);
  // Whole popups come out as their own positions.
  const auto lignes = LignesOptionsInterdites(*f);
  // The nine entries of 2-1-1 and the four of 2-1-2 are all forbidden, so each group is named by
  // its parent. The 103 characters given shrink to the 11 of "2-1-1,2-1-2", which fit one line.
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0], "\r\nOptions interdites: 2-1-1,2-1-2");
  const std::string t = Ecrit(*f);
  EXPECT_EQ(Relu(t), t);
}

// One refused sentence, with the code ExecuteLigne must return for it.
struct Refus {
  const char* phrase;
  int code;
  const char* message;  // the box's text, "" when not checked
};

TEST(Gestionnaires, RefusMontresEtRendus) {
  // The cases sit on the edges of what is accepted. 100.5 ms is refused although 100 is a valid
  // period, so the value must be whole. Xmin equal to Xmax leaves a window without width. An empty
  // word between commas counts as an unknown word, hence a message that ends after the colon.
  const Refus cas[] = {
      {"Heure mise à jour toutes les 49 ms", 608, "Valeur incorrecte: 49"},
      {"Heure mise à jour toutes les 100.5 ms", 608, "Valeur incorrecte: 100.5"},
      {"Position de Vara: Xmin: 5, Xmax: 5, Ymax: 0", 531, "Nombre incorrect"},
      {"Objet dessinable o, particularités: rouge", 590, "L'objet o n'est pas modifiable."},
      {"Objet dessinable Vara, particularités: rouge, violet", 604, "Mot non reconnu: violet"},
      {"Objet dessinable Vara, particularités: rouge, , vert", 604, "Mot non reconnu: "},
      {"Objet dessinable Vara, particularités: ,", 604, "Mot non reconnu: "},
      {"Objet dessinable W, particularités: rouge", 521, "Le nom W est inconnu."},
      {"Options interdites: 2-1-1-1, 9-9", 611, "9-9 est un numéro d'option de menu incorrect."},
      {"Paramètres d'impression : couleur, largeur de l'image égale à 501 mm, limitée à la fenêtre",
       608, ""},
  };
  for (const Refus& r : cas) {
    SCOPED_TRACE(r.phrase);
    // A recorder and a figure per case, so the box counted below comes from this sentence alone.
    kvp::EnregistreurBoites boites;
    FigureEssai f;
    EXPECT_EQ(ExecuteLigne(*f, W(r.phrase), false, 1), r.code);
    // Must be fatal, since the message check reads the first box.
    ASSERT_EQ(boites.Boites().size(), 1u);
    if (*r.message) {
      EXPECT_EQ(boites.Boites()[0].texte, W(r.message));
    }
  }
}

TEST(Gestionnaires, EffetsDesReglages) {
  kvp::EnregistreurBoites boites;
  FigureEssai f;
  // The words already applied stay when a later one is refused.
  ExecuteLigne(*f, W("Options interdites: 2-1-1-1, 9-9"), false, 1);
  // OptionsPresentes holds the commands still allowed. Position 2-1-1-1 is command 1, removed
  // before 9-9 is reached; its neighbour 2 is untouched.
  EXPECT_FALSE(f->OptionsPresentes.Contient(1));
  EXPECT_TRUE(f->OptionsPresentes.Contient(2));

  // Style words are matched whatever their capitals, and "dessine" is taken for "dessiné".
  ASSERT_EQ(ExecuteLigne(*f, W("Objet dessinable Vara, particularités: Rouge, NON dessine"), false, 1), 0);
  EXPECT_EQ(CouleurStyle(f->Objets[4].Style), 4);
  // Vara is object 4, but its drawn or hidden state is applied to objects 1 to 4 together.
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(EstDessine(f->Objets[i].Style)) << i;
  ASSERT_EQ(ExecuteLigne(*f, W("Objet dessinable Vara, particularités: dessiné"), false, 1), 0);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(EstDessine(f->Objets[i].Style)) << i;
  // The second sentence names no colour, and the red set before is gone: a style sentence replaces
  // the style instead of adding to it.
  EXPECT_EQ(CouleurStyle(f->Objets[4].Style), 0);

  // The period may be an expression; 2*50 is evaluated to 100 before it is checked and stored.
  ASSERT_EQ(ExecuteLigne(*f, W("Heure mise à jour toutes les 2*50 ms"), false, 1), 0);
  EXPECT_EQ(f->PeriodeHorloge, 100);
  EXPECT_EQ(f->RelancerHorloge, 1);
  ASSERT_EQ(ExecuteLigne(*f, W("Double cadre limitant l'image (impression ou copie) : "
                               "(0.9 , 0.005) >> (0.2 , 1) par rapport à la fenêtre"), false, 1), 0);
  // The corners are stored as smaller x, smaller y, larger x, larger y, whatever order they were
  // given in: 0.9 and 0.2 are exchanged. Near the edges the values are moved, 0.005 to 0.001 and 1
  // to 0.99. Expected values go through Reel so that both sides carry the same rounding.
  EXPECT_EQ(double(f->DoubleCadre[0]), double(Reel(0.2)));
  EXPECT_EQ(double(f->DoubleCadre[1]), double(Reel(0.001)));
  EXPECT_EQ(double(f->DoubleCadre[2]), double(Reel(0.9)));
  EXPECT_EQ(double(f->DoubleCadre[3]), double(Reel(0.99)));
  EXPECT_TRUE(boites.Boites().size() == 1u);  // the 611 above only
}

TEST(Sauvegarde, SuffixeEtFichier) {
  FigureEssai f;
  // The process number in the name keeps test runs going on at the same time out of each other's
  // folder.
  const auto dossier = std::filesystem::temp_directory_path() / ("kv_ecriture_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string mauvais = (dossier / "figure.txt").string();
  {
    kvp::EnregistreurBoites boites;
    // The suffix is checked before anything is created, which is why the file must still be absent
    // after the refusal.
    EXPECT_NE(SauveFigure(*f, mauvais), 0);
    ASSERT_EQ(boites.Boites().size(), 1u);
    EXPECT_EQ(boites.Boites()[0].texte, "Utiliser le suffixe .kvf");
    EXPECT_EQ(boites.Boites()[0].titre, "Erreur");
  }
  EXPECT_FALSE(std::filesystem::exists(mauvais));
  // A path longer than 80 characters is kept whole.
  const std::string long_ = (dossier / (std::string(90, 'n') + ".kvf")).string();
  ASSERT_EQ(SauveFigure(*f, long_), 0);
  EXPECT_TRUE(std::filesystem::exists(long_));
  const std::string bon = (dossier / "FIGURE.kvf").string();
  ASSERT_EQ(SauveFigure(*f, bon), 0);
  // Binary mode, so that the "\r\n" line ends are compared as they are on disk.
  std::ifstream in(bon, std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(in)), {});
  // A saved file is the figure's text followed by one zero byte.
  EXPECT_EQ(contenu, Ecrit(*f) + std::string(1, '\0'));
  std::filesystem::remove_all(dossier);
}

// A text past 60000 characters is refused and the previous file stays.
// Saving f over the file 'nom' and filling the export's buffer are both
// refused: the file keeps its size, the buffer holds an empty text. The boxes
// shown meanwhile.
std::vector<kvp::BoiteEnregistree> EcritureRefusee(Figure& f, const std::string& nom) {
  const auto avant = std::filesystem::file_size(nom);
  kvp::EnregistreurBoites boites;
  EXPECT_EQ(SauveFigure(f, nom), ErreurEcriture);
  EXPECT_EQ(std::filesystem::file_size(nom), avant);
  // Filled with 'y' so that a zero in front can only come from the export. The extra character
  // leaves room for the terminator of a text of full length.
  std::vector<char> texte(TailleTexteFigure + 1, 'y');
  REMPLITTEXTEFIGURE(&f, texte.data());
  EXPECT_EQ(texte[0], '\0');
  // Copied out because the recorder, and the boxes it holds, end with this function.
  return {boites.Boites().begin(), boites.Boites().end()};
}

TEST(Sauvegarde, TexteTropLongRefuse) {
  FigureEssai f;
  const auto dossier = std::filesystem::temp_directory_path() / ("kv_ecriture_long_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string nom = (dossier / "f.kvf").string();
  // A valid file must be there first: it is what the refused save has to leave alone.
  ASSERT_EQ(SauveFigure(*f, nom), 0);
  // The comment alone takes the full TailleTexteFigure characters, so the headings and settings
  // around it push the text past the limit.
  RemplaceTexteFigure(f->CommentaireFigure, std::string(TailleTexteFigure, 'x'));
  // The helper tries the save and the export once each, and two boxes are expected in all.
  EXPECT_EQ(EcritureRefusee(*f, nom).size(), 2u);
  std::filesystem::remove_all(dossier);
}

// Many memorised values still fit the line the reader takes.
TEST(TexteFigure, LigneDeParametresLimitee) {
  FigureEssai f;
  std::string liste;
  for (int k = 0; k < 20; ++k) {
    const std::string n = "P" + std::to_string(k);
    ASSERT_EQ(ExecuteLigne(*f, n + " point libre", false, 1), 0);
    liste += (k ? ", " : "") + n;
  }
  ASSERT_EQ(ExecuteLigne(*f, W("Cm (touche Q) position mémorisée de ") + liste, false, 1), 0);
  std::string t;
  ASSERT_TRUE(EcritTexteFigure(*f, t));
  const auto p = t.find(W("Paramètres pour"));
  ASSERT_NE(p, std::string::npos);
  // The difference is the line's length without its "\r\n". If no line end followed, find would
  // give npos and the comparison would fail.
  EXPECT_LE(t.find("\r\n", p) - p, LongueurMaxLigne);
  EXPECT_EQ(Relu(t), t);
}

// Style words rebuild the whole style of the object.
TEST(Gestionnaires, MotsDeStyle) {
  FigureEssai f;
  for (const char* p : {"A point libre", "B point libre", "Droite (AB)", "C1 cercle de centre A passant par B",
                        "K courbe définie par Y=X, X décrivant [0,1] (20 points, repère Vara)"})
    ASSERT_EQ(ExecuteLigne(*f, W(p), false, 1), 0) << p;
  f->Objets[11].Style = 0xFFF;
  struct Cas {
    const char* phrase;
    int objet;
    // The full value expected, including what unnamed properties fall back to. For the curve K,
    // "vert" gives 0x0802 while "points non liés, trait épais" gives 0x0200: 0x0800 is there
    // unless the points are said to be unlinked.
    uint16_t style;
  } cas[] = {
      {"Objet dessinable (AB), particularités: rouge, trait épais", 11, 0x0204},
      {"Objet dessinable A, particularités: Rouge, nom a droite", 9, 0x0484},
      {"Objet dessinable A, particularités: marque fine, nom au-dessus", 9, 0x0210},
      {"Objet dessinable A, particularités: marque non dessinée, nom non dessiné", 9, 0x0800},
      {"Objet dessinable C1, particularités: hachures diagonales", 12, 0x2040},
      {"Objet dessinable C1, particularités: bleu, tireté, non dessiné", 12, 0x4101},
      {"Objet dessinable K, particularités: points non liés, trait épais", 13, 0x0200},
      {"Objet dessinable K, particularités: vert", 13, 0x0802},
  };
  // The cases run on one figure, so later ones for an object start from the earlier style. A goes
  // from 0x0484 to 0x0210 without keeping the red 0x0004.
  for (const Cas& c : cas) {
    ASSERT_EQ(ExecuteLigne(*f, W(c.phrase), false, 1), 0) << c.phrase;
    EXPECT_EQ(f->Objets[c.objet].Style, c.style) << c.phrase;
  }
}

TEST(TexteFigure, ExportsDesOptionsInterdites) {
  FigureEssai f;
  // Given a content beforehand to show that the export returns 0 and leaves the buffer alone when
  // no option is forbidden.
  char texte[200] = "inchange";
  EXPECT_EQ(REMPLITTEXTEOPTIONSINTERDITES(f.get(), texte), 0);
  EXPECT_STREQ(texte, "inchange");
  ASSERT_EQ(ExecuteLigne(*f, "Options interdites: 2-1-4, 3-1", false, 1), 0);
  EXPECT_EQ(REMPLITTEXTEOPTIONSINTERDITES(f.get(), texte), 1);
  // The text begins with its own blank line, and the positions are joined by a comma without the
  // space that was typed.
  EXPECT_STREQ(texte, "\r\n\r\nOptions interdites: 2-1-4,3-1");
  ListeOptionsInterdites liste;
  REMPLITLISTEOPTIONSINTERDITES(f.get(), &liste);
  EXPECT_EQ(liste.NombreLignes, 1);
  EXPECT_EQ(liste.NombrePositions, 2);
  // The list holds numbers instead of position strings, in the order of the text: 192 for 2-1-4, a
  // whole submenu, then 123 for 3-1.
  EXPECT_EQ(liste.Positions[0], 192);
  EXPECT_EQ(liste.Positions[1], 123);
}

// The objects limited by one frame are listed over several lines when they
// would not fit on one.
TEST(TexteFigure, CadreLimitantSurPlusieursLignes) {
  FigureEssai f;
  ASSERT_EQ(ExecuteLigne(*f, "A point libre", false, 1), 0);
  ASSERT_EQ(ExecuteLigne(*f, "B point libre", false, 1), 0);
  ASSERT_EQ(ExecuteLigne(*f, "Cd cadre de diagonale [AB]", false, 1), 0);
  // The sixty points are given in three sentences of twenty. The later sentences add to the
  // frame's list: twenty names take 118 characters and would fit one line, while all sixty take
  // 358 and need at least two.
  for (int k = 0; k < 60; k += 20) {
    std::string liste;
    for (int j = k; j < k + 20; ++j) {
      const std::string n = "Q" + std::to_string(j + 100);
      ASSERT_EQ(ExecuteLigne(*f, n + " point libre", false, 1), 0);
      liste += (j > k ? ", " : "") + n;
    }
    ASSERT_EQ(ExecuteLigne(*f, W("Dessins limités au cadre Cd: ") + liste, false, 1), 0);
  }
  std::string t;
  ASSERT_TRUE(EcritTexteFigure(*f, t));
  const std::string tete = W("\r\nDessins limités au cadre Cd: ");
  int lignes = 0;
  // p is on the "\r\n" in front of the heading, so the end of the line is searched from p + 2;
  // from p itself the search would find that same line end and give no length.
  for (std::size_t p = t.find(tete); p != std::string::npos; p = t.find(tete, p + 1)) {
    ++lignes;
    EXPECT_LE(t.find("\r\n", p + 2) - (p + 2), LongueurMaxLigne);
  }
  EXPECT_GE(lignes, 2);
  EXPECT_EQ(Relu(t), t);
}

// Length of the longest line, line ends not counted. A last line without "\r\n" ends at the size
// of the text, because min replaces npos. For "ab\r\ncde" the lines measured are 0 to 2 and 4 to
// 7, the result is 3, and p becomes 9, which ends the loop.
std::size_t PlusLongueLigne(const std::string& t) {
  std::size_t plus = 0;
  for (std::size_t p = 0; p <= t.size();) {
    const std::size_t fin = std::min(t.find("\r\n", p), t.size());
    plus = std::max(plus, fin - p);
    p = fin + 2;
  }
  return plus;
}

// A sentence of one object that cannot fit the 250 characters the reader
// takes: nothing is written, an error box names the object, and a saved file
// stays as it was.
TEST(TexteFigure, PhraseTropLongueRefusee) {
  struct Cas {
    const char* nom;
    // A plain function pointer, so the lambdas below cannot capture anything. An ASSERT that fails
    // inside one leaves the lambda, not the test.
    void (*prepare)(Figure&);
    const char* objet;
  } cas[] = {
      {"deux longues formules",
       [](Figure& f) {
         ASSERT_EQ(ExecuteLigne(f, W("P point de coordonnées (1,2) dans le repère Vara"), false, 1), 0);
         // Formulas as long as the construction dialog allows, put in place
         // of the two short ones.
         for (int k = 1; k <= 2; ++k) {
           DescripteurFormule& d = f.Formules[IndexFormule(f, f.NombreObjets, k)];
           // Grows by two characters from "1" and stops at 121, which fits the one-byte length.
           // Two such formulas make 242 characters, and the words around them carry the sentence
           // past 250.
           std::string texte = "1";
           while (texte.size() < 120) texte += "+1";
           // Characters are stored from index 1, so the next free one is TextesUtilises + 1. The
           // counter must move on before the second formula, or it would overwrite the first.
           d.PremierCaractere = f.TextesUtilises + 1;
           d.LongueurTexte = uint8_t(texte.size());
           std::copy(texte.begin(), texte.end(), f.TextesFormules + d.PremierCaractere);
           f.TextesUtilises = uint16_t(f.TextesUtilises + texte.size());
         }
       },
       "P"},
      {"liste d'une commande",
       [](Figure& f) {
         // Read without blanks, the list is written with ", " between names.
         std::string liste;
         // Fifty-four names of three characters make 215 with bare commas, 247 with the words in
         // front, so the sentence can still be read. With ", " between names the list alone is 268
         // and cannot be written back.
         for (int k = 0; k < 54; ++k) {
           const std::string n = std::to_string(k + 10).insert(0, 1, 'Q');
           ASSERT_EQ(ExecuteLigne(f, n + " point libre", false, 1), 0);
           liste += (k ? "," : "") + n;
         }
         ASSERT_EQ(ExecuteLigne(f, "Cm (touche Q) dessin en bloc de " + liste, false, 1), 0);
       },
       "Cm"},
  };
  const auto dossier = std::filesystem::temp_directory_path() / ("kv_ecriture_phrase_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  const std::string nom = (dossier / "f.kvf").string();
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    FigureEssai f;
    // Saved before the figure is prepared, so each case has a valid file to keep.
    ASSERT_EQ(SauveFigure(*f, nom), 0);
    c.prepare(*f);
    // TexteDeLaFigure still returns the text that EcritTexteFigure refuses; it confirms that the
    // preparation did produce a line too long.
    ASSERT_GT(PlusLongueLigne(TexteDeLaFigure(*f)), LongueurMaxLigne);
    {
      kvp::EnregistreurBoites boites;
      // The old content shows that a refused write empties the string instead of leaving it as it
      // was.
      std::string t = "ancien";
      EXPECT_FALSE(EcritTexteFigure(*f, t));
      EXPECT_TRUE(t.empty());
    }
    const auto boites = EcritureRefusee(*f, nom);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[0].texte, "La phrase de " + std::string(c.objet) +
                                            W(" dépasse 250 caractères:\nla figure ne peut pas être écrite."));
  }
  std::filesystem::remove_all(dossier);
}

TEST(PhrasesObjets, ObjetsPredefinis) {
  FigureEssai f;
  // The character at index 5 is replaced by ';', so the expected text starts with "\Vara;s:Vara\",
  // the same form the axis sentence below uses for Vara.
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 4), W("\\Vara\xFFs:Vara\\ repère orthonormal").replace(5, 1, ";"));
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 2),
            W("\\ox\\ droite portant l'axe des abscisses de \\Vara;s:Vara\\"));
  // The flag is set by hand; the full sentence of an object that is not valid starts with "xx ".
  f->Objets[1].NonValide = 1;
  EXPECT_EQ(PhraseObjet(*f, 1).substr(0, 3), "xx ");
}

TEST(PositionsMenu, PositionsEtCommandes) {
  EXPECT_EQ(CommandeDePosition("2-1-9-10"), 36);
  // An unknown position gives command 0, and a command that has no place in the menu gives an
  // empty position, as 167 and 161 do below.
  EXPECT_EQ(CommandeDePosition("9-9"), 0);
  EXPECT_EQ(PositionDeCommande(91), "2-9");
  EXPECT_EQ(PositionDeCommande(203), "2-11");
  EXPECT_EQ(PositionDeCommande(1), "2-1-1-1");
  EXPECT_EQ(PositionDeCommande(169), "6-8");
  EXPECT_EQ(PositionDeCommande(167), "");
  EXPECT_EQ(PositionDeCommande(161), "");
  EXPECT_EQ(CommandesOrdonnees().size(), 203u);
  EXPECT_EQ(CommandesOrdonnees().front(), 180);
  // The two conversions must be inverses for the commands that have a position; the others are
  // passed over.
  for (int c = 1; c <= 205; ++c)
    if (!PositionDeCommande(c).empty()) {
      EXPECT_EQ(CommandeDePosition(PositionDeCommande(c)), c);
    }

  EnsembleObjets s = EnsembleObjets::Plein();
  uint16_t erreur = 0;
  InterditOption("2-1-1", s, erreur);
  EXPECT_EQ(erreur, 0);
  // Forbidding the popup 2-1-1 removes its nine commands, which are not all consecutive: 112
  // belongs to it as well.
  for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 112}) EXPECT_FALSE(s.Contient(c)) << c;
  EXPECT_TRUE(s.Contient(9));
  // With the whole popup gone, one number stands for it in place of nine. Allowing it again must
  // give back exactly the full set.
  EXPECT_EQ(ListePositionsInterdites(s), std::vector<uint8_t>{188});
  AutoriseOption("2-1-1", s, erreur);
  EXPECT_EQ(s, EnsembleObjets::Plein());
  InterditOption("9-9", s, erreur);
  EXPECT_EQ(erreur, ErreurPositionMenu);

  EnsembleObjets t = EnsembleObjets::Plein();
  t.Retire(14);
  t.Retire(15);
  // Commands 14 and 15 together make up the submenu 192. Command 16 lies outside it, so removing
  // that one adds its own entry after 192.
  EXPECT_EQ(ListePositionsInterdites(t), std::vector<uint8_t>{192});
  t.Retire(16);
  EXPECT_EQ(ListePositionsInterdites(t), (std::vector<uint8_t>{192, 16}));
}

// A figure with a window that records the commands it is sent or posted.
class FigureAvecFenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    // Messages other than WM_COMMAND are accepted and forgotten, so timer or paint traffic cannot
    // disturb the lists compared in the tests.
    fenetre = kvp::CreeFenetre([this](const kvp::Message& m) -> intptr_t {
      if (m.numero == kvp::WM_COMMAND) commandes.push_back({m.wParam, m.lParam});
      return 0;
    });
    f->HandleFenetre = fenetre;
  }
  void TearDown() override {
    // The timer belongs to the window and is stopped while the window still exists. The handle is
    // then cleared because f is a member and outlives the window.
    if (f->HorlogeActive) kvp::ArreteMinuterie(fenetre, 271);
    f->HandleFenetre = 0;
    kvp::DetruitFenetre(fenetre);
  }
  int Ligne(const char* p) { return ExecuteLigne(*f, W(p), false, 1); }
  // Commands received since the previous call. Posted ones arrive when the messages are dispatched
  // here, while sent ones are already in the list and so come first.
  std::vector<std::pair<uintptr_t, intptr_t>> Recues() {
    kvp::DistribueMessages();
    auto r = commandes;
    commandes.clear();
    return r;
  }

  essai::FigureEssai f;
  uintptr_t fenetre = 0;
  std::vector<std::pair<uintptr_t, intptr_t>> commandes;
};

using Commandes = std::vector<std::pair<uintptr_t, intptr_t>>;
// The lParam expected with commands 147 and 160; 142 and 125 come with 0.
constexpr intptr_t Marque = 0x0DC20000;

TEST_F(FigureAvecFenetre, TempsEtCommandesDeLaFenetre) {
  ASSERT_EQ(Ligne("Heure mise à jour toutes les 250 ms"), 0);
  ASSERT_EQ(Ligne("Temps actif"), 0);
  EXPECT_EQ(f->HorlogeActive, 1);
  // The timer takes the period given by the sentence before it. Starting and stopping the clock
  // both post command 147.
  EXPECT_EQ(kvp::MinuteriesDe(fenetre)[271], 250);
  EXPECT_EQ(Recues(), (Commandes{{147, Marque}}));
  ASSERT_EQ(Ligne("Temps actif"), 0);  // already running: nothing
  EXPECT_TRUE(Recues().empty());
  ASSERT_EQ(Ligne("Temps inactif"), 0);
  EXPECT_EQ(f->HorlogeActive, 0);
  EXPECT_EQ(kvp::MinuteriesDe(fenetre).count(271), 0u);
  EXPECT_EQ(Recues(), (Commandes{{147, Marque}}));

  ASSERT_EQ(Ligne("Importation active"), 0);
  // Repeated on purpose: importation is already active, so command 142 appears once in the list
  // below.
  ASSERT_EQ(Ligne("Importation active"), 0);
  ASSERT_EQ(Ligne("Démarrer en affichant le commentaire"), 0);
  ASSERT_EQ(Ligne("Historique"), 0);
  EXPECT_EQ(Recues(), (Commandes{{142, 0}, {160, Marque}, {125, 0}}));  // 142 is sent at once
}

TEST_F(FigureAvecFenetre, DemarrageDiffereLorsDuChargement) {
  ExecutionInteractive = 0;
  // Both sentences are accepted, but the start-up one is stored in ParagrapheDiffere while "Temps
  // inactif" acts now, which leaves the clock stopped.
  EXPECT_EQ(ExecuteTexteFigure(*f, W("Démarrer avec le temps actif\r\nTemps inactif"), 1), 0);
  ExecutionInteractive = 1;
  EXPECT_EQ(f->HorlogeActive, 0);
  ASSERT_NE(f->ParagrapheDiffere, nullptr);
  // The deferred execution takes no argument and finds its figure through this global, which must
  // be set first.
  FigureEnAttente = f.get();
  EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();
  EXPECT_EQ(f->HorlogeActive, 1);
  // No sentence gave a period in this figure, so the timer runs at 100 ms.
  EXPECT_EQ(kvp::MinuteriesDe(fenetre)[271], 100);
}

TEST(Gestionnaires, ModesSansFenetre) {
  FigureEssai f;
  // Without a window there is nothing to carry a timer: the sentence is accepted with code 0 and
  // the clock stays off. Importation, below, is a plain setting and does change.
  ASSERT_EQ(ExecuteLigne(*f, "Temps actif", false, 1), 0);
  EXPECT_EQ(f->HorlogeActive, 0);
  ASSERT_EQ(ExecuteLigne(*f, W("Importation active"), false, 1), 0);
  EXPECT_EQ(f->ImportationActive, 1);
  // Trace modes need a trace selection.
  ASSERT_EQ(ExecuteLigne(*f, "Mode trace", false, 1), 0);
  EXPECT_EQ(f->ModeTrace, 0);
  ASSERT_EQ(ExecuteLigne(*f, "A point libre", false, 1), 0);
  ASSERT_EQ(ExecuteLigne(*f, W("Sélection pour trace: A"), false, 1), 0);
  ASSERT_EQ(ExecuteLigne(*f, "Mode trace", false, 1), 0);
  EXPECT_EQ(f->ModeTrace, 1);
  ASSERT_EQ(ExecuteLigne(*f, W("Démarrer en mode trace à la demande"), false, 1), 0);
  EXPECT_EQ(f->ModeTraceALaDemande, 0);  // a trace mode is already on
  ASSERT_EQ(ExecuteLigne(*f, "Sortir du mode Trace", false, 1), 0);
  EXPECT_EQ(f->ModeTrace, 0);
}

// A sentence and the code it must return, 0 when it is accepted.
struct Effet {
  const char* phrase;
  int code;
};

// Each sentence gives its code, with one box exactly when it is an error.
template <std::size_t N>
void Verifie(Figure& f, kvp::EnregistreurBoites& boites, const Effet (&cas)[N]) {
  // The sentences run in order on the caller's figure, so their effects add up and the caller can
  // check them afterwards.
  for (const Effet& e : cas) {
    boites.Efface();
    EXPECT_EQ(ExecuteLigne(f, W(e.phrase), false, 1), e.code) << e.phrase;
    EXPECT_EQ(boites.Boites().size(), e.code ? 1u : 0u) << e.phrase;
  }
}

// Refusals of the sentences that name objects; earlier objects of a list
// stay changed.
TEST(Gestionnaires, ListesEtObjetsRefuses) {
  kvp::EnregistreurBoites boites;
  FigureEssai f;
  for (const char* p : {"A point libre", "B point libre", "I milieu du segment [AB]",
                        "P point libre sur le segment [AB]", "r réel libre de [1,2]"})
    ASSERT_EQ(ExecuteLigne(*f, W(p), false, 1), 0) << p;
  const Effet cas[] = {
      {"Objets libres bloqués: A, I, B", 588},
      {"Pilotage en boucle pour: r, A", 517},
      {"Objet libre P, paramètre: 1.5", 589},
      {"Objet libre P, paramètre: -0.5", 589},
      {"Objet libre I, paramètre: 0.5", 588},
      {"Objet libre actif au clavier: A", 605},
      {"Position de l'affichage A: (1,2)", 580},
      {"Paramètres pour A: 1 2", 580},
      {"Le point P doit coller au point A", 588},
      {"A la place de o, afficher: origine", 517},
      {"Objet dessinable r, particularités: rouge", 603},
      {"Pas de pilotage au clavier de A: 0.1 (modifiable, violet)", 604},
      {"Pas de pilotage au clavier de A: 0.1 (modifiable, )", 604},
  };
  Verifie(*f, boites, cas);
  EXPECT_TRUE(EstBloque(*f, 9));
  EXPECT_FALSE(EstBloque(*f, 10));
  EXPECT_TRUE(EstPiloteEnBoucle(*f, 13));
  // The piloted object and what depends on it are marked.
  ASSERT_EQ(ExecuteLigne(*f, "Objet libre actif au clavier: B", false, 1), 0);
  EXPECT_EQ(f->ObjetPilote, 10);
  for (int i : {10, 11, 12}) EXPECT_TRUE(EstMarquePilotage(*f, i)) << i;
  for (int i : {9, 13}) EXPECT_FALSE(EstMarquePilotage(*f, i)) << i;
  // Cleared so that a later value of 10 proves that Cm, which selects B, has run.
  f->ObjetPilote = 0;

  // Commands run a number of times from 1 to 32000.
  ASSERT_EQ(ExecuteLigne(*f, W("Cm (touche Q) sélection de B pour pilotage au clavier"), false, 1), 0);
  const Effet commandes[] = {
      {"Exécuter 0 fois les commandes Cm", 517},
      {"Exécuter 32001 fois les commandes Cm", 517},
      {"Exécuter 1 fois les commandes A", 580},
      {"Exécuter 1 fois la ou les commandes associées à la touche 0.5", 581},
  };
  Verifie(*f, boites, commandes);
  // None of the refused sentences may have run Cm, even once.
  EXPECT_EQ(f->ObjetPilote, 0);
  ASSERT_EQ(ExecuteLigne(*f, W("Exécuter 1 fois la ou les commandes associées à la touche Q"), false, 1), 0);
  EXPECT_EQ(f->ObjetPilote, 10);
  f->ObjetPilote = 0;
  ASSERT_EQ(ExecuteLigne(*f, W("Exécuter 2 fois les commandes Cm"), false, 1), 0);
  EXPECT_EQ(f->ObjetPilote, 10);
  // Removed so that the object count at the end of the test concerns the figure's other objects
  // alone.
  ASSERT_EQ(ExecuteLigne(*f, "Supprimer Cm", false, 1), 0);

  // Assignments, typed commands only.
  const Effet affectations[] = {
      {"Affecter la variable numérique r, valeur: 1.25", 0},
      {"Affecter le point libre B, coordonnées: (100,100) dans le repère Vara", 0},
      {"Affecter le point libre B, valeur: A", 0},
      {"Affecter la variable numérique A, valeur: 1", 580},
      {"Affecter le point libre P, coordonnées: (100,100) dans le repère Vara", 589},
  };
  Verifie(*f, boites, affectations);
  EXPECT_EQ(double(LitValeur1(*f, 13)), 1.25);
  // B was first sent to (100,100), so this equality comes from the later assignment of A's value.
  EXPECT_EQ(double(LitValeur1(*f, 10)), double(LitValeur1(*f, 9)));
  // With the flag at 0 the assignment returns 0 and shows no error, but r keeps 1.25.
  ExecutionInteractive = 0;
  EXPECT_EQ(ExecuteLigne(*f, W("Affecter la variable numérique r, valeur: 1.5"), false, 1), 0);
  ExecutionInteractive = 1;
  EXPECT_EQ(double(LitValeur1(*f, 13)), 1.25);

  // Accepted as the bound when less than 1e-6 outside.
  boites.Efface();
  ASSERT_EQ(ExecuteLigne(*f, W("Objet libre P, paramètre: 1.0000001"), false, 1), 0);
  // 1.0000001 is 1e-7 past the end of the segment and is stored as exactly 1, whereas 1.5 was
  // refused above.
  EXPECT_EQ(double(LitValeur3(*f, 12)), 1.0);
  // Deleting an unknown object does nothing and shows nothing.
  EXPECT_EQ(ExecuteLigne(*f, "Supprimer X", false, 1), 0);
  ASSERT_EQ(ExecuteLigne(*f, "Supprimer A", false, 1), 0);
  EXPECT_EQ(f->NombreObjets, 10);  // B and r stay
  EXPECT_TRUE(boites.Boites().empty());
}

}  // namespace
}  // namespace kv
