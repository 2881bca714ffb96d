/*
 * Runs a modal file dialog whose lists follow the current directory. nomChemin_ carries the path
 * being worked on: a click in a list writes it there and SelectionneNom shows it, while
 * MetAJourListes splits it into a directory, which it enters, and a pattern, with which it refills
 * the lists. Ok reads the name field again and either lists a directory or pattern, or ends the
 * dialog with a full path in the caller's string.
 */
#include "program/dialogue_fichier.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include "common/utilitaires.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/son.h"
#include "platform/texte.h"
#include "program/utilitaires.h"

namespace kvprog {

namespace {

// Written like the other directory entries, so SansCrochets turns it into ".." and a double click
// goes up one level.
constexpr const char* Parent = "[..]";

template <typename T>
T* Controle(QWidget* parent, int id) {
  T* c = new T(parent);
  c->setProperty("id", id);
  return c;
}

QPushButton* Bouton(QWidget* parent, int id, const char* texte) {
  auto* b = Controle<QPushButton>(parent, id);
  b->setText(QString::fromUtf8(texte));
  return b;
}

std::string Octets(const QString& s) { return kvp::VersCp1252(s); }

std::string Minuscules(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// "[name]" of a directory entry, "[-x-]" of a volume.
QString SansCrochets(QString s) {
  if (s.startsWith("[-") && s.endsWith("-]")) return s.mid(2, s.size() - 4);
  if (s.startsWith('[') && s.endsWith(']')) return s.mid(1, s.size() - 2);
  return s;
}

}  // namespace

TDialogueFichier::TDialogueFichier(QWidget* parent, int modele, std::string& chemin, uint16_t contexteAide,
                                   uintptr_t cadre)
    : QDialog(parent),
      cheminAppelant_(chemin),
      contexteAide_(contexteAide),
      cadre_(cadre),
      enregistrement_(modele == ModeleEnregistrerSous) {
  setWindowTitle(enregistrement_ ? "Enregistrer sous" : "Charger");
  setProperty("id", modele);
  auto* grille = new QGridLayout(this);
  nom_ = Controle<QLineEdit>(this, 100);
  nom_->setMaxLength(79);
  chemin_ = Controle<QLabel>(this, 101);
  fichiers_ = Controle<QListWidget>(this, 102);
  fichiers_->setSortingEnabled(true);
  repertoires_ = Controle<QListWidget>(this, 103);
  lecteurs_ = Controle<QComboBox>(this, 104);
  ok_ = Bouton(this, 1, "&Ok");
  ok_->setDefault(true);
  QPushButton* annuler = Bouton(this, 2, "&Annuler");
  QPushButton* aide = Bouton(this, 9, "A&ide");
  grille->addWidget(new QLabel("Nom :", this), 0, 0);
  grille->addWidget(nom_, 0, 1, 1, 2);
  grille->addWidget(new QLabel("Chemin :", this), 1, 0);
  grille->addWidget(chemin_, 1, 1, 1, 2);
  grille->addWidget(new QLabel("Fichiers", this), 2, 0);
  grille->addWidget(new QLabel(QString::fromUtf8("Répertoires"), this), 2, 1);
  grille->addWidget(fichiers_, 3, 0, 3, 1);
  grille->addWidget(repertoires_, 3, 1);
  grille->addWidget(new QLabel("Lecteurs", this), 4, 1);
  grille->addWidget(lecteurs_, 5, 1);
  grille->addWidget(ok_, 0, 3);
  grille->addWidget(annuler, 1, 3);
  grille->addWidget(aide, 2, 3);

  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok_, &QPushButton::clicked, this, &TDialogueFichier::accept);
  // The help context travels in the high 16 bits of lParam: context 3 is sent as 196608.
  connect(aide, &QPushButton::clicked, this, [this] {
    kvp::EnvoieMessage(cadre_, kvp::WM_COMMAND, 224, intptr_t(uintptr_t(contexteAide_) << 16));
  });
  connect(nom_, &QLineEdit::textChanged, this, [this](const QString& t) { ok_->setEnabled(!t.isEmpty()); });
  connect(fichiers_, &QListWidget::currentTextChanged, this, [this](const QString& t) {
    if (t.isEmpty()) return;
    nomChemin_ = Octets(t);
    SelectionneNom();
  });
  connect(fichiers_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(repertoires_, &QListWidget::currentTextChanged, this, [this](const QString& t) {
    if (t.isEmpty()) return;
    nomChemin_ = Octets(SansCrochets(t)) + "/" + motif_;
    SelectionneNom();
  });
  connect(repertoires_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    nomChemin_ = Octets(SansCrochets(item->text())) + "/" + motif_;
    MetAJourListes();
  });
  // activated comes only from the user's choice, so the setCurrentIndex in MetAJourListes does not
  // start another listing.
  connect(lecteurs_, &QComboBox::activated, this, [this](int i) {
    const QString volume = lecteurs_->itemData(i).toString();
    if (RepertoireUtilisable(Octets(volume))) {
      nomChemin_ = Octets(QDir::currentPath());
      if (!nomChemin_.ends_with('/')) nomChemin_ += '/';
      nomChemin_ += motif_;
      MetAJourListes();
    } else {
      // Returns to the directory the label still shows, so that the lists and the current
      // directory agree again.
      QDir::setCurrent(chemin_->text());
      BoiteMessageNum(6147, 6148, kvp::MB_ICONEXCLAMATION);
      MetAJourListes();
    }
  });

  nomChemin_ = cheminAppelant_.substr(0, 79);
  extension_ = std::string(ExtensionDe(nomChemin_)).substr(0, 4);
  // An extension with a wildcard cannot complete a typed name, so none is kept.
  if (AJoker(extension_)) extension_.clear();
  RepertoireDeSecours();
  if (!repertoireOk_) {
    SelectionneNom();
  } else if (!MetAJourListes()) {
    // The first listing fails when, for example, the proposed name is that of a subdirectory; a
    // pattern replaces it.
    nomChemin_ = "*" + extension_;
    MetAJourListes();
  }
  FocusNom();
}

// Keeps the path when its directory is usable. Otherwise it tries a first disk and drops the
// directory part, so the name counts from the current directory; when no disk works, repertoireOk_
// makes the constructor skip the listing.
void TDialogueFichier::RepertoireDeSecours() {
  repertoireOk_ = true;
  const auto separateur = nomChemin_.find_last_of("/\\");
  const std::string repertoire =
      separateur == std::string::npos ? Octets(QDir::currentPath()) : nomChemin_.substr(0, separateur + 1);
  if (RepertoireUtilisable(repertoire)) return;
  if (!VaAuPremierDisque()) {
    BoiteMessageNum(6149, 6148, kvp::MB_ICONEXCLAMATION);
    SelectionneNom();
    repertoireOk_ = false;
  }
  nomChemin_ = std::string(ApresChemin(nomChemin_));
}

// A false return leaves the lists as they were, but the current directory may already have
// changed. On success nomChemin_ is reduced to the pattern, since its directory part is now the
// current directory.
bool TDialogueFichier::MetAJourListes() {
  // Directory part entered first; the name part becomes the pattern.
  std::string chemin = nomChemin_;
  const auto separateur = chemin.find_last_of("/\\");
  if (separateur != std::string::npos) {
    // For "/x" the part before the separator is empty, so the root is named explicitly.
    const std::string repertoire = separateur == 0 ? std::string(1, '/') : chemin.substr(0, separateur);
    if (!QDir::setCurrent(kvp::DepuisCp1252(repertoire).replace('\\', '/'))) return false;
  }
  std::string motif(ApresChemin(chemin));
  if (motif.empty()) motif = "*";
  const QDir courant = QDir::current();
  if (!AJoker(motif) && QFileInfo(courant, kvp::DepuisCp1252(motif)).isDir()) return false;
  fichiers_->clear();
  QDir filtre = courant;
  filtre.setNameFilters({kvp::DepuisCp1252(motif)});
  // Patterns match ignoring case.
  filtre.setFilter(QDir::Files);
  for (const QString& f : filtre.entryList()) {
    auto* item = new QListWidgetItem(f, fichiers_);
    // When saving, existing files are greyed but can still be picked.
    if (enregistrement_) item->setForeground(QColor(192, 192, 192));
  }
  chemin_->setText(courant.absolutePath());
  repertoires_->clear();
  if (!courant.isRoot()) repertoires_->addItem(Parent);
  for (const QString& d : courant.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) repertoires_->addItem("[" + d + "]");
  lecteurs_->clear();
  QStringList volumes{"/", QDir::homePath()};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady() && !volumes.contains(v.rootPath())) volumes << v.rootPath();
  for (const QString& v : volumes) lecteurs_->addItem("[-" + v + "-]", v);
  // Chooses the longest volume path that begins the current directory: in /home/u/docs both "/"
  // and a home of /home/u match, and the home wins.
  int choisi = 0;
  for (int i = 0; i < volumes.size(); ++i)
    if (courant.absolutePath().startsWith(volumes[i]) && volumes[i].size() >= volumes[choisi].size()) choisi = i;
  lecteurs_->setCurrentIndex(choisi);
  motif_ = motif.substr(0, 12);
  nomChemin_ = motif_;
  SelectionneNom();
  return true;
}

void TDialogueFichier::SelectionneNom() {
  nom_->setText(kvp::DepuisCp1252(nomChemin_));
  nom_->selectAll();
}

void TDialogueFichier::FocusNom() {
  nom_->setCursorPosition(0);
  nom_->setFocus();
}

// Ends the dialog only for a name without wildcard or final slash that is not a directory, and
// with the focus outside the directory and volume lists; otherwise the dialog stays open.
void TDialogueFichier::accept() {
  if (!AccepteChemin(nom_->text())) return;
  nomChemin_ = Octets(nom_->text());
  const std::string complet = CheminComplet(nomChemin_);
  const auto separateur = complet.find_last_of('/');
  // The final slash is kept so that a file in the root gives "/" and not an empty string.
  if (!RepertoireUtilisable(separateur == std::string::npos ? "." : complet.substr(0, separateur + 1))) {
    BoiteMessageNum(6147, 6148, kvp::MB_ICONEXCLAMATION);
    FocusNom();
    return;
  }
  nomChemin_ = complet;
  const bool focusListes = repertoires_->hasFocus() || lecteurs_->hasFocus();
  if (!nomChemin_.ends_with('/') && !AJoker(nomChemin_) && !focusListes) {
    // Adding the pattern makes MetAJourListes try to enter the name as a directory. If "/d/essai"
    // is none, the name is restored and, lacking an extension, completed: extension_ ".KV" gives
    // "/d/essai.kv".
    const std::string sauve = nomChemin_;
    nomChemin_ += "/" + motif_;
    if (MetAJourListes()) return;  // a directory: now listed
    nomChemin_ = sauve;
    if (ExtensionDe(nomChemin_).empty()) nomChemin_ += Minuscules(extension_);
    // The caller's string is written only here, so Cancel leaves it unchanged.
    cheminAppelant_ = nomChemin_;
    QDialog::accept();
    return;
  }
  if (nomChemin_.ends_with('/')) nomChemin_ += motif_;
  if (!MetAJourListes()) {
    kvp::Bip(0);
    FocusNom();
  }
}

bool ChoisitFichier(QWidget* parent, int modele, std::string& chemin, uint16_t contexteAide, uintptr_t cadre) {
  TDialogueFichier dialogue(parent, modele, chemin, contexteAide, cadre);
  return dialogue.exec() == QDialog::Accepted;
}

}  // namespace kvprog
