/*
 * Builds the set of object indices that a numbered selection type accepts, and picks the type that
 * suits the figure's current style command. ConstruitSelection empties the set, lets the case of
 * the type add the objects that pass its test, then removes those closed to access in a final
 * pass. Object 4 comes before the user objects, so cases that start at the first user object add
 * it separately when they want it. The numbers SelectionSelonStyle returns are types handled by
 * that switch, and the C exports hand out the number or the raw bytes of the set.
 */
#include "display/selection.h"

#include <cstring>
#include <initializer_list>

#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"

namespace kv {

namespace {

inline constexpr int Vara = 4;

}  // namespace

void ConstruitSelection(const Figure& f, uint16_t type, EnsembleObjets& e) {
  e.Vide();
  const int n = f.NombreObjets;
  // A first index above NombreObjets adds nothing, so an empty figure needs no special test.
  const auto ajoute = [&](int premier, auto accepte) {
    for (int i = premier; i <= n; ++i)
      if (accepte(i)) e.Ajoute(i);
  };
  const auto genre = [&](int i, std::initializer_list<int> g) {
    for (int k : g)
      if (f.Objets[i].Genre == k) return true;
    return false;
  };
  // Starts at 1, so objects below the first user object are accepted too when their kind matches.
  const auto genres = [&](std::initializer_list<int> g) { ajoute(1, [&](int i) { return genre(i, g); }); };
  const auto protege = [&](int i) { return EstProtege(f, i); };
  const auto dessinable = [&](int i) { return EstDessinable(f, i); };
  const auto dessine = [&](int i) { return EstDessine(f.Objets[i].Style); };
  const auto valide = [&](int i) { return !f.Objets[i].NonValide; };
  const auto libre = [&](int i) { return EstObjetLibre(f, i); };
  const auto axe = [&](int i) {
    return f.Objets[i].Genre == Genre::Droite && f.Objets[i].CodeConstruction == Code::DroiteGraduee;
  };
  // The size test keeps index 4 out of the set when the figure has fewer than 4 objects.
  const auto vara = [&](bool si) {
    if (si && n >= Vara) e.Ajoute(Vara);
  };
  const int U = PremierObjetUtilisateur;
  switch (type) {
    case 1: genres({Genre::Point}); break;
    case 3: genres({Genre::Cercle}); break;
    case 4: genres({Genre::Arc}); break;
    case 5: genres({Genre::Repere}); break;
    case 7: genres({Genre::Cadre}); break;
    case 9: ajoute(1, [&](int i) { return EstLibreBornee(f, i); }); break;
    case 10: genres({Genre::Point, Genre::Segment}); break;
    case 11: genres({Genre::Point, Genre::DemiDroite}); break;
    case 12: genres({Genre::Point, Genre::Droite}); break;
    case 13: genres({Genre::Point, Genre::Segment, Genre::Droite, Genre::DemiDroite}); break;
    case 14: genres({Genre::Transformation}); break;
    case 15: genres({Genre::Nombre}); break;
    case 16:
      vara(dessine(Vara));
      ajoute(U, [&](int i) { return !protege(i) && dessinable(i) && dessine(i); });
      break;
    case 17:
      vara(true);
      ajoute(U, [&](int i) { return dessinable(i) && valide(i); });
      break;
    case 18:
      ajoute(U, [&](int i) {
        return dessinable(i) && !genre(i, {Genre::Repere, Genre::Affichage}) && EstLibreOuDependant(f, i);
      });
      break;
    case 19: ajoute(U, [&](int i) { return !protege(i); }); break;
    case 20:
      ajoute(U, [&](int i) {
        const int c = f.Objets[i].CodeConstruction;
        return !protege(i) && c != Code::DemiDroite && c != Code::Segment;
      });
      break;
    case 21: ajoute(1, [&](int i) { return genre(i, {Genre::Point}) || axe(i); }); break;
    case 22: genres({Genre::Suite}); break;
    case 51:
      vara(true);
      ajoute(U, [&](int i) { return !protege(i) && dessinable(i); });
      break;
    case 52:
      ajoute(U, [&](int i) {
        return !protege(i) && dessinable(i) &&
               !genre(i, {Genre::Point, Genre::Repere, Genre::Affichage, Genre::DemiPlan});
      });
      break;
    case 53:
      ajoute(U, [&](int i) {
        return !protege(i) && dessinable(i) &&
               genre(i, {Genre::Segment, Genre::Droite, Genre::DemiDroite, Genre::Courbe});
      });
      break;
    // Starts at 2, so object 1 is not offered even if it is an unprotected point.
    case 54: ajoute(2, [&](int i) { return !protege(i) && genre(i, {Genre::Point}); }); break;
    case 58:
      vara(true);
      ajoute(U, [&](int i) { return !protege(i) && genre(i, {Genre::Repere}); });
      break;
    case 65:
      ajoute(1, [&](int i) {
        return !protege(i) &&
               genre(i, {Genre::Cercle, Genre::Arc, Genre::Rectangle, Genre::Polygone, Genre::DemiPlan});
      });
      break;
    case 69: case 70: case 71:
      // Three types share one test and differ by kind: 69 keeps points, 70 numbers, 71 any kind. A
      // free, valid, unblocked number is thus in 70 and 71 but not in 69.
      ajoute(U, [&](int i) {
        return libre(i) && valide(i) && !EstBloque(f, i) &&
               (type == 71 || genre(i, {type == 69 ? Genre::Point : Genre::Nombre}));
      });
      break;
    case 72: genres({Genre::Nombre, Genre::Point}); break;
    case 73:
      vara(protege(Vara));
      ajoute(U, protege);
      break;
    // Complement of type 73 over object 4 and the user objects: before the final pass each is in
    // exactly one of the two sets.
    case 74:
      vara(!protege(Vara));
      ajoute(U, [&](int i) { return !protege(i); });
      break;
    case 75:
      ajoute(1, [&](int i) { return libre(i) && EstBloque(f, i) && !EstAccesInterdit(f, i) && !protege(i); });
      break;
    case 76: ajoute(1, [&](int i) { return libre(i) && !EstBloque(f, i) && !protege(i); }); break;
    case 77: ajoute(1, [&](int i) { return !EstAccesInterdit(f, i); }); break;
    case TypeAccesInterdit: ajoute(1, [&](int i) { return EstAccesInterdit(f, i); }); break;
    case 79: genres({Genre::Fonction}); break;
    case 85: genres({Genre::Vecteur}); break;
    case 86: genres({Genre::UniteLongueur}); break;
    case 87:
      // Counterpart of type 16: it takes what is not drawn, and object 4 joins one set or the
      // other according to its style.
      vara(!dessine(Vara));
      ajoute(U, [&](int i) { return dessinable(i) && !protege(i) && !dessine(i); });
      break;
    case 92:
      vara(true);
      ajoute(U, [&](int i) { return !protege(i) && (genre(i, {Genre::Repere}) || axe(i)); });
      break;
    case 93: ajoute(1, [&](int i) { return f.Objets[i].CadreLimite != 0; }); break;
    // Accepts nothing; without its own case this type would reach the default and get nearly
    // everything.
    case 94: break;
    case 95: genres({Genre::Point, Genre::Nombre, Genre::Fonction, Genre::Vecteur, Genre::Suite}); break;
    case 96:
      ajoute(U, [&](int i) { return !EstAccesInterdit(f, i) && !EstProtegeRappelLimite(f, i); });
      break;
    case 97: ajoute(U, [&](int i) { return genre(i, {Genre::Commande}); }); break;
    case 98: case 99:
      ajoute(1, [&](int i) {
        // The comparison serves both types: 98 keeps the variables for which EstPiloteEnBoucle is
        // true, 99 those for which it is false.
        return EstVariableLibre(f, i) && !protege(i) && EstPiloteEnBoucle(f, i) == (type == 98);
      });
      break;
    case 100: ajoute(U, libre); break;
    case 101: ajoute(U, [&](int i) { return EstLibreSaufDroites(f, i) && valide(i); }); break;
    case 102:
      vara(true);
      ajoute(U, [&](int i) { return libre(i) && valide(i); });
      break;
    case 103:
      vara(true);
      ajoute(U, [&](int i) { return !protege(i) && dessinable(i) && !genre(i, {Genre::Affichage}); });
      break;
    default:
      // An unlisted type starts from the full set and loses index 0; nothing here cuts it at
      // NombreObjets, so callers must bound the indices themselves.
      e = EnsembleObjets::Plein();
      e.Retire(0);
      break;
  }
  // TypeAccesInterdit has to skip this pass, which would remove exactly the objects it has just
  // collected.
  if (type != TypeTousDessinables && type != TypeAccesInterdit)
    for (int i = 1; i <= n; ++i)
      if (EstAccesInterdit(f, i)) e.Retire(i);
}

// The result limits the choice to objects the style can act on: 40, which hides, gives type 16,
// the drawn objects, and 41, which shows, gives 87, the hidden ones. Values below 16 or above 41
// fall through to 51.
uint16_t SelectionSelonStyle(const Figure& f) {
  const int s = f.StyleCourant;
  if (s >= 16 && s <= 22) return 54;
  if (s >= 23 && s <= 26) return 52;
  if (s >= 27 && s <= 29) return 92;
  if (s == 30) return 58;
  if (s >= 31 && s <= 39) return 65;
  if (s == 40) return 16;
  if (s == 41) return 87;
  return 51;
}

}  // namespace kv

using kv::Figure;

extern "C" {

KV_EXPORT uint16_t SELECTIONSELONSTYLE(Figure* f) {
  // SelectionSelonStyle never returns 0, so a caller can tell this refusal from a real type.
  if (!f || !kv::FigureOuverte(f)) return 0;
  return kv::SelectionSelonStyle(*f);
}

KV_EXPORT void CONSTRUITSELECTION(Figure* f, uint16_t type, uint8_t* ensemble) {
  // On refusal the caller's buffer is left untouched, not emptied.
  if (!f || !ensemble || !kv::FigureOuverte(f)) return;
  kv::EnsembleObjets e;
  kv::ConstruitSelection(*f, type, e);
  // The caller's buffer must hold the whole octets array; its size is not passed, and all of it is
  // overwritten whatever the number of objects.
  std::memcpy(ensemble, e.octets, sizeof e.octets);
}

}  // extern "C"
