// A recorded picture shown in a window: the typeset texts of the history,
// information and about windows are recorded once and played on every
// paint, shifted left by the horizontal scroll of their window.
#pragma once

#include <QWidget>
#include <memory>

#include "platform/metafichier.h"

class QScrollBar;

namespace kvprog {

class VueEnregistree : public QWidget {
 public:
  explicit VueEnregistree(QWidget* parent);
  void FixeImage(std::shared_ptr<const kvp::Metafichier> image);
  const kvp::Metafichier* Image() const { return image_.get(); }
  // Pixels of the picture scrolled out on the left.
  void FixeDecalage(int decalage);

 protected:
  void paintEvent(QPaintEvent* evenement) override;

 private:
  std::shared_ptr<const kvp::Metafichier> image_;
  int decalage_ = 0;
};

// A horizontal scroll bar of units of 15 pixels over a content this wide in
// a window this wide: max(content - window + 15, 15) div 15 units.
void FixePlageDefilement(QScrollBar* barre, int contenu, int fenetre);

}  // namespace kvprog
