#include "application.h"

#include <QApplication>

namespace kvp {

void AssureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char nom[] = "korvelin";
  static char* argv[] = {nom, nullptr};
  static QApplication application(argc, argv);
}

}  // namespace kvp
