/*
 * Counts each request in an atomic counter, then beeps only if the running application is a
 * QApplication.
 */
#include "platform/son.h"

#include <QApplication>
#include <atomic>

namespace kvp {

namespace {
std::atomic<unsigned long> Bips{0};
}  // namespace

void Bip(unsigned genre) {
  (void)genre;
  ++Bips;
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

unsigned long NombreBips() { return Bips; }

}  // namespace kvp
