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
void DessineViaBitmap(Figure& f);
// The drawing record of one object, rebuilt from its values and style.
void CalculeDessinObjet(Figure& f, int i);
// Mapping and window-dependent objects again, then a full redraw.
void RecadreEtRedessine(Figure& f);
// Drops the queued messages of that number for the figure window.
void VideMessages(Figure& f, uint32_t numero);

// Recomputing after a change.
// Adds every user object that depends on a member (dependants of added
// objects too) and every shown object whose text after its name holds "val(".
void EnsembleARecalculer(const Figure& f, EnsembleObjets& e);
// Recomputes the members and their dependants in object order, redraws and
// marks the figure modified.
void RecalculeEtRedessineEnsemble(Figure& f, EnsembleObjets e);
// Writes 'valeurs' (one or two per member, in object order) into the free
// parameters of the members, then recomputes them with their dependants.
void EcritParametresLibres(Figure& f, const EnsembleObjets& e, const Reel* valeurs,
                           bool redessine);
// Movement of free objects: WM_USER+1030 (wParam = the cause) to the window
// while exporting is allowed.
inline constexpr uint32_t MessageMouvement = 0x0400 + 1030;
void EXPORTEMOUVEMENT(Figure& f, uint8_t cause);

// Keyboard driving and traces.
void ChoisitObjetPilote(Figure& f, int objet);
// Marks the piloted object and every object that depends on it (they move
// together), and clears the mark of every other user object.
void MarqueDependantsPilote(Figure& f);
void SelectionTraceAntecedents(Figure& f, int commande);
void EntreModeTrace(Figure& f);
void EntreTraceALaDemande(Figure& f);
void QuitteModeTrace(Figure& f);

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
