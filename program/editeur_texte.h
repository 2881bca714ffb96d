// The figure-text editor: the whole text of a figure, shown part by part in
// its edit control, with the part commands, find and replace across parts,
// files (figure texts, prototype files, the selection), the lists of
// sentence models, printing, and "E&xécuter", which has the figure window
// rebuild the figure from the text.
#pragma once

#include <QListWidget>
#include <optional>

#include "program/fenetre_edition.h"

namespace kvprog {

inline constexpr uint16_t CommandeNouveau = 24329;
inline constexpr uint16_t CommandeOuvrir = 24330;
inline constexpr uint16_t CommandeEnregistrer = 24333;
inline constexpr uint16_t CommandeEnregistrerSous = 24334;
inline constexpr uint16_t CommandeImprimerTexte = 243;
inline constexpr uint16_t CommandeInserer = 255;
inline constexpr uint16_t CommandeEnregistrerSelection = 254;
inline constexpr uint16_t CommandePhrasesCreation = 244;
inline constexpr uint16_t CommandeAutresPhrases = 245;
inline constexpr uint16_t CommandeElementsPhrases = 246;
inline constexpr uint16_t CommandePremierePartie = 248;
inline constexpr uint16_t CommandePartiePrecedente = 249;
inline constexpr uint16_t CommandePartieSuivante = 250;
inline constexpr uint16_t CommandeExecuter = 251;
inline constexpr uint16_t CommandeDernierePartie = 253;
inline constexpr uint16_t CommandeLignePhrase = 300;
inline constexpr uint16_t CommandeEditeurTexte = 166;

// A list of sentence models beside the editor: a double click sends
// WM_COMMAND 300 (the line's index in the high word), its close box 244.
class TListePhrases : public QWidget {
 public:
  TListePhrases(QWidget* editeur, uintptr_t cible, const QString& titre);
  QListWidget* Liste() const { return liste_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  uintptr_t cible_;
  QListWidget* liste_;
};

// Key putting sentence models in order: blind to case and accents.
std::string CleTri(std::string_view ligne);
// The sentence models of strings premier..dernier, each "#" and its digits
// turned into "?", in order (ties by bytes).
std::vector<std::string> PhrasesModeles(unsigned premier, unsigned dernier);

class TEditeurTexteFigure : public TFenetreEdition {
 public:
  TEditeurTexteFigure(QWidget* parent, QWidget* fenetreFigure, uintptr_t figure, std::string_view texte);

  kv::editeur::TexteEnParties& Modele() { return modele_; }
  void FixeNomTexte(std::optional<std::string> nom);
  const std::optional<std::string>& NomTexte() const { return nomTexte_; }
  const std::string& NomFichierTexte() const { return nomFichierTexte_; }
  bool TexteNeuf() const { return texteNeuf_; }
  void PlaceEditeur();
  TListePhrases* ListePhrases() const { return listePhrases_; }

  // The close test: asks before a changed text is dropped.
  bool PeutEffacer();
  // The whole text; false, after a box, when joining the parts is refused.
  bool TexteComplet(std::string& texte);
  void SelectionneLigne(int n);
  void LanceRecherche() override;

 protected:
  intptr_t Traite(const kvp::Message& m) override;
  bool PeutFermer() override { return PeutEffacer(); }
  uint16_t CommandeFermeture() const override { return CommandeEditeurTexte; }

 private:
  void ConstruitMenu();
  void AjouteCommandesParties();
  void EtatCommandesParties();
  // The model's answer shown: false after a box when it refused.
  bool Accepte(kv::editeur::Issue issue);
  void EffaceTexte();
  void OuvreTexte(bool insertion);
  bool LitTexte(const std::string& chemin, bool insertion);
  bool Enregistre();
  bool EnregistreSous(bool selection);
  int EcritTexte(const std::string& chemin, bool selection);
  void BasculeListePhrases(uint16_t commande, unsigned premier, unsigned dernier);
  void Imprime();
  uintptr_t Cadre() const;

  kv::editeur::TexteEnParties modele_;
  std::optional<std::string> nomTexte_;
  std::string nomFichierTexte_;
  bool texteNeuf_ = true;
  bool fichierExistant_ = false;
  bool commandesParties_ = false;
  TListePhrases* listePhrases_ = nullptr;
};

}  // namespace kvprog
