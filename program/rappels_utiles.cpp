/*
 * Builds a new list, stores it in the caller's slot and configures it before filling it. Whatever
 * the slot held before is overwritten, not deleted here.
 */
#include "program/rappels_utiles.h"

#include "common/chaines.h"

namespace kvprog {

void OuvreRappelsUtiles(Figure* figure, ListeOuverte& liste, QWidget* parentQt, uintptr_t proprietaire,
                        uint16_t typeArgument, uint16_t mode, uint32_t message, QWidget* fenetre) {
  const QRect cadre = fenetre->frameGeometry();
  liste = new TListeAvecBoutons(parentQt, QPoint(cadre.x() + cadre.width(), cadre.y()), kv::ChaineRessource(6183));
  liste->Parent = proprietaire;
  liste->NumeroCommande = uint16_t(message);
  liste->EnvoiCommande = false;
  liste->Boutons = BoutonOk | BoutonAnnuler;
  liste->ModeSelection = mode;
  liste->Realise();
  // Filled after Realise, then activation and focus go back to the tool window.
  RemplitListeObjets(figure, liste, typeArgument, false);
  fenetre->activateWindow();
  fenetre->setFocus();
}

}  // namespace kvprog
