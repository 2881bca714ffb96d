/*
 * Gives the expression and formula code access to a figure's objects by delegating name and unit
 * lookups to the figure functions and building formula views over its tables.
 */
#include "calcul/contexte_figure.h"

#include "figure/acces.h"

namespace kv {

uint8_t ContexteFigureCalcul::ChercheObjet(const std::string& nom, uint8_t genre) const {
  return uint8_t(ChercheObjetParNomEtGenre(f_, nom, genre));
}

std::string ContexteFigureCalcul::NomObjet(uint8_t objet) const { return kv::NomObjet(f_, objet); }

VueFormule ContexteFigureCalcul::Formule(uint8_t objet, unsigned j) const {
  // j counts from 1 within the object's own formulas.
  const DescripteurFormule& d = f_.Formules[f_.Objets[objet].PremiereFormule + j - 1];
  VueFormule v;
  v.constante = d.FormuleConstante != 0;
  v.longueurCode = d.LongueurCode;
  // The view points into the figure's tables without copying, so it must not outlive them; an
  // empty part leaves its pointer unset.
  if (d.LongueurCode) v.code = &f_.CodesFormules[d.PremierOctetCode];
  v.nombreConstantes = d.NombreConstantes;
  if (d.NombreConstantes) v.constantes = &f_.Constantes[d.PremiereConstante];
  return v;
}

Reel ContexteFigureCalcul::UniteDeLongueurObjet(uint8_t objet) const {
  return kv::UniteDeLongueurObjet(f_, objet);
}

Reel ContexteFigureCalcul::UniteParDefaut() const { return ValeurUniteParDefaut(f_); }

}  // namespace kv
