// Changes of the world-to-window mapping: a new window size, pan, zoom, the
// return to the initial framing and the edges of the double frame. The
// mapping itself is computed by CalculeTransformation (core/vue).
#pragma once

#include <cstdint>

#include "core/figure/figure.h"
#include "korvelin_types.h"
#include "common/reel.h"

namespace kv {

// Takes the client size of the figure window (nothing when it is empty, a
// minimised window, or unchanged), then recomputes the mapping and the
// window-dependent objects, without drawing. A figure without window keeps
// its size and is recomputed.
void CalculeAvecNouveauCadre(Figure& f);
// The answer to WM_SIZE: the above, traces rescaled when this call changed
// the size in a trace mode, then a full redraw (also when nothing changed).
void NouvelleTailleFenetreAffichage(Figure& f);
// The window moves to (0, 0) of its parent with the rectangle's size (a
// negative side counts as 0), then NouvelleTailleFenetre.
void ChangeTaille(Figure& f, const KvRect& r);
// Mapping, window-dependent objects, full redraw.
void RecadreEtRedessineAffichage(Figure& f);

// Pan by (dx, dy) base units, zoom by 'facteur': refused (false, nothing
// changes) in a trace mode or when framing is forbidden.
bool DecaleCadrage(Figure& f, Reel dx, Reel dy);
bool ZoomCadrage(Figure& f, Reel facteur);
// Back to CadrageInitial; nothing when framing is forbidden.
void RevientCadrageInitial(Figure& f);

// Edges of the double frame: 1 top, 2 left, 3 bottom, 4 right.
inline constexpr int BordHaut = 1, BordGauche = 2, BordBas = 3, BordDroit = 4;
// Moves one edge of the double frame to the pixel (x, y); the frame keeps at
// least 20 pixels each way and its fractions are kept to hundredths.
void DeplaceBordDoubleCadre(Figure& f, int x, int y, int bord);

// Pan and zoom steps of the keys and commands.
inline constexpr double PasDecalage = 5.0;  // base units
inline constexpr double FacteurReduction = 0.98;

}  // namespace kv
