// Full rebuilds of the drawing records and the painting entry points.
#pragma once

#include "core/figure/figure.h"

namespace kv {

// Zones, then the records of object 4 and of objects 9..n.
void PrepareDessinAffichage(Figure& f);
// Every record 4..255 dropped, all rebuilt, then painted (through the
// off-screen bitmap with a window, else into ContexteDessin).
void RedessineBrutalAffichage(Figure& f);
// Painting from the records; not built yet: nothing is painted.
void DessineFigureAffichage(Figure& f);
void DessineViaBitmapAffichage(Figure& f);

}  // namespace kv
