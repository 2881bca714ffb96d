/*
 * Maps operator tokens to formula codes and carries out the numeric ones within explicit limits.
 * CodeOperation chooses a code from the token and the types; FonctionUnaire or OperateurBinaire
 * later runs it, delegating powers, factorials and counting to the other functions. Results are
 * built in a local and copied out on success, so a false return leaves the caller's slot
 * untouched. NbPlacesType and AriteCodeFormule give the slot and operand counts needed to lay out
 * and walk compiled code, so they must stay in step with the codes.
 */
#include "core/expressions/operations.h"

#include "core/expressions/noyau.h"

namespace kv {

namespace {

// Limits of the numeric codes.
const Reel LimiteSomme = Reel(1e36);
// Operands up to 1e18, or 1e12 for a cube, keep the result within the 1e36 that a later sum
// accepts.
const Reel LimiteProduit = Reel(1e18);
const Reel LimiteCube = Reel(1e12);
const Reel LimiteDiviseur = Reel(1e-12);
const Reel LimitePuissance = Reel(1e10);
const Reel ToleranceIndice = Reel(1e-9);
const Reel PresqueUn = Reel(0.999999);

bool EstEntier(Reel x, Reel tolerance) noexcept {
  return !(Abs(x - Arrondi(x)) > tolerance);
}

// e^x with the bounds of the exponential code: 0 at or below -20, failure
// above 20.
bool Exponentielle(Reel x, Reel& r) noexcept {
  if (x > Reel(20)) return false;
  r = x <= Reel(-20) ? Reel() : Exp(x);
  return true;
}

bool Produit(Reel x, Reel y, Reel& r) noexcept {
  // The operands are bounded, not the product, so 2e18 times 0 is refused.
  if (Abs(x) > LimiteProduit || Abs(y) > LimiteProduit) return false;
  r = x * y;
  return true;
}

bool Somme(Reel x, Reel y, Reel& r) noexcept {
  if (Abs(x) > LimiteSomme || Abs(y) > LimiteSomme) return false;
  r = x + y;
  return true;
}

// round(y), kept within a range where every larger exponent behaves alike.
long ExposantEntier(Reel y) noexcept {
  // The clamped values are even, so a negative base raised to one of them gets a positive sign,
  // and they fit a 32-bit long.
  const double k = Arrondi(y).d();
  return k > 1e9 ? 1000000000L : k < -1e9 ? -1000000000L : long(k);
}

}  // namespace

uint8_t NbPlacesType(uint8_t type) noexcept {
  switch (type) {
    case TypePoint:
    case TypeVecteur: return 2;
    case TypeNombre:
    case TypeRelation: return 1;
    default: return 0;
  }
}

uint8_t AriteCodeFormule(uint8_t code) noexcept {
  if ((code >= 1 && code <= 30) || code == 51 || code == 52 || code == 101) return 1;
  if ((code >= 31 && code <= 50) || (code >= 71 && code <= 74) || code == 111 ||
      code == 112 || (code >= 121 && code <= 123))
    return 2;
  return 0;
}

uint8_t CodeOperation(uint8_t jeton, uint8_t typeGauche, uint8_t typeResultat) noexcept {
  // The left operand cannot decide a product, since a number times a vector is a vector, so *, +
  // and - use the result type. Division and equality use the left type, because comparing two
  // vectors yields 1 or 0 and not a vector.
  const bool resultatVecteur = typeResultat != TypeNombre;
  const bool gaucheVecteur = typeGauche != TypeNombre;
  switch (jeton) {
    case 11: return 15;
    case 12: return 16;
    case 13: return 17;
    case 14:
    case 17: return 11;
    case 15: return 43;
    case 16: return 44;
    case 18: return 21;
    case 19: return 12;
    case 20: return 13;
    case 21: return 14;
    case 22: return 18;
    case 23: return 20;
    case 24: return 19;
    case 25: return 45;
    case 26: return 46;
    case 28: return 51;
    case 29: return 74;
    case 31: return 123;
    case '*': return resultatVecteur ? 111 : 33;
    case '+': return resultatVecteur ? 121 : 31;
    case '-': return resultatVecteur ? 122 : 32;
    case '/': return gaucheVecteur ? 112 : 34;
    case '=': return gaucheVecteur ? 72 : 35;
    case 165: return gaucheVecteur ? 73 : 36;
    case '<': return 38;
    case '>': return 37;
    case 242: return 39;
    case 243: return 40;
    case '^': return 42;
    case 178: return typeGauche == TypeVecteur ? 52 : 3;
    case '!': return 5;
    case 244: return 47;
    case 245: return 48;
    case 246: return 6;
    case '&': return 71;
    default:
      // 'A' to 'Z' become 201 to 226, which the interpreter turns back into reference positions;
      // 'C' gives 203, the third reference.
      if (jeton >= 'A' && jeton <= 'Z') return uint8_t(201 + (jeton - 'A'));
      return 0;
  }
}

bool Factorielle(Reel x, Reel& resultat) noexcept {
  if (Abs(x) > Reel(34)) return false;
  const Reel arrondi = Arrondi(x);
  const int n = int(arrondi.d());
  if (n < 0 || n > 33 || Abs(arrondi - x) > Tolerance6) return false;
  // 12! = 479001600 is the largest factorial that fits 32 bits, so the remaining factors are
  // multiplied as Reel.
  uint32_t entier = 1;
  for (int i = 2; i <= n && i <= 12; ++i) entier *= uint32_t(i);
  Reel r = Reel(double(entier));
  for (int i = 13; i <= n; ++i) r = r * Reel(i);
  resultat = r;
  return true;
}

bool PuissanceEntiere(Reel x, long k, Reel& resultat) noexcept {
  if (k == 0) {
    if (x == Reel()) return false;
    resultat = Reel(1);
    return true;
  }
  if (k < 0) {
    Reel r;
    if (!PuissanceEntiere(x, -k, r) || Abs(r) < Tolerance10) return false;
    resultat = Reel(1) / r;
    return true;
  }
  if (Abs(x) > Reel(1e6)) return false;
  const Reel base = Abs(x);
  Reel r;
  // From 30 on the power comes from k * ln|x| instead of repeated products, bounded by e^20: 1.5
  // to the 40 has t = 16.2 and passes, 2 to the 30 has t = 20.8 and fails.
  if (k >= 30) {
    if (base < Tolerance6) {
      r = Reel();
    } else {
      const Reel t = Reel(double(k)) * Ln(base);
      if (t > Reel(20)) return false;
      if (t < Reel(-20)) {
        r = Reel();
      } else {
        r = Exp(t);
        // The logarithm loses exactness, so a result below 65000 and within 1e-9 of an integer is
        // put back on it.
        const Reel proche = Arrondi(r);
        if (r < Reel(65000) && !(Abs(r - proche) > ToleranceIndice)) r = proche;
      }
    }
  } else {
    r = Reel(1);
    for (long i = 0; i < k; ++i) {
      r = r * base;
      if (Abs(r) > LimitePuissance) return false;
    }
  }
  if (x < Reel() && (k % 2) == 1) r = -r;
  resultat = r;
  return true;
}

bool Arrangements(Reel n, Reel p, Reel& resultat) noexcept {
  if (Abs(n) > Reel(30000) || Abs(p) > Reel(30000)) return false;
  if (!EstEntier(n, Tolerance6) || !EstEntier(p, Tolerance6)) return false;
  const long nn = long(Arrondi(n).d()), pp = long(Arrondi(p).d());
  if (nn < 0 || pp < 0 || nn < pp) return false;
  Reel r = Reel(1);
  // Multiplies the p largest factors: 5 and 2 give 4 * 5 = 20, and p = 0 leaves 1.
  for (long i = nn - pp + 1; i <= nn; ++i) {
    const Reel facteur = Reel(double(i));
    if (r > Reel(7e37) / facteur) return false;
    r = r * facteur;
  }
  resultat = r;
  return true;
}

bool Combinaisons(Reel n, Reel p, Reel& resultat) noexcept {
  if (Abs(n) > Reel(129) || Abs(p) > Reel(129)) return false;
  if (!EstEntier(n, Tolerance6) || !EstEntier(p, Tolerance6)) return false;
  long nn = long(Arrondi(n).d()), pp = long(Arrondi(p).d());
  if (nn < 0 || pp < 0 || nn < pp || nn > 128) return false;
  if (nn - pp < pp) pp = nn - pp;
  if (pp == 0) {
    resultat = Reel(1);
    return true;
  }
  Reel r = Reel(double(nn));
  for (long i = 2; i <= pp; ++i) {
    --nn;
    // Dividing before multiplying keeps the intermediate value small. C(5, 2) runs as 5 / 2 * 4 =
    // 10.
    r = (r / Reel(double(i))) * Reel(double(nn));
  }
  resultat = r;
  return true;
}

bool FonctionUnaire(uint8_t code, Reel x, Reel& resultat) noexcept {
  Reel r;
  switch (code) {
    case 1: r = -x; break;
    case 2:
      if (Abs(x) < Tolerance10) return false;
      r = Reel(1) / x;
      break;
    case 3:
      if (Abs(x) > LimiteProduit) return false;
      r = x * x;
      break;
    case 4:
      if (Abs(x) > LimiteCube) return false;
      r = x * x * x;
      break;
    case 5:
      if (!Factorielle(x, r)) return false;
      break;
    case 6: r = Reel(1) - x; break;
    case 11:
      if (x < Reel()) return false;
      r = Racine(x);
      break;
    case 12: r = Cos(x); break;
    case 13: r = Sin(x); break;
    case 14: {
      const Reel c = Cos(x);
      if (Abs(c) < Tolerance10) return false;
      r = Sin(x) / c;
      break;
    }
    case 15:
      // ArcCosinus would return 0 above 1 and Pi below -1, so the domain is checked here.
      if (Abs(x) > Reel(1)) return false;
      r = ArcCosinus(x);
      break;
    case 16:
      if (Abs(x) > Reel(1)) return false;
      r = DemiPi - ArcCosinus(x);
      break;
    case 17: r = ArcTan(x); break;
    case 18:
      if (!Exponentielle(x, r)) return false;
      break;
    case 19:
      if (x < Tolerance10) return false;
      r = Ln(x);
      break;
    case 20: {
      // Largest integer not above x, except just below an integer: -2.5 truncates to -2 and drops
      // to -3, while 2.9999999 is 0.9999999 above 2 and is raised to 3.
      Reel t = Tronque(x);
      if (x <= Reel() && t != x) t = t - Reel(1);
      if (x - t > PresqueUn) t = t + Reel(1);
      r = t;
      break;
    }
    case 21: r = Abs(x); break;
    default: return true;  // no operation: the result slot stays as it is
  }
  resultat = r;
  return true;
}

bool OperateurBinaire(uint8_t code, Reel x, Reel y, Reel& resultat) noexcept {
  Reel r;
  switch (code) {
    case 31:
      if (!Somme(x, y, r)) return false;
      break;
    case 32:
      if (!Somme(x, -y, r)) return false;
      break;
    case 33:
      if (!Produit(x, y, r)) return false;
      break;
    case 34:
      // The small divisor is tested first, so Inverse does not receive zero; the quotient then
      // obeys the product limits.
      if (Abs(y) < LimiteDiviseur || !Produit(x, Inverse(y), r)) return false;
      break;
    case 35: r = Reel(x == y ? 1 : 0); break;
    case 36: r = Reel(x != y ? 1 : 0); break;
    case 37: r = Reel(x > y ? 1 : 0); break;
    case 38: r = Reel(x < y ? 1 : 0); break;
    case 39: r = Reel(x >= y ? 1 : 0); break;
    case 40: r = Reel(x <= y ? 1 : 0); break;
    case 41:
      if (!PuissanceEntiere(x, ExposantEntier(y), r)) return false;
      break;
    case 42:
      // Exponents within 1e-9 of an integer take the integer route, which allows a negative base:
      // -2 to the 3 gives -8. Others go through exp(y * ln x), so the base must be positive; 4 to
      // the 0.5 gives exp(0.693) = 2.
      if (Abs(y) < Reel(30000) && !(Abs(y - Arrondi(y)) >= ToleranceIndice)) {
        if (!PuissanceEntiere(x, ExposantEntier(y), r)) return false;
      } else {
        if (x < Tolerance10) return false;
        if (!Exponentielle(y * Ln(x), r)) return false;
      }
      break;
    case 43: r = x < y ? x : y; break;
    case 44: r = x > y ? x : y; break;
    case 45:
      if (!Arrangements(x, y, r)) return false;
      break;
    case 46:
      if (!Combinaisons(x, y, r)) return false;
      break;
    // Only an exact 1 counts as true, and both operands have already been evaluated.
    case 47: r = Reel(x == Reel(1) && y == Reel(1) ? 1 : 0); break;
    case 48: r = Reel(x == Reel(1) || y == Reel(1) ? 1 : 0); break;
    default: return true;
  }
  resultat = r;
  return true;
}

}  // namespace kv
