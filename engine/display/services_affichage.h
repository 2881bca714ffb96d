// The display's routines that the core and the figure language call: the
// drawing entry points (registered into the core's drawing services at
// library start), trace modes, movement export, queued messages and the
// module start-ups of the display.
#pragma once

#include <cstdint>

#include "core/vue/services_dessin.h"
#include "core/figure/figure.h"

namespace kv {

// Drops the queued messages of that number for the figure window.
void VideMessages(Figure& f, uint32_t numero);

// Movement of free objects: WM_USER+1030 (wParam = the cause) to the window
// while exporting is allowed.
inline constexpr uint32_t MessageMouvement = 0x0400 + 1030;
void EXPORTEMOUVEMENT(Figure& f, uint8_t cause);

// Keyboard driving and traces.
void ChoisitObjetPilote(Figure& f, int objet);
// Traces: the selection := the antecedents of a command object; the traced
// bit set on every selected object; the two modes (nothing with an empty
// selection), and leaving them (bits cleared, rings freed, repainted).
void SelectionTraceAntecedents(Figure& f, int commande);
void MarqueObjetsTraces(Figure& f);
void EntreModeTrace(Figure& f);
void EntreTraceALaDemande(Figure& f);
void QuitteModeTrace(Figure& f);

// Library start and clean-up.
extern int ToleranceClic;  // pixels
void InitToleranceClic();
void ChargeCurseurs();
void DetruitCurseurs();
void InitUniteDessin();
void InitUniteMessages();
void InitUniteDialogueSaisie();
void InitUniteMenus();
void InitUnitePilotage();

}  // namespace kv
