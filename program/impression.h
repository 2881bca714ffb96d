// Printing a figure window: the printout that stretches the window's client
// area over the page, and the print command.
#pragma once

#include <QString>

#include "kvexport.h"
#include "platform/contexte.h"

namespace kvprog {

class TFenetreFigure;

class TImpressionFigure {
 public:
  TImpressionFigure(const QString& titre, TFenetreFigure* fenetre);
  // The title, cut to 30 characters.
  void ChangeTitreImpression(const QString& titre);
  const QString& Titre() const { return titre_; }
  // The window's client area painted over the page (largeur × hauteur
  // device units), stretched in x and y; the context's mapping is given
  // back.
  void ImprimePage(kvp::Contexte& contexte, int largeur, int hauteur);

 private:
  QString titre_;
  TFenetreFigure* fenetre_;
};

// Command 210: with something drawn and a printer, the page size into the
// figure and the entry box opened on the print parameters.
void DemandeImpression(TFenetreFigure* fenetre);
// The page printed, after the print dialog and the question when the
// displays do not fit. Headless (KV_BOITES set) no dialog opens and the page
// goes to the PDF file KV_IMPRESSION names (else the title + ".pdf").
void Imprime(TFenetreFigure* fenetre);
// Command 211: the page set-up of the window's printer (none headless).
void ConfigureImprimante(TFenetreFigure* fenetre);

}  // namespace kvprog
