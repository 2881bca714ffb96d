// Clipping of what the display draws.
// - World segments (before the drawing records are built): a segment in world
//   coordinates cut to the visible world rectangle.
// - Device segments and filled polygons cut to a clip rectangle in pixels.
// - Circles, arcs and sectors: the pieces, chords, inner polygon and radii
//   that cover their visible part, in the form of the drawing calls.
//
// RectEcran and PointDessin are the plain device types of the drawing store
// (its RECT and its (x, y) points); the drawing records use them too, rather
// than types of their own.
#pragma once

#include <array>
#include <cstdint>

#include "common/reel.h"

namespace kv {

// A device rectangle: four 16-bit coordinates left, top, right, bottom.
struct RectEcran {
  int16_t Gauche = 0;
  int16_t Haut = 0;
  int16_t Droite = 0;
  int16_t Bas = 0;
  friend bool operator==(const RectEcran&, const RectEcran&) = default;
};

// A device point.
struct PointDessin {
  int16_t X = 0;
  int16_t Y = 0;
  friend bool operator==(const PointDessin&, const PointDessin&) = default;
};

// ---- World segments ---------------------------------------------------------

// True when some part of the segment AB lies in the rectangle (edges
// included, exact comparisons); A and B then hold the ends of that part. On
// false they are not meaningful.
bool CoupeSegmentMonde(Reel xmin, Reel xmax, Reel ymin, Reel ymax, Reel& Ax, Reel& Ay, Reel& Bx,
                       Reel& By) noexcept;

// ---- Device segments and polygons ---------------------------------------------
// R has Gauche < Droite and Haut < Bas; its border belongs to it. Cut points
// are computed on Reel and rounded, halves away from zero.

// Results of the segment and polygon clippers.
inline constexpr int16_t RienVisible = 0;
inline constexpr int16_t ToutVisible = 1;    // the shape lies wholly in R, unchanged
inline constexpr int16_t PartieVisible = 2;  // the visible part has been computed

bool PointDansRectangle(int x, int y, const RectEcran& R) noexcept;

// RienVisible, ToutVisible, or PartieVisible with the ends moved onto R's border.
int16_t CoupeSegmentRectangle(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2,
                              const RectEcran& R) noexcept;
// (xi, yi) in R, (xo, yo) outside: (xr, yr) := where the segment leaves R.
// False when it starts on an edge and leaves through that edge's line.
bool CoupeExtremite(int xi, int yi, int xo, int yo, int16_t& xr, int16_t& yr,
                    const RectEcran& R) noexcept;
// Both ends outside: when the segment crosses R, (rx1, ry1) is where it enters
// coming from (x1, y1) and (rx2, ry2) where it leaves towards (x2, y2).
bool CoupeDeuxExtremites(int x1, int y1, int x2, int y2, int16_t& rx1, int16_t& ry1, int16_t& rx2,
                         int16_t& ry2, const RectEcran& R) noexcept;

// The working list of the polygon clipper holds 150 entries: enough for
// polygons of up to 49 vertices (each edge gains at most two cut points).
inline constexpr int CapaciteListePolygone = 150;
inline constexpr int SommetsMaxPolygone = (CapaciteListePolygone - 1) / 3;
// Every point of the visible polygon is kept: each inside entry of the list
// (3 per vertex), at most three corners of R for each outside run (one per
// vertex) and four for each whole turn a run makes round R (at least three
// vertices each).
inline constexpr int CapacitePolygoneCoupe = 8 * SommetsMaxPolygone;
using PolygoneCoupe = std::array<PointDessin, CapacitePolygoneCoupe>;

// Even-odd coverage of pixel (x, y) by the polygon P[0 .. n-1], with the
// platform's polygon rule: the pixel is covered when its top-left corner lies
// inside, left and top edges included.
bool PixelDansPolygone(int x, int y, int n, const PointDessin* P) noexcept;

// Visible part of the filled polygon P[0 .. n-1] (n <= SommetsMaxPolygone;
// vertices beyond are ignored). RienVisible: it covers nothing of R;
// ToutVisible: every vertex lies in R (the caller draws P itself, m = 0);
// PartieVisible: Q[0 .. m-1] is the part of the polygon inside R.
// 'sature', when given, is set when a list was full (never, for polygons
// within the bound).
int16_t CoupePolygoneRectangle(int n, const PointDessin* P, PolygoneCoupe& Q, int& m,
                               const RectEcran& R, bool* sature = nullptr) noexcept;

// ---- Circles and arcs -----------------------------------------------------------

inline constexpr int CapaciteMorceaux = 8;
// The polygon of a sector cut by a wedge of more than half a turn holds two
// loops: the disc's part (up to 13 points with the arc's ends) and the
// wedge's part taken out (up to 15), each closed.
inline constexpr int CapacitePolygoneArc = 32;

// Work record of one clipping of a circle, an arc or a sector: the caller
// fills the inputs, CoupeCercleRectangle the outputs. Pieces run
// counter-clockwise on the screen from their start to their end point.
struct ArcsVisibles {
  // Inputs.
  RectEcran Coupe;     // clip rectangle
  RectEcran Boite;     // bounding box of the circle
  uint8_t Rempli = 0;  // filled (disc or sector)
  uint8_t EstArc = 0;  // 1 arc or sector, 0 circle
  int16_t XDebut = 0, YDebut = 0;  // the arc's start point
  int16_t XFin = 0, YFin = 0;      // the arc's end point
  // Outputs.
  uint8_t RienDeVisible = 0;
  uint8_t Entier = 0;  // the whole shape lies in R: draw it unclipped
  uint8_t NombreMorceaux = 0;
  int16_t XDebutMorceau[CapaciteMorceaux] = {};
  int16_t XFinMorceau[CapaciteMorceaux] = {};
  int16_t YDebutMorceau[CapaciteMorceaux] = {};
  int16_t YFinMorceau[CapaciteMorceaux] = {};
  int16_t PremierRayon[4] = {};  // x1, y1, x2, y2: centre to start, clipped (sectors)
  int16_t SecondRayon[4] = {};   // centre to end, clipped
  uint8_t PremierRayonVisible = 0;
  uint8_t SecondRayonVisible = 0;
  uint8_t NombreSommets = 0;
  PointDessin Polygone[CapacitePolygoneArc] = {};
  Reel CentreX, CentreY;
  Reel RayonCarre, Rayon;
  uint8_t TousCoinsDedans = 0;  // every corner of R lies in the circle
  uint8_t Sature = 0;  // a piece or a point found its list full (never expected)
};

// Fills the outputs of the record from its inputs.
void CoupeCercleRectangle(ArcsVisibles& a) noexcept;

}  // namespace kv
