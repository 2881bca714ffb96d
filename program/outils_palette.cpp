// The figure window's side of the styles palette: opening and closing it,
// the cell chosen, the style applied to a clicked object or to the objects
// chosen in a list.
#include "common/chaines.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"
#include "program/messages.h"
#include "program/outils_figure.h"
#include "program/palette_styles.h"
#include "program/rappels_utiles.h"
#include "program/utilitaires.h"

namespace kvprog {

void TFenetreFigure::FermePalette() {
  if (!fenetreStyle_) return;
  // The list goes first because its reports, handled in AppliqueStyle, need the palette.
  FermeListe(outils_->ListeSelection);
  fenetreStyle_->hide();
  // The close request comes through CommandePalette, perhaps from the palette itself, so deletion
  // waits for the event loop.
  fenetreStyle_->deleteLater();
  fenetreStyle_ = nullptr;
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilFerme, intptr_t(menuFigure_));
  if (figure_) figure_->OutilOuvert = 0;
}

void TFenetreFigure::CommandePalette(intptr_t lParam) {
  figure_->CommandeEnCours = CommandeStyle;
  // The high word tells the cases apart: 0 or CommandeStyle opens the palette, a value below
  // StyleFermer is a cell, the rest are its other reports.
  const auto h = uint16_t(uintptr_t(lParam) >> 16);
  if (h == 0 || h == CommandeStyle) {
    if (fenetreStyle_) return;
    fenetreStyle_ = new TFenetreStyle(cadre_, poignee_, figure_->StyleOuvert);
    fenetreStyle_->show();
    fenetreStyle_->activateWindow();
    fenetreStyle_->setFocus();
    figure_->OutilOuvert = 1;
    figure_->StyleCourant = 23;
    kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilOuvert, 0);
  } else if (h < StyleFermer) {
    // Cells count from 1 and styles from 0, so cell 5 sets style 4.
    figure_->StyleCourant = uint8_t(h - 1);
  } else if (h == StyleFermer) {
    FermePalette();
    setFocus();
  } else if (h == StyleAide) {
    kvp::EnvoieMessage(poignee_, kvp::WM_COMMAND, 224, intptr_t(CommandeStyle) << 16);
    if (fenetreStyle_) fenetreStyle_->setFocus();
  } else if (h == StyleCouleurOuverte) {
    // Kept in the figure and given to the next palette when it is created.
    figure_->StyleOuvert = figure_->StyleCourant;
  }
}

void TFenetreFigure::ClicStyle(const kvp::Message& m) {
  const MessageKV message{m.fenetre, m.numero, m.wParam, m.lParam, 0};
  CHANGESTYLECLIQUE(figure_, &message);
  if (fenetreStyle_) fenetreStyle_->setFocus();
}

void TFenetreFigure::AppliqueStyle(const kvp::Message& m) {
  if (!fenetreStyle_) return;
  // A reference, so that the list opened below is stored in the window's tools and the next
  // message finds it there.
  ListeOuverte& liste = outils_->ListeSelection;
  if (!liste) {
    OuvreRappelsUtiles(figure_, liste, cadre_, poignee_, SELECTIONSELONSTYLE(figure_), SelectionMultiple,
                       MessageAppliqueStyle, fenetreStyle_);
    if (liste) liste->setFocus();
    return;
  }
  const auto code = uint16_t(uintptr_t(m.lParam) >> 16);
  // Ok applies the style and closes the list; a double click applies it and keeps the list open
  // for another object; Annuler only closes.
  if (code == RapportOk || code == RapportDoubleClic) {
    const kv::EnsembleObjets choisis = liste->ClesChoisies();
    for (int i = 1; i <= figure_->NombreObjets; ++i)
      if (choisis.Contient(uint16_t(i))) MODIFIESTYLEOBJET(figure_, uint8_t(i));
  }
  if (code == RapportOk || code == RapportAnnuler) {
    FermeListe(liste);
    kvp::EnvoieMessage(fenetreStyle_->Poignee(), MessageListeFermee, 0, 0);
    fenetreStyle_->setFocus();
  } else if (code == RapportDoubleClic) {
    fenetreStyle_->setFocus();
  } else {
    // Any other code refills the open list with the objects that suit the current style.
    RafraichitListe(figure_, liste, SELECTIONSELONSTYLE(figure_));
  }
}

}  // namespace kvprog
