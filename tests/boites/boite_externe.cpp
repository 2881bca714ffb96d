// An outside program linking the libraries: it makes the engine show its box
// for a wrong sentence through the C interface, then shows a few boxes of
// every button set through the platform's service that the libraries share,
// and prints the engine's result and each answer.
#include <cstdio>
#include <cstring>

#include "platform/boites.h"
#include "kvexport.h"

int main() {
  using namespace kvp;
  ChaineK nom = {};
  Figure* figure = CREEFIGUREKVSANSFENETRE(nom);
  if (!figure) return 1;
  ChaineK phrase = {};
  const char ligne[] = "Ceci n'est pas une phrase";
  phrase[0] = uint8_t(sizeof ligne - 1);
  std::memcpy(phrase + 1, ligne, sizeof ligne - 1);
  const int r0 = EXECUTELIGNEFIGURE(figure, phrase, 1);
  DETRUITFIGUREKV(&figure);
  const int r1 = MontreBoite("Le nom \"x\" est inconnu.\nLigne 2", "ERREUR", MB_OK | MB_TASKMODAL);
  const int r2 = MontreBoite("Ce texte est ex\xE9" "cutable.\rRemplacer la figure actuelle?",
                             "ATTENTION",
                             MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_TASKMODAL);
  const int r3 = MontreBoite("Voulez-vous enregistrer la figure ?", "La figure \x95 a chang\xE9.",
                             MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL);
  const int r4 = MontreBoite("Col1\tCol2", "", MB_OKCANCEL | MB_DEFBUTTON2 | MB_TASKMODAL);
  std::printf("%d %d %d %d %d\n", r0, r1, r2, r3, r4);
  return 0;
}
