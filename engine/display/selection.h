// Which objects a pick may take: a TypeArgument (the purpose of an entry-box
// row, of the styles palette's current style, of a program list) turned into
// the set of the figure's objects that fit it.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"

namespace kv {

inline constexpr uint16_t TypeTousDessinables = 17;  // every drawable valid object
inline constexpr uint16_t TypeAccesInterdit = 78;    // the access-forbidden objects

// The members of 'type'; every access-forbidden object is left out except
// for types 17 and 78.
void ConstruitSelection(const Figure& f, uint16_t type, EnsembleObjets& e);
// The TypeArgument of the objects the current style command applies to.
uint16_t SelectionSelonStyle(const Figure& f);

}  // namespace kv
