/*
 * Evaluates numeric data given as text, derives the coefficient formulas of lines and half-planes,
 * and replaces the "val(" parts of display texts. CompileDonnee brings a single datum to the
 * compiler; CalculValeurDonnee builds on it and runs the interpreter only when no shorter way
 * gives the value, and RemplacePartiesVariables calls that in turn for an expression and for its
 * number of decimals. CompileEquation takes its own path: it compiles the relation, then the
 * difference of its sides, then three copies with coordinates substituted. Failures travel as
 * message numbers, while the shared NomErreur1 holds a text for the message.
 */
#include "core/expressions/donnees.h"

#include <algorithm>
#include <cstdlib>

#include "core/expressions/interprete.h"
#include "common/reel_texte.h"
#include "core/expressions/textes.h"

namespace kv {

namespace {

// Numbers above this are failures. 421 lies below it, so CompileEquation carries on with an object
// that is not valid.
constexpr uint16_t SeuilEchec = 516;
constexpr uint16_t ErreurCalcul = 550;

std::string SansBlancs(const std::string& t) {
  std::string s;
  for (char c : t)
    if (c != ' ') s += c;
  return s;
}

}  // namespace

std::unique_ptr<ExpressionCompilee> CompileDonnee(ContexteExpressions& figure,
                                                  const std::string& texte, uint8_t niveau,
                                                  uint8_t typeAttendu, uint16_t& erreur) {
  auto e = std::make_unique<ExpressionCompilee>();
  e->NiveauAcces = niveau;
  std::string t = texte;
  const std::size_t pv = t.find(';');
  if (pv != std::string::npos) {
    // The dummy arrays have three entries, so a longer prefix is refused before anything is
    // written. "xy;x+y" declares x and y and leaves "x+y"; a leading ";" declares none.
    if (pv > 3) {
      NomErreur1 = t.substr(0, LongueurTexteCode);
      erreur = 547;
      return nullptr;
    }
    e->NombreMuettes = uint8_t(pv);
    for (std::size_t k = 0; k < pv; ++k) {
      e->LettresMuettes[k] = uint8_t(t[k]);
      e->TypesMuettes[k] = TypeNombre;
    }
    t.erase(0, pv + 1);
  }
  // A datum longer than the compiler reads is refused, never cut.
  if (t.size() > LongueurTexteDonnee) {
    NomErreur1 = t.substr(0, LongueurTexteCode);
    erreur = 547;
    return nullptr;
  }
  e->TexteTravail = t;
  e->TypeAttendu = typeAttendu;
  // CompileExpression leaves a number above 516 alone, so one left over from the caller must be
  // cleared first.
  erreur = 0;
  CompileExpression(figure, *e, false, erreur);
  // Even 421 gives no record here, although its code is complete.
  if (erreur != 0) return nullptr;
  return e;
}

Reel CalculValeurDonnee(ContexteExpressions& figure, const std::string& texte,
                        uint8_t niveau, uint16_t& erreur) {
  erreur = 0;
  const std::string t = SansBlancs(texte);
  // A plain decimal number, as free parameters are written, is the constant
  // the compiler would read (it names the text for the messages the same
  // way): its value without compiling.
  if (!t.empty() && t.size() <= LongueurTexteDonnee && t.front() != '.' && t.back() != '.' &&
      std::all_of(t.begin(), t.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }) &&
      std::count(t.begin(), t.end(), '.') <= 1) {
    // "12.5" is read here; ".5", "5." and "1.2.3" go to the compiler, as does a number above
    // Reel::Max().
    const double d = std::strtod(t.c_str(), nullptr);
    if (d <= Reel::Max().d()) {
      NomErreur1 = t.substr(0, LongueurTexteCode);
      return Reel(d);
    }
  }
  const auto e = CompileDonnee(figure, t, niveau, TypeNombre, erreur);
  if (!e) return Reel();
  // A folded result sits in slot 13, index 0 of ValeursConstantes.
  if (e->ResultatConstant) return e->Constante(PremierePlaceConstante);
  // A value computed from an object that is not valid is stale: no success.
  for (uint8_t k = 0; k < e->NombreReferences; ++k)
    if (figure.NonValide(e->References[k])) {
      erreur = ErreurCalcul;
      return Reel();
    }
  if (e->LongueurCode == 4 && e->NombreReferences == 1)
    return figure.Valeur(e->References[0], 1);
  auto r = std::make_unique<RegistresFormule>();
  PrepareRegistres(figure, *e, *r);
  ExecuteFormule(figure, *r);
  // The result slot is read only after this test, so a failed calculation returns 0 with its
  // error.
  if (r->ErreurCalcul) {
    erreur = ErreurCalcul;
    return Reel();
  }
  return r->Places[PlaceResultat];
}

namespace {

// Main comparison operator of a coded relation, npos when none.
std::size_t PositionComparaison(const std::string& t) {
  // Reading from the right, ")" enters a level and "(" leaves it, so only operators outside
  // parentheses count: "2X+3Y=6" gives 5. The text must be coded first, because "<=" is recognised
  // as the single byte FnInfEgal.
  int profondeur = 0;
  for (std::size_t i = t.size(); i-- > 0;) {
    const uint8_t c = uint8_t(t[i]);
    if (c == ')') ++profondeur;
    else if (c == '(') --profondeur;
    else if (profondeur == 0 && (c == '<' || c == '>' || c == '=' || c == FnDifferent ||
                                 c == FnInfEgal || c == FnSupEgal))
      return i;
  }
  return std::string::npos;
}

void PrepareEquation(ExpressionCompilee& e, uint8_t niveau, uint8_t type, const std::string& t) {
  e = ExpressionCompilee();
  e.NiveauAcces = niveau;
  PoseVariablesEquation(e, type);
  e.TexteTravail = t;
}

}  // namespace

void CompileEquation(ContexteExpressions& figure, const std::string& equation, uint8_t niveau,
                     bool demiPlan, EquationCompilee& res, uint16_t& erreur) {
  if (erreur > SeuilEchec) return;
  const std::string texte = SansBlancsAuxBouts(equation);
  const uint16_t pasRelation = demiPlan ? 618 : 617;
  const auto echoue = [&](uint16_t numero, bool nommer) {
    // The text is recorded only for failures decided here; for a number handed up by a called
    // step, NomErreur1 stays as it is.
    if (nommer) NomErreur1 = texte.substr(0, LongueurTexteCode);
    erreur = numero;
  };

  // 1. The relation itself, kept for the figure text.
  ExpressionCompilee& relation = res.expressions[0];
  PrepareEquation(relation, niveau, TypeRelation, texte);
  uint16_t e1 = 0;
  CompileExpression(figure, relation, false, e1);
  if (e1 == 606) return echoue(pasRelation, true);
  if (e1 > SeuilEchec) return echoue(e1, false);
  relation.TexteTravail.erase(0, 2);
  const uint8_t op = relation.OperateurRacine;
  res.attributs = 0;
  if (!demiPlan) {
    if (op != '=') return echoue(pasRelation, true);
  } else {
    const bool ferme = op == FnInfEgal || op == FnSupEgal;
    if (!ferme && op != '<' && op != '>') return echoue(pasRelation, true);
    // "<" gives 0, "<=" gives 8, ">" gives 16 and ">=" gives 24.
    if (ferme) res.attributs |= 1u << 3;
    if (op == '>' || op == FnSupEgal) res.attributs |= 1u << 4;
  }

  // 2. The difference of the two sides, of the first degree in X and Y.
  std::string code = texte;
  CodeNomsFonctions(code);
  const std::size_t pos = PositionComparaison(code);
  if (pos == std::string::npos) return echoue(pasRelation, true);
  std::string gauche = SansBlancsAuxBouts(code.substr(0, pos));
  std::string droite = SansBlancsAuxBouts(code.substr(pos + 1));
  DecodeNomsFonctions(gauche);
  DecodeNomsFonctions(droite);
  // The parentheses carry the minus sign over the whole right side: "X=Y-1" becomes "X-(Y-1)". A
  // right side of "0" adds nothing, so "X=0" stays "X".
  const std::string difference = droite == "0" ? gauche : gauche + "-(" + droite + ")";
  ExpressionCompilee& diff = res.expressions[1];
  PrepareEquation(diff, niveau, TypeNombre, difference);
  uint16_t e2 = 0;
  {
    // Only ModeEquation changes in this copy of the current state; the guard restores the former
    // state before the coefficients are generated.
    EtatCompilateur etat = EtatExpressions();
    etat.ModeEquation = true;
    GardeEtatCompilateur garde(etat);
    CompileExpression(figure, diff, false, e2);
  }
  if (e2 == 555) e2 = 594;
  // This follows the mapping of 555 to 594, so for a half-plane both numbers end as 616.
  if (demiPlan && e2 == 594) e2 = 616;
  if (e2 > SeuilEchec) return echoue(e2, false);

  // 3. Coefficients: the difference at (1,0), (0,1) and (0,0).
  std::string base = diff.TexteTravail.substr(2);
  CodeNomsFonctions(base);
  uint16_t e3 = RecodeTexte(figure, diff, base);
  if (e3 > SeuilEchec) return echoue(e3, false);
  static const char* const Valeurs[3][2] = {{"(1)", "(0)"}, {"(0)", "(1)"}, {"(0)", "(0)"}};
  // The first pass writes into expressions[1], which is diff itself, so the later passes need a
  // copy taken before the loop.
  ExpressionCompilee modele = diff;
  for (int k = 0; k < 3; ++k) {
    ExpressionCompilee& c = res.expressions[1 + k];
    if (k > 0) c = modele;
    std::string t;
    // A and B stand for X and Y in the recoded text. For "2X+3Y=6" the three values are -4, -3 and
    // -6; subtracting the last from the first two gives the coefficients 2 and 3.
    for (char ch : base) {
      if (ch == 'A') t += Valeurs[k][0];
      else if (ch == 'B') t += Valeurs[k][1];
      else t += ch;
    }
    c.TexteTravail = t;
    c.TypeAttendu = TypeNombre;
    GenereCodeFormule(figure, c, e3);
    if (e3 > SeuilEchec) return echoue(e3, false);
    c.TexteTravail = " ";
    res.constante[k] = c.ResultatConstant != 0;
    if (res.constante[k]) res.valeurs[k] = c.Constante(PremierePlaceConstante);
  }
  erreur = std::max({e1, e2, e3}) == 421 ? 421 : 0;
}

void RemplacePartiesVariables(ContexteExpressions& figure, std::string& texte, uint8_t& echec) {
  static const std::string Debut = "val(";
  for (std::size_t p = texte.find(Debut); p != std::string::npos; p = texte.find(Debut)) {
    const std::size_t interieur = p + Debut.size();
    const PartieValeur partie = ChercheFinPartieValeur(texte, p);
    const std::size_t fin = partie.fin, virgule = partie.virgule;
    // An empty expression before the comma, or nothing after it, as in "val(x,)", ends the whole
    // replacement without setting 'echec'.
    if (virgule == interieur || (virgule != std::string::npos && virgule + 1 == fin)) return;
    int decimales = 0;
    uint16_t erreur = 0;
    if (virgule != std::string::npos) {
      const Reel d = CalculValeurDonnee(figure, texte.substr(virgule + 1, fin - virgule - 1), 1, erreur);
      // The range is tested before rounding, so 10.4 is refused although it would round to 10.
      if (erreur != 0 || d < Reel() || d > Reel(10)) {
        echec = 1;
        return;
      }
      decimales = int(Arrondi(d).d());
    }
    const std::size_t finExpression = virgule != std::string::npos ? virgule : fin;
    Reel v = CalculValeurDonnee(figure, texte.substr(interieur, finExpression - interieur), 1, erreur);
    if (erreur != 0 || Abs(v) > Reel(1e10)) {
      echec = 1;
      return;
    }
    if (Abs(v) < Tolerance10) v = Reel();
    const std::string valeur = ReelEnTexteDecimales(v, decimales);
    // The closing parenthesis is included when there is one; otherwise the part runs to the end of
    // the text. In "a=val(2,1)!" p is 2 and fin is 9, so 8 characters are replaced.
    const std::size_t longueur = (fin < texte.size() ? fin + 1 : fin) - p;
    // The text is a length-prefixed string: it may not grow past 255.
    if (texte.size() - longueur + valeur.size() > 255) {
      echec = 1;
      return;
    }
    texte.replace(p, longueur, valeur);
  }
}

}  // namespace kv
