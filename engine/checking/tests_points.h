// Predicates of the point tests: points on a line, a segment, a half-line, a
// circle or an arc, collinear points, coincident points, coincident pairs, a
// midpoint, images by a transformation, and the negations.
//
// Every predicate takes the figure, the argument slots (points first, then
// the reference: a line, segment or half-line pair, or a circle or arc
// object), their count and, where the property has a negated twin, the
// negation flag. An argument that could not be computed makes the answer
// doubtful; an answer given up as doubtful is not negated. Nothing here
// changes the figure.
#pragma once

#include "checking/geometrie_tests.h"

namespace kv::verif {

// Codes 1 and 11: points P1..Pm on the line pair (slots m + 1, m + 2).
ReponseTest TestPointsSurDroite(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Codes 2 and 12: on the segment pair.
ReponseTest TestPointsSurSegment(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Codes 3 and 13: on the half-line pair, origin first.
ReponseTest TestPointsSurDemiDroite(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Codes 4 and 14: P1..Pm on the circle in slot m + 1.
ReponseTest TestPointsSurCercle(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Codes 5 and 15: on the arc in slot m + 1, within its angular range.
ReponseTest TestPointsSurArc(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Codes 6 and 16: the points are collinear.
ReponseTest TestAlignes(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Codes 7 and 17: all the points coincide. Code 17 on a single point shows
// the box "Un seul point" and answers 1.
ReponseTest TestConfondus(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Code 8: point k of the first half coincides with point k of the second.
ReponseTest TestConfondusParPaires(const Figure& f, const Emplacements& s, int nombre);
// Codes 9 and 18: P1 is the midpoint of P2 and P3.
ReponseTest TestMilieu(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Code 10: point k of the second half is the image of point k of the first
// half by the transformation in the last slot.
ReponseTest TestImages(const Figure& f, const Emplacements& s, int nombre);

}  // namespace kv::verif
