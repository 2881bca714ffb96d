/*
 * Edits a set of options through check boxes and writes them to a configuration file. The boxes
 * change the caller's Options directly, so reject must restore the copy taken at construction.
 * EnregistreSous repeats the file choice until it is cancelled or a file is accepted, then calls
 * EcritConfiguration, which builds the new content from the old and replaces the file.
 */
#include "program/preferences.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "kvexport.h"
#include "platform/boites.h"
#include "platform/texte.h"
#include "program/aide.h"
#include "program/cadre.h"
#include "program/dialogue_fichier.h"
#include "program/fenetre_figure.h"
#include "program/utilitaires.h"

namespace kvprog {

namespace {

// The option number serves both as the bit index in Options and as the check box's id property;
// colonne picks one of the three titled columns.
struct Case {
  int option;
  const char* texte;
  int colonne;
};

constexpr std::array<Case, 20> Cases = {{
    {101, "Nouvelle figure", 0},
    {102, "Charger une figure", 0},
    {103, "Fermer la figure", 0},
    {104, "Enregistrer la figure", 0},
    {105, "Enregistrer la figure sous", 0},
    {106, "Imprimer", 0},
    {107, "Configurer l'imprimante", 0},
    {108, "Préférences", 0},
    {109, "Barre d'outils", 1},
    {110, "Plein Ecran", 1},
    {111, "Fond Noir", 1},
    {112, "Supprimer l'aide", 2},
    {113, "Ouvrir en trait épais", 2},
    {114, "Ouvrir sur fond noir", 2},
    {115, "Ouvrir sans Logo", 2},
    {116, "Ouvrir sans barre d'outils", 2},
    {117, "Mono-fenêtre", 2},
    {118, "Sans message de sauvegarde", 2},
    {119, "Créer les objets non valides", 2},
    {121, "Nouvelle figure = figure actuelle", 2},
}};

// A file that cannot be opened gives an empty string, not an error. Binary mode keeps line endings
// as they are.
std::string LitFichier(const std::string& chemin) {
  std::ifstream f(kv::CheminFichier(chemin), std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

bool EcritConfiguration(const std::string& chemin, const Options& options) {
  const std::string ancien = LitFichier(chemin);
  std::optional<std::string> section;
  // Only this option supplies a section. With exactly one figure window open, its text is taken up
  // to the first zero byte; with none or several, the section already in the file is kept after a
  // warning. Otherwise ConstruitConfiguration receives a null pointer.
  if (options.test(OptionNouvelleFigure)) {
    if (FenetresFigures().size() == 1) {
      std::vector<char> texte(TailleMaxNouvelleFigure + 1, '\0');
      REMPLITTEXTEFIGURE(FenetresFigures()[0]->FigureFenetre(), texte.data());
      section = std::string(texte.data());
    } else {
      kv::BoiteMessage("Une seule figure doit \xEAtre ouverte pour pouvoir la m\xE9moriser", "ATTENTION");
      section = AnalyseConfiguration(ancien).nouvelleFigure;
    }
  }
  const std::string octets = ConstruitConfiguration(ancien, options, section ? &*section : nullptr);
  QSaveFile fichier(kvp::DepuisCp1252(chemin));
  // QSaveFile writes beside the target and replaces it only on commit, which is reached after a
  // complete write; a failure at any step leaves the old file intact.
  const bool ecrit = fichier.open(QIODevice::WriteOnly) &&
                     fichier.write(octets.data(), qint64(octets.size())) == qint64(octets.size()) && fichier.commit();
  if (!ecrit) BoiteMessageNum(6137, 6144, kvp::MB_ICONEXCLAMATION);
  return ecrit;
}

TDialoguePreferences::TDialoguePreferences(TFenetrePrincipale* cadre, Options& options, std::string& chemin)
    : QDialog(cadre), cadre_(cadre), options_(options), copie_(options), chemin_(chemin) {
  setWindowTitle(QString::fromUtf8("Préférences"));
  setProperty("id", 32523);
  auto* grille = new QGridLayout(this);
  const char* titres[] = {"Options du menu FICHIER", "Options du menu FENETRE", "AUTRES CHOIX"};
  // Next free row per column, starting at 1 below the titles. After the 8, 3 and 9 boxes these are
  // 9, 4 and 10, so the buttons go in row 10.
  int lignes[3] = {1, 1, 1};
  for (int c = 0; c < 3; ++c) grille->addWidget(new QLabel(titres[c], this), 0, c);
  for (const Case& c : Cases) {
    auto* boite = new QCheckBox(QString::fromUtf8(c.texte), this);
    boite->setProperty("id", c.option);
    boite->setChecked(options_.test(size_t(c.option)));
    const int option = c.option;
    // Connected after setChecked, so filling in the initial state does not write back to the
    // options.
    connect(boite, &QCheckBox::toggled, this, [this, option](bool coche) { options_.set(size_t(option), coche); });
    grille->addWidget(boite, lignes[c.colonne]++, c.colonne);
  }
  auto bouton = [this](int id, const char* texte) {
    auto* b = new QPushButton(QString::fromUtf8(texte), this);
    b->setProperty("id", id);
    return b;
  };
  QPushButton* enregistrer = bouton(122, "Enregistrer sous");
  enregistrer->setDefault(true);
  QPushButton* annuler = bouton(2, "Annuler");
  QPushButton* aide = bouton(124, "Aide");
  const int bas = std::max({lignes[0], lignes[1], lignes[2]});
  grille->addWidget(enregistrer, bas, 0);
  grille->addWidget(annuler, bas, 1);
  grille->addWidget(aide, bas, 2);
  connect(enregistrer, &QPushButton::clicked, this, [this] { EnregistreSous(); });
  connect(annuler, &QPushButton::clicked, this, &TDialoguePreferences::reject);
  connect(aide, &QPushButton::clicked, this, [] { MontreAide(212); });
}

void TDialoguePreferences::reject() {
  // Escape and the window's close button also come through here in QDialog, so they undo the
  // changes just as Annuler does.
  options_ = copie_;
  QDialog::reject();
}

void TDialoguePreferences::EnregistreSous() {
  if (chemin_.empty()) chemin_ = "*.cf2";
  for (;;) {
    // Each round starts again from chemin_, not from the name just refused.
    std::string choisi = chemin_;
    if (!ChoisitFichier(this, ModeleEnregistrerSous, choisi, 213, cadre_->Poignee())) return;
    const int nature = NatureFichier(choisi);
    if (nature == 2) {
      kv::BoiteMessageStyle(kv::RemplaceParametres(6136, choisi), kv::ChaineRessource(6144), kvp::MB_ICONEXCLAMATION);
      continue;
    }
    // Any answer but Yes returns to the file choice, and No is the default button, so a hasty
    // Enter does not overwrite the file.
    if (nature == 1 &&
        kvp::MontreBoite(kv::RemplaceParametres(6135, choisi), choisi,
                         kvp::MB_YESNO | kvp::MB_ICONEXCLAMATION | kvp::MB_DEFBUTTON2 | kvp::MB_TASKMODAL) !=
            kvp::IDYES)
      continue;
    if (!EcritConfiguration(choisi, options_)) return;  // said so; the dialog stays
    // The caller's path takes the chosen name only once the file has been written.
    chemin_ = choisi;
    accept();
    return;
  }
}

}  // namespace kvprog
