// The expression compiler and interpreter on a figure record: lookups and
// values through the record's accessors, formulas in its pools.
#pragma once

#include <cstdint>
#include <string>

#include "core/expressions/compilateur.h"
#include "core/expressions/contexte_expressions.h"
#include "core/expressions/donnees.h"
#include "core/expressions/interprete.h"
#include "core/figure/figure.h"

namespace kv {

class ContexteFigure final : public ContexteExpressions {
 public:
  explicit ContexteFigure(Figure& f) : f_(f) {}

  uint8_t ChercheObjet(const std::string& nom, uint8_t genre) const override;
  std::string NomObjet(uint8_t objet) const override;
  uint8_t Genre(uint8_t objet) const override { return f_.Objets[objet].Genre; }
  uint8_t CodeConstruction(uint8_t objet) const override { return f_.Objets[objet].CodeConstruction; }
  bool NonValide(uint8_t objet) const override { return f_.Objets[objet].NonValide != 0; }
  bool AccesInterdit(uint8_t objet) const override;
  Reel Valeur(uint8_t objet, unsigned k) const override;
  void EcritValeur(uint8_t objet, unsigned k, Reel v) override;
  void PoseValidite(uint8_t objet, bool nonValide, uint16_t motif) override;
  VueFormule Formule(uint8_t objet, unsigned j) const override;
  Reel UniteDeLongueurObjet(uint8_t objet) const override;
  Reel UniteParDefaut() const override;
  uint16_t CommandeEnCours() const override { return f_.CommandeEnCours; }

 private:
  Figure& f_;
};

// Stores a compiled expression into formula descriptor d, after its old runs
// were removed from the pools. 519 when a pool is full, else 0.
int AjouteFormuleObjet(Figure& f, int d, const ExpressionCompilee& e);

// Text of stored formula d (one without dummy variables) with the objects'
// names: as typed (affichage false, for the figure text) or as a typeset
// formula (true).
std::string TexteExpression(Figure& f, int d, bool affichage);

// The operations of the compiler, the interpreter and the expression data on
// a figure record.
void CompileExpression(Figure& f, ExpressionCompilee& e, bool reecriture, uint16_t& erreur);
std::unique_ptr<ExpressionCompilee> CompileDonnee(Figure& f, const std::string& texte,
                                                  uint8_t niveau, uint8_t typeAttendu,
                                                  uint16_t& erreur);
Reel CalculValeurDonnee(Figure& f, const std::string& texte, uint8_t niveau, uint16_t& erreur);
void CompileEquation(Figure& f, const std::string& equation, uint8_t niveau, bool demiPlan,
                     EquationCompilee& resultat, uint16_t& erreur);
void RemplacePartiesVariables(Figure& f, std::string& texte, uint8_t& echec);
ResultatFormule EvalueFormule(Figure& f, int objet, unsigned j, int suite, const Reel* arguments);
Reel ValeurParametre(Figure& f, int objet, unsigned j, unsigned place);
void PrepareTexteDonnee(Figure& f, std::string& texte, uint16_t& erreur);
void PrepareValeursTexte(Figure& f, std::string& texte);
void PrepareValeursTexteDialogue(Figure& f, std::string& texte);

}  // namespace kv
