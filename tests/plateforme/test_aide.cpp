// Help: the window on a context's page or the index, and the log that
// replaces it when KV_AIDE names a file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <map>

#include "platform/aide.h"
#include "platform/application.h"

using namespace kvp;

namespace {

// A file that cannot be opened gives an empty string, just like an empty file, so a missing log
// fails the comparison with the expected lines.
QString Lit(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each test starts and ends with KV_AIDE unset, because the variable belongs to the whole process
// and would otherwise turn the next test's window into log lines.
class Aide : public testing::Test {
 protected:
  void SetUp() override {
    AssureApplication();
    qunsetenv("KV_AIDE");
    FixePagesAide(
        [](const QString& nom) {
          static const std::map<QString, QString> pages{
              {"index.html", "<h1>Index</h1><a href=\"136.html\">Zoom</a>"},
              {"136.html", "<h1>Agrandir la figure</h1>"}};
          auto it = pages.find(nom);
          // The null string stands for "no such page"; context 999 relies on it to reach the
          // index.
          return it == pages.end() ? QString() : it->second;
        },
        QStringLiteral("Aide de KORVELIN"));
  }
  void TearDown() override {
    qunsetenv("KV_AIDE");
    if (QTextBrowser* f = FenetreAide()) f->close();
  }
};

}  // namespace

TEST_F(Aide, SansFenetreChaqueAppelVaAuJournal) {
  QTemporaryDir dossier;
  const QString journal = dossier.filePath("aide.txt");
  qputenv("KV_AIDE", QFile::encodeName(journal));
  EXPECT_TRUE(AideContexte(136));
  EXPECT_TRUE(AideIndex());
  EXPECT_TRUE(AideContexte(24332));  // no page: logged all the same
  // Calls append to the same file, one line each: the kind, then a tab and the number for a
  // context.
  EXPECT_EQ(Lit(journal), "contexte\t136\nindex\ncontexte\t24332\n");
  EXPECT_EQ(FenetreAide(), nullptr);
  // The folder "absent" does not exist, so the file cannot be created. The call then fails without
  // opening a window instead.
  qputenv("KV_AIDE", QFile::encodeName(dossier.filePath("absent/aide.txt")));
  EXPECT_FALSE(AideIndex());  // cannot be written
  EXPECT_EQ(FenetreAide(), nullptr);
}

TEST_F(Aide, LaFenetreMontreLaPageDuContexteOuLIndex) {
  ASSERT_TRUE(AideContexte(136));
  QTextBrowser* f = FenetreAide();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle(), "Aide de KORVELIN");
  EXPECT_TRUE(f->toPlainText().contains("Agrandir la figure"));

  EXPECT_TRUE(AideContexte(999));  // no page: the index, in the same window
  EXPECT_EQ(FenetreAide(), f);
  EXPECT_TRUE(f->toPlainText().contains("Index"));
  // The relative address goes through the same page function as the contexts do.
  f->setSource(QUrl("136.html"));  // a link of the index
  EXPECT_TRUE(f->toPlainText().contains("Agrandir la figure"));
  EXPECT_TRUE(AideIndex());
  // The page of 136 does not begin with this word, so the test proves that the window really went
  // back to the index.
  EXPECT_TRUE(f->toPlainText().startsWith("Index"));
  f->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("aide.png"));
}

TEST_F(Aide, PagesDUnDossier) {
  QTemporaryDir dossier;
  for (const auto& [nom, texte] : {std::pair{"index.html", "<p>Sommaire</p>"}, std::pair{"212.html", "<p>Prefs</p>"}}) {
    QFile f(dossier.filePath(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file closes at the end of each turn of the loop, so its text is on disk before the help
    // reads it.
    f.write(texte);
  }
  FixeRepertoireAide(dossier.path(), "Aide");
  ASSERT_TRUE(AideContexte(212));
  EXPECT_TRUE(FenetreAide()->toPlainText().contains("Prefs"));
  // The folder holds no page for 7, so its index.html is shown and the call still succeeds.
  ASSERT_TRUE(AideContexte(7));
  EXPECT_TRUE(FenetreAide()->toPlainText().contains("Sommaire"));

  // Without any page: a message, and the call reports it.
  FixePagesAide(nullptr, "Aide");
  EXPECT_FALSE(AideIndex());
  EXPECT_TRUE(FenetreAide()->toPlainText().contains("pas disponible"));
}
