// Exports of the expression data: evaluation of a free datum and the value
// parts of display texts.
#include <cstring>
#include <string>

#include "common/chaines.h"
#include "core/expressions/donnees.h"
#include "core/expressions/figure_expressions.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"

extern "C" {

// The number starts at 550, so a figure that is not open or a null text reports a calculation
// failure with value 0. Exceptions stop here and give the same outcome.
KV_EXPORT void CALCULVALEURDONNEE(Figure* figure, const uint8_t* texte, uint8_t niveau,
                                  KvReel6* resultat, int16_t* erreur) {
  kv::Reel valeur;
  uint16_t numero = 550;
  try {
    if (kv::FigureOuverte(figure) && texte) {
      valeur = kv::CalculValeurDonnee(
          *figure, std::string(kv::VueChaineK(texte)), niveau, numero);
    }
  } catch (...) {
    numero = 550;
    valeur = kv::Reel();
  }
  if (resultat) *resultat = kv::VersOctets(numero == 0 ? valeur : kv::Reel());
  if (erreur) *erreur = int16_t(numero);
}

KV_EXPORT void REMPLACEPARTIESVARIABLES(Figure* figure, uint8_t* texte, uint8_t* echec) {
  if (!texte) return;
  // The caller's flag is carried in, so an earlier failure survives a successful call.
  uint8_t drapeau = echec ? *echec : 0;
  try {
    if (kv::FigureOuverte(figure)) {
      std::string t(kv::VueChaineK(texte));
      kv::RemplacePartiesVariables(*figure, t, drapeau);
      // Parts replaced before a failure are written back too, since the failure is reported by
      // flag.
      kv::VersChaineK(texte, t);
    }
  } catch (...) {
    drapeau = 1;
  }
  if (echec) *echec = drapeau;
}

}  // extern "C"
