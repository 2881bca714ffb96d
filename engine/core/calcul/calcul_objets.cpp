// Lines, half-lines, circles, transformations, vectors, frames of reference,
// units, frames, rectangles, half-planes, numbers, sequences and commands.
#include <algorithm>

#include "core/calcul/acces_calcul.h"
#include "core/figure/codes.h"

namespace kv {

using namespace calc;

// Finds x and y such that x i + y j = v. A frame keeps its origin in slots 1-2, i in 3-4 and j in
// 5-6; number 4 is the base frame, where coordinates pass through unchanged. With i = (1,1) and j
// = (-1,1), v = (0,2) gives x = 1 and y = 1.
void CoordonneesVecteurDansRepere(const Figure& f, uint8_t r, Reel vx, Reel vy, Reel& x,
                                  Reel& y) {
  if (r == 4) {
    x = vx;
    y = vy;
    return;
  }
  const Vec i = Slots(f, r, 3), j = Slots(f, r, 5);
  // Axes parallel to the world's need just two divisions: i = (2,0), j = (0,4) and v = (6,8) give
  // 3 and 2.
  if (i.y == Reel(0) && j.x == Reel(0) && i.x != Reel(0) && j.y != Reel(0)) {
    x = vx / i.x;
    y = vy / j.y;
    return;
  }
  ResoutSysteme(i.x, i.y, j.x, j.y, vx, vy, x, y);
}

void CoordonneesPointDansRepere(const Figure& f, uint8_t p, uint8_t r, Reel& x, Reel& y) {
  if (r == 4) {
    x = Slot(f, p, 1);
    y = Slot(f, p, 2);
    return;
  }
  const Vec v = Pt(f, p) - Pt(f, r);
  CoordonneesVecteurDansRepere(f, r, v.x, v.y, x, y);
}

// Slots 1-6 are a matrix: x' = s1 x + s2 y + s3 and y' = s4 x + s5 y + s6. Slots 3 and 6 are
// chosen so that the centre, antecedent 1, stays fixed: centre (1,0) with a = 0 and b = 1 gives s3
// = 1 and s6 = -1, and (2,0) goes to (1,1).
void TransformationSimilitude(Figure& f, uint8_t i, Reel a, Reel b) {
  const Vec c = Pt(f, Ant(f, i, 1));
  Slot(f, i, 1) = a;
  Slot(f, i, 2) = -b;
  Slot(f, i, 3) = (Reel(1) - a) * c.x + b * c.y;
  Slot(f, i, 4) = b;
  Slot(f, i, 5) = a;
  Slot(f, i, 6) = (Reel(1) - a) * c.y - b * c.x;
}

void TransformationSimilitudeRapport(Figure& f, uint8_t i, Reel a, Reel b) {
  TransformationSimilitude(f, i, a, b);
}

void TransformationRotation(Figure& f, uint8_t i, Reel angle) {
  const Reel t = EnRadians(f, i, angle);
  TransformationSimilitude(f, i, Cos(t), Sin(t));
}

void TransformationSymetrieAxe(Figure& f, Reel x0, Reel y0, Reel ux, Reel uy, uint8_t i) {
  const Equation e = EquationDroite(x0, y0, ux, uy);
  const Reel a = e.a, b = e.b, c = e.c, m2 = Reel(-2);
  // These are the coefficients of a reflection in a x + b y + c = 0, and they need a * a + b * b =
  // 1. The axis x = 1, with a = 1, b = 0, c = -1, gives x' = -x + 2 and y' = y, so (3,5) goes to
  // (-1,5).
  Slot(f, i, 1) = b * b - a * a;
  Slot(f, i, 2) = m2 * a * b;
  Slot(f, i, 3) = m2 * a * c;
  Slot(f, i, 4) = m2 * a * b;
  Slot(f, i, 5) = a * a - b * b;
  Slot(f, i, 6) = m2 * b * c;
}

// Converts the four window corners and keeps their extremes, since with oblique axes each corner
// may hold one. The origin and axes of r must be set beforehand. With origin (0,0), i = (2,0), j =
// (0,1) and a window from -5 to 5 both ways, x runs from -2.5 to 2.5 and y from -5 to 5.
void FenetreDansRepere(Figure& f, uint8_t r) {
  // FenetreMonde: value slots 7 to 10 of the figure (xmin, xmax, ymin, ymax).
  const Reel xs[2] = {f.Valeurs[7], f.Valeurs[8]};
  const Reel ys[2] = {f.Valeurs[9], f.Valeurs[10]};
  const Vec o = Pt(f, r);
  Reel xmin, xmax, ymin, ymax;
  bool premier = true;
  for (Reel cx : xs)
    for (Reel cy : ys) {
      Reel x, y;
      CoordonneesVecteurDansRepere(f, r, cx - o.x, cy - o.y, x, y);
      if (premier || x < xmin) xmin = x;
      if (premier || x > xmax) xmax = x;
      if (premier || y < ymin) ymin = y;
      if (premier || y > ymax) ymax = y;
      premier = false;
    }
  Slot(f, r, 7) = xmin;
  Slot(f, r, 8) = xmax;
  Slot(f, r, 9) = ymin;
  Slot(f, r, 10) = ymax;
}

namespace calc {

namespace {

// Codes 45 and 118: the line a.X + b.Y = c of the equation's values at
// (1,0), (0,1), (0,0) (parameters 2-4 into slots 5-7) in frame r.
bool LigneEquation(Figure& f, uint8_t i, uint8_t r) {
  for (int j = 2; j <= 4; ++j)
    if (!Param(f, i, j, j + 3)) return false;
  // Taking away the value at (0,0) leaves the coefficients: for 2X + 3Y - 6 the values -4, -3, -6
  // give a = 2, b = 3, c = 6.
  const Reel f0 = Slot(f, i, 7);
  const Reel a = Slot(f, i, 5) - f0, b = Slot(f, i, 6) - f0, c = -f0;
  if (Abs(a) < Tolerance10 && Abs(b) < Tolerance10) return Refuse(f, i, MotifCoefficientsNuls);
  const Vec o = r == 4 ? Vec{} : Pt(f, r);
  const Vec vi = r == 4 ? Vec{Reel(1), Reel(0)} : Slots(f, r, 3);
  const Vec vj = r == 4 ? Vec{Reel(0), Reel(1)} : Slots(f, r, 5);
  // Dividing by the larger coefficient avoids the one that may be zero. For a = 2, b = 3, c = 6 in
  // frame 4, c / b = 2 gives the point (0,2), and the direction is (3,-2) before normalising.
  PosePt(f, i, Abs(a) > Abs(b) ? o + (c / a) * vi : o + (c / b) * vj);
  Vec u = b * vi - a * vj;
  DiviseParNorme(u.x, u.y);
  PoseSlots(f, i, 3, u);
  return true;
}

// Line through p with direction u into slots 1-4.
void PoseLigne(Figure& f, uint8_t i, Vec p, Vec u) {
  PosePt(f, i, p);
  PoseSlots(f, i, 3, u);
}

// A line is a point in slots 1-2 and a direction in 3-4, so formulas are evaluated into slot 5 and
// up. Where two points define the direction, merged points are refused.
void Lignes(Figure& f, uint8_t i) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  Vec u;
  switch (Obj(f, i).CodeConstruction) {
    case Code::Droite:
    case Code::DroiteNommee:
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      PoseLigne(f, i, Pt(f, a(1)), u);
      break;
    case Code::Parallele:
    case Code::Perpendiculaire:
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      if (Obj(f, i).CodeConstruction == Code::Perpendiculaire) u = {-u.y, u.x};
      PoseLigne(f, i, Pt(f, a(3)), u);
      break;
    case Code::Mediatrice:
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifPointsConfondus));
      PoseLigne(f, i, Reel(0.5) * (Pt(f, a(1)) + Pt(f, a(2))), {-u.y, u.x});
      break;
    case Code::Bissectrice: {
      Vec u1, u2;
      if (!Direction(f, a(2), a(1), u1) || !Direction(f, a(2), a(3), u2))
        return void(Refuse(f, i, MotifAngleNonDefini));
      // The sum of two unit vectors lies halfway between them. Opposite vectors cancel out, and a
      // perpendicular to the first side is used instead: u1 = (1,0) gives (0,-1).
      Vec s = u1 + u2;
      if (!NormaliseVecteur(s.x, s.y)) s = {u1.y, -u1.x};  // flat angle
      PoseLigne(f, i, Pt(f, a(2)), s);
      break;
    }
    case Code::ImageDroite: {
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      const uint8_t t = a(3);
      const Vec d = Pt(f, a(1));
      ImageParTransformation(f, d.x, d.y, t, i);
      // A direction goes through the linear part alone, without the shifts in slots 3 and 6, and
      // is normalised again because the transformation may scale it.
      Vec v{Slot(f, t, 1) * u.x + Slot(f, t, 2) * u.y, Slot(f, t, 4) * u.x + Slot(f, t, 5) * u.y};
      const bool ok = NormaliseVecteur(v.x, v.y);
      PoseSlots(f, i, 3, v);
      if (!ok) RefuseSansMotif(f, i);
      break;
    }
    case Code::DroiteCoefficientDirecteur: {
      if (!Param(f, i, 1, 5)) return;
      const Reel m = Slot(f, i, 5);
      const uint8_t r = a(1);
      // One step along i goes with m steps along j, so the slope is the one read in the frame: m =
      // 2 in frame 4 gives (1,2) before normalising.
      Vec d = r == 4 ? Vec{Reel(1), m} : Slots(f, r, 3) + m * Slots(f, r, 5);
      DiviseParNorme(d.x, d.y);
      PoseLigne(f, i, Pt(f, a(2)), d);
      break;
    }
    case Code::DroiteEquation:
      LigneEquation(f, i, a(1));
      break;
    case Code::DemiDroite:
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDemiDroiteConfondus));
      PoseLigne(f, i, Pt(f, a(1)), u);
      break;
    case Code::DroiteGraduee: {
      PosePt(f, i, Pt(f, a(1)));
      if (!Param(f, i, 1, 5)) return;
      // v is a copy: slots 5-6 keep the vector with its length while slots 3-4 receive the unit
      // direction.
      Vec v = Slots(f, i, 5);
      if (!NormaliseVecteur(v.x, v.y)) return void(Refuse(f, i, MotifVecteurRepereNul));
      PoseSlots(f, i, 3, v);
      Param(f, i, 2, 7);
      break;
    }
    default:
      break;
  }
}

void Cercles(Figure& f, uint8_t i) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  switch (Obj(f, i).CodeConstruction) {
    case Code::CercleRayon: {
      if (!Param(f, i, 1, 4)) return;
      const Reel r = Slot(f, i, 4);
      if (r < Reel(0)) return void(Refuse(f, i, MotifRayonNegatif));
      PosePt(f, i, Pt(f, a(1)));
      // Slot 4 keeps the radius as entered and slot 3 the world length: 3 with a unit of 2 gives
      // 6. A zero radius is accepted.
      Slot(f, i, 3) = r * UniteObjet(f, i);
      break;
    }
    case Code::CerclePassantPar:
      PosePt(f, i, Pt(f, a(1)));
      Slot(f, i, 3) = DistanceObjets(f, a(1), a(2));
      break;
    case Code::CercleCirconscrit: {
      Reel x, y;
      if (!CentreCirconscrit(f, a(1), a(2), a(3), x, y))
        return void(Refuse(f, i, MotifPointsAlignes));
      PosePt(f, i, {x, y});
      Slot(f, i, 3) = Norme(Pt(f, a(1)) - Vec{x, y});
      break;
    }
    case Code::CercleInscrit: {
      if (PointsAlignes(f, a(1), a(2), a(3))) return void(Refuse(f, i, MotifPointsAlignes));
      // The incentre weighs each vertex by the length of the opposite side: (0,0), (3,0), (0,4)
      // have weights 5, 4, 3 and give (1,1). It must be placed before the radius is computed,
      // since that step reads Pt(f, i).
      BarycentreDeTrois(f, a(1), a(2), a(3), i, DistanceObjets(f, a(2), a(3)),
                        DistanceObjets(f, a(1), a(3)), DistanceObjets(f, a(1), a(2)));
      Vec u;
      if (!Direction(f, a(2), a(3), u)) return void(Refuse(f, i, MotifPointsAlignes));
      const Vec b = Pt(f, a(2)), c = Pt(f, i);
      Slot(f, i, 3) = DistancePointDroite(c.x, c.y, b.x, b.y, u.x, u.y);
      break;
    }
    case Code::CercleTangent: {
      Vec u;
      if (!Direction(f, a(2), a(3), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      const Vec c = Pt(f, a(1)), d = Pt(f, a(2));
      PosePt(f, i, c);
      Slot(f, i, 3) = DistancePointDroite(c.x, c.y, d.x, d.y, u.x, u.y);
      break;
    }
    case Code::CercleDiametre:
      BarycentreDeDeux(f, a(1), a(2), i, Reel(1), Reel(1));
      Slot(f, i, 3) = DistanceObjets(f, a(1), a(2)) / Reel(2);
      break;
    case Code::ImageCercle: {
      const uint8_t k = a(1), t = a(2);
      const Vec c = Pt(f, k);
      ImageParTransformation(f, c.x, c.y, t, i);
      // The length of the matrix's first column is the scale factor, which holds for
      // transformations that scale equally in every direction.
      Slot(f, i, 3) = Slot(f, k, 3) * Hypotenuse(Slot(f, t, 1), Slot(f, t, 4));
      break;
    }
    default:
      break;
  }
}

void Transformations(Figure& f, uint8_t i) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  Vec u, w;
  switch (Obj(f, i).CodeConstruction) {
    case Code::Translation:
      if (!Param(f, i, 1, 3)) return;
      // The formula's vector arrives in slots 3-4. Its y must move to slot 6 before slot 4, part
      // of the linear coefficients, is cleared.
      Slot(f, i, 6) = Slot(f, i, 4);
      Slot(f, i, 4) = Reel(0);
      break;
    case Code::TranslationTransformant: {
      const Vec v = Entre(f, a(1), a(2));
      Slot(f, i, 3) = v.x;
      Slot(f, i, 6) = v.y;
      break;
    }
    case Code::SymetrieAxiale: {
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      const Vec d = Pt(f, a(1));
      TransformationSymetrieAxe(f, d.x, d.y, u.x, u.y, i);
      break;
    }
    case Code::SymetrieCentrale: {
      const Vec c = Pt(f, a(1));
      // Just the shift is written here: with -1 in slots 1 and 5 and 0 in slots 2 and 4, a point p
      // goes to 2c - p.
      Slot(f, i, 3) = Reel(2) * c.x;
      Slot(f, i, 6) = Reel(2) * c.y;
      break;
    }
    case Code::Rotation:
      if (!Param(f, i, 1, 7)) return;
      TransformationRotation(f, i, Slot(f, i, 7));
      break;
    case Code::RotationAngleGeometrique:
      if (!Direction(f, a(2), a(3), u) || !Direction(f, a(2), a(4), w))
        return void(Refuse(f, i, MotifAngleRotation));
      // For unit vectors the scalar and cross products are the cosine and sine of the turn from u
      // to w, so no angle is needed.
      TransformationSimilitude(f, i, Scalaire(u, w), Vectoriel(u, w));
      break;
    case Code::Homothetie:
    case Code::HomothetieTransformant: {
      Reel k;
      if (Obj(f, i).CodeConstruction == Code::Homothetie) {
        if (!Param(f, i, 1, 1)) return;
        k = Slot(f, i, 1);
        if (Abs(k) < Tolerance6) return void(Refuse(f, i, MotifRapportHomothetieNul));
      } else {
        if (!RapportHomothetie(f, i, a(1), a(2), a(3), k)) return;
        Slot(f, i, 1) = k;
      }
      const Vec c = Pt(f, a(1));
      // The shift keeps the centre fixed: with centre (2,0) and k = 3, slot 3 is -4 and x = 3 goes
      // to 9 - 4 = 5. A negative k is accepted.
      Slot(f, i, 3) = (Reel(1) - k) * c.x;
      Slot(f, i, 6) = (Reel(1) - k) * c.y;
      Slot(f, i, 5) = k;
      break;
    }
    case Code::Composee: {
      const uint8_t t = a(1), s = a(2);
      const auto T = [&](int k) { return Slot(f, t, k); };
      const auto S = [&](int k) { return Slot(f, s, k); };
      // Product of the two matrices, with T, the first antecedent, acting first. If T shifts by 1
      // along x and S doubles about the origin, r1 = 2 and r3 = 2 * 1 = 2, so x goes to 2x + 2.
      const Reel r1 = S(1) * T(1) + S(2) * T(4), r2 = S(1) * T(2) + S(2) * T(5);
      const Reel r3 = S(1) * T(3) + S(2) * T(6) + S(3), r4 = S(4) * T(1) + S(5) * T(4);
      const Reel r5 = S(4) * T(2) + S(5) * T(5), r6 = S(4) * T(3) + S(5) * T(6) + S(6);
      Slot(f, i, 1) = r1;
      Slot(f, i, 2) = r2;
      Slot(f, i, 3) = r3;
      Slot(f, i, 4) = r4;
      Slot(f, i, 5) = r5;
      Slot(f, i, 6) = r6;
      break;
    }
    case Code::Similitude: {
      if (!Param(f, i, 1, 7) || !Param(f, i, 2, 8)) return;
      const Reel k = Slot(f, i, 8);
      if (k < Tolerance10) return void(Refuse(f, i, MotifRapportSimilitudeNul));
      const Reel t = EnRadians(f, i, Slot(f, i, 7));
      TransformationSimilitudeRapport(f, i, k * Cos(t), k * Sin(t));
      break;
    }
    case Code::SimilitudeTransformant: {
      const Vec v = Entre(f, a(1), a(2)), vw = Entre(f, a(1), a(3));
      const Reel n2 = Scalaire(v, v);
      if (n2 < Tolerance10 || Scalaire(vw, vw) < Tolerance10)
        return void(Refuse(f, i, MotifAngleSimilitude));
      // Dividing by the squared length gives ratio and turn together: v = (2,0) and vw = (0,6)
      // give 0 and 12 / 4 = 3, a quarter turn with ratio 3 that sends the second antecedent to the
      // third.
      TransformationSimilitude(f, i, Scalaire(v, vw) / n2, Vectoriel(v, vw) / n2);
      break;
    }
    default:
      break;
  }
}

void VecteursEtCadres(Figure& f, uint8_t i) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  switch (Obj(f, i).CodeConstruction) {
    case Code::VecteurFormule:
      Param(f, i, 1, 1);
      break;
    case Code::VecteurCoordonnees: {
      if (!Param(f, i, 1, 3) || !Param(f, i, 2, 4)) return;
      const uint8_t r = a(1);
      const Reel x = Slot(f, i, 3), y = Slot(f, i, 4);
      PoseSlots(f, i, 1, r == 4 ? Vec{x, y} : x * Slots(f, r, 3) + y * Slots(f, r, 5));
      break;
    }
    case Code::Repere: {
      if (!Param(f, i, 1, 3) || !Param(f, i, 2, 5)) return;
      // u and v are copies, normalised to measure the angle while the slots keep the axes'
      // lengths. A cosine above 0.9995 means less than about 2 degrees between the two axis lines.
      Vec u = Slots(f, i, 3), v = Slots(f, i, 5);
      if (Colineaires(u.x, u.y, v.x, v.y)) return void(Refuse(f, i, MotifVecteursColineaires));
      if (!NormaliseVecteur(u.x, u.y) || !NormaliseVecteur(v.x, v.y) ||
          Abs(Scalaire(u, v)) > Reel(0.9995))
        return void(Refuse(f, i, MotifVecteursColineaires));
      // Slots 7 to 10 are skipped because FenetreDansRepere writes the bounds there; it also reads
      // the origin, which must therefore be placed before the call.
      if (!Param(f, i, 3, 11) || !Param(f, i, 4, 12)) return;
      PosePt(f, i, Pt(f, a(1)));
      FenetreDansRepere(f, i);
      break;
    }
    case Code::UniteLongueur: {
      if (!Param(f, i, 1, 2)) return;
      const Reel l = Norme(Slots(f, i, 2));
      if (l < Tolerance10) return void(Refuse(f, i, MotifVecteurNul));
      Slot(f, i, 1) = l;
      break;
    }
    case Code::Cadre:
    case Code::Rectangle: {
      const Vec p = Pt(f, a(1)), q = Pt(f, a(2));
      // Sorting lets the two points come in either order: (5,1) and (2,7) give the corners (2,1)
      // and (5,7).
      PosePt(f, i, {std::min(p.x, q.x), std::min(p.y, q.y)});
      PoseSlots(f, i, 3, {std::max(p.x, q.x), std::max(p.y, q.y)});
      break;
    }
    case Code::RectangleDimensions: {
      const uint8_t r = a(1);
      const Vec vi = r == 4 ? Vec{Reel(1), Reel(0)} : Slots(f, r, 3);
      const Vec vj = r == 4 ? Vec{Reel(0), Reel(1)} : Slots(f, r, 5);
      if (r != 4 && !(vi.y == Reel(0) && vj.x == Reel(0)))
        return void(Refuse(f, i, MotifAxesNonParalleles));
      for (int j = 1; j <= 4; ++j)
        if (!Param(f, i, j, j + 4)) return;
      const Reel w = Slot(f, i, 7), h = Slot(f, i, 8);
      if (w < Reel(0) || h < Reel(0)) return void(Refuse(f, i, MotifTailleNegative));
      const Vec o = r == 4 ? Vec{} : Pt(f, r);
      // Using just the x of i and the y of j relies on the parallel axes tested above. With origin
      // (1,1), i = (2,0), j = (0,1) and slots 5-8 at 3, 2, 4, 5, the corners are (7,3) and (15,8).
      const Reel x1 = o.x + vi.x * Slot(f, i, 5), y1 = o.y + vj.y * Slot(f, i, 6);
      PosePt(f, i, {x1, y1});
      PoseSlots(f, i, 3, {x1 + vi.x * w, y1 + vj.y * h});
      break;
    }
    default:
      break;
  }
}

void DemiPlans(Figure& f, uint8_t i) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  if (Obj(f, i).CodeConstruction == Code::DemiPlan) {
    Vec u;
    if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDroiteConfondus));
    if (PointSurDroite(f, a(3), a(1), a(2))) return void(Refuse(f, i, MotifPointSurDroite));
    // The half-plane lies to the left of u, so the direction is reversed when the third point is
    // on the right. A point on the line gives no side, hence the refusal before this.
    if (Vectoriel(u, Pt(f, a(3)) - Pt(f, a(1))) < Reel(0)) u = Reel(-1) * u;
    PosePt(f, i, Pt(f, a(1)));
    PoseSlots(f, i, 3, u);
    return;
  }
  if (!LigneEquation(f, i, a(1))) return;
  // The direction from LigneEquation has a X + b Y > c on its left when j is to the left of i;
  // without AttrCote the other side is taken.
  if (!(Obj(f, i).Attributs & AttrCote)) PoseSlots(f, i, 3, Reel(-1) * Slots(f, i, 3));
}

bool EstEntier(Reel x) { return Plancher(x) == x; }

void NombresEtCommandes(Figure& f, uint8_t i) {
  switch (Obj(f, i).CodeConstruction) {
    case Code::EntierLibreIntervalle: {
      if (!Param(f, i, 1, 2) || !Param(f, i, 2, 3)) return;
      const Reel A = Slot(f, i, 2), B = Slot(f, i, 3);
      const Reel lo = std::min(A, B), hi = std::max(A, B);
      if (lo < Reel(-1e9) || hi > Reel(1e9)) return void(Refuse(f, i, MotifBornesIncorrectes));
      // Slot 4 is the position between the bounds, 0 at A and 1 at B. Rounding may leave the
      // interval, so v is then moved by one: with bounds 1.2 and 4.8, position 0 rounds to 1 and
      // becomes 2. Between 1.2 and 1.8 there is no integer, v ends at 1 and is refused.
      Reel v = A + Slot(f, i, 4) * (B - A);
      const bool horsLimites = Abs(v) > Reel(30000);
      v = Arrondi(v);
      if (!horsLimites) {
        if (v < lo) v += Reel(1);
        if (v > hi) v -= Reel(1);
      }
      // Kept even when refused: the object's parameter line is written
      // from it and reads it back.
      Slot(f, i, 1) = v;
      if (horsLimites || v < lo || v > hi) return void(Refuse(f, i, MotifHorsLimites));
      // Makes the position agree with the rounded value: from 0 to 10, position 0.33 gives 3 and
      // becomes 0.3. Equal bounds are left out, as they would divide by zero.
      if (B != A) Slot(f, i, 4) = (v - A) / (B - A);
      break;
    }
    case Code::ReelLibreIntervalle:
      if (!Param(f, i, 1, 2) || !Param(f, i, 2, 3)) return;
      Slot(f, i, 1) = Slot(f, i, 2) + Slot(f, i, 4) * (Slot(f, i, 3) - Slot(f, i, 2));
      break;
    case Code::ReelFormule:
      Param(f, i, 1, 1);
      break;
    case Code::SuiteExplicite:
    case Code::SuiteRecurrente1:
    case Code::SuiteRecurrente2: {
      if (!Param(f, i, 1, 1)) return;
      const Reel p = Slot(f, i, 1);
      if (p < Reel(0) || p > Reel(30000) || !EstEntier(p))
        return void(Refuse(f, i, MotifPremierIndice));
      const uint8_t code = Obj(f, i).CodeConstruction;
      if (code == Code::SuiteRecurrente1) {
        if (!Param(f, i, 3, 6)) return;
        // Puts the sequence back at its start: index p in slot 4 and the value of parameter 3 in
        // slot 5.
        Slot(f, i, 4) = p;
        Slot(f, i, 5) = Slot(f, i, 6);
        Slot(f, i, 3) = Reel(0);
      } else if (code == Code::SuiteRecurrente2) {
        if (!Param(f, i, 3, 6) || !Param(f, i, 4, 7)) return;
        // With two given terms the start is index p + 1 and the value of parameter 4, while slot 8
        // keeps the term before it: p = 0 puts 1 in slot 4.
        Slot(f, i, 4) = p + Reel(1);
        Slot(f, i, 5) = Slot(f, i, 7);
        Slot(f, i, 3) = Reel(0);
        Slot(f, i, 8) = Slot(f, i, 6);
      }
      break;
    }
    case Code::CommandeRepetition: {
      if (!Param(f, i, 1, 1)) return;
      const Reel n = Slot(f, i, 1);
      if (n < Reel(1) || n > Reel(1e8) || !EstEntier(n)) Refuse(f, i, MotifHorsLimites);
      break;
    }
    case Code::CommandeZoom: {
      if (!Param(f, i, 1, 1)) return;
      const Reel k = Slot(f, i, 1);
      if (k < Reel(0.01) || k > Reel(100)) Refuse(f, i, MotifHorsLimites);
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Chooses by kind, and the function called then chooses by construction code. A kind not listed
// leaves the object's slots as they are.
void CalculeAutreObjet(Figure& f, uint8_t i) {
  switch (Obj(f, i).Genre) {
    case Genre::Droite:
    case Genre::DemiDroite:
      Lignes(f, i);
      break;
    case Genre::Cercle:
      Cercles(f, i);
      break;
    case Genre::Transformation:
      Transformations(f, i);
      break;
    case Genre::Repere:
    case Genre::UniteLongueur:
    case Genre::Rectangle:
    case Genre::Vecteur:
    case Genre::Cadre:
      VecteursEtCadres(f, i);
      break;
    case Genre::DemiPlan:
      DemiPlans(f, i);
      break;
    case Genre::Nombre:
    case Genre::Commande:
    case Genre::Suite:
      NombresEtCommandes(f, i);
      break;
    default:
      break;
  }
}

}  // namespace calc

}  // namespace kv
