// The figure window's side of its text editors: opening and closing them,
// rebuilding the figure from the edited text, storing the edited comment.
#include <cstring>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "program/cadre.h"
#include "program/editeur_commentaire.h"
#include "program/editeur_texte.h"
#include "program/fenetre_figure.h"
#include "program/messages.h"

namespace kvprog {

namespace {

// An editor leaves at once and is deleted once the message that closed it
// (sent from its own handler) has returned.
template <typename Editeur>
void Ferme(Editeur*& editeur) {
  // Takes the member by reference and clears it, so the toggles see the editor as closed while the
  // object itself still waits for the event loop.
  if (!editeur) return;
  editeur->hide();
  editeur->deleteLater();
  editeur = nullptr;
}

// The view stays on the caller's characters, which must outlive it: "abc\r\n\r\n" gives "abc", and
// a text of line ends alone gives an empty view.
std::string_view SansFinsDeLigneFinales(std::string_view t) {
  while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.remove_suffix(1);
  return t;
}

}  // namespace

// Deletes both editors at once and sends the frame no notification, unlike the toggles, so it must
// not run from a handler of either editor.
void TFenetreFigure::FermeEditeurs() {
  delete editeurTexte_;
  editeurTexte_ = nullptr;
  delete editeurCommentaire_;
  editeurCommentaire_ = nullptr;
}

void TFenetreFigure::BasculeEditeurTexte() {
  if (editeurTexte_) {
    Ferme(editeurTexte_);
    kvp::PosteMessage(cadre_->Poignee(), MessageNotification, NotificationOutilFerme, intptr_t(menuFigure_));
    return;
  }
  std::string texte;
  // After a failed load the editor receives the text that failed. It is handed over once: the copy
  // is freed and the error cleared, so the next opening writes the text out from the figure.
  if (figure_->ErreurChargement) {
    if (figure_->TexteEchoue) texte = figure_->TexteEchoue;
    delete[] figure_->TexteEchoue;
    figure_->TexteEchoue = nullptr;
    figure_->ErreurChargement = 0;
  } else {
    // One character more than the limit leaves room for the ending zero; assigning from c_str()
    // then drops the unused tail.
    std::string tampon(kv::editeur::TailleMaxTexte + 1, '\0');
    REMPLITTEXTEFIGURE(figure_, tampon.data());
    texte.assign(tampon.c_str());
  }
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilOuvert, 0);
  editeurTexte_ = new TEditeurTexteFigure(cadre_, this, poignee_, texte);
  editeurTexte_->FixeNomTexte(nomFigure_);
  editeurTexte_->PlaceEditeur();
  editeurTexte_->Modele().FixeTexteModifie(false);
}

void TFenetreFigure::ExecuteTexte() {
  if (!editeurTexte_) return;
  std::string texte;
  if (!editeurTexte_->TexteComplet(texte)) return;
  uint8_t accepte = 0;
  int16_t ligne = 0;
  RECREEFIGUREDAPRESTEXTE(figure_, texte.c_str(), &accepte, &ligne);
  if (!accepte && ligne != 0) editeurTexte_->SelectionneLigne(ligne);
  if (accepte) {
    // The editor is known to be open here, so the toggle can only close it.
    BasculeEditeurTexte();
    DetacheMenuFigure();
    AttacheMenuFigure();
    update();
  }
}

void TFenetreFigure::BasculeEditeurCommentaire() {
  if (editeurCommentaire_) {
    Ferme(editeurCommentaire_);
    kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilFerme, intptr_t(menuFigure_));
    return;
  }
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilOuvert, 0);
  editeurCommentaire_ =
      new TEditeurCommentaire(cadre_, this, poignee_, kv::RemplaceParametres(6143, kv::MasquePointsVirgules(nomFigure_)));
  editeurCommentaire_->Editeur()->setPlainText(TexteAffiche(figure_->CommentaireFigure ? figure_->CommentaireFigure : ""));
  editeurCommentaire_->PlaceEditeurCommentaire();
  editeurCommentaire_->Editeur()->moveCursor(QTextCursor::Start);
  editeurCommentaire_->Editeur()->document()->setModified(false);
}

void TFenetreFigure::ActualiseCommentaire() {
  if (!editeurCommentaire_) return;
  const std::string commentaire = editeurCommentaire_->TexteEditeur();
  // The comment is written at the end of the figure text, which may not
  // pass 60000 characters.
  std::string tampon(kv::editeur::TailleMaxTexte + 1, '\0');
  // The text is written out with the old comment still in it, so the new length comes by
  // exchanging the two sizes. With a limit of 60000, a text of 59990 holding a comment of 20 would
  // reach 60010 with one of 40, and is refused with the editor left open.
  REMPLITTEXTEFIGURE(figure_, tampon.data());
  const std::size_t ancien =
      figure_->CommentaireFigure ? SansFinsDeLigneFinales(figure_->CommentaireFigure).size() : 0;
  const std::size_t longueur = std::strlen(tampon.c_str()) - ancien + SansFinsDeLigneFinales(commentaire).size();
  if (longueur > kv::editeur::TailleMaxTexte) {
    kv::BoiteMessageStyle(kv::ChaineRessource(6252), kv::ChaineRessource(6251), kvp::MB_ICONEXCLAMATION);
    return;
  }
  METAUFRIGO(figure_, figure_);
  figure_->Modifiee = 1;
  // The figure owns this array; clearing the pointer before the new allocation keeps it from
  // pointing at freed memory.
  delete[] figure_->CommentaireFigure;
  figure_->CommentaireFigure = nullptr;
  // An emptied comment leaves the figure without one.
  if (!commentaire.empty()) {
    figure_->CommentaireFigure = new char[commentaire.size() + 1];
    std::memcpy(figure_->CommentaireFigure, commentaire.c_str(), commentaire.size() + 1);
  }
  BasculeEditeurCommentaire();
}

}  // namespace kvprog
