/*
 * Answers with the local time of day, asking one process-wide replaceable function first and Qt's
 * clock when it is empty.
 */
#include "platform/horloge.h"

#include <QTime>

namespace kvp {

namespace {
std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}
}  // namespace

double SecondesDuJour() {
  if (Source()) return Source()();
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void RemplaceHorloge(std::function<double()> source) { Source() = std::move(source); }

}  // namespace kvp
