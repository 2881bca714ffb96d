// Conversions between kv::Reel and decimal text (ASCII, so also valid
// Windows-1252). Output never shows more digits than the format holds: every
// value is first rounded to 11 significant digits, so that a value typed with
// up to 11 significant digits is written back as typed.
#pragma once

#include <string>
#include <string_view>

#include "common/reel.h"

namespace kv {

// Shortest decimal text of x, with at most 11 decimals: 2.5 -> "2.5",
// 3 -> "3", -0.125 -> "-0.125", zero -> "0".
std::string ReelEnTexte(Reel x);

// x with at most d decimals (d kept within 0..11), halves away from zero;
// trailing zeros and a trailing "." removed. When |x| >= 1e11, or when
// |x| <= 1e-11 and d = 11, scientific form: 1.5e12 -> "1.5 x 10^(12)".
// A negative x gets a "-" unless the text is "0".
std::string ReelEnTexteDecimales(Reel x, int d);

// The value of the format nearest to a decimal text ([sign] digits [. digits]
// [e|E [sign] digits], blanks allowed around it); beyond the range the
// largest value, below it zero. A text that is not such a number gives 0.
Reel TexteEnReel(std::string_view texte);

// Small fraction equal to x within 1e-5: for the first i in 1..20 with
// |i*x - round(i*x)| < 1e-5, numerateur = round(i*x), denominateur = i and
// true. False (outputs unchanged) when |x| > 20 or no i qualifies.
bool ReelEnFraction(Reel x, int& numerateur, int& denominateur);

inline Reel MaxReel(Reel a, Reel b) noexcept { return a > b ? a : b; }
inline Reel MinReel(Reel a, Reel b) noexcept { return a < b ? a : b; }

}  // namespace kv
