// Text conversions of kv::Reel.
#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cstdlib>
#include <random>
#include <string>

#include "common/reel_texte.h"

using kv::Reel;

namespace {

struct CasTexte {
  double x;
  const char* attendu;
};

// Two limits apply, 11 significant digits and 11 decimals, whichever cuts first. 1099511627775
// keeps the digits 10995116277, rounds them up on the following 75 and fills the two lost places
// with zeros.
TEST(ReelEnTexte, ExemplesEtArrondiA11Chiffres) {
  const CasTexte cas[] = {
      {2.5, "2.5"},
      {3, "3"},
      {-0.125, "-0.125"},
      {0, "0"},
      {0.1, "0.1"},
      {-123.1, "-123.1"},
      {1.0 / 3, "0.33333333333"},
      {2.0 / 3, "0.66666666667"},
      {123456.7890123, "123456.78901"},  // 11 significant digits
      {0.000123456789012, "0.00012345679"},  // 11 decimals
      {1e-12, "0"},
      {-1e-12, "0"},  // no "-0"
      {1e20, "100000000000000000000"},
      {1099511627775.0, "1099511627800"},  // 2^40 - 1 holds 13 digits
      {12345678901.5, "12345678902"},        // exact half: away from zero
      {-12345678900.5, "-12345678901"},
  };
  for (const auto& c : cas) EXPECT_EQ(kv::ReelEnTexte(Reel(c.x)), c.attendu) << c.x;
}

struct CasDecimales {
  double x;
  int d;
  const char* attendu;
};

// d counts decimals only in plain notation: trailing zeros go, so 3.10 with d=4 gives "3.1". From
// 1e11 upwards, or below 1e-11 with d=11, the text turns scientific with up to 11 significant
// digits and d no longer shapes it.
TEST(ReelEnTexteDecimales, ArrondiAuxDecimalesEtNotationScientifique) {
  const CasDecimales cas[] = {
      {0.5, 0, "1"},
      {0.49, 0, "0"},
      {-0.004, 2, "0"},
      {-0.005, 2, "-0.01"},  // halves away from zero
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {1.25, 1, "1.3"},
      {3.14159, 2, "3.14"},
      {3.10, 4, "3.1"},
      {12, 3, "12"},
      {9.999, 2, "10"},
      {0.1, 11, "0.1"},
      {2.0 / 3, 20, "0.66666666667"},  // d kept within 0..11
      {2.0 / 3, -3, "1"},
      {1.5e12, 2, "1.5 x 10^(12)"},
      {-1.5e12, 0, "-1.5 x 10^(12)"},
      {1e11, 5, "1 x 10^(11)"},
      {123456789012345.0, 3, "1.2345678901 x 10^(14)"},
      {5e-12, 11, "5 x 10^(-12)"},
      {-2.5e-15, 11, "-2.5 x 10^(-15)"},
      {5e-12, 10, "0"},  // d <= 10: anything below 1e-11 is "0"
      {0, 11, "0"},
      {99999.5, 0, "100000"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(kv::ReelEnTexteDecimales(Reel(c.x), c.d), c.attendu) << c.x << " d=" << c.d;
}

// A text is taken whole or not at all: "12abc" gives 0, not 12. Blanks around the number are
// accepted, but a comma, a hexadecimal form, "inf" and "nan" are not. -1e-45 is well formed yet
// below 2^-128, about 2.9e-39, so it becomes zero.
TEST(TexteEnReel, ValeursEtTextesInvalides) {
  const struct {
    const char* texte;
    double attendu;
  } cas[] = {
      {"2.5", 2.5},    {"-0.125", -0.125}, {"+3", 3},     {"1e3", 1000},
      {"1.5E-2", 0.015}, {" 12 ", 12},     {".5", 0.5},   {"5.", 5},
      {"-0", 0},       {"0.000", 0},       {"", 0},       {"abc", 0},
      {"1,5", 0},      {"12abc", 0},       {"1e", 0},     {"e5", 0},
      {"--1", 0},      {".", 0},           {"inf", 0},    {"nan", 0},
      {"0x10", 0},     {"1e-400", 0},      {"-1e-45", 0},
  };
  for (const auto& c : cas) {
    const Reel r = kv::TexteEnReel(c.texte);
    EXPECT_EQ(r, Reel(c.attendu)) << c.texte;
    // A negative zero equals zero as a double, so the comparison above cannot see it; "-0" and
    // "-1e-45" need this look at the sign bit.
    if (r == Reel()) {
      EXPECT_FALSE(std::signbit(r.d())) << c.texte;
    }
  }
  EXPECT_EQ(kv::TexteEnReel("1e39"), Reel::Max());
  EXPECT_EQ(kv::TexteEnReel("-1e400"), -Reel::Max());
  EXPECT_EQ(kv::TexteEnReel("1" + std::string(300, '0')), Reel::Max());
}

// Exact decimal text of a double ("d.ddd...e+XX", trailing zeros removed).
std::string TexteExact(double v) {
  // The midpoints passed in are 41-bit integers times 2^-167 or more, which takes about 130
  // significant digits at most, so 250 decimals print them without rounding and still fit the
  // buffer.
  char t[300];
  std::string s(t, std::to_chars(t, t + sizeof t, v, std::chars_format::scientific, 250).ptr);
  const auto e = s.find('e');
  // The search starts before the "e", so zeros of the exponent, as in "e+10", stay.
  auto fin = s.find_last_not_of('0', e - 1);
  if (s[fin] == '.') --fin;
  return s.substr(0, fin + 1) + s.substr(e);
}

// Texts just at, above and below a midpoint between two neighbours of the
// format: the double nearest to the last two is the midpoint itself, so only
// an exact decision rounds them the right way.
TEST(TexteEnReel, MilieuxDecidesExactement) {
  std::mt19937_64 alea(11);
  int piegesDuDouble = 0;
  for (int n = 0; n < 3000; ++n) {
    const uint64_t m = (alea() & ((1ull << 39) - 1)) | (1ull << 39);
    const int e = int(alea() % 250) - 127;
    const double bas = std::ldexp(double(m), e - 39);
    const double haut = std::ldexp(double(m + 1), e - 39);
    if (haut > Reel::Max().d()) continue;
    // 2m+1 at half the step lies exactly between m and m+1. It needs 41 bits, which a double holds
    // without rounding.
    const double milieu = std::ldexp(double(2 * m + 1), e - 40);
    const std::string exact = TexteExact(milieu);
    const auto pos = exact.find('e');
    std::string dessus = exact, dessous = exact;
    // The digits go in just before the exponent. An exact text 1.25e+00 becomes 1.25 followed by
    // zeros and a 1 for dessus, and 1.24 followed by nines for dessous, once its last digit is
    // lowered below.
    dessus.insert(pos, "00000000000000000000001");
    dessous.insert(pos, "99999999999999999999999");
    char& dernier = dessous[pos - 1];
    if (dernier == '0') continue;  // an integer ending in 0: rare, skip
    --dernier;
    const struct {
      const std::string& texte;
      double attendu;
    } cas[] = {
        {exact, (m & 1) ? haut : bas},  // tie: even neighbour
        {dessus, haut},
        {dessous, bas},
    };
    for (const auto& c : cas) {
      for (const bool negatif : {false, true}) {
        const std::string t = (negatif ? "-" : "") + c.texte;
        const double attendu = negatif ? -c.attendu : c.attendu;
        ASSERT_EQ(kv::TexteEnReel(t).d(), attendu) << t;
        // Counts the texts that a detour through double gets wrong. The double falls on the
        // midpoint and goes to the even neighbour: dessus fails when m is even, dessous when m is
        // odd. With both signs, that makes two cases per draw.
        if (Reel::Arrondi(std::strtod(t.c_str(), nullptr)) != attendu) ++piegesDuDouble;
      }
    }
  }
  EXPECT_GT(piegesDuDouble, 1000);
}

// Reference for a positive decimal text: the doubles just below and above it
// (directed conversions) frame the exact value.
double ReferencePositive(const std::string& texte) {
  // The rounding mode belongs to the whole thread, so it is put back before any other arithmetic
  // runs.
  const int mode = std::fegetround();
  std::fesetround(FE_DOWNWARD);
  const double bas = std::strtod(texte.c_str(), nullptr);
  std::fesetround(FE_UPWARD);
  const double haut = std::strtod(texte.c_str(), nullptr);
  std::fesetround(mode);
  // A double stores 52 mantissa bits and the format 39, which leaves 13 to drop. A midpoint has
  // only the highest of these set, 0x1000 out of 0x1FFF.
  auto milieu = [](double v) { return (std::bit_cast<uint64_t>(v) & 0x1FFF) == 0x1000; };
  if (bas == haut) return Reel::Arrondi(bas);  // exact double: half to even
  if (milieu(bas)) return Reel::Arrondi(haut);  // just above a midpoint
  if (milieu(haut)) return Reel::Arrondi(bas);  // just below one
  // Midpoints are themselves doubles, so none can lie strictly between these two neighbours; both
  // round to the same value.
  return Reel::Arrondi(bas);
}

TEST(TexteEnReel, PlusProcheValeurDeTextesLongs) {
  std::mt19937_64 alea(12);
  for (int n = 0; n < 20000; ++n) {
    std::string texte(1, char('1' + alea() % 9));
    texte.push_back('.');
    const int chiffres = 11 + int(alea() % 30);
    for (int k = 0; k < chiffres; ++k) texte.push_back(char('0' + alea() % 10));
    texte.push_back('e');
    // Exponents run from -38 to 37, so the values stay between 1e-38 and 1e38, within the format's
    // range. Neither saturation nor flush to zero interferes with the comparison.
    texte.append(std::to_string(int(alea() % 76) - 38));
    ASSERT_EQ(kv::TexteEnReel(texte).d(), ReferencePositive(texte)) << texte;
  }
}

// Whatever a user types with up to 11 significant digits (and 11 decimals) is
// written back as typed and reads back to the same value.
TEST(TexteEnReel, AllerRetourA11Chiffres) {
  std::mt19937_64 alea(7);
  for (int n = 0; n < 20000; ++n) {
    const int chiffres = 1 + int(alea() % 11);
    uint64_t m = alea() % 100000000000ull;
    std::string s = std::to_string(m);
    if (int(s.size()) > chiffres) s.resize(chiffres);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // Zero has a single written form, so "-0" or "000" could not come back as typed.
    if (s == "0") continue;
    // Place the point anywhere from 0.000xxx to xxx000.
    const int point = int(alea() % 16) - 4;
    // With the digits "123", point -1 gives "0.0123", point 1 gives "1.23" and point 5 gives
    // "12300".
    std::string texte;
    if (point <= 0) {
      texte = "0." + std::string(-point, '0') + s;
    } else if (point >= int(s.size())) {
      texte = s + std::string(point - s.size(), '0');
    } else {
      texte = s.substr(0, point) + "." + s.substr(point);
    }
    const auto virgule = texte.find('.');
    if (virgule != std::string::npos && texte.size() - virgule - 1 > 11) continue;
    if (alea() & 1) texte = "-" + texte;
    const Reel r = kv::TexteEnReel(texte);
    // Rounding to 40 bits shifts a value by at most 2^-40 of itself, about 9e-13. Half a unit of
    // the eleventh digit is at least 5e-12, so the typed digits survive.
    ASSERT_EQ(kv::ReelEnTexte(r), texte);
    ASSERT_EQ(kv::TexteEnReel(kv::ReelEnTexte(r)), r) << texte;
  }
}

// The fraction comes out reduced, with the sign on the numerator and zero as 0/1. A small error is
// forgiven: 0.0500001 is 1/20, but 0.3333 is too far from 1/3. Size counts too, since 20 is
// accepted and 20.5 refused although 41/2 has a small denominator.
TEST(ReelEnFraction, FractionsJusquaVingtiemes) {
  const struct {
    double x;
    bool ok;
    int num, den;
  } cas[] = {
      {0.75, true, 3, 4},   {1.0 / 7, true, 1, 7},  {0.3333, false, 0, 0},
      {-2.5, true, -5, 2},  {0, true, 0, 1},        {20, true, 20, 1},
      {20.5, false, 0, 0},  {1.0 / 19, true, 1, 19}, {0.0500001, true, 1, 20},
      {1.0 / 21, false, 0, 0}, {-19.95, true, -399, 20},
  };
  for (const auto& c : cas) {
    int num = -99, den = -99;
    EXPECT_EQ(kv::ReelEnFraction(Reel(c.x), num, den), c.ok) << c.x;
    if (c.ok) {
      EXPECT_EQ(num, c.num) << c.x;
      EXPECT_EQ(den, c.den) << c.x;
    } else {
      EXPECT_EQ(num, -99);  // outputs untouched
    }
  }
}

TEST(MaxMinReel, PlusGrandEtPlusPetit) {
  EXPECT_EQ(kv::MaxReel(Reel(-2), Reel(1)), Reel(1));
  EXPECT_EQ(kv::MinReel(Reel(-2), Reel(1)), Reel(-2));
  EXPECT_EQ(kv::MaxReel(Reel(3), Reel(3)), Reel(3));
}

}  // namespace
