/*
 * Plugs the display's drawing routines into the core and switches the figure's trace modes on and
 * off. The routines reach the core through one registration, made while static objects are being
 * constructed. Tracing goes from a selection to a mode to a table: the selection must be filled
 * before a mode is entered, since an empty one is refused, and leaving the mode drops both the
 * marks and the table before the figure is repainted.
 */
#include "display/services_affichage.h"

#include <cmath>

#include "core/vue/transformation.h"
#include "core/figure/acces.h"
#include "display/cadrage.h"
#include "display/constructeurs.h"
#include "display/dessins.h"
#include "display/repeint.h"
#include "display/traces.h"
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

void EXPORTEMOUVEMENT(Figure& f, uint8_t cause) {
  if (f.ExportationAutorisee && f.HandleFenetre)
    kvp::EnvoieMessage(f.HandleFenetre, MessageMouvement, cause, 0);
}

void ChoisitObjetPilote(Figure& f, int objet) { f.ObjetPilote = uint8_t(objet); }

void SelectionTraceAntecedents(Figure& f, int commande) {
  f.SelectionTraces.Vide();
  const DescripteurObjet& o = f.Objets[commande];
  for (int k = 1; k <= o.NombreAntecedents; ++k) f.SelectionTraces.Ajoute(Antecedent(f, commande, k));
}

void MarqueObjetsTraces(Figure& f) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.SelectionTraces.Contient(i)) f.Objets[i].Style |= StyleTrace;
}

void EntreModeTrace(Figure& f) {
  if (f.ModeTrace || f.SelectionTraces.EstVide()) return;
  f.ModeTrace = 1;
  // CreeTableTraces frees the old table first, so it is skipped when TracesNonRafraichies is set
  // and the states already recorded stay.
  if (!f.TracesNonRafraichies) CreeTableTraces(f);
  MarqueObjetsTraces(f);
}

void EntreTraceALaDemande(Figure& f) {
  if (f.ModeTraceALaDemande || f.SelectionTraces.EstVide()) return;
  f.ModeTraceALaDemande = 1;
  CreeTableTraces(f);
}

void QuitteModeTrace(Figure& f) {
  if (!f.ModeTrace && !f.ModeTraceALaDemande) return;
  f.ModeTrace = 0;
  f.ModeTraceALaDemande = 0;
  // The bit is cleared on every user object, not just the selected ones, because the selection may
  // have changed since the bits were set.
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) f.Objets[i].Style &= uint16_t(~StyleTrace);
  LibereTableTracesAffichage(f);
  PrepareEtDessine(f);
}

// On a desktop 1920 pixels wide the product is 57.6, which rounds to 58.
void InitToleranceClic() {
  // 3 % of the desktop width.
  ToleranceClic = int(std::lround(kvp::LargeurBureau() * 0.03));
}
void ChargeCurseurs() {}
void DetruitCurseurs() {}
void InitUniteDessin() { InitEtatDessin(); }
void InitUniteMessages() {}
void InitUniteDialogueSaisie() {}
void InitUniteMenus() {}
void InitUnitePilotage() {}

}  // namespace kv
