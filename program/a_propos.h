// The about window: the product's title block and credits, and a small
// animated demonstration: a figure built from a fixed text without any
// window, shown in a figure window inside this one and driven by four
// picture buttons that run the figure's key-bound commands.
#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "kvexport.h"
#include "platform/fenetres.h"
#include "platform/metafichier.h"

namespace kvprog {

class TFigureDemo;

// Ids of the buttons (and of their pictures).
inline constexpr int BoutonDemonstration = 1903, BoutonAvant = 1904, BoutonArriere = 1905, BoutonArret = 1906;

// A button drawn from its picture with raised or pressed edges.
class BoutonImage : public QAbstractButton {
 public:
  BoutonImage(QWidget* parent, int id, QImage image, const QRect& rectangle);

 protected:
  void paintEvent(QPaintEvent* evenement) override;

 private:
  QImage image_;
};

class TFenetreAPropos : public QWidget {
 public:
  // `cadre`: the frame's handle, told when the user closes the window.
  TFenetreAPropos(QWidget* parent, uintptr_t cadre);
  ~TFenetreAPropos() override;
  TFenetreAPropos(const TFenetreAPropos&) = delete;
  TFenetreAPropos& operator=(const TFenetreAPropos&) = delete;

  uintptr_t Poignee() const { return poignee_; }
  BoutonImage* Bouton(int id) const;
  Figure* FigureDemo() const { return figureDemo_; }
  TFigureDemo* FenetreDemo() const;
  bool RepetitionDemo() const { return repetitionDemo_; }

  // Button 1903: starts or stops the demonstration.
  void BasculeDemonstration();

 protected:
  void paintEvent(QPaintEvent* evenement) override;
  void closeEvent(QCloseEvent* evenement) override;

 private:
  intptr_t Traite(const kvp::Message& message);
  void Repetition(char touche);
  void Arret();
  void ExecuteTouche(char touche);

  uintptr_t poignee_ = 0;
  uintptr_t cadre_ = 0;
  std::shared_ptr<const kvp::Metafichier> imageAPropos_;
  BoutonImage* boutons_[4] = {};
  Figure* figureDemo_ = nullptr;
  QPointer<TFigureDemo> fenetreDemo_;
  bool repetitionDemo_ = false;
  char derniereTouche_ = 'P';
};

}  // namespace kvprog
