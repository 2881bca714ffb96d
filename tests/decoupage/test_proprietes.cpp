// Properties of the clippers over random cases (fixed seeds): what they keep
// lies in the clip rectangle and on the shape, and covers the shape's part
// inside the rectangle, within the pixel of tolerance rounding allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "display/decoupage.h"

namespace kv {
namespace {

constexpr int NombreCas = 100000;
constexpr double DeuxPi = 2 * std::numbers::pi;

class Alea {
 public:
  explicit Alea(uint32_t graine) : g_(graine) {}
  int Entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g_); }
  double Reel(double a, double b) { return std::uniform_real_distribution<double>(a, b)(g_); }
  bool Chance(double p) { return Reel(0, 1) < p; }

 private:
  std::mt19937 g_;
};

struct Pt {
  double x, y;
};

double DistanceSegment(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}
double DistanceDroite(Pt p, Pt a, Pt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::hypot(dx, dy);
}

// ---- World segments ---------------------------------------------------------

TEST(ProprietesDecoupage, SegmentsDuMonde) {
  Alea alea(1);
  for (int cas = 0; cas < NombreCas; ++cas) {
    const double x0 = alea.Reel(-100, 100), y0 = alea.Reel(-100, 100);
    const double xmin = Reel(x0).d(), xmax = Reel(x0 + alea.Reel(0.01, 200)).d();
    const double ymin = Reel(y0).d(), ymax = Reel(y0 + alea.Reel(0.01, 200)).d();
    const auto coordonnee = [&](double bas, double haut) {
      if (alea.Chance(0.1)) return bas;
      if (alea.Chance(0.1)) return haut;
      return Reel(alea.Reel(bas - 200, haut + 200)).d();
    };
    Pt a{coordonnee(xmin, xmax), coordonnee(ymin, ymax)};
    Pt b{coordonnee(xmin, xmax), coordonnee(ymin, ymax)};
    if (alea.Chance(0.1)) b.x = a.x;
    if (alea.Chance(0.1)) b.y = a.y;
    Reel ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const bool visible = CoupeSegmentMonde(Reel(xmin), Reel(xmax), Reel(ymin), Reel(ymax), ax, ay, bx, by);
    const double eps = 1e-6;
    const Pt ca{ax.d(), ay.d()}, cb{bx.d(), by.d()};
    const bool point = a.x == b.x && a.y == b.y;
    if (visible) {
      for (const Pt& c : {ca, cb}) {
        ASSERT_TRUE(xmin - eps <= c.x && c.x <= xmax + eps && ymin - eps <= c.y && c.y <= ymax + eps) << cas;
        if (!point) {
          ASSERT_LE(DistanceSegment(c, a, b), eps) << cas;
        }
      }
    }
    // Every point of the segment inside the rectangle is kept.
    for (int i = 0; i <= 16; ++i) {
      const double t = i / 16.0;
      const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (!(xmin + eps < p.x && p.x < xmax - eps && ymin + eps < p.y && p.y < ymax - eps)) continue;
      ASSERT_TRUE(visible) << cas;
      ASSERT_LE(DistanceSegment(p, ca, cb), eps) << cas;
    }
  }
}

// ---- Device segments ------------------------------------------------------------

RectEcran RectangleAuHasard(Alea& alea, int ecart, int taille) {
  RectEcran R;
  R.Gauche = int16_t(alea.Entier(-ecart, ecart));
  R.Haut = int16_t(alea.Entier(-ecart, ecart));
  R.Droite = int16_t(R.Gauche + alea.Entier(1, taille));
  R.Bas = int16_t(R.Haut + alea.Entier(1, taille));
  return R;
}

// A coordinate around [bas, haut], on its ends now and then.
int16_t Autour(Alea& alea, int bas, int haut, int marge) {
  if (alea.Chance(0.1)) return int16_t(bas);
  if (alea.Chance(0.1)) return int16_t(haut);
  return int16_t(alea.Entier(bas - marge, haut + marge));
}

bool Dedans(Pt p, const RectEcran& R, double marge) {
  return R.Gauche + marge < p.x && p.x < R.Droite - marge && R.Haut + marge < p.y && p.y < R.Bas - marge;
}

// A cut on an edge's line as the six-byte reals give it: from (x, y) along
// (dx, dy), rounded halves away from zero.
int16_t CoupeReelle(int x, int y, int dx, int dy, int ligne) {
  return int16_t(Arrondi(Reel(x) + Reel(ligne - y) * Reel(dx) / Reel(dy)).d());
}

// A moved end (cx, cy) lies where the Reel formula puts the cut on one of
// the edges it lies on, computed from the original end 'depuis'.
bool CoupeConforme(int cx, int cy, int xd, int yd, int dx, int dy, const RectEcran& R) {
  bool conforme = false;
  for (const int ligne : {int(R.Haut), int(R.Bas)})
    if (cy == ligne && dy != 0) conforme = conforme || CoupeReelle(xd, yd, dx, dy, ligne) == cx;
  for (const int colonne : {int(R.Gauche), int(R.Droite)})
    if (cx == colonne && dx != 0) conforme = conforme || CoupeReelle(yd, xd, dy, dx, colonne) == cy;
  return conforme || dx == 0 || dy == 0;
}

TEST(ProprietesDecoupage, SegmentsEnPixels) {
  Alea alea(2);
  for (int cas = 0; cas < NombreCas; ++cas) {
    const RectEcran R = RectangleAuHasard(alea, 100, 200);
    int16_t x1 = Autour(alea, R.Gauche, R.Droite, 300), y1 = Autour(alea, R.Haut, R.Bas, 300);
    int16_t x2 = Autour(alea, R.Gauche, R.Droite, 300), y2 = Autour(alea, R.Haut, R.Bas, 300);
    if (alea.Chance(0.1)) x2 = x1;
    if (alea.Chance(0.1)) y2 = y1;
    const Pt a{double(x1), double(y1)}, b{double(x2), double(y2)};
    const int16_t r = CoupeSegmentRectangle(x1, y1, x2, y2, R);
    const Pt ca{double(x1), double(y1)}, cb{double(x2), double(y2)};
    if (r == ToutVisible) {
      ASSERT_TRUE(ca.x == a.x && ca.y == a.y && cb.x == b.x && cb.y == b.y) << cas;
      ASSERT_TRUE(PointDansRectangle(x1, y1, R) && PointDansRectangle(x2, y2, R)) << cas;
    }
    if (r == PartieVisible) {
      for (const Pt& c : {ca, cb}) {
        ASSERT_TRUE(PointDansRectangle(int(c.x), int(c.y), R)) << cas;
        ASSERT_LE(DistanceDroite(c, a, b), 1.0) << cas;
        ASSERT_LE(DistanceSegment(c, a, b), 1.0) << cas;
      }
      // Cuts are computed from the first end when both ends were outside,
      // else from the inside end.
      const bool dedansA = PointDansRectangle(int(a.x), int(a.y), R);
      const bool dedansB = PointDansRectangle(int(b.x), int(b.y), R);
      const Pt depuis = dedansB && !dedansA ? b : a;
      const int dx = int(b.x - a.x), dy = int(b.y - a.y);
      if (!dedansA) {
        ASSERT_TRUE(CoupeConforme(x1, y1, int(depuis.x), int(depuis.y), dx, dy, R)) << cas;
      }
      if (!dedansB) {
        ASSERT_TRUE(CoupeConforme(x2, y2, int(depuis.x), int(depuis.y), dx, dy, R)) << cas;
      }
    }
    for (int i = 0; i <= 16; ++i) {
      const double t = i / 16.0;
      const Pt p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (!Dedans(p, R, 1.0)) continue;
      ASSERT_NE(r, RienVisible) << cas;
      ASSERT_LE(DistanceSegment(p, ca, cb), 1.0) << cas;
    }
  }
}

// ---- Polygons -----------------------------------------------------------------

TEST(ProprietesDecoupage, PolygonesEnPixels) {
  Alea alea(3);
  PointDessin P[40];
  PolygoneCoupe Q;
  for (int cas = 0; cas < NombreCas; ++cas) {
    const RectEcran R = RectangleAuHasard(alea, 20, 40);
    const int n = alea.Chance(0.9) ? alea.Entier(3, 10) : alea.Entier(11, 40);
    for (int i = 0; i < n; ++i)
      P[i] = {Autour(alea, R.Gauche, R.Droite, 30), Autour(alea, R.Haut, R.Bas, 30)};
    int m = 0;
    bool sature = true;
    const int16_t r = CoupePolygoneRectangle(n, P, Q, m, R, &sature);
    ASSERT_FALSE(sature) << cas;
    if (r == ToutVisible) {
      ASSERT_EQ(m, 0);
      for (int i = 0; i < n; ++i) ASSERT_TRUE(PointDansRectangle(P[i].X, P[i].Y, R)) << cas;
      continue;
    }
    if (R.Droite - R.Gauche < 4 || R.Bas - R.Haut < 4) continue;
    // Pixels more than 1 pixel from R's border and from P's edges.
    for (int e = 0; e < 16; ++e) {
      const int x = alea.Entier(R.Gauche + 2, R.Droite - 2), y = alea.Entier(R.Haut + 2, R.Bas - 2);
      bool pres = false;
      for (int i = 0; i < n && !pres; ++i) {
        const PointDessin u = P[i], v = P[(i + 1) % n];
        pres = DistanceSegment({double(x), double(y)}, {double(u.X), double(u.Y)}, {double(v.X), double(v.Y)}) <= 1.0;
      }
      if (pres) continue;
      const bool attendu = PixelDansPolygone(x, y, n, P);
      const bool obtenu = r == PartieVisible && PixelDansPolygone(x, y, m, Q.data());
      ASSERT_EQ(obtenu, attendu) << cas << " pixel " << x << "," << y;
    }
  }
}

// ---- Circles, arcs, sectors ---------------------------------------------------------

// The circle of a box as the clipper takes it, and screen angles
// (anticlockwise on the screen) around its centre.
struct Cercle {
  double cx, cy, r;
  explicit Cercle(const RectEcran& B)
      : cx((B.Gauche + B.Droite) / 2.0), cy((B.Haut + B.Bas) / 2.0), r((B.Droite + 1.5 - B.Gauche) / 2) {}
  double Angle(Pt p) const { return std::atan2(-(p.y - cy), p.x - cx); }
  Pt Point(double t) const { return {cx + r * std::cos(t), cy - r * std::sin(t)}; }
};

// Anticlockwise sweep from angle a to angle b, in [0, 2 pi).
double Balayage(double a, double b) { return std::fmod(std::fmod(b - a, DeuxPi) + 2 * DeuxPi, DeuxPi); }

struct Morceau {
  Pt debut, fin;
};

Morceau MorceauDe(const ArcsVisibles& a, int k) {
  return {{double(a.XDebutMorceau[k]), double(a.YDebutMorceau[k])},
          {double(a.XFinMorceau[k]), double(a.YFinMorceau[k])}};
}

// The angle t lies on piece k, its span widened (marge > 0) or narrowed.
bool SurMorceau(const ArcsVisibles& a, const Cercle& c, int k, double t, double marge) {
  const Morceau m = MorceauDe(a, k);
  const double t0 = c.Angle(m.debut);
  double etendue = Balayage(t0, c.Angle(m.fin));
  if (etendue == 0) etendue = DeuxPi;
  return Balayage(t0 - marge, t) <= etendue + 2 * marge;
}

// Between piece k and its chord. As for the drawing call, the piece's ends
// give directions: the chord joins the circle's points in those directions.
bool DansCorde(const ArcsVisibles& a, const Cercle& c, int k, Pt p) {
  if (std::hypot(p.x - c.cx, p.y - c.cy) >= c.r) return false;
  const Morceau m = MorceauDe(a, k);
  const double t0 = c.Angle(m.debut);
  const double etendue = Balayage(t0, c.Angle(m.fin));
  if (etendue == 0) return true;
  const Pt s = c.Point(t0), f = c.Point(t0 + etendue);
  // The arc's side of the chord: away from the centre for a short piece,
  // the centre's side for a long one, the side of its middle in between.
  const Pt milieu = c.Point(t0 + etendue / 2), centre{c.cx, c.cy};
  const Pt reference = etendue < DeuxPi / 4 || etendue > 3 * DeuxPi / 4 ? centre : milieu;
  const double dx = f.x - s.x, dy = f.y - s.y;
  const double cote = dx * (p.y - s.y) - dy * (p.x - s.x);
  double coteArc = dx * (reference.y - s.y) - dy * (reference.x - s.x);
  if (etendue < DeuxPi / 4) coteArc = -coteArc;
  return (cote > 0) == (coteArc > 0);
}

bool PresDUneCorde(const ArcsVisibles& a, const Cercle& c, Pt p, double marge) {
  for (int k = 0; k < a.NombreMorceaux; ++k) {
    const Morceau m = MorceauDe(a, k);
    const Pt s = c.Point(c.Angle(m.debut)), f = c.Point(c.Angle(m.fin));
    if (DistanceSegment(p, m.debut, m.fin) <= marge || DistanceSegment(p, s, f) <= marge) return true;
  }
  return false;
}

// What the painter fills: the chords of the pieces and the polygon.
bool Rempli(const ArcsVisibles& a, const Cercle& c, Pt p) {
  for (int k = 0; k < a.NombreMorceaux; ++k)
    if (DansCorde(a, c, k, p)) return true;
  return a.NombreSommets > 2 && PixelDansPolygone(int(p.x), int(p.y), a.NombreSommets, a.Polygone);
}

// Boxes of circles are square within a pixel.
RectEcran BoiteAuHasard(Alea& alea, const RectEcran& R) {
  RectEcran B;
  const int largeur = alea.Chance(0.05) ? alea.Entier(0, 3) : alea.Entier(0, 160);
  const int hauteur = std::max(largeur + alea.Entier(-1, 1), 0);
  B.Gauche = int16_t(alea.Entier(R.Gauche - largeur - 20, R.Droite + 20));
  B.Haut = int16_t(alea.Entier(R.Haut - hauteur - 20, R.Bas + 20));
  B.Droite = int16_t(B.Gauche + largeur);
  B.Bas = int16_t(B.Haut + hauteur);
  return B;
}

std::string Decrit(const ArcsVisibles& a) {
  std::ostringstream s;
  s << "R " << a.Coupe.Gauche << "," << a.Coupe.Haut << "," << a.Coupe.Droite << "," << a.Coupe.Bas
    << " boite " << a.Boite.Gauche << "," << a.Boite.Haut << "," << a.Boite.Droite << "," << a.Boite.Bas
    << " rempli " << int(a.Rempli) << " arc " << int(a.EstArc) << " " << a.XDebut << "," << a.YDebut
    << " -> " << a.XFin << "," << a.YFin << " | rien " << int(a.RienDeVisible) << " entier "
    << int(a.Entier) << " morceaux";
  for (int k = 0; k < a.NombreMorceaux; ++k)
    s << " (" << a.XDebutMorceau[k] << "," << a.YDebutMorceau[k] << ")->(" << a.XFinMorceau[k] << ","
      << a.YFinMorceau[k] << ")";
  s << " polygone";
  for (int k = 0; k < a.NombreSommets; ++k) s << " " << a.Polygone[k].X << "," << a.Polygone[k].Y;
  return s.str();
}

constexpr double Marge = 1.5;  // a pixel of tolerance and half a pixel of rounding

// The pieces of an unfilled circle or arc, at random points of the circle:
// a point in R and in the arc (narrowed) lies on a piece (widened); a point
// well outside R or outside the arc (widened) lies on none (narrowed).
template <typename DansArc>
::testing::AssertionResult MorceauxCouvrent(Alea& alea, const ArcsVisibles& a, const Cercle& c,
                                            DansArc dansArc) {
  const RectEcran& R = a.Coupe;
  for (int e = 0; e < 32; ++e) {
    const double t = alea.Reel(0, DeuxPi), marge = Marge / c.r;
    const Pt p = c.Point(t);
    bool porte = false, porteLarge = false;
    for (int k = 0; k < a.NombreMorceaux; ++k) {
      porte = porte || SurMorceau(a, c, k, t, -marge);
      porteLarge = porteLarge || SurMorceau(a, c, k, t, marge);
    }
    const bool loin = p.x < R.Gauche - Marge || p.x > R.Droite + Marge || p.y < R.Haut - Marge ||
                      p.y > R.Bas + Marge;
    if ((Dedans(p, R, Marge) && dansArc(t, -marge) && !a.Entier && !porteLarge) ||
        ((loin || !dansArc(t, marge)) && porte) || (a.Entier && loin && dansArc(t, marge)))
      return ::testing::AssertionFailure() << "angle " << t << " " << Decrit(a);
  }
  return ::testing::AssertionSuccess();
}

// The filling of a disc or sector, at random pixels of R away from its
// border, from the circle, from the chords and from what 'exclu' names: what
// the chords and the polygon cover is what 'attendu' says.
template <typename Attendu, typename Exclu>
::testing::AssertionResult RemplissageCouvre(Alea& alea, const ArcsVisibles& a, const Cercle& c,
                                             Attendu attendu, Exclu exclu) {
  const RectEcran& R = a.Coupe;
  for (int e = 0; e < 32; ++e) {
    const Pt p{double(alea.Entier(R.Gauche, R.Droite)), double(alea.Entier(R.Haut, R.Bas))};
    const double d = std::hypot(p.x - c.cx, p.y - c.cy);
    if (!Dedans(p, R, Marge) || std::fabs(d - c.r) <= Marge || PresDUneCorde(a, c, p, Marge) || exclu(p))
      continue;
    const bool voulu = d < c.r && attendu(p);
    const bool obtenu = !a.RienDeVisible && (a.Entier ? voulu : Rempli(a, c, p));
    if (obtenu != voulu)
      return ::testing::AssertionFailure() << "pixel " << p.x << "," << p.y << " " << Decrit(a);
  }
  return ::testing::AssertionSuccess();
}

TEST(ProprietesDecoupage, CerclesEtDisques) {
  Alea alea(4);
  for (int cas = 0; cas < NombreCas; ++cas) {
    ArcsVisibles a;
    a.Coupe = RectangleAuHasard(alea, 20, 60);
    a.Boite = BoiteAuHasard(alea, a.Coupe);
    a.Rempli = alea.Chance(0.5);
    CoupeCercleRectangle(a);
    ASSERT_EQ(a.Sature, 0) << cas << " " << Decrit(a);
    const Cercle c(a.Boite);
    if (a.Rempli) {
      ASSERT_TRUE(RemplissageCouvre(alea, a, c, [](Pt) { return true; }, [](Pt) { return false; })) << cas;
    } else {
      ASSERT_TRUE(MorceauxCouvrent(alea, a, c, [](double, double) { return true; })) << cas;
    }
  }
}

TEST(ProprietesDecoupage, ArcsEtSecteurs) {
  Alea alea(5);
  for (int cas = 0; cas < NombreCas; ++cas) {
    ArcsVisibles a;
    a.Coupe = RectangleAuHasard(alea, 20, 60);
    a.Boite = BoiteAuHasard(alea, a.Coupe);
    a.Rempli = alea.Chance(0.5);
    a.EstArc = 1;
    const Cercle c(a.Boite);
    // The arc's ends: pixels of the circle in two directions.
    const double t1 = alea.Reel(0, DeuxPi), t2 = alea.Reel(0, DeuxPi);
    const Pt d = c.Point(t1), f = c.Point(t2);
    a.XDebut = int16_t(std::lround(d.x));
    a.YDebut = int16_t(std::lround(d.y));
    a.XFin = int16_t(std::lround(f.x));
    a.YFin = int16_t(std::lround(f.y));
    const Pt debut{double(a.XDebut), double(a.YDebut)}, fin{double(a.XFin), double(a.YFin)};
    if ((a.XDebut == a.XFin && a.YDebut == a.YFin) || c.r < 2) continue;
    const double a1 = c.Angle(debut), etendue = Balayage(a1, c.Angle(fin));
    CoupeCercleRectangle(a);
    ASSERT_EQ(a.Sature, 0) << cas << " " << Decrit(a);
    const auto dansArc = [&](double t, double marge) { return Balayage(a1 - marge, t) <= etendue + 2 * marge; };
    if (!a.Rempli) {
      ASSERT_TRUE(MorceauxCouvrent(alea, a, c, dansArc)) << cas;
      continue;
    }
    const Pt centre{c.cx, c.cy};
    const auto presDesRayons = [&](Pt p) {
      return DistanceSegment(p, centre, c.Point(a1)) <= Marge ||
             DistanceSegment(p, centre, c.Point(a1 + etendue)) <= Marge;
    };
    ASSERT_TRUE(RemplissageCouvre(alea, a, c, [&](Pt p) { return dansArc(c.Angle(p), 0); }, presDesRayons))
        << cas;
  }
}

}  // namespace
}  // namespace kv
