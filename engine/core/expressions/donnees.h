// Expression data: evaluation of a free numeric datum, the coefficient
// formulas of the equation of a line or the inequation of a half-plane, and
// the value parts "val(...)" of display texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/expressions/compilateur.h"
#include "core/expressions/contexte_expressions.h"

namespace kv {

// Compiles a datum, with an optional prefix of dummy-variable characters
// ended by ";". The record is given only on success (error 0).
std::unique_ptr<ExpressionCompilee> CompileDonnee(ContexteExpressions& figure,
                                                  const std::string& texte, uint8_t niveau,
                                                  uint8_t typeAttendu, uint16_t& erreur);

// Value of a numeric datum; the result is 0 whenever the error is not 0.
Reel CalculValeurDonnee(ContexteExpressions& figure, const std::string& texte,
                        uint8_t niveau, uint16_t& erreur);

// The equation of a line ("2X+3Y=6") or the inequation of a half-plane
// ("X+Y<=1") as four formulas: the relation, the difference of its two sides,
// and that difference at (1,0), (0,1) and (0,0).
struct EquationCompilee {
  ExpressionCompilee expressions[4];
  bool constante[3] = {};  // expressions 2 to 4 folded to constants
  Reel valeurs[3];         // their values
  uint16_t attributs = 0;  // half-plane: bit 3 closed, bit 4 side ">"
};
void CompileEquation(ContexteExpressions& figure, const std::string& equation, uint8_t niveau,
                     bool demiPlan, EquationCompilee& resultat, uint16_t& erreur);

// Replaces every "val(expression[,decimals])" of a text by the current value.
// Sets 'echec' to 1 on failure (never clears it); the text keeps the parts
// replaced so far and never grows past 255 characters.
void RemplacePartiesVariables(ContexteExpressions& figure, std::string& texte, uint8_t& echec);

}  // namespace kv
