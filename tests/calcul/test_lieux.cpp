// Loci: the chain recomputed for each position, joining and breaks, and the
// figure put back as it was.
#include <cmath>

#include "core/figure/codes.h"
#include "tests/calcul/essai.h"
#include "core/figure/acces.h"

namespace kv::essai {
namespace {

constexpr double Pi = 3.14159265358979323846;

// A free point on a circle of radius 2 about the origin and the midpoint of
// it and a fixed point (4, 0): the locus is a circle of radius 1 about (2, 0).
struct FigureLieu {
  Constructeur c;
  uint8_t o, fixe, cercle, pilote, milieu;
  FigureLieu() {
    o = c.Point(0, 0);
    fixe = c.Point(4, 0);
    cercle = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 2}});
    pilote = c.Ajoute({Code::PointSurCercle, {cercle}, {0, 0, 0.3, 0.1}});
    milieu = c.Ajoute({Code::Milieu, {fixe, pilote}});
  }
  uint8_t Lieu(uint8_t m, uint8_t p, double n, bool joint = true) {
    const uint8_t l = c.Ajoute({Code::Lieu, {m, p}, {n, 0}, 0, 1000});
    if (!joint) c.f().Objets[l].Style = 0;
    return l;
  }
};

double EcranX(const PointEcran& p) { return XPointEcran(p).d(); }
double EcranY(const PointEcran& p) { return YPointEcran(p).d(); }

TEST(Lieux, CercleFermeEtFigureRemise) {
  FigureLieu l;
  const uint8_t lieu = l.Lieu(l.milieu, l.pilote, 61);
  l.c.CalculeTout();
  const double x = l.c.S(l.milieu, 1), y = l.c.S(l.milieu, 2);
  l.c.Calcule(lieu);
  ASSERT_TRUE(l.c.Valide(lieu));
  EXPECT_EQ(l.c.S(lieu, 2), 61);  // the first and last positions coincide
  for (int k = 1; k <= 61; ++k) {
    const double t = (k - 1) * 2 * Pi / 60;
    const PointEcran& p = l.c.Ecran(lieu, k);
    EXPECT_NEAR(EcranX(p), 250 + 20 * (2 + std::cos(t)), 0.2) << k;
    EXPECT_NEAR(EcranY(p), 150 - 20 * std::sin(t), 0.2) << k;
    EXPECT_EQ(PointEcranSignale(p), k == 1) << k;
  }
  // The pilot and M are back where they were.
  EXPECT_EQ(l.c.S(l.pilote, 3), Reel(0.3).d());
  EXPECT_EQ(l.c.S(l.milieu, 1), x);
  EXPECT_EQ(l.c.S(l.milieu, 2), y);
}

TEST(Lieux, NeDepassePasSonRun) {
  FigureLieu l;
  const uint8_t lieu = l.c.Ajoute({Code::Lieu, {l.milieu, l.pilote}, {61, 0}, 0, 10});
  const uint8_t apres = l.c.Ajoute({Code::Polygone, {l.o}, {}, 0, 1});
  l.c.CalculeTout();
  EXPECT_EQ(l.c.S(lieu, 2), 10);
  EXPECT_EQ(l.c.Ecran(apres, 1).X, 250);  // the next run is untouched
  EXPECT_EQ(l.c.Ecran(apres, 1).Y, 150);
}

TEST(Lieux, CoupureOuLIntersectionDisparait) {
  // M: intersection of the vertical line through the pilot (on a segment)
  // with a circle; it exists only for part of the run.
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(-3, 0), b = c.Point(3, 0), h = c.Point(0, 1);
  const uint8_t cercle = c.Ajoute({Code::CercleRayon, {o}, {0, 0, 0, 1}});
  const uint8_t pilote = c.Ajoute({Code::PointSurSegment, {a, b}, {0, 0, 0, 0.1}});
  const uint8_t perp = c.Ajoute({Code::Parallele, {o, h, pilote}});
  const uint8_t m = c.Ajoute({Code::IntersectionDroiteCercle, {perp, 0, cercle}, {}, 1u << 4});
  const uint8_t lieu = c.Ajoute({Code::Lieu, {m, pilote}, {61, 0}, 0, 1000});
  c.f().Objets[lieu].Style = StyleNomCache;
  c.CalculeTout();
  ASSERT_TRUE(c.Valide(lieu)) << c.Motif(lieu);
  // Defined for x in [-1, 1]: the 21 positions t = 20/60 ... 40/60.
  const int n = int(c.S(lieu, 2));
  EXPECT_GE(n, 19);
  EXPECT_LE(n, 21);
  EXPECT_TRUE(PointEcranSignale(c.Ecran(lieu, 1)));
  for (int k = 2; k <= n; ++k) EXPECT_FALSE(PointEcranSignale(c.Ecran(lieu, k))) << k;
  // M is back to its state at the pilot's own position (no intersection).
  EXPECT_FALSE(c.Valide(m));
}

TEST(Lieux, Refus) {
  FigureLieu l;
  const uint8_t autre = l.c.Point(1, 1);
  struct Cas {
    uint8_t m;
    double n;
    uint16_t motif;
  } cas[] = {
      {autre, 10, 455},        // does not depend on the pilot
      {l.milieu, 1, 435},
      {l.milieu, 1001, 435},
      {l.milieu, 2.5, 435},
  };
  for (const Cas& k : cas) {
    const uint8_t lieu = l.Lieu(k.m, l.pilote, k.n);
    l.c.CalculeTout();
    EXPECT_EQ(l.c.Motif(lieu), k.motif) << k.n;
  }
  // A not valid pilot: 456 when M is not valid either, else 421.
  const uint8_t lieu = l.Lieu(l.milieu, l.pilote, 10);
  l.c.CalculeTout();
  l.c.f().Objets[l.pilote].NonValide = 1;
  l.c.Calcule(lieu);
  EXPECT_EQ(l.c.Motif(lieu), 421);
  l.c.f().Objets[l.milieu].NonValide = 1;
  l.c.Calcule(lieu);
  EXPECT_EQ(l.c.Motif(lieu), 456);
}

TEST(Lieux, DeuxPositionsEtPointsSepares) {
  FigureLieu l;
  const uint8_t deux = l.Lieu(l.milieu, l.pilote, 2);
  const uint8_t separes = l.Lieu(l.milieu, l.pilote, 5, false);
  l.c.CalculeTout();
  ASSERT_TRUE(l.c.Valide(deux));
  EXPECT_EQ(l.c.S(deux, 2), 2);  // t = 0 and t = 2 pi: the same place
  EXPECT_NEAR(EcranX(l.c.Ecran(deux, 2)), 310, 0.2);
  EXPECT_EQ(l.c.S(separes, 2), 5);
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(PointEcranSignale(l.c.Ecran(separes, k)), k == 1) << k;
}

TEST(Lieux, RemetLesMotifsDeNonValidite) {
  // At the pilot's own position the line (o, pilot) is not defined, so M gets
  // 421; everywhere else the line misses the circle and M gets 430.
  Constructeur c;
  const uint8_t o = c.Point(0, 0), a = c.Point(-3, 0), b = c.Point(3, 0), haut = c.Point(0, 2);
  const uint8_t pilote = c.Ajoute({Code::PointSurSegment, {a, b}, {0, 0, 0.5, 0.1}});
  const uint8_t droite = c.Ajoute({Code::Droite, {o, pilote}});
  const uint8_t cercle = c.Ajoute({Code::CercleRayon, {haut}, {0, 0, 0, 1}});
  const uint8_t m = c.Ajoute({Code::IntersectionDroiteCercle, {droite, 0, cercle}});
  const uint8_t lieu = c.Ajoute({Code::Lieu, {m, pilote}, {11, 0}, 0, 1000});
  c.CalculeTout();
  ASSERT_EQ(c.Motif(droite), 438);
  ASSERT_EQ(c.Motif(m), 421);
  EXPECT_EQ(c.Motif(lieu), 426);  // no position at all
  EXPECT_FALSE(c.Valide(m));
  EXPECT_EQ(c.Motif(m), 421);
  EXPECT_EQ(c.Motif(droite), 438);
  EXPECT_FALSE(c.Valide(droite));
}

TEST(Lieux, Cache) {
  FigureLieu l;
  const uint8_t lieu = l.Lieu(l.milieu, l.pilote, 9);
  l.c.CalculeTout();
  const PointEcran avant = l.c.Ecran(lieu, 3);
  l.c.f().Objets[lieu].Style |= StyleCache;
  l.c.Pose(l.fixe, 1, 6);
  l.c.CalculeTout();
  EXPECT_TRUE(l.c.Valide(lieu));
  EXPECT_EQ(l.c.Ecran(lieu, 3).X, avant.X);
}

TEST(Lieux, ChaineDuLieu) {
  FigureLieu l;
  const uint8_t ailleurs =
      l.c.Ajoute({Code::Milieu, {l.o, l.pilote}});  // depends on the pilot, not on the way to M
  const uint8_t m = l.c.Ajoute({Code::Milieu, {l.milieu, l.fixe}});
  bool independant = true;
  ChaineLieu chaine;
  ChaineDuLieu(l.c.f(), l.pilote, m, independant, chaine);
  EXPECT_FALSE(independant);
  ASSERT_EQ(chaine.nombre, 2);
  EXPECT_EQ(chaine.objets[0], l.milieu);
  EXPECT_EQ(chaine.objets[1], m);
  (void)ailleurs;
}

}  // namespace
}  // namespace kv::essai
