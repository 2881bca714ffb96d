// The preferences dialog: a check box per option, saved into a
// configuration file of the user's choice. Changes take effect at the next
// start, when that file is read.
#pragma once

#include <QDialog>
#include <string>

#include "program/configuration.h"

namespace kvprog {

class TFenetrePrincipale;

class TDialoguePreferences : public QDialog {
 public:
  // 'options' changes as boxes are clicked; Cancel gives it back.
  TDialoguePreferences(TFenetrePrincipale* cadre, Options& options, std::string& chemin);
  void reject() override;

 private:
  void EnregistreSous();

  TFenetrePrincipale* cadre_;
  Options& options_;
  Options copie_;
  std::string& chemin_;
};

// The file's new bytes written at once (the raw section from the one figure
// window open, else kept as it was with a warning); false, after message
// 6137, when the file cannot be written.
bool EcritConfiguration(const std::string& chemin, const Options& options);

}  // namespace kvprog
