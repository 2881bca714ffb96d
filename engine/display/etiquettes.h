// Texts that drawing records carry: where a point's label goes, moving
// overlapping labels apart, and what a display object shows.
#pragma once

#include <string>

#include "display/dessins.h"
#include "core/figure/figure.h"

namespace kv {

// Command 132: separating the names of points.
inline constexpr int CommandeSepareNoms = 132;

// The extent of a point's label as it is placed: a plain name by the
// character cell, a text with formulas by the formula library (scaled to the
// big characters in thick-lines mode). 'haut' is the top of the extent from
// the first line's top (0 or negative).
void MesureEtiquette(const Figure& f, const DessinPoint& d, int& largeur, int& hauteur, int& haut);
// Sets XNom, YNom of a point's record from its name-position bits, or away
// from the window's centre when none is set.
void PlaceNomPoint(const Figure& f, int i, DessinPoint& d);
// F5 and command 132: moves apart the labels of points that overlap, then
// repaints; false (and nothing done) when the command is absent, names are
// hidden or a trace mode is on.
bool SepareNomsPoints(Figure& f);

// The equation of the line of display i (at most 80 characters).
std::string TexteEquationDroite(const Figure& f, int i);
// Object i's name as a formula text (at most 80 characters).
std::string NomEnFormule(const Figure& f, int i);
// The text display i shows; false when a "val(" part of a text display
// cannot be computed.
bool TexteAffichage(Figure& f, int i, std::string& texte);

}  // namespace kv
