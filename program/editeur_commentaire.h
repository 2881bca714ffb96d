// The comment editor: the figure's comment in a text window; "A&ctualiser"
// hands the text back to the figure window, which stores it and closes the
// editor.
#pragma once

#include "program/fenetre_edition.h"

namespace kvprog {

inline constexpr uint16_t CommandeActualiser = 252;
inline constexpr uint16_t CommandeGuillemets = 256;
inline constexpr uint16_t CommandeEditeurCommentaire = 168;

class TEditeurCommentaire : public TFenetreEdition {
 public:
  // 'titre' in Windows-1252.
  TEditeurCommentaire(QWidget* parent, QWidget* fenetreFigure, uintptr_t figure, std::string_view titre);
  void PlaceEditeurCommentaire();

 protected:
  intptr_t Traite(const kvp::Message& m) override;
  // Asks before the changes are dropped.
  bool PeutFermer() override;
  uint16_t CommandeFermeture() const override { return CommandeEditeurCommentaire; }
};

}  // namespace kvprog
