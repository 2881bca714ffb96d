// The frame: the program's main window, a multiple-document frame bound to a
// window handle. It builds its menu bar from string-table numbers, holds the
// client in which the figure windows live, opens and creates figures and
// keeps its menu bar in step with the figure windows' notifications.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fenetres.h"
#include "platform/menus.h"

class QMdiArea;
class QMdiSubWindow;

namespace kvprog {

class TBarreOutils;
class TFenetreAPropos;
class TFenetreLogo;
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
  // Places the tool bar, when shown, and the client in what it leaves.
  void PlaceBarreEtClient();
  // Hides the tool bar; the client takes the whole client area.
  void MasqueBarre();
  // Applies a figure window's tool-bar sets: the bar is rebuilt when the
  // hidden set changed, else each button is enabled or greyed.
  void MetAJourBarre(const std::set<int>& masques, const std::set<int>& grises);
  // The tool bar, nullptr when it could not be made.
  TBarreOutils* BarreOutils() const { return barreOutils_; }
  bool BarreVisible() const { return barreVisible_; }
  // The about window, nullptr while it is closed.
  TFenetreAPropos* FenetreAPropos() const;

  intptr_t Traite(const kvp::Message& message);

  // Preference options (101..121) as the frame holds them.
  bool OptionPresente(int option) const { return options_.test(size_t(option)); }
  bool SansMessageSauvegarde() const { return sansMessageSauvegarde_; }
  bool MonoFenetre() const { return monoFenetre_; }
  bool PleinEcranActif() const { return pleinEcran_; }
  // The start-up logo while it is shown, or nullptr.
  QWidget* FenetreLogo() const;
  // The cover of the full-screen mode, or nullptr.
  QWidget* Cache() const { return cache_.data(); }
  bool CreerInvalides() const { return creerInvalides_; }
  bool TraitEpais() const { return traitEpais_; }
  // The menu-bar items in their order: "&Fichier", the figure's five
  // popups, the window popup, the help item.
  const std::array<uint16_t, 8>& ItemsBarre() const { return itemsBarre_; }
  // The text run in every new figure ("[Nouvelle figure]"), or nullptr.
  const std::string* TexteNouvelleFigure() const {
    return texteNouvelleFigure_ ? &*texteNouvelleFigure_ : nullptr;
  }
  // Windows close without any question (the end of a headless script).
  bool SansQuestions() const { return sansQuestions_; }
  void TermineSansQuestion();
  // Asks every figure window, in creation order, whether it may close; the
  // first refusal closes none. True when all were closed.
  bool FermeToutes();
  // Tool-bar items hidden and greyed as last applied (bitmap numbers).
  std::vector<int> BarreMasques() const { return {barreMasques_.begin(), barreMasques_.end()}; }
  std::vector<int> BarreGrises() const { return {barreGrises_.begin(), barreGrises_.end()}; }

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void closeEvent(QCloseEvent* evenement) override;

 private:
  void LitLigneDeCommande();
  void ConstruitMenu();
  void Commande(uint16_t commande, intptr_t lParam);
  void Notification(uintptr_t code, intptr_t lParam);
  void NouvelleFigure();
  void RemplaceFigureInitiale();
  bool DoitMaximiser() const;
  void FenetreActivee(QMdiSubWindow* sousFenetre);
  void ChargeFigure();
  void EtatMemoire();
  void OuvreFichierTransmis();
  // Refuses, with its message, a file that is missing, unreadable or open.
  bool RefuseFichier(const std::string& chemin);
  void ListeFenetres(QMenu* menu, kvp::Menu modele);
  void CreeBarreOutils();
  void ChangeFond();
  // Mono-window mode: whether the only figure may be replaced.
  bool DemandeRemplacement();
  // Destroys the only figure window of the mono-window mode.
  void DetruitFilleUnique();
  void PleinEcran();
  void FinPleinEcran();
  void GereLogo(uintptr_t wParam);
  // Command 226: opens the about window, or (high word 1) closes it.
  void APropos(bool fermer);
  void OrienteBarre(uint16_t orientation);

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
  QPointer<TFenetreFigure> filleUnique_;
  bool maximiseeAuChangement_ = false;
  bool monoFenetre_ = false;
  bool pleinEcran_ = false;
  QPointer<QWidget> cache_;
  QPointer<TFenetreLogo> fenetreLogo_;
  std::bitset<256> options_;
  std::string cheminConfiguration_;
  std::optional<std::string> texteNouvelleFigure_;
  bool sansAide_ = false;
  bool traitEpais_ = false;
  bool avecLogo_ = true;
  bool sansBarreOutils_ = false;
  bool creerInvalides_ = true;
  bool sansMessageSauvegarde_ = false;
  bool sansQuestions_ = false;
  std::set<int> barreMasques_;
  std::set<int> barreGrises_;
  std::array<uint16_t, 8> itemsBarre_{208, 180, 181, 182, 183, 179, 215, 223};
  std::set<int> barreGrisesFigure_;
  std::set<int> itemsGrisesFigure_;
  TBarreOutils* barreOutils_ = nullptr;
  bool barreVisible_ = true;
  QPointer<TFenetreAPropos> fenetreAPropos_;
};

}  // namespace kvprog
