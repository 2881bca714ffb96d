/*
 * Keeps one drawing record per drawn object and works out the rectangles that drawing is confined
 * to. A record comes from AlloueDessin, which prefers the spare of its kind, and goes back through
 * LibereDessin, which refills that spare or deletes the record. The head's Nature picks both the
 * spare slot and the type to delete, so it must stay true for the record's whole life.
 * PrepareZonesDessinAffichage first calls ZoneDessin, then derives the band, the figure area and
 * the frame clips from its result. ZoneDessin also sets four globals shared by all figures, so
 * they describe the last figure prepared.
 */
#include "display/dessins.h"

#include <algorithm>

#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "display/echelle.h"
#include "core/figure/acces.h"

namespace kv {

int16_t LargeurZone = 0, HauteurZone = 0, GaucheZone = 0, HautZone = 0;

NatureDessin NatureDuGenre(int k) {
  switch (k) {
    case Genre::Point: return NatureDessin::Point;
    case Genre::Cercle: return NatureDessin::Cercle;
    case Genre::Courbe: return NatureDessin::Courbe;
    case Genre::Rectangle: case Genre::Cadre: return NatureDessin::Rectangle;
    case Genre::Repere: return NatureDessin::Repere;
    case Genre::Polygone: case Genre::DemiPlan: return NatureDessin::Polygone;
    case Genre::Arc: return NatureDessin::Arc;
    case Genre::Affichage: return NatureDessin::Affichage;
    case GenreAxe: return NatureDessin::Axe;
    default: return NatureDessin::Ligne;
  }
}

namespace {

template <typename D>
Dessin* Nouveau() {
  return new D();
}

Dessin* NouveauDessin(NatureDessin n) {
  switch (n) {
    case NatureDessin::Point: return Nouveau<DessinPoint>();
    case NatureDessin::Ligne: return Nouveau<DessinLigne>();
    case NatureDessin::Cercle: return Nouveau<DessinCercle>();
    case NatureDessin::Courbe: return Nouveau<DessinCourbe>();
    case NatureDessin::Rectangle: return Nouveau<DessinRectangle>();
    case NatureDessin::Repere: return Nouveau<DessinRepere>();
    case NatureDessin::Polygone: return Nouveau<DessinPolygone>();
    case NatureDessin::Arc: return Nouveau<DessinArc>();
    case NatureDessin::Affichage: return Nouveau<DessinAffichage>();
    case NatureDessin::Axe: return Nouveau<DessinAxe>();
  }
  return Nouveau<DessinLigne>();
}

// Dessin has no virtual destructor, so each record is cast back to the type it was built as before
// delete. A Nature that differs from the allocated type would make this undefined behaviour.
void Detruit(Dessin* p) {
  switch (p->Nature) {
    case NatureDessin::Point: delete static_cast<DessinPoint*>(p); return;
    case NatureDessin::Ligne: delete static_cast<DessinLigne*>(p); return;
    case NatureDessin::Cercle: delete static_cast<DessinCercle*>(p); return;
    case NatureDessin::Courbe: delete static_cast<DessinCourbe*>(p); return;
    case NatureDessin::Rectangle: delete static_cast<DessinRectangle*>(p); return;
    case NatureDessin::Repere: delete static_cast<DessinRepere*>(p); return;
    case NatureDessin::Polygone: delete static_cast<DessinPolygone*>(p); return;
    case NatureDessin::Arc: delete static_cast<DessinArc*>(p); return;
    case NatureDessin::Affichage: delete static_cast<DessinAffichage*>(p); return;
    case NatureDessin::Axe: delete static_cast<DessinAxe*>(p); return;
  }
}

int Indice(NatureDessin n) { return int(n); }

}  // namespace

Dessin* AlloueDessin(TableDessins* t, NatureDessin n) {
  Dessin* p = nullptr;
  // The swap empties the spare slot as it takes the record, so the same record cannot be handed
  // out twice. A reused record keeps its old contents, whereas a new one starts value-initialised:
  // the caller has to set every field that will be read.
  if (t) std::swap(p, t->Reserve[Indice(n)]);
  if (!p) p = NouveauDessin(n);
  p->Nature = n;
  return p;
}

void LibereDessin(TableDessins* t, Dessin*& p) {
  if (!p) return;
  // One spare is kept per kind. With the slot empty the record is parked there; a second one of
  // that kind released before the next AlloueDessin is deleted, as is any record when there is no
  // store.
  if (t && !t->Reserve[Indice(p->Nature)])
    t->Reserve[Indice(p->Nature)] = p;
  else
    Detruit(p);
  p = nullptr;
}

void OteDessin(Figure& f, int i) {
  if (f.TableDessins && i >= PremierDessin && i <= 255) LibereDessin(f.TableDessins, f.TableDessins->Dessins[i]);
}

void OteTousLesDessins(Figure& f) {
  for (int i = PremierDessin; i <= 255; ++i) OteDessin(f, i);
}

void CreeTableDessinsAffichage(TableDessins*& t) {
  // t must be null or a live store on entry, because an old store is freed before the new one is
  // made.
  LibereTableDessinsAffichage(t);
  t = new TableDessins{};
  // Value-initialisation leaves SansCoupe at 0, which would announce an empty rectangle as a real
  // clip, so every entry is marked as having none.
  for (CoupeCadre& c : t->CoupesCadres) c.SansCoupe = 1;
}

void LibereTableDessinsAffichage(TableDessins*& t) {
  if (!t) return;
  for (Dessin*& p : t->Dessins)
    if (p) Detruit(p);
  for (Dessin*& p : t->Reserve)
    if (p) Detruit(p);
  delete t;
  t = nullptr;
}

void ZoneDessin(Figure& f) {
  if (!f.TableDessins) return;
  RectEcran& z = f.TableDessins->RectangleZone;
  // The far sides are Largeur and Hauteur themselves, so the bounds are inclusive: a width of 800
  // gives 0..800.
  z = {0, 0, f.Largeur, f.Hauteur};
  if (f.Metafichier || f.Impression) {
    int l = 0, t = 0, r = f.Largeur, b = f.Hauteur;
    bool limite = false;
    if (f.ImageLimitee) {
      // DoubleCadre holds fractions of the figure's sides: with Largeur 800, a left fraction of
      // 0.25 gives l = 200.
      const auto fraction = [](int16_t cote, Reel x) { return int(Arrondi(Reel(cote) * x).d()); };
      l = fraction(f.Largeur, f.DoubleCadre[0]);
      t = fraction(f.Hauteur, f.DoubleCadre[1]);
      r = fraction(f.Largeur, f.DoubleCadre[2]);
      b = fraction(f.Hauteur, f.DoubleCadre[3]);
      limite = true;
    } else {
      const int cadre = f.Metafichier ? f.CadreCopie : f.CadreImpression;
      if (cadre > 0 && cadre <= f.NombreObjets) {
        // Values 1 and 2 of the frame give its left and bottom, values 3 and 4 its right and top.
        // A frame number of 0 or beyond NombreObjets leaves the whole figure as the zone.
        l = EcranX(f, LitValeur1(f, cadre));
        b = EcranY(f, LitValeur2(f, cadre));
        r = EcranX(f, LitValeur3(f, cadre));
        t = EcranY(f, LitValeur4(f, cadre));
        limite = true;
      }
    }
    if (limite) {
      // Each side moves only if the limit lies inside the figure, so a frame that sticks out does
      // not widen the zone.
      if (l > 0) z.Gauche = int16_t(l);
      if (r < f.Largeur) z.Droite = int16_t(r);
      if (t > 0) z.Haut = int16_t(t);
      if (b < f.Hauteur) z.Bas = int16_t(b);
    }
  }
  // Inclusive bounds give the +1, and a width still below the figure's gets one more: 100..300 in
  // a figure 800 wide gives 201, then 202, while the full 0..800 stays at 801.
  LargeurZone = int16_t(z.Droite - z.Gauche + 1);
  if (LargeurZone < f.Largeur) ++LargeurZone;
  HauteurZone = int16_t(z.Bas - z.Haut + 1);
  GaucheZone = z.Gauche;
  HautZone = z.Haut;
}

void PrepareZonesDessinAffichage(Figure& f) {
  TableDessins* table = f.TableDessins;
  if (!table) return;
  ZoneDessin(f);
  const RectEcran zone = table->RectangleZone;
  const int bande = f.HauteurAffichages;
  if (bande > 0) {
    table->RectangleAffichages = {zone.Gauche, zone.Haut, zone.Droite,
                                  int16_t(std::min(bande - 2, int(zone.Bas)))};
    EchelleRectangleAffichages(table->RectangleAffichages);
  }
  RectEcran& figure = table->RectangleFigure;
  figure = {zone.Gauche, zone.Haut, zone.Droite, zone.Bas};
  // The band ends at bande - 2 and the figure starts at bande + 2, so a band of 40 ends at 38 and
  // the figure area begins at 42.
  if (bande != 0 && bande > zone.Haut) figure.Haut = int16_t(bande + 2);
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    CoupeCadre& c = table->CoupesCadres[i];
    const DescripteurObjet& o = f.Objets[i];
    c.SansCoupe = 1;
    if (o.Genre != Genre::Cadre || o.NonValide) continue;
    int l = EcranX(f, LitValeur1(f, i)), b = EcranY(f, LitValeur2(f, i));
    int r = EcranX(f, LitValeur3(f, i)), t = EcranY(f, LitValeur4(f, i));
    if (t < bande + 2) t = bande + 2;
    l = std::max(l, int(figure.Gauche));
    t = std::max(t, int(figure.Haut));
    r = std::min(r, int(figure.Droite));
    b = std::min(b, int(figure.Bas));
    // A frame that only touches the figure area, or misses it, gets no clip rectangle; Coupe then
    // keeps its former contents and must not be read.
    c.SansCoupe = r <= l || b <= t;
    if (!c.SansCoupe) {
      c.Coupe = {int16_t(l), int16_t(t), int16_t(r), int16_t(b)};
      EchelleRectangle(c.Coupe);
    }
  }
  // These two are scaled last: the frame clips above are intersected with the figure area in
  // unscaled pixels, and each is scaled afterwards on its own.
  EchelleRectangleFigure(f, figure);
  EchelleRectangle(table->RectangleZone);
}

bool IlYAQuelqueChoseADessiner(const Figure& f) {
  if (f.NombreObjets < PremierDessin || !f.TableDessins) return false;
  for (int i = PremierDessin; i <= f.NombreObjets; ++i)
    if (f.TableDessins->Dessins[i]) return true;
  return false;
}

}  // namespace kv

extern "C" KV_EXPORT uint8_t ILYAQUELQUECHOSEADESSINER(kv::Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return 0;
  return kv::IlYAQuelqueChoseADessiner(*f);
}
