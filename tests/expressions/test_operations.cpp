/*
 * Checks the operations that formulas reach through a numeric code. Calcule runs one code and
 * turns a refusal into nullopt, so that a single table can hold values and failures alike, with
 * pairs of rows on either side of a limit, such as 128 and 129 for code 46. Large factorials and
 * the rounding of a division have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/expressions/operations.h"

namespace kv {
namespace {

// Value of one numeric code, or nullopt when it fails.
std::optional<double> Calcule(uint8_t code, double x, double y = 0) {
  Reel r;
  // A code of arity 1 ignores y, which is why such rows hold 0 there.
  const bool ok = AriteCodeFormule(code) == 1 ? FonctionUnaire(code, Reel(x), r)
                                             : OperateurBinaire(code, Reel(x), Reel(y), r);
  if (!ok) return std::nullopt;
  return r.d();
}

TEST(Operations, ValeursEtEchecs) {
  struct Cas { uint8_t code; double x, y; std::optional<double> attendu; };
  // Left empty, it marks the rows where a refusal is expected.
  const std::optional<double> echec;
  const Cas cas[] = {
      {41, 0, 0, echec},          // 0^0
      {42, 0, 0.5, echec},        // base below 1e-10
      {41, -2, 5, -32},
      {41, 2e6, -2, echec},       // base above 1e6
      {41, 2, -2, 0.25},
      {41, 10, 11, echec},        // passes 1e10
      {42, 4, 0.5, 2},
      {42, 2, 3.0000000001, 8},   // within 1e-9 of an integer
      {5, 34, 0, echec},
      {5, 2.0000005, 0, 2},
      {5, 2.1, 0, echec},
      {5, -1, 0, echec},
      {5, 0, 0, 1},
      {45, 5, 2, 20},
      {46, 5, 2, 10},
      {46, 129, 1, echec},
      {46, 128, 1, 128},
      {45, 3, 4, echec},
      {46, 10, 8, 45},
      {18, -25, 0, 0},
      {18, 21, 0, echec},
      {19, 0, 0, echec},
      {20, -2.5, 0, -3},
      {20, 2.9999995, 0, 3},
      {20, -3, 0, -3},
      {20, 2.5, 0, 2},
      {2, 1e-11, 0, echec},
      {3, 2e18, 0, echec},
      {4, 2e12, 0, echec},
      {11, -1, 0, echec},
      {15, 1.5, 0, echec},
      {14, 0, 0, 0},
      {31, 2e36, 1, echec},
      {34, 1, 1e-13, echec},
      {34, 6, 3, 2},
      {47, 1, 1, 1},
      {47, 1, 0, 0},
      {48, 0, 1, 1},
      {43, 3, -2, -2},
      {44, 3, -2, 3},
  };
  for (const Cas& c : cas) {
    const auto r = Calcule(c.code, c.x, c.y);
    ASSERT_EQ(r.has_value(), c.attendu.has_value()) << int(c.code) << " " << c.x << " " << c.y;
    if (r) {
      // The expected value goes through Reel as well, so both sides carry the same rounding.
      EXPECT_EQ(*r, Reel(*c.attendu).d()) << int(c.code) << " " << c.x << " " << c.y;
    }
  }
}

TEST(Operations, FactorielleGrande) {
  Reel r;
  ASSERT_TRUE(Factorielle(Reel(33), r));
  // The value is near 8.7e36, so its ratio to the expected one is compared, not the difference.
  EXPECT_NEAR(r.d() / 8.68331761881189e36, 1.0, 1e-10);
}

TEST(Operations, DivisionParInverse) {
  // x/y is x*(1/y): 19/19 is not exactly 1 in the format.
  Reel r;
  ASSERT_TRUE(OperateurBinaire(34, Reel(19), Reel(19), r));
  EXPECT_EQ(r, Reel(19) * Inverse(Reel(19)));
}

}  // namespace
}  // namespace kv
