// World-to-window mapping of a figure and the library-wide device scale.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv {

// Recomputes the mapping from the client size (Largeur, Hauteur), the zoom
// factor and the pan offsets: UniteBase u = min(Largeur, Hauteur) / 200,
// EchelleEcran S = FacteurZoom·u, the origin pixel, and the visible world
// rectangle (xmin, xmax, ymin, ymax) in value slots 7 to 10.
void CalculeTransformation(Figure& f);

// One factor applied to every device coordinate while a figure is printed,
// copied to a metafile or drawn into a rectangle; texts keep their screen
// size. Off and 1.0 otherwise.
extern uint8_t EchelleActive;
extern Reel FacteurEchelle;

}  // namespace kv
