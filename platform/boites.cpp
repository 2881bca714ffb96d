/*
 * Answers message box requests by one of three routes, tried in this order: the active recorder,
 * the headless log, then a real QMessageBox. Whatever the route, the result is a button the style
 * offers, because a scripted answer that does not fit is replaced by the default button. The
 * style's type bits choose the buttons and their order, and its default bits index that order.
 * Texts stay in Windows-1252 until they are logged or displayed.
 */
#include "platform/boites.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/texte.h"

namespace kvp {

namespace {

// Newest living recorder, not owned. Each recorder keeps its predecessor, so together they form a
// stack.
EnregistreurBoites* enregistreurActif = nullptr;

// The buttons of a style, in the order of the box (default button 1, 2, 3).
std::vector<int> Boutons(unsigned style) {
  // The icon and default bits are masked out first: 0x0124 has type 4 and gives Yes and No.
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    default: return {IDOK};
  }
}

// Must group the styles as Boutons does, so that the logged name matches the buttons an answer is
// checked against.
const char* NomBoutons(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return "okannuler";
    case MB_YESNOCANCEL: return "ouinonannuler";
    case MB_YESNO: return "ouinon";
    default: return "ok";
  }
}

// 0, which stands for no answer, is in no button set, so callers then fall back to the default
// button.
bool Offre(unsigned style, int reponse) {
  for (int b : Boutons(style))
    if (b == reponse) return true;
  return false;
}

int ReponseDuMot(const std::string& mot) {
  if (mot == "oui") return IDYES;
  if (mot == "non") return IDNO;
  if (mot == "annuler") return IDCANCEL;
  if (mot == "ok") return IDOK;
  return 0;
}

// Line breaks (CR LF, CR, LF) as one LF.
std::string LignesLf(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      r.push_back('\n');
      // Skips the LF of a CR LF pair, so that it counts as one break; two CR in a row still give
      // two.
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      r.push_back(t[i]);
    }
  }
  return r;
}

// A field of the log line: UTF-8, line breaks and tabs escaped.
std::string ChampJournal(std::string_view cp1252) {
  const QByteArray utf8 = DepuisCp1252(LignesLf(cp1252)).toUtf8();
  std::string r;
  for (char c : utf8) {
    if (c == '\n') r += "\\n";
    else if (c == '\t') r += "\\t";
    else r.push_back(c);
  }
  return r;
}

// The next scripted word of KV_REPONSES; the position starts again when the
// variable changes.
int ProchaineReponseScriptee() {
  static std::string vu;
  static size_t position = 0;
  const char* v = std::getenv("KV_REPONSES");
  const std::string liste = v ? v : "";
  if (liste != vu) {
    vu = liste;
    position = 0;
  }
  if (position < liste.size()) {
    size_t fin = liste.find(',', position);
    if (fin == std::string::npos) fin = liste.size();
    std::string mot = liste.substr(position, fin - position);
    // Steps over the comma. For "oui,non" the words start at 0 and 4, then the position becomes 8,
    // past the size of 7, and later calls return 0.
    position = fin + 1;
    while (!mot.empty() && mot.front() == ' ') mot.erase(0, 1);
    while (!mot.empty() && mot.back() == ' ') mot.pop_back();
    return ReponseDuMot(mot);  // an unknown word counts as used
  }
  return 0;
}

int BoiteSansEcran(const char* journal, std::string_view texte, std::string_view titre,
                   unsigned style) {
  {
    // The inner block closes the file, and so flushes the line, before the answer is chosen.
    std::ofstream f(journal, std::ios::binary | std::ios::app);
    f << ChampJournal(titre) << '\t' << ChampJournal(texte) << '\t' << NomBoutons(style)
      << '\n';
  }
  const int r = ProchaineReponseScriptee();
  return Offre(style, r) ? r : ReponseParDefaut(style);
}

int BoiteQt(std::string_view texte, std::string_view titre, unsigned style) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No application to show it in: say it on the error output.
    std::fprintf(stderr, "%s\n%s\n", DepuisCp1252(titre).toLocal8Bit().constData(),
                 DepuisCp1252(LignesLf(texte)).toLocal8Bit().constData());
    return ReponseParDefaut(style);
  }
  // A guarded pointer, because the widget may be destroyed while the box runs its event loop.
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox boite;
  boite.setWindowModality(Qt::ApplicationModal);
  boite.setWindowTitle(DepuisCp1252(titre));
  // Messages are plain text, even when they hold something that looks like
  // markup.
  boite.setTextFormat(Qt::PlainText);
  boite.setText(DepuisCp1252(LignesLf(texte)));
  // The icon is a number within the mask, not a set of flags: 0x30 contains the bits of 0x10 and
  // 0x20, so the masked value is compared whole.
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: boite.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: boite.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: boite.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: boite.setIcon(QMessageBox::Information); break;
    default: break;
  }
  const std::vector<int> boutons = Boutons(style);
  std::vector<std::pair<QPushButton*, int>> pousses;
  for (int b : boutons) {
    QPushButton* p = nullptr;
    switch (b) {
      case IDOK: p = boite.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole); break;
      case IDCANCEL:
        p = boite.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        break;
      case IDYES: p = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole); break;
      default: p = boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole); break;
    }
    pousses.emplace_back(p, b);
  }
  // The default bits hold a rank from zero: 0x0100 gives 1, which is No in a Yes/No box.
  const unsigned rang = (style & MB_DEFMASK) >> 8;
  if (rang < pousses.size()) boite.setDefaultButton(pousses[rang].first);
  // Escape closes with Cancel when there is one, else with the only button.
  for (auto& [p, b] : pousses)
    if (b == IDCANCEL || pousses.size() == 1) boite.setEscapeButton(p);
  boite.exec();
  // Remains the answer when the box closes without one of its buttons being clicked.
  int reponse = ReponseParDefaut(style);
  for (auto& [p, b] : pousses)
    if (boite.clickedButton() == p) reponse = b;
  if (focus) {
    focus->window()->activateWindow();
    focus->setFocus();
  }
  return reponse;
}

}  // namespace

int ReponseParDefaut(unsigned style) {
  const std::vector<int> boutons = Boutons(style);
  const unsigned rang = (style & MB_DEFMASK) >> 8;
  // 0x0200 on an OK/Cancel box asks for a third button and gets the first. Boutons returns at
  // least one button, so front() is valid.
  return rang < boutons.size() ? boutons[rang] : boutons.front();
}

int MontreBoite(std::string_view texte, std::string_view titre, unsigned style) {
  try {
    if (EnregistreurBoites* e = enregistreurActif) {
      int r = 0;
      // The answer is taken off the script even when the style then refuses it, which keeps the
      // script in step with the boxes.
      if (!e->reponses_.empty()) {
        r = e->reponses_.front();
        e->reponses_.pop_front();
      }
      if (!Offre(style, r)) r = ReponseParDefaut(style);
      e->boites_.push_back({std::string(titre), std::string(texte), style, r});
      return r;
    }
    const char* journal = std::getenv("KV_BOITES");
    if (journal && *journal) return BoiteSansEcran(journal, texte, titre, style);
    return BoiteQt(texte, titre, style);
  } catch (...) {
    return ReponseParDefaut(style);
  }
}

EnregistreurBoites::EnregistreurBoites(std::deque<int> reponses)
    : reponses_(std::move(reponses)), precedent_(enregistreurActif) {
  enregistreurActif = this;
}

// Correct only if recorders end in the reverse order of their creation, as scoped objects do.
EnregistreurBoites::~EnregistreurBoites() { enregistreurActif = precedent_; }

}  // namespace kvp
