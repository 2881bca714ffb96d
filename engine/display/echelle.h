// Device scaling while a figure is printed, copied or drawn into a
// rectangle: every device coordinate is multiplied by FacteurEchelle
// (core/vue/transformation.h). Each helper does nothing unless EchelleActive.
#pragma once

#include <cstdint>

#include "display/decoupage.h"
#include "core/figure/figure.h"

namespace kv {

// v := round(v · FacteurEchelle), clamped to -30000..30000.
void EchelleCoordonnee(int16_t& v);
void EchelleDeuxCoordonnees(int16_t& x, int16_t& y);
void EchellePoint(PointDessin& p);
void EchelleRectangle(RectEcran& r);
// Left, top and right of the display band; its bottom stays.
void EchelleRectangleAffichages(RectEcran& r);
// Left, right and bottom of the figure area; its top only when there is no
// band or the band ends above it.
void EchelleRectangleFigure(const Figure& f, RectEcran& r);
// The device position of a screen point: its integer x and y, or while
// scaling its exact position (eighths included) times the factor.
void PointEcranAppareil(const PointEcran& p, int16_t& x, int16_t& y);

}  // namespace kv
