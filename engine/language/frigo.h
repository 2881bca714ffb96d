// The undo store: snapshots of figure texts taken before changes, shared by
// every open figure (at most 30 in all). Undo re-executes the figure's newest
// snapshot, redo the one kept at the last undo. When the store is full, or
// memory runs short, the figure with the most snapshots gives up its oldest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kvexport.h"

// Stores the text of 'source' as an undo snapshot of 'figure'; false when
// no memory can be had, or after box 698 when the text would not read back.
extern "C" KV_EXPORT uint8_t METAUFRIGO(Figure* figure, Figure* source);

namespace kv {

inline constexpr int CapaciteFrigo = 30;
inline constexpr std::size_t TailleBlocFrigo = 60000;

// Stores the text of 'source' (the figure itself, or a copy taken before a
// change) as an undo snapshot of 'f', which drops the redo snapshot; false
// when no memory can be had, or after box 698 when a line of the text
// passes what the reader takes.
bool MetAuFrigo(Figure& f, Figure& source);
// Undo (menu command 141) and redo (170); whether something was done.
bool AnnuleFigure(Figure& f);
bool RetablitFigure(Figure& f);
// Drops every snapshot of the figure.
void VideFrigoFigure(Figure& f);
// Empties the store (library start).
void InitFrigo();

// The bytes that the snapshots may take together (unlimited by default); a
// block that would pass it cannot be had, as when memory runs out.
void FixeBudgetFrigo(std::size_t octets);
// Snapshots the store holds for the figure, and their total.
int NombreInstantanes(const Figure& f);
int NombreInstantanesFrigo();

}  // namespace kv
