// The styles palette opened from a figure window: its cells, keys and
// buttons, and the style it has the figure window apply.
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/bureau.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"
#include "program/cadre.h"
#include "program/editeur_commentaire.h"
#include "program/fenetre_figure.h"
#include "program/outils_figure.h"
#include "program/palette_styles.h"

namespace {

namespace fs = std::filesystem;
using kvprog::Fleche;
using kvprog::TFenetreStyle;

const fs::path Sortie = fs::path(KV_SORTIE) / "palette";

void Attend() {
  for (int i = 0; i < 5; ++i) kvp::DistribueEvenementsEtMessages();
}

QPoint Centre(int cellule) {
  const kvp::Rect r = kvprog::RectangleCellule(cellule);
  return {(r.gauche + r.droite) / 2, (r.haut + r.bas) / 2};
}

TEST(PaletteStyles, FlechesSelonLesTables) {
  struct Cas {
    int depart;
    Fleche fleche;
    int arrivee;
  } constexpr cas[] = {{40, Fleche::Bas, 0},     {1, Fleche::Haut, 40},    {21, Fleche::Droite, 22},
                       {16, Fleche::Gauche, 22}, {22, Fleche::Bas, 26},    {15, Fleche::Bas, 22},
                       {33, Fleche::Droite, 31}, {41, Fleche::Gauche, 40}, {26, Fleche::Haut, 22}};
  for (const Cas& c : cas) EXPECT_EQ(kvprog::CelluleVoisine(c.depart, c.fleche), c.arrivee) << c.depart;
  // Every cell lies inside the client and apart from the others.
  for (int k = 0; k <= kvprog::CelluleApercu; ++k) {
    const kvp::Rect r = kvprog::RectangleCellule(k);
    EXPECT_GE(r.gauche, 0);
    EXPECT_LE(r.droite, kvprog::LargeurPalette);
    EXPECT_LE(r.bas, kvprog::HauteurPalette);
    for (int j = 0; j < k; ++j) {
      const kvp::Rect s = kvprog::RectangleCellule(j);
      EXPECT_FALSE(r.gauche < s.droite && s.gauche < r.droite && r.haut < s.bas && s.haut < r.bas) << k << " " << j;
    }
  }
}

class Palette : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Sortie);
    const fs::path figure = Sortie / "segment.kvf";
    std::ofstream(figure, std::ios::binary)
        << "Figure Korveli\r\nNum\xE9ro de version: 2\r\n\r\n"
           "A point de coordonn\xE9" "es (-3,0) dans le rep\xE8re Vara\r\n"
           "B point de coordonn\xE9" "es (3,0) dans le rep\xE8re Vara\r\n"
           "Segment [AB]\r\n";
    cadre_ = std::make_unique<kvprog::TFenetrePrincipale>(std::vector<std::string>{figure.string()});
    cadre_->resize(800, 600);
    cadre_->show();
    cadre_->Demarre();
    Attend();
    ASSERT_EQ(kvprog::FenetresFigures().size(), 1u);
    fenetre_ = kvprog::FenetresFigures()[0];
    ASSERT_FALSE(fenetre_->FigureFenetre()->ErreurChargement);
  }
  void TearDown() override { cadre_.reset(); }

  TFenetreStyle* Ouvre() {
    kvp::EnvoieMessage(fenetre_->Poignee(), kvp::WM_COMMAND, 136, 0);
    Attend();
    return fenetre_->FenetreStyle();
  }
  static void Touche(TFenetreStyle* p, int vk) {
    kvp::EnvoieMessage(p->Poignee(), kvp::WM_KEYDOWN, uintptr_t(vk), 0);
    Attend();
  }

  std::unique_ptr<kvprog::TFenetrePrincipale> cadre_;
  kvprog::TFenetreFigure* fenetre_ = nullptr;
};

TEST_F(Palette, UneCouleurPuisUnClicRecoloreLeSegment) {
  Figure* figure = fenetre_->FigureFenetre();
  TFenetreStyle* p = Ouvre();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(figure->OutilOuvert, 1);
  EXPECT_EQ(figure->StyleCourant, 23);
  EXPECT_EQ(p->CelluleChoisie(), 23);
  // The palette taking the keyboard leaves the figure window active.
  EXPECT_TRUE(p->isActiveWindow());
  EXPECT_EQ(cadre_->FenetreActive(), fenetre_);
  // At the lower left of the screen.
  const int hauteur = kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre) + kvprog::HauteurPalette;
  EXPECT_EQ(p->pos(), QPoint(3, std::max(0, kvp::MetriqueSysteme(kvp::Metrique::HauteurEcran) - hauteur - 25)));
  EXPECT_EQ(p->size(), QSize(kvprog::LargeurPalette, kvprog::HauteurPalette));
  for (int id = 1; id <= 3; ++id) EXPECT_LE(p->Bouton(id)->geometry().bottom(), kvprog::HauteurPalette);
  p->grab().save(QString::fromStdString((Sortie / "palette.png").string()));

  // The segment's pixels along the window's middle row.
  const QImage avant = fenetre_->grab().toImage();
  const int y = avant.height() / 2;
  int x = -1;
  for (int i = avant.width() / 2 - 20; i < avant.width() / 2 + 20 && x < 0; ++i)
    for (int dy = -2; dy <= 2 && x < 0; ++dy)
      if (avant.pixelColor(i, y + dy) != Qt::white) x = i;
  ASSERT_GE(x, 0);
  // Cell 6 is colour 4; a click on the segment restyles it.
  QTest::mouseClick(p, Qt::LeftButton, {}, Centre(6));
  Attend();
  EXPECT_EQ(figure->StyleCourant, kvprog::CommandeCellule[6]);
  QTest::mouseClick(fenetre_, Qt::LeftButton, {}, QPoint(avant.width() / 2, y));
  Attend();
  const QImage apres = fenetre_->grab().toImage();
  apres.save(QString::fromStdString((Sortie / "segment_recolore.png").string()));
  const uint32_t c = kv::CouleurRGB(kvprog::CommandeCellule[6]);
  const QColor attendue(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  int recolores = 0;
  for (int i = 0; i < apres.width(); ++i)
    for (int dy = -2; dy <= 2; ++dy) recolores += apres.pixelColor(i, y + dy) == attendue;
  EXPECT_GT(recolores, 20);
  EXPECT_TRUE(figure->Modifiee);

  // The current-colour box keeps a colour cell's colour as the opening one.
  QTest::mouseClick(p, Qt::LeftButton, {}, Centre(kvprog::CelluleCouleurCourante));
  Attend();
  EXPECT_EQ(figure->StyleOuvert, kvprog::CommandeCellule[6]);
  EXPECT_EQ(p->CouleurPalette(), kvprog::CommandeCellule[6]);
  // With a line cell chosen it does nothing.
  QTest::mouseClick(p, Qt::LeftButton, {}, Centre(24));
  Attend();
  figure->StyleOuvert = 9;
  QTest::mouseClick(p, Qt::LeftButton, {}, Centre(kvprog::CelluleCouleurCourante));
  Attend();
  EXPECT_EQ(figure->StyleOuvert, 9);

  // Escape closes.
  Touche(p, kvp::VK_ESCAPE);
  EXPECT_EQ(fenetre_->FenetreStyle(), nullptr);
  EXPECT_EQ(figure->OutilOuvert, 0);
}

TEST_F(Palette, TouchesBoutonsEtListe) {
  TFenetreStyle* p = Ouvre();
  ASSERT_NE(p, nullptr);
  Figure* figure = fenetre_->FigureFenetre();
  // Tab: R, ?, Fermer, the colour box, and back to R; Fermer is the default
  // button at first.
  EXPECT_EQ(p->FocusPalette(), kvprog::FocusFermer);
  EXPECT_TRUE(p->Bouton(kvprog::FocusFermer)->isDefault());
  const int ordre[] = {kvprog::FocusCouleur, kvprog::FocusListe, kvprog::FocusAide, kvprog::FocusFermer};
  for (int attendu : ordre) {
    Touche(p, kvp::VK_TAB);
    EXPECT_EQ(p->FocusPalette(), attendu);
  }
  EXPECT_TRUE(p->Bouton(kvprog::FocusFermer)->isDefault());
  EXPECT_FALSE(p->Bouton(kvprog::FocusListe)->isDefault());
  // A real Tab key reaches the palette's handler, not Qt's focus chain.
  QTest::keyClick(p, Qt::Key_Tab);
  Attend();
  EXPECT_EQ(p->FocusPalette(), kvprog::FocusCouleur);
  // Arrows choose through the tables.
  QTest::keyClick(p, Qt::Key_Down);
  Attend();
  EXPECT_EQ(p->CelluleChoisie(), 27);
  EXPECT_EQ(figure->StyleCourant, 27);

  // "?" asks for help 136.
  const fs::path journal = Sortie / "aide.txt";
  fs::remove(journal);
  qputenv("KV_AIDE", QFile::encodeName(QString::fromStdString(journal.string())));
  QTest::mouseClick(p->Bouton(kvprog::FocusAide), Qt::LeftButton);
  Attend();
  qunsetenv("KV_AIDE");
  std::ifstream lu(journal);
  std::string ligne;
  std::getline(lu, ligne);
  EXPECT_EQ(ligne, "contexte\t136");
  EXPECT_EQ(p->FocusPalette(), kvprog::FocusAide);

  // "R" opens the list of the objects the style fits; Annuler closes it and
  // the palette leaves list mode.
  QTest::mouseClick(p->Bouton(kvprog::FocusListe), Qt::LeftButton);
  Attend();
  ASSERT_TRUE(fenetre_->Outils().ListeSelection);
  EXPECT_TRUE(p->ModeListe());
  fenetre_->Outils().ListeSelection->Rapporte(kvprog::RapportAnnuler);
  Attend();
  EXPECT_FALSE(fenetre_->Outils().ListeSelection);
  EXPECT_FALSE(p->ModeListe());
  // Cell 41 (show) opens it at once.
  QTest::mouseClick(p, Qt::LeftButton, {}, Centre(41));
  Attend();
  EXPECT_TRUE(fenetre_->Outils().ListeSelection);
  EXPECT_TRUE(p->ModeListe());
  // Closing the palette closes its list too.
  p->close();
  Attend();
  EXPECT_EQ(fenetre_->FenetreStyle(), nullptr);
  EXPECT_FALSE(fenetre_->Outils().ListeSelection);
}

TEST_F(Palette, UneAutreFigureActiveFermeLaPaletteEtLeCommentaire) {
  ASSERT_NE(Ouvre(), nullptr);
  kvp::EnvoieMessage(fenetre_->Poignee(), kvp::WM_COMMAND, 168, 0);
  Attend();
  ASSERT_NE(fenetre_->EditeurCommentaire(), nullptr);
  fenetre_->EditeurCommentaire()->Editeur()->setPlainText("chang\xE9");
  kvp::EnregistreurBoites boites;
  kvp::EnvoieMessage(cadre_->Poignee(), kvp::WM_COMMAND, 24339, 0);
  Attend();
  ASSERT_EQ(kvprog::FenetresFigures().size(), 2u);
  EXPECT_NE(cadre_->FenetreActive(), fenetre_);
  EXPECT_EQ(fenetre_->FenetreStyle(), nullptr);
  EXPECT_EQ(fenetre_->EditeurCommentaire(), nullptr);
  EXPECT_EQ(fenetre_->FigureFenetre()->OutilOuvert, 0);
  EXPECT_TRUE(boites.Boites().empty());
}

}  // namespace
