// Utility unit built into every deliverable: message boxes, string-table texts
// with "#1", "#2" placeholders, small string and file-name operations, the
// writing of a text file, menu items found by their text, and the colour
// table. Texts are Windows-1252 bytes; operations on length-prefixed strings
// keep at most 255 characters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/boites.h"
#include "common/chaines.h"
#include "korvelin_types.h"
#include "platform/menus.h"

namespace kv {

inline constexpr size_t LongueurMaxChaine = 255;

// Messages: task-modal boxes; the window that had the keyboard focus gets it
// back. The answer is the button chosen (kvp::IDOK, IDYES ...).
int BoiteMessage(std::string_view texte, std::string_view titre);
int BoiteMessageStyle(std::string_view texte, std::string_view titre, unsigned style);

// String-table texts.
// The entry cut to 250 characters, each "$" turned into CR LF.
std::string ChaineRessourceLignes(unsigned numero);
// The entry with "#1", "#2" ... filled from the ";"-separated list; a message
// whose text holds one "#" when a value is due takes the whole rest of the
// list. Character 255 in a value stands for ";".
std::string RemplaceParametres(unsigned numero, std::string liste);
// CR LF, 'retrait' blanks, then RemplaceParametres.
std::string MessageParametre(unsigned numero, std::string liste, int retrait);

// Strings.
std::string Majuscules(std::string_view s);  // a-z only
std::string SansBlancs(std::string_view s);
std::string Elague(std::string_view s);  // leading and trailing blanks off
std::string SupprimeCaracteres(std::string_view s, std::string_view caracteres);
// Every occurrence of 'ancien' (cut to 10 characters) replaced by 'nouveau',
// from the left; inserted text is not searched again. An empty 'ancien'
// changes nothing.
std::string Remplace(std::string_view s, std::string_view ancien, std::string_view nouveau);
// Non-overlapping occurrences counted from the left; 0 for an empty 'sous'.
int CompteOccurrences(std::string_view sous, std::string_view s);
// The same in a zero-terminated text, for occurrences that end at or before
// 'fin' (a character index) and before the terminating zero.
int CompteOccurrencesTexte(std::string_view sous, const char* texte, size_t fin);
// The part of s before its first ";" (all of s without one); s keeps the
// part after it (nothing without one).
std::string PremierChamp(std::string& s);
// Drops every blank and comma of s; when s then begins with a letter, takes
// off and returns its leading name (the letter and at most three characters
// each a double quote, an apostrophe or a digit); else returns "".
std::string PremierNom(std::string& s);
// The smallest member of the set (255 for the set {255} and for an empty set).
uint8_t PremierElement(const EnsembleObjetsK& ensemble);
// ";" <-> character 255, for values carried inside ";"-separated lists.
std::string MasquePointsVirgules(std::string_view s);
std::string RetablitPointsVirgules(std::string_view s);

// Files. Paths are Windows-1252 bytes; CheminFichier gives the file-system
// path of one.
std::filesystem::path CheminFichier(std::string_view chemin);
// The path names an existing file or folder.
bool FichierExiste(std::string_view chemin);
// The bare name: the path cut to 80 characters, its last component after any
// "\", "/" or ":", without everything from its first "." on.
std::string NomCourtFichier(std::string_view chemin);
// Results of EcritTexteFichier.
inline constexpr int EcritureFaite = 0;
inline constexpr int ErreurEcriture = 1;
inline constexpr int PlaceInsuffisante = 2;
// Writes the text (every byte of it) and a terminating zero byte into a temporary file of the
// target's folder, then renames it over the target, so that a failed write
// leaves the previous file as it was. 2 when the file system lacks the room
// (or a write stops short, with a box showing the system's error code), 1 for
// any other failure, 0 when done.
int EcritTexteFichier(std::string_view chemin, std::string_view texte);

// Menus: items found by their whole text ("&" and tab part included).
// Position of the item with that text, -1 when none.
int PositionMenuParTexte(kvp::Menu menu, std::string_view texte);
// The menu or sub-menu (depth first, in item order) holding an item with that
// text, 0 when none.
kvp::Menu SousMenuDuTexte(kvp::Menu menu, std::string_view texte);
// The item whose text is the string-table entry (cut to 45 characters) is
// greyed, enabled, checked or unchecked; nothing when no item has that text.
void GriseOption(kvp::Menu menu, unsigned numero);
void ActiveOption(kvp::Menu menu, unsigned numero);
void CocheOption(kvp::Menu menu, unsigned numero);
void DecocheOption(kvp::Menu menu, unsigned numero);

// Colour index 0..15 to a Windows colour (red | green << 8 | blue << 16);
// other indexes give black.
uint32_t CouleurRGB(int index);

// Start-up of the unit: seeds the random generator.
void InitUtilitaires();

}  // namespace kv
