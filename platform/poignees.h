// Handles of the layer: every window, device context and drawing object gets
// a distinct non-zero number, never reused while the process runs.
#pragma once

#include <cstdint>

namespace kvp {

uintptr_t NouvellePoignee();

}  // namespace kvp
