// Stand-in for the figure-text executor until it is built: executes nothing
// and reports success.
#include "execution.h"

#include "figure.h"

extern "C" KV_EXPORT int16_t EXECUTETEXTEFIGURE(Figure*, char*, uint8_t) { return 0; }

namespace kv {
uint8_t ExecutionInteractive = 1;
Figure* FigureEnAttente = nullptr;
void InitExecutionTexte() {
  ExecutionInteractive = 1;
  FigureEnAttente = nullptr;
}
}  // namespace kv
