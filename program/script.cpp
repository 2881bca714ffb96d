/*
 * Drives the user interface from a text file, one line per timer tick. LanceScript reads the lines
 * and hands them to a Script object, whose single-shot timer calls Suivante, which re-arms the
 * timer and passes the line to Execute. Commands for the frame are posted and handled later, while
 * keys, mouse moves and control changes act on the widgets before Execute returns. EtatProgramme
 * turns the windows, menus, tool bar and open modal dialog into text that a script can save and
 * compare.
 */
#include "program/script.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <memory>

#include "core/figure/figure.h"
#include "platform/fenetres.h"
#include "platform/menus.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"

namespace kvprog {

namespace {

QString Texte(std::string_view octets) { return kvp::DepuisCp1252(octets); }

// Walks the menu depth first: the lines of a submenu come right after the item that opens it, one
// level deeper, so the depth column is enough to rebuild the tree.
void EcritMenu(QTextStream& sortie, kvp::Menu menu, int profondeur) {
  const int n = kvp::NombreOptions(menu);
  for (int i = 0; i < n; ++i) {
    const bool separateur = kvp::EstSeparateur(menu, i);
    sortie << "menu\t" << profondeur << '\t' << (separateur ? QString("-") : Texte(kvp::TexteOption(menu, i)))
           << '\t' << int(kvp::EstGrisee(menu, i)) << '\t' << int(kvp::EstCochee(menu, i)) << '\n';
    if (kvp::Menu sous = kvp::SousMenu(menu, i)) EcritMenu(sortie, sous, profondeur + 1);
  }
}

QString Ensemble(const std::vector<int>& membres) {
  QStringList l;
  for (int m : membres) l << QString::number(m);
  return l.join(',');
}

// The window of the program that has the focus among its dialogs and tools.
QWidget* FenetreDeFocus() {
  // A modal dialog comes first, because it blocks the other windows even when the focus widget is
  // unset or lies elsewhere.
  if (QWidget* modale = QApplication::activeModalWidget()) return modale;
  if (QWidget* focus = QApplication::focusWidget()) return focus->window();
  return QApplication::activeWindow();
}

// Finds the first descendant of the focus window whose "id" property matches. Null when there is
// no window or no match, so callers must cope with null.
QWidget* ControleDe(int id) {
  QWidget* fenetre = FenetreDeFocus();
  if (!fenetre) return nullptr;
  // The isValid test matters for id 0: a missing property also converts to 0 and would match a
  // widget that has no id.
  for (QWidget* w : fenetre->findChildren<QWidget*>())
    if (w->property("id").isValid() && w->property("id").toInt() == id) return w;
  return nullptr;
}

// Sends a press and a release per character. The key code is the upper-case character, which
// equals the Qt key for letters and digits ('a' gives 0x41, Qt::Key_A), while the event's text
// keeps the original case.
void Tape(QWidget* cible, const QString& texte) {
  for (QChar c : texte) {
    const int cle = c.toUpper().unicode();
    QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, QString(c));
    QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, QString(c));
    QApplication::sendEvent(cible, &appui);
    QApplication::sendEvent(cible, &relache);
  }
}

// 'p' is in the coordinates of 'cible'; 'boutons' is the set of buttons held once the event has
// happened, hence empty for a release.
void Souris(QWidget* cible, QEvent::Type type, QPoint p, Qt::MouseButtons boutons) {
  QMouseEvent e(type, QPointF(p), cible->mapToGlobal(QPointF(p)), Qt::LeftButton, boutons, Qt::NoModifier);
  QApplication::sendEvent(cible, &e);
}

class Script : public QObject {
 public:
  Script(TFenetrePrincipale* cadre, QStringList lignes) : cadre_(cadre), lignes_(std::move(lignes)) {
    minuterie_.setSingleShot(true);
    connect(&minuterie_, &QTimer::timeout, this, [this] { Suivante(); });
    // A delay of 0 fires from the event loop, so no line runs inside the constructor.
    minuterie_.start(0);
  }

 private:
  void Suivante() {
    // The timer is not re-armed here, so this end is reached once.
    if (suivante_ >= lignes_.size()) {
      cadre_->TermineSansQuestion();
      return;
    }
    // The next line is due before this one runs: a line that opens a modal
    // dialog returns only when the dialog closes, and the lines after it
    // run inside the dialog's loop.
    const QString ligne = lignes_[suivante_++];
    // "attends 250" arms the timer with 250 ms instead of 0. Execute has no branch for that word,
    // so the line does nothing else; a number that does not parse counts as 0.
    minuterie_.start(ligne.startsWith("attends ") ? ligne.section(' ', 1, 1).toInt() : 0);
    Execute(ligne);
  }

  void Execute(const QString& ligne) {
    const QString mot = ligne.section(' ', 0, 0);
    const QString reste = ligne.section(' ', 1);
    const QStringList args = reste.split(' ', Qt::SkipEmptyParts);
    if (mot == "commande" && !args.isEmpty()) {
      // With "commande 100 2" the message carries wParam 100 and lParam 0x20000; without the
      // second number lParam is 0.
      const uintptr_t haut = args.size() > 1 ? args[1].toUInt() : 0;
      kvp::PosteMessage(cadre_->Poignee(), kvp::WM_COMMAND, args[0].toUInt(), intptr_t(haut << 16));
    } else if (mot == "touches") {
      if (QWidget* focus = QApplication::focusWidget()) Tape(focus, reste);
    } else if (mot == "glisse" && args.size() >= 4) {
      if (TFenetreFigure* f = cadre_->FenetreActive()) {
        const QPoint a(args[0].toInt(), args[1].toInt()), b(args[2].toInt(), args[3].toInt());
        Souris(f, QEvent::MouseButtonPress, a, Qt::LeftButton);
        // Multiplying before dividing keeps the path exact at its end: from (0,0) to (100,50) the
        // moves go (10,5), (20,10) and so on, and the tenth lands on b.
        for (int i = 1; i <= 10; ++i) Souris(f, QEvent::MouseMove, a + (b - a) * i / 10, Qt::LeftButton);
        Souris(f, QEvent::MouseButtonRelease, b, Qt::NoButton);
      }
    } else if (mot == "controle" && !args.isEmpty()) {
      if (auto* bouton = dynamic_cast<QAbstractButton*>(ControleDe(args[0].toInt()))) bouton->click();
    } else if (mot == "texte" && !args.isEmpty()) {
      // Cut from 'reste' rather than joined from 'args', so that spaces inside the text survive.
      const QString texte = reste.section(' ', 1);
      QWidget* c = ControleDe(args[0].toInt());
      // When no control was found each cast gives null and the line has no effect.
      if (auto* e = dynamic_cast<QLineEdit*>(c)) e->setText(texte);
      else if (auto* t = dynamic_cast<QPlainTextEdit*>(c)) t->setPlainText(texte);
      else if (auto* r = dynamic_cast<QTextEdit*>(c)) r->setPlainText(texte);
      else if (auto* b = dynamic_cast<QComboBox*>(c)) b->setCurrentText(texte);
    } else if (mot == "capture" && !reste.isEmpty()) {
      if (TFenetreFigure* f = cadre_->FenetreActive()) f->grab().save(reste, "PNG");
    } else if (mot == "etat" && !reste.isEmpty()) {
      QFile fichier(reste);
      if (fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) fichier.write(EtatProgramme(*cadre_).toUtf8());
    } else if (mot == "quitte") {
      kvp::PosteMessage(cadre_->Poignee(), kvp::WM_COMMAND, 24340, 0);
    }
  }

  TFenetrePrincipale* cadre_;
  QStringList lignes_;
  qsizetype suivante_ = 0;
  QTimer minuterie_;
};

}  // namespace

// One line per record, its first field naming the kind. A window without a figure still gets its
// line, with 0 and empty names.
QString EtatProgramme(const TFenetrePrincipale& cadre) {
  QString etat;
  QTextStream sortie(&etat);
  for (TFenetreFigure* f : FenetresFigures()) {
    const Figure* figure = f->FigureFenetre();
    sortie << "fenetre\t" << Texte(f->NomFigure()) << '\t' << int(figure ? figure->Modifiee : 0) << '\t'
           << (figure ? Texte(figure->NomCourt.vue()) : QString()) << '\t'
           << (figure ? Texte(figure->NomFichier.vue()) : QString()) << '\n';
  }
  if (TFenetreFigure* active = cadre.FenetreActive()) sortie << "actif\t" << Texte(active->NomFigure()) << '\n';
  sortie << "cadre\t" << (cadre.isMinimized() ? "minimise" : "normal") << '\n';
  EcritMenu(sortie, cadre.MenuCadre(), 0);
  sortie << "barre\t" << Ensemble(cadre.BarreMasques()) << '\t' << Ensemble(cadre.BarreGrises()) << '\n';
  if (auto* dialogue = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
    QString texte;
    for (QWidget* w : dialogue->findChildren<QWidget*>())
      if (w->property("id").toInt() == 100) {
        if (auto* e = dynamic_cast<QLineEdit*>(w)) texte = e->text();
        break;
      }
    sortie << "dialogue\t" << dialogue->windowTitle() << '\t' << texte << '\n';
  }
  return etat;
}

// A file that cannot be opened still starts a Script, with no lines, so the program ends on the
// first tick. Trimming also removes the carriage return of CRLF files.
bool LanceScript(TFenetrePrincipale* cadre) {
  const QString chemin = qEnvironmentVariable("KV_SCRIPT");
  if (chemin.isEmpty()) return false;
  QFile fichier(chemin);
  QStringList lignes;
  if (fichier.open(QIODevice::ReadOnly)) {
    for (const QString& l : QString::fromUtf8(fichier.readAll()).split('\n')) {
      const QString ligne = l.trimmed();
      if (!ligne.isEmpty()) lignes << ligne;
    }
  }
  new Script(cadre, lignes);
  return true;
}

}  // namespace kvprog
