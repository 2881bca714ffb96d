// Entry-dialog rows of each construction kind: the fixed rows (label text
// number, maximum length, argument type, flags), the hint, the extra row 0
// and whether a trailing unit-of-length row follows. Labels, hints and
// titles (4000 + kind) are texts of the program's table.
#pragma once

#include <array>
#include <cstdint>

namespace kv {

inline constexpr uint8_t LigneHaute = 1;        // label above a full-width field
inline constexpr uint8_t LigneFormule = 2;      // formula row whatever its argument type
inline constexpr uint8_t LigneFacultative = 4;  // may be left empty

struct LigneFixe {
  uint16_t Libelle = 0;
  uint8_t Longueur = 0;
  uint16_t TypeArgument = 0;
  uint8_t Drapeaux = 0;
};

inline constexpr std::size_t MaxLignesFixes = 6;

struct LignesDuGenre {
  uint16_t Genre = 0;
  uint16_t Consigne = 0;               // hint text number, 0 none
  char LigneSupplementaire = '-';      // row 0: '-' . / 0 1 2
  bool UniteFinale = false;            // trailing unit-of-length row
  LigneFixe Lignes[MaxLignesFixes] = {};
};

// The kind's row, nil for a kind that has no fixed rows.
const LignesDuGenre* LignesDeGenre(int genre);
// Every kind of the table, in increasing order.
const LignesDuGenre* PremierGenre();
std::size_t NombreGenres();

}  // namespace kv
