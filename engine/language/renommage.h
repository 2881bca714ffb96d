// Renaming objects and limiting drawings to a frame: the "Renommer" sentence
// and dialog, the "Cadrer" dialog, and their exports RENOMMEKV and
// LIMITEACADREKV. While the figure has an entry dialog, a refusal points it
// at the row at fault: 1 for the first list (or the frame), 2 for the second.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/figure/figure.h"

namespace kv {

// 'noms': the old names, ";", the new names (blank-separated lists, paired
// in order). A point or a display keeps the text after its name; a line
// named by its two points becomes a named line. Predefined objects keep
// their names. 0, or the error shown; the figure's names are then partly
// changed (the caller restores its copy).
uint16_t RenommeObjets(Figure& f, int niveau, std::string_view noms);
// RenommeObjets on a copy of the figure: kept and the figure marked
// modified on success, put back on failure.
uint16_t RenommeKV(Figure& f, int niveau, std::string_view noms);

// 'texte': the name of a frame (genre 19), ";", a list of drawable objects,
// which that frame then limits. False after the error box (641 for a
// display in the list); nothing is changed then.
bool CadreObjets(Figure& f, std::string_view texte);
// CadreObjets on a copy of the figure, as RenommeKV.
void LimiteACadreKV(Figure& f, std::string_view texte);

}  // namespace kv
