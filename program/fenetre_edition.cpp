/*
 * Wraps a Qt plain text control so that the text model and the search see Windows-1252 bytes with
 * CR LF line ends, while the control itself holds Unicode with one character per line break. Menu
 * commands reach Traite through the window handle; find and replace first fill the shared search
 * data in a dialog, then run LanceRecherche, which reads the text, selects a match and replaces it
 * through PartieEdition. Offsets must be converted on the way in and out, and the selection's end
 * is the only memory of where a search goes on.
 */
#include "program/fenetre_edition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <algorithm>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "program/barre_menus.h"

namespace kvprog {

namespace ed = kv::editeur;

namespace {

// Byte offset of a control position: each line break before it counts two.
std::size_t OctetsDePosition(const QTextDocument* document, int position) {
  // In "ab", "cd" on two lines, position 3 (before "c") is in block 1 and gives 4: "a", "b", CR,
  // LF.
  return std::size_t(position + document->findBlock(position).blockNumber());
}

// The reverse of OctetsDePosition, walking the lines. An offset between CR and LF goes to the
// start of the next line: with "ab", "cd", offset 3 is past the first line (0 to 2), the next
// starts at 4, and the result is position 3. An offset beyond the text gives the end of the last
// line.
int PositionDOctets(const QTextDocument* document, std::size_t octets) {
  std::size_t debutLigne = 0;
  for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
    // A block's length counts its separator, which is not text of the line.
    const std::size_t longueur = std::size_t(bloc.length() - 1);
    if (octets <= debutLigne + longueur || !bloc.next().isValid())
      return bloc.position() + int(std::min(octets - std::min(octets, debutLigne), longueur));
    debutLigne += longueur + 2;
  }
  return 0;
}

QCheckBox* CaseACocher(QWidget* parent, int id, const char* texte, bool coche) {
  auto* c = new QCheckBox(QString::fromUtf8(texte), parent);
  c->setProperty("id", id);
  c->setChecked(coche);
  return c;
}

// The limit of 80 also cuts a longer text already stored in the search data, and OK then writes
// the cut text back.
QLineEdit* Saisie(QWidget* parent, int id, const std::string& texte) {
  auto* e = new QLineEdit(kvp::DepuisCp1252(texte), parent);
  e->setProperty("id", id);
  e->setMaxLength(80);
  return e;
}

}  // namespace

QString TexteAffiche(std::string_view octets) {
  return kvp::DepuisCp1252(ed::NormaliseFinsDeLigne(octets)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Builds a new copy of the whole text at each call; the reserve leaves room for one line break in
// sixteen characters before the string has to grow.
std::string PartieEdition::Texte() const {
  const std::string lf = kvp::VersCp1252(edition_->toPlainText());
  std::string texte;
  texte.reserve(lf.size() + lf.size() / 16);
  for (const char c : lf) {
    if (c == '\n') texte += '\r';
    texte += c;
  }
  return texte;
}

// setPlainText also empties the undo history, so a text put in this way cannot be undone back to
// the former one.
void PartieEdition::FixeTexte(std::string_view texte) {
  edition_->setPlainText(TexteAffiche(texte));
  edition_->moveCursor(QTextCursor::Start);
}

bool PartieEdition::Modifie() const { return edition_->document()->isModified(); }

void PartieEdition::FixeModifie(bool modifie) { edition_->document()->setModified(modifie); }

// The start never lies after the end, whichever way the user dragged; with no selection both are
// the cursor's offset.
ed::Selection PartieEdition::LitSelection() const {
  const QTextCursor c = edition_->textCursor();
  const QTextDocument* d = edition_->document();
  return {OctetsDePosition(d, c.selectionStart()), OctetsDePosition(d, c.selectionEnd())};
}

// The first setPosition drops the old anchor, the second stretches from there, which leaves the
// cursor at 'fin'. The cursor is a copy and acts on the control only through setTextCursor.
void PartieEdition::FixeSelection(ed::Selection s) {
  const QTextDocument* d = edition_->document();
  QTextCursor c = edition_->textCursor();
  c.setPosition(PositionDOctets(d, s.debut));
  c.setPosition(PositionDOctets(d, s.fin), QTextCursor::KeepAnchor);
  edition_->setTextCursor(c);
}

// Inserts at the cursor when nothing is selected. The cursor ends up after the inserted text, and
// LanceRecherche relies on this to go on from there.
void PartieEdition::RemplaceSelection(std::string_view texte) { edition_->insertPlainText(TexteAffiche(texte)); }

// Blocks are the lines seen because wrapping is off; an empty text counts as one line.
int PartieEdition::NombreLignes() const { return edition_->document()->blockCount(); }

// Holds the search data by reference, so they must outlive the dialog. The replacement fields are
// made only for ModeleRemplacer; otherwise their pointers stay null, which accept() tests.
TDialogueRecherche::TDialogueRecherche(QWidget* parent, int modele, ed::DonneesRecherche& donnees)
    : QDialog(parent), donnees_(donnees) {
  const bool remplacement = modele == ModeleRemplacer;
  setWindowTitle(remplacement ? "Remplacer" : "Chercher");
  setProperty("id", modele);
  setModal(true);
  auto* etiquette = new QLabel(QString::fromUtf8("Chercher :"), this);
  etiquette->setGeometry(8, 10, 104, 20);
  cherche_ = Saisie(this, 100, donnees.texteCherche);
  cherche_->setGeometry(114, 8, 206, 22);
  int y = 36;
  if (remplacement) {
    auto* par = new QLabel(QString::fromUtf8("Remplacer par :"), this);
    par->setGeometry(8, y + 2, 104, 20);
    remplace_ = Saisie(this, 102, donnees.texteRemplacement);
    remplace_->setGeometry(114, y, 206, 22);
    y += 28;
  }
  casse_ = CaseACocher(this, 101, "Respect Majuscules et minuscules", donnees.respectCasse);
  casse_->setGeometry(8, y, 312, 20);
  y += 24;
  if (remplacement) {
    tout_ = CaseACocher(this, 103, "Remplacer tout", donnees.remplacerTout);
    tout_->setGeometry(8, y, 312, 20);
    acquiescement_ = CaseACocher(this, 104, "Avec acquiescement", donnees.avecAcquiescement);
    acquiescement_->setGeometry(8, y + 24, 312, 20);
    y += 48;
  }
  auto* ok = new QPushButton("OK", this);
  ok->setProperty("id", 1);
  ok->setDefault(true);
  ok->setGeometry(150, y + 6, 80, 26);
  auto* annuler = new QPushButton("Annuler", this);
  annuler->setProperty("id", 2);
  annuler->setGeometry(240, y + 6, 80, 26);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  // 'y' has run down the rows: 36 + 24 = 60 gives a height of 100 for find, 36 + 28 + 24 + 48 =
  // 136 gives 176 for replace.
  setFixedSize(330, y + 40);
}

// The data are written only here, so Cancel leaves the previous search as it was. The find dialog
// leaves the replacement text and its options untouched.
void TDialogueRecherche::accept() {
  donnees_.texteCherche = kvp::VersCp1252(cherche_->text());
  donnees_.respectCasse = casse_->isChecked();
  if (remplace_) {
    donnees_.texteRemplacement = kvp::VersCp1252(remplace_->text());
    donnees_.remplacerTout = tout_->isChecked();
    donnees_.avecAcquiescement = acquiescement_->isChecked();
  }
  QDialog::accept();
}

// partie_ takes the pointer held in editeur_, and members are initialised in the order of their
// declaration: editeur_ must stay declared before partie_.
TFenetreEdition::TFenetreEdition(QWidget* parent, QWidget* fenetreFigure, uintptr_t figure)
    : QMainWindow(parent, Qt::Window),
      fenetreFigure_(fenetreFigure),
      figure_(figure),
      editeur_(new QPlainTextEdit(this)),
      partie_(editeur_) {
  editeur_->setProperty("id", IdEditeur);
  editeur_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont police(QStringLiteral("Courier New"));
  police.setStyleHint(QFont::Monospace);
  editeur_->setFont(police);
  setCentralWidget(editeur_);
  setFocusProxy(editeur_);
  // The handler captures this object and calls the virtual Traite, so a derived window gets its
  // own commands first; the destructor has to destroy the handle.
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  menu_ = kvp::CreeMenu();
}

TFenetreEdition::~TFenetreEdition() {
  kvp::DetruitMenu(menu_);
  kvp::DetruitFenetre(poignee_);
}

void TFenetreEdition::DessineBarre() { RendBarreMenus(menuBar(), menu_, poignee_); }

// Returns 1 for an edit command it has handled and 0 for the rest, so an override can pass on what
// it does not know. Close goes through closeEvent and its test.
intptr_t TFenetreEdition::Traite(const kvp::Message& m) {
  if (m.numero == kvp::WM_SYSCOMMAND && m.wParam == kvp::SC_CLOSE) {
    close();
    return 0;
  }
  if (m.numero != kvp::WM_COMMAND) return 0;
  // Only the low word is the command; the high word may carry other data.
  switch (uint16_t(m.wParam)) {
    case CommandeAnnulerFrappe:
      editeur_->undo();
      return 1;
    case CommandeCouper:
      editeur_->cut();
      return 1;
    case CommandeCopier:
      editeur_->copy();
      return 1;
    case CommandeColler:
      editeur_->paste();
      return 1;
    case CommandeSupprimer:
      editeur_->textCursor().removeSelectedText();
      return 1;
    case CommandeToutSupprimer:
      // Removing through the cursor, unlike FixeTexte, keeps the deletion in the undo history.
      editeur_->selectAll();
      editeur_->textCursor().removeSelectedText();
      return 1;
    case CommandeTrouver:
      if (DemandeRecherche(ModeleChercher)) {
        donnees_.estRemplacement = false;
        LanceRecherche();
      }
      return 1;
    case CommandeRemplacer:
      if (DemandeRecherche(ModeleRemplacer)) {
        donnees_.estRemplacement = true;
        LanceRecherche();
      }
      return 1;
    // estRemplacement is left alone, so this repeats the last find or the last replace with its
    // options, without a dialog.
    case CommandeSuivant:
      LanceRecherche();
      return 1;
    default:
      return 0;
  }
}

bool TFenetreEdition::DemandeRecherche(int modele) {
  TDialogueRecherche dialogue(this, modele, donnees_);
  return dialogue.exec() == QDialog::Accepted;
}

void TFenetreEdition::SignalePasTrouve() {
  const std::string texte = "\"" + donnees_.texteCherche.substr(0, 60) + "\" " + kv::ChaineRessource(6186);
  kv::BoiteMessageStyle(texte, kv::ChaineRessource(6187), kvp::MB_ICONEXCLAMATION);
}

// Searches onward from the selection's end, without going back to the top. Replacing "X" by "YY"
// in "aXbX" from 0: the match at 1 gives "aYYbX" with the cursor at 3, the next is found at 4.
// Inserted text is not searched again, so replacing "a" by "aa" comes to an end.
void TFenetreEdition::LanceRecherche() {
  const bool toutRemplacer = donnees_.estRemplacement && donnees_.remplacerTout;
  const std::string remplacement = ed::NormaliseFinsDeLigne(donnees_.texteRemplacement);
  for (;;) {
    // Read again each time round, since a replacement shifts the offsets after it.
    const std::string texte = partie_.Texte();
    const std::size_t pos = ed::ChercheTexte(texte, donnees_.texteCherche, partie_.LitSelection().fin,
                                             donnees_.respectCasse);
    if (pos == std::string::npos) {
      // Replacing everything always ends here, so not finding more is no news and gives no box.
      if (!toutRemplacer) SignalePasTrouve();
      return;
    }
    partie_.FixeSelection({pos, pos + donnees_.texteCherche.size()});
    if (!donnees_.estRemplacement) return;
    bool remplace = true;
    if (donnees_.avecAcquiescement) {
      const int r = kv::BoiteMessageStyle(kv::ChaineRessource(6188), kv::ChaineRessource(6187),
                                          kvp::MB_YESNOCANCEL | kvp::MB_ICONQUESTION);
      // Cancel stops with the match still selected and earlier replacements kept; No leaves the
      // match as it is, and the search goes on after it only when replacing everything.
      if (r == kvp::IDCANCEL) return;
      remplace = r == kvp::IDYES;
    }
    if (remplace) partie_.RemplaceSelection(remplacement);
    if (!toutRemplacer) return;
  }
}

// With a longest line of 60, 'marge' 50 and a figure window 800 wide, the width is min(420, 750) =
// 420; 30 lines count as 16, so at 16 pixels each the height is 16 * 16 + 96 = 352, if the figure
// window's height allows it.
void TFenetreEdition::PlaceSelonTexte(int minimum, int pixelsLigne, int marge) {
  int longueur = minimum;
  const QTextDocument* d = editeur_->document();
  for (QTextBlock bloc = d->begin(); bloc.isValid(); bloc = bloc.next())
    longueur = std::max(longueur, bloc.length() - 1);
  const int lignes = std::min(d->blockCount(), 16);
  const QWidget* figure = fenetreFigure_;
  const int largeur = std::min(7 * longueur, figure->width() - marge);
  const int hauteur = std::min(pixelsLigne * lignes + 96, figure->height() - 64);
  // Screen coordinates are needed because this is a top-level window, not a child placed inside
  // the figure window.
  const QPoint coin = figure->mapToGlobal(QPoint(0, 0));
  setGeometry(coin.x() + marge, coin.y() + 64, largeur, hauteur);
  showNormal();
}

bool TFenetreEdition::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) editeur_->setFocus();
  return QMainWindow::event(e);
}

void TFenetreEdition::closeEvent(QCloseEvent* e) {
  // The figure window closes its tools: the window only asks it to.
  e->ignore();
  // The event is already ignored, so Qt itself does not close the window, whatever PeutFermer
  // answers; a refusal sends nothing.
  if (PeutFermer()) kvp::EnvoieMessage(figure_, kvp::WM_COMMAND, CommandeFermeture(), 0);
}

}  // namespace kvprog
