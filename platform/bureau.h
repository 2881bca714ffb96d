// The size of the desktop, as the engine measures its tolerances against it.
#pragma once

namespace kvp {

// Width in pixels of the primary screen's usable area (without the panels
// the desktop keeps for itself). Without a Qt GUI application, or without a
// screen, the width of the smallest supported screen, 640.
int LargeurBureau();

}  // namespace kvp
