/*
 * Builds an engine error's text from its string-table model and two shared name globals, then
 * shows it in a message box that a one-shot flag can suppress.
 */
#include "core/erreurs.h"

#include "common/utilitaires.h"

namespace kv {

std::string NomErreur1;
std::string NomErreur2;
uint8_t AffichageErreurs = 1;

std::string TexteErreur(unsigned numero) {
  const std::string modele = ChaineRessourceLignes(numero);
  const std::string nom1 = NomErreur1.substr(0, 80);
  const std::string nom2 = NomErreur2.substr(0, 80);
  std::string texte;
  for (size_t i = 0; i < modele.size(); ++i) {
    // A "#" that ends the model has no character after it and is copied unchanged.
    if (modele[i] == '#' && i + 1 < modele.size()) {
      texte += modele[i + 1] == '2' ? nom2 : nom1;
      ++i;
    } else {
      texte.push_back(modele[i]);
    }
  }
  return texte;
}

void AfficheErreur(uintptr_t /*fenetre*/, unsigned numero) {
  if (AffichageErreurs == 0) {
    AffichageErreurs = 1;
    return;
  }
  try {
    BoiteMessage(TexteErreur(numero), ChaineRessource(NumeroTitreErreur));
  } catch (...) {
    // The error box has nothing to report to.
  }
}

}  // namespace kv
