// The figure window's side of the entry box: opening it on the engine's
// description of a command's dialog, closing it with that description, its
// reports (Ok, abandon, help, a formula row to preview), the "Rappels
// utiles" list it asks for, and the names a click in the figure inserts.
#include <QEvent>
#include <utility>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/bureau.h"
#include "program/boite_saisie.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"
#include "program/impression.h"
#include "program/messages.h"
#include "program/outils_figure.h"
#include "program/rappels_utiles.h"

namespace kvprog {

namespace {

constexpr uint16_t CommandeModifier = 139;
constexpr uint16_t CommandeImprimer = 210;
constexpr uint16_t CommandeCopieAjustee = 172;

// Set on a box that is closing: it sees no event but its deletion, so that
// no late activation reads or writes the record freed with it.
class BoiteMuette : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override { return e->type() != QEvent::DeferredDelete; }
};

// The name of every object chosen in the list into the box's current row.
void AjouteChoisis(Figure* figure, const TListeFormules& liste) {
  const kv::EnsembleObjets choisis = liste.ClesChoisies();
  for (int i = 0; i <= figure->NombreObjets; ++i) {
    if (!choisis.Contient(uint16_t(i))) continue;
    uint8_t nom[256];
    kv::VersChaineK(nom, kv::NomObjetAffiche(*figure, i));
    AJOUTELIGNEDIALOGUEFIGURE(figure, nom);
  }
}

}  // namespace

bool CommandeBoiteSaisie(uint16_t c) {
  return (c >= 1 && c <= 122) || (c >= 137 && c <= 139) || c == 143 || (c >= 148 && c <= 153) || c == 163 ||
         (c >= 173 && c <= 178) || (c >= 1001 && c <= 1050);
}

void TFenetreFigure::PrendFocus() {
  if (QWidget* w = window()) w->activateWindow();
  setFocus();
}

void TFenetreFigure::OuvreBoiteSaisie(uint16_t commande) {
  if (figure_->OutilOuvert) return;
  FermeListe(outils_->ListeTextes);
  if (boiteSaisie_) FermeBoiteSaisie();
  figure_->CommandeEnCours = commande;
  INITDIALOGUEBOITESAISIE(figure_);
  DialogueSaisie* dialogue = DIALOGUEFIGUREKV(figure_);
  if (!dialogue) {
    LIBEREDIALOGUEFIGURE(figure_);
    figure_->CommandeValidee = 0;
    figure_->OutilOuvert = 0;
    kv::BoiteMessage("Probl\xE8me d'ouverture", "Fen\xEAtre de Saisie");
    return;
  }
  const int y = kvp::MetriqueSysteme(kvp::Metrique::HauteurMenu) + kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre) + 30;
  boiteSaisie_ = new TBoiteDeSaisie(cadre_, poignee_, dialogue, 10, y);
  boiteSaisie_->show();
  boiteSaisie_->PrendFocus();
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilOuvert, 0);
  figure_->OutilOuvert = 1;
}

void TFenetreFigure::FermeBoiteSaisie() {
  FermeListe(outils_->ListeSelection);
  if (!boiteSaisie_) return;
  // The box may be in the middle of reporting to this window: it goes once
  // the event loop is back, and touches the record no more.
  TBoiteDeSaisie* boite = std::exchange(boiteSaisie_, nullptr);
  boite->installEventFilter(new BoiteMuette(boite));
  boite->hide();
  boite->deleteLater();
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilFerme, intptr_t(menuFigure_));
  if (figure_) {
    LIBEREDIALOGUEFIGURE(figure_);
    figure_->OutilOuvert = 0;
  }
}

void TFenetreFigure::MessageSaisie(intptr_t lParam) {
  switch (lParam) {
    case SaisieOk:
      if (!TRAITEDIALOGUE(figure_)) {
        if (boiteSaisie_) boiteSaisie_->PrendFocus();
        return;
      }
      FermeBoiteSaisie();
      if (figure_->CommandeEnCours == CommandeImprimer) {
        PrendFocus();
        update();
        Imprime(this);
        return;
      }
      if (figure_->CommandeEnCours == CommandeCopieAjustee) update();
      ACTUALISEAPRESSAISIE(figure_);
      if (figure_->CommandeValidee == CommandeModifier)
        kvp::EnvoieMessage(poignee_, kvp::WM_COMMAND, figure_->CommandeEnCours, 0);
      else
        PrendFocus();
      return;
    case SaisieAbandon:
      FermeBoiteSaisie();
      figure_->CommandeValidee = 0;
      PrendFocus();
      return;
    case SaisieAide:
      if (const DialogueSaisie* d = DIALOGUEFIGUREKV(figure_))
        kvp::EnvoieMessage(poignee_, kvp::WM_COMMAND, 224, intptr_t(d->ContexteAide) << 16);
      return;
    case SaisieValideLigne: {
      uint8_t ok = 0;
      PREPAREEXPRESSIONDIALOGUEFIGURE(figure_, &ok);
      if (boiteSaisie_) kvp::EnvoieMessage(boiteSaisie_->Poignee(), MessageLigneValidee, ok, 0);
      return;
    }
    default:
      return;
  }
}

void TFenetreFigure::RappelsUtilesSaisie(const kvp::Message& m) {
  if (!boiteSaisie_) return;
  ListeOuverte& liste = outils_->ListeSelection;
  if (!liste) {
    OuvreRappelsUtiles(figure_, liste, cadre_, poignee_, uint16_t(m.wParam), 0, MessageRappelsUtiles, boiteSaisie_);
    if (liste) liste->setFocus();
    return;
  }
  const auto code = uint16_t(uintptr_t(m.lParam) >> 16);
  if (code == RapportOk || code == RapportDoubleClic) {
    boiteSaisie_->SauveTextes();
    AjouteChoisis(figure_, *liste);
  }
  if (code == RapportOk || code == RapportAnnuler) {
    FermeListe(liste);
    kvp::EnvoieMessage(boiteSaisie_->Poignee(), MessageListeFermee, 1, 0);
    boiteSaisie_->PrendFocus();
  } else if (code == RapportDoubleClic) {
    boiteSaisie_->PrendFocus();
  } else {
    RafraichitListe(figure_, liste, uint16_t(m.wParam));
  }
}

void TFenetreFigure::ClicSaisie(const kvp::Message& m) {
  figure_->ModeClic = 1;
  MessageKV message{m.fenetre, m.numero, m.wParam, m.lParam, 0};
  uint8_t objet = 0;
  if (!OBJETCLIQUE(figure_, &message, &objet) || objet == 0) return;
  // The row keeps what was typed before the click: the controls' texts go
  // into the record first, the name joins them there.
  boiteSaisie_->SauveTextes();
  uint8_t nom[256];
  kv::VersChaineK(nom, kv::NomObjet(*figure_, objet));
  AJOUTELIGNEDIALOGUEFIGURE(figure_, nom);
  boiteSaisie_->PrendFocus();
}

}  // namespace kvprog
