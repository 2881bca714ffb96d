// Preparation of a formula text into the byte code that the parser reads.
// Each character keeps a mark telling whether the library produced it:
// codes of the library (variable slots, function bytes, keyword bytes, the
// guillemets and the end marker) are stored as 100h + byte, characters as
// typed as their byte, so that a typed byte is never taken for a code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formulix.h"

namespace kvf {

using Symbole = uint16_t;
constexpr Symbole Marque = 0x100;
inline Symbole CodeLib(uint8_t octet) { return Symbole(Marque | octet); }
inline bool EstCode(Symbole s) { return (s & Marque) != 0; }
inline bool EstVariable(Symbole s) { return s >= CodeLib(0x00) && s <= CodeLib(0x1F); }
// Built-in (80h..9Ch) and declared (9Dh..B5h) functions.
inline bool EstFonction(Symbole s) { return s >= CodeLib(0x80) && s <= CodeLib(0xB5); }
inline bool EstChiffre(Symbole s) { return s >= '0' && s <= '9'; }

using TextePrepare = std::vector<Symbole>;

// Rewrites the context's formula into 'texte', fills the name tables and
// returns 0, or returns the error 1 (unbalanced parentheses) or 2 (nothing
// to parse). 'texte' ends with the end marker when the result is 0.
int16_t PrepareFormule(ContexteCalcul* contexte, TextePrepare& texte);

void AjouteVariable(const std::string& nom, ContexteCalcul* contexte);
void AjouteFonction(const std::string& nom, ContexteCalcul* contexte);

}  // namespace kvf
