// Positions of free objects: a requested world point or value turned into
// the free parameters of the object, within what its support accepts.
#include <cmath>

#include "core/calcul/acces_calcul.h"
#include "core/figure/codes.h"
#include "language/construction.h"
#include "core/erreurs.h"
#include "core/figure/acces.h"

namespace kv {

using namespace calc;

namespace {

// A fraction of a segment, frame or arc: accepted within 1e-6 outside [0, 1]
// (then clamped), refused further out, as in the construction data.
bool FractionAcceptee(Reel& t) { return !RameneEntreZeroEtUn(t); }

// Free numbers of a degenerate interval: only its bound is accepted.
bool IntervalleNul(Reel x, Reel b, Reel& t) {
  // With equal bounds the fraction is undetermined, so 0 is stored when x matches the bound.
  if (Abs(x - b) > Tolerance10) return false;
  t = Reel(0);
  return true;
}

// Inverse of the calculation by code: finds the parameters from which the object would be
// recomputed at (x, y). It may have written t1 or t2 before returning false, so the caller passes
// copies.
bool Position(Figure& f, uint8_t i, Reel x, Reel y, Reel& t1, Reel& t2) {
  const auto a = [&](int k) { return Ant(f, i, k); };
  const Vec p{x, y};
  switch (Obj(f, i).CodeConstruction) {
    case Code::PointLibre:
      t1 = x;
      t2 = y;
      return true;
    case Code::PointLibreEntier: {
      const uint8_t r = a(1);
      const Vec v = p - Pt(f, r);
      Reel cx = v.x, cy = v.y;
      CoordonneesVecteurDansRepere(f, r, v.x, v.y, cx, cy);
      const Reel ex = Reel(ArrondiEcran(cx)), ey = Reel(ArrondiEcran(cy));
      // A result further than 0.5 from the coordinate is not its rounding, so the request is
      // refused.
      if (Abs(ex - cx) > Reel(0.5) || Abs(ey - cy) > Reel(0.5)) return false;
      t1 = ex;
      t2 = ey;
      return true;
    }
    case Code::PointLibreDansCadre: {
      const uint8_t c = a(1);
      const Reel x1 = Slot(f, c, 1), y1 = Slot(f, c, 2);
      const Reel w = Slot(f, c, 3) - x1, h = Slot(f, c, 4) - y1;
      // Both sides of the frame are divisors below.
      if (Abs(w) < Tolerance10 || Abs(h) < Tolerance10) return false;
      t1 = (x - x1) / w;
      t2 = (y - y1) / h;
      return FractionAcceptee(t1) && FractionAcceptee(t2);
    }
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurDroite:
    case Code::PointAbscisseEntiere: {
      const Vec v = Entre(f, a(1), a(2)), w = p - Pt(f, a(1));
      // The requested position must already lie on the line; it is not projected onto it.
      if (Norme(v) < Reel(1e-8) || !Colineaires(v.x, v.y, w.x, w.y)) return false;
      // Divides by the x component unless the line is nearly vertical, when y is used. v = (0, 4)
      // and w = (0, 1) give t = 0.25.
      Reel t = Abs(v.x) > Tolerance10 ? w.x / v.x : w.y / v.y;
      switch (Obj(f, i).CodeConstruction) {
        case Code::PointSurSegment:
          if (!FractionAcceptee(t)) return false;
          break;
        case Code::PointSurDemiDroite:
          // A slight overshoot behind the origin is brought back to 0; anything further is
          // refused.
          if (t < -Tolerance6) return false;
          if (t < Reel(0)) t = Reel(0);
          break;
        case Code::PointAbscisseEntiere:
          if (Abs(t - Reel(ArrondiEcran(t))) > Reel(0.5)) return false;
          t = Arrondi(t);
          break;
        default:
          break;
      }
      t1 = t;
      return true;
    }
    case Code::PointSurCercle: {
      const uint8_t k = a(1);
      const Vec w = p - Pt(f, k);
      const Reel d = Norme(w), r = Slot(f, k, 3);
      // Absolute tolerance scaled by the radius: a point computed on a large
      // circle is not refused for the last bit of its distance.
      if (Abs(d - r) > Tolerance10 * std::max(Reel(1), r)) return false;
      if (d < Tolerance10) {  // radius 0: any angle puts the point at the centre
        t1 = Reel(0);
        return true;
      }
      // The arc cosine only covers the upper half of the circle, so the sign of y selects the
      // lower one: w = (0, -2) gives -Pi/2.
      Reel angle = ArcCosinus(w.x / d);
      if (w.y < Reel(0)) angle = -angle;
      t1 = angle;
      return true;
    }
    case Code::PointSurArc: {
      const uint8_t k = a(1);
      const Vec w = p - Pt(f, k);
      const Reel r = Slot(f, k, 3), d = Norme(w);
      if (r < Tolerance10 || d < Tolerance10 || !PointSurCercle(w.x, w.y, r)) return false;
      Reel angle = AngleDegres(w.x / d, w.y / d);
      const Reel a1 = Slot(f, k, 4);
      Reel a2 = Slot(f, k, 5);
      // Same unwrapping as when the point is calculated, so that the fraction means the same thing
      // in both directions.
      if (a2 < a1) a2 += Reel(360);
      if (a2 - a1 < Tolerance6) return false;
      // Brings the angle into the unwrapped range. For an arc from 300 to 60, an angle of 30
      // becomes 390 and t = 90 / 120 = 0.75.
      if (angle < a1 - Tolerance6) angle += Reel(360);
      t1 = (angle - a1) / (a2 - a1);
      return FractionAcceptee(t1);
    }
    case Code::EntierLibreIntervalle:
    case Code::ReelLibreIntervalle: {
      const Reel ba = Slot(f, i, 2), bb = Slot(f, i, 3), d = bb - ba;
      if (Abs(d) < Tolerance10) return IntervalleNul(x, bb, t1);
      const bool boucle = EstPiloteEnBoucle(f, i);
      if (Obj(f, i).CodeConstruction == Code::ReelLibreIntervalle) {
        Reel t = (x - ba) / d;
        if (boucle) {
          // In a loop only the fractional part is kept, so 1.25 becomes 0.25 and -0.25 becomes
          // 0.75. A negative rounding residue goes to 0 and not to nearly 1.
          t = t - Tronque(t);
          if (t < Reel(0)) t = t < -Tolerance10 ? t + Reel(1) : Reel(0);
        }
        t1 = t;
        return FractionAcceptee(t1);
      }
      if (Abs(x) > Reel(1e10)) return false;
      Reel n = Arrondi(x);
      // d may be negative when the bounds are given in reverse; the fraction is still between 0
      // and 1 inside the interval.
      Reel t = (n - ba) / d;
      if (FractionAcceptee(t)) {
        t1 = t;
        return true;
      }
      if (!boucle) return false;
      int premier;
      const int c = NombreEntiersIntervalle(f, i, premier);
      if (c == 0) return false;
      const Reel rc = Reel(c);
      // Wraps n among the c integers starting at premier. On the interval from 2 to 5, c is 4, so
      // a request for 6 comes back to 2.
      n = n - rc * Plancher((n - Reel(premier)) / rc);
      t1 = (n - ba) / d;
      return true;
    }
    case Code::ReelLibre:
      t1 = x;
      return true;
    case Code::EntierLibre: {
      const Reel n = Reel(ArrondiEcran(x));
      if (Abs(n - x) > Reel(0.5)) return false;
      t1 = n;
      return true;
    }
    default:
      return false;
  }
}

bool CodeLibre(uint8_t code) { return ParametresLibresDuCode(code).Nombre != 0; }

}  // namespace

// Counts the integers between the two bounds, in either order, and gives the smallest in premier,
// which is 0 when the bounds are out of limits.
int NombreEntiersIntervalle(const Figure& f, uint8_t i, int& premier) {
  const Reel ba = Slot(f, i, 2), bb = Slot(f, i, 3);
  const Reel lo = std::min(ba, bb), hi = std::max(ba, bb);
  premier = 0;
  if (lo < Reel(-1e9) || hi > Reel(1e9)) return 0;  // bounds code 74 refuses
  // Rounding is corrected inwards, with a tolerance for bounds that are almost integers: from 1.2
  // to 4.7 the first is 2, the last 4 and the count 3.
  Reel m = Arrondi(lo);
  if (m < lo - Tolerance10) m += Reel(1);
  Reel dernier = Arrondi(hi);
  if (dernier > hi + Tolerance10) dernier -= Reel(1);
  premier = int(m.d());
  const double c = dernier.d() - m.d() + 1;
  return c < 0 ? 0 : int(c);
}

// On success erreur is left untouched, so the caller must clear it beforehand. On failure premiere
// and seconde keep their values, and a code with a single parameter leaves seconde as it was.
void PositionObjetLibre(Figure& f, uint8_t i, Reel x, Reel y, Reel& premiere, Reel& seconde,
                        uint16_t& erreur) {
  NomErreur1 = NomObjet(f, i);
  // Objects that belong to a prototype are refused even when their code has free parameters.
  if (!CodeLibre(Obj(f, i).CodeConstruction) || Obj(f, i).NumeroPrototype != 0) {
    erreur = ErreurObjetNonLibre;
    return;
  }
  Reel t1 = premiere, t2 = seconde;
  if (Invalide(f, i) || !Position(f, i, x, y, t1, t2)) {
    erreur = ErreurAffectationImpossible;
    return;
  }
  premiere = t1;
  seconde = t2;
}

}  // namespace kv
