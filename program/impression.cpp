/*
 * Prints a figure by having the engine repaint it into a printer context whose mapping stretches
 * the figure's window over the page. DemandeImpression checks that there is something to draw,
 * stores the page size in the figure and opens the entry box; Imprime then gets the context, asks
 * about doubtful cases and produces one page. Both take their context from ContexteDImpression,
 * which writes a PDF file instead when KV_BOITES is set.
 */
#include "program/impression.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>
#include <memory>

#include "common/chaines.h"
#include "common/garde_mode.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "program/fenetre_figure.h"

namespace kvprog {

namespace {

// Any non-empty value of the variable turns the print and page dialogs off.
bool SansFenetres() { return !qEnvironmentVariableIsEmpty("KV_BOITES"); }

}  // namespace

TImpressionFigure::TImpressionFigure(const QString& titre, TFenetreFigure* fenetre) : fenetre_(fenetre) {
  ChangeTitreImpression(titre);
}

void TImpressionFigure::ChangeTitreImpression(const QString& titre) {
  // Cut to 30 characters; an empty title becomes a single space, so the document always has a
  // name.
  const QString t = titre.left(30);
  titre_ = t.isEmpty() ? QString(" ") : t;
}

void TImpressionFigure::ImprimePage(kvp::Contexte& contexte, int largeur, int hauteur) {
  const Figure* figure = fenetre_->FigureFenetre();
  // Anisotropic mapping scales each axis separately: an 800 x 600 figure on a 4800 x 6600 page is
  // enlarged 6 times across and 11 times down. The old mode and extents are kept to be put back.
  const kvp::ModeProjection mode = contexte.FixeModeProjection(kvp::ModeProjection::Anisotrope);
  const kvp::Point fenetre = contexte.FixeEtendueFenetre(std::max<int>(1, figure->Largeur), std::max<int>(1, figure->Hauteur));
  const kvp::Point vue = contexte.FixeEtendueVue(std::max(1, largeur), std::max(1, hauteur));
  REPEINTFIGUREKV(fenetre_->FigureFenetre(), contexte.Poignee());
  // Put back in the reverse order, with the mode last, because the extents apply under the mapping
  // mode set above.
  contexte.FixeEtendueVue(vue.x, vue.y);
  contexte.FixeEtendueFenetre(fenetre.x, fenetre.y);
  contexte.FixeModeProjection(mode);
}

namespace {

// The printer's context: headless the PDF file KV_IMPRESSION names (else the
// title + ".pdf"); else the window's printer, after its print dialog when
// 'dialogue' is set (nil when refused).
std::unique_ptr<kvp::ContexteImprimante> ContexteDImpression(TFenetreFigure* fenetre, const std::string& nom,
                                                             bool dialogue) {
  // Comes before any use of the window's printer, so a run without windows neither creates a
  // QPrinter nor waits for a dialog.
  if (SansFenetres()) {
    QString pdf = qEnvironmentVariable("KV_IMPRESSION");
    if (pdf.isEmpty()) pdf = kvp::DepuisCp1252(nom) + ".pdf";
    return std::make_unique<kvp::ContexteImprimante>(pdf);
  }
  if (dialogue) {
    QPrintDialog boite(&fenetre->Imprimante(), fenetre);
    // Null means the user refused, and Imprime then stops without a message.
    if (boite.exec() != QDialog::Accepted) return nullptr;
  }
  return std::make_unique<kvp::ContexteImprimante>(&fenetre->Imprimante());
}

std::string NomImpression(const TFenetreFigure* fenetre) {
  return kv::NomCourtFichier(kvp::VersCp1252(fenetre->windowTitle()));
}

}  // namespace

void DemandeImpression(TFenetreFigure* fenetre) {
  Figure* figure = fenetre->FigureFenetre();
  if (!figure) return;
  const std::string nom = NomImpression(fenetre);
  if (!ILYAQUELQUECHOSEADESSINER(figure)) {
    kv::BoiteMessageStyle(kv::MessageParametre(6128, nom, 0), kv::ChaineRessource(6127), kvp::MB_ICONEXCLAMATION);
    return;
  }
  // The page the parameters are checked against: nine tenths of the
  // printer's, in millimetres.
  const std::unique_ptr<kvp::ContexteImprimante> contexte = ContexteDImpression(fenetre, nom, false);
  // The context needs no null test here, since a null one is returned only after a refused dialog
  // and none was requested.
  const int largeurMm = contexte->CapaciteAppareil(kvp::Capacite::LargeurMm);
  const int hauteurMm = contexte->CapaciteAppareil(kvp::Capacite::HauteurMm);
  if (largeurMm <= 0 || hauteurMm <= 0) {
    kv::BoiteMessage("Probl\xE8me de Printer", "Erreur d'impression");
    return;
  }
  // A page 210 mm by 297 mm is stored as 189 by 267, the second rounded from 267.3.
  figure->TaillePage[0] = int16_t(std::lround(0.9 * largeurMm));
  figure->TaillePage[1] = int16_t(std::lround(0.9 * hauteurMm));
  // Nothing is printed at this point: the context just measured the page and is released on
  // return.
  fenetre->OuvreBoiteSaisie(210);
}

void Imprime(TFenetreFigure* fenetre) {
  Figure* figure = fenetre->FigureFenetre();
  if (!figure) return;
  const std::string nom = NomImpression(fenetre);
  const std::unique_ptr<kvp::ContexteImprimante> contexte = ContexteDImpression(fenetre, nom, true);
  if (!contexte) return;
  // Results 1 and 2 each have their own question, with "No" as the default button. Other results
  // print without asking.
  if (const uint8_t r = PBAVECAFFICHAGES(contexte->Poignee(), figure); r == 1 || r == 2) {
    const int reponse = kv::BoiteMessageStyle(kv::ChaineRessource(r == 1 ? 6130 : 6131),
                                              kv::MessageParametre(6129, nom, 0),
                                              kvp::MB_YESNO | kvp::MB_ICONQUESTION | kvp::MB_DEFBUTTON2);
    // No document has been started yet, so there is nothing to abandon.
    if (reponse == kvp::IDNO) return;
  }
  TImpressionFigure impression(kvp::DepuisCp1252(nom), fenetre);
  // The page is not tried if the document fails to start. Either failure abandons the job before
  // the message is shown.
  if (!contexte->DebutDocument(impression.Titre()) || !contexte->DebutPage()) {
    contexte->Abandonne();
    kv::BoiteMessage("Probl\xE8me de Printer", "Erreur d'impression");
    return;
  }
  {
    // The print mapping holds for the page only.
    const kv::GardeMode<uint8_t> impressionEnCours(figure->Impression, 1);
    const kv::GardeMode<uint8_t> outilOuvert(figure->OutilOuvert, 1);
    impression.ImprimePage(*contexte, contexte->CapaciteAppareil(kvp::Capacite::LargeurPixels),
                           contexte->CapaciteAppareil(kvp::Capacite::HauteurPixels));
  }
  contexte->FinPage();
  contexte->FinDocument();
}

void ConfigureImprimante(TFenetreFigure* fenetre) {
  if (SansFenetres()) return;
  // The dialog edits the same printer object that Imprime uses, so its settings apply to the
  // window's next print.
  QPageSetupDialog dialogue(&fenetre->Imprimante(), fenetre);
  dialogue.exec();
}

}  // namespace kvprog
