// The one copy of a figure taken before a change that can fail: the record,
// its block of screen points and its two texts. A failed change puts the copy
// back; a change that succeeds drops it. One copy exists for all figures.
#pragma once

#include "figure.h"

namespace kv {

// Takes the copy of f (dropping any copy held).
void SauveAvantModification(const Figure& f);
// Puts the copy back into f and drops it; nothing when no copy is held. The
// figure keeps its own block of screen points (it receives the saved
// content) and the prototype table it had when the copy was taken; a table
// made since then is freed.
void RestaureAvantModification(Figure& f);
// Drops the copy.
void OublieSauvegarde();
// Whether a copy is held (for callers that check their pairing).
bool SauvegardeTenue();

}  // namespace kv
