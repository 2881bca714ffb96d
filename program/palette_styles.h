// The styles palette: 42 cells of style commands (colours, point marks, line
// and frame variants, fill patterns, hide and show), a preview of the chosen
// cell, the current colour and three buttons. It only tells its figure
// window what the user chose (WM_COMMAND 136 and MessageAppliqueStyle).
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "platform/contexte.h"
#include "platform/fenetres.h"

class QPushButton;

namespace kvprog {

inline constexpr uint16_t CommandeStyle = 136;
inline constexpr int NombreCellules = 42;
inline constexpr int CelluleCouleurCourante = 42;
inline constexpr int CelluleApercu = 43;
// Client size of the palette.
inline constexpr int LargeurPalette = 98;
inline constexpr int HauteurPalette = 415;
// High words of WM_COMMAND 136 other than a cell's.
inline constexpr uint16_t StyleFermer = 100, StyleAide = 101, StyleCouleurOuverte = 102;
// FocusPalette values.
inline constexpr int FocusFermer = 1, FocusListe = 2, FocusAide = 3, FocusCouleur = 42;

// The style command of each cell.
extern const std::array<uint8_t, NombreCellules> CommandeCellule;
// The rectangle (left, top, right, bottom) of cell 0..41, of the current
// colour box (42) and of the preview box (43), in client pixels.
kvp::Rect RectangleCellule(int cellule);
// The cell an arrow key leads to from a cell.
enum class Fleche { Haut, Bas, Gauche, Droite };
int CelluleVoisine(int cellule, Fleche fleche);

class TFenetreStyle : public QWidget {
 public:
  // 'couleur' is the figure's StyleOuvert; 'figure' the figure window's
  // handle, 'fenetreFigure' its widget; 'parent' the Qt parent (the frame).
  TFenetreStyle(QWidget* parent, uintptr_t figure, uint8_t couleur);
  ~TFenetreStyle() override;
  TFenetreStyle(const TFenetreStyle&) = delete;
  TFenetreStyle& operator=(const TFenetreStyle&) = delete;

  uintptr_t Poignee() const { return poignee_; }
  int CelluleChoisie() const { return celluleChoisie_; }
  int CouleurPalette() const { return couleurPalette_; }
  int FocusPalette() const { return focusPalette_; }
  bool ModeListe() const { return modeListe_; }
  QPushButton* Bouton(int id) const;

 protected:
  bool event(QEvent* e) override;

 private:
  intptr_t Traite(const kvp::Message& m);
  void Choisit(int cellule);
  void DeplaceFocus(int vers);
  void ActionR();
  void Aide();
  void Ferme();
  void Peint(kvp::Contexte& dc);
  void PeintCellule(kvp::Contexte& dc, int cellule, const kvp::Rect& r, bool apercu);
  void PeintCouleurCourante(kvp::Contexte& dc);
  void Repeint();

  uintptr_t figure_;
  uintptr_t poignee_;
  int celluleChoisie_ = 23;
  int couleurPalette_;
  int focusPalette_ = FocusFermer;
  bool modeListe_ = false;
  std::array<QPushButton*, 3> boutons_{};
};

}  // namespace kvprog
