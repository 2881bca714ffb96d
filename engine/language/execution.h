// Execution of figure text, as the figure lifecycle uses it.
#pragma once

#include <cstdint>

#include "kvexport.h"

// Executes a whole zero-terminated figure text in 'figure' (mode 1 normal,
// 2 without window); 0 on success, else the number of the failing line.
extern "C" KV_EXPORT int16_t EXECUTETEXTEFIGURE(Figure* figure, char* texte, uint8_t mode);

namespace kv {
// 1 normally; 0 while a loader executes a text (start-up lines deferred).
extern uint8_t ExecutionInteractive;
// The figure whose deferred paragraph waits for its window, nil when none.
extern Figure* FigureEnAttente;
// Start-up of the unit: ExecutionInteractive 1, no figure waiting.
void InitExecutionTexte();
}  // namespace kv
