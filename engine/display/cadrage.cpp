/*
 * Changes the window size, pan, zoom or double frame of a figure and brings the display up to
 * date. For size, pan and zoom the fields are written first, then the mapping and the
 * window-dependent objects are recomputed, and the full redraw follows, because it needs both
 * results. Moving an edge of the double frame leaves the mapping alone and just redraws. The
 * exported entry points check their pointers and the figure, and swallow exceptions so that none
 * crosses the C boundary.
 */
#include "display/cadrage.h"

#include <algorithm>
#include <utility>

#include "core/calcul/calcul.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"
#include "core/vue/transformation.h"
#include "display/traces.h"
#include "platform/fenetres.h"

namespace kv {

namespace {

int Pixel(Reel x) { return int(Arrondi(x).d()); }

// Common test of pan and zoom. RevientCadrageInitial looks at CadrageInterdit alone, so it still
// works in a trace mode.
bool CadrageRefuse(const Figure& f) {
  return f.ModeTrace || f.ModeTraceALaDemande || f.CadrageInterdit;
}

}  // namespace

void CalculeAvecNouveauCadre(Figure& f) {
  if (f.HandleFenetre) {
    const kvp::Rect c = kvp::RectangleClient(f.HandleFenetre);
    f.RectangleClient[0] = int16_t(c.gauche);
    f.RectangleClient[1] = int16_t(c.haut);
    f.RectangleClient[2] = int16_t(c.droite);
    f.RectangleClient[3] = int16_t(c.bas);
    // Saved ahead of the two early returns: after a call that finds the size unchanged,
    // AncienneTaille equals the current size.
    f.AncienneTaille[0] = f.Largeur;
    f.AncienneTaille[1] = f.Hauteur;
    f.AncienneUniteBase = f.UniteBase;
    const int largeur = c.droite - c.gauche, hauteur = c.bas - c.haut;
    if (largeur <= 0 || hauteur <= 0) return;  // minimised
    if (largeur == f.Largeur && hauteur == f.Hauteur) return;
    f.Largeur = int16_t(largeur);
    f.Hauteur = int16_t(hauteur);
  }
  CalculeTransformation(f);
  CalculeObjetsDuCadre(f);
}

void NouvelleTailleFenetreAffichage(Figure& f) {
  const int16_t largeur = f.Largeur, hauteur = f.Hauteur;
  CalculeAvecNouveauCadre(f);
  const bool change = f.HandleFenetre && (f.Largeur != largeur || f.Hauteur != hauteur);
  // Must come after the new mapping and before the redraw, which would otherwise show the traces
  // at their former scale.
  if (change && (f.ModeTrace || f.ModeTraceALaDemande) && f.TableTraces) ReechelonneTraces(f);
  REDESSINEBRUTAL(f);
}

void ChangeTaille(Figure& f, const KvRect& r) {
  if (f.HandleFenetre) {
    const int largeur = std::max(0, r.right - r.left), hauteur = std::max(0, r.bottom - r.top);
    kvp::DeplaceFenetre(f.HandleFenetre, 0, 0, largeur, hauteur);
  }
  NouvelleTailleFenetreAffichage(f);
}

void RecadreEtRedessineAffichage(Figure& f) {
  CalculeTransformation(f);
  CalculeObjetsDuCadre(f);
  REDESSINEBRUTAL(f);
}

bool DecaleCadrage(Figure& f, Reel dx, Reel dy) {
  if (CadrageRefuse(f)) return false;
  f.DecalageX += dx;
  f.DecalageY += dy;
  RecadreEtRedessineAffichage(f);
  f.Modifiee = 1;
  return true;
}

bool ZoomCadrage(Figure& f, Reel facteur) {
  if (CadrageRefuse(f)) return false;
  f.FacteurZoom *= facteur;
  // The offsets follow the zoom, so their ratio to it stays constant: zoom 1 and offset 50 with
  // factor 0.98 become 0.98 and 49.
  f.DecalageX *= facteur;
  f.DecalageY *= facteur;
  RecadreEtRedessineAffichage(f);
  f.Modifiee = 1;
  return true;
}

void RevientCadrageInitial(Figure& f) {
  if (f.CadrageInterdit) return;
  f.FacteurZoom = f.CadrageInitial[0];
  f.DecalageX = f.CadrageInitial[1];
  f.DecalageY = f.CadrageInitial[2];
  RecadreEtRedessineAffichage(f);
  f.Modifiee = 1;
}

void DeplaceBordDoubleCadre(Figure& f, int x, int y, int bord) {
  const Reel largeur(f.Largeur), hauteur(f.Hauteur);
  int l = Pixel(largeur * f.DoubleCadre[0]), t = Pixel(hauteur * f.DoubleCadre[1]);
  int r = Pixel(largeur * f.DoubleCadre[2]), b = Pixel(hauteur * f.DoubleCadre[3]);
  int* bordDeplace = bord == BordHaut ? &t : bord == BordGauche ? &l : bord == BordBas ? &b
                   : bord == BordDroit ? &r : nullptr;
  if (!bordDeplace) return;
  const int nouveau = (bord == BordHaut || bord == BordBas) ? y : x;
  if (*bordDeplace == nouveau) return;
  *bordDeplace = nouveau;
  // An edge dragged past its opposite trades places with it: left 100 moved to 350 with right 300
  // gives 300 to 350.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l < 2) l = 2;
  if (r > f.Largeur) r = f.Largeur - 2;
  if (t < 2) t = 2;
  if (b > f.Hauteur) b = f.Hauteur - 2;
  // Nothing has been stored yet, so a frame that is too small leaves the old fractions. The test
  // also stops a window of zero width or height before the divisions below.
  if (r - l < 20 || b - t < 20) return;
  // Pixel 333 of 1000 gives 33.3, rounded to 33, stored as 0.33; the next move therefore starts
  // from pixel 330.
  const auto centiemes = [](int v, Reel cote) { return Arrondi(Reel(100) * Reel(v) / cote) / Reel(100); };
  f.DoubleCadre[0] = centiemes(l, largeur);
  f.DoubleCadre[1] = centiemes(t, hauteur);
  f.DoubleCadre[2] = centiemes(r, largeur);
  f.DoubleCadre[3] = centiemes(b, hauteur);
  f.Modifiee = 1;
  REDESSINEBRUTAL(f);
}

}  // namespace kv

using kv::Figure;

extern "C" {

KV_EXPORT void CHANGETAILLE(Figure* f, const KvRect* r) {
  if (!f || !r || !kv::FigureOuverte(f)) return;
  try {
    kv::ChangeTaille(*f, *r);
  } catch (...) {
  }
}

KV_EXPORT void CALCULEAVECNOUVEAUCADRE(Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::CalculeAvecNouveauCadre(*f);
  } catch (...) {
  }
}

}  // extern "C"
