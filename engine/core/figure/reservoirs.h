// The pools of a figure and the order of its objects: appending runs within
// the capacities, removing an object's runs and closing the gaps,
// renumbering every stored object number when an object moves or
// disappears, putting the objects back in computing order after a creation
// or redefinition, deleting sets of objects and protecting them.
#pragma once

#include <string_view>

#include <cstdint>

#include "core/figure/figure.h"

namespace kv {

inline constexpr int ErreurSaturee = 519;        // "Structure saturée"
inline constexpr int ErreurCycle = 520;          // two objects define each other
inline constexpr int ErreurAutoDefinition = 546;  // an object defined from itself
inline constexpr int ErreurSuppressionProtegee = 557;

enum class Reservoir : uint8_t {
  Noms,
  Valeurs,
  Constantes,
  Antecedents,
  Points,
  Codes,
  Textes,
  Formules,
};

int CapaciteReservoir(Reservoir r);
uint16_t& UtilisesReservoir(Figure& f, Reservoir r);

// Appends a run of n elements: 'premier' gets used count + 1 and the count
// grows by n. 519 (nothing appended) when the pool would pass its capacity;
// else 0.
int AjouteRun(Figure& f, Reservoir r, int n, uint16_t& premier);
// The used counts of every pool, to give back the runs appended since (a new
// object refused half-way: its runs are the last ones).
struct EtatReservoirs {
  uint16_t utilises[8];
};
EtatReservoirs EtatDesReservoirs(Figure& f);
void RendRunsAjoutes(Figure& f, const EtatReservoirs& e);
// 519 when the figure already holds its 250 objects, else 0.
int PlacePourObjet(const Figure& f);

// Removes the runs of formula descriptor d from the constants, texts and
// codes pools (the descriptor itself stays, its counts at 0).
void RetireTexteFormule(Figure& f, int d);
void RetireFormule(Figure& f, int d);
// Removes every run of object a and closes the gaps.
void RetireDonneesObjet(Figure& f, int a);
// Gives object i the name run 'texte' (its name, or its name, a blank and a
// text): the old run leaves the pool, the new one goes at its end and the
// index of names learns it. 519 (nothing changed) when the pool would pass
// its capacity.
int RemplaceNomObjet(Figure& f, int i, std::string_view texte);

// Deletes object n, whose dependants are already gone, and renumbers.
void SupprimeObjet(Figure& f, int n);
// Moves the object at place 'de' to place 'vers', renumbering every stored
// object number; the pools are not touched.
void DeplaceObjet(Figure& f, int de, int vers);
// None of the objects n+1 to k depends on n.
bool PeutDeplacerApres(const Figure& f, int n, int k);
// Puts the user objects back in computing order. 0, or 546 / 520 with
// NomErreur1 (and NomErreur2) set; the caller restores the figure on failure.
int ReordonneObjets(Figure& f);

// Every drawable object from 4 up whose limiting frame is in s loses it.
void RetireCadresSupprimes(Figure& f, const EnsembleObjets& s);
// Deletes s and everything that depends on it, for the "Supprimer" sentence:
// no protection checked, no snapshot, no redraw.
void SupprimeEnsembleObjets(Figure& f, EnsembleObjets s);
// Closes s under its dependants; false (with NomErreur1 set) when a
// protected object would have to go.
bool FermeEnsembleSuppression(const Figure& f, EnsembleObjets& s);
// The delete command: s with its unprotected dependants, after an undo
// snapshot; a protected dependant shows 557 and deletes nothing. True when
// something was deleted.
bool SupprimeAvecDependants(Figure& f, EnsembleObjets s);
// Protect or unprotect every member of s (commands "Protéger",
// "Déprotéger"); false for an empty set.
bool ProtegeEnsembleObjets(Figure& f, const EnsembleObjets& s, bool proteger);

}  // namespace kv
