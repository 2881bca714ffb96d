// Numeric kernel: angles, device coordinates, linear systems and the
// elementary constructions of plane geometry on kv::Reel. No state; degenerate
// input is reported through the flags and leaves the results unchanged.
#pragma once

#include <cstdint>

#include "common/reel.h"

namespace kv {

// Tolerance of a tangent line: a discriminant above -1e-6 still touches.
inline const Reel ToleranceContact = Reel(1e-6);

Reel ArcCosinus(Reel x) noexcept;
// Angle of the direction (c, s) in degrees, in [0, 360).
Reel AngleDegres(Reel c, Reel s) noexcept;
// Device coordinate: rounded, clamped to -30000..30000.
int16_t ArrondiEcran(Reel x) noexcept;
Reel DistanceEcran(int16_t x1, int16_t y1, int16_t x2, int16_t y2) noexcept;
// X*(a, c) + Y*(b, d) = (e, f); false (X, Y untouched) when not solvable.
bool ResoutSysteme(Reel a, Reel c, Reel b, Reel d, Reel e, Reel f, Reel& x,
                   Reel& y) noexcept;
Reel Hypotenuse(Reel x, Reel y) noexcept;
// Divides by the length; a zero vector is left as it is.
void DiviseParNorme(Reel& x, Reel& y) noexcept;
// Unit vector; false (vector untouched) when shorter than 1e-10.
bool NormaliseVecteur(Reel& x, Reel& y) noexcept;
bool Colineaires(Reel x1, Reel y1, Reel x2, Reel y2) noexcept;

struct Equation {
  Reel a, b, c;  // a*x + b*y + c = 0
};
// Normal form of the line through (x0, y0) with direction (ux, uy).
Equation EquationDroite(Reel x0, Reel y0, Reel ux, Reel uy) noexcept;
// True when parallel (X, Y untouched).
bool IntersectionEquations(const Equation& e1, const Equation& e2, Reel& x,
                           Reel& y) noexcept;
bool IntersectionDroites(Reel x1, Reel y1, Reel ux1, Reel uy1, Reel x2,
                         Reel y2, Reel ux2, Reel uy2, Reel& x,
                         Reel& y) noexcept;
Reel DistancePointDroite(Reel px, Reel py, Reel x0, Reel y0, Reel ux,
                         Reel uy) noexcept;
void SymetriqueEquation(const Equation& e, Reel px, Reel py, Reel& x,
                        Reel& y) noexcept;
void ProjectionEquation(const Equation& e, Reel px, Reel py, Reel& x,
                        Reel& y) noexcept;
void SymetriquePointDroite(Reel x0, Reel y0, Reel ux, Reel uy, Reel px,
                           Reel py, Reel& x, Reel& y) noexcept;
void ProjectionPointDroite(Reel x0, Reel y0, Reel ux, Reel uy, Reel px,
                           Reel py, Reel& x, Reel& y) noexcept;
// True when the line misses the circle (X, Y untouched). cote +1 gives the
// point further along the line's direction, -1 the one behind.
bool IntersectionEquationCercle(const Equation& e, Reel cx, Reel cy, Reel r,
                                int16_t cote, Reel& x, Reel& y) noexcept;
bool IntersectionDroiteCercle(Reel x0, Reel y0, Reel ux, Reel uy, Reel cx,
                              Reel cy, Reel r, int16_t cote, Reel& x,
                              Reel& y) noexcept;
// True when the point at (dx, dy) from the centre lies on the circle of radius
// r; a zero radius holds only the centre itself.
bool PointSurCercle(Reel dx, Reel dy, Reel r) noexcept;

struct CoefficientsAffichage {
  bool aNul = false, bNul = false, reussi = false;
  int16_t p = 0, q = 0;
};
// Integer coefficients p, q with p/q = a/b for showing an equation; a and b
// that count as 0 (below 5e-4) are set to 0.
CoefficientsAffichage CoefficientsEntiers(Reel& a, Reel& b) noexcept;

}  // namespace kv
