// Menu model: menus and sub-menus held by handle, each item with its whole
// text as the menu shows it ("&" marks and the "\t" accelerator part
// included, Windows-1252 bytes), its command number, its grey and check
// states, or a sub-menu. The program renders the model with Qt; the engine
// and the utility unit build it and find items again by their text.
// Positions count from 0. Handles are never reused; 0 is no menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvp {

using Menu = uintptr_t;

// Command number of an item that opens a sub-menu, and of a separator.
inline constexpr uint16_t CommandeSousMenu = 0xFFFF;
inline constexpr uint16_t CommandeSeparateur = 0;

Menu CreeMenu();
// Destroys a menu and its sub-menus, and removes the item that opened it;
// unknown handles are ignored.
void DetruitMenu(Menu menu);
bool MenuExiste(Menu menu);

// Adds an item at the end, or before 'position' (at the end when the position
// is -1 or beyond the last item). False for an unknown menu or sub-menu.
bool AjouteOption(Menu menu, std::string_view texte, uint16_t commande, int position = -1);
// A sub-menu hangs from one item only; adding it twice, or into itself or one
// of its own sub-menus, is refused.
bool AjouteSousMenu(Menu menu, std::string_view texte, Menu sousMenu, int position = -1);
// An item that shows a sub-menu owned by another item (a frame's bar shows
// the popups of a figure's menu): the sub-menu is shared, not copied, so a
// state set in it shows in both; it may be borrowed by several items, never
// into itself or one of its own sub-menus. A borrowed sub-menu is never
// destroyed with the item or the menu that borrows it; destroying it removes
// the borrowing items too.
bool AjouteSousMenuEmprunte(Menu menu, std::string_view texte, Menu sousMenu, int position = -1);
bool EstEmprunte(Menu menu, int position);
bool AjouteSeparateur(Menu menu, int position = -1);
// Removes the item; its own sub-menu, if any, is destroyed with it (a
// borrowed one is kept).
bool SupprimeOption(Menu menu, int position);
// Removes the item and keeps its sub-menu, whoever owns it: the sub-menu
// no longer hangs from this item (an own sub-menu can then be attached
// again elsewhere).
bool RetireOption(Menu menu, int position);
// Replaces the text and command number of an item, keeping its states.
bool ModifieOption(Menu menu, int position, std::string_view texte, uint16_t commande);

// Number of items, -1 for an unknown menu.
int NombreOptions(Menu menu);
// The item's whole text ("" for a separator or a bad position).
std::string TexteOption(Menu menu, int position);
// The item's command number: CommandeSousMenu for a sub-menu, 0 for a
// separator, and 0 for a bad position.
uint16_t CommandeOption(Menu menu, int position);
// The item's sub-menu, 0 when it has none.
Menu SousMenu(Menu menu, int position);
bool EstSeparateur(Menu menu, int position);

// Grey and check states; the setters return false for a bad position.
bool GriseOption(Menu menu, int position, bool grisee);
bool CocheOption(Menu menu, int position, bool cochee);
bool EstGrisee(Menu menu, int position);
bool EstCochee(Menu menu, int position);

}  // namespace kvp
