// Predicates of the circle, arc, transformation, number, function and frame
// tests. Lengths are compared within 1e-4 or T pixels, coefficients and
// numbers within 1e-4 or 0.01 T. An argument that could not be computed
// makes the answer doubtful. Nothing here changes the figure.
#pragma once

#include "checking/geometrie_tests.h"

namespace kv::verif {

// Groups of like objects, all agreeing with the first: code 31 circles
// (centre and radius), 35 arcs (value slots 1 to 5), 56 transformations and
// 71 frames (value slots 1 to 6, coefficient threshold).
ReponseTest TestCerclesConfondus(const Figure& f, const Emplacements& s, int nombre);
ReponseTest TestArcsConfondus(const Figure& f, const Emplacements& s, int nombre);
ReponseTest TestTransformationsEgales(const Figure& f, const Emplacements& s, int nombre);
ReponseTest TestReperesEgaux(const Figure& f, const Emplacements& s, int nombre);
// Code 32: the point in the last slot is the centre of every circle.
ReponseTest TestCentreCommun(const Figure& f, const Emplacements& s, int nombre);
// Codes 33, 34 and 36 on the circles of slots 1 and 2: tangent internally
// (two equal circles count), externally, cutting each other in two points.
ReponseTest TestTangentsInterieurement(const Figure& f, const Emplacements& s, int nombre);
ReponseTest TestTangentsExterieurement(const Figure& f, const Emplacements& s, int nombre);
ReponseTest TestCerclesSecants(const Figure& f, const Emplacements& s, int nombre);

// Number tests: item k is the number object of slot k, or the literal
// number k when slot k is 255.
// Code 61: the two numbers are equal.
ReponseTest TestNombresEgaux(const Figure& f, const ArgumentsAnalyses& a);
// Code 62: first <= second (code 63 is 62 with the items exchanged).
ReponseTest TestNombresOrdonnes(const Figure& f, const ArgumentsAnalyses& a);
// Code 64: first <= second <= third, the numbers not computed left out.
ReponseTest TestTroisNombresOrdonnes(const Figure& f, const ArgumentsAnalyses& a);
// Code 65: the graphs of the functions of slots 1 and 2 agree at n points
// from a to b, the items 3 to 5.
ReponseTest TestFonctionsEgales(Figure& f, const ArgumentsAnalyses& a);

}  // namespace kv::verif
