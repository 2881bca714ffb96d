// The construction code table: for each construction code (1 to 216, also
// the number of the figure-menu command that creates it) the sentence
// template that writes and reads it, the sizes of its runs in the pools and
// the genre of object it produces. Constant data; pure lookups.
#pragma once

#include <cstdint>

namespace kv {

inline constexpr int CodeMax = 216;
inline constexpr int GenreMax = 22;

struct DescriptionConstruction {
  uint8_t Code;
  uint16_t Modele;      // template number (string table), 0 for no row
  uint8_t VarianteUnite;  // template - 1 is the form naming a unit of length
  uint8_t Valeurs;      // value slots
  uint8_t Antecedents;  // antecedent entries
  uint8_t Parametres;   // formula descriptors
  uint8_t Genre;
};

// The row of a code; a code without row (menu commands that create no
// object, or out of range) gives a row of zeros.
const DescriptionConstruction& DescriptionCode(int code);
// The template of a code; with 'avecUnite', the unit variant when it has one.
int ModeleDuCode(int code, bool avecUnite);
int NombreValeursCode(int code);
int NombreAntecedentsCode(int code);
int NombreParametresCode(int code);
int GenreDuCode(int code);
// The code whose sentence a template reads; 0 for a template of no code.
int CodeDuModele(int modele);
// String-table number naming a genre, 0 for a genre without name.
int NomGenre(int genre);

// The whole table, in code order (for callers that walk it).
const DescriptionConstruction* TableConstructions(int* nombre);

}  // namespace kv
