// Points by construction code: free points placed from their parameters,
// points on objects, intersections, centres, barycentres and images.
#include "core/calcul/acces_calcul.h"
#include "core/figure/codes.h"

namespace kv {

using namespace calc;

namespace {

// A point given in a frame of reference: (X, Y) in "Vara", else O + X.i + Y.j.
Vec PointDuRepere(const Figure& f, uint8_t r, Reel x, Reel y) {
  // "Vara" takes the coordinates as they stand; for another frame, the origin comes from Pt and
  // the two axis vectors from slots 3 and 5, used at their own length. With O = (1, 1), i = (2, 0)
  // and j = (0, 1), the coordinates (3, 4) give (7, 5).
  if (r == 4) return {x, y};
  return Pt(f, r) + x * Slots(f, r, 3) + y * Slots(f, r, 5);
}

// Rotation of v by the angle of cosine cs and sine sn (or by a similarity).
Vec Tourne(Vec v, Reel cs, Reel sn) { return {v.x * cs - v.y * sn, v.x * sn + v.y * cs}; }

// Point of the line through the entries a, b at t times their vector.
bool PointSurLigne(Figure& f, uint8_t i, uint8_t a, uint8_t b, Reel t, uint16_t motif) {
  // t is an abscissa in units of the vector from a to b, so 0 gives a and 1 gives b. With a = (1,
  // 1), b = (3, 1) and t = 1.5 the point is (4, 1).
  const Vec v = Entre(f, a, b);
  // Coincident entries define no direction; the caller supplies the reason so that a half-line and
  // a line can report different ones.
  if (Norme(v) < Tolerance10) return Refuse(f, i, motif);
  PosePt(f, i, Pt(f, a) + t * v);
  return true;
}

// The angle must already be in radians. The arc case converts from degrees and PointAngleSurCercle
// goes through EnRadians before calling this.
void PointSurCercleAngle(Figure& f, uint8_t i, uint8_t k, Reel angle) {
  const Reel r = Slot(f, k, 3);
  PosePt(f, i, Pt(f, k) + r * Vec{Cos(angle), Sin(angle)});
}

void IntersectionLignes(Figure& f, uint8_t i, Vec p1, Vec u1, Vec p2, Vec u2, uint16_t motif) {
  Reel x, y;
  // IntersectionDroites returns true when it fails, so the true branch is the refusal and x, y are
  // used only after a false result.
  if (IntersectionDroites(p1.x, p1.y, u1.x, u1.y, p2.x, p2.y, u2.x, u2.y, x, y)) {
    Refuse(f, i, motif);
    return;
  }
  PosePt(f, i, {x, y});
}

}  // namespace

namespace calc {

// Ratio of the homothety of centre C mapping A to B (codes 31 and 70); false
// with the reason set on i.
bool RapportHomothetie(Figure& f, uint8_t i, uint8_t c, uint8_t a, uint8_t b, Reel& k) {
  const Vec ca = Entre(f, c, a), cb = Entre(f, c, b);
  // A null CA would leave nothing to divide by, and a null CB would give a null ratio, so both are
  // refused before the alignment test.
  if (Norme(ca) < Tolerance10 || Norme(cb) < Tolerance10)
    return Refuse(f, i, MotifRapportConfondus);
  if (!Colineaires(ca.x, ca.y, cb.x, cb.y)) return Refuse(f, i, MotifPointsNonAlignes);
  // Dividing along the larger component of CA keeps the divisor away from zero. With CA = (0, 2)
  // and CB = (0, -6) the y components are used and k is -3.
  k = Abs(ca.x) > Abs(ca.y) ? cb.x / ca.x : cb.y / ca.y;
  if (Abs(k) > Reel(1e10)) return Refuse(f, i, MotifRapportHorsLimites);
  // The length tests above do not exclude this: a CB just long enough to pass, divided by a much
  // longer CA, still gives a ratio close to zero.
  if (Abs(k) < Tolerance10) return Refuse(f, i, MotifRapportHomothetieNul);
  return true;
}

}  // namespace calc

// Precondition: wa + wb is not zero, since the sum is divided by directly. The calls in
// CalculePointSelonCode use weights that add up to 1 or 2.
void BarycentreDeDeux(Figure& f, uint8_t a, uint8_t b, uint8_t i, Reel wa, Reel wb) {
  const Reel s = wa + wb;
  const Vec pa = Pt(f, a), pb = Pt(f, b);
  PosePt(f, i, {(wa * pa.x + wb * pb.x) / s, (wa * pa.y + wb * pb.y) / s});
}

// Same precondition on the sum of the three weights. Negative weights are allowed, as in the
// translation case, which passes 1, -1, 1.
void BarycentreDeTrois(Figure& f, uint8_t a, uint8_t b, uint8_t c, uint8_t i, Reel wa,
                       Reel wb, Reel wc) {
  const Reel s = wa + wb + wc;
  const Vec pa = Pt(f, a), pb = Pt(f, b), pc = Pt(f, c);
  PosePt(f, i, {(wa * pa.x + wb * pb.x + wc * pc.x) / s, (wa * pa.y + wb * pb.y + wc * pc.y) / s});
}

bool PointsAlignes(const Figure& f, uint8_t a, uint8_t b, uint8_t c) {
  const Vec ab = Entre(f, a, b), ac = Entre(f, a, c);
  return Colineaires(ab.x, ab.y, ac.x, ac.y);
}

bool PointsConfondus(const Figure& f, uint8_t a, uint8_t b) {
  return DistanceObjets(f, a, b) < Tolerance6;
}

bool PointSurDroite(const Figure& f, uint8_t p, uint8_t a, uint8_t b) {
  // b may be 0, when a alone stands for the line, so its validity is tested only when it is
  // present.
  if (Invalide(f, p) || Invalide(f, a) || (b != 0 && Invalide(f, b))) return false;
  Vec u;
  if (!Direction(f, a, b, u)) return false;
  const Vec pa = Pt(f, a), pp = Pt(f, p);
  return DistancePointDroite(pp.x, pp.y, pa.x, pa.y, u.x, u.y) < Tolerance6;
}

bool PointSurCercleObjet(const Figure& f, uint8_t p, uint8_t c) {
  if (Invalide(f, p) || Invalide(f, c)) return false;
  // The distance from centre to point is compared with the radius in slot 3, under Tolerance4
  // where PointSurDroite uses Tolerance6.
  return Abs(DistanceObjets(f, c, p) - Slot(f, c, 3)) < Tolerance4;
}

// Intersects the perpendicular bisectors of BC and AC, each passing through a midpoint along the
// side's direction turned by a quarter turn. For A = (0, 0), B = (4, 0), C = (0, 2) the midpoints
// are (2, 1) and (0, 1), and the result is (2, 1). When it returns false, x and y must not be
// used.
bool CentreCirconscrit(const Figure& f, uint8_t a, uint8_t b, uint8_t c, Reel& x, Reel& y) {
  Vec u1, u2;
  if (!Direction(f, b, c, u1) || !Direction(f, a, c, u2)) return false;
  const Vec m1 = Reel(0.5) * (Pt(f, b) + Pt(f, c));
  const Vec m2 = Reel(0.5) * (Pt(f, a) + Pt(f, c));
  // Negated because IntersectionDroites reports failure as true while this function reports
  // success as true.
  return !IntersectionDroites(m1.x, m1.y, -u1.y, u1.x, m2.x, m2.y, -u2.y, u2.x, x, y);
}

void ImageParRotation(Figure& f, uint8_t c, uint8_t p, uint8_t i, Reel cs, Reel sn) {
  PosePt(f, i, Pt(f, c) + Tourne(Entre(f, c, p), cs, sn));
}

// a and b are k.cos and k.sin of the similarity, so the rotation formula applies the scaling and
// the turn together.
void ImageParSimilitude(Figure& f, uint8_t c, uint8_t p, uint8_t i, Reel a, Reel b) {
  ImageParRotation(f, c, p, i, a, b);
}

// Slots 1 to 3 of t are the first row of an affine map and slots 4 to 6 the second, the last slot
// of each row being the translation.
void ImageParTransformation(Figure& f, Reel x, Reel y, uint8_t t, uint8_t i) {
  PosePt(f, i, {Slot(f, t, 1) * x + Slot(f, t, 2) * y + Slot(f, t, 3),
                Slot(f, t, 4) * x + Slot(f, t, 5) * y + Slot(f, t, 6)});
}

void IntersectionCercles(Figure& f, uint8_t c1, uint8_t c2, uint8_t i) {
  const Reel x1 = Slot(f, c1, 1), y1 = Slot(f, c1, 2), r1 = Slot(f, c1, 3);
  // The line comes from subtracting one circle equation from the other, which cancels the squared
  // terms. Centres (0, 0) and (6, 0) with both radii 5 give a = -12, b = 0, c = 36, that is x = 3.
  const Reel x2 = Slot(f, c2, 1), y2 = Slot(f, c2, 2), r2 = Slot(f, c2, 3);
  // Radical line a.x + b.y + c = 0, normalised.
  Equation e{Reel(-2) * (x2 - x1), Reel(-2) * (y2 - y1),
             x2 * x2 + y2 * y2 - r2 * r2 - x1 * x1 - y1 * y1 + r1 * r1};
  const Reel l = Hypotenuse(e.a, e.b);
  // l is twice the distance between the centres. It must be tested before the three divisions that
  // normalise the equation.
  if (l < Tolerance6) {
    Refuse(f, i, MotifCerclesConcentriques);
    return;
  }
  e.a = e.a / l;
  e.b = e.b / l;
  e.c = e.c / l;
  // By default the side is the one recorded in the object's attributes, which keeps the point on
  // the same intersection from one calculation to the next.
  int16_t cote = (Obj(f, i).Attributs & AttrCote) ? 1 : -1;
  if (Obj(f, i).CodeConstruction == Code::IntersectionCerclesAutre) {
    const uint8_t q = Ant(f, i, 3);
    // The "other" intersection only has a meaning while q lies on both circles; otherwise the
    // point is refused.
    if (!PointSurCercleObjet(f, q, c1) || !PointSurCercleObjet(f, q, c2)) {
      Refuse(f, i, MotifHorsIntersection);
      return;
    }
    const Vec t{-e.b, e.a};
    // t directs the radical line, and the sign of q's offset along it tells which intersection q
    // is. The opposite side is chosen: a negative offset gives 1, a positive or null one gives -1.
    cote = Scalaire(Pt(f, q) - Vec{x1, y1}, t) < Reel(0) ? 1 : -1;
  }
  Reel x, y;
  // As with IntersectionDroites, true means that no intersection was found.
  if (IntersectionEquationCercle(e, x1, y1, r1, cote, x, y)) {
    Refuse(f, i, MotifCerclesNonSecants);
    return;
  }
  PosePt(f, i, {x, y});
}

void CalculePointSelonCode(Figure& f, uint8_t i) {
  // a(k) is the k-th antecedent of i, counted from 1. Its meaning depends on the construction
  // code.
  const auto a = [&](int k) { return Ant(f, i, k); };
  Vec u, w;
  switch (Obj(f, i).CodeConstruction) {
    case Code::PointLibre:  // free point: slots 1-2 are its position
      break;
    case Code::PointLibreEntier:
      // Slots 3 and 4 keep the coordinates in the frame a(1), while PosePt sets the resulting
      // position.
      PosePt(f, i, PointDuRepere(f, a(1), Slot(f, i, 3), Slot(f, i, 4)));
      break;
    case Code::PointLibreDansCadre: {
      const uint8_t c = a(1);
      // Slots 3 and 4 are fractions of the frame's width and height, so the point follows when the
      // frame is resized. In a frame from (0, 0) to (10, 4), fractions 0.5 and 0.25 give (5, 1).
      PosePt(f, i, {Slot(f, c, 1) + Slot(f, i, 3) * (Slot(f, c, 3) - Slot(f, c, 1)),
                    Slot(f, c, 2) + Slot(f, i, 4) * (Slot(f, c, 4) - Slot(f, c, 2))});
      break;
    }
    case Code::PointSurSegment: {
      const Reel t = Slot(f, i, 3);
      // Weights 1 - t and t place the point at fraction t from the first end; they add up to 1, so
      // coincident ends need no refusal.
      BarycentreDeDeux(f, a(1), a(2), i, Reel(1) - t, t);
      break;
    }
    case Code::PointSurDemiDroite:
      // A non-negative abscissa is not checked here; Position imposes it when a requested position
      // is turned into the parameter.
      PointSurLigne(f, i, a(1), a(2), Slot(f, i, 3), MotifDemiDroiteConfondus);
      break;
    case Code::PointSurDroite:
    case Code::PointAbscisseEntiere:
      PointSurLigne(f, i, a(1), a(2), Slot(f, i, 3), MotifDroiteConfondus);
      break;
    case Code::PointSurCercle:
      PointSurCercleAngle(f, i, a(1), Slot(f, i, 3));
      break;
    case Code::PointSurArc: {
      const uint8_t k = a(1);
      const Reel a1 = Slot(f, k, 4);
      Reel a2 = Slot(f, k, 5);
      // The arc's angles are in degrees, and one that passes through 0 has its end below its
      // start. From 300 to 60 the end becomes 420, so the fraction 0.5 gives 360 and not 180.
      if (a2 < a1) a2 += Reel(360);
      PointSurCercleAngle(f, i, k, (a1 + Slot(f, i, 3) * (a2 - a1)) * Pi / Reel(180));
      break;
    }
    case Code::PointCoordonnees:
      // Slots 3 and 4 are read only once both parameters have been obtained.
      if (!Param(f, i, 1, 3) || !Param(f, i, 2, 4)) return;
      PosePt(f, i, PointDuRepere(f, a(1), Slot(f, i, 3), Slot(f, i, 4)));
      break;
    case Code::PointAbscisse:
      if (!Param(f, i, 1, 3)) return;
      PointSurLigne(f, i, a(1), a(2), Slot(f, i, 3), MotifDroiteConfondus);
      break;
    case Code::PointDistanceOrigine: {
      if (!Param(f, i, 1, 3)) return;
      const Reel d = Slot(f, i, 3);
      // Zero is accepted and puts the point on the origin of the half-line; only a negative
      // distance is refused.
      if (d < Reel(0)) return void(Refuse(f, i, MotifDistanceNegative));
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDemiDroiteConfondus));
      // The distance is scaled by the object's unit of length, which relies on Direction giving a
      // unit vector.
      PosePt(f, i, Pt(f, a(1)) + (d * UniteObjet(f, i)) * u);
      break;
    }
    case Code::PointAngleSurCercle:
      if (!Param(f, i, 1, 3)) return;
      PointSurCercleAngle(f, i, a(1), EnRadians(f, i, Slot(f, i, 3)));
      break;
    case Code::IntersectionDroites:
      if (!Direction(f, a(1), a(2), u) || !Direction(f, a(3), a(4), w))
        return void(Refuse(f, i, MotifDroiteConfondus));
      IntersectionLignes(f, i, Pt(f, a(1)), u, Pt(f, a(3)), w, MotifDroitesNonSecantes);
      break;
    case Code::IntersectionDroiteCercle:
    case Code::IntersectionDroiteCercleAutre: {
      if (!Direction(f, a(1), a(2), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      const uint8_t k = a(3);
      const Vec c = Pt(f, k);
      int16_t cote;
      if (Obj(f, i).CodeConstruction == Code::IntersectionDroiteCercle) {
        cote = (Obj(f, i).Attributs & AttrCote) ? 1 : -1;
      } else {
        const uint8_t q = a(4);
        // The known point must be on both the line and the circle before its side can be used to
        // find the other intersection.
        if (!PointSurDroite(f, q, a(1), a(2)) || !PointSurCercleObjet(f, q, k))
          return void(Refuse(f, i, MotifHorsIntersection));
        // The sign of q's offset from the centre along u tells its side, and the opposite one is
        // requested.
        cote = Scalaire(Pt(f, q) - c, u) < Reel(0) ? 1 : -1;
      }
      const Vec p = Pt(f, a(1));
      Reel x, y;
      if (IntersectionDroiteCercle(p.x, p.y, u.x, u.y, c.x, c.y, Slot(f, k, 3), cote, x, y))
        return void(Refuse(f, i, MotifDroiteCercleNonSecants));
      PosePt(f, i, {x, y});
      break;
    }
    case Code::IntersectionCercles:
    case Code::IntersectionCerclesAutre:
      IntersectionCercles(f, a(1), a(2), i);
      break;
    case Code::Milieu:
      BarycentreDeDeux(f, a(1), a(2), i, Reel(1), Reel(1));
      break;
    case Code::CentreGravite:
      if (PointsAlignes(f, a(1), a(2), a(3))) return void(Refuse(f, i, MotifPointsAlignes));
      BarycentreDeTrois(f, a(1), a(2), a(3), i, Reel(1), Reel(1), Reel(1));
      break;
    case Code::CentreInscrit:
      if (PointsAlignes(f, a(1), a(2), a(3))) return void(Refuse(f, i, MotifPointsAlignes));
      // Each vertex is weighted by the length of the opposite side. For A = (0, 0), B = (4, 0), C
      // = (0, 3) the weights are 5, 3, 4 and the centre is (1, 1). The alignment test before it
      // also rules out a null sum.
      BarycentreDeTrois(f, a(1), a(2), a(3), i, DistanceObjets(f, a(2), a(3)),
                        DistanceObjets(f, a(1), a(3)), DistanceObjets(f, a(1), a(2)));
      break;
    case Code::CentreCirconscrit: {
      Reel x, y;
      if (!CentreCirconscrit(f, a(1), a(2), a(3), x, y))
        return void(Refuse(f, i, MotifPointsAlignes));
      PosePt(f, i, {x, y});
      break;
    }
    case Code::Orthocentre:
      if (!Direction(f, a(2), a(3), u) || !Direction(f, a(1), a(3), w))
        return void(Refuse(f, i, MotifPointsAlignes));
      // Intersects the altitude from the first vertex, perpendicular to u, with the one from the
      // second, perpendicular to w.
      IntersectionLignes(f, i, Pt(f, a(1)), {-u.y, u.x}, Pt(f, a(2)), {-w.y, w.x},
                         MotifPointsAlignes);
      break;
    case Code::CentreCercle:
      PosePt(f, i, Pt(f, a(1)));
      break;
    case Code::Barycentre: {
      const int n = Obj(f, i).NombreAntecedents;
      Reel somme, sx, sy;
      for (int k = 1; k <= n; ++k) {
        // Coefficient k goes with slot k + 2, after the two slots of the position.
        if (!Param(f, i, k, k + 2)) return;
        const Reel p = Slot(f, i, k + 2);
        somme += p;
        sx += p * Slot(f, a(k), 1);
        sy += p * Slot(f, a(k), 2);
      }
      // Coefficients may be negative, so their sum can vanish without each being null, as with 1
      // and -1. The test has to follow the whole loop.
      if (Abs(somme) < Tolerance10) return void(Refuse(f, i, MotifSommeCoefficientsNulle));
      PosePt(f, i, {sx / somme, sy / somme});
      break;
    }
    case Code::ImageTranslation:
      if (!Param(f, i, 1, 3)) return;
      PosePt(f, i, Pt(f, a(1)) + Slots(f, i, 3));
      break;
    case Code::ImageSymetrieAxiale:
    case Code::ProjeteOrthogonal: {
      if (!Direction(f, a(2), a(3), u)) return void(Refuse(f, i, MotifDroiteConfondus));
      const Vec o = Pt(f, a(2)), p = Pt(f, a(1));
      Reel x, y;
      if (Obj(f, i).CodeConstruction == Code::ImageSymetrieAxiale)
        SymetriquePointDroite(o.x, o.y, u.x, u.y, p.x, p.y, x, y);
      else
        ProjectionPointDroite(o.x, o.y, u.x, u.y, p.x, p.y, x, y);
      PosePt(f, i, {x, y});
      break;
    }
    case Code::ImageSymetrieCentrale:
      // Weights -1 and 2 give 2C - P: P = (1, 1) and C = (3, 2) give (5, 3).
      BarycentreDeDeux(f, a(1), a(2), i, Reel(-1), Reel(2));
      break;
    case Code::ImageHomothetie: {
      if (!Param(f, i, 1, 3)) return;
      const Reel k = Slot(f, i, 3);
      if (Abs(k) < Tolerance10) return void(Refuse(f, i, MotifRapportHomothetieNul));
      // k.P + (1 - k).C equals C + k.CP, with weights that add up to 1 whatever k is. C = (1, 0),
      // P = (2, 0) and k = 3 give (4, 0).
      BarycentreDeDeux(f, a(1), a(2), i, k, Reel(1) - k);
      break;
    }
    case Code::ImageHomothetieTransformant: {
      Reel k;
      // RapportHomothetie has already set the reason on i when it returns false.
      if (!RapportHomothetie(f, i, a(2), a(3), a(4), k)) return;
      BarycentreDeDeux(f, a(1), a(2), i, k, Reel(1) - k);
      break;
    }
    case Code::ImageRotation: {
      if (!Param(f, i, 1, 3)) return;
      const Reel t = EnRadians(f, i, Slot(f, i, 3));
      ImageParRotation(f, a(2), a(1), i, Cos(t), Sin(t));
      break;
    }
    case Code::ImageRotationAngleGeometrique:
      if (!Direction(f, a(3), a(4), u) || !Direction(f, a(3), a(5), w))
        return void(Refuse(f, i, MotifAngleRotation));
      // The dot and cross products of the two directions are directly the cosine and sine, so
      // neither an angle nor its unit is involved.
      ImageParRotation(f, a(2), a(1), i, Scalaire(u, w), Vectoriel(u, w));
      break;
    case Code::ImageTransformation: {
      const Vec p = Pt(f, a(1));
      ImageParTransformation(f, p.x, p.y, a(2), i);
      break;
    }
    case Code::ImageSimilitude: {
      if (!Param(f, i, 1, 3) || !Param(f, i, 2, 4)) return;
      const Reel t = EnRadians(f, i, Slot(f, i, 3)), k = Slot(f, i, 4);
      // Without Abs, unlike the homothety, so negative ratios are refused too.
      if (k < Tolerance10) return void(Refuse(f, i, MotifRapportSimilitudeNul));
      ImageParSimilitude(f, a(2), a(1), i, k * Cos(t), k * Sin(t));
      break;
    }
    case Code::ImageSimilitudeTransformant: {
      const Vec v = Entre(f, a(2), a(3)), vw = Entre(f, a(2), a(4));
      const Reel n2 = Scalaire(v, v);
      if (n2 < Tolerance10 || Scalaire(vw, vw) < Tolerance10)
        return void(Refuse(f, i, MotifAngleSimilitude));
      // Dividing by the squared length of v gives k.cos and k.sin directly. v = (2, 0) and vw =
      // (0, 4) give 0 and 2, a quarter turn with a doubling.
      ImageParSimilitude(f, a(2), a(1), i, Scalaire(v, vw) / n2, Vectoriel(v, vw) / n2);
      break;
    }
    case Code::ImageTranslationTransformant:
      // Weights 1, -1, 1 give P - A + B, that is P moved by the vector AB.
      BarycentreDeTrois(f, a(1), a(2), a(3), i, Reel(1), Reel(-1), Reel(1));
      break;
    case Code::ProjeteParallele:
      if (!Direction(f, a(4), a(5), u) || !Direction(f, a(2), a(3), w))
        return void(Refuse(f, i, MotifDroiteConfondus));
      // Meets the line through the point along u with the line projected onto.
      IntersectionLignes(f, i, Pt(f, a(1)), u, Pt(f, a(2)), w, MotifDroitesNonSecantes);
      break;
    default:  // given points of a prototype are never computed here
      break;
  }
}

}  // namespace kv
