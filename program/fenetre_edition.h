// The text windows of a figure: a top-level window whose client is a plain
// text control, bound to a window handle, with find and replace. The
// figure-text editor and the comment editor derive from it.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <cstdint>
#include <string>

#include "platform/fenetres.h"
#include "platform/menus.h"
#include "program/editeur/texte_en_parties.h"

class QCheckBox;
class QLineEdit;

namespace kvprog {

// Commands of the edit menus.
inline constexpr uint16_t CommandeAnnulerFrappe = 24325;
inline constexpr uint16_t CommandeCouper = 24320;
inline constexpr uint16_t CommandeCopier = 24321;
inline constexpr uint16_t CommandeColler = 24322;
inline constexpr uint16_t CommandeSupprimer = 24323;
inline constexpr uint16_t CommandeToutSupprimer = 24324;
inline constexpr uint16_t CommandeTrouver = 24326;
inline constexpr uint16_t CommandeRemplacer = 24327;
inline constexpr uint16_t CommandeSuivant = 24328;
inline constexpr uint16_t CommandeAideEdition = 240;
inline constexpr int IdEditeur = 200;
inline constexpr int ModeleChercher = 32528;
inline constexpr int ModeleRemplacer = 32529;

// The edit control as the text model sees it: Windows-1252 bytes with CR LF
// line ends, offsets counting a line break as two bytes.
class PartieEdition : public kv::editeur::PartieAffichee {
 public:
  explicit PartieEdition(QPlainTextEdit* edition) : edition_(edition) {}
  std::string Texte() const override;
  void FixeTexte(std::string_view texte) override;
  bool Modifie() const override;
  void FixeModifie(bool modifie) override;
  kv::editeur::Selection LitSelection() const override;
  void FixeSelection(kv::editeur::Selection s) override;
  void RemplaceSelection(std::string_view texte) override;
  int NombreLignes() const override;

 private:
  QPlainTextEdit* edition_;
};

// The find dialog and the replace dialog, on the search data.
class TDialogueRecherche : public QDialog {
 public:
  TDialogueRecherche(QWidget* parent, int modele, kv::editeur::DonneesRecherche& donnees);
  void accept() override;

 private:
  kv::editeur::DonneesRecherche& donnees_;
  QLineEdit* cherche_;
  QLineEdit* remplace_ = nullptr;
  QCheckBox* casse_;
  QCheckBox* tout_ = nullptr;
  QCheckBox* acquiescement_ = nullptr;
};

class TFenetreEdition : public QMainWindow {
 public:
  // 'fenetreFigure' is the figure window that owns the editor (its handle
  // 'figure'); 'parent' the Qt parent (the frame).
  TFenetreEdition(QWidget* parent, QWidget* fenetreFigure, uintptr_t figure);
  ~TFenetreEdition() override;
  TFenetreEdition(const TFenetreEdition&) = delete;
  TFenetreEdition& operator=(const TFenetreEdition&) = delete;

  uintptr_t Poignee() const { return poignee_; }
  QPlainTextEdit* Editeur() const { return editeur_; }
  kv::editeur::DonneesRecherche& DonneesRecherche() { return donnees_; }
  // The control's text in Windows-1252 with CR LF line ends.
  std::string TexteEditeur() const { return partie_.Texte(); }
  // The menu model shown in the window's bar.
  kvp::Menu Menu() const { return menu_; }
  void DessineBarre();

  // The find loop from the end of the selection.
  virtual void LanceRecherche();

 protected:
  virtual intptr_t Traite(const kvp::Message& m);
  // Find and replace dialogs; false when cancelled.
  bool DemandeRecherche(int modele);
  // The report at the end of a search that found nothing.
  void SignalePasTrouve();
  // Sized by the longest line (at least 'minimum' characters, 7 pixels
  // each, within the figure window's width less 'marge') and the line count
  // (at most 16, within its height less 64), placed 'marge' right of and 64
  // below the figure window, shown.
  void PlaceSelonTexte(int minimum, int pixelsLigne, int marge);
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  // The system menu's Close, once the close test agreed.
  virtual bool PeutFermer() { return true; }
  virtual uint16_t CommandeFermeture() const = 0;

  QWidget* fenetreFigure_;
  uintptr_t figure_;
  uintptr_t poignee_;
  QPlainTextEdit* editeur_;
  PartieEdition partie_;
  kvp::Menu menu_ = 0;
  kv::editeur::DonneesRecherche donnees_;
};

// The whole Windows-1252 text with its line breaks as LF, as the control
// shows it.
QString TexteAffiche(std::string_view octets);

}  // namespace kvprog
