/*
 * Prints a document page by page on a QPrinter, and offers an image that answers like a printer.
 * Calls nest: DebutDocument, then DebutPage and FinPage for each sheet, then FinDocument or
 * Abandonne; one made out of order returns false or does nothing. Painting begins with the first
 * page, not with the document. Without a default system printer, the output goes to a PDF file.
 */
#include "platform/imprimante.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/application.h"

#include <cmath>

namespace kvp {

namespace {

std::unique_ptr<QPrinter> ImprimantePdf(const QString& fichier) {
  AssureApplication();
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(fichier);
  p->setResolution(300);
  p->setPageSize(QPageSize(QPageSize::A4));
  p->setPageOrientation(QPageLayout::Portrait);
  // Puts the origin at the corner of the sheet instead of at the margins, so coordinates span the
  // whole paper.
  p->setFullPage(true);
  return p;
}

}  // namespace

ContexteImprimante::ContexteImprimante(const QString& fichierPdf) : ContexteImprimante(ImprimantePdf(fichierPdf)) {}

ContexteImprimante::ContexteImprimante(std::unique_ptr<QPrinter> propre) : ContexteImprimante(propre.get()) {
  propre_ = std::move(propre);
}

std::unique_ptr<ContexteImprimante> ContexteImprimante::ParDefaut(const QString& fichierPdf) {
  AssureApplication();
  const QPrinterInfo systeme = QPrinterInfo::defaultPrinter();
  if (systeme.isNull()) return std::make_unique<ContexteImprimante>(fichierPdf);
  auto p = std::make_unique<QPrinter>(systeme, QPrinter::HighResolution);
  return std::unique_ptr<ContexteImprimante>(new ContexteImprimante(std::move(p)));
}

ContexteImprimante::ContexteImprimante(QPrinter* imprimante)
    : ContextePeintre(imprimante, true), imprimante_(imprimante) {}

// A document left open is finished here, while the owned printer still exists: members are
// destroyed after this body.
ContexteImprimante::~ContexteImprimante() {
  if (document_) FinDocument();
}

bool ContexteImprimante::DebutDocument(const QString& titre) {
  if (document_ || !imprimante_) return false;
  imprimante_->setDocName(titre);
  document_ = true;
  pages_ = 0;
  return true;
}

bool ContexteImprimante::DebutPage() {
  if (!document_ || dansPage_) return false;
  // The painter begins with the first page; each later page is a new sheet.
  if (pages_ == 0 ? !Commence() : !imprimante_->newPage()) return false;
  Suspend(false);
  dansPage_ = true;
  return true;
}

bool ContexteImprimante::FinPage() {
  if (!dansPage_) return false;
  dansPage_ = false;
  Suspend(true);
  // Counted only once finished, so a first page whose Commence failed is tried again with
  // Commence, not with newPage.
  ++pages_;
  return true;
}

bool ContexteImprimante::FinDocument() {
  if (!document_) return false;
  if (dansPage_) FinPage();
  document_ = false;
  Termine();
  return true;
}

void ContexteImprimante::Abandonne() {
  if (!document_) return;
  if (imprimante_) imprimante_->abort();
  document_ = dansPage_ = false;
  Termine();
}

ContexteImprimanteSimulee::ContexteImprimanteSimulee(int largeur, int hauteur, int largeurMm, int hauteurMm)
    : ContexteImage(largeur, hauteur), largeurMm_(std::max(1, largeurMm)), hauteurMm_(std::max(1, hauteurMm)) {}

int ContexteImprimanteSimulee::CapaciteAppareil(Capacite c) const {
  const int l = Image().width(), h = Image().height();
  switch (c) {
    case Capacite::LargeurPixels: return l;
    case Capacite::HauteurPixels: return h;
    case Capacite::LargeurMm: return largeurMm_;
    case Capacite::HauteurMm: return hauteurMm_;
    // The resolution follows from the image and paper sizes: 2480 pixels over 210 mm give 299.96,
    // rounded to 300. The constructor's minimum of 1 mm keeps the divisor above zero.
    case Capacite::PixelsParPouceX: return int(std::lround(l * 25.4 / largeurMm_));
    case Capacite::PixelsParPouceY: return int(std::lround(h * 25.4 / hauteurMm_));
  }
  return 0;
}

}  // namespace kvp
