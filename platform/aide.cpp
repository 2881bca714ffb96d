#include "platform/aide.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/application.h"

namespace kvp {

namespace {

struct SourceAide {
  PagesAide pages;
  QString titre;
};

SourceAide& Source() {
  static SourceAide s;
  return s;
}

QString Page(const QString& nom) {
  const SourceAide& s = Source();
  return s.pages ? s.pages(nom) : QString();
}

// Pages come from the source, whatever the link's form ("12.html",
// "./12.html"); anything else (images) from the browser's own search.
class NavigateurAide final : public QTextBrowser {
 protected:
  QVariant loadResource(int type, const QUrl& nom) override {
    if (type == QTextDocument::HtmlResource) {
      const QString html = Page(nom.fileName());
      if (!html.isEmpty()) return html;
    }
    return QTextBrowser::loadResource(type, nom);
  }
};

QPointer<NavigateurAide>& Fenetre() {
  static QPointer<NavigateurAide> f;
  return f;
}

// Appends the line to the file KV_AIDE names; false when none is named.
bool Journal(const QString& ligne, bool& ecrit) {
  const QByteArray chemin = qgetenv("KV_AIDE");
  if (chemin.isEmpty()) return false;
  QFile f(QFile::decodeName(chemin));
  ecrit = f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write((ligne + '\n').toUtf8()) >= 0;
  return true;
}

bool Montre(const QString& nom) {
  const QString page = Page(nom).isEmpty() ? QStringLiteral("index.html") : nom;
  AssureApplication();
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  QPointer<NavigateurAide>& f = Fenetre();
  if (!f) {
    f = new NavigateurAide;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->resize(640, 480);
  }
  f->setWindowTitle(Source().titre);
  if (Page(page).isEmpty()) {
    f->setHtml(QStringLiteral("<p>L'aide de ce programme n'est pas disponible.</p>"));
  } else {
    f->setSource(QUrl(page));
    f->reload();  // the same page asked again shows the source's current text
  }
  f->show();
  f->raise();
  f->activateWindow();
  return !Page(page).isEmpty();
}

}  // namespace

void FixePagesAide(PagesAide pages, const QString& titre) { Source() = {std::move(pages), titre}; }

void FixeRepertoireAide(const QString& dossier, const QString& titre) {
  FixePagesAide(
      [dossier](const QString& nom) {
        // Only a bare page name of the folder: a link never leaves it.
        if (nom.isEmpty() || nom.contains('/') || nom.contains('\\')) return QString();
        QFile f(QDir(dossier).filePath(nom));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
      },
      titre);
}

bool AideContexte(int contexte) {
  bool ecrit = false;
  if (Journal(QStringLiteral("contexte\t%1").arg(contexte), ecrit)) return ecrit;
  return Montre(QStringLiteral("%1.html").arg(contexte));
}

bool AideIndex() {
  bool ecrit = false;
  if (Journal(QStringLiteral("index"), ecrit)) return ecrit;
  return Montre(QStringLiteral("index.html"));
}

QTextBrowser* FenetreAide() { return Fenetre().data(); }

}  // namespace kvp
