// Start and clean-up of the engine library: every module's initialisation
// runs once when the library is loaded, in a fixed order; the clean-up runs
// when it is unloaded.
#include "core/expressions/compilateur.h"
#include "core/figure/cycle_de_vie.h"
#include "core/erreurs.h"
#include "language/execution.h"
#include "checking/initialisation.h"
#include "core/vue/sablier.h"
#include "display/services_affichage.h"
#include "language/frigo.h"
#include "common/utilitaires.h"

namespace kv {

void DemarreBibliotheque() {
  InitUtilitaires();  // random generator
  AffichageErreurs = 1;
  ListeFigures = {};
  InitFrigo();
  InitUniteExpressions();
  InitUniteDessin();
  InitUniteRepeint();
  ExecutionInteractive = 1;
  FigureEnAttente = nullptr;
  FenetreKorvelin = 0;
  ParametresKorvelin.clear();
  FondNoirDemande = 0;
  InitToleranceClic();
  ChargeCurseurs();
  InitUniteMessages();
  InitUniteDialogueSaisie();
  InitUniteMenus();
  InitUnitePilotage();
  InitUniteValeurs();
  InitUniteRecherche();
  InitUniteDeclarations();
  InitUniteTests();
  InitUniteGeometrieTests();
  InitUniteAnimation();
}

void TermineBibliotheque() { DetruitCurseurs(); }

namespace {

// The one static-initialisation point of the library. It touches only
// constant-initialised state of other units, so the order in which units
// are initialised does not matter.
struct Bibliotheque {
  Bibliotheque() { DemarreBibliotheque(); }
  ~Bibliotheque() { TermineBibliotheque(); }
};
const Bibliotheque LaBibliotheque;

}  // namespace

}  // namespace kv
