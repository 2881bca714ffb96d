// Value queries for outside programs: the value of a named number, of an
// expression evaluated in the figure, and the coordinates of a named point
// in world coordinates or in a frame of reference. The figure is left as it
// was, byte for byte.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/reel.h"
#include "core/figure/figure.h"

namespace kv::verif {

// Error byte of the queries (1 to 11: a failure of the name search, passed
// through; 12: figure not open).
enum ErreurValeur : uint8_t {
  ValeurLue = 0,
  NomInconnu = 20,      // no object of that name and genre, or expression refused
  ObjetNonValide = 21,
  NomIncorrect = 22,    // not a valid name for the genre
  DecalageRepere = 100,  // added to the code met while looking up the frame
};

// The lowest-numbered object of that name (cut to 10 characters) and genre,
// through the object search; 0 and the error when none is usable.
uint8_t ChercheParNom(Figure& f, std::string_view nom, int genre, int& objet);

Reel ValeurScalaire(Figure& f, std::string_view nom, uint8_t& erreur);
// The expression is read by a sentence making a temporary number in a copy
// of the figure, which is put back.
Reel ValeurExpression(Figure& f, std::string_view expression, uint8_t& erreur);
// Frame "" or "Vara": world coordinates; else in the named frame.
void CoordonneesPoint(Figure& f, std::string_view point, std::string_view repere, Reel& x, Reel& y,
                      uint8_t& erreur);

}  // namespace kv::verif
