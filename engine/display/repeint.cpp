/*
 * Turns a figure's objects into drawing records and the records into pixels, either through an
 * off-screen image copied to the window or straight into a device context. Changes that affect the
 * records rebuild them first and then paint; moving a display edits its record in place and just
 * repaints. ContexteDessin is borrowed for the length of a paint and then restored. The exported
 * functions ignore a null or closed figure and let no C++ exception cross the C boundary.
 */
#include "display/repeint.h"

#include <memory>

#include "display/constructeurs.h"
#include "display/dessins.h"
#include "display/peinture.h"
#include "core/figure/acces.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"
#include "platform/contexte.h"
#include "platform/fenetres.h"

namespace kv {

namespace {

constexpr int CommandeNomsPoints = 126, CommandeRepere = 128;  // menu commands offered
constexpr int StyleCacher = 40, StyleMontrer = 41;             // style commands

// The off-screen bitmap, kept between paints while the size holds.
std::unique_ptr<kvp::ContexteImage> Bitmap;

kvp::ContexteImage* BitmapDeTaille(int largeur, int hauteur) {
  if (largeur <= 0 || hauteur <= 0) return nullptr;
  if (!Bitmap || Bitmap->Image().width() != largeur || Bitmap->Image().height() != hauteur) {
    // The old image goes before the new one is allocated, so two never coexist. If creation fails
    // Bitmap stays empty and the next paint tries again.
    Bitmap.reset();
    auto b = std::make_unique<kvp::ContexteImage>(largeur, hauteur);
    if (b->Image().isNull()) return nullptr;
    Bitmap = std::move(b);
  }
  return Bitmap.get();
}

// ContexteDessin set for one paint and given back on every path.
class GardeContexte {
 public:
  GardeContexte(Figure& f, uintptr_t dc) : f_(f), avant_(f.ContexteDessin) { f.ContexteDessin = dc; }
  ~GardeContexte() { f_.ContexteDessin = avant_; }
  GardeContexte(const GardeContexte&) = delete;
  GardeContexte& operator=(const GardeContexte&) = delete;

 private:
  Figure& f_;
  uintptr_t avant_;
};

}  // namespace

void PrepareDessinAffichage(Figure& f) {
  PrepareZonesDessinAffichage(f);
  CalculeDessinObjetAffichage(f, PremierDessin);
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) CalculeDessinObjetAffichage(f, i);
}

void RedessineBrutalAffichage(Figure& f) {
  OteTousLesDessins(f);
  PrepareDessinAffichage(f);
  DessineViaBitmapAffichage(f);
}

void PrepareEtDessine(Figure& f) {
  PrepareDessinAffichage(f);
  DessineViaBitmapAffichage(f);
}

void DessineFigureAffichage(Figure& f) { DessineFigure(f); }

void DessineViaBitmapAffichage(Figure& f) {
  if (!f.HandleFenetre) {
    DessineFigure(f);
    return;
  }
  kvp::ContexteImage* b = BitmapDeTaille(f.Largeur, f.Hauteur);
  if (!b) return;
  {
    // The block ends before the window copy, so ContexteDessin has its former value again by then,
    // even if DessineFigure throws.
    GardeContexte garde(f, b->Poignee());
    DessineFigure(f);
  }
  kvp::ContexteFenetre fenetre(f.HandleFenetre);
  fenetre.CopieImage(0, 0, f.Largeur, f.Hauteur, b->Image(), 0, 0);
}

void RepeintFigure(Figure& f, uintptr_t dc) {
  GardeContexte garde(f, dc);
  DessineFigure(f);
}

void DeplaceAffichage(Figure& f, int i, int x, int y) {
  // The cast precedes the check, so nothing but Nature may be read until the next line has
  // confirmed a display.
  auto* d = static_cast<DessinAffichage*>(DessinDe(f, i));
  if (!d || d->Nature != NatureDessin::Affichage) return;
  // Right and bottom limits come first so that left and top win when the text does not fit: width
  // 120 in a window of 100 gives x = -20, then 2.
  if (x + d->LargeurTexte > f.Largeur) x = f.Largeur - d->LargeurTexte;
  if (y + d->HauteurTexte > f.HauteurAffichages) y = f.HauteurAffichages - d->HauteurTexte;
  if (x < 2) x = 2;
  if (y < 1) y = 1;
  // Compared after the limits, so pushing against an edge neither marks the figure modified nor
  // repaints.
  if (x == d->X && y == d->Y) return;
  f.Modifiee = 1;
  d->X = int16_t(x);
  d->Y = int16_t(y);
  DessineViaBitmapAffichage(f);
}

void DeplaceSeparation(Figure& f, int y) {
  if (y + 5 > f.Hauteur) y = f.Hauteur - 5;
  if (y < 3) y = 3;
  if (y == f.HauteurAffichages) return;
  f.Modifiee = 1;
  f.HauteurAffichages = uint16_t(y);
  RedessineBrutalAffichage(f);
}

bool BasculeNomsPoints(Figure& f) {
  if (!f.OptionsPresentes.Contient(CommandeNomsPoints)) return false;
  f.NomsPointsAffiches = !f.NomsPointsAffiches;
  PrepareEtDessine(f);
  f.Modifiee = 1;
  return true;
}

bool BasculeRepere(Figure& f) {
  if (!f.OptionsPresentes.Contient(CommandeRepere) || EstProtege(f, PremierDessin)) return false;
  DescripteurObjet& vara = f.Objets[PremierDessin];
  // The present state picks the command: a drawn object 4 gets 40, a hidden one 41.
  AppliqueStyle(EstDessine(vara.Style) ? StyleCacher : StyleMontrer, vara.Style, vara.StyleCourbe);
  f.Modifiee = 1;
  PrepareEtDessine(f);
  return true;
}

// Unlike the two toggles above, this one tests no offered command and leaves Modifiee alone.
void BasculeTraitsEpais(Figure& f) {
  f.AffichageEnGros = !f.AffichageEnGros;
  RedessineBrutalAffichage(f);
}

}  // namespace kv

extern "C" {

KV_EXPORT void REPEINTFIGUREKV(kv::Figure* f, uintptr_t dc) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::RepeintFigure(*f, dc);
  } catch (...) {
  }
}

KV_EXPORT void PREPAREDESSIN(kv::Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::PrepareDessinAffichage(*f);
  } catch (...) {
  }
}

KV_EXPORT void REDESSINEBRUTAL(kv::Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::RedessineBrutalAffichage(*f);
  } catch (...) {
  }
}

}  // extern "C"
