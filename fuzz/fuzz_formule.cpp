// Arbitrary bytes given to the formula library as a formula: parsed,
// measured and evaluated (derivatives included) without crash, abort or
// sanitizer report, within the memory the fuzzer allows.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "formulix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  ChaineK formule = {};
  formule[0] = uint8_t(taille < 255 ? taille : 255);
  std::memcpy(formule + 1, donnees, formule[0]);
  uint8_t a = 0, b = 0;
  CHECKSYNTAX(formule, &a, &b);
  int16_t haut = 0, bas = 0, largeur = 0;
  ENCOMBREMENTEXPG(formule, &haut, &bas, &largeur, &a);
  KvReel6 valeur;
  EVALUATE(formule, &valeur, &a, &b);
  return 0;
}
