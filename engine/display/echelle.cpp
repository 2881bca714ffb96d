/*
 * Converts figure pixels to device pixels by multiplying them by FacteurEchelle while
 * EchelleActive is set. Everything goes through Echelonne, which rounds and clamps; the
 * conversions work in place, so applying one twice scales twice.
 */
#include "display/echelle.h"

#include "core/vue/transformation.h"
#include "core/figure/acces.h"

namespace kv {

namespace {
int16_t Echelonne(Reel v) {
  // The clamp is done on the double, before narrowing: 20000 at factor 2 gives 40000, which would
  // not fit in an int16_t.
  const double a = Arrondi(v * FacteurEchelle).d();
  return int16_t(a < -LimiteEcran ? -LimiteEcran : a > LimiteEcran ? LimiteEcran : a);
}
}  // namespace

void EchelleCoordonnee(int16_t& v) {
  if (EchelleActive) v = Echelonne(Reel(v));
}

void EchelleDeuxCoordonnees(int16_t& x, int16_t& y) {
  if (!EchelleActive) return;
  EchelleCoordonnee(x);
  EchelleCoordonnee(y);
}

void EchellePoint(PointDessin& p) { EchelleDeuxCoordonnees(p.X, p.Y); }

void EchelleRectangle(RectEcran& r) {
  if (!EchelleActive) return;
  EchelleCoordonnee(r.Gauche);
  EchelleCoordonnee(r.Haut);
  EchelleCoordonnee(r.Droite);
  EchelleCoordonnee(r.Bas);
}

void EchelleRectangleAffichages(RectEcran& r) {
  if (!EchelleActive) return;
  EchelleCoordonnee(r.Gauche);
  EchelleCoordonnee(r.Haut);
  EchelleCoordonnee(r.Droite);
}

void EchelleRectangleFigure(const Figure& f, RectEcran& r) {
  if (!EchelleActive) return;
  EchelleCoordonnee(r.Gauche);
  EchelleCoordonnee(r.Droite);
  EchelleCoordonnee(r.Bas);
  // A top set just under the band stays with the unscaled band: with a band of 40 the top is 42,
  // and 42 < 42 fails.
  if (f.HauteurAffichages == 0 || f.HauteurAffichages + 2 < r.Haut) EchelleCoordonnee(r.Haut);
}

void PointEcranAppareil(const PointEcran& p, int16_t& x, int16_t& y) {
  if (!EchelleActive) {
    x = p.X;
    y = p.Y;
    return;
  }
  x = Echelonne(XPointEcran(p));
  y = Echelonne(YPointEcran(p));
}

}  // namespace kv
