/*
 * Runs the figure window's toggles, object lists and small tool windows. TraiteOutils is the way
 * in: it packs the window, its figure and its tools into a Contexte and routes by message number,
 * WM_COMMAND going on to Commande by command code. The state is spread over the figure's flags,
 * the menu's check marks and the window's sets of masked and greyed tools, which the handlers
 * bring into line. A command marked with MarqueMoteur reports a state already changed, so the
 * toggles then only show it; unmarked, they change it themselves or pass the message to the
 * engine. A false result leaves the message to the window's other handling.
 */
#include "program/outils_figure.h"

#include <array>

#include "common/chaines.h"
#include "common/reel_texte.h"
#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "platform/boites.h"
#include "platform/bureau.h"
#include "platform/evenements.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"
#include "program/historique.h"
#include "program/info_objet.h"
#include "program/messages.h"
#include "program/plus_moins.h"
#include "program/utilitaires.h"

namespace kvprog {

namespace {

constexpr uintptr_t MinuterieHorloge = 271;
// The first four travel in the low word of lParam, AbandonHistorique in wParam beside FermeOutil.
constexpr uintptr_t FermeOutil = 1013, OuvreOutil = 1014, TransmetCaractere = 1015, TransmetMessage = 1016;
constexpr uintptr_t AbandonHistorique = 1018;

// The tool-bar commands, in the bar's order.
constexpr std::array<int, 11> CommandesBarre = {124, 136, 133, 134, 165, 128, 127, 169, 139, 129, 130};

struct ListeCategorie {
  uint16_t commande, typeArgument, mode;
  uint8_t boutons;
};
constexpr uint8_t OkAideAnnuler = BoutonOk | BoutonAide | BoutonAnnuler;
// Rows are found by command, so their order is free. Commands 154 and 158 share the argument 77,
// but 154 selects by range and offers Copy in place of Ok.
constexpr ListeCategorie ListesCategories[] = {
    {123, 71, SelectionUneParmiPlusieurs, OkAideAnnuler},
    {131, 18, SelectionMultiple, OkAideAnnuler},
    {140, 19, SelectionMultiple, OkAideAnnuler},
    {144, 99, SelectionMultiple, OkAideAnnuler},
    {145, 98, SelectionMultiple, OkAideAnnuler},
    {146, 74, SelectionMultiple, OkAideAnnuler},
    {154, 77, SelectionEtendue, BoutonAide | BoutonAnnuler | BoutonCopier},
    {155, 76, SelectionMultiple, OkAideAnnuler},
    {156, 75, SelectionMultiple, OkAideAnnuler},
    {157, 78, SelectionMultiple, OkAideAnnuler},
    {158, 77, SelectionMultiple, OkAideAnnuler},
    {159, 73, SelectionMultiple, OkAideAnnuler},
    {164, 93, SelectionMultiple, OkAideAnnuler},
};

// Null tells Commande that the command opens no category list; a found row lies in the constant
// table and stays valid.
const ListeCategorie* CategorieDe(uint16_t commande) {
  for (const ListeCategorie& c : ListesCategories)
    if (c.commande == commande) return &c;
  return nullptr;
}

// An lParam of 0x0DC20000 is marked; the narrowing to 16 bits ignores whatever lies above bit 31.
bool MarqueParMoteur(const kvp::Message& m) { return uint16_t(uintptr_t(m.lParam) >> 16) == MarqueMoteur; }

// The window's context for the toggles and lists.
struct Contexte {
  // Owns nothing: TraiteOutils builds one for the message at hand, and it must not outlive the
  // window or the figure.
  TFenetreFigure& fenetre;
  Figure* figure;
  OutilsFigure& outils;

  kvp::Menu Menu() const { return fenetre.MenuFigure(); }
  OrigineListe Origine() const {
    return {fenetre.Cadre(), &fenetre, fenetre.Poignee(), kvp::VersCp1252(fenetre.windowTitle())};
  }
  bool AuMoteur(const kvp::Message& m) const {
    MessageKV k{fenetre.Poignee(), m.numero, m.wParam, m.lParam, 0};
    return TRAITEMESSAGEKV(figure, &k) != 0;
  }
  // Without a figure menu there is no check mark to set, and the toggle goes on with its other
  // effects.
  void Coche(unsigned commande, bool cochee) const {
    if (!Menu()) return;
    if (cochee)
      kv::CocheOption(Menu(), commande);
    else
      kv::DecocheOption(Menu(), commande);
  }
  // Writes only while EspionActif is set; the leading line end puts the text on a line of its own.
  void Journal(unsigned texte) const {
    if (!figure->EspionActif) return;
    uint8_t phrase[256];
    kv::VersChaineK(phrase, "\r\n" + kv::ChaineRessource(texte));
    SAUVEACTION(figure, phrase);
  }
  void MetAJourBarre() const { fenetre.AppliqueBarre(); }
  void Notifie(uintptr_t code, intptr_t lParam) const {
    kvp::EnvoieMessage(fenetre.Cadre()->Poignee(), MessageNotification, code, lParam);
  }
};

// Toggles 165 and 169: the first bitmap while on, the second while off.
void BitmapBascule(const Contexte& c, int commande, bool nouvelEtat) {
  // Each toggle has a partner, 3 for 165 and 7 for 169, and the set of masked tools ends up with
  // one of the two: turning 165 on takes 3 out and puts 165 in.
  const int second = commande == 165 ? 3 : 7;
  if (nouvelEtat) {
    c.fenetre.OutilsMasques().erase(second);
    c.fenetre.OutilsMasques().insert(commande);
  } else {
    c.fenetre.OutilsMasques().erase(commande);
    c.fenetre.OutilsMasques().insert(second);
  }
  c.MetAJourBarre();
}

void ModeTrace(const Contexte& c, const kvp::Message& m) {
  const int commande = int(m.wParam);
  const bool moteur = MarqueParMoteur(m);
  const bool etat = commande == 129 ? c.figure->ModeTrace : c.figure->ModeTraceALaDemande;
  // A marked message arrives after the flag has changed, so the flag is the new state. From the
  // user the flag is still the old one: if it is off, the display is set to on here and the engine
  // gets the message at the end.
  const bool nouvelEtat = moteur ? etat : !etat;
  const bool vide = c.figure->SelectionTraces.EstVide();
  const int bitmap = commande == 129 ? 2 : 6;
  if (!vide) {
    auto& masques = c.fenetre.OutilsMasques();
    auto& grises = c.fenetre.OutilsGrises();
    if (nouvelEtat) {
      masques.erase(bitmap);
      masques.insert(commande);
      // While one trace mode runs, the other mode and these tools are greyed.
      for (int g : {127, commande == 129 ? 130 : 129, 133, 134, 136, 139}) grises.insert(g);
      if (commande == 129) kv::GriseOption(c.fenetre.Cadre()->MenuCadre(), 226);
    } else {
      ActiveMenu(c.fenetre.Cadre()->MenuCadre());
      masques.erase(commande);
      masques.insert(bitmap);
      // Leaving the mode rebuilds the set from nothing, so that a command the figure does not
      // offer stays grey: with 133 missing from OptionsPresentes, 133 is put back in.
      grises.clear();
      for (int g : CommandesBarre)
        if (!c.figure->OptionsPresentes.Contient(g)) grises.insert(g);
    }
    c.MetAJourBarre();
  }
  // A trace mode needs selected objects. With none, the user gets a message and neither the bar,
  // the menu nor the engine is touched.
  if (vide) {
    BoiteMessageNum(6122, commande == 129 ? 6123 : 6124, kvp::MB_ICONEXCLAMATION);
    return;
  }
  if (kvp::Menu menu = c.Menu()) {
    // The 0 stands for the other trace mode, known only at run time: 130 when the command is 129.
    constexpr int Grises[] = {180, 183, 131, 0, 133, 135, 154, 166, 168, 141, 170, 134};
    const int autre = commande == 129 ? 130 : 129;
    if (nouvelEtat) {
      // This set must name the same items as Grises: it goes to the frame with the notification,
      // while Grises drives the menu itself.
      c.figure->OptionsGrisees.Vide();
      for (int g : {autre, 131, 133, 134, 135, 141, 154, 166, 168, 170, 180, 183}) c.figure->OptionsGrisees.Ajoute(g);
      kv::CocheOption(menu, unsigned(commande));
    } else {
      kv::DecocheOption(menu, unsigned(commande));
      c.figure->OptionsGrisees.Vide();
    }
    for (int g : Grises) {
      const unsigned item = unsigned(g ? g : autre);
      if (nouvelEtat)
        kv::GriseOption(menu, item);
      else
        kv::ActiveOption(menu, item);
    }
    c.fenetre.Cadre()->DessineBarreMenus();
    c.Notifie(NotificationItemsGrises, intptr_t(c.figure->OptionsGrisees.octets));
  }
  // A marked message is not handed back to the engine, which already holds that state.
  if (!moteur) c.AuMoteur(m);
}

void ListeDeCategorie(const Contexte& c, const kvp::Message& m, const ListeCategorie& l) {
  // Noted before the call, which may open the list: the preselection below is for a list this
  // message has just opened, and must not disturb the user's choice on later reports.
  const bool ouverte = c.outils.ListeSelection;
  // Command 131 cannot open its list during a trace mode, but a list already open still gets its
  // reports.
  if (l.commande == 131 && !ouverte && (c.figure->ModeTrace || c.figure->ModeTraceALaDemande)) return;
  OuvreListeCategorie(c.figure, c.outils.ListeSelection, c.Origine(), m, l.commande, l.typeArgument, l.mode,
                      l.boutons);
  if (!ouverte && c.outils.ListeSelection) {
    TListeAvecBoutons* liste = c.outils.ListeSelection;
    if (l.commande == 123 && c.figure->ObjetPilote) liste->SelectionneElement(c.figure->ObjetPilote);
    if (l.commande == 131)
      for (int i = 9; i <= c.figure->NombreObjets; ++i)
        if (c.figure->SelectionTraces.Contient(i)) liste->SelectionneElement(uint16_t(i));
  }
  if (l.commande == 164) REDESSINEBRUTAL(c.figure);
}

void OptionsDuMenu(const Contexte& c, const kvp::Message& m) {
  // The first command opens the list; later ones are its reports, with the code in the high word
  // of lParam. Codes other than Ok and Annuler leave it open.
  if (!c.outils.ListeOptions) {
    c.Notifie(NotificationOutilOuvert, intptr_t(c.Menu()));
    const std::string titre = kv::RemplaceParametres(6142, kvp::VersCp1252(c.fenetre.windowTitle()));
    OuvreListeCommandes(c.outils.ListeOptions, c.Origine(), titre, c.figure->OptionsPresentes);
  } else {
    const uint16_t code = uint16_t(uintptr_t(m.lParam) >> 16);
    if (code != RapportOk && code != RapportAnnuler) return;
    if (code == RapportOk) {
      METAUFRIGO(c.figure, c.figure);
      c.figure->Modifiee = 1;
      const kv::EnsembleObjets choisies = c.outils.ListeOptions->ClesChoisies();
      // A chosen key changes sides: with 124 and 133 present and 133 and 136 chosen, 124 and 136
      // remain. The choice was read before FermeListe takes the list away.
      for (int k = 0; k <= 255; ++k) {
        if (!choisies.Contient(k)) continue;
        if (c.figure->OptionsPresentes.Contient(k))
          c.figure->OptionsPresentes.Retire(k);
        else
          c.figure->OptionsPresentes.Ajoute(k);
      }
    }
    FermeListe(c.outils.ListeOptions);
    c.Notifie(NotificationOutilFerme, intptr_t(c.Menu()));
  }
  c.fenetre.ReconstruitMenuFigure();
}

// The protection state the information window shows; later tests win.
int EtatProtection(const Figure& f, int i) {
  // A phrase ending in " (*)" gives 2, which protection turns into 4; protection alone gives 3.
  // Each of the last three tests overwrites what came before, so a protected object with forbidden
  // access shows 1, unless 5 or 6 follows.
  int etat = 0;
  uint8_t phrase[256];
  PHRASEOBJET(phrase, const_cast<Figure*>(&f), uint8_t(i));
  if (kv::VueChaineK(phrase).ends_with(" (*)")) etat = 2;
  if (kv::EstProtege(f, i)) etat = etat == 2 ? 4 : 3;
  if (kv::EstAccesInterdit(f, i)) etat = 1;
  if (kv::EstProtegeRappelLimite(f, i)) etat = 5;
  if (kv::EstProtegeSaufRedefinition(f, i)) etat = 6;
  return etat;
}

// ModeClic is set before the engine looks for the object under the click; if it finds none, no
// window opens.
void OuvreInfo(const Contexte& c, const kvp::Message& m) {
  c.figure->ModeClic = 3;
  MessageKV k{c.fenetre.Poignee(), m.numero, m.wParam, m.lParam, 0};
  uint8_t objet = 0;
  if (!OBJETCLIQUE(c.figure, &k, &objet)) return;
  uint8_t phrase[256];
  PHRASEOBJETSANSATTRIBUTS(phrase, c.figure, objet);
  // The window is placed in screen coordinates, by the client's top and right edge: a client at
  // (200, 150) and 600 wide gives 150 and 800.
  const QPoint coin = c.fenetre.mapToGlobal(QPoint(0, 0));
  // The client's top is the bottom of the window's caption.
  const int haut = coin.y();
  c.outils.FenetreInfo = new TFenetreInfoObjet(c.fenetre.Cadre(), c.fenetre.Poignee(), haut,
                                               coin.x() + c.fenetre.width(), std::string(kv::VueChaineK(phrase)),
                                               EtatProtection(*c.figure, objet));
}

// The value the key-driving window shows: the piloted object's last slot.
std::string ValeurPilotee(const Figure& f) {
  // Needs a piloted object with at least one value, since NombreValeurs serves as the slot's
  // index; PlusMoins checks both before calling.
  const int i = f.ObjetPilote;
  const kv::DescripteurObjet& o = f.Objets[i];
  return kv::ReelEnTexte(kv::LitValeur(f, i, o.NombreValeurs));
}

void PlusMoins(const Contexte& c, const kvp::Message& m) {
  switch (uintptr_t(m.lParam) & 0xFFFF) {
    case FermeOutil:
      // The QPointer clears itself on deletion, so a second close deletes null and does nothing.
      delete c.outils.FenetrePlusMoins.data();
      break;
    case OuvreOutil: {
      // Posted by the engine: the piloted object may be gone since.
      const int i = c.figure->ObjetPilote;
      // The bounds are tested first, so that Objets is not read with an index out of range.
      if (i == 0 || i > c.figure->NombreObjets || c.figure->Objets[i].NombreValeurs == 0) return;
      if (c.outils.FenetrePlusMoins) {
        c.outils.FenetrePlusMoins->MetAJourValeur(ValeurPilotee(*c.figure));
      } else {
        auto* f = new TFenetrePlusMoins(&c.fenetre, c.fenetre.Poignee(), 10, 10, ValeurPilotee(*c.figure));
        c.outils.FenetrePlusMoins = f;
        f->setFocus();
      }
      break;
    }
    case TransmetCaractere:
      c.AuMoteur({m.fenetre, kvp::WM_CHAR, m.wParam, 0});
      break;
    case TransmetMessage:
      // The message number rides in the high word: an lParam of 0x010003F8 has 1016 in its low
      // word and passes 0x0100, WM_KEYDOWN, to the engine.
      c.AuMoteur({m.fenetre, uint32_t(uintptr_t(m.lParam) >> 16), m.wParam, 0});
      break;
    default:
      break;
  }
}

// The same code, OuvreOutil, opens the window at first and then advances it one step each time.
void Historique(const Contexte& c, const kvp::Message& m) {
  switch (uintptr_t(m.lParam) & 0xFFFF) {
    case OuvreOutil: {
      uint8_t phrase[256] = {};
      uint8_t dernier = 0;
      if (TFenetreHistorique* h = c.outils.FenetreHistorique) {
        // Past the last step there is nothing to advance to: the window
        // closes as on 1013.
        if (h->EstDernier()) {
          // With wParam 0 this closes without calling ABANDONNEHISTORIQUE.
          Historique(c, {m.fenetre, m.numero, 0, FermeOutil});
          return;
        }
        AVANCEHISTORIQUE(c.figure, phrase, &dernier);
        h->MetAJourHistorique(std::string(kv::VueChaineK(phrase)), dernier != 0);
      } else if (INITHISTORIQUE(c.figure, phrase, &dernier)) {
        const int gauche = c.fenetre.mapToGlobal(QPoint(0, 0)).x();
        c.outils.FenetreHistorique = new TFenetreHistorique(c.fenetre.Cadre(), c.fenetre.Poignee(), gauche,
                                                            std::string(kv::VueChaineK(phrase)), dernier != 0);
        // Sent only when a window was really opened, as the closing notification is only sent when
        // one was there.
        c.Notifie(NotificationOutilOuvert, intptr_t(c.Menu()));
      }
      break;
    }
    case FermeOutil:
      if (!c.outils.FenetreHistorique) return;
      if (m.wParam == AbandonHistorique) ABANDONNEHISTORIQUE(c.figure);
      delete c.outils.FenetreHistorique.data();
      c.Notifie(NotificationOutilFerme, intptr_t(c.Menu()));
      break;
    default:
      break;
  }
}

bool Commande(const Contexte& c, const kvp::Message& m) {
  const auto commande = uint16_t(m.wParam);
  const bool moteur = MarqueParMoteur(m);
  Figure* f = c.figure;
  // The table comes first, so its commands never reach the switch.
  if (const ListeCategorie* l = CategorieDe(commande)) {
    ListeDeCategorie(c, m, *l);
    return true;
  }
  switch (commande) {
    case 124:
      BasculeRappelObjets(f, c.outils.ListeTextes, c.Origine());
      c.Journal(6071);
      return true;
    case 125:
      OuvreListeTexte(f, c.outils.ListeTextes, c.Origine());
      c.Journal(6069);
      return true;
    case 126:
      // The engine must handle the message before the check mark is set, since the mark is read
      // from the flag the engine keeps.
      if (!moteur) c.AuMoteur(m);
      c.Coche(126, f->NomsPointsAffiches);
      return true;
    case 127:
      // Sends the current command again with lParam 0, hence unmarked; with no current command it
      // does nothing.
      if (f->CommandeEnCours) kvp::EnvoieMessage(c.fenetre.Poignee(), kvp::WM_COMMAND, f->CommandeEnCours, 0);
      return true;
    case 128:
      if (!moteur) c.AuMoteur(m);
      c.Coche(128, kv::EstDessine(f->Objets[4].Style));
      return true;
    case 129:
    case 130:
      ModeTrace(c, m);
      return true;
    case 141:
    case 170:
      if (!moteur) c.AuMoteur(m);
      c.fenetre.ReconstruitMenuFigure();
      return true;
    case 142:
      kvp::EnvoieMessage(c.fenetre.Poignee(), MessageHistorique, 0, OuvreOutil);
      return true;
    case 147:
      // The clock is run here and not by the engine: the timer follows the old flag, which is
      // flipped only afterwards. A marked message moves just the check mark.
      if (!moteur) {
        if (f->HorlogeActive)
          kvp::ArreteMinuterie(c.fenetre.Poignee(), MinuterieHorloge);
        else
          kvp::FixeMinuterie(c.fenetre.Poignee(), MinuterieHorloge, f->PeriodeHorloge);
        f->HorlogeActive = !f->HorlogeActive;
      }
      c.Coche(147, f->HorlogeActive);
      return true;
    case 160:
      if (!moteur) f->ImportationActive = !f->ImportationActive;
      c.Coche(160, f->ImportationActive);
      return true;
    case 162:
      OptionsDuMenu(c, m);
      return true;
    case 163:
      // With a piloted object the command is left to the window; 163 is also one of the entry
      // box's commands.
      if (f->ObjetPilote != 0) return false;
      BoiteMessageNum(6125, 6126, kvp::MB_ICONEXCLAMATION);
      return true;
    case 165:
    case 169: {
      // The bitmap uses the state foreseen before the engine is called, the check mark the flag as
      // it stands afterwards.
      const bool etat = commande == 165 ? f->AffichageEnGros : f->ImageLimitee;
      BitmapBascule(c, commande, moteur ? etat : !etat);
      if (!moteur) c.AuMoteur(m);
      c.Coche(commande, commande == 165 ? f->AffichageEnGros : f->ImageLimitee);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

// A window already gone has left its QPointer null, and deleting null is harmless.
OutilsFigure::~OutilsFigure() {
  FermeListe(ListeTextes);
  FermeListe(ListeSelection);
  FermeListe(ListeOptions);
  delete FenetreInfo.data();
  delete FenetrePlusMoins.data();
  delete FenetreHistorique.data();
}

void FermeOutilsDesactivation(TFenetreFigure& fenetre) {
  // The text list and the information, history and key-driving windows stay open.
  OutilsFigure& o = fenetre.Outils();
  FermeListe(o.ListeSelection);
  FermeListe(o.ListeOptions);
}

bool TraiteOutils(TFenetreFigure& fenetre, const kvp::Message& m, intptr_t& resultat) {
  const Contexte c{fenetre, fenetre.FigureFenetre(), fenetre.Outils()};
  resultat = 0;
  switch (m.numero) {
    case kvp::WM_COMMAND:
      return Commande(c, m);
    case kvp::WM_LBUTTONDOWN:
      // A Ctrl-click (the left button and Ctrl alone) asks for the object's
      // information.
      if (m.wParam != (kvp::MK_LBUTTON | kvp::MK_CONTROL)) return false;
      fenetre.setFocus();
      // While an information window is open the click is still taken, but opens no second one.
      if (!c.outils.FenetreInfo) OuvreInfo(c, m);
      return true;
    case MessageInfoFermee:
      delete c.outils.FenetreInfo.data();
      return true;
    case MessagePlusMoins:
      PlusMoins(c, m);
      return true;
    case MessageHistorique:
      Historique(c, m);
      return true;
    case MessageMouvement:
      // Only refreshes the values in the list; false lets the window handle the movement as well.
      ActualiseValeursListe(c.figure, c.outils.ListeTextes);
      return false;
    case MessageDesactivation:
      FermeOutilsDesactivation(fenetre);
      return false;
    default:
      return false;
  }
}

}  // namespace kvprog
