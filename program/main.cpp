// Entry point of KORVELIN. For now the program runs its start-up checks and
// ends: the frame and figure windows come with the main-program work.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "formulix.h"
#include "kvexport.h"
#include "program/verification.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Reference both libraries so that they are loaded before the check.
  uint8_t v[256];
  NUMERODEVERSION(v);
  std::string message;
  if (!kvprog::VerifieVersions(message)) {
    QMessageBox::critical(nullptr, "ERREUR FATALE", QString::fromUtf8(message.c_str()));
    return 1;
  }
  std::printf("KORVELIN %.*s : vérifications de démarrage réussies.\n", int(v[0]), v + 1);
  return 0;
}
