// The text printout: a figure text (or the part of it selected) laid out in
// "Times New Roman" on printer pages: the title on the first line of page 1,
// long lines wrapped after a blank or a hyphen and their continuations
// indented. Each page is a recording in logical units, played on the
// printer page under the page mapping.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/contexte.h"
#include "platform/metafichier.h"

namespace kvp {
class ContexteImprimante;
}

class QWidget;

namespace kvprog {

class TImpressionTexte {
 public:
  // One piece of text written on a page (title included).
  struct Morceau {
    int page = 1;   // from 1
    int ligne = 1;  // from 1; written at y = ligne * HauteurLigne
    int x = 0;
    std::string texte;
  };

  // The title is cut to 64 characters (" " when empty); the text is not
  // copied and must outlive the printout.
  TImpressionTexte(std::string_view titre, std::string_view texte);

  // The page size in device units: measures the font on the context under
  // the page mapping and lays the whole text out.
  void FixeParametres(kvp::Contexte& contexte, int largeur, int hauteur);
  // The selection, empty for none.
  void FixeSelection(std::string_view selection) { selection_ = selection; }
  bool ASelection() const { return !selection_.empty(); }
  // At the start of the document: the selection printed alone lays it out
  // again (on the context given to FixeParametres).
  void DebutDocument(kvp::Contexte& contexte, bool selection);
  bool PageSuivante(int page) const { return page >= 1 && page <= NombrePages(); }
  void ImprimePage(kvp::Contexte& contexte, int page);

  // Lays a text out into pages; measures on the context.
  void Compose(kvp::Contexte& contexte, std::string_view texte);

  int NombrePages() const { return int(pages_.size()); }
  const std::vector<Morceau>& Morceaux() const { return morceaux_; }
  int HauteurLigne() const { return hauteurLigne_; }
  int CaracteresParLigne() const { return caracteresParLigne_; }
  int LignesParPage() const { return lignesParPage_; }
  int Marge() const { return marge_; }

  // Printable width in logical units.
  static constexpr int LargeurImprimable = 612;

 private:
  int MetMiseEnPage(kvp::Contexte& contexte);
  void CoupeLigne(kvp::Contexte& contexte, std::string_view ligne, int& page, int& numero);

  std::string titre_;
  std::string_view texte_;
  std::string selection_;
  int largeur_ = 1, hauteur_ = 1;
  int marge_ = 0;
  int hauteurLigne_ = 1;
  int caracteresParLigne_ = 1;
  int lignesParPage_ = 1;
  uintptr_t police_ = 0;
  std::vector<Morceau> morceaux_;
  std::vector<std::shared_ptr<const kvp::Metafichier>> pages_;
};

// Prints the text, or only its selection: the pages go to the printer
// context (headless, to the PDF the caller made). False when the document
// could not be printed.
bool ImprimeTexte(kvp::ContexteImprimante& contexte, TImpressionTexte& impression, bool selection);

// The print request of a text: Qt's print dialog (whose "selection" range
// prints the selection), or headless (KV_BOITES set) the PDF file
// KV_IMPRESSION names, with the selection printed when `selection` says so.
void DemandeImpressionTexte(QWidget* parent, std::string_view titre, std::string_view texte,
                            std::string_view selectionTexte, bool selection);

}  // namespace kvprog
