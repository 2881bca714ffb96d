// Texts that show an expression again: a datum as a typeset formula (names
// restored, variables declared) and the value parts of display texts.
#pragma once

#include <string>

#include "core/expressions/compilateur.h"
#include "core/expressions/contexte_expressions.h"

namespace kv {

// The datum as a typeset formula "\...;s:...;f:...\". On a compile failure
// (error above 516) the text keeps only its declarations removed.
void PrepareTexteDonnee(ContexteExpressions& figure, std::string& texte, uint16_t& erreur);

// The arguments of every "val(...)" of a text as typeset formulas, their ";"
// written as the character 255; a part inside a formula is framed by "«" "»".
void PrepareValeursTexte(ContexteExpressions& figure, std::string& texte);
// The same, with the character 255 turned back into ";".
void PrepareValeursTexteDialogue(ContexteExpressions& figure, std::string& texte);

// The dummy variables X and Y (numbers) of an equation or inequation, and
// the type of value expected.
void PoseVariablesEquation(ExpressionCompilee& e, uint8_t typeAttendu);

// Parentheses around a sequence term followed by "!" or "^":
// u_(n)! becomes (u_(n))!.
void ParentheseTermeSuite(std::string& texte);

// Extent of the value part starting at 'debut' ("val("): position of its
// ")" (the end of the text when it does not close) and of its first comma at
// depth 0 (npos when none).
struct PartieValeur {
  std::size_t fin = 0;
  std::size_t virgule = std::string::npos;
  bool fermee = false;
};
PartieValeur ChercheFinPartieValeur(const std::string& texte, std::size_t debut);

}  // namespace kv
