// Predicates of the line, half-line and segment tests. Line k of the
// arguments is the pair (slot 2k - 1, slot 2k); 'nombre' is twice the number
// of lines. The reference is the last good line; the other good lines before
// it are compared with it in order, and bad lines (not valid, or through two
// coincident points) are passed over as holding but make the answer
// doubtful. Early answers given up as doubtful are not negated. Nothing here
// changes the figure.
#pragma once

#include "checking/geometrie_tests.h"

namespace kv::verif {

// Codes 21 and 27: every line parallel to the reference. Code 27 with a
// single good line shows the box "Une seule droite" and answers 1.
ReponseTest TestParalleles(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Codes 22 and 28: every line perpendicular to the last line given. When
// that line is bad the answer is 1, and code 28 shows the box "La droite de
// référence est HS.".
ReponseTest TestPerpendiculaires(const Figure& f, const Emplacements& s, int nombre, bool negation);
// Code 23: all lines are the same line.
ReponseTest TestDroitesConfondues(const Figure& f, const Emplacements& s, int nombre);
// Code 24: all half-lines are the same half-line.
ReponseTest TestDemiDroitesConfondues(const Figure& f, const Emplacements& s, int nombre);
// Code 25: all segments are the same segment, ends in either order.
ReponseTest TestSegmentsConfondus(const Figure& f, const Emplacements& s, int nombre);

}  // namespace kv::verif
