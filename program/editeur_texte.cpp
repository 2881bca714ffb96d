/*
 * Runs the window that edits a figure's text: commands arrive in Traite, which drives the model of
 * parts, the file dialogs, printing, searching and the list of sentence templates. The model holds
 * the whole text while the edit control shows one part, so saving and printing first ask the model
 * to gather it. A refused gathering or insertion comes back as an Issue, which Accepte turns into
 * a message box and false. Operations that may show another part are followed by
 * EtatCommandesParties, which greys the part commands to match. Text stays in Windows-1252 bytes
 * and is converted where it meets Qt.
 */
#include "program/editeur_texte.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "platform/boites.h"
#include "platform/contexte.h"
#include "platform/imprimante.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "program/dialogue_fichier.h"
#include "program/messages.h"
#include "program/utilitaires.h"

namespace kvprog {

namespace ed = kv::editeur;

namespace {

constexpr int IdListe = 200;

// Texts of the editor's menu bar (its menu resource).
constexpr const char* TexteFichier = "&Fichier";
constexpr const char* TexteEditer = "&Editer";
constexpr const char* TexteChercher = "&Chercher";
constexpr const char* TexteAideBarre = "&?";

struct Option {
  // Not read for a separator; the tables put 0 there.
  uint16_t commande;
  const char* texte;  // Windows-1252; nullptr for a separator
};

constexpr Option OptionsFichier[] = {{CommandeNouveau, "&Nouveau"},
                                     {0, nullptr},
                                     {CommandeOuvrir, "&Ouvrir.."},
                                     {CommandeEnregistrerSous, "Enregistrer &sous..."},
                                     {0, nullptr},
                                     {CommandeImprimerTexte, "&Imprimer"},
                                     {0, nullptr},
                                     {CommandeInserer, "Ins\xE9rer"},
                                     {CommandeEnregistrerSelection, "Enregistrer la s\xE9lection"}};
constexpr Option OptionsEditer[] = {{CommandeAnnulerFrappe, "&Annuler\tCtrl+Z"},
                                    {0, nullptr},
                                    {CommandeCouper, "&Couper\tCtrl+X"},
                                    {CommandeCopier, "C&opier\tCtrl+C"},
                                    {CommandeColler, "Co&ller\tCtrl+V"},
                                    {CommandeSupprimer, "&Supprimer\tSuppr"}};
constexpr Option OptionsChercher[] = {{CommandeTrouver, "&Trouver..."},
                                      {CommandeRemplacer, "&Remplacer..."},
                                      {CommandeSuivant, "&Suivant"}};
// The literal with \xE9 is split before "ation" because the letter a would be read as one more
// hexadecimal digit of the escape.
constexpr Option OptionsAide[] = {{CommandeAideEdition, "&Aide"},
                                  {CommandePhrasesCreation, "Phrases de &cr\xE9" "ation"},
                                  {CommandeAutresPhrases, "Autres &phrases"},
                                  {CommandeElementsPhrases, "&El\xE9ments de phrases"}};
constexpr Option OptionsParties[] = {{CommandePartiePrecedente, "&<-"},
                                     {CommandePartieSuivante, "-&>"},
                                     {CommandePremierePartie, "&a\xAB\xAB"},
                                     {CommandeDernierePartie, "\xBB\xBB&z"}};
// Bar position of the first part command.
constexpr int PositionParties = 4;

// N is deduced from the table, so the tables need no end marker.
template <std::size_t N>
kvp::Menu Popup(const Option (&options)[N]) {
  kvp::Menu m = kvp::CreeMenu();
  for (const Option& o : options)
    if (o.texte)
      kvp::AjouteOption(m, o.texte, o.commande);
    else
      kvp::AjouteSeparateur(m);
  return m;
}

// Windows-1252 letters to their base letter, lower case.
unsigned char SansAccent(unsigned char c) {
  // Lower-casing first lets the groups list small letters only: C9 becomes E9, then 'e'. A
  // ligature also gives a single letter (9C becomes 'o'), so a key is as long as its line.
  c = ed::MinusculeAnsi(c);
  static constexpr std::pair<unsigned char, const char*> groupes[] = {
      {'a', "\xE0\xE1\xE2\xE3\xE4\xE5\xE6"}, {'c', "\xE7"}, {'e', "\xE8\xE9\xEA\xEB"},
      {'i', "\xEC\xED\xEE\xEF"},             {'n', "\xF1"}, {'o', "\xF2\xF3\xF4\xF5\xF6\xF8\x9C"},
      {'u', "\xF9\xFA\xFB\xFC"},             {'y', "\xFD\xFF"}, {'s', "\x9A"}, {'z', "\x9E"}};
  for (const auto& [base, lettres] : groupes)
    if (std::string_view(lettres).find(char(c)) != std::string_view::npos) return base;
  return c;
}

// Looks at one level only and skips entries that open a submenu; -1 when the command is absent.
int Position(kvp::Menu menu, uint16_t commande) {
  for (int i = 0, n = kvp::NombreOptions(menu); i < n; ++i)
    if (!kvp::SousMenu(menu, i) && kvp::CommandeOption(menu, i) == commande) return i;
  return -1;
}

// Searches the popups one level below the bar. A command placed directly on the bar is not found
// and gives an empty string.
std::string TexteMenu(kvp::Menu barre, uint16_t commande) {
  for (int i = 0, n = kvp::NombreOptions(barre); i < n; ++i)
    if (kvp::Menu sous = kvp::SousMenu(barre, i); sous && Position(sous, commande) >= 0)
      return kvp::TexteOption(sous, Position(sous, commande));
  return {};
}

void Erreur(unsigned texte, std::string_view parametre, unsigned titre) {
  kv::BoiteMessageStyle(kv::RemplaceParametres(texte, kv::MasquePointsVirgules(parametre)),
                        kv::ChaineRessource(titre), kvp::MB_ICONEXCLAMATION);
}

}  // namespace

// The key serves for ordering only: case and accents no longer count, so a line starting with an
// accented e sorts among the e's instead of after z.
std::string CleTri(std::string_view ligne) {
  std::string cle(ligne);
  for (char& c : cle) c = char(SansAccent(static_cast<unsigned char>(c)));
  return cle;
}

// Both bounds are included, and numbers without a resource string are skipped, so a range may have
// gaps.
std::vector<std::string> PhrasesModeles(unsigned premier, unsigned dernier) {
  std::vector<std::pair<std::string, std::string>> lignes;
  for (unsigned n = premier; n <= dernier; ++n) {
    if (!kv::ChaineExiste(n)) continue;
    // The cut comes before the markers are replaced; since a replacement only shortens the text, a
    // line never passes 255 bytes.
    const std::string modele = kv::ChaineRessource(n).substr(0, 255);
    std::string ligne;
    for (std::size_t i = 0; i < modele.size(); ++i) {
      // A '#' with its digits becomes one '?': "#1 et #23" gives "? et ?". The inner loop stops on
      // the last digit and the outer ++i steps past it; a '#' without a digit is copied as it is.
      if (modele[i] == '#' && i + 1 < modele.size() && std::isdigit(static_cast<unsigned char>(modele[i + 1]))) {
        ligne += '?';
        while (i + 1 < modele.size() && std::isdigit(static_cast<unsigned char>(modele[i + 1]))) ++i;
      } else {
        ligne += modele[i];
      }
    }
    // std::move is only a cast here: the string is taken when the pair is built, after both
    // arguments are evaluated, so CleTri reads the full line in either order.
    lignes.emplace_back(CleTri(ligne), std::move(ligne));
  }
  // Pairs compare by key, then by the line itself, so lines that differ only in case or accents
  // still get a fixed order.
  std::sort(lignes.begin(), lignes.end());
  std::vector<std::string> r;
  r.reserve(lignes.size());
  for (auto& l : lignes) r.push_back(std::move(l.second));
  return r;
}

// A window of its own because of Qt::Window, yet a child of the editor, which therefore destroys
// it if it is still open.
TListePhrases::TListePhrases(QWidget* editeur, uintptr_t cible, const QString& titre)
    : QWidget(editeur, Qt::Window), cible_(cible), liste_(new QListWidget(this)) {
  setWindowTitle(titre);
  liste_->setProperty("id", IdListe);
  liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(0, 0, 0, 0);
  disposition->addWidget(liste_);
  // At the editor's right edge, moved left while it passes the screen.
  const QRect e = editeur->frameGeometry();
  int x = e.x() + e.width();
  const QScreen* ecran = editeur->screen() ? editeur->screen() : QGuiApplication::primaryScreen();
  // With an editor ending at 1300 on a screen 1280 wide the limit is 1235: x goes to 1255, then
  // 1210. Without a screen the width is taken as 1024.
  const int largeurEcran = ecran ? ecran->geometry().width() : 1024;
  while (x > largeurEcran - 45) x -= 45;
  setGeometry(x, e.y() + 16, 200, 188);
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The row travels in the high word of lParam, and Traite shifts it back: row 3 is sent as
    // 196608.
    kvp::EnvoieMessage(cible_, kvp::WM_COMMAND, CommandeLignePhrase, intptr_t(liste_->row(item)) << 16);
  });
}

void TListePhrases::closeEvent(QCloseEvent* e) {
  // The list does not close itself: the editor must also clear its pointer, so the close is
  // refused and turned into a command. That command closes whichever of the three lists is open,
  // because BasculeListePhrases tests for an open list before it reads its arguments.
  e->ignore();
  kvp::PosteMessage(cible_, kvp::WM_COMMAND, CommandePhrasesCreation, 0);
}

TEditeurTexteFigure::TEditeurTexteFigure(QWidget* parent, QWidget* fenetreFigure, uintptr_t figure,
                                         std::string_view texte)
    : TFenetreEdition(parent, fenetreFigure, figure), modele_(partie_) {
  // The menu must be built first: the part commands are inserted at a fixed position among its
  // entries.
  ConstruitMenu();
  // The caller's text is at most 60000 bytes; a longer one (line ends
  // added) keeps its first 60000.
  if (!modele_.Charge(texte)) modele_.Charge(ed::NormaliseFinsDeLigne(texte).substr(0, ed::TailleMaxTexte));
  // The commands must be on the bar before their state is set, since EtatCommandesParties returns
  // at once without them.
  if (modele_.EnParties()) AjouteCommandesParties();
  EtatCommandesParties();
  FixeNomTexte(std::nullopt);
}

void TEditeurTexteFigure::ConstruitMenu() {
  kvp::AjouteSousMenu(menu_, TexteFichier, Popup(OptionsFichier));
  kvp::AjouteSousMenu(menu_, TexteEditer, Popup(OptionsEditer));
  kvp::AjouteSousMenu(menu_, TexteChercher, Popup(OptionsChercher));
  // Placed directly on the bar, without a popup. The literal is split because the c of "cuter" is
  // a hexadecimal digit and would join the escape.
  kvp::AjouteOption(menu_, "E&x\xE9" "cuter", CommandeExecuter);
  kvp::AjouteSousMenu(menu_, TexteAideBarre, Popup(OptionsAide));
  DessineBarre();
}

// Runs once per window: the flag is not cleared here, so the commands stay, greyed, when a shorter
// text is loaded later.
void TEditeurTexteFigure::AjouteCommandesParties() {
  if (commandesParties_) return;
  commandesParties_ = true;
  // The four commands take positions 4 to 7 in table order, ahead of the help menu that
  // ConstruitMenu added last.
  int position = PositionParties;
  for (const Option& o : OptionsParties) kvp::AjouteOption(menu_, o.texte, o.commande, position++);
  DessineBarre();
}

void TEditeurTexteFigure::EtatCommandesParties() {
  if (!commandesParties_) return;
  // GriseOption takes the opposite sense, hence the negation; a command that is not on the bar is
  // passed over.
  const auto grise = [this](uint16_t commande, bool actif) {
    if (const int p = Position(menu_, commande); p >= 0) kvp::GriseOption(menu_, p, !actif);
  };
  grise(CommandePartieSuivante, modele_.TexteApres());
  grise(CommandeDernierePartie, modele_.TexteApres());
  grise(CommandePartiePrecedente, modele_.TexteAvant());
  grise(CommandePremierePartie, modele_.TexteAvant());
  DessineBarre();
}

void TEditeurTexteFigure::FixeNomTexte(std::optional<std::string> nom) {
  nomTexte_ = std::move(nom);
  const std::string affiche = nomTexte_ ? *nomTexte_ : kv::ChaineRessource(6189);
  // Only the caption is cut: 37 bytes of the name after the three of " - ", 40 at most. nomTexte_
  // keeps the whole name.
  setWindowTitle(kvp::DepuisCp1252(" - " + affiche.substr(0, 37)));
}

void TEditeurTexteFigure::PlaceEditeur() { PlaceSelonTexte(70, 18, 48); }

// Gives 0 when the parent is missing or of another type, since dynamic_cast yields null in both
// cases.
uintptr_t TEditeurTexteFigure::Cadre() const {
  const auto* cadre = dynamic_cast<const TFenetrePrincipale*>(parentWidget());
  return cadre ? cadre->Poignee() : 0;
}

// Every refusal has been shown to the user when this returns false, so callers stop without
// another message.
bool TEditeurTexteFigure::Accepte(ed::Issue issue) {
  switch (issue) {
    case ed::Issue::Fait:
      return true;
    case ed::Issue::TexteTropLong:
      kv::BoiteMessageStyle(kv::ChaineRessource(6250), kv::ChaineRessource(6251), kvp::MB_ICONEXCLAMATION);
      return false;
    case ed::Issue::InsertionTropLongue:
      kv::BoiteMessageStyle(kv::ChaineRessource(6195), kv::ChaineRessource(6196), kvp::MB_ICONEXCLAMATION);
      return false;
  }
  return false;
}

// On false, texte keeps what it held before.
bool TEditeurTexteFigure::TexteComplet(std::string& texte) { return Accepte(modele_.TexteComplet(texte)); }

// Counts lines from 1 over the whole text, not the shown part, so another part may be shown and
// the part commands have to be refreshed.
void TEditeurTexteFigure::SelectionneLigne(int n) {
  Accepte(modele_.SelectionneLigne(n));
  EtatCommandesParties();
  editeur_->ensureCursorVisible();
}

void TEditeurTexteFigure::LanceRecherche() {
  // The model calls this when it needs an answer; whatever is neither Yes nor No, such as a
  // dismissed box, counts as Cancel.
  const auto demande = [] {
    const int r = kv::BoiteMessageStyle(kv::ChaineRessource(6188), kv::ChaineRessource(6187),
                                        kvp::MB_YESNOCANCEL | kvp::MB_ICONQUESTION);
    return r == kvp::IDYES ? ed::Reponse::Oui : r == kvp::IDNO ? ed::Reponse::Non : ed::Reponse::Annuler;
  };
  // A hit, a finished replace-all and a cancel need no message. The two refusals are passed to
  // Accepte as the matching Issue, so that their boxes are the same as for other commands.
  switch (modele_.LanceRecherche(donnees_, demande)) {
    case ed::IssueRecherche::PasTrouve:
      SignalePasTrouve();
      break;
    case ed::IssueRecherche::TexteTropLong:
      Accepte(ed::Issue::TexteTropLong);
      break;
    case ed::IssueRecherche::InsertionTropLongue:
      Accepte(ed::Issue::InsertionTropLongue);
      break;
    default:
      break;
  }
  EtatCommandesParties();
  editeur_->ensureCursorVisible();
}

// True means the text may be discarded. After Yes the answer is that of the save, so a cancelled
// file dialog keeps the text.
bool TEditeurTexteFigure::PeutEffacer() {
  if (!modele_.TexteModifie()) return true;
  const std::string question =
      nomTexte_ ? "\"" + *nomTexte_ + "\" " + kv::ChaineRessource(6191) : kv::ChaineRessource(6190);
  switch (kv::BoiteMessageStyle(question, kv::ChaineRessource(6192), kvp::MB_YESNOCANCEL | kvp::MB_ICONQUESTION)) {
    case kvp::IDYES:
      return Enregistre();
    case kvp::IDNO:
      return true;
    default:
      return false;
  }
}

void TEditeurTexteFigure::EffaceTexte() {
  if (!PeutEffacer()) return;
  modele_.Efface();
  texteNeuf_ = true;
  FixeNomTexte(std::nullopt);
  EtatCommandesParties();
}

void TEditeurTexteFigure::OuvreTexte(bool insertion) {
  // An insertion discards nothing unless it replaces a selection, and LitTexte asks about that
  // itself.
  if (!insertion && !PeutEffacer()) return;
  // Goes in as the file pattern and comes back as the chosen path.
  std::string chemin = insertion ? "*.pr2" : "*.kvf";
  if (!ChoisitFichier(this, ModeleCharger, chemin, insertion ? 255 : 242, Cadre())) return;
  if (!kv::FichierExiste(chemin)) {
    Erreur(6217, chemin, 6216);
    return;
  }
  // Set before reading, so it keeps this path even when LitTexte fails; the name in the caption
  // changes only after a successful opening.
  nomFichierTexte_ = chemin;
  if (!LitTexte(chemin, insertion)) return;
  if (insertion)
    modele_.FixeTexteModifie(true);
  else
    FixeNomTexte(chemin);
}

bool TEditeurTexteFigure::LitTexte(const std::string& chemin, bool insertion) {
  // The text is the file up to its first zero byte, as a figure file ends.
  std::ifstream fichier(kv::CheminFichier(chemin), std::ios::binary);
  if (!fichier) {
    Erreur(6227, chemin, 6216);
    return false;
  }
  std::string texte;
  char morceau[4096];
  bool trop = false;
  while (fichier) {
    fichier.read(morceau, sizeof morceau);
    // The last block is usually short: read then sets the fail state, but gcount still gives the
    // bytes that arrived, and the loop ends on the next test.
    const std::string_view lu(morceau, std::size_t(fichier.gcount()));
    const std::size_t zero = lu.find('\0');
    texte += lu.substr(0, zero);
    // Stops an oversized file early: at most 60000 bytes are held before a block, so texte never
    // passes 64096.
    if (texte.size() > ed::TailleMaxTexte) trop = true;
    if (zero != std::string_view::npos || trop) break;
  }
  // An ordinary end of file sets failbit too; only badbit tells of a read error.
  if (fichier.bad()) {
    Erreur(6227, chemin, 6216);
    return false;
  }
  // Normalising can lengthen the text, so the limit is tested again: 59990 bytes with 20 lone line
  // feeds become 60010.
  texte = ed::NormaliseFinsDeLigne(texte);
  if (trop || texte.size() > ed::TailleMaxTexte) {
    kv::BoiteMessageStyle(kv::ChaineRessource(6197), kv::ChaineRessource(6198), kvp::MB_ICONEXCLAMATION);
    return false;
  }
  if (!insertion) {
    // Cannot refuse: the text is already normalised and within the limit, so the result is not
    // tested.
    modele_.Charge(texte);
    texteNeuf_ = false;
    if (modele_.EnParties() && !modele_.EnPartiesAvant()) AjouteCommandesParties();
    EtatCommandesParties();
    return true;
  }
  QTextCursor c = editeur_->textCursor();
  if (c.hasSelection()) {
    const int r = kv::BoiteMessageStyle(kv::ChaineRessource(6193), kv::ChaineRessource(6194),
                                        kvp::MB_YESNO | kvp::MB_ICONQUESTION);
    // No keeps the selected text: the cursor collapses to its start and the insertion goes before
    // it. textCursor returns a copy, so the change takes effect only through setTextCursor.
    if (r == kvp::IDNO) {
      c.setPosition(c.selectionStart());
      editeur_->setTextCursor(c);
    }
  }
  return Accepte(modele_.Insere(texte));
}

// A text without changes counts as saved. Otherwise a path is asked for each time, even when the
// text has a name.
bool TEditeurTexteFigure::Enregistre() {
  if (!modele_.TexteModifie()) return true;
  return EnregistreSous(false);
}

bool TEditeurTexteFigure::EnregistreSous(bool selection) {
  std::string chemin = selection ? "*.pr2" : "*.kvf";
  for (;;) {
    if (!ChoisitFichier(this, ModeleEnregistrerSous, chemin, selection ? 254 : 247, Cadre())) return false;
    // Cleared on each round, or the answer given for one path would still count for the next.
    fichierExistant_ = false;
    // "essai." loses its dot and then gets the default extension: "essai.kvf".
    if (chemin.ends_with('.')) chemin.pop_back();
    if (ApresChemin(chemin).find('.') == std::string_view::npos) chemin += ".kvf";
    const std::string nom(ApresChemin(chemin));
    // The last four bytes, or the whole name when it is shorter, so that substr never starts
    // before the beginning.
    const std::string suffixe = kv::Majuscules(nom.substr(nom.size() >= 4 ? nom.size() - 4 : 0));
    if (!NomValide(nom) || (suffixe != ".KVF" && suffixe != ".PR2")) {
      Erreur(6133, nom, 6144);
      continue;
    }
    const int nature = NatureFichier(chemin);
    if (nature == 2) {
      Erreur(6136, chemin, 6144);
      continue;
    }
    // Nature 1 needs a Yes before writing, and any other answer returns to the dialog; nature 2
    // was refused above.
    if (nature == 1) {
      const int r = kv::BoiteMessageStyle(kv::RemplaceParametres(6135, kv::MasquePointsVirgules(chemin)), chemin,
                                          kvp::MB_YESNO | kvp::MB_ICONEXCLAMATION);
      if (r != kvp::IDYES) continue;
      fichierExistant_ = true;
    }
    nomFichierTexte_ = chemin;
    const int resultat = EcritTexte(chemin, selection);
    if (resultat == 0) {
      if (!selection) FixeNomTexte(nomTexte_);
      return true;
    }
    if (resultat < 0) return false;  // the parts could not be joined: a box said so
    // A failed write goes round the loop again after its box, so another place can be chosen.
    kv::BoiteMessageStyle(kv::ChaineRessource(resultat == 1 ? 6137 : resultat == 2 ? 6139 : 6201),
                          kv::ChaineRessource(6144), kvp::MB_ICONEXCLAMATION);
  }
}

// 0 written, 1 drive or write error, 2 no room, 3 no memory, -1 the parts
// could not be joined. The file is written aside and put in place at the
// end: a failed write leaves the old file whole.
int TEditeurTexteFigure::EcritTexte(const std::string& chemin, bool selection) {
  std::string donnees;
  if (selection) {
    // Selection offsets count a line break as two bytes, so the text must have CR LF ends before
    // it is cut. A selection lies within the shown part, so no gathering is needed.
    donnees = ed::NormaliseFinsDeLigne(partie_.Texte());
    const ed::Selection s = partie_.LitSelection();
    donnees = donnees.substr(s.debut, s.fin - s.debut);
    if (!donnees.ends_with("\r\n")) donnees += "\r\n";
  } else if (!TexteComplet(donnees)) {
    return -1;
  }
  namespace fs = std::filesystem;
  const fs::path cible = kv::CheminFichier(chemin);
  std::error_code erreur;
  // A bare file name has no parent path; the room is then measured in the current directory.
  const fs::space_info place = fs::space(cible.has_parent_path() ? cible.parent_path() : fs::path("."), erreur);
  if (erreur) return 1;
  std::uintmax_t libre = place.available;
  if (fichierExistant_) {
    const std::uintmax_t taille = fs::file_size(cible, erreur);
    if (!erreur) libre += taille;
  }
  if (libre < donnees.size()) return 2;
  QSaveFile fichier(QString::fromStdString(cible.string()));
  if (!fichier.open(QIODevice::WriteOnly)) return 1;
  // A short write counts as a failure, and cancelWriting keeps the partial data from replacing the
  // target.
  if (fichier.write(donnees.data(), qint64(donnees.size())) != qint64(donnees.size())) {
    fichier.cancelWriting();
    return 1;
  }
  if (!fichier.commit()) return 1;
  texteNeuf_ = false;
  // After saving a selection the rest of the text is still unsaved, so the modified mark stays.
  if (!selection) modele_.FixeTexteModifie(false);
  return 0;
}

void TEditeurTexteFigure::BasculeListePhrases(uint16_t commande, unsigned premier, unsigned dernier) {
  // Any open list is only closed, even when the command belongs to another list; a second choice
  // opens that one. deleteLater is needed because the command can come from the list's own event
  // handling, and the pointer is cleared at once so that no later command uses it.
  if (listePhrases_) {
    listePhrases_->deleteLater();
    listePhrases_ = nullptr;
    return;
  }
  std::string titre = TexteMenu(menu_, commande);
  // Removes the mnemonic mark: "Autres &phrases" gives the title "Autres phrases".
  if (const auto et = titre.find('&'); et != std::string::npos) titre.erase(et, 1);
  listePhrases_ = new TListePhrases(this, poignee_, kvp::DepuisCp1252(titre));
  for (const std::string& ligne : PhrasesModeles(premier, dernier))
    listePhrases_->Liste()->addItem(kvp::DepuisCp1252(ligne));
  listePhrases_->show();
}

void TEditeurTexteFigure::Imprime() {
  std::string texte;
  if (!TexteComplet(texte)) return;
  const QString titre = windowTitle().left(64);
  // Declared before the context, so destroyed after it: the context is given a plain pointer to
  // this printer.
  std::unique_ptr<QPrinter> imprimante;
  std::unique_ptr<kvp::ContexteImprimante> contexte;
  // With KV_BOITES set no dialog appears: the output goes to the PDF named by KV_IMPRESSION, or to
  // one named after the title.
  if (!qEnvironmentVariableIsEmpty("KV_BOITES")) {
    QString pdf = qEnvironmentVariable("KV_IMPRESSION");
    if (pdf.isEmpty()) pdf = titre.trimmed() + ".pdf";
    contexte = std::make_unique<kvp::ContexteImprimante>(pdf);
  } else {
    imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialogue(imprimante.get(), this);
    if (dialogue.exec() != QDialog::Accepted) return;
    contexte = std::make_unique<kvp::ContexteImprimante>(imprimante.get());
  }
  const int largeur = contexte->CapaciteAppareil(kvp::Capacite::LargeurPixels);
  const int hauteur = contexte->CapaciteAppareil(kvp::Capacite::HauteurPixels);
  if (largeur <= 0 || hauteur <= 0 || !contexte->DebutDocument(titre)) {
    contexte->Abandonne();
    kv::BoiteMessage("Probl\xE8me de Printer", "Erreur d'impression");
    return;
  }
  // 66 lines a page in a fixed face, the title at the head of each page.
  const int pas = hauteur / 72;
  kvp::DescriptionPolice d;
  d.hauteur = pas;
  d.nom = "Courier New";
  const uintptr_t police = kvp::CreePolice(d);
  const uintptr_t ancienne = contexte->Selectionne(police);
  const int marge = largeur / 12;
  std::size_t debut = 0;
  int page = 0;
  // The test on page gives an empty text one page, with its title.
  while (debut < texte.size() || page == 0) {
    contexte->DebutPage();
    ++page;
    contexte->EcritTexte(marge, pas * 2, kvp::VersCp1252(titre) + " - " + std::to_string(page));
    for (int ligne = 0; ligne < 66 && debut < texte.size(); ++ligne) {
      // A last line without a break makes find return npos, which min turns into the text's size.
      // debut then lands two past the end and stops both loops.
      const std::size_t fin = std::min(texte.find("\r\n", debut), texte.size());
      contexte->EcritTexte(marge, pas * (4 + ligne), std::string_view(texte).substr(debut, fin - debut));
      debut = fin + 2;
    }
    contexte->FinPage();
  }
  // The former font goes back in before the new one is destroyed, so the context never holds a
  // deleted font.
  contexte->Selectionne(ancienne);
  kvp::DetruitObjet(police);
  contexte->FinDocument();
}

intptr_t TEditeurTexteFigure::Traite(const kvp::Message& m) {
  if (m.numero != kvp::WM_COMMAND) return TFenetreEdition::Traite(m);
  // The move has already run when this is called, as its argument; the greying therefore reflects
  // the part now shown.
  const auto partie = [this](ed::Issue issue) {
    Accepte(issue);
    EtatCommandesParties();
    return 1;
  };
  switch (uint16_t(m.wParam)) {
    case CommandeNouveau:
      EffaceTexte();
      return 1;
    case CommandeOuvrir:
      OuvreTexte(false);
      return 1;
    case CommandeEnregistrer:
      Enregistre();
      return 1;
    case CommandeEnregistrerSous:
      EnregistreSous(false);
      return 1;
    case CommandeInserer:
      OuvreTexte(true);
      return 1;
    case CommandeEnregistrerSelection:
      // Tested before the file dialog opens, so EcritTexte is not asked to save an empty
      // selection.
      if (editeur_->textCursor().hasSelection())
        EnregistreSous(true);
      else
        kv::BoiteMessageStyle(kv::ChaineRessource(6199), kv::ChaineRessource(6200), kvp::MB_OK);
      return 1;
    case CommandeImprimerTexte:
      Imprime();
      return 1;
    case CommandeAideEdition:
      kvp::EnvoieMessage(figure_, kvp::WM_COMMAND, 224, intptr_t(CommandeEditeurTexte) << 16);
      return 1;
    case CommandePhrasesCreation:
      BasculeListePhrases(CommandePhrasesCreation, 2000, 2171);
      return 1;
    case CommandeAutresPhrases:
      BasculeListePhrases(CommandeAutresPhrases, 2172, 2221);
      return 1;
    case CommandeElementsPhrases:
      BasculeListePhrases(CommandeElementsPhrases, 2258, 2322);
      return 1;
    case CommandeLignePhrase:
      // The list may be gone by now, and item gives null for a row outside it. The unsigned shift
      // keeps a high row number from turning negative.
      if (listePhrases_)
        if (QListWidgetItem* item = listePhrases_->Liste()->item(int(uintptr_t(m.lParam) >> 16)))
          Accepte(modele_.Insere(kvp::VersCp1252(item->text()).substr(0, 255)));
      return 1;
    case CommandeExecuter:
      kvp::EnvoieMessage(figure_, MessageExecuteTexte, 0, 0);
      return 1;
    case CommandePartieSuivante:
      return partie(modele_.PartieSuivante());
    case CommandePartiePrecedente:
      return partie(modele_.PartiePrecedente());
    case CommandePremierePartie:
      return partie(modele_.PremierePartie());
    case CommandeDernierePartie:
      return partie(modele_.DernierePartie());
    case CommandeRemplacer:
      if (DemandeRecherche(ModeleRemplacer)) {
        // Must be set before LanceRecherche hands donnees_ to the model. If the first part cannot
        // be shown, the box appears and nothing is replaced.
        donnees_.estRemplacement = true;
        // A replacement covers the whole text: it starts from the first part.
        if (modele_.EnParties() && !Accepte(modele_.PremierePartie())) return 1;
        LanceRecherche();
      }
      return 1;
    default:
      return TFenetreEdition::Traite(m);
  }
}

}  // namespace kvprog
