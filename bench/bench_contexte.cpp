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
