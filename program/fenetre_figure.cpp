/*
 * Binds an engine figure to a widget with its own window handle and turns that handle's messages
 * into engine calls, menu and tool-bar updates in the frame, or actions on the editors, palette
 * and entry box. A window has no figure after construction: Installe must follow, which creates
 * one or takes over the one left by a window destroyed during a background switch. Activation
 * moves the window to the end of a shared list and lends its menu popups to the frame's bar, and
 * deactivation takes them back. Destruction closes the helper windows while the figure still
 * exists and gives up the handle last.
 */
#include "program/fenetre_figure.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QPrinter>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "platform/evenements.h"
#include "platform/texte.h"
#include "program/aide.h"
#include "program/cadre.h"
#include "program/impression.h"
#include "program/messages.h"
#include "program/outils_figure.h"
#include "program/routage.h"
#include "program/utilitaires.h"

namespace kvprog {

namespace {

// Pointers without ownership: Installe adds a window, Active reorders them and the destructor
// removes its own entry.
std::vector<TFenetreFigure*> fenetresFigures;

// What a window destroyed during a background switch hands to the next one.
struct FigureTransmise {
  // Owned by the record until ReprendFigure moves it into a window; a record replaced before that
  // has its figure destroyed.
  Figure* figure = nullptr;
  // Geometry of the old sub-window, left null when the widget had no parent.
  QRect place;
  std::string titre;
  // Every timer running on the window (the clock, each repetition): id and
  // period in ms.
  std::map<uintptr_t, int> minuteries;
  uint8_t affichageEnGros = 0;
};
// Holds one figure at a time, so each window of a switch must be destroyed and its successor
// installed before the next is destroyed.
std::optional<FigureTransmise> figureTransmise;
bool changementFond = false;

// Menu-bar position of a figure's menu.
constexpr int PositionMenuFigure = 1;

// "n°" and the number, in Windows-1252.
std::string Numero(unsigned n) { return "n\xB0" + std::to_string(n); }

// The last component of a path, "/" and "\\" both separating.
std::string_view DernierComposant(std::string_view chemin) {
  // "a/b\\c.kvf" gives "c.kvf" and a path ending in a separator gives an empty view. The result
  // points into the caller's characters and must not outlive them.
  const auto separateur = chemin.find_last_of("/\\");
  return separateur == std::string_view::npos ? chemin : chemin.substr(separateur + 1);
}

}  // namespace

const std::vector<TFenetreFigure*>& FenetresFigures() { return fenetresFigures; }

bool& ChangementFond() { return changementFond; }

bool FigureEnTransit() { return figureTransmise.has_value(); }

TFenetreFigure::TFenetreFigure(TFenetrePrincipale* cadre, std::string nom, bool noir)
    : cadre_(cadre), nomFigure_(std::move(nom)), noire_(noir), outils_(std::make_unique<OutilsFigure>()) {
  // Qt does not clear the background before a paint, so the paint has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports mouse moves only while a button is held, and the engine would
  // miss plain hovering.
  setMouseTracking(true);
  setMinimumSize(40, 30);
  setWindowTitle(kvp::DepuisCp1252(nomFigure_));
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  // Every drawing of the engine goes onto the window's surface: what it drew
  // is shown without painting the figure again.
  kvp::GardeSurface(poignee_, true);
  // A toggle has two items, one for each state. With thick lines, 165 is hidden and 3 shows from
  // the start, the same pair EtatBarreOutils applies for AffichageEnGros.
  outilsMasques_ = cadre_->TraitEpais() ? std::set<int>{2, 6, 7, 165} : std::set<int>{2, 3, 6, 7};
  // EtatBarreOutils rebuilds the hidden set from the figure but carries item 4 over, so this
  // choice lasts as long as the window.
  if (!cadre_->OptionPresente(102)) outilsMasques_.insert(4);
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationFilleCreee, 0);
}

TFenetreFigure::~TFenetreFigure() {
  // The window leaves the list before anything is torn down, so a walk through the list during the
  // steps below cannot meet it. A window whose Installe failed was never added, hence the test.
  const auto place = std::find(fenetresFigures.begin(), fenetresFigures.end(), this);
  if (place != fenetresFigures.end()) fenetresFigures.erase(place);
  FermeEditeurs();
  FermeBoiteSaisie();
  FermePalette();
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationFilleDetruite, 0);
  // Traite tests this pointer before calling the tools, so messages that still arrive after this
  // point skip them.
  outils_.reset();
  if (figure_ && changementFond)
    TransmetFigure();
  else if (figure_)
    DETRUITFIGUREKV(&figure_);
  // Detaching reads the menu and the frame but not figure_, so it still works once the figure is
  // destroyed or handed over.
  if (menuFigure_) DetacheMenuFigure();
  // Last, because the steps above may still use the handle: TransmetFigure reads and stops its
  // timers.
  kvp::DetruitFenetre(poignee_);
}

// Puts the figure aside instead of destroying it. The exchange leaves figure_ null, so ownership
// passes to the record.
void TFenetreFigure::TransmetFigure() {
  FigureTransmise t;
  figure_->ListeOuverte = 0;
  // The background is flipped once per hand-over, here and not in ReprendFigure, so the next
  // window finds the new colour already set.
  figure_->FondBlanc = !figure_->FondBlanc;
  t.figure = std::exchange(figure_, nullptr);
  t.affichageEnGros = t.figure->AffichageEnGros;
  if (QWidget* sous = parentWidget()) t.place = sous->geometry();
  t.titre = nomFigure_;
  // Timers belong to the handle about to be destroyed. They are copied first, then stopped, and
  // ReprendFigure starts them again with the same ids and periods on the new handle.
  t.minuteries = kvp::MinuteriesDe(poignee_);
  for (const auto& [id, periode] : t.minuteries) kvp::ArreteMinuterie(poignee_, id);
  // An older record nobody took: its figure goes.
  if (figureTransmise && figureTransmise->figure) DETRUITFIGUREKV(&figureTransmise->figure);
  figureTransmise = std::move(t);
}

// Returns false outside a switch or when no figure waits, and Installe then creates one.
bool TFenetreFigure::ReprendFigure() {
  if (!changementFond || !figureTransmise) return false;
  FigureTransmise t = std::move(*figureTransmise);
  // Emptied at once, so FigureEnTransit is false again and no second window can take the same
  // figure.
  figureTransmise.reset();
  figure_ = t.figure;
  // The figure still names the destroyed window's handle and must be pointed at this one before it
  // draws again.
  figure_->HandleFenetre = poignee_;
  figure_->AffichageEnGros = t.affichageEnGros;
  for (const auto& [id, periode] : t.minuteries) kvp::FixeMinuterie(poignee_, id, periode);
  nomFigure_ = std::move(t.titre);
  setWindowTitle(kvp::DepuisCp1252(nomFigure_));
  // Kept for PlacePrecedente; the window is not moved here.
  place_ = t.place;
  return true;
}

bool TFenetreFigure::Installe() {
  // A figure taken over keeps its title and settings: the naming, the new-figure text and the
  // InvalidesAutorises step below are for created figures.
  if (ReprendFigure()) {
    fenetresFigures.push_back(this);
    return true;
  }
  uint8_t nom[256];
  kv::VersChaineK(nom, nomFigure_);
  figure_ = CREEFIGUREKV(poignee_, nom);
  // The name is read back from the buffer given to the engine, so the tests below see what the
  // engine left there. An empty name means an untitled figure.
  nomFigure_ = std::string(kv::VueChaineK(nom));
  if (!figure_) return false;
  if (nomFigure_.empty())
    if (const std::string* texte = cadre_->TexteNouvelleFigure()) EXECUTETEXTEFIGURE(figure_, texte->c_str(), 1);
  PREVIENTFONDNOIR(0);
  fenetresFigures.push_back(this);
  if (nomFigure_.empty()) {
    FixeNomFigure(kv::RemplaceParametres(6228, Numero(cadre_->CompteurSansNom())));
  } else if (kv::Majuscules(DernierComposant(nomFigure_)) == "DEFAUT.KVF") {
    // The default file is treated as a template: "dir/Defaut.kvf" becomes "defaut n°3" when the
    // counter gives 3, and its path is dropped from the name.
    FixeNomFigure("defaut " + Numero(cadre_->CompteurDefautSuivant()));
  }
  if (!cadre_->CreerInvalides() && !figure_->InvalidesExplicite) figure_->InvalidesAutorises = 0;
  return true;
}

void TFenetreFigure::FixeNomFigure(std::string nom) {
  nomFigure_ = std::move(nom);
  const QString titre = kvp::DepuisCp1252(nomFigure_);
  setWindowTitle(titre);
  if (QMdiSubWindow* sous = SousFenetre()) sous->setWindowTitle(titre);
}

QPrinter& TFenetreFigure::Imprimante() {
  if (!imprimante_) imprimante_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *imprimante_;
}

// Null when the parent is not a sub-window, so callers test the result.
QMdiSubWindow* TFenetreFigure::SousFenetre() const { return dynamic_cast<QMdiSubWindow*>(parentWidget()); }

void TFenetreFigure::AttacheMenuFigure() {
  // The figure's menu goes into the frame's bar after its first popup; the
  // bar shows the figure's own popups, so that a check set in them shows.
  if (menuFigure_) DetacheMenuFigure();
  menuFigure_ = HMENUFIG(figure_);
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationMenuFigure, intptr_t(menuFigure_));
  if (menuFigure_) InsereMenu(cadre_->MenuCadre(), menuFigure_, PositionMenuFigure);
  ActiveMenu(cadre_->MenuCadre());
  EtatBarreOutils();
  // The bar's items the figure greys.
  kv::EnsembleObjets grises{};
  for (uint16_t c : cadre_->ItemsBarre())
    if (figure_->OptionsGrisees.Contient(c)) grises.Ajoute(c);
  // The address of a local set is passed, which works because the message is sent and handled
  // before this method returns. Posting it would leave a dangling pointer.
  kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationItemsGrises, intptr_t(&grises));
  if (figure_->RepetitionEnCours)
    kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationOutilOuvert, intptr_t(menuFigure_));
  cadre_->DessineBarreMenus();
}

void TFenetreFigure::EtatBarreOutils() {
  // Each toggle shows the button of its state: the pressed one while on.
  std::set<int> masques = {2, 3, 6, 7};
  if (outilsMasques_.count(4)) masques.insert(4);
  outilsGrises_.clear();
  // An item is greyed when the figure lacks the option altogether as well as when it has the
  // option greyed.
  for (int c : {124, 136, 133, 134, 165, 128, 127, 169, 139, 129, 130})
    if (!figure_->OptionsPresentes.Contient(c) || figure_->OptionsGrisees.Contient(c)) outilsGrises_.insert(c);
  if (figure_->OptionsGrisees.Contient(183))
    for (int c : {127, 136, 139}) outilsGrises_.insert(c);
  // For each state, the first item is hidden and the second shown while it is on. With ModeTrace
  // alone on, {2, 3, 6, 7} becomes {3, 6, 7, 129}.
  const std::pair<uint8_t, std::pair<int, int>> bascules[] = {{figure_->ModeTrace, {129, 2}},
                                                               {figure_->ModeTraceALaDemande, {130, 6}},
                                                               {figure_->AffichageEnGros, {165, 3}},
                                                               {figure_->ImageLimitee, {169, 7}}};
  for (const auto& [etat, boutons] : bascules)
    if (etat) {
      masques.insert(boutons.first);
      masques.erase(boutons.second);
    }
  outilsMasques_ = std::move(masques);
  cadre_->MetAJourBarre(outilsMasques_, outilsGrises_);
}

// A second call in a row finds no menu and just redraws the bar.
void TFenetreFigure::DetacheMenuFigure() {
  if (menuFigure_) {
    // The borrowed popups leave the bar; the figure's menu owns them.
    for (int n = kvp::NombreOptions(menuFigure_); n > 0; --n)
      kvp::SupprimeOption(cadre_->MenuCadre(), PositionMenuFigure);
    // Destroyed after its popups have left the bar; otherwise the bar would keep entries for
    // popups that no longer exist. Removal stays at one position because the following items move
    // down: three popups are three removals at position 1.
    kvp::DetruitMenu(menuFigure_);
    menuFigure_ = 0;
    kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, NotificationMenuFigure, 0);
  }
  cadre_->DessineBarreMenus();
}

void TFenetreFigure::AppliqueBarre() { cadre_->MetAJourBarre(outilsMasques_, outilsGrises_); }

void TFenetreFigure::ReconstruitMenuFigure() {
  DetacheMenuFigure();
  AttacheMenuFigure();
}

void TFenetreFigure::Active(bool active) {
  if (!figure_) return;
  if (active) {
    const auto place = std::find(fenetresFigures.begin(), fenetresFigures.end(), this);
    // Moves this window to the end and keeps the others in order: activating A in [A, B, C] gives
    // [B, C, A].
    if (place != fenetresFigures.end()) std::rotate(place, place + 1, fenetresFigures.end());
    AttacheMenuFigure();
  } else {
    DetacheMenuFigure();
    // Posted, so the palette, entry box and comment editor close in a later message and not in the
    // middle of the activation change.
    kvp::PosteMessage(poignee_, MessageDesactivation, 0, 0);
  }
}

intptr_t TFenetreFigure::Traite(const kvp::Message& m) {
  // The tools see every message first once figure and tools exist. When they return true the
  // message is used up and their result is the answer.
  if (intptr_t resultat = 0; figure_ && outils_ && TraiteOutils(*this, m, resultat)) return resultat;
  switch (m.numero) {
    case kvp::WM_PAINT:
      RepeintParMoteur(figure_, poignee_);
      return 0;
    case kvp::WM_SIZE:
      MessageAuMoteur(figure_, m);
      return 0;
    case kvp::WM_LBUTTONDOWN:
      setFocus();
      // The palette takes the click before the entry box, and the engine gets it when neither is
      // open.
      if (fenetreStyle_) {
        ClicStyle(m);
        return 0;
      }
      if (boiteSaisie_) {
        ClicSaisie(m);
        return 0;
      }
      return MessageAuMoteur(figure_, m);
    case kvp::WM_RBUTTONDOWN:
      setFocus();
      return MessageAuMoteur(figure_, m);
    case kvp::WM_KEYDOWN:
    case kvp::WM_KEYUP:
    case kvp::WM_CHAR:
    case kvp::WM_MOUSEMOVE:
    case kvp::WM_LBUTTONUP:
    case kvp::WM_RBUTTONUP:
    case kvp::WM_TIMER:
      return MessageAuMoteur(figure_, m);
    case kvp::WM_MDIACTIVATE:
      // A non-zero wParam means this window becomes active, zero that it loses activation.
      Active(m.wParam != 0);
      return 0;
    case kvp::WM_SYSCOMMAND:
      if (m.wParam == kvp::SC_CLOSE && cadre_->MonoFenetre()) {
        // The frame destroys the only window once it may close.
        if (PeutFermerFigure()) kvp::PosteMessage(cadre_->Poignee(), MessageFermeFille, 0, 0);
      } else if (m.wParam == kvp::SC_CLOSE) {
        // The close question is not asked here: close() leads to SousFenetreFigure::closeEvent,
        // which asks it. Asking in both places would show it twice.
        if (QMdiSubWindow* sous = SousFenetre()) sous->close();
      } else if (m.wParam == kvp::SC_NEXTWINDOW) {
        if (QMdiSubWindow* sous = SousFenetre(); sous && sous->mdiArea()) sous->mdiArea()->activateNextSubWindow();
      }
      return 0;
    case MessageNotification:
      return kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, m.wParam, intptr_t(menuFigure_));
    case MessageRepetitions: {
      // The two repetition states become the codes for an open and a closed tool; other values
      // pass through unchanged. lParam is replaced by this window's menu.
      const uintptr_t code = m.wParam == RepetitionsEnCours    ? NotificationOutilOuvert
                             : m.wParam == RepetitionsArretees ? NotificationOutilFerme
                                                               : m.wParam;
      return kvp::EnvoieMessage(cadre_->Poignee(), MessageNotification, code, intptr_t(menuFigure_));
    }
    case MessageMenuFigure:
      DetacheMenuFigure();
      AttacheMenuFigure();
      return 0;
    case MessageExecuteTexte:
      ExecuteTexte();
      return 0;
    case MessageCommentaire:
      ActualiseCommentaire();
      return 0;
    case MessageAppliqueStyle:
      AppliqueStyle(m);
      return 0;
    case MessageBoiteSaisie:
      MessageSaisie(m.lParam);
      return 0;
    case MessageRappelsUtiles:
      RappelsUtilesSaisie(m);
      return 0;
    case MessageDesactivation:
      // Another figure window is active: the palette, the entry box and the
      // comment editor go, without a question.
      FermePalette();
      FermeBoiteSaisie();
      // The call is a toggle, so without the test it would open the editor when none is open.
      if (editeurCommentaire_) BasculeEditeurCommentaire();
      return 0;
    case kvp::WM_COMMAND:
      // The command is the low 16 bits of wParam: 0x100AB is command 171.
      switch (uint16_t(m.wParam)) {
        case 24333:
          return EnregistreFigure();
        case 24334:
          return EnregistreFigureSous();
        case 210:
          DemandeImpression(this);
          return 0;
        case 211:
          ConfigureImprimante(this);
          return 0;
        case 171:
          COPIEFIGURE(figure_, 0);
          return 0;
        case 172:
          OuvreBoiteSaisie(172);
          return 0;
        case 166:
          BasculeEditeurTexte();
          return 0;
        case 168:
          BasculeEditeurCommentaire();
          return 0;
        case 136:
          CommandePalette(m.lParam);
          return 0;
        case 224:
          // While EspionActif is set, the help request is recorded in the figure before the help
          // opens.
          if (figure_->EspionActif) {
            uint8_t phrase[256];
            kv::VersChaineK(phrase, "\r\n" + kv::ChaineRessource(6070));
            SAUVEACTION(figure_, phrase);
          }
          // The help number is the high word of the low 32 bits: lParam 0x00050003 asks for 5.
          MontreAide(uint16_t(uintptr_t(m.lParam) >> 16));
          return 0;
        default:
          // Dialog commands open the entry box; what remains goes to the engine.
          if (CommandeBoiteSaisie(uint16_t(m.wParam))) {
            OuvreBoiteSaisie(uint16_t(m.wParam));
            return 0;
          }
          return MessageAuMoteur(figure_, m);
      }
    default:
      return 0;
  }
}

bool TFenetreFigure::event(QEvent* e) {
  // An event turned into a message for the handle stops here, and the others get Qt's normal
  // handling.
  if (kvp::TraduitEvenement(poignee_, this, e)) return true;
  return QWidget::event(e);
}

// Closing deletes the sub-window and, as its child, the figure window, whose destructor then
// releases the figure.
SousFenetreFigure::SousFenetreFigure() { setAttribute(Qt::WA_DeleteOnClose); }

void SousFenetreFigure::closeEvent(QCloseEvent* e) {
  auto* fenetre = dynamic_cast<TFenetreFigure*>(widget());
  // A refusal must ignore the event, or Qt would go on to close the window. A sub-window without a
  // figure window closes unasked.
  if (fenetre && !fenetre->PeutFermerFigure()) {
    e->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(e);
}

}  // namespace kvprog
