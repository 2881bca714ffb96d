#include "core/vue/sablier.h"

#include "platform/fenetres.h"

namespace kv {

namespace {
int ProfondeurSablier = 0;
uintptr_t CurseurAvantSablier = 0;
}  // namespace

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

void InitUniteRepeint() {
  ProfondeurSablier = 0;
  CurseurAvantSablier = 0;
}

}  // namespace kv
