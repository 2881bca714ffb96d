// Computation of the objects of a figure from their antecedents: the driver
// that checks validity and dispatches by construction code, the routines of
// every construction, curves, loci and the positions of free objects.
//
// These routines only compute values: they draw nothing and send nothing. A
// failure never raises an error; it sets the object's NonValide byte and its
// MotifNonValidite word (a string-table number, 416 to 459 or 541).
#pragma once

#include <cstdint>

#include "core/figure/figure.h"
#include "common/reel.h"

namespace kv {

// Reasons why an object is not valid (string-table numbers).
enum MotifCalcul : uint16_t {
  MotifNonPrecise = 416,
  MotifDemiDroiteConfondus = 417,
  MotifPointsConfondus = 418,
  MotifPointsAlignes = 419,
  MotifPointsNonAlignes = 420,
  MotifAntecedentNonValide = 421,
  MotifSommeCoefficientsNulle = 422,
  MotifRapportHomothetieNul = 423,
  MotifDistanceNegative = 424,
  MotifCourbeSansPoint = 426,
  MotifAngleNonDefini = 427,
  MotifCoefficientsNuls = 428,
  MotifDroitesNonSecantes = 429,
  MotifDroiteCercleNonSecants = 430,
  MotifCerclesNonSecants = 431,
  MotifPointHorsDroite = 432,
  MotifPointHorsCercle = 433,
  MotifNombreSommets = 434,
  MotifDecoupageLieu = 435,
  MotifPointSurDroite = 436,
  MotifCerclesConcentriques = 437,
  MotifDroiteConfondus = 438,
  MotifVecteursNuls = 439,
  MotifArcRayonNul = 440,
  MotifDroiteVerticale = 441,
  MotifHorsIntersection = 442,
  MotifRapportSimilitudeNul = 443,
  MotifAngleSimilitude = 444,
  MotifVecteurRepereNul = 445,
  MotifAxesNonParalleles = 446,
  MotifTailleNegative = 447,
  MotifVecteursColineaires = 448,
  MotifBornesIncorrectes = 449,
  MotifRayonNegatif = 450,
  MotifVecteurNul = 451,
  MotifHorsLimites = 452,
  MotifPremierIndice = 453,
  MotifAngleRotation = 454,
  MotifLieuIndependant = 455,
  MotifPiloteNonValide = 456,
  MotifRapportConfondus = 457,
  MotifRapportHorsLimites = 458,
  MotifGrapheHorsFenetre = 459,
  MotifDecoupageCourbe = 541,
};

// Refusals of PositionObjetLibre.
inline constexpr uint16_t ErreurObjetNonLibre = 588;
inline constexpr uint16_t ErreurAffectationImpossible = 589;

// --- Driver ----------------------------------------------------------------

// Recomputes object i from its antecedents.
void CalculeObjet(Figure& f, uint8_t i);
// Whether the values or screen points of an object of that code depend on
// the window mapping (curves, loci, polygons, frames of reference).
bool DependDuCadre(int code);
// Recomputes, in order, every object of such a code.
void CalculeObjetsDuCadre(Figure& f);
// Clears NonValide, then sets it (reason 421) when an antecedent is not valid.
void VerifieAntecedents(Figure& f, uint8_t i);
void CalculeObjetSelonCode(Figure& f, uint8_t i);

// --- Points ----------------------------------------------------------------

void CalculePointSelonCode(Figure& f, uint8_t i);
// (wA*A + wB*B)/(wA + wB) into slots 1-2 of i; the weights never sum to 0.
void BarycentreDeDeux(Figure& f, uint8_t a, uint8_t b, uint8_t i, Reel wa, Reel wb);
void BarycentreDeTrois(Figure& f, uint8_t a, uint8_t b, uint8_t c, uint8_t i, Reel wa,
                       Reel wb, Reel wc);
bool PointsAlignes(const Figure& f, uint8_t a, uint8_t b, uint8_t c);
bool PointsConfondus(const Figure& f, uint8_t a, uint8_t b);
// P on the line through A and B (B may be 0 for a line object), within 1e-6.
bool PointSurDroite(const Figure& f, uint8_t p, uint8_t a, uint8_t b);
// P on circle c within the absolute 1e-4.
bool PointSurCercleObjet(const Figure& f, uint8_t p, uint8_t c);
// Centre of the circle through A, B, C; false when it is not defined.
bool CentreCirconscrit(const Figure& f, uint8_t a, uint8_t b, uint8_t c, Reel& x, Reel& y);
void ImageParRotation(Figure& f, uint8_t c, uint8_t p, uint8_t i, Reel cs, Reel sn);
void ImageParSimilitude(Figure& f, uint8_t c, uint8_t p, uint8_t i, Reel a, Reel b);
void ImageParTransformation(Figure& f, Reel x, Reel y, uint8_t t, uint8_t i);
// Codes 16 and 17: intersection of circles c1 and c2 into point i.
void IntersectionCercles(Figure& f, uint8_t c1, uint8_t c2, uint8_t i);

// --- Other objects ---------------------------------------------------------

// Components of the world vector (vx, vy) in frame of reference r; left as
// they were when the frame's vectors do not span the plane.
void CoordonneesVecteurDansRepere(const Figure& f, uint8_t r, Reel vx, Reel vy, Reel& x,
                                  Reel& y);
void CoordonneesPointDansRepere(const Figure& f, uint8_t p, uint8_t r, Reel& x, Reel& y);
void TransformationSimilitude(Figure& f, uint8_t i, Reel a, Reel b);
void TransformationSimilitudeRapport(Figure& f, uint8_t i, Reel a, Reel b);
void TransformationRotation(Figure& f, uint8_t i, Reel angle);
void TransformationSymetrieAxe(Figure& f, Reel x0, Reel y0, Reel ux, Reel uy, uint8_t i);
// Slots 7-10 of frame r: the visible window in its own coordinates.
void FenetreDansRepere(Figure& f, uint8_t r);

// --- Measures, arcs, polygons, displays -----------------------------------

void CalculeMesure(Figure& f, uint8_t i);
void CalculeArc(Figure& f, uint8_t i);
void SommetsPolygoneRegulier(Figure& f, uint8_t c, uint8_t a, uint8_t i, int n);
// Distance from P to the line through D and E; false when the line is not defined.
bool DistancePointDroiteObjets(const Figure& f, uint8_t p, uint8_t d, uint8_t e, Reel& dist);
void CalculeEquationAffichee(Figure& f, uint8_t i);

// --- Curves and loci --------------------------------------------------------

// Curve i (codes 26, 59, 120, 121, 122) sampled in frame of reference r.
void CalculeCourbe(Figure& f, uint8_t r, uint8_t i);
void CalculeLieu(Figure& f, uint8_t i);
// The objects between the pilot and M that the locus must recompute, in
// order; 'independant' tells that M does not depend on the pilot.
struct ChaineLieu {
  uint8_t nombre = 0;
  uint8_t objets[256];
};
void ChaineDuLieu(const Figure& f, uint8_t pilote, uint8_t m, bool& independant,
                  ChaineLieu& chaine);

// --- Free objects ----------------------------------------------------------

// Turns a requested position (a world point, or a value in x for numbers)
// into the free parameters of object i. On refusal 'erreur' := 588 or 589;
// NomErreur1 := the object's name in every case.
void PositionObjetLibre(Figure& f, uint8_t i, Reel x, Reel y, Reel& premiere,
                        Reel& seconde, uint16_t& erreur);
// Number of integers between the bounds of a free integer of an interval,
// and the first of them.
int NombreEntiersIntervalle(const Figure& f, uint8_t i, int& premier);

}  // namespace kv
