// The controls of the entry box and its two pop-ups. Each control turns the
// keys that matter (Enter, Tab, Escape, Alt+F4, F1, arrows) into private
// messages to the box's window handle, so that the box runs one keyboard
// logic for all of them; labels and keypad keys are drawn through the
// formula library.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fenetres.h"

namespace kvprog {

// Private messages from the controls and pop-ups to their box. wParam: the
// sender's tab position (edits: row index; lists: 35 or 36); lParam: the
// control number for buttons (and for Alt+F4), else 0.
inline constexpr uint32_t SaisieFocusEdition = kvp::WM_USER + 19;  // wParam row
inline constexpr uint32_t SaisieTouche = kvp::WM_USER + 50;        // wParam key 1..9
inline constexpr uint32_t SaisieEntree = kvp::WM_USER + 110;
inline constexpr uint32_t SaisieTabulation = kvp::WM_USER + 111;
inline constexpr uint32_t SaisieEchappement = kvp::WM_USER + 112;
inline constexpr uint32_t SaisieHaut = kvp::WM_USER + 113;
inline constexpr uint32_t SaisieBas = kvp::WM_USER + 114;
inline constexpr uint32_t SaisieF1 = kvp::WM_USER + 117;
inline constexpr uint32_t SaisieRetourExpression = kvp::WM_USER + 120;
inline constexpr uint32_t SaisieRetourAide = kvp::WM_USER + 121;  // wParam 0 focus, 1 general help

// A text with formulas (Windows-1252, the formula library's notation) drawn
// 1 pixel inside its left and top edges in the formula library's font type
// and colour index; the grey variant has a light grey background.
class TNotreStatic : public QWidget {
 public:
  TNotreStatic(QWidget* parent, int x, int y, int largeur, int hauteur, std::string texte, int type, int couleur,
               bool gris = false);
  ~TNotreStatic() override;
  TNotreStatic(const TNotreStatic&) = delete;
  TNotreStatic& operator=(const TNotreStatic&) = delete;

  // Changing the colour or the text repaints the label.
  void FixeCouleur(int couleur);
  void FixeTexte(std::string texte);
  int Couleur() const { return couleur_; }
  const std::string& Texte() const { return texte_; }
  uintptr_t Poignee() const { return poignee_; }

 protected:
  bool event(QEvent* e) override;

 private:
  intptr_t Traite(const kvp::Message& m);
  void Peint(kvp::Contexte& dc) const;

  uintptr_t poignee_ = 0;
  std::string texte_;
  int type_;
  int couleur_;
  bool gris_;
};

// The single-line edit of entry row 1..10 (Qt property "id" = row + 19).
class TEditSaisie : public QLineEdit {
 public:
  TEditSaisie(QWidget* parent, uintptr_t boite, int ligne);
  int Ligne() const { return ligne_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  bool event(QEvent* e) override;

 private:
  uintptr_t boite_;
  int ligne_;
};

// The drop-down list of row 0 (control 35) or of the trailing row (36).
class TListeSaisie : public QComboBox {
 public:
  TListeSaisie(QWidget* parent, uintptr_t boite, int id);
  int Id() const { return id_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  uintptr_t boite_;
  int id_;
};

// A push button of the box (controls 10 to 15): a click reaches the box as
// WM_COMMAND of its control number; keys become the private messages with
// its tab position.
class TBoutonSaisie : public QPushButton {
 public:
  TBoutonSaisie(QWidget* parent, uintptr_t boite, int id, int position, const QString& texte);
  int Id() const { return id_; }
  int Position() const { return position_; }
  void FixePosition(int position) { position_ = position; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  uintptr_t boite_;
  int id_;
  int position_;
};

// Keypad key 1..9 (control 50 + k): drawn framed with its text typeset (key
// 9's plain); a click sends SaisieTouche k to the box.
class TBoutonCommande : public QPushButton {
 public:
  TBoutonCommande(QWidget* parent, uintptr_t boite, int touche, std::string texte);
  ~TBoutonCommande() override;
  TBoutonCommande(const TBoutonCommande&) = delete;
  TBoutonCommande& operator=(const TBoutonCommande&) = delete;
  int Touche() const { return touche_; }
  // The text the key inserts ("rac(a)", "« »").
  const std::string& TexteTouche() const { return texte_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  uintptr_t boite_;
  int touche_;
  std::string texte_;
};

// "Expression": the current formula row typeset (a length-prefixed text
// with formulas). Its Ok and its close box send SaisieRetourExpression to
// the box; the box closes it when the focus comes back to an edit.
class TFenetreExpression : public QWidget {
 public:
  TFenetreExpression(QWidget* parent, uintptr_t boite, const uint8_t* expression, int x, int y);
  ~TFenetreExpression() override;
  TFenetreExpression(const TFenetreExpression&) = delete;
  TFenetreExpression& operator=(const TFenetreExpression&) = delete;

 protected:
  bool event(QEvent* e) override;

 private:
  uintptr_t boite_;
};

// "Aide pour prototype": the prototype's help text, one line per carriage
// return. "Fermer" and the close box send SaisieRetourAide 0, "Aide
// générale" SaisieRetourAide 1.
class TAidePrototype : public QWidget {
 public:
  TAidePrototype(QWidget* parent, uintptr_t boite, const char* texte, int x, int y);
  ~TAidePrototype() override;
  TAidePrototype(const TAidePrototype&) = delete;
  TAidePrototype& operator=(const TAidePrototype&) = delete;

 protected:
  bool event(QEvent* e) override;

 private:
  intptr_t Traite(const kvp::Message& m);

  uintptr_t boite_;
  uintptr_t poignee_ = 0;
  std::vector<std::string> lignes_;  // the help text's lines, each a text with formulas
};

}  // namespace kvprog
