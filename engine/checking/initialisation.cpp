// Start-ups of the checking interface's modules.
#include "checking/initialisation.h"

#include "checking/geometrie_tests.h"

namespace kv {
void InitUniteValeurs() {}
void InitUniteRecherche() {}
void InitUniteDeclarations() {}
void InitUniteTests() {}
void InitUniteGeometrieTests() { verif::SeuilTest = Reel(); }
void InitUniteAnimation() {}
}  // namespace kv
