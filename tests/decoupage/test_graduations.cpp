#include <gtest/gtest.h>

#include <vector>

#include "display/graduations.h"

namespace kv {
namespace {

std::vector<double> Graduations(double min, double max) {
  ValeursGraduation v;
  uint8_t n = 77;
  PasDeGraduation(Reel(min), Reel(max), n, v);
  std::vector<double> r;
  for (int i = 0; i < n; ++i) r.push_back(v[size_t(i)].d());
  return r;
}

std::vector<double> Suite(double premier, double pas, int n) {
  std::vector<double> r;
  for (int i = 0; i < n; ++i) r.push_back(premier + pas * i);
  return r;
}

// Values are compared as six-byte reals of the expected decimal values.
void AttendsValeurs(double min, double max, const std::vector<double>& attendu) {
  const std::vector<double> obtenu = Graduations(min, max);
  ASSERT_EQ(obtenu.size(), attendu.size()) << min << ".." << max;
  for (size_t i = 0; i < attendu.size(); ++i)
    EXPECT_NEAR(obtenu[i], Reel(attendu[i]).d(), 1e-9 * (1 + std::abs(attendu[i])))
        << min << ".." << max << " #" << i;
}

TEST(PasDeGraduation, ValeursRondesSelonLaPlage) {
  struct Cas {
    double min, max;
    std::vector<double> attendu;
  };
  const Cas cas[] = {
      {0, 10, Suite(1, 1, 9)},
      {0, 100, Suite(10, 10, 9)},
      {0, 1, Suite(0.1, 0.1, 9)},
      {-10, 10, Suite(-8, 4, 5)},
      {-3, 7, Suite(-2, 2, 5)},
      {2, 2.5, Suite(2.05, 0.05, 9)},
      {100, 101, Suite(100.1, 0.1, 9)},
      {-99999999, 0, Suite(-9e7, 1e7, 9)},
      {0, 999999999, Suite(1e8, 1e8, 9)},
  };
  for (const Cas& c : cas) AttendsValeurs(c.min, c.max, c.attendu);
}

TEST(PasDeGraduation, ExactementAuxDecadesPrevues) {
  // 0..1 at e = -1: each value is its integer divided once by ten.
  const std::vector<double> v = Graduations(0, 1);
  ASSERT_EQ(v.size(), 9u);
  EXPECT_EQ(v[2], (Reel(3) / Reel(10)).d());
  // 0..999 999 999: multiplied by ten eight times, exactly whole.
  EXPECT_EQ(Graduations(0, 999999999)[8], 9e8);
}

TEST(PasDeGraduation, AucuneValeur) {
  struct Cas {
    double min, max;
  } const cas[] = {
      {-1e8, 0},         // min reaching -1e8
      {0, 1e9},          // max reaching 1e9
      {5, 5},            // empty range
      {7, 3},            // reversed range
      {-1e30, 1e30},     // far beyond
  };
  for (const Cas& c : cas) EXPECT_TRUE(Graduations(c.min, c.max).empty()) << c.min << ".." << c.max;
  // Two ends one unit of the last place apart at the bottom of the format:
  // their difference flushes to zero, and no decade is ever reached.
  ValeursGraduation v;
  uint8_t n = 77;
  PasDeGraduation(Reel::MinPositif(), Reel::Brut(0x1.0000000002p-128), n, v);
  EXPECT_EQ(n, 0);
}

TEST(PasDeGraduation, PlagesExtremesSansBoucleNiDebordement) {
  // Ranges at the limits of the format end with at most 9 increasing values
  // lying inside the range (near the format's smallest values the 5 % margin
  // itself vanishes: the values then reach the ends).
  const double cas[][2] = {{0, 1e-30}, {1e-38, 2e-38}, {99999998.5, 99999999.0},
                           {-99999999, 999999999}, {1e8, 1e8 + 0.001}, {-1e-20, 1e-20}};
  for (const auto& c : cas) {
    const std::vector<double> v = Graduations(c[0], c[1]);
    EXPECT_LE(v.size(), 9u);
    for (size_t i = 0; i < v.size(); ++i) {
      const double marge = 1e-9 * (c[1] - c[0]);
      EXPECT_GE(v[i], c[0] - marge);
      EXPECT_LE(v[i], c[1] + marge);
      if (i > 0) {
        EXPECT_LT(v[i - 1], v[i]);
      }
    }
  }
}

}  // namespace
}  // namespace kv
