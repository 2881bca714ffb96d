// The key-driving window: a small box over the figure window showing the
// value of the object driven from the keyboard. "+" and "-" typed in it
// change the piloting step and keep it; any other key goes on to the figure,
// and the window closes as it loses the focus.
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

namespace kvprog {

class TFenetrePlusMoins : public QWidget {
 public:
  // A child of the figure window at (x, y) of its client area.
  TFenetrePlusMoins(QWidget* parent, uintptr_t proprietaire, int x, int y, const std::string& valeur);
  ~TFenetrePlusMoins() override;
  TFenetrePlusMoins(const TFenetrePlusMoins&) = delete;
  TFenetrePlusMoins& operator=(const TFenetrePlusMoins&) = delete;

  void MetAJourValeur(const std::string& valeur);
  const std::string& TexteValeur() const { return texte_; }
  uintptr_t Poignee() const { return poignee_; }

 protected:
  void paintEvent(QPaintEvent* evenement) override;
  void keyPressEvent(QKeyEvent* evenement) override;
  void keyReleaseEvent(QKeyEvent* evenement) override;
  void focusOutEvent(QFocusEvent* evenement) override;

 private:
  int Largeur() const;

  uintptr_t poignee_ = 0;
  uintptr_t proprietaire_ = 0;
  std::string texte_;
};

}  // namespace kvprog
