// Pixel rules of the image context.
#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/contexte.h"
#include "platform/glyphes.h"
#include "platform/polices.h"
#include "platform/texte.h"

using namespace kvp;

namespace {

constexpr Couleur Blanc = Rgb(255, 255, 255);
constexpr Couleur Noir = Rgb(0, 0, 0);
constexpr Couleur Rouge = Rgb(255, 0, 0);

// The pixels of one row, '#' for the given colour, '.' for white, '?' else.
std::string Rangee(const ContexteImage& c, int y, int x0, int x1, Couleur encre = Noir) {
  std::string s;
  // Both ends are included: x0 = 3 and x1 = 7 give five characters.
  for (int x = x0; x <= x1; ++x) {
    const Couleur p = c.Pixel(x, y);
    // The third letter keeps an unexpected colour visible. It also lets one string describe two
    // inks: with red as the ink, a black outline reads as '?'.
    s += p == encre ? '#' : p == Blanc ? '.' : '?';
  }
  return s;
}

// Same letters as Rangee, read downwards with both ends included.
std::string Colonne(const ContexteImage& c, int x, int y0, int y1, Couleur encre = Noir) {
  std::string s;
  for (int y = y0; y <= y1; ++y) {
    const Couleur p = c.Pixel(x, y);
    s += p == encre ? '#' : p == Blanc ? '.' : '?';
  }
  return s;
}

// Scans the whole image, so that a stray pixel outside the rows a test prints still changes the
// count.
int Compte(const ContexteImage& c, Couleur encre) {
  int n = 0;
  for (int y = 0; y < c.Image().height(); ++y)
    for (int x = 0; x < c.Image().width(); ++x) n += c.Pixel(x, y) == encre;
  return n;
}

// Selects a new pen and deletes the previous one unless it is a stock pen.
void Plume(Contexte& c, StylePlume s, int largeur, Couleur couleur = Noir) {
  // Selectionne returns the handle it replaces. For the initial stock pen DetruitObjet just
  // returns false, so the first call on a context needs no special case.
  DetruitObjet(c.Selectionne(CreePlume(s, largeur, couleur)));
}

}  // namespace

TEST(Lignes, LeDernierPixelNestPasTrace) {
  struct Cas {
    Point de, a;
    // The larger of the two distances, since the end is left out: (1,1) to (7,4) moves 6 across
    // and 3 down, hence 6 pixels.
    int attendus;
  } cas[] = {{{2, 5}, {8, 5}, 6}, {{8, 5}, {2, 5}, 6}, {{3, 1}, {3, 9}, 8}, {{1, 1}, {6, 6}, 5}, {{1, 1}, {7, 4}, 6}};
  for (const Cas& k : cas) {
    ContexteImage c(12, 12);
    c.DeplaceVers(k.de.x, k.de.y);
    c.LigneVers(k.a.x, k.a.y);
    EXPECT_EQ(c.Pixel(k.de.x, k.de.y), Noir);
    EXPECT_EQ(c.Pixel(k.a.x, k.a.y), Blanc);
    EXPECT_EQ(Compte(c, Noir), k.attendus);
    // The position moves to the end although that pixel is not drawn; the next line starts there
    // and draws it, so a joint is painted once.
    EXPECT_EQ(c.PositionCourante(), k.a);
  }
}

// The two widths follow different rules: a thin line excludes its end, which here is also its
// start, while a wide pen stamps its round tip even without any movement.
TEST(Lignes, LongueurNulle) {
  ContexteImage fine(12, 12);
  fine.DeplaceVers(5, 5);
  fine.LigneVers(5, 5);
  EXPECT_EQ(Compte(fine, Noir), 0);

  ContexteImage large(12, 12);
  Plume(large, StylePlume::Plein, 3);
  large.DeplaceVers(5, 5);
  large.LigneVers(5, 5);
  EXPECT_EQ(Compte(large, Noir), 9);  // a dot 3 pixels across
  EXPECT_EQ(Rangee(large, 5, 3, 7), ".###.");
  EXPECT_EQ(Colonne(large, 5, 3, 7), ".###.");
}

TEST(Lignes, PlumeLargeDeuxPixels) {
  ContexteImage c(20, 12);
  Plume(c, StylePlume::Plein, 2);
  c.DeplaceVers(3, 5);
  c.LigneVers(15, 5);
  // An even width cannot be centred on a row. The extra one goes above: y = 5 with width 2 covers
  // rows 4 and 5.
  EXPECT_EQ(Colonne(c, 9, 2, 8), "..##...");
}

TEST(Lignes, PointilleFinEtLarge) {
  ContexteImage fine(20, 6);
  Plume(fine, StylePlume::Pointille, 1);
  fine.FixeModeFond(ModeFond::Transparent);
  fine.DeplaceVers(0, 2);
  fine.LigneVers(6, 2);
  fine.LigneVers(12, 2);  // the pattern runs on from one line to the next
  // Two pixels on, two off. The first line uses 6 pixels and stops in the middle of the pattern,
  // so the second starts with the gap at x = 6 and 7. Pixel 12 is the excluded end.
  EXPECT_EQ(Rangee(fine, 2, 0, 12), "##..##..##...");

  // Opaque background: the gaps take the background colour.
  ContexteImage opaque(20, 6);
  Plume(opaque, StylePlume::Pointille, 1);
  opaque.FixeModeFond(ModeFond::Opaque);
  opaque.FixeCouleurFond(Rouge);
  opaque.DeplaceVers(0, 2);
  opaque.LigneVers(8, 2);
  // Red is the ink looked for here, so '#' marks the gaps and '?' the black dots. The background
  // colour stops with the line too: x = 8 stays white.
  EXPECT_EQ(Rangee(opaque, 2, 0, 8, Rouge), "??##??##.");

  // Wider than one device pixel: solid.
  ContexteImage large(20, 6);
  Plume(large, StylePlume::Pointille, 2);
  large.FixeModeFond(ModeFond::Transparent);
  large.DeplaceVers(2, 3);
  large.LigneVers(14, 3);
  // Only columns 3 to 13 are read, which keeps the shape of the pen's round ends out of this
  // check.
  EXPECT_EQ(Rangee(large, 3, 3, 13), "###########");
}

TEST(Rectangles, ContourEtRemplissage) {
  ContexteImage avecPlume(16, 16);
  DetruitObjet(avecPlume.Selectionne(CreeBrossePleine(Rouge)));
  avecPlume.Rectangle(2, 3, 8, 9);
  // The right and bottom edges are excluded: from 2 to 8 the outline lies on columns 2 to 7.
  EXPECT_EQ(Rangee(avecPlume, 3, 0, 9), "..######..");
  // The fill takes what the outline leaves, columns 3 to 6; the '?' on each side is the black pen.
  EXPECT_EQ(Rangee(avecPlume, 5, 0, 9, Rouge), "..?####?..");
  EXPECT_EQ(Colonne(avecPlume, 7, 2, 9), ".######.");

  ContexteImage sansPlume(16, 16);
  sansPlume.Selectionne(ObjetStock(Stock::PlumeNulle));
  DetruitObjet(sansPlume.Selectionne(CreeBrossePleine(Rouge)));
  sansPlume.Rectangle(2, 3, 8, 9);
  EXPECT_EQ(Rangee(sansPlume, 5, 0, 9, Rouge), "..#####...");  // l .. r-2
  EXPECT_EQ(Colonne(sansPlume, 4, 2, 9, Rouge), ".#####..");   // t .. b-2
  // Without a pen the fill loses one more column and one more row than the outlined rectangle
  // covers: 5 by 5 pixels instead of 6 by 6.
  EXPECT_EQ(Compte(sansPlume, Rouge), 25);
}

TEST(Rectangles, BrosseNulleNeRemplitPas) {
  ContexteImage c(16, 16);
  c.Selectionne(ObjetStock(Stock::BrosseNulle));
  c.FixePixel(5, 5, Rouge);
  c.Rectangle(2, 2, 10, 10);
  EXPECT_EQ(c.Pixel(5, 5), Rouge);
  // An outline 8 pixels square has 4 * 8 - 4 = 28 pixels. The red pixel set beforehand proves that
  // the inside was left alone rather than painted white.
  EXPECT_EQ(Compte(c, Noir), 28);
}

TEST(Surfaces, HachuresAncreesALOrigine) {
  struct Cas {
    Hachure h;
    // The patterns repeat every 8 pixels from the image's origin, so row 8 looks like row 0 and
    // columns 8 and 16 carry the vertical lines. The descending lines are where x - y is a
    // multiple of 8, the ascending ones where x + y is: on row 9, x = 9 and 17 against x = 15.
    const char* rangees[3];  // rows 8, 9, 10 over x = 8 .. 17
  } cas[] = {
      {Hachure::Horizontale, {"##########", "..........", ".........."}},
      {Hachure::Verticale, {"#.......#.", "#.......#.", "#.......#."}},
      {Hachure::Descendante, {"#.......#.", ".#.......#", "..#......."}},
      {Hachure::Montante, {"#.......#.", ".......#..", "......#..."}},
      {Hachure::Croisee, {"##########", "#.......#.", "#.......#."}},
      {Hachure::CroiseeDiagonale, {"#.......#.", ".#.....#.#", "..#...#..."}},
  };
  for (const Cas& k : cas) {
    ContexteImage c(24, 24);
    // An outline would hide part of the pattern.
    c.Selectionne(ObjetStock(Stock::PlumeNulle));
    DetruitObjet(c.Selectionne(CreeBrosseHachuree(k.h, Noir)));
    c.FixeModeFond(ModeFond::Transparent);
    c.Rectangle(0, 0, 24, 24);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Rangee(c, 8 + i, 8, 17), k.rangees[i]) << int(k.h) << " " << i;
  }
}

TEST(Surfaces, HachuresOpaques) {
  ContexteImage c(16, 16);
  c.Selectionne(ObjetStock(Stock::PlumeNulle));
  DetruitObjet(c.Selectionne(CreeBrosseHachuree(Hachure::Verticale, Noir)));
  c.FixeCouleurFond(Rouge);
  c.FixeModeFond(ModeFond::Opaque);
  c.Rectangle(0, 0, 10, 10);
  // The hatch lines at x = 0 and 8 are black, the gaps between them red. The fill ends at column
  // 8, as for any rectangle of right edge 10 drawn without a pen.
  EXPECT_EQ(Rangee(c, 3, 0, 10, Rouge), "?#######?..");
}

TEST(Surfaces, PolygoneRegleAlternee) {
  // A five-pointed star drawn in one stroke: its centre is crossed twice.
  ContexteImage c(40, 40);
  c.Selectionne(ObjetStock(Stock::PlumeNulle));
  DetruitObjet(c.Selectionne(CreeBrossePleine(Rouge)));
  const Point etoile[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
  c.Polygone(etoile, 5);
  // An even number of crossings leaves the centre empty; the two points below lie in the top and
  // left tips, which are crossed once.
  EXPECT_EQ(c.Pixel(20, 20), Blanc);
  EXPECT_EQ(c.Pixel(20, 8), Rouge);
  EXPECT_EQ(c.Pixel(6, 15), Rouge);
}

TEST(Ellipses, ArcDUneDirectionASoiMemeEstLEllipseEntiere) {
  ContexteImage ellipse(60, 40), arc(60, 40), demi(60, 40);
  ellipse.Selectionne(ObjetStock(Stock::BrosseNulle));
  ellipse.Ellipse(5, 5, 56, 36);  // centre (30, 20)
  // The last two points only give directions from the centre (30, 20). Both lie straight to its
  // right, at different distances, so start and end agree, and that means a full turn, not an
  // empty arc.
  arc.Arc(5, 5, 56, 36, 60, 20, 80, 20);
  EXPECT_EQ(arc.Image(), ellipse.Image());
  EXPECT_GT(Compte(arc, Noir), 100);

  // From the right to the left, counter-clockwise: the upper half only.
  demi.Arc(5, 5, 56, 36, 60, 20, 0, 20);
  // Row 20 counts as the upper half because both ends of the arc lie on it.
  int haut = 0, bas = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (demi.Pixel(x, y) == Noir) (y <= 20 ? haut : bas) += 1;
  EXPECT_GT(haut, 40);
  EXPECT_EQ(bas, 0);
}

TEST(Ellipses, EllipseDansSaBoite) {
  ContexteImage c(40, 40);
  c.Ellipse(10, 10, 31, 21);  // outline on 10..30 and 10..20
  EXPECT_EQ(c.Pixel(10, 15), Noir);
  EXPECT_EQ(c.Pixel(30, 15), Noir);
  EXPECT_EQ(c.Pixel(20, 10), Noir);
  EXPECT_EQ(c.Pixel(20, 20), Noir);
  // Right and bottom are excluded as for rectangles: 31 and 21 are the first column and row left
  // white.
  EXPECT_EQ(c.Pixel(31, 15), Blanc);
  EXPECT_EQ(c.Pixel(20, 21), Blanc);
  EXPECT_EQ(c.Pixel(9, 15), Blanc);
}

TEST(Ellipses, SecteurEtCorde) {
  ContexteImage secteur(40, 40), corde(40, 40);
  for (ContexteImage* c : {&secteur, &corde}) {
    c->Selectionne(ObjetStock(Stock::PlumeNulle));
    DetruitObjet(c->Selectionne(CreeBrossePleine(Rouge)));
  }
  // The quarter from the right (0 degrees) to the top (90 degrees).
  secteur.Secteur(0, 0, 41, 41, 40, 20, 20, 0);
  // The same box and directions as the sector, but the area is closed by the straight line from
  // (40, 20) to (20, 0) instead of through the centre.
  corde.Corde(0, 0, 41, 41, 40, 20, 20, 0);
  EXPECT_EQ(secteur.Pixel(25, 15), Rouge);
  EXPECT_EQ(secteur.Pixel(15, 15), Blanc);
  EXPECT_EQ(secteur.Pixel(25, 25), Blanc);
  // On the chord x - y = 20. Here it is 10, on the centre's side, so only the sector fills this
  // pixel; at (33, 10) it is 23, beyond the chord and still inside the circle.
  EXPECT_EQ(corde.Pixel(25, 15), Blanc);  // below the chord
  EXPECT_EQ(corde.Pixel(33, 10), Rouge);
}

TEST(Projection, AnisotropeArrondiParPoint) {
  // Each coordinate becomes (logical - window origin) * view extent / window extent + view origin,
  // then is rounded. In the fourth case x gives (11 - 10) * 300 / 100 + 5 = 8 and y gives (21 -
  // 20) * -300 / 100 + 7 = 4.
  struct Cas {
    Point origineFenetre, etendueFenetre, origineVue, etendueVue, logique, appareil;
  } cas[] = {
      {{0, 0}, {2, 2}, {0, 0}, {1, 1}, {1, 3}, {1, 2}},      // 0.5 -> 1, 1.5 -> 2
      {{0, 0}, {2, 2}, {0, 0}, {1, 1}, {-1, -3}, {-1, -2}},  // halves away from zero
      {{0, 0}, {3, 3}, {0, 0}, {1, 1}, {1, 2}, {0, 1}},      // 0.33 -> 0, 0.67 -> 1
      {{10, 20}, {100, 100}, {5, 7}, {300, -300}, {11, 21}, {8, 4}},
      {{0, 0}, {7, 7}, {0, 0}, {3, 3}, {100, -100}, {43, -43}},  // 42.86
  };
  for (const Cas& k : cas) {
    ContexteImage c(4, 4);
    c.FixeModeProjection(ModeProjection::Anisotrope);
    c.FixeOrigineFenetre(k.origineFenetre.x, k.origineFenetre.y);
    c.FixeEtendueFenetre(k.etendueFenetre.x, k.etendueFenetre.y);
    c.FixeOrigineVue(k.origineVue.x, k.origineVue.y);
    c.FixeEtendueVue(k.etendueVue.x, k.etendueVue.y);
    EXPECT_EQ(c.VersAppareil(k.logique), k.appareil) << k.logique.x << "," << k.logique.y;
  }
}

TEST(Projection, LargeurDePlumeSousUnFacteurTrois) {
  // Width 0 is not a logical width: it stays one device pixel under any scale. Width 1 is scaled
  // like the coordinates and becomes 3 pixels, rows 14 to 16.
  for (int largeur : {0, 1}) {
    ContexteImage c(40, 40);
    c.FixeModeProjection(ModeProjection::Anisotrope);
    c.FixeEtendueFenetre(1, 1);
    c.FixeEtendueVue(3, 3);
    Plume(c, StylePlume::Plein, largeur);
    c.DeplaceVers(2, 5);
    c.LigneVers(10, 5);  // device y = 15, x from 6 to 30
    EXPECT_EQ(Colonne(c, 18, 12, 18), largeur == 0 ? "...#..." : "..###..") << largeur;
  }
}

TEST(Projection, ModeTexteAppliqueLesOrigines) {
  ContexteImage c(20, 20);
  c.FixeOrigineFenetre(5, 5);
  c.FixeOrigineVue(2, 0);
  c.FixeEtendueFenetre(10, 10);  // ignored in MM_TEXT
  // Text mode only shifts: 10 - 5 + 2 = 7 and 10 - 5 + 0 = 5.
  EXPECT_EQ(c.VersAppareil({10, 10}), (Point{7, 5}));
  EXPECT_EQ(c.EtendueFenetre(), (Point{1, 1}));
}

TEST(Etat, SauveEtRestaureToutLEtat) {
  ContexteImage c(20, 20);
  const uintptr_t plume = CreePlume(StylePlume::Plein, 2, Rouge);
  c.DeplaceVers(3, 4);
  c.FixeCouleurTexte(Rouge);
  // The level returned is what the later Restaure(niveau) goes back to, whatever has been saved
  // since.
  const int niveau = c.Sauve();
  EXPECT_EQ(niveau, 1);
  c.Selectionne(plume);
  c.DeplaceVers(9, 9);
  c.FixeModeProjection(ModeProjection::Anisotrope);
  c.FixeEtendueVue(2, 2);
  const Rect coupe{1, 1, 5, 5};
  c.FixeCoupe(&coupe);
  c.FixeModeFond(ModeFond::Transparent);
  c.Sauve();
  c.FixeCouleurTexte(Blanc);
  // A negative argument counts back from the latest save, so this undoes only the white text
  // colour and keeps the pen selected after the first save.
  EXPECT_TRUE(c.Restaure(-1));
  EXPECT_EQ(c.CouleurTexte(), Rouge);
  EXPECT_EQ(c.PlumeSelectionnee(), plume);
  // Returning to the first level brings back all that was changed since, including the position,
  // the mapping and the clip.
  EXPECT_TRUE(c.Restaure(niveau));
  EXPECT_EQ(c.PositionCourante(), (Point{3, 4}));
  EXPECT_EQ(c.PlumeSelectionnee(), ObjetStock(Stock::PlumeNoire));
  EXPECT_EQ(c.ModeDeProjection(), ModeProjection::Texte);
  EXPECT_EQ(c.ModeDuFond(), ModeFond::Opaque);
  Rect r;
  // False means that there is no clip rectangle, the state at the time of the first save.
  EXPECT_FALSE(c.Coupe(r));
  EXPECT_FALSE(c.Restaure(1));  // nothing saved any more
  // The restore has put the stock pen back, so the pen is no longer selected when it is deleted.
  DetruitObjet(plume);
}

TEST(Etat, RectangleDeCoupe) {
  ContexteImage c(20, 20);
  // The right edge is excluded: the clip lets columns 5 to 9 through.
  const Rect coupe{5, 0, 10, 20};
  c.FixeCoupe(&coupe);
  c.DeplaceVers(0, 3);
  c.LigneVers(20, 3);
  c.FixePixel(12, 8, Rouge);
  EXPECT_EQ(Rangee(c, 3, 3, 11), "..#####..");
  // Single pixels obey the clip as lines do.
  EXPECT_EQ(c.Pixel(12, 8), Blanc);
}

TEST(Objets, SelectionEtDestructionSansDanger) {
  ContexteImage c(10, 10);
  const uintptr_t rouge = CreePlume(StylePlume::Plein, 1, Rouge);
  EXPECT_EQ(c.Selectionne(rouge), ObjetStock(Stock::PlumeNoire));
  // Deleting ends the handle, not the drawing: the context goes on with the pen it has selected
  // until another one replaces it.
  EXPECT_TRUE(DetruitObjet(rouge));   // deleted while selected
  EXPECT_FALSE(DetruitObjet(rouge));  // twice
  EXPECT_FALSE(DetruitObjet(ObjetStock(Stock::PlumeNoire)));
  EXPECT_FALSE(DetruitObjet(0));
  c.DeplaceVers(0, 0);
  c.LigneVers(5, 0);  // still drawn with the deleted pen
  EXPECT_EQ(c.Pixel(2, 0), Rouge);
  EXPECT_EQ(c.Selectionne(rouge), 0u);  // a forgotten handle selects nothing
  // The failed selection just above changed nothing, so the handle given back is still that of the
  // deleted pen.
  EXPECT_EQ(c.Selectionne(ObjetStock(Stock::PlumeNulle)), rouge);
  EXPECT_EQ(GenreDe(rouge), GenreObjet::Aucun);
  EXPECT_EQ(GenreDe(ObjetStock(Stock::PoliceSysteme)), GenreObjet::Police);
}

TEST(Objets, PoliceRelueTelleQuelle) {
  DescriptionPolice d;
  d.hauteur = -20;
  d.largeur = 8;
  d.graisse = 700;
  d.italique = 1;
  d.barre = 1;
  d.precisionSortie = 4;
  d.qualite = 2;
  d.pasEtFamille = 1;
  d.nom = "Courier New";
  const uintptr_t p = CreePolice(d);
  DescriptionPolice lue;
  ASSERT_TRUE(DescriptionDe(p, lue));
  EXPECT_EQ(lue, d);
  DescriptionPlume plume;
  // A valid handle of the wrong kind is refused: a font has no pen description.
  EXPECT_FALSE(DescriptionDe(p, plume));
  DetruitObjet(p);
}

namespace {

// Draws one text with TextOut in a font of the face and height given.
QImage Texte(const std::string& face, int hauteur, std::string_view octets) {
  ContexteImage c(60, 40);
  DescriptionPolice d;
  d.hauteur = hauteur;
  d.nom = face;
  // The font replaced is a stock one, so this deletes nothing; the new one stays selected for the
  // text.
  DetruitObjet(c.Selectionne(CreePolice(d)));
  c.FixeModeFond(ModeFond::Transparent);
  c.EcritTexte(4, 3, octets);
  return c.Image();
}

// What Qt draws for the Unicode text in the same font.
QImage Reference(const std::string& face, int hauteur, const QString& texte) {
  // QImage equality depends on the format as well as the pixels; for RGB32 it ignores the unused
  // alpha byte.
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  DescriptionPolice d;
  d.hauteur = hauteur;
  d.nom = face;
  double echelle = 1;
  const QFont f = PoliceQt(d, echelle);
  QPainter p(&image);
  p.setFont(f);
  p.setPen(Qt::black);
  // Qt places text by its baseline, the context by its top left corner. Adding the ascent makes
  // both refer to (4, 3).
  p.drawText(QPoint(4, 3 + QFontMetrics(f).ascent()), texte);
  return image;
}

}  // namespace

TEST(Textes, OctetsWindows1252EtSymbole) {
  struct Cas {
    // Bytes, not UTF-8. The same byte means different characters by face: the high ones follow
    // Windows-1252 in a text face and the Symbol encoding in Symbol, where "p" is the letter pi.
    const char* face;
    std::string octets;
    QString unicode;
  } cas[] = {
      {"Arial", "\x95", QStringLiteral("\u2022")},
      {"Arial", "\xE9t\xE9", QStringLiteral("\u00E9t\u00E9")},
      {"Courier New", "\x80", QStringLiteral("\u20AC")},
      {"Symbol", "p", QStringLiteral("\u03C0")},
      {"Symbol", "\xA3", QStringLiteral("\u2264")},
  };
  for (const Cas& k : cas) {
    const QImage image = Texte(k.face, 20, k.octets);
    EXPECT_EQ(image, Reference(k.face, 20, k.unicode)) << k.face << " " << k.octets;
    // Guards against a comparison that succeeds for the wrong reason, such as two blank images or
    // one fallback glyph drawn for everything.
    EXPECT_NE(image, Texte(k.face, 20, "x"));
  }
}

TEST(Textes, FacesDuSysteme) {
  struct Cas {
    const char* face;
    const char* famille;
  } cas[] = {{"Courier New", "Liberation Mono"}, {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
             {"Symbol", "DejaVu Sans"}, {"SYMBOL", "DejaVu Sans"}, {"System", "Liberation Sans"}};
  for (const Cas& k : cas) {
    DescriptionPolice d;
    d.hauteur = 16;
    d.nom = k.face;
    double echelle;
    // QFontInfo reports the font Qt really found, not the one asked for, so these families must be
    // installed where the test runs. "SYMBOL" checks that case does not matter in a face name.
    EXPECT_EQ(QFontInfo(PoliceQt(d, echelle)).family(), QString(k.famille)) << k.face;
  }
}

TEST(Textes, HauteurEtCoinHautGauche) {
  for (const char* face : {"Courier New", "Arial", "Times New Roman", "Symbol"})
    for (int h : {10, 15, 16, 20, 45, 55}) {
      DescriptionPolice d;
      d.hauteur = h;
      d.nom = face;
      double echelle;
      const QFontMetrics m(PoliceQt(d, echelle));
      EXPECT_LE(m.ascent() + m.descent(), h) << face << h;
      // A positive height is that of the whole cell, ascent and descent together. Rounding to
      // whole pixels may lose one, but never add one, or text would overflow the line reserved for
      // it.
      EXPECT_GE(m.ascent() + m.descent(), h - 1) << face << h;
    }
  // Everything drawn lies below and right of the reference point, within the
  // height of the font.
  const QImage image = Texte("Arial", 20, "Hgj");
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) {
        EXPECT_GE(x, 4);
        EXPECT_GE(y, 3);
        // The top at 3 plus the height of 20 gives 23, the first row below the cell.
        EXPECT_LT(y, 23);
      }
}

TEST(Textes, LargeurEtFondOpaque) {
  const auto largeurEncre = [](int largeur) {
    ContexteImage c(200, 30);
    DescriptionPolice d;
    d.hauteur = 16;
    d.largeur = largeur;
    d.nom = "Courier New";
    DetruitObjet(c.Selectionne(CreePolice(d)));
    c.FixeModeFond(ModeFond::Transparent);
    c.EcritTexte(0, 0, "MMMMMMMMMM");
    // Ends up as the rightmost column holding any ink, since x only grows.
    int droite = 0;
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 30; ++y)
        if (c.Pixel(x, y) != Blanc) droite = x;
    return droite;
  };
  // The last glyph's ink ends within the last of the ten cells.
  for (int largeur : {16, 8, 4}) {
    EXPECT_LT(largeurEncre(largeur), 10 * largeur) << largeur;
    // With the one before, this holds the ink's end inside the tenth cell: for a width of 16, from
    // 144 to 159.
    EXPECT_GE(largeurEncre(largeur), 9 * largeur) << largeur;
  }

  ContexteImage opaque(60, 30);
  opaque.FixeCouleurFond(Rouge);
  opaque.EcritTexte(10, 5, "a");
  // No background mode is set: a new context is opaque, and the red box starts exactly at the
  // reference point even where the glyph has no ink.
  EXPECT_EQ(opaque.Pixel(10, 5), Rouge);
  EXPECT_EQ(opaque.Pixel(9, 5), Blanc);
}

TEST(Lignes, PlumesLargesCouvrentLeurDisqueLeLongDuSegment) {
  // The pixels within half the width of the segment (between pixel centres
  // for an even width), found here by testing every pixel of the image.
  struct Cas {
    Point a, b;
    int largeur;
  };
  // Chosen by hand for what random cases may miss: a nearly vertical line, a horizontal one, and a
  // single point.
  std::vector<Cas> cas{{{5, 5}, {60, 40}, 2}, {{5, 40}, {60, 3}, 3}, {{30, 2}, {33, 45}, 4}, {{4, 20}, {60, 20}, 5},
                       {{20, 20}, {20, 20}, 4}, {{50, 10}, {10, 12}, 7}};
  // And random ones, ends in and around the image, every width up to 12.
  std::mt19937 alea(20261227);
  std::uniform_int_distribution<int> x(-12, 76), y(-12, 60), l(2, 12);
  // Values between braces are drawn from left to right, so the sequence does not depend on the
  // compiler's order of evaluation.
  for (int i = 0; i < 400; ++i) cas.push_back({{x(alea), y(alea)}, {x(alea), y(alea)}, l(alea)});
  for (const Cas& k : cas) {
    ContexteImage c(64, 48);
    Plume(c, StylePlume::Plein, k.largeur);
    c.DeplaceVers(k.a.x, k.a.y);
    c.LigneVers(k.b.x, k.b.y);
    // For an even width the disc's centre moves half a pixel up and left. Width 2 on row 5 is then
    // centred at 4.5 with radius 1, which takes rows 4 and 5.
    const double d = k.largeur % 2 == 0 ? -0.5 : 0, r = k.largeur / 2.0;
    const double vx = k.b.x - k.a.x, vy = k.b.y - k.a.y, v2 = vx * vx + vy * vy;
    int differences = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const double px = x - (k.a.x + d), py = y - (k.a.y + d);
        // The nearest point of the segment, as a fraction of its length. Clamping to 0 and 1 makes
        // the ends round; a segment of no length keeps 0, which avoids a division by zero and
        // leaves a plain disc.
        const double t = v2 > 0 ? std::clamp((px * vx + py * vy) / v2, 0.0, 1.0) : 0.0;
        const double ex = px - t * vx, ey = py - t * vy;
        // The edge itself is outside, and the small margin keeps rounding from letting it in. For
        // a dot of width 3 the corners are at 1.41, under 1.5, so all 9 pixels are drawn; for
        // width 4 they are at 2.12, over 2, and 12 of 16 remain.
        const bool dedans = ex * ex + ey * ey < r * r - 1e-9;
        // Counted in both directions, pixels missing and pixels too many, and reported once per
        // case instead of once per pixel.
        differences += dedans != (c.Pixel(x, y) == Noir);
      }
    EXPECT_EQ(differences, 0) << k.a.x << "," << k.a.y << " " << k.largeur;
  }
}

TEST(Lignes, PointsEnUnAppelCommeDesLignesDeLongueurNulle) {
  // Every width up to 12, points in and around the image, with and without a
  // clip rectangle and through a mapping that widens the pen.
  std::mt19937 alea(20261227);
  std::uniform_int_distribution<int> x(-10, 74), y(-10, 58);
  for (int largeur = 1; largeur <= 12; ++largeur)
    for (int variante = 0; variante < 3; ++variante) {
      std::vector<Point> points(40);
      for (Point& p : points) p = {x(alea), y(alea)};
      ContexteImage lot(64, 48), un(64, 48);
      // Both contexts need exactly the same state, or the comparison below would measure the setup
      // instead of the drawing.
      for (ContexteImage* c : {&lot, &un}) {
        Plume(*c, StylePlume::Plein, largeur, Rouge);
        if (variante == 1) {
          const Rect coupe{7, 5, 50, 40};
          c->FixeCoupe(&coupe);
        } else if (variante == 2) {
          c->FixeModeProjection(ModeProjection::Anisotrope);
          c->FixeEtendueFenetre(2, 2);
          // A scale of 3/2: even a pen of width 1 becomes wider than one device pixel.
          c->FixeEtendueVue(3, 3);
        }
      }
      lot.Points(points.data(), int(points.size()));
      for (const Point& p : points) {
        un.DeplaceVers(p.x, p.y);
        un.LigneVers(p.x, p.y);
      }
      EXPECT_EQ(lot.Image(), un.Image()) << largeur << " " << variante;
      // A thin pen draws no dots, which the equality alone would not tell from both images being
      // wrong. The third variant is left out because its pen is widened.
      if (largeur == 1 && variante != 2) EXPECT_EQ(Compte(lot, Rouge), 0);
    }
}

TEST(Bornes, CoordonneesExtremes) {
  ContexteImage c(20, 10);
  c.DeplaceVers(-2000000000, 5);
  // The distance is 4,000,000,000, more than a signed 32-bit number holds, and far too many steps
  // to walk pixel by pixel.
  c.LigneVers(2000000000, 5);  // drawn across the image, at once
  EXPECT_EQ(Rangee(c, 5, 0, 19), "####################");
  c.DeplaceVers(INT32_MIN, INT32_MIN);
  // From here on no pixel is checked, only that each call returns.
  c.LigneVers(INT32_MAX, INT32_MAX);
  c.Ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  const Point loin[] = {{INT32_MIN, 0}, {INT32_MAX, 3}, {0, INT32_MAX}};
  c.Polygone(loin, 3);
  c.FixeModeProjection(ModeProjection::Anisotrope);
  c.FixeOrigineFenetre(INT32_MIN, INT32_MAX);
  c.FixeEtendueFenetre(1, -1);
  // The mapping now multiplies a difference of up to 4294967295 by 2147483647, about 9.2e18, which
  // is just below the limit of a signed 64-bit number.
  c.FixeEtendueVue(INT32_MAX, INT32_MAX);
  DetruitObjet(c.Selectionne(CreePlume(StylePlume::Plein, INT32_MAX, Rouge)));
  c.DeplaceVers(INT32_MAX, INT32_MIN);
  c.LigneVers(0, 0);
  const Point extremes[] = {{INT32_MAX, INT32_MIN}, {0, 0}};
  c.Points(extremes, 2);
  c.EcritTexte(INT32_MAX, INT32_MAX, "x");
  // The source is the context's own image, and the size asked for goes far beyond both it and the
  // destination.
  c.CopieImage(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, c.Image(), 0, 0);
  SUCCEED();  // nothing hangs, overflows or crashes
}

TEST(Textes, LesGlyphesTamponnesDonnentCeQueQtDessine) {
  // Texts of random bytes in every face, at heights, weights and slants a
  // figure uses, transparent or opaque, placed across the image's edges and
  // a clip rectangle: pixel for pixel what Qt draws with the same call.
  std::mt19937 alea(20261227);
  // Control characters below 0x20 are left out; the positions go past both sides of an image 120
  // pixels wide.
  std::uniform_int_distribution<int> octet(0x20, 0xFF), longueur(1, 18), position(-30, 110);
  int cas = 0;
  for (const char* face : {"Courier New", "Arial", "Times New Roman", "Symbol", "System"})
    for (int hauteur : {7, 11, 15, 16, 22, 45})
      for (int graisse : {400, 700})
        for (uint8_t italique : {0, 1}) {
          DescriptionPolice d;
          d.hauteur = hauteur;
          d.nom = face;
          d.graisse = graisse;
          d.italique = italique;
          // The four tries are transparent, opaque, transparent with a clip, and opaque with the
          // special characters added.
          for (int essai = 0; essai < 4; ++essai) {
            std::string octets(size_t(longueur(alea)), ' ');
            for (char& c : octets) c = char(octet(alea));
            // The literal is cut in two because a hexadecimal escape takes every hex digit that
            // follows: joined, the "f" would become part of "\xA0".
            if (essai == 3) octets += "\xAD\xA0" "fi";  // soft hyphen, no-break space
            // Half the range for y, since the image is half as high as it is wide.
            const Point coin{position(alea), position(alea) / 2};
            const bool opaque = essai % 2 == 1;
            const Rect coupe{10, 5, 90, 45};

            ContexteImage c(120, 60);
            DetruitObjet(c.Selectionne(CreePolice(d)));
            c.FixeModeFond(opaque ? ModeFond::Opaque : ModeFond::Transparent);
            c.FixeCouleurFond(Rgb(200, 220, 0));
            c.FixeCouleurTexte(Rgb(10, 20, 200));
            if (essai == 2) c.FixeCoupe(&coupe);
            c.EcritTexte(coin.x, coin.y, octets);

            QImage attendue(120, 60, QImage::Format_RGB32);
            attendue.fill(Qt::white);
            Contexte::Ecriture e;
            // The face decides how the bytes are read, so the reference must make the same choice
            // as EcritTexte.
            e.texte = EstPoliceSymbole(d.nom) ? DepuisSymbole(octets) : DepuisCp1252(octets);
            e.police = d;
            e.couleur = Rgb(10, 20, 200);
            e.fondOpaque = opaque;
            e.fond = Rgb(200, 220, 0);
            {
              // The inner block ends the painter before the image is compared.
              QPainter p(&attendue);
              // QRect takes a width and a height where Rect holds right and bottom edges: 90 - 10
              // = 80 and 45 - 5 = 40.
              p.setClipRect(essai == 2 ? QRect(10, 5, 80, 40) : QRect(0, 0, 120, 60));
              PeintTexteQt(p, coin, e);
            }
            EXPECT_EQ(c.Image(), attendue) << face << " " << hauteur << " " << graisse << " " << int(italique) << " "
                                           << essai;
            ++cas;
          }
        }
  // 5 faces * 6 heights * 2 weights * 2 slants * 4 tries.
  EXPECT_EQ(cas, 480);

  // The faces a figure writes in are stamped (not laid out by Qt), in
  // the sizes the formula library uses.
  int tamponnees = 0, polices = 0;
  for (const char* face : {"Courier New", "Arial", "Times New Roman", "Symbol"})
    for (int hauteur : {11, 13, 15, 16, 22, 31, 45})
      for (int graisse : {400, 700}) {
        DescriptionPolice d;
        d.hauteur = hauteur;
        d.nom = face;
        d.graisse = graisse;
        // Adds 1 for each font that is stamped. Without this check the comparison above would also
        // succeed if every text were simply handed to Qt.
        tamponnees += TexteTamponne(d);
        ++polices;
      }
  EXPECT_EQ(tamponnees, polices);
  DescriptionPolice large;
  large.hauteur = 16;
  large.largeur = 5;
  large.nom = "Courier New";
  EXPECT_FALSE(TexteTamponne(large));  // scaled across: Qt draws it
}

TEST(Surfaces, RegleAlterneePixelParPixel) {
  // A pixel is filled when an odd number of edges cross its row, sampled at
  // its top, at or left of it (an edge counts from its upper end included to
  // its lower end excluded; a crossing at X covers the pixels from ceil(X)).
  // Random polygons, rectangles along the axes among them, across the edges
  // of the image and of a clip rectangle.
  std::mt19937 alea(20261227);
  // A value of 0 among 0 to 3 gives a rectangle, so about a quarter of the polygons have only
  // horizontal and vertical edges.
  std::uniform_int_distribution<int> coord(-15, 75), sommets(3, 12), genre(0, 3);
  for (int essai = 0; essai < 300; ++essai) {
    std::vector<Point> p;
    if (genre(alea) == 0) {
      const int g = coord(alea), h = coord(alea), d = coord(alea), b = coord(alea);
      // The two orders of the corners turn in opposite directions, which must not change the fill.
      p = essai % 2 ? std::vector<Point>{{g, h}, {d, h}, {d, b}, {g, b}} : std::vector<Point>{{g, h}, {g, b}, {d, b}, {d, h}};
    } else {
      p.resize(size_t(sommets(alea)));
      for (Point& s : p) s = {coord(alea), coord(alea)};
    }
    const bool coupe = essai % 3 == 0;
    const Rect r{5, 8, 50, 40};
    ContexteImage c(64, 48);
    c.Selectionne(ObjetStock(Stock::PlumeNulle));
    DetruitObjet(c.Selectionne(CreeBrossePleine(Rouge)));
    if (coupe) c.FixeCoupe(&r);
    c.Polygone(p.data(), int(p.size()));
    int differences = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        int croisements = 0;
        for (size_t i = 0; i < p.size(); ++i) {
          // The modulo joins the last point to the first: the polygon is closed without repeating
          // a point.
          Point a = p[i], b = p[(i + 1) % p.size()];
          if (a.y == b.y) continue;
          // With the upper end first the height is positive, so the inequality below can be
          // multiplied by it without turning round.
          if (a.y > b.y) std::swap(a, b);
          // The lower end is excluded so that a corner where the outline goes on downwards counts
          // once, not twice, which would flip the parity of the rest of the row.
          if (y < a.y || y >= b.y) continue;
          // ceil(X) <= x, with X = a.x + (y - a.y)(b.x - a.x) / (b.y - a.y), in integers
          const int64_t n = int64_t(a.x) * (b.y - a.y) + int64_t(y - a.y) * (b.x - a.x), d = b.y - a.y;
          // From (0,0) to (3,2), row 1 gives n = 3 and d = 2, a crossing at 1.5: x = 1 fails as 3
          // > 2, x = 2 passes as 3 <= 4. Integers keep a crossing that falls exactly on a pixel
          // from being rounded to the wrong side.
          croisements += n <= int64_t(x) * d;
        }
        // Outside the clip the expected answer is always "not filled", so paint that leaks past it
        // counts as a difference.
        const bool dans = !coupe || (x >= r.gauche && x < r.droite && y >= r.haut && y < r.bas);
        differences += (dans && croisements % 2 == 1) != (c.Pixel(x, y) == Rouge);
      }
    EXPECT_EQ(differences, 0) << essai;
  }
}
