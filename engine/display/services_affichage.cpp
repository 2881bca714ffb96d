#include "display/services_affichage.h"

#include <cmath>

#include "core/vue/transformation.h"
#include "core/figure/acces.h"
#include "display/cadrage.h"
#include "display/constructeurs.h"
#include "display/dessins.h"
#include "display/repeint.h"
#include "display/traces.h"
#include "display/clavier.h"
#include "display/souris.h"
#include "platform/bureau.h"
#include "platform/fenetres.h"
#include "display/primitives.h"

namespace kv {

namespace {

struct Enregistrement {
  Enregistrement() {
    EnregistreServicesDessin({CreeTableDessinsAffichage, LibereTableDessinsAffichage,
                              LibereTableTracesAffichage, CalculeDessinObjetAffichage,
                              PrepareZonesDessinAffichage, PrepareDessinAffichage,
                              RedessineBrutalAffichage, DessineFigureAffichage,
                              DessineViaBitmapAffichage, NouvelleTailleFenetreAffichage,
                              RecadreEtRedessineAffichage});
  }
} enregistrement;

}  // namespace

int ToleranceClic = 0;

void VideMessages(Figure& f, uint32_t numero) {
  if (f.HandleFenetre) kvp::RetireMessages(f.HandleFenetre, numero, numero);
}

void SelectionTraceAntecedents(Figure& f, int commande) {
  f.SelectionTraces.Vide();
  const DescripteurObjet& o = f.Objets[commande];
  for (int k = 1; k <= o.NombreAntecedents; ++k) f.SelectionTraces.Ajoute(Antecedent(f, commande, k));
}
void EntreModeTrace(Figure& f) {
  if (!f.SelectionTraces.EstVide()) f.ModeTrace = 1;
}
void EntreTraceALaDemande(Figure& f) {
  if (!f.SelectionTraces.EstVide()) f.ModeTraceALaDemande = 1;
}
void QuitteModeTrace(Figure& f) {
  if (!f.ModeTrace && !f.ModeTraceALaDemande) return;
  f.ModeTrace = 0;
  f.ModeTraceALaDemande = 0;
  if (f.TableTraces) LibereTableTracesAffichage(f);
  RedessineBrutalAffichage(f);
}

void InitToleranceClic() {
  // 3 % of the desktop width.
  ToleranceClic = int(std::lround(kvp::LargeurBureau() * 0.03));
}
void ChargeCurseurs() { InitUniteSouris(); }
void DetruitCurseurs() {}
void InitUniteDessin() { InitEtatDessin(); }
void InitUniteMessages() { InitUniteClavier(); }
void InitUniteDialogueSaisie() {}
void InitUniteMenus() {}
void InitUnitePilotage() {}

}  // namespace kv
