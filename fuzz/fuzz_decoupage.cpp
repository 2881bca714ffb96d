// Arbitrary coordinates through every clipper and the graduation values:
// no crash, no undefined behaviour, no endless loop, no list filled, and
// what is kept lies in the clip rectangle.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "display/decoupage.h"
#include "display/graduations.h"

namespace {

// Cuts one fuzzer input into numbers and feeds them in a fixed order to the graduation step, then
// to the segment, polygon and arc clippers. The rectangle clippers share one rectangle R, and a
// failed check aborts so that libFuzzer records the input.
int16_t Coordonnee(FuzzedDataProvider& d) { return d.ConsumeIntegral<int16_t>(); }

// The provider gives finite doubles only, from the lowest to the largest, so NaN and infinity are
// not tried.
kv::Reel UnReel(FuzzedDataProvider& d) { return kv::Reel(d.ConsumeFloatingPoint<double>()); }

// A clip rectangle as the painter gives it: left < right, top < bottom.
bool Rectangle(FuzzedDataProvider& d, kv::RectEcran& R) {
  // Braced values are evaluated left to right, so the same input gives the same rectangle.
  R = {Coordonnee(d), Coordonnee(d), Coordonnee(d), Coordonnee(d)};
  return R.Gauche < R.Droite && R.Haut < R.Bas;
}

void Verifie(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  FuzzedDataProvider d(octets, taille);

  kv::Reel x[4];
  for (kv::Reel& v : x) v = UnReel(d);
  kv::ValeursGraduation valeurs;
  uint8_t nombre = 0;
  kv::PasDeGraduation(x[0], x[1], nombre, valeurs);
  Verifie(nombre <= 9);
  kv::Reel ax = UnReel(d), ay = UnReel(d), bx = UnReel(d), by = UnReel(d);
  // The resulting ends are not checked; this call only has to return.
  kv::CoupeSegmentMonde(x[0], x[1], x[2], x[3], ax, ay, bx, by);

  kv::RectEcran R;
  // Tested after the world-coordinate calls, so they run even when the rectangle is rejected.
  if (!Rectangle(d, R)) return 0;
  int16_t x1 = Coordonnee(d), y1 = Coordonnee(d), x2 = Coordonnee(d), y2 = Coordonnee(d);
  if (kv::CoupeSegmentRectangle(x1, y1, x2, y2, R) != kv::RienVisible)
    Verifie(kv::PointDansRectangle(x1, y1, R) && kv::PointDansRectangle(x2, y2, R));

  kv::PointDessin P[kv::SommetsMaxPolygone];
  // The range includes degenerate polygons of 0, 1 and 2 points.
  const int n = d.ConsumeIntegralInRange<int>(0, 40);
  for (int i = 0; i < n; ++i) P[i] = {Coordonnee(d), Coordonnee(d)};
  kv::PolygoneCoupe Q;
  int m = 0;
  bool sature = false;
  if (kv::CoupePolygoneRectangle(n, P, Q, m, R, &sature) == kv::PartieVisible)
    for (int i = 0; i < m; ++i) Verifie(kv::PointDansRectangle(Q[size_t(i)].X, Q[size_t(i)].Y, R));
  // Checked whatever the clipper returned: 40 points or fewer must not fill the output list.
  Verifie(!sature);

  kv::ArcsVisibles a;
  a.Coupe = R;
  // Unlike R, the box is not filtered, so empty and reversed ones reach the clipper.
  a.Boite = {Coordonnee(d), Coordonnee(d), Coordonnee(d), Coordonnee(d)};
  a.Rempli = d.ConsumeBool();
  a.EstArc = d.ConsumeBool();
  a.XDebut = Coordonnee(d);
  a.YDebut = Coordonnee(d);
  a.XFin = Coordonnee(d);
  a.YFin = Coordonnee(d);
  kv::CoupeCercleRectangle(a);
  Verifie(a.NombreMorceaux <= kv::CapaciteMorceaux && a.NombreSommets <= kv::CapacitePolygoneArc);
  return 0;
}
