// Entry point of KORVELIN: start-up checks, then the frame and its message
// loop.
#include <QApplication>
#include <QMessageBox>
#include <string>
#include <vector>

#include "formulix.h"
#include "kvexport.h"
#include "platform/texte.h"
#include "program/cadre.h"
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
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(kvp::VersCp1252(QString::fromLocal8Bit(argv[i])));
  kvprog::TFenetrePrincipale cadre(std::move(arguments));
  cadre.show();
  cadre.Demarre();
  return app.exec();
}
