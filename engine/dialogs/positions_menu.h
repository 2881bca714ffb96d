// Positions of the figure menu's commands. The figure menu is one fixed tree
// of popups (numbers 179 to 205, and 167 for the figure's prototypes) and
// commands (1 to 178); a command's position is the number of its top popup
// (2 for "Créer" up to 6 for "Editer") followed, level by level, by its
// 1-based index inside its popup, separated by '-' ("2-1-1-1"). Separators
// and the prototype popup are not counted. Figure texts forbid and allow
// menu options by these positions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/figure/figure.h"

namespace kv {

inline constexpr uint16_t ErreurPositionMenu = 611;
inline constexpr std::size_t LongueurMaxPosition = 10;

// One entry of the tree, in menu order: its level (1 under the bar) and its
// number (0 for a separator).
struct EntreeMenu {
  uint8_t Niveau;
  uint8_t Numero;
};
const std::vector<EntreeMenu>& ArbreMenuFigure();

bool EstSousMenu(int numero);  // 179 to 205 and 167
// "" for a number without position (161, 167, 0, above 205, unknown).
std::string PositionDeCommande(int commande);
// 0 when the text names no position.
int CommandeDePosition(std::string_view position);
// A popup stands for every command below it; any other number from 1 to 255
// for itself; 0, 161, 167 and numbers above 205 for nothing.
EnsembleObjets EnsembleSousMenu(int numero);
// The commands that have a position, in menu order (203 of them).
const std::vector<uint8_t>& CommandesOrdonnees();
// The commands to write as forbidden options, in menu order: a popup none of
// whose commands is present stands for all of them.
std::vector<uint8_t> ListePositionsInterdites(const EnsembleObjets& presentes);
// The command or whole popup at 'position' leaves (or joins) the set; 611
// when the position names nothing (the set is then left alone).
void InterditOption(std::string_view position, EnsembleObjets& presentes, uint16_t& erreur);
void AutoriseOption(std::string_view position, EnsembleObjets& presentes, uint16_t& erreur);

}  // namespace kv
