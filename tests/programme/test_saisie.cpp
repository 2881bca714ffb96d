// The entry box as its figure window drives it: opened from the figure menu,
// filled from the keyboard and by clicks in the figure, validated, refused,
// abandoned, repeated, and the print and copy parameters.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPointer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include "figure_ouverte.h"
#include "platform/bureau.h"
#include "platform/pressepapiers.h"
#include "program/boite_saisie.h"
#include "program/liste_formules.h"
#include "program/messages.h"

using kvessai::Attend;
using kvessai::FigureOuverte;
using kvessai::W;
using kvprog::TBoiteDeSaisie;

namespace {

// Works on a copy and removes every '&', so menu texts compare equal wherever their shortcut
// letter stands.
QString SansEtCommercial(const QString& t) { return QString(t).remove('&'); }

// The item 'texte' of the popup 'popup' of the frame's bar (texts without
// their '&').
QAction* ActionDuMenu(QWidget* cadre, const QString& popup, const QString& texte) {
  // Returns null both when the frame has no bar and when no item matches, so callers assert on the
  // result before they trigger it.
  QMenuBar* barre = cadre->findChild<QMenuBar*>();
  if (!barre) return nullptr;
  // A std::function held by name, since the lambda calls itself to go down into submenus. It
  // searches depth first and accepts an item only if the menu directly holding it has the title
  // asked for, because the same text may appear under several popups.
  std::function<QAction*(QMenu*)> cherche = [&](QMenu* menu) -> QAction* {
    // The menu is never shown, so the signal is sent by hand before the actions are read: a popup
    // may fill or refresh itself when it receives it.
    emit menu->aboutToShow();
    for (QAction* a : menu->actions()) {
      if (a->menu()) {
        if (QAction* t = cherche(a->menu())) return t;
      } else if (SansEtCommercial(a->text()) == texte && SansEtCommercial(menu->title()) == popup) {
        return a;
      }
    }
    return nullptr;
  };
  for (QAction* a : barre->actions())
    if (a->menu())
      if (QAction* t = cherche(a->menu())) return t;
  return nullptr;
}

// Takes the first entry of the bar as witness for the frame's own items; a missing or empty bar
// counts as inactive.
bool FichierActif(QWidget* cadre) {
  QMenuBar* barre = cadre->findChild<QMenuBar*>();
  return barre && !barre->actions().isEmpty() && barre->actions().first()->isEnabled();
}

// Finds the edit field of a row by its "id" property, which is the row number plus 19: row 1 is
// 20, row 2 is 21. Returns null for a row without one.
QLineEdit* Edition(TBoiteDeSaisie* boite, int ligne) {
  for (QLineEdit* e : boite->findChildren<QLineEdit*>())
    if (e->property("id").toInt() == ligne + 19) return e;
  return nullptr;
}

// The key goes to whichever widget holds the focus, not to one chosen by the test, so these
// helpers also check that the box puts the focus where the user expects it. With no focus the
// assertion leaves this function only.
void Touche(Qt::Key touche, Qt::KeyboardModifiers m = {}) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, touche, m);
  Attend();
}

void Tape(const char* texte) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClicks(focus, QString::fromUtf8(texte));
  Attend();
}

// The rows typed from the current one down, then Enter.
void Remplit(std::initializer_list<const char*> lignes) {
  // Down is pressed between rows and not before the first: {"2", "3", "A"} becomes 2, Down, 3,
  // Down, A, Enter. The typing starts wherever the focus is, so the box must be on the intended
  // row.
  bool premiere = true;
  for (const char* l : lignes) {
    if (!premiere) Touche(Qt::Key_Down);
    premiere = false;
    Tape(l);
  }
  Touche(Qt::Key_Return);
}

// Component k counts from 1: for a point, 1 is the abscissa and 2 the ordinate.
double Valeur(const FigureOuverte& fx, const char* nom, int k) {
  return kv::LitValeur(*fx.figure, fx.Objet(nom), k).d();
}

// Sets a headless print into a PDF file for one scope.
struct ImpressionPdf {
  QString pdf = QString(KV_SORTIE) + "/saisie_impression.pdf";
  // The old PDF is removed first, so that a page count can only come from a print made within this
  // scope.
  ImpressionPdf() {
    QFile::remove(pdf);
    qputenv("KV_IMPRESSION", pdf.toUtf8());
    qputenv("KV_BOITES", (QString(KV_SORTIE) + "/saisie_boites.txt").toUtf8());
  }
  // The variables belong to the whole test program and would otherwise redirect the printing and
  // boxes of later tests.
  ~ImpressionPdf() {
    qunsetenv("KV_BOITES");
    qunsetenv("KV_IMPRESSION");
  }
  // Gives -1 when there is no file, which keeps "nothing printed" apart from a PDF without pages.
  // The line break in the patterns leaves out the "/Type /Pages" node.
  int Pages() const {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray o = f.readAll();
    return int(o.count("/Type /Page\n") + o.count("/Type /Page\r"));
  }
};

}  // namespace

TEST(Saisie, PointRepereDepuisLeMenuPuisRepeterPuisImprimer) {
  FigureOuverte fx({});
  QAction* action = ActionDuMenu(&fx.cadre, QString::fromUtf8("Point repéré"), "dans le plan");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(FichierActif(&fx.cadre));
  action->trigger();
  Attend();
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  // The expected ordinate is computed from the system's menu and title heights plus 30, as these
  // differ from one platform to another.
  const int y = kvp::MetriqueSysteme(kvp::Metrique::HauteurMenu) + kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre) + 30;
  EXPECT_EQ(boite->frameGeometry().topLeft(), QPoint(10, y));
  kvessai::Sauve(boite, "saisie_boite_9");
  EXPECT_EQ(fx.figure->OutilOuvert, 1);
  EXPECT_FALSE(FichierActif(&fx.cadre)) << "1022 greys the frame's items";

  Remplit({"2", "3", "A"});
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  EXPECT_EQ(fx.figure->OutilOuvert, 0);
  EXPECT_TRUE(FichierActif(&fx.cadre)) << "1023 gives them back";
  ASSERT_NE(fx.Objet("A"), 0) << fx.Texte();
  EXPECT_DOUBLE_EQ(Valeur(fx, "A", 1), 2);
  EXPECT_DOUBLE_EQ(Valeur(fx, "A", 2), 3);
  // The literal is cut after \xA9 because the "e" that follows is a hexadecimal digit and would be
  // taken into the escape.
  EXPECT_NE(fx.Texte().find(W("A point de coordonn\xC3\xA9" "es (2,3) dans le rep\xC3\xA8re Vara")), std::string::npos) << fx.Texte();
  Attend();
  const QImage image = fx.f->grab().toImage();
  kvessai::Sauve(fx.f, "saisie_point_A");
  const QPoint p = fx.Pixel("A");
  int fonces = 0;
  // Looks at the 7 by 7 square around the computed pixel and accepts any fairly dark point, so the
  // test depends neither on the shape of the mark nor on exact rounding.
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -3; dx <= 3; ++dx)
      if (qGray(image.pixel(p + QPoint(dx, dy))) < 160) ++fonces;
  EXPECT_GT(fonces, 0) << "A is drawn at " << p.x() << "," << p.y();

  // Ctrl+B repeats the last dialog.
  fx.f->setFocus();
  QTest::keyClick(fx.f, Qt::Key_B, Qt::ControlModifier);
  Attend();
  ASSERT_NE(fx.f->BoiteSaisie(), nullptr);
  // 9 is the command of the dialog first opened through the menu, so the shortcut has repeated
  // that one.
  EXPECT_EQ(fx.figure->CommandeEnCours, 9);
  Touche(Qt::Key_Escape);
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  EXPECT_EQ(fx.figure->CommandeValidee, 0);

  // Printing opens the box on the print parameters; its Ok prints one page.
  ImpressionPdf impression;
  fx.Commande(210);
  boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  EXPECT_EQ(fx.figure->CommandeEnCours, 210);
  EXPECT_EQ(impression.Pages(), -1) << "nothing printed before Ok";
  QLineEdit* largeur = Edition(boite, 1);
  ASSERT_NE(largeur, nullptr);
  // The field may already hold a value; typing on top of it would alter the number, so 10 is
  // entered only when it is empty.
  if (largeur->text().isEmpty()) {
    largeur->setFocus();
    Tape("10");
  }
  Touche(Qt::Key_Return);
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  EXPECT_EQ(impression.Pages(), 1);
}

TEST(Saisie, UnClicInsereLeNomEtGardeLeTexteTape) {
  FigureOuverte fx({"A point libre", "B point libre"});
  fx.Commande(18);  // "Milieu"
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  QLineEdit* premier = Edition(boite, 1);
  ASSERT_NE(premier, nullptr);
  Tape("B");
  // The click lands in the figure window while the box is open; the name of the object hit is
  // added after the typed "B", which gives "BA".
  QTest::mouseClick(fx.f, Qt::LeftButton, {}, fx.Pixel("A"));
  Attend();
  EXPECT_EQ(fx.figure->ModeClic, 1);
  EXPECT_EQ(premier->text(), "BA");
  EXPECT_EQ(QApplication::activeWindow(), boite);
  // A click far from every object inserts nothing and keeps the text.
  QTest::mouseClick(fx.f, Qt::LeftButton, {}, QPoint(2, fx.f->height() - 2));
  Attend();
  // Giving the focus back to the box must not select, erase or complete the text already there.
  boite->PrendFocus();
  Attend();
  EXPECT_EQ(premier->text(), "BA");
}

TEST(Saisie, UnRefusGardeLaBoiteEtLAbandonLaFerme) {
  FigureOuverte fx({"A point libre"});
  fx.Commande(18);
  ASSERT_NE(fx.f->BoiteSaisie(), nullptr);
  // "Z" names no point: the engine refuses, its box is shown, the entry box
  // stays with its record.
  fx.boites.Efface();
  Remplit({"A", "Z", "I"});
  ASSERT_NE(fx.f->BoiteSaisie(), nullptr);
  EXPECT_FALSE(fx.boites.Boites().empty());
  EXPECT_EQ(fx.Objet("I"), 0);
  EXPECT_EQ(fx.figure->OutilOuvert, 1);
  ASSERT_NE(DIALOGUEFIGUREKV(fx.figure), nullptr);
  // After a refusal the current row is the one at fault, so the user can correct it at once.
  EXPECT_EQ(DIALOGUEFIGUREKV(fx.figure)->LigneCourante, DIALOGUEFIGUREKV(fx.figure)->LigneEnErreur);
  // Abandoning goes through the figure window, which closes the box and frees the engine's record;
  // the record must not be read after this.
  kvp::EnvoieMessage(fx.f->Poignee(), kvprog::MessageBoiteSaisie, 0, kvprog::SaisieAbandon);
  Attend();
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  EXPECT_EQ(DIALOGUEFIGUREKV(fx.figure), nullptr);
  EXPECT_EQ(fx.figure->OutilOuvert, 0);
}

TEST(Saisie, LesRappelsUtilesAjoutentLesObjetsChoisis) {
  FigureOuverte fx({"A point libre", "B point libre"});
  fx.Commande(18);
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  // The argument type comes from the engine's record for row 1 and is passed with both messages
  // below, the one that opens the list and the one that reports the choice.
  const uint16_t type = DIALOGUEFIGUREKV(fx.figure)->Lignes[1].TypeArgument;
  kvp::EnvoieMessage(fx.f->Poignee(), kvprog::MessageRappelsUtiles, type, 0);
  Attend();
  // A reference to the window's own holder, not a copy, so the check after the report sees it
  // emptied.
  kvprog::ListeOuverte& liste = fx.Outils().ListeSelection;
  ASSERT_TRUE(liste);
  liste->SelectionneElement(uint16_t(fx.Objet("B")));
  // The same message with RapportOk in the high word of its last parameter closes the list and
  // writes the selected name into the row.
  kvp::EnvoieMessage(fx.f->Poignee(), kvprog::MessageRappelsUtiles, type, intptr_t(kvprog::RapportOk) << 16);
  Attend();
  EXPECT_FALSE(liste);
  EXPECT_EQ(Edition(boite, 1)->text(), "B");
}

TEST(Saisie, ModifierRouvreLaBoiteSurLObjet) {
  FigureOuverte fx({"A point libre", "B point libre", "I milieu du segment [AB]"});
  fx.Commande(139);
  ASSERT_NE(fx.f->BoiteSaisie(), nullptr);
  Tape("I");
  Touche(Qt::Key_Return);
  // Fetched again: the first box only asked which object to modify, and Enter replaced it with the
  // dialog of that object.
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr) << "the box opens again on the object";
  EXPECT_EQ(fx.figure->CommandeEnCours, 18);
  // Both ends of the segment share row 1 and the object's own name is in row 2, as in the dialog
  // that creates a midpoint.
  EXPECT_EQ(Edition(boite, 1)->text(), "AB");
  EXPECT_EQ(Edition(boite, 2)->text(), "I");
}

TEST(Saisie, LaCopieAjusteeVaAuPressePapiersApresLaBoite) {
  FigureOuverte fx({"A point libre", "B point libre", "Segment [AB]"});
  // Emptied first, so that an image left by something else cannot pass for the copy.
  QGuiApplication::clipboard()->clear();
  kvp::ImagePressePapiers image;
  fx.Commande(172);
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  EXPECT_FALSE(kvp::CollerImage(image)) << "nothing copied before Ok";
  QLineEdit* largeur = Edition(boite, 1);
  ASSERT_NE(largeur, nullptr);
  if (largeur->text().isEmpty()) Tape("10");
  Touche(Qt::Key_Return);
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  EXPECT_TRUE(kvp::CollerImage(image));
}

TEST(Saisie, LaBoiteResteOuverteQuandElleALeFocusEtSeFermeAvecLaFenetre) {
  FigureOuverte fx({});
  fx.Commande(9);
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  boite->activateWindow();
  Attend();
  fx.cadre.activateWindow();
  Attend();
  boite->activateWindow();
  Attend();
  EXPECT_EQ(fx.f->BoiteSaisie(), boite) << "the figure window stays the active child";
  // Another command while the box is open: the box holds the figure.
  fx.Commande(18);
  // The refused command leaves the number of the open dialog, 9, in place.
  EXPECT_EQ(fx.figure->CommandeEnCours, 9);
  // A closing figure window takes its box with it and frees the record.
  QPointer<TBoiteDeSaisie> garde(boite);
  kvp::PosteMessage(fx.f->Poignee(), kvprog::MessageDesactivation, 0, 0);
  Attend();
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  EXPECT_EQ(DIALOGUEFIGUREKV(fx.figure), nullptr);
  // The window lets go of the box first and the box itself may be destroyed a little later, hence
  // the second wait. The QPointer turns null at that moment, whereas boite would be left dangling.
  Attend();
  EXPECT_TRUE(garde.isNull());
}

TEST(Saisie, LAideSuitLeContexteDuDialogue) {
  FigureOuverte fx({});
  fx.Commande(9);
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  const int contexte = DIALOGUEFIGUREKV(fx.figure)->ContexteAide;
  ASSERT_NE(contexte, 0);
  const QString journal = QString(KV_SORTIE) + "/saisie_aide.txt";
  QFile::remove(journal);
  qputenv("KV_AIDE", QFile::encodeName(journal));
  Touche(Qt::Key_F1);
  // Unset before the assertions, so that a failure cannot leave the help of later tests writing to
  // this journal.
  qunsetenv("KV_AIDE");
  QFile f(journal);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "contexte\t" + QByteArray::number(contexte) + "\n");
  EXPECT_EQ(fx.f->BoiteSaisie(), boite) << "help leaves the box open";
}

TEST(Saisie, LesParametresDePilotageDemandentUnObjetPilote) {
  FigureOuverte fx({"A point libre"});
  fx.Commande(163);
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  ASSERT_EQ(fx.boites.Boites().size(), 1u);
  // Without a driven object the command shows one message, titled by resource 6126, and opens no
  // box.
  EXPECT_EQ(fx.boites.Boites()[0].titre, kv::ChaineRessource(6126));
  // Set directly in the figure instead of by a typed line; the index is held in one byte.
  fx.figure->ObjetPilote = uint8_t(fx.Objet("A"));
  fx.Commande(163);
  ASSERT_NE(fx.f->BoiteSaisie(), nullptr);
  EXPECT_EQ(fx.figure->CommandeEnCours, 163);
}

TEST(Saisie, UnRefusFauteDUniteMontreLaLigneDesUnites) {
  FigureOuverte fx({"A point libre", "B point libre", "U unit\xC3\xA9 de longueur (vecteur unitaire vec(A,B))"});
  fx.Commande(9);
  TBoiteDeSaisie* boite = fx.f->BoiteSaisie();
  ASSERT_NE(boite, nullptr);
  QComboBox* unites = nullptr;
  for (QComboBox* c : boite->findChildren<QComboBox*>())
    if (c->property("id").toInt() == 36) unites = c;
  ASSERT_NE(unites, nullptr);
  // The unit list exists from the start but stays hidden until the engine asks for a unit, so it
  // is found by its id and not by being visible.
  EXPECT_FALSE(unites->isVisible());
  // An abscissa measuring a length: with a unit of the user's, the engine
  // must be told which one.
  Remplit({"dist(A,B)", "0", "M"});
  ASSERT_EQ(fx.f->BoiteSaisie(), boite) << "the engine asks which unit";
  EXPECT_EQ(fx.Objet("M"), 0);
  EXPECT_TRUE(unites->isVisible());
  const int u = unites->findText("U");
  // findText gives -1 when U is not offered, and setting that index would clear the choice.
  ASSERT_GE(u, 0);
  unites->setCurrentIndex(u);
  // The texts typed before the refusal are still in their rows, so choosing the unit and pressing
  // Enter again is enough to create M.
  Edition(boite, 1)->setFocus();
  Touche(Qt::Key_Return);
  EXPECT_EQ(fx.f->BoiteSaisie(), nullptr);
  EXPECT_NE(fx.Objet("M"), 0) << fx.Texte();
}
