/*
 * Checks the painting primitives by drawing into an image in memory, then reading back the
 * selected pen or brush, or the pixels. The Peinture tests share a fixture that ties a figure
 * record to an image context, so a pen chosen through the figure shows up in the image. The text
 * tests draw once through the code under test and once through direct calls to the formula
 * library, then compare both images. Settings such as PointilleManuel and GrosCaracteres live
 * outside the figure, so they must be put back between tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/chaines.h"
#include "common/reel.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "display/primitives.h"
#include "formulix.h"
#include "platform/contexte.h"

namespace kv {
namespace {

constexpr uint32_t Blanc = kvp::Rgb(255, 255, 255);
constexpr uint32_t Noir = 0;
constexpr uint32_t Rouge = kvp::Rgb(255, 0, 0);

// A figure record painting into an image context, with the painting state
// as the library starts.
class Peinture : public ::testing::Test {
 protected:
  Peinture() : f_(std::make_unique<Figure>()), image_(60, 30) {
    InitEtatDessin();
    f_->FondBlanc = 1;
    // Pens and brushes chosen through the figure land in this context, so it has to be set before
    // a test chooses one.
    f_->ContexteDessin = image_.Poignee();
  }
  // Members are destroyed only after this body, so the figure gives back its pen and brush while
  // image_ still exists. The second InitEtatDessin keeps flags set by one test out of the next.
  ~Peinture() override {
    LibereCrayon(*f_);
    LibereBrosse(*f_);
    InitEtatDessin();
  }
  kvp::DescriptionPlume Plume() {
    kvp::DescriptionPlume d;
    // If the selected handle can't be described, the test fails here but goes on with a default
    // description.
    EXPECT_TRUE(kvp::DescriptionDe(image_.PlumeSelectionnee(), d));
    return d;
  }
  kvp::DescriptionBrosse Brosse() {
    kvp::DescriptionBrosse d;
    EXPECT_TRUE(kvp::DescriptionDe(image_.BrosseSelectionnee(), d));
    return d;
  }
  // The pixels of row y from 0 to n - 1 that are not white, as a string.
  std::string Ligne(int y, int n) {
    std::string s;
    // Only exact white counts as background; a pixel of another colour, however pale, gives '#'.
    for (int x = 0; x < n; ++x) s += image_.Pixel(x, y) == Blanc ? '.' : '#';
    return s;
  }

  std::unique_ptr<Figure> f_;
  kvp::ContexteImage image_;
};

TEST_F(Peinture, CouleursSurFondNoirEchangees) {
  for (const int i : {0, 4, 15}) EXPECT_EQ(CouleurDessin(*f_, i), CouleurRGB(i));
  // On a black background indexes 0 and 15 trade places, so that ink stays visible; the other
  // colour tried, 4, keeps its value.
  f_->FondBlanc = 0;
  EXPECT_EQ(CouleurDessin(*f_, 0), CouleurRGB(15));
  EXPECT_EQ(CouleurDessin(*f_, 15), CouleurRGB(0));
  EXPECT_EQ(CouleurDessin(*f_, 4), CouleurRGB(4));
}

// Width starts at 1 and doubles for StyleEpais and again for AffichageEnGros, hence 4 with both. A
// dashed curve gets a solid pen of width 1, even with StyleEpais. With PointilleManuel the pen is
// solid and PointilleUtilise is raised instead, leaving the gaps to the line drawing. A dashed pen
// for printing has width 0.
TEST_F(Peinture, PlumeDUnStyle) {
  struct Cas {
    const char* nom;
    uint16_t style;
    uint8_t courbe, gros, impression, manuel;
    kvp::StylePlume plume;
    int largeur;
    uint8_t pointilleUtilise;
  } const cas[] = {
      {"plein", 0, 0, 0, 0, 0, kvp::StylePlume::Plein, 1, 0},
      {"epais", StyleEpais, 0, 0, 0, 0, kvp::StylePlume::Plein, 2, 0},
      {"traits epais", 0, 0, 1, 0, 0, kvp::StylePlume::Plein, 2, 0},
      {"epais en traits epais", StyleEpais, 0, 1, 0, 0, kvp::StylePlume::Plein, 4, 0},
      {"tirete", StylePointille, 0, 0, 0, 0, kvp::StylePlume::Pointille, 1, 0},
      {"courbe tiretee", StylePointille | StyleEpais, 1, 0, 0, 0, kvp::StylePlume::Plein, 1, 0},
      {"courbe epaisse", StyleEpais, 1, 0, 0, 0, kvp::StylePlume::Plein, 2, 0},
      {"tirete a la main", StylePointille | StyleEpais, 0, 0, 0, 1, kvp::StylePlume::Plein, 2, 1},
      {"tirete en traits epais a la main", StylePointille, 0, 1, 0, 1, kvp::StylePlume::Plein, 2, 1},
      {"tirete imprime", StylePointille | StyleEpais, 0, 1, 1, 0, kvp::StylePlume::Pointille, 0, 0},
      {"plein imprime", StyleEpais, 0, 0, 1, 0, kvp::StylePlume::Plein, 2, 0},
  };
  for (const Cas& c : cas) {
    f_->AffichageEnGros = c.gros;
    f_->Impression = c.impression;
    PointilleManuel = c.manuel;
    // Cleared for each row, so a 1 read below can only come from this call.
    PointilleUtilise = 0;
    ChoisitCrayon(*f_, c.style, c.courbe, Rouge);
    const kvp::DescriptionPlume d = Plume();
    EXPECT_EQ(d.style, c.plume) << c.nom;
    EXPECT_EQ(d.largeur, c.largeur) << c.nom;
    EXPECT_EQ(d.couleur, Rouge) << c.nom;
    EXPECT_EQ(PointilleUtilise, c.pointilleUtilise) << c.nom;
    EXPECT_EQ(f_->PlumeChoisie, 1) << c.nom;
  }
}

TEST_F(Peinture, PlumesDeLaFigureSeulesDetruites) {
  // The caller's pen is replaced, never deleted.
  const uintptr_t appelant = kvp::CreePlume(kvp::StylePlume::Plein, 3, Noir);
  image_.Selectionne(appelant);
  ChoisitCrayon(*f_, 0, 0, Rouge);
  // The handle still names a pen, which shows that selecting the figure's pen did not destroy the
  // one it displaced.
  EXPECT_EQ(kvp::GenreDe(appelant), kvp::GenreObjet::Plume);
  const uintptr_t premiere = image_.PlumeSelectionnee();
  ChoisitCrayonPlein(*f_, 3, Rouge);
  EXPECT_EQ(kvp::GenreDe(premiere), kvp::GenreObjet::Aucun);  // the figure's first pen, deleted
  EXPECT_EQ(TaillePoint, 3);
  const uintptr_t seconde = image_.PlumeSelectionnee();
  LibereCrayon(*f_);
  EXPECT_EQ(kvp::GenreDe(seconde), kvp::GenreObjet::Aucun);
  // Giving back the pen selects the stock black pen, not the caller's earlier one.
  EXPECT_EQ(image_.PlumeSelectionnee(), kvp::ObjetStock(kvp::Stock::PlumeNoire));
  EXPECT_EQ(f_->PlumeChoisie, 0);
  // Nothing more to give back: the stock pen stays.
  LibereCrayon(*f_);
  EXPECT_EQ(image_.PlumeSelectionnee(), kvp::ObjetStock(kvp::Stock::PlumeNoire));
  // The caller's pen still belongs to the test, which destroys it now that it is no longer
  // selected.
  kvp::DetruitObjet(appelant);
  // Thick lines double a mark's dot.
  f_->AffichageEnGros = 1;
  ChoisitCrayonPlein(*f_, 2, Rouge);
  EXPECT_EQ(TaillePoint, 4);
  EXPECT_EQ(Plume().largeur, 4);
}

TEST_F(Peinture, BrosseDuMotif) {
  struct Cas {
    int motif;
    kvp::StyleBrosse brosse;
    kvp::Hachure hachure;
  } const cas[] = {
      {0, kvp::StyleBrosse::Pleine, kvp::Hachure::Horizontale},
      {1, kvp::StyleBrosse::Hachuree, kvp::Hachure::Montante},
      {2, kvp::StyleBrosse::Hachuree, kvp::Hachure::Croisee},
      {3, kvp::StyleBrosse::Hachuree, kvp::Hachure::CroiseeDiagonale},
      {4, kvp::StyleBrosse::Hachuree, kvp::Hachure::Descendante},
      {5, kvp::StyleBrosse::Hachuree, kvp::Hachure::Horizontale},
      {6, kvp::StyleBrosse::Hachuree, kvp::Hachure::Verticale},
  };
  for (const Cas& c : cas) {
    // The pattern number sits in the style from bit 4 up: pattern 3 is passed as 48.
    ChoisitBrosse(*f_, uint16_t(c.motif << 4), Rouge);
    const kvp::DescriptionBrosse d = Brosse();
    EXPECT_EQ(d.style, c.brosse) << c.motif;
    if (c.brosse == kvp::StyleBrosse::Hachuree) {
      EXPECT_EQ(d.hachure, c.hachure) << c.motif;
    }
    EXPECT_EQ(d.couleur, Rouge) << c.motif;
  }
  // Pattern 7: the background colour, white or black.
  ChoisitBrosse(*f_, 7 << 4, Rouge);
  EXPECT_EQ(Brosse().couleur, Blanc);
  f_->FondBlanc = 0;
  // The colour is settled when the brush is chosen, so the brush is chosen again after FondBlanc
  // changes.
  ChoisitBrosse(*f_, 7 << 4, Rouge);
  EXPECT_EQ(Brosse().style, kvp::StyleBrosse::Pleine);
  EXPECT_EQ(Brosse().couleur, Noir);
  const uintptr_t brosse = image_.BrosseSelectionnee();
  LibereBrosse(*f_);
  EXPECT_EQ(kvp::GenreDe(brosse), kvp::GenreObjet::Aucun);
  EXPECT_EQ(image_.BrosseSelectionnee(), kvp::ObjetStock(kvp::Stock::BrosseNulle));
  EXPECT_EQ(f_->BrosseChoisie, 0);
}

TEST_F(Peinture, TiretsFaitsALaMain) {
  // A pen one pixel wide keeps each line on its own row, which is what Ligne reads.
  ChoisitCrayonPlein(*f_, 1, Noir);
  const uintptr_t dc = image_.Poignee();
  // 4 pixels every 12, the last dash ending at the end point (left out).
  LignePointillee(dc, 0, 2, 26, 2);
  EXPECT_EQ(Ligne(2, 40), "####........####........##..............");
  // Here the third dash, 24 to 27, fits whole and the line ends inside the gap that follows.
  LignePointillee(dc, 0, 5, 32, 5);
  EXPECT_EQ(Ligne(5, 40), "####........####........####............");
  // Shorter than 4 pixels: drawn whole.
  LignePointillee(dc, 0, 8, 3, 8);
  EXPECT_EQ(Ligne(8, 10), "###.......");
  // TraceLigne dashes only while PointilleUtilise is set.
  TraceLigne(dc, 0, 11, 20, 11);
  EXPECT_EQ(Ligne(11, 22), "####################..");
  PointilleUtilise = 1;
  TraceLigne(dc, 0, 14, 20, 14);
  EXPECT_EQ(Ligne(14, 22), "####........####......");
  // Vertical dashes, upwards.
  LignePointillee(dc, 50, 28, 50, 2);
  std::string colonne;
  for (int y = 28; y >= 2; --y) colonne += image_.Pixel(50, y) == Blanc ? '.' : '#';
  EXPECT_EQ(colonne, "####........####........##.");
}

TEST_F(Peinture, HorsZoneBordCompris) {
  // Left, top, right, bottom. Only points strictly between the edges are inside: (11, 21) is,
  // while (10, 30), on the left edge, already counts as outside.
  RectangleCoupe = {10, 20, 30, 40};
  EXPECT_FALSE(HorsZone(20, 30));
  EXPECT_FALSE(HorsZone(11, 21));
  for (const auto& [x, y] : {std::pair{10, 30}, {30, 30}, {20, 20}, {20, 40}, {5, 30}})
    EXPECT_TRUE(HorsZone(x, y)) << x << "," << y;
}

// What the formula library draws, for comparison.
QImage Dessin(const std::function<void(uintptr_t)>& dessine) {
  kvp::ContexteImage image(120, 40);
  dessine(image.Poignee());
  // The deep copy lets the pixels outlive the image context, which ends with this function.
  return image.Image().copy();
}

// Reference drawing: hands text and position straight to the formula library, in the string and
// byte forms it takes.
void Emessg(uintptr_t dc, std::string_view s, Reel x, Reel y) {
  uint8_t chaine[256];
  VersChaineK(chaine, s);
  EMESSG(dc, chaine, VersOctets(x), VersOctets(y));
}

TEST(EcritNom, NomAvecIndiceEtPrime) {
  const Reel larg = Reel(int(LARG())), haut = Reel(int(HAUT()));
  // A'1: the primed letter, then the rest one cell right and half a cell down.
  EXPECT_EQ(Dessin([](uintptr_t dc) { EcritNom(dc, 7, 5, "A'1", false, false); }),
            Dessin([&](uintptr_t dc) {
              Emessg(dc, "A'", Reel(7), Reel(5));
              Emessg(dc, "1", Reel(7) + larg, Reel(5) + haut / Reel(2));
            }));
  // A second letter is set as an index just like a digit.
  EXPECT_EQ(Dessin([](uintptr_t dc) { EcritNom(dc, 7, 5, "AB", false, false); }),
            Dessin([&](uintptr_t dc) {
              Emessg(dc, "A", Reel(7), Reel(5));
              Emessg(dc, "B", Reel(7) + larg, Reel(5) + haut / Reel(2));
            }));
  EXPECT_EQ(Dessin([](uintptr_t dc) { EcritNom(dc, 7, 5, "M", false, false); }),
            Dessin([&](uintptr_t dc) { Emessg(dc, "M", Reel(7), Reel(5)); }));
  // Guards the comparisons above, which would also hold if both sides drew nothing.
  EXPECT_NE(Dessin([](uintptr_t dc) { EcritNom(dc, 7, 5, "M", false, false); }),
            Dessin([](uintptr_t) {}));
}

TEST(EcritNom, TexteAvecFormulesEnCellules) {
  const std::string texte = "x = \\sqrt(2)\\";
  uint8_t chaine[256];
  VersChaineK(chaine, texte);
  // For text with formulas the library takes its position in character cells, so the pixels (24,
  // 9) are divided by the cell width and height.
  const Reel cx = Reel(24) / Reel(int(LARG())), cy = Reel(9) / Reel(int(HAUT()));
  const QImage formule = Dessin([&](uintptr_t dc) { EcritNom(dc, 24, 9, texte, true, false); });
  EXPECT_EQ(formule, Dessin([&](uintptr_t dc) { EXPFORM(dc, chaine, VersOctets(cx), VersOctets(cy)); }));
  EXPECT_NE(formule, Dessin([](uintptr_t) {}));
  GrosCaracteres = 1;
  const uint8_t couleur = COULEURTEXTE();
  EXPECT_EQ(Dessin([&](uintptr_t dc) { EcritNom(dc, 24, 9, texte, true, true); }),
            Dessin([&](uintptr_t dc) {
              EXPFORMTAILLETYPCOL(dc, chaine, VersOctets(cx), VersOctets(cy), 4, 2, couleur);
            }));
  // Put back by hand, since no fixture does it here and later text drawings would otherwise see
  // the flag.
  GrosCaracteres = 0;
}

TEST(EcritChaine, QuatreVingtsCaracteresAuPlusEtPointEmpaquete) {
  const std::string long_(100, 'W');
  // Starting at -600 means the image, 120 pixels wide, shows only what lies 600 to 719 pixels into
  // the text, further along than its first characters.
  EXPECT_EQ(Dessin([&](uintptr_t dc) { EcritChaine(dc, long_, -600, 3); }),
            Dessin([&](uintptr_t dc) { Emessg(dc, long_.substr(0, 80), Reel(-600), Reel(3)); }));
  // x in the low word, y in the high word, both signed.
  const uint32_t point = uint32_t(uint16_t(-4)) | (uint32_t(uint16_t(6)) << 16);
  EXPECT_EQ(Dessin([&](uintptr_t dc) { EcritChainePoint(dc, "ab", point); }),
            Dessin([&](uintptr_t dc) { Emessg(dc, "ab", Reel(-4), Reel(6)); }));
}

}  // namespace
}  // namespace kv
