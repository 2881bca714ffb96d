// Measures, arcs, polygons and the displays of numbers, coordinates,
// equations and measures.
#include <algorithm>

#include "core/calcul/acces_calcul.h"
#include "core/figure/codes.h"

namespace kv {

using namespace calc;

namespace {

// Unsigned area of the triangle a, b, c.
Reel AireTriangle(const Figure& f, uint8_t a, uint8_t b, uint8_t c) {
  // Half the absolute cross product of two sides: (0,0), (4,0), (0,3) gives 12 / 2 = 6, whichever
  // way the points turn.
  return Abs(Vectoriel(Entre(f, a, b), Entre(f, a, c))) / Reel(2);
}

// Geometric angle A S B in [0, pi] (degrees for an object in degrees);
// false with reason 418 when a side is null.
bool AngleGeometrique(Figure& f, uint8_t i, uint8_t a, uint8_t s, uint8_t b, Reel& angle) {
  Vec u, w;
  if (!Direction(f, s, a, u) || !Direction(f, s, b, w)) return Refuse(f, i, MotifPointsConfondus);
  angle = ArcCosinus(Scalaire(u, w));
  if (EnDegresObjet(f, i)) angle = angle * Reel(180) / Pi;
  return true;
}

Reel EnUnite(const Figure& f, uint8_t i, Reel a) {
  return EnDegresObjet(f, i) ? a * Reel(180) / Pi : a;
}

// Device coordinates of a world point into a polygon vertex (flag untouched).
void SommetEcran(const Figure& f, PointEcran& p, Vec v) {
  p.X = EcranXMonde(f, v.x);
  p.Y = EcranYMonde(f, v.y);
}

}  // namespace

bool DistancePointDroiteObjets(const Figure& f, uint8_t p, uint8_t d, uint8_t e, Reel& dist) {
  Vec u;
  // dist is left untouched when d and e give no direction, so the result must be tested before
  // dist is used.
  if (!Direction(f, d, e, u)) return false;
  const Vec q = Pt(f, p), o = Pt(f, d);
  dist = DistancePointDroite(q.x, q.y, o.x, o.y, u.x, u.y);
  return true;
}

// A case that breaks leaves its result in v, which the last line writes into slot 1; a case that
// refuses leaves slot 1 as it was. Lengths are divided by the unit ul, areas and scalar products
// by its square: with ul = 2, a length of 6 gives 3 and an area of 12 also gives 3.
void CalculeMesure(Figure& f, uint8_t i) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  const uint8_t code = Obj(f, i).CodeConstruction;
  const Reel ul = UniteObjet(f, i);
  Reel v, x, y;
  switch (code) {
    case Code::Longueur:
      v = DistanceObjets(f, a(1), a(2)) / ul;
      break;
    case Code::Rayon:
      v = Slot(f, a(1), 3) / ul;
      break;
    case Code::Aire:
      v = AireTriangle(f, a(1), a(2), a(3)) / (ul * ul);
      break;
    case Code::CoefficientDirecteur: {
      Vec u;
      if (!Direction(f, a(2), a(3), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      // Starting from zero, the slope ends in the vertical refusal should the frame's system leave
      // x and y as they are.
      x = y = Reel(0);
      CoordonneesVecteurDansRepere(f, a(1), u.x, u.y, x, y);
      if (Abs(x) < Tolerance10) return void(Refuse(f, i, MotifDroiteVerticale));
      v = y / x;
      break;
    }
    case Code::DistancePointDroite:
      if (!DistancePointDroiteObjets(f, a(1), a(2), a(3), v))
        return void(Refuse(f, i, MotifDroiteConfondus));
      v = v / ul;
      break;
    case Code::ProduitScalaire:
      // The two vectors go into slots 2-3 and 4-5, which leaves slot 1 for the result.
      if (!Param(f, i, 1, 2) || !Param(f, i, 2, 4)) return;
      v = Scalaire(Slots(f, i, 2), Slots(f, i, 4)) / (ul * ul);
      break;
    case Code::AbscisseSurDroite: {
      // The result is the ratio of w to d on one axis: x, or y when d is vertical. Collinearity is
      // tested first because a single component would not show a point off the line. On the line
      // from (1,1) to (3,1), the point (6,1) gives 5 / 2 = 2.5.
      const Vec d = Entre(f, a(2), a(3)), w = Entre(f, a(2), a(1));
      if (Abs(d.x) < Tolerance10 && Abs(d.y) < Tolerance10)
        return void(Refuse(f, i, MotifDroiteConfondus));
      if (!Colineaires(d.x, d.y, w.x, w.y)) return void(Refuse(f, i, MotifPointHorsDroite));
      v = Abs(d.x) > Tolerance10 ? w.x / d.x : w.y / d.y;
      break;
    }
    case Code::AngleGeometrique:
      if (!AngleGeometrique(f, i, a(1), a(2), a(3), v)) return;
      break;
    case Code::AngleVecteurs: {
      if (!Param(f, i, 1, 2) || !Param(f, i, 2, 4)) return;
      Vec p = Slots(f, i, 2), q = Slots(f, i, 4);
      if (!NormaliseVecteur(p.x, p.y) || !NormaliseVecteur(q.x, q.y))
        return void(Refuse(f, i, MotifVecteursNuls));
      v = ArcCosinus(Scalaire(p, q));
      // The arc cosine loses the side, and the sign of the cross product restores it: from (1,0)
      // to (0,-1) the angle is -pi/2, or -90 in degrees.
      if (Vectoriel(p, q) < Reel(0)) v = -v;
      v = EnUnite(f, i, v);
      break;
    }
    case Code::AbscissePoint:
    case Code::OrdonneePoint:
    case Code::AffichageCoordonnees:
      x = Slot(f, i, code == Code::AffichageCoordonnees ? 4 : 1);
      y = Slot(f, i, code == Code::AffichageCoordonnees ? 5 : 1);
      CoordonneesPointDansRepere(f, a(2), a(1), x, y);
      // A display keeps its coordinates in slots 4 and 5 and must return before slot 1 is written.
      if (code == Code::AffichageCoordonnees) {
        Slot(f, i, 4) = x;
        Slot(f, i, 5) = y;
        return;
      }
      v = code == Code::AbscissePoint ? x : y;
      break;
    case Code::AbscisseVecteur:
    case Code::OrdonneeVecteur: {
      if (!Param(f, i, 1, 2)) return;
      x = y = Slot(f, i, 1);
      CoordonneesVecteurDansRepere(f, a(1), Slot(f, i, 2), Slot(f, i, 3), x, y);
      v = code == Code::AbscisseVecteur ? x : y;
      break;
    }
    default:
      return;
  }
  Slot(f, i, 1) = v;
}

// Slots 1-2 hold the centre, 3 the radius, 4 and 5 the angles of the two points in degrees, 6-9
// the points themselves. For an arc on a circle the radius is the circle's and the first point
// must lie on it; otherwise the first point sets the radius.
void CalculeArc(Figure& f, uint8_t i) {
  const uint8_t pa = Ant(f, i, 1), pb = Ant(f, i, 2), k = Ant(f, i, 3);
  const bool surCercle = Obj(f, i).CodeConstruction == Code::ArcSurCercle;
  const Vec c = Pt(f, k);
  const Vec v = Pt(f, pa) - c;
  const Reel r = surCercle ? Slot(f, k, 3) : Norme(v);
  if (surCercle && (r < Tolerance10 || !PointSurCercle(v.x, v.y, r)))
    return void(Refuse(f, i, r < Tolerance10 ? MotifArcRayonNul : MotifPointHorsCercle));
  // Both angles become 0 and the object stays valid; going on would divide by r.
  if (r < Tolerance10) {  // code 57 with its origin at the centre
    Slot(f, i, 4) = Reel(0);
    Slot(f, i, 5) = Reel(0);
    return;
  }
  PosePt(f, i, c);
  Slot(f, i, 3) = r;
  Slot(f, i, 4) = AngleDegres(v.x / r, v.y / r);
  const Vec w = Pt(f, pb) - c;
  if (!PointSurCercle(w.x, w.y, r)) return void(Refuse(f, i, MotifPointHorsCercle));
  Slot(f, i, 5) = AngleDegres(w.x / r, w.y / r);
  PoseSlots(f, i, 6, Pt(f, pa));
  PoseSlots(f, i, 8, Pt(f, pb));
}

// The vector from the centre is turned by 2 pi / n at each step, so one cosine and one sine serve
// for the whole polygon. With n = 4, (2,0) becomes (0,2), (-2,0), then (0,-2); vertex 1 is a
// itself.
void SommetsPolygoneRegulier(Figure& f, uint8_t c, uint8_t a, uint8_t i, int n) {
  const Reel angle = Reel(2) * Pi / Reel(n);
  const Reel cs = Cos(angle), sn = Sin(angle);
  const Vec centre = Pt(f, c);
  Vec v = Pt(f, a) - centre;
  for (int k = 1; k <= n; ++k) {
    PointEcran* p = PointDuRun(f, i, k);
    if (!p) return;
    SommetEcran(f, *p, centre + v);
    v = {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
  }
}

// Finds a, b and c such that a x + b y = c. From (0,1) and (2,5), a = 4 and b = -2 before scaling;
// with the coefficients 2 and -1, c = 2 * 0 - 1 * 1 = -1, which also fits (2,5).
void CalculeEquationAffichee(Figure& f, uint8_t i) {
  const uint8_t r = Ant(f, i, 1), d = Ant(f, i, 2), e = Ant(f, i, 3);
  Vec p1 = Pt(f, d);
  // When e is 0, d is itself a line, and its direction in slots 3-4 supplies the second point.
  Vec p2 = e != 0 ? Pt(f, e) : p1 + Slots(f, d, 3);
  if (r != 4) {
    const Vec o = Pt(f, r);
    Vec q1 = p1 - o, q2 = p2 - o;
    CoordonneesVecteurDansRepere(f, r, q1.x, q1.y, p1.x, p1.y);
    CoordonneesVecteurDansRepere(f, r, q2.x, q2.y, p2.x, p2.y);
  }
  Reel a = p2.y - p1.y, b = p1.x - p2.x;
  if (!NormaliseVecteur(a, b)) return void(RefuseSansMotif(f, i));
  // The coefficients are normalised by now, so 5e-4 is measured against a length of 1: a line this
  // close to an axis direction is displayed as parallel to it.
  if (Abs(a) < Reel(5e-4)) {
    a = Reel(0);
    b = Reel(1);
  } else if (Abs(b) < Reel(5e-4)) {
    a = Reel(1);
    b = Reel(0);
  } else if (Obj(f, i).CodeConstruction == Code::AffichageEquation) {
    // Copies are passed so that a failed search leaves a and b at their normalised values.
    Reel ea = a, eb = b;
    const CoefficientsAffichage k = CoefficientsEntiers(ea, eb);
    if (k.reussi) {
      a = Reel(k.p);
      b = Reel(k.q);
    }
  }
  Slot(f, i, 4) = a;
  Slot(f, i, 5) = b;
  // Computed last, so that the constant goes with the final a and b, whichever branch changed
  // them.
  Slot(f, i, 6) = a * p1.x + b * p1.y;
}

void calc::CalculePolygoneOuAffichage(Figure& f, uint8_t i) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  const uint8_t code = Obj(f, i).CodeConstruction;
  switch (code) {
    case Code::DemiCercle: {
      const Vec pa = Pt(f, a(1)), pb = Pt(f, a(2));
      const Reel t = Norme(pa - pb);
      Slot(f, i, 3) = t / Reel(2);
      PosePt(f, i, Reel(0.5) * (pa + pb));
      if (t < Tolerance10) {
        Slot(f, i, 4) = Reel(0);
        Slot(f, i, 5) = Reel(0);
      } else {
        const Reel d = AngleDegres((pa.x - pb.x) / t, (pa.y - pb.y) / t);
        Reel e = d + Reel(180);
        // Keeps the opposite angle under 360: 270 + 180 = 450 is stored as 90.
        if (e >= Reel(360)) e -= Reel(360);
        Slot(f, i, 4) = d;
        Slot(f, i, 5) = e;
      }
      PoseSlots(f, i, 6, pa);
      PoseSlots(f, i, 8, pb);
      return;
    }
    case Code::Polygone: {
      // Every vertex must find its place in the run reserved for the polygon.
      const int n = Obj(f, i).NombreAntecedents;
      if (n > Obj(f, i).NombrePoints) return void(Refuse(f, i, MotifNombreSommets));
      for (int k = 1; k <= n; ++k) SommetEcran(f, *PointDuRun(f, i, k), Pt(f, a(k)));
      return;
    }
    case Code::PolygoneRegulier: {
      if (!Param(f, i, 1, 1)) return;
      const Reel n = Slot(f, i, 1);
      // n is a formula's value, so it must be whole and fit the reserved run: 2 or 4.5 is refused
      // before a vertex is written.
      if (n < Reel(3) || n > Reel(Obj(f, i).NombrePoints) || Plancher(n) != n)
        return void(Refuse(f, i, MotifNombreSommets));
      SommetsPolygoneRegulier(f, a(1), a(2), i, int(n.d()));
      return;
    }
    case Code::AffichageTexte:
      return;
    default:
      break;
  }
  // Displays: the number of decimals first, clamped to 0..6 and rounded.
  if (!Param(f, i, 1, 3)) return;
  Slot(f, i, 3) = Arrondi(std::clamp(Slot(f, i, 3), Reel(0), Reel(6)));
  Reel v;
  // Results start at slot 4, because slot 3 holds the decimals.
  switch (code) {
    case Code::AffichageCoordonnees:
      CalculeMesure(f, i);
      break;
    case Code::AffichageEquation:
    case Code::AffichageEquationReduite:
      CalculeEquationAffichee(f, i);
      break;
    case Code::AffichageLongueur:
      Slot(f, i, 4) = DistanceObjets(f, a(1), a(2)) / UniteObjet(f, i);
      break;
    case Code::AffichageAire: {
      const Reel ul = UniteObjet(f, i);
      Slot(f, i, 4) = AireTriangle(f, a(1), a(2), a(3)) / (ul * ul);
      break;
    }
    case Code::AffichageAngle:
      if (AngleGeometrique(f, i, a(1), a(2), a(3), v)) Slot(f, i, 4) = v;
      break;
    default:  // 96: the decimals only
      break;
  }
}

}  // namespace kv
