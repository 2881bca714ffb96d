// The figure window inside the about window: it shows a figure it does not
// own, routes its input and paints to the engine like any figure window and
// relays the engine's repetition reports to the about window.
#pragma once

#include <QWidget>
#include <cstdint>

#include "kvexport.h"
#include "platform/fenetres.h"

namespace kvprog {

class TFigureDemo : public QWidget {
 public:
  // A bordered child of `parent` over the rectangle, showing the figure;
  // repetition reports go to `destinataire`.
  TFigureDemo(QWidget* parent, uintptr_t destinataire, Figure* figure, const QRect& rectangle);
  ~TFigureDemo() override;
  TFigureDemo(const TFigureDemo&) = delete;
  TFigureDemo& operator=(const TFigureDemo&) = delete;

  uintptr_t Poignee() const { return poignee_; }
  Figure* FigureFenetre() const { return figure_; }

 protected:
  bool event(QEvent* evenement) override;

 private:
  intptr_t Traite(const kvp::Message& message);

  uintptr_t poignee_ = 0;
  uintptr_t destinataire_ = 0;
  Figure* figure_ = nullptr;
};

}  // namespace kvprog
