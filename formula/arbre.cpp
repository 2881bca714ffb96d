// Node makers, accessors and release of calculation trees.
#include "formula/arbre.h"

#include "common/chaines.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kvf {

namespace {
// Indexed by function code, so the order must match the enum from FArccos to FArc. The drawing
// also uses the length of a name to place what follows it.
const char* const NomsInternes[29] = {
    "arccos", "arcsin", "arctan", "min",  "max",   "abs",   "cos",    "sin",
    "tan",    "exp",    "integrale", "int", "ln", "anp",   "cnp",    "sqrt",
    "\xB5",   "norm",   "angle",  "root", "dist",  "sigma", "prod",   "lim",
    "bar",    "fleche", "hat",    "arcor", "arc"};

// Tells whether Charge holds an Operation. Fils, PoseFils and Code rely on this list, so a new
// kind with that payload must be added here and in NombreFils.
bool UtiliseOperation(int8_t t) {
  switch (t) {
    case KV_NOEUD_BINAIRE: case KV_NOEUD_FONCTION: case KV_NOEUD_UNAIRE:
    case KV_NOEUD_FONCTION2: case KV_NOEUD_FONCTION3: case KV_NOEUD_INTEGRALE:
    case KV_NOEUD_SIGNE_VECTEUR: case KV_NOEUD_BINAIRE_VECTEUR:
      return true;
    default:
      return false;
  }
}
bool UtilisePaire(int8_t t) {
  return t == KV_NOEUD_PARENTHESES || t == KV_NOEUD_SCALAIRE_VECTEUR ||
         t == KV_NOEUD_PARENTHESES_VECTEUR || t == KV_NOEUD_VECTEUR_SCALAIRE;
}

// When nil, nodes come from the heap one by one; GardeReserveNoeuds sets it for the length of a
// scope.
ReserveNoeuds* ReserveCourante = nullptr;

NoeudCalcul* Alloue(int8_t type) {
  // Both sources give zeroed memory, so the makers set just the fields that differ from zero.
  NoeudCalcul* n = ReserveCourante
                       ? ReserveCourante->Prend()
                       : static_cast<NoeudCalcul*>(std::calloc(1, sizeof(NoeudCalcul)));
  if (n == nullptr) throw std::bad_alloc();  // caught by the parser and the derivative
  n->TypeNoeud = type;
  return n;
}
}  // namespace

// The previous store is kept and put back by the destructor, so guards can nest.
GardeReserveNoeuds::GardeReserveNoeuds(ReserveNoeuds& r) : avant_(ReserveCourante) {
  ReserveCourante = &r;
}
GardeReserveNoeuds::~GardeReserveNoeuds() { ReserveCourante = avant_; }

const char* NomFonctionInterne(int code) {
  return code >= 0 && code < 29 ? NomsInternes[code] : "";
}

NoeudCalcul* Fils(const NoeudCalcul* n, int i) {
  if (n == nullptr) return nullptr;
  if (UtiliseOperation(n->TypeNoeud)) {
    const NoeudOperation& o = n->Charge.Operation;
    switch (i) {
      case 1: return o.Fils1;
      case 2: return o.Fils2;
      case 3: return o.Fils3;
      case 4: return o.Fils4;
      default: return nullptr;
    }
  }
  if (UtilisePaire(n->TypeNoeud)) return i == 1 ? n->Charge.Paire.Fils1 : i == 2 ? n->Charge.Paire.Fils2 : nullptr;
  return nullptr;
}

// Unlike Fils, it does not reject an index out of range: in an operation anything but 1, 2 or 3
// sets Fils4, and in a pair anything but 1 sets Fils2.
void PoseFils(NoeudCalcul* n, int i, NoeudCalcul* f) {
  if (UtiliseOperation(n->TypeNoeud)) {
    NoeudOperation& o = n->Charge.Operation;
    (i == 1 ? o.Fils1 : i == 2 ? o.Fils2 : i == 3 ? o.Fils3 : o.Fils4) = f;
  } else if (UtilisePaire(n->TypeNoeud)) {
    (i == 1 ? n->Charge.Paire.Fils1 : n->Charge.Paire.Fils2) = f;
  }
}

// LibereArbre walks this many children, so too low a count would leak the rest.
int NombreFils(const NoeudCalcul* n) {
  switch (n->TypeNoeud) {
    case KV_NOEUD_BINAIRE: case KV_NOEUD_FONCTION2: case KV_NOEUD_BINAIRE_VECTEUR:
    case KV_NOEUD_SCALAIRE_VECTEUR: case KV_NOEUD_VECTEUR_SCALAIRE:
      return 2;
    case KV_NOEUD_FONCTION: case KV_NOEUD_UNAIRE: case KV_NOEUD_SIGNE_VECTEUR:
    case KV_NOEUD_PARENTHESES: case KV_NOEUD_PARENTHESES_VECTEUR:
      return 1;
    case KV_NOEUD_FONCTION3: return 3;
    case KV_NOEUD_INTEGRALE: return 4;
    default: return 0;
  }
}

uint8_t Code(const NoeudCalcul* n) {
  return UtiliseOperation(n->TypeNoeud) ? n->Charge.Operation.CodeNoeud : 0;
}

// Valid for kinds that carry text: byte 0 is the length and the characters follow it.
std::string Texte(const NoeudCalcul* n) {
  const uint8_t* t = n->Charge.TexteNoeud;
  return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
}

bool EstComparaison(uint8_t c) {
  return c == '<' || c == '=' || c == '>' || c == OpSupEgal || c == OpInfEgal || c == OpDifferent;
}

NoeudCalcul* NouveauBinaire(uint8_t code, NoeudCalcul* g, NoeudCalcul* d) {
  NoeudCalcul* n = NouvelleOperation(KV_NOEUD_BINAIRE, code, g, d);
  n->EstCondition = EstComparaison(code) || code == OpEt || code == OpOu;
  return n;
}

NoeudCalcul* NouvelleOperation(int8_t type, uint8_t code, NoeudCalcul* f1, NoeudCalcul* f2,
                               NoeudCalcul* f3, NoeudCalcul* f4) {
  // If this throws, the children have not been attached and remain the caller's to release.
  NoeudCalcul* n = Alloue(type);
  n->Charge.Operation = NoeudOperation{code, f1, f2, f3, f4};
  if (type == KV_NOEUD_BINAIRE) n->EstCondition = EstComparaison(code) || code == OpEt || code == OpOu;
  // Of the unary operators, "non" alone yields a condition; a sign, a prime or "!" does not.
  if (type == KV_NOEUD_UNAIRE) n->EstCondition = code == OpNon;
  return n;
}

NoeudCalcul* NouvellePaire(int8_t type, NoeudCalcul* f1, NoeudCalcul* f2) {
  NoeudCalcul* n = Alloue(type);
  n->Charge.Paire = NoeudPaire{f1, f2};
  // Passes the flag through, so that "(a=b) et c=d" still finds a condition on its left.
  if (type == KV_NOEUD_PARENTHESES && f1 != nullptr) n->EstCondition = f1->EstCondition;
  return n;
}

NoeudCalcul* NouvelleVariable(int numero) {
  NoeudCalcul* n = Alloue(KV_NOEUD_VARIABLE);
  n->Charge.NumeroVariable = int8_t(numero);
  return n;
}

NoeudCalcul* NouveauTexte(int8_t type, const std::string& texte, size_t max) {
  NoeudCalcul* n = Alloue(type);
  // Longer text is cut without an error; TexteNoeud must hold max characters and the length byte.
  const size_t l = texte.size() < max ? texte.size() : max;
  n->Charge.TexteNoeud[0] = uint8_t(l);
  std::memcpy(n->Charge.TexteNoeud + 1, texte.data(), l);
  return n;
}

void LibereArbre(NoeudCalcul* n) {
  if (n == nullptr) return;
  // Children go before their parent. Each node must have a single parent here, since a shared one
  // would be freed twice.
  for (int i = 1; i <= NombreFils(n); ++i) LibereArbre(Fils(n, i));
  std::free(n);
}

std::string DepuisChaine(const uint8_t* c) { return std::string(kv::VueChaineK(c)); }
void VersChaine(uint8_t* c, const std::string& s) { kv::VersChaineK(c, s); }

ContexteCalcul* NouveauContexte(const uint8_t* formule) {
  auto* c = static_cast<ContexteCalcul*>(std::calloc(1, sizeof(ContexteCalcul)));
  if (c == nullptr) return nullptr;
  // The first byte is the length: for 5 characters, 6 bytes are copied. A nil formula leaves the
  // zeroed, empty one.
  if (formule != nullptr) std::memcpy(c->Formule, formule, size_t(formule[0]) + 1);
  return c;
}

ContexteCalcul* NouveauContexte(const std::string& formule) {
  ChaineK f = {};
  VersChaine(f, formule);
  return NouveauContexte(f);
}

}  // namespace kvf
