#include "platform/application.h"

#include <QApplication>

namespace kvp {

void AssureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char nom[] = "korvelin";
  static char* argv[] = {nom, nullptr};
  // Never destroyed: at the end of the process Qt's own statics may already
  // be gone, and an application object torn down after them crashes.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

}  // namespace kvp
