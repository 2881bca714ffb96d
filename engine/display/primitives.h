// Drawing primitives, the painting unit's lowest layer: the drawing state
// shared by every drawing routine (clip rectangle, hand-made dots, dot size,
// big characters; the device scale lives with the mapping), the colour of an
// object with black and white exchanged on a black background, the pens and
// brushes of a drawing style and their ownership, lines (plain or hand-made
// dashes), and names and short texts measured and written through the
// formula library.
//
// Pens and brushes act on the figure's ContexteDessin. A pen or brush made
// here is selected with PlumeChoisie or BrosseChoisie set; choosing another
// deletes it, the caller's and the stock objects are never deleted.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/figure/figure.h"
#include "display/decoupage.h"

namespace kv {


// ---- Painting-unit state (one for the library; painting is not re-entered) ----
extern RectEcran RectangleCoupe;  // clip rectangle of the object being drawn (device)
extern uint8_t PointilleManuel;   // dotted lines of this object are drawn by hand
extern uint8_t PointilleUtilise;  // the pen just chosen replaced dots: lines are dashed by hand
extern int16_t TaillePoint;       // size of a dot; 1 = one pixel
extern uint8_t GrosCaracteres;    // the object uses the big character sizes

// Initial values of the state (library start).
void InitEtatDessin();

// ---- Colours (0x00BBGGRR) ----
// With a black background index 15 gives black and index 0 white.
uint32_t CouleurDessin(const Figure& f, int index);

// ---- Pens and brushes ----
// The pen of a drawing style (Style word and StyleCourbe byte): dotted or
// solid, width 1 or 2, doubled for thick lines; a dotted pen drawn by hand
// (PointilleManuel) becomes solid with PointilleUtilise set; printing, a
// dotted style gets a one-pixel pen.
void ChoisitCrayon(Figure& f, uint16_t style, uint8_t styleCourbe, uint32_t couleur);
// A solid pen of that width (doubled for thick lines), kept in TaillePoint.
void ChoisitCrayonPlein(Figure& f, int largeur, uint32_t couleur);
// The stock black pen back; the figure's pen deleted.
void LibereCrayon(Figure& f);
// The brush of the style's fill pattern: solid, hatched, or (pattern 7) the
// background colour.
void ChoisitBrosse(Figure& f, uint16_t style, uint32_t couleur);
// The stock null brush back; the figure's brush deleted.
void LibereBrosse(Figure& f);

// ---- Lines ----
// Hand-made dashes while PointilleUtilise is set, else a line with the
// selected pen (the end pixel left out).
void TraceLigne(uintptr_t dc, int x1, int y1, int x2, int y2);
// Dashes of 4 pixels every 12, the last one ending at the end point; a
// segment shorter than 4 pixels is drawn whole.
void LignePointillee(uintptr_t dc, int x1, int y1, int x2, int y2);

// ---- Texts (Windows-1252 bytes) ----
// A point's label, a display's text or a name, its top-left corner at the
// pixel (x, y): with formulas through the formula library (big sizes with
// GrosCaracteres), else the name's first character (with its prime) and
// the rest as a subscript, one cell right and half a cell down. At most 80
// characters.
void EcritNom(uintptr_t dc, int x, int y, std::string_view texte, bool formule, bool gros);
// At most 80 characters of plain text at the pixel (x, y).
void EcritChaine(uintptr_t dc, std::string_view texte, int x, int y);
// The same with the point packed as x in the low word, y in the high word.
void EcritChainePoint(uintptr_t dc, std::string_view texte, uint32_t point);
// True unless the point lies strictly inside RectangleCoupe.
bool HorsZone(int x, int y);


// Extent in pixels of a plain object name (its first 10 characters) in the
// current character cell: one cell per character, less one for a primed
// name of more than two characters; the characters after the first are
// written half a cell lower.
void TailleNomSimple(std::string_view nom, int& largeur, int& hauteur);

// Labels and display texts are measured at the formula library's size 0,
// type 0; the font state it had comes back when the guard goes.
class GardeFonteMesure {
 public:
  GardeFonteMesure();
  ~GardeFonteMesure();
  GardeFonteMesure(const GardeFonteMesure&) = delete;
  GardeFonteMesure& operator=(const GardeFonteMesure&) = delete;

 private:
  uint8_t taille_, type_;
};

// Extent of a text with formulas at the current font state: top of the
// extent from the first line's top (0 or negative), bottom from the same
// top, and width.
void MesureTexteFormules(std::string_view texte, int& haut, int& bas, int& largeur);

}  // namespace kv
