/*
 * Shows one sentence of a replay as a recorded picture that can be scrolled sideways, above two
 * buttons. The window does not advance or close itself: buttons, close box and loss of activation
 * send or post a report to the owner, which answers with MetAJourHistorique or by destroying the
 * window. Measuring the sentence sets the height that the layout depends on, so the picture is
 * prepared before any resize.
 */
#include "program/historique.h"

#include <QEvent>
#include <QPushButton>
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

constexpr uintptr_t Ferme = 1013, Avance = 1014, Abandon = 1018;
constexpr int HauteurBouton = 23;

int HauteurBarre() { return kvp::MetriqueSysteme(kvp::Metrique::HauteurDefilementH); }

}  // namespace

TFenetreHistorique::TFenetreHistorique(QWidget* parent, uintptr_t proprietaire, int gauche,
                                       const std::string& phrase, bool dernier)
    : QWidget(parent, Qt::Tool), proprietaire_(proprietaire), phrase_(phrase.substr(0, 255)), dernier_(dernier) {
  setWindowTitle(kvp::DepuisCp1252(kv::ChaineRessource(6168).substr(0, 80)));
  poignee_ = kvp::CreeFenetre([](const kvp::Message&) -> intptr_t { return 0; }, this);
  vue_ = new VueEnregistree(this);
  barre_ = new QScrollBar(Qt::Horizontal, this);
  // One scroll step is 15 units of offset: value 4 shifts the picture by 60.
  connect(barre_, &QScrollBar::valueChanged, vue_, [this](int v) { vue_->FixeDecalage(15 * v); });
  ok_ = new QPushButton(kvp::DepuisCp1252(kv::ChaineRessource(6112)), this);
  ok_->setProperty("id", 1);
  ok_->setDefault(true);
  annuler_ = new QPushButton(kvp::DepuisCp1252(kv::ChaineRessource(6114)), this);
  annuler_->setProperty("id", 2);
  // Each report may close this window: nothing of it is used afterwards.
  connect(ok_, &QPushButton::clicked, this, [this] {
    // At the last object the button asks to close, before that to go on to the next step.
    kvp::EnvoieMessage(proprietaire_, MessageHistorique, 0, dernier_ ? Ferme : Avance);
  });
  connect(annuler_, &QPushButton::clicked, this,
          [this] { kvp::EnvoieMessage(proprietaire_, MessageHistorique, Abandon, Ferme); });
  PrepareImageHistorique();
  annuler_->setVisible(!dernier_);
  resize(250, hautBoutons_ + HauteurBouton + 4 + HauteurBarre());
  move(gauche + 2, 2);
  show();
  activateWindow();
  ok_->setFocus();
}

TFenetreHistorique::~TFenetreHistorique() { kvp::DetruitFenetre(poignee_); }

int TFenetreHistorique::CouleurPhrase() const {
  // The sentence is recognised by the text of resource 6169 inside it, so the colour follows the
  // loaded wording.
  return phrase_.find(kv::ChaineRessource(6169)) != std::string::npos ? 4 : 1;
}

void TFenetreHistorique::PrepareImageHistorique() {
  uint8_t chaine[256];
  kv::VersChaineK(chaine, phrase_);
  int16_t t = 0, b = 0, w = 0;
  uint8_t ok = 0;
  ENCOMBREMENTEXPG(chaine, &t, &b, &w, &ok);
  // Height is the measured extent plus 6 and width is at least 120: t = -12, b = 4, w = 100 give
  // 22 and 120, while w = 300 gives 310.
  hautBoutons_ = b - t + 6;
  largeurPhrase_ = std::max(w + 10, 120);
  kvp::ContexteEnregistrement enregistrement(largeurPhrase_, hautBoutons_);
  const uintptr_t dc = enregistrement.Poignee();
  SETFONTTAILLEETTYPE(0, 0);
  SETTEXTECOUL(dc, uint8_t(CouleurPhrase()));
  // The position is passed as fractions of LARG() and HAUT(): 1 across and 2 - t down. With t =
  // -12 that is 14 down, which puts the top of the sentence at 2.
  EXPFORMSTYLE(dc, chaine, kv::VersOctets(kv::Reel(1) / kv::Reel(int(LARG()))),
               kv::VersOctets(kv::Reel(2 - t) / kv::Reel(int(HAUT()))), 2);
  vue_->FixeImage(enregistrement.Ferme());
}

void TFenetreHistorique::Place() {
  vue_->setGeometry(0, 0, width(), hautBoutons_);
  ok_->setGeometry(4, hautBoutons_, 30, HauteurBouton);
  annuler_->setGeometry(38, hautBoutons_, 60, HauteurBouton);
  barre_->setGeometry(0, height() - HauteurBarre(), width(), HauteurBarre());
  FixePlageDefilement(barre_, largeurPhrase_, width());
}

void TFenetreHistorique::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Place();
}

void TFenetreHistorique::MetAJourHistorique(const std::string& phrase, bool dernier) {
  phrase_ = phrase.substr(0, 255);
  dernier_ = dernier;
  PrepareImageHistorique();
  annuler_->setVisible(!dernier_);
  resize(width(), hautBoutons_ + HauteurBouton + 4 + HauteurBarre());
  // Called directly because Qt sends no resize event when the size is unchanged, while the picture
  // width, and so the scroll range, may differ.
  Place();
  update();
}

bool TFenetreHistorique::event(QEvent* e) {
  if (e->type() == QEvent::Close) {
    // The close is refused and the owner told by a posted message, so it can end the replay first.
    // Before the last object this counts as abandoning.
    e->ignore();
    kvp::PosteMessage(proprietaire_, MessageHistorique, dernier_ ? 0 : Abandon, Ferme);
    return true;
  }
  // Losing activation makes the same report as the close box, but the event still goes on to
  // QWidget.
  if (e->type() == QEvent::WindowDeactivate)
    kvp::PosteMessage(proprietaire_, MessageHistorique, dernier_ ? 0 : Abandon, Ferme);
  return QWidget::event(e);
}

}  // namespace kvprog
