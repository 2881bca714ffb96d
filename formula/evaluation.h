// Numeric evaluation of calculation trees and their symbolic derivative.
#pragma once

#include <vector>

#include "formulix.h"
#include "common/reel.h"

namespace kvf {

// Nodes made for derivatives during one evaluation, freed together after
// it (they refer to nodes of the formula's tree, which stay its own).
using NoeudsDerives = std::vector<NoeudCalcul*>;

// The derivative of a node's value with respect to the variable of slot 0,
// a new tree whose new nodes go into 'crees'; nil when a part of the node
// has no rule (the nodes made so far stay in 'crees').
NoeudCalcul* DeriveArbre(const NoeudCalcul* n, NoeudsDerives& crees);

// Frees the nodes of 'crees' (only them) and empties it.
void LibereDerives(NoeudsDerives& crees);

}  // namespace kvf
