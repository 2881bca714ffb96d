/*
 * Replays a stored picture into an off-screen image on each paint, then copies it to the widget.
 */
#include "program/vue_enregistree.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/contexte.h"

namespace kvprog {

// Qt skips erasing the background, so paintEvent must cover the whole widget.
VueEnregistree::VueEnregistree(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void VueEnregistree::FixeImage(std::shared_ptr<const kvp::Metafichier> image) {
  image_ = std::move(image);
  update();
}

void VueEnregistree::FixeDecalage(int decalage) {
  decalage_ = decalage;
  update();
}

void VueEnregistree::paintEvent(QPaintEvent*) {
  kvp::ContexteImage contexte(std::max(1, width()), std::max(1, height()));
  if (image_) {
    contexte.FixeOrigineVue(-decalage_, 0);
    image_->Joue(contexte);
  }
  QPainter(this).drawImage(0, 0, contexte.Image());
}

void FixePlageDefilement(QScrollBar* barre, int contenu, int fenetre) {
  // Content 400 in a window of 300 gives 115 / 15 = 7; content that fits still gives 1.
  barre->setRange(0, std::max(contenu - fenetre + 15, 15) / 15);
  barre->setSingleStep(1);
  barre->setPageStep(std::max(1, fenetre / 15));
}

}  // namespace kvprog
