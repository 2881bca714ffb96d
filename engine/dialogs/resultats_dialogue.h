// Dialog results: TRAITEDIALOGUE applies the validated entry dialog of the
// figure. The row texts are joined into one data text, the form that the
// figure language reads from sentences; constructions and prototypes go to
// object creation, the figure's own commands (assignments, Cadrer,
// Renommer, Modifier, prototype creation, time rhythm, adjusted copy and
// print parameters) are applied here. The change is made on the saved copy
// of the figure: restored on failure, dropped on success after the undo
// snapshot is stored.
#pragma once

#include <string>
#include <string_view>

#include "core/figure/figure.h"
#include "kvexport.h"

namespace kv {

// The joined data text of the record (unbounded): a default frame ("Vara")
// or unit ("Uoxy") for an empty row 0, the "1"/"0" flag of a yes/no row 0,
// every used row's text with its ";" as the byte 255, then the trailing row
// when shown (its flag for a yes/no dialog). A choice row gives its current
// choice, the text up to its first ";".
std::string TexteJointDialogue(const ::DialogueSaisie& d);

// Applies the dialog of the kind in CommandeEnCours. True: done (the box may
// close). False: an error box was shown, the figure is as before and the
// record's LigneCourante is the refused row.
bool TraiteDialogue(Figure& f);

// The assignment dialogs (108 to 110): the fields of 'texte' name the free
// object and its new value or position; false after the error box, the
// refused field's row in LigneEnErreur.
bool AffecteDepuisDialogue(Figure& f, std::string_view texte, int niveau);

// The frame row (row 2) of kinds 172 and 210: "aucun" or a valid frame that
// meets the window, stored as the copy or print frame; otherwise 'erreur'
// is set and shown.
void VerifieCadreImage(Figure& f, uint16_t& erreur);
// Whether the printed picture fits the page (kind 210): 'texte' is colour
// flag, value, frame and unit flag; false after the box "Impression
// impossible".
bool VerifieTailleImpression(Figure& f, std::string_view texte);

}  // namespace kv
