/*
 * Lays a text out as wrapped, numbered lines on pages, records each page in logical units and
 * plays the recordings on a printer. A request goes from DemandeImpressionTexte, which obtains the
 * printer context, to ImprimeTexte, which sends the pages in turn. FixeParametres must run first:
 * it sets the page size, line height and line counts that Compose and CoupeLigne use to fill
 * morceaux_, from which MetMiseEnPage makes pages_. Measuring and printing use the same mapping
 * and the same font description.
 */
#include "program/impression_texte.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "common/utilitaires.h"
#include "platform/imprimante.h"
#include "platform/texte.h"

namespace kvprog {

namespace {

constexpr size_t LongueurLigne = 255;
constexpr int Retrait = 30;

kvp::DescriptionPolice PoliceTexte() {
  kvp::DescriptionPolice d;
  d.nom = "Times New Roman";
  d.hauteur = 15;
  d.largeur = 0;
  d.graisse = 400;
  d.jeuCaracteres = 0;
  d.precisionSortie = 4;
  d.precisionCoupe = 0;
  d.qualite = 2;
  d.pasEtFamille = 2;
  return d;
}

// The page mapping: 680 logical units across the page, the origin moved by
// the margin.
void FixeProjection(kvp::Contexte& c, int largeur, int hauteur, int marge) {
  // The height extent keeps the page's own ratio, so both axes have the same scale: a page of 4960
  // × 7016 pixels gets 680 × 962 units. A 5 % margin is then 34 units a side, which leaves the 612
  // of LargeurImprimable.
  c.FixeModeProjection(kvp::ModeProjection::Anisotrope);
  c.FixeEtendueFenetre(680, std::max(1, int(std::lround(680.0 * hauteur / largeur))));
  c.FixeEtendueVue(largeur, hauteur);
  c.DecaleOrigineVue(marge, marge);
}

// True for a byte after which a line may be cut.
bool Coupure(char c) { return c == ' ' || c == '-'; }

}  // namespace

TImpressionTexte::TImpressionTexte(std::string_view titre, std::string_view texte)
    : titre_(titre.substr(0, std::min<size_t>(titre.size(), 64))), texte_(texte) {
  if (titre_.empty()) titre_ = " ";
}

void TImpressionTexte::FixeParametres(kvp::Contexte& c, int largeur, int hauteur) {
  largeur_ = std::max(1, largeur);
  hauteur_ = std::max(1, hauteur);
  marge_ = int(std::lround(largeur_ * 0.05));
  const int niveau = c.Sauve();
  FixeProjection(c, largeur_, hauteur_, marge_);
  const uintptr_t police = kvp::CreePolice(PoliceTexte());
  c.Selectionne(police);
  const kvp::Contexte::MetriquesPolice m = c.Metriques();
  hauteurLigne_ = std::max(1, m.hauteur + m.interligneExterne);
  // Estimates the characters in a line from a weighted mean width, two parts average and one part
  // widest: with widths 6 and 12, 1836 / 24 gives 76. It only guides page breaks and forced cuts;
  // whether a line fits is measured.
  caracteresParLigne_ = std::max(1, (LargeurImprimable * 3) / std::max(1, 2 * m.largeurMoyenne + m.largeurMaximale));
  const int hauteurImprimable = int(std::lround(680.0 * (double(hauteur_) / largeur_ - 0.1)));
  lignesParPage_ = std::max(1, hauteurImprimable / hauteurLigne_);
  c.Restaure(niveau);
  kvp::DetruitObjet(police);
  Compose(c, texte_);
}

void TImpressionTexte::DebutDocument(kvp::Contexte& c, bool selection) {
  if (selection && ASelection()) Compose(c, selection_);
}

void TImpressionTexte::Compose(kvp::Contexte& c, std::string_view texte) {
  morceaux_.clear();
  pages_.clear();
  const int niveau = c.Sauve();
  FixeProjection(c, largeur_, hauteur_, marge_);
  const uintptr_t police = kvp::CreePolice(PoliceTexte());
  c.Selectionne(police);
  morceaux_.push_back({1, 1, Retrait, titre_});
  int page = 1;
  // The first page's text begins on line 3, the others' on line 1.
  int numero = std::min(3, lignesParPage_);
  size_t p = 0;
  while (p < texte.size()) {
    size_t fin = p;
    while (fin < texte.size() && fin - p < LongueurLigne && texte[fin] != '\r' && texte[fin] != '\n') ++fin;
    const std::string_view ligne = texte.substr(p, fin - p);
    p = fin;
    // The line break that ends it (the rest of a longer line is the next
    // line).
    if (p < texte.size() && texte[p] == '\r') ++p;
    // A CR LF pair is taken as one break. An empty line still takes up a numbered line, and a line
    // of exactly 255 characters followed by its break adds no empty line after it.
    if (p < texte.size() && texte[p] == '\n') ++p;
    if (c.EtendueTexte(ligne).x <= LargeurImprimable) {
      if (numero > lignesParPage_) {
        ++page;
        numero = 1;
      }
      morceaux_.push_back({page, numero++, 0, std::string(ligne)});
    } else {
      CoupeLigne(c, ligne, page, numero);
    }
  }
  c.Restaure(niveau);
  kvp::DetruitObjet(police);
  MetMiseEnPage(c);
}

void TImpressionTexte::CoupeLigne(kvp::Contexte& c, std::string_view ligne, int& page, int& numero) {
  // A line that needs more lines than the page has left begins the next
  // page, unless the page has nothing yet: it then goes on page after page.
  const int supplementaires = int(ligne.size()) / caracteresParLigne_;
  const int premiere = page == 1 ? std::min(3, lignesParPage_) : 1;
  if (numero > lignesParPage_ || (lignesParPage_ - numero < supplementaires && numero > premiere)) {
    ++page;
    numero = 1;
  }
  const auto ecrit = [&](int x, std::string_view morceau) {
    if (numero > lignesParPage_) {
      ++page;
      numero = 1;
    }
    morceaux_.push_back({page, numero++, x, std::string(morceau)});
  };
  std::string_view reste = ligne;
  int x = 0;
  while (c.EtendueTexte(reste).x > LargeurImprimable - x) {
    // The longest beginning that ends just after a blank or a hyphen and
    // fits; without one, a run of characters that advances in any case.
    size_t longueur = 0;
    for (size_t k = reste.size(); k-- > 0;)
      if (Coupure(reste[k]) && c.EtendueTexte(reste.substr(0, k + 1)).x <= LargeurImprimable - x) {
        longueur = k + 1;
        break;
      }
    // The clamp keeps the cut between one character and what is left, so reste shrinks at each
    // turn and the loop ends.
    if (longueur == 0) longueur = std::clamp<size_t>(size_t(std::max(1, caracteresParLigne_ - 4)), 1, reste.size());
    ecrit(x, reste.substr(0, longueur));
    reste.remove_prefix(longueur);
    // Continuations start 30 units in, so they have 582 units instead of 612.
    x = Retrait;
    if (reste.empty()) return;
  }
  ecrit(x, reste);
}

int TImpressionTexte::MetMiseEnPage(kvp::Contexte&) {
  int nombre = 0;
  for (const Morceau& m : morceaux_) nombre = std::max(nombre, m.page);
  pages_.assign(size_t(nombre), nullptr);
  // The pieces are already in page order, since page only grows during the layout, so one index
  // walks them once across all the pages.
  size_t k = 0;
  for (int page = 1; page <= nombre; ++page) {
    kvp::ContexteEnregistrement enregistrement;
    enregistrement.FixeModeFond(kvp::ModeFond::Transparent);
    for (; k < morceaux_.size() && morceaux_[k].page == page; ++k)
      enregistrement.EcritTexte(morceaux_[k].x, morceaux_[k].ligne * hauteurLigne_, morceaux_[k].texte);
    pages_[size_t(page - 1)] = enregistrement.Ferme();
  }
  return nombre;
}

void TImpressionTexte::ImprimePage(kvp::Contexte& c, int page) {
  if (!PageSuivante(page)) return;
  const int niveau = c.Sauve();
  FixeProjection(c, largeur_, hauteur_, marge_);
  const uintptr_t police = kvp::CreePolice(PoliceTexte());
  c.Selectionne(police);
  // The recording holds only text calls and the background mode, so the mapping and the font must
  // be set on the context before it is played.
  pages_[size_t(page - 1)]->Joue(c);
  c.Restaure(niveau);
  kvp::DetruitObjet(police);
}

bool ImprimeTexte(kvp::ContexteImprimante& contexte, TImpressionTexte& impression, bool selection) {
  impression.FixeParametres(contexte, contexte.CapaciteAppareil(kvp::Capacite::LargeurPixels),
                            contexte.CapaciteAppareil(kvp::Capacite::HauteurPixels));
  impression.DebutDocument(contexte, selection);
  if (!contexte.DebutDocument(QString())) {
    contexte.Abandonne();
    return false;
  }
  for (int page = 1; impression.PageSuivante(page); ++page) {
    if (!contexte.DebutPage()) {
      contexte.Abandonne();
      return false;
    }
    impression.ImprimePage(contexte, page);
    contexte.FinPage();
  }
  return contexte.FinDocument();
}

void DemandeImpressionTexte(QWidget* parent, std::string_view titre, std::string_view texte,
                            std::string_view selectionTexte, bool selection) {
  TImpressionTexte impression(titre, texte);
  impression.FixeSelection(selectionTexte);
  // Declared before the context, which is given a bare pointer to it, so the printer is destroyed
  // after the context.
  std::unique_ptr<QPrinter> imprimante;
  std::unique_ptr<kvp::ContexteImprimante> contexte;
  if (!qEnvironmentVariableIsEmpty("KV_BOITES")) {
    QString pdf = qEnvironmentVariable("KV_IMPRESSION");
    if (pdf.isEmpty()) pdf = kvp::DepuisCp1252(kv::NomCourtFichier(titre)) + ".pdf";
    contexte = std::make_unique<kvp::ContexteImprimante>(pdf);
  } else {
    imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialogue(imprimante.get(), parent);
    if (impression.ASelection()) dialogue.setOption(QAbstractPrintDialog::PrintSelection);
    if (dialogue.exec() != QDialog::Accepted) return;
    // The range chosen in the dialog replaces the caller's selection argument, which counts only
    // without a dialog.
    selection = dialogue.printRange() == QAbstractPrintDialog::Selection;
    contexte = std::make_unique<kvp::ContexteImprimante>(imprimante.get());
  }
  if (!ImprimeTexte(*contexte, impression, selection)) kv::BoiteMessage("Probl\xE8me de Printer", "Erreur d'impression");
}

}  // namespace kvprog
