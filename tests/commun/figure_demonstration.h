// The demonstration figure of the about window, its 43 lines as the program
// executes them (UTF-8: tests turn them into Windows-1252 bytes).
#pragma once

#include "program/texte_demonstration.h"

namespace test {

inline constexpr const auto& LignesFigureDemonstration = kvprog::TexteDemonstration;

}  // namespace test
