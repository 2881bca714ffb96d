/*
 * Exercises the message box service under three sources of answers: a recorder object with a
 * script, a log file plus a word list taken from environment variables, and a real Qt box clicked
 * by a timer. The log mode is run both in this process and in a separate program started through a
 * shell, whose printed line and log are compared exactly. Environment changes are undone at the
 * end of each scope, so one test's mode does not reach the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/boites.h"

using namespace kvp;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for the log comparisons. A file that cannot be opened reads as
// an empty string, so a missing log shows up as a failed comparison.
std::string Lit(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Sets (or removes, for nullptr) an environment variable for one test.
class Environnement {
 public:
  Environnement(const char* nom, const char* valeur) : nom_(nom) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    // avait_ tells an empty variable from an absent one.
    if (const char* v = std::getenv(nom)) avant_ = v, avait_ = true;
    if (valeur) ::setenv(nom, valeur, 1);
    else ::unsetenv(nom);
  }
  // Nested instances on the same variable unwind in reverse order: leaving the scope of r2 brings
  // back the word list set by r.
  ~Environnement() {
    if (avait_) ::setenv(nom_, avant_.c_str(), 1);
    else ::unsetenv(nom_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* nom_;
  std::string avant_;
  bool avait_ = false;
};

TEST(Boites, BoutonParDefaut) {
  const std::pair<unsigned, int> cas[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
      {0x0002, IDOK},                     // other sets are shown with OK
  };
  for (const auto& [style, reponse] : cas) EXPECT_EQ(ReponseParDefaut(style), reponse) << style;
}

TEST(Boites, EnregistreurRepondSelonSonScript) {
  EnregistreurBoites e({IDNO, IDYES, IDCANCEL});
  EXPECT_EQ(MontreBoite("t1", "c1", MB_YESNO), IDNO);
  // The refused IDYES still uses up its place in the script, which is why t3 then receives
  // IDCANCEL.
  EXPECT_EQ(MontreBoite("t2", "c2", MB_OK), IDOK);  // IDYES is not offered: default
  EXPECT_EQ(MontreBoite("t3", "c3", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MontreBoite("t4", "c4", MB_YESNO | MB_DEFBUTTON2), IDNO);  // script used up
  ASSERT_EQ(e.Boites().size(), 4u);
  EXPECT_EQ(e.Boites()[2].texte, "t3");
  EXPECT_EQ(e.Boites()[2].titre, "c3");
  EXPECT_EQ(e.Boites()[3].reponse, IDNO);
  {
    // The innermost recorder takes the boxes while it lives. The outer one holds 4 before this
    // scope and 5 after "y", so "x" never reached it.
    EnregistreurBoites interieur({IDYES});
    EXPECT_EQ(MontreBoite("x", "", MB_YESNO | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(interieur.Boites().size(), 1u);
  }
  MontreBoite("y", "", MB_OK);
  EXPECT_EQ(e.Boites().size(), 5u);
}

TEST(Boites, JournalSansEcran) {
  const fs::path journal = fs::temp_directory_path() / ("kv_boites_" + std::to_string(::getpid()));
  // Boxes add to the log one after another, so a leftover file would spoil the exact comparison.
  fs::remove(journal);
  Environnement b("KV_BOITES", journal.c_str());
  Environnement r("KV_REPONSES", "non, annuler,bof");
  // CRLF, a lone CR and a lone LF each count as one line break, logged as a backslash and n. The
  // title's Windows-1252 bytes E9 and 95 come out as UTF-8.
  EXPECT_EQ(MontreBoite("a\r\nb\rc\nd", "Titre \xE9\x95", MB_YESNO), IDNO);
  EXPECT_EQ(MontreBoite("x\ty", "", MB_YESNOCANCEL | MB_ICONHAND), IDCANCEL);
  EXPECT_EQ(MontreBoite("z", "", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);  // unknown word
  EXPECT_EQ(MontreBoite("w", "", MB_OK), IDOK);
  EXPECT_EQ(Lit(journal),
            "Titre \xC3\xA9\xE2\x80\xA2\ta\\nb\\nc\\nd\touinon\n"
            "\tx\\ty\touinonannuler\n"
            "\tz\tokannuler\n"
            "\tw\tok\n");
  {
    // A new script starts from its first word.
    Environnement r2("KV_REPONSES", "oui");
    EXPECT_EQ(MontreBoite("q", "", MB_YESNO | MB_DEFBUTTON2), IDYES);
  }
  fs::remove(journal);
}

TEST(Boites, ProgrammeExterieurSansEcran) {
  const fs::path journal =
      fs::temp_directory_path() / ("kv_boites_ext_" + std::to_string(::getpid()));
  fs::remove(journal);
  // The assignments placed before the command reach the child only, leaving this process's
  // environment alone.
  const std::string commande = "KV_BOITES='" + journal.string() +
                               "' KV_REPONSES=ok,ok,oui,annuler '" KV_BOITE_EXTERNE "'";
  FILE* f = ::popen(commande.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char ligne[64] = {};
  ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
  // pclose gives the wait status, so 0 also proves that the program got past its figure creation,
  // which would otherwise return 1.
  EXPECT_EQ(::pclose(f), 0);
  // The engine refuses the sentence (600) after its box; the last box has no
  // word left: its default button, Cancel.
  EXPECT_STREQ(ligne, "600 1 6 2 2\n");
  EXPECT_EQ(Lit(journal),
            "Phrase incorrecte.\tCeci n'est pas une phrase\tok\n"
            "ERREUR\tLe nom \"x\" est inconnu.\\nLigne 2\tok\n"
            "ATTENTION\tCe texte est ex\xC3\xA9" "cutable.\\nRemplacer la figure actuelle?\touinon\n"
            "La figure \xE2\x80\xA2 a chang\xC3\xA9.\tVoulez-vous enregistrer la figure ?\touinonannuler\n"
            "\tCol1\\tCol2\tokannuler\n");
  fs::remove(journal);
}

TEST(Boites, ProgrammeExterieurSansEcranNiJournal) {
  // Without a log and without an application to show boxes in, each box
  // gives its default button.
  FILE* f = ::popen("env -u KV_BOITES '" KV_BOITE_EXTERNE "' 2>/dev/null", "r");
  ASSERT_NE(f, nullptr);
  char ligne[64] = {};
  ASSERT_NE(std::fgets(ligne, sizeof ligne, f), nullptr);
  EXPECT_EQ(::pclose(f), 0);
  // No words are used here: the yes/no box defaults to its second button (7, No), the three-button
  // one to its first (6, Yes), and the last to Cancel (2).
  EXPECT_STREQ(ligne, "600 1 7 6 2\n");
}

TEST(Boites, BoiteQtModaleRendLeFocus) {
  // Without KV_BOITES the box is really shown instead of being logged.
  Environnement b("KV_BOITES", nullptr);
  // QApplication keeps references to argc and argv, so they are declared before it and outlive it.
  int argc = 1;
  char nom[] = "test_boites";
  char* argv[] = {nom, nullptr};
  QApplication app(argc, argv);
  QLineEdit champ;
  champ.show();
  champ.activateWindow();
  champ.setFocus();
  app.processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &champ);

  QString titre, texte, defaut;
  Qt::WindowModality modalite = Qt::NonModal;
  QMessageBox::Icon icone = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
  // MontreBoite blocks until the box is answered, so the timer is armed first and fires inside the
  // box's own event loop. The properties are copied out there, while the box still exists.
  QTimer::singleShot(50, [&] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!boite) {  // never leave the box waiting
      ADD_FAILURE() << "no modal box";
      QApplication::closeAllWindows();
      return;
    }
    titre = boite->windowTitle();
    texte = boite->text();
    modalite = boite->windowModality();
    icone = boite->icon();
    format = boite->textFormat();
    defaut = boite->defaultButton() ? boite->defaultButton()->text() : QString();
    // Yes is clicked although No is the default, so IDYES can only come from the click.
    for (QAbstractButton* p : boite->buttons())
      if (p->text() == QStringLiteral("&Oui")) p->click();
  });
  const int r = MontreBoite("Remplacer <b>?</b>\r\nVraiment", "Changer de figure \x95",
                            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL);
  EXPECT_EQ(r, IDYES);
  EXPECT_EQ(titre, QString::fromUtf8("Changer de figure \xE2\x80\xA2"));
  EXPECT_EQ(texte, QStringLiteral("Remplacer <b>?</b>\nVraiment"));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(modalite, Qt::ApplicationModal);
  EXPECT_EQ(icone, QMessageBox::Question);
  EXPECT_EQ(defaut, QStringLiteral("&Non"));
  // Lets pending focus events arrive before the field is checked again.
  app.processEvents();
  EXPECT_EQ(QApplication::focusWidget(), &champ);
}

}  // namespace
