/*
 * Builds figures by hand for the computation tests. Adding an object reserves its runs in four
 * pools and records their starts in its descriptor, through which values, formulas, points and
 * names are later reached. Objects are computed in index order, so antecedents must be added
 * before whatever depends on them.
 */
#include "tests/calcul/constructeur.h"

#include <cstring>

#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/reservoirs.h"

namespace kv::essai {

Constructeur::Constructeur() : f_(std::make_unique<Figure>()) {
  Figure& f = *f_;
  f.HandleFenetre = 0;
  PrepareFigure(f);
  // A 500 x 300 window showing [-12.5, 12.5] x [-7.5, 7.5].
  f.EchelleEcran = Reel(20);
  // Pixels are 250 + 20x and 150 - 20y: x = 12.5 falls at 500 and y = -7.5 at 300. The bounds
  // stored below must agree with this.
  f.OrigineEcranX = Reel(250);
  f.OrigineEcranY = Reel(150);
  const double fenetre[4] = {-12.5, 12.5, -7.5, 7.5};
  for (int k = 0; k < 4; ++k) f.Valeurs[7 + k] = Reel(fenetre[k]);
}

// The contents are released first; the unique_ptr frees the figure itself only after this body.
Constructeur::~Constructeur() { LibereContenuFigure(*f_); }


uint8_t Constructeur::Ajoute(const Objet& d) {
  Figure& f = *f_;
  const DescriptionConstruction& c = DescriptionCode(d.code);
  const uint8_t i = ++f.NombreObjets;
  DescripteurObjet& o = f.Objets[i];
  o = DescripteurObjet{};
  o.Genre = c.Genre;
  o.CodeConstruction = d.code;
  o.StyleCourbe = c.Genre == Genre::Courbe;
  if (o.StyleCourbe) o.Style = StyleNomCache;  // curves joined
  o.Attributs = d.attributs;
  // A negative count means the table's; a longer list of values raises it, so none is dropped.
  o.NombreValeurs = uint8_t(d.valeursEnTout >= 0 ? d.valeursEnTout : c.Valeurs);
  if (o.NombreValeurs < d.valeurs.size()) o.NombreValeurs = uint8_t(d.valeurs.size());
  o.NombreAntecedents = uint8_t(d.antecedents.size());
  o.NombreFormules = uint8_t(d.formules >= 0 ? d.formules : c.Parametres);
  o.NombrePoints = uint16_t(d.points);
  AjouteRun(f, Reservoir::Valeurs, o.NombreValeurs, o.PremiereValeur);
  AjouteRun(f, Reservoir::Antecedents, o.NombreAntecedents, o.PremierAntecedent);
  AjouteRun(f, Reservoir::Formules, o.NombreFormules, o.PremiereFormule);
  AjouteRun(f, Reservoir::Points, o.NombrePoints, o.PremierPoint);
  for (int k = 1; k <= o.NombreValeurs; ++k)
    f.Valeurs[o.PremiereValeur + k - 1] = k <= int(d.valeurs.size()) ? Reel(d.valeurs[k - 1]) : Reel();
  for (std::size_t k = 0; k < d.antecedents.size(); ++k)
    f.Antecedents[o.PremierAntecedent + k] = d.antecedents[k];
  // Every parameter is a constant kept in its value slot until Formule.
  for (int k = 0; k < o.NombreFormules; ++k) {
    f.Formules[o.PremiereFormule + k] = DescripteurFormule{};
    f.Formules[o.PremiereFormule + k].FormuleConstante = 1;
  }
  return i;
}

void Constructeur::Nomme(uint8_t i, const std::string& nom) {
  Figure& f = *f_;
  DescripteurObjet& o = f.Objets[i];
  // Positions count from 1: with 12 characters used, "a" goes to 13.
  o.PositionNom = uint16_t(f.CaracteresUtilises + 1);
  o.LongueurNom = uint8_t(nom.size());
  std::memcpy(&f.TexteNoms[o.PositionNom], nom.data(), nom.size());
  f.CaracteresUtilises = uint16_t(f.CaracteresUtilises + nom.size());
}

}  // namespace kv::essai
