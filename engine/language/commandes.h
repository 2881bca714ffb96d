// Commands bound to keys (genre 20): repeat on a timer, iteration, showing
// and hiding, assignments, memorised positions, random assignment, zoom,
// trace modes and the choice of the object driven from the keyboard.
//
// A repeat command's timer is set on the figure window with the command's
// object number as id; PremierPoint holds that id while it runs, 0 otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "core/figure/figure.h"
#include "kvexport.h"

namespace kv {

// Sent to the figure window when repetitions start (wParam 1027) or stop
// (wParam 1028).
inline constexpr uint32_t MessageRepetitions = 0x0400 + 1026;
inline constexpr uintptr_t RepetitionsEnCours = 1027;
inline constexpr uintptr_t RepetitionsArretees = 1028;
// lParam of the figure commands the engine sends itself.
inline constexpr intptr_t MarqueMoteur = 0x0DC20000;

// Runs, in object order, every command object bound to the key; false when
// the key has none.
bool ExecuteCommandesTouche(Figure& f, uint8_t touche);
// Runs one command object by its construction code.
void ExecuteCommande(Figure& f, int objet);
// One tick of timer 'id': false when it is not a running repeat command's.
bool PasRepetitionCommandes(Figure& f, uintptr_t id);
// Stops every running repeat command of the figure.
void ArreteRepetitions(Figure& f);
// The next free name after 'nom': digits appended or counted up ("A" gives
// "A1", "B12" gives "B13"); for a vector names are looked up as "vec(...)".
std::string NomLibreSuivant(const Figure& f, std::string nom, bool vecteur);

}  // namespace kv
