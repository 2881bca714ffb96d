/*
 * Connects the expression code to the figure record. ContexteFigure answers the compiler's and
 * interpreter's questions from the figure's object table and pools, and the overloads taking a
 * Figure wrap it in such a context for the length of one call. AjouteFormuleObjet moves a compiled
 * expression into the text, code and constant pools; Formule later gives the interpreter a view of
 * the code and constants, and TexteExpression turns the stored text back into readable names
 * through the formula's reference list.
 */
#include "core/expressions/figure_expressions.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/reservoirs.h"
#include "core/expressions/textes.h"
#include "core/expressions/code_formule.h"

namespace kv {

uint8_t ContexteFigure::ChercheObjet(const std::string& nom, uint8_t genre) const {
  return uint8_t(ChercheObjetParNomEtGenre(f_, nom, genre));
}

std::string ContexteFigure::NomObjet(uint8_t objet) const { return kv::NomObjet(f_, objet); }

bool ContexteFigure::AccesInterdit(uint8_t objet) const { return EstAccesInterdit(f_, objet); }

Reel ContexteFigure::Valeur(uint8_t objet, unsigned k) const {
  const DescripteurObjet& o = f_.Objets[objet];
  // Value slots count from 1: with PremiereValeur 10, k = 1 reads index 10. A slot the object does
  // not have reads as 0 instead of reaching a neighbour's values.
  if (k < 1 || k > o.NombreValeurs) return Reel();
  return f_.Valeurs[o.PremiereValeur + k - 1];
}

void ContexteFigure::EcritValeur(uint8_t objet, unsigned k, Reel v) {
  const DescripteurObjet& o = f_.Objets[objet];
  // A write to a slot outside the object's own range is dropped.
  if (k >= 1 && k <= o.NombreValeurs) f_.Valeurs[o.PremiereValeur + k - 1] = v;
}

void ContexteFigure::PoseValidite(uint8_t objet, bool nonValide, uint16_t motif) {
  f_.Objets[objet].NonValide = nonValide ? 1 : 0;
  if (motif != 0) f_.Objets[objet].MotifNonValidite = motif;
}

VueFormule ContexteFigure::Formule(uint8_t objet, unsigned j) const {
  VueFormule v;
  const DescripteurObjet& o = f_.Objets[objet];
  if (j < 1 || j > o.NombreFormules) {
    // An unknown formula is presented as constant with null pointers, so there is no code to run.
    v.constante = true;
    return v;
  }
  const DescripteurFormule& d = f_.Formules[IndexFormule(f_, objet, int(j))];
  v.constante = d.FormuleConstante != 0;
  v.longueurCode = d.LongueurCode;
  // The view borrows pointers into the figure's pools. It must not be kept across a change to
  // them, such as AjouteFormuleObjet.
  if (d.LongueurCode) v.code = &f_.CodesFormules[d.PremierOctetCode];
  v.nombreConstantes = d.NombreConstantes;
  if (d.NombreConstantes) v.constantes = &f_.Constantes[d.PremiereConstante];
  return v;
}

Reel ContexteFigure::UniteDeLongueurObjet(uint8_t objet) const {
  return kv::UniteDeLongueurObjet(f_, objet);
}

Reel ContexteFigure::UniteParDefaut() const { return ValeurUniteParDefaut(f_); }

int AjouteFormuleObjet(Figure& f, int d, const ExpressionCompilee& e) {
  // The descriptor's old text, code and constants leave their pools first.
  RetireFormule(f, d);
  DescripteurFormule& fd = f.Formules[d];
  // The reset must follow RetireFormule, which needs the old positions, and it leaves every count
  // at zero for the early return below.
  fd = DescripteurFormule{};
  const std::string& texte = e.TexteTravail;
  fd.LongueurTexte = uint8_t(texte.size());
  if (AjouteRun(f, Reservoir::Textes, int(texte.size()), fd.PremierCaractere) != 0)
    return ErreurSaturee;
  std::copy(texte.begin(), texte.end(), f.TextesFormules + fd.PremierCaractere);
  fd.LongueurCode = e.LongueurCode;
  if (e.LongueurCode != 0) {
    if (AjouteRun(f, Reservoir::Codes, e.LongueurCode, fd.PremierOctetCode) != 0)
      return ErreurSaturee;
    std::copy(e.CodeCompile, e.CodeCompile + e.LongueurCode, f.CodesFormules + fd.PremierOctetCode);
  }
  fd.FormuleConstante = e.ResultatConstant;
  if (e.ResultatConstant) return 0;  // the caller writes the value into the object
  // Slot 12 means no constants; a last slot of 15 gives 3, for slots 13 to 15.
  fd.NombreConstantes = uint8_t(e.DernierePlaceConstante - (PremierePlaceConstante - 1));
  if (fd.NombreConstantes != 0) {
    if (AjouteRun(f, Reservoir::Constantes, fd.NombreConstantes, fd.PremiereConstante) != 0)
      return ErreurSaturee;
    std::copy(e.ValeursConstantes, e.ValeursConstantes + fd.NombreConstantes,
              f.Constantes + fd.PremiereConstante);
  }
  return 0;
}

std::string TexteExpression(Figure& f, int d, bool affichage) {
  const DescripteurFormule& fd = f.Formules[d];
  std::string t(f.TextesFormules + fd.PremierCaractere, fd.LongueurTexte);
  if (affichage) {
    std::string s;
    for (char c : t) {
      if (uint8_t(c) == FnCarre) s += "^2";
      else s += c;
    }
    t = s;
  }
  const std::span<const uint8_t> references = ReferencesFormule(std::as_const(f), d);
  // The k-th letter stands for the k-th referenced object.
  const auto objet = [&](char c) -> int {
    // "C" gives k = 2 and so needs at least three references. Other characters give 0, which means
    // no object and keeps the character as text.
    const std::size_t k = std::size_t(c - 'A');
    return c >= 'A' && c <= 'Z' && k < references.size() ? references[k] : 0;
  };
  const auto genre = [&](int i) { return i ? f.Objets[i].Genre : 0; };
  if (affichage && !references.empty()) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (i + 1 < t.size() && genre(objet(t[i])) == Genre::Point &&
          genre(objet(t[i + 1])) == Genre::Point) {
        // The letters stay in place here and become names in the next pass. The lowercase "dist"
        // cannot be mistaken for a reference letter.
        s += std::string("dist(") + t[i] + "," + t[i + 1] + ")";
        ++i;
      } else {
        s += t[i];
      }
    }
    t = s;
  }
  // Names go into a separate string, so capitals inside an inserted name are not taken for
  // references again.
  std::string corps, variables, fonctions;
  for (char c : t) {
    const int i = objet(c);
    if (!i) {
      corps += c;
      continue;
    }
    corps += NomObjet(f, i);
    if (affichage && genre(i) == TypeSuite) corps += '_';
  }
  if (!affichage) return corps;
  for (const int i : references) {
    // Numbers and sequences share one list and functions have their own; references of other
    // genres are left out of both.
    std::string& liste = genre(i) == TypeFonction ? fonctions : variables;
    if (genre(i) != TypeNombre && genre(i) != TypeSuite && genre(i) != TypeFonction) continue;
    if (!liste.empty()) liste += ',';
    liste += NomObjet(f, i);
  }
  ParentheseTermeSuite(corps);
  // With a number a and a function f, "a+f(2)" becomes a backslash, the body, byte 255 with "s:a",
  // byte 255 with "f:f", and a closing backslash. An empty list is omitted with its separator.
  std::string r = "\\" + corps;
  if (!variables.empty()) r += std::string(1, char(255)) + "s:" + variables;
  if (!fonctions.empty()) r += std::string(1, char(255)) + "f:" + fonctions;
  return r + "\\";
}

void CompileExpression(Figure& f, ExpressionCompilee& e, bool reecriture, uint16_t& erreur) {
  ContexteFigure c(f);
  // The context argument selects the overload on ContexteExpressions, so this does not call
  // itself; the wrappers below work the same way.
  CompileExpression(c, e, reecriture, erreur);
}

std::unique_ptr<ExpressionCompilee> CompileDonnee(Figure& f, const std::string& texte,
                                                  uint8_t niveau, uint8_t typeAttendu,
                                                  uint16_t& erreur) {
  ContexteFigure c(f);
  return CompileDonnee(c, texte, niveau, typeAttendu, erreur);
}

Reel CalculValeurDonnee(Figure& f, const std::string& texte, uint8_t niveau, uint16_t& erreur) {
  ContexteFigure c(f);
  return CalculValeurDonnee(c, texte, niveau, erreur);
}

void CompileEquation(Figure& f, const std::string& equation, uint8_t niveau, bool demiPlan,
                     EquationCompilee& resultat, uint16_t& erreur) {
  ContexteFigure c(f);
  CompileEquation(c, equation, niveau, demiPlan, resultat, erreur);
}

void RemplacePartiesVariables(Figure& f, std::string& texte, uint8_t& echec) {
  ContexteFigure c(f);
  RemplacePartiesVariables(c, texte, echec);
}

ResultatFormule EvalueFormule(Figure& f, int objet, unsigned j, int suite, const Reel* arguments) {
  ContexteFigure c(f);
  // Object and sequence numbers are narrowed to 8 bits, so callers must pass values from 0 to 255.
  return EvalueFormule(c, uint8_t(objet), j, uint8_t(suite), arguments);
}

Reel ValeurParametre(Figure& f, int objet, unsigned j, unsigned place) {
  ContexteFigure c(f);
  return ValeurParametre(c, uint8_t(objet), j, place);
}

void PrepareTexteDonnee(Figure& f, std::string& texte, uint16_t& erreur) {
  ContexteFigure c(f);
  PrepareTexteDonnee(c, texte, erreur);
}

void PrepareValeursTexte(Figure& f, std::string& texte) {
  ContexteFigure c(f);
  PrepareValeursTexte(c, texte);
}

void PrepareValeursTexteDialogue(Figure& f, std::string& texte) {
  ContexteFigure c(f);
  PrepareValeursTexteDialogue(c, texte);
}

}  // namespace kv
