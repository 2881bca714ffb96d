// Painting a figure from its drawing records and trace rings into the device
// context of ContexteDessin (an off-screen bitmap, a printer page, a
// metafile, a caller's context): layer order, background, display band and
// split line, colours (black background, black and white printing), each
// object's clip rectangle, the printer page mapping and the double frame.
#pragma once

#include "core/figure/figure.h"

namespace kv {

// Everything, bottom to top: background, displays (band only), traces,
// "Vara", lines and surfaces, points, frames. Nothing when ContexteDessin is 0.
void DessineFigure(Figure& f);
// Object i from its record (which exists); nothing when ContexteDessin is 0.
void DessineObjet(Figure& f, int i);
// The trace rings of objects 9..n.
void DessineTraces(Figure& f);
// The printer page: mapping, margins and clip region (from DessineFigure).
void MiseEnPageImpression(Figure& f);
// The double frame that limits the image (screen only).
void DessineDoubleCadre(Figure& f);

// Logical units per screen pixel of a page or a copy 'mm' millimetres wide:
// letter 'U', one world unit is mm long; else a drawing area w pixels wide
// is. 1.0 when the device's width in millimetres or 'mm' is 0.
Reel FacteurPage(const Figure& f, char lettre, int mm, int pixels, int largeurMm, int w);

}  // namespace kv
