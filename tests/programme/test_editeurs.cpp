// The figure-text editor and the comment editor, opened from a figure window
// and driven through their menus, dialogs and files.
#include <QApplication>
#include <QKeyEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <iostream>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "program/dialogue_fichier.h"
#include "program/editeur_commentaire.h"
#include "program/editeur_texte.h"
#include "program/fenetre_figure.h"
#include "program/messages.h"

namespace {

namespace fs = std::filesystem;
using kvprog::TEditeurTexteFigure;

// All the files and pictures of these tests go here. The fixture creates the directory, and so
// does the one test that runs without the fixture.
const fs::path Sortie = fs::path(KV_SORTIE) / "editeurs";

// Several rounds, because handling one message can post another. It does not wait for time to
// pass; it just lets what is queued run through.
void Attend() {
  for (int i = 0; i < 5; ++i) kvp::DistribueEvenementsEtMessages();
}

// Binary, so that CR LF is compared as it is on disk. A file that cannot be opened gives an empty
// string, which the unreadable-file check relies on.
std::string LitFichier(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The stream is a temporary, closed at the end of the statement: the file is complete when this
// returns, and an earlier content is replaced.
void EcritFichier(const fs::path& chemin, std::string_view texte) {
  std::ofstream(chemin, std::ios::binary).write(texte.data(), std::streamsize(texte.size()));
}

// Room for 60000 characters and the final zero; the writer is given no length, so the buffer must
// hold the longest text. Returning c_str() cuts the string at the zero.
std::string TexteFigure(Figure* f) {
  std::string t(60001, '\0');
  REMPLITTEXTEFIGURE(f, t.data());
  return t.c_str();
}

// Lines "ligne 1" ... of about 50 bytes each, CR LF ended.
std::string Lignes(int n, std::string_view marque = "") {
  // The mark goes on the last line alone, which lets a search prove that it reached the last part
  // of a long text.
  std::string t;
  for (int i = 1; i <= n; ++i)
    t += "ligne " + std::to_string(i) + " " + std::string(40, 'x') + (i == n ? std::string(marque) : "") + "\r\n";
  return t;
}

// Answers the modal dialogs as they open, in order: the file dialog's name
// field gets the next name and the dialog is accepted (an empty name
// cancels); other dialogs are accepted as they are.
class Repondeur {
 public:
  // A timer of 0 ms fires whenever the event loop is idle, also in the inner loop that a modal
  // dialog runs. The object must therefore exist before the command that opens the dialog, since
  // that call does not come back until the dialog is answered.
  explicit Repondeur(std::deque<std::string> noms) : noms_(std::move(noms)) {
    QObject::connect(&minuterie_, &QTimer::timeout, [this] {
      auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Most ticks find no dialog, or one not shown yet; the name is then kept for a later tick.
      if (!dialogue || !dialogue->isVisible()) return;
      if (noms_.empty()) {  // one dialog too many: cancelled, so that nothing hangs
        ++enTrop_;
        return dialogue->reject();
      }
      const std::string nom = noms_.front();
      // Used up even if the program refuses it: when the dialog comes back it gets the next name.
      noms_.pop_front();
      dialogue->grab().save(
          QString::fromStdString((Sortie / ("dialogue_" + std::to_string(dialogue->property("id").toInt()) + ".png")).string()));
      // The name field exists in these two dialogs; for others the entry in the list just stands
      // for one acceptance.
      if (dialogue->property("id").toInt() == kvprog::ModeleCharger ||
          dialogue->property("id").toInt() == kvprog::ModeleEnregistrerSous) {
        if (nom.empty()) return dialogue->reject();
        for (auto* e : dialogue->findChildren<QLineEdit*>())
          if (e->property("id").toInt() == 100) e->setText(kvp::DepuisCp1252(nom));
      }
      dialogue->accept();
    });
    minuterie_.start(0);
  }
  // True once as many dialogs have opened as there were names, which shows that each refused name
  // brought the dialog back.
  bool Epuise() const { return noms_.empty(); }
  // Reports the dialogs nobody expected once the block ends, rather than from inside the timer.
  ~Repondeur() { EXPECT_EQ(enTrop_, 0) << "dialogues en trop"; }

 private:
  int enTrop_ = 0;
  std::deque<std::string> noms_;
  // Declared last, so destroyed first: the timer cannot fire into an object whose list of names is
  // already gone.
  QTimer minuterie_;
};

// Added to failed checks, to show which boxes came up instead of a bare count.
std::string Liste(const kvp::EnregistreurBoites& boites) {
  std::string l;
  for (const auto& b : boites.Boites()) l += b.titre + " | " + b.texte + "\n";
  return l;
}

// Types the text key by key, a line feed as Return.
void Tape(QWidget* w, const QString& texte) {
  for (QChar c : texte) {
    if (c == '\n') {
      QTest::keyClick(w, Qt::Key_Return);
      continue;
    }
    // The character travels as the event's text with key code 0, so accented letters go in like
    // plain ones. The events are sent straight to the widget, whichever one has the focus.
    QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &appui);
    QApplication::sendEvent(w, &relache);
  }
}

// Starts the whole program without a file for each test, which gives one figure window with an
// empty name list on the command line. The editors are reached through that window, and the tests
// ask it again for the pointer after a command that may have closed one.
class Editeurs : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Sortie);
    cadre_ = std::make_unique<kvprog::TFenetrePrincipale>(std::vector<std::string>{});
    cadre_->resize(900, 700);
    cadre_->show();
    // The figure window is looked up after the start and one round of messages. The frame has to
    // be running before fenetre_ can be taken from the list.
    cadre_->Demarre();
    Attend();
    ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
    fenetre_ = kvprog::FenetresFigures()[0];
  }
  // Destroys the frame, so that the next test again finds exactly one figure window. fenetre_ is
  // not owned here.
  void TearDown() override { cadre_.reset(); }

  // Command 166 is a toggle: called with the editor already open, this closes it. Returns null
  // when no editor is open afterwards.
  TEditeurTexteFigure* OuvreEditeur() {
    kvp::EnvoieMessage(fenetre_->Poignee(), kvp::WM_COMMAND, 166, 0);
    Attend();
    return fenetre_->EditeurTexte();
  }
  // A menu command of the editor, as a click on its item posts it.
  static void Commande(kvprog::TFenetreEdition* e, uint16_t commande) {
    // Posted, then delivered by Attend, which also stays in any modal dialog the command opens.
    // Executing or closing can destroy the editor, so e may no longer be valid on return.
    kvp::PosteMessage(e->Poignee(), kvp::WM_COMMAND, commande, 0);
    Attend();
  }
  static std::string Affiche(TEditeurTexteFigure* e) { return e->TexteEditeur(); }
  // Qt separates selected lines with U+2029 rather than a line feed; comparing with plain text
  // therefore works for a selection within one line.
  static std::string Choisi(kvprog::TFenetreEdition* e) {
    return kvp::VersCp1252(e->Editeur()->textCursor().selectedText());
  }

  std::unique_ptr<kvprog::TFenetrePrincipale> cadre_;
  kvprog::TFenetreFigure* fenetre_ = nullptr;
};

TEST_F(Editeurs, ExecuterReconstruitLaFigureEtFermeLEditeur) {
  TEditeurTexteFigure* e = OuvreEditeur();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->windowTitle(), " - " + kvp::DepuisCp1252(fenetre_->NomFigure()));
  EXPECT_EQ(Affiche(e), TexteFigure(fenetre_->FigureFenetre()));
  EXPECT_FALSE(e->Modele().TexteModifie());
  // Placed right of and below the figure window, within it.
  const QPoint coin = fenetre_->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(e->geometry().topLeft(), coin + QPoint(48, 64));
  EXPECT_LE(e->width(), fenetre_->width() - 48);
  e->grab().save(QString::fromStdString((Sortie / "editeur_texte.png").string()));

  // A sentence typed before the comment's heading.
  QTextCursor curseur = e->Editeur()->textCursor();
  // Text typed after the comment's heading would belong to the comment instead of the figure,
  // hence the search for the heading.
  curseur.setPosition(int(e->Editeur()->toPlainText().indexOf(kvp::DepuisCp1252(kv::ChaineRessource(2193)))));
  // textCursor() gives a copy; without this call the caret would not move.
  e->Editeur()->setTextCursor(curseur);
  Tape(e->Editeur(), QString::fromUtf8("A point de coordonnées (2,3) dans le repère Vara\n"));
  EXPECT_TRUE(e->Modele().TexteModifie());
  // Must be in place before the command: it answers the box with Yes and nothing waits for a user.
  kvp::EnregistreurBoites boites({kvp::IDYES});
  Commande(e, kvprog::CommandeExecuter);
  EXPECT_EQ(fenetre_->EditeurTexte(), nullptr);
  // The literal is split because a hexadecimal escape takes every hex digit that follows: the "e"
  // would otherwise become part of \xE9.
  EXPECT_NE(TexteFigure(fenetre_->FigureFenetre()).find("A point de coordonn\xE9" "es (2,3) dans le rep\xE8re Vara"),
            std::string::npos);
  // Opening again shows the text the figure writes; a second 166 closes.
  e = OuvreEditeur();
  // The first editor was closed by the execution, so the pointer had to be fetched anew.
  ASSERT_NE(e, nullptr);
  EXPECT_NE(Affiche(e).find("A point de coordonn"), std::string::npos);
  kvp::EnvoieMessage(fenetre_->Poignee(), kvp::WM_COMMAND, 166, 0);
  Attend();
  EXPECT_EQ(fenetre_->EditeurTexte(), nullptr);
}

TEST_F(Editeurs, UneLigneFausseEstSignaleeEtChoisie) {
  TEditeurTexteFigure* e = OuvreEditeur();
  ASSERT_NE(e, nullptr);
  const std::string avant = TexteFigure(fenetre_->FigureFenetre());
  std::string texte = Affiche(e);
  // Counted before the text is changed, to check below that the figure wrote more than its
  // heading.
  const auto lignes = std::count(texte.begin(), texte.end(), '\n');
  texte.insert(0, "Figure Korveli\r\nNum\xE9ro de version: 2\r\n\r\nceci n'est pas une phrase\r\n");
  // Removes the old heading, leaving the new one in its place. The search starts at 10 to pass
  // over the heading just inserted at 0, and the + 4 takes in the CR LF CR LF that ends the block.
  texte.erase(texte.find("Figure Korveli", 10), texte.find("\r\n\r\n", texte.find("Figure Korveli", 10)) + 4 -
                                                      texte.find("Figure Korveli", 10));
  ASSERT_GT(lignes, 3);
  e->Modele().Charge(texte);
  kvp::EnregistreurBoites boites({kvp::IDYES});
  Commande(e, kvprog::CommandeExecuter);
  // The editor must survive the failure, as the same object, so that the user can correct the
  // line.
  ASSERT_EQ(fenetre_->EditeurTexte(), e);
  ASSERT_FALSE(boites.Boites().empty());
  EXPECT_NE(boites.Boites()[0].texte.find(kv::ChaineRessource(600)), std::string::npos) << boites.Boites()[0].texte;
  // The line is selected without its line break.
  EXPECT_EQ(Choisi(e), "ceci n'est pas une phrase");
  // The figure is as it was.
  EXPECT_EQ(TexteFigure(fenetre_->FigureFenetre()), avant);
}

TEST_F(Editeurs, LesPartiesSeSuiventDansLaBarre) {
  TEditeurTexteFigure* e = OuvreEditeur();
  ASSERT_NE(e, nullptr);
  // Gives the titles in bar order, with "#" after a disabled one, so that one comparison covers
  // order, text and state.
  const auto titres = [e] {
    QStringList l;
    for (QAction* a : e->menuBar()->actions()) l << a->text() + (a->isEnabled() ? "" : "#");
    return l;
  };
  EXPECT_EQ(titres(), QStringList({"&Fichier", "&Editer", "&Chercher", QString::fromUtf8("E&xécuter"), "&?"}));
  // 400 lines of 50 bytes: three parts.
  const std::string texte = Lignes(400, " cible");
  // The lines are 50 to 52 bytes long and come to 20698 bytes with the mark: more than two blocks
  // of 8192 and less than three.
  ASSERT_GT(texte.size(), 2 * 8192u);
  const std::string chemin = (Sortie / "long.kvf").string();
  EcritFichier(chemin, texte);
  {
    // The inner block ends the responder right after the command, which stops its timer and checks
    // that no further dialog came.
    Repondeur r({chemin});
    Commande(e, kvprog::CommandeOuvrir);
  }
  EXPECT_EQ(e->NomTexte(), chemin);
  EXPECT_EQ(titres(), QStringList({"&Fichier", "&Editer", "&Chercher", QString::fromUtf8("E&xécuter"), "&<-#",
                                   "-&>", QString::fromUtf8("&a««#"), QString::fromUtf8("»»&z"), "&?"}));
  Commande(e, kvprog::CommandePartieSuivante);
  // The four part commands sit at indexes 4 to 7; in the middle part all are enabled.
  EXPECT_EQ(titres().mid(4, 4),
            QStringList({"&<-", "-&>", QString::fromUtf8("&a««"), QString::fromUtf8("»»&z")}));
  Commande(e, kvprog::CommandeDernierePartie);
  EXPECT_EQ(titres().mid(4, 4),
            QStringList({"&<-", "-&>#", QString::fromUtf8("&a««"), QString::fromUtf8("»»&z#")}));

  // A search for a word of the last part only, from the first part.
  Commande(e, kvprog::CommandePremierePartie);
  // Upper case on purpose: the search ignores case unless told otherwise, and finds "cible".
  e->DonneesRecherche().texteCherche = "CIBLE";
  Commande(e, kvprog::CommandeSuivant);
  EXPECT_EQ(Choisi(e), "cible");
  // No text after this part: the search has moved on to the last one by itself.
  EXPECT_FALSE(e->Modele().TexteApres());
  // Not found: one box, the selection kept.
  kvp::EnregistreurBoites boites;
  e->DonneesRecherche().texteCherche = "absent";
  Commande(e, kvprog::CommandeSuivant);
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte, "\"absent\" pas trouv\xE9.");
  EXPECT_EQ(boites.Boites()[0].titre, "Chercher/Remplacer");
  EXPECT_EQ(Choisi(e), "cible");

  // Line 1 from the last part, then the last line.
  e->SelectionneLigne(1);
  EXPECT_EQ(Choisi(e), "ligne 1 " + std::string(40, 'x'));
  e->SelectionneLigne(400);
  EXPECT_EQ(Choisi(e), "ligne 400 " + std::string(40, 'x') + " cible");

  // A replace-all runs from the first part to the last, without a message.
  boites.Efface();
  e->DonneesRecherche() = {"xxxxxxxxxx", false, "y", true, false, true};
  {
    // This is not a file dialog, so the empty string does not cancel it: the dialog is accepted
    // with the values set above.
    Repondeur r({""});
    Commande(e, kvprog::CommandeRemplacer);
  }
  EXPECT_TRUE(boites.Boites().empty());
  std::string entier;
  // The text is spread over several parts, so the complete text is asked for and not what the
  // editor shows.
  ASSERT_TRUE(e->TexteComplet(entier));
  EXPECT_EQ(entier.find("xxxxxxxxxx"), std::string::npos);
  // Forty "x" make four groups of ten, each replaced by one "y".
  EXPECT_NE(entier.find("ligne 400 yyyy cible"), std::string::npos);
}

TEST_F(Editeurs, FichiersLusEtEcrits) {
  TEditeurTexteFigure* e = OuvreEditeur();
  ASSERT_NE(e, nullptr);
  kvp::EnregistreurBoites boites({kvp::IDNO});
  // A file read up to its first zero byte, every line end made CR LF.
  const std::string zero = (Sortie / "zero.kvf").string();
  // The file is over 70000 bytes long but its text ends at the zero after a few: the size limit
  // applies to the text, not to the file.
  EcritFichier(zero, std::string("un\ndeux\rtrois\r\n") + '\0' + std::string(70000, 'z'));
  // Clears the change mark, so that opening another file has no unsaved text to ask about.
  e->Modele().FixeTexteModifie(false);
  {
    Repondeur r({zero});
    Commande(e, kvprog::CommandeOuvrir);
  }
  EXPECT_EQ(Affiche(e), "un\r\ndeux\r\ntrois\r\n");
  EXPECT_FALSE(e->Modele().TexteModifie());
  EXPECT_FALSE(e->TexteNeuf());

  // An unreadable file changes nothing.
  const fs::path illisible = Sortie / "illisible.kvf";
  EcritFichier(illisible, "autre");
  fs::permissions(illisible, fs::perms::none);
  // An administrator can read the file whatever its permissions. The checks run where it really
  // cannot be read.
  if (LitFichier(illisible).empty()) {
    boites.Efface();
    Repondeur r({illisible.string()});
    Commande(e, kvprog::CommandeOuvrir);
    ASSERT_EQ(boites.Boites().size(), 1u);
    EXPECT_EQ(boites.Boites()[0].titre, kv::ChaineRessource(6216));
    EXPECT_NE(boites.Boites()[0].texte.find(illisible.string()), std::string::npos);
    EXPECT_EQ(Affiche(e), "un\r\ndeux\r\ntrois\r\n");
    EXPECT_EQ(e->NomTexte(), zero);
  }
  // Gives the rights back, so that the next run can write the file again.
  fs::permissions(illisible, fs::perms::owner_all);

  // 60001 bytes of text are refused.
  boites.Efface();
  const std::string grand = (Sortie / "grand.kvf").string();
  // One more than the 60000 characters allowed.
  EcritFichier(grand, std::string(60001, 'g'));
  {
    Repondeur r({grand});
    Commande(e, kvprog::CommandeOuvrir);
  }
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte, "Fichier trop grand.");
  EXPECT_EQ(Affiche(e), "un\r\ndeux\r\ntrois\r\n");

  // Names: each refused one gives one message and brings the dialog back.
  boites.Efface();
  const std::string dossier = Sortie.string() + "/";
  // A file left by an earlier run would bring up the question about replacing, and with it one
  // more box.
  fs::remove(Sortie / "essai.kvf");
  {
    // Refused in turn for a leading digit, a second dot and another extension; the empty name then
    // cancels the fourth dialog.
    Repondeur r({dossier + "1essai.kvf", dossier + "es.sai.kvf", dossier + "essai.txt", ""});
    Commande(e, kvprog::CommandeEnregistrerSous);
    EXPECT_TRUE(r.Epuise());
  }
  {
    // Without an extension the name gets ".kvf", as the file read below shows.
    Repondeur r({dossier + "essai"});
    Commande(e, kvprog::CommandeEnregistrerSous);
  }
  ASSERT_EQ(boites.Boites().size(), 3u) << Liste(boites);
  // The message gives the name without its directory.
  EXPECT_EQ(boites.Boites()[0].texte, "Le nom  1essai.kvf  est incorrect.");
  EXPECT_EQ(boites.Boites()[1].texte, "Le nom  es.sai.kvf  est incorrect.");
  EXPECT_EQ(boites.Boites()[2].texte, "Le nom  essai.txt  est incorrect.");
  EXPECT_EQ(LitFichier(Sortie / "essai.kvf"), "un\r\ndeux\r\ntrois\r\n");
  // The name shown stays the one read.
  EXPECT_EQ(e->NomTexte(), zero);

  // Replacing asks first.
  boites.Efface();
  boites.Repond(kvp::IDYES);
  // The typing replaces the whole text, so the file must then hold "nouveau" and nothing of the
  // old lines.
  e->Editeur()->selectAll();
  Tape(e->Editeur(), "nouveau");
  {
    Repondeur r({dossier + "essai.kvf"});
    Commande(e, kvprog::CommandeEnregistrerSous);
  }
  ASSERT_EQ(boites.Boites().size(), 1u) << Liste(boites);
  EXPECT_EQ(boites.Boites()[0].titre, dossier + "essai.kvf");
  EXPECT_EQ(LitFichier(Sortie / "essai.kvf"), "nouveau");
  EXPECT_FALSE(e->Modele().TexteModifie());
  // A write that cannot be made reports it and brings the dialog back
  // (a file system without room).
  if (fs::exists("/proc/self")) {
    boites.Efface();
    Tape(e->Editeur(), " encore");
    {
      // Linux lets nobody create a file in /proc, not even an administrator, so the write fails
      // for certain. The empty name leaves the dialog that comes back.
      Repondeur r({"/proc/essai.kvf", ""});
      Commande(e, kvprog::CommandeEnregistrerSous);
    }
    ASSERT_EQ(boites.Boites().size(), 1u) << Liste(boites);
    EXPECT_EQ(boites.Boites()[0].texte, kv::ChaineRessource(6139));
    // The change mark stays, since nothing was written; otherwise closing would lose the text
    // without asking.
    EXPECT_TRUE(e->Modele().TexteModifie());
  }

  // The selection, without its line break, is written with one.
  boites.Efface();
  QTextCursor c = e->Editeur()->textCursor();
  c.setPosition(0);
  // Positions 0 to 3 select "nou"; the line break in the file below is added by the save.
  c.setPosition(3, QTextCursor::KeepAnchor);
  e->Editeur()->setTextCursor(c);
  fs::remove(Sortie / "proto.pr2");
  {
    Repondeur r({dossier + "proto.pr2"});
    Commande(e, kvprog::CommandeEnregistrerSelection);
  }
  EXPECT_EQ(LitFichier(Sortie / "proto.pr2"), "nou\r\n");
  // Saving a selection does not count as saving the text.
  EXPECT_TRUE(e->Modele().TexteModifie());

  // An insertion over a selection, answered No: at the selection's start.
  boites.Efface();
  // Yes would replace the selection; with No it is kept and the file's "nou" and line break go in
  // front of it.
  boites.Repond(kvp::IDNO);
  {
    Repondeur r({dossier + "proto.pr2"});
    Commande(e, kvprog::CommandeInserer);
  }
  ASSERT_EQ(boites.Boites().size(), 1u);
  EXPECT_EQ(boites.Boites()[0].texte, kv::ChaineRessource(6193));
  EXPECT_EQ(Affiche(e), "nou\r\nnouveau encore");

  // Closing after a change asks; No drops the text.
  boites.Efface();
  boites.Repond(kvp::IDNO);
  e->close();
  Attend();
  ASSERT_EQ(boites.Boites().size(), 1u);
  // The question names the file that was read, since saving under another name did not change the
  // editor's name.
  EXPECT_EQ(boites.Boites()[0].texte, "\"" + zero + "\" " + kv::ChaineRessource(6191));
  EXPECT_EQ(fenetre_->EditeurTexte(), nullptr);
}

TEST_F(Editeurs, ListesDePhrases) {
  const std::vector<std::string> phrases = kvprog::PhrasesModeles(2000, 2171);
  ASSERT_GT(phrases.size(), 10u);
  // Compared by the sort key, not by bytes: the key ignores case and accents, so accented phrases
  // do not end up after "z".
  EXPECT_TRUE(std::is_sorted(phrases.begin(), phrases.end(), [](const std::string& a, const std::string& b) {
    return kvprog::CleTri(a) < kvprog::CleTri(b);
  }));
  for (const std::string& p : phrases) EXPECT_EQ(p.find('#'), std::string::npos) << p;
  EXPECT_EQ(kvprog::CleTri("\xC9l\xE8ve"), kvprog::CleTri("eleve"));

  TEditeurTexteFigure* e = OuvreEditeur();
  ASSERT_NE(e, nullptr);
  Commande(e, kvprog::CommandePhrasesCreation);
  kvprog::TListePhrases* liste = e->ListePhrases();
  ASSERT_NE(liste, nullptr);
  EXPECT_EQ(liste->windowTitle(), QString::fromUtf8("Phrases de création"));
  ASSERT_EQ(liste->Liste()->count(), int(phrases.size()));
  liste->grab().save(QString::fromStdString((Sortie / "liste_phrases.png").string()));
  e->Editeur()->clear();
  // The high word of lParam is the line chosen, counted from 0: 2 << 16 picks the third phrase.
  // The editor was cleared first, so its text must be exactly that phrase.
  kvp::EnvoieMessage(e->Poignee(), kvp::WM_COMMAND, kvprog::CommandeLignePhrase, intptr_t(2) << 16);
  EXPECT_EQ(Affiche(e), phrases[2]);
  // Any of the three commands closes the open list.
  Commande(e, kvprog::CommandeElementsPhrases);
  EXPECT_EQ(e->ListePhrases(), nullptr);
}

TEST_F(Editeurs, ImprimeLeTexte) {
  TEditeurTexteFigure* e = OuvreEditeur();
  ASSERT_NE(e, nullptr);
  const fs::path pdf = Sortie / "texte.pdf";
  // A file from an earlier run would let the checks pass without any printing.
  fs::remove(pdf);
  // The variables belong to the whole process; they are removed after the command so that later
  // tests are not affected.
  qputenv("KV_IMPRESSION", QByteArray::fromStdString(pdf.string()));
  qputenv("KV_BOITES", QByteArray::fromStdString((Sortie / "boites.txt").string()));
  kvp::EnregistreurBoites boites;
  e->Modele().Charge(Lignes(100));
  Commande(e, kvprog::CommandeImprimerTexte);
  qunsetenv("KV_BOITES");
  qunsetenv("KV_IMPRESSION");
  EXPECT_TRUE(boites.Boites().empty());
  const std::string contenu = LitFichier(pdf);
  ASSERT_TRUE(contenu.starts_with("%PDF"));
  // 100 lines: two pages.
  EXPECT_EQ(kv::CompteOccurrences("/Type /Page\n", contenu) + kv::CompteOccurrences("/Type /Page\r", contenu) +
                kv::CompteOccurrences("/Type /Page ", contenu) + kv::CompteOccurrences("/Type /Page>", contenu),
            2);
}

TEST_F(Editeurs, Commentaire) {
  Figure* figure = fenetre_->FigureFenetre();
  // Command 168 opens the comment editor, as 166 does the text editor.
  kvp::EnvoieMessage(fenetre_->Poignee(), kvp::WM_COMMAND, 168, 0);
  Attend();
  kvprog::TEditeurCommentaire* c = fenetre_->EditeurCommentaire();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->windowTitle(), kvp::DepuisCp1252(kv::RemplaceParametres(6143, fenetre_->NomFigure())));
  EXPECT_LE(c->width(), fenetre_->width() - 64);
  Tape(c->Editeur(), "Une ligne\nune autre ");
  // Puts in a pair of French quotation marks with a space between them, found again in the comment
  // below.
  kvp::EnvoieMessage(c->Poignee(), kvp::WM_COMMAND, kvprog::CommandeGuillemets, 0);
  c->grab().save(QString::fromStdString((Sortie / "editeur_commentaire.png").string()));
  {
    // Closing after a change asks; No keeps the editor and its text.
    kvp::EnregistreurBoites boites({kvp::IDNO});
    c->close();
    Attend();
    ASSERT_EQ(boites.Boites().size(), 1u);
    EXPECT_EQ(boites.Boites()[0].titre, kv::ChaineRessource(6202));
    EXPECT_EQ(fenetre_->EditeurCommentaire(), c);
  }
  // Reset so that the check below shows that updating the comment is what marks the figure as
  // changed.
  figure->Modifiee = 0;
  kvp::PosteMessage(c->Poignee(), kvp::WM_COMMAND, kvprog::CommandeActualiser, 0);
  Attend();
  EXPECT_EQ(fenetre_->EditeurCommentaire(), nullptr);
  ASSERT_NE(figure->CommentaireFigure, nullptr);
  // The Return typed in the editor becomes CR LF in the figure.
  EXPECT_EQ(std::string(figure->CommentaireFigure), "Une ligne\r\nune autre \xAB \xBB");
  EXPECT_TRUE(figure->Modifiee);
  // The undo store gives the figure back without its comment.
  kvp::EnvoieMessage(fenetre_->Poignee(), kvp::WM_COMMAND, 141, 0);
  Attend();
  // The same pointer is used after the undo: the figure is expected to be restored in place, not
  // replaced by another object.
  EXPECT_EQ(figure->CommentaireFigure, nullptr);

  // An emptied comment leaves the figure without one; a comment that would
  // make the figure text pass 60000 characters is refused.
  figure->CommentaireFigure = new char[4]{'a', 'b', 'c', '\0'};
  kvp::EnvoieMessage(fenetre_->Poignee(), kvp::WM_COMMAND, 168, 0);
  c = fenetre_->EditeurCommentaire();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Editeur()->toPlainText(), "abc");
  // The comment alone reaches 60000, so with the rest of the figure's text it must go over.
  c->Editeur()->setPlainText(QString(60000, 'c'));
  {
    kvp::EnregistreurBoites boites;
    kvp::EnvoieMessage(c->Poignee(), kvp::WM_COMMAND, kvprog::CommandeActualiser, 0);
    ASSERT_EQ(boites.Boites().size(), 1u);
    EXPECT_EQ(boites.Boites()[0].texte, kv::ChaineRessource(6252));
  }
  EXPECT_EQ(fenetre_->EditeurCommentaire(), c);
  // A refusal leaves the former comment in the figure, and the editor stays open with the long
  // text.
  EXPECT_EQ(std::string(figure->CommentaireFigure), "abc");
  c->Editeur()->clear();
  kvp::EnvoieMessage(c->Poignee(), kvp::WM_COMMAND, kvprog::CommandeActualiser, 0);
  Attend();
  // An empty comment is stored as a null pointer, not as an empty string.
  EXPECT_EQ(figure->CommentaireFigure, nullptr);
  EXPECT_EQ(fenetre_->EditeurCommentaire(), nullptr);
}

// A figure file that fails to load opens the editor on its text, the wrong
// line selected; the next opening shows the text the figure writes.
TEST(EditeurChargement, TexteEchoueOuvertSurLaLigneFausse) {
  fs::create_directories(Sortie);
  const fs::path chemin = Sortie / "echec.kvf";
  EcritFichier(chemin, "Figure Korveli\r\nNum\xE9ro de version: 2\r\n\r\nligne fausse ici\r\n");
  // Created before the frame, because the file is loaded during its start and a box shown there
  // would otherwise wait for an answer.
  kvp::EnregistreurBoites boites;
  kvprog::TFenetrePrincipale cadre({chemin.string()});
  cadre.show();
  cadre.Demarre();
  Attend();
  ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
  kvprog::TFenetreFigure* f = kvprog::FenetresFigures()[0];
  TEditeurTexteFigure* e = f->EditeurTexte();
  ASSERT_NE(e, nullptr) << Liste(boites);
  EXPECT_EQ(e->TexteEditeur(), LitFichier(chemin));
  EXPECT_EQ(kvp::VersCp1252(e->Editeur()->textCursor().selectedText()), "ligne fausse ici");
  // The failed text has been handed to the editor and is no longer kept by the figure, so a later
  // opening cannot show it again.
  EXPECT_EQ(f->FigureFenetre()->TexteEchoue, nullptr);
  // The editor is already open, so this first command closes it and the second one opens it
  // afresh.
  kvp::EnvoieMessage(f->Poignee(), kvp::WM_COMMAND, 166, 0);
  Attend();
  kvp::EnvoieMessage(f->Poignee(), kvp::WM_COMMAND, 166, 0);
  Attend();
  ASSERT_NE(f->EditeurTexte(), nullptr);
  EXPECT_EQ(f->EditeurTexte()->TexteEditeur(), TexteFigure(f->FigureFenetre()));
}

}  // namespace
