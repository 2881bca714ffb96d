/*
 * Reduces typed characters and key-downs to one-byte codes and runs them through a single
 * dispatch. CaractereTape and ToucheEnfoncee compute the code; ExecuteCodeTouche refuses it,
 * forwards it to the window or dispatches it, and journals a successful run when the journal is
 * active. Arrow presses are only counted in the figure, and EcritFlechesJournal later turns the
 * count into one sentence. The library-wide flags link successive calls: the key-down of Shift or
 * Return changes how the next key or character is read.
 */
#include "display/clavier.h"

#include <cstring>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "display/cadrage.h"
#include "display/etiquettes.h"
#include "display/messages.h"
#include "display/pilotage.h"
#include "display/repeint.h"
#include "display/services_affichage.h"
#include "kvexport.h"
#include "language/commandes.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"

namespace kv {

bool ShiftEnfonce = false, CtrlEnfonce = false, EntreeEnfoncee = false, ExecutionForcee = false;

namespace {

bool OutilOuListe(const Figure& f) { return f.OutilOuvert || f.ListeOuverte; }

// True means that the message was sent; what the window answered is not reported.
bool Envoie(Figure& f, uintptr_t commande, intptr_t lParam = 0) {
  if (!f.HandleFenetre) return false;
  kvp::EnvoieMessage(f.HandleFenetre, kvp::WM_COMMAND, commande, lParam);
  return true;
}

// Ctrl+B and Ctrl+M: only with a window, nothing running, no tool open.
bool CommandeFenetre(Figure& f, uintptr_t commande) {
  if (!f.HandleFenetre || f.RepetitionEnCours || f.ModeTrace || f.ModeTraceALaDemande || f.OutilOuvert ||
      !f.OptionsPresentes.Contient(int(commande)))
    return false;
  return Envoie(f, commande);
}

void LigneJournal(Figure& f, unsigned numero) { JournalAction(f, "\r\n" + ChaineRessource(numero)); }

bool Dispatche(Figure& f, uint8_t code) {
  switch (code) {
    // 2 is up, 3 down, 4 right and 5 left, as ToucheEnfoncee assigns them.
    case 2: case 3: case 4: case 5: return PiloteAuClavier(f, code);
    case CodeEchap:
      // Esc ends one thing per press, a running repetition before a trace mode. The trace mode is
      // already left when its command message goes out.
      if (f.RepetitionEnCours) {
        ArreteRepetitions(f);
      } else if (f.ModeTraceALaDemande) {
        QuitteModeTrace(f);
        Envoie(f, CommandeTraceALaDemande, MarqueMoteur);
      } else if (f.ModeTrace) {
        QuitteModeTrace(f);
        Envoie(f, CommandeTrace, MarqueMoteur);
      } else {
        return false;
      }
      return true;
    case '+':
    case '-':
      // "+" doubles the step and "-" halves it; the window is told only when the change was
      // accepted.
      if (!ChangePasPilotage(f, code == '+' ? Reel(2) : Reel(0.5))) return false;
      if (f.HandleFenetre) kvp::PosteMessage(f.HandleFenetre, MessagePlusMoins, 0, 1014);
      return true;
    case '<': return f.OptionsPresentes.Contient(134) && ZoomCadrage(f, Reel(FacteurReduction));
    // The exact inverse of the "<" factor, so "<" followed by ">" returns to the same zoom, up to
    // rounding.
    case '>': return f.OptionsPresentes.Contient(133) && ZoomCadrage(f, Reel(1) / Reel(FacteurReduction));
    case CodeCtrlB: return CommandeFenetre(f, CommandeRepeter);
    case CodeCtrlM: return CommandeFenetre(f, CommandeModifier);
    case CodeMajHaut: return DecaleCadrage(f, Reel(0), Reel(-PasDecalage));
    case CodeMajBas: return DecaleCadrage(f, Reel(0), Reel(PasDecalage));
    case CodeMajGauche: return DecaleCadrage(f, Reel(-PasDecalage), Reel(0));
    case CodeMajDroite: return DecaleCadrage(f, Reel(PasDecalage), Reel(0));
    case CodeF1: return Envoie(f, CommandeAide);
    case CodeF2:
      return !f.OutilOuvert && f.OptionsPresentes.Contient(int(CommandeRappels)) && Envoie(f, CommandeRappels);
    case CodeF3:
      return !f.OutilOuvert && f.OptionsPresentes.Contient(int(CommandeCommentaire)) &&
             Envoie(f, CommandeCommentaire);
    case CodeF4:
      if (!f.OptionsPresentes.Contient(int(CommandeNomsPoints))) return false;
      BasculeNomsPoints(f);
      // The result is ignored on purpose: the names are already switched, so the key counts as
      // handled even without a window.
      Envoie(f, CommandeNomsPoints, MarqueMoteur);
      return true;
    case CodeF5: SepareNomsPoints(f); return true;
    case CodeF6:
      if (!f.OptionsPresentes.Contient(int(CommandeRepere))) return false;
      BasculeRepere(f);
      Envoie(f, CommandeRepere, MarqueMoteur);
      return true;
    case CodeSansTouche: return false;  // the key of the commands bound to none
    // Also reached by F7 to F12 (221 to 226) and by the Ctrl letters without a case above.
    default: return ExecuteCommandesTouche(f, code);
  }
}

}  // namespace

void JournalAction(Figure& f, std::string_view phrase) {
  if (!f.EspionActif) return;
  uint8_t chaine[256];
  VersChaineK(chaine, phrase);
  SAUVEACTION(&f, chaine);
}

void EcritFlechesJournal(Figure& f) {
  const int fleche = f.DerniereFleche;
  // Right pressed three times on an object A gives sentence 6063 + 4 = 6067 with "A;3". If the
  // piloted object is gone no sentence is written, but the count is still cleared below.
  if (fleche >= 2 && fleche <= 5 && f.ObjetPilote != 0 && f.ObjetPilote <= f.NombreObjets) {
    const std::string liste = NomObjet(f, f.ObjetPilote) + ";" + std::to_string(f.RepetitionsFleches[fleche - 2]);
    JournalAction(f, RemplaceParametres(6063 + fleche, liste));
  }
  if (fleche >= 2 && fleche <= 5) f.RepetitionsFleches[fleche - 2] = 0;
  f.DerniereFleche = 0;
}

bool ExecuteCodeTouche(Figure& f, uint8_t code) {
  // Tested before ExecutionForcee, so even a forced key is refused while either flag is set.
  if (f.DeplacementGauche || f.DeplacementDroit) return false;
  if (!ExecutionForcee) {
    if (f.TouchesInterdites.Contient(code) || OutilOuListe(f)) return false;
    if (f.HandleFenetre && f.TouchesTransmises) {
      kvp::PosteMessage(f.HandleFenetre, MessageExecuteTouche, code, 0);
      // Only forwarded, nothing has been done yet, hence false and no journal entry.
      return false;
    }
  }
  const bool resultat = Dispatche(f, code);
  if (f.EspionActif && !ExecutionForcee && resultat) {
    if (code >= 2 && code <= 5) {
      // A change of direction first writes out the finished run, while DerniereFleche still names
      // it: up, up, right writes two presses of up, then starts right at 1.
      if (f.DerniereFleche != 0 && f.DerniereFleche != code) EcritFlechesJournal(f);
      ++f.RepetitionsFleches[code - 2];
      f.DerniereFleche = code;
    } else if (code == '+') {
      LigneJournal(f, 6075);
    } else if (code == '-') {
      LigneJournal(f, 6074);
    } else if (code == '<') {
      LigneJournal(f, 6072);
    } else if (code == '>') {
      LigneJournal(f, 6073);
    }
  }
  return resultat;
}

bool ExecuteToucheForcee(Figure& f, uint8_t code) {
  // The previous value is restored, also after an exception, so a nested forced key does not end
  // the forcing of the outer one.
  const bool avant = ExecutionForcee;
  ExecutionForcee = true;
  bool r = false;
  try {
    r = ExecuteCodeTouche(f, code);
  } catch (...) {
    ExecutionForcee = avant;
    throw;
  }
  ExecutionForcee = avant;
  return r;
}

bool CaractereTape(Figure& f, uintptr_t caractere) {
  if (!ExecutionForcee && OutilOuListe(f)) return false;
  unsigned code = caractere >= 256 ? CodeSansTouche : unsigned(caractere);
  if (EntreeEnfoncee) {
    // Cleared by whatever character comes next, so the flag cannot swallow a later one.
    EntreeEnfoncee = false;
    if (code == 13) return false;  // handled on the Return key-down
  }
  if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
  // Ctrl letters arrive as 1 to 26 and move to 129 to 154, which keeps Ctrl+B (2) apart from the
  // up arrow (2). Ctrl+M arrives as 13, like Return, and becomes 141; only EntreeEnfoncee tells
  // the two apart.
  if (code >= 1 && code <= 26) code += 128;
  return ExecuteCodeTouche(f, uint8_t(code));
}

bool ToucheEnfoncee(Figure& f, uintptr_t codeVirtuel) {
  if (!ExecutionForcee && OutilOuListe(f)) return false;
  uint8_t code;
  switch (codeVirtuel) {
    case kvp::VK_RETURN:
      EntreeEnfoncee = true;
      if (f.ModeTraceALaDemande) MarqueObjetsTraces(f);
      return true;
    case kvp::VK_SHIFT: ShiftEnfonce = true; return false;
    case kvp::VK_CONTROL: CtrlEnfonce = true; return false;
    case kvp::VK_ESCAPE: code = CodeEchap; break;
    case kvp::VK_LEFT: code = ShiftEnfonce ? CodeMajGauche : 5; break;
    case kvp::VK_UP: code = ShiftEnfonce ? CodeMajHaut : 2; break;
    case kvp::VK_RIGHT: code = ShiftEnfonce ? CodeMajDroite : 4; break;
    case kvp::VK_DOWN: code = ShiftEnfonce ? CodeMajBas : 3; break;
    default:
      if (codeVirtuel >= uintptr_t(kvp::VK_F1) && codeVirtuel <= uintptr_t(kvp::VK_F12)) {
        // F1 to F12 become 215 to 226, just below CodePanInterdit (227).
        code = uint8_t(CodeF1 + (codeVirtuel - kvp::VK_F1));
        break;
      }
      return false;
  }
  return ExecuteCodeTouche(f, code);
}

void InterditTouches(Figure& f, const char* touches) {
  f.TouchesInterdites.Vide();
  if (!touches) return;
  const std::size_t n = strnlen(touches, 255);
  // Read as unsigned so that codes above 127, such as 211 for Shift+up, keep their value.
  for (std::size_t k = 0; k < n; ++k) f.TouchesInterdites.Ajoute(static_cast<unsigned char>(touches[k]));
}

void InitUniteClavier() { EntreeEnfoncee = ExecutionForcee = false; }

}  // namespace kv
