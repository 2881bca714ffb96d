// The evaluator: guarded operations on six-byte reals, conditions, and the
// EVALUATE export.
#include "formula/evaluation.h"

#include <cstring>
#include <new>

#include "formula/arbre.h"
#include "common/reel_texte.h"

namespace kvf {

using kv::Reel;

namespace {

// Library-wide error word of the evaluation in progress (0: no failure).
int16_t ErreurEvaluation = 0;
// Values by first character of a variable's name; nothing writes them, so
// every variable but "~p" is 0.
Reel ValeursParLettre[256];

const Reel M = Reel(1e37);
const Reel m = Reel(1e-37);
const Reel PiEval = Reel(3.14159265359);
const Reel DemiPiEval = Reel(3.14159265359 / 2);
const Reel Bascule = Reel(0.7);  // where arcsin and arccos switch formulas
const Reel Egalite = Reel(1e-10);
const Reel LnM = kv::Ln(M);
const Reel Lnm = kv::Ln(m);

bool Echec() { return ErreurEvaluation != 0; }
Reel Echoue(int16_t code) {
  if (!Echec()) ErreurEvaluation = code;
  return Reel();
}
bool EstEntier(Reel x) { return kv::Plancher(x) == x; }

Reel Somme(Reel x, Reel y) {
  if (Echec()) return Reel();
  if ((x >= Reel() && y > M - x) || (x < Reel() && y < -M - x)) return Echoue(1);
  return x + y;
}
Reel Difference(Reel x, Reel y) { return Somme(x, -y); }
Reel Produit(Reel x, Reel y) {
  if (Echec()) return Reel();
  if (kv::Abs(x) <= Reel(1) || kv::Abs(y) <= Reel(1)) return x * y;
  if (kv::Abs(y) >= (Reel(1) / kv::Abs(x)) * M) return Echoue(2);
  return x * y;
}
Reel Quotient(Reel x, Reel y) {
  if (Echec()) return Reel();
  if (kv::Abs(y) >= Reel(1)) return x / y;
  if (kv::Abs(x) >= kv::Abs(y) * M) return Echoue(3);
  return x / y;
}
Reel RacineCarree(Reel x) {
  if (Echec()) return Reel();
  return x < Reel() ? Echoue(5) : kv::Racine(x);
}
Reel Logarithme(Reel x) {
  if (Echec()) return Reel();
  return x <= m ? Echoue(6) : kv::Ln(x);
}
Reel Exponentielle(Reel x) {
  if (Echec()) return Reel();
  if (x >= LnM) return Echoue(7);
  return x < Lnm ? Reel() : kv::Exp(x);
}

// Runs f; a failure inside it is reported with 'code'.
template <class F>
Reel AvecCode(int16_t code, F f) {
  if (Echec()) return Reel();
  const Reel r = f();
  if (Echec()) {
    ErreurEvaluation = code;
    return Reel();
  }
  return r;
}

Reel Tangente(Reel x) {
  return AvecCode(14, [&] { return Quotient(kv::Sin(x), kv::Cos(x)); });
}

Reel ArcSinus(Reel x);
Reel ArcCosinus(Reel x) {
  return AvecCode(9, [&] {
    if (kv::Abs(x) < Bascule) return Difference(DemiPiEval, ArcSinus(x));
    if (x >= Bascule) {
      if (x > Reel(1)) return Echoue(9);
      return kv::ArcTan(RacineCarree(Difference(Quotient(Quotient(Reel(1), x), x), Reel(1))));
    }
    return Difference(PiEval, ArcCosinus(-x));
  });
}
Reel ArcSinus(Reel x) {
  return AvecCode(10, [&] {
    if (kv::Abs(x) > Bascule) return Difference(DemiPiEval, ArcCosinus(x));
    return kv::ArcTan(Quotient(x, RacineCarree(Difference(Reel(1), Produit(x, x)))));
  });
}

Reel PartieEntiere(Reel x) {
  if (Echec()) return Reel();
  if (x >= Reel()) return kv::Plancher(x);
  return EstEntier(x) ? x : Difference(kv::Tronque(x), Reel(1));
}

// n! by guarded products: from 34! on a product fails, so the loop never
// runs more than a few dozen steps whatever n.
Reel Factorielle(Reel n) {
  if (Echec()) return Reel();
  if (n < Reel()) return Echoue(102);
  Reel r = 1;
  for (Reel k = 2; k <= n && !Echec(); k = k + 1) r = Produit(r, k);
  return Echec() ? Reel() : r;
}

// Integer exponents beyond this take the route of exp(y ln |x|).
const Reel ExposantEntierMax = Reel(32767);

Reel PuissanceEntiere(Reel x, Reel n) {
  if (n == Reel() || x == Reel(1)) return Reel(1);
  const bool impair = !EstEntier(n / 2);
  if (x == Reel(-1)) return impair ? Reel(-1) : Reel(1);
  if (n < Reel()) return Quotient(Reel(1), PuissanceEntiere(x, -n));
  if (n > ExposantEntierMax) {
    if (kv::Abs(x) < m) return Reel();
    const Reel r = Exponentielle(Produit(n, Logarithme(kv::Abs(x))));
    return x < Reel() && impair ? -r : r;
  }
  Reel r = 1;
  for (Reel k = 1; k <= n && !Echec(); k = k + 1) r = Produit(r, x);
  return r;
}

Reel Puissance(Reel x, Reel y) {
  return AvecCode(15, [&] {
    if (kv::Abs(x) < m && kv::Abs(y) < m) return Echoue(15);
    if (EstEntier(y)) return PuissanceEntiere(x, y);
    if (y > Reel() && kv::Abs(x) < m) return Reel();
    return Exponentielle(Produit(y, Logarithme(x)));
  });
}

Reel RacineNieme(Reel n, Reel x) {
  if (Echec()) return Reel();
  if (!EstEntier(n) || n <= Reel()) return Echoue(101);
  if (x >= Reel()) return Puissance(x, Quotient(Reel(1), n));
  if (!EstEntier(n / 2)) return -Puissance(-x, Quotient(Reel(1), n));
  return Echoue(16);
}

class Evaluateur {
 public:
  explicit Evaluateur(ContexteCalcul* c) : c_(c) {}
  ~Evaluateur() { LibereDerives(derives_); }

  Reel Valeur(const NoeudCalcul* n) {
    if (Echec()) return Reel();
    if (profondeurDerivee_ == 0) return Calcule(n);
    // A derivative tree reaches the same subtrees again and again (u and v
    // of u*v, the node itself in (sqrt u)'): each node's value, fixed for the
    // whole evaluation, is kept in the node once computed, so the work is
    // that of the distinct nodes. Layout fields are free here: the trees of
    // an evaluation are never measured.
    NoeudCalcul* m = const_cast<NoeudCalcul*>(n);
    if (m->FacteurAGauche) return Lit(m->PositionX);
    const Reel r = Calcule(n);
    if (!Echec()) {
      Ecrit(m->PositionX, r);
      m->FacteurAGauche = 1;
    }
    return r;
  }

  Reel Calcule(const NoeudCalcul* n) {
    const NoeudCalcul* a = Fils(n, 1);
    const NoeudCalcul* b = Fils(n, 2);
    switch (n->TypeNoeud) {
      case KV_NOEUD_BINAIRE: {
        const uint8_t op = Code(n);
        if (EstComparaison(op)) return Condition(n) ? 1 : 0;
        if (op == OpEt || op == OpOu) {
          const bool g = Valeur(a) != Reel(), d = Valeur(b) != Reel();
          return (op == OpEt ? g && d : g || d) ? 1 : 0;
        }
        if (op != '+' && op != '-' && op != '*' && op != '/' && op != '^') return Echoue(101);
        const Reel x = Valeur(a);
        const Reel y = Valeur(b);
        switch (op) {
          case '+': return Somme(x, y);
          case '-': return Difference(x, y);
          case '*': return Produit(x, y);
          case '/': return Quotient(x, y);
          default: return Puissance(x, y);
        }
      }
      case KV_NOEUD_FONCTION: return Fonction(Code(n), a);
      case KV_NOEUD_VARIABLE: {
        const int slot = n->Charge.NumeroVariable;
        if (slot < 0 || slot >= NombreVariables) return Echoue(101);
        return Lit(c_->ValeursVariables[slot]);
      }
      case KV_NOEUD_NOMBRE: return kv::TexteEnReel(Texte(n));
      case KV_NOEUD_UNAIRE: {
        const uint8_t op = Code(n);
        if (op == '\'') {
          // No rule, or past the budget of derivative nodes: cannot compute.
          const NoeudCalcul* d = DeriveArbre(a, derives_);
          if (d == nullptr) return Echoue(101);
          ++profondeurDerivee_;
          const Reel r = Valeur(d);
          --profondeurDerivee_;
          return r;
        }
        const Reel x = Valeur(a);
        if (op == '-') return x == Reel() ? x : -x;
        if (op == '!') return Factorielle(kv::Tronque(x));
        if (op == OpNon) return x == Reel() ? 1 : 0;
        return x;
      }
      case KV_NOEUD_PARENTHESES: return Valeur(a);
      case KV_NOEUD_FONCTION2: {
        const uint8_t code = Code(n);
        if (code != FRoot && code != FMax && code != FMin) return Echoue(101);
        const Reel x = Valeur(a);
        const Reel y = Valeur(b);
        if (code == FRoot) return RacineNieme(x, y);
        return code == FMax ? kv::MaxReel(x, y) : kv::MinReel(x, y);
      }
      default: return Echoue(101);
    }
  }

  // A comparison; a chain a R1 b R c holds when b R c and a R1 b hold.
  bool Condition(const NoeudCalcul* n) {
    const uint8_t r = Code(n);
    const NoeudCalcul* g = Fils(n, 1);
    const NoeudCalcul* d = Fils(n, 2);
    const bool chaine = r != OpDifferent && g->TypeNoeud == KV_NOEUD_BINAIRE &&
                        EstComparaison(Code(g)) && Code(g) != OpDifferent;
    if (chaine) {
      const Reel y = Valeur(Fils(g, 2));
      return Compare(r, y, Valeur(d)) && Condition(g);
    }
    const Reel y = Valeur(d);
    return Compare(r, Valeur(g), y);
  }

 private:
  ContexteCalcul* c_;
  NoeudsDerives derives_;
  int profondeurDerivee_ = 0;  // evaluating inside a derivative tree

  static bool Compare(uint8_t r, Reel x, Reel y) {
    switch (r) {
      case '<': return x < y;
      case '>': return x > y;
      case OpInfEgal: return x <= y;
      case OpSupEgal: return x >= y;
      case '=': return kv::Abs(x - y) < Egalite;
      default: return kv::Abs(x - y) > Egalite;
    }
  }

  Reel Fonction(uint8_t code, const NoeudCalcul* a) {
    if (code == FMu) return Valeur(a);
    const Reel x = Valeur(a);
    switch (code) {
      case FArccos: return ArcCosinus(x);
      case FArcsin: return ArcSinus(x);
      case FArctan: return kv::ArcTan(x);
      case FAbs: return kv::Abs(x);
      case FCos: return kv::Cos(x);
      case FSin: return kv::Sin(x);
      case FTan: return Tangente(x);
      case FExp: return Exponentielle(x);
      case FInt: return PartieEntiere(x);
      case FLn: return Logarithme(x);
      case FSqrt: return RacineCarree(x);
      default: return Echoue(101);
    }
  }
};

}  // namespace

}  // namespace kvf

using namespace kvf;

extern "C" KV_EXPORT void EVALUATE(const uint8_t* formule, KvReel6* valeur, uint8_t* okAnalyse,
                                   uint8_t* okEvaluation) {
  ContexteCalcul* c = NouveauContexte(formule);
  ARBREDECALCULEXT(c);
  const bool analysee = c && c->ErreurFormule == 0;
  if (okAnalyse) *okAnalyse = analysee;
  if (analysee) {
    for (int slot = 0; slot < NombreVariables; ++slot)
      if (c->NomsVariables[slot][0] != 0)
        Ecrit(c->ValeursVariables[slot], ValeursParLettre[c->NomsVariables[slot][1]]);
    ErreurEvaluation = 0;
    for (int slot = 0; slot < NombreVariables; ++slot)
      if (std::memcmp(c->NomsVariables[slot], "\x02~p", 3) == 0)
        Ecrit(c->ValeursVariables[slot], PiEval);
    Reel v;
    try {
      Evaluateur e(c);
      v = e.Valeur(c->Racine);
    } catch (const std::bad_alloc&) {
      Echoue(101);
    }
    if (valeur) *valeur = kv::VersOctets(v);
    if (okEvaluation) *okEvaluation = ErreurEvaluation == 0;
  }
  LIBEREEXT(c);
}
