// The mouse in a figure window: a left press grabs a free point, an edge of
// the double frame, the separator of the display band or a display text;
// moves drag it (a point along its support), the release ends the drag. The
// right button pans the view. One drag at a time for the whole library.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"

namespace kv {

void BoutonGaucheEnfonce(Figure& f, int x, int y);
void SourisDeplacee(Figure& f, int x, int y);
void BoutonGaucheRelache(Figure& f, int x, int y);
void BoutonDroitEnfonce(Figure& f, int x, int y);
void BoutonDroitRelache(Figure& f);

// The free point a left press at (x, y) would grab, 0 when none.
int PointSaisissable(const Figure& f, int x, int y);
// A drag or pan in progress on the figure ends as its release would, without
// the final move (before the figure changes under it).
void TermineDeplacements(Figure& f);
// Whether a drag or pan holds the figure.
inline bool DeplacementEnCours(const Figure& f) { return f.DeplacementGauche || f.DeplacementDroit; }

// The mouse unit's start: every drag flag cleared, Shift and Ctrl released.
void InitUniteSouris();

}  // namespace kv
