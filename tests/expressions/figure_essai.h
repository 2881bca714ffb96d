// A small figure for the expression tests: named objects with their genre,
// value slots, validity and formulas.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/expressions/compilateur.h"
#include "core/expressions/contexte_expressions.h"

namespace kv::essai_expressions {

struct Objet {
  std::string nom;
  uint8_t genre = 8;
  uint8_t code = 0;
  std::vector<Reel> valeurs;
  bool nonValide = false;
  uint16_t motif = 0;
  bool interdit = false;
  Reel unite = Reel(1);
  struct Formule {
    std::vector<uint8_t> code;
    std::vector<Reel> constantes;
    bool constante = false;
  };
  std::vector<Formule> formules;
};

class FigureEssai : public ContexteExpressions {
 public:
  FigureEssai();

  // Adds an object; gives its number.
  uint8_t Ajoute(const std::string& nom, uint8_t genre, std::vector<Reel> valeurs,
                 uint8_t code = 0);
  uint8_t Nombre(const std::string& nom, double v) { return Ajoute(nom, 8, {Reel(v)}); }
  uint8_t Point(const std::string& nom, double x, double y) {
    return Ajoute(nom, 1, {Reel(x), Reel(y)});
  }
  uint8_t Vecteur(const std::string& nom, double x, double y) {
    return Ajoute(nom, 14, {Reel(x), Reel(y)});
  }
  // A function of x defined by a text ("x^2+1").
  uint8_t Fonction(const std::string& nom, const std::string& definition);
  // A sequence of n: explicit (code 149) from its term, or by recurrence of
  // order 1 or 2 (codes 150, 151), the terms u(n-1), u(n-2) written p and q.
  uint8_t Suite(const std::string& nom, uint8_t code, const std::string& terme, double premierIndice,
                std::vector<double> premiersTermes);
  // Empties the term cache, as recomputing the sequence does.
  void RemetSuite(uint8_t suite);

  Objet& operator[](uint8_t n) { return objets_.at(n); }

  uint8_t ChercheObjet(const std::string& nom, uint8_t genre) const override;
  std::string NomObjet(uint8_t objet) const override { return objets_.at(objet).nom; }
  uint8_t Genre(uint8_t objet) const override { return objets_.at(objet).genre; }
  uint8_t CodeConstruction(uint8_t objet) const override { return objets_.at(objet).code; }
  bool NonValide(uint8_t objet) const override { return objets_.at(objet).nonValide; }
  bool AccesInterdit(uint8_t objet) const override { return objets_.at(objet).interdit; }
  Reel Valeur(uint8_t objet, unsigned k) const override;
  void EcritValeur(uint8_t objet, unsigned k, Reel v) override;
  void PoseValidite(uint8_t objet, bool nonValide, uint16_t motif) override;
  VueFormule Formule(uint8_t objet, unsigned j) const override;
  Reel UniteDeLongueurObjet(uint8_t objet) const override { return objets_.at(objet).unite; }
  Reel UniteParDefaut() const override { return unite; }

  Reel unite = Reel(1);

  // Stores a compiled expression as formula j of an object (a constant goes
  // into value slot 'place').
  void StockeFormule(uint8_t objet, unsigned j, const ExpressionCompilee& e, unsigned place);

 private:
  std::vector<Objet> objets_;
};

}  // namespace kv::essai_expressions
