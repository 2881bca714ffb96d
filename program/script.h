// The headless driver: when KV_SCRIPT names a file, its lines run one at a
// time whenever the event loop is idle (modal dialogs included), after
// start-up; at its end the program ends at once, exit code 0.
//
//   commande N [H]        WM_COMMAND N posted to the frame, H the high word of lParam
//   touches T             the characters of T typed into the focused widget
//   glisse x1 y1 x2 y2    a left drag in the active figure window's client
//   controle ID           a click on the control whose property "id" is ID
//   texte ID T            the control's text set to T
//   attends MS            the next line waits MS milliseconds
//   capture F             PNG of the active figure window
//   etat F                the program's state, tab-separated UTF-8 lines
//   quitte                the frame closes as "Quitter" closes it
#pragma once

#include <QString>

namespace kvprog {

class TFenetrePrincipale;

// Starts the driver when KV_SCRIPT is set; false when it is not.
bool LanceScript(TFenetrePrincipale* cadre);

// The state lines that "etat" writes.
QString EtatProgramme(const TFenetrePrincipale& cadre);

}  // namespace kvprog
