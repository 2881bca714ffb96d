// Old binary figure files (.kvd) as the figure loader uses them.
#pragma once

#include <cstdint>
#include <string>

#include "figure.h"

namespace kv {
struct FigureDos;
FigureDos* NouvelleFigureDos();
void LibereFigureDos(FigureDos* dos);
// Reads the file; FigureDosRefusee (version refused) or EchecLectureFichier
// (unreadable) set means the record is not to be converted.
void LitFigureDos(FigureDos& dos, const std::string& nom);
void ConvertitFigureDos(FigureDos& dos, Figure& f);
extern uint8_t FigureDosRefusee;
extern uint8_t EchecLectureFichier;
}  // namespace kv
