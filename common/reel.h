// kv::Reel: the six-byte real of figures and exports, held in memory as a
// double that is always exactly a value of the format (40 significant bits,
// exponent range 2^-128 .. 2^126). Every operation rounds its exact result to
// 40 bits, half to even; results beyond the range saturate, tiny results
// become zero. There is no NaN and no infinity.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "korvelin_types.h"

namespace kv {

class Reel {
 public:
  constexpr Reel() noexcept : v_(0.0) {}
  // Nearest value of the format to a double.
  constexpr Reel(double d) noexcept : v_(Arrondi(d)) {}  // NOLINT: implicit on purpose
  constexpr Reel(int i) noexcept : v_(Arrondi(double(i))) {}  // NOLINT

  double d() const noexcept { return v_; }
  explicit operator double() const noexcept { return v_; }

  // Largest value of the format and smallest positive one.
  static constexpr Reel Max() noexcept { return Brut(0x1.fffffffffep126); }
  static constexpr Reel MinPositif() noexcept { return Brut(0x1p-128); }

  // Rounds a double to the nearest value of the format (half to even),
  // saturating beyond the range and flushing below it to zero.
  static constexpr double Arrondi(double x) noexcept {
    uint64_t b = std::bit_cast<uint64_t>(x);
    const uint64_t signe = b & 0x8000000000000000ull;
    const uint64_t exposant = (b >> 52) & 0x7FF;
    if (exposant == 0x7FF) {
      if ((b & 0x000FFFFFFFFFFFFFull) != 0) return 0.0;  // NaN: no such value
      return signe ? -0x1.fffffffffep126 : 0x1.fffffffffep126;
    }
    b += 0xFFFull + ((b >> 13) & 1);
    b &= ~0x1FFFull;
    const uint64_t e = (b >> 52) & 0x7FF;
    if (e > 1023 + 126) return signe ? -0x1.fffffffffep126 : 0x1.fffffffffep126;
    if (e < 1023 - 128) return 0.0;
    return std::bit_cast<double>(b);
  }

  // A double already exactly in the format (no check).
  static constexpr Reel Brut(double exact) noexcept {
    Reel r;
    r.v_ = exact;
    return r;
  }

  // Rounds p, the double nearest to an exact result, when p lies on a 40-bit
  // midpoint: the sign of 'ecart' (exact - p) decides the side.
  static double ArrondiDecide(double p, double ecart) noexcept {
    return std::isfinite(p) ? ArrondiExact(p, ecart) : Arrondi(p);
  }

  // Rounding of a finite double p nearest to an exact result whose error
  // (exact - p, or a value of its sign) is 'ecart': half to even, except that
  // a p lying on a 40-bit midpoint goes to the side of the exact result.
  static double ArrondiExact(double p, double ecart) noexcept {
    const uint64_t b = std::bit_cast<uint64_t>(p);
    uint64_t r = (b + 0xFFFull + ((b >> 13) & 1)) & ~0x1FFFull;
    // One rare branch for "midpoint and inexact", computed without
    // short-circuit: sums fall on midpoints half of the time, mostly exact.
    const uint64_t ecartBits = std::bit_cast<uint64_t>(ecart) << 1;
    const uint64_t milieu = (((b ^ 0x1000ull) & 0x1FFFull) - 1) >> 63;
    const uint64_t inexact = (ecartBits | (0 - ecartBits)) >> 63;
    if (milieu & inexact) [[unlikely]]
      r = ((ecart > 0) == (p > 0)) ? (b + 0x1000ull) & ~0x1FFFull : b & ~0x1FFFull;
    return DansLeDomaine(r);
  }

  // The same when the error is costly: 'ecart' is called only when p lies on
  // a midpoint. Off a midpoint, adding half a unit and cutting rounds to
  // nearest.
  template <typename Ecart>
  static double ArrondiResultat(double p, Ecart ecart) noexcept {
    const uint64_t plus = std::bit_cast<uint64_t>(p) + 0x1000ull;
    if ((plus & 0x1FFFull) == 0) [[unlikely]]  // p's low bits were 0x1000
      return ArrondiExact(p, ecart());
    return DansLeDomaine(plus & ~0x1FFFull);
  }

  // The bits of a 40-bit double, saturated or flushed to zero out of range.
  static double DansLeDomaine(uint64_t b) noexcept {
    // One comparison on the magnitude (sign shifted out).
    constexpr uint64_t kMin = std::bit_cast<uint64_t>(0x1p-128) << 1;
    constexpr uint64_t kMax = std::bit_cast<uint64_t>(0x1.fffffffffep126) << 1;
    if ((b << 1) - kMin > kMax - kMin) [[unlikely]]
      return Arrondi(std::bit_cast<double>(b));
    return std::bit_cast<double>(b);
  }

  // Significant bits of a nonzero finite double (1 to 53).
  static int BitsSignificatifs(double x) noexcept {
    const uint64_t m = (std::bit_cast<uint64_t>(x) & 0x000FFFFFFFFFFFFFull) | (1ull << 52);
    return 53 - std::countr_zero(m);
  }

  // Sums are often exact midpoints (operands of like size), so the two-sum
  // error is always computed and the rounding has no unpredictable branch.
  friend Reel operator+(Reel a, Reel b) noexcept {
    const double s = a.v_ + b.v_;
    const double bb = s - a.v_;
    const double e = (a.v_ - (s - bb)) + (b.v_ - bb);
    return Brut(ArrondiExact(s, e));
  }
  friend Reel operator-(Reel a, Reel b) noexcept { return a + Brut(-b.v_); }
  friend Reel operator*(Reel a, Reel b) noexcept {
    const double p = a.v_ * b.v_;
    return Brut(ArrondiResultat(p, [=] {
      // Short operands (small integers, halves ...) give exact products.
      if (BitsSignificatifs(a.v_) + BitsSignificatifs(b.v_) <= 53) return 0.0;
      return std::fma(a.v_, b.v_, -p);
    }));
  }
  // Division; the caller checks the divisor (a zero divisor saturates).
  friend Reel operator/(Reel a, Reel b) noexcept {
    if (b.v_ == 0.0) [[unlikely]]
      return a.v_ == 0.0 ? Reel() : (a.v_ > 0 ? Max() : Brut(-Max().v_));
    const double q = a.v_ / b.v_;
    return Brut(ArrondiResultat(q, [=] {
      const double r = std::fma(-q, b.v_, a.v_);  // exact a - q*b
      return b.v_ > 0 ? r : -r;
    }));
  }
  // Adding +0 keeps zero positive: -0 is no value of the format.
  Reel operator-() const noexcept { return Brut(-v_ + 0.0); }
  Reel operator+() const noexcept { return *this; }
  Reel& operator+=(Reel b) noexcept { return *this = *this + b; }
  Reel& operator-=(Reel b) noexcept { return *this = *this - b; }
  Reel& operator*=(Reel b) noexcept { return *this = *this * b; }
  Reel& operator/=(Reel b) noexcept { return *this = *this / b; }

  friend bool operator==(Reel a, Reel b) noexcept { return a.v_ == b.v_; }
  friend bool operator!=(Reel a, Reel b) noexcept { return a.v_ != b.v_; }
  friend bool operator<(Reel a, Reel b) noexcept { return a.v_ < b.v_; }
  friend bool operator<=(Reel a, Reel b) noexcept { return a.v_ <= b.v_; }
  friend bool operator>(Reel a, Reel b) noexcept { return a.v_ > b.v_; }
  friend bool operator>=(Reel a, Reel b) noexcept { return a.v_ >= b.v_; }

 private:
  double v_;
};

static_assert(sizeof(Reel) == sizeof(double));

// Square root, correctly rounded; a negative argument gives 0 (callers test
// the domain first).
inline Reel Racine(Reel x) noexcept {
  if (x.d() <= 0.0) return Reel();
  const double s = std::sqrt(x.d());
  return Reel::Brut(Reel::ArrondiResultat(s, [=] { return std::fma(-s, s, x.d()); }));
}
inline Reel Abs(Reel x) noexcept { return Reel::Brut(std::fabs(x.d())); }
// 1/y, the form of division some computations use (x * Inverse(y)).
inline Reel Inverse(Reel y) noexcept { return Reel(1) / y; }

// Elementary functions: the system's library in double, then one rounding.
inline Reel Sin(Reel x) noexcept { return Reel(std::sin(x.d())); }
inline Reel Cos(Reel x) noexcept { return Reel(std::cos(x.d())); }
inline Reel Tan(Reel x) noexcept { return Reel(std::tan(x.d())); }
inline Reel ArcTan(Reel x) noexcept { return Reel(std::atan(x.d())); }
inline Reel Exp(Reel x) noexcept { return Reel(std::exp(x.d())); }
inline Reel Ln(Reel x) noexcept { return Reel(std::log(x.d())); }
// Integer part toward minus infinity, and truncation toward zero (adding +0
// turns the -0 of trunc and round into 0).
inline Reel Plancher(Reel x) noexcept { return Reel::Brut(std::floor(x.d())); }
inline Reel Tronque(Reel x) noexcept { return Reel::Brut(std::trunc(x.d()) + 0.0); }
// Nearest integer, halves away from zero.
inline Reel Arrondi(Reel x) noexcept { return Reel::Brut(std::round(x.d()) + 0.0); }

// Constants of the format.
inline constexpr Reel Pi = Reel(3.14159265358979323846);
inline constexpr Reel DemiPi = Reel(1.57079632679489661923);
inline constexpr Reel Tolerance10 = Reel(1e-10);  // null lengths, divisors, domains
inline constexpr Reel Tolerance6 = Reel(1e-6);    // incidence, coincidence, integrality
inline constexpr Reel Tolerance4 = Reel(1e-4);    // alignment

// Exact conversion between the in-memory value and the six bytes.
KvReel6 VersOctets(Reel x) noexcept;
Reel DepuisOctets(const KvReel6& o) noexcept;
Reel DepuisOctets(const uint8_t* o) noexcept;

}  // namespace kv
