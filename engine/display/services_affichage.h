// Display services the figure core relies on: busy state, the drawing store,
// the world-to-window mapping, painting entry points and the module
// start-ups of the display. The drawing itself is built by the display.
#pragma once

#include <cstdint>

#include "figure.h"

namespace kv {

// Drawing records of a figure's objects.
struct TableDessins {
  int NombreDessins;
};

// Busy state on a window (0 allowed): hourglass and mouse capture.
void SABLIER(uintptr_t fenetre);
void FINSABLIER(uintptr_t fenetre);
bool EnSablier();

void CreeTableDessins(TableDessins*& table);
void LibereTableDessins(TableDessins*& table);
void LibereTableTraces(Figure& f);

// World-to-window mapping from the zoom, the pan and the client size; writes
// the visible world rectangle into value slots 7 to 10.
void CalculeTransformation(Figure& f);
void NouvelleTailleFenetre(Figure& f);
void PrepareZonesDessin(Figure& f);
void PREPAREDESSIN(Figure& f);
void REDESSINEBRUTAL(Figure& f);
void DessineFigure(Figure& f);

// Library-wide scaled drawing (off and 1.0 except while a figure in a trace
// mode is drawn into a rectangle).
extern uint8_t DessinAEchelle;
extern Reel EchelleDessin;

// Library start and clean-up.
extern int ToleranceClic;  // pixels
void InitToleranceClic();
void ChargeCurseurs();
void DetruitCurseurs();
void InitUniteDessin();
void InitUniteRepeint();
void InitUniteMessages();
void InitUniteDialogueSaisie();
void InitUniteMenus();
void InitUnitePilotage();

}  // namespace kv
