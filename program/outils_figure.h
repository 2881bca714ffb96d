// The figure commands a figure window handles itself beyond saving and
// printing: the toggles whose state shows as a check mark in the figure menu
// and a bitmap on the tool bar, the object lists, and the information,
// history and key-driving windows, with the messages by which these tools
// report back.
#pragma once

#include <QPointer>
#include <cstdint>
#include <set>

#include "platform/fenetres.h"
#include "program/liste_formules.h"

namespace kvprog {

class TFenetreFigure;
class TFenetreInfoObjet;
class TFenetreHistorique;
class TFenetrePlusMoins;

// The tools a figure window keeps; destroyed with it.
struct OutilsFigure {
  ListeOuverte ListeTextes;     // object recall or comment list
  ListeOuverte ListeSelection;  // list of a selection command
  ListeOuverte ListeOptions;    // figure-menu options
  QPointer<TFenetreInfoObjet> FenetreInfo;
  QPointer<TFenetrePlusMoins> FenetrePlusMoins;
  QPointer<TFenetreHistorique> FenetreHistorique;

  OutilsFigure() = default;
  ~OutilsFigure();
  OutilsFigure(const OutilsFigure&) = delete;
  OutilsFigure& operator=(const OutilsFigure&) = delete;
};

// The message when it is one of these tools' (commands, tool reports,
// Ctrl-click); false leaves it to the window's other handling.
bool TraiteOutils(TFenetreFigure& fenetre, const kvp::Message& message, intptr_t& resultat);

// Closes the tools that go when the window is deactivated.
void FermeOutilsDesactivation(TFenetreFigure& fenetre);

}  // namespace kvprog
