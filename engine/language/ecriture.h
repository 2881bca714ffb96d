// The figure text writer: the whole figure as the sentences that rebuild it
// (objects in order with their free parameters and styles, then every
// setting of the figure, its deferred lines and its comment), and the lines
// that list the figure menu's forbidden options.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/figure/figure.h"

namespace kv {

// 1 (displays and commands written in their own sections) except while the
// undo store writes a snapshot, which keeps every object in object order.
extern uint8_t EcritureParSections;
void InitEcritureTexte();

// The text of the figure. False (after an error box, 'texte' empty) when it
// would pass the 60000 characters of a figure text.
bool EcritTexteFigure(Figure& f, std::string& texte);
// The figure text without the size check.
std::string TexteDeLaFigure(Figure& f);
// The figure text, with the check that every line reads back: false (after
// box 698, 'texte' empty) when one passes what the reader takes.
bool TexteRelisible(Figure& f, std::string& texte);
// The parameter lines (each with its CR LF in front) of free object i.
std::string LignesParametresLibres(Figure& f, int i);
// The "Options interdites: ..." lines, each with its CR LF in front.
std::vector<std::string> LignesOptionsInterdites(const Figure& f);
// Saves the figure under 'nom' (a ".kvf" file): 0 done, 1 write error, 2 no
// room; 3 after the box "Utiliser le suffixe .kvf" for another name.
int SauveFigure(Figure& f, std::string_view nom);

}  // namespace kv
