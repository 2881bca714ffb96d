// Font and colour state: size and type codes, saved copy, start-up.
#include "formula/fonte.h"

#include "common/alea.h"
#include "formulix.h"
#include "common/utilitaires.h"

namespace kvf {

namespace {

// Turns size and style codes into one shared font description with a cell width and height in
// pixels, and reads codes back from that description. The setters write to the single object that
// Etat returns, and the exported functions only wrap this work. Except for type 8, the style
// setter resets the description first, then applies the size, then the style flags. There is one
// saved copy: saving again replaces it, and restoring leaves it in place.
struct Taille {
  int16_t hauteur, largeur;
  uint8_t largeurCase, hauteurCase;
};
// Indexed by size code. TailleLue recognises a row by its height, and by width where rows 2 and 3
// share height 20, so a value changed here must be changed there too.
constexpr Taille Tailles[5] = {{16, 0, 8, 15}, {14, 7, 7, 10}, {20, 8, 8, 18},
                               {20, 14, 14, 18}, {55, 16, 26, 45}};
// Height and width of the Symbol font by size (size 4 keeps its own).
constexpr int16_t HauteursSymbole[4][2] = {{17, 0}, {15, 9}, {20, 12}, {20, 16}};

// Library start, once at load: the utility unit, then this unit seeds the
// random generator again and sets size 0, type 0, the saved copy, colour 0.
struct Demarrage {
  Demarrage() {
    kv::InitUtilitaires();
    kv::InitialiseAlea();
    PoseTailleEtType(0, 0);
    EtatFonte& e = Etat();
    e.PoliceSauvee = e.PoliceCourante;
    e.LargeurSauvee = e.LargeurCase;
    e.HauteurSauvee = e.HauteurCase;
    e.IndiceCouleurTexte = 0;
  }
};
const Demarrage demarrage;

}  // namespace

EtatFonte& Etat() {
  // Built on the first call, so the start-up object can use it while the library is still loading.
  static EtatFonte etat;
  return etat;
}

void PoseTaille(uint8_t taille) {
  EtatFonte& e = Etat();
  e.PoliceCourante.Face = "Courier New";
  // An unknown size has already set the face, but keeps the previous height, width and cell.
  if (taille > 4) return;
  const Taille& t = Tailles[taille];
  e.PoliceCourante.Hauteur = t.hauteur;
  e.PoliceCourante.Largeur = t.largeur;
  e.LargeurCase = t.largeurCase;
  e.HauteurCase = t.hauteurCase;
  if (taille == 4) {
    e.PoliceCourante.Face = "Arial";
    e.PoliceCourante.PasEtFamille = 2;
  }
}

void PoseTailleEtType(uint8_t taille, uint8_t type) {
  PoliceLogique& p = Etat().PoliceCourante;
  if (type != 8) {
    const int16_t hauteur = p.Hauteur, largeur = p.Largeur;
    p = PoliceLogique();
    p.Hauteur = hauteur;  // kept when the size code is not one of the table
    p.Largeur = largeur;
    PoseTaille(taille);
    // Types 3, 5 and 6 are pairs: 3 is italic and bold, 5 italic and underlined, 6 bold and
    // underlined.
    if (type == 1 || type == 3 || type == 5) p.Italique = 1;
    if (type == 2 || type == 3 || type == 6) p.Graisse = 700;
    if (type == 4 || type == 5 || type == 6) p.Souligne = 1;
    if (type == 7) p.Barre = 1;
    return;
  }
  PoseTaille(taille);
  p.Face = "Symbol";
  p.PasEtFamille = 2;
  if (taille < 4) {
    p.Hauteur = HauteursSymbole[taille][0];
    p.Largeur = HauteursSymbole[taille][1];
  }
}

uint8_t TailleLue() {
  const PoliceLogique& p = Etat().PoliceCourante;
  switch (p.Hauteur) {
    // 15 is the height of size 1 in Symbol; heights 16 and 17, both of size 0, fall to the
    // default.
    case 14: case 15: return 1;
    case 20: return p.Largeur == 8 ? 2 : 3;
    case 55: return 4;
    default: return 0;
  }
}

uint8_t TypeLu() {
  const PoliceLogique& p = Etat().PoliceCourante;
  const bool gras = p.Graisse == 700;
  // Pairs come before single styles, since type 3 would otherwise be read as 1.
  if (p.Italique && gras) return 3;
  if (p.Italique && p.Souligne) return 5;
  if (gras && p.Souligne) return 6;
  if (p.Italique) return 1;
  if (gras) return 2;
  if (p.Souligne) return 4;
  if (p.Barre) return 7;
  return 0;
}

}  // namespace kvf

using namespace kvf;

extern "C" KV_EXPORT uint8_t LARG(void) { return Etat().LargeurCase; }
extern "C" KV_EXPORT uint8_t HAUT(void) { return Etat().HauteurCase; }
extern "C" KV_EXPORT uint8_t COULEURTEXTE(void) { return Etat().IndiceCouleurTexte; }
extern "C" KV_EXPORT uint8_t GETTEXTECOUL(uintptr_t) { return Etat().IndiceCouleurTexte; }

extern "C" KV_EXPORT void SAUVEFONT(void) {
  EtatFonte& e = Etat();
  e.PoliceSauvee = e.PoliceCourante;
  e.LargeurSauvee = e.LargeurCase;
  e.HauteurSauvee = e.HauteurCase;
}

extern "C" KV_EXPORT void RECUPEREFONT(void) {
  EtatFonte& e = Etat();
  e.PoliceCourante = e.PoliceSauvee;
  e.LargeurCase = e.LargeurSauvee;
  e.HauteurCase = e.HauteurSauvee;
}

extern "C" KV_EXPORT void SETFONTTAILLEETTYPE(uint8_t taille, uint8_t type) {
  PoseTailleEtType(taille, type);
}
extern "C" KV_EXPORT void SETFONTTYPE(uint8_t type) { PoseTailleEtType(TailleLue(), type); }
extern "C" KV_EXPORT void SETFONTTAILLE(uint8_t taille) { PoseTaille(taille); }
extern "C" KV_EXPORT uint8_t GETFONTTAILLE(void) { return TailleLue(); }
extern "C" KV_EXPORT uint8_t GETFONTTYPE(void) { return TypeLu(); }
