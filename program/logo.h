// The start-up logo: a bordered pop-up centred on the screen showing the
// program's 384 x 256 picture; once painted it tells the frame, which waits
// about a second and takes it away.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

namespace kvprog {

// Waits, without processing any message, until the time of day counted in
// whole seconds has advanced by more than n seconds (between n and n + 1
// seconds), across a change of hour or midnight too.
void Attente(int secondes);

// The logo's picture: the program's name and version.
QImage ImageLogo();

class TFenetreLogo : public QWidget {
 public:
  TFenetreLogo(QWidget* cadre, uintptr_t poigneeCadre);
  ~TFenetreLogo() override;
  TFenetreLogo(const TFenetreLogo&) = delete;
  TFenetreLogo& operator=(const TFenetreLogo&) = delete;

 protected:
  bool event(QEvent* evenement) override;

 private:
  uintptr_t cadre_;
  uintptr_t poignee_ = 0;
  QImage image_;
};

}  // namespace kvprog
