#include "display/primitives.h"

#include "common/chaines.h"
#include "formulix.h"

namespace kv {

void TailleNomSimple(std::string_view nom, int& largeur, int& hauteur) {
  const std::string_view s = nom.substr(0, 10);
  const int n = int(s.size());
  const int larg = LARG(), haut = HAUT();
  largeur = larg * n;
  hauteur = haut;
  const bool prime = n > 1 && (s[1] == '"' || s[1] == '\'');
  if (n > 2 && prime) largeur -= larg;
  if ((n == 2 && !prime) || n > 2) hauteur += haut / 2;
}

GardeFonteMesure::GardeFonteMesure() : taille_(GETFONTTAILLE()), type_(GETFONTTYPE()) {
  if (taille_ != 0 || type_ != 0) SETFONTTAILLEETTYPE(0, 0);
}

GardeFonteMesure::~GardeFonteMesure() {
  if (taille_ != 0 || type_ != 0) SETFONTTAILLEETTYPE(taille_, type_);
}

void MesureTexteFormules(std::string_view texte, int& haut, int& bas, int& largeur) {
  uint8_t chaine[256];
  VersChaineK(chaine, texte);
  int16_t h = 0, b = 0, l = 0;
  uint8_t ok = 0;
  ENCOMBREMENTEXPG(chaine, &h, &b, &l, &ok);
  haut = h;
  bas = b;
  largeur = l;
}

}  // namespace kv
