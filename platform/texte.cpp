/*
 * Converts text byte by byte in one direction and by whole code points in the other, so a
 * character stored as a surrogate pair gives one '?', not two.
 */
#include "platform/texte.h"

#include <QList>

#include "platform/cp1252.h"

namespace kvp {

QString DepuisCp1252(std::string_view octets) {
  QString r;
  r.reserve(qsizetype(octets.size()));
  for (unsigned char c : octets) {
    const char32_t cp = Cp1252VersUnicode(c);
    r.append(QChar(char16_t(cp)));
  }
  return r;
}

std::string VersCp1252(const QString& texte) {
  std::string r;
  r.reserve(size_t(texte.size()));
  const QList<uint> points = texte.toUcs4();
  for (uint cp : points) {
    uint8_t o;
    r.push_back(UnicodeVersCp1252(cp, o) ? char(o) : '?');
  }
  return r;
}

}  // namespace kvp
