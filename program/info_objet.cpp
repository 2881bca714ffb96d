/*
 * Builds a small tool window that shows an object's sentence and, under it, a line for its
 * protection state. The constructor measures both texts, records them through the formula library,
 * and hands the recording to a view, which a scroll bar shifts when the content is wider than 300
 * pixels. The window does not close itself: a close or a loss of activation posts
 * MessageInfoFermee to the owner, and the window stays until it is deleted.
 */
#include "program/info_objet.h"

#include <QCloseEvent>
#include <QEvent>
#include <QScrollBar>
#include <algorithm>

#include "common/chaines.h"
#include "common/reel.h"
#include "formulix.h"
#include "platform/bureau.h"
#include "platform/fenetres.h"
#include "platform/metafichier.h"
#include "platform/texte.h"
#include "program/messages.h"
#include "program/vue_enregistree.h"

namespace kvprog {

namespace {

// The formula library takes these positions in character cells, not pixels: 24 pixels with a cell
// 8 wide are 3 cells.
KvReel6 Cellules(int pixels, int cellule) { return kv::VersOctets(kv::Reel(pixels) / kv::Reel(cellule)); }
KvReel6 Pixels(int pixels) { return kv::VersOctets(kv::Reel(pixels)); }

}  // namespace

TFenetreInfoObjet::TFenetreInfoObjet(QWidget* parent, uintptr_t proprietaire, int haut, int droite,
                                     const std::string& phrase, int etat)
    : QWidget(parent, Qt::Tool), proprietaire_(proprietaire) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowTitle(kvp::DepuisCp1252(kv::ChaineRessource(6176)));
  poignee_ = kvp::CreeFenetre([](const kvp::Message&) -> intptr_t { return 0; }, this);
  uint8_t chaine[256];
  kv::VersChaineK(chaine, phrase);
  int16_t t = 0, b = 0, w = 0;
  int h = 0;
  // State 1 hides the sentence and leaves the state line alone.
  const bool avecPhrase = etat != 1;
  if (avecPhrase) {
    uint8_t ok = 0;
    ENCOMBREMENTEXPG(chaine, &t, &b, &w, &ok);
    // Leaves 2 pixels above and below the sentence: with t = -12 and b = 5 the height is 21, and
    // the drawing position 2 - t = 14 puts the text from 2 to 19.
    h = b - t + 4;
    largeurContenu_ = std::max(largeurContenu_, w + 10);
    hauteurContenu_ = h;
  }
  std::string ligneEtat;
  int yEtat = 1;
  if (etat != 0) {
    if (avecPhrase) {
      yEtat = h + 5;
      hauteurContenu_ += 5;
    }
    hauteurContenu_ += 18;
    // States 1 to 6 take strings 6170 to 6175.
    ligneEtat = kv::ChaineRessource(6169 + unsigned(etat)).substr(0, 80);
    largeurContenu_ = std::max(largeurContenu_, 8 * int(ligneEtat.size()));
  }
  kvp::ContexteEnregistrement enregistrement(largeurContenu_, std::max(1, hauteurContenu_));
  const uintptr_t dc = enregistrement.Poignee();
  SETFONTTAILLEETTYPE(0, 0);
  const int larg = LARG(), hautCellule = HAUT();
  if (avecPhrase) {
    SETTEXTECOUL(dc, 1);
    EXPFORMSTYLE(dc, chaine, Cellules(1, larg), Cellules(2 - t, hautCellule), 2);
  }
  if (etat != 0) {
    if (avecPhrase) DESSINESEGMENT(dc, Pixels(0), Pixels(h), Pixels(largeurContenu_), Pixels(h), 1, 11);
    uint8_t texte[256];
    kv::VersChaineK(texte, ligneEtat);
    SETTEXTECOUL(dc, 4);
    EMESS(dc, texte, Cellules(1, larg), Cellules(yEtat, hautCellule));
  }
  vue_ = new VueEnregistree(this);
  vue_->FixeImage(enregistrement.Ferme());
  constexpr int LargeurDefilante = 300;
  defilable_ = largeurContenu_ > LargeurDefilante;
  int largeur = largeurContenu_, hauteur = hauteurContenu_;
  if (defilable_) {
    largeur = LargeurDefilante;
    barre_ = new QScrollBar(Qt::Horizontal, this);
    hauteur += kvp::MetriqueSysteme(kvp::Metrique::HauteurDefilementH);
    // Each step of the bar shifts the picture by 15 pixels.
    connect(barre_, &QScrollBar::valueChanged, vue_, [this](int v) { vue_->FixeDecalage(15 * v); });
  } else {
    setFixedSize(largeur, hauteur);
  }
  resize(largeur, hauteur);
  show();
  // The window's frame, once it has one, ends 10 pixels left of the edge.
  move(std::max(droite - frameGeometry().width() - 10, 0), haut + 5);
}

TFenetreInfoObjet::~TFenetreInfoObjet() { kvp::DetruitFenetre(poignee_); }

void TFenetreInfoObjet::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int barre = barre_ ? kvp::MetriqueSysteme(kvp::Metrique::HauteurDefilementH) : 0;
  vue_->setGeometry(0, 0, width(), std::max(0, height() - barre));
  if (barre_) {
    barre_->setGeometry(0, height() - barre, width(), barre);
    FixePlageDefilement(barre_, largeurContenu_, width());
  }
}

bool TFenetreInfoObjet::event(QEvent* e) {
  if (e->type() == QEvent::Close) {
    // Ignoring the event keeps the window alive. The message is posted, not sent, so the owner
    // handles it after this handler has returned.
    e->ignore();
    kvp::PosteMessage(proprietaire_, MessageInfoFermee, 0, 0);
    return true;
  }
  if (e->type() == QEvent::WindowDeactivate) kvp::PosteMessage(proprietaire_, MessageInfoFermee, 0, 0);
  return QWidget::event(e);
}

}  // namespace kvprog
