// The styles palette's current style command (StyleCourant) applied to one
// clicked object or to each object chosen in a list: only the Style word
// changes, except that a hidden curve shown again is sampled first.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"

namespace kv {

inline constexpr int StyleCacher = 40, StyleMontrer = 41;  // style commands hide and show

// The object clicked at (x, y) among those the style applies to, restyled
// unless protected; hiding or showing "Vara" carries over to "o", "ox",
// "oy". A change marks the figure modified and redraws it whole.
void ChangeStyleClique(Figure& f, int x, int y);
// Object n (1..n, not protected) restyled; a change marks the figure
// modified and repaints it from rebuilt records.
void ModifieStyleObjet(Figure& f, int n);

}  // namespace kv
