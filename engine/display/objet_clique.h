// The object the user clicked on: the nearest candidate for the purpose of
// the click (entry-box row, styles palette, object information), examined by
// families in a fixed order, points first, each with its distance in screen
// pixels; a later family must be clearly nearer to win.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"

namespace kv {

// The object at pixel (x, y), 0 for none.
int ObjetLePlusProche(Figure& f, int x, int y);

// The TypeArgument of the entry box's current row (ModeClic 1).
uint16_t TypeArgumentDialogue(const Figure& f);

// The search radius of every family (pixels): 3 % of the desktop width,
// taken at library start and once more by the first hit test after the
// desktop became known, fixed after that.
void AssureToleranceClic();

}  // namespace kv
