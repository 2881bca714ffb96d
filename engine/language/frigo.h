// The undo store as the figure core uses it: a snapshot before a deletion or
// a protection, and dropping a destroyed figure's snapshots.
#pragma once

#include <cstdint>

#include "kvexport.h"

// Stores the text of 'source' as an undo snapshot of 'figure'; false only
// when no memory can be had.
extern "C" KV_EXPORT uint8_t METAUFRIGO(Figure* figure, Figure* source);

namespace kv {
// Drops every snapshot of the figure.
void VideFrigoFigure(Figure& f);
}  // namespace kv
