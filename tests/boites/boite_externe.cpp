// An outside program linking the libraries: it reads the engine's version
// through its C interface, shows a few boxes through the platform's service
// that the libraries share, and prints each answer.
#include <cstdio>

#include "boites.h"
#include "kvexport.h"

int main() {
  using namespace kvp;
  ChaineK version = {};
  NUMERODEVERSION(version);
  if (version[0] == 0) return 1;
  const int r1 = MontreBoite("Le nom \"x\" est inconnu.\nLigne 2", "ERREUR", MB_OK | MB_TASKMODAL);
  const int r2 = MontreBoite("Ce texte est ex\xE9" "cutable.\rRemplacer la figure actuelle?",
                             "ATTENTION",
                             MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_TASKMODAL);
  const int r3 = MontreBoite("Voulez-vous enregistrer la figure ?", "La figure \x95 a chang\xE9.",
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  const int r4 = MontreBoite("Col1\tCol2", "", MB_OKCANCEL | MB_DEFBUTTON2 | MB_TASKMODAL);
  std::printf("%d %d %d %d\n", r1, r2, r3, r4);
  return 0;
}
