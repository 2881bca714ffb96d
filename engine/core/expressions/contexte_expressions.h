// What the expression compiler and the formula interpreter need of a figure:
// object lookup by name, object state and value slots, and the stored
// formulas of functions and sequences. The figure record provides it; tests
// provide small fixtures.
#pragma once

#include <cstdint>
#include <string>

#include "common/reel.h"

namespace kv {

// A stored formula as the interpreter reads it.
struct VueFormule {
  const uint8_t* code = nullptr;
  uint8_t longueurCode = 0;
  const Reel* constantes = nullptr;
  uint8_t nombreConstantes = 0;
  bool constante = false;  // its value is in the object's value slot
};

class ContexteExpressions {
 public:
  virtual ~ContexteExpressions() = default;

  // Highest-numbered object of that genre whose name is exactly 'nom', 0 none.
  virtual uint8_t ChercheObjet(const std::string& nom, uint8_t genre) const = 0;
  // Name of the object as written in texts (Windows-1252).
  virtual std::string NomObjet(uint8_t objet) const = 0;
  virtual uint8_t Genre(uint8_t objet) const = 0;
  virtual uint8_t CodeConstruction(uint8_t objet) const = 0;
  virtual bool NonValide(uint8_t objet) const = 0;
  virtual bool AccesInterdit(uint8_t objet) const = 0;

  // Value slot k (from 1) of an object.
  virtual Reel Valeur(uint8_t objet, unsigned k) const = 0;
  virtual void EcritValeur(uint8_t objet, unsigned k, Reel v) = 0;

  // Validity of an object and the reason (string-table number) it is not
  // valid. A reason is only ever replaced by another: motif 0 leaves the
  // object's reason word as it was.
  virtual void PoseValidite(uint8_t objet, bool nonValide, uint16_t motif) = 0;

  // Formula j (from 1) of an object.
  virtual VueFormule Formule(uint8_t objet, unsigned j) const = 0;

  // Value of the unit of length an object refers to (1 when none), and of the
  // figure's default unit.
  virtual Reel UniteDeLongueurObjet(uint8_t objet) const = 0;
  virtual Reel UniteParDefaut() const = 0;

  // Construction code of the entry dialog being built (0 when none).
  virtual uint16_t CommandeEnCours() const { return 0; }
};

}  // namespace kv
