/*
 * Shows a borrowed figure in a child widget by pointing the figure's handle at its own window and
 * passing paints and input to the engine. Repetition reports go on to the window given at
 * construction. The figure must outlive the widget, since the destructor still writes to it.
 */
#include "program/figure_demo.h"

#include <QEvent>

#include "core/figure/figure.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"
#include "program/messages.h"
#include "program/routage.h"

namespace kvprog {

TFigureDemo::TFigureDemo(QWidget* parent, uintptr_t destinataire, Figure* figure, const QRect& rectangle)
    : QWidget(parent), destinataire_(destinataire), figure_(figure) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setGeometry(rectangle);
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  figure_->HandleFenetre = poignee_;
  // Both calls follow the handle assignment, so the engine prepares and computes for this window's
  // size.
  PREPAREDESSIN(figure_);
  CALCULEAVECNOUVEAUCADRE(figure_);
}

TFigureDemo::~TFigureDemo() {
  // Cleared before the handle is destroyed, so the figure does not keep the handle of a dead
  // window.
  figure_->HandleFenetre = 0;
  kvp::DetruitFenetre(poignee_);
}

intptr_t TFigureDemo::Traite(const kvp::Message& m) {
  switch (m.numero) {
    case kvp::WM_PAINT:
      RepeintParMoteur(figure_, poignee_);
      return 0;
    case kvp::WM_LBUTTONDOWN:
    case kvp::WM_RBUTTONDOWN:
      setFocus();
      return MessageAuMoteur(figure_, m);
    case kvp::WM_SIZE: {
      // The engine's own size handling: the window stays where it is in
      // the about window.
      MessageKV k{poignee_, m.numero, m.wParam, m.lParam, 0};
      TRAITEMESSAGEKV(figure_, &k);
      return 0;
    }
    case kvp::WM_KEYDOWN:
    case kvp::WM_KEYUP:
    case kvp::WM_CHAR:
    case kvp::WM_MOUSEMOVE:
    case kvp::WM_LBUTTONUP:
    case kvp::WM_RBUTTONUP:
    case kvp::WM_TIMER:
      return MessageAuMoteur(figure_, m);
    case MessageRepetitions:
      // Sent, so the receiver's answer becomes the result of this message.
      return kvp::EnvoieMessage(destinataire_, MessageRepetitions, m.wParam, m.lParam);
    default:
      return 0;
  }
}

bool TFigureDemo::event(QEvent* e) {
  if (kvp::TraduitEvenement(poignee_, this, e)) return true;
  return QWidget::event(e);
}

}  // namespace kvprog
