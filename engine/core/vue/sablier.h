// Busy state of long operations: hourglass cursor and mouse capture. The
// state is library-wide: while one figure is busy a second request does
// nothing, and one end from any window ends it.
#pragma once

#include <cstdint>

namespace kv {

// Busy state on a window: nothing on 0 or while busy; else the hourglass
// (the cursor it replaces kept) and the mouse captured by the window.
void SABLIER(uintptr_t fenetre);
// Nothing when not busy; else the kept cursor comes back (the arrow when
// none was kept), every message queued for the window is dropped (paint
// requests stay), the capture is released.
void FINSABLIER(uintptr_t fenetre);
bool EnSablier();
void InitUniteRepeint();

}  // namespace kv
