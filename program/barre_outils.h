// The tool bar: a child window of the frame showing a row or a column of
// bitmap buttons read from the block "TOOLBAR_1". A button posts its command
// to the frame (its bitmap number in the high word of lParam). Buttons are
// hidden or greyed by sets of bitmap numbers; a toggle has one button per
// state and the figure window hides the one that does not match.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "platform/contexte.h"
#include "platform/fenetres.h"

namespace kvprog {

// Orientations of the bar.
inline constexpr uint16_t BarreHorizontale = 1;
inline constexpr uint16_t BarreAGauche = 2;
inline constexpr uint16_t BarreADroite = 4;

// A resource of the program under ":/barre/", its name matched ignoring
// case; an empty path when there is none.
QString RessourceBarre(std::string_view nom);

class TBarreOutils : public QWidget {
 public:
  // Reads the bar's entries from the resource; Valide() is false when the
  // resource or one of its bitmaps cannot be loaded (no bar is then shown).
  TBarreOutils(QWidget* parent, uintptr_t cadre, std::string_view ressource, uint16_t orientation,
               std::set<int> masques, std::set<int> grises);
  ~TBarreOutils() override;
  TBarreOutils(const TBarreOutils&) = delete;
  TBarreOutils& operator=(const TBarreOutils&) = delete;

  bool Valide() const { return valide_; }
  uintptr_t Poignee() const { return poignee_; }
  uint16_t Orientation() const { return orientation_; }
  const std::set<int>& Masques() const { return masques_; }
  const std::set<int>& Grises() const { return grises_; }

  // Rebuilds the items when either set changed.
  void ChangeEtats(const std::set<int>& masques, const std::set<int>& grises);
  // Enables or greys the first button that sends the command.
  void ActiveBouton(uint16_t commande, bool actif);
  // Lays the items out in an orientation.
  void OrienteBarre(uint16_t orientation);

  intptr_t Traite(const kvp::Message& message);

 protected:
  bool event(QEvent* evenement) override;

 private:
  enum : uint8_t { GenreEspace = 10, GenreBouton = 11 };
  struct ElementBarre {
    uint8_t genre = GenreEspace;
    uint16_t commande = 0;  // a spacer's size for a spacer
    int bitmap = 0;
    QImage image;
    QImage imageGrisee;  // the bitmap as a greyed button shows it
    kvp::Rect rect;
    bool actif = true;
    bool enfonce = false;
    bool capture = false;
    int Largeur() const { return genre == GenreBouton ? rect.droite - rect.gauche : commande; }
    int Hauteur() const { return genre == GenreBouton ? rect.bas - rect.haut : commande; }
    bool Contient(kvp::Point p) const {
      return genre == GenreBouton && actif && p.x >= rect.gauche && p.x < rect.droite && p.y >= rect.haut &&
             p.y < rect.bas;
    }
  };

  bool ChargeElements();
  void FixePosition(ElementBarre& element, kvp::Point p);
  void Avance(kvp::Point& p, const ElementBarre& element);
  void Recule(kvp::Point& p, const ElementBarre& element);
  void FixeActif(ElementBarre& element, bool actif);
  void Grise(ElementBarre& element);
  void Peint();
  void PeintBouton(kvp::Contexte& contexte, const ElementBarre& element);
  void DessineEnfonce(ElementBarre& element, bool enfonce);
  void Place(bool deplacer, kvp::Rect& client);
  void Souris(uint32_t numero, kvp::Point p);
  // The window's size without its border grows with the items.
  void FixeTaille(int largeur, int hauteur);

  uintptr_t cadre_;
  uintptr_t poignee_ = 0;
  std::string nomRessource_;
  std::vector<ElementBarre> elementsBarre_;
  ElementBarre* elementCapture_ = nullptr;
  uint16_t orientation_;
  std::set<int> masques_;
  std::set<int> grises_;
  int largeur_ = 5;
  int hauteur_ = 5;
  bool valide_ = false;
  QImage motifGris_;
  // Drawing objects kept as long as the bar.
  uintptr_t brosseGrisClair_ = 0;
  uintptr_t plumeGrise_ = 0;
};

}  // namespace kvprog
