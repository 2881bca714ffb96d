// The size of the desktop and the metrics of the system the program was
// written for, as the engine and the program measure against them.
#pragma once

namespace kvp {

// Width in pixels of the primary screen's usable area (without the panels
// the desktop keeps for itself). Without a Qt GUI application, or without a
// screen, the width of the smallest supported screen, 640.
int LargeurBureau();
// Whether a Qt GUI application with a screen gives the desktop's size.
bool BureauConnu();

// Logical pixels per inch of the primary screen along x (LOGPIXELSX); 96
// without a Qt GUI application or a screen.
int PixelsParPouceEcran();

// System metrics, with the indices of the system. The screen is the primary
// screen's whole size (640 x 480 without a Qt GUI application or a screen);
// the caption, menu bar, caption buttons, sizing frame, scroll bar and its
// thumb have the fixed sizes the program's layout was made for.
enum class Metrique : int {
  LargeurEcran = 0,         // SM_CXSCREEN
  HauteurEcran = 1,         // SM_CYSCREEN
  HauteurDefilementH = 3,   // SM_CYHSCROLL: 16
  HauteurTitre = 4,         // SM_CYCAPTION: 20
  HauteurCurseurV = 9,      // SM_CYVTHUMB: 16 (vertical scroll thumb)
  HauteurMenu = 15,         // SM_CYMENU: 20
  LargeurBoutonTitre = 30,  // SM_CXSIZE: 18
  HauteurBoutonTitre = 31,  // SM_CYSIZE: 18
  LargeurCadre = 32,        // SM_CXFRAME: 4
  HauteurCadre = 33,        // SM_CYFRAME: 4
};
int MetriqueSysteme(Metrique m);  // 0 for another index

}  // namespace kvp
