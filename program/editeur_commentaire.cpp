/*
 * Fills the inherited menu with the comment window's commands and answers three of them in Traite;
 * other messages go to the base class. Refreshing and help are only messages to the figure window,
 * so no copy of the comment is kept here. PeutFermer asks a question when the edit document is
 * marked modified.
 */
#include "program/editeur_commentaire.h"

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "program/messages.h"

namespace kvprog {

TEditeurCommentaire::TEditeurCommentaire(QWidget* parent, QWidget* fenetreFigure, uintptr_t figure,
                                         std::string_view titre)
    : TFenetreEdition(parent, fenetreFigure, figure) {
  setWindowTitle(kvp::DepuisCp1252(titre));
  kvp::Menu editer = kvp::CreeMenu();
  kvp::AjouteOption(editer, "&Annuler\tCtrl+Z", CommandeAnnulerFrappe);
  kvp::AjouteSeparateur(editer);
  kvp::AjouteOption(editer, "&Couper\tCtrl+X", CommandeCouper);
  kvp::AjouteOption(editer, "C&opier\tCtrl+C", CommandeCopier);
  kvp::AjouteOption(editer, "Co&ller\tCtrl+V", CommandeColler);
  kvp::AjouteOption(editer, "&Supprimer\tSuppr", CommandeSupprimer);
  kvp::AjouteOption(editer, "&Tout supprimer", CommandeToutSupprimer);
  kvp::Menu chercher = kvp::CreeMenu();
  kvp::AjouteOption(chercher, "&Trouver...", CommandeTrouver);
  kvp::AjouteOption(chercher, "&Remplacer...", CommandeRemplacer);
  kvp::AjouteOption(chercher, "&Suivant", CommandeSuivant);
  kvp::AjouteSousMenu(menu_, "&Editer", editer);
  kvp::AjouteSousMenu(menu_, "&Chercher", chercher);
  kvp::AjouteOption(menu_, "A&ctualiser", CommandeActualiser);
  kvp::AjouteOption(menu_, "&Aide", CommandeAideEdition);
  kvp::AjouteOption(menu_, "\xAB \xBB", CommandeGuillemets);
  DessineBarre();
}

void TEditeurCommentaire::PlaceEditeurCommentaire() { PlaceSelonTexte(60, 16, 64); }

bool TEditeurCommentaire::PeutFermer() {
  // An unmodified document passes without a question; after the box only Yes gives true, any other
  // answer refuses.
  if (!editeur_->document()->isModified()) return true;
  return kv::BoiteMessageStyle(kv::ChaineRessource(6203), kv::ChaineRessource(6202),
                               kvp::MB_YESNO | kvp::MB_ICONQUESTION) == kvp::IDYES;
}

intptr_t TEditeurCommentaire::Traite(const kvp::Message& m) {
  if (m.numero == kvp::WM_COMMAND) switch (uint16_t(m.wParam)) {
      case CommandeActualiser:
        // The figure window closes this editor on the message, so nothing after the call may touch
        // a member.
        kvp::EnvoieMessage(figure_, MessageCommentaire, 0, 0);
        return 1;
      case CommandeAideEdition:
        // The high word of lParam carries this editor's command: 168 << 16 is 11010048.
        kvp::EnvoieMessage(figure_, kvp::WM_COMMAND, 224, intptr_t(CommandeEditeurCommentaire) << 16);
        return 1;
      case CommandeGuillemets:
        // Replaces the selection if there is one. The literal is UTF-8, whereas the menu label
        // holds Windows-1252 bytes.
        editeur_->insertPlainText(QString::fromUtf8("« »"));
        return 1;
      default:
        break;
    }
  return TFenetreEdition::Traite(m);
}

}  // namespace kvprog
