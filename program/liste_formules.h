// List windows whose lines are sentences and formulas typeset by the formula
// library: the object recall (F2), the comment with live values (F3), the
// lists from which a figure command takes its objects, and the list of menu
// commands. A list is a tool window bound to its own window handle; it
// reports the user's choice to the window that opened it by messages whose
// lParam carries a code in its high word (1 Ok, 2 Annuler or the close box,
// 6 a double click in a one-line list, 53 Copier).
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/figure/figure.h"
#include "kvexport.h"
#include "platform/fenetres.h"

class QListView;
class QLabel;
class QPushButton;

namespace kvprog {

class ModeleListe;
class DelegueListe;

// One line of a list.
struct ElementListe {
  int16_t LargeurElement = 0;  // measured width + 30
  int16_t Dessus = 0;          // top of the typeset text from its reference line
  int16_t Dessous = 0;         // bottom, likewise
  std::string TexteSource;     // a comment line holding "val(", before substitution
  std::string TexteAffiche;    // the text drawn (at most 255 bytes)
  uint16_t Cle = 1;            // reported when chosen: object or command; 0 header

  // An item showing the text, measured.
  static ElementListe Depuis(std::string_view texte);
  int Hauteur() const { return Dessous - Dessus; }
};

// Selection modes.
inline constexpr uint16_t SelectionUnique = 0;
inline constexpr uint16_t SelectionMultiple = 8;
inline constexpr uint16_t SelectionEtendue = 0x800;
inline constexpr uint16_t SelectionAucune = 0x2000;
inline constexpr uint16_t SelectionUneParmiPlusieurs = 0x4000;

// Button set.
inline constexpr uint8_t BoutonOk = 1, BoutonAide = 2, BoutonAnnuler = 4, BoutonCopier = 16;

// Codes of a report, in the high word of lParam.
inline constexpr uint16_t RapportOk = 1, RapportAnnuler = 2, RapportDoubleClic = 6, RapportCopier = 53;

// Control ids.
inline constexpr int IdBoiteListe = 118, IdLegendeBloques = 119, IdLegendeInvalides = 120, IdBoutonAide = 55,
                     IdBoutonCopier = 53;

class TListeFormules : public QWidget {
 public:
  // Placed 16 pixels right of and below the top-left corner of `relatif`,
  // as wide as it at most less 16; `parent` is the Qt parent (the frame).
  TListeFormules(QWidget* parent, const QWidget* relatif, std::string_view titre);
  // At a screen position, as wide at most as the screen leaves.
  TListeFormules(QWidget* parent, QPoint position, std::string_view titre);
  ~TListeFormules() override;
  TListeFormules(const TListeFormules&) = delete;
  TListeFormules& operator=(const TListeFormules&) = delete;

  uintptr_t Poignee() const { return poignee_; }

  // Makes the window: the list box with the items collected so far, placed
  // and sized, then shown.
  virtual void Realise();

  void AjouteTexte(std::string_view texte);
  void AjouteElement(ElementListe element);
  void VideListe();
  // The first line with this key is chosen, when it may be.
  void SelectionneElement(uint16_t cle);
  // Command 280: the chosen lines as a picture on the clipboard.
  void CopieListe();
  // Scrolls so that the line is the first shown.
  void DefileJusqua(int ligne);
  // Places the list box again below HautListe.
  void PlaceBoiteListe();

  virtual bool EstChoisissable(uint16_t cle) const { return cle != 0; }
  // Colour of a line's text and formulas.
  virtual uint8_t CouleurLigne(uint16_t cle) const { return EstChoisissable(cle) ? 1 : 4; }
  // The formula font type of lines (2: bold) and of their prose.
  virtual uint8_t TypeFormules() const { return 2; }

  std::vector<ElementListe>& Elements() { return elements_; }
  const std::vector<ElementListe>& Elements() const { return elements_; }
  const std::set<int>& IndicesChoisis() const { return indicesChoisis_; }
  const kv::EnsembleObjets& ClesChoisies() const { return clesChoisies_; }
  QListView* BoiteListe() const { return boiteListe_; }

  uint16_t ModeSelection = SelectionUnique;
  int HautListe = 0;
  int LargeurMax = 30;
  int LargeurLimite = 0;

 protected:
  void resizeEvent(QResizeEvent* evenement) override;
  bool event(QEvent* evenement) override;
  virtual intptr_t Traite(const kvp::Message& message);
  // Called when the set of chosen lines changed.
  void SelectionChangee();

 private:
  friend class DelegueListe;
  void AppliqueModeSelection();
  void Elargit();

  uintptr_t poignee_ = 0;
  QPoint position_;
  std::vector<ElementListe> elements_;
  std::set<int> indicesChoisis_;
  kv::EnsembleObjets clesChoisies_{};
  QListView* boiteListe_ = nullptr;
  ModeleListe* modele_ = nullptr;
  DelegueListe* delegue_ = nullptr;
  bool realisee_ = false;
  bool changeEnCours_ = false;
};

// A list with a row of buttons that reports to its parent window.
class TListeAvecBoutons : public TListeFormules {
 public:
  using TListeFormules::TListeFormules;

  void Realise() override;

  uintptr_t Parent = 0;           // the window reports go to
  uint16_t NumeroCommande = 0;    // command or message number of reports
  bool EnvoiCommande = true;      // reports as WM_COMMAND NumeroCommande
  bool ListeTexte = false;        // the comment list
  bool AvecValeurs = false;       // one of its lines holds "val("
  uint8_t Boutons = 0;

  // Sends the report with its code.
  void Rapporte(uint16_t code);
  void ChoisitLegende(bool bloques, bool invalides);

 protected:
  void closeEvent(QCloseEvent* evenement) override;
  void keyPressEvent(QKeyEvent* evenement) override;
  intptr_t Traite(const kvp::Message& message) override;

 private:
  QPushButton* Bouton(int id, unsigned texte, int x);
  std::vector<QLabel*> legendes_;
};

// The menu commands, for editing the figure menu.
class TListeCommandes : public TListeAvecBoutons {
 public:
  using TListeAvecBoutons::TListeAvecBoutons;
  bool EstChoisissable(uint16_t cle) const override;
  uint8_t CouleurLigne(uint16_t cle) const override { return EstChoisissable(cle) ? 9 : 0; }
  uint8_t TypeFormules() const override { return 0; }
};

// A command number that may be chosen in the menu-command list.
bool EstCommandeChoisissable(unsigned code);

// The text drawn at pixel (x, y) (its reference line), in the colour given,
// formulas bold and prose plain.
void DessineElement(uintptr_t contexte, int x, int y, uint8_t couleur, const ElementListe& element,
                    uint8_t typeFormules = 2);

// The list filled with the objects that fit the argument type, by category
// under header lines; with the legend of blocked and invalid objects when
// asked.
void RemplitListeObjets(Figure* figure, TListeAvecBoutons* liste, uint16_t typeArgument, bool legende);
void RafraichitListe(Figure* figure, TListeAvecBoutons* liste, uint16_t typeArgument);

// Where a figure window keeps a list, and what it gives to open one.
using ListeOuverte = QPointer<TListeAvecBoutons>;
struct OrigineListe {
  QWidget* parentQt;        // the Qt parent of tool windows (the frame)
  QWidget* fenetre;         // the figure window, whose corner places the list
  uintptr_t poignee;        // the figure window's handle: reports, notifications
  std::string legende;      // the figure window's caption
};

// Closes the list in the slot, if any.
void FermeListe(ListeOuverte& liste);

// F2: opens the object recall, or closes the list in the slot.
void BasculeRappelObjets(Figure* figure, ListeOuverte& liste, const OrigineListe& origine);
// F3: opens the comment list, or closes the list in the slot.
void OuvreListeTexte(Figure* figure, ListeOuverte& liste, const OrigineListe& origine);
// The comment list's "val(" lines computed again.
void ActualiseValeursListe(Figure* figure, TListeAvecBoutons* liste);
// A figure command acting on chosen objects: opens its list, or acts on
// its report (the message the list sent).
void OuvreListeCategorie(Figure* figure, ListeOuverte& liste, const OrigineListe& origine,
                         const kvp::Message& message, uint16_t commande, uint16_t typeArgument, uint16_t mode,
                         uint8_t boutons);
// The figure-menu commands with their present or absent state.
void OuvreListeCommandes(ListeOuverte& liste, const OrigineListe& origine, std::string_view titre,
                         const kv::EnsembleObjets& commandes);

}  // namespace kvprog
