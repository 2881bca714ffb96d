// The frame and its figure windows driven as a user drives them.
#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMimeData>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "platform/boites.h"
#include "platform/horloge.h"
#include "platform/bureau.h"
#include "platform/menus.h"
#include "core/figure/figure.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/barre_outils.h"
#include "program/cadre.h"
#include "program/demonstration.h"
#include "program/fenetre_figure.h"
#include "program/logo.h"

namespace {

// Two tests pass this path to the frame as its argument, and one expects NomFigure to return
// exactly the same string, so its spelling matters as well as the file it leads to.
const std::string FichierDemonstration = std::string(KV_SOURCES) + "/exemples/demonstration.kvf";

// Binary mode keeps line ends as stored, so comparing two results compares files byte for byte. A
// file that cannot be opened gives an empty string, with no error raised.
std::string LitFichier(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Handling one event can post others; the repeated passes give those a chance to be delivered
// before a test looks at the windows.
void Attend() {
  for (int i = 0; i < 5; ++i) kvp::DistribueEvenementsEtMessages();
}

// Builds the demonstration figure in code, saves it and compares the result with the shipped file
// byte for byte. A change to the built figure or to the saved format therefore needs the shipped
// file to change with it.
TEST(Demonstration, LeFichierEstCeQueLaFigureEcrit) {
  Figure* figure = kvprog::CreeFigureDemonstration();
  ASSERT_NE(figure, nullptr);
  const auto chemin = std::filesystem::path(KV_SORTIE) / "demonstration.kvf";
  uint8_t nom[256];
  kv::VersChaineK(nom, chemin.string());
  EXPECT_EQ(SAUVECONSTRUCTION(nom, figure), 0);
  DETRUITFIGUREKV(&figure);
  const std::string ecrit = LitFichier(chemin);
  EXPECT_EQ(LitFichier(FichierDemonstration), ecrit);
  // Each of the 43 lines stands in the file, in order.
  size_t position = 0;
  for (const std::string& ligne : kvprog::LignesDemonstration()) {
    // The search starts from the previous match, so a line that stands only earlier in the file
    // gives npos. The assertion then stops the test before npos can serve as the next starting
    // point.
    position = ecrit.find(ligne, position);
    ASSERT_NE(position, std::string::npos) << ligne;
  }
}

TEST(Cadre, DemarreSurUneNouvelleFigure) {
  kvprog::TFenetrePrincipale cadre({});
  cadre.resize(800, 600);
  cadre.show();
  cadre.Demarre();
  Attend();
  ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
  kvprog::TFenetreFigure* f = kvprog::FenetresFigures()[0];
  // The literal is split because a hexadecimal escape takes every hex digit after it: "\xB00"
  // would be read as one oversized character. The name holds the degree sign as one Windows-1252
  // byte, while the window title below is Unicode.
  EXPECT_EQ(f->NomFigure(), "SansNom n\xB0" "0");
  EXPECT_EQ(f->SousFenetre()->windowTitle(), QString::fromUtf8("SansNom n°0"));
  EXPECT_TRUE(f->SousFenetre()->isMaximized());
  EXPECT_EQ(cadre.FenetreActive(), f);
  EXPECT_EQ(f->FigureFenetre()->HandleFenetre, f->Poignee());
  // The bar shows the model's popups, with their "&" marks.
  QStringList titres;
  for (QAction* a : cadre.menuBar()->actions()) titres << a->text();
  // The figure's popups stand between "&Fichier" and the window popup.
  ASSERT_GT(titres.size(), 3);
  EXPECT_EQ(titres.front(), "&Fichier");
  EXPECT_EQ(titres.mid(titres.size() - 2), QStringList({QString::fromUtf8("Fe&nêtre"), "A&ide"}));
  // Read before the deletion, since the figure's popups are part of this count. Afterwards only
  // the file, window and help popups remain, hence 3.
  const int avant = kvp::NombreOptions(cadre.MenuCadre());
  // Closing the figure takes its popups out of the bar.
  delete f->SousFenetre();
  Attend();
  EXPECT_EQ(kvp::NombreOptions(cadre.MenuCadre()), 3);
  EXPECT_GT(avant, 3);
}

// The start-up figure, number 0, gives way to number 1 when it is untouched, so the first command
// leaves the count at one. Other tests that count figures after this command rely on the same
// rule.
TEST(Cadre, NouvelleFigureRemplaceLaFigureInitialeIntacte) {
  kvprog::TFenetrePrincipale cadre({});
  cadre.show();
  cadre.Demarre();
  Attend();
  kvp::EnvoieMessage(cadre.Poignee(), kvp::WM_COMMAND, 24339, 0);
  Attend();
  ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
  EXPECT_EQ(kvprog::FenetresFigures()[0]->NomFigure(), "SansNom n\xB0" "1");
  // Once replaced, the next new figure keeps the first.
  kvp::EnvoieMessage(cadre.Poignee(), kvp::WM_COMMAND, 24339, 0);
  Attend();
  EXPECT_EQ(kvprog::FenetresFigures().size(), 2u);
  EXPECT_EQ(cadre.Client()->subWindowList().size(), 2);
}

TEST(Cadre, OuvreLaDemonstrationEtGlisse) {
  kvprog::TFenetrePrincipale cadre({FichierDemonstration});
  cadre.resize(800, 600);
  cadre.show();
  cadre.Demarre();
  Attend();
  ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
  kvprog::TFenetreFigure* f = kvprog::FenetresFigures()[0];
  EXPECT_EQ(f->NomFigure(), FichierDemonstration);
  Figure* figure = f->FigureFenetre();
  ASSERT_NE(figure, nullptr);
  EXPECT_FALSE(figure->ErreurChargement);
  EXPECT_GT(figure->NombreObjets, 30);
  EXPECT_EQ(figure->Largeur, f->width());
  // The drag starts at the centre and moves in ten steps of (5, 3). The last step, at i = 10,
  // reaches (50, 30), which is also where the button is released.
  const QPoint depart(f->width() / 2, f->height() / 2);
  QTest::mousePress(f, Qt::LeftButton, {}, depart);
  for (int i = 1; i <= 10; ++i) QTest::mouseMove(f, depart + QPoint(5 * i, 3 * i));
  QTest::mouseRelease(f, Qt::LeftButton, {}, depart + QPoint(50, 30));
  Attend();
  // Grabbing renders the widget, so the figure is also painted after the drag, whatever the screen
  // shows.
  const QImage image = f->grab().toImage();
  EXPECT_EQ(image.size(), f->size());
  EXPECT_TRUE(image.save(QString(KV_SORTIE) + "/fenetre_figure.png"));
}

}  // namespace

namespace {

// A frame started without arguments, with its pending events handled: a test begins with one
// untouched figure already open.
struct CadreEssai {
  kvprog::TFenetrePrincipale cadre{{}};
  CadreEssai() {
    cadre.show();
    cadre.Demarre();
    Attend();
  }
  // Sends the command as a menu choice would and then dispatches events, so the caller can check
  // the outcome at once.
  void Commande(uint16_t c) {
    kvp::EnvoieMessage(cadre.Poignee(), kvp::WM_COMMAND, c, 0);
    Attend();
  }
};

TEST(Cadre, UneCinquanteEtUniemeFigureEstRefusee) {
  CadreEssai e;
  kvp::EnregistreurBoites boites;
  // The first command replaces the start-up figure and the other 49 each add one, which gives 50
  // windows and not 51. The limit is reached exactly, with no message yet.
  for (int i = 0; i < 50; ++i) e.Commande(24339);
  ASSERT_EQ(kvprog::FenetresFigures().size(), 50u);
  EXPECT_TRUE(boites.Boites().empty());
  e.Commande(24339);
  EXPECT_EQ(kvprog::FenetresFigures().size(), 50u);
  EXPECT_EQ(e.cadre.Client()->subWindowList().size(), 50);
  ASSERT_EQ(boites.Boites().size(), 1u);
  // The recorded text is in Windows-1252 and is converted before being compared with the Unicode
  // sentence.
  EXPECT_EQ(kvp::DepuisCp1252(boites.Boites()[0].texte),
            QString::fromUtf8("Impossible d'ouvrir plus de 50 figures à la fois."));
}

TEST(Cadre, FermerToutDemandeAChaqueFigureEtUnRefusNeFermeRien) {
  CadreEssai e;
  // The first command replaces figure 0 with figure 1 and the second adds figure 2, which is why
  // the first question below names number 1.
  e.Commande(24339);
  e.Commande(24339);
  ASSERT_EQ(kvprog::FenetresFigures().size(), 2u);
  // Marking the figures as modified is what makes closing them ask a question.
  for (kvprog::TFenetreFigure* f : kvprog::FenetresFigures()) f->FigureFenetre()->Modifiee = 1;
  {
    // The first figure answers No (dropped), the second Cancel: nothing closes.
    kvp::EnregistreurBoites boites({kvp::IDNO, kvp::IDCANCEL});
    e.Commande(24338);
    EXPECT_EQ(boites.Boites().size(), 2u);
    // The No given for the first figure takes no effect by itself: its window is still there once
    // the second answer cancels the whole command.
    EXPECT_EQ(kvprog::FenetresFigures().size(), 2u);
    EXPECT_EQ(boites.Boites()[0].titre, kv::RemplaceParametres(6118, "SansNom n\xB0" "1"));
  }
  kvp::EnregistreurBoites boites({kvp::IDNO, kvp::IDNO});
  e.Commande(24338);
  EXPECT_TRUE(kvprog::FenetresFigures().empty());
  // With no figure left the figure items are greyed.
  const kvp::Menu fichier = kvp::SousMenu(e.cadre.MenuCadre(), 0);
  // The item is looked up by its text, so the check does not depend on its position in the popup.
  EXPECT_TRUE(kvp::EstGrisee(fichier, kv::PositionMenuParTexte(fichier, kv::ChaineRessource(209))));
}

}  // namespace

namespace {

TEST(Cadre, ChangerDeFondGardeFiguresRepetitionsPlacesEtTitres) {
  CadreEssai e;
  e.cadre.resize(400, 300);
  for (int i = 0; i < 3; ++i) e.Commande(24339);
  e.Commande(24337);  // cascade: three places
  ASSERT_EQ(kvprog::FenetresFigures().size(), 3u);
  // Catches any message box raised while the lines run, so that its text can be added to the
  // failure message.
  kvp::EnregistreurBoites boites;
  // A repetition runs in the second figure.
  Figure* repete = kvprog::FenetresFigures()[1]->FigureFenetre();
  for (const char* ligne : {"A point libre", "D (touche D) dessin en bloc de A",
                            "R (touche R) r\xE9p\xE9ter 1000 fois: D (d\xE9lai 50 ms)"}) {
    uint8_t phrase[256];
    kv::VersChaineK(phrase, ligne);
    ASSERT_EQ(EXECUTELIGNEFIGURE(repete, phrase, 2), 0)
        << ligne << (boites.Boites().empty() ? "" : " " + boites.Boites()[0].texte);
  }
  // Running the commands of key R starts the repetition, which arms the one timer checked further
  // down.
  ASSERT_EQ(EXECUTECOMMANDESFIGURE(repete, 'R'), 1);
  // What must survive a background switch for one window. The figure is compared by address: the
  // same object has to pass to the new window, not a copy of it.
  struct Etat {
    Figure* figure;
    std::string titre;
    QRect place;
    std::map<uintptr_t, int> minuteries;
    bool operator==(const Etat&) const = default;
  };
  const auto etats = [] {
    std::vector<Etat> v;
    for (kvprog::TFenetreFigure* f : kvprog::FenetresFigures())
      v.push_back({f->FigureFenetre(), f->NomFigure(), f->SousFenetre()->geometry(), kvp::MinuteriesDe(f->Poignee())});
    // Sorting by title makes two snapshots comparable even if the list of windows has changed
    // order.
    std::sort(v.begin(), v.end(), [](const Etat& a, const Etat& b) { return a.titre < b.titre; });
    return v;
  };
  const std::vector<Etat> avant = etats();
  // This iterator points into avant, which is constant and lives to the end of the test, so it can
  // still be read after the other windows are gone.
  const auto saRepetition = std::find_if(avant.begin(), avant.end(), [&](const Etat& x) { return x.figure == repete; });
  ASSERT_EQ(saRepetition->minuteries.size(), 1u);
  const uint8_t fondBlanc = repete->FondBlanc;
  const kvp::Menu fenetre = kvp::SousMenu(e.cadre.MenuCadre(), kvp::NombreOptions(e.cadre.MenuCadre()) - 2);
  // Checks the state after i switches. Odd counts have the opposite background and a ticked item,
  // even counts the original background and no tick: i = 1 is inverted, i = 2 is back to the
  // start. A failed ASSERT leaves only this lambda, not the test.
  const auto verifie = [&](int i, const std::vector<Etat>& attendus) {
    SCOPED_TRACE(i);
    ASSERT_EQ(etats(), attendus);
    for (kvprog::TFenetreFigure* f : kvprog::FenetresFigures()) {
      EXPECT_EQ(f->FigureFenetre()->HandleFenetre, f->Poignee());
      EXPECT_EQ(f->FigureFenetre()->FondBlanc, i % 2 ? !fondBlanc : fondBlanc);
    }
    EXPECT_EQ(kvp::EstCochee(fenetre, kvp::NombreOptions(fenetre) - 1), i % 2 == 1);
  };
  // Three windows switched; then the repetition's window alone, again and
  // again.
  e.Commande(222);
  verifie(1, avant);
  // Loops over a copy because deleting a window takes it out of the list being read.
  for (kvprog::TFenetreFigure* f : std::vector(kvprog::FenetresFigures()))
    if (f->FigureFenetre() != repete) delete f->SousFenetre();
  Attend();
  const std::vector<Etat> seule = etats();
  ASSERT_EQ(seule.size(), 1u);
  EXPECT_EQ(seule[0], *saRepetition);
  // The count goes on from the switch already made, which keeps the parity used by verifie right:
  // i = 20 is the twentieth switch and ends on the original background.
  for (int i = 2; i <= 20; ++i) {
    e.Commande(222);
    verifie(i, seule);
  }
  EXPECT_FALSE(kvprog::FigureEnTransit());
  // The figure's repetition goes on ticking in its new window.
  kvprog::TFenetreFigure* nouvelle = nullptr;
  // The window is searched for by its figure, since a switch puts the figure in a new window and
  // earlier window pointers no longer serve.
  for (kvprog::TFenetreFigure* f : kvprog::FenetresFigures())
    if (f->FigureFenetre() == repete) nouvelle = f;
  ASSERT_NE(nouvelle, nullptr);
  const auto [id, periode] = *kvp::MinuteriesDe(nouvelle->Poignee()).begin();
  EXPECT_EQ(periode, 50);
  // The timer is fired by hand, so the test does not wait for the real 50 ms.
  EXPECT_TRUE(kvp::DeclencheMinuterie(nouvelle->Poignee(), id));
  EXPECT_TRUE(repete->RepetitionEnCours);
}

// With no window to rebuild, the command still changes the setting, and the next figure created
// takes it up.
TEST(Cadre, ChangerDeFondSansFigureNeChangeQueLaCoche) {
  CadreEssai e;
  for (kvprog::TFenetreFigure* f : std::vector(kvprog::FenetresFigures())) delete f->SousFenetre();
  e.Commande(222);
  EXPECT_TRUE(kvprog::FenetresFigures().empty());
  e.Commande(24339);
  ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
  EXPECT_FALSE(kvprog::FenetresFigures()[0]->FigureFenetre()->FondBlanc);
}

TEST(Cadre, CopierLImageLaMetEnSvgEtEnPng) {
  kvprog::TFenetrePrincipale cadre({FichierDemonstration});
  cadre.show();
  cadre.Demarre();
  Attend();
  // Emptied first so that formats left by earlier contents cannot satisfy the checks below.
  QGuiApplication::clipboard()->clear();
  kvp::EnvoieMessage(cadre.Poignee(), kvp::WM_COMMAND, 171, 0);
  Attend();
  const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(donnees, nullptr);
  EXPECT_TRUE(donnees->hasFormat("image/svg+xml"));
  EXPECT_TRUE(donnees->hasImage());
}

}  // namespace

namespace {

TEST(Cadre, PleinEcranCacheLeTitreEtLaBarreJusquAuBouton) {
  CadreEssai e;
  ASSERT_NE(e.cadre.BarreOutils(), nullptr);
  e.Commande(221);
  ASSERT_TRUE(e.cadre.PleinEcranActif());
  QWidget* cache = e.cadre.Cache();
  ASSERT_NE(cache, nullptr);
  // Starting at y = -20 with a height of 60, the strip shows 40 rows below the top edge. The
  // button, at y = 20 inside it, therefore sits right against that edge.
  EXPECT_EQ(cache->geometry(), QRect(0, -20, kvp::MetriqueSysteme(kvp::Metrique::LargeurEcran), 60));
  EXPECT_EQ(cache->objectName(), "Cache Blanche");
  EXPECT_TRUE(e.cadre.BarreOutils()->isHidden());
  // The bar is hidden, yet the setting still says visible; this is what lets it come back on
  // leaving full screen.
  EXPECT_TRUE(e.cadre.BarreVisible());
  EXPECT_EQ(e.cadre.Client()->geometry(), e.cadre.Client()->parentWidget()->rect());
  // A window made meanwhile is maximised.
  e.Commande(24339);
  e.Commande(24337);
  e.Commande(24339);
  EXPECT_TRUE(e.cadre.FenetreActive()->SousFenetre()->isMaximized());
  QAbstractButton* bouton = nullptr;
  for (QAbstractButton* b : cache->findChildren<QAbstractButton*>())
    if (b->property("id").toInt() == 104) bouton = b;
  ASSERT_NE(bouton, nullptr);
  EXPECT_EQ(bouton->geometry(), QRect(0, 20, 16, 16));
  bouton->click();
  // Deferred deletions are delivered explicitly, because plain event processing outside a running
  // event loop can leave them pending.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Attend();
  EXPECT_EQ(e.cadre.Cache(), nullptr);
  EXPECT_FALSE(e.cadre.PleinEcranActif());
  EXPECT_FALSE(e.cadre.BarreOutils()->isHidden());
  EXPECT_EQ(e.cadre.Client()->geometry().top(), 31);
}

TEST(Cadre, MonoFenetreRemplaceLaSeuleFigureApresAccord) {
  kvprog::TFenetrePrincipale cadre({"MONO"});
  cadre.show();
  cadre.Demarre();
  Attend();
  // Same send-then-dispatch step as CadreEssai::Commande, needed here because this frame is
  // started with an argument.
  const auto commande = [&](uint16_t c) {
    kvp::EnvoieMessage(cadre.Poignee(), kvp::WM_COMMAND, c, 0);
    Attend();
  };
  // The window popup is "Aspect", without the arrangement commands.
  const kvp::Menu barre = cadre.MenuCadre();
  const kvp::Menu aspect = kvp::SousMenu(barre, kvp::NombreOptions(barre) - 2);
  EXPECT_EQ(kvp::TexteOption(barre, kvp::NombreOptions(barre) - 2), "Aspect");
  EXPECT_EQ(kv::PositionMenuParTexte(aspect, kv::ChaineRessource(24337)), -1);
  ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
  {
    // A modified figure must be closed or saved first.
    kvprog::FenetresFigures()[0]->FigureFenetre()->Modifiee = 1;
    kvp::EnregistreurBoites boites;
    commande(24339);
    ASSERT_EQ(boites.Boites().size(), 1u);
    EXPECT_EQ(boites.Boites()[0].titre, kv::ChaineRessource(6219));
    EXPECT_EQ(kvprog::FenetresFigures()[0]->NomFigure(), "SansNom n\xB0" "0");
    // Cleared so that the next command gets past the refusal and reaches the confirmation
    // question.
    kvprog::FenetresFigures()[0]->FigureFenetre()->Modifiee = 0;
  }
  {
    // The answers are used in order: No keeps figure 0, then Yes replaces it with figure 1.
    kvp::EnregistreurBoites boites({kvp::IDNO, kvp::IDYES});
    commande(24339);
    EXPECT_EQ(kvprog::FenetresFigures()[0]->NomFigure(), "SansNom n\xB0" "0");
    commande(24339);
    ASSERT_EQ(boites.Boites().size(), 2u);
    EXPECT_EQ(boites.Boites()[1].titre, kv::ChaineRessource(6222));
    ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
    EXPECT_EQ(kvprog::FenetresFigures()[0]->NomFigure(), "SansNom n\xB0" "1");
    EXPECT_TRUE(kvprog::FenetresFigures()[0]->SousFenetre()->isMaximized());
  }
  // Its close goes through the frame, which destroys the window.
  commande(209);
  EXPECT_TRUE(kvprog::FenetresFigures().empty());
  // After a background switch the new window is the only one.
  commande(24339);
  commande(222);
  ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
  // One figure is open again after the switch, so Yes must replace it and leave the count at one.
  kvp::EnregistreurBoites boites({kvp::IDYES});
  commande(24339);
  EXPECT_EQ(kvprog::FenetresFigures().size(), 1u);
}

}  // namespace

namespace {

TEST(Logo, PrecedeLaPremiereFigureEtSansTitreLeSupprime) {
  {
    kvprog::TFenetrePrincipale cadre({});
    cadre.show();
    // No event dispatch follows here, unlike in the other tests: it would remove the logo before
    // it could be examined.
    cadre.Demarre();
    QWidget* logo = cadre.FenetreLogo();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(386, 258));
    EXPECT_EQ(logo->geometry().center(), QRect(0, 0, kvp::MetriqueSysteme(kvp::Metrique::LargeurEcran),
                                               kvp::MetriqueSysteme(kvp::Metrique::HauteurEcran))
                                             .center());
    ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
    QMdiSubWindow* sous = kvprog::FenetresFigures()[0]->SousFenetre();
    EXPECT_TRUE(sous->isHidden());
    const QImage image = logo->grab().toImage();
    image.save(QString(KV_SORTIE) + "/logo.png");
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);  // the border
    // The colour already differs one pixel in from the corner, so the border is one pixel wide.
    EXPECT_EQ(image.pixel(1, 1), 0xFF000080u);
    // Once painted, it goes and the figure shows.
    Attend();
    EXPECT_EQ(cadre.FenetreLogo(), nullptr);
    EXPECT_FALSE(sous->isHidden());
    EXPECT_TRUE(sous->isMaximized());
  }
  kvprog::TFenetrePrincipale cadre({"sanstitre"});
  cadre.show();
  cadre.Demarre();
  EXPECT_EQ(cadre.FenetreLogo(), nullptr);
  // Checked with no dispatch after Demarre: without a logo the figure does not have to wait to be
  // shown.
  EXPECT_FALSE(kvprog::FenetresFigures()[0]->SousFenetre()->isHidden());
}

TEST(Logo, LAttenteDureUneADeuxSecondesMemeAMinuit) {
  // The clock read by steps of 0.2 s from just before a change of hour or
  // midnight: from its first reading to its last, one to two seconds.
  for (const double depart : {3599.95, 86399.5, 86399.95, 100.0}) {
    double t = depart;
    std::optional<double> premier;
    // The replacement clock moves 0.2 s at each reading and wraps at 86400. It refers to variables
    // of this loop pass, so it must be replaced before anything reads the time after they are
    // gone.
    kvp::RemplaceHorloge([&] {
      t = std::fmod(t + 0.2, 86400.0);
      if (!premier) premier = t;
      return t;
    });
    kvprog::Attente(1);
    // Adding a day before the modulo keeps the difference right across midnight: from 86399.7 to
    // 0.9 the raw result is -86398.8, which becomes 1.2 s.
    const double ecoule = std::fmod(t - *premier + 86400.0, 86400.0);
    EXPECT_GE(ecoule, 1.0 - 1e-9) << depart;
    EXPECT_LE(ecoule, 2.0 + 1e-9) << depart;
  }
  // Leaves a clock that owns its counter and can outlive the test. Each reading advances it by
  // 0.25 s, so later waits on it end without real time passing.
  kvp::RemplaceHorloge([t = 0.0]() mutable { return t += 0.25; });
}

}  // namespace

namespace {

TEST(Cadre, DeuxCentsOuverturesEtFermeturesNeLaissentRien) {
  CadreEssai e;
  e.cadre.resize(400, 300);
  const std::string chemin = std::string(KV_SORTIE) + "/cycle.kvf";
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // window opens it. Binary mode writes the explicit CR LF pairs unchanged.
  std::ofstream(chemin, std::ios::binary) << "A point libre\r\nB point libre\r\nSegment [AB]\r\n";
  // A repetition runs meanwhile in the start-up figure: its timer stays.
  kvprog::TFenetreFigure* premiere = kvprog::FenetresFigures()[0];
  kvp::EnregistreurBoites boites;
  for (const char* ligne : {"A point libre", "D (touche D) dessin en bloc de A",
                            "R (touche R) r\xE9p\xE9ter 1000 fois: D (d\xE9lai 50 ms)"}) {
    uint8_t phrase[256];
    kv::VersChaineK(phrase, ligne);
    ASSERT_EQ(EXECUTELIGNEFIGURE(premiere->FigureFenetre(), phrase, 2), 0) << ligne;
  }
  ASSERT_EQ(EXECUTECOMMANDESFIGURE(premiere->FigureFenetre(), 'R'), 1);
  // Kept to compare at the end: neither the timer's identifier nor its period may change while
  // other windows come and go.
  const auto minuteries = kvp::MinuteriesDe(premiere->Poignee());
  ASSERT_EQ(minuteries.size(), 1u);
  uint8_t nom[256];
  kv::VersChaineK(nom, chemin);
  // The frame hidden, windows are made and destroyed without being painted.
  e.cadre.hide();
  // Two hundred rounds go well past the limit of 50 figures open at once. In each, the name must
  // count as loaded while the window exists; after the last deletion it must be free again.
  for (int i = 0; i < 200; ++i) {
    kvprog::TFenetreFigure* f = e.cadre.CreeFenetreFigure(chemin, false, false);
    ASSERT_NE(f, nullptr) << i;
    ASSERT_TRUE(FIGUREDEJACHARGEE(nom));
    delete f->SousFenetre();
  }
  Attend();
  EXPECT_TRUE(boites.Boites().empty());
  EXPECT_FALSE(FIGUREDEJACHARGEE(nom));
  // Compares addresses, so the one window left must be the original start-up window and not a
  // replacement.
  EXPECT_EQ(kvprog::FenetresFigures(), std::vector<kvprog::TFenetreFigure*>{premiere});
  EXPECT_EQ(e.cadre.Client()->subWindowList().size(), 1);
  EXPECT_EQ(kvp::MinuteriesDe(premiere->Poignee()), minuteries);
}

}  // namespace
