/* The field exports as a C caller sees them: the record is opaque. */
#include "kvexport.h"

int32_t kvt_lit_champ_c(Figure* figure, const char* nom, uint8_t* ok) {
  int32_t valeur = -1;
  *ok = LITCHAMPFIGUREKV(figure, nom, &valeur);
  return valeur;
}

uint8_t kvt_ecrit_champ_c(Figure* figure, const char* nom, int32_t valeur) {
  return ECRITCHAMPFIGUREKV(figure, nom, valeur);
}

uint8_t kvt_echange_reel_c(Figure* figure, const char* de, const char* vers) {
  KvReel6 r;
  return LITREELFIGUREKV(figure, de, &r) && ECRITREELFIGUREKV(figure, vers, r);
}
