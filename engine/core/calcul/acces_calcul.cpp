// Helpers shared by the computation modules (see acces_calcul.h).
#include "core/calcul/acces_calcul.h"

#include "core/figure/acces.h"
#include "core/expressions/figure_expressions.h"
#include "core/expressions/code_formule.h"

namespace kv::calc {

// Adapts the figure's geometry and formula routines for the computation modules, and prepares one
// stored formula for repeated evaluation. The FormulePreparee constructor sorts a formula into a
// constant, a lone dummy variable or full code, and only the last gets registers. Evalue then
// follows that choice, changing just the dummy places between runs. Values are copied at
// construction, so a later change to a referenced object needs a new instance.
Reel UniteObjet(const Figure& f, uint8_t i) { return UniteDeLongueurObjet(f, i); }

Vec Entre(const Figure& f, uint8_t a, uint8_t b) {
  Vec v;
  VecteurEntre(f, a, b, v.x, v.y);
  return v;
}

bool Direction(const Figure& f, uint8_t a, uint8_t b, Vec& u) {
  bool nul = false;
  DirectionUnitaire(f, a, b, u.x, u.y, nul);
  return !nul;
}

// Failure shows only through NonValide, so an object already marked not valid before the call also
// gives false.
bool Param(Figure& f, uint8_t i, int j, int s) {
  ValeurParametre(f, i, unsigned(j), unsigned(s));
  return f.Objets[i].NonValide == 0;
}

int16_t EcranXMonde(const Figure& f, Reel x) { return int16_t(EcranX(f, x)); }
int16_t EcranYMonde(const Figure& f, Reel y) { return int16_t(EcranY(f, y)); }

PointEcran PointEcranFenetre(Reel x, Reel y, bool signale) {
  return CodePointEcran(x, y, signale);
}

}  // namespace kv::calc

// --- Formulas ---------------------------------------------------------------

namespace kv::calc {

struct FormulePreparee::Registres {
  Registres(Figure& f) : contexte(f) {}
  ContexteFigure contexte;
  RegistresFormule r;
};

FormulePreparee::FormulePreparee(Figure& f, uint8_t objet, int formule, int slot,
                                 uint8_t calcule) {
  // Formulas count from 1: with PremiereFormule 10, formule 4 reads Formules[13].
  const DescripteurFormule& d = f.Formules[f.Objets[objet].PremiereFormule + formule - 1];
  if (d.FormuleConstante || d.LongueurCode < 4) {
    constante_ = true;
    valeur1_ = Slot(f, objet, slot);
    return;
  }
  const uint8_t* code = &f.CodesFormules[d.PremierOctetCode];
  const std::span<const uint8_t> references = ReferencesFormule(code, d.LongueurCode);
  const std::size_t debut = DebutNoeudsFormule(code);
  if (d.LongueurCode < debut + 2) {  // no node
    if (references.size() == 1) {  // the value of the one object it names
      constante_ = true;
      valeur1_ = Slot(f, references[0], 1);
      valeur2_ = Slot(f, references[0], 2);
    } else {
      // registres_ stays null here while constante_ is false, which is how Evalue recognises this
      // case.
      variable_ = code[OctetMuetteSeule];
    }
    return;
  }
  registres_ = new Registres(f);
  RegistresFormule& r = registres_->r;
  r.ArretCalcul = 0;
  r.ErreurCalcul = 0;
  r.LongueurCode = d.LongueurCode;
  std::copy(code, code + d.LongueurCode, r.Code);
  for (int k = 0; k < d.NombreConstantes; ++k)
    r.Places[PremierePlaceConstante + k] = f.Constantes[d.PremiereConstante + k];
  // Values are packed in reference order without gaps: objects of 2 and 1 places fill offsets 0, 1
  // and then 2.
  unsigned place = PremierePlaceVariable;
  for (const uint8_t o : references) {
    const uint8_t n = NbPlacesType(f.Objets[o].Genre);
    for (uint8_t j = 0; j < n; ++j) r.Places[place++] = Slot(f, o, j + 1);
  }
  r.PositionDebut = uint8_t(debut);
  // The unit comes from the computed object, not the formula's owner; a function graph thus uses
  // the curve's unit.
  r.Places[PlaceUnite] = UniteObjet(f, calcule);
}

FormulePreparee::~FormulePreparee() { delete registres_; }

// On failure r1 and r2 keep their previous contents; a lone dummy variable sets r1 only.
bool FormulePreparee::Evalue(Reel d1, Reel& r1, Reel& r2, Reel d2, Reel d3) {
  if (constante_) {
    r1 = valeur1_;
    r2 = valeur2_;
    return true;
  }
  if (!registres_) {  // a dummy variable alone
    r1 = variable_ == 1 ? d1 : variable_ == 2 ? d2 : d3;
    return true;
  }
  RegistresFormule& r = registres_->r;
  r.Places[PremierePlaceMuette] = d1;
  r.Places[PremierePlaceMuette + 1] = d2;
  r.Places[PremierePlaceMuette + 2] = d3;
  ExecuteFormule(registres_->contexte, r);
  if (r.ErreurCalcul) return false;
  r1 = r.Places[PlaceResultat];
  r2 = r.Places[PlaceResultat + 1];
  return true;
}

}  // namespace kv::calc
