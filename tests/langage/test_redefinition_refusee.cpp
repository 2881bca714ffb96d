// A refused sentence leaves the figure exactly as it was: the same text, byte
// for byte, and the same pool counts, whether the refusal comes from a full
// pool, from the ordering of the objects or from a later check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/figure/cycle_de_vie.h"
#include "core/figure/reservoirs.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "platform/boites.h"
#include "tests/langage/outils_test.h"

namespace kv {
namespace {

using test::W;

struct Figure1 {
  kvp::EnregistreurBoites boites;
  Figure* f = nullptr;
  Figure1() {
    std::string nom;
    f = CreeFigure(0, nom);
  }
  ~Figure1() { DetruitFigure(f); }
  int Ligne(const std::string& utf8) { return ExecuteLigne(*f, W(utf8.c_str()), false, 1); }
  std::string Texte() {
    std::string t;
    EXPECT_TRUE(EcritTexteFigure(*f, t));
    return t;
  }
};

bool MemesComptes(const EtatReservoirs& a, const EtatReservoirs& b) {
  return std::memcmp(a.utilises, b.utilises, sizeof a.utilises) == 0;
}

struct Cas {
  const char* quoi;
  std::vector<std::string> figure;
  int arcs;  // arcs added after the lines, to fill the value pool
  bool codes;  // numbers added after them until the formula code pool is full
  std::vector<std::string> apres;
  std::string refusee;
  const char* message;  // the box shown
};

TEST(RedefinitionRefusee, LaFigureResteCeQuElleEtait) {
  const std::string plein = "Structure satur\xC3\xA9" "e";
  const Cas cas[] = {
      {"redefinition past a full pool", {"A point libre", "B point libre", "C point libre"}, 219,
       false, {"P point libre"}, "P point de coordonnées (1,2) dans le repère Vara", "Structure"},
      {"new object past the formula codes, its other runs taken", {"x réel libre de [0,10]"}, 0, true, {},
       "q = x+x+x+x+x+x+x+x", "Structure"},
      {"two objects defined from each other", {"a = 1", "b = a*2", "p = 3"}, 0, false, {}, "a = b+1",
       "ne peuvent chacun"},
      {"an object defined from itself", {"a = 1", "b = a*2", "p = 3"}, 0, false, {}, "a = a+1", ""},
      {"a keyboard step that depends on its own object",
       {"k réel libre de [0,10]", "m = k*2"}, 0, false, {},
       "Pas de pilotage au clavier de k: m/10 (non modifiable)", "ne peuvent chacun"},
      {"a command needs the object free",
       {"A point libre", "B point libre", "M point libre", "R (touche R) affectation aléatoire de M",
        "N milieu du segment [AM]"},
       0, false, {}, "M milieu du segment [AB]", "doit rester libre"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Figure1 e;
    for (const std::string& l : c.figure) ASSERT_EQ(e.Ligne(l), 0) << l;
    for (int k = 1; k <= c.arcs; ++k)
      ASSERT_EQ(e.Ligne("a" + std::to_string(k) +
                        " arc d'origine B et d'extrémité C sur un cercle de centre A"),
                0)
          << k;
    if (c.codes) {
      // Long formulas first, then shorter ones, until none fits any more.
      int n = 0;
      for (int longueur : {120, 30, 6, 3}) {
        std::string t = "x";
        while (int(t.size()) + 2 <= longueur) t += "+x";
        while (e.Ligne("t" + std::to_string(++n) + " = " + t) == 0) {
        }
      }
      ASSERT_GT(e.f->CodesUtilises, CapaciteCodes - 12);
    }
    for (const std::string& l : c.apres) ASSERT_EQ(e.Ligne(l), 0) << l;
    const std::string avant = e.Texte();
    const EtatReservoirs reservoirs = EtatDesReservoirs(*e.f);
    const int objets = e.f->NombreObjets;
    const std::size_t boites = e.boites.Boites().size();
    EXPECT_NE(e.Ligne(c.refusee), 0);
    ASSERT_GT(e.boites.Boites().size(), boites);
    EXPECT_NE(e.boites.Boites()[boites].texte.find(W(c.message)), std::string::npos)
        << e.boites.Boites()[boites].texte;
    EXPECT_EQ(e.Texte(), avant);
    EXPECT_TRUE(MemesComptes(EtatDesReservoirs(*e.f), reservoirs));
    EXPECT_EQ(e.f->NombreObjets, objets);
    // What was written reads back.
    Figure1 relue;
    EXPECT_EQ(ExecuteTexteFigure(*relue.f, avant, 2), 0);
    EXPECT_EQ(relue.Texte(), avant);
  }
}

}  // namespace
}  // namespace kv
