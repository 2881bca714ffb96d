// Animation of the free objects for outside programs: agitation or random
// placement for a number of steps, moves to final positions in steps, the
// return to a kept position, and the active wait between steps.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"
#include "kvverification.h"

namespace kv::verif {

// Agitates (p.Agitation 1) or places at random the free objects p lists,
// p.NombrePas times (at least once); their starting position is kept in r
// (nil: not kept).
void AnimeFigure(Figure& f, Parametres& p, Resultat* r);
// Moves the named free objects to their final positions in p.NombrePas
// steps (at most 50); false, with a box, when refused.
bool AnimeJusquAuxPositionsFinales(Figure& f, Parametres& p, Resultat* r);
// Brings the figure to the position kept in r, at once or in steps, and
// leaves in r the position it had.
void AtteintPosition(Figure& f, const Parametres& p, Resultat& r);
// Returns once more than n hundredths of a second of the time of day have
// passed (across the hour and midnight); a clock standing still or going
// back holds it at most n hundredths and a second of steady time.
void Temporisation(uint8_t n);

// Redraw of a step: with 'visible', the set recomputed, redrawn and
// painted; else the set, extended in place with its dependants, only
// recomputed from object 8 up.
void RedessineEtape(Figure& f, EnsembleObjets& e, bool visible);

}  // namespace kv::verif
