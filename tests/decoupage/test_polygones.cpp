#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "display/decoupage.h"
#include "platform/contexte.h"

namespace kv {
namespace {

const RectEcran R{0, 0, 100, 50};

struct Resultat {
  int16_t code;
  std::vector<PointDessin> q;
};

Resultat Coupe(const std::vector<PointDessin>& p) {
  PolygoneCoupe q;
  int m = -1;
  bool sature = true;
  const int16_t code = CoupePolygoneRectangle(int(p.size()), p.data(), q, m, R, &sature);
  EXPECT_FALSE(sature);
  return {code, std::vector<PointDessin>(q.begin(), q.begin() + m)};
}

std::vector<PointDessin> Inverse(std::vector<PointDessin> p) { return {p.rbegin(), p.rend()}; }

TEST(CoupePolygoneRectangle, CasLimites) {
  struct Cas {
    const char* nom;
    std::vector<PointDessin> p;
    int16_t code;
    std::vector<PointDessin> q;
  };
  const std::vector<PointDessin> rondDroit = {{40, 10}, {60, -20}, {150, -20}, {150, 70}, {60, 70}, {40, 40}};
  const Cas cas[] = {
      {"dedans, bords compris", {{0, 0}, {100, 0}, {100, 50}, {20, 30}}, ToutVisible, {}},
      {"triangle autour de R", {{-100, -100}, {300, -100}, {50, 300}}, PartieVisible,
       {{0, 0}, {0, 50}, {100, 50}, {100, 0}}},
      {"triangle a cote", {{200, 0}, {300, 0}, {250, 50}}, RienVisible, {}},
      {"touche R en un point du bord", {{50, 0}, {40, -20}, {60, -20}}, RienVisible, {}},
      {"sort par le haut, contourne la droite, rentre par le bas", rondDroit, PartieVisible,
       {{40, 10}, {47, 0}, {100, 0}, {100, 50}, {47, 50}, {40, 40}}},
      {"le meme dans l'autre sens", Inverse(rondDroit), PartieVisible,
       {{40, 40}, {47, 50}, {100, 50}, {100, 0}, {47, 0}, {40, 10}}},
      {"sort et rentre par le haut", {{40, 10}, {45, -20}, {60, -20}, {55, 10}}, PartieVisible,
       {{40, 10}, {42, 0}, {57, 0}, {55, 10}}},
      {"arete traversante", {{-50, 25}, {150, 25}, {150, 100}, {-50, 100}}, PartieVisible,
       {{0, 25}, {100, 25}, {100, 50}, {0, 50}}},
      // Leaves through the top, goes once round R anticlockwise and comes back
      // through the top behind its exit: R is covered except for the channel.
      {"un tour complet autour de R",
       {{40, 25}, {40, -10}, {-20, -10}, {-20, 80}, {130, 80}, {130, -20}, {60, -20}, {60, 25}},
       PartieVisible,
       {{40, 25}, {40, 0}, {0, 0}, {0, 50}, {100, 50}, {100, 0}, {60, 0}, {60, 25}}},
  };
  for (const Cas& c : cas) {
    const Resultat r = Coupe(c.p);
    EXPECT_EQ(r.code, c.code) << c.nom;
    ASSERT_EQ(r.q.size(), c.q.size()) << c.nom;
    for (size_t i = 0; i < c.q.size(); ++i) {
      EXPECT_EQ(r.q[i].X, c.q[i].X) << c.nom << " #" << i;
      EXPECT_EQ(r.q[i].Y, c.q[i].Y) << c.nom << " #" << i;
    }
  }
}

TEST(CoupePolygoneRectangle, PolygoneDeQuaranteSommetsSansPerte) {
  // A 40-vertex star whose every edge crosses R keeps each of its points.
  std::vector<PointDessin> p;
  for (int k = 0; k < 40; ++k)
    p.push_back(k % 2 ? PointDessin{50, 25} : PointDessin{int16_t(-60 + 6 * k), int16_t(k % 4 ? 130 : -80)});
  const Resultat r = Coupe(p);
  EXPECT_EQ(r.code, PartieVisible);
  EXPECT_GE(r.q.size(), 60u);
}

TEST(PixelDansPolygone, RegleDesPixelsDeLaPlateforme) {
  // Covered pixels are those whose top-left corner lies inside, left and top
  // edges included: the square 0..4 covers pixels 0..3.
  const PointDessin carre[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_TRUE(PixelDansPolygone(0, 0, 4, carre));
  EXPECT_TRUE(PixelDansPolygone(3, 3, 4, carre));
  EXPECT_FALSE(PixelDansPolygone(4, 2, 4, carre));
  EXPECT_FALSE(PixelDansPolygone(2, 4, 4, carre));
  EXPECT_FALSE(PixelDansPolygone(-1, 2, 4, carre));
  // Even-odd: the centre of a pentagram is not covered.
  const PointDessin etoile[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  EXPECT_FALSE(PixelDansPolygone(50, 50, 5, etoile));
  EXPECT_TRUE(PixelDansPolygone(50, 10, 5, etoile));
}

TEST(PixelDansPolygone, CommeLeRemplissageDeLaPlateforme) {
  // Random polygons filled by an image context with the null pen: the
  // covered pixels are those the test says.
  std::mt19937 alea(6);
  std::uniform_int_distribution<int> c(-5, 44), nombre(3, 9);
  for (int cas = 0; cas < 200; ++cas) {
    kvp::ContexteImage image(40, 40);
    image.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNulle));
    const uintptr_t brosse = kvp::CreeBrossePleine(0);
    image.Selectionne(brosse);
    const int n = nombre(alea);
    std::vector<PointDessin> p;
    std::vector<kvp::Point> q;
    for (int i = 0; i < n; ++i) {
      p.push_back({int16_t(c(alea)), int16_t(c(alea))});
      q.push_back({p.back().X, p.back().Y});
    }
    image.Polygone(q.data(), n);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(image.Pixel(x, y) == 0, PixelDansPolygone(x, y, n, p.data()))
            << cas << " pixel " << x << "," << y;
    image.Selectionne(kvp::ObjetStock(kvp::Stock::BrosseBlanche));
    kvp::DetruitObjet(brosse);
  }
}

}  // namespace
}  // namespace kv
