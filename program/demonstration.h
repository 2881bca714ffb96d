// The demonstration figure: its construction text, line by line, as the
// about window builds it in a figure without window.
#pragma once

#include <string>
#include <vector>

#include "kvexport.h"

namespace kvprog {

// The 43 lines, Windows-1252 bytes.
const std::vector<std::string>& LignesDemonstration();

// A figure without window built from those lines (mode 2); nullptr when the
// engine cannot make one or a line fails.
Figure* CreeFigureDemonstration();

}  // namespace kvprog
