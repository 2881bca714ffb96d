// The random generator of the deliverable this unit is built into (each
// library has its own). A fixed linear congruential generator on 32 bits
// (graine := graine * 134775813 + 1), so that a given seed always gives the
// same numbers.
#pragma once

#include <cstdint>

#include "common/reel.h"

namespace kv {

// Seeds from KV_ALEA=<seed> when the variable holds a number, else from the
// time of day.
void InitialiseAlea();
// Seeds from the time of day (milliseconds since midnight), whatever KV_ALEA.
void GraineAleaHorloge();
void FixeGraineAlea(uint32_t graine);
uint32_t GraineAlea();

// An integer in 0 .. n-1 (0 when n <= 0).
int32_t AleaEntier(int32_t n);
// A real in [0, 1).
Reel AleaReel();

}  // namespace kv
