// The library's one font and colour state, shared by every caller.
#pragma once

#include <cstdint>
#include <string>

namespace kvf {

// The font description from which the next selection creates a font.
struct PoliceLogique {
  int16_t Hauteur = 16;
  int16_t Largeur = 0;
  int16_t Echappement = 0;
  int16_t Orientation = 0;
  int16_t Graisse = 400;
  uint8_t Italique = 0;
  uint8_t Souligne = 0;
  uint8_t Barre = 0;
  uint8_t JeuCaracteres = 0;
  uint8_t PrecisionSortie = 4;   // TrueType preferred
  uint8_t PrecisionDecoupe = 0;
  uint8_t Qualite = 2;           // proof
  uint8_t PasEtFamille = 1;      // 1 fixed pitch, 2 variable pitch
  std::string Face = "Courier New";
  bool operator==(const PoliceLogique&) const = default;
};

struct EtatFonte {
  uint8_t LargeurCase = 8;
  uint8_t HauteurCase = 15;
  uint8_t LargeurSauvee = 8;
  uint8_t HauteurSauvee = 15;
  PoliceLogique PoliceCourante;
  PoliceLogique PoliceSauvee;
  uint8_t IndiceCouleurTexte = 0;
};

EtatFonte& Etat();

// Size and type codes applied to the state, and read back from it.
void PoseTaille(uint8_t taille);
void PoseTailleEtType(uint8_t taille, uint8_t type);
uint8_t TailleLue();
uint8_t TypeLu();

}  // namespace kvf
