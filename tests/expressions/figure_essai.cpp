/*
 * Keeps an in-memory figure on which the expression tests compile and evaluate texts. Objects are
 * added first; the text of a function or sequence is then compiled against the same figure and
 * stored as a formula, to be read back through Formule and Valeur. A text can thus use only names
 * added before it. Value slots and formulas are numbered from 1 over vectors that start at 0,
 * hence the k - 1 and j - 1.
 */
#include "tests/expressions/figure_essai.h"

#include <stdexcept>

#include "core/figure/codes.h"
#include "core/expressions/donnees.h"
#include "core/expressions/interprete.h"

namespace kv::essai_expressions {

// Entry 0 is a filler, so real objects start at 1 and ChercheObjet can return 0 for not found.
FigureEssai::FigureEssai() { objets_.resize(1); }

uint8_t FigureEssai::Ajoute(const std::string& nom, uint8_t genre, std::vector<Reel> valeurs,
                            uint8_t code) {
  Objet o;
  o.nom = nom;
  o.genre = genre;
  o.code = code;
  o.valeurs = std::move(valeurs);
  objets_.push_back(o);
  return uint8_t(objets_.size() - 1);
}

uint8_t FigureEssai::ChercheObjet(const std::string& nom, uint8_t genre) const {
  // Goes from the newest object down to 1, so a later object hides an earlier one of the same name
  // and genre.
  for (std::size_t n = objets_.size(); n-- > 1;)
    if (objets_[n].nom == nom && objets_[n].genre == genre) return uint8_t(n);
  return 0;
}

Reel FigureEssai::Valeur(uint8_t objet, unsigned k) const {
  const auto& v = objets_.at(objet).valeurs;
  return k >= 1 && k <= v.size() ? v[k - 1] : Reel();
}

void FigureEssai::EcritValeur(uint8_t objet, unsigned k, Reel v) {
  auto& valeurs = objets_.at(objet).valeurs;
  if (valeurs.size() < k) valeurs.resize(k);
  valeurs[k - 1] = v;
}

void FigureEssai::PoseValidite(uint8_t objet, bool nonValide, uint16_t motif) {
  objets_.at(objet).nonValide = nonValide;
  // A zero motif keeps the one recorded before.
  if (motif != 0) objets_.at(objet).motif = motif;
}

VueFormule FigureEssai::Formule(uint8_t objet, unsigned j) const {
  const auto& f = objets_.at(objet).formules.at(j - 1);
  VueFormule v;
  // The view points into the stored vectors, so it must not be used after StockeFormule replaces
  // that formula.
  v.code = f.code.data();
  v.longueurCode = uint8_t(f.code.size());
  v.constantes = f.constantes.data();
  v.nombreConstantes = uint8_t(f.constantes.size());
  v.constante = f.constante;
  return v;
}

void FigureEssai::StockeFormule(uint8_t objet, unsigned j, const ExpressionCompilee& e,
                                unsigned place) {
  auto& formules = objets_.at(objet).formules;
  if (formules.size() < j) formules.resize(j);
  Objet::Formule f;
  f.constante = e.ResultatConstant != 0;
  if (f.constante) {
    EcritValeur(objet, place, e.Constante(PremierePlaceConstante));
  } else {
    f.code.assign(e.CodeCompile, e.CodeCompile + e.LongueurCode);
    // The first constant lands at index 0; if the last place is below the first, nothing is
    // copied.
    for (uint8_t p = PremierePlaceConstante; p <= e.DernierePlaceConstante; ++p)
      f.constantes.push_back(e.Constante(p));
  }
  formules[j - 1] = f;
}

uint8_t FigureEssai::Fonction(const std::string& nom, const std::string& definition) {
  uint16_t erreur = 0;
  const auto e = CompileDonnee(*this, "x;" + definition, 1, TypeNombre, erreur);
  if (!e) throw std::runtime_error("fonction " + definition + ": " + std::to_string(erreur));
  const uint8_t f = Ajoute(nom, 9, {Reel()});
  StockeFormule(f, 1, *e, 1);
  return f;
}

uint8_t FigureEssai::Suite(const std::string& nom, uint8_t code, const std::string& terme,
                           double premierIndice, std::vector<double> premiersTermes) {
  const uint8_t s = Ajoute(nom, 22, std::vector<Reel>(8), code);
  auto e = std::make_unique<ExpressionCompilee>();
  e->NiveauAcces = 1;
  e->NombreMuettes = code == Code::SuiteExplicite ? 1 : code == Code::SuiteRecurrente1 ? 2 : 3;
  const char lettres[] = {'n', char(251), char(252)};
  std::string texte = terme;
  for (char& c : texte) {
    // Replaces each p and q, even inside a longer name, so a term cannot call exp; p+n becomes
    // character 251 followed by +n.
    if (c == 'p') c = char(251);
    else if (c == 'q') c = char(252);
  }
  for (uint8_t k = 0; k < e->NombreMuettes; ++k) {
    e->LettresMuettes[k] = uint8_t(lettres[k]);
    e->TypesMuettes[k] = TypeNombre;
  }
  e->TexteTravail = texte;
  e->TypeAttendu = TypeNombre;
  uint16_t erreur = 0;
  EtatCompilateur etat;
  etat.CodeSuite = code == Code::SuiteExplicite ? 0 : code;
  etat.NomSuite = nom;
  {
    // The sequence's code and name are in force for this compilation only; the block ends before
    // the error is tested.
    GardeEtatCompilateur garde(etat);
    CompileExpression(*this, *e, false, erreur);
  }
  if (erreur != 0) throw std::runtime_error("suite " + terme + ": " + std::to_string(erreur));
  objets_[s].formules.resize(4);
  StockeFormule(s, 2, *e, SuiteValeurTermeConstant);
  EcritValeur(s, SuitePremierIndice, Reel(premierIndice));
  for (std::size_t k = 0; k < premiersTermes.size(); ++k)
    EcritValeur(s, unsigned(SuitePremierTerme + k), Reel(premiersTermes[k]));
  // Must come last, as it reads the first index and first terms just written.
  RemetSuite(s);
  return s;
}

void FigureEssai::RemetSuite(uint8_t s) {
  const bool ordre2 = objets_.at(s).code == Code::SuiteRecurrente2;
  const Reel premier = Valeur(s, SuitePremierIndice);
  EcritValeur(s, SuiteIndiceEchec, Reel());
  // With a first index of 0, order 2 already knows two terms, so the last index is 1; the other
  // kinds keep 0.
  EcritValeur(s, SuiteDernierIndice, ordre2 ? premier + Reel(1) : premier);
  EcritValeur(s, SuiteDernierTerme, Valeur(s, ordre2 ? SuiteDeuxiemeTerme : SuitePremierTerme));
  EcritValeur(s, SuiteAvantDernierTerme, Valeur(s, SuitePremierTerme));
}

}  // namespace kv::essai_expressions
