// Start-ups of the checking interface's modules, run by the library start.
#pragma once

namespace kv {
void InitUniteValeurs();
void InitUniteRecherche();
void InitUniteDeclarations();
void InitUniteTests();
void InitUniteGeometrieTests();
void InitUniteAnimation();
}  // namespace kv
