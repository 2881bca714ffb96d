// Input of the program's widgets turned into window messages, as the
// windowing system the engine was written for delivered them. A widget bound
// to a window (CreeFenetre with the widget) passes its events here from its
// event(): size, keys, characters, mouse buttons and moves become messages
// sent to the window's handler, and a paint request becomes WM_PAINT, after
// which the window's surface is shown on the widget.
//
// - WM_SIZE: wParam 0, lParam = width | height << 16.
// - WM_KEYDOWN / WM_KEYUP: wParam = the virtual key code (constants below;
//   0 for a key without one), lParam 0. A key press that gives a character
//   also sends WM_CHAR with its Windows-1252 byte (Return 13, Escape 27,
//   Backspace 8, Tab 9; nothing for a character outside Windows-1252).
//   Ctrl+A..Ctrl+Z give 1..26 and Ctrl+Return 10, from the key and the
//   modifiers whatever the event's text (not with Alt held too).
// - An auto-repeated press of the key just pressed, whose timestamp falls
//   within the handling of that press (from its timestamp to its timestamp
//   plus the time its messages took), is dropped with its character: the
//   backlog a slow handler leaves is not replayed.
// - Mouse: WM_LBUTTONDOWN/UP, WM_RBUTTONDOWN/UP, WM_MOUSEMOVE; wParam = the
//   MK_ flags of the buttons and keys held, lParam = x | y << 16 in client
//   pixels (each a 16-bit word). A double click is a second button-down.
#pragma once

#include <cstdint>

class QEvent;
class QWidget;

namespace kvp {

inline constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_MENU = 0x12, VK_ESCAPE = 0x1B,
                     VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
                     VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
                     VK_DELETE = 0x2E, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DIVIDE = 0x6F,
                     VK_F1 = 0x70, VK_F12 = 0x7B;
// Letters and digits have the codes of their upper-case ASCII character.

inline constexpr uintptr_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08;

// Sends the messages of one event to the window. True when the event was
// turned into messages (the widget then needs nothing more done for it).
bool TraduitEvenement(uintptr_t fenetre, QWidget* widget, QEvent* evenement);

// The virtual key code of a Qt key (0 when it has none).
int CodeVirtuel(int cleQt, bool pave);

}  // namespace kvp
