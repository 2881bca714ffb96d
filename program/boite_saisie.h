// The entry box: the modeless window in which the user fills the data of a
// construction, a prototype or a figure parameter command. It lays itself out
// from the engine's DialogueSaisie record, edits the row texts in place in
// that record (which the engine owns) and reports Ok, abandon, help, the
// validation of a formula row and the "R" list to its figure window by
// MessageBoiteSaisie and MessageRappelsUtiles; it never calls the engine.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "kvexport.h"
#include "platform/fenetres.h"

class QFrame;

namespace kvprog {

class TNotreStatic;
class TEditSaisie;
class TListeSaisie;
class TBoutonSaisie;
class TBoutonCommande;
class TFenetreExpression;
class TAidePrototype;

// Control numbers of the box.
inline constexpr int IdBoutonDefaut = 10, IdBoutonE = 11, IdBoutonR = 12, IdBoutonAideSaisie = 13, IdBoutonAnnuler = 14,
                     IdBoutonOk = 15, IdListeLigne0 = 35, IdListeFinale = 36, IdLibelleFinal = 40;

class TBoiteDeSaisie : public QWidget {
 public:
  // 'parent' is the Qt parent (the frame); 'figure' the figure window's
  // handle, to which the box reports; x, y the box's screen place. The box
  // is shown once built.
  TBoiteDeSaisie(QWidget* parent, uintptr_t figure, DialogueSaisie* dialogue, int x, int y);
  ~TBoiteDeSaisie() override;
  TBoiteDeSaisie(const TBoiteDeSaisie&) = delete;
  TBoiteDeSaisie& operator=(const TBoiteDeSaisie&) = delete;

  uintptr_t Poignee() const { return poignee_; }

  // The controls' texts into the record (as on the box's deactivation); the
  // figure window calls it before it changes the record's texts itself.
  void SauveTextes();
  // The box takes the focus: when the record's texts are authoritative they
  // are loaded into the controls first, then the current row's edit takes
  // the focus.
  void PrendFocus();

  // What the box shows, for its tests.
  int LigneCourante() const { return ligneCourante_; }
  int LignePrecedente() const { return lignePrecedente_; }
  int NombreArrets() const { return nombreArrets_; }
  int NombreEditions() const { return nombreEditions_; }
  int IdBoutonImite() const { return idBoutonImite_; }
  bool ControlesCharges() const { return controlesCharges_; }
  bool RappelsOuverts() const { return rappelsOuverts_; }
  TEditSaisie* Edition(int ligne) const;          // 1..NombreLignes
  TNotreStatic* Libelle(int ligne) const;         // 0 the trailing row, 1..NombreLignes
  TNotreStatic* Consigne() const { return consigne_; }
  TListeSaisie* ListeLigne0() const { return listeLigne0_; }
  TListeSaisie* ListeFinale() const { return listeFinale_; }
  TBoutonSaisie* Bouton(int id) const;            // IdBoutonDefaut..IdBoutonOk
  TBoutonCommande* Touche(int k) const;           // 1..9
  TFenetreExpression* FenetreExpression() const { return fenetreExpression_; }
  TAidePrototype* FenetreAidePrototype() const { return fenetreAidePrototype_; }

 protected:
  bool event(QEvent* e) override;

 private:
  intptr_t Traite(const kvp::Message& m);
  void Dispose(int x, int y);
  void Installe();
  void ChargeTextes();
  void ChangeLigne(int r);
  void ValideSaisie();
  void ValideLigne();
  void Rappels();
  void Aide();
  void Abandonne(bool fermer);
  void Entree(int position, int id);
  // The action of button 'id' (E, R, Aide, Annuler, Ok).
  void ActionBouton(int id);
  void Tabulation(int position);
  void Fleche(int sens);
  void InsereTouche(int k);
  void OuvreExpression();
  void FermeFenetres();
  void AllerAuBouton(int position);
  void RemetDefautSurOk();
  void FocusLigneCourante();
  void Colore(int ligne, int couleur);
  int PositionDe(int id) const;
  TBoutonSaisie* BoutonEnPosition(int position) const;
  bool LigneFormule(int ligne) const;
  void Envoie(intptr_t action);

  uintptr_t figure_;
  uintptr_t poignee_ = 0;
  DialogueSaisie* dialogue_;

  TFenetreExpression* fenetreExpression_ = nullptr;
  TAidePrototype* fenetreAidePrototype_ = nullptr;
  int ligneCourante_ = 1;
  int nombreLignes_ = 0;
  int lignePrecedente_ = 1;
  TListeSaisie* listeLigne0_ = nullptr;
  TListeSaisie* listeFinale_ = nullptr;
  bool finaleVisible_ = false;
  std::array<TNotreStatic*, 11> libelles_{};
  std::array<TEditSaisie*, 10> editions_{};
  std::array<bool, 10> toutSelectionner_{};
  std::array<TBoutonSaisie*, 5> boutons_{};
  int nombreBoutons_ = 0;
  std::array<TBoutonCommande*, 9> touches_{};
  TBoutonSaisie* boutonDefaut_ = nullptr;
  static const std::array<const char*, 9> TextesTouches;
  int idBoutonImite_ = IdBoutonOk;
  int nombreEditions_ = 0;
  int nombreArrets_ = 0;
  int rangOk_ = 0;
  bool avecExpressions_ = false;
  bool rappelsOuverts_ = false;
  bool controlesCharges_ = false;
  // The current row's label turns red once the user has moved between rows
  // (or Ok found an empty row); until then every row label is blue.
  bool ligneMarquee_ = false;
  TNotreStatic* consigne_ = nullptr;
};

}  // namespace kvprog
