// Shape drawing: the routines that draw one kind of shape into a device
// context from device coordinates taken from a drawing record or a trace
// ring. Each scales its coordinates while EchelleActive (echelle.h), clips to
// RectangleCoupe (primitives.h) and draws with the pen and brush the painter
// chose for the object.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/figure/figure.h"
#include "display/dessins.h"

namespace kv {

// ---- Segments and texts ----
// Clipped to RectangleCoupe, not scaled.
void SegmentCoupe(uintptr_t dc, int x1, int y1, int x2, int y2);
// Both ends scaled, then clipped.
void SegmentEchelle(uintptr_t dc, int x1, int y1, int x2, int y2);
// Between the device positions of two curve points.
void SegmentPointsEcran(uintptr_t dc, const PointEcran& p1, const PointEcran& p2);
// (x, y) scaled, the vector not: a mark that keeps its length in logical units.
void SegmentRelatif(uintptr_t dc, int x, int y, int dx, int dy);
// Nothing when (x, y), before scaling, is not strictly inside RectangleCoupe.
void ChaineEchelle(uintptr_t dc, std::string_view texte, int x, int y);
// The point scaled, no visibility test.
void ChaineEchellePoint(uintptr_t dc, std::string_view texte, PointDessin p);

// ---- Surfaces ----
void DessineCercle(uintptr_t dc, RectEcran boite, bool rempli);
// Counter-clockwise from the start point to the end point; filled, a sector.
void DessineArc(uintptr_t dc, RectEcran boite, int xd, int yd, int xf, int yf, bool rempli);
void DessineRectangle(uintptr_t dc, int x1, int y1, int x2, int y2, bool rempli);
// A polygon, or the visible polygon of a half-plane (demiPlan); 'ferme': the
// half-plane's border is drawn.
void DessinePolygone(uintptr_t dc, const PointDessin* sommets, int n, bool rempli, bool demiPlan,
                     bool ferme, uint32_t couleur, Figure& f);

// The joined points of a curve: a segment to each point that does not start
// a new piece; a point that starts one after a point that also did, and a
// last point that starts one, are isolated points. Runs of wholly visible
// segments go to the device as one polyline.
void CourbeJointe(uintptr_t dc, const PointEcran* p, int n, uint32_t couleur);

// ---- Points ----
void PointPixel(uintptr_t dc, int x, int y, uint32_t couleur);
// PointPixel at each of n points (x[k], y[k]) or curve points, in one device
// call once the dots are wider than one pixel.
void PointsPixels(uintptr_t dc, const int16_t* x, const int16_t* y, int n, uint32_t couleur);
void PointsPixels(uintptr_t dc, const PointEcran* p, int n, uint32_t couleur);
// A mark of kind 1 to 3 (a pen 1, 2 or 3 wide, doubled for thick lines).
void DessineMarque(Figure& f, int x, int y, int genre, uint32_t couleur);
// An isolated point of a curve.
void PointIsole(uintptr_t dc, const PointEcran& p, uint32_t couleur);
// A label at its label position (screen), written only when that corner is
// strictly inside RectangleCoupe.
void EcritNomPoint(uintptr_t dc, int x, int y, std::string_view texte, bool formule, bool gros);
// The same on a page or a metafile: the label keeps its screen offset from
// the (scaled) point.
void EcritNomPointEchelle(uintptr_t dc, PointDessin point, PointDessin etiquette,
                          std::string_view texte, bool formule, bool gros);
void EcritNombreEchelle(uintptr_t dc, PointDessin marque, PointDessin etiquette,
                        std::string_view texte);

// ---- Composite objects ----
void DessineRepere(Figure& f, const DessinRepere& d, uint32_t couleur, bool estVara);
void DessineAxe(Figure& f, const DessinAxe& d, uint32_t couleur);
void DessineAffichage(Figure& f, int i, uint32_t couleur);
// Moves a numeric label's anchor from its mark by the label's code 1-6.
void DecaleEtiquette(std::string_view texte, int code, PointDessin& p);

}  // namespace kv
