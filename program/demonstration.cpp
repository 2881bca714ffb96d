/*
 * Converts the demonstration's UTF-8 lines to Windows-1252 once, then plays them in order into a
 * figure that has no window.
 */
#include "program/demonstration.h"

#include "common/chaines.h"
#include "platform/texte.h"
#include "program/texte_demonstration.h"

namespace kvprog {

const std::vector<std::string>& LignesDemonstration() {
  static const std::vector<std::string> lignes = [] {
    std::vector<std::string> l;
    for (const char* s : TexteDemonstration) l.push_back(kvp::VersCp1252(QString::fromUtf8(s)));
    return l;
  }();
  return lignes;
}

Figure* CreeFigureDemonstration() {
  uint8_t nom[256] = {0};
  Figure* figure = CREEFIGUREKVSANSFENETRE(nom);
  if (!figure) return nullptr;
  for (const std::string& ligne : LignesDemonstration()) {
    uint8_t phrase[256];
    kv::VersChaineK(phrase, ligne);
    // A partial figure is never returned: the first line with a nonzero result destroys it, and
    // the caller gets nullptr.
    if (EXECUTELIGNEFIGURE(figure, phrase, 2) != 0) {
      DETRUITFIGUREKV(&figure);
      return nullptr;
    }
  }
  return figure;
}

}  // namespace kvprog
