// The frame's menu bar shown from the menu model: the bar is rebuilt when it
// is redrawn (DrawMenuBar), each popup is filled from the model as it opens,
// and an item posts WM_COMMAND with its number to the window that owns the
// bar.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/menus.h"

class QMenu;
class QMenuBar;

namespace kvprog {

// Called after a popup of the bar has been filled from its model menu, to
// add what the model does not hold (the frame's window list).
using ComplementMenu = std::function<void(QMenu*, kvp::Menu)>;

void RendBarreMenus(QMenuBar* barre, kvp::Menu modele, uintptr_t cible,
                    const ComplementMenu& complement = {});

}  // namespace kvprog
