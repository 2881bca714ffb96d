// The figure record seen by the expression compiler and the formula
// interpreter: names, states, value slots and stored formulas of its objects.
#pragma once

#include "contexte.h"
#include "figure/figure.h"

namespace kv {

class ContexteFigureCalcul final : public ContexteExpressions {
 public:
  explicit ContexteFigureCalcul(Figure& f) : f_(f) {}

  uint8_t ChercheObjet(const std::string& nom, uint8_t genre) const override;
  std::string NomObjet(uint8_t objet) const override;
  uint8_t Genre(uint8_t objet) const override { return f_.Objets[objet].Genre; }
  uint8_t CodeConstruction(uint8_t objet) const override {
    return f_.Objets[objet].CodeConstruction;
  }
  bool NonValide(uint8_t objet) const override { return f_.Objets[objet].NonValide != 0; }
  bool AccesInterdit(uint8_t objet) const override {
    return (f_.Objets[objet].Attributs & AttrAccesInterdit) != 0;
  }
  Reel Valeur(uint8_t objet, unsigned k) const override {
    return f_.Valeurs[f_.Objets[objet].PremiereValeur + k - 1];
  }
  void EcritValeur(uint8_t objet, unsigned k, Reel v) override {
    f_.Valeurs[f_.Objets[objet].PremiereValeur + k - 1] = v;
  }
  // Clearing the flag keeps the reason word: it is only ever overwritten by
  // a reason.
  void PoseValidite(uint8_t objet, bool nonValide, uint16_t motif) override {
    f_.Objets[objet].NonValide = nonValide ? 1 : 0;
    if (nonValide) f_.Objets[objet].MotifNonValidite = motif;
  }
  VueFormule Formule(uint8_t objet, unsigned j) const override;
  Reel UniteDeLongueurObjet(uint8_t objet) const override;
  Reel UniteParDefaut() const override;

 private:
  Figure& f_;
};

}  // namespace kv
