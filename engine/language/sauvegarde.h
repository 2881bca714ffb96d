// The one copy of a figure taken before a change that can fail: the record,
// its block of screen points and its two texts (see copie_figure.h). A failed
// change puts the copy back; a change that succeeds drops it. One copy exists
// for all figures, held by the guard of the change that took it.
#pragma once

#include "core/figure/figure.h"

namespace kv {

// Guard of the copy taken before a change of one figure. Taking it drops a
// copy of the same figure still held (the older guard then holds nothing)
// and is refused while a copy of another figure is held: Tenue() is false
// and the change must not be made. The guard puts the copy back when it
// goes out of scope without Restaure or Oublie (an early return, an
// exception), so every path ends the copy.
class SauvegardeAvantModification {
 public:
  explicit SauvegardeAvantModification(Figure& f);
  ~SauvegardeAvantModification();
  SauvegardeAvantModification(const SauvegardeAvantModification&) = delete;
  SauvegardeAvantModification& operator=(const SauvegardeAvantModification&) = delete;

  // Whether this guard holds the library's copy.
  bool Tenue() const noexcept;
  // Puts the copy back into the figure. The figure keeps its own block of
  // screen points (it receives the saved content), its drawing and trace
  // stores and the prototype table it had when the copy was taken; a table
  // made since then is freed.
  void Restaure() noexcept;
  // Drops the copy; the figure stays as the change left it.
  void Oublie() noexcept;
  // The saved record (the figure as it was), nil when not held: the undo
  // snapshot of a change that succeeded is written from it.
  Figure* Enregistrement() noexcept;

 private:
  Figure& figure_;
};

// The figure whose copy is held, nil when none.
const Figure* FigureSauvegardee() noexcept;

}  // namespace kv
