// Stand-in until old binary figures are read: every such file counts as
// unreadable, so the figure stays empty.
#include "figure_dos.h"

namespace kv {
struct FigureDos {};
uint8_t FigureDosRefusee = 0;
uint8_t EchecLectureFichier = 0;
FigureDos* NouvelleFigureDos() { return new FigureDos{}; }
void LibereFigureDos(FigureDos* dos) { delete dos; }
void LitFigureDos(FigureDos&, const std::string&) { EchecLectureFichier = 1; }
void ConvertitFigureDos(FigureDos&, Figure&) {}
}  // namespace kv
