/* The entry-dialog record as a C caller reaches it: the header's size and
   offset assertions hold in C, and the fields are written by name. */
#include "kvexport.h"

uint8_t kvt_ecrit_ligne_c(Figure* figure, uint8_t ligne, const char* texte) {
  DialogueSaisie* d = DIALOGUEFIGUREKV(figure);
  uint8_t n = 0;
  if (!d) return 0;
  while (texte[n] && n < 80) {
    d->Lignes[ligne].Valeur[n + 1] = (uint8_t)texte[n];
    ++n;
  }
  d->Lignes[ligne].Valeur[0] = n;
  d->LigneCourante = ligne;
  return 1;
}
