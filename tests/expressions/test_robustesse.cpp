/*
 * Feeds 20000 generated texts to the calculation, val( ), equation and text preparation functions.
 * The figure holds numbers, points, a vector, a function and a sequence under names used in the
 * fragments, so that a text can get past the name lookup. Neither the figure nor EtatExpressions
 * is reset between rounds, so a state left behind by one text would still be there for the next.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/expressions/donnees.h"
#include "tests/expressions/figure_essai.h"
#include "core/expressions/textes.h"

namespace kv {
namespace {

using essai_expressions::FigureEssai;

// Random texts from the characters of expressions never break the compiler
// or the interpreter: each gives a value or one of the compiler's messages.
TEST(Robustesse, TextesAuHasard) {
  InitUniteExpressions();
  FigureEssai fig;
  fig.Nombre("a", 2);
  fig.Nombre("b", -1);
  fig.Point("A", 0, 0);
  fig.Point("B", 1, 1);
  fig.Vecteur("u", 1, 0);
  fig.Fonction("f", "x^2");
  fig.Suite("s", 150, "p/2+n", 0, {1});
  const std::vector<std::string> morceaux = {
      "a", "b", "A", "B", "u", "f", "s", "x", "(", ")", "(", ")", ",", "+", "-", "*", "/",
      "^", "&", "!", "\xB2", "\xB5", "=", "<", ">", "<=", ">=", "<>", " et ", " ou ", "non ",
      "0", "1", "2", "9", ".", "0.5", "pi", "vec(", "dist(", "min(", "anp(", "cnp(", "cos(",
      "sqrt(", "ln(", "int(", "norm(", "[", "]", ";", "zz", "1e5", "\xFB", "X", "Y"};
  const std::set<uint16_t> connues = {0,   521, 545, 547, 549, 550, 554, 555, 564, 566,
                                      567, 568, 570, 571, 572, 573, 574, 575, 576, 577,
                                      578, 584, 594, 606, 615, 552, 646};
  // The fixed seed and the plain remainders give the same texts on each run, so a failure can be
  // replayed.
  std::mt19937 alea(20261227);
  for (int essai = 0; essai < 20000; ++essai) {
    std::string t;
    // This gives 0 to 23 fragments, so the empty text can be drawn as well.
    const int n = int(alea() % 24);
    for (int k = 0; k < n; ++k) t += morceaux[alea() % morceaux.size()];
    uint16_t erreur = 0;
    const Reel r = CalculValeurDonnee(fig, t, 1, erreur);
    ASSERT_TRUE(connues.count(erreur)) << t << " -> " << erreur;
    if (erreur != 0) ASSERT_EQ(r, Reel()) << t;
    uint8_t echec = 0;
    std::string v = "val(" + t + ")";
    RemplacePartiesVariables(fig, v, echec);
    ASSERT_LE(v.size(), 255u);
    EquationCompilee equation;
    erreur = 0;
    CompileEquation(fig, "X" + t + "Y", 2, essai % 2 == 1, equation, erreur);
    // Equation mode must be off again whether or not the compilation succeeded.
    ASSERT_FALSE(EtatExpressions().ModeEquation);
    std::string formule = t;
    erreur = 0;
    PrepareTexteDonnee(fig, formule, erreur);
  }
}

}  // namespace
}  // namespace kv
