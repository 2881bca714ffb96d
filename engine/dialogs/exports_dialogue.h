// Entry-dialog operations around a validation: the typeset preview of the
// current formula row, what follows a validated dialog (for "Modifier", the
// record rebuilt from the chosen object, so that the box reopens on its
// data).
#pragma once

#include "core/figure/figure.h"
#include "kvexport.h"

namespace kv {

// ExpressionPreparee from the current row, as the kind reads that row; true
// when the preview can be shown. An empty row, or a preparation longer than
// the field holds, answers false without a box; a preparation error shows
// its box.
bool PrepareExpressionDialogue(Figure& f);

// After a successful validation: CommandeValidee := CommandeEnCours; the
// adjusted copy goes to the clipboard (172), the record is rebuilt from
// ObjetModifie (139), or the figure is redrawn and marked modified.
void ActualiseApresSaisie(Figure& f);

// A new record from the object ObjetModifie: CommandeEnCours := its code,
// its sentence's data in the rows (row 0 the frame, unit, angle unit or side
// first when the kind has one, its other choices after it), a prototype
// dialog for an instance of a prototype.
void RefaitDialogueDepuisObjet(Figure& f);

}  // namespace kv
