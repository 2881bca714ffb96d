// How changed objects reach the pixels: full rebuilds of the drawing
// records, the partial redraw of a recomputed set, and every screen paint
// through one off-screen bitmap copied to the window in one operation.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"

namespace kv {

// Zones, then the records of object 4 and of objects 9..n.
void PrepareDessinAffichage(Figure& f);
// Every record 4..255 dropped, all rebuilt, then painted (through the
// off-screen bitmap with a window, else into ContexteDessin).
void RedessineBrutalAffichage(Figure& f);
// Records rebuilt (not dropped first), then painted through the bitmap.
void PrepareEtDessine(Figure& f);
// Painting from the records into ContexteDessin.
void DessineFigureAffichage(Figure& f);
// The figure painted into an off-screen bitmap of the client size, copied to
// the window. Without window: into ContexteDessin when a caller set one.
// The bitmap is kept while the size holds; a failed creation paints nothing.
void DessineViaBitmapAffichage(Figure& f);
// The figure painted into a device context (a window's paint, an image).
void RepeintFigure(Figure& f, uintptr_t dc);

// A display's record moved to the wanted top-left corner, kept inside the
// band and the window, then painted (figure modified when it moved).
void DeplaceAffichage(Figure& f, int i, int x, int y);
// The separator line moved, kept 3 pixels below the top and 5 above the
// bottom; a full redraw when it moved.
void DeplaceSeparation(Figure& f, int y);
// View toggles (F4 and command 126, F6 and command 128, command 165): false
// when the command is not offered (or "Vara" is protected).
bool BasculeNomsPoints(Figure& f);
bool BasculeRepere(Figure& f);
void BasculeTraitsEpais(Figure& f);

}  // namespace kv
