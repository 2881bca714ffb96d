// The engine's error box. Error numbers are entries of the engine's string
// table; "#1" and "#2" in a message stand for NomErreur1 and NomErreur2, which
// the operation that found the error fills in.
#pragma once

#include <cstdint>
#include <string>

namespace kv {

// Names put into the next error message (at most 80 characters are used).
extern std::string NomErreur1;
extern std::string NomErreur2;
// While 0, the next error box is not shown and the flag becomes 1. 1 at start.
extern uint8_t AffichageErreurs;

// Caption of every error box (string 601).
inline constexpr unsigned NumeroTitreErreur = 601;

// The message of 'numero' with each "#" and the character after it replaced,
// from the left, by NomErreur2 when that character is "2" and by NomErreur1
// otherwise; inserted names are not searched again.
std::string TexteErreur(unsigned numero);

// Shows TexteErreur(numero) in a task-modal box captioned "ERREUR" (unless
// AffichageErreurs drops it). The owner window is not used. Never fails.
void AfficheErreur(uintptr_t fenetre, unsigned numero);

}  // namespace kv
