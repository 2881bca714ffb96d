/*
 * Computes angles, screen coordinates and line and circle constructions. EquationDroite reduces a
 * line to three coefficients, from which intersections, distances, projections and reflections are
 * worked out. With a unit direction, Ecart gives the signed distance to the line, and the
 * distance, projection, reflection and circle functions depend on that. Some functions return true
 * for success and the intersections return true for failure.
 */
#include "core/expressions/noyau.h"

#include "common/reel_texte.h"

namespace kv {

Reel ArcCosinus(Reel x) noexcept {
  if (x < Reel()) return Pi - ArcCosinus(-x);
  if (Reel(1) - x < Tolerance10) return Reel();
  if (x < Reel(0.7)) return DemiPi - ArcTan(x / Racine(Reel(1) - x * x));
  return ArcTan(Racine(Reel(1) / (x * x) - Reel(1)));
}

// (c, s) must be a unit vector, as only c enters the arc cosine; s just picks the half turn, so
// (0, -1) gives 360 - 90 = 270.
Reel AngleDegres(Reel c, Reel s) noexcept {
  const Reel a = ArcCosinus(c) * Reel(180) / Pi;
  return s < Reel() ? Reel(360) - a : a;
}

int16_t ArrondiEcran(Reel x) noexcept {
  if (x > Reel(30000)) return 30000;
  if (x < Reel(-30000)) return -30000;
  return int16_t(Arrondi(x).d());
}

Reel DistanceEcran(int16_t x1, int16_t y1, int16_t x2, int16_t y2) noexcept {
  if (x1 > 10000 || x1 < -10000 || x2 > 10000 || x2 < -10000) return Reel(10000);
  return Hypotenuse(Reel(x2 - x1), Reel(y2 - y1));
}

bool ResoutSysteme(Reel a, Reel c, Reel b, Reel d, Reel e, Reel f, Reel& x,
                   Reel& y) noexcept {
  // Cramer's rule, with the coefficients passed by column: 2X + Y = 5 and 3Y = 6 give det 6, X = 9
  // / 6 = 1.5 and Y = 12 / 6 = 2.
  const Reel det = a * d - c * b;
  if (!(Abs(det) > Tolerance10)) return false;
  x = (e * d - b * f) / det;
  y = (a * f - e * c) / det;
  return true;
}

Reel Hypotenuse(Reel x, Reel y) noexcept { return Racine(x * x + y * y); }

void DiviseParNorme(Reel& x, Reel& y) noexcept {
  const Reel n = Hypotenuse(x, y);
  if (n == Reel()) return;
  x = x / n;
  y = y / n;
}

bool NormaliseVecteur(Reel& x, Reel& y) noexcept {
  const Reel n = Hypotenuse(x, y);
  if (n < Tolerance10) return false;
  x = x / n;
  y = y / n;
  return true;
}

bool Colineaires(Reel x1, Reel y1, Reel x2, Reel y2) noexcept {
  return Abs(x1 * y2 - y1 * x2) < Tolerance4;
}

Equation EquationDroite(Reel x0, Reel y0, Reel ux, Reel uy) noexcept {
  return {uy, -ux, ux * y0 - uy * x0};
}

bool IntersectionEquations(const Equation& e1, const Equation& e2, Reel& x,
                           Reel& y) noexcept {
  const Reel det = e1.a * e2.b - e2.a * e1.b;
  if (Abs(det) < Tolerance6) return true;
  x = (e1.b * e2.c - e2.b * e1.c) / det;
  y = (e2.a * e1.c - e1.a * e2.c) / det;
  return false;
}

bool IntersectionDroites(Reel x1, Reel y1, Reel ux1, Reel uy1, Reel x2,
                         Reel y2, Reel ux2, Reel uy2, Reel& x,
                         Reel& y) noexcept {
  return IntersectionEquations(EquationDroite(x1, y1, ux1, uy1),
                               EquationDroite(x2, y2, ux2, uy2), x, y);
}

static Reel Ecart(const Equation& e, Reel px, Reel py) noexcept {
  return e.a * px + e.b * py + e.c;
}

Reel DistancePointDroite(Reel px, Reel py, Reel x0, Reel y0, Reel ux,
                         Reel uy) noexcept {
  return Abs(Ecart(EquationDroite(x0, y0, ux, uy), px, py));
}

void SymetriqueEquation(const Equation& e, Reel px, Reel py, Reel& x,
                        Reel& y) noexcept {
  // Moves back along the normal by twice the signed distance. For the line y = 2, as {0, -1, 2},
  // and the point (5, 6), d is -4 and the image is (5, -2); ProjectionEquation moves once, to (5,
  // 2).
  const Reel d = Ecart(e, px, py);
  x = px - Reel(2) * e.a * d;
  y = py - Reel(2) * e.b * d;
}

void ProjectionEquation(const Equation& e, Reel px, Reel py, Reel& x,
                        Reel& y) noexcept {
  const Reel d = Ecart(e, px, py);
  x = px - e.a * d;
  y = py - e.b * d;
}

void SymetriquePointDroite(Reel x0, Reel y0, Reel ux, Reel uy, Reel px,
                           Reel py, Reel& x, Reel& y) noexcept {
  SymetriqueEquation(EquationDroite(x0, y0, ux, uy), px, py, x, y);
}

void ProjectionPointDroite(Reel x0, Reel y0, Reel ux, Reel uy, Reel px,
                           Reel py, Reel& x, Reel& y) noexcept {
  ProjectionEquation(EquationDroite(x0, y0, ux, uy), px, py, x, y);
}

bool IntersectionEquationCercle(const Equation& e, Reel cx, Reel cy, Reel r,
                                int16_t cote, Reel& x, Reel& y) noexcept {
  const Reel d = Ecart(e, cx, cy);
  Reel disc = r * r - d * d;
  if (disc < Reel()) {
    if (!(disc > -ToleranceContact)) return true;
    disc = Reel();
  }
  // (-b, a) is the line's direction. For y = 3 run towards +x and a circle of radius 5 at the
  // origin, d = 3, disc = 16 and cote 1 gives (4, 3).
  const Reel t = Reel(int(cote)) * Racine(disc);
  x = cx - e.a * d - e.b * t;
  y = cy - e.b * d + e.a * t;
  return false;
}

bool IntersectionDroiteCercle(Reel x0, Reel y0, Reel ux, Reel uy, Reel cx,
                              Reel cy, Reel r, int16_t cote, Reel& x,
                              Reel& y) noexcept {
  return IntersectionEquationCercle(EquationDroite(x0, y0, ux, uy), cx, cy, r,
                                    cote, x, y);
}

bool PointSurCercle(Reel dx, Reel dy, Reel r) noexcept {
  const Reel h = Hypotenuse(dx, dy);
  // The general test is relative to the radius, so a zero radius needs its own test to avoid the
  // division.
  if (Abs(r) < Tolerance10) return h < Tolerance10;
  return Abs(h / r - Reel(1)) < Tolerance6;
}

CoefficientsAffichage CoefficientsEntiers(Reel& a, Reel& b) noexcept {
  CoefficientsAffichage r;
  const Reel seuil = Reel(5e-4);
  if (Abs(a) < seuil) {
    r.aNul = true;
    a = Reel();
  }
  if (Abs(b) < seuil) {
    r.bNul = true;
    b = Reel();
  }
  if (a < Reel() && b < Reel()) {
    a = -a;
    b = -b;
  }
  if (r.aNul || r.bNul) {
    r.p = r.aNul ? 0 : 1;
    r.q = r.aNul ? 1 : 0;
    r.reussi = true;
    return r;
  }
  int numerateur = 0, denominateur = 0;
  // The fraction is taken of the ratio whose size is at least 1. For a = 2 and b = -3 that is b/a
  // = -1.5, and once the sign is moved to p below, p/q is -2/3.
  if (Abs(a) <= Abs(b)) {
    // b/a = n/d, so a/b = d/n.
    r.reussi = ReelEnFraction(b / a, numerateur, denominateur);
    r.p = int16_t(denominateur);
    r.q = int16_t(numerateur);
  } else {
    r.reussi = ReelEnFraction(a / b, numerateur, denominateur);
    r.p = int16_t(numerateur);
    r.q = int16_t(denominateur);
  }
  if (r.q < 0) {
    r.p = int16_t(-r.p);
    r.q = int16_t(-r.q);
  }
  return r;
}

}  // namespace kv
