// Recomputing a set of changed objects with their dependants, and the free
// parameters of free objects.
#pragma once

#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv {

// Adds every user object that depends on a member (dependants of added
// objects too) and every shown object whose text after its name holds "val(".
void EnsembleARecalculer(const Figure& f, EnsembleObjets& e);
// Recomputes the members and their dependants in object order, redraws and
// marks the figure modified.
void RecalculeEtRedessineEnsemble(Figure& f, EnsembleObjets e);
// Writes 'valeurs' (one or two per member, in object order) into the free
// parameters of the members, then recomputes them with their dependants.
void EcritParametresLibres(Figure& f, const EnsembleObjets& e, const Reel* valeurs,
                           bool redessine);
// Marks the piloted object and every object that depends on it (they move
// together), and clears the mark of every other user object.
void MarqueDependantsPilote(Figure& f);

}  // namespace kv
