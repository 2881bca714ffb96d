// The computation driver: validity of the antecedents, dispatch by
// construction code, and the keyboard step of free objects.
#include <bit>

#include "calcul/acces_calcul.h"
#include "figure/acces.h"
#include "prototypes.h"

namespace kv {

using namespace calc;

void VerifieAntecedents(Figure& f, uint8_t i) {
  DescripteurObjet& o = Obj(f, i);
  o.NonValide = 0;
  const uint8_t code = o.CodeConstruction;
  if (code >= 208 && code <= 216) {  // given objects of a prototype
    o.NonValide = 1;
    return;
  }
  if (code == 103 || code == 113) return;  // trace commands stay valid
  // The objects below i that i depends on, read from the set's bits.
  const EnsembleObjets e = EnsembleAntecedents(f, i);
  for (int octet = 0; octet <= i / 8 && !o.NonValide; ++octet)
    for (unsigned bits = e.octets[octet]; bits; bits &= bits - 1) {
      const int k = octet * 8 + std::countr_zero(bits);
      if (k >= i) break;
      if (Invalide(f, uint8_t(k))) {
        o.NonValide = 1;
        break;
      }
    }
  // A locus moves its describing point itself: that point being not valid
  // at the current position of the pilot does not prevent the locus.
  if (o.NonValide && code == 58 && Invalide(f, Ant(f, i, 1))) o.NonValide = 0;
  if (o.NonValide) o.MotifNonValidite = MotifAntecedentNonValide;
}

void CalculeObjet(Figure& f, uint8_t i) {
  const DescripteurObjet& o = Obj(f, i);
  if (o.NumeroPrototype != 0) {
    // Instances of prototypes are computed through their prototype's figure.
    CalculeInstancePrototype(f, i);
    return;
  }
  if (o.CodeConstruction == 58) {
    VerifieAntecedents(f, i);
    if (!Invalide(f, i)) CalculeLieu(f, i);
    return;
  }
  CalculeObjetSelonCode(f, i);
}

void CalculeObjetsDuCadre(Figure& f) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    switch (f.Objets[i].CodeConstruction) {
      case 26:
      case 58:
      case 59:
      case 60:
      case 61:
      case 92:
      case 120:
      case 121:
      case 122:
        CalculeObjet(f, uint8_t(i));
        break;
      default:
        break;
    }
  }
}

void CalculeObjetSelonCode(Figure& f, uint8_t i) {
  VerifieAntecedents(f, i);
  if (Invalide(f, i)) return;
  const DescripteurObjet& o = Obj(f, i);
  const uint8_t code = o.CodeConstruction;
  if (o.Genre == 1) {
    CalculePointSelonCode(f, i);
  } else if (code >= 76 && code <= 88) {
    CalculeMesure(f, i);
  } else {
    switch (code) {
      case 47:   // segment
      case 90:   // function
      case 100: case 101: case 102: case 103: case 104: case 105: case 106:
      case 113: case 114: case 119:  // commands without a value
      case 115: case 116:            // free numbers: the step only
        break;
      case 56:
      case 57:
        CalculeArc(f, i);
        break;
      case 55: case 60: case 61: case 96: case 97: case 98: case 99:
      case 174: case 175: case 176: case 178:
        CalculePolygoneOuAffichage(f, i);
        break;
      case 26: case 59: case 120: case 121: case 122:
        // A hidden curve keeps its previous points.
        if (DessineObjet(f, i)) CalculeCourbe(f, Ant(f, i, 1), i);
        break;
      default:
        CalculeAutreObjet(f, i);
        break;
    }
  }
  // The keyboard step of a free object: its last parameter into its last slot.
  if (!Invalide(f, i) && EstObjetLibre(f, i) && o.NombreFormules > 0)
    Param(f, i, o.NombreFormules, o.NombreValeurs);
}

}  // namespace kv
