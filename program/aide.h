// The program's help: one page per command and per help context whose text
// the string table holds (its menu text as the title), and an index of
// them all.
#pragma once

#include <cstdint>

namespace kvprog {

// Installs the page source of the help window.
void InstalleAide();
// Command 224: the context's page when it is not 0, else the index.
void MontreAide(uint16_t contexte);

}  // namespace kvprog
