// Calculation trees of the formula library: node kinds, operator bytes,
// function codes, node makers and accessors, and the parser's entry points.
#pragma once

#include <cstdint>
#include <string>

#include "formulix.h"
#include "common/reel.h"

namespace kvf {

// Operator bytes of the prepared text and of CodeNoeud.
enum : uint8_t {
  OpSupEgal = 0xF2,
  OpInfEgal = 0xF3,
  OpEt = 0xF4,
  OpOu = 0xF5,
  OpNon = 0xF6,
  OpDifferent = 0xF7,
  OpVecteur = 0xF8,
  OpGuillemetOuvrant = 0xF9,
  OpGuillemetFermant = 0xFA,
  OpProduitVectoriel = 0xFB,
  OpFin = 0xFF,
  OpProduitScalaire = 0x95,
  OpFois = 0xD7,
};

// Function codes (byte 80h + code in the prepared text).
enum : uint8_t {
  FArccos = 0, FArcsin, FArctan, FMin, FMax, FAbs, FCos, FSin, FTan, FExp,
  FIntegrale, FInt, FLn, FAnp, FCnp, FSqrt, FMu, FNorm, FAngle, FRoot,
  FDist, FSigma, FProd, FLim, FBar, FFleche, FHat, FArcor, FArc,
  PremiereFonctionDeclaree = 29, DerniereFonctionDeclaree = 53,
};

constexpr int NombreVariables = 32;
constexpr int NombreFonctionsDeclarees = 25;
constexpr int NumeroArgumentVide = -2;

// Keyword text of a built-in function code (0..28), as typed.
const char* NomFonctionInterne(int code);

// Children by kind (the payload differs: see formulix.h).
NoeudCalcul* Fils(const NoeudCalcul* n, int i);
void PoseFils(NoeudCalcul* n, int i, NoeudCalcul* f);
// Number of children the kind uses.
int NombreFils(const NoeudCalcul* n);
uint8_t Code(const NoeudCalcul* n);
std::string Texte(const NoeudCalcul* n);
inline bool EstVecteur(const NoeudCalcul* n) { return n->TypeNoeud < 0; }
bool EstComparaison(uint8_t code);  // <, =, >, >=, <=, <>

// Makers: a fresh node with the flags cleared and EstCondition as the kind
// and code say; texts are cut to 'max' characters.
NoeudCalcul* NouveauBinaire(uint8_t code, NoeudCalcul* g, NoeudCalcul* d);
NoeudCalcul* NouvelleOperation(int8_t type, uint8_t code, NoeudCalcul* f1 = nullptr,
                               NoeudCalcul* f2 = nullptr, NoeudCalcul* f3 = nullptr,
                               NoeudCalcul* f4 = nullptr);
NoeudCalcul* NouvellePaire(int8_t type, NoeudCalcul* f1, NoeudCalcul* f2 = nullptr);
NoeudCalcul* NouvelleVariable(int numero);
NoeudCalcul* NouveauTexte(int8_t type, const std::string& texte, size_t max);

// A store the node makers take their nodes from, in place of one heap block
// per node, while a GardeReserveNoeuds is alive (derivative trees: many
// nodes, freed together). Prend gives a zeroed node or throws.
class ReserveNoeuds {
 public:
  virtual NoeudCalcul* Prend() = 0;

 protected:
  ~ReserveNoeuds() = default;
};
class GardeReserveNoeuds {
 public:
  explicit GardeReserveNoeuds(ReserveNoeuds& r);
  ~GardeReserveNoeuds();
  GardeReserveNoeuds(const GardeReserveNoeuds&) = delete;
  GardeReserveNoeuds& operator=(const GardeReserveNoeuds&) = delete;

 private:
  ReserveNoeuds* avant_;
};

// Releases a tree bottom-up (nil does nothing); never a tree of a store.
void LibereArbre(NoeudCalcul* n);

// Reel fields of a node.
inline kv::Reel Lit(const KvReel6& r) { return kv::DepuisOctets(r); }
inline void Ecrit(KvReel6& r, kv::Reel v) { r = kv::VersOctets(v); }

// Layout fields in cells: width, top and bottom offsets, abscissa, ordinate.
inline kv::Reel W(const NoeudCalcul* n) { return Lit(n->LargeurNoeud); }
inline kv::Reel T(const NoeudCalcul* n) { return Lit(n->HauteurDessus); }
inline kv::Reel B(const NoeudCalcul* n) { return Lit(n->HauteurDessous); }
inline kv::Reel X(const NoeudCalcul* n) { return Lit(n->PositionX); }
inline kv::Reel Y(const NoeudCalcul* n) { return Lit(n->PositionY); }

// Length-prefixed strings of the context.
std::string DepuisChaine(const uint8_t* c);
void VersChaine(uint8_t* c, const std::string& s);

// A context allocated for one call (zeroed), freed with LIBEREEXT; nil when
// no memory is left. Node makers throw std::bad_alloc, which the parser and
// the derivative turn into a failure.
ContexteCalcul* NouveauContexte(const uint8_t* formule);
ContexteCalcul* NouveauContexte(const std::string& formule);

// The work of an export: an exception (memory ran out) ends it there and
// stays inside the library.
template <class F>
void SansException(F&& travail) noexcept {
  try {
    travail();
  } catch (...) {
  }
}

// Codes of the parse errors the library adds.
constexpr int16_t ErreurImbrication = 12;  // formula nested too deeply
constexpr int16_t ErreurMemoire = 13;      // no memory left for the tree

}  // namespace kvf
