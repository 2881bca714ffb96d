// The computation driver: validity of the antecedents, dispatch by
// construction code, and the keyboard step of free objects.
#include <bit>

#include "core/calcul/acces_calcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "language/prototypes.h"

namespace kv {

using namespace calc;

void VerifieAntecedents(Figure& f, uint8_t i) {
  DescripteurObjet& o = Obj(f, i);
  o.NonValide = 0;
  const uint8_t code = o.CodeConstruction;
  if (EstObjetDonne(code)) {  // given objects of a prototype
    o.NonValide = 1;
    return;
  }
  if (code == Code::CommandeTrace || code == Code::CommandeTraceALaDemande)
    return;  // trace commands stay valid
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
  if (o.NonValide && code == Code::Lieu && Invalide(f, Ant(f, i, 1))) o.NonValide = 0;
  if (o.NonValide) o.MotifNonValidite = MotifAntecedentNonValide;
}

void CalculeObjet(Figure& f, uint8_t i) {
  const DescripteurObjet& o = Obj(f, i);
  if (o.NumeroPrototype != 0) {
    // Instances of prototypes are computed through their prototype's figure.
    CalculeInstancePrototype(f, i);
    return;
  }
  if (o.CodeConstruction == Code::Lieu) {
    VerifieAntecedents(f, i);
    if (!Invalide(f, i)) CalculeLieu(f, i);
    return;
  }
  CalculeObjetSelonCode(f, i);
}

bool DependDuCadre(int code) {
  switch (code) {
    case Code::CourbeParametree:
    case Code::Lieu:
    case Code::GrapheFonction:
    case Code::Polygone:
    case Code::PolygoneRegulier:
    case Code::Repere:
    case Code::CourbePolaire:
    case Code::CourbeCartesienne:
    case Code::GrapheSuite:
      return true;
    default:
      return false;
  }
}

void CalculeObjetsDuCadre(Figure& f) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (DependDuCadre(f.Objets[i].CodeConstruction)) CalculeObjet(f, uint8_t(i));
}

void CalculeObjetSelonCode(Figure& f, uint8_t i) {
  VerifieAntecedents(f, i);
  if (Invalide(f, i)) return;
  const DescripteurObjet& o = Obj(f, i);
  const uint8_t code = o.CodeConstruction;
  if (o.Genre == Genre::Point) {
    CalculePointSelonCode(f, i);
  } else if (code >= Code::Longueur && code <= Code::OrdonneeVecteur) {
    CalculeMesure(f, i);
  } else {
    switch (code) {
      case Code::Segment:
      case Code::Fonction:
      case Code::CommandeIteration:
      case Code::CommandeDessinEnBloc:
      case Code::CommandeDessinParEtapes:
      case Code::CommandeTrace:
      case Code::CommandeAffectation:
      case Code::CommandePositionMemorisee:
      case Code::CommandeAffectationAleatoire:
      case Code::CommandeTraceALaDemande:
      case Code::CommandePilotageClavier:
      case Code::CommandeQuitterTrace:  // commands without a value
      case Code::ReelLibre:
      case Code::EntierLibre:  // free numbers: the step only
        break;
      case Code::ArcSurCercle:
      case Code::ArcDeCentre:
        CalculeArc(f, i);
        break;
      case Code::DemiCercle:
      case Code::Polygone:
      case Code::PolygoneRegulier:
      case Code::AffichageScalaire:
      case Code::AffichageCoordonnees:
      case Code::AffichageEquation:
      case Code::AffichageEquationReduite:
      case Code::AffichageLongueur:
      case Code::AffichageAire:
      case Code::AffichageAngle:
      case Code::AffichageTexte:
        CalculePolygoneOuAffichage(f, i);
        break;
      case Code::CourbeParametree:
      case Code::GrapheFonction:
      case Code::CourbePolaire:
      case Code::CourbeCartesienne:
      case Code::GrapheSuite:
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
