// The tool bar as a user sees and presses it, alone and in the frame.
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/fenetres.h"
#include "program/barre_outils.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"
#include "program/messages.h"

namespace {

using kvprog::TBarreOutils;

constexpr QRgb Noir = 0xFF000000u, Blanc = 0xFFFFFFFFu, GrisClair = 0xFFC0C0C0u;

// A bar on a parent widget, posting to a recording window in place of the
// frame.
struct BarreEssai {
  QWidget parent;
  kvp::FenetreEnregistreuse cadre;
  TBarreOutils barre;
  explicit BarreEssai(std::set<int> masques, std::set<int> grises = {})
      : barre(&parent, cadre.Poignee(), "Toolbar_1", kvprog::BarreHorizontale, std::move(masques),
              std::move(grises)) {
    parent.resize(500, 100);
    kvp::Rect r{0, 0, 500, 100};
    kvp::EnvoieMessage(barre.Poignee(), kvprog::MessagePlaceBarre, 1, intptr_t(&r));
    parent.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
  }
  // Pixel at client coordinates (inside the window's border).
  QRgb Pixel(const QImage& image, int x, int y) const { return image.pixel(x + 1, y + 1); }
  QPoint Bouton(int i) const { return {1 + 2 + 32 * i + 12, 1 + 2 + 12}; }
  // Commands posted to the frame: (command, bitmap).
  std::vector<std::pair<int, int>> Commandes() {
    kvp::DistribueMessages();
    std::vector<std::pair<int, int>> c;
    for (const auto& r : cadre.Recus())
      if (r.message.numero == kvp::WM_COMMAND)
        c.emplace_back(int(r.message.wParam), int(uintptr_t(r.message.lParam) >> 16));
    cadre.Efface();
    return c;
  }
  void Clique(int i) {
    QTest::mouseClick(&barre, Qt::LeftButton, {}, Bouton(i));
  }
};

TEST(BarreOutils, DouzeBoutonsDeVingtQuatrePixelsSepares) {
  BarreEssai e({2, 3, 6, 7});
  ASSERT_TRUE(e.barre.Valide());
  EXPECT_EQ(e.barre.height(), 32);
  const QImage image = e.barre.grab().toImage();
  image.save(QString(KV_SORTIE) + "/barre_outils.png");
  // The bar's top line is white; each button's outline is black from x 2,
  // 24 wide, then 8 pixels of the bar's light grey ground.
  EXPECT_EQ(e.Pixel(image, 1, 0), Blanc);
  for (int i = 0; i < 12; ++i) {
    const int x = 2 + 32 * i;
    SCOPED_TRACE(i);
    EXPECT_EQ(e.Pixel(image, x, 2), Noir);
    EXPECT_EQ(e.Pixel(image, x + 24, 26), Noir);
    EXPECT_EQ(e.Pixel(image, x + 1, 12), Blanc);       // raised: white left edge
    EXPECT_EQ(e.Pixel(image, x + 23, 12), 0xFF808080u);  // and grey right edge
    EXPECT_EQ(e.Pixel(image, x + 28, 12), GrisClair);
  }
  EXPECT_EQ(e.Pixel(image, 2 + 32 * 12, 12), GrisClair);
  // Each button sends its command with its bitmap in the high word.
  const std::pair<int, int> attendues[] = {{24332, 4}, {124, 124}, {136, 136}, {133, 133}, {134, 134}, {165, 165},
                                           {128, 128}, {169, 169}, {127, 127}, {139, 139}, {129, 129}, {130, 130}};
  for (int i = 0; i < 12; ++i) e.Clique(i);
  EXPECT_EQ(e.Commandes(), std::vector(std::begin(attendues), std::end(attendues)));
}

TEST(BarreOutils, LesMasquesChoisissentLesBoutonsEtLesEspaces) {
  struct Cas {
    std::set<int> masques;
    std::vector<std::pair<int, int>> premiers;  // the first buttons, in order
    int boutons;
  };
  const Cas cas[] = {
      // The pressed state of thick lines stands where 165 stood.
      {{2, 6, 7, 165}, {{24332, 4}, {124, 124}, {136, 136}, {133, 133}, {134, 134}, {165, 3}, {128, 128}}, 12},
      // Without the load button its spacer goes too: 124 opens the bar.
      {{2, 3, 4, 6, 7}, {{124, 124}, {136, 136}}, 11},
      // The pressed toggle sends the toggle's own command.
      {{3, 6, 7, 129}, {{24332, 4}}, 12},
  };
  for (const Cas& c : cas) {
    BarreEssai e(c.masques);
    for (int i = 0; i < 13; ++i) e.Clique(i);
    const auto commandes = e.Commandes();
    ASSERT_EQ(int(commandes.size()), c.boutons);
    for (size_t i = 0; i < c.premiers.size(); ++i) EXPECT_EQ(commandes[i], c.premiers[i]) << i;
    if (!c.masques.count(129)) continue;
    EXPECT_EQ(commandes[10], std::pair(129, 2));
  }
}

TEST(BarreOutils, UnBoutonGriseNeFaitRienEtUnLacherDehorsNonPlus) {
  BarreEssai e({2, 3, 6, 7}, {124});
  const QImage image = e.barre.grab().toImage();
  // The greyed button shows its bitmap only on the checkerboard's set
  // pixels: the others are white.
  int blancs = 0, autres = 0;
  for (int y = 4; y < 24; ++y)
    for (int x = 34 + 2; x < 34 + 22; ++x) {
      const bool impair = ((x + y) & 1) != 0;
      if (impair) {
        EXPECT_EQ(e.Pixel(image, x, y), Blanc) << x << "," << y;
      }
      (e.Pixel(image, x, y) == Blanc ? blancs : autres) += 1;
    }
  EXPECT_GT(autres, 0);
  e.Clique(1);
  EXPECT_TRUE(e.Commandes().empty());
  // Pressed on a button, released off it: nothing; the button is drawn
  // pressed while the mouse is on it.
  QTest::mousePress(&e.barre, Qt::LeftButton, {}, e.Bouton(2));
  const QImage enfonce = e.barre.grab().toImage();
  EXPECT_EQ(e.Pixel(enfonce, 66 + 1, 12), 0xFF808080u);
  QTest::mouseMove(&e.barre, e.Bouton(2) + QPoint(0, 40));
  QTest::mouseRelease(&e.barre, Qt::LeftButton, {}, e.Bouton(2) + QPoint(0, 40));
  EXPECT_TRUE(e.Commandes().empty());
  EXPECT_EQ(e.Pixel(e.barre.grab().toImage(), 66 + 1, 12), Blanc);
  // Enabled again, it sends its command.
  e.barre.ActiveBouton(124, true);
  e.Clique(1);
  EXPECT_EQ(e.Commandes(), (std::vector<std::pair<int, int>>{{124, 124}}));
}

TEST(BarreOutils, SansSaRessourceLaBarreNExistePas) {
  QWidget parent;
  kvp::FenetreEnregistreuse cadre;
  TBarreOutils barre(&parent, cadre.Poignee(), "PasDeBarre", kvprog::BarreHorizontale, {}, {});
  EXPECT_FALSE(barre.Valide());
}

TEST(BarreOutils, LeCadrePlaceLaBarreEtLeClient) {
  kvprog::TFenetrePrincipale cadre({});
  cadre.resize(800, 600);
  cadre.show();
  cadre.Demarre();
  for (int i = 0; i < 5; ++i) kvp::DistribueEvenementsEtMessages();
  TBarreOutils* barre = cadre.BarreOutils();
  ASSERT_NE(barre, nullptr);
  QWidget* zone = cadre.Client()->parentWidget();
  // Horizontal: across the top, the client below it.
  EXPECT_EQ(barre->geometry(), QRect(-1, -1, zone->width() + 2, 32));
  EXPECT_EQ(cadre.Client()->geometry(), QRect(0, 31, zone->width(), zone->height() - 31));
  // A new figure shows the figure buttons with the toggles' released states.
  EXPECT_EQ(cadre.BarreMasques(), (std::vector<int>{2, 3, 6, 7}));
  const auto commande = [&](uint16_t c) {
    kvp::EnvoieMessage(cadre.Poignee(), kvp::WM_COMMAND, c, 0);
    for (int i = 0; i < 3; ++i) kvp::DistribueEvenementsEtMessages();
  };
  commande(219);  // on the left
  EXPECT_EQ(barre->geometry(), QRect(-1, -1, 32, zone->height() + 2));
  EXPECT_EQ(cadre.Client()->geometry(), QRect(31, 0, zone->width() - 31, zone->height()));
  commande(220);  // on the right
  EXPECT_EQ(barre->geometry().right(), zone->width());
  EXPECT_EQ(cadre.Client()->geometry(), QRect(0, 0, zone->width() - 31, zone->height()));
  commande(217);  // hidden
  EXPECT_FALSE(barre->isVisible());
  EXPECT_EQ(cadre.Client()->geometry(), zone->rect());
  commande(218);
  EXPECT_TRUE(barre->isVisible());
  EXPECT_EQ(cadre.Client()->geometry().top(), 31);
  // With no figure left every figure button is hidden.
  for (kvprog::TFenetreFigure* f : std::vector(kvprog::FenetresFigures())) delete f->SousFenetre();
  kvp::DistribueEvenementsEtMessages();
  EXPECT_EQ(cadre.BarreMasques(),
            (std::vector<int>{2, 3, 6, 7, 124, 127, 128, 129, 130, 133, 134, 136, 139, 165, 169}));
  const QImage image = barre->grab().toImage();
  EXPECT_EQ(image.pixel(1 + 2, 1 + 2), Noir);
  EXPECT_EQ(image.pixel(1 + 2 + 40, 1 + 12), GrisClair);
}

}  // namespace
