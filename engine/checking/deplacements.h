// Moving the free objects of a figure for the checking interface: the lists
// of objects to move, the displacement entries (random placement, or a
// planned way to final positions in steps), one random-placement step, one
// agitation step, the window tests, and the position of the listed objects
// kept in a Resultat.
//
// These routines only write the free parameters (value slots) of the moved
// objects and say which objects moved; recomputing the dependants,
// redrawing and pausing are the callers' business.
//
// An object of number 8 or more is free here when its construction code has
// free parameters (ParametresLibresDuCode): the clock, object 8, is listed,
// moved and kept like the others.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/reel.h"
#include "core/figure/figure.h"
#include "kvverification.h"

namespace kv::verif {

inline constexpr int MaxObjetsDeplaces = 20;
inline constexpr int MaxPositionsIntermediaires = 50;
inline constexpr int PremierObjetDeplace = 8;  // the clock is free
// Count of a list that held no name at all: every free object is meant.
inline constexpr uint8_t TousLesLibres = 255;

// A list of objects to move, k from 0. Objets[k] is the object Noms[k]
// names; a name listed twice gives two entries for one object.
struct ListeLibres {
  uint8_t Nombre = 0;  // 0..20, or TousLesLibres
  std::array<std::string, MaxObjetsDeplaces> Noms;
  std::array<uint8_t, MaxObjetsDeplaces> Objets{};
};

// The ";"-list of NomsLibres (at most 20 items read): the named free objects
// in increasing object number, not in the caller's order; names of absent
// or non-free objects are dropped. An empty item (an empty list, a leading
// ";" or two ";" in a row) gives TousLesLibres; a ";" at the very end adds
// no item.
void ListeLibresNommes(const Figure& f, std::string_view noms, ListeLibres& l);
// Every free object from 8 up but those NomsExclus names, at most 20.
void ListeLibresSaufExclus(const Figure& f, std::string_view exclus, ListeLibres& l);
// The list the operations move: the named objects, or, when none is named,
// every free object but the excluded ones; then entry 1 of NouveauPas,
// DansFenetre and Amplitude is copied into the entries of the others.
void ListeAOperer(const Figure& f, Parametres& p, ListeLibres& l);
// Final positions, split as NomsLibres, in the caller's order; count
// TousLesLibres when an item is empty.
void ListePositionsFinales(std::string_view positions, std::array<std::string, MaxObjetsDeplaces>& items,
                           uint8_t& nombre);

// Random-placement types of a free value.
enum TypeHasard : uint8_t {
  HasardCentre = 1,   // uniform in [-50, 50)
  HasardUnite = 2,    // uniform in [0, 1)
  HasardAngle = 3,    // uniform in [-pi, pi)
  HasardEntier = 4,   // integer from -50 to 49
  HasardPositif = 5,  // uniform in [0, 50)
};

// One free object prepared for displacement.
struct EntreeDeplacement {
  uint8_t NumeroObjet = 0;
  uint8_t NombreValeursLibres = 0;  // 1 or 2
  uint8_t RangLibre[2]{};           // slot offsets (0: the first slot)
  // Without final positions the TypeHasard of the values; with them the
  // number of intermediate positions of each value (0 to N).
  uint8_t ModeValeur[2]{};
  Reel Positions[2][MaxPositionsIntermediaires];  // position g written at step g
};

struct TableDeplacements {
  uint8_t Nombre = 0;
  EntreeDeplacement Entrees[MaxObjetsDeplaces];
  // The objects of the entries.
  EnsembleObjets Objets() const;
};

// Final positions of the listed objects: Cibles[k] pairs with the k-th
// listed object (objects in increasing number). Actif 0: none given.
struct PositionsCibles {
  uint8_t Actif = 0;
  std::array<std::string, MaxObjetsDeplaces> Cibles;
  uint8_t NombreEtapes = 0;  // N, at most 50
  uint8_t Sens[MaxObjetsDeplaces]{};  // 1: by increasing angle
};

// An entry for each listed free object (l nil: every free object), in
// object order. With final positions, each target is read (a point name for
// points; a number object or a number for numbers), turned into the
// object's free values and cut into N intermediate positions; an unreadable
// or impossible target clears c.Actif and ends the preparation (the entries
// so far stay). When one object alone is moved and the speed is not 0, the
// pause after each step follows from the speed (delai rewritten).
void PrepareDeplacements(Figure& f, const ListeLibres* l, Reel vitesse, TableDeplacements& t,
                         PositionsCibles& c, uint8_t& delai);
// Writes a fresh random value of its type into every moved value.
void PlaceObjetsLibresAuHasard(Figure& f, const TableDeplacements& t);

// The delay (hundredths) that makes a move of d, in n steps, go at the
// speed: min(255, round(100 |d| / (n |vitesse|))).
uint8_t DelaiSelonVitesse(Reel d, int n, Reel vitesse);

// The agitation state of one operation, k the rank in the list.
struct EtatAgitation {
  int8_t Signes[MaxObjetsDeplaces][2]{};  // +1 or -1, per coordinate
  Reel Pentes[MaxObjetsDeplaces];         // direction of a free point, never 0
  uint8_t DansFenetreInitial[MaxObjetsDeplaces]{};
};
// Draws the directions and slopes of the n listed objects and keeps
// DansFenetre as it is now.
void DemarreAgitation(int n, const Parametres& p, EtatAgitation& e);
// One agitation step: every listed object, from 8 up, moves a little by its
// construction code and joins 'bouges'. DansFenetre entries of p are
// cleared while an object is out of the window and set back once it is in.
// A free point that finds no move in 20 tries ends the step with a box.
void PrepareUneAgitation(Figure& f, const ListeLibres& l, Parametres& p, EtatAgitation& e,
                         EnsembleObjets& bouges);

// Whether the pixel of the object's first two slots lies out of the window
// (bounds inside).
bool HorsFenetre(const Figure& f, int i);
// The same once the object is computed from its free parameters; the
// figure is left as it was.
bool HorsFenetreApresPilotage(Figure& f, int i);

// Keeps in r the free parameters of the listed objects (PositionStockee 0).
void GardePosition(const Figure& f, const ListeLibres& l, Resultat& r);

}  // namespace kv::verif
