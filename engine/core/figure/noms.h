// Object names: whether a new name is valid for a genre, which object a name
// given in a construction stands for, and lookups under the access rules.
// Each operation reports through the error word of the operation in progress
// (0: none) and does nothing when that word is already above 516; the names
// for the message go into NomErreur1 and NomErreur2.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/figure/figure.h"

namespace kv {

inline constexpr int DerniereErreurNonBloquante = 516;

// Access levels: above 1, objects whose access is forbidden are refused;
// 4 (entry dialogs) also refuses objects that are not valid.
inline constexpr int NiveauDialogue = 4;

// Reserved words, in the order they are tried.
extern const char* const MotsReserves[20];

void NomObjetValide(int genre, std::string_view nom, uint16_t& erreur);
bool EstNomValide(int genre, std::string_view nom);

// "vec(u)" in any case of "vec" becomes "u", else 568.
void ExtraitNomVecteur(std::string& texte, uint16_t& erreur);
// ExtraitNomVecteur, a vector name check, then the text with one formula
// that the entry dialog shows for the vector.
void FormuleNomVecteur(std::string& texte, uint16_t& erreur);

// 522 when an object other than a segment, line or half-line has this name
// and another genre.
void VerifieNomLibre(const Figure& f, int genre, std::string_view nom, uint16_t& erreur);

// The object a construction defines: an existing object of the genre (it is
// redefined) or NombreObjets + 1 for a new one.
void ResoutNomNouvelObjet(const Figure& f, int genre, std::string_view nom, int niveau,
                          int& numero, uint16_t& erreur);
// The same, for an object that must already exist.
void ResoutNomObjetExistant(const Figure& f, int genre, std::string_view nom, int niveau,
                            int& numero, uint16_t& erreur);
// An object named in a command or a list; the Libre form also wants it free.
void ChercheObjetAccessible(const Figure& f, std::string_view nom, int niveau, int& numero,
                            uint16_t& erreur);
void ChercheObjetLibreAccessible(const Figure& f, std::string_view nom, int niveau, int& numero,
                                 uint16_t& erreur);

}  // namespace kv
