// Helpers of the formula library tests.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "formula/arbre.h"
#include "formulix.h"

namespace kvt {

struct Chaine {
  ChaineK c{};
  explicit Chaine(const std::string& s) { kvf::VersChaine(c, s); }
  operator const uint8_t*() const { return c; }
};

inline KvReel6 R6(double d) { return kv::VersOctets(kv::Reel(d)); }
inline double D(const KvReel6& r) { return kv::DepuisOctets(r).d(); }

struct LibereContexte {
  void operator()(ContexteCalcul* c) const { LIBEREEXT(c); }
};
using Contexte = std::unique_ptr<ContexteCalcul, LibereContexte>;

// A context parsed from 'formule' (the caller's block, as an outside program
// allocates it).
inline Contexte Analyse(const std::string& formule) {
  Contexte c(static_cast<ContexteCalcul*>(calloc(1, sizeof(ContexteCalcul))));
  kvf::VersChaine(c->Formule, formule);
  ARBREDECALCULEXT(c.get());
  return c;
}

}  // namespace kvt
