// The copy of a figure before a change.
#include "language/sauvegarde.h"

#include <memory>

#include "core/figure/copie_figure.h"

namespace kv {

namespace {

// The library's one copy and the guard that holds it.
struct Sauvegarde {
  // Null outside a change. It is filled and emptied together with garde, so garde is non-null
  // exactly while a change is under way.
  std::unique_ptr<CopieFigure> copie;
  const SauvegardeAvantModification* garde = nullptr;
};

Sauvegarde& CopieAvantModification() {
  static Sauvegarde s;
  return s;
}

}  // namespace

SauvegardeAvantModification::SauvegardeAvantModification(Figure& f) : figure_(f) {
  Sauvegarde& s = CopieAvantModification();
  if (s.copie) {
    // Leaving here keeps garde on the other change's guard, so Tenue() stays false for this one
    // and its destructor does nothing.
    if (&s.copie->Originale() != &f) return;  // another figure's change is under way
    s.copie->Oublie();
    s.copie.reset();
    s.garde = nullptr;
  }
  s.copie = std::make_unique<CopieFigure>(f, TablePrototypesCopie::ResteALaFigure);
  s.garde = this;
}

// After Oublie or Restaure garde is null, so this call then has no effect.
SauvegardeAvantModification::~SauvegardeAvantModification() { Restaure(); }

bool SauvegardeAvantModification::Tenue() const noexcept {
  const Sauvegarde& s = CopieAvantModification();
  // garde is compared first because copie may be null. When garde is this guard, copie is set and
  // can be dereferenced.
  return s.garde == this && &s.copie->Originale() == &figure_;
}

void SauvegardeAvantModification::Restaure() noexcept {
  if (!Tenue()) return;
  Sauvegarde& s = CopieAvantModification();
  // The content must go back before reset() destroys the copy it comes from.
  s.copie->Restaure();
  s.copie.reset();
  s.garde = nullptr;
}

void SauvegardeAvantModification::Oublie() noexcept {
  if (!Tenue()) return;
  Sauvegarde& s = CopieAvantModification();
  s.copie->Oublie();
  s.copie.reset();
  s.garde = nullptr;
}

Figure* SauvegardeAvantModification::Enregistrement() noexcept {
  return Tenue() ? &CopieAvantModification().copie->Enregistrement() : nullptr;
}

const Figure* FigureSauvegardee() noexcept {
  const Sauvegarde& s = CopieAvantModification();
  return s.copie ? &s.copie->Originale() : nullptr;
}

}  // namespace kv
