#include "services_affichage.h"

#include <cmath>

#include "calcul/calcul.h"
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

void InitToleranceClic() {
  // 3 % of the desktop width; the layer does not report the desktop yet,
  // so the width of the smallest supported screen stands in.
  constexpr int LargeurBureau = 640;
  ToleranceClic = int(std::lround(LargeurBureau * 0.03));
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
