// Drawing primitives: measuring plain names through the formula library's
// character cell, and the font state used to measure labels.
#pragma once

#include <cstdint>
#include <string_view>

namespace kv {

// Extent in pixels of a plain object name (its first 10 characters) in the
// current character cell: one cell per character, less one for a primed
// name of more than two characters; the characters after the first are
// written half a cell lower.
void TailleNomSimple(std::string_view nom, int& largeur, int& hauteur);

// Labels and display texts are measured at the formula library's size 0,
// type 0; the font state it had comes back when the guard goes.
class GardeFonteMesure {
 public:
  GardeFonteMesure();
  ~GardeFonteMesure();
  GardeFonteMesure(const GardeFonteMesure&) = delete;
  GardeFonteMesure& operator=(const GardeFonteMesure&) = delete;

 private:
  uint8_t taille_, type_;
};

// Extent of a text with formulas at the current font state: top of the
// extent from the first line's top (0 or negative), bottom from the same
// top, and width.
void MesureTexteFormules(std::string_view texte, int& haut, int& bas, int& largeur);

}  // namespace kv
