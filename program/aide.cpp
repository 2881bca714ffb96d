/*
 * Builds help pages on demand from the string table: the help window asks Page for a name and gets
 * HTML back. The index and the single pages share the same test and titles, so each link in the
 * index leads to a page.
 */
#include "program/aide.h"

#include <QString>

#include "common/chaines.h"
#include "platform/aide.h"
#include "platform/texte.h"

namespace kvprog {

namespace {

// The contexts with a page: figure commands and the program's commands.
bool AUnePage(unsigned numero) {
  return ((numero >= 1 && numero <= 226) || (numero >= 24332 && numero <= 24340)) && kv::ChaineExiste(numero);
}

// "&Copier\tCtrl+C" becomes "Copier". The ampersands must go before the escaping, which adds its
// own.
QString Titre(unsigned numero) {
  QString t = kvp::DepuisCp1252(kv::ChaineRessource(numero));
  t.remove('&');
  const qsizetype tab = t.indexOf('\t');
  return (tab >= 0 ? t.left(tab) : t).trimmed().toHtmlEscaped();
}

QString Page(const QString& nom) {
  if (nom == "index.html") {
    QString html = "<html><body><h1>KORVELIN</h1><ul>";
    for (std::size_t i = 0; i < kv::NombreChaines; ++i) {
      const unsigned n = kv::TableChaines[i].numero;
      if (AUnePage(n)) html += QString("<li><a href=\"%1.html\">%2</a></li>").arg(n).arg(Titre(n));
    }
    return html + "</ul></body></html>";
  }
  bool nombre = false;
  // "12.html" gives 12; a name that is not a number, or has no page, returns an empty string.
  const unsigned n = QString(nom).remove(".html").toUInt(&nombre);
  if (!nombre || !AUnePage(n)) return {};
  return QString("<html><body><h1>%1</h1><p><a href=\"index.html\">Index</a></p></body></html>").arg(Titre(n));
}

}  // namespace

void InstalleAide() { kvp::FixePagesAide(Page, "Aide de KORVELIN"); }

void MontreAide(uint16_t contexte) {
  if (contexte != 0)
    kvp::AideContexte(contexte);
  else
    kvp::AideIndex();
}

}  // namespace kvprog
