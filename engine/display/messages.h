// The figure window's input handed to the engine: size changes, keys and
// characters, mouse buttons and moves, timer ticks, the figure commands the
// engine executes itself and the re-execution of an edited figure text.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"
#include "kvexport.h"

namespace kv {

inline constexpr uint32_t MessageReexecute = 0x0400 + 1010;
inline constexpr uint32_t MessageMenuFigure = 0x0400 + 1031;

// The cursor position of a mouse message: lParam's low and high words as
// signed 16-bit client pixels (negative outside the window).
inline int XSouris(intptr_t lParam) { return int16_t(uint16_t(uintptr_t(lParam))); }
inline int YSouris(intptr_t lParam) { return int16_t(uint16_t(uintptr_t(lParam) >> 16)); }

// One message of the window; false when it was not handled.
bool TraiteMessage(Figure& f, MessageKV& message);
// The figure commands (WM_COMMAND): 'ensemble' is the set lParam points to,
// nil for none.
bool TraiteCommandeMenu(Figure& f, uintptr_t commande, intptr_t lParam);
// One tick of timer 'id'.
void TopMinuterie(Figure& f, uintptr_t id);

}  // namespace kv
