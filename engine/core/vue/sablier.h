// Busy state of long operations: hourglass cursor and mouse capture. The
// state is library-wide: nested requests count, only the outermost shows and
// ends the hourglass.
#pragma once

#include <cstdint>

namespace kv {

// Busy state on a window (0 allowed).
void SABLIER(uintptr_t fenetre);
// Ends it: the cursor comes back, every message queued for the window is
// dropped and the capture released.
void FINSABLIER(uintptr_t fenetre);
bool EnSablier();
void InitUniteRepeint();

}  // namespace kv
