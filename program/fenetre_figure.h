// A figure window: a widget in a sub-window of the frame's client, bound to
// its own window handle. It owns the engine's figure record (created with the
// window, destroyed with it), passes its input and paints to the engine and
// keeps the program-wide table of figure windows.
#pragma once

#include <QMdiSubWindow>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kvexport.h"
#include "platform/fenetres.h"
#include "platform/menus.h"

class QPrinter;

namespace kvprog {

class TFenetrePrincipale;
class TEditeurTexteFigure;
class TEditeurCommentaire;
class TFenetreStyle;
class TBoiteDeSaisie;
struct OutilsFigure;

// Most figure windows one running copy holds.
inline constexpr int MaxFenetresFigures = 50;

class TFenetreFigure : public QWidget {
 public:
  TFenetreFigure(TFenetrePrincipale* cadre, std::string nom, bool noir);
  ~TFenetreFigure() override;
  TFenetreFigure(const TFenetreFigure&) = delete;
  TFenetreFigure& operator=(const TFenetreFigure&) = delete;

  // Creates the figure (reading the file named) and takes the window's
  // place among the figure windows; false when the engine gives no figure.
  bool Installe();

  uintptr_t Poignee() const { return poignee_; }
  Figure* FigureFenetre() const { return figure_; }
  const std::string& NomFigure() const { return nomFigure_; }
  void FixeNomFigure(std::string nom);
  bool Noire() const { return noire_; }
  // The place of the window whose figure this one took over at a background
  // switch (empty otherwise).
  const QRect& PlacePrecedente() const { return place_; }
  // The sub-window that holds this widget in the frame's client.
  QMdiSubWindow* SousFenetre() const;
  // The window's printer, made when first asked for: its page set-up holds
  // from print to print.
  QPrinter& Imprimante();

  intptr_t Traite(const kvp::Message& message);

  TFenetrePrincipale* Cadre() const { return cadre_; }
  kvp::Menu MenuFigure() const { return menuFigure_; }
  // The figure menu built again (after undo, or a change of its options).
  void ReconstruitMenuFigure();
  // The lists and small windows the figure window keeps.
  OutilsFigure& Outils() { return *outils_; }
  // Tool-bar items (bitmap numbers) hidden and greyed while the window is
  // active; AppliqueBarre hands them to the frame.
  std::set<int>& OutilsMasques() { return outilsMasques_; }
  std::set<int>& OutilsGrises() { return outilsGrises_; }
  void AppliqueBarre();

  // The close test: false keeps the window (a refused or failed save).
  bool PeutFermerFigure();
  // Save under the figure's name, or under a new one; 1 when the file was
  // written, else 0.
  int EnregistreFigure();
  int EnregistreFigureSous();

  // The text editors of the figure (nil when closed).
  TEditeurTexteFigure* EditeurTexte() const { return editeurTexte_; }
  TEditeurCommentaire* EditeurCommentaire() const { return editeurCommentaire_; }
  // The styles palette (nil when closed).
  TFenetreStyle* FenetreStyle() const { return fenetreStyle_; }
  // The entry box (nil when closed).
  TBoiteDeSaisie* BoiteSaisie() const { return boiteSaisie_; }
  // The entry box opened on the dialog of a command (outils_saisie.cpp):
  // constructions, prototypes, figure parameters, the print and copy
  // parameters; closed with its record.
  void OuvreBoiteSaisie(uint16_t commande);
  void FermeBoiteSaisie();

 protected:
  bool event(QEvent* evenement) override;

 private:
  void Active(bool active);
  void AttacheMenuFigure();
  void DetacheMenuFigure();
  void EtatBarreOutils();
  void TransmetFigure();
  bool ReprendFigure();
  // The editors (outils_editeurs.cpp): 166, MessageExecuteTexte, 168,
  // MessageCommentaire.
  void BasculeEditeurTexte();
  void ExecuteTexte();
  void BasculeEditeurCommentaire();
  void ActualiseCommentaire();
  void FermeEditeurs();
  // The styles palette (outils_palette.cpp): 136, MessageAppliqueStyle, a
  // click while it is open.
  void CommandePalette(intptr_t lParam);
  void AppliqueStyle(const kvp::Message& m);
  void ClicStyle(const kvp::Message& m);
  void FermePalette();
  // The entry box's reports, the "Rappels utiles" list beside it, a click
  // while it is open.
  void MessageSaisie(intptr_t lParam);
  void RappelsUtilesSaisie(const kvp::Message& m);
  void ClicSaisie(const kvp::Message& m);
  // The window and its frame take the focus.
  void PrendFocus();

  TFenetrePrincipale* cadre_;
  uintptr_t poignee_ = 0;
  Figure* figure_ = nullptr;
  std::string nomFigure_;
  bool noire_ = false;
  kvp::Menu menuFigure_ = 0;
  std::unique_ptr<QPrinter> imprimante_;
  QRect place_;
  // Tool-bar items hidden and greyed while this window is active.
  std::set<int> outilsMasques_;
  std::set<int> outilsGrises_;
  std::unique_ptr<OutilsFigure> outils_;
  TEditeurTexteFigure* editeurTexte_ = nullptr;
  TEditeurCommentaire* editeurCommentaire_ = nullptr;
  TFenetreStyle* fenetreStyle_ = nullptr;
  TBoiteDeSaisie* boiteSaisie_ = nullptr;
};

// Whether a figure command opens the entry box: constructions, figure
// dialogs and prototypes.
bool CommandeBoiteSaisie(uint16_t commande);

// The figure windows, most recently activated last.
const std::vector<TFenetreFigure*>& FenetresFigures();

// Set while every figure window is replaced by one of the other background
// colour: a window destroyed then keeps its figure, its running timers, its
// place and its title aside, and the next window made takes them over.
bool& ChangementFond();
// Whether a figure is waiting for the next window of a switch.
bool FigureEnTransit();

// The sub-window of a figure window: asks the window before closing.
class SousFenetreFigure : public QMdiSubWindow {
 public:
  SousFenetreFigure();

 protected:
  void closeEvent(QCloseEvent* evenement) override;
};

}  // namespace kvprog
