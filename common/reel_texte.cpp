#include "common/reel_texte.h"

#include <charconv>
#include <cstdlib>

namespace kv {

namespace {

// A positive decimal 0.c1c2c3... x 10^puissance; no leading or trailing zero
// digit, and no digit at all for zero.
struct Decimal {
  std::string chiffres;
  int puissance = 0;
};

void RetireZerosFinaux(Decimal& x) {
  while (!x.chiffres.empty() && x.chiffres.back() == '0') x.chiffres.pop_back();
  if (x.chiffres.empty()) x.puissance = 0;
}

// Exact decimal expansion of a positive double of the format's range (or a
// midpoint between two of its values).
Decimal Exacte(double v) {
  // v = M * 2^k with M odd of 'bits' bits: for k < 0 the digits are those of
  // M * 5^-k, at most bits*log10(2) + (-k)*log10(5) + 1 of them (under 150).
  const int bits = Reel::BitsSignificatifs(v);
  const int k = int((std::bit_cast<uint64_t>(v) >> 52) & 0x7FF) - 1023 - bits + 1;
  const int precision = k >= 0 ? 45 : (bits * 30103 + (-k) * 69897) / 100000 + 3;
  char tampon[256];
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon, v,
                                 std::chars_format::scientific, precision).ptr;
  Decimal x;
  const char* p = tampon;
  for (; p < fin && *p != 'e'; ++p)
    if (*p != '.') x.chiffres.push_back(*p);
  int exposant = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), fin, exposant);
  x.puissance = exposant + 1;
  RetireZerosFinaux(x);
  return x;
}

// Keeps the first n digits (n may be 0 or negative), halves away from zero.
void Garde(Decimal& x, int n) {
  if (n >= int(x.chiffres.size())) return;
  if (n < 0) {
    x = Decimal();
    return;
  }
  const bool hausse = x.chiffres[n] >= '5';
  x.chiffres.resize(n);
  if (hausse) {
    while (!x.chiffres.empty() && x.chiffres.back() == '9') x.chiffres.pop_back();
    if (x.chiffres.empty()) {
      x.chiffres.push_back('1');
      ++x.puissance;
    } else {
      ++x.chiffres.back();
    }
  }
  RetireZerosFinaux(x);
}

// |x| rounded to the format's 11 significant digits.
Decimal Significatif(Reel x) {
  Decimal r;
  if (x != Reel()) {
    r = Exacte(std::fabs(x.d()));
    Garde(r, 11);
  }
  return r;
}

// Fixed-point text of all the digits, without trailing zeros.
std::string EcritFixe(const Decimal& x) {
  if (x.chiffres.empty()) return "0";
  const int n = int(x.chiffres.size());
  const int p = x.puissance;
  if (p <= 0) return "0." + std::string(-p, '0') + x.chiffres;
  if (n <= p) return x.chiffres + std::string(p - n, '0');
  return x.chiffres.substr(0, p) + "." + x.chiffres.substr(p);
}

std::string AvecSigne(Reel x, std::string texte) {
  return (x < Reel() && texte != "0") ? "-" + texte : texte;
}

}  // namespace

std::string ReelEnTexte(Reel x) {
  Decimal r = Significatif(x);
  Garde(r, r.puissance + 11);
  return AvecSigne(x, EcritFixe(r));
}

std::string ReelEnTexteDecimales(Reel x, int d) {
  d = d < 0 ? 0 : (d > 11 ? 11 : d);
  const Reel a = Abs(x);
  Decimal r = Significatif(x);
  if (a >= Reel(1e11) || (d == 11 && a <= Reel(1e-11))) {
    if (r.chiffres.empty()) return "0";
    std::string texte = r.chiffres;
    if (texte.size() > 1) texte.insert(1, 1, '.');
    const int exposant = r.puissance - 1;
    if (exposant != 0)
      texte += " x 10^(" + std::string(exposant < 0 ? "-" : "") +
               std::to_string(std::abs(exposant)) + ")";
    return AvecSigne(x, texte);
  }
  Garde(r, r.puissance + d);
  return AvecSigne(x, EcritFixe(r));
}

Reel TexteEnReel(std::string_view t) {
  auto blanc = [](char c) { return c == ' ' || c == '\t'; };
  while (!t.empty() && blanc(t.front())) t.remove_prefix(1);
  while (!t.empty() && blanc(t.back())) t.remove_suffix(1);

  size_t i = 0;
  auto chiffre = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  bool negatif = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negatif = t[i++] == '-';
  Decimal x;
  bool vu = false;  // at least one digit in the mantissa
  bool significatif = false;
  long puissance = 0;
  for (; chiffre(i); ++i) {
    vu = true;
    if (t[i] != '0' || significatif) {
      significatif = true;
      x.chiffres.push_back(t[i]);
      ++puissance;
    }
  }
  if (i < t.size() && t[i] == '.') {
    for (++i; chiffre(i); ++i) {
      vu = true;
      if (t[i] != '0' || significatif) {
        significatif = true;
        x.chiffres.push_back(t[i]);
      } else {
        --puissance;
      }
    }
  }
  if (!vu) return Reel();
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool exposantNegatif = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) exposantNegatif = t[i++] == '-';
    if (!chiffre(i)) return Reel();
    long exposant = 0;
    for (; chiffre(i); ++i)
      if (exposant < 100000) exposant = exposant * 10 + (t[i] - '0');
    puissance += exposantNegatif ? -exposant : exposant;
  }
  if (i != t.size()) return Reel();
  RetireZerosFinaux(x);
  if (x.chiffres.empty()) return Reel();

  // Far outside the range: 10^40 > Max, 10^-40 < half the smallest value.
  double v;
  if (puissance > 40) {
    v = Reel::Max().d();
  } else if (puissance < -40) {
    v = 0.0;
  } else {
    x.puissance = int(puissance);
    const std::string normal = "0." + x.chiffres + "e" + std::to_string(x.puissance);
    std::from_chars(normal.data(), normal.data() + normal.size(), v);
    // v is the double nearest to the text. Rounding it again to 40 bits is
    // right except when v falls exactly on a midpoint of the format: the
    // text then decides the side by exact comparison with v.
    if ((std::bit_cast<uint64_t>(v) & 0x1FFFull) == 0x1000ull) {
      const Decimal milieu = Exacte(v);
      int ecart = 0;
      if (x.puissance != milieu.puissance)
        ecart = x.puissance > milieu.puissance ? 1 : -1;
      else
        ecart = x.chiffres.compare(milieu.chiffres);
      v = Reel::ArrondiDecide(v, double(ecart));
    } else {
      v = Reel::Arrondi(v);
    }
  }
  return Reel::Brut(negatif && v != 0.0 ? -v : v);
}

bool ReelEnFraction(Reel x, int& numerateur, int& denominateur) {
  if (Abs(x) > Reel(20)) return false;
  const Reel tolerance(1e-5);
  for (int i = 1; i <= 20; ++i) {
    const Reel produit = Reel(i) * x;
    const Reel entier = Arrondi(produit);
    if (Abs(produit - entier) < tolerance) {
      numerateur = int(entier.d());
      denominateur = i;
      return true;
    }
  }
  return false;
}

}  // namespace kv
