// kv::Reel: the six-byte codec and correctly rounded arithmetic, checked
// against an exact integer reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

#include "common/reel.h"
#include "common/reel_texte.h"

using kv::Reel;

namespace {

using Octets = std::array<uint8_t, 6>;

Octets OctetsDe(Reel x) {
  const KvReel6 o = kv::VersOctets(x);
  Octets r;
  for (int i = 0; i < 6; ++i) r[i] = o.octets[i];
  return r;
}

TEST(ReelCodec, ExemplesDuFormat) {
  const struct {
    double x;
    Octets octets;
  } cas[] = {
      {1, {0x81, 0, 0, 0, 0, 0}},
      {-1, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {10, {0x84, 0, 0, 0, 0, 0x20}},
      {-2.5, {0x82, 0, 0, 0, 0, 0xA0}},
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {0, {0, 0, 0, 0, 0, 0}},
      {0x1.fffffffffep126, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {0x1p-128, {0x01, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(OctetsDe(Reel(c.x)), c.octets) << c.x;
    EXPECT_EQ(kv::DepuisOctets(c.octets.data()), Reel(c.x)) << c.x;
  }
  EXPECT_EQ(OctetsDe(kv::Pi), (Octets{0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49}));
  EXPECT_EQ(OctetsDe(-Reel()), (Octets{0, 0, 0, 0, 0, 0}));
}

TEST(ReelCodec, AllerRetourExactSurMotifsAleatoires) {
  std::mt19937_64 alea(1);
  for (int n = 0; n < 200000; ++n) {
    Octets o;
    for (auto& b : o) b = uint8_t(alea());
    KvReel6 k;
    std::copy(o.begin(), o.end(), k.octets);
    const Reel x = kv::DepuisOctets(k);
    ASSERT_EQ(Reel::Arrondi(x.d()), x.d());  // a value of the format
    if (o[0] == 0) {
      ASSERT_EQ(x.d(), 0.0);  // exponent 0 is zero, whatever the other bytes
      ASSERT_FALSE(std::signbit(x.d()));
    } else {
      ASSERT_EQ(OctetsDe(x), o);
    }
  }
}

// Constants and thresholds are the values of the format nearest to their
// decimal text, not a double rounded a second time.
TEST(ReelConstantes, ValeursLesPlusProches) {
  const struct {
    Reel valeur;
    const char* texte;
  } cas[] = {
      {kv::Pi, "3.14159265358979323846"},
      {kv::DemiPi, "1.57079632679489661923"},
      {kv::Tolerance10, "1e-10"},
      {kv::Tolerance6, "1e-6"},
      {kv::Tolerance4, "1e-4"},
      {Reel(1e-11), "1e-11"},
      {Reel(1e-5), "1e-5"},
      {Reel(0.1), "0.1"},
  };
  for (const auto& c : cas) EXPECT_EQ(c.valeur, kv::TexteEnReel(c.texte)) << c.texte;
}

// ---- Exact reference: a value N * 2^e (+ a little more when 'reste') ----

using u128 = unsigned __int128;
using i128 = __int128;

int Bits(u128 n) {
  int b = 0;
  while (n) {
    ++b;
    n >>= 1;
  }
  return b;
}

struct Arrondi {
  double valeur;
  bool milieuExact;  // the exact result lies on a midpoint
};

// Rounds (-1)^negatif * (N + reste) * 2^e to 40 bits, half to even, with
// saturation and flush to zero; 'reste' means a nonzero part below 1.
Arrondi Reference(bool negatif, u128 n, int e, bool reste) {
  if (n == 0) return {0.0, false};
  bool milieu = false;
  const int bits = Bits(n);
  if (bits > 40) {
    const int decalage = bits - 40;
    const u128 bas = n & ((u128(1) << decalage) - 1);
    const u128 demi = u128(1) << (decalage - 1);
    n >>= decalage;
    e += decalage;
    milieu = bas == demi && !reste;
    if (bas > demi || (bas == demi && (reste || (n & 1)))) ++n;
  }
  double v = std::ldexp(double(n), e);
  if (v > 0x1.fffffffffep126) v = 0x1.fffffffffep126;
  if (v < 0x1p-128) v = 0.0;
  return {negatif && v != 0 ? -v : v, milieu};
}

// x = M * 2^e with M a 40-bit integer.
void Decompose(Reel x, i128& m, int& e) {
  int ex;
  const double f = std::frexp(x.d(), &ex);
  m = i128(std::ldexp(f, 40));
  e = ex - 40;
}

Arrondi RefSomme(Reel a, Reel b) {
  i128 ma, mb;
  int ea, eb;
  Decompose(a, ma, ea);
  Decompose(b, mb, eb);
  if (ma == 0) return {b.d(), false};
  if (mb == 0) return {a.d(), false};
  const int e = std::min(ea, eb);
  const i128 s = (ma << (ea - e)) + (mb << (eb - e));
  return Reference(s < 0, u128(s < 0 ? -s : s), e, false);
}

Arrondi RefProduit(Reel a, Reel b) {
  i128 ma, mb;
  int ea, eb;
  Decompose(a, ma, ea);
  Decompose(b, mb, eb);
  const i128 p = ma * mb;
  return Reference(p < 0, u128(p < 0 ? -p : p), ea + eb, false);
}

Arrondi RefQuotient(Reel a, Reel b) {
  i128 ma, mb;
  int ea, eb;
  Decompose(a, ma, ea);
  Decompose(b, mb, eb);
  const bool negatif = (ma < 0) != (mb < 0);
  const u128 na = u128(ma < 0 ? -ma : ma) << 80, nb = u128(mb < 0 ? -mb : mb);
  return Reference(negatif, na / nb, ea - eb - 80, na % nb != 0);
}

Arrondi RefRacine(Reel x) {
  i128 m;
  int e;
  Decompose(x, m, e);
  if (e & 1) {
    m <<= 1;
    --e;
  }
  const u128 n = u128(m) << 80;
  u128 s = u128(std::sqrt((long double)n));
  while (s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return Reference(false, s, (e - 80) / 2, s * s != n);
}

// Random value of the format: a full 40-bit mantissa, or one with only a few
// low bits set (exact midpoints come from those), exponent near 'centre'.
Reel Tire(std::mt19937_64& alea, int centre, int etendue) {
  uint64_t m = (alea() & ((1ull << 39) - 1)) | (1ull << 39);
  if (alea() % 4 == 0) m = (1ull << 39) | (alea() & 0xFF);
  const int e = std::clamp(centre + int(alea() % (2 * etendue + 1)) - etendue, -128, 126);
  const double v = std::ldexp(double(m), e - 39);
  return Reel::Brut(alea() & 1 ? -v : v);
}

struct Bilan {
  int milieuxExacts = 0;   // exact results on a midpoint
  int doubleArrondi = 0;   // cases where rounding the double result is wrong
};

void Compare(Reel obtenu, Arrondi ref, double brut, Bilan& bilan, const char* op, Reel a,
             Reel b) {
  if (ref.milieuExact) ++bilan.milieuxExacts;
  if (Reel::Arrondi(brut) != ref.valeur) ++bilan.doubleArrondi;
  ASSERT_EQ(obtenu.d(), ref.valeur) << std::hexfloat << a.d() << " " << op << " " << b.d();
}

constexpr int kTirages = 300000;

TEST(ReelArithmetique, SommeEtDifferenceArrondiesExactement) {
  std::mt19937_64 alea(2);
  Bilan bilan;
  for (int n = 0; n < kTirages; ++n) {
    const Reel a = Tire(alea, 0, 3);
    const Reel b = Tire(alea, int(alea() % 60) - 30, 3);
    Compare(a + b, RefSomme(a, b), a.d() + b.d(), bilan, "+", a, b);
    Compare(a - b, RefSomme(a, -b), a.d() - b.d(), bilan, "-", a, b);
  }
  EXPECT_GT(bilan.milieuxExacts, 1000);
  EXPECT_GT(bilan.doubleArrondi, 0);
}

// Exact results just beside a midpoint whose double falls on the midpoint:
// rounding the double once more would go the wrong way.
TEST(ReelArithmetique, DoubleArrondiEvite) {
  const Reel un(1), ulp = Reel::Brut(0x1p-39);
  const struct {
    const char* quoi;
    Reel obtenu, attendu;
  } cas[] = {
      {"1 + (2^-40 + 2^-70)", un + Reel::Brut(0x1.0000004p-40), un + ulp},
      {"1 - (2^-41 + 2^-71)", un - Reel::Brut(0x1.0000004p-41), un - Reel::Brut(0x1p-40)},
      {"-1 - (2^-40 + 2^-70)", -un - Reel::Brut(0x1.0000004p-40), -un - ulp},
  };
  for (const auto& c : cas) EXPECT_EQ(c.obtenu, c.attendu) << c.quoi;
}

TEST(ReelArithmetique, ProduitArrondiExactement) {
  std::mt19937_64 alea(3);
  Bilan bilan;
  for (int n = 0; n < kTirages; ++n) {
    const Reel a = Tire(alea, 0, 20);
    // Operands with two or three bits (1.5, 1.25 ...) give exact midpoints.
    const Reel b = alea() % 3 == 0 ? Reel(double(1 + (alea() & 7)) * 0.25)
                                   : Tire(alea, 0, 20);
    Compare(a * b, RefProduit(a, b), a.d() * b.d(), bilan, "*", a, b);
  }
  EXPECT_GT(bilan.milieuxExacts, 1000);
  EXPECT_GT(bilan.doubleArrondi, 10);
}

TEST(ReelArithmetique, QuotientEtRacineArrondisExactement) {
  std::mt19937_64 alea(4);
  Bilan quotient, racine;
  for (int n = 0; n < kTirages; ++n) {
    const Reel a = Tire(alea, 0, 20);
    const Reel b = Tire(alea, 0, 20);
    Compare(a / b, RefQuotient(a, b), a.d() / b.d(), quotient, "/", a, b);
    const Reel x = kv::Abs(a);
    Compare(kv::Racine(x), RefRacine(x), std::sqrt(x.d()), racine, "racine", x, x);
  }
  // A quotient or a root of the format never falls exactly on a midpoint;
  // what matters is the double that lands on one.
  EXPECT_GT(quotient.doubleArrondi, 10);
  EXPECT_GT(racine.doubleArrondi, 10);
}

// Beyond the range every operation saturates, below it gives zero; nothing
// yields NaN or infinity.
TEST(ReelArithmetique, SaturationEtSousDepassement) {
  const Reel max = Reel::Max(), min = Reel::MinPositif();
  const Reel demiUlpMax = Reel::Brut(0x1p86);  // half a unit of Max's last bit
  const struct {
    const char* quoi;
    Reel obtenu, attendu;
  } cas[] = {
      {"max+max", max + max, max},
      {"max*2", max * Reel(2), max},
      {"-max*2", -max * Reel(2), -max},
      {"max/min", max / min, max},
      {"max+demi", max + demiUlpMax, max},
      {"-max-max", -max - max, -max},
      {"min*min", min * min, Reel()},
      {"min/2", min / Reel(2), Reel()},
      {"min*0.5", min * Reel(0.5), Reel()},
      {"min/max", min / max, Reel()},
      {"1/0", Reel(1) / Reel(), max},
      {"-1/0", Reel(-1) / Reel(), -max},
      {"0/0", Reel() / Reel(), Reel()},
      {"racine(-1)", kv::Racine(Reel(-1)), Reel()},
      {"racine(2^126)", kv::Racine(Reel::Brut(0x1p126)), Reel::Brut(0x1p63)},
      {"racine(min)", kv::Racine(min), Reel(0x1p-64)},
      {"exp(1000)", kv::Exp(Reel(1000)), max},
      {"exp(-1000)", kv::Exp(Reel(-1000)), Reel()},
      {"ln(0)", kv::Ln(Reel()), -max},
      {"ln(-1)", kv::Ln(Reel(-1)), Reel()},
      {"double inf", Reel(INFINITY), max},
      {"double -inf", Reel(-INFINITY), -max},
      {"double nan", Reel(NAN), Reel()},
      {"double 1e300", Reel(1e300), max},
      {"double 1e-300", Reel(1e-300), Reel()},
      {"2^-129*(2-2^-40)", Reel(0x1.ffffffffffp-129), min},  // rounds up into the range
  };
  for (const auto& c : cas) {
    EXPECT_EQ(c.obtenu, c.attendu) << c.quoi;
    EXPECT_TRUE(std::isfinite(c.obtenu.d())) << c.quoi;
    EXPECT_FALSE(std::signbit(c.obtenu.d()) && c.obtenu.d() == 0.0) << c.quoi;
  }
}

TEST(ReelArithmetique, ResultatsToujoursDansLeFormat) {
  std::mt19937_64 alea(5);
  const std::function<Reel(Reel, Reel)> ops[] = {
      [](Reel a, Reel b) { return a + b; }, [](Reel a, Reel b) { return a - b; },
      [](Reel a, Reel b) { return a * b; }, [](Reel a, Reel b) { return a / b; },
      [](Reel a, Reel) { return kv::Racine(a); }, [](Reel a, Reel) { return -a; },
      [](Reel a, Reel) { return kv::Tan(a); }, [](Reel a, Reel) { return kv::Exp(a); },
  };
  for (int n = 0; n < 20000; ++n) {
    const Reel a = alea() % 8 == 0 ? Reel() : Tire(alea, 0, 128);
    const Reel b = alea() % 8 == 0 ? Reel() : Tire(alea, 0, 128);
    for (const auto& op : ops) {
      const Reel r = op(a, b);
      ASSERT_EQ(kv::DepuisOctets(kv::VersOctets(r)).d(), r.d());
      ASSERT_FALSE(std::signbit(r.d()) && r.d() == 0.0);
    }
  }
}

TEST(ReelArithmetique, ArrondisEntiers) {
  const struct {
    double x, plancher, tronque, arrondi;
  } cas[] = {
      {2.5, 2, 2, 3}, {-2.5, -3, -2, -3}, {0.49, 0, 0, 0}, {-0.5, -1, 0, -1}, {7, 7, 7, 7},
      {-0.3, -1, 0, 0},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(kv::Plancher(Reel(c.x)), Reel(c.plancher)) << c.x;
    EXPECT_EQ(kv::Tronque(Reel(c.x)), Reel(c.tronque)) << c.x;
    EXPECT_EQ(kv::Arrondi(Reel(c.x)), Reel(c.arrondi)) << c.x;
    EXPECT_FALSE(std::signbit(kv::Tronque(Reel(c.x)).d()) && c.tronque == 0) << c.x;
    EXPECT_FALSE(std::signbit(kv::Arrondi(Reel(c.x)).d()) && c.arrondi == 0) << c.x;
  }
}

}  // namespace
