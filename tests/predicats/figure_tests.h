// A figure built from sentences for the predicates of the tests: arguments
// given by name, the tolerance set for one scope.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "checking/geometrie_tests.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {

struct FigureTests : FigureEssai {
  // Slots from names in order; "0" is the second slot of a line object.
  verif::Emplacements S(std::initializer_list<const char*> noms) {
    verif::Emplacements s{};
    s.fill(255);
    int k = 0;
    for (const char* n : noms) {
      const int o = std::string(n) == "0" ? 0 : Objet(n);
      EXPECT_TRUE(std::string(n) == "0" || o != 0) << n;
      s[++k] = uint8_t(o);
    }
    return s;
  }
  uint8_t O(const char* nom) { return uint8_t(Objet(nom)); }
  void NonValide(const char* nom) { D(nom).NonValide = 1; }
  // A point at (x, y).
  void Point(const char* nom, double x, double y) {
    const std::string l = std::string(nom) + " point de coordonn\xC3\xA9" "es (" + std::to_string(x) + "," +
                          std::to_string(y) + ") dans le rep\xC3\xA8re Vara";
    Lignes({l.c_str()});
  }
  // T pixels in world units at the figure's scale.
  double Monde(double pixels) const { return pixels / f->EchelleEcran.d(); }
};

// The tolerance in pixels for one scope.
struct Tolerance {
  explicit Tolerance(uint8_t t) { verif::FixeTolerance(t); }
  ~Tolerance() { verif::FixeTolerance(0); }
};

}  // namespace kv::test
