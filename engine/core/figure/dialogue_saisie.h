// The figure's entry-dialog record: allocation and release. The record is the
// plain C struct of kvexport.h, shared with the entry box; the engine alone
// allocates it and frees it, with the prototype title and help it points to.
#pragma once

#include <string_view>

#include "kvexport.h"

#include "core/figure/figure.h"

namespace kv {

// Frees the figure's record (and its texts) and sets the field to nil.
void LibereDialogueSaisie(Figure& f);
// Frees the current record and attaches a new zeroed one.
::DialogueSaisie& NouveauDialogueSaisie(Figure& f);
// The prototype title and help (empty: none) as copies the record owns.
void FixeTextesPrototype(::DialogueSaisie& d, std::string_view titre, std::string_view aide);

}  // namespace kv
