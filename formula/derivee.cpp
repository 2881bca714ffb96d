// Symbolic derivative of calculation trees, for the evaluator.
#include <cstdlib>
#include <new>

#include "formula/arbre.h"
#include "formula/evaluation.h"
#include "common/reel_texte.h"

namespace kvf {

namespace {

// Slot of the variable derivatives are taken with respect to.
constexpr int VariableDerivation = 0;

// Every node it makes comes from the store set by DeriveArbre.
class Derivation {
 public:
  // Returns nil for what it cannot derive, and callers pass that nil upward. Results point into
  // the source tree and may use one subtree several times, so the source must outlive them and
  // LibereArbre must not be used on them.
  NoeudCalcul* D(const NoeudCalcul* n) {
    NoeudCalcul* u = Fils(n, 1);
    NoeudCalcul* v = Fils(n, 2);
    NoeudCalcul* nn = const_cast<NoeudCalcul*>(n);
    switch (n->TypeNoeud) {
      case KV_NOEUD_NOMBRE: return Nb("0");
      case KV_NOEUD_VARIABLE: return Nb(n->Charge.NumeroVariable == VariableDerivation ? "1" : "0");
      case KV_NOEUD_PARENTHESES: {
        NoeudCalcul* du = D(u);
        return du ? Par(du) : nullptr;
      }
      case KV_NOEUD_UNAIRE: {
        NoeudCalcul* du = D(u);
        return du ? Un(Code(n), du) : nullptr;
      }
      case KV_NOEUD_BINAIRE: return Binaire(nn, u, v);
      case KV_NOEUD_FONCTION: return Fonction(nn, u);
      case KV_NOEUD_FONCTION2: return Fonction2(nn, u, v);
      default: return nullptr;
    }
  }

 private:
  NoeudCalcul* Nb(const std::string& t) { return NouveauTexte(KV_NOEUD_NOMBRE, t, 15); }
  NoeudCalcul* Bin(uint8_t op, NoeudCalcul* a, NoeudCalcul* b) { return NouveauBinaire(op, a, b); }
  NoeudCalcul* Fn(uint8_t code, NoeudCalcul* a) {
    return NouvelleOperation(KV_NOEUD_FONCTION, code, a);
  }
  NoeudCalcul* Un(uint8_t op, NoeudCalcul* a) { return NouvelleOperation(KV_NOEUD_UNAIRE, op, a); }
  NoeudCalcul* Par(NoeudCalcul* a) { return NouvellePaire(KV_NOEUD_PARENTHESES, a); }

  NoeudCalcul* Binaire(NoeudCalcul* n, NoeudCalcul* u, NoeudCalcul* v) {
    const uint8_t op = Code(n);
    // Comparisons and the other remaining operators count as constant, hence 0.
    if (op != '+' && op != '-' && op != '*' && op != '/' && op != '^') return Nb("0");
    // Any exponent that is not a plain number takes this route, even "(2)", since the test is on
    // the node kind.
    if (op == '^' && v->TypeNoeud != KV_NOEUD_NOMBRE)  // u^v = exp(v ln u)
      return D(Fn(FExp, Bin('*', v, Fn(FLn, u))));
    NoeudCalcul* du = D(u);
    if (du == nullptr) return nullptr;
    if (op == '^') {
      const kv::Reel c = kv::TexteEnReel(Texte(v));
      // The power rule c*(u^(c-1)*du): x^3 gives 3*(x^2*1).
      return Bin('*', v, Par(Bin('*', Bin('^', u, Nb(kv::ReelEnTexte(c - 1))), du)));
    }
    NoeudCalcul* dv = D(v);
    if (dv == nullptr) return nullptr;
    switch (op) {
      case '+': case '-': return Bin(op, du, dv);
      // Nothing is simplified: x*x gives 1*x+x*1, with both source operands shared.
      case '*': return Bin('+', Bin('*', du, v), Bin('*', u, dv));
      default:
        return Bin('/', Par(Bin('-', Bin('*', du, v), Bin('*', u, dv))), Par(Bin('*', v, v)));
    }
  }

  // The square root of 1-u*u, the denominator for arcsin and arccos.
  NoeudCalcul* UnMoinsCarre(NoeudCalcul* u) { return Fn(FSqrt, Bin('-', Nb("1"), Bin('*', u, u))); }

  NoeudCalcul* Fonction(NoeudCalcul* n, NoeudCalcul* u) {
    const uint8_t code = Code(n);
    // The product n*0 keeps the original function in the derived tree, where a bare 0 would drop
    // it.
    if (code == FInt || code == FMu) return Bin('*', n, Nb("0"));
    if (code != FAbs && code != FCos && code != FSin && code != FExp && code != FLn &&
        code != FSqrt && code != FTan && code != FArctan && code != FArcsin && code != FArccos)
      return nullptr;
    NoeudCalcul* du = D(u);
    if (du == nullptr) return nullptr;
    switch (code) {
      // The quotient |u|/u supplies the sign: for u = -3 it is 3/-3 = -1. It has no value at 0.
      case FAbs: return Bin('*', du, Par(Bin('/', n, u)));
      case FCos: return Bin('*', Par(Un('-', Fn(FSin, u))), du);
      case FSin: return Bin('*', Fn(FCos, u), du);
      case FExp: return Bin('*', n, du);
      // The factor (u>0) carries the domain of ln into the denominator; du/u alone would also have
      // a value for negative u.
      case FLn: return Bin('/', du, Par(Bin('*', Par(Bin('>', u, Nb("0"))), u)));
      case FSqrt: return Bin('/', du, Par(Bin('*', Nb("2"), n)));
      case FTan: return Bin('*', Par(Bin('+', Nb("1"), Bin('^', n, Nb("2")))), du);
      case FArctan: return Bin('/', du, Par(Bin('+', Nb("1"), Bin('*', u, u))));
      case FArcsin: return Bin('/', du, UnMoinsCarre(u));
      default: return Un('-', Par(Bin('/', du, UnMoinsCarre(u))));
    }
  }

  NoeudCalcul* Fonction2(NoeudCalcul* n, NoeudCalcul* u, NoeudCalcul* v) {
    const uint8_t code = Code(n);
    if (code != FRoot && code != FMax && code != FMin) return nullptr;
    NoeudCalcul* dv = D(v);
    if (dv == nullptr) return nullptr;
    // With n = v^(1/u), this is (1/u)*(dv*n/v); for the index 3 and v = x it gives (1/3)*(1*n/x).
    if (code == FRoot) return Bin('*', Par(Bin('/', Nb("1"), u)), Par(Bin('/', Bin('*', dv, n), v)));
    NoeudCalcul* du = D(u);
    if (du == nullptr) return nullptr;
    const bool max = code == FMax;
    // The two comparisons are complementary, so exactly one term is selected. At a tie, such as u
    // = v = 2, it is du's; making both loose would add the two derivatives.
    return Bin('+', Bin('*', du, Fn(FMu, Bin(max ? OpSupEgal : OpInfEgal, u, v))),
               Bin('*', dv, Fn(FMu, Bin(max ? '>' : '<', v, u))));
  }
};

}  // namespace

NoeudCalcul* NoeudsDerives::Prend() {
  if (nombre_ >= BudgetNoeudsDerives) throw BudgetDepasse{};
  const std::size_t k = nombre_ % TailleBloc;
  // Blocks are separate arrays, so nodes already handed out keep their address when blocs_ grows.
  // The count rises after the allocation, so a throw here leaves the store consistent.
  if (k == 0) blocs_.push_back(std::make_unique<NoeudCalcul[]>(TailleBloc));  // zeroed
  ++nombre_;
  return &blocs_.back()[k];
}

// Every node taken from this store becomes invalid at once.
void NoeudsDerives::Libere() {
  blocs_.clear();
  nombre_ = 0;
}

NoeudCalcul* DeriveArbre(const NoeudCalcul* n, NoeudsDerives& crees) {
  try {
    // Lives inside the try block, so the previous store is back before a handler runs. Nodes of an
    // abandoned derivative stay in crees until LibereDerives.
    const GardeReserveNoeuds garde(crees);
    return Derivation().D(n);
  } catch (const BudgetDepasse&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void LibereDerives(NoeudsDerives& crees) { crees.Libere(); }

}  // namespace kvf
