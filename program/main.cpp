// Entry point of KORVELIN: start-up checks, the hand-over to a running copy,
// then the frame and its message loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <string>
#include <vector>

#include "common/utilitaires.h"
#include "formulix.h"
#include "kvexport.h"
#include "platform/texte.h"
#include "program/aide.h"
#include "program/cadre.h"
#include "program/instance.h"
#include "program/script.h"
#include "program/utilitaires.h"
#include "program/verification.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Qt's own dialogs and buttons in French.
  QTranslator traduction;
  if (traduction.load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&traduction);
  // Reference both libraries so that they are loaded before the check.
  uint8_t v[256];
  NUMERODEVERSION(v);
  std::string message;
  if (!kvprog::VerifieVersions(kvprog::VersionBibliotheque("libformulix.so"),
                               kvprog::VersionBibliotheque("libkvexport.so"), message)) {
    kv::BoiteMessage(message, "ERREUR FATALE");
    return 1;
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    // A figure path this program cannot write in its own texts is refused.
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument.toUpper().contains(".KVF") && !kvprog::AccepteChemin(argument)) continue;
    arguments.push_back(kvp::VersCp1252(argument));
  }
  if (kvprog::TransmetOuEcoute(arguments)) return 0;
  kvprog::InstalleAide();
  int resultat = 0;
  {
    kvprog::TFenetrePrincipale cadre(std::move(arguments));
    cadre.show();
    cadre.Demarre();
    kvprog::FixeCadreDesAutresCopies(&cadre);
    kvprog::LanceScript(&cadre);
    resultat = app.exec();
    kvprog::FixeCadreDesAutresCopies(nullptr);
  }
  kvprog::TermineEcoute();
  return resultat;
}
