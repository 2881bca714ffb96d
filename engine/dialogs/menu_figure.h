// The figure's menu bar and the menu editor's lines. The bar is built from
// the fixed tree of positions_menu.h in the platform's menu model, keeping
// the commands present in the figure and the popups that hold one; greying
// and checking then go by command number in the menu built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/figure/figure.h"
#include "platform/menus.h"

namespace kv {

inline constexpr int PremierePrototypeMenu = 1000;  // item of prototype slot s: 1000 + s
inline constexpr std::size_t LongueurTexteMenu = 44;

// The bar for the present set (0 when no popup holds a present command),
// with the prototype popup when the figure has a prototype table.
kvp::Menu ConstruitMenuFigure(const EnsembleObjets& presentes, const Figure& f);
// The figure's bar with its grey and check states; OptionsGrisees is
// recomputed.
kvp::Menu MenuFigure(Figure& f);
// The commands with a position sorted by their position key ("10".."13"
// read as "A".."D", dashes removed).
std::vector<uint8_t> ListeOrdonneeDesCommandes();
std::string CleDeTri(std::string position);
// One line of the menu editor: "NON" or three blanks, two blanks, the
// position, a blank and the command text without its "&".
std::string ChainePourModifieMenu(const EnsembleObjets& presentes, int commande);

}  // namespace kv
