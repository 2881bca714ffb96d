// Operation codes of compiled formulas: the numeric families that the
// interpreter runs and the compiler folds, and the code of each token.
#pragma once

#include <cstdint>

#include "common/reel.h"

namespace kv {

// Value types of expressions, numbered like the object genres.
enum TypeValeur : uint8_t {
  TypePoint = 1,
  TypeNombre = 8,
  TypeFonction = 9,
  TypeVecteur = 14,
  TypeRelation = 18,
  TypeSuite = 22,
};

// Value slots a type takes: 2 for points and vectors, 1 for numbers and
// relations, 0 otherwise.
uint8_t NbPlacesType(uint8_t type) noexcept;

// Operand slots of a code (0 for codes with no operation and for the
// applications 201-226, whose count is in the code itself).
uint8_t AriteCodeFormule(uint8_t code) noexcept;

// Code of a token (function code or operator character) from the left
// operand's type and the result type; 0 for no operation.
uint8_t CodeOperation(uint8_t jeton, uint8_t typeGauche, uint8_t typeResultat) noexcept;

// One-operand numeric family (codes 1-21). False when the operation fails;
// the result is then untouched.
bool FonctionUnaire(uint8_t code, Reel x, Reel& resultat) noexcept;
// Two-operand numeric family (codes 31-48).
bool OperateurBinaire(uint8_t code, Reel x, Reel y, Reel& resultat) noexcept;
// True for the codes of the two numeric families (those the compiler folds).
inline bool CodeNumerique(uint8_t code) noexcept {
  return (code >= 1 && code <= 21) || (code >= 31 && code <= 48);
}

bool Factorielle(Reel x, Reel& resultat) noexcept;
bool PuissanceEntiere(Reel x, long k, Reel& resultat) noexcept;
bool Arrangements(Reel n, Reel p, Reel& resultat) noexcept;
bool Combinaisons(Reel n, Reel p, Reel& resultat) noexcept;

}  // namespace kv
