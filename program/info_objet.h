// The object-information window: the sentence of a clicked object and its
// protection state, typeset. It asks its figure window to close it when the
// user closes it or activates another window.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

class QScrollBar;

namespace kvprog {

class VueEnregistree;

class TFenetreInfoObjet : public QWidget {
 public:
  // `haut` and `droite`: the bottom of the figure window's caption and its
  // right edge, on the screen. `etat`: 0 none, 1 access forbidden, 2
  // piloting forbidden, 3 protected, 4 both, 5 protected with limited
  // recall, 6 protected except from a redefinition.
  TFenetreInfoObjet(QWidget* parent, uintptr_t proprietaire, int haut, int droite, const std::string& phrase,
                    int etat);
  ~TFenetreInfoObjet() override;
  TFenetreInfoObjet(const TFenetreInfoObjet&) = delete;
  TFenetreInfoObjet& operator=(const TFenetreInfoObjet&) = delete;

  uintptr_t Poignee() const { return poignee_; }
  int LargeurContenu() const { return largeurContenu_; }
  bool Defilable() const { return defilable_; }

 protected:
  bool event(QEvent* evenement) override;
  void resizeEvent(QResizeEvent* evenement) override;

 private:
  uintptr_t poignee_ = 0;
  uintptr_t proprietaire_ = 0;
  int largeurContenu_ = 216;
  int hauteurContenu_ = 0;
  bool defilable_ = false;
  VueEnregistree* vue_ = nullptr;
  QScrollBar* barre_ = nullptr;
};

}  // namespace kvprog
