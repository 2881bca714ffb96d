// Axis graduation values: the round values at which the numeric labels of a
// frame of reference or of an axis line are written, chosen for the visible
// range of the axis.
#pragma once

#include <array>
#include <cstdint>

#include "common/reel.h"

namespace kv {

// Room for the values; never more than 9 are written.
inline constexpr int CapaciteGraduations = 10;
using ValeursGraduation = std::array<Reel, CapaciteGraduations>;

// Between 5 and 9 evenly spaced values, multiples of 1, 2, 4, 5 or 10 times a
// power of ten, lying inside [min + 5 %, max - 5 %] of the range, in
// increasing order in valeurs[0 .. nombre - 1]; nombre := 0 when no step
// gives 5 values, for a range reaching -1e8 or 1e9, and for min >= max.
void PasDeGraduation(Reel min, Reel max, uint8_t& nombre, ValeursGraduation& valeurs) noexcept;

}  // namespace kv
