// Small operations the program's windows share: message boxes from string
// numbers, name and path tests, file and directory tests, and menus built by
// the texts of their items. On this system "/" stands wherever a "\" would,
// and "the first fixed disk" is the home folder, then "/".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/menus.h"

class QString;

namespace kvprog {

// The focus is given back to the widget that had it.
int BoiteMessageNum(unsigned texte, unsigned titre, unsigned style);
int BoiteMessageTexte(std::string_view texte, std::string_view titre);

// The part of a path after its last "/", "\" or ":" (the whole text when
// none).
std::string_view ApresChemin(std::string_view chemin);
// From the last "." of the last component (empty when it has none).
std::string_view ExtensionDe(std::string_view chemin);
bool AJoker(std::string_view texte);
// The last component starts with a letter A-Z/a-z and, with a ".", has one
// only, the part before it made of letters, digits and "_".
bool NomValide(std::string_view nom);

// The file cannot be opened for reading.
bool FichierIllisible(std::string_view chemin);
// 0 missing, 2 read-only (owner's write bit clear, or not writable by this
// user), 1 otherwise.
int NatureFichier(std::string_view chemin);
// The directory part of the path made current; true also when the path has
// none.
bool VaAuRepertoire(std::string_view chemin);
// The directory (a trailing separator dropped) made current; true when it is.
bool RepertoireUtilisable(std::string_view chemin);
// The home folder made current, else "/"; false when neither can be.
bool VaAuPremierDisque();
// The path made absolute against the current directory (Windows-1252).
std::string CheminComplet(std::string_view chemin);
// A path this program can use: representable in Windows-1252 (it converts
// back unchanged) and at most 255 bytes there.
bool CheminUtilisable(const QString& chemin);

// CheminUtilisable of the absolute path; else message 6231 naming it, and
// false.
bool AccepteChemin(const QString& chemin);

// Every item of the menu enabled.
void ActiveMenu(kvp::Menu menu);
// Every item of the source inserted into the destination from 'position'
// on, popups sharing the source's sub-menus.
void InsereMenu(kvp::Menu destination, kvp::Menu source, int position);

}  // namespace kvprog
