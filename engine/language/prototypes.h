// Prototype tables as the figure lifecycle uses them.
#pragma once

#include "figure.h"

namespace kv {
// Frees every prototype of the figure and its table; the pointer becomes nil.
void LiberePrototypes(Figure& f);
}  // namespace kv
