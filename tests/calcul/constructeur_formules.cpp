// Formulas of the test builder, compiled by the engine's compiler.
#include "core/expressions/figure_expressions.h"
#include "tests/calcul/constructeur.h"

namespace kv::essai {

// Each character of 'muettes' declares one dummy variable. Error 421 is let through and the
// formula is still attached. Formulas count from 1 within the run reserved by Ajoute, so the
// object must be added first.
bool Constructeur::Formule(uint8_t i, int j, const std::string& texte, const std::string& muettes) {
  Figure& f = *f_;
  ExpressionCompilee e;
  e.NombreMuettes = uint8_t(muettes.size());
  for (std::size_t k = 0; k < muettes.size(); ++k) {
    e.LettresMuettes[k] = uint8_t(muettes[k]);
    e.TypesMuettes[k] = 8;
  }
  e.TypeAttendu = 8;
  e.TexteTravail = texte;
  uint16_t erreur = 0;
  CompileExpression(f, e, false, erreur);
  if (erreur != 0 && erreur != 421) return false;
  return AjouteFormuleObjet(f, f.Objets[i].PremiereFormule + j - 1, e) == 0;
}

}  // namespace kv::essai
