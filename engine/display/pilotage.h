// The piloted object of a figure: its choice and the marks of its dependants,
// the arrow keys that move it by its step, "+" and "-" on the step, the
// sticking of free points to their partners, and the export of every
// movement to the window and to the figures that import movements.
#pragma once

#include <cstdint>

#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv {

// Arrow codes (CodeTouche) and the directions they give.
inline constexpr uint8_t FlecheHaut = 2, FlecheBas = 3, FlecheDroite = 4, FlecheGauche = 5;
inline constexpr uint8_t DirectionPlus = 2, DirectionMoins = 3;

// Causes of a movement (wParam of MessageMouvement).
inline constexpr uint8_t CauseSouris = 0, CauseClavier = 1, CauseAffectation = 2,
                         CausePositionMemorisee = 3, CauseAleatoire = 4, CauseHorloge = 6,
                         CauseActivation = 7;

// Object i made the piloted object (nothing when it does not exist or is
// not valid): its dependants marked, the arrow directions set.
void ChoisitObjetPilote(Figure& f, int i);
// The directions the four arrows mean for the piloted object.
void DirectionsPilote(Figure& f);
// CalculeObjet on the piloted object and its marked dependants, in order.
void RecalculeDependantsPilote(Figure& f);
// After the piloted point moved: every code-1 point stuck to a moved
// point follows it when it can; 'e' becomes the set of everything moved.
void PropageCollage(Figure& f, EnsembleObjets& e);

// The step of one press for the piloted object (0 when none applies).
Reel PasPilotage(const Figure& f);
// One arrow press (codes 2 to 5); false when nothing moved.
bool PiloteAuClavier(Figure& f, uint8_t code);
// The step multiplied by 'facteur'; whether the stored step changed.
bool ChangePasPilotage(Figure& f, Reel facteur);

// Movement of free objects: MessageMouvement to the window, then the free
// real variables of the importing figures take the values of this figure's
// numbers of the same name.
inline constexpr uint32_t MessageMouvement = 0x0400 + 1030;
void EXPORTEMOUVEMENT(Figure& f, uint8_t cause);

}  // namespace kv
