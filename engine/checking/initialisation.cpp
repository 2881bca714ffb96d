// Start-ups of the checking interface's modules: they hold no state yet.
#include "checking/initialisation.h"

namespace kv {
void InitUniteValeurs() {}
void InitUniteRecherche() {}
void InitUniteDeclarations() {}
void InitUniteTests() {}
void InitUniteGeometrieTests() {}
void InitUniteAnimation() {}
}  // namespace kv
