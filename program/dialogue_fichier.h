// The program's own dialog to choose a file to open or a name to save under:
// the files of the current directory that match a pattern, the
// subdirectories, the volumes, and a help button. It changes the current
// directory as the user moves; the next dialog starts from there.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kvprog {

inline constexpr int ModeleCharger = 32520;
inline constexpr int ModeleEnregistrerSous = 32521;

class TDialogueFichier : public QDialog {
 public:
  // 'chemin' holds the pattern or proposed name (Windows-1252) and, when
  // the dialog ends with OK, the chosen full path, as typed (never
  // lower-cased). Help posts command 224 with 'contexteAide' to the frame.
  TDialogueFichier(QWidget* parent, int modele, std::string& chemin, uint16_t contexteAide, uintptr_t cadre);

  void accept() override;

 private:
  bool MetAJourListes();
  void SelectionneNom();
  void FocusNom();
  void RepertoireDeSecours();

  std::string& cheminAppelant_;
  uint16_t contexteAide_;
  uintptr_t cadre_;
  bool enregistrement_;
  std::string nomChemin_;
  std::string extension_;
  std::string motif_;
  bool repertoireOk_ = true;

  QLineEdit* nom_;
  QLabel* chemin_;
  QListWidget* fichiers_;
  QListWidget* repertoires_;
  QComboBox* lecteurs_;
  QPushButton* ok_;
};

// Runs the dialog modally; true when it ended with OK.
bool ChoisitFichier(QWidget* parent, int modele, std::string& chemin, uint16_t contexteAide, uintptr_t cadre);

}  // namespace kvprog
