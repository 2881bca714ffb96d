// The program's own window messages, between the frame, the figure windows
// and their tools, and the codes of the frame's notifications.
#pragma once

#include <cstdint>

#include "platform/fenetres.h"

namespace kvprog {

inline constexpr uint32_t MessagePlaceBarre = kvp::WM_USER + 120;
inline constexpr uint32_t MessageDesactivation = kvp::WM_USER + 274;
inline constexpr uint32_t MessageAutreInstance = kvp::WM_USER + 276;
inline constexpr uint32_t MessageFermeFille = kvp::WM_USER + 277;
inline constexpr uint32_t MessageLogo = kvp::WM_USER + 278;
inline constexpr uint32_t MessageBoiteSaisie = kvp::WM_USER + 999;
inline constexpr uint32_t MessageLigneValidee = kvp::WM_USER + 1003;
inline constexpr uint32_t MessageRappelsUtiles = kvp::WM_USER + 1004;
inline constexpr uint32_t MessageExecuteTouche = kvp::WM_USER + 1005;
inline constexpr uint32_t MessageListeFermee = kvp::WM_USER + 1007;
inline constexpr uint32_t MessageAppliqueStyle = kvp::WM_USER + 1008;
inline constexpr uint32_t MessageInfoFermee = kvp::WM_USER + 1009;
inline constexpr uint32_t MessageExecuteTexte = kvp::WM_USER + 1010;
inline constexpr uint32_t MessageCommentaire = kvp::WM_USER + 1011;
inline constexpr uint32_t MessagePlusMoins = kvp::WM_USER + 1012;
inline constexpr uint32_t MessageHistorique = kvp::WM_USER + 1017;
inline constexpr uint32_t MessageNotification = kvp::WM_USER + 1019;
inline constexpr uint32_t MessageRepetitions = kvp::WM_USER + 1026;
inline constexpr uint32_t MessageMouvement = kvp::WM_USER + 1030;
inline constexpr uint32_t MessageMenuFigure = kvp::WM_USER + 1031;

// wParam of MessageNotification.
inline constexpr uintptr_t NotificationFilleDetruite = 1020;
inline constexpr uintptr_t NotificationFilleCreee = 1021;
inline constexpr uintptr_t NotificationOutilOuvert = 1022;
inline constexpr uintptr_t NotificationOutilFerme = 1023;
inline constexpr uintptr_t NotificationItemsGrises = 1024;
inline constexpr uintptr_t NotificationMenuFigure = 1025;
// lParam of MessageBoiteSaisie.
inline constexpr intptr_t SaisieOk = 1000;
inline constexpr intptr_t SaisieAbandon = 1001;
inline constexpr intptr_t SaisieAide = 1002;
inline constexpr intptr_t SaisieValideLigne = 1003;
// wParam of MessageRepetitions.
inline constexpr uintptr_t RepetitionsEnCours = 1027;
inline constexpr uintptr_t RepetitionsArretees = 1028;

// High word of lParam of a WM_COMMAND reporting a state the engine changed.
inline constexpr uint16_t MarqueMoteur = 0x0DC2;

// Frame timer running the deferred start-up lines on its eleventh tick.
inline constexpr uintptr_t MinuterieDemarrage = 3333;

}  // namespace kvprog
