// Geometric computations of the tests (see geometrie_tests.h).
#include "checking/geometrie_tests.h"

#include <algorithm>

#include "core/calcul/calcul.h"
#include "core/expressions/noyau.h"
#include "core/figure/acces.h"

namespace kv::verif {

// Geometric predicates for checking figures, each judged either exactly or within a screen
// tolerance. FixeTolerance must run first: it fills the one shared variable here, from which every
// threshold function derives, and zero selects the exact variants. The SelonSeuil functions make
// that choice for their callers, while the Tolerance ones assume a nonzero value. Validity
// summaries work on slot lists numbered from 1, and graph comparison samples both functions on one
// grid of abscissas, then compares them in screen coordinates.
Reel SeuilTest;

void FixeTolerance(uint8_t tolerance) { SeuilTest = Reel(int(tolerance)); }

namespace {
constexpr uint8_t RepereVara = 4;  // the predefined frame of reference

// Equality with zero is reliable because the value comes from an integer.
bool Exact() { return SeuilTest == Reel(); }
using calc::Direction;  // false when degenerate
}  // namespace

// Converts screen units to figure units, so zooming in makes the tests stricter: a tolerance of 4
// at scale 40 gives 0.1.
Reel SeuilMonde(const Figure& f) { return SeuilTest / f.EchelleEcran; }
Reel SeuilDistance(const Figure& f, Reel exact) { return Exact() ? exact : SeuilMonde(f); }
Reel SeuilLongueurs(const Figure& f) { return SeuilDistance(f, SeuilLongueur); }
// Used on products of direction coordinates, so it ignores the scale: a tolerance of 5 gives 0.05.
Reel SeuilProduit() { return Reel(0.01) * SeuilTest; }
Reel SeuilCoefficients() { return Exact() ? SeuilLongueur : SeuilProduit(); }

// ---- Validity summaries ------------------------------------------------------

Bilan BilanValidite(const Drapeaux& nonValides, int m) {
  Bilan b;
  // Kept only when no slot is valid. With m = 4 and slots 1 and 3 invalid, Premier becomes 2 and
  // Dernier 4.
  b.Dernier = m;
  int premier = 0, dernier = 0;
  for (int k = 1; k <= m; ++k) {
    if (nonValides[k]) {
      b.TousValides = false;
    } else {
      b.TousNonValides = false;
      if (premier == 0) premier = k;
      dernier = k;
    }
  }
  if (premier != 0) {
    b.Premier = premier;
    b.Dernier = dernier;
  }
  return b;
}

// Entry 0 is unused, and entries beyond m stay at zero, that is, not invalid.
Drapeaux DrapeauxNonValides(const Figure& f, const Emplacements& s, int m) {
  Drapeaux d{};
  for (int k = 1; k <= m && k <= NombreMaxEmplacements; ++k) d[k] = Invalide(f, s[k]);
  return d;
}

bool DroiteMauvaise(const Figure& f, const Emplacements& s, int k) {
  // Line k takes slots 2k-1 and 2k: two points, or one line object followed by 0.
  const uint8_t a = s[2 * k - 1], b = s[2 * k];
  if (Invalide(f, a)) return true;
  if (b == 0) return false;  // a line object is never degenerate here
  Vec u;
  return Invalide(f, b) || !Direction(f, a, b, u);
}

Bilan BilanValiditeDroites(const Figure& f, const Emplacements& s, int nombre) {
  // An odd last slot is ignored: 5 slots make 2 lines.
  const int n = std::min(nombre / 2, NombreMaxEmplacements / 2);
  Drapeaux d{};
  for (int k = 1; k <= n; ++k) d[k] = DroiteMauvaise(f, s, k);
  return BilanValidite(d, n);
}

// ---- Directions ---------------------------------------------------------------

bool ColineairesTolerance(Vec u, Vec v) { return Abs(u.x * v.y - u.y * v.x) < SeuilProduit(); }

namespace {
// Collinear u and v point the same way: judged on y when u is almost vertical.
bool MemeSensSi(bool colineaires, Vec u, Vec v, Reel seuil) {
  if (!colineaires) return false;
  // With u = (0, 2) and v = (0, 3) the x product is 0 and would deny the same direction; the y
  // product, 6, settles it. A null v gives false either way.
  if (Abs(u.x) < seuil) return u.y * v.y > Reel();
  return u.x * v.x > Reel();
}
}  // namespace

bool MemeSens(Vec u, Vec v) { return MemeSensSi(Colineaires(u.x, u.y, v.x, v.y), u, v, SeuilLongueur); }
bool MemeSensTolerance(Vec u, Vec v) {
  return MemeSensSi(ColineairesTolerance(u, v), u, v, SeuilProduit());
}
// The product is not divided by the lengths, so the threshold measures an angle only if the
// callers pass vectors of comparable, fixed length.
bool Orthogonaux(Vec u, Vec v) { return Abs(u.x * v.x + u.y * v.y) < SeuilLongueur; }
bool OrthogonauxTolerance(Vec u, Vec v) { return Abs(u.x * v.x + u.y * v.y) < SeuilProduit(); }

bool ColineairesSelonSeuil(Vec u, Vec v) {
  return Exact() ? Colineaires(u.x, u.y, v.x, v.y) : ColineairesTolerance(u, v);
}
bool MemeSensSelonSeuil(Vec u, Vec v) { return Exact() ? MemeSens(u, v) : MemeSensTolerance(u, v); }
bool OrthogonauxSelonSeuil(Vec u, Vec v) {
  return Exact() ? Orthogonaux(u, v) : OrthogonauxTolerance(u, v);
}

// ---- Points -------------------------------------------------------------------

bool PointsConfondusTolerance(const Figure& f, uint8_t a, uint8_t b) {
  // The comparison is strict: at tolerance 0 even identical points would fail, hence the exact
  // branch in PointsConfondusSelonSeuil.
  return Distance(f, a, b) < SeuilMonde(f);
}

bool PointSurDroiteTolerance(const Figure& f, uint8_t p, uint8_t a, uint8_t b) {
  if (Invalide(f, p) || Invalide(f, a) || Invalide(f, b)) return false;
  Vec u;
  if (!Direction(f, a, b, u)) return false;
  return DistancePointDroite(LitValeur1(f, p), LitValeur2(f, p), LitValeur1(f, a), LitValeur2(f, a), u.x,
                             u.y) < SeuilMonde(f);
}

bool PointsConfondusSelonSeuil(const Figure& f, uint8_t a, uint8_t b) {
  return Exact() ? PointsConfondus(f, a, b) : PointsConfondusTolerance(f, a, b);
}
bool PointSurDroiteSelonSeuil(const Figure& f, uint8_t p, uint8_t a, uint8_t b) {
  return Exact() ? PointSurDroite(f, p, a, b) : PointSurDroiteTolerance(f, p, a, b);
}

bool PointSurDemiDroite(const Figure& f, uint8_t p, uint8_t o, uint8_t q) {
  if (Invalide(f, p) || Invalide(f, o) || Invalide(f, q)) return false;
  Vec u, w;
  const bool uBon = Direction(f, o, q, u);
  // Tested before uBon, so that P at O is accepted even when O and Q coincide and give no
  // direction.
  if (!Direction(f, o, p, w)) return true;  // P at the origin
  if (!uBon) return false;
  const Reel d =
      DistancePointDroite(LitValeur1(f, p), LitValeur2(f, p), LitValeur1(f, o), LitValeur2(f, o), u.x, u.y);
  return d < SeuilDistance(f, SeuilPosition) && MemeSensSelonSeuil(u, w);
}

bool PointSurSegment(const Figure& f, uint8_t p, uint8_t a, uint8_t b) {
  if (Invalide(f, p) || Invalide(f, a) || Invalide(f, b)) return false;
  Vec ab, ap, pb;
  const bool abBon = Direction(f, a, b, ab);
  const bool apBon = Direction(f, a, p, ap);
  const bool pbBon = Direction(f, p, b, pb);
  // As for the half-line, the ends are accepted before a degenerate AB is refused.
  if (!apBon || !pbBon) return true;  // P at an end
  if (!abBon) return false;
  const Reel d =
      DistancePointDroite(LitValeur1(f, p), LitValeur2(f, p), LitValeur1(f, a), LitValeur2(f, a), ab.x, ab.y);
  // P lies between A and B when AP and PB point the same way: on an axis with A = 0 and B = 4, P =
  // 1 gives +1 and +3, but P = 6 gives +6 and -2.
  return d < SeuilDistance(f, SeuilPosition) && MemeSensSelonSeuil(pb, ap);
}

Vec Milieu(const Figure& f, uint8_t a, uint8_t b) {
  const Reel deux = Reel(1) + Reel(1);
  return {(LitValeur1(f, a) + LitValeur1(f, b)) / deux, (LitValeur2(f, a) + LitValeur2(f, b)) / deux};
}

Vec ImageParTransformation(const Figure& f, uint8_t p, uint8_t t) {
  const Reel x = LitValeur1(f, p), y = LitValeur2(f, p);
  // Values 1 to 3 give the new x and 4 to 6 the new y: 1, 0, 2, 0, 1, 3 sends (5, 5) to (7, 8).
  return {LitValeur1(f, t) * x + LitValeur2(f, t) * y + LitValeur3(f, t),
          LitValeur4(f, t) * x + LitValeur5(f, t) * y + LitValeur6(f, t)};
}

bool SixValeursProches(const Figure& f, uint8_t a, uint8_t b, Reel s) {
  for (int k = 1; k <= 6; ++k)
    if (!(Abs(LitValeur(f, b, k) - LitValeur(f, a, k)) < s)) return false;
  return true;
}

bool DansSecteurArc(Reel angle, Reel debut, Reel fin) {
  const Reel tour = Reel(360);
  Reel etendue = fin - debut;
  // An arc from 350 to 20 spans 30 degrees; angle 10 then gives -340, brought to 20, which is
  // inside. Only one turn is added, so the angles must already lie within one turn of each other.
  if (etendue < Reel()) etendue += tour;
  Reel d = angle - debut;
  if (d < Reel()) d += tour;
  // Just before the start, d has wrapped to almost 360.
  return Abs(d) < SeuilAngleArc || Abs(d - tour) < SeuilAngleArc || Abs(d - etendue) < SeuilAngleArc ||
         (d >= Reel() && d <= etendue);
}

// ---- Function graphs ----------------------------------------------------------

void EchantillonneFonction(Figure& f, uint8_t fonction, uint8_t repere, Reel a, Reel b, Reel n,
                           std::vector<Echantillon>& echantillons) {
  echantillons.clear();
  const double arrondi = Arrondi(n).d();
  if (!(arrondi >= 1.0)) return;  // nothing to sample (also a NaN count)
  // Capped while still a double, so the conversion to int cannot overflow.
  int N = arrondi > double(MaxEchantillons) ? MaxEchantillons : int(arrondi);
  if (a > b) std::swap(a, b);
  if (a == b) N = 1;
  // Both ends are sampled: from 0 to 10 with N = 6 the step is 2. A single sample needs no step,
  // and the test avoids dividing by zero.
  const Reel pas = N > 1 ? (b - a) / Reel(N - 1) : Reel();

  const Reel e = f.EchelleEcran;
  const Reel x0 = LitValeur1(f, repere) * e + f.OrigineEcranX;
  // Screen y grows downwards, hence the subtraction here and the negated y parts of both axis
  // vectors.
  const Reel y0 = f.OrigineEcranY - LitValeur2(f, repere) * e;
  const Vec i{LitValeur3(f, repere) * e, -(LitValeur4(f, repere) * e)};
  const Vec j{LitValeur5(f, repere) * e, -(LitValeur6(f, repere) * e)};

  calc::FormulePreparee formule(f, fonction, 1, 1, fonction);
  echantillons.resize(std::size_t(N));
  for (int k = 1; k <= N; ++k) {
    const Reel x = a + Reel(k - 1) * pas;
    Reel y, y2;
    Echantillon& s = echantillons[std::size_t(k - 1)];
    if (!formule.Evalue(x, y, y2)) {
      // A failed evaluation keeps its place in the list, so rank k stands for the same abscissa in
      // every graph sampled with the same bounds and count.
      s.lacune = true;
      continue;
    }
    s.x = ArrondiEcran(x0 + x * i.x + y * j.x);
    s.y = ArrondiEcran(y0 + x * i.y + y * j.y);
  }
}

bool CompareGraphes(Figure& f, uint8_t f1, uint8_t f2, Reel a, Reel b, Reel n, Reel s) {
  std::vector<Echantillon> e1, e2;
  EchantillonneFonction(f, f1, RepereVara, a, b, n, e1);
  EchantillonneFonction(f, f2, RepereVara, a, b, n, e2);
  // Both lists have the same length, since it depends only on a, b and n. A count that yields no
  // sample gives true.
  for (std::size_t k = 0; k < e1.size(); ++k) {
    const Echantillon &p = e1[k], &q = e2[k];
    if (p.lacune || q.lacune) {
      // A gap must occur at the same rank in both graphs; two matching gaps count as agreement.
      if (p.lacune != q.lacune) return false;
      continue;
    }
    if (!(Abs(Reel(p.x - q.x)) < s && Abs(Reel(p.y - q.y)) < s)) return false;
  }
  return true;
}

}  // namespace kv::verif
