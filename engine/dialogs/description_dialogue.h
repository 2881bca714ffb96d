// Entry-dialog description: INITDIALOGUEBOITESAISIE builds the figure's
// DialogueSaisie record for the kind in CommandeEnCours (a figure-menu
// command, a construction code, or 1000 + a prototype slot): title, hint,
// row 0, the entry rows of the kind and the trailing row.
#pragma once

#include <string>
#include <string_view>

#include "core/figure/figure.h"
#include "kvexport.h"

namespace kv {

// Figure commands whose entry dialog the engine applies itself.
inline constexpr int CommandeAffecterVariable = 108;
inline constexpr int CommandePlacerSurPoint = 109;
inline constexpr int CommandePlacerParCoordonnees = 110;
inline constexpr int CommandeCadrer = 137;
inline constexpr int CommandeRenommer = 138;
inline constexpr int CommandeModifier = 139;
inline constexpr int CommandePrototype = 143;
inline constexpr int CommandeRythme = 148;
inline constexpr int CommandeParametresPilotage = 163;
inline constexpr int CommandeCopieAjustee = 172;
inline constexpr int CommandeImprimer = 210;

inline constexpr int PremierGenrePrototype = 1001;
inline constexpr int DernierGenrePrototype = 1050;
inline constexpr std::size_t LongueurValeur = 80;

// Text fields of the record: a length byte then at most 'capacite' bytes.
void EcritTexte(uint8_t* champ, std::size_t capacite, std::string_view texte);
std::string_view LitTexte(const uint8_t* champ, std::size_t capacite);
inline void EcritValeur(LigneDialogue& l, std::string_view t) { EcritTexte(l.Valeur, LongueurValeur, t); }
inline std::string_view Valeur(const LigneDialogue& l) { return LitTexte(l.Valeur, LongueurValeur); }

void AjouteLigneDialogue(::DialogueSaisie& d, uint16_t libelle, uint8_t longueur, uint16_t type);
void EffaceDrapeauLigne(::DialogueSaisie& d);

// The choice lists of frames and of units of length, the default first (a
// default that is not an accessible frame, or unit, becomes object 4, or 7);
// only whole names, at most 80 characters.
std::string ListeReperes(Figure& f);
std::string ListeUnites(Figure& f);
bool ARepereUtilisateur(const Figure& f);
bool AUniteAccessible(const Figure& f);

// The record as the box or an outside program left it, made consistent: a
// length byte above its field's capacity reads as the capacity, at most 10
// rows, the caret on an entry row (else row 1), the selection inside the
// current row's text and in order.
void NormaliseDialogue(::DialogueSaisie& d);
// Inserts a clicked object's name into the current row in place of the
// selection, the caret after it; nothing when the row would pass its
// maximum length (at most 80).
void AjouteLigneDialogueFigure(Figure& f, std::string_view texte);

// The rows of the prototype in that slot (title, help, one row per given
// object and the name row); none for an empty slot.
void LignesPrototype(Figure& f, ::DialogueSaisie& d, int slot);

// Builds the record of the kind in CommandeEnCours.
void InitDialogueBoiteSaisie(Figure& f);

}  // namespace kv
