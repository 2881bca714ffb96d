// Recording and playback, SVG and PNG output, the printer context.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "platform/imprimante.h"
#include "platform/metafichier.h"
#include "platform/pressepapiers.h"

using namespace kvp;

namespace {

constexpr Couleur Rouge = Rgb(255, 0, 0);
constexpr Couleur Bleu = Rgb(0, 0, 255);

// A little of everything the engine draws, with objects deleted as soon as
// they are replaced.
void Scene(Contexte& c) {
  // Selectionne returns the object it replaces, which is destroyed at once. The first calls thus
  // pass stock objects to DetruitObjet, and a recording has to play back after the pens, brushes
  // and fonts it used are gone.
  const auto change = [&](uintptr_t objet) { DetruitObjet(c.Selectionne(objet)); };
  change(CreePlume(StylePlume::Plein, 2, Rouge));
  c.DeplaceVers(5, 5);
  c.LigneVers(100, 60);
  change(CreePlume(StylePlume::Pointille, 1, Bleu));
  // With a transparent background the gaps of the dotted line keep what lies under them instead of
  // being filled with the background colour.
  c.FixeModeFond(ModeFond::Transparent);
  const Point zigzag[] = {{10, 70}, {30, 50}, {50, 70}, {70, 50}};
  c.LignePolygonale(zigzag, 4);
  change(CreeBrosseHachuree(Hachure::CroiseeDiagonale, Bleu));
  change(ObjetStock(Stock::PlumeNoire));
  c.Ellipse(60, 5, 110, 45);
  c.Sauve();
  change(CreeBrossePleine(Rouge));
  // The points (50, 30) and (30, 10) lie to the right of and above the centre (30, 30), and bound
  // the sector.
  c.Secteur(10, 10, 50, 50, 50, 30, 30, 10);
  c.Restaure(-1);
  c.RectangleArrondi(70, 50, 115, 75, 16, 16);
  DescriptionPolice d;
  d.hauteur = 15;
  d.nom = "Courier New";
  change(CreePolice(d));
  c.FixeCouleurTexte(Rouge);
  c.EcritTexte(8, 2, "a\xE9\x95");
  c.FixePixel(118, 78, Bleu);
  change(CreePlume(StylePlume::Plein, 3, Bleu));
  // The last mark sits in column 119, the final one of a 120-pixel image, so a pen 3 wide runs
  // over the edge and must be clipped alike in both drawings.
  const Point marques[] = {{20, 75}, {26, 75}, {119, 40}};
  c.Points(marques, 3);
  change(ObjetStock(Stock::PoliceSysteme));
  change(ObjetStock(Stock::BrosseBlanche));
}

}  // namespace

TEST(Metafichier, RejouerDonneLesMemesPixels) {
  ContexteImage direct(120, 80);
  Scene(direct);

  ContexteEnregistrement enregistrement;
  Scene(enregistrement);
  const auto m = enregistrement.Ferme();
  EXPECT_GT(m->NombreAppels(), 10u);
  enregistrement.LigneVers(0, 0);  // closed: not recorded
  // This comparison comes after the extra LigneVers, so it also shows that a closed recording is
  // no longer changed by its context.
  EXPECT_EQ(m->VersImage(120, 80), direct.Image());

  ContexteImage rejoue(120, 80);
  m->Joue(rejoue);
  EXPECT_EQ(rejoue.Image(), direct.Image());
  // The target's state is as before playback.
  EXPECT_EQ(rejoue.PlumeSelectionnee(), ObjetStock(Stock::PlumeNoire));
  // Scene ends with a blue pen, a transparent background and a moved position, so these defaults
  // are found again only if Joue restores the target's state.
  EXPECT_EQ(rejoue.ModeDuFond(), ModeFond::Opaque);
  EXPECT_EQ(rejoue.PositionCourante(), (Point{0, 0}));
}

TEST(Metafichier, LaProjectionDeLaCiblePlaceLImage) {
  // Drawn directly under a double scale, and played back under it.
  const auto double_ = [](Contexte& c) {
    // The mode comes first because the extents count only in a mode that lets them be chosen. One
    // unit then covers two pixels, so (5, 5) falls on pixel (10, 10) and the 120 x 80 scene fills
    // 240 x 160.
    c.FixeModeProjection(ModeProjection::Anisotrope);
    c.FixeEtendueFenetre(1, 1);
    c.FixeEtendueVue(2, 2);
  };
  ContexteImage direct(240, 160);
  double_(direct);
  Scene(direct);

  ContexteEnregistrement enregistrement;
  Scene(enregistrement);
  const auto m = enregistrement.Ferme();
  ContexteImage rejoue(240, 160);
  double_(rejoue);
  m->Joue(rejoue);
  EXPECT_EQ(rejoue.Image(), direct.Image());

  // The recording's own window is mapped onto the whole image.
  ContexteEnregistrement fenetre;
  fenetre.FixeModeProjection(ModeProjection::Anisotrope);
  fenetre.FixeOrigineFenetre(100, 100);
  fenetre.FixeEtendueFenetre(10, 10);
  // Without the null pen an outline would colour the border, and pixel (0, 0) would not be red.
  fenetre.Selectionne(ObjetStock(Stock::PlumeNulle));
  DetruitObjet(fenetre.Selectionne(CreeBrossePleine(Rouge)));
  fenetre.Rectangle(100, 100, 106, 111);  // the left half, every row
  // Ten units over 40 x 20 pixels give 4 pixels across and 2 down. The right edge 106 falls at
  // (106 - 100) * 4 = 24, which is excluded, so column 24 stays white; the bottom 111 falls at 22,
  // beyond the last row.
  const QImage image = fenetre.Ferme()->VersImage(40, 20);
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(19, 19), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(24, 10), qRgb(255, 255, 255));
}

TEST(Metafichier, SortiesSvgEtPng) {
  ContexteEnregistrement enregistrement;
  Scene(enregistrement);
  const auto m = enregistrement.Ferme();
  // The size in millimetres is that of 120 x 80 pixels at 96 per inch: 120 * 25.4 / 96 = 31.75 and
  // 80 * 25.4 / 96 = 21.17.
  const QByteArray svg = m->VersSvg(120, 80, 31.75, 21.17);
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("31.75mm") || svg.contains("width=\"31")) << svg.left(400).toStdString();
  EXPECT_TRUE(svg.contains("#ff0000"));
  QImage png;
  ASSERT_TRUE(png.loadFromData(m->VersPng(120, 80), "PNG"));
  // PNG loses nothing, but decoding may choose another pixel format, so the image is brought to
  // RGB32 before the comparison.
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), m->VersImage(120, 80));
}

TEST(Imprimante, UnePagePdf) {
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath("page.pdf");
  {
    ContexteImprimante c(fichier);
    EXPECT_EQ(c.CapaciteAppareil(Capacite::PixelsParPouceX), 300);
    EXPECT_EQ(c.CapaciteAppareil(Capacite::LargeurMm), 210);
    // 210 mm at 300 pixels per inch is 2480.3 and 297 mm is 3507.9; the margin of 1 leaves room
    // for either rounding.
    EXPECT_NEAR(c.CapaciteAppareil(Capacite::LargeurPixels), 2480, 1);
    EXPECT_NEAR(c.CapaciteAppareil(Capacite::HauteurPixels), 3508, 1);
    EXPECT_FALSE(c.DebutPage());  // no document yet
    ASSERT_TRUE(c.DebutDocument("Figure"));
    ASSERT_TRUE(c.DebutPage());
    // The page mapping a printout sets: a window magnified three times, with
    // a margin and a clip rectangle.
    c.FixeModeProjection(ModeProjection::Anisotrope);
    c.FixeEtendueFenetre(500, 300);
    c.FixeEtendueVue(1500, 900);
    c.DecaleOrigineVue(124, 175);
    // The clip rectangle is in device pixels and matches the viewport: 124 + 1500 = 1624 and 175 +
    // 900 = 1075.
    const Rect coupe{124, 175, 1624, 1075};
    c.FixeCoupe(&coupe);
    Scene(c);
    EXPECT_TRUE(c.FinPage());
    ASSERT_TRUE(c.DebutPage());
    c.EcritTexte(10, 10, "Page 2");
    // The second page is still open here; FinDocument closes it, and it counts among the pages
    // printed.
    EXPECT_TRUE(c.FinDocument());
    EXPECT_EQ(c.PagesImprimees(), 2);
  }
  QFile f(fichier);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray pdf = f.readAll();
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The character after the name keeps the page tree's "/Type /Pages" out of the count.
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 2) << pdf.size();
}

TEST(Imprimante, SansImprimanteUnFichierPdf) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed: nothing is printed on it";
  QTemporaryDir dossier;
  const QString fichier = dossier.filePath("defaut.pdf");
  auto c = ContexteImprimante::ParDefaut(fichier);
  ASSERT_TRUE(c);
  ASSERT_TRUE(c->DebutDocument("Texte"));
  ASSERT_TRUE(c->DebutPage());
  c->EcritTexte(100, 100, "Figure");
  c->FinDocument();
  EXPECT_TRUE(QFile::exists(fichier));
}

TEST(PressePapiers, ImageMetafichier) {
  ContexteEnregistrement enregistrement;
  Scene(enregistrement);
  // 120 * 2540 / 96 = 3175 and 80 * 2540 / 96 = 2116.7, rounded to 2117. The picture's pixel size
  // is found again from these below.
  ImagePressePapiers image{enregistrement.Ferme(), 3175, 2117};  // 120 x 80 pixels
  ASSERT_TRUE(CopieImage(image));
  const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(donnees, nullptr);
  EXPECT_TRUE(donnees->data("image/svg+xml").contains("<svg"));
  const QImage png = qvariant_cast<QImage>(donnees->imageData());
  EXPECT_EQ(png.size(), QSize(120, 80));
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), image.metafichier->VersImage(120, 80));

  ImagePressePapiers collee;
  ASSERT_TRUE(CollerImage(collee));
  // Pasting gives back the very recording that was copied, not one rebuilt from the SVG or the
  // picture.
  EXPECT_EQ(collee.metafichier, image.metafichier);
  EXPECT_EQ(collee.largeurHimetrique, 3175);
  EXPECT_EQ(collee.hauteurHimetrique, 2117);

  // New clipboard contents must put an end to the copied picture, or CollerImage would paste a
  // stale recording.
  QGuiApplication::clipboard()->setText("autre chose");
  EXPECT_FALSE(CollerImage(collee));
}
