// How objects move: STOCKE keeps the values of named objects in a Resultat
// and, at each later call, tells whether they changed since the call
// before; ESTVARIABLEPARAGITATION tries whether an object changes when the
// free objects are placed at random; ESTVARIABLEPARANTECEDENTS tells
// whether an object depends, through its antecedents, on a free object.
#pragma once

#include <string_view>

#include "core/figure/figure.h"
#include "kvverification.h"

namespace kv::verif {

// The named objects (a search by Noms with the defaults) and every value
// slot of each, whole objects while the 40 values hold (then Possible 0, no
// box); PositionStockee 1. No object found: the box "Les objets demandés
// n'existent pas.", Possible 0.
void StockeObjetsNommes(Figure& f, std::string_view noms, Resultat& r);
// STOCKE: stores at the first call (PremierStockage 1); later, Reponse 1
// when a value moved by 0.1 or more since the call before, Possible 0 when
// the objects found are not those stored.
void Stocke(Figure& f, std::string_view noms, Resultat& r);
// Whether the object named changes by 0.1 or more in one of NombrePas + 1
// random placements of the free objects p lists; the figure is put back
// and its drawing records rebuilt, p is left as given.
bool EstVariableParAgitation(Figure& f, std::string_view nom, const Parametres& p);
// Whether the object named, or one of the objects it depends on, is free.
// Unknown: the box "Il n'y a pas d'objet " name ".", false.
bool EstVariableParAntecedents(Figure& f, std::string_view nom);

}  // namespace kv::verif
