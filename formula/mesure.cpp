// Formula layout in character cells: factors, visible parentheses, sizes,
// ordinates and abscissas; the measuring exports.
#include "formula/mesure.h"

#include <algorithm>

#include "formula/arbre.h"
#include "formula/fonte.h"

namespace kvf {

using kv::Reel;

namespace {

// Computes the size and place of the nodes of a parsed formula in character cells, and converts
// sizes to pixels for callers. The passes share one tree and run in a fixed order: factors are
// marked, visible parentheses are decided from the marks, sizes are built from the leaves up, and
// positions are set from the root down. Tops and bottoms are offsets from a node's own line, where
// a plain character runs from 0 to 1 and smaller means higher. Texts are cut into rows and
// formulas, and the exports skip result pointers that are null.
void Taille(NoeudCalcul* n, Reel w, Reel t, Reel b) {
  Ecrit(n->LargeurNoeud, w);
  Ecrit(n->HauteurDessus, t);
  Ecrit(n->HauteurDessous, b);
}
void PoseX(NoeudCalcul* n, Reel x) { if (n) Ecrit(n->PositionX, x); }
void PoseY(NoeudCalcul* n, Reel y) { if (n) Ecrit(n->PositionY, y); }

Reel Max(Reel a, Reel b) { return a < b ? b : a; }
Reel Min(Reel a, Reel b) { return b < a ? b : a; }

bool EstBinaire(const NoeudCalcul* n, uint8_t code) {
  return n != nullptr && n->TypeNoeud == KV_NOEUD_BINAIRE && Code(n) == code;
}
bool EstSommeOuDifference(const NoeudCalcul* n) { return EstBinaire(n, '+') || EstBinaire(n, '-'); }
// Parentheses typed around a node that satisfies 'test'.
template <class Test>
bool ParenthesesAutour(const NoeudCalcul* n, Test test) {
  return n != nullptr && n->TypeNoeud == KV_NOEUD_PARENTHESES && test(Fils(n, 1));
}
bool EstUnaire(const NoeudCalcul* n) { return n != nullptr && n->TypeNoeud == KV_NOEUD_UNAIRE; }
// An omitted argument is a variable node with a reserved number. n must not be null here, unlike
// in the tests above.
bool EstVide(const NoeudCalcul* n) {
  return n->TypeNoeud == KV_NOEUD_VARIABLE && n->Charge.NumeroVariable == NumeroArgumentVide;
}
bool EstQuote(char c) { return c == '"' || c == '\''; }

void MarqueFacteurs(NoeudCalcul* n) {
  if (n == nullptr) return;
  switch (n->TypeNoeud) {
    case KV_NOEUD_BINAIRE:
      // A marked node has another factor to its right. In a*b*c, read as (a*b)*c, the root marks
      // a*b, which then marks both a and b, while c stays unmarked. Marks are set before the
      // recursion because a child passes on its own mark.
      if (Code(n) == '*') {
        Fils(n, 1)->FacteurAGauche = 1;
        if (n->FacteurAGauche) Fils(n, 2)->FacteurAGauche = 1;
      }
      MarqueFacteurs(Fils(n, 1));
      MarqueFacteurs(Fils(n, 2));
      break;
    case KV_NOEUD_FONCTION:
      MarqueFacteurs(Fils(n, 1));
      break;
    case KV_NOEUD_UNAIRE: case KV_NOEUD_PARENTHESES:
      if (n->FacteurAGauche) Fils(n, 1)->FacteurAGauche = 1;
      MarqueFacteurs(Fils(n, 1));
      break;
    case KV_NOEUD_FONCTION3:
      for (int i = 1; i <= 3; ++i) MarqueFacteurs(Fils(n, i));
      break;
    case KV_NOEUD_INTEGRALE:
      for (int i : {2, 1, 3, 4}) MarqueFacteurs(Fils(n, i));
      break;
    default:
      break;
  }
}

bool FinitParNombre(const NoeudCalcul* n) {
  switch (n->TypeNoeud) {
    case KV_NOEUD_NOMBRE: case KV_NOEUD_NOM_BRUT: return true;
    // The right factor of a product is what touches the next one, as 2 does in x*2 times 3. A
    // power gives false: its exponent is raised off the line.
    case KV_NOEUD_BINAIRE: return Code(n) == '*' && FinitParNombre(Fils(n, 2));
    case KV_NOEUD_UNAIRE: case KV_NOEUD_PARENTHESES: return FinitParNombre(Fils(n, 1));
    default: return false;
  }
}

bool CommenceParNombre(const NoeudCalcul* n) {
  auto nombre = [](const NoeudCalcul* f) {
    return f->TypeNoeud == KV_NOEUD_NOMBRE || f->TypeNoeud == KV_NOEUD_NOM_BRUT;
  };
  switch (n->TypeNoeud) {
    case KV_NOEUD_NOMBRE: case KV_NOEUD_NOM_BRUT: return true;
    case KV_NOEUD_BINAIRE:
      // In 3*2^x the second factor starts with the base 2, so it counts as a number; a base in
      // parentheses does not.
      if (Code(n) == '^') return nombre(Fils(n, 1));
      return Code(n) == '*' && CommenceParNombre(Fils(n, 1));
    case KV_NOEUD_PARENTHESES: return CommenceParNombre(Fils(n, 1));
    default: return false;
  }
}

// Decides which typed parentheses stay visible. A parent sets the flag on its child, and a
// parentheses node hands the flag to its content and clears its own, so parents must come before
// children. In a*(b+c) the flag ends on the sum; in a+(b*c) none is set and the pair disappears.
void ParenthesesVisibles(NoeudCalcul* n) {
  if (n == nullptr) return;
  NoeudCalcul* f1 = Fils(n, 1);
  NoeudCalcul* f2 = Fils(n, 2);
  switch (n->TypeNoeud) {
    case KV_NOEUD_BINAIRE: {
      const uint8_t op = Code(n);
      if (op == '*') {
        auto somme = [](const NoeudCalcul* f) { return EstSommeOuDifference(f) || EstUnaire(f); };
        if (ParenthesesAutour(f1, somme)) f1->AvecParentheses = 1;
        if (ParenthesesAutour(f2, somme)) f2->AvecParentheses = 1;
        // Without a sign 2*3 would read as 23, so the operator code changes and the 0.1 gap of a
        // bare product no longer applies. This must precede the recursion, which may rewrite the
        // operands: in 2*3*4, the left 2*3 has to be still a '*' for its 3 to be found.
        if (FinitParNombre(f1) && CommenceParNombre(f2)) n->Charge.Operation.CodeNoeud = OpFois;
      } else if (op == OpProduitScalaire) {
        if (f1->TypeNoeud == KV_NOEUD_PARENTHESES_VECTEUR) f1->AvecParentheses = 1;
        if (f2->TypeNoeud == KV_NOEUD_PARENTHESES_VECTEUR) f2->AvecParentheses = 1;
      } else if (op == '/') {
        f1->AvecParentheses = 0;
        f2->AvecParentheses = 0;
      } else if (op == '^' || op == '_') {
        const int8_t t = f1->TypeNoeud;
        if ((t == KV_NOEUD_FONCTION && Code(f1) != FAbs && Code(f1) != FNorm) || t == 0 ||
            t == 4 || t == 5 || t == 6 || t == 7 || t == 8 || t == -1 || t == -2 || t == -4 ||
            t == -5 || t == -6)
          f1->AvecParentheses = 1;
        auto puissance = [](const NoeudCalcul* f) { return EstBinaire(f, '^') || EstBinaire(f, '_'); };
        // Assigned, not just set: x^(a+b) loses its pair because raising the text already groups
        // it, while x^(a^b) keeps it.
        f2->AvecParentheses = ParenthesesAutour(f2, puissance);
      } else if (op == '+' || op == '-') {
        auto somme = [](const NoeudCalcul* f) { return EstSommeOuDifference(f) || EstUnaire(f); };
        // Only the right operand is tested: a-(b+c) keeps its pair, while (a+b)-c loses it without
        // changing its meaning.
        if (ParenthesesAutour(f2, somme)) f2->AvecParentheses = 1;
      }
      ParenthesesVisibles(f1);
      ParenthesesVisibles(f2);
      break;
    }
    case KV_NOEUD_FONCTION: {
      const uint8_t c = Code(n);
      if (c == FAbs || c == FSqrt || c == FNorm || (c >= FBar && c <= FArc)) {
        // These are drawn around or over their argument, which shows its extent without
        // parentheses.
        f1->AvecParentheses = 0;
      } else {
        // Encloses a whole function that is followed by a factor, so that the factor is not taken
        // for part of the argument.
        if (n->FacteurAGauche) n->AvecParentheses = 1;
        const int8_t t = f1->TypeNoeud;
        f1->AvecParentheses = (t == KV_NOEUD_BINAIRE && Code(f1) != '/') || t == 1 || t == 4 ||
                              t == 5 || t == 6 || t == 7 || t == 8 || c == FExp || c == FInt ||
                              c >= PremiereFonctionDeclaree;
      }
      ParenthesesVisibles(f1);
      break;
    }
    case KV_NOEUD_UNAIRE:
      if (f1->TypeNoeud == KV_NOEUD_PARENTHESES) f1->AvecParentheses = 1;
      ParenthesesVisibles(f1);
      break;
    case KV_NOEUD_PARENTHESES:
      f1->AvecParentheses = n->AvecParentheses;
      n->AvecParentheses = 0;
      // A pair directly inside a pair is kept: ((a)) ends with one visible pair around a.
      if (f1->TypeNoeud == KV_NOEUD_PARENTHESES || f1->EstCondition) f1->AvecParentheses = 1;
      ParenthesesVisibles(f1);
      break;
    case KV_NOEUD_PARENTHESES_VECTEUR:
      f1->AvecParentheses = n->AvecParentheses;
      n->AvecParentheses = 0;
      if (f1->TypeNoeud == KV_NOEUD_PARENTHESES_VECTEUR) f1->AvecParentheses = 1;
      ParenthesesVisibles(f1);
      break;
    case KV_NOEUD_FONCTION2: case KV_NOEUD_FONCTION3:
      if (n->FacteurAGauche) n->AvecParentheses = 1;
      for (int i = 1; i <= NombreFils(n); ++i) ParenthesesVisibles(Fils(n, i));
      break;
    case KV_NOEUD_INTEGRALE:
      if (EstVide(f1) && EstVide(f2) && EstVide(Fils(n, 3)) && EstVide(Fils(n, 4))) {
        n->AvecParentheses = 0;
        break;
      }
      if (n->FacteurAGauche) n->AvecParentheses = 1;
      for (int i : {2, 1, 3, 4}) ParenthesesVisibles(Fils(n, i));
      break;
    case KV_NOEUD_SCALAIRE_VECTEUR:
      if (ParenthesesAutour(f1, EstSommeOuDifference)) f1->AvecParentheses = 1;
      if (f2->TypeNoeud == KV_NOEUD_PARENTHESES_VECTEUR) f2->AvecParentheses = 1;
      ParenthesesVisibles(f1);
      ParenthesesVisibles(f2);
      break;
    case KV_NOEUD_VECTEUR_SCALAIRE:
      f1->AvecParentheses = 0;
      f2->AvecParentheses = 0;
      ParenthesesVisibles(f1);
      ParenthesesVisibles(f2);
      break;
    case KV_NOEUD_SIGNE_VECTEUR: case KV_NOEUD_BINAIRE_VECTEUR:
      for (int i = 1; i <= NombreFils(n); ++i) ParenthesesVisibles(Fils(n, i));
      break;
    default:
      break;
  }
}

std::string SansTilde(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != '~') r += c;
  return r;
}

// Width of a function's name, and for a declared one the bottom of its
// name (its characters after the first are drawn as an index).
Reel LargeurNomFonction(const ContexteCalcul* c, const NoeudCalcul* n, Reel* basNom = nullptr) {
  const uint8_t code = Code(n);
  if (code < PremiereFonctionDeclaree) {
    if (code == FSqrt) {
      const NoeudCalcul* a = Fils(n, 1);
      // The root sign is half as wide as its argument is high, so the argument must be measured
      // before this is called.
      return (B(a) - T(a)) * Reel(0.5);
    }
    if (code >= FBar && code <= FArc) return Reel();
    if (code == FAbs || code == FNorm) return Reel(2);
    return Reel(int(std::string(NomFonctionInterne(code)).size()));
  }
  const std::string nom = SansTilde(DepuisChaine(c->NomsFonctions[code - PremiereFonctionDeclaree]));
  const int l = int(nom.size());
  // Traced: f12 has width 3 and bottom 1.5; f' has width 2 and bottom 1; f'1 has width 2, as its
  // quote adds no cell once an index follows. An empty name still counts one cell.
  Reel largeur = l, bas = Reel(1.5);
  if (l <= 1) {
    largeur = 1;
    bas = 1;
  } else if (EstQuote(nom[1])) {
    largeur = l == 2 ? 2 : l - 1;
    bas = l == 2 ? Reel(1) : Reel(1.5);
  }
  if (basNom) *basNom = bas;
  return largeur;
}

// Width and bottom of a variable's name.
void TailleNomVariable(const std::string& nom, Reel& w, Reel& b) {
  const int l = int(nom.size());
  if (l > 0 && uint8_t(nom[0]) == OpGuillemetOuvrant) {
    // Quoted text: the first and last characters are marks and are not counted. A lone opening
    // mark gives width 0.
    w = LongueurVisible(nom.substr(1, l >= 2 ? size_t(l - 2) : 0));
    b = 1;
  } else if (l == 1 || (l == 2 && nom[0] == '~')) {
    w = 1;
    b = 1;
  } else if (l >= 2 && EstQuote(nom[1])) {
    w = l == 2 ? 2 : l - 1;
    b = l == 2 ? Reel(1) : Reel(1.5);
  } else {
    // Each ~ is left out of the width: ab~c takes 3 cells. An empty name also ends here, with
    // width 0.
    w = l - int(std::count(nom.begin(), nom.end(), '~'));
    b = Reel(1.5);
  }
}

// A point name: one character, or two of which the second is a quote.
bool NomPointSimple(const std::string& s) {
  return s.size() == 1 || (s.size() == 2 && EstQuote(s[1]));
}

void MesureNoeud(const ContexteCalcul* c, NoeudCalcul* n) {
  for (int i = 1; i <= NombreFils(n); ++i) MesureNoeud(c, Fils(n, i));
  const NoeudCalcul* a = Fils(n, 1);
  const NoeudCalcul* b = Fils(n, 2);
  const NoeudCalcul* f3 = Fils(n, 3);
  const NoeudCalcul* f4 = Fils(n, 4);
  Reel w, t, bas;
  switch (n->TypeNoeud) {
    case KV_NOEUD_BINAIRE: {
      const uint8_t op = Code(n);
      t = Min(T(a), T(b));
      bas = Max(B(a), B(b));
      if (op == '/') {
        w = Max(W(a), W(b)) + 1;
        // For 1/2, both parts run from 0 to 1, so t is 0 - 1 + 0.4 = -0.6 and bas is 1 - 0 + 0.65
        // = 1.65. PlaceVertical then puts the 1 from -0.6 to 0.4 and the 2 from 0.65 to 1.65, with
        // a quarter cell between them for the bar.
        t = T(a) - B(a) + Reel(0.4);
        bas = B(b) - T(b) + Reel(0.65);
      } else if (op == '^') {
        w = W(a) + W(b);
        // The exponent overlaps the upper half cell of the base: x^2 has top 0 + 0 - 1 + 0.5 =
        // -0.5. The index below mirrors this, giving x_2 a bottom of 1.5.
        t = T(a) + T(b) - B(b) + Reel(0.5);
        bas = B(a);
      } else if (op == '_') {
        w = W(a) + W(b);
        t = T(a);
        bas = B(a) - T(b) + B(b) - Reel(0.5);
      } else if (op == '*') {
        w = W(a) + W(b) + Reel(0.1);
      } else if (op == OpEt || op == OpOu) {
        w = W(a) + W(b) + Reel(2.4);
      } else if (EstComparaison(op)) {
        w = W(a) + W(b) + Reel(1.4);
      } else {
        w = W(a) + W(b) + Reel(1.2);
      }
      break;
    }
    case KV_NOEUD_FONCTION: {
      const uint8_t code = Code(n);
      Reel basNom = 0;
      const Reel nom = LargeurNomFonction(c, n, &basNom);
      w = nom + W(a) + Reel(0.1);
      t = T(a);
      bas = B(a);
      if (code == FSqrt) {
        t = T(a) - Reel(0.25);
      } else if (code == FAbs) {
        t = T(a) - Reel(0.125);
        bas = B(a) + Reel(0.125);
      } else if (code == FBar || code == FFleche) {
        w = W(a);
        t = T(a) - Reel(0.125);
      } else if (code == FHat || code == FArcor || code == FArc) {
        w = W(a);
        t = T(a) - 1;
      } else if (code >= PremiereFonctionDeclaree) {
        // The index of a declared name may hang lower than its argument.
        bas = Max(basNom, B(a));
      }
      break;
    }
    case KV_NOEUD_VARIABLE: {
      const int slot = n->Charge.NumeroVariable;
      // An omitted argument takes no room, and a number outside the table is treated the same way,
      // before the name table is read.
      if (slot == NumeroArgumentVide || slot < 0 || slot >= NombreVariables) {
        w = 0;
        bas = 0;
      } else {
        TailleNomVariable(DepuisChaine(c->NomsVariables[slot]), w, bas);
      }
      break;
    }
    case KV_NOEUD_NOMBRE:
      w = int(Texte(n).size());
      bas = 1;
      break;
    case KV_NOEUD_UNAIRE:
      w = W(a) + (Code(n) == OpNon ? Reel(3.5) : Reel(1));
      t = T(a);
      bas = B(a);
      break;
    case KV_NOEUD_PARENTHESES: case KV_NOEUD_PARENTHESES_VECTEUR:
      // Adds nothing itself: a visible pair was moved to the content, whose width already includes
      // it.
      w = W(a);
      t = T(a);
      bas = B(a);
      break;
    case KV_NOEUD_FONCTION2:
      switch (Code(n)) {
        case FRoot:
          w = W(a) + W(b) + Reel(1.5);
          t = T(b) + T(a) - B(a) + Reel(0.5);
          bas = B(b);
          break;
        case FAngle:
          w = W(a) + W(b) + 1;
          t = Min(T(a), T(b)) - Reel(1.2);
          bas = Max(B(a), B(b));
          break;
        case FAnp: case FCnp:
          w = Max(W(a), W(b)) + 1;
          // The second child is stacked over the first, and they meet half a cell below the node's
          // line: with one-cell parts the whole runs from -0.5 to 1.5.
          t = T(b) - B(b) + Reel(0.5);
          bas = B(a) - T(a) + Reel(0.5);
          break;
        default:
          // The 3 is one cell before, one between and one after the two arguments.
          w = LargeurNomFonction(c, n) + 3 + W(a) + W(b);
          t = Min(T(a), T(b));
          bas = Max(B(a), B(b));
      }
      break;
    case KV_NOEUD_FONCTION3: {
      // Half the wider bound, at least one cell, is the axis on which the bounds are centred;
      // PlaceHorizontal must compute the same s. With bounds 3 and 1 wide and a body of 1, s is
      // 1.5 and w is 1.5 + 2 + 1 = 4.5. FLim does not use it.
      const Reel s = Max(Max(W(a), W(b)) / 2, 1);
      if (Code(n) == FLim) {
        w = W(a) + W(b) + 2 + W(f3);
        t = T(f3);
        bas = Max(B(f3), Max(B(a) - T(a), B(b) - T(b)) + 1);
      } else {
        w = Max(Max(s + 2 + W(f3), W(a)), W(b));
        t = T(b) - B(b) + T(f3) - Reel(0.25);
        bas = B(a) - T(a) + B(f3) + Reel(0.25);
      }
      break;
    }
    case KV_NOEUD_INTEGRALE:
      if (W(a) + W(b) + W(f3) + W(f4) == Reel()) {
        w = 1;
        t = -1;
        bas = Reel(1.5);
      } else {
        // Compares the right ends of the three rows that PlaceHorizontal lays out: children 3 and
        // 4 from 1.5 with one cell between them, child 2 from 1.5, child 1 from 1.
        w = Max(Max(W(f3) + Reel(2.5) + W(f4), Reel(1.5) + W(b)), 1 + W(a));
        t = T(b) - B(b) + Min(T(f3), T(f4)) - Reel(0.5);
        bas = B(a) - T(a) + Max(B(f3), B(f4)) + Reel(0.5);
      }
      break;
    case KV_NOEUD_NOM_BRUT: {
      const std::string s = Texte(n);
      // The comma is not counted: "A,B" takes 2 cells, "A1,B" takes 3 and goes down to 1.5 for its
      // index.
      w = int(s.size()) - 1;
      if (s.size() == 3 && s[1] == ',') {
        bas = 1;
      } else {
        const size_t v = s.find(',');
        const std::string g = s.substr(0, v), d = v == std::string::npos ? "" : s.substr(v + 1);
        bas = NomPointSimple(g) && NomPointSimple(d) ? Reel(1) : Reel(1.5);
      }
      break;
    }
    case KV_NOEUD_VECTEUR_NOMME: {
      const std::string s = Texte(n);
      const bool virgule = s.find(',') != std::string::npos;
      w = int(s.size()) - (virgule ? 1 : 0);
      t = Reel(-0.2);
      bas = s.size() == 1 || (s.size() == 3 && s[1] == ',') ? Reel(1) : Reel(1.5);
      break;
    }
    case KV_NOEUD_SIGNE_VECTEUR:
      w = W(a) + 1;
      t = T(a);
      bas = B(a);
      break;
    case KV_NOEUD_BINAIRE_VECTEUR:
      w = W(a) + W(b) + Reel(1.2) + (Code(n) == OpProduitVectoriel ? Reel(0.2) : Reel());
      t = Min(T(a), T(b));
      bas = Max(B(a), B(b));
      break;
    case KV_NOEUD_SCALAIRE_VECTEUR:
      w = W(a) + W(b) + Reel(0.1);
      t = Min(T(a), T(b));
      bas = Max(B(a), B(b));
      break;
    case KV_NOEUD_VECTEUR_SCALAIRE:
      w = Max(W(a), W(b)) + 1;
      t = T(a) - B(a);
      bas = B(b) - T(b) + Reel(0.65);
      break;
    default:
      break;
  }
  // One cell on each side, added after the switch so that each kind of node gets it in the same
  // way.
  if (n->AvecParentheses) {
    w = w + 2;
    t = t - Reel(0.05);
    bas = bas + Reel(0.05);
  }
  Taille(n, w, t, bas);
}

void PlaceVertical(NoeudCalcul* n) {
  NoeudCalcul* a = Fils(n, 1);
  NoeudCalcul* b = Fils(n, 2);
  const Reel y = Y(n), t = T(n), bas = B(n);
  const uint8_t code = Code(n);
  switch (n->TypeNoeud) {
    case KV_NOEUD_BINAIRE:
      // T and B are offsets from the node's own y, so y + t is its top edge; subtracting T(a)
      // brings the child's top onto it. Lower parts are aligned by their bottoms in the same way.
      PoseY(a, code == '/' ? y + t - T(a) : y);
      PoseY(b, code == '/' || code == '_' ? y + bas - B(b) : code == '^' ? y + t - T(b) : y);
      break;
    case KV_NOEUD_FONCTION2:
      if (code == FRoot) {
        PoseY(a, y + t - T(a));
        PoseY(b, y);
      } else if (code == FAnp || code == FCnp) {
        PoseY(a, y + bas - B(a));
        PoseY(b, y + t - T(b));
      } else {
        PoseY(a, y);
        PoseY(b, y);
      }
      break;
    case KV_NOEUD_FONCTION3:
      if (code == FLim) {
        PoseY(a, y - Min(T(a), T(b)) + Reel(0.75));
        PoseY(b, Y(a));
      } else {
        PoseY(a, y + bas - B(a));
        PoseY(b, y + t - T(b));
      }
      PoseY(Fils(n, 3), y);
      break;
    case KV_NOEUD_INTEGRALE:
      PoseY(a, y + bas - B(a));
      PoseY(b, y + t - T(b));
      PoseY(Fils(n, 3), y);
      PoseY(Fils(n, 4), y);
      break;
    case KV_NOEUD_VECTEUR_SCALAIRE:
      PoseY(a, y - B(a) + Reel(0.4));
      PoseY(b, y + bas - B(b));
      break;
    default:
      for (int i = 1; i <= NombreFils(n); ++i) PoseY(Fils(n, i), y);
  }
  for (int i = 1; i <= NombreFils(n); ++i) PlaceVertical(Fils(n, i));
}

void PlaceHorizontal(const ContexteCalcul* c, NoeudCalcul* n) {
  NoeudCalcul* a = Fils(n, 1);
  NoeudCalcul* b = Fils(n, 2);
  const Reel x = X(n);
  const Reel p = n->AvecParentheses ? 1 : 0;
  const Reel xp = x + p;
  const uint8_t code = Code(n);
  switch (n->TypeNoeud) {
    case KV_NOEUD_BINAIRE: {
      PoseX(a, xp);
      // These gaps must equal what MesureNoeud adds to the width for the same operator; otherwise
      // the second operand would run past the node's edge or fall short of it.
      Reel g = Reel(1.2);
      if (code == '/') g = -W(a);
      else if (code == '*') g = Reel(0.1);
      else if (code == '^' || code == '_') g = 0;
      else if (code == OpEt || code == OpOu) g = Reel(2.4);
      else if (EstComparaison(code)) g = Reel(1.4);
      PoseX(b, code == '/' ? xp : xp + W(a) + g);
      break;
    }
    case KV_NOEUD_FONCTION:
      if (code == FSqrt) PoseX(a, xp + (B(n) - T(n)) * Reel(0.5) + Reel(0.1));
      else if (code >= FBar && code <= FArc) PoseX(a, xp);
      else if (code == FAbs || code == FNorm) PoseX(a, xp + 1);
      else PoseX(a, xp + LargeurNomFonction(c, n) + Reel(0.1));
      break;
    case KV_NOEUD_UNAIRE:
      PoseX(a, code == '+' || code == '-' ? x + 1 : code == OpNon ? x + Reel(3.5) : x);
      break;
    case KV_NOEUD_PARENTHESES: case KV_NOEUD_PARENTHESES_VECTEUR:
      PoseX(a, x);
      break;
    case KV_NOEUD_FONCTION2:
      if (code == FRoot) {
        PoseX(a, xp + Reel(0.5));
        PoseX(b, xp + W(a) + 1);
      } else if (code == FAngle) {
        PoseX(a, xp);
        PoseX(b, xp + W(a) + 1);
      } else if (code == FAnp || code == FCnp) {
        PoseX(a, xp + 1);
        PoseX(b, xp + 1);
      } else {
        const Reel nom = LargeurNomFonction(c, n);
        PoseX(a, xp + nom + 1);
        PoseX(b, xp + nom + W(a) + 2);
      }
      break;
    case KV_NOEUD_FONCTION3:
      if (code == FLim) {
        PoseX(a, xp);
        PoseX(b, xp + W(a) + Reel(1.5));
        PoseX(Fils(n, 3), xp + W(a) + W(b) + 2);
      } else {
        const Reel s = Max(Max(W(a), W(b)) / 2, 1);
        PoseX(a, xp + s - W(a) / 2);
        PoseX(b, xp + s - W(b) / 2);
        PoseX(Fils(n, 3), xp + s + 2);
      }
      break;
    case KV_NOEUD_INTEGRALE:
      PoseX(a, xp + 1);
      PoseX(b, xp + Reel(1.5));
      PoseX(Fils(n, 3), xp + Reel(1.5));
      PoseX(Fils(n, 4), xp + Reel(1.5) + W(Fils(n, 3)) + 1);
      break;
    case KV_NOEUD_SIGNE_VECTEUR:
      PoseX(a, x + 1);
      break;
    case KV_NOEUD_BINAIRE_VECTEUR:
      PoseX(a, xp);
      PoseX(b, xp + W(a) + (code == OpProduitVectoriel ? Reel(1.4) : Reel(1.2)));
      break;
    case KV_NOEUD_SCALAIRE_VECTEUR:
      PoseX(a, xp);
      PoseX(b, xp + W(a) + Reel(0.1));
      break;
    case KV_NOEUD_VECTEUR_SCALAIRE:
      PoseX(a, xp);
      PoseX(b, xp);
      break;
    default:
      break;
  }
  for (int i = 1; i <= NombreFils(n); ++i) PlaceHorizontal(c, Fils(n, i));
}

int16_t ArrondiPixels(Reel cellules, uint8_t taille) {
  return int16_t(kv::Arrondi(cellules * Reel(int(taille))).d());
}

// One row of a text with formulas.
void MesureLigne(std::string reste, int16_t& haut, int16_t& bas, int16_t& largeur, bool& ok) {
  const EtatFonte& e = Etat();
  largeur = 0;
  haut = 0;
  if (reste.empty()) {
    // An empty row has no height at all, while other rows start from one full cell.
    bas = 0;
    return;
  }
  bas = e.HauteurCase;
  while (!reste.empty()) {
    // Formulas stand between two backslashes. With 8-pixel cells, ab\x\c adds 16 for ab, 8 for the
    // formula x and 8 for c, 32 in all.
    const size_t ouvre = reste.find('\\');
    if (ouvre == std::string::npos) {
      largeur = int16_t(largeur + e.LargeurCase * LongueurVisible(reste));
      return;
    }
    largeur = int16_t(largeur + e.LargeurCase * int(ouvre));
    reste.erase(0, ouvre + 1);
    const size_t ferme = reste.find('\\');
    // An unclosed backslash is dropped, and what follows is counted as plain text on the next
    // turn.
    if (ferme == std::string::npos) continue;
    int16_t h = 0, b = 0, l = 0;
    bool okFormule = false;
    MesureFormulePixels(reste.substr(0, ferme), h, b, l, okFormule);
    // A formula that fails turns ok off for the whole text, but its plain-text size still counts.
    ok = ok && okFormule;
    haut = std::min(haut, h);
    bas = std::max(bas, b);
    largeur = int16_t(largeur + l);
    reste.erase(0, ferme + 1);
  }
}

}  // namespace

int LongueurVisible(const std::string& s) {
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '~') continue;
    if (s[i] == '$') {
      // The character after "$" is skipped with it: $Gab~c counts 3. A final "$" just ends the
      // loop.
      ++i;
      continue;
    }
    ++n;
  }
  return n;
}

void MesureArbre(ContexteCalcul* c) {
  // Racine must exist: the first two passes accept null, but the measuring does not. The tree is
  // changed as well as measured, in its flags and in some operator codes.
  NoeudCalcul* r = c->Racine;
  MarqueFacteurs(r);
  ParenthesesVisibles(r);
  Taille(r, 0, 0, 0);
  MesureNoeud(c, r);
}

void MesureFormule(ContexteCalcul* c, Reel x) {
  MesureArbre(c);
  // The root must have its place before the two passes, since they read a node's position to set
  // those of its children.
  PoseY(c->Racine, 0);
  PoseX(c->Racine, x);
  PlaceVertical(c->Racine);
  PlaceHorizontal(c, c->Racine);
}

void MesureFormulePixels(const std::string& formule, int16_t& haut, int16_t& bas,
                         int16_t& largeur, bool& ok) {
  const EtatFonte& e = Etat();
  ContexteCalcul* c = NouveauContexte(formule);
  ARBREDECALCULEXT(c);
  ok = c && c->ErreurFormule == 0;
  if (ok) {
    MesureArbre(c);
    haut = ArrondiPixels(T(c->Racine), e.HauteurCase);
    bas = ArrondiPixels(B(c->Racine), e.HauteurCase);
    largeur = ArrondiPixels(W(c->Racine), e.LargeurCase);
  } else {
    haut = 0;
    bas = e.HauteurCase;
    // Drawn as plain text up to its declarations, but measured whole.
    largeur = int16_t(e.LargeurCase * int(formule.size()));
  }
  LIBEREEXT(c);
}

void MesureTextePixels(const std::string& texte, int16_t& haut, int16_t& bas, int16_t& largeur,
                       bool& ok) {
  ok = true;
  size_t cr = texte.find('\r');
  MesureLigne(texte.substr(0, cr), haut, bas, largeur, ok);
  while (cr != std::string::npos) {
    const size_t debut = cr + 1;
    cr = texte.find('\r', debut);
    int16_t h = 0, b = 0, l = 0;
    MesureLigne(texte.substr(debut, cr == std::string::npos ? std::string::npos : cr - debut), h, b,
                l, ok);
    largeur = std::max(largeur, l);
    // haut stays that of the first row, and each later row adds its full height. With a first row
    // down to 15 and a second from -9 to 25, bas becomes 15 + 25 + 9 = 49.
    bas = int16_t(bas + b - h);
  }
}

}  // namespace kvf

using namespace kvf;

namespace {
void VersCellules(int16_t h, int16_t b, int16_t l, KvReel6* haut, KvReel6* bas, KvReel6* largeur) {
  const EtatFonte& e = Etat();
  // The cell results come from pixel values that are already rounded: 10 pixels with 8-pixel cells
  // give 1.25.
  const kv::Reel hc = int(e.HauteurCase), lc = int(e.LargeurCase);
  if (haut) *haut = kv::VersOctets(kv::Reel(int(h)) / hc);
  if (bas) *bas = kv::VersOctets(kv::Reel(int(b)) / hc);
  if (largeur) *largeur = kv::VersOctets(kv::Reel(int(l)) / lc);
}


// Writes the pixel results into the caller's variables.
void RendPixels(int16_t h, int16_t b, int16_t l, bool o, int16_t* haut, int16_t* bas,
                int16_t* largeur, uint8_t* ok) {
  if (haut) *haut = h;
  if (bas) *bas = b;
  if (largeur) *largeur = l;
  if (ok) *ok = o;
}

}  // namespace

extern "C" KV_EXPORT void ENCOMBREMENTG(const uint8_t* formule, int16_t* haut, int16_t* bas,
                                        int16_t* largeur, uint8_t* ok) {
  int16_t h = 0, b = 0, l = 0;
  bool o = false;
  SansException([&] { MesureFormulePixels(DepuisChaine(formule), h, b, l, o); });
  RendPixels(h, b, l, o, haut, bas, largeur, ok);
}

extern "C" KV_EXPORT void ENCOMBREMENT(const uint8_t* formule, KvReel6* haut, KvReel6* bas,
                                       KvReel6* largeur, uint8_t* ok) {
  int16_t h = 0, b = 0, l = 0;
  // Local variables take the pixel sizes, so null is accepted for the caller's own; ok goes
  // straight through and may be null too.
  ENCOMBREMENTG(formule, &h, &b, &l, ok);
  VersCellules(h, b, l, haut, bas, largeur);
}

extern "C" KV_EXPORT void ENCOMBREMENTEXPG(const uint8_t* texte, int16_t* haut, int16_t* bas,
                                           int16_t* largeur, uint8_t* ok) {
  int16_t h = 0, b = 0, l = 0;
  bool o = true;
  // An empty text gives three zeros and leaves ok set.
  SansException([&] { MesureTextePixels(DepuisChaine(texte), h, b, l, o); });
  RendPixels(h, b, l, o, haut, bas, largeur, ok);
}

extern "C" KV_EXPORT void ENCOMBREMENTEXP(const uint8_t* texte, KvReel6* haut, KvReel6* bas,
                                          KvReel6* largeur, uint8_t* ok) {
  int16_t h = 0, b = 0, l = 0;
  ENCOMBREMENTEXPG(texte, &h, &b, &l, ok);
  VersCellules(h, b, l, haut, bas, largeur);
}
