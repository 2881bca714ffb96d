// The entry box: the modeless window in which the user fills the data of a
// construction, a prototype or a figure parameter command. It lays itself out
// from the engine's DialogueSaisie record, edits the row texts in place in
// that record (which the engine owns) and reports Ok, abandon, help, the
// validation of a formula row and the "R" list to its figure window by
// MessageBoiteSaisie and MessageRappelsUtiles; it never calls the engine.
#pragma once

#include <QWidget>
#include <cstdint>

#include "kvexport.h"
#include "platform/fenetres.h"

namespace kvprog {

class TBoiteDeSaisie : public QWidget {
 public:
  // 'parent' is the Qt parent (the frame); 'figure' the figure window's
  // handle, to which the box reports; x, y the box's screen place.
  TBoiteDeSaisie(QWidget* parent, uintptr_t figure, DialogueSaisie* dialogue, int x, int y);
  ~TBoiteDeSaisie() override;
  TBoiteDeSaisie(const TBoiteDeSaisie&) = delete;
  TBoiteDeSaisie& operator=(const TBoiteDeSaisie&) = delete;

  uintptr_t Poignee() const { return poignee_; }

  // The controls' texts into the record (as on the box's deactivation); the
  // figure window calls it before it changes the record's texts itself.
  void SauveTextes();
  // The box takes the focus: when the record's texts are authoritative they
  // are loaded into the controls first, then the current row's edit takes
  // the focus.
  void PrendFocus();

 protected:
  bool event(QEvent* e) override;

 private:
  intptr_t Traite(const kvp::Message& m);

  uintptr_t figure_;
  uintptr_t poignee_ = 0;
  DialogueSaisie* dialogue_;
};

}  // namespace kvprog
