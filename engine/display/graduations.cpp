#include "display/graduations.h"

namespace kv {

namespace {

// Smallest integer >= x and largest integer <= x, from the integer part
// towards zero corrected by one where x is not whole.
Reel EntierSuperieur(Reel x) noexcept {
  const Reel t = Tronque(x);
  return t < x ? t + Reel(1) : t;
}
Reel EntierInferieur(Reel x) noexcept {
  const Reel t = Tronque(x);
  return t > x ? t - Reel(1) : t;
}

// A whole value as a 16-bit integer, corrected by one towards the inside of
// the range where rounding went outwards ('vers' is +1 for the lower bound).
int16_t EntierVers(Reel x, int vers) noexcept {
  int v = int(Arrondi(x).d());
  if (vers > 0 && Reel(v) < x) ++v;
  if (vers < 0 && Reel(v) > x) --v;
  return int16_t(v);
}

}  // namespace

void PasDeGraduation(Reel min, Reel max, uint8_t& nombre, ValeursGraduation& valeurs) noexcept {
  nombre = 0;
  // An empty or reversed range would never leave the decade normalisation.
  if (!(min < max)) return;
  Reel l = max - min;
  int e = 0;
  const Reel basse = Reel(-100000000), haute = Reel(1000000000);
  if (min <= basse || max >= haute) return;

  // Keep clear of the ends.
  min = min + Reel(0.05) * l;
  max = max - Reel(0.05) * l;
  l = Reel(0.95) * l;
  // Two ends a few units of the format's last place apart at its bottom
  // give a width that flushes to zero: no decade would ever be reached.
  if (!(l > Reel())) return;

  // Normalise to a decade: afterwards 5 <= l < 50.
  const Reel dix = Reel(10);
  while (l >= Reel(50)) {
    ++e;
    l = l / dix;
    max = max / dix;
    min = min / dix;
  }
  while (l < Reel(5)) {
    --e;
    l = l * dix;
    max = max * dix;
    min = min * dix;
  }

  min = EntierSuperieur(min);
  max = EntierInferieur(max);
  if (min <= basse || max >= haute) return;

  // Shift near zero by a multiple of 20, a multiple of every step.
  const Reel q = Reel(20) * EntierInferieur(min / Reel(20));
  const int a = EntierVers(min - q, +1);
  const int b = EntierVers(max - q, -1);

  for (const int s : {10, 5, 4, 2, 1}) {
    int premier = a - a % s;
    if (premier < a) premier += s;
    const int dernier = b - b % s;
    const int n = premier < dernier ? (dernier - premier) / s + 1 : 0;
    if (n < 5) continue;
    // At most 9: with step 1 the interval holds at most 9 whole numbers.
    const int compte = n < CapaciteGraduations ? n : CapaciteGraduations - 1;
    for (int i = 0; i < compte; ++i) {
      Reel v = Reel(premier + s * i) + q;
      for (int k = 0; k < e; ++k) v = v * dix;
      for (int k = 0; k < -e; ++k) v = v / dix;
      valeurs[i] = v;
    }
    nombre = uint8_t(compte);
    return;
  }
}

}  // namespace kv
