/*
 * Turns the text of a formula into the code bytes that evaluate it. CompileExpression first
 * rewrites the text: function names become single bytes, object names become letters, and implied
 * products and distances are spelled out. An Analyseur then splits that text recursively into
 * nodes, each writing one slot, simplifies them and emits the bytes. Letters, slots, references
 * and constants travel between the steps in the ExpressionCompilee, so the names must be replaced
 * before the text is parsed. Error numbers above SeuilEchec stop the work; the shared
 * EtatCompilateur sets the mode and the type check.
 */
#include "core/expressions/compilateur.h"

#include "core/figure/codes.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <vector>

namespace kv {

// The state is built on first use and then shared, so a change made through the returned reference
// is seen by later compilations.
EtatCompilateur& EtatExpressions() noexcept {
  static EtatCompilateur etat;
  return etat;
}

// Resets by assignment, so references already taken from EtatExpressions stay valid and see the
// fresh values.
void InitUniteExpressions() noexcept { EtatExpressions() = EtatCompilateur(); }

namespace {

// Numbers above this one are failures that stop the compilation. Lower ones, such as 421, are
// passed on to the caller while the code is still generated.
constexpr uint16_t SeuilEchec = 516;

void PoseNomErreur(const std::string& nom) {
  NomErreur1 = nom.substr(0, LongueurTexteCode);
}

struct NomFonction {
  const char* nom;
  uint8_t code;
};

// Order matters: some names contain others.
constexpr NomFonction NomsFonctions[] = {
    {"arccos", FnArcCos}, {"arcsin", FnArcSin}, {"arctan", FnArcTan},
    {"min", FnMin},       {"max", FnMax},       {"norm", FnNorm},
    {"dist", FnDist},     {"anp", FnAnp},       {"cnp", FnCnp},
    {"abs", FnAbs},       {"cos", FnCos},       {"sin", FnSin},
    {"tan", FnTan},       {"exp", FnExp},       {"int", FnInt},
    {"ln", FnLn},         {"pi", FnPi},         {"sqrt", FnSqrt},
    {"vec", FnVec},       {"et", FnEt},         {"ou", FnOu},
    {"non", FnNon},       {"<=", FnInfEgal},    {">=", FnSupEgal},
    {"<>", FnDifferent},  {"rac", FnRac},
};

bool EstLettreMajuscule(uint8_t c) { return c >= 'A' && c <= 'Z'; }
bool EstLettre(uint8_t c) { return EstLettreMajuscule(c) || (c >= 'a' && c <= 'z'); }
bool EstChiffre(uint8_t c) { return c >= '0' && c <= '9'; }
// FnMu lies apart from the range 1 to 31 and has to be tested by itself.
bool EstCodeFonction(uint8_t c) { return (c >= 1 && c <= 31) || c == FnMu; }
bool EstFonctionDeuxArguments(uint8_t c) {
  return c == FnMin || c == FnMax || c == FnAnp || c == FnCnp ||
         c == FnDist || c == FnVecPoints;
}

uint8_t Minuscule(uint8_t c) { return (c >= 'A' && c <= 'Z') ? uint8_t(c + 32) : c; }

}  // namespace

void CodeNomsFonctions(std::string& texte) {
  // The lower-case copy is edited in step with the text, so a position found in it is valid in
  // both, and the letters left in the text keep their case.
  std::string bas(texte.size(), ' ');
  std::transform(texte.begin(), texte.end(), bas.begin(),
                 [](char c) { return char(Minuscule(uint8_t(c))); });
  // With "cos" coded before "arccos", the longer name would already be broken up when its turn
  // came. After a replacement the search resumes just past the single byte put in.
  for (const NomFonction& f : NomsFonctions) {
    const std::string nom = f.nom;
    for (std::size_t p = bas.find(nom); p != std::string::npos; p = bas.find(nom, p + 1)) {
      texte.replace(p, nom.size(), 1, char(f.code));
      bas.replace(p, nom.size(), 1, char(f.code));
    }
  }
  // Later passes count and match round parentheses only, so square brackets must be gone before
  // them.
  std::replace(texte.begin(), texte.end(), '[', '(');
  std::replace(texte.begin(), texte.end(), ']', ')');
}

void DecodeNomsFonctions(std::string& texte) {
  std::string sortie;
  sortie.reserve(texte.size() + 16);
  for (char ch : texte) {
    const uint8_t c = uint8_t(ch);
    const char* nom = nullptr;
    // Both codes are spelled "vec". VerifieParentheses tells them apart again by the comma that
    // follows the first letter.
    if (c == FnVecPoints || c == FnVec) {
      nom = "vec";
    } else if (c >= 11 && c <= 29) {
      for (const NomFonction& f : NomsFonctions)
        if (f.code == c) nom = f.nom;
    } else {
      switch (c) {
        case FnPi: nom = "pi"; break;
        // The blanks keep the word apart from its neighbours when the text is shown;
        // CompileExpression removes them again when it reads the text back.
        case FnEt: nom = " et "; break;
        case FnOu: nom = " ou "; break;
        case FnNon: nom = " non "; break;
        case FnInfEgal: nom = "<="; break;
        case FnSupEgal: nom = ">="; break;
        case FnDifferent: nom = "<>"; break;
        default: break;
      }
    }
    if (nom) sortie += nom;
    else sortie += ch;
  }
  texte = sortie;
}

namespace {

// Operand of the expression being parsed: its slot and type, the main
// operator that produced it (0 for a parenthesised text) and, for a
// comparison, the slot of its right-hand operand (chained comparisons).
struct Operande {
  uint8_t place = 0;
  uint8_t type = 0;
  uint8_t op = 0;
  uint8_t placeDroite = 0;
};

// One operation of the formula: its code, the first slot and the type of its result, and the slots
// of its nb operands. Operands are computed by earlier nodes or are variables or constants.
struct Noeud {
  uint8_t code = 0;
  uint8_t place = 0;
  uint8_t type = 0;
  uint8_t nb = 0;
  uint8_t ops[10] = {};

  // The result slot is left out on purpose: two nodes doing the same operation on the same
  // operands are equal, which lets FusionneNoeuds keep just one.
  bool operator==(const Noeud& n) const {
    return code == n.code && type == n.type && nb == n.nb &&
           std::equal(ops, ops + nb, n.ops);
  }
};

bool EstPlaceConstante(uint8_t p) {
  return p >= PremierePlaceConstante && p <= DernierePlaceConstanteMax;
}

// Compiles a single text. The parsing methods return false at the first failure, with the number
// left in erreur_, and on success describe the result in an Operande. The later passes work on
// noeuds_ and placeResultat_ and rely on the nodes being in computing order.
class Analyseur {
 public:
  Analyseur(ContexteExpressions& figure, ExpressionCompilee& e)
      : figure_(figure), e_(e), etat_(EtatExpressions()) {}

  uint16_t Genere();

 private:
  // Sets the error (the first failure wins) and answers false.
  bool Echec(uint16_t numero) {
    if (erreur_ <= SeuilEchec) erreur_ = numero;
    return false;
  }

  bool Analyse(const std::string& texte, Operande& r);
  bool AnalyseBinaire(const std::string& texte, std::size_t pos, Operande& r);
  bool AnalyseUnaire(uint8_t op, const std::string& reste, Operande& r);
  bool AnalyseApplication(const std::string& texte, Operande& r);
  bool AnalyseNombre(const std::string& texte, Operande& r);
  bool Puissance(const Operande& base, const Operande& exposant, Operande& r);

  bool AjouteConstante(Reel v, uint8_t limite, uint8_t& place);
  bool AjouteNoeud(uint8_t code, uint8_t type, std::initializer_list<uint8_t> ops,
                   uint8_t& place);
  bool ValeurConstante(uint8_t place, Reel& v) const;
  // Outside equation mode no slot counts as dependent, so the tests that raise 594 have no effect
  // there.
  bool Dependant(uint8_t place) const { return etat_.ModeEquation && dependants_[place]; }

  void RetireNoeudsInutiles();
  void FusionneNoeuds();
  bool PlieConstantes();
  void RetireConstantesInutiles();
  bool Emet();
  void RemplaceUtilisations(uint8_t ancienne, uint8_t nouvelle, std::size_t depuis);

  ContexteExpressions& figure_;
  ExpressionCompilee& e_;
  const EtatCompilateur& etat_;
  uint16_t erreur_ = 0;
  std::vector<Noeud> noeuds_;
  // Intermediate slots begin just above the variable range, so a result cannot overwrite a
  // variable.
  uint8_t dernierePlaceIntermediaire_ = DernierePlaceVariableMax;
  std::bitset<256> dependants_;
  uint8_t placeResultat_ = 0;
};

// Position of the matching ")" of the "(" at 'ouvrante', npos when none.
std::size_t Fermante(const std::string& t, std::size_t ouvrante) {
  // In "(a)(b)" the parenthesis at 0 closes at 2 and not at the end, which is how callers refuse
  // two groups where one enclosing pair is required.
  int profondeur = 0;
  for (std::size_t i = ouvrante; i < t.size(); ++i) {
    if (t[i] == '(') ++profondeur;
    else if (t[i] == ')' && --profondeur == 0) return i;
  }
  return std::string::npos;
}

// Rightmost operator of the set at depth 0, npos when none.
std::size_t OperateurADroite(const std::string& t, const char* ensemble, std::size_t n) {
  int profondeur = 0;
  // Splitting at the rightmost operator groups equal ranks from the left: "a-b-c" is cut into
  // "a-b" and "c". Read backwards, ")" opens a level and "(" closes it.
  for (std::size_t i = t.size(); i-- > 0;) {
    const char c = t[i];
    if (c == ')') ++profondeur;
    else if (c == '(') --profondeur;
    else if (profondeur == 0 && std::find(ensemble, ensemble + n, c) != ensemble + n)
      return i;
  }
  return std::string::npos;
}

// Finds the first comma outside parentheses, so the arguments of a nested call are not split: in
// "f(a,b),c" it gives 6, not 3.
std::size_t VirguleNiveauZero(const std::string& t) {
  int profondeur = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '(') ++profondeur;
    else if (t[i] == ')') --profondeur;
    else if (t[i] == ',' && profondeur == 0) return i;
  }
  return std::string::npos;
}

// The classes run from the loosest binding to the tightest, and Analyse tries them in this order.
// Moving an operator to another class changes how existing formulas are read.
const char ClasseLogique[] = {char(FnEt), char(FnOu)};
const char ClasseComparaison[] = {'<', '=', '>', char(FnDifferent), char(FnSupEgal),
                                  char(FnInfEgal)};
const char ClasseSomme[] = {'+', '-'};
const char ClasseProduit[] = {'*', '/'};
const char ClasseScalaire[] = {'&'};
const char ClassePuissance[] = {'^'};

// Chains are built only between comparisons of the same direction. "=" and "<>" belong to neither
// group, so "a=b=c" is not a chain and fails on its types.
bool Inferieur(uint8_t op) { return op == '<' || op == FnInfEgal; }
bool Superieur(uint8_t op) { return op == '>' || op == FnSupEgal; }

// Type rules of the binary operators: result type and code, false when the
// operand types do not fit.
bool RegleTypes(uint8_t op, uint8_t g, uint8_t d, uint8_t& type, uint8_t& code) {
  const bool nn = g == TypeNombre && d == TypeNombre;
  const bool vv = g == TypeVecteur && d == TypeVecteur;
  switch (op) {
    case '+':
    case '-':
      if (!nn && !vv) return false;
      type = g;
      break;
    case '*':
      // The number must come first: a vector multiplied on its right by a number is refused, while
      // division takes the vector on the left.
      if (!nn && !(g == TypeNombre && d == TypeVecteur)) return false;
      type = d;
      break;
    case '/':
      if (!nn && !(g == TypeVecteur && d == TypeNombre)) return false;
      type = g;
      break;
    case '&':
      if (!vv) return false;
      type = TypeNombre;
      break;
    case '^':
      // A vector base passes here with a numeric exponent; Puissance then refuses it unless the
      // exponent is 2.
      if ((g != TypeNombre && g != TypeVecteur) || d != TypeNombre) return false;
      type = TypeNombre;
      break;
    case '=':
    case FnDifferent:
      if (!nn && !vv) return false;
      type = TypeRelation;
      break;
    case '<':
    case '>':
    case FnInfEgal:
    case FnSupEgal:
      if (!nn) return false;
      type = TypeRelation;
      break;
    case FnEt:
    case FnOu:
      if (g != TypeRelation || d != TypeRelation) return false;
      type = TypeRelation;
      break;
    default: return false;
  }
  code = CodeOperation(op, g, type);
  return true;
}

}  // namespace

std::string SansBlancsAuxBouts(const std::string& t) {
  const std::size_t debut = t.find_first_not_of(' ');
  // A text made of blanks gives an empty string, which Analyse reports as 547.
  if (debut == std::string::npos) return std::string();
  return t.substr(debut, t.find_last_not_of(' ') - debut + 1);
}

// Returns the slot of v, adding it when no equal value is stored. Sharing slots also helps
// FusionneNoeuds: the two nodes of "2*x" written twice have the same operands and so compare
// equal. 'limite' is the last slot this caller may fill.
bool Analyseur::AjouteConstante(Reel v, uint8_t limite, uint8_t& place) {
  for (uint8_t p = PremierePlaceConstante; p <= e_.DernierePlaceConstante; ++p)
    if (e_.Constante(p) == v) {
      place = p;
      return true;
    }
  if (e_.DernierePlaceConstante + 1 > limite) return Echec(549);
  place = ++e_.DernierePlaceConstante;
  e_.ValeursConstantes[place - PremierePlaceConstante] = v;
  return true;
}

bool Analyseur::AjouteNoeud(uint8_t code, uint8_t type, std::initializer_list<uint8_t> ops,
                            uint8_t& place) {
  // A result takes as many slots as its type needs, and at least one even if NbPlacesType gives 0.
  // The next node starts after them, so a vector's components are not overwritten.
  const uint8_t largeur = std::max<uint8_t>(1, NbPlacesType(type));
  // Both limits are tested before anything changes, so a refused node leaves the list and the slot
  // counter as they were.
  if (noeuds_.size() >= std::size_t(NombreNoeudsMax) ||
      dernierePlaceIntermediaire_ + largeur > DernierePlaceRegistre)
    return Echec(547);
  Noeud n;
  n.code = code;
  n.type = type;
  n.place = uint8_t(dernierePlaceIntermediaire_ + 1);
  n.nb = uint8_t(ops.size());
  std::copy(ops.begin(), ops.end(), n.ops);
  dernierePlaceIntermediaire_ = uint8_t(dernierePlaceIntermediaire_ + largeur);
  noeuds_.push_back(n);
  place = n.place;
  return true;
}

// Value of a slot when it holds a constant or the result of numeric
// operations on constants only.
bool Analyseur::ValeurConstante(uint8_t place, Reel& v) const {
  if (EstPlaceConstante(place)) {
    // A slot of the constant range that has not been filled yet holds no value.
    if (place > e_.DernierePlaceConstante) return false;
    v = e_.Constante(place);
    return true;
  }
  // Folding has not run yet during parsing, so a computed constant is still a node: for "x^(3-1)"
  // the exponent's slot leads to a subtraction of 3 and 1, which gives 2. The recursion ends
  // because operands come from earlier nodes.
  for (const Noeud& n : noeuds_) {
    if (n.place != place) continue;
    if (!CodeNumerique(n.code)) return false;
    Reel a, b;
    if (!ValeurConstante(n.ops[0], a)) return false;
    if (n.nb == 2) {
      if (!ValeurConstante(n.ops[1], b)) return false;
      return OperateurBinaire(n.code, a, b, v);
    }
    return FonctionUnaire(n.code, a, v);
  }
  return false;
}

// Cuts the text at its loosest operator outside parentheses and parses both sides the same way, so
// precedence comes from the order of the tests below. "1+2*x" is cut at "+", then "2*x" at "*".
// Postfix signs, applications, parentheses, letters and numbers are tried once no operator is
// left.
bool Analyseur::Analyse(const std::string& brut, Operande& r) {
  const std::string t = SansBlancsAuxBouts(brut);
  if (t.empty()) return Echec(547);
  std::size_t pos;
  // The commas of two-argument functions are inside parentheses and are consumed by
  // AnalyseApplication, so one found here separates nothing.
  if (VirguleNiveauZero(t) != std::string::npos) return Echec(578);
  if ((pos = OperateurADroite(t, ClasseLogique, 2)) != std::string::npos)
    return AnalyseBinaire(t, pos, r);
  // Tested between the logical operators and the comparisons: "non a=b et c=d" is cut at "et"
  // first, and "non" then applies to the whole of "a=b".
  if (uint8_t(t[0]) == FnNon) return AnalyseUnaire(FnNon, t.substr(1), r);
  if ((pos = OperateurADroite(t, ClasseComparaison, 6)) != std::string::npos)
    return AnalyseBinaire(t, pos, r);
  if ((pos = OperateurADroite(t, ClasseSomme, 2)) != std::string::npos) {
    // The rightmost sign is the first character, so it applies to all that follows: "-a*b" is the
    // opposite of "a*b". In "2*-a" the sign is taken as a subtraction whose left side "2*" is
    // incomplete, hence 547; "2*(-a)" is accepted.
    if (pos == 0) {
      if (t.size() == 1) return Echec(547);
      return AnalyseUnaire(uint8_t(t[0]), t.substr(1), r);
    }
    return AnalyseBinaire(t, pos, r);
  }
  if ((pos = OperateurADroite(t, ClasseProduit, 2)) != std::string::npos)
    return AnalyseBinaire(t, pos, r);
  // The scalar product binds tighter than "*", so a number times "u&v" multiplies the product's
  // result.
  if ((pos = OperateurADroite(t, ClasseScalaire, 1)) != std::string::npos)
    return AnalyseBinaire(t, pos, r);
  if ((pos = OperateurADroite(t, ClassePuissance, 1)) != std::string::npos)
    return AnalyseBinaire(t, pos, r);

  const uint8_t premier = uint8_t(t[0]), dernier = uint8_t(t.back());
  // Postfix signs bind tighter than "^": "x^3!" raises x to the factorial of 3. A lone "!" skips
  // this branch and is refused as a number.
  if (t.size() > 1 && (dernier == '!' || dernier == FnCarre))
    return AnalyseUnaire(dernier, t.substr(0, t.size() - 1), r);
  if (EstCodeFonction(premier)) return AnalyseApplication(t, r);
  if (premier == '(') {
    // Fewer than three characters means "()" with nothing inside; the other test refuses a group
    // followed by more text.
    if (t.size() < 3 || Fermante(t, 0) != t.size() - 1) return Echec(547);
    if (!Analyse(t.substr(1, t.size() - 2), r)) return false;
    // Forgetting the operator makes the parentheses count: "(a/b)/c" passes where "a/b/c" gives
    // 572, and "(0<x)<1" is not taken for a chain.
    r.op = 0;
    return true;
  }
  if (EstLettreMajuscule(premier)) {
    const uint8_t type = e_.TypeLettre[premier - 'A'];
    // A function or sequence letter has no value by itself and must be followed by its argument.
    // Other letters must be the whole text here, since products have been written out with "*".
    if (type == TypeFonction || type == TypeSuite) return AnalyseApplication(t, r);
    if (t.size() != 1) return Echec(547);
    r = Operande{e_.PlaceLettre[premier - 'A'], type, 0, 0};
    return true;
  }
  if (premier == FnPi && t.size() == 1) {
    r = Operande{0, TypeNombre, 0, 0};
    return AjouteConstante(Pi, DernierePlaceConstanteTexte, r.place);
  }
  return AnalyseNombre(t, r);
}

bool Analyseur::AnalyseNombre(const std::string& t, Operande& r) {
  // A digit is required on both sides of the point, so ".5" and "5." are refused.
  if (t.front() == '.' || t.back() == '.') return Echec(547);
  int points = 0;
  for (char c : t) {
    if (c == '.') ++points;
    else if (!EstChiffre(uint8_t(c))) return Echec(547);
  }
  if (points > 1) return Echec(547);
  const double d = std::strtod(t.c_str(), nullptr);
  // A literal beyond the range of the format is refused, not saturated.
  if (!(d <= Reel::Max().d())) return Echec(547);
  r = Operande{0, TypeNombre, 0, 0};
  return AjouteConstante(Reel(d), DernierePlaceConstanteTexte, r.place);
}

bool Analyseur::AnalyseUnaire(uint8_t op, const std::string& reste, Operande& r) {
  Operande a;
  if (!Analyse(reste, a)) return false;
  uint8_t code = 0, type = a.type;
  switch (op) {
    case '+':
    case '-':
      if (a.type != TypeNombre && a.type != TypeVecteur) return Echec(547);
      // Unary plus adds no node: the operand's slot and type pass through unchanged.
      if (op == '+') {
        r = a;
        r.op = '+';
        return true;
      }
      // The opposite has one code for numbers and another for vectors.
      code = a.type == TypeNombre ? 1 : 101;
      break;
    case '!':
      if (a.type != TypeNombre) return Echec(547);
      code = 5;
      break;
    case FnCarre:
      if (a.type != TypeNombre && a.type != TypeVecteur) return Echec(547);
      code = a.type == TypeNombre ? 3 : 52;
      // Squaring a vector measures its length. The flag tells the caller so, as it does for
      // "norm", "dist" and "&".
      if (code == 52) e_.MesureUneLongueur = 1;
      type = TypeNombre;
      break;
    default:  // "non"
      if (a.type != TypeNombre && a.type != TypeRelation) return Echec(547);
      code = 6;
      break;
  }
  // Of the operations that reach this line, only the opposite keeps a formula affine in the
  // dependent slots.
  if (Dependant(a.place) && op != '-') return Echec(594);
  r = Operande{0, type, op, 0};
  if (!AjouteNoeud(code, type, {a.place}, r.place)) return false;
  if (Dependant(a.place)) dependants_[r.place] = true;
  return true;
}

bool Analyseur::AnalyseApplication(const std::string& t, Operande& r) {
  const uint8_t f = uint8_t(t[0]);
  const bool lettre = EstLettreMajuscule(f);
  // Coded, the shortest application is four bytes: function, "(", one character, ")". The "(" must
  // close on the last byte, so "f(a)b" is refused.
  if (t.size() < 4 || t[1] != '(' || Fermante(t, 1) != t.size() - 1)
    return Echec(lettre || !EstFonctionDeuxArguments(f) ? 564 : 547);
  const std::string interieur = t.substr(2, t.size() - 3);

  if (!lettre && EstFonctionDeuxArguments(f)) {
    const std::size_t v = VirguleNiveauZero(interieur);
    if (v == std::string::npos) return Echec(577);
    Operande a, b;
    // The cut is at the first comma, so with three arguments the right part still holds one and
    // Analyse answers 578.
    if (!Analyse(interieur.substr(0, v), a) || !Analyse(interieur.substr(v + 1), b)) return false;
    // These two take points and the other two-argument functions take numbers; a mixed pair is
    // refused either way.
    const bool points = f == FnDist || f == FnVecPoints;
    const uint8_t attendu = points ? TypePoint : TypeNombre;
    if (a.type != attendu || b.type != attendu) return Echec(547);
    if (Dependant(a.place) || Dependant(b.place)) return Echec(594);
    if (f == FnDist) e_.MesureUneLongueur = 1;
    const uint8_t type = f == FnVecPoints ? TypeVecteur : TypeNombre;
    r = Operande{0, type, f, 0};
    return AjouteNoeud(CodeOperation(f, a.type, type), type, {a.place, b.place}, r.place);
  }

  Operande a;
  if (!Analyse(interieur, a)) return false;
  // No node is added: the slot holding the relation is read directly as a number.
  if (f == FnMu) {
    if (a.type != TypeRelation) return Echec(575);
    r = Operande{a.place, TypeNombre, f, 0};
    return true;
  }
  if (a.type == TypeRelation) return Echec(574);
  // Here "vec" only marks a single vector letter, so the result is that letter's own slot. The
  // form with two points has another code and was handled above.
  if (f == FnVec) {
    if (interieur.size() != 1 || a.type != TypeVecteur) return Echec(576);
    r = Operande{a.place, TypeVecteur, f, 0};
    return true;
  }
  // A function of a dependent value would no longer be affine, whichever function it is.
  if (Dependant(a.place)) return Echec(594);
  if (f == FnNorm) {
    if (a.type != TypeVecteur) return Echec(547);
    e_.MesureUneLongueur = 1;
    r = Operande{0, TypeNombre, f, 0};
    return AjouteNoeud(51, TypeNombre, {a.place}, r.place);
  }
  if (a.type != TypeNombre) return Echec(547);
  uint8_t code;
  if (lettre) {
    // Among the referenced objects; a dummy sequence (declared only to show a
    // datum as a formula) keeps its letter's rank.
    const int indice = (f - 'A') - e_.NombreMuettes;
    // With one dummy variable, letter C has rank 2, hence index 1 and code 202. The index counts
    // the objects only, the dummies being first among the letters.
    code = uint8_t(201 + (indice >= 0 ? indice : f - 'A'));
  } else {
    code = CodeOperation(f, TypeNombre, TypeNombre);
  }
  r = Operande{0, TypeNombre, f, 0};
  return AjouteNoeud(code, TypeNombre, {a.place}, r.place);
}

bool Analyseur::Puissance(const Operande& base, const Operande& exposant, Operande& r) {
  Reel c;
  const bool constant = ValeurConstante(exposant.place, c);
  long k = 0;
  // Only exponents strictly between -10 and 10 and within Tolerance10 of a whole number count as
  // whole: 9 leads to code 41 and 10 to code 42.
  const bool entier = constant && Abs(c) < Reel(10) &&
                      Abs(c - Arrondi(c)) < Tolerance10;
  if (entier) k = long(Arrondi(c).d());
  r = Operande{0, TypeNombre, '^', 0};
  if (base.type == TypeVecteur) {
    if (!entier || k != 2) return Echec(547);
    e_.MesureUneLongueur = 1;
    return AjouteNoeud(52, TypeNombre, {base.place}, r.place);
  }
  // Exponents 2, 3 and -1 have codes with a single operand. The exponent's own slot or nodes are
  // then unused, and the cleaning passes drop them.
  if (entier && k == 2) return AjouteNoeud(3, TypeNombre, {base.place}, r.place);
  if (entier && k == 3) return AjouteNoeud(4, TypeNombre, {base.place}, r.place);
  if (entier && k == -1) return AjouteNoeud(2, TypeNombre, {base.place}, r.place);
  return AjouteNoeud(entier ? 41 : 42, TypeNombre, {base.place, exposant.place}, r.place);
}

bool Analyseur::AnalyseBinaire(const std::string& t, std::size_t pos, Operande& r) {
  const uint8_t op = uint8_t(t[pos]);
  // An operator at either end of the text lacks an operand.
  if (pos == 0 || pos + 1 == t.size()) return Echec(547);
  Operande g, d;
  if (!Analyse(t.substr(0, pos), g) || !Analyse(t.substr(pos + 1), d)) return false;

  // Chained comparisons: 0<x<1 is (0<x) et (x<1).
  if ((Inferieur(op) && Inferieur(g.op)) || (Superieur(op) && Superieur(g.op))) {
    if (d.type != TypeNombre) return Echec(570);
    // The middle value is the right operand of the left comparison, kept in placeDroite, so its
    // slot is reused and the value is not computed twice.
    if (Dependant(g.placeDroite) || Dependant(d.place)) return Echec(594);
    uint8_t comparaison;
    if (!AjouteNoeud(CodeOperation(op, TypeNombre, TypeRelation), TypeRelation,
                     {g.placeDroite, d.place}, comparaison))
      return false;
    // The right operand is passed on so that the chain can go on: "0<x<y<1" next compares y with
    // 1.
    r = Operande{0, TypeRelation, op, d.place};
    return AjouteNoeud(47, TypeRelation, {g.place, comparaison}, r.place);
  }

  uint8_t type, code;
  if (!RegleTypes(op, g.type, d.type, type, code)) return Echec(570);
  if (op == '&') e_.MesureUneLongueur = 1;
  // After a division, "*" or "/" would be ambiguous, as would a second "^", so each gets its own
  // error number asking for parentheses. "a*b/c" is accepted because its left operator is "*".
  if (op == '*' && g.op == '/') return Echec(571);
  if (op == '/' && g.op == '/') return Echec(572);
  if (op == '^' && g.op == '^') return Echec(573);

  const bool dg = Dependant(g.place), dd = Dependant(d.place);
  if (dg || dd) {
    // Keeps the formula affine in the dependent slots: sums and differences, a product with at
    // most one dependent factor, and a division whose divisor is not dependent.
    const bool admis = op == '+' || op == '-' || (op == '*' && !(dg && dd)) || (op == '/' && !dd);
    if (!admis) return Echec(594);
  }
  if (op == '^') {
    if (!Puissance(g, d, r)) return false;
  } else {
    r = Operande{0, type, op, d.place};
    if (!AjouteNoeud(code, type, {g.place, d.place}, r.place)) return false;
  }
  if (dg || dd) dependants_[r.place] = true;
  return true;
}

// Redirects the uses of a slot that is going away, the formula's result included. Nodes before
// 'depuis' precede the one that wrote the slot and cannot use it.
void Analyseur::RemplaceUtilisations(uint8_t ancienne, uint8_t nouvelle, std::size_t depuis) {
  for (std::size_t i = depuis; i < noeuds_.size(); ++i)
    for (uint8_t k = 0; k < noeuds_[i].nb; ++k)
      if (noeuds_[i].ops[k] == ancienne) noeuds_[i].ops[k] = nouvelle;
  if (placeResultat_ == ancienne) placeResultat_ = nouvelle;
}

// Drops the nodes whose result nothing uses (an exponent folded into the
// code of a power, for instance).
void Analyseur::RetireNoeudsInutiles() {
  std::bitset<256> utiles;
  utiles[placeResultat_] = true;
  std::vector<Noeud> gardes;
  // Going backwards, the users of a node are met before the node itself, so one pass settles which
  // slots are needed. The kept nodes are then put back in computing order.
  for (std::size_t i = noeuds_.size(); i-- > 0;) {
    const Noeud& n = noeuds_[i];
    if (!utiles[n.place]) continue;
    for (uint8_t k = 0; k < n.nb; ++k) utiles[n.ops[k]] = true;
    gardes.push_back(n);
  }
  std::reverse(gardes.begin(), gardes.end());
  noeuds_ = gardes;
}

void Analyseur::FusionneNoeuds() {
  // The last node computes the result and is kept in place.
  for (std::size_t j = 1; j + 1 < noeuds_.size(); ++j) {
    // Earlier merges have already renamed the operands of the nodes that follow, so once the two
    // "a+b" of "(a+b)*c" are one, the products can merge as well.
    for (std::size_t i = 0; i < j; ++i) {
      if (!(noeuds_[i] == noeuds_[j])) continue;
      const uint8_t ancienne = noeuds_[j].place, nouvelle = noeuds_[i].place;
      noeuds_.erase(noeuds_.begin() + std::ptrdiff_t(j));
      RemplaceUtilisations(ancienne, nouvelle, j);
      // The next node has moved to index j; stepping back makes the loop examine it rather than
      // skip it.
      --j;
      break;
    }
  }
}

void Analyseur::RetireConstantesInutiles() {
  std::bitset<256> utilisees;
  for (const Noeud& n : noeuds_)
    for (uint8_t k = 0; k < n.nb; ++k) utilisees[n.ops[k]] = true;
  utilisees[placeResultat_] = true;
  // Only entries of used slots are filled, and only those are read: the operands and the result
  // were marked above.
  uint8_t nouvelle[256];
  uint8_t derniere = PremierePlaceConstante - 1;
  for (uint8_t p = PremierePlaceConstante; p <= e_.DernierePlaceConstante; ++p) {
    if (!utilisees[p]) continue;
    ++derniere;
    nouvelle[p] = derniere;
    // Values move down or stay, since the new slot is at most the old one, so none is overwritten
    // before it has been read. With the first and third slots used, the third value moves to the
    // second.
    e_.ValeursConstantes[derniere - PremierePlaceConstante] = e_.Constante(p);
  }
  for (Noeud& n : noeuds_)
    for (uint8_t k = 0; k < n.nb; ++k)
      if (EstPlaceConstante(n.ops[k])) n.ops[k] = nouvelle[n.ops[k]];
  if (EstPlaceConstante(placeResultat_)) placeResultat_ = nouvelle[placeResultat_];
  e_.DernierePlaceConstante = derniere;
}

// Replaces operations on constants by their value. One forward pass is enough, because operands
// precede their users: in "2*3+4" the product becomes 6 before the sum is examined, which then
// gives 10.
bool Analyseur::PlieConstantes() {
  for (std::size_t i = 0; i < noeuds_.size();) {
    // A copy, because the node is erased below while its slot is still needed.
    const Noeud n = noeuds_[i];
    bool constants = CodeNumerique(n.code);
    for (uint8_t k = 0; constants && k < n.nb; ++k) constants = EstPlaceConstante(n.ops[k]);
    if (!constants) {
      ++i;
      continue;
    }
    Reel v;
    const bool reussi = n.nb == 2
        ? OperateurBinaire(n.code, e_.Constante(n.ops[0]), e_.Constante(n.ops[1]), v)
        : FonctionUnaire(n.code, e_.Constante(n.ops[0]), v);
    if (!reussi) return Echec(550);
    // The whole formula is a number: it goes to the first constant slot, where Genere recognises a
    // constant result.
    if (noeuds_.size() == 1) {
      noeuds_.clear();
      e_.ValeursConstantes[0] = v;
      e_.DernierePlaceConstante = PremierePlaceConstante;
      placeResultat_ = PremierePlaceConstante;
      return true;
    }
    // The folded value needs a free slot before those of its operands are released.
    if (e_.DernierePlaceConstante + 1 > DernierePlaceConstanteMax) return Echec(549);
    const uint8_t place = ++e_.DernierePlaceConstante;
    e_.ValeursConstantes[place - PremierePlaceConstante] = v;
    noeuds_.erase(noeuds_.begin() + std::ptrdiff_t(i));
    RemplaceUtilisations(n.place, place, i);
    // Compacting after each fold frees the operands' slots for the next one. The index i stays put
    // because the next node has moved there.
    RetireConstantesInutiles();
  }
  return true;
}

// Writes the result type, the two counts, the references, the dummies' types and then the nodes.
// Relies on the last node being the one that computes the result.
bool Analyseur::Emet() {
  uint8_t* c = e_.CodeCompile;
  std::size_t l = 0;
  const auto ajoute = [&](uint8_t b) {
    // Bytes past the end are counted but not written; the length test at the end then refuses the
    // formula.
    if (l < sizeof(e_.CodeCompile)) c[l] = b;
    ++l;
  };
  ajoute(e_.TypeAttendu);
  ajoute(e_.NombreReferences);
  ajoute(e_.NombreMuettes);
  for (uint8_t k = 0; k < e_.NombreReferences; ++k) ajoute(e_.References[k]);
  if (noeuds_.empty()) {
    // A single object or a single dummy variable: 4 bytes, no node.
    uint8_t lettre = 0;
    while (lettre < 26 && e_.PlaceLettre[lettre] != placeResultat_) ++lettre;
    // Slot 0 is given to letters whose type takes no slot, so finding it identifies no value.
    if (lettre == 26 || placeResultat_ == 0) return Echec(547);
    // The fourth byte is the dummy's rank counted from 1. For an object it is the reference
    // already written, hence the need for exactly one.
    if (lettre < e_.NombreMuettes) {
      if (e_.NombreReferences != 0) return Echec(547);
      ajoute(uint8_t(lettre + 1));
    } else if (e_.NombreReferences != 1) {
      return Echec(547);
    }
  } else {
    for (uint8_t k = 0; k < e_.NombreMuettes; ++k) ajoute(e_.TypesMuettes[k]);
    // Intermediate slots renumbered in node order, the last node writing slot 1.
    uint8_t nouvelle[256];
    // The table starts as the identity, so variables and constants keep their slots and only
    // intermediate results change.
    for (int p = 0; p < 256; ++p) nouvelle[p] = uint8_t(p);
    uint8_t suivante = DernierePlaceVariableMax + 1;
    for (std::size_t i = 0; i < noeuds_.size(); ++i) {
      Noeud& n = noeuds_[i];
      // Operands are renamed before the node's own slot is recorded; the nodes that compute them
      // have already been through the loop.
      for (uint8_t k = 0; k < n.nb; ++k) n.ops[k] = nouvelle[n.ops[k]];
      if (i + 1 == noeuds_.size()) {
        n.place = PlaceResultat;
      } else {
        nouvelle[n.place] = suivante;
        n.place = suivante;
        suivante = uint8_t(suivante + std::max<uint8_t>(1, NbPlacesType(n.type)));
      }
      ajoute(n.code);
      ajoute(n.place);
      // Only applications of a function or sequence letter carry their operand count.
      if (n.code >= 201 && n.code <= 226) ajoute(n.nb);
      for (uint8_t k = 0; k < n.nb; ++k) ajoute(n.ops[k]);
    }
  }
  if (l > sizeof(e_.CodeCompile)) return Echec(547);
  e_.LongueurCode = uint8_t(l);
  return true;
}

// Runs the passes in an order they depend on: unused nodes go first, so that the last one left
// computes the result, as merging and emitting expect. Folding can leave unused constants, so
// these are compacted before the code is written.
uint16_t Analyseur::Genere() {
  e_.MesureUneLongueur = 0;
  e_.DernierePlaceConstante = PremierePlaceConstante - 1;
  e_.LongueurCode = 0;
  e_.ResultatConstant = 0;
  // In equation mode the first two dummy slots are the ones in which the formula must stay affine.
  if (etat_.ModeEquation) {
    dependants_[PremierePlaceMuette] = true;
    dependants_[PremierePlaceMuette + 1] = true;
  }
  // A text longer than the parser reads is refused rather than cut.
  if (e_.TexteTravail.size() > LongueurTexteCode) return Echec(547), erreur_;
  Operande r;
  if (!Analyse(e_.TexteTravail, r)) return erreur_;
  e_.OperateurRacine = r.op;
  if (etat_.VerificationTypeAttendu && r.type != e_.TypeAttendu) {
    if (e_.TypeAttendu == TypeNombre) return Echec(555), erreur_;
    if (e_.TypeAttendu == TypeVecteur) return Echec(554), erreur_;
    if (e_.TypeAttendu == TypeRelation) return Echec(606), erreur_;
  }
  // From here on this field holds the type found, which Emet writes as the first byte, even when
  // no check was asked.
  e_.TypeAttendu = r.type;
  placeResultat_ = r.place;
  RetireNoeudsInutiles();
  FusionneNoeuds();
  if (!PlieConstantes()) return erreur_;
  RetireConstantesInutiles();
  e_.ResultatConstant =
      noeuds_.empty() && e_.DernierePlaceConstante == PremierePlaceConstante &&
      placeResultat_ == PremierePlaceConstante;
  // A constant has no code: LongueurCode stays 0 and the caller finds the value in the first
  // constant slot.
  if (e_.ResultatConstant) return erreur_;
  Emet();
  return erreur_;
}

// Does nothing when an earlier failure is pending. A lower number already in 'erreur' is kept
// unless this step reports something.
void GenereCodeFormule(ContexteExpressions& figure, ExpressionCompilee& e, uint16_t& erreur) {
  if (erreur > SeuilEchec) return;
  const uint16_t resultat = Analyseur(figure, e).Genere();
  if (resultat != 0) erreur = resultat;
}

namespace {

// Used to cut an unknown name out of the text for the error message; primes and digits belong to
// it.
bool EstCaractereNom(uint8_t c) {
  return EstLettre(c) || EstChiffre(c) || c == '\'' || c == '"';
}

// Gives slots and letters to the dummy variables, then replaces every object
// name by the letter of its object.
uint16_t RemplaceNomsParLettres(ContexteExpressions& figure, ExpressionCompilee& e,
                                std::string& t, uint16_t erreur) {
  static constexpr uint8_t Genres[] = {TypeNombre, TypeVecteur, TypeFonction, TypePoint,
                                       TypeSuite};
  const EtatCompilateur& etat = EtatExpressions();
  uint8_t place = PremierePlaceMuette;
  // Dummies take the letters from A on and consecutive slots according to their types. Objects get
  // the letters that follow, and slots in a range of their own.
  for (uint8_t k = 0; k < e.NombreMuettes; ++k) {
    e.PlaceLettre[k] = place;
    e.TypeLettre[k] = e.TypesMuettes[k];
    place = uint8_t(place + NbPlacesType(e.TypesMuettes[k]));
  }
  e.DernierePlaceVariable = PremierePlaceVariable - 1;
  e.NombreReferences = 0;
  const uint16_t erreurSuite = etat.CodeSuite == Code::SuiteRecurrente2 ? 567 : 566;

  for (std::size_t i = 0; i < t.size(); ++i) {
    const uint8_t c = uint8_t(t[i]);
    if (!EstLettre(c) && c != 251 && c != 252) continue;
    uint8_t objet = 0;
    std::size_t longueur = 0;
    const auto cherche = [&](std::size_t l) {
      if (i + l > t.size()) return false;
      const std::string nom = t.substr(i, l);
      // When several kinds share a name, the first kind in the list wins, numbers before the rest.
      for (uint8_t g : Genres)
        if ((objet = figure.ChercheObjet(nom, g)) != 0) {
          longueur = l;
          return true;
        }
      return false;
    };
    // The longest name wins: where an object "AB" exists, "AB" is not read as A next to B. A dummy
    // is tried before one-character objects and so hides an object of the same letter.
    bool trouve = cherche(4) || cherche(3) || cherche(2);
    if (!trouve) {
      int muette = -1;
      for (uint8_t k = 0; k < e.NombreMuettes; ++k)
        if (e.LettresMuettes[k] == c) muette = k;
      if (muette >= 0) {
        t[i] = char('A' + muette);
        continue;
      }
      trouve = cherche(1);
    }
    if (!trouve) {
      std::size_t fin = i + 1;
      while (fin < t.size() && EstCaractereNom(uint8_t(t[fin]))) ++fin;
      const std::string nom = t.substr(i, fin - i);
      PoseNomErreur(nom);
      // A lower-case x or y that names no object, where the dummy is the capital, gets its own
      // message.
      if (nom == "x" && e.NombreMuettes >= 1 && e.LettresMuettes[0] == 'X') return 615;
      if (nom == "y" && e.NombreMuettes >= 2 && e.LettresMuettes[1] == 'Y') return 552;
      if (etat.CodeSuite != 0 && nom == etat.NomSuite) return erreurSuite;
      return 521;
    }
    const std::string nom = figure.NomObjet(objet);
    // While a sequence is being defined, a formula may not refer to an object bearing its name.
    if (etat.CodeSuite != 0 && nom == etat.NomSuite) {
      PoseNomErreur(nom);
      return erreurSuite;
    }
    if (e.NiveauAcces > 1 && figure.AccesInterdit(objet)) {
      PoseNomErreur(nom);
      return 584;
    }
    // An object that is not valid is only reported: 421 is below the threshold and the compilation
    // goes on.
    if (e.NiveauAcces > 1 && figure.NonValide(objet) && erreur == 0) erreur = 421;
    int lettre = -1;
    // An object met again keeps its letter and slot, so it is referenced once in the code.
    for (uint8_t k = 0; k < e.NombreReferences; ++k)
      if (e.References[k] == objet) lettre = e.NombreMuettes + k;
    if (lettre < 0) {
      const uint8_t genre = figure.Genre(objet);
      const uint8_t places = NbPlacesType(genre);
      // Letters follow the order of first appearance: with two dummies, the first object found
      // gets C.
      lettre = e.NombreMuettes + e.NombreReferences;
      if (lettre >= 26 || e.DernierePlaceVariable + places > DernierePlaceVariableMax)
        return 545;
      e.References[e.NombreReferences++] = objet;
      e.TypeLettre[lettre] = genre;
      e.PlaceLettre[lettre] = places ? uint8_t(e.DernierePlaceVariable + 1) : 0;
      e.DernierePlaceVariable = uint8_t(e.DernierePlaceVariable + places);
    }
    // The name shrinks to one letter at i and the loop continues after it, so the letter put in is
    // not itself looked up as a name.
    t.replace(i, longueur, 1, char('A' + lettre));
  }
  return erreur;
}

bool TypeLettreEst(const ExpressionCompilee& e, uint8_t c, uint8_t type) {
  // The letter test comes first because it keeps the index inside the table.
  return EstLettreMajuscule(c) && e.TypeLettre[c - 'A'] == type;
}

// "²" becomes "^2"; a digit right after it still multiplies (x²3 is x^2*3).
void RemplaceCarre(std::string& t) {
  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (uint8_t(t[i]) != FnCarre) {
      s += t[i];
      continue;
    }
    s += "^2";
    // Without the "*", "x²3" would read as x^23. Before a letter or "(" nothing is needed here,
    // since VerifieParentheses adds the product after the digit 2.
    if (i + 1 < t.size() && (EstChiffre(uint8_t(t[i + 1])) || t[i + 1] == '.')) s += '*';
  }
  t = s;
}

// Two adjacent point letters stand for the length of the segment.
void DistancesImplicites(const ExpressionCompilee& e, std::string& t) {
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (TypeLettreEst(e, uint8_t(t[i]), TypePoint) && TypeLettreEst(e, uint8_t(t[i + 1]), TypePoint)) {
      // With A to D points, "ABCD" becomes two distances, AB and CD, as the loop resumes after the
      // inserted call.
      const std::string d = std::string(1, char(FnDist)) + "(" + t[i] + "," + t[i + 1] + ")";
      t.replace(i, 2, d);
      i += d.size() - 1;
    }
  }
}

// Besides checking the parentheses, rewrites t: implied products get their "*", vector letters are
// required to stand inside "vec( )", and "vec" of two points gets its own code.
uint16_t VerifieParentheses(ContexteExpressions& figure, const ExpressionCompilee& e,
                            std::string& t) {
  int profondeur = 0;
  for (char c : t) {
    // The depth may not go below zero, so ")(" is refused although its counts agree.
    if (c == '(') ++profondeur;
    else if (c == ')' && --profondeur < 0) return 646;
  }
  if (profondeur != 0) return 646;

  std::string s;
  for (std::size_t i = 0; i < t.size(); ++i) {
    s += t[i];
    if (i + 1 == t.size()) break;
    const uint8_t a = uint8_t(t[i]), b = uint8_t(t[i + 1]);
    const bool avant = a == '!' || a == ')' || EstChiffre(a) || EstLettreMajuscule(a) ||
                       a == FnCarre || a == FnPi;
    const bool apres = (b >= 1 && b <= 31) || b == '(' || EstLettreMajuscule(b) ||
                       b == FnMu || b == FnPi;
    // A letter on the left implies a product only when it is a number: "A(" with A a function
    // stays an application, while "2A" becomes "2*A".
    const bool produit = avant && apres &&
                         (!EstLettreMajuscule(a) || TypeLettreEst(e, a, TypeNombre));
    if (produit || ((a == '!' || a == FnCarre) && EstChiffre(b))) s += '*';
  }
  t = s;

  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!TypeLettreEst(e, uint8_t(t[i]), TypeVecteur)) continue;
    const bool ecrit = i >= 2 && uint8_t(t[i - 2]) == FnVec && t[i - 1] == '(' &&
                       i + 1 < t.size() && t[i + 1] == ')';
    if (!ecrit) {
      const uint8_t lettre = uint8_t(t[i] - 'A');
      PoseNomErreur(figure.NomObjet(e.References[lettre - e.NombreMuettes]));
      return 568;
    }
  }
  // Coded, "vec(A,B)" takes six bytes, so shorter texts cannot hold it.
  if (t.size() >= 6)
    for (std::size_t i = 0; i + 3 < t.size(); ++i)
      if (uint8_t(t[i]) == FnVec && t[i + 1] == '(' && EstLettreMajuscule(uint8_t(t[i + 2])) &&
          t[i + 3] == ',')
        t[i] = char(FnVecPoints);
  return 0;
}

}  // namespace

// Expects a text whose names are already letters, with their types set in e. The order matters:
// squares and distances create digits and parentheses that the last step examines.
uint16_t RecodeTexte(ContexteExpressions& figure, const ExpressionCompilee& e, std::string& t) {
  RemplaceCarre(t);
  DistancesImplicites(e, t);
  return VerifieParentheses(figure, e, t);
}

// Reads the text and dummies of e and leaves the code there. On success TexteTravail becomes the
// dummies' letters followed by the lettered text; on failure it keeps the source text.
void CompileExpression(ContexteExpressions& figure, ExpressionCompilee& e, bool reecriture,
                       uint16_t& erreur) {
  if (erreur > SeuilEchec) return;
  // The whole text is the default name in the message; a later step that finds the faulty name
  // puts that in instead.
  PoseNomErreur(e.TexteTravail);
  std::string t;
  for (char c : e.TexteTravail)
    if (c != ' ') t += c;
  CodeNomsFonctions(t);
  uint16_t err = RemplaceNomsParLettres(figure, e, t, 0);
  if (err > SeuilEchec) {
    erreur = err;
    return;
  }
  std::string garde;
  // Unless rewriting is asked, the kept text still has its "²" and adjacent points as typed; with
  // it, they appear as "^2" and "dist". Neither version receives the "*" of implied products.
  if (!reecriture) garde = t;
  RemplaceCarre(t);
  DistancesImplicites(e, t);
  if (reecriture) garde = t;
  const uint16_t parentheses = VerifieParentheses(figure, e, t);
  if (parentheses != 0) {
    erreur = parentheses;
    return;
  }
  const std::string texteSource = e.TexteTravail;
  e.TexteTravail = t;
  uint16_t code = 0;
  GenereCodeFormule(figure, e, code);
  if (code > SeuilEchec) {
    e.TexteTravail = texteSource;
    erreur = code;
    return;
  }
  DecodeNomsFonctions(garde);
  std::string stocke;
  for (uint8_t k = 0; k < e.NombreMuettes; ++k) stocke += char(e.LettresMuettes[k]);
  stocke += garde;
  // The stored text is written back into figure texts: refuse rather than cut.
  if (stocke.size() > LongueurTexteDonnee) {
    e.TexteTravail = texteSource;
    erreur = 547;
    return;
  }
  e.TexteTravail = stocke;
  // 421 is no failure: it does not replace an earlier report.
  const uint16_t resultat = err != 0 ? err : code;
  if (erreur == 0) erreur = resultat;
}

}  // namespace kv
