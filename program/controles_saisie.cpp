/*
 * The controls of an entry box: labels, edits, lists, buttons, keypad keys and two pop-ups. They
 * decide little themselves: keys, focus changes and clicks become messages to the box's handle,
 * with a row or control number as parameter, and the box acts on them. The box may destroy a
 * control during such a message, so a control must not touch its members afterwards without a
 * check. The painted controls share the formula library's font state, which has to be set before a
 * text is measured or drawn.
 */
#include "program/controles_saisie.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "common/chaines.h"
#include "common/reel.h"
#include "common/utilitaires.h"
#include "formulix.h"
#include "platform/contexte.h"
#include "platform/evenements.h"
#include "platform/texte.h"

namespace kvprog {

namespace {

// Colour indices of the formula library.
constexpr uint8_t CouleurBleue = 1, CouleurGrisClair = 6, CouleurMarine = 11, CouleurBlanche = 15;
// Row 2 has the edit numbered 21.
constexpr int PremiereEdition = 19;  // control number of an edit: row + 19
constexpr int PremiereTouche = 50;   // control number of a keypad key: 50 + k

KvReel6 Pixels(int p) { return kv::VersOctets(kv::Reel(p)); }
// Divided as reals, so a part of a cell is kept: 18 pixels in cells of 12 give 1.5.
KvReel6 Cellules(int pixels, int cellule) { return kv::VersOctets(kv::Reel(pixels) / kv::Reel(cellule)); }

// Rounded to the nearest integer, halves away from zero.
int Arrondi(double x) { return int(std::lround(x)); }

// haut and bas are counted from the drawing origin, and haut is negative for what rises above it.
// The height is bas - haut: with -12 and 4 it is 16, and drawing at 1 - haut = 13 puts the top on
// pixel 1.
struct Encombrement {
  int haut = 0, bas = 0, largeur = 0;
};

// The extent of a text with formulas in the current font state.
Encombrement Mesure(const uint8_t* chaine) {
  int16_t t = 0, b = 0, w = 0;
  uint8_t vide = 0;
  ENCOMBREMENTEXPG(chaine, &t, &b, &w, &vide);
  return {t, b, w};
}

void Envoie(uintptr_t boite, uint32_t message, int wParam, int lParam) {
  kvp::EnvoieMessage(boite, message, uintptr_t(wParam), intptr_t(lParam));
}

bool EstEntree(int cle) { return cle == Qt::Key_Return || cle == Qt::Key_Enter; }
bool EstTabulation(int cle) { return cle == Qt::Key_Tab || cle == Qt::Key_Backtab; }
// A key pressed with Alt: what the system reports as a system key.
bool EstSysteme(const QKeyEvent* e) { return (e->modifiers() & Qt::AltModifier) != 0; }

// Tab and Backtab go to the control's key handling rather than to Qt's
// focus chain: the box decides where Tab leads.
QKeyEvent* Tabulation(QEvent* e) {
  // Qt handles Tab in QWidget::event, before keyPressEvent would see it, so each control asks here
  // first. The type is tested before the cast, which holds for key events only.
  if (e->type() != QEvent::KeyPress) return nullptr;
  auto* touche = static_cast<QKeyEvent*>(e);
  return EstTabulation(touche->key()) ? touche : nullptr;
}

// The private message of a key in an edit or a list, 0 for the control's own
// handling: Enter, Tab, Escape, F1, the arrows when 'fleches'; with Alt,
// Escape and F4 abandon.
uint32_t MessageDeTouche(const QKeyEvent* e, bool fleches) {
  const int cle = e->key();
  // Alt is tested first, so Alt+Enter or Alt+F1 stays with the control. F4 without Alt also gives
  // 0, which leaves it to a drop-down list to open itself.
  if (EstSysteme(e)) return cle == Qt::Key_Escape || cle == Qt::Key_F4 ? SaisieEchappement : 0;
  if (EstEntree(cle)) return SaisieEntree;
  if (EstTabulation(cle)) return SaisieTabulation;
  if (cle == Qt::Key_Escape) return SaisieEchappement;
  if (cle == Qt::Key_F1) return SaisieF1;
  if (fleches && cle == Qt::Key_Up) return SaisieHaut;
  if (fleches && cle == Qt::Key_Down) return SaisieBas;
  return 0;
}

}  // namespace

// ---- Formula-display label ----------------------------------------------

TNotreStatic::TNotreStatic(QWidget* parent, int x, int y, int largeur, int hauteur, std::string texte, int type,
                           int couleur, bool gris)
    : QWidget(parent), texte_(std::move(texte)), type_(type), couleur_(couleur), gris_(gris) {
  // The text must fit the 256-byte buffer that Peint fills.
  if (texte_.size() > 255) texte_.resize(255);
  // Qt no longer erases the background, so Peint has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(x, y, largeur, hauteur);
  // Created before show(), so that the first paint already has a handle to go through. The handler
  // holds this object's address, which is why the destructor gives the handle up.
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  show();
}

TNotreStatic::~TNotreStatic() { kvp::DetruitFenetre(poignee_); }

void TNotreStatic::FixeCouleur(int couleur) {
  if (couleur == couleur_) return;
  couleur_ = couleur;
  kvp::RepeintMaintenant(poignee_);
}

void TNotreStatic::FixeTexte(std::string texte) {
  texte_ = std::move(texte);
  if (texte_.size() > 255) texte_.resize(255);
  kvp::RepeintMaintenant(poignee_);
}

bool TNotreStatic::event(QEvent* e) {
  // Translated events come back through Traite; only what the platform layer leaves goes on to Qt.
  if (kvp::TraduitEvenement(poignee_, this, e)) return true;
  return QWidget::event(e);
}

intptr_t TNotreStatic::Traite(const kvp::Message& m) {
  if (m.numero == kvp::WM_PAINT) {
    kvp::ContexteFenetre dc(poignee_);
    Peint(dc);
  }
  return 0;
}

void TNotreStatic::Peint(kvp::Contexte& dc) const {
  const uintptr_t h = dc.Poignee();
  const kvp::Rect client = kvp::RectangleClient(poignee_);
  // The box leaves its right and bottom edges out.
  DESSINEPAVE(h, Pixels(0), Pixels(0), Pixels(client.droite + 1), Pixels(client.bas + 1),
              gris_ ? CouleurGrisClair : CouleurBlanche);
  const kvp::ModeFond fond = dc.FixeModeFond(kvp::ModeFond::Transparent);
  // Set before measuring, since the extent depends on the size and type in force.
  SETFONTTAILLEETTYPE(0, uint8_t(type_));
  SETTEXTECOUL(h, uint8_t(couleur_));
  uint8_t chaine[256];
  kv::VersChaineK(chaine, texte_);
  const Encombrement e = Mesure(chaine);
  EXPFORM(h, chaine, Cellules(1, LARG()), Cellules(1 - e.haut, HAUT()));
  // The type is global to the library: left set, it would change the next text drawn elsewhere.
  // The size is already 0.
  SETFONTTYPE(0);
  dc.FixeModeFond(fond);
}

// ---- Edit of an entry row -----------------------------------------------

TEditSaisie::TEditSaisie(QWidget* parent, uintptr_t boite, int ligne)
    : QLineEdit(parent), boite_(boite), ligne_(ligne) {
  setProperty("id", ligne + PremiereEdition);
  setFocusPolicy(Qt::StrongFocus);
}

void TEditSaisie::keyPressEvent(QKeyEvent* e) {
  const uint32_t message = MessageDeTouche(e, true);
  if (message == 0) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // The box may destroy this control while it handles the message.
  e->accept();
  // The second parameter tells the two ways to abandon apart: in row 2, Escape sends 2 and 0,
  // Alt+Escape sends 2 and 21.
  Envoie(boite_, message, ligne_, EstSysteme(e) ? ligne_ + PremiereEdition : 0);
}

void TEditSaisie::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // Becomes null if the box destroys this edit during the message, so it is tested before any
  // member is used.
  const QPointer<TEditSaisie> garde(this);
  Envoie(boite_, SaisieFocusEdition, ligne_, 0);
  // The box's row change may give the focus to the row being left (as it
  // closes a pop-up): the edit that reported takes it back.
  if (garde && !hasFocus() && isVisible() && isActiveWindow()) setFocus(Qt::OtherFocusReason);
}

bool TEditSaisie::event(QEvent* e) {
  // Returning true tells Qt that the key is used, so the focus stays until the box moves it.
  if (QKeyEvent* tab = Tabulation(e)) {
    keyPressEvent(tab);
    return true;
  }
  return QLineEdit::event(e);
}

// ---- Drop-down list -----------------------------------------------------

TListeSaisie::TListeSaisie(QWidget* parent, uintptr_t boite, int id) : QComboBox(parent), boite_(boite), id_(id) {
  setProperty("id", id);
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);
}

void TListeSaisie::keyPressEvent(QKeyEvent* e) {
  // Up and Down are not asked for: they keep changing the list's own selection.
  const uint32_t message = MessageDeTouche(e, false);
  if (message == 0) {
    QComboBox::keyPressEvent(e);
    return;
  }
  e->accept();
  // As for an edit, the second parameter is nonzero only with Alt, but both carry the control
  // number.
  Envoie(boite_, message, id_, EstSysteme(e) ? id_ : 0);
}

bool TListeSaisie::event(QEvent* e) {
  if (QKeyEvent* tab = Tabulation(e)) {
    keyPressEvent(tab);
    return true;
  }
  return QComboBox::event(e);
}

// ---- Push button --------------------------------------------------------

TBoutonSaisie::TBoutonSaisie(QWidget* parent, uintptr_t boite, int id, int position, const QString& texte)
    : QPushButton(texte, parent), boite_(boite), id_(id), position_(position) {
  setProperty("id", id);
  setFocusPolicy(Qt::StrongFocus);
  // Space and the mouse reach the box this way, as a command with the button's number. Enter
  // doesn't: keyPressEvent sends it as a message of its own.
  connect(this, &QPushButton::clicked, this, [this] { kvp::EnvoieMessage(boite_, kvp::WM_COMMAND, uintptr_t(id_), 0); });
}

void TBoutonSaisie::keyPressEvent(QKeyEvent* e) {
  const int cle = e->key();
  uint32_t message = 0;
  // Unlike in edits and lists, Escape, F4 and F1 count with or without Alt. The arrows are left to
  // Qt.
  if (cle == Qt::Key_Escape || cle == Qt::Key_F4)
    message = SaisieEchappement;
  else if (cle == Qt::Key_F1)
    message = SaisieF1;
  else if (!EstSysteme(e) && EstTabulation(cle))
    message = SaisieTabulation;
  else if (!EstSysteme(e) && EstEntree(cle))
    message = SaisieEntree;
  if (message == 0) {
    QPushButton::keyPressEvent(e);
    return;
  }
  e->accept();
  // The position comes first and the control number second, whatever the modifiers; here the
  // second value says nothing about Alt.
  Envoie(boite_, message, position_, id_);
}

bool TBoutonSaisie::event(QEvent* e) {
  if (QKeyEvent* tab = Tabulation(e)) {
    keyPressEvent(tab);
    return true;
  }
  return QPushButton::event(e);
}

// ---- Keypad key ---------------------------------------------------------

TBoutonCommande::TBoutonCommande(QWidget* parent, uintptr_t boite, int touche, std::string texte)
    : QPushButton(parent), boite_(boite), touche_(touche), texte_(std::move(texte)) {
  setProperty("id", PremiereTouche + touche);
  // A key leaves the focus, and so the selection, in the row's edit.
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QPushButton::clicked, this,
          [this] { kvp::EnvoieMessage(boite_, SaisieTouche, uintptr_t(touche_), 0); });
}

TBoutonCommande::~TBoutonCommande() = default;

void TBoutonCommande::paintEvent(QPaintEvent*) {
  const int l = width(), h = height();
  // The whole key is drawn off screen and copied at the end. The base class isn't called, so no
  // style or pressed look of Qt's appears.
  kvp::ContexteImage image(l, h, kv::CouleurRGB(CouleurGrisClair));
  const uintptr_t dc = image.Poignee();
  DESSINERECTANGLE(dc, Pixels(0), Pixels(0), Pixels(l), Pixels(h), 1, CouleurMarine);
  // Keys 1 to 8 show their formula typeset, key 9 its guillemets as text.
  uint8_t chaine[256];
  kv::VersChaineK(chaine, touche_ == 9 ? texte_ : "\\" + texte_ + "\\");
  SETFONTTAILLEETTYPE(1, 0);
  const Encombrement e = Mesure(chaine);
  const int larg = LARG(), haut = HAUT();
  // Centred by the measured width, less one pixel: a text of 20 in a key of 60 starts at 19.
  EXPFORMTAILLETYPCOL(dc, chaine, Cellules((l - e.largeur) / 2 - 1, larg), Cellules(haut / 2 + 2, haut), 1, 0,
                      CouleurMarine);
  // Back to the size the other texts expect, as the setting outlives this paint.
  SETFONTTAILLE(0);
  QPainter(this).drawImage(0, 0, image.Image());
}

// ---- "Expression" pop-up ------------------------------------------------

TFenetreExpression::TFenetreExpression(QWidget* parent, uintptr_t boite, const uint8_t* expression, int x, int y)
    : QWidget(parent, Qt::Window), boite_(boite) {
  setWindowTitle(kvp::DepuisCp1252(kv::ChaineRessource(6165).substr(0, 15)));
  // The label below paints at size 0, so the window must be measured at that size.
  SETFONTTAILLE(0);
  const std::string_view texte = kv::VueChaineK(expression);
  uint8_t chaine[256];
  kv::VersChaineK(chaine, texte);
  const Encombrement e = Mesure(chaine);
  // For an extent of -12 to 4 and a width of 100, h is 21 and d is 120. The window is then 120 by
  // 86, with the button at 45, 26: five pixels under the label and 30 above the bottom edge.
  const int h = e.bas - e.haut + 5, d = e.largeur + 20;
  const int hauteur = h + 65, largeur = std::max(std::max(d, 70), 80);
  setFixedSize(largeur, hauteur);
  // Holds its own copy of the text, so the caller's buffer is needed only during construction. The
  // parent deletes it.
  new TNotreStatic(this, Arrondi((largeur - d) / 2.0), 0, d, h, std::string(texte), 0, CouleurBleue);
  auto* ok = new QPushButton(kvp::DepuisCp1252(kv::ChaineRessource(6112).substr(0, 2)), this);
  ok->setProperty("id", 15);
  ok->setDefault(true);
  ok->setGeometry(Arrondi((largeur - 30) / 2.0), hauteur - 60, 30, 30);
  connect(ok, &QPushButton::clicked, this, [this] { kvp::EnvoieMessage(boite_, SaisieRetourExpression, 0, 0); });
  move(x, y);
  show();
  activateWindow();
  ok->setFocus();
}

TFenetreExpression::~TFenetreExpression() = default;

bool TFenetreExpression::event(QEvent* e) {
  if (e->type() == QEvent::Close) {
    // The window doesn't close itself: it reports as the OK button does, and the box ends it. The
    // message is posted so that this event is over before the box acts.
    e->ignore();
    kvp::PosteMessage(boite_, SaisieRetourExpression, 0, 0);
    return true;
  }
  return QWidget::event(e);
}

// ---- "Aide pour prototype" ----------------------------------------------

TAidePrototype::TAidePrototype(QWidget* parent, uintptr_t boite, const char* texte, int x, int y)
    : QWidget(parent, Qt::Window), boite_(boite) {
  setWindowTitle(QStringLiteral("Aide pour prototype"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  // One line per carriage return; the line feed after it is skipped.
  const std::string_view aide = texte ? std::string_view(texte) : std::string_view();
  for (size_t debut = 0; debut < aide.size();) {
    // Without a further carriage return the line runs to the end of the text, and the next start,
    // one past it, stops the loop. Two returns in a row keep an empty line; one at the very end
    // adds none.
    const size_t cr = std::min(aide.find('\r', debut), aide.size());
    lignes_.emplace_back(aide.substr(debut, cr - debut));
    debut = cr + 1;
    if (debut < aide.size() && aide[debut] == '\n') ++debut;
  }
  // The same font state as in Traite, or the lines painted there would not fit the height computed
  // here.
  SETFONTTAILLEETTYPE(0, 0);
  int hauteur = 5, largeur = 5;
  uint8_t chaine[256];
  for (const std::string& ligne : lignes_) {
    kv::VersChaineK(chaine, ligne);
    const Encombrement e = Mesure(chaine);
    // The same step as between painted lines, one pixel apart; changing one means changing the
    // other.
    hauteur += e.bas - e.haut + 1;
    largeur = std::max(largeur, e.largeur + 20);
  }
  hauteur += 65;
  largeur = std::max(largeur, 170);
  setFixedSize(largeur, hauteur);
  // The buttons take 60 and 100 pixels, and 10 more stay free on the right. At a width of 200, g
  // is 10: they start at 10 and 80, and the second ends at 180. At 170 they touch.
  const int g = Arrondi((largeur - 170) / 3.0);
  auto* fermer = new QPushButton(QStringLiteral("Fermer"), this);
  fermer->setProperty("id", 15);
  fermer->setGeometry(g, hauteur - 60, 60, 30);
  auto* generale = new QPushButton(kvp::DepuisCp1252("Aide g\xE9n\xE9rale"), this);
  generale->setProperty("id", 16);
  generale->setGeometry(2 * g + 60, hauteur - 60, 100, 30);
  // Dialog-style keys: Return presses the button that has the focus.
  for (QPushButton* b : {fermer, generale}) b->setAutoDefault(true);
  fermer->setDefault(true);
  connect(fermer, &QPushButton::clicked, this, [this] { kvp::EnvoieMessage(boite_, SaisieRetourAide, 0, 0); });
  // One message for both buttons: 0 closes the help, 1 asks for the general help.
  connect(generale, &QPushButton::clicked, this, [this] { kvp::EnvoieMessage(boite_, SaisieRetourAide, 1, 0); });
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  move(x, y);
  show();
  activateWindow();
  fermer->setFocus();
}

TAidePrototype::~TAidePrototype() { kvp::DetruitFenetre(poignee_); }

bool TAidePrototype::event(QEvent* e) {
  switch (e->type()) {
    case QEvent::Close:
      e->ignore();
      // Same message as "Fermer", but posted, so that the box acts after this event.
      kvp::PosteMessage(boite_, SaisieRetourAide, 0, 0);
      return true;
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::Show:
      // Keys and clicks stay Qt's, for the buttons' dialog-style handling.
      if (kvp::TraduitEvenement(poignee_, this, e)) return true;
      break;
    default: break;
  }
  return QWidget::event(e);
}

intptr_t TAidePrototype::Traite(const kvp::Message& m) {
  if (m.numero != kvp::WM_PAINT) return 0;
  kvp::ContexteFenetre dc(poignee_);
  const uintptr_t h = dc.Poignee();
  const kvp::Rect client = kvp::RectangleClient(poignee_);
  // Fills the whole client area, since Qt doesn't erase it for this window.
  DESSINEPAVE(h, Pixels(0), Pixels(0), Pixels(client.droite + 1), Pixels(client.bas + 1), CouleurBlanche);
  const kvp::ModeFond fond = dc.FixeModeFond(kvp::ModeFond::Transparent);
  SETFONTTAILLEETTYPE(0, 0);
  SETTEXTECOUL(h, CouleurBleue);
  const int larg = LARG(), haut = HAUT();
  int y = 1;  // the top of the next line's extent
  uint8_t chaine[256];
  for (const std::string& ligne : lignes_) {
    kv::VersChaineK(chaine, ligne);
    const Encombrement e = Mesure(chaine);
    // Subtracting haut puts the line's top at y: with y = 1 and an extent of -12 to 4, the origin
    // is 13 and the next line's top is 18.
    EXPFORM(h, chaine, Cellules(1, larg), Cellules(y - e.haut, haut));
    y += e.bas - e.haut + 1;
  }
  dc.FixeModeFond(fond);
  return 0;
}

}  // namespace kvprog
