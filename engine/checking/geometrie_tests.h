// Geometric computations shared by the predicates of the tests: validity
// summaries of the arguments, comparisons of directions, the position of a
// point on a line, a half-line or a segment, coincidence, the midpoint, the
// image by a transformation, close coefficients, the angular range of an arc
// and the sampling and comparison of two function graphs.
//
// Each comparison exists in an exact form (fixed thresholds) and a tolerance
// form that reads SeuilTest: T pixels, that is T / EchelleEcran world units
// for positions and lengths, 0.01 T for products of directions. Nothing here
// changes the figure.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/calcul/acces_calcul.h"
#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv::verif {

using calc::Vec;

// Tolerance of the tests in pixels, library-wide; 0 means exact comparisons.
// Set by every test export from its record's Tolerance byte.
extern Reel SeuilTest;
void FixeTolerance(uint8_t tolerance);

// Answer of a predicate: Reponse 1 when the property holds, Douteux 1 when an
// argument could not be computed and the answer was given up or left it out.
struct ReponseTest {
  uint8_t Reponse = 0;
  uint8_t Douteux = 0;
};
// An answer given up: true and doubtful.
inline constexpr ReponseTest Douteuse{1, 1};
// The answer negated when 'negation' is set.
inline ReponseTest Nie(ReponseTest r, bool negation) {
  if (negation) r.Reponse = r.Reponse ? 0 : 1;
  return r;
}

// The arguments of one test once read: object numbers in slots 1 to 20 (255
// for none; a line pair (o, 0) is the line object o) and the literal numbers
// 1 to 3 (255.0 where none was given). Index 0 is unused.
inline constexpr int NombreMaxEmplacements = 20;
using Emplacements = std::array<uint8_t, NombreMaxEmplacements + 1>;
struct ArgumentsAnalyses {
  uint8_t NombreArguments = 0;
  Emplacements NumerosArguments{};
  std::array<Reel, 4> NombresArguments{};
};

// Whether object i (0: none) could not be computed.
inline bool Invalide(const Figure& f, uint8_t i) { return i != 0 && f.Objets[i].NonValide != 0; }

// Fixed thresholds of the exact forms.
inline const Reel SeuilPosition = Reel(1e-6);  // coincidence, incidence, midpoint
inline const Reel SeuilLongueur = Reel(1e-4);  // the other lengths, products
inline const Reel SeuilAngleArc = Reel(1e-4);  // ends of an arc's range, degrees

// T / EchelleEcran: T pixels in world units at the figure's scale.
Reel SeuilMonde(const Figure& f);
// The threshold of lengths compared with 'exact' when T = 0, else SeuilMonde.
Reel SeuilDistance(const Figure& f, Reel exact);
// The threshold of lengths other than positions: 1e-4, or T / EchelleEcran.
Reel SeuilLongueurs(const Figure& f);
// 0.01 T: the threshold of products with tolerance.
Reel SeuilProduit();
// Products and coefficients: 1e-4, or 0.01 T.
Reel SeuilCoefficients();

// ---- Validity summaries ------------------------------------------------------

// Over flags 1..m (true = not valid). First and last are the smallest and the
// largest valid index, 1 and m when none is valid.
struct Bilan {
  int Premier = 1;
  int Dernier = 0;
  bool TousNonValides = true;
  bool TousValides = true;
};
using Drapeaux = std::array<bool, NombreMaxEmplacements + 1>;
Bilan BilanValidite(const Drapeaux& nonValides, int m);
// The not-valid flags of slots 1..m.
Drapeaux DrapeauxNonValides(const Figure& f, const Emplacements& s, int m);
// Over the count / 2 line pairs (slot 2k - 1, slot 2k): a line is bad when
// its first object is not valid, or its second is not 0 and is not valid or
// makes a degenerate direction with the first.
bool DroiteMauvaise(const Figure& f, const Emplacements& s, int k);
Bilan BilanValiditeDroites(const Figure& f, const Emplacements& s, int nombre);

// ---- Directions ---------------------------------------------------------------

bool ColineairesTolerance(Vec u, Vec v);
bool MemeSens(Vec u, Vec v);
bool MemeSensTolerance(Vec u, Vec v);
bool Orthogonaux(Vec u, Vec v);
bool OrthogonauxTolerance(Vec u, Vec v);
// Exact when SeuilTest is 0, else with tolerance.
bool ColineairesSelonSeuil(Vec u, Vec v);
bool MemeSensSelonSeuil(Vec u, Vec v);
bool OrthogonauxSelonSeuil(Vec u, Vec v);

// ---- Points -------------------------------------------------------------------

bool PointsConfondusTolerance(const Figure& f, uint8_t a, uint8_t b);
// P within T / EchelleEcran of the line of the pair (a, b); false when an
// object is not valid or the line has no direction.
bool PointSurDroiteTolerance(const Figure& f, uint8_t p, uint8_t a, uint8_t b);
// Exact when SeuilTest is 0, else with tolerance.
bool PointsConfondusSelonSeuil(const Figure& f, uint8_t a, uint8_t b);
bool PointSurDroiteSelonSeuil(const Figure& f, uint8_t p, uint8_t a, uint8_t b);
// P on the half-line of origin o through q (q = 0: o is a line object, the
// half-line from its point along its direction); exact or with tolerance.
bool PointSurDemiDroite(const Figure& f, uint8_t p, uint8_t o, uint8_t q);
// P on the segment [ab], ends included; exact or with tolerance.
bool PointSurSegment(const Figure& f, uint8_t p, uint8_t a, uint8_t b);
Vec Milieu(const Figure& f, uint8_t a, uint8_t b);
// (a x + b y + c, d x + e y + f) with a..f the value slots 1..6 of t.
Vec ImageParTransformation(const Figure& f, uint8_t p, uint8_t t);
// Every one of value slots 1 to 6 of b within s of that of a.
bool SixValeursProches(const Figure& f, uint8_t a, uint8_t b, Reel s);
// Whether the angle (degrees, [0, 360)) lies in the range from debut to fin
// turning positively, or within 1e-4 degree of either end.
bool DansSecteurArc(Reel angle, Reel debut, Reel fin);

// ---- Function graphs ----------------------------------------------------------

// One sample of a graph in window coordinates; a gap where the function is
// not defined.
struct Echantillon {
  int16_t x = 0, y = 0;
  bool lacune = false;
};
inline constexpr int MaxEchantillons = CapacitePoints;
// The samples of function 'fonction' at N = round(n) abscissas from a to b
// (ordered), in frame of reference 'repere', into 'echantillons' (resized to
// the count sampled). N <= 0 samples nothing; N = 1 or a = b samples once, at
// a; N is at most MaxEchantillons.
void EchantillonneFonction(Figure& f, uint8_t fonction, uint8_t repere, Reel a, Reel b, Reel n,
                           std::vector<Echantillon>& echantillons);
// Whether the graphs of f1 and f2 in the frame "Vara" agree at every sample:
// both gaps, or both defined with window coordinates less than s pixels
// apart. Nothing sampled (N <= 0) agrees.
bool CompareGraphes(Figure& f, uint8_t f1, uint8_t f2, Reel a, Reel b, Reel n, Reel s);

}  // namespace kv::verif
