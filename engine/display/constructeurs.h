// Drawing-record builders: one computed object becomes its drawing record,
// in device pixels, from its value slots, its antecedents' values, the
// figure's screen points and the visible world rectangle. Builders never
// recompute objects; an object out of view gets no record.
#pragma once

#include <cstdint>

#include "display/dessins.h"
#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv {

// Rebuilds the record of object i (4, or 9..n): records a trace state first
// when traces are on, then drops the record when the object is not valid
// (displays excepted), hidden, or out of view, else replaces it.
void CalculeDessinObjetAffichage(Figure& f, int i);

// True when the world segment PQ meets the visible world rectangle (value
// slots 7-10); P and Q then hold the ends of the visible part.
bool SegmentVisible(const Figure& f, Reel& px, Reel& py, Reel& qx, Reel& qy);

// Where the numeric labels of an axis of direction (dx, dy) go: 1 vertical,
// 2 horizontal, 3-6 by slope.
uint8_t CodePositionGraduation(Reel dx, Reel dy);

// The builders; those returning bool say whether the object is in view.
bool ConstruitDessinPoint(Figure& f, int i, DessinPoint& d);
bool ConstruitDessinSegment(const Figure& f, int i, DessinLigne& d);
bool ConstruitDessinDroite(const Figure& f, int i, DessinLigne& d);
bool ConstruitDessinDemiDroite(const Figure& f, int i, DessinLigne& d);
bool ConstruitDessinCercle(const Figure& f, int i, DessinCercle& d);
bool ConstruitDessinArc(const Figure& f, int i, DessinArc& d);
void ConstruitDessinRectangle(const Figure& f, int i, DessinRectangle& d);
void ConstruitDessinPolygone(const Figure& f, int i, DessinPolygone& d);
void ConstruitDessinCourbe(const Figure& f, int i, DessinCourbe& d);
void ConstruitDessinRepere(const Figure& f, int i, DessinRepere& d);
void ConstruitDessinAxe(const Figure& f, int i, DessinAxe& d);
// 'precedent', the display's record being replaced, gives its measures back
// when the text has not changed.
bool ConstruitDessinAffichage(Figure& f, int i, DessinAffichage& d,
                              const DessinAffichage* precedent = nullptr);

}  // namespace kv
