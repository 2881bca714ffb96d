// The frame: the program's main window, a multiple-document frame bound to a
// window handle. It builds its menu bar from string-table numbers, holds the
// client in which the figure windows live, opens and creates figures and
// keeps its menu bar in step with the figure windows' notifications.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fenetres.h"
#include "platform/menus.h"

class QMdiArea;
class QMdiSubWindow;

namespace kvprog {

class TFenetreFigure;

class TFenetrePrincipale : public QMainWindow {
 public:
  // The command-line arguments, Windows-1252 bytes, without the program name.
  explicit TFenetrePrincipale(std::vector<std::string> arguments);
  ~TFenetrePrincipale() override;
  TFenetrePrincipale(const TFenetrePrincipale&) = delete;
  TFenetrePrincipale& operator=(const TFenetrePrincipale&) = delete;

  // Registers the frame with the engine and opens the first figure.
  void Demarre();

  uintptr_t Poignee() const { return poignee_; }
  kvp::Menu MenuCadre() const { return menuCadre_; }
  QMdiArea* Client() const { return client_; }
  TFenetreFigure* FenetreActive() const;
  uint16_t CompteurSansNom() const { return compteurSansNom_; }
  // Advances the counter of the titles of figures read from DEFAUT.KVF.
  uint16_t CompteurDefautSuivant() { return ++compteurDefaut_; }

  // A figure window on the file (a new figure for ""), shown; nullptr when
  // none could be made (refused path, too many windows, no figure).
  TFenetreFigure* CreeFenetreFigure(const std::string& nom, bool maximise, bool noir);
  // The loading check of a window just made on a file: false when the
  // window has been destroyed.
  bool VerifieChargement(TFenetreFigure* fenetre);

  // Shows the menu model on the bar again (DrawMenuBar).
  void DessineBarreMenus();
  // Places the client in what the frame's client area leaves.
  void PlaceBarreEtClient();

  intptr_t Traite(const kvp::Message& message);

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void closeEvent(QCloseEvent* evenement) override;

 private:
  void ConstruitMenu();
  void Commande(uint16_t commande, intptr_t lParam);
  void Notification(uintptr_t code, intptr_t lParam);
  void NouvelleFigure();
  void RemplaceFigureInitiale();
  bool DoitMaximiser() const;
  void FenetreActivee(QMdiSubWindow* sousFenetre);
  void ListeFenetres(QMenu* menu, kvp::Menu modele);

  std::vector<std::string> arguments_;
  uintptr_t poignee_ = 0;
  kvp::Menu menuCadre_ = 0;
  QWidget* zone_ = nullptr;
  QMdiArea* client_ = nullptr;
  QPointer<TFenetreFigure> active_;
  uint16_t compteurSansNom_ = 0;
  uint16_t compteurDefaut_ = 0;
  uint16_t nombreFilles_ = 0;
  uint16_t ticsDemarrage_ = 0;
  bool figureInitiale_ = true;
  bool demarrageDiffere_ = false;
  bool fondNoir_ = false;
  TFenetreFigure* filleUnique_ = nullptr;
};

}  // namespace kvprog
