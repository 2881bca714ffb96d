// Layout of calculation trees on the character-cell grid.
#pragma once

#include <string>

#include "formulix.h"
#include "common/reel.h"

namespace kvf {

// Marks factors, decides visible parentheses and measures the tree at the
// context's root (no placement).
void MesureArbre(ContexteCalcul* c);
// MesureArbre, then places every node: the root's reference line at 0 and
// its left edge at x (cells).
void MesureFormule(ContexteCalcul* c, kv::Reel x);

// Characters that take a cell: "~" takes none, "$" none with its code.
int LongueurVisible(const std::string& texte);

// Size of a formula in pixels (an unparseable one as its source up to the
// first ";", one cell per character); ok is 1 when it parses.
void MesureFormulePixels(const std::string& formule, int16_t& haut, int16_t& bas,
                         int16_t& largeur, bool& ok);
// Size of a text with formulas in pixels; ok is 1 when every formula parsed.
void MesureTextePixels(const std::string& texte, int16_t& haut, int16_t& bas,
                       int16_t& largeur, bool& ok);

}  // namespace kvf
