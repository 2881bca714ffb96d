// The program run as a process, driven by a KV_SCRIPT file: start-up, the
// loading check, saving through the file dialog, the hand-over to a running
// copy.
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

#include "common/chaines.h"
#include "kvexport.h"

namespace {

// What one finished run leaves behind: its exit code, the state written at the end of its script,
// and the log of the message boxes it showed.
struct Lancement {
  int code = -1;
  QString etat;
  QString boites;
};

// Each test gets a new fixture, hence its own empty directory, script numbering and processes.
// Lance is for a run followed to its end, Demarre for copies that must live side by side; both
// pass all their files through that directory.
class Processus : public testing::Test {
 protected:
  QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }

  // Bytes go out untouched, so a test can write the single-byte accents of a figure file. The file
  // is closed on return, before a process may read it. A failed assertion leaves this function
  // only, not the test that called it.
  void Ecrit(const QString& nom, const QByteArray& contenu) const {
    QFile f(Chemin(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }

  // A file that does not exist reads as an empty string, which lets a test poll for a state not
  // yet written. The bytes are decoded as UTF-8, so accented figure files are read raw by the
  // tests instead.
  QString Lit(const QString& nom) const {
    QFile f(Chemin(nom));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  // Starts a copy and returns without waiting for its end. Each call writes its own numbered
  // script, so copies running together never share one, but they do share boites.txt, aide.txt and
  // impression.pdf.
  QProcess* Demarre(const QStringList& script, const QStringList& arguments, const QString& reponses = {}) {
    auto* p = new QProcess;
    const QString nomScript = QString("script%1.txt").arg(++scripts_);
    Ecrit(nomScript, script.join('\n').toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KV_SCRIPT", Chemin(nomScript));
    env.insert("KV_BOITES", Chemin("boites.txt"));
    // The process number of the test program makes the name common to all copies of a test, which
    // can then find each other, yet different from that of another test program running at the
    // same time.
    env.insert("KV_INSTANCE", "korvelin-essai-" + QString::number(QCoreApplication::applicationPid()));
    env.insert("KV_REPONSES", reponses);
    env.insert("KV_AIDE", Chemin("aide.txt"));
    env.insert("KV_IMPRESSION", Chemin("impression.pdf"));
    p->setProcessEnvironment(env);
    // Relative arguments such as "demo.kvf" are resolved from here.
    p->setWorkingDirectory(dossier_.path());
    // No start-up logo, which would hold each run a second.
    p->start(KV_KORVELIN, QStringList(arguments) << "SANSTITRE");
    EXPECT_TRUE(p->waitForStarted());
    // The fixture owns the process and callers get a plain pointer. Growing the vector moves the
    // owners, not the processes, so pointers returned earlier stay valid.
    processus_.emplace_back(p);
    return p;
  }

  // Adds a final "etat" command to the script, so the state describes the program just before it
  // ends by itself. The two files are read only after the wait, once the process has finished
  // writing them.
  Lancement Lance(const QStringList& script, const QStringList& arguments = {}, const QString& reponses = {}) {
    QProcess* p = Demarre(QStringList(script) << "etat " + Chemin("etat.txt"), arguments, reponses);
    EXPECT_TRUE(p->waitForFinished(20000));
    return {p->exitCode(), Lit("etat.txt"), Lit("boites.txt")};
  }

  QTemporaryDir dossier_;
  int scripts_ = 0;
  // Declared after dossier_ and so destroyed before it: a process still running is killed by its
  // QProcess before its working directory is removed.
  std::vector<std::unique_ptr<QProcess>> processus_;
};

TEST_F(Processus, DemarreSurSansNomEtSeTermineAuBoutDuScript) {
  const Lancement r = Lance({});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.etat.startsWith(QString::fromUtf8("fenetre\tSansNom n°0\t0\t\t\nactif\tSansNom n°0\ncadre\tnormal\n")))
      << r.etat.toStdString();
  EXPECT_TRUE(r.etat.contains(QString::fromUtf8("menu\t0\tFe&nêtre\t0\t0\n")));
  EXPECT_TRUE(r.etat.contains("menu\t1\t-\t0\t0\n"));
}

TEST_F(Processus, UnChargementQuiEchoueDonneUneFigureSansNomModifiee) {
  Ecrit("faux.kvf", "Figure Korveli\r\nceci n'est pas une phrase\r\nFin de la figure\r\n");
  const Lancement r = Lance({}, {Chemin("faux.kvf")});
  EXPECT_EQ(r.code, 0);
  // The 1 after the name is the modified mark, which is 0 for the untouched figure of a plain
  // start; the number in the name is 1 here and 0 there.
  EXPECT_TRUE(r.etat.startsWith(QString::fromUtf8("fenetre\tSansNom n°1\t1\t"))) << r.etat.toStdString();
  EXPECT_TRUE(r.boites.contains("Attention figure vide")) << r.boites.toStdString();
}

TEST_F(Processus, EnregistrerSousEcritLeTexteDeLaFigure) {
  // The second command writes a state while the box is still open, which is how its title can be
  // checked; the next two type the path into control 100 and press control 1.
  const Lancement r = Lance({"commande 24334", "etat " + Chemin("dialogue.txt"), "texte 100 " + Chemin("Carre"),
                             "controle 1"});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(Lit("dialogue.txt").contains("dialogue\tEnregistrer sous\t")) << Lit("dialogue.txt").toStdString();
  // The extension is added in lower case; the name keeps the case typed.
  const QString fichier = Chemin("Carre.kvf");
  ASSERT_TRUE(QFile::exists(fichier)) << r.boites.toStdString();
  EXPECT_TRUE(r.etat.startsWith("fenetre\t" + fichier + "\t0\tCarre\t" + fichier + "\n")) << r.etat.toStdString();
  // The bytes are the engine's for a new figure.
  uint8_t vide[256] = {0};
  // The reference is built by the engine inside the test program, without a window, and saved by
  // the engine's own function, whose 0 means success.
  Figure* figure = CREEFIGUREKVSANSFENETRE(vide);
  uint8_t nom[256];
  kv::VersChaineK(nom, Chemin("reference.kvf").toStdString());
  ASSERT_EQ(SAUVECONSTRUCTION(nom, figure), 0);
  DETRUITFIGUREKV(&figure);
  EXPECT_EQ(Lit("Carre.kvf"), Lit("reference.kvf"));
}

TEST_F(Processus, UnPointLibreGlisseALaSourisEtSaPositionEstEnregistree) {
  // A at the world origin, B up to the right: A is the segment's lowest
  // drawn pixel (its label stands above it).
  Ecrit("glisse.kvf",
        "A point libre\r\n   Objet libre A, param\xe8tres: 0, 0\r\n"
        "B point libre\r\n   Objet libre B, param\xe8tres: 3, 3\r\nSegment [AB]\r\n");
  // A first run only captures the window, to learn where A is drawn. The second run opens the same
  // file on the same offscreen platform and relies on A being at the same pixel.
  ASSERT_EQ(Lance({"capture " + Chemin("avant.png")}, {Chemin("glisse.kvf")}).code, 0);
  const QImage avant(Chemin("avant.png"));
  ASSERT_FALSE(avant.isNull());
  // Stays at -1 when no dark pixel is found, which the assertion after the scan turns into a
  // failure.
  QPoint a(-1, -1);
  // Rows are read downwards and each dark pixel replaces the last, so the scan ends on the lowest
  // dark row, at its rightmost pixel.
  for (int y = 0; y < avant.height(); ++y)
    for (int x = 0; x < avant.width(); ++x)
      if (qGray(avant.pixel(x, y)) < 128) a = {x, y};
  ASSERT_GE(a.y(), 0);
  // Screen ordinates grow downwards: from (300, 200) the target is (200, 300), which is left and
  // down, so both coordinates of A become negative.
  const QPoint vers = a + QPoint(-100, 100);
  const Lancement r = Lance({QString("glisse %1 %2 %3 %4").arg(a.x()).arg(a.y()).arg(vers.x()).arg(vers.y()),
                             "commande 24333"},
                            {Chemin("glisse.kvf")});
  EXPECT_EQ(r.code, 0) << r.boites.toStdString();
  QFile f(Chemin("glisse.kvf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Read as raw bytes, because the single byte \xe8 is not valid UTF-8 and Lit would replace it.
  const QByteArray texte = f.readAll();
  // A has left the origin down to the left; B has not moved.
  EXPECT_FALSE(texte.contains("Objet libre A, param\xe8tres: 0, 0")) << texte.toStdString();
  EXPECT_TRUE(texte.contains("Objet libre A, param\xe8tres: -")) << texte.toStdString();
  EXPECT_TRUE(texte.contains("Objet libre B, param\xe8tres: 3, 3")) << texte.toStdString();
}

TEST_F(Processus, UneDeuxiemeCopieTransmetSonFichierEtSeTermine) {
  QFile::copy(QString(KV_SOURCES) + "/exemples/demonstration.kvf", Chemin("demo.kvf"));
  // The first copy holds its state back for three seconds, which leaves time for the second to
  // start after one second and hand its file over.
  QProcess* premiere = Demarre({"attends 3000", "etat " + Chemin("etat.txt")}, {});
  QThread::msleep(1000);
  QProcess* seconde = Demarre({}, {"demo.kvf"});
  ASSERT_TRUE(seconde->waitForFinished(3000));
  EXPECT_EQ(seconde->exitCode(), 0);
  ASSERT_TRUE(premiere->waitForFinished(20000));
  const QString etat = Lit("etat.txt");
  // The second copy was given a relative name, yet the first lists the full path.
  EXPECT_TRUE(etat.contains("fenetre\t" + Chemin("demo.kvf") + "\t0\tdemo\t")) << etat.toStdString();
  EXPECT_TRUE(etat.contains(QString::fromUtf8("fenetre\tSansNom n°0\t"))) << etat.toStdString();
}

TEST_F(Processus, LaConfigurationChoisitLesMenusEtEssaieLaNouvelleFigure) {
  QFile demo(QString(KV_SOURCES) + "/exemples/demonstration.kvf");
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  // A single configuration file carries both the choice of menu items and, after its last heading,
  // the text of a whole figure.
  Ecrit("bon.cf2", "[menu fichier]\r\nNouvelle figure=oui\r\nImprimer=non\r\n\r\n[Nouvelle figure]\r\n" + demo.readAll());
  const Lancement bon = Lance({}, {"bon.cf2"});
  EXPECT_EQ(bon.code, 0);
  EXPECT_TRUE(bon.etat.contains("menu\t1\t&Nouvelle  figure\t")) << bon.etat.toStdString();
  EXPECT_FALSE(bon.etat.contains("menu\t1\t&Imprimer\t"));
  EXPECT_FALSE(bon.boites.contains("ERREUR"));
  // The line between the figure's first and last lines is no sentence, so the trial of the new
  // figure fails and the box names the section and the file.
  Ecrit("mauvais.cf2", "[Menu Fichier]\r\n\r\n[Nouvelle figure]\r\nFigure Korveli\r\nrien du tout\r\nFin de la figure\r\n");
  const Lancement mauvais = Lance({}, {"mauvais.cf2"});
  EXPECT_TRUE(mauvais.boites.contains("ERREUR\tLa section [Nouvelle figure] du fichier " + Chemin("mauvais.cf2")))
      << mauvais.boites.toStdString();
}

TEST_F(Processus, LAideSuitLeContexteDeLaCommande) {
  // The second number is the help context passed with the command; without it the index is opened.
  // Both calls are logged in order in one file.
  const Lancement r = Lance({"commande 224 136", "commande 224"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(Lit("aide.txt"), "contexte\t136\nindex\n");
}

TEST_F(Processus, ImprimerEcritUnePageEnPdf) {
  QFile::copy(QString(KV_SOURCES) + "/exemples/demonstration.kvf", Chemin("demo.kvf"));
  // The box of the print parameters opens first: a unit of 5 mm, then Ok.
  const Lancement r = Lance({"commande 210", "attends 100", "texte 20 5", "controle 15", "attends 100"}, {"demo.kvf"});
  EXPECT_EQ(r.code, 0);
  QFile pdf(Chemin("impression.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << r.boites.toStdString();
  const QByteArray octets = pdf.readAll();
  EXPECT_TRUE(octets.startsWith("%PDF"));
  // The line break belongs to the pattern: it keeps "/Type /Pages", the node of the page tree, out
  // of the count.
  EXPECT_EQ(octets.count("/Type /Page\n") + octets.count("/Type /Page\r"), 1) << octets.left(2000).toStdString();
}

TEST_F(Processus, ImprimerUneFigureVideLeDit) {
  const Lancement r = Lance({"commande 210"});
  EXPECT_TRUE(r.boites.contains(QString::fromUtf8("Impression abandonnée"))) << r.boites.toStdString();
  EXPECT_FALSE(QFile::exists(Chemin("impression.pdf")));
}

TEST_F(Processus, DeuxEnregistrementsDesPreferencesDonnentLesMemesOctets) {
  // Control 122 leads to the box that takes the file name in control 100 and validates with
  // control 1.
  const QStringList script = {"commande 212", "controle 117", "controle 122", "texte 100 " + Chemin("pref.cf2"),
                              "controle 1"};
  EXPECT_EQ(Lance(script).code, 0);
  QFile premier(Chemin("pref.cf2"));
  ASSERT_TRUE(premier.open(QIODevice::ReadOnly)) << Lit("boites.txt").toStdString();
  const QByteArray une = premier.readAll();
  premier.close();
  // The accent is the single byte \xEA, so the check is made on the raw bytes.
  EXPECT_TRUE(une.contains("Mono-Fen\xEAtre=oui\r\n"));
  EXPECT_TRUE(une.contains("Imprimer=oui\r\n"));
  EXPECT_FALSE(une.contains("[Nouvelle figure]"));
  // Read back at the next start, then saved again over itself.
  EXPECT_EQ(Lance({"commande 212", "controle 122", "texte 100 " + Chemin("pref.cf2"), "controle 1"},
                  {Chemin("pref.cf2")}, "oui")
                .code,
            0);
  // The second run had "oui" ready in KV_REPONSES, since its save lands on a file that already
  // exists. Equal bytes show that reading the preferences loses nothing that writing them puts
  // down.
  QFile second(Chemin("pref.cf2"));
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(second.readAll(), une);
}

TEST_F(Processus, HuitCopiesLanceesEnsembleLaissentUneSeuleCopieAvecLesHuitFigures) {
  // The copy that stays writes its state every quarter of a second.
  QStringList script;
  constexpr int Etats = 120;  // 30 s of states: the copy that stays is killed at the end
  for (int k = 0; k < Etats; ++k) script << "etat " + Chemin(QString("etat%1.txt").arg(k)) << "attends 250";
  std::vector<QProcess*> copies;
  for (int i = 0; i < 8; ++i) Ecrit(QString("f%1.kvf").arg(i), "A point libre\r\n");
  QElapsedTimer montre;
  montre.start();
  // Started without a pause, so that the copies compete for the same name.
  for (int i = 0; i < 8; ++i) copies.push_back(Demarre(script, {Chemin(QString("f%1.kvf").arg(i))}));
  // Every copy but one hands its file over and ends. The allowance is wide:
  // eight programs starting at once on a loaded machine (and the sanitizer
  // build) take their time, and speed is not what this checks.
#ifdef NDEBUG
  constexpr qint64 Delai = 10000;
#else
  constexpr qint64 Delai = 20000;
#endif
  const auto enCours = [&] {
    return std::count_if(copies.begin(), copies.end(), [](QProcess* p) { return p->state() != QProcess::NotRunning; });
  };
  // No event loop runs here, so waitForFinished is also what lets each QProcess notice the end of
  // its program; without it state() would keep saying Running. A round lasts at most about 80 ms
  // for the eight copies.
  while (enCours() > 1 && montre.elapsed() < Delai)
    for (QProcess* p : copies) p->waitForFinished(10);
  // Zero would be a failure too: it would mean that the copy meant to stay has ended.
  ASSERT_EQ(enCours(), 1);
  QProcess* restante = nullptr;
  for (QProcess* p : copies) {
    if (p->state() != QProcess::NotRunning) {
      restante = p;
      continue;
    }
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  }
  // Each copy that ended was answered once its request was in: the one left
  // holds the eight figures.
  QString etat;
  // Keeps the state that lists the most windows, so a file missing, half written or made before
  // the last hand-over never replaces a fuller one. The search stops at eight windows or after ten
  // seconds.
  for (montre.restart(); etat.count("fenetre\t") < 8 && montre.elapsed() < 10000; QThread::msleep(50))
    for (int k = 0; k < Etats; ++k)
      if (const QString e = Lit(QString("etat%1.txt").arg(k)); e.count("fenetre\t") > etat.count("fenetre\t")) etat = e;
  restante->kill();
  restante->waitForFinished(5000);
  // A killed copy cannot remove its name, and the following tests of this program use the same
  // one.
  QLocalServer::removeServer("korvelin-essai-" + QString::number(QCoreApplication::applicationPid()));
  EXPECT_EQ(etat.count("fenetre\t"), 8) << etat.toStdString();
  for (int i = 0; i < 8; ++i)
    EXPECT_TRUE(etat.contains("fenetre\t" + Chemin(QString("f%1.kvf").arg(i)) + "\t")) << i;
}

TEST_F(Processus, ApresUnArretBrutalLaCopieSuivanteDemarreSeule) {
  // The running copy's name is left behind when it is killed.
  const QString serveur = "korvelin-essai-" + QString::number(QCoreApplication::applicationPid());
  // On Unix, QLocalServer creates the socket of a plain name in the temporary directory, so the
  // appearance of this file shows that the first copy is listening.
  const QString nom = QDir(QDir::tempPath()).filePath(serveur);
  // Removes a socket left by an earlier test; otherwise the loop below would stop at once on the
  // old file.
  QLocalServer::removeServer(serveur);
  QProcess* premiere = Demarre({"attends 20000"}, {});
  QElapsedTimer montre;
  montre.start();
  while (!QFile::exists(nom) && montre.elapsed() < 10000) QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(nom));
  ::kill(pid_t(premiere->processId()), SIGKILL);
  // SIGKILL cannot be caught, so the copy runs no closing code and its socket file stays in place
  // for the next one to deal with.
  ASSERT_TRUE(premiere->waitForFinished(5000));
  Ecrit("seule.kvf", "A point libre\r\n");
  const Lancement r = Lance({}, {Chemin("seule.kvf")});
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(r.etat.startsWith("fenetre\t" + Chemin("seule.kvf") + "\t")) << r.etat.toStdString();
}

}  // namespace
