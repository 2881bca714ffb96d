// The trace store of a figure: for each traced object a ring of the drawings
// it had before its last moves, in device pixels. A ring's layout follows the
// kind of record it keeps; a full ring overwrites its oldest states.
#pragma once

#include <cstdint>

#include "display/dessins.h"
#include "core/figure/figure.h"

namespace kv {

// Layouts of a ring, with their capacities (states).
enum class DispositionAnneau : uint8_t {
  Aucune = 0,
  Point = 1,       // x, y
  Quatre = 2,      // the four coordinates of a segment, line, ray, circle box, rectangle, frame
  Arc = 3,         // box, start and end points
  Polygone = 4,    // vertex count and 40 vertices
  Courbe = 5,      // a block with the point count and 1000 screen points
};
inline constexpr int CapaciteAnneauPoint = 15000;
inline constexpr int CapaciteAnneauQuatre = 200;
inline constexpr int CapaciteAnneauArc = 100;
inline constexpr int CapaciteAnneauPolygone = 400;
inline constexpr int CapaciteAnneauCourbe = 100;

// Common head of every ring.
struct AnneauTrace {
  uint16_t NombreEtats;   // states stored, 0..capacity
  uint16_t ProchainEtat;  // 1..capacity: where the next state goes
  DispositionAnneau Disposition;
};

struct AnneauPoint : AnneauTrace {
  int16_t X[CapaciteAnneauPoint + 1];  // [1..capacity]
  int16_t Y[CapaciteAnneauPoint + 1];
};

struct AnneauQuatre : AnneauTrace {
  int16_t X1[CapaciteAnneauQuatre + 1], Y1[CapaciteAnneauQuatre + 1];
  int16_t X2[CapaciteAnneauQuatre + 1], Y2[CapaciteAnneauQuatre + 1];
};

struct AnneauArc : AnneauTrace {
  int16_t Gauche[CapaciteAnneauArc + 1], Haut[CapaciteAnneauArc + 1];
  int16_t Droite[CapaciteAnneauArc + 1], Bas[CapaciteAnneauArc + 1];
  int16_t XDebut[CapaciteAnneauArc + 1], YDebut[CapaciteAnneauArc + 1];
  int16_t XFin[CapaciteAnneauArc + 1], YFin[CapaciteAnneauArc + 1];
};

struct AnneauPolygone : AnneauTrace {
  uint8_t NombreSommets[CapaciteAnneauPolygone + 1];
  PointDessin Sommets[CapaciteAnneauPolygone + 1][CapaciteSommets];
};

struct CourbeTracee {
  uint16_t NombrePoints;
  PointEcran Points[CapacitePointsCourbe];
};

struct AnneauCourbe : AnneauTrace {
  CourbeTracee* Courbes[CapaciteAnneauCourbe + 1];  // nil until written
};

struct TableTraces {
  AnneauTrace* Anneaux[256];  // objects 9..255, nil until the object records a state
};

// The layout of the rings of objects of genre 'k' (GenreAxe for a line of
// construction 111); Aucune for genres without ring.
DispositionAnneau DispositionDuGenre(int k);
// The layout that keeps records of that kind.
DispositionAnneau DispositionDeNature(NatureDessin n);
int CapaciteAnneau(DispositionAnneau d);

// A new store (an old one freed first), every ring nil; and its release with
// all its rings (TableTraces := nil).
void CreeTableTraces(Figure& f);
void LibereTableTracesAffichage(Figure& f);
// A new empty ring for object i by its genre (nil for a genre without ring),
// and the release of a ring.
void CreeAnneauTrace(const Figure& f, int i, AnneauTrace*& anneau);
void LibereAnneauTrace(const Figure& f, int i, AnneauTrace*& anneau);

// Appends the record d of object i to its ring (created on first use; a ring
// of another layout is replaced). Nothing without a store or for a kind
// without ring.
void EnregistreEtatTrace(Figure& f, int i, const Dessin& d);

// Maps every stored state to a new window size in a trace mode.
void ReechelonneTraces(Figure& f);

}  // namespace kv
