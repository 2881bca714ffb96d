// Predicates of the triangle, quadrilateral and six-point tests: isosceles,
// right-angled and equilateral triangles, parallelograms, rhombuses,
// rectangles and squares, and two triangles that coincide or have equal
// sides. The points are A, B, C, then D, E, F in slots 1 to 6. When any of
// them could not be computed the answer is given up (true and doubtful).
// Lengths are compared within 1e-4 or T pixels, scalar products of the raw
// side vectors within 1e-4 or 0.01 T. Nothing here changes the figure.
#pragma once

#include "checking/geometrie_tests.h"

namespace kv::verif {

// Code 41: C is at the same distance from A and from B.
ReponseTest TestIsocele(const Figure& f, const Emplacements& s, int nombre);
// Code 43: the angle at C is right.
ReponseTest TestAngleDroit(const Figure& f, const Emplacements& s, int nombre);
// Code 45: the triangle ABC is equilateral.
ReponseTest TestEquilateral(const Figure& f, const Emplacements& s, int nombre);
// Code 46: ABCD is a parallelogram (its diagonals share their midpoint).
ReponseTest TestParallelogramme(const Figure& f, const Emplacements& s, int nombre);
// Code 47: a parallelogram with AB = BC.
ReponseTest TestLosange(const Figure& f, const Emplacements& s, int nombre);
// Code 48: a right angle at B, then a parallelogram.
ReponseTest TestRectangle(const Figure& f, const Emplacements& s, int nombre);
// Code 49: a right angle at B, a parallelogram, AB = BC.
ReponseTest TestCarre(const Figure& f, const Emplacements& s, int nombre);
// Code 50: D, E, F coincide with A, B, C in some order.
ReponseTest TestTrianglesConfondus(const Figure& f, const Emplacements& s, int nombre);
// Code 51: ABC and DEF have equal sides for some matching of their vertices.
ReponseTest TestTrianglesIsometriques(const Figure& f, const Emplacements& s, int nombre);

}  // namespace kv::verif
