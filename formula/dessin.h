// Drawing helpers of the formula library, on the platform's device contexts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/contexte.h"
#include "common/reel.h"

namespace kvf {

// Sets the state from the size and type codes, creates the font, selects it
// and deletes the font it replaces.
void SelectionnePolice(kvp::Contexte& dc, uint8_t taille, uint8_t type);
// Selects the system font and deletes the one it replaces.
void RemetPoliceSysteme(kvp::Contexte& dc);
// Stores the colour index in the state and sets the context's text colour.
void FixeCouleur(kvp::Contexte& dc, uint8_t couleur);

// A pixel coordinate: halves away from zero.
int Pixel(kv::Reel r);

// Plain and styled one-line texts at a pixel position.
void EcritMessage(kvp::Contexte& dc, const std::string& texte, kv::Reel x, kv::Reel y);
void EcritMessageStyle(kvp::Contexte& dc, const std::string& texte, kv::Reel x, kv::Reel y,
                       uint8_t couleur, uint8_t type);

// A text with formulas at a cell position (size, type and colour of its
// formulas).
void EcritFormules(kvp::Contexte& dc, const std::string& texte, kv::Reel x, kv::Reel y,
                   uint8_t taille, uint8_t type, uint8_t couleur);

}  // namespace kvf
