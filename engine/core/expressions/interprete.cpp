/*
 * Evaluates compiled formulas held as byte code, working on numbered value slots. A node is a code
 * byte, a result slot and its operand slots; Execute walks the nodes in order and the final result
 * is read from slot 1. A node that calls a function or sequence re-enters EvalueFormule, which
 * runs that object's own nodes. Free expressions go through PrepareRegistres and then
 * ExecuteFormule, object parameters through ValeurParametre, which stores the result back.
 * Recurrent sequences also keep their last terms in the object's value slots between calls.
 */
#include "core/expressions/interprete.h"

#include <algorithm>
#include <span>

#include "core/figure/codes.h"
#include "core/expressions/noyau.h"
#include "core/expressions/operations.h"
#include "core/expressions/code_formule.h"

namespace kv {

namespace {

// Runs one node at 'pos' (its code); answers false when it fails. 'unite' is
// the divisor of the length codes.
bool ExecuteNoeud(ContexteExpressions& figure, const uint8_t* code, uint8_t pos, Reel* p,
                  Reel unite) {
  const uint8_t c = code[pos];
  const uint8_t res = code[pos + 1];
  const uint8_t* op = code + pos + 2;
  if (CodeNumerique(c)) {
    if (AriteCodeFormule(c) == 1) return FonctionUnaire(c, p[op[0]], p[res]);
    return OperateurBinaire(c, p[op[0]], p[op[1]], p[res]);
  }
  // Lengths are divided by the unit and products of two lengths by its square. With a unit of 2,
  // the vector (6, 8) gives 10 / 2 = 5 for code 51 and 100 / 4 = 25 for code 52.
  const auto longueur = [&](Reel v, bool carre) {
    const Reel diviseur = carre ? unite * unite : unite;
    // A null unit of length cannot measure anything.
    if (Abs(diviseur) < Tolerance10) return false;
    p[res] = v / diviseur;
    return true;
  };
  switch (c) {
    case 51: return longueur(Hypotenuse(p[op[0]], p[op[0] + 1]), false);
    case 52: return longueur(p[op[0]] * p[op[0]] + p[op[0] + 1] * p[op[0] + 1], true);
    case 71: return longueur(p[op[0]] * p[op[1]] + p[op[0] + 1] * p[op[1] + 1], true);
    case 72:
    case 73: {
      const bool egaux = p[op[0]] == p[op[1]] && p[op[0] + 1] == p[op[1] + 1];
      p[res] = Reel((egaux == (c == 72)) ? 1 : 0);
      return true;
    }
    case 74:
      return longueur(Hypotenuse(p[op[1]] - p[op[0]], p[op[1] + 1] - p[op[0] + 1]), false);
    case 101:
      p[res] = -p[op[0]];
      p[res + 1] = -p[op[0] + 1];
      return true;
    case 111:
      p[res] = p[op[0]] * p[op[1]];
      p[res + 1] = p[op[0]] * p[op[1] + 1];
      return true;
    case 112: {
      const Reel y = p[op[1]];
      if (Abs(y) < Tolerance10) return false;
      p[res] = p[op[0]] / y;
      p[res + 1] = p[op[0] + 1] / y;
      return true;
    }
    case 121:
    case 122: {
      const Reel s = c == 121 ? Reel(1) : Reel(-1);
      p[res] = p[op[0]] + s * p[op[1]];
      p[res + 1] = p[op[0] + 1] + s * p[op[1] + 1];
      return true;
    }
    case 123:
      p[res] = p[op[1]] - p[op[0]];
      p[res + 1] = p[op[1] + 1] - p[op[0] + 1];
      return true;
    default: break;
  }
  if (c >= 201 && c <= 226) {
    const std::span<const uint8_t> references = ReferencesFormule(code, pos);
    if (std::size_t(c - 200) > references.size()) return false;  // not a referenced object
    const uint8_t objet = references[c - 201];
    Reel arguments[11];
    // The cap matches the argument array, whose entry 0 stays unused. TailleNoeud steps by the
    // stored count, not the capped one, so the walk stays aligned.
    const uint8_t nb = std::min<uint8_t>(code[pos + 2], 10);
    for (uint8_t k = 0; k < nb; ++k) arguments[k + 1] = p[code[pos + 3 + k]];
    ResultatFormule r;
    // A sequence is evaluated through its formula 2 and passed as its own suite, so that its index
    // checks and term cache apply.
    if (figure.Genre(objet) == Genre::Suite) {
      r = EvalueFormule(figure, objet, 2, objet, arguments);
    } else if (figure.Formule(objet, 1).constante) {
      r.valeur1 = figure.Valeur(objet, 1);
    } else {
      r = EvalueFormule(figure, objet, 1, 0, arguments);
    }
    if (r.echec) return false;
    p[res] = r.valeur1;
  }
  return true;
}

// Must agree with the layout ExecuteNoeud reads: a binary code takes 4 bytes, a call with two
// arguments 5. An unknown code counts 2, so the walk still advances.
uint8_t TailleNoeud(const uint8_t* code, uint8_t pos) {
  const uint8_t c = code[pos];
  if (c >= 201 && c <= 226) return uint8_t(3 + code[pos + 2]);
  return uint8_t(2 + AriteCodeFormule(c));
}

// Runs every node from 'debut'; false at the first failing one.
bool Execute(ContexteExpressions& figure, const uint8_t* code, uint8_t longueur, uint8_t debut,
             Reel* places, Reel unite) {
  // pos is wider than a byte, so a step beyond 255 ends the loop instead of wrapping to the start.
  for (unsigned pos = debut; pos + 1 < longueur;) {
    if (!ExecuteNoeud(figure, code, uint8_t(pos), places, unite)) return false;
    pos += TailleNoeud(code, uint8_t(pos));
  }
  return true;
}

// Copies the current values of the referenced objects that are neither
// functions nor sequences, from slot 41 on.
void ChargeReferences(const ContexteExpressions& figure, std::span<const uint8_t> references,
                      Reel* places) {
  // Slots are packed in reference order, so a point, a number and a vector take 41-42, 43 and
  // 44-45. The operand slots in the nodes rely on this packing.
  unsigned place = PremierePlaceVariable;
  for (const uint8_t objet : references) {
    const uint8_t n = NbPlacesType(figure.Genre(objet));
    for (uint8_t i = 0; i < n; ++i) places[place++] = figure.Valeur(objet, i + 1u);
  }
}

}  // namespace

void PrepareRegistres(const ContexteExpressions& figure, const ExpressionCompilee& e,
                      RegistresFormule& r) {
  r.ArretCalcul = 0;
  r.ErreurCalcul = 0;
  r.LongueurCode = e.LongueurCode;
  std::copy(e.CodeCompile, e.CodeCompile + e.LongueurCode, r.Code);
  for (uint8_t p = PremierePlaceConstante; p <= e.DernierePlaceConstante; ++p)
    r.Places[p] = e.Constante(p);
  // The references are read from the copied code, so the copy above has to come first.
  ChargeReferences(figure, ReferencesFormule<const uint8_t>(r.Code, r.LongueurCode), r.Places);
  r.PositionDebut = uint8_t(3 + e.NombreReferences + e.NombreMuettes);
  r.Places[PlaceUnite] = figure.UniteParDefaut();
}

void ExecuteFormule(ContexteExpressions& figure, RegistresFormule& r) {
  if (r.ArretCalcul) return;
  r.ErreurCalcul = 0;
  if (!Execute(figure, r.Code, r.LongueurCode, r.PositionDebut, r.Places, r.Places[PlaceUnite]))
    r.ErreurCalcul = 1;
}

ResultatFormule EvalueFormule(ContexteExpressions& figure, uint8_t objet, unsigned j,
                              uint8_t suite, const Reel* arguments) {
  ResultatFormule resultat;
  const auto echec = [&resultat]() {
    resultat = ResultatFormule();
    resultat.echec = true;
    return resultat;
  };
  const VueFormule f = figure.Formule(objet, j);
  const uint8_t codeSuite = suite ? figure.CodeConstruction(suite) : 0;
  const bool recurrence =
      codeSuite == Code::SuiteRecurrente1 || codeSuite == Code::SuiteRecurrente2;
  const bool ordre2 = codeSuite == Code::SuiteRecurrente2;
  const auto valeur = [&](uint8_t k) { return figure.Valeur(suite, k); };

  long n = 0, premier = 0, dernier = 0;
  if (suite) {
    const Reel indice = arguments[1];
    if (indice < Reel() || indice > Reel(30000) || Arrondi(indice) != indice) return echec();
    n = long(indice.d());
    premier = long(Arrondi(valeur(SuitePremierIndice)).d());
    if (n < premier) return echec();
    const Reel indiceEchec = valeur(SuiteIndiceEchec);
    // A recurrence cannot get past a term that failed: with 7 recorded, index 9 fails at once
    // while 6 can still be computed. Zero means no failure is recorded.
    if (recurrence && indiceEchec > Reel() && Reel(double(n)) >= indiceEchec) return echec();
    dernier = long(valeur(SuiteDernierIndice).d());
    const auto donne = [&](uint8_t k) {
      resultat.valeur1 = valeur(k);
      return true;
    };
    // donne fills the result and returns true, so the first matching test ends the chain. A
    // second-order cache whose last index is 8 answers 8 and 7 without running a node.
    if ((recurrence && n == dernier && dernier >= premier && donne(SuiteDernierTerme)) ||
        (ordre2 && n == dernier - 1 && dernier > premier && donne(SuiteAvantDernierTerme)) ||
        (recurrence && n == premier && donne(SuitePremierTerme)) ||
        (ordre2 && n == premier + 1 && donne(SuiteDeuxiemeTerme)) ||
        (f.constante && donne(SuiteValeurTermeConstant)))
      return resultat;
  }
  // With no sequence, a constant formula yields default values and no failure, so ExecuteNoeud and
  // ValeurParametre read the object's value slot themselves instead of calling.
  if (f.constante || f.code == nullptr || f.longueurCode < 4) return resultat;

  const uint8_t* code = f.code;
  const std::span<const uint8_t> references = ReferencesFormule(code, f.longueurCode);
  const uint8_t type = TypeResultatFormule(code);
  const bool deuxValeurs = type == TypeVecteur || type == TypePoint;
  const std::size_t debut = DebutNoeudsFormule(code);
  if (f.longueurCode < debut + 2) {  // no node
    if (references.size() == 1) {
      resultat.valeur1 = figure.Valeur(references[0], 1);
      if (deuxValeurs) resultat.valeur2 = figure.Valeur(references[0], 2);
      return resultat;
    }
    // The clamp keeps d + 1 within the ten arguments.
    const uint8_t d = std::clamp<uint8_t>(code[OctetMuetteSeule], 1, 9);
    // Dummies 2 and 3 name the terms one and two places back, so these recurrences need no
    // iteration. Repeating the preceding term gives the last given term; repeating the one before
    // alternates, so from first index 0, term 5 is the second term.
    if (recurrence && d == 2) {
      resultat.valeur1 = valeur(ordre2 ? SuiteDeuxiemeTerme : SuitePremierTerme);
    } else if (recurrence && d == 3) {
      resultat.valeur1 = valeur(((n - premier) % 2) != 0 ? SuiteDeuxiemeTerme : SuitePremierTerme);
    } else {
      resultat.valeur1 = arguments[d];
      if (deuxValeurs) resultat.valeur2 = arguments[d + 1];
    }
    return resultat;
  }

  // Local slots let a nested call run without touching its caller's operands.
  Reel places[DernierePlaceRegistre + 1];
  for (unsigned k = 1; k <= 9; ++k) places[PremierePlaceMuette - 1 + k] = arguments[k];
  for (uint8_t k = 0; k < f.nombreConstantes; ++k)
    places[PremierePlaceConstante + k] = f.constantes[k];
  ChargeReferences(figure, references, places);
  const Reel unite = figure.UniteDeLongueurObjet(objet);

  if (!recurrence) {
    if (!Execute(figure, code, f.longueurCode, uint8_t(debut), places, unite)) return echec();
  } else {
    // The cache restarts from the first terms when an earlier term is asked
    // for (or when it holds nothing yet).
    const long depart = ordre2 ? premier + 1 : premier;
    // Past this block dernier is below n, since the given terms and a cached n have already
    // returned. In a second-order sequence from 0 with dernier 8, asking for 5 restarts at 1 and
    // computes 2 to 5; asking for 10 computes only 9 and 10.
    if (n < dernier || dernier < depart) {
      dernier = depart;
      figure.EcritValeur(suite, SuiteDernierIndice, Reel(double(depart)));
      figure.EcritValeur(suite, SuiteDernierTerme, valeur(ordre2 ? SuiteDeuxiemeTerme : SuitePremierTerme));
      if (ordre2) figure.EcritValeur(suite, SuiteAvantDernierTerme, valeur(SuitePremierTerme));
    }
    places[4] = Reel(double(dernier + 1));
    places[5] = valeur(SuiteDernierTerme);
    if (ordre2) places[6] = valeur(SuiteAvantDernierTerme);
    for (;;) {
      if (!Execute(figure, code, f.longueurCode, uint8_t(debut), places, unite)) {
        // Recording the index lets later calls at or past it fail without iterating; the cached
        // terms are not overwritten here.
        figure.EcritValeur(suite, SuiteIndiceEchec, places[4]);
        return echec();
      }
      if (places[4] == Reel(double(n))) {
        figure.EcritValeur(suite, SuiteDernierIndice, Reel(double(n)));
        figure.EcritValeur(suite, SuiteDernierTerme, places[1]);
        // Slot 5 still holds the term before n, because the shift below has not run for this pass.
        if (ordre2) figure.EcritValeur(suite, SuiteAvantDernierTerme, places[5]);
        break;
      }
      places[4] = places[4] + Reel(1);
      // Slot 6 must take slot 5 before slot 5 takes the new term.
      if (ordre2) places[6] = places[5];
      places[5] = places[1];
    }
  }
  resultat.valeur1 = places[1];
  resultat.valeur2 = places[2];
  return resultat;
}

Reel ValeurParametre(ContexteExpressions& figure, uint8_t objet, unsigned j, unsigned place) {
  const VueFormule f = figure.Formule(objet, j);
  if (f.constante) return figure.Valeur(objet, place);
  figure.PoseValidite(objet, false, 0);
  const Reel aucun[11];
  const ResultatFormule r = EvalueFormule(figure, objet, j, 0, aucun);
  if (r.echec) {
    figure.PoseValidite(objet, true, MotifCalculImpossible);
    return Reel();
  }
  figure.EcritValeur(objet, place, r.valeur1);
  // Slot 2 can hold an intermediate value when the formula has one value, so only a vector stores
  // a second one.
  if (f.code && f.longueurCode > 0 && TypeResultatFormule(f.code) == TypeVecteur)
    figure.EcritValeur(objet, place + 1, r.valeur2);
  return r.valeur1;
}

}  // namespace kv
