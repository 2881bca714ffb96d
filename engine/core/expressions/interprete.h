// Formula interpreter: runs the nodes of a compiled formula on a block of
// value slots, applies the figure's functions and sequences, and computes the
// terms of sequences defined by a recurrence with a cache of the last terms.
#pragma once

#include <cstdint>

#include "core/expressions/compilateur.h"
#include "core/expressions/contexte_expressions.h"
#include "common/reel.h"

namespace kv {

// Value slots of a sequence object.
enum : uint8_t {
  SuitePremierIndice = 1,
  SuiteValeurTermeConstant = 2,
  SuiteIndiceEchec = 3,
  SuiteDernierIndice = 4,
  SuiteDernierTerme = 5,
  SuitePremierTerme = 6,
  SuiteDeuxiemeTerme = 7,
  SuiteAvantDernierTerme = 8,
};

struct RegistresFormule {
  uint8_t ArretCalcul = 0;
  uint8_t ErreurCalcul = 0;
  uint8_t PositionDebut = 0;  // index (from 0) of the first node
  uint8_t LongueurCode = 0;
  Reel Places[DernierePlaceRegistre + 1];
  uint8_t Code[255] = {};
};

// Registers of a compiled free expression: its constants, the current values
// of the objects it uses and the figure's default unit in slot 0.
void PrepareRegistres(const ContexteExpressions& figure, const ExpressionCompilee& e,
                      RegistresFormule& r);
// Runs the nodes; the result is in slot 1 (and 2 for a vector).
void ExecuteFormule(ContexteExpressions& figure, RegistresFormule& r);

struct ResultatFormule {
  Reel valeur1, valeur2;
  bool echec = false;
};

// Formula j of an object; with a sequence object, its term formula and the
// index in arguments[1]. arguments has indexes 0 to 10.
ResultatFormule EvalueFormule(ContexteExpressions& figure, uint8_t objet, unsigned j,
                              uint8_t suite, const Reel* arguments);

// Reason of an object whose formula cannot be computed.
constexpr uint16_t MotifCalculImpossible = 425;

// Numeric parameter j of an object into its value slot 'place' (and the next
// one for a vector). A failure makes the object not valid (425) and leaves
// the slots as they were.
Reel ValeurParametre(ContexteExpressions& figure, uint8_t objet, unsigned j, unsigned place);

}  // namespace kv
