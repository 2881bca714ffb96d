// The figure copied to the clipboard as a metafile picture (at screen size,
// at a fixed width or at a true scale of the world unit), the scale of a
// printed page, and the check of the display texts on a page.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"
#include "display/decoupage.h"

namespace kv {

// HIMETRIC extents of the copied picture and the window of its recording.
struct ImageCopiee {
  int LargeurHimetrique = 0, HauteurHimetrique = 0;
  int OrigineX = 0, OrigineY = 0, EtendueX = 1, EtendueY = 1;
};

// Copies the figure; false when the clipboard cannot be reached (message
// 699 then shown). 'image', when given, receives what was put there.
bool CopieFigure(Figure& f, bool ajustee, ImageCopiee* image = nullptr);

// The page's factor into FacteurEchelle (EchelleActive set), from the
// context's width in pixels and millimetres; 1.0 without a width in mm.
void EchellePage(uintptr_t dc, Figure& f);
// The rectangle of a display text on the page: x scaled, y and width not,
// one character cell high.
void RectangleAffichage(RectEcran& r, int x, int y, int largeur);
// 0 no problem, 1 two display texts overlap on the page, 2 a display text's
// top lies within one character cell of the separator line or below it.
uint8_t PbAvecAffichages(uintptr_t dc, Figure& f);

}  // namespace kv
