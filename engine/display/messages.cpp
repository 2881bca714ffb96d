/*
 * Turns the messages of a figure's window into engine calls and offers C entry points that check
 * the figure before passing work on. A message is sorted by number: keys and mouse go to their
 * handlers, a command runs through a numbered switch, and a timer tick either repeats a command or
 * refreshes the time of day held in the figure. A command first decodes its object set, then
 * executes, and is journalled only if it succeeded while EspionActif is set. Shift and Ctrl states
 * are shared by all messages and updated before each one is sorted.
 */
#include "display/messages.h"

#include <cmath>
#include <string>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/calcul/recalcul.h"
#include "core/figure/acces.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/reservoirs.h"
#include "core/vue/services_dessin.h"
#include "display/cadrage.h"
#include "display/clavier.h"
#include "display/etiquettes.h"
#include "display/pilotage.h"
#include "display/repeint.h"
#include "display/services_affichage.h"
#include "display/souris.h"
#include "language/commandes.h"
#include "language/frigo.h"
#include "platform/fenetres.h"
#include "platform/horloge.h"

namespace kv {

namespace {

// Index of the object whose first value receives the time of day at a clock tick.
inline constexpr int ObjetHorloge = 8;

// The set lParam points to, limited to the figure's objects; nil is empty.
EnsembleObjets EnsembleDuMessage(const Figure& f, intptr_t lParam) {
  EnsembleObjets e = EnsembleObjets::VideE();
  if (lParam == 0) return e;
  const auto* source = reinterpret_cast<const EnsembleObjets*>(lParam);
  // Copying member by member up to NombreObjets drops larger indices, so the commands can use
  // members to index f.Objets directly.
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (source->Contient(i)) e.Ajoute(i);
  return e;
}

// Returns 0 for an empty set; object indices start at 1, so 0 can stand for no object.
int PlusPetit(const EnsembleObjets& e) {
  for (int i = 1; i <= 255; ++i)
    if (e.Contient(i)) return i;
  return 0;
}

// Must run before the change it covers, so that the frigo receives the state preceding it.
void Instantane(Figure& f) {
  MetAuFrigo(f, f);
  f.Modifiee = 1;
}

// Sets or clears one attribute bit on the members from 'premier'; false for
// an empty set.
bool ChangeAttributEnsemble(Figure& f, const EnsembleObjets& e, int premier, uint16_t masque, bool pose) {
  // Leaving before Instantane keeps an empty selection from storing a state or marking the figure
  // modified.
  if (e.EstVide()) return false;
  Instantane(f);
  for (int i = premier; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) ChangeAttribut(f, masque, pose, i);
  return true;
}

// Objects below PremierObjetUtilisateur are left out, even when they are in the set.
std::string NomsMembres(const Figure& f, const EnsembleObjets& e) {
  std::string noms;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) {
      if (!noms.empty()) noms += ", ";
      noms += NomObjet(f, i);
    }
  return noms;
}

// Called after the command has run, so command 123 names the newly chosen object, or gives an
// empty name when there is none. Deleted objects can no longer be looked up here, hence their
// names passed as text.
void JournalCommande(Figure& f, uintptr_t commande, const std::string& supprimes) {
  unsigned numero;
  switch (commande) {
    case 123:
      JournalAction(f, RemplaceParametres(6076, f.ObjetPilote ? NomObjet(f, f.ObjetPilote) : std::string()));
      return;
    case 140: JournalAction(f, RemplaceParametres(6084, supprimes)); return;
    case 126: numero = 6080; break;
    case 129: case 130: numero = 6077; break;
    case 133: numero = 6073; break;
    case 134: numero = 6072; break;
    case 135: numero = 6079; break;
    case 141: case 170: numero = 2242; break;
    default: numero = 6088; break;
  }
  JournalAction(f, "\r\n" + ChaineRessource(numero));
}

// The result decides whether the command is journalled and is handed back to the window; only
// command 140 fills 'supprimes'.
bool ExecuteCommande(Figure& f, uintptr_t commande, const EnsembleObjets& e, std::string& supprimes) {
  switch (commande) {
    case 123: {
      f.Modifiee = 1;
      const int i = PlusPetit(e);
      // Cleared first, so an empty set ends with no piloted object.
      f.ObjetPilote = 0;
      if (i) ChoisitObjetPilote(f, i);
      return true;
    }
    case 126: return BasculeNomsPoints(f);
    case 128: return BasculeRepere(f);
    case 129:
      f.Modifiee = 1;
      if (f.ModeTrace) QuitteModeTrace(f);
      else EntreModeTrace(f);
      return true;
    case 130:
      f.Modifiee = 1;
      if (f.ModeTraceALaDemande) QuitteModeTrace(f);
      else EntreTraceALaDemande(f);
      return true;
    case 131: f.SelectionTraces = e; f.Modifiee = 1; return true;
    case 132: return SepareNomsPoints(f);
    case 133: return ZoomCadrage(f, Reel(1) / Reel(FacteurReduction));
    case 134: return ZoomCadrage(f, Reel(FacteurReduction));
    case 135:
      // Refused in both trace modes; false also keeps the command out of the journal.
      if (f.ModeTrace || f.ModeTraceALaDemande) return false;
      MetAuFrigo(f, f);
      RevientCadrageInitial(f);
      return true;
    case 140:
      // The names are collected before the deletion, while the objects still exist.
      supprimes = NomsMembres(f, e);
      return SupprimeAvecDependants(f, e);
    case 141: return AnnuleFigure(f);
    case 170: return RetablitFigure(f);
    case 144: case 145: return ChangeAttributEnsemble(f, e, PremierObjetUtilisateur, AttrPiloteEnBoucle, commande == 144);
    case 146: case 159: return ProtegeEnsembleObjets(f, e, commande == 146);
    case 155: case 156: {
      const bool r = ChangeAttributEnsemble(f, e, PremierObjetUtilisateur, AttrBloque, commande == 155);
      // An object that has just been blocked must not remain the piloted one; unblocking leaves
      // the choice alone.
      if (r && commande == 155 && e.Contient(f.ObjetPilote)) f.ObjetPilote = 0;
      return r;
    }
    case 157: case 158: {
      // Starts at object 1, unlike the other attribute commands, so the objects below
      // PremierObjetUtilisateur can be changed too.
      const bool r = ChangeAttributEnsemble(f, e, 1, AttrAccesInterdit, commande == 158);
      if (r && commande == 158 && e.Contient(f.ObjetPilote)) f.ObjetPilote = 0;
      return r;
    }
    case 164:
      if (e.EstVide()) return false;
      Instantane(f);
      for (int i = 1; i <= f.NombreObjets; ++i)
        if (e.Contient(i)) f.Objets[i].CadreLimite = 0;
      return true;
    case 165: BasculeTraitsEpais(f); f.Modifiee = 1; return true;
    case 169:
      f.ImageLimitee = !f.ImageLimitee;
      f.Modifiee = 1;
      REDESSINEBRUTAL(f);
      return true;
    default:
      BoiteMessage("Commande non encore impl\xE9ment\xE9" "e dans KvPoste", "");
      return false;
  }
}

// Guards the reading of lParam as a set pointer. The list matches the cases of ExecuteCommande: a
// command added there but not here would always receive an empty set.
bool CommandeConnue(uintptr_t c) {
  switch (c) {
    case 123: case 126: case 128: case 129: case 130: case 131: case 132: case 133: case 134: case 135:
    case 140: case 141: case 144: case 145: case 146: case 155: case 156: case 157: case 158: case 159:
    case 164: case 165: case 169: case 170: return true;
    default: return false;
  }
}

// lParam points to a null-terminated text. The result goes back through WParam, cut to 16 unsigned
// bits: -1 would arrive as 65535.
void Reexecute(Figure& f, MessageKV& m) {
  if (m.LParam == 0) return;
  TermineDeplacements(f);
  m.WParam = uintptr_t(uint16_t(ReexecuteTexteFigure(f, reinterpret_cast<const char*>(m.LParam))));
}

}  // namespace

bool TraiteCommandeMenu(Figure& f, uintptr_t commande, intptr_t lParam) {
  if (lParam == MarqueMoteur) return false;  // a state the engine already changed
  if (f.EspionActif) EcritFlechesJournal(f);
  // Deletion, undo and redo replace or remove objects, so moves in progress are ended before the
  // set is read and the command runs.
  if (commande == 140 || commande == 141 || commande == 170) TermineDeplacements(f);
  const EnsembleObjets e = CommandeConnue(commande) ? EnsembleDuMessage(f, lParam) : EnsembleObjets::VideE();
  std::string supprimes;
  const bool r = ExecuteCommande(f, commande, e, supprimes);
  if (r && f.EspionActif) JournalCommande(f, commande, supprimes);
  return r;
}

void TopMinuterie(Figure& f, uintptr_t id) {
  if (f.OutilOuvert || f.ListeOuverte || id > MinuterieHorloge) return;
  // Identifiers below MinuterieHorloge are offered to command repetition first; when it declines,
  // the tick goes on as a clock tick.
  if (id < MinuterieHorloge && PasRepetitionCommandes(f, id)) {
    VideMessages(f, kvp::WM_TIMER);
    return;
  }
  // One-shot request: the flag is cleared even when no timer is restarted. Stopping and setting
  // the timer again applies the current PeriodeHorloge.
  if (f.RelancerHorloge) {
    f.RelancerHorloge = 0;
    if (f.HorlogeActive && f.HandleFenetre) {
      kvp::ArreteMinuterie(f.HandleFenetre, MinuterieHorloge);
      kvp::FixeMinuterie(f.HandleFenetre, MinuterieHorloge, f.PeriodeHorloge);
    }
  }
  // Seconds since midnight to the hundredth.
  const double t = kvp::SecondesDuJour();
  const double secondes = std::floor(t);
  // The small term makes up for binary rounding: a fraction of 0.29 times 100 gives
  // 28.999999999999996, which would be cut to 28 instead of 29. At 3661.25 s the parts are 3661
  // and 25.
  const double centiemes = std::floor((t - secondes) * 100 + 1e-7);
  // The value must be written before the recalculation below, which starts from this object.
  f.Valeurs[f.Objets[ObjetHorloge].PremiereValeur] = Reel(secondes) + Reel(centiemes) / Reel(100);
  EnsembleObjets e = EnsembleObjets::VideE();
  e.Ajoute(ObjetHorloge);
  RecalculeEtRedessineEnsemble(f, e);
  EXPORTEMOUVEMENT(f, CauseHorloge);
  VideMessages(f, kvp::WM_TIMER);
}

bool TraiteMessage(Figure& f, MessageKV& m) {
  // Polling can only set these flags; within this function they are cleared by the WM_KEYUP cases
  // alone, so a key stays held between messages until its release arrives.
  ShiftEnfonce = kvp::ToucheEnfoncee(kvp::VK_SHIFT) || ShiftEnfonce;
  CtrlEnfonce = kvp::ToucheEnfoncee(kvp::VK_CONTROL) || CtrlEnfonce;
  const int x = XSouris(m.LParam), y = YSouris(m.LParam);
  switch (m.Numero) {
    case kvp::WM_SIZE: NouvelleTailleFenetre(f); return true;
    case kvp::WM_KEYDOWN:
      VideMessages(f, kvp::WM_KEYDOWN);
      return ToucheEnfoncee(f, m.WParam);
    case kvp::WM_KEYUP:
      if (m.WParam == uintptr_t(kvp::VK_SHIFT)) ShiftEnfonce = false;
      if (m.WParam == uintptr_t(kvp::VK_CONTROL)) CtrlEnfonce = false;
      return true;
    case kvp::WM_CHAR: {
      const bool r = CaractereTape(f, m.WParam);
      VideMessages(f, kvp::WM_CHAR);
      return r;
    }
    case kvp::WM_COMMAND: return TraiteCommandeMenu(f, m.WParam, m.LParam);
    case kvp::WM_TIMER: TopMinuterie(f, m.WParam); return true;
    case kvp::WM_MOUSEMOVE: SourisDeplacee(f, x, y); return true;
    case kvp::WM_LBUTTONDOWN: BoutonGaucheEnfonce(f, x, y); return true;
    case kvp::WM_LBUTTONUP: BoutonGaucheRelache(f, x, y); return true;
    case kvp::WM_RBUTTONDOWN: BoutonDroitEnfonce(f, x, y); return true;
    case kvp::WM_RBUTTONUP: BoutonDroitRelache(f); return true;
    case MessageReexecute: Reexecute(f, m); return true;
    // Unlisted messages count as handled; false comes only from the key, character and command
    // handlers.
    default: return true;
  }
}

}  // namespace kv

using kv::Figure;

extern "C" {

KV_EXPORT uint8_t TRAITEMESSAGEKV(Figure* f, MessageKV* m) {
  // Tests the pointers before the figure is consulted. An exception ends here as 0, since it must
  // not cross the C interface.
  if (!f || !m || !kv::FigureOuverte(f)) return 0;
  try {
    return kv::TraiteMessage(*f, *m);
  } catch (...) {
    return 0;
  }
}

// Only the low byte of 'code' is used: 0x0141 acts as 0x41.
KV_EXPORT uint8_t EXECUTETOUCHE(Figure* f, uint16_t code) {
  if (!f || !kv::FigureOuverte(f)) return 0;
  try {
    return kv::ExecuteToucheForcee(*f, uint8_t(code & 0xFF));
  } catch (...) {
    return 0;
  }
}

KV_EXPORT void INTERDITTOUCHES(Figure* f, const char* touches) {
  if (!f || !kv::FigureOuverte(f)) return;
  kv::InterditTouches(*f, touches);
}

KV_EXPORT void EXPORTEMOUVEMENT(Figure* f, uint8_t cause) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::EXPORTEMOUVEMENT(*f, cause);
  } catch (...) {
  }
}

}  // extern "C"
