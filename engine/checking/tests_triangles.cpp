// Predicates of the triangle, quadrilateral and six-point tests (see
// tests_triangles.h).
#include "checking/tests_triangles.h"

#include "checking/tests_points.h"
#include "core/expressions/noyau.h"
#include "core/figure/acces.h"

namespace kv::verif {

namespace {

// The index is an object number taken from a slot, not the slot itself.
Vec P(const Figure& f, uint8_t i) { return {LitValeur1(f, i), LitValeur2(f, i)}; }
Reel Longueur(const Figure& f, uint8_t a, uint8_t b) {
  const Vec u = P(f, b) - P(f, a);
  return Hypotenuse(u.x, u.y);
}
bool MemesLongueurs(const Figure& f, Reel l1, Reel l2) { return Abs(l1 - l2) < SeuilLongueurs(f); }
// |ab| = |cd|.
bool CotesEgaux(const Figure& f, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return MemesLongueurs(f, Longueur(f, a, b), Longueur(f, c, d));
}
// The vectors b - a and d - c are orthogonal (raw vectors).
bool AngleDroit(const Figure& f, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  // The scalar product grows with the sides, so the same error of angle weighs more on long ones:
  // for two sides of 100 it is 10000 times the cosine.
  return OrthogonauxSelonSeuil(P(f, b) - P(f, a), P(f, d) - P(f, c));
}
// The diagonals join slots 1 and 3, and 2 and 4, so the vertices must be given in order around the
// figure. For (0,0), (2,0), (3,1), (1,1) the two midpoints are (1.5, 0.5).
bool Parallelogramme(const Figure& f, const Emplacements& s) {
  const Vec m = Milieu(f, s[1], s[3]) - Milieu(f, s[2], s[4]);
  return Hypotenuse(m.x, m.y) < SeuilLongueurs(f);
}

// Whether one of the first n points could not be computed.
bool UnPointInvalide(const Figure& f, const Emplacements& s, int n) {
  for (int k = 1; k <= n; ++k)
    if (Invalide(f, s[k])) return true;
  return false;
}

ReponseTest Selon(bool tient) { return {uint8_t(tient ? 1 : 0), 0}; }

// The orders of D, E, F tried, as slots 4 to 6: (D, E, F), (F, D, E),
// (E, F, D), (E, D, F), (F, E, D), (D, F, E).
constexpr int Ordres[6][3] = {{4, 5, 6}, {6, 4, 5}, {5, 6, 4}, {5, 4, 6}, {6, 5, 4}, {4, 6, 5}};

// A, B, C stay in place while D, E, F are permuted, and the first order that holds ends the
// search. If none does, the refusal of the last order is returned. Validity is checked once here,
// so 'tient' may assume six valid points.
template <class Tient>
ReponseTest UnOrdre(const Figure& f, const Emplacements& s, Tient tient) {
  if (UnPointInvalide(f, s, 6)) return Douteuse;
  ReponseTest r;
  for (const auto& o : Ordres) {
    // Each order starts again from s, so the permutations do not build on one another.
    Emplacements t = s;
    t[4] = s[o[0]];
    t[5] = s[o[1]];
    t[6] = s[o[2]];
    r = tient(t);
    if (r.Reponse) break;
  }
  return r;
}

}  // namespace

ReponseTest TestIsocele(const Figure& f, const Emplacements& s, int) {
  if (UnPointInvalide(f, s, 3)) return Douteuse;
  return Selon(CotesEgaux(f, s[3], s[1], s[3], s[2]));
}

ReponseTest TestAngleDroit(const Figure& f, const Emplacements& s, int) {
  if (UnPointInvalide(f, s, 3)) return Douteuse;
  // The vectors run from A to C and from B to C. Reversing both sides leaves their scalar product
  // unchanged.
  return Selon(AngleDroit(f, s[1], s[3], s[2], s[3]));
}

ReponseTest TestEquilateral(const Figure& f, const Emplacements& s, int) {
  if (UnPointInvalide(f, s, 3)) return Douteuse;
  // CA is not compared with AB directly, so those two may differ by almost twice the threshold.
  return Selon(CotesEgaux(f, s[1], s[2], s[2], s[3]) && CotesEgaux(f, s[2], s[3], s[3], s[1]));
}

ReponseTest TestParallelogramme(const Figure& f, const Emplacements& s, int) {
  if (UnPointInvalide(f, s, 4)) return Douteuse;
  return Selon(Parallelogramme(f, s));
}

ReponseTest TestLosange(const Figure& f, const Emplacements& s, int) {
  if (UnPointInvalide(f, s, 4)) return Douteuse;
  // Opposite sides of a parallelogram are equal, so one pair of adjacent sides is enough.
  return Selon(Parallelogramme(f, s) && CotesEgaux(f, s[1], s[2], s[2], s[3]));
}

ReponseTest TestRectangle(const Figure& f, const Emplacements& s, int) {
  if (UnPointInvalide(f, s, 4)) return Douteuse;
  return Selon(AngleDroit(f, s[1], s[2], s[2], s[3]) && Parallelogramme(f, s));
}

ReponseTest TestCarre(const Figure& f, const Emplacements& s, int) {
  if (UnPointInvalide(f, s, 4)) return Douteuse;
  return Selon(AngleDroit(f, s[1], s[2], s[2], s[3]) && Parallelogramme(f, s) &&
               CotesEgaux(f, s[1], s[2], s[2], s[3]));
}

ReponseTest TestTrianglesConfondus(const Figure& f, const Emplacements& s, int) {
  // The pair test matches slots 1, 2, 3 with 4, 5, 6, hence the permutation of the second half.
  return UnOrdre(f, s, [&](const Emplacements& t) { return TestConfondusParPaires(f, t, 6); });
}

ReponseTest TestTrianglesIsometriques(const Figure& f, const Emplacements& s, int) {
  return UnOrdre(f, s, [&](const Emplacements& t) {
    // Only side lengths are compared, so a mirror image counts as isometric.
    return Selon(CotesEgaux(f, t[1], t[2], t[4], t[5]) && CotesEgaux(f, t[2], t[3], t[5], t[6]) &&
                 CotesEgaux(f, t[3], t[1], t[6], t[4]));
  });
}

}  // namespace kv::verif
