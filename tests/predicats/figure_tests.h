// A figure built from sentences for the predicates of the tests: arguments
// given by name, the tolerance set for one scope.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "checking/geometrie_tests.h"
#include "checking/moteur_tests.h"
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

// A predicate's case: the code, the objects of its slots in order ("0" the
// second slot of a line object), the answer and doubtful flag expected.
struct Cas {
  int code;
  std::vector<const char*> noms;
  int reponse, douteux;
};

// Runs each case through the test engine's dispatch.
inline void Verifie(FigureTests& e, const std::vector<Cas>& cas) {
  for (const Cas& c : cas) {
    verif::ArgumentsAnalyses a;
    a.NumerosArguments.fill(255);
    a.NombreArguments = uint8_t(c.noms.size());
    std::string texte;
    for (std::size_t k = 0; k < c.noms.size(); ++k) {
      a.NumerosArguments[k + 1] = c.noms[k] == std::string("0") ? 0 : e.O(c.noms[k]);
      texte += std::string(c.noms[k]) + ";";
    }
    verif::ReponseTest r;
    ASSERT_TRUE(verif::EvalueTest(*e.f, uint8_t(c.code), a, r)) << c.code;
    EXPECT_EQ(r.Reponse, c.reponse) << c.code << " " << texte;
    EXPECT_EQ(r.Douteux, c.douteux) << c.code << " " << texte;
  }
}

// The tolerance in pixels for one scope.
struct Tolerance {
  explicit Tolerance(uint8_t t) { verif::FixeTolerance(t); }
  ~Tolerance() { verif::FixeTolerance(0); }
};

}  // namespace kv::test
