// Creating, loading, re-executing, drawing and destroying figures; the list
// of open figures and the hand-over state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <vector>

#include "platform/boites.h"
#include "core/figure/codes.h"
#include "platform/contexte.h"
#include "core/figure/cycle_de_vie.h"
#include "core/erreurs.h"
#include "language/execution.h"
#include "platform/fenetres.h"
#include "tests/figure/fixture.h"
#include "kvexport.h"
#include "core/vue/sablier.h"
#include "core/vue/transformation.h"
#include "common/utilitaires.h"

namespace kv::essai {
namespace {

namespace fs = std::filesystem;

// Exercises the exported figure calls end to end, from a name or a text through creation, loading
// or drawing to destruction. Names go in as length-prefixed byte arrays that the callee may
// rewrite, so tests read them back after the call. The fixture records the figures it creates and
// the message boxes shown, and checks at the end that the shared list of open figures is back to
// its starting count. Process-wide state, such as the waiting figure or the hand-over values,
// outlives a figure, so tests that set it also put it back.
const std::string TexteSimple = "Figure Korveli\r\nNum\xE9ro de version: 2\r\nFin de la figure\r\n";

// A ChaineK holding s.
struct Nom {
  // s must be at most 255 bytes: the length goes into one byte and 255 bytes remain after it.
  // Bytes past the text stay unset.
  explicit Nom(const std::string& s) {
    octets[0] = uint8_t(s.size());
    std::memcpy(octets + 1, s.data(), s.size());
  }
  // Follows the length byte, so it shows what a callee wrote back, such as an emptied name.
  std::string str() const { return std::string(reinterpret_cast<const char*>(octets + 1), octets[0]); }
  uint8_t octets[256];
};

// Owns a temporary directory and the figures made through Cree. Counts are taken relative to
// ouvertes because the list of figures is shared by the whole process.
class CycleDeVie : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so two tests of one run never share files.
    dossier = fs::temp_directory_path() /
              ("kvfig_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dossier);
    ouvertes = ListeFigures.Nombre;
  }
  void TearDown() override {
    // The loop takes references so that each slot itself is passed. A slot already cleared by
    // Detruit holds null and is passed again, so the call must accept that.
    for (Figure*& f : creees) DETRUITFIGUREKV(&f);
    fs::remove_all(dossier);
    EXPECT_EQ(ListeFigures.Nombre, ouvertes);
  }
  // Writes in binary to keep \r\n as given, and ends the text with a zero byte. The temporary
  // stream closes at the end of its statement, so the file is complete before its path is
  // returned.
  std::string Fichier(const std::string& nom, const std::string& texte) {
    const std::string chemin = (dossier / nom).string();
    std::ofstream(CheminFichier(chemin), std::ios::binary) << texte << '\0';
    return chemin;
  }
  // Takes the name by reference because creation may empty it. A refused creation gives null and
  // is not recorded, so TearDown has nothing to destroy for it.
  Figure* Cree(Nom& nom, uintptr_t fenetre = 0) {
    Figure* f = CREEFIGUREKV(fenetre, nom.octets);
    if (f) creees.push_back(f);
    return f;
  }
  // Destroys through the recorded slot, which becomes null. The caller's own pointer keeps the old
  // address, good only for comparisons afterwards.
  void Detruit(Figure* f) {
    for (Figure*& g : creees)
      if (g == f) DETRUITFIGUREKV(&g);
  }
  fs::path dossier;
  std::vector<Figure*> creees;
  int ouvertes = 0;
  kvp::EnregistreurBoites boites;
};

// A missing file is not an error: no box is shown, the caller's name is emptied and the figure
// opens with its eight predefined objects.
TEST_F(CycleDeVie, FichierAbsentDonneUneFigureVideSansNom) {
  Nom nom((dossier / "absent.kvf").string());
  Figure* f = Cree(nom);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(nom.str(), "");
  EXPECT_TRUE(f->NomFichier.EstVide());
  EXPECT_TRUE(f->NomCourt.EstVide());
  EXPECT_EQ(f->NombreObjets, 8);
  EXPECT_TRUE(FigureOuverte(f));
  EXPECT_TRUE(boites.Boites().empty());
}

TEST_F(CycleDeVie, FichierNommeEtFichierParDefaut) {
  const std::string essai = Fichier("Essai.kvf", TexteSimple);
  Nom nom(essai);
  Figure* f = Cree(nom);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->NomCourt, "Essai");
  EXPECT_EQ(f->NomFichier, essai);
  EXPECT_EQ(nom.str(), essai);
  EXPECT_EQ(f->Modifiee, 0);
  EXPECT_EQ(f->ErreurChargement, 0);
  // The default file is recognised whatever its case. It is loaded like any other, but the figure
  // stays unnamed.
  for (const char* defaut : {"Defaut.kvf", "dEFAUT.KVF"}) {
    Nom d(Fichier(defaut, TexteSimple));
    Figure* g = Cree(d);
    EXPECT_TRUE(g->NomFichier.EstVide()) << defaut;
    EXPECT_TRUE(g->NomCourt.EstVide()) << defaut;
  }
  EXPECT_TRUE(boites.Boites().empty());
}

TEST_F(CycleDeVie, ChargementQuiEchoue) {
  const std::string texte = "Figure Korveli\r\nxyz abc\r\nFin de la figure\r\n";
  Nom nom(Fichier("faux.kvf", texte));
  Figure* f = Cree(nom);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(boites.Boites().size(), 1u);
  // The box carries the error as its title and the offending sentence as its text. The figure
  // falls back to the predefined objects, while the whole text is kept in TexteEchoue.
  EXPECT_EQ(boites.Boites()[0].titre, "Phrase incorrecte.");
  EXPECT_EQ(boites.Boites()[0].texte, "xyz abc");
  EXPECT_EQ(f->ErreurChargement, 1);
  ASSERT_NE(f->TexteEchoue, nullptr);
  EXPECT_EQ(std::string(f->TexteEchoue), texte);
  EXPECT_TRUE(f->NomFichier.EstVide());
  EXPECT_TRUE(f->NomCourt.EstVide());
  EXPECT_EQ(f->NombreObjets, 8);
  // Both are shared by all figures, so a failed load must leave them at 1 for the next one.
  EXPECT_EQ(AffichageErreurs, 1);
  EXPECT_EQ(ExecutionInteractive, 1);
  // Nobody takes the text here: it goes with the figure (the sanitizer
  // build checks that it is freed).
}

TEST_F(CycleDeVie, FichierTropLongRefuse) {
  Nom nom(Fichier("long.kvf", std::string(TailleTexteFigure + 1, 'x')));
  Figure* f = Cree(nom);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte,
            "Le fichier long d\xE9passe 60000 caract\xE8res:\nil n'est pas charg\xE9.");
  // A refusal for length is not a failed execution: ErreurChargement stays 0, although the name is
  // emptied as for a missing file.
  EXPECT_EQ(f->ErreurChargement, 0);
  EXPECT_TRUE(f->NomFichier.EstVide());
  EXPECT_EQ(nom.str(), "");
  // Exactly 60000 characters then the zero byte: read and executed.
  boites.Efface();
  // The closing zero byte does not count towards the limit, so the file itself is one byte longer
  // than the text allowed.
  Nom juste(Fichier("juste.kvf", std::string(TailleTexteFigure, ' ')));
  Figure* g = Cree(juste);
  EXPECT_TRUE(boites.Boites().empty());
  EXPECT_EQ(g->NomCourt, "juste");
}

TEST_F(CycleDeVie, CheminTropLongRefuse) {
  Figure* f = Cree(*std::make_unique<Nom>(""));
  std::string chemin = "/" + std::string(CapaciteChemin, 'a') + ".kvf";
  // Called directly because a Nom holds at most 255 bytes. The path has CapaciteChemin + 5
  // characters, and the refusal empties the caller's string.
  EXPECT_EQ(ChargeFigure(*f, chemin), 0);
  EXPECT_EQ(chemin, "");
  EXPECT_TRUE(f->NomFichier.EstVide());
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte.substr(0, 34), "Le chemin du fichier est trop long");
}

TEST_F(CycleDeVie, FigureDejaChargeeSansCasseSurAZ) {
  Nom nom(Fichier("Essai\xE9.kvf", TexteSimple));
  Cree(nom);
  std::string autre = nom.str();
  // Only a to z are raised, so the accented byte stays as it was and the path must still match.
  for (char& c : autre)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  EXPECT_EQ(FIGUREDEJACHARGEE(Nom(autre).octets), 1);
  // \xC9 is \xE9 minus 32, the same distance as between a and A. A comparison folding accented
  // letters too would wrongly find the file loaded.
  autre.replace(autre.find('\xE9'), 1, "\xC9");  // é and É differ
  EXPECT_EQ(FIGUREDEJACHARGEE(Nom(autre).octets), 0);
  Nom vide("");
  Cree(vide);  // an unnamed figure does not make "" a loaded file
  EXPECT_EQ(FIGUREDEJACHARGEE(Nom("").octets), 0);
}

TEST_F(CycleDeVie, ListeApresDestructionDuMilieu) {
  Nom vide("");
  Figure* a = Cree(vide);
  Figure* b = Cree(vide);
  Figure* c = Cree(vide);
  Detruit(b);
  Figure* liste[MaxFigures] = {};
  const int n = NOMBREDEFIGURES(liste);
  ASSERT_EQ(n, ouvertes + 2);
  // Removing b closes the gap and keeps the order of creation, so a and c are the last two
  // entries.
  EXPECT_EQ(liste[n - 2], a);
  EXPECT_EQ(liste[n - 1], c);
  // b points to a destroyed figure: the search may compare the address but must not read through
  // it.
  RetireFigure(b);  // no longer in the list: nothing happens
  EXPECT_EQ(ListeFigures.Nombre, n);
}

TEST_F(CycleDeVie, SoixanteCinquiemeFigureRefusee) {
  Nom vide("");
  while (ListeFigures.Nombre < MaxFigures) ASSERT_NE(Cree(vide), nullptr);
  // Called without Cree, as no figure is expected. The refusal must leave the list at its maximum,
  // not add and then drop an entry.
  EXPECT_EQ(CREEFIGUREKV(0, vide.octets), nullptr);
  EXPECT_EQ(ListeFigures.Nombre, MaxFigures);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte, "Impossible d'ouvrir plus de 64 figures \xE0 la fois.");
  Figure* liste[MaxFigures + 1];
  // A marker just past the last valid entry: if NOMBREDEFIGURES wrote one pointer too many, it
  // would be overwritten.
  liste[MaxFigures] = reinterpret_cast<Figure*>(0x1);
  EXPECT_EQ(NOMBREDEFIGURES(liste), MaxFigures);
  EXPECT_EQ(liste[MaxFigures], reinterpret_cast<Figure*>(0x1));
}

TEST_F(CycleDeVie, FondNoirVersionEtPassation) {
  Nom vide("");
  // The setting is read when a figure is created and lasts beyond it, hence the return to 0 before
  // the next creation.
  PREVIENTFONDNOIR(1);
  EXPECT_EQ(Cree(vide)->FondBlanc, 0);
  PREVIENTFONDNOIR(0);
  EXPECT_EQ(Cree(vide)->FondBlanc, 1);

  uint8_t version[256] = {};
  NUMERODEVERSION(version);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(version + 1), version[0]), "2.04");

  SETFENETREKORVELIN(1234);
  EXPECT_EQ(GETFENETREKORVELIN(), 1234u);
  SETFENETREKORVELIN(0);
  // 17 characters plus 200 make 217, which still fits one length byte; the whole string must come
  // back uncut.
  const std::string parametres = "C:\\FIG\\ESSAI.KVF " + std::string(200, 'p');
  SETPARAMETRESKORVELIN(Nom(parametres).octets);
  uint8_t lu[256] = {};
  GETPARAMETRESKORVELIN(lu);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(lu + 1), lu[0]), parametres);
  SETPARAMETRESKORVELIN(Nom("").octets);
}

TEST_F(CycleDeVie, SablierPendantLaCreation) {
  kvp::FenetreEnregistreuse fenetre;
  const uintptr_t h = fenetre.Poignee();
  // FixeCurseur gives back the previous cursor, which the last line of the test restores.
  const uintptr_t curseur = kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::Main));
  // Posted before the creation so that it is waiting when the busy state begins; none may be left
  // once it ends.
  kvp::PosteMessage(h, kvp::WM_USER + 5);
  Nom vide("");
  Cree(vide, h);
  EXPECT_EQ(kvp::MessagesEnAttente(h), 0);  // queued during the busy state
  EXPECT_EQ(kvp::FenetreCapturee(), 0u);
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Main));
  EXPECT_FALSE(EnSablier());
  kvp::FixeCurseur(curseur);
}

TEST_F(CycleDeVie, DestructionArreteLesMinuteries) {
  kvp::FenetreEnregistreuse fenetre;
  const uintptr_t h = fenetre.Poignee();
  Nom vide("");
  Figure* f = Cree(vide, h);
  EXPECT_EQ(f->HandleFenetre, h);
  const int r = AjouteObjet(*f, Code::CommandeRepetition, "R");
  // The repetition's timer number is kept in PremierPoint and matches the r given to FixeMinuterie
  // below. Destruction has to stop this timer as well as the clock's.
  f->Objets[r].PremierPoint = uint16_t(r);
  ASSERT_TRUE(kvp::FixeMinuterie(h, r, 50));
  ASSERT_TRUE(kvp::FixeMinuterie(h, MinuterieHorloge, 100));
  f->HorlogeActive = 1;
  ASSERT_EQ(kvp::MinuteriesDe(h).size(), 2u);
  Detruit(f);
  EXPECT_TRUE(kvp::MinuteriesDe(h).empty());
  EXPECT_FALSE(FigureOuverte(f));
}

TEST_F(CycleDeVie, LignesDiffereesOublieesAvecLaFigure) {
  Nom nom(Fichier("differe.kvf", "Figure Korveli\r\nD\xE9marrer en mode trace\r\n"));
  Figure* f = Cree(nom);
  ASSERT_NE(f->ParagrapheDiffere, nullptr);
  EXPECT_EQ(FigureEnAttente, f);
  Detruit(f);
  // Without this reset the next deferred execution would work on a freed figure.
  EXPECT_EQ(FigureEnAttente, nullptr);
  EXECUTEPARAGRAPHEAEXECUTIONDIFFEREE();  // nothing waits: nothing to touch
  EXPECT_TRUE(boites.Boites().empty());

  // Reloading the waiting figure with another file forgets its lines too.
  Figure* g = Cree(nom);
  ASSERT_EQ(FigureEnAttente, g);
  std::string autre = Fichier("autre.kvf", TexteSimple);
  ChargeFigure(*g, autre);
  EXPECT_EQ(FigureEnAttente, nullptr);
}

TEST_F(CycleDeVie, RecreationDApresUnTexte) {
  Nom vide("");
  Figure* f = Cree(vide);
  f->FondBlanc = 0;
  f->FacteurZoom = Reel(30);
  // Values the call never returns here, so an output left unwritten is noticed.
  uint8_t accepte = 9;
  int16_t erreur = -1;
  RECREEFIGUREDAPRESTEXTE(f, "Figure Korveli\r\n\r\nxyz\r\n", &accepte, &erreur);
  EXPECT_EQ(accepte, 0);
  EXPECT_EQ(erreur, 3);
  EXPECT_EQ(f->FacteurZoom, Reel(30));  // as it was
  EXPECT_EQ(f->FondBlanc, 0);
  EXPECT_EQ(f->OutilOuvert, 0);

  boites.Efface();
  RECREEFIGUREDAPRESTEXTE(f, TexteSimple.c_str(), &accepte, &erreur);
  EXPECT_EQ(accepte, 1);  // no window: no question
  EXPECT_EQ(erreur, 0);
  EXPECT_TRUE(boites.Boites().empty());
  EXPECT_EQ(f->FacteurZoom, Reel(20));
  // The zoom goes back to its default of 20 with the new text, but the background chosen for the
  // figure survives.
  EXPECT_EQ(f->FondBlanc, 0);
  EXPECT_EQ(f->Modifiee, 1);
}

TEST_F(CycleDeVie, ReexecutionDuTexteDUneFenetre) {
  Nom vide("");
  Figure* f = Cree(vide);
  RemplaceTexteFigure(f->CommentaireFigure, "Commentaire\r\nancien");
  f->FacteurZoom = Reel(30);
  // Gives the number of the faulty line, or 0 on success. After a failure the zoom, the comment
  // and the unmodified state are as before; after a success the old comment is gone, since the new
  // text has none.
  EXPECT_EQ(ReexecuteTexteFigure(*f, "Figure Korveli\r\nxyz\r\n"), 2);
  EXPECT_EQ(f->FacteurZoom, Reel(30));
  ASSERT_NE(f->CommentaireFigure, nullptr);
  EXPECT_STREQ(f->CommentaireFigure, "Commentaire\r\nancien");
  EXPECT_EQ(f->Modifiee, 0);
  EXPECT_EQ(ReexecuteTexteFigure(*f, TexteSimple.c_str()), 0);
  EXPECT_EQ(f->FacteurZoom, Reel(20));
  EXPECT_EQ(f->CommentaireFigure, nullptr);
  EXPECT_EQ(f->Modifiee, 1);
}

TEST_F(CycleDeVie, RecreationRefuseeParLUtilisateur) {
  kvp::FenetreEnregistreuse fenetre;
  Nom vide("");
  Figure* f = Cree(vide, fenetre.Poignee());
  f->FacteurZoom = Reel(30);
  // The answer must be set before the call that asks the question.
  boites.Repond(kvp::IDNO);
  uint8_t accepte = 9;
  int16_t erreur = -1;
  RECREEFIGUREDAPRESTEXTE(f, TexteSimple.c_str(), &accepte, &erreur);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].titre, "ATTENTION");
  // The literal is cut after \xE9 because the c that follows is a hexadecimal digit and would join
  // the escape.
  EXPECT_EQ(boites.Boites()[0].texte,
            "Ce texte est ex\xE9" "cutable.\rRemplacer la figure actuelle?");
  EXPECT_EQ(accepte, 0);
  // Accepted 0 with error 0 means the user said no; a faulty text gives its line number instead.
  EXPECT_EQ(erreur, 0);
  EXPECT_EQ(f->FacteurZoom, Reel(30));
  EXPECT_EQ(f->Modifiee, 0);
}

TEST_F(CycleDeVie, DessinDansUnRectangle) {
  Nom vide("");
  Figure* f = Cree(vide);
  struct Cas {
    int16_t l, h, lRendue, hRendue;
  };
  f->ModeTrace = 1;
  // The figure is 491 by 263 and the smaller ratio wins. 982x263 allows 2 and 1, so 491x263 comes
  // back; 491x200 gives 200/263, and 491 times that is 373.38, cut to 373.
  for (const Cas& c : {Cas{491, 263, 491, 263}, {982, 526, 982, 526}, {982, 263, 491, 263},
                       {491, 200, 373, 200}}) {
    int16_t l = c.l, h = c.h;
    DESSINEFIGUREDANSRECTANGLE(0, 5, 5, &l, &h, f, 0);
    EXPECT_EQ(l, c.lRendue) << c.l << "x" << c.h;
    EXPECT_EQ(h, c.hRendue) << c.l << "x" << c.h;
  }
  // The scale is shared state: left active, it would distort whatever is drawn next.
  EXPECT_EQ(EchelleActive, 0);
  EXPECT_EQ(FacteurEchelle, Reel(1));
  EXPECT_EQ(f->ContexteDessin, 0u);
  f->ModeTrace = 0;
  int16_t l = 100, h = 0;
  DESSINEFIGUREDANSRECTANGLE(0, 0, 0, &l, &h, f, 0);  // nothing for an empty rectangle
  EXPECT_EQ(l, 100);
  l = 300, h = 100;
  DESSINEFIGUREDANSRECTANGLE(0, 0, 0, &l, &h, f, 0);  // a copy: sizes untouched
  EXPECT_EQ(l, 300);
  EXPECT_EQ(f->Largeur, 491);
}

TEST_F(CycleDeVie, DessinDUnTexte) {
  auto image = std::make_unique<kvp::ContexteImage>(50, 40);
  const uintptr_t dc = image->Poignee();
  const int ouvertesAvant = ListeFigures.Nombre;
  // Empty, negative and normal widths, then a faulty text: none may leave a figure in the list or
  // the context's origin moved.
  for (int16_t l : {0, -3, 20}) DESSINEFIGUREENTEXTE(dc, 3, 4, l, 20, TexteSimple.c_str(), 0);
  DESSINEFIGUREENTEXTE(dc, 3, 4, 20, 20, "xyz", 0);
  EXPECT_EQ(ListeFigures.Nombre, ouvertesAvant);
  EXPECT_EQ(image->OrigineFenetre(), (kvp::Point{0, 0}));
}

TEST_F(CycleDeVie, CreationsEtDestructionsEnBoucle) {
  const std::string texte = Fichier("boucle.kvf", "Figure Korveli\r\nD\xE9marrer en mode trace\r\nCommentaire\r\nune note\r\n");
  // Figures are created without Cree, so one left open would show in TearDown's count. The file
  // carries deferred lines and a comment, which gives each destruction text blocks to free.
  for (int k = 0; k < 50; ++k) {
    Nom nom(texte);
    Figure* f = CREEFIGUREKV(0, nom.octets);
    ASSERT_NE(f, nullptr);
    DETRUITFIGUREKV(&f);
    EXPECT_EQ(f, nullptr);
  }
}

}  // namespace
}  // namespace kv::essai
