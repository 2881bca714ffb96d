// Keys of a figure window: every key is reduced to one byte, the CodeTouche,
// and dispatched: arrows drive the piloted object, Esc, "+", "-", "<", ">",
// Ctrl+B, Ctrl+M, Shift+arrows and F1 to F6 have fixed meanings, any other
// code runs the figure's command objects bound to it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/figure/figure.h"

namespace kv {

// CodeTouche values that are not the typed character.
inline constexpr uint8_t CodeEchap = 27;
inline constexpr uint8_t CodeCtrlA = 129;  // to 154 for Ctrl+Z
inline constexpr uint8_t CodeCtrlB = 130, CodeCtrlM = 141;
inline constexpr uint8_t CodeMajHaut = 211, CodeMajBas = 212, CodeMajGauche = 213, CodeMajDroite = 214;
inline constexpr uint8_t CodeF1 = 215, CodeF2 = 216, CodeF3 = 217, CodeF4 = 218, CodeF5 = 219, CodeF6 = 220;
inline constexpr uint8_t CodePanInterdit = 227;  // in TouchesInterdites: no right-button pan
inline constexpr uint8_t CodeSansTouche = 255;   // a character of 256 or more, or a command without key

// Figure commands the keys send to the window, and the posted messages.
inline constexpr uintptr_t CommandeRappels = 124, CommandeCommentaire = 125, CommandeNomsPoints = 126,
                           CommandeRepeter = 127, CommandeRepere = 128, CommandeTrace = 129,
                           CommandeTraceALaDemande = 130, CommandeModifier = 139, CommandeAide = 224;
inline constexpr uint32_t MessageExecuteTouche = 0x0400 + 1005;
inline constexpr uint32_t MessagePlusMoins = 0x0400 + 1012;

// Library-wide input states.
extern bool ShiftEnfonce, CtrlEnfonce, EntreeEnfoncee, ExecutionForcee;

// WM_CHAR and WM_KEYDOWN; the result is whether the key did something.
bool CaractereTape(Figure& f, uintptr_t caractere);
bool ToucheEnfoncee(Figure& f, uintptr_t codeVirtuel);
bool ExecuteCodeTouche(Figure& f, uint8_t code);
// As typed, past the forbidden keys, a forwarding window and open tools.
bool ExecuteToucheForcee(Figure& f, uint8_t code);
// The forbidden codes: the bytes of the text (at most 255), none for null.
void InterditTouches(Figure& f, const char* touches);
// The arrow presses counted since the last sentence, as one journal sentence.
void EcritFlechesJournal(Figure& f);
// One sentence appended to the figure's journal.
void JournalAction(Figure& f, std::string_view phrase);

void InitUniteClavier();

}  // namespace kv
