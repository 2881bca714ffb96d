// The printer context: drawing goes to a QPrinter, which writes a PDF file
// when no printer is chosen. Device units are the printer's dots (300 per
// inch for a PDF), and the capabilities give the page: dots per inch, size
// in millimetres and in dots.
//
// A document is DebutDocument, then for each page DebutPage ... FinPage,
// then FinDocument (or Abandonne). Drawing outside a page does nothing. The
// context's state (objects, mapping, clip) carries over from page to page.
#pragma once

#include <QString>

#include <memory>

#include "platform/peintre.h"

class QPrinter;

namespace kvp {

class ContexteImprimante final : public ContextePeintre {
 public:
  // A PDF file, A4 portrait, 300 dots per inch.
  explicit ContexteImprimante(const QString& fichierPdf);
  // A printer the caller set up (its print dialog); not owned.
  explicit ContexteImprimante(QPrinter* imprimante);
  // The system's default printer, or the PDF file when there is none.
  static std::unique_ptr<ContexteImprimante> ParDefaut(const QString& fichierPdf);
  ~ContexteImprimante() override;

  bool DebutDocument(const QString& titre);
  bool DebutPage();
  bool FinPage();
  bool FinDocument();
  void Abandonne();
  int PagesImprimees() const { return pages_; }

 private:
  ContexteImprimante(std::unique_ptr<QPrinter> propre);

  std::unique_ptr<QPrinter> propre_;
  QPrinter* imprimante_;
  bool document_ = false;
  bool dansPage_ = false;
  int pages_ = 0;
};

// An image context standing in for a printer, for tests and outside checks:
// it draws into its own image of the given size in pixels and reports that
// size as HORZRES and VERTRES, the given millimetres (at least 1) as
// HORZSIZE and VERTSIZE, and the pixels per inch they make.
class ContexteImprimanteSimulee final : public ContexteImage {
 public:
  ContexteImprimanteSimulee(int largeur, int hauteur, int largeurMm, int hauteurMm);
  int CapaciteAppareil(Capacite c) const override;

 private:
  int largeurMm_, hauteurMm_;
};

}  // namespace kvp
