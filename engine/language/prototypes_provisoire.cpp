// Stand-in until prototypes are built: no figure holds a table yet.
#include "prototypes.h"

namespace kv {
void LiberePrototypes(Figure& f) { f.TablePrototypes = nullptr; }
}  // namespace kv
