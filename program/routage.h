// What a figure window hands to the engine: its input messages and its
// paints.
#pragma once

#include <cstdint>

#include "kvexport.h"
#include "platform/fenetres.h"

namespace kvprog {

// An input message of the window (size, keys, characters, mouse, timer,
// engine-run figure commands) for the engine; true when it was handled.
bool MessageAuMoteur(Figure* figure, const kvp::Message& message);
// The window's paint, from the figure's drawing records.
void RepeintParMoteur(Figure* figure, uintptr_t fenetre);

}  // namespace kvprog
