// Drawing on the image context: what a repaint of a figure costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/contexte.h"

using namespace kvp;

namespace {

std::vector<Point> Courbe(int n) {
  std::vector<Point> p;
  for (int i = 0; i < n; ++i) {
    const double t = 6.283185307179586 * i / n;
    p.push_back({int(400 + 300 * std::cos(t)), int(250 + 200 * std::sin(3 * t))});
  }
  return p;
}

void LignesLongues(benchmark::State& etat) {
  ContexteImage c(800, 500);
  DetruitObjet(c.Selectionne(CreePlume(StylePlume::Plein, int(etat.range(0)), Rgb(0, 0, 255))));
  for (auto _ : etat) {
    for (int i = 0; i < 20; ++i) {
      c.DeplaceVers(0, i * 25);
      c.LigneVers(799, 499 - i * 25);
    }
  }
}
BENCHMARK(LignesLongues)->Arg(1)->Arg(2)->Arg(4);

void CourbeDeMillePoints(benchmark::State& etat) {
  ContexteImage c(800, 500);
  DetruitObjet(c.Selectionne(CreePlume(StylePlume::Plein, int(etat.range(0)), Rgb(255, 0, 0))));
  const std::vector<Point> p = Courbe(1000);
  for (auto _ : etat) c.LignePolygonale(p.data(), int(p.size()));
}
BENCHMARK(CourbeDeMillePoints)->Arg(1)->Arg(2);

void SurfacesHachurees(benchmark::State& etat) {
  ContexteImage c(800, 500);
  DetruitObjet(c.Selectionne(CreeBrosseHachuree(Hachure::CroiseeDiagonale, Rgb(0, 128, 0))));
  const std::vector<Point> p = Courbe(200);
  for (auto _ : etat) {
    c.Polygone(p.data(), int(p.size()));
    c.Ellipse(100, 50, 700, 450);
  }
}
BENCHMARK(SurfacesHachurees);

void Textes(benchmark::State& etat) {
  ContexteImage c(800, 500);
  DescriptionPolice d;
  d.hauteur = 16;
  d.nom = "Courier New";
  DetruitObjet(c.Selectionne(CreePolice(d)));
  c.FixeModeFond(ModeFond::Transparent);
  for (auto _ : etat)
    for (int i = 0; i < 30; ++i) c.EcritTexte(10, i * 16, "A1 = 3,1416 cm");
}
BENCHMARK(Textes);

}  // namespace

// A figure's shapes as the engine paints them: a pen and a brush made and
// deleted for every object, point marks, segments, a filled polygon, arcs.
void FormesDUneFigure(benchmark::State& etat) {
  ContexteImage c(800, 600);
  const std::vector<Point> courbe = Courbe(200);
  const int largeur = int(etat.range(0));
  for (auto _ : etat) {
    for (int i = 0; i < 100; ++i) {
      const int x = 20 + 7 * i, y = 30 + 5 * i;
      const uintptr_t p0 = c.Selectionne(CreePlume(StylePlume::Plein, largeur, Rgb(i, 0, 0)));
      const uintptr_t b0 = c.Selectionne(CreeBrossePleine(Rgb(0, i, 0)));
      c.Rectangle(x - 2, y - 2, x + 3, y + 3);
      c.DeplaceVers(x, y);
      c.LigneVers(x + 150, y - 90);
      if (i % 10 == 0) c.Ellipse(x - 40, y - 40, x + 40, y + 40);
      DetruitObjet(c.Selectionne(p0));
      DetruitObjet(c.Selectionne(b0));
    }
    c.Polygone(courbe.data(), int(courbe.size()));
  }
}
BENCHMARK(FormesDUneFigure)->Arg(0)->Arg(2);

// The off-screen bitmap copied onto a window's surface, pixel for pixel: an
// RGB32 bitmap row by row; another format goes through QPainter.
void CopieDeLImage(benchmark::State& etat) {
  ContexteImage fenetre(800, 600);
  QImage image(800, 600, etat.range(0) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::gray);
  for (auto _ : etat) fenetre.CopieImage(0, 0, 800, 600, image, 0, 0);
}
BENCHMARK(CopieDeLImage)->Arg(1)->Arg(0);

// The marks of a trace, tens of thousands a paint: small squares, discs
// and the round dot of a thick zero-length line.
void Marques(benchmark::State& etat) {
  ContexteImage c(800, 600);
  const int genre = int(etat.range(0));
  DetruitObjet(c.Selectionne(CreePlume(StylePlume::Plein, genre == 2 ? 5 : 0, Rgb(200, 0, 0))));
  DetruitObjet(c.Selectionne(CreeBrossePleine(Rgb(200, 0, 0))));
  int i = 0;
  for (auto _ : etat) {
    const int x = 10 + (i * 37) % 780, y = 10 + (i * 53) % 580;
    ++i;
    if (genre == 0) c.Rectangle(x - 2, y - 2, x + 3, y + 3);
    if (genre == 1) c.Ellipse(x - 3, y - 3, x + 4, y + 4);
    if (genre == 2) {
      c.DeplaceVers(x, y);
      c.LigneVers(x, y);
    }
  }
}
BENCHMARK(Marques)->Arg(0)->Arg(1)->Arg(2);
