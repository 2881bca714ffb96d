/*
 * Derives the screen scale and origin from the window size, then inverts them to find the world
 * rectangle the window shows.
 */
#include "core/vue/transformation.h"

namespace kv {

uint8_t EchelleActive = 0;
Reel FacteurEchelle = Reel(1);

void CalculeTransformation(Figure& f) {
  const Reel largeur(f.Largeur), hauteur(f.Hauteur);
  // At 800 by 600, zoom 1 and no pan, the unit is 3, the origin (400, 300), and y runs from -100
  // to 100.
  f.UniteBase = (f.Largeur > f.Hauteur ? hauteur : largeur) / Reel(200);
  f.EchelleEcran = f.UniteBase * f.FacteurZoom;
  f.OrigineEcranX = f.DecalageX * f.UniteBase + largeur / Reel(2);
  f.OrigineEcranY = f.DecalageY * f.UniteBase + hauteur / Reel(2);
  // FenetreMonde: least and greatest x, least and greatest y.
  f.Valeurs[7] = (Reel(0) - f.OrigineEcranX) / f.EchelleEcran;
  f.Valeurs[8] = (largeur - f.OrigineEcranX) / f.EchelleEcran;
  f.Valeurs[9] = (f.OrigineEcranY - hauteur) / f.EchelleEcran;
  f.Valeurs[10] = f.OrigineEcranY / f.EchelleEcran;
}

}  // namespace kv
