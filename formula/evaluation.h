// Numeric evaluation of calculation trees and their symbolic derivative.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "formula/arbre.h"
#include "formulix.h"
#include "common/reel.h"

namespace kvf {

// Nodes made for derivatives during one evaluation, in blocks freed
// together after it (they refer to nodes of the formula's tree, which stay
// its own). Past the budget below, taking one more throws BudgetDepasse.
struct BudgetDepasse {};
class NoeudsDerives final : public ReserveNoeuds {
 public:
  NoeudCalcul* Prend() override;
  std::size_t size() const { return nombre_; }
  bool empty() const { return nombre_ == 0; }
  void Libere();

 private:
  static constexpr std::size_t TailleBloc = 4096;
  std::vector<std::unique_ptr<NoeudCalcul[]>> blocs_;
  std::size_t nombre_ = 0;
};

// Nodes one evaluation may make for its derivatives. Each prime derives a
// tree that shares its operands, so the nodes grow by a polynomial factor of
// the formula's length per prime: third derivatives of formulas of 250
// characters take up to 2.7 million nodes (a product of 125 factors), 15
// primes on (x*x*x) would take gigabytes. 80 bytes a node: 320 MB at most.
constexpr size_t BudgetNoeudsDerives = 4'000'000;

// The derivative of a node's value with respect to the variable of slot 0,
// a new tree whose new nodes go into 'crees'; nil when a part of the node
// has no rule, when 'crees' would pass the budget or when memory runs out
// (the nodes made so far stay in 'crees').
NoeudCalcul* DeriveArbre(const NoeudCalcul* n, NoeudsDerives& crees);

// Frees the nodes of 'crees' (only them) and empties it.
void LibereDerives(NoeudsDerives& crees);

}  // namespace kvf
