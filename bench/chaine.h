// The chain of the computation benchmarks: blocks of four objects, each
// built from the previous block.
#pragma once

#include <cstdint>

#include "tests/calcul/constructeur.h"

namespace kv::bench {

// The line through the current point and a fixed point Q, the circle of
// centre Q through the current point, their other intersection, and its
// midpoint with a fixed point R, which is the next current point, until the
// figure holds 8 + 'objets' objects. Returns the last point.
inline uint8_t Chaine(essai::Constructeur& c, uint8_t depart, int objets) {
  const uint8_t q = c.Point(1, 0.5), r = c.Point(-2, 1);
  uint8_t x = depart;
  while (c.f().NombreObjets + 4 <= 8 + objets) {
    const uint8_t d = c.Ajoute({38, {x, q}});
    const uint8_t k = c.Ajoute({49, {q, x}});
    const uint8_t y = c.Ajoute({14, {d, 0, k}});
    x = c.Ajoute({18, {y, r}});
  }
  return x;
}

}  // namespace kv::bench
