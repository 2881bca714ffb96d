// Recomputing a set of changed objects with their dependants and redrawing
// them (the partial redraw of a drag), sticking points, and the free
// parameters of a set of free objects.
#pragma once

#include <span>
#include <vector>

#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv {

// Adds every user object that depends on a member (dependants of added
// objects too) and every shown object whose text after its name holds "val(".
void EnsembleARecalculer(const Figure& f, EnsembleObjets& e);
// Nothing for an empty set. Recomputes the members and their dependants in
// object order, makes sticking points follow their partners, then redraws:
// in full when "Vara" or a frame moved or every drawn object did (outside a
// trace mode), else only the records of the set and of the objects its
// frames limit. In a trace mode the partial road is always taken.
void RecalculeEtRedessineEnsemble(Figure& f, EnsembleObjets e);
// Redraw of a set already closed and recomputed by the caller (a drag).
void RedessineEnsembleDeplace(Figure& f, const EnsembleObjets& e);
// The records of the objects that move with the piloted one (and of the
// objects they limit, and of drawn texts holding "val("), then the zones.
void RedessineMarques(Figure& f);
void RedessineMarquesEtAffiche(Figure& f);
// The free parameters of the members from 'premier' (9, or 8 for the
// checking interface's clock) to n, in object order, taken from 'valeurs'
// (a member whose values the span lacks is left unchanged); then the set
// and its dependants are recomputed, and redrawn when asked.
void EcritParametresLibres(Figure& f, const EnsembleObjets& e, std::span<const Reel> valeurs,
                           bool redessine, int premier = PremierObjetUtilisateur);
// The same values read in the same order; returns their count.
int LitParametresLibres(const Figure& f, const EnsembleObjets& e, std::vector<Reel>& valeurs,
                        int premier = PremierObjetUtilisateur);
// Marks the piloted object and every object that depends on it (they move
// together), and clears the mark of every other user object.
void MarqueDependantsPilote(Figure& f);

}  // namespace kv
