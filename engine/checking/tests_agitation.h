// Tests under agitation: a property that holds in one drawing may hold by
// accident, so the tests are evaluated at the current position and after
// each of NombrePas moves of the free objects (random placements or small
// random steps). The first position where they fail is a counter-example:
// the work stops and the free parameters of that position are kept in the
// Resultat, from where ATTEINTPOSITION brings the figure back to it. With
// Visible 0 the figure is put back as it was (its drawing records rebuilt).
#pragma once

#include "core/figure/figure.h"
#include "kvverification.h"

namespace kv::verif {

// TESTVAR and TESTVARPLUS on an open figure. The caller's Parametres changes
// only by the copy of entry 1 into the other entries when every free object
// is moved; refused arguments move nothing.
void TesteSousVariation(Figure& f, const ATester& t, Parametres& p, Resultat& r);
void TesteSousVariationPlus(Figure& f, const ATesterPlus& t, Parametres& p, Resultat& r);

}  // namespace kv::verif
