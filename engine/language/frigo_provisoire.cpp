// Stand-in for the undo store until it is built: keeps nothing and reports
// success, so that the changes that take a snapshot go ahead.
#include "figure.h"
#include "frigo.h"

extern "C" KV_EXPORT uint8_t METAUFRIGO(Figure*, Figure*) { return 1; }

namespace kv {
void VideFrigoFigure(Figure&) {}
}  // namespace kv
