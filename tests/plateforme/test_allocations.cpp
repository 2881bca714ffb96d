// A repaint draws on the image context without allocating, once the
// context has drawn the same shapes and texts before: every heap allocation
// of the process is counted here.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/application.h"
#include "platform/contexte.h"
#include "platform/fenetres.h"
#include "tests/commun/compteur_allocations.h"

using kv::test::AllocationsComptees;

using namespace kvp;

namespace {

// Every shape of a figure's repaint, each with a pen (and brush) of its own,
// created and deleted as the engine's painter does.
void Scene(Contexte& c, const std::vector<Point>& courbe) {
  const auto avec = [&](uintptr_t plume, uintptr_t brosse, auto&& dessin) {
    const uintptr_t p0 = c.Selectionne(plume), b0 = c.Selectionne(brosse);
    dessin();
    DetruitObjet(c.Selectionne(p0));
    DetruitObjet(c.Selectionne(b0));
  };
  for (int i = 0; i < 40; ++i) {
    const int x = 10 + 9 * i, y = 20 + 5 * i;
    avec(CreePlume(StylePlume::Plein, i % 4, Rgb(i, 0, 0)), CreeBrossePleine(Rgb(0, i, 0)), [&] {
      c.Rectangle(x - 2, y - 2, x + 3, y + 3);  // a point's mark
      c.Ellipse(x - 3, y - 3, x + 4, y + 4);
    });
    avec(CreePlume(i % 2 ? StylePlume::Pointille : StylePlume::Plein, 0, Rgb(0, 0, i)), ObjetStock(Stock::BrosseNulle),
         [&] {
           c.DeplaceVers(x, y);
           c.LigneVers(x + 60, y - 30);
           c.LigneVers(x + 60, y - 30);  // zero length
           c.DeplaceVers(-5000, y);
           c.LigneVers(90000, y + 7);  // far outside the image
         });
  }
  avec(CreePlume(StylePlume::Plein, 2, Rgb(9, 9, 9)), CreeBrosseHachuree(Hachure::Croisee, Rgb(0, 0, 200)), [&] {
    c.Polygone(courbe.data(), 40);
    c.LignePolygonale(courbe.data(), int(courbe.size()));
    c.Arc(50, 50, 250, 200, 250, 125, 50, 125);
    c.Secteur(60, 60, 160, 160, 160, 110, 110, 60);
    c.Corde(60, 60, 160, 160, 160, 110, 110, 60);
    c.RectangleArrondi(200, 100, 300, 180, 20, 20);
    c.FixePixel(3, 3, Rgb(1, 1, 1));
  });
  avec(CreePlume(StylePlume::Plein, 3, Rgb(9, 0, 9)), ObjetStock(Stock::BrosseNulle),
       [&] { c.Points(courbe.data(), int(courbe.size())); });  // a trace ring's marks
  // Names and values, in the fonts a figure writes in.
  for (const char* face : {"Courier New", "Times New Roman", "Symbol"}) {
    DescriptionPolice d;
    d.hauteur = 15;
    d.nom = face;
    const uintptr_t f0 = c.Selectionne(CreePolice(d));
    c.FixeModeFond(ModeFond::Transparent);
    c.EcritTexte(30, 40, "A1");
    c.FixeModeFond(ModeFond::Opaque);
    c.EcritTexte(-5, 250, "AB = 3,1416 cm été (long enough to pass any short-string buffer)");
    DetruitObjet(c.Selectionne(f0));
  }
  const Rect coupe{0, 0, 380, 290};
  c.FixeCoupe(&coupe);
  c.FixeCoupe(nullptr);
}

std::vector<Point> Courbe() {
  std::vector<Point> p;
  for (int i = 0; i < 1000; ++i) {
    const double t = 6.283185307179586 * i / 1000;
    p.push_back({int(200 + 150 * std::cos(t)), int(150 + 120 * std::sin(3 * t))});
  }
  return p;
}

}  // namespace

TEST(Allocations, UnRepeintNAllouePlusRien) {
  AssureApplication();
  const std::vector<Point> courbe = Courbe();
  ContexteImage c(400, 300);
  Scene(c, courbe);  // the context's buffers and the free pens get their size
  const long avant = AllocationsComptees;
  Scene(c, courbe);
  EXPECT_EQ(AllocationsComptees - avant, 0);
}

TEST(Allocations, LaCopieDeLImageSurLaFenetreNAllouePas) {
  AssureApplication();
  FenetreEnregistreuse f;
  FixeTailleClient(f.Poignee(), 400, 300);
  ContexteImage image(400, 300);
  const std::vector<Point> courbe = Courbe();
  Scene(image, courbe);
  ContexteFenetre fenetre(f.Poignee());
  fenetre.CopieImage(0, 0, 400, 300, image.Image(), 0, 0);
  const long avant = AllocationsComptees;
  fenetre.CopieImage(0, 0, 400, 300, image.Image(), 0, 0);
  fenetre.CopieImage(-10, 20, 400, 300, image.Image(), 5, 0);  // partly outside
  EXPECT_EQ(AllocationsComptees - avant, 0);
  EXPECT_EQ(fenetre.Pixel(3, 3), Rgb(1, 1, 1));
  EXPECT_EQ(fenetre.Image().pixel(0, 20), image.Image().pixel(15, 0));
}
