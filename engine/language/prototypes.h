// Prototypes: constructions a user defines from a sample. A figure text
// section "Début de [titre]" ... "Fin de [titre]" gives the given objects,
// the steps up to one result and a model sentence; the steps are executed in
// a working figure of the prototype's own, and every later sentence that
// matches the model sentence makes an instance, computed by feeding its
// antecedents to the working figure and copying the result back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/figure/figure.h"
#include "language/modeles.h"

namespace kv {

inline constexpr int MaxPrototypes = 50;
inline constexpr std::size_t LongueurMaxDefinition = 4999;
inline constexpr int MaxDonnesPrototype = 8;

struct Prototype {
  std::string Titre;  // without its brackets, at most 80
  std::array<std::string, MaxDonnesPrototype + 2> Libelles;  // [1..n+1]
  const char* TexteAide = nullptr;  // inside the working figure's comment
  std::string PhraseModele;
  ModelePhrase Modele;
  uint8_t NombreDonnes = 0;
  uint8_t CodeDuResultat = 0;
  uint8_t GenreDuResultat = 0;
  uint8_t NombreValeursResultat = 0;
  uint16_t PremiereValeurResultat = 0;
  uint8_t ResultatLibre = 0;
  uint8_t EnLecture = 0;
  Figure* Proprietaire = nullptr;
  std::array<uint8_t, MaxDonnesPrototype + 2> GenresDonnes{};          // [1..n+1]
  std::array<uint8_t, MaxDonnesPrototype + 1> PlacesDonnes{};          // [1..n]
  uint8_t PremierObjetConstruit = 0;
  std::array<uint16_t, MaxDonnesPrototype + 2> PremieresValeursDonnes{};  // [1..n+1]
  std::string Collage;  // placeholders (bytes 1 to n+1) in groups separated by ";"
  Figure* FigureDeTravail = nullptr;
  std::string TexteDefinition;  // the section as read
};

struct TablePrototypes {
  std::array<Prototype*, MaxPrototypes + 1> Slots{};  // [1..50]
};

// Frees any table of the figure and gives it 50 empty slots.
void CreeTablePrototypes(Figure& f);
// Frees every prototype of the figure and its table; the pointer becomes nil.
void LiberePrototypes(Figure& f);
void LiberePrototype(int slot, TablePrototypes& t);

// Prototype 'numero' of the table the figure's instances refer to (that of
// its owner), nil when none.
Prototype* PrototypeDe(const Figure& f, int numero);

// Builds a prototype from objects of the figure (the entry dialog of
// command 143): rows 1 title, 2 given objects, 3 result, 4 model sentence.
// False after an error box, 'ligneFautive' the row in error.
bool EcritPrototype(Figure& f, const std::array<std::string, 4>& lignes, int& ligneFautive);
// The same from rows 1 to 4 of the figure's entry dialog, whose LigneEnErreur
// then gets the row in error. False without a dialog.
bool EcritPrototype(Figure& f);

// Appends the definition text of the prototype and CR LF CR LF.
void AjouteTextePrototype(std::string& texte, const Prototype& p);

// Computes instance i of a prototype through the prototype's working figure.
void CalculeInstancePrototype(Figure& f, uint8_t i);

}  // namespace kv
