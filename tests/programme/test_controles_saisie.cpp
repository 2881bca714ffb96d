// The entry box's controls and pop-ups, each on its own in a window, talking
// to a stand-in box that records the messages it is sent.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "formulix.h"
#include "platform/fenetres.h"
#include "program/controles_saisie.h"

namespace {

using namespace kvprog;

// One message as the box received it, reduced to its three values so that a whole vector can be
// compared at once. A missing message, an extra one or two in the wrong order then fails the same
// single check.
struct Recu {
  uint32_t numero;
  uintptr_t wParam;
  intptr_t lParam;
  friend bool operator==(const Recu&, const Recu&) = default;
};

// Googletest finds this by argument-dependent lookup and uses it to print the values when a
// comparison fails, so it has to stay in the same namespace as the struct.
std::ostream& operator<<(std::ostream& o, const Recu& r) {
  return o << "(" << r.numero << ", " << r.wParam << ", " << r.lParam << ")";
}

// Each test builds controls as children of fenetre_ and gives them boite_'s handle as the place to
// report to; what they did is then read back from boite_. Members are destroyed in reverse order,
// so fenetre_ and the controls still in it go first, while the box they report to exists.
class ControlesSaisie : public testing::Test {
 protected:
  // Grabs and key events need a window that is really on screen. A failed assertion here makes
  // googletest skip the test body.
  void SetUp() override {
    fenetre_.resize(400, 300);
    fenetre_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre_));
  }

  // Reads without emptying: messages pile up from the start of the test, so a step that must be
  // checked alone is preceded by Efface.
  std::vector<Recu> Recus() const {
    std::vector<Recu> r;
    for (const auto& m : boite_.Recus()) r.push_back({m.message.numero, m.message.wParam, m.message.lParam});
    return r;
  }

  // The picture is for looking at; the result of save is not tested, so a failed write does not
  // fail the test.
  static void Enregistre(QWidget* w, const char* nom) { w->grab().save(QString(KV_SORTIE) + "/" + nom); }

  kvp::FenetreEnregistreuse boite_;
  QWidget fenetre_;
};

// The number of pixels of a colour in an image.
int Compte(const QImage& image, QRgb couleur) {
  // The mask drops the alpha byte, so colours compare on their 24 bits. The match is exact: a
  // blended pixel at the edge of a letter counts for neither colour.
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF);
  return n;
}

// kv::CouleurRGB holds red in its low byte and blue in its third one, the reverse of QRgb. For
// instance 0xC08040 gives qRgb(64, 128, 192).
QRgb Rgb(int index) {
  const uint32_t c = kv::CouleurRGB(index);
  return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The height of a text is bas - haut, not bas alone, since haut need not be 0.
struct Mesure {
  int haut, bas, largeur;
};

// Gives the tests the figures from which they work out the expected window sizes, so that these do
// not depend on the installed font. The font is a shared setting, not an argument of the measuring
// call: it must be set before it, and is put back to size 0 afterwards for the code that draws
// next.
Mesure MesureTexte(const std::string& texte, uint8_t taille) {
  uint8_t chaine[256];
  kv::VersChaineK(chaine, texte);
  int16_t t = 0, b = 0, w = 0;
  uint8_t vide = 0;
  SETFONTTAILLEETTYPE(taille, 0);
  ENCOMBREMENTEXPG(chaine, &t, &b, &w, &vide);
  SETFONTTAILLE(0);
  return {t, b, w};
}

// Every row of the table is one key press on one control. The edit reports the row it was built
// with (3), the list its id (36), and the button its position (5) with its id (14) in lParam. The
// edit and the list fill lParam with their id just for Alt+F4 and Alt+Escape.
TEST_F(ControlesSaisie, ChaqueToucheDevientSonMessage) {
  auto* edition = new TEditSaisie(&fenetre_, boite_.Poignee(), 3);
  auto* liste = new TListeSaisie(&fenetre_, boite_.Poignee(), 36);
  // Two entries, so that the Down key has somewhere to go from index 0.
  liste->addItems({"Uoxy", "Uabc"});
  auto* bouton = new TBoutonSaisie(&fenetre_, boite_.Poignee(), 14, 5, "Annuler");
  liste->move(0, 30);
  bouton->move(0, 60);
  for (QWidget* w : {static_cast<QWidget*>(edition), static_cast<QWidget*>(liste), static_cast<QWidget*>(bouton)})
    w->show();
  // Qt gives the keyboard focus to a widget of the active window; without this wait the hasFocus
  // checks below would fail.
  fenetre_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre_));
  EXPECT_EQ(edition->property("id").toInt(), 22);
  EXPECT_EQ(liste->property("id").toInt(), 36);
  EXPECT_EQ(bouton->property("id").toInt(), 14);
  // Marks the rows where the box must hear nothing; their wParam and lParam are then not looked
  // at.
  constexpr uint32_t Aucun = 0;
  constexpr auto Alt = Qt::AltModifier;
  constexpr auto Sans = Qt::NoModifier;
  struct Cas {
    QWidget* controle;
    Qt::Key cle;
    Qt::KeyboardModifiers modificateurs;
    uint32_t numero;
    int wParam, lParam;
  } const cas[] = {
      {edition, Qt::Key_Return, Sans, SaisieEntree, 3, 0},
      {edition, Qt::Key_Enter, Qt::KeypadModifier, SaisieEntree, 3, 0},
      {edition, Qt::Key_Tab, Sans, SaisieTabulation, 3, 0},
      {edition, Qt::Key_Backtab, Qt::ShiftModifier, SaisieTabulation, 3, 0},
      {edition, Qt::Key_Escape, Sans, SaisieEchappement, 3, 0},
      {edition, Qt::Key_Up, Sans, SaisieHaut, 3, 0},
      {edition, Qt::Key_Down, Sans, SaisieBas, 3, 0},
      {edition, Qt::Key_F1, Sans, SaisieF1, 3, 0},
      {edition, Qt::Key_F4, Alt, SaisieEchappement, 3, 22},
      {edition, Qt::Key_Escape, Alt, SaisieEchappement, 3, 22},
      {edition, Qt::Key_A, Sans, Aucun, 0, 0},
      {edition, Qt::Key_Left, Sans, Aucun, 0, 0},
      {edition, Qt::Key_F4, Sans, Aucun, 0, 0},
      {liste, Qt::Key_Return, Sans, SaisieEntree, 36, 0},
      {liste, Qt::Key_Tab, Sans, SaisieTabulation, 36, 0},
      {liste, Qt::Key_Backtab, Qt::ShiftModifier, SaisieTabulation, 36, 0},
      {liste, Qt::Key_Escape, Sans, SaisieEchappement, 36, 0},
      {liste, Qt::Key_F1, Sans, SaisieF1, 36, 0},
      {liste, Qt::Key_F4, Alt, SaisieEchappement, 36, 36},
      {liste, Qt::Key_Escape, Alt, SaisieEchappement, 36, 36},
      {liste, Qt::Key_Down, Sans, Aucun, 0, 0},
      {bouton, Qt::Key_Return, Sans, SaisieEntree, 5, 14},
      {bouton, Qt::Key_Tab, Sans, SaisieTabulation, 5, 14},
      {bouton, Qt::Key_Backtab, Qt::ShiftModifier, SaisieTabulation, 5, 14},
      {bouton, Qt::Key_Escape, Sans, SaisieEchappement, 5, 14},
      {bouton, Qt::Key_F4, Sans, SaisieEchappement, 5, 14},
      {bouton, Qt::Key_F1, Sans, SaisieF1, 5, 14},
      {bouton, Qt::Key_F4, Alt, SaisieEchappement, 5, 14},
      {bouton, Qt::Key_Escape, Alt, SaisieEchappement, 5, 14},
      {bouton, Qt::Key_F1, Alt, SaisieF1, 5, 14},
      // The space bar clicks the button, which reports its command.
      {bouton, Qt::Key_Space, Sans, kvp::WM_COMMAND, 14, 0},
      {bouton, Qt::Key_A, Sans, Aucun, 0, 0},
  };
  for (const Cas& c : cas) {
    c.controle->setFocus();
    // Must follow setFocus: an edit that takes the focus reports that too, and the report would be
    // counted with the key's.
    boite_.Efface();
    QTest::keyClick(c.controle, c.cle, c.modificateurs);
    std::vector<Recu> attendu;
    // At most one message is expected, so a control that reported on both the press and the
    // release would fail.
    if (c.numero != Aucun) attendu.push_back({c.numero, uintptr_t(c.wParam), c.lParam});
    EXPECT_EQ(Recus(), attendu) << c.controle->property("id").toInt() << " key " << std::hex << c.cle;
    // Tab included: the box, not Qt's focus chain, moves the focus.
    EXPECT_TRUE(c.controle->hasFocus()) << c.controle->property("id").toInt() << " key " << std::hex << c.cle;
  }
  // Keys the box does not take keep their usual effect.
  EXPECT_EQ(edition->text(), "a");
  // The single Down of the table moved the list from entry 0 to entry 1, and the keys reported to
  // the box did not move it.
  EXPECT_EQ(liste->currentIndex(), 1);
}

TEST_F(ControlesSaisie, EditionSignaleSaLigneEnPrenantLeFocus) {
  auto* premiere = new TEditSaisie(&fenetre_, boite_.Poignee(), 1);
  auto* seconde = new TEditSaisie(&fenetre_, boite_.Poignee(), 2);
  seconde->move(0, 30);
  premiere->show();
  seconde->show();
  fenetre_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre_));
  premiere->setFocus();
  // Drops the report made by the first edit, leaving just what the change of focus sends. The edit
  // being left must add nothing.
  boite_.Efface();
  seconde->setFocus();
  EXPECT_EQ(Recus(), (std::vector<Recu>{{SaisieFocusEdition, 2, 0}}));
  EXPECT_TRUE(seconde->hasFocus());
  // A box that, on the report, gives the focus back to the row being left
  // (as closing a pop-up does) still leaves it on the edit that reported.
  bool popupOuvert = true;
  std::vector<int> lignes;
  // The handler captures locals by reference, so this window is destroyed at the end of the test,
  // before they go out of scope.
  const uintptr_t boite = kvp::CreeFenetre([&](const kvp::Message& m) -> intptr_t {
    if (m.numero != SaisieFocusEdition) return 0;
    lignes.push_back(int(m.wParam));
    if (popupOuvert && m.wParam == 1) {
      // Cleared before setFocus, so that the second report of row 1 does not give the focus away
      // again and loop.
      popupOuvert = false;
      seconde->setFocus();
    }
    return 0;
  });
  auto* troisieme = new TEditSaisie(&fenetre_, boite, 1);
  auto* quatrieme = new TEditSaisie(&fenetre_, boite, 2);
  quatrieme->move(0, 60);
  troisieme->show();
  quatrieme->show();
  quatrieme->setFocus();
  // Forgets the row 2 reported when quatrieme took the focus.
  lignes.clear();
  troisieme->setFocus();
  EXPECT_TRUE(troisieme->hasFocus());
  // Row 1 comes twice: once when troisieme first gets the focus, and once more when it takes it
  // back from seconde. The report of seconde goes to boite_, so it is not in this list.
  EXPECT_EQ(lignes, (std::vector<int>{1, 1}));
  kvp::DetruitFenetre(boite);
}

TEST_F(ControlesSaisie, BoutonCliqueEnvoieSaCommande) {
  auto* bouton = new TBoutonSaisie(&fenetre_, boite_.Poignee(), 13, 4, "Aide");
  bouton->setGeometry(10, 10, 60, 20);
  QTest::mouseClick(bouton, Qt::LeftButton);
  EXPECT_EQ(Recus(), (std::vector<Recu>{{kvp::WM_COMMAND, 13, 0}}));
  // The position is sent with key messages, not with clicks: the Tab below carries 7 instead of 4,
  // while the id 13 stays.
  bouton->FixePosition(7);
  boite_.Efface();
  QTest::keyClick(bouton, Qt::Key_Tab);
  EXPECT_EQ(Recus(), (std::vector<Recu>{{SaisieTabulation, 7, 13}}));
}

TEST_F(ControlesSaisie, ToucheDuPaveDessineeEtCliquee) {
  auto* formule = new TBoutonCommande(&fenetre_, boite_.Poignee(), 5, "vec(u)");
  formule->setGeometry(0, 0, 28, 22);
  auto* guillemets = new TBoutonCommande(&fenetre_, boite_.Poignee(), 9, "\xAB \xBB");
  guillemets->setGeometry(40, 0, 28, 22);
  EXPECT_EQ(formule->property("id").toInt(), 55);
  // Clicking a key of the pad must not take the focus away from the edit being filled in.
  EXPECT_EQ(formule->focusPolicy(), Qt::NoFocus);
  for (auto* touche : {formule, guillemets}) {
    const QImage image = touche->grab().toImage();
    Enregistre(touche, touche == formule ? "touche_vec.png" : "touche_guillemets.png");
    // The frame all round, in navy.
    const QRgb marine = Rgb(11);
    // The key is 28 by 22, so its frame lies in rows 0 and 21 and columns 0 and 27.
    for (int x = 0; x < 28; ++x) {
      EXPECT_EQ(image.pixel(x, 0) & 0xFFFFFF, marine & 0xFFFFFF) << x;
      EXPECT_EQ(image.pixel(x, 21) & 0xFFFFFF, marine & 0xFFFFFF) << x;
    }
    for (int y = 0; y < 22; ++y) {
      EXPECT_EQ(image.pixel(0, y) & 0xFFFFFF, marine & 0xFFFFFF) << y;
      EXPECT_EQ(image.pixel(27, y) & 0xFFFFFF, marine & 0xFFFFFF) << y;
    }
    // The text inside it: pixels that are not the key's grey.
    const QImage dedans = image.copy(1, 1, 26, 20);
    // The inside has 26 * 20 = 520 pixels; more than 10 of them must differ from the ground. The
    // low threshold proves that something is drawn without tying the test to a font.
    EXPECT_GT(dedans.width() * dedans.height() - Compte(dedans, Rgb(6)), 10);
  }
  QTest::mouseClick(formule, Qt::LeftButton);
  QTest::mouseClick(guillemets, Qt::LeftButton);
  // The message carries the number given to the constructor, 5, and not the control's id, 55.
  EXPECT_EQ(Recus(), (std::vector<Recu>{{SaisieTouche, 5, 0}, {SaisieTouche, 9, 0}}));
}

TEST_F(ControlesSaisie, LibelleRepeintDansSaCouleur) {
  auto* libelle = new TNotreStatic(&fenetre_, 5, 5, 120, 16, "Point:", 2, 1, true);
  auto* blanc = new TNotreStatic(&fenetre_, 5, 30, 120, 30, "\\rac(x)\\", 0, 0);
  QApplication::processEvents();
  const QImage bleu = libelle->grab().toImage();
  Enregistre(libelle, "libelle_bleu.png");
  EXPECT_EQ(bleu.pixel(119, 15) & 0xFFFFFF, Rgb(6) & 0xFFFFFF);  // grey ground
  EXPECT_GT(Compte(bleu, Rgb(1)), 10);
  EXPECT_EQ(Compte(bleu, Rgb(4)), 0);
  libelle->FixeCouleur(4);
  const QImage rouge = libelle->grab().toImage();
  Enregistre(libelle, "libelle_rouge.png");
  EXPECT_EQ(Compte(rouge, Rgb(1)), 0);
  // Equal counts show that the new colour replaced the old one over the same letters, with nothing
  // left of the first drawing.
  EXPECT_EQ(Compte(rouge, Rgb(4)), Compte(bleu, Rgb(1)));
  // The text starts 1 pixel inside the left edge: column 0 stays ground.
  for (int y = 0; y < 16; ++y) EXPECT_EQ(rouge.pixel(0, y) & 0xFFFFFF, Rgb(6) & 0xFFFFFF) << y;
  // The plain label has a white ground, and a formula that rises above the
  // line is drawn whole inside the label.
  const QImage formule = blanc->grab().toImage();
  Enregistre(blanc, "libelle_formule.png");
  EXPECT_EQ(formule.pixel(119, 29) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GT(Compte(formule, Rgb(0)), 10);
  // A formula cut off at the top would leave ink in row 0.
  for (int x = 0; x < 120; ++x) EXPECT_EQ(formule.pixel(x, 0) & 0xFFFFFF, 0xFFFFFFu) << x;
  libelle->FixeTexte("Droite:");
  EXPECT_EQ(libelle->Texte(), "Droite:");
  EXPECT_NE(libelle->grab().toImage(), rouge);
}

// Looks through all descendants, not just direct children. Gives null when no button has the id,
// so callers assert before using it.
QPushButton* Bouton(QWidget* w, int id) {
  for (auto* b : w->findChildren<QPushButton*>())
    if (b->property("id").toInt() == id) return b;
  return nullptr;
}

TEST_F(ControlesSaisie, FenetreExpressionTailleEtRetours) {
  uint8_t vide[256] = {0};
  auto vue = std::make_unique<TFenetreExpression>(&fenetre_, boite_.Poignee(), vide, 300, 40);
  // An empty expression gives the smallest window.
  EXPECT_EQ(vue->size(), QSize(80, 70));
  EXPECT_EQ(vue->windowTitle(), "Expression");
  const std::string texte = "\\(a+b)/(c+d)+rac(x^2+y^2)+123456\\";
  const Mesure m = MesureTexte(texte, 0);
  uint8_t chaine[256];
  kv::VersChaineK(chaine, texte);
  vue = std::make_unique<TFenetreExpression>(&fenetre_, boite_.Poignee(), chaine, 300, 40);
  // A text 100 wide and 20 high gives h = 25 and d = 120: a window of 120 by 90 with Ok at x = 45,
  // y = 30.
  const int h = m.bas - m.haut + 5, d = m.largeur + 20;
  // Makes sure the text, not the minimum of 80, sets the width here.
  ASSERT_GT(d, 80);
  EXPECT_EQ(vue->size(), QSize(d, h + 65));
  auto* affichage = vue->findChild<TNotreStatic*>();
  ASSERT_NE(affichage, nullptr);
  EXPECT_EQ(affichage->geometry(), QRect(0, 0, d, h));
  EXPECT_EQ(affichage->Couleur(), 1);
  QPushButton* ok = Bouton(vue.get(), 15);
  ASSERT_NE(ok, nullptr);
  // The half is rounded up, not cut: with d = 101 the button is at 36.
  EXPECT_EQ(ok->geometry(), QRect(int(std::lround((d - 30) / 2.0)), h + 5, 30, 30));
  EXPECT_EQ(ok->text(), "Ok");
  Enregistre(vue.get(), "expression.png");
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(Recus(), (std::vector<Recu>{{SaisieRetourExpression, 0, 0}}));
  // Return presses Ok; Escape asks nothing of the box.
  boite_.Efface();
  QTest::keyClick(ok, Qt::Key_Escape);
  QTest::keyClick(ok, Qt::Key_Return);
  EXPECT_EQ(Recus(), (std::vector<Recu>{{SaisieRetourExpression, 0, 0}}));
  // Closing is asked of the box, which closes the window itself.
  boite_.Efface();
  vue->close();
  EXPECT_TRUE(vue->isVisible());
  // The close request is posted, not sent, so nothing has arrived until the messages are
  // dispatched.
  EXPECT_TRUE(Recus().empty());
  kvp::DistribueMessages();
  EXPECT_EQ(Recus(), (std::vector<Recu>{{SaisieRetourExpression, 0, 0}}));
}

TEST_F(ControlesSaisie, AidePrototypeTailleEtRetours) {
  const std::string lignes[] = {"Donner deux points A et B", "puis le nombre \\rac(k)\\", "",
                                "Le cercle de centre A passant par B est construit."};
  // Mixes both line ends: after the second line a lone CR is followed by CR LF, which must read as
  // one end of line and then an empty line, not as one break.
  const std::string texte = lignes[0] + "\r\n" + lignes[1] + "\r" + lignes[2] + "\r\n" + lignes[3];
  int hauteur = 5, largeur = 5;
  for (const std::string& l : lignes) {
    const Mesure m = MesureTexte(l, 0);
    // Each line, the empty one included, takes its own height plus 1.
    hauteur += m.bas - m.haut + 1;
    largeur = std::max(largeur, m.largeur + 20);
  }
  hauteur += 65;
  ASSERT_GT(largeur, 170);
  TAidePrototype aide(&fenetre_, boite_.Poignee(), texte.c_str(), 20, 200);
  EXPECT_EQ(aide.size(), QSize(largeur, hauteur));
  EXPECT_EQ(aide.windowTitle(), "Aide pour prototype");
  // With a width of 320 the gap is 50: the first button covers 50 to 110 and the second 160 to
  // 260.
  const int g = int(std::lround((largeur - 170) / 3.0));
  QPushButton* fermer = Bouton(&aide, 15);
  QPushButton* generale = Bouton(&aide, 16);
  ASSERT_TRUE(fermer && generale);
  EXPECT_EQ(fermer->geometry(), QRect(g, hauteur - 60, 60, 30));
  EXPECT_EQ(generale->geometry(), QRect(2 * g + 60, hauteur - 60, 100, 30));
  EXPECT_EQ(generale->text(), QString::fromUtf8("Aide générale"));
  const QImage image = aide.grab().toImage();
  Enregistre(&aide, "aide_prototype.png");
  EXPECT_GT(Compte(image.copy(0, 0, largeur, hauteur - 65), Rgb(1)), 100);
  QTest::mouseClick(fermer, Qt::LeftButton);
  QTest::mouseClick(generale, Qt::LeftButton);
  aide.close();
  EXPECT_TRUE(aide.isVisible());
  kvp::DistribueMessages();
  // Closing the window counts as the first button, 0; the general help is 1.
  EXPECT_EQ(Recus(), (std::vector<Recu>{{SaisieRetourAide, 0, 0}, {SaisieRetourAide, 1, 0}, {SaisieRetourAide, 0, 0}}));
  // A short help text keeps the window 170 wide.
  TAidePrototype courte(&fenetre_, boite_.Poignee(), "Aide", 20, 200);
  EXPECT_EQ(courte.width(), 170);
  // bas is used alone here: for a plain word haut is expected to be 0.
  EXPECT_EQ(courte.height(), 5 + MesureTexte("Aide", 0).bas + 1 + 65);
}

}  // namespace
