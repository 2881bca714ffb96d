// Help, as the program asked the system's help viewer for it: one help
// window (a QTextBrowser) showing the page of a help context or the index.
//
// Pages are HTML documents named "<context>.html" (the decimal context
// number) and "index.html"; links between them use those names. They come
// from a page source the program installs (a folder of such files, or a
// function that makes them); a context without page shows the index.
//
// When the environment variable KV_AIDE names a file, no window opens: each
// call appends one line to that file, "contexte<TAB>n" or "index" (UTF-8,
// LF), for tests and outside checks.
#pragma once

#include <QString>

#include <functional>

class QTextBrowser;

namespace kvp {

// The HTML of the page of that name, or an empty text when there is none.
using PagesAide = std::function<QString(const QString& nom)>;

// Installs the page source and the window's title.
void FixePagesAide(PagesAide pages, const QString& titre);
// The pages are the files of this folder.
void FixeRepertoireAide(const QString& dossier, const QString& titre);

// HELP_CONTEXT: shows the context's page (the index when it has none).
// False when the call could not be logged or no page could be shown.
bool AideContexte(int contexte);
// HELP_INDEX.
bool AideIndex();

// The help window once opened (nullptr before, or after it was closed).
QTextBrowser* FenetreAide();

}  // namespace kvp
