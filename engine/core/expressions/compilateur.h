// Expression compiler: turns the text of a numeric, vector or relation
// expression into the byte code the formula interpreter runs. Objects are
// resolved to value slots at compile time, identical sub-expressions are
// computed once and constant sub-expressions are folded.
#pragma once

#include <cstdint>
#include <string>

#include "core/expressions/contexte_expressions.h"
#include "core/erreurs.h"
#include "core/expressions/operations.h"
#include "common/reel.h"

namespace kv {

// Value slots of a compiled expression.
enum : uint8_t {
  PlaceUnite = 0,
  PlaceResultat = 1,
  PremierePlaceMuette = 4,
  PremierePlaceConstante = 13,
  DernierePlaceConstanteTexte = 28,  // constants read from the text
  DernierePlaceConstanteMax = 40,    // constants made by folding
  PremierePlaceVariable = 41,
  DernierePlaceVariableMax = 80,
  DernierePlaceRegistre = 180,
};

// Texts longer than these are refused, never cut.
constexpr std::size_t LongueurTexteCode = 80;
constexpr std::size_t LongueurTexteDonnee = 120;
constexpr int NombreNoeudsMax = 41;

struct ExpressionCompilee {
  uint8_t CodeCompile[255] = {};
  uint8_t NombreMuettes = 0;
  uint8_t TypesMuettes[3] = {};
  uint8_t LettresMuettes[3] = {};
  uint8_t TypeAttendu = 0;
  uint8_t LongueurCode = 0;
  uint8_t NombreReferences = 0;
  uint8_t References[40] = {};
  uint8_t PlaceLettre[26] = {};
  uint8_t TypeLettre[26] = {};
  uint8_t DernierePlaceVariable = 40;
  std::string TexteTravail;  // bytes, at most 120
  uint8_t DernierePlaceConstante = 12;
  Reel ValeursConstantes[28];
  uint8_t ResultatConstant = 0;
  uint8_t MesureUneLongueur = 0;
  uint8_t NiveauAcces = 1;
  uint8_t OperateurRacine = 0;

  Reel Constante(uint8_t place) const { return ValeursConstantes[place - PremierePlaceConstante]; }
};

// Library-wide state of the compiler.
struct EtatCompilateur {
  bool ModeEquation = false;
  bool VerificationTypeAttendu = true;
  uint8_t CodeSuite = 0;  // 150 or 151 while a recurrence's term is compiled
  std::string NomSuite;   // name of that sequence
};
EtatCompilateur& EtatExpressions() noexcept;
void InitUniteExpressions() noexcept;

// Sets the compiler's state for one call and restores it on every path.
class GardeEtatCompilateur {
 public:
  explicit GardeEtatCompilateur(const EtatCompilateur& pendant)
      : avant_(EtatExpressions()) {
    EtatExpressions() = pendant;
  }
  ~GardeEtatCompilateur() { EtatExpressions() = avant_; }
  GardeEtatCompilateur(const GardeEtatCompilateur&) = delete;
  GardeEtatCompilateur& operator=(const GardeEtatCompilateur&) = delete;

 private:
  EtatCompilateur avant_;
};

// Function codes of the coded text.
enum : uint8_t {
  FnArcCos = 11, FnArcSin = 12, FnArcTan = 13, FnRac = 14, FnMin = 15,
  FnMax = 16, FnSqrt = 17, FnAbs = 18, FnCos = 19, FnSin = 20,
  FnTan = 21, FnExp = 22, FnInt = 23, FnLn = 24, FnAnp = 25,
  FnCnp = 26, FnVec = 27, FnNorm = 28, FnDist = 29, FnVecPoints = 31,
  FnInfEgal = 243, FnSupEgal = 242, FnDifferent = 165, FnPi = 227,
  FnEt = 244, FnOu = 245, FnNon = 246, FnMu = 181, FnCarre = 178,
};

void CodeNomsFonctions(std::string& texte);
std::string SansBlancsAuxBouts(const std::string& texte);
void DecodeNomsFonctions(std::string& texte);

// Compiles TexteTravail. 'erreur' is left alone when it already holds a
// failure (above 516); it receives 0, 421 (complete code, an object used is
// not valid) or the number of the failure.
void CompileExpression(ContexteExpressions& figure, ExpressionCompilee& e,
                       bool reecriture, uint16_t& erreur);
// Codes a stored text again for parsing (squares, implicit distances and
// products, vectors); gives 0 or the error.
uint16_t RecodeTexte(ContexteExpressions& figure, const ExpressionCompilee& e, std::string& texte);
// Parses the coded TexteTravail, simplifies and emits the code.
void GenereCodeFormule(ContexteExpressions& figure, ExpressionCompilee& e,
                       uint16_t& erreur);

}  // namespace kv
