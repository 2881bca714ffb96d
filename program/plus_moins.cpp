/*
 * Shows a value in a small box and turns keyboard input into MessagePlusMoins messages to its
 * owner, without interpreting the keys itself. The low word of lParam tells what is reported, and
 * wParam carries the character or key code. "+" and "-" leave the focus here; other key presses
 * are forwarded and then give the focus to the parent, which makes focusOutEvent post the closing
 * report.
 */
#include "program/plus_moins.h"

#include <QKeyEvent>
#include <QPainter>

#include "common/chaines.h"
#include "common/reel.h"
#include "formulix.h"
#include "platform/contexte.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/messages.h"

namespace kvprog {

namespace {

constexpr uintptr_t Ferme = 1013, Caractere = 1015, Transmet = 1016;

// Packs the message to replay above the report kind: WM_KEYDOWN, 0x100, gives 0x010003F8, where
// 0x3F8 is 1016.
intptr_t Transmission(uint32_t message) { return intptr_t(Transmet | (uintptr_t(message) << 16)); }

// Keys whose press is left to the character they give ("+" and "-" on a
// French keyboard); the release of the two pad keys is not reported.
bool ToucheDuCaractere(int code) { return code == 107 || code == 109 || code == 54 || code == 187; }

KvReel6 Pixels(int p) { return kv::VersOctets(kv::Reel(p)); }

}  // namespace

// The text is cut to 255 bytes to suit the 256-byte buffer in paintEvent. Keys arrive as Qt
// events, so the handle's handler just answers 0.
TFenetrePlusMoins::TFenetrePlusMoins(QWidget* parent, uintptr_t proprietaire, int x, int y,
                                     const std::string& valeur)
    : QWidget(parent), proprietaire_(proprietaire), texte_(valeur.substr(0, 255)) {
  setFocusPolicy(Qt::StrongFocus);
  poignee_ = kvp::CreeFenetre([](const kvp::Message&) -> intptr_t { return 0; }, this);
  setGeometry(x, y, Largeur(), int(HAUT()) + 10);
  show();
}

TFenetrePlusMoins::~TFenetrePlusMoins() { kvp::DetruitFenetre(poignee_); }

int TFenetrePlusMoins::Largeur() const { return int(LARG()) * int(texte_.size()) + 10; }

void TFenetrePlusMoins::MetAJourValeur(const std::string& valeur) {
  const std::string nouveau = valeur.substr(0, 255);
  if (nouveau == texte_) return;
  // Width depends only on the number of characters, so "12" becoming "13" needs a repaint but no
  // resize.
  const bool autreLongueur = nouveau.size() != texte_.size();
  texte_ = nouveau;
  if (autreLongueur) resize(Largeur(), height());
  update();
}

void TFenetrePlusMoins::paintEvent(QPaintEvent*) {
  kvp::ContexteImage contexte(std::max(1, width()), std::max(1, height()));
  SETFONTTAILLE(0);
  uint8_t chaine[256];
  kv::VersChaineK(chaine, texte_);
  EMESSSTYLEPAVE(contexte.Poignee(), chaine, Pixels(0), Pixels(0), Pixels(width()), Pixels(height()), 14, 0, 2);
  SETFONTTAILLEETTYPE(0, 0);
  QPainter peintre(this);
  peintre.drawImage(0, 0, contexte.Image());
  // Qt draws a one-pixel outline one pixel beyond the given size, hence the - 1 to keep the right
  // and bottom edges visible.
  peintre.setPen(Qt::black);
  peintre.drawRect(0, 0, width() - 1, height() - 1);
}

void TFenetrePlusMoins::keyPressEvent(QKeyEvent* e) {
  const QString texte = e->text();
  if (texte == "+" || texte == "-") {
    kvp::EnvoieMessage(proprietaire_, MessagePlusMoins, uintptr_t(texte[0].unicode()), Caractere);
    return;
  }
  const int code = kvp::CodeVirtuel(e->key(), e->modifiers() & Qt::KeypadModifier);
  const std::string octets = kvp::VersCp1252(texte);
  // Control characters are left out: Enter is forwarded as a key press alone, without WM_CHAR.
  const bool caractere = octets.size() == 1 && uint8_t(octets[0]) >= 32;
  const uintptr_t figure = proprietaire_;
  QWidget* fenetre = parentWidget();
  if (ToucheDuCaractere(code)) {
    // The key gives its character, which goes on to the figure.
    if (caractere) kvp::EnvoieMessage(figure, MessagePlusMoins, uint8_t(octets[0]), Transmission(kvp::WM_CHAR));
    if (fenetre) fenetre->setFocus();
    return;
  }
  // Press before character, in the order Windows gives them. The focus moves last, after both
  // reports have gone.
  kvp::EnvoieMessage(figure, MessagePlusMoins, uintptr_t(code), Transmission(kvp::WM_KEYDOWN));
  // The character the key gives follows its press, as its own report.
  if (caractere) kvp::EnvoieMessage(figure, MessagePlusMoins, uint8_t(octets[0]), Transmission(kvp::WM_CHAR));
  if (fenetre) fenetre->setFocus();
}

void TFenetrePlusMoins::keyReleaseEvent(QKeyEvent* e) {
  const int code = kvp::CodeVirtuel(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (code == 107 || code == 109 || e->isAutoRepeat()) return;
  kvp::EnvoieMessage(proprietaire_, MessagePlusMoins, uintptr_t(code), Transmission(kvp::WM_KEYUP));
}

void TFenetrePlusMoins::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  // Posted, not sent, so that the owner acts after this handler has returned and not in the middle
  // of the focus change.
  kvp::PosteMessage(proprietaire_, MessagePlusMoins, 0, Ferme);
}

}  // namespace kvprog
