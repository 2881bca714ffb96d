/*
 * Keeps the busy flag and the replaced cursor in two variables shared by all windows, while the
 * exported entry points forward to the namespace functions and stop exceptions at the C boundary.
 */
#include "core/vue/sablier.h"

#include "kvexport.h"
#include "platform/fenetres.h"

namespace kv {

namespace {
bool Occupe = false;
uintptr_t CurseurAvantSablier = 0;
}  // namespace

void SABLIER(uintptr_t fenetre) {
  if (Occupe || !fenetre) return;
  CurseurAvantSablier = kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::Sablier));
  kvp::CaptureSouris(fenetre);
  Occupe = true;
}

void FINSABLIER(uintptr_t fenetre) {
  if (!Occupe) return;
  kvp::FixeCurseur(CurseurAvantSablier ? CurseurAvantSablier : kvp::CurseurDe(kvp::Curseur::Fleche));
  CurseurAvantSablier = 0;
  if (fenetre) kvp::RetireMessages(fenetre);
  kvp::LibereSouris();
  Occupe = false;
}

bool EnSablier() { return Occupe; }

// Resets the two variables only; the cursor on screen and the mouse capture are not touched.
void InitUniteRepeint() {
  Occupe = false;
  CurseurAvantSablier = 0;
}

}  // namespace kv

extern "C" {

KV_EXPORT void SABLIER(uintptr_t fenetre) {
  try {
    kv::SABLIER(fenetre);
  } catch (...) {
  }
}

KV_EXPORT void FINSABLIER(uintptr_t fenetre) {
  try {
    kv::FINSABLIER(fenetre);
  } catch (...) {
  }
}

}  // extern "C"
