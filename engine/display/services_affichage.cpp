#include "services_affichage.h"

#include <cmath>

#include "calcul/calcul.h"
#include "figure/acces.h"
#include "bureau.h"
#include "fenetres.h"

namespace kv {

namespace {
// Nested busy requests: only the outermost shows and ends the hourglass.
int ProfondeurSablier = 0;
uintptr_t CurseurAvantSablier = 0;
}  // namespace

uint8_t DessinAEchelle = 0;
Reel EchelleDessin = Reel(1);
int ToleranceClic = 0;

void SABLIER(uintptr_t fenetre) {
  if (ProfondeurSablier++ > 0) return;
  CurseurAvantSablier = kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::Sablier));
  if (fenetre) kvp::CaptureSouris(fenetre);
}

void FINSABLIER(uintptr_t fenetre) {
  if (ProfondeurSablier == 0 || --ProfondeurSablier > 0) return;
  kvp::FixeCurseur(CurseurAvantSablier ? CurseurAvantSablier
                                       : kvp::CurseurDe(kvp::Curseur::Fleche));
  CurseurAvantSablier = 0;
  if (fenetre) {
    kvp::RetireMessages(fenetre);
    if (kvp::FenetreCapturee() == fenetre) kvp::LibereSouris();
  }
}
bool EnSablier() { return ProfondeurSablier > 0; }

void CreeTableDessins(TableDessins*& table) { table = new TableDessins{}; }

void LibereTableDessins(TableDessins*& table) {
  delete table;
  table = nullptr;
}

void LibereTableTraces(Figure& f) { f.TableTraces = nullptr; }

void CalculeTransformation(Figure& f) {
  const Reel largeur(f.Largeur), hauteur(f.Hauteur);
  f.UniteBase = (f.Largeur < f.Hauteur ? largeur : hauteur) / Reel(200);
  f.EchelleEcran = f.UniteBase * f.FacteurZoom;
  f.OrigineEcranX = largeur / Reel(2) + f.UniteBase * f.DecalageX;
  f.OrigineEcranY = hauteur / Reel(2) + f.UniteBase * f.DecalageY;
  // FenetreMonde: least and greatest x, least and greatest y.
  f.Valeurs[7] = (Reel(0) - f.OrigineEcranX) / f.EchelleEcran;
  f.Valeurs[8] = (largeur - f.OrigineEcranX) / f.EchelleEcran;
  f.Valeurs[9] = (f.OrigineEcranY - hauteur) / f.EchelleEcran;
  f.Valeurs[10] = (f.OrigineEcranY - Reel(0)) / f.EchelleEcran;
}

void NouvelleTailleFenetre(Figure& f) {
  CalculeTransformation(f);
  CalculeObjetsDuCadre(f);
}
void PrepareZonesDessin(Figure&) {}
void PREPAREDESSIN(Figure&) {}
void REDESSINEBRUTAL(Figure& f) { PREPAREDESSIN(f); }
void DessineFigure(Figure&) {}
void DessineViaBitmap(Figure&) {}
void CalculeDessinObjet(Figure&, int) {}

void RecadreEtRedessine(Figure& f) {
  CalculeTransformation(f);
  CalculeObjetsDuCadre(f);
  REDESSINEBRUTAL(f);
}

void VideMessages(Figure& f, uint32_t numero) {
  if (f.HandleFenetre) kvp::RetireMessages(f.HandleFenetre, numero, numero);
}

void EnsembleARecalculer(const Figure& f, EnsembleObjets& e) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    if (e.Contient(i)) continue;
    if (EnsembleAntecedents(f, i).Rencontre(e) ||
        (EstDessine(f.Objets[i].Style) && TexteApresNom(f, i).find("val(") != std::string::npos))
      e.Ajoute(i);
  }
}

void RecalculeEtRedessineEnsemble(Figure& f, EnsembleObjets e) {
  EnsembleARecalculer(f, e);
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) {
      CalculeObjet(f, uint8_t(i));
      CalculeDessinObjet(f, i);
    }
  DessineViaBitmap(f);
  f.Modifiee = 1;
}

void EcritParametresLibres(Figure& f, const EnsembleObjets& e, const Reel* valeurs,
                           bool redessine) {
  if (e.EstVide()) return;
  int k = 0;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    if (!e.Contient(i)) continue;
    const DescripteurObjet& o = f.Objets[i];
    Reel* s = f.Valeurs + o.PremiereValeur;  // s[0] is slot 1
    switch (o.CodeConstruction) {
      case 1: s[0] = valeurs[k++]; s[1] = valeurs[k++]; break;
      case 2: case 3: s[2] = valeurs[k++]; s[3] = valeurs[k++]; break;
      case 4: case 5: case 6: case 7: case 8: case 112: s[2] = valeurs[k++]; break;
      case 74: case 75: s[3] = valeurs[k++]; break;
      case 115: case 116: s[0] = valeurs[k++]; break;
      default: break;
    }
  }
  EnsembleObjets r = e;
  EnsembleARecalculer(f, r);
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (r.Contient(i)) {
      CalculeObjet(f, uint8_t(i));
      if (redessine) CalculeDessinObjet(f, i);
    }
  if (redessine) DessineViaBitmap(f);
}

void EXPORTEMOUVEMENT(Figure& f, uint8_t cause) {
  if (f.ExportationAutorisee && f.HandleFenetre)
    kvp::EnvoieMessage(f.HandleFenetre, MessageMouvement, cause, 0);
}

void ChoisitObjetPilote(Figure& f, int objet) { f.ObjetPilote = uint8_t(objet); }

void MarqueDependantsPilote(Figure& f) {
  const int pilote = f.ObjetPilote;
  EnsembleObjets marques = EnsembleObjets::VideE();
  marques.Ajoute(pilote);
  for (int k = PremierObjetUtilisateur; k <= f.NombreObjets; ++k) {
    const bool marque = k == pilote || (k > pilote && EnsembleAntecedents(f, k).Rencontre(marques));
    if (marque) marques.Ajoute(k);
    ChangeAttribut(f, AttrMarquePilotage, marque, k);
  }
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
  if (f.TableTraces) LibereTableTraces(f);
  REDESSINEBRUTAL(f);
}

void InitToleranceClic() {
  // 3 % of the desktop width.
  ToleranceClic = int(std::lround(kvp::LargeurBureau() * 0.03));
}
void ChargeCurseurs() {}
void DetruitCurseurs() {}
void InitUniteDessin() {
  DessinAEchelle = 0;
  EchelleDessin = Reel(1);
}
void InitUniteRepeint() {
  ProfondeurSablier = 0;
  CurseurAvantSablier = 0;
}
void InitUniteMessages() {}
void InitUniteDialogueSaisie() {}
void InitUniteMenus() {}
void InitUnitePilotage() {}

}  // namespace kv
