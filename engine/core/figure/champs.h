// Fields of the figure record by name, for callers that see the record as
// opaque (the C exports LITCHAMPFIGUREKV and the others). One constant table
// gives, for every scalar field of Figure, its offset, width, signedness and
// nature; an element of a small array is named "TaillePage[1]" (indices from
// 0, as in figure.h). The pools (names, values, descriptors...), the strings
// and the sets are not fields of this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/figure/figure.h"

namespace kv {

enum class NatureChamp : uint8_t {
  Entier,    // read and written as a 32-bit integer
  Reel,      // a six-byte real
  Pointeur,  // a pointer or handle: reads 1 when set, 0 when not; never written
};

struct ChampFigure {
  std::string_view Nom;
  std::size_t Decalage;
  uint8_t Largeur;  // bytes
  bool Signe;
  NatureChamp Nature;
  // False for the object count and the pools' used counts, which the pools'
  // contents must agree with, and for pointers and handles.
  bool Ecrivable;
};

// The table, in the record's order.
std::span<const ChampFigure> ChampsFigure() noexcept;
// The field of that name, nil when there is none.
const ChampFigure* ChercheChampFigure(std::string_view nom) noexcept;

// False, and nothing read or changed, for a name that is not a field of that
// nature (an integer or pointer field for the first two, a real field for the
// others), or for a value outside the field's range, or for a write to a
// field that is not writable.
bool LitChampFigure(const Figure& f, std::string_view nom, int32_t& valeur) noexcept;
bool EcritChampFigure(Figure& f, std::string_view nom, int32_t valeur) noexcept;
bool LitReelFigure(const Figure& f, std::string_view nom, Reel& valeur) noexcept;
bool EcritReelFigure(Figure& f, std::string_view nom, Reel valeur) noexcept;

}  // namespace kv
