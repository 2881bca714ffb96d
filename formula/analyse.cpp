// Recursive descent over the prepared byte code, with an explicit stack of
// pending nodes, and the parsing exports.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "formula/arbre.h"
#include "formula/preparation.h"

namespace kvf {

namespace {

// Empile refuses a push beyond this many pending nodes and reports ErreurImbrication. What counts
// is operands still waiting for their operator: in "1+(2+(3" three nodes are pending.
constexpr size_t TaillePile = 50;

// The methods follow precedence from loosest to tightest: Expression, Relation, Somme, Produit,
// Puissance, Primaire. Each one that parses an operand leaves one more node on pile_ when it
// succeeds, and an operator replaces its operands there by their parent. Once ok_ is false the
// stack content no longer matters, since Analyse frees it.
class Analyseur {
 public:
  Analyseur(ContexteCalcul* c, TextePrepare t) : c_(c), t_(std::move(t)) {
    // Were push_back able to throw, the node being pushed would be in neither pile_ nor sortis_
    // and would leak.
    pile_.reserve(TaillePile);  // pushing never allocates
  }
  // What an allocation failure left pending is released: the stack, and the
  // operands popped for a node that could not be made.
  ~Analyseur() {
    for (NoeudCalcul* n : pile_) LibereArbre(n);
    for (int k = 0; k < nombreSortis_; ++k) LibereArbre(sortis_[k]);
  }
  Analyseur(const Analyseur&) = delete;
  Analyseur& operator=(const Analyseur&) = delete;

  // Parses one expression and requires the end marker after it; returns the
  // root, or nil with the error in the context.
  NoeudCalcul* Analyse() {
    Expression();
    // Text left over after a complete expression, such as a stray ")", ends here with 17.
    if (ok_ && Suivant() != CodeLib(OpFin)) Erreur(17);
    if (ok_ && pile_.size() == 1) {
      NoeudCalcul* r = pile_.back();
      // The root now belongs to the caller; left on the stack, it would be freed by the
      // destructor.
      pile_.clear();
      return r;
    }
    while (!pile_.empty()) {
      LibereArbre(pile_.back());
      pile_.pop_back();
    }
    return nullptr;
  }

 private:
  ContexteCalcul* c_;
  TextePrepare t_;
  size_t pos_ = 0;  // index of the next character
  // Goes false at the first error and never back to true.
  bool ok_ = true;
  std::vector<NoeudCalcul*> pile_;
  // Operands popped since the last push: they belong to no tree until the
  // node that takes them (or they themselves) is pushed.
  NoeudCalcul* sortis_[4] = {};
  // No caller pops more than four nodes before a push, the integral being the largest case, so
  // sortis_ is long enough. Depile does not check this.
  int nombreSortis_ = 0;

  // Reading past the end keeps giving the end marker, so loops that look for it stop even if the
  // text has none.
  Symbole Suivant() const { return pos_ < t_.size() ? t_[pos_] : CodeLib(OpFin); }
  Symbole Consomme() {
    const Symbole s = Suivant();
    if (pos_ < t_.size()) ++pos_;
    return s;
  }

  void Erreur(int16_t code) {
    // The first error wins: a later one, found while the callers unwind, does not replace its
    // code.
    if (!ok_) return;
    ok_ = false;
    c_->ErreurFormule = code;
  }

  void Empile(NoeudCalcul* n) {
    // The node n already owns the operands popped for it. They must be forgotten before n can be
    // freed below, or the destructor would free them a second time.
    nombreSortis_ = 0;
    if (pile_.size() >= TaillePile) {
      LibereArbre(n);
      Erreur(ErreurImbrication);
      return;
    }
    pile_.push_back(n);
  }
  // Needs a non-empty stack. Operands come back in reverse, so callers take the right one first.
  // The node stays listed in sortis_ in case making its parent throws.
  NoeudCalcul* Depile() {
    NoeudCalcul* n = pile_.back();
    pile_.pop_back();
    sortis_[nombreSortis_++] = n;
    return n;
  }

  void Expression() {
    Somme();
    Relation(true);
  }

  // Comparisons (left to right, chained), then "et"/"ou" grouping to the
  // right when 'logique' is set.
  void Relation(bool logique) {
    // Each round folds the result into the left operand, so "a<b<c" becomes (a<b)<c.
    while (ok_) {
      const Symbole s = Suivant();
      const uint8_t op = uint8_t(s & 0xFF);
      const bool comparaison = s == '=' || s == '<' || s == '>' || s == CodeLib(OpSupEgal) ||
                               s == CodeLib(OpInfEgal) || s == CodeLib(OpDifferent);
      if (comparaison) {
        Consomme();
        Somme();
        if (!ok_) return;
        NoeudCalcul* d = Depile();
        NoeudCalcul* g = Depile();
        // A vector compares with another vector, and by "=" alone. On refusal both operands return
        // to the stack, where Analyse frees them with the rest.
        if (EstVecteur(g) != EstVecteur(d) || (EstVecteur(g) && op != '=')) {
          Empile(g);
          Empile(d);
          Erreur(-4);
          return;
        }
        Empile(NouveauBinaire(op, g, d));
      } else if (logique && (s == CodeLib(OpEt) || s == CodeLib(OpOu))) {
        Consomme();
        Somme();
        // The right side takes all that follows, and "et" and "ou" have equal rank: "a=1 et b=2 ou
        // c=3" becomes a=1 et (b=2 ou c=3).
        Relation(true);
        if (!ok_) return;
        NoeudCalcul* d = Depile();
        NoeudCalcul* g = Depile();
        if (!g->EstCondition || !d->EstCondition) {
          Empile(g);
          Empile(d);
          Erreur(28);
          return;
        }
        Empile(NouveauBinaire(op, g, d));
      } else {
        return;
      }
    }
  }

  // "non" stands at the head of an expression or of an operand of "et" and
  // "ou": it takes the sum and the comparisons that follow.
  void Non() {
    Consomme();
    Somme();
    // With false, Relation stops at "et" or "ou" and leaves it to the outer call: "non a=b et c=d"
    // is read as (non a=b) et c=d.
    Relation(false);
    if (!ok_) return;
    NoeudCalcul* f = Depile();
    if (!f->EstCondition) {
      Empile(f);
      Erreur(29);
      return;
    }
    Empile(NouvelleOperation(KV_NOEUD_UNAIRE, OpNon, f));
  }

  void Somme() {
    if (!ok_) return;
    if (Suivant() == CodeLib(OpNon)) {
      Non();
      return;
    }
    Symbole signe = 0;
    // The sign covers the whole first product, so "-a*b+c" is (-(a*b))+c. A sign after "*" is not
    // accepted: Primaire gives 121 for it.
    if (Suivant() == '+' || Suivant() == '-') signe = Consomme();
    Produit();
    if (!ok_) return;
    if (signe != 0) {
      NoeudCalcul* f = Depile();
      Empile(EstVecteur(f) ? NouvelleOperation(KV_NOEUD_SIGNE_VECTEUR, uint8_t(signe), f)
                           : NouvelleOperation(KV_NOEUD_UNAIRE, uint8_t(signe), f));
    }
    // Groups to the left: "a-b-c" is (a-b)-c. A scalar and a vector cannot be added.
    while (ok_ && (Suivant() == '+' || Suivant() == '-')) {
      const uint8_t op = uint8_t(Consomme());
      Produit();
      if (!ok_) return;
      NoeudCalcul* d = Depile();
      NoeudCalcul* g = Depile();
      if (EstVecteur(g) != EstVecteur(d)) {
        Empile(g);
        Empile(d);
        Erreur(-4);
        return;
      }
      Empile(EstVecteur(g) ? NouvelleOperation(KV_NOEUD_BINAIRE_VECTEUR, op, g, d)
                           : NouveauBinaire(op, g, d));
    }
  }

  void Produit() {
    Puissance();
    Symbole precedent = 0;
    while (ok_) {
      const Symbole s = Suivant();
      if (s != '*' && s != '/' && s != '&' && s != CodeLib(OpProduitVectoriel)) return;
      // After a division, a further "/" or "*" needs parentheses: "a/b/c" and "a/b*c" give 14,
      // while "a*b/c" is accepted as (a*b)/c.
      if (precedent == '/' && (s == '/' || s == '*')) {
        Erreur(14);
        return;
      }
      Consomme();
      Puissance();
      if (!ok_) return;
      NoeudCalcul* d = Depile();
      NoeudCalcul* g = Depile();
      const bool vg = EstVecteur(g), vd = EstVecteur(d);
      NoeudCalcul* n = nullptr;
      // The operand kinds and the sign together choose the node. A scalar must stand before its
      // vector in a product, and a vector may be divided by a scalar but not the reverse.
      // Combinations not listed leave n nil and give -3.
      if (!vg && !vd && (s == '*' || s == '/'))
        n = NouveauBinaire(uint8_t(s), g, d);
      else if (vg && vd && s == '&')
        n = NouveauBinaire(OpProduitScalaire, g, d);
      else if (!vg && vd && s == '*')
        n = NouvellePaire(KV_NOEUD_SCALAIRE_VECTEUR, g, d);
      else if (vg && !vd && s == '/')
        n = NouvellePaire(KV_NOEUD_VECTEUR_SCALAIRE, g, d);
      else if (vg && vd && s == CodeLib(OpProduitVectoriel))
        n = NouvelleOperation(KV_NOEUD_BINAIRE_VECTEUR, OpProduitVectoriel, g, d);
      if (n == nullptr) {
        Empile(g);
        Empile(d);
        Erreur(-3);
        return;
      }
      Empile(n);
      precedent = s;
    }
  }

  void Puissance() {
    Primaire();
    if (!ok_ || (Suivant() != '^' && Suivant() != '_')) return;
    const uint8_t op = uint8_t(Consomme());
    Primaire();
    if (!ok_) return;
    NoeudCalcul* d = Depile();
    NoeudCalcul* g = Depile();
    int16_t erreur = 0;
    // A vector base takes no exponent but the number typed exactly "2"; "2.0" and "(2)" are
    // refused. The kind is tested before Texte because that reads a payload which other kinds do
    // not have.
    if (g->EstCondition || d->EstCondition)
      erreur = 29;
    else if (EstVecteur(d) ||
             (EstVecteur(g) && !(d->TypeNoeud == KV_NOEUD_NOMBRE && Texte(d) == "2")))
      erreur = -2;
    if (erreur != 0) {
      Empile(g);
      Empile(d);
      Erreur(erreur);
      return;
    }
    Empile(NouveauBinaire(op, g, d));
    // Powers do not chain: "a^b^c" gives 14, and one of the two must be put in parentheses.
    if (Suivant() == '^' || Suivant() == '_') Erreur(14);
  }

  // Postfix "!" (once) or a run of "'" after a variable or parentheses.
  void Postfixes() {
    // Primes nest, so "f''" is a prime node over a prime node. A second "!" stays unread and is
    // left to the caller.
    if (Suivant() == '\'') {
      while (ok_ && Suivant() == '\'') {
        Consomme();
        Empile(NouvelleOperation(KV_NOEUD_UNAIRE, '\'', Depile()));
      }
    } else if (Suivant() == '!') {
      Consomme();
      Empile(NouvelleOperation(KV_NOEUD_UNAIRE, '!', Depile()));
    }
  }

  // The characters up to the next ")" (consumed), as typed.
  bool NomJusquaParenthese(std::string& nom) {
    while (Suivant() != ')' && Suivant() != CodeLib(OpFin)) nom += char(Consomme() & 0xFF);
    // The ")" itself is still the next character here; false means that the end marker came first.
    return Suivant() == ')';
  }

  void Primaire() {
    if (!ok_) return;
    const Symbole s = Consomme();
    if (EstFonction(s)) {
      // Byte 83h, for instance, gives code 3, which is FMin.
      Fonction(uint8_t((s & 0xFF) - 0x80));
    } else if (EstVariable(s)) {
      Empile(NouvelleVariable(s & 0xFF));
      Postfixes();
    } else if (EstChiffre(s)) {
      std::string nombre(1, char(s));
      while (EstChiffre(Suivant()) || Suivant() == '.') nombre += char(Consomme());
      // Checked before the node is made, because NouveauTexte would silently cut a longer number
      // to 15 characters.
      if (nombre.size() > 15) return Erreur(3);
      if (std::count(nombre.begin(), nombre.end(), '.') >= 2) return Erreur(4);
      Empile(NouveauTexte(KV_NOEUD_NOMBRE, nombre, 15));
      if (Suivant() == '!') {
        Consomme();
        Empile(NouvelleOperation(KV_NOEUD_UNAIRE, '!', Depile()));
      }
    } else if (s == '(') {
      Expression();
      if (!ok_) return;
      NoeudCalcul* f = Depile();
      const bool vecteur = EstVecteur(f);
      // Pushed before the ")" is looked for, so the contents have an owner if it is missing.
      // Vectors in parentheses take no postfix.
      Empile(NouvellePaire(vecteur ? KV_NOEUD_PARENTHESES_VECTEUR : KV_NOEUD_PARENTHESES, f));
      if (Suivant() != ')') return Erreur(11);
      Consomme();
      if (!vecteur) Postfixes();
    } else if (s == CodeLib(OpVecteur)) {
      if (Suivant() != '(') return Erreur(57);
      Consomme();
      std::string nom;
      if (!NomJusquaParenthese(nom)) return Erreur(11);
      Consomme();
      Empile(NouveauTexte(KV_NOEUD_VECTEUR_NOMME, nom, 10));
    } else {
      Erreur(121);
    }
  }

  // An argument that may be left empty: nothing before 'fin'.
  void ArgumentOuVide(Symbole fin, bool avecRelations) {
    // The placeholder variable keeps the number of children constant for the node. 'fin' itself is
    // not consumed.
    if (Suivant() == fin) {
      Empile(NouvelleVariable(NumeroArgumentVide));
      return;
    }
    Somme();
    if (avecRelations) Relation(true);
  }

  void Virgule() {
    // Does nothing after an error, as Somme does, so callers can chain several arguments and test
    // ok_ once before popping.
    if (!ok_) return;
    if (Suivant() != ',') return Erreur(8);
    Consomme();
  }

  // Each case reads the arguments and pushes one node; the closing ")" is checked once, after the
  // switch.
  void Fonction(uint8_t code) {
    if (Suivant() != '(') return Erreur(6);
    Consomme();
    switch (code) {
      case FMin: case FMax: case FAnp: case FCnp: case FRoot: case FAngle: {
        Somme();
        Virgule();
        Somme();
        if (!ok_) return;
        NoeudCalcul* b = Depile();
        NoeudCalcul* a = Depile();
        Empile(NouvelleOperation(KV_NOEUD_FONCTION2, code, a, b));
        // The operands may still be read after the push: two nodes were popped for one, so Empile
        // has room and does not free them.
        if (code != FAngle && (a->EstCondition || b->EstCondition)) return Erreur(31);
        break;
      }
      case FMu: {
        Expression();
        if (!ok_) return;
        NoeudCalcul* a = Depile();
        Empile(NouvelleOperation(KV_NOEUD_FONCTION, code, a));
        if (!a->EstCondition) return Erreur(7);
        break;
      }
      case FIntegrale: {
        // Any of the four arguments may be empty. A comparison in the first one is read in full
        // and then refused with 34; without relations it would fail at the comma with 8.
        ArgumentOuVide(',', true);
        Virgule();
        // ArgumentOuVide does not test ok_ before pushing its placeholder, so the callers must.
        if (ok_) ArgumentOuVide(',', false);
        Virgule();
        if (ok_) ArgumentOuVide(',', false);
        Virgule();
        if (ok_) ArgumentOuVide(')', false);
        if (!ok_) return;
        NoeudCalcul* f4 = Depile();
        NoeudCalcul* f3 = Depile();
        NoeudCalcul* f2 = Depile();
        NoeudCalcul* f1 = Depile();
        Empile(NouvelleOperation(KV_NOEUD_INTEGRALE, code, f1, f2, f3, f4));
        if (f1->EstCondition || f2->EstCondition || f3->EstCondition) return Erreur(34);
        break;
      }
      case FSigma: case FProd: case FLim: {
        const bool lim = code == FLim;
        // Sums and products allow a comparison such as "k=1" first and an empty second argument. A
        // limit takes plain sums for both and gives 9 when the second is empty.
        Somme();
        if (!lim) Relation(true);
        Virgule();
        if (ok_ && lim && Suivant() == ',') return Erreur(9);
        if (ok_) {
          if (lim) Somme();
          else ArgumentOuVide(',', true);
        }
        Virgule();
        Somme();
        if (!ok_) return;
        NoeudCalcul* f3 = Depile();
        NoeudCalcul* f2 = Depile();
        NoeudCalcul* f1 = Depile();
        Empile(NouvelleOperation(KV_NOEUD_FONCTION3, code, f1, f2, f3));
        if (f3->EstCondition) return Erreur(33);
        break;
      }
      case FDist: {
        std::string nom;
        // The result can be ignored: a missing ")" is caught after the switch and gives 10.
        NomJusquaParenthese(nom);
        Empile(NouveauTexte(KV_NOEUD_NOM_BRUT, nom, 10));
        break;
      }
      default: {
        Somme();
        if (!ok_) return;
        NoeudCalcul* a = Depile();
        Empile(NouvelleOperation(KV_NOEUD_FONCTION, code, a));
        if (a->EstCondition) return Erreur(30);
        // Of the functions handled here, FNorm alone takes a vector. CHECKSYNTAX reports this -1
        // separately from other errors.
        if (EstVecteur(a) && code != FNorm) return Erreur(-1);
      }
    }
    if (!ok_) return;
    if (Suivant() != ')') return Erreur(10);
    Consomme();
  }
};

}  // namespace

}  // namespace kvf

using namespace kvf;

extern "C" KV_EXPORT void ARBREDECALCULEXT(ContexteCalcul* c) {
  if (c == nullptr) return;
  // A context can be parsed again: its former tree goes first, and the root is cleared before
  // anything can fail.
  LibereArbre(c->Racine);
  c->Racine = nullptr;
  try {
    TextePrepare t;
    c->ErreurFormule = PrepareFormule(c, t);
    if (c->ErreurFormule != 0) return;
    c->Racine = Analyseur(c, std::move(t)).Analyse();
  } catch (const std::bad_alloc&) {
    // The parser's destructor has already released the pending nodes during unwinding.
    c->Racine = nullptr;
    c->ErreurFormule = ErreurMemoire;
  }
}

extern "C" KV_EXPORT void LIBEREEXT(ContexteCalcul* c) {
  if (c == nullptr) return;
  LibereArbre(c->Racine);
  std::free(c);
}

extern "C" KV_EXPORT void CHECKSYNTAX(const uint8_t* formule, uint8_t* correct, uint8_t* pasMoinsUn) {
  ContexteCalcul* c = NouveauContexte(formule);
  ARBREDECALCULEXT(c);
  // Both calls around this accept a nil context, so failure to allocate one reads as incorrect,
  // but not as -1.
  const int16_t erreur = c ? c->ErreurFormule : ErreurMemoire;
  if (correct != nullptr) *correct = erreur == 0;
  if (pasMoinsUn != nullptr) *pasMoinsUn = erreur != -1;
  LIBEREEXT(c);
}

extern "C" KV_EXPORT uint8_t SYNTAX(const uint8_t* formule) {
  uint8_t correct = 0, pasMoinsUn = 0;
  CHECKSYNTAX(formule, &correct, &pasMoinsUn);
  return correct;
}
