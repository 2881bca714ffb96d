/*
 * Paints a figure into its device context, layer by layer. DessineFigure prepares the ground and
 * the scale, then calls DessineObjet for the drawing records and DessineTraces for the rings of
 * past states. These share global drawing state with the primitives they call, such as
 * RectangleCoupe, PointilleManuel, GrosCaracteres, TaillePoint and FacteurEchelle, so each routine
 * sets what it needs before drawing. For a printer page, MiseEnPageImpression must fix the factor
 * and the mapping before the first fill, and the figure fields changed for the page are put back
 * at the end.
 */
#include "display/peinture.h"

#include <algorithm>

#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/vue/transformation.h"
#include "display/dessins.h"
#include "display/formes.h"
#include "display/primitives.h"
#include "display/traces.h"
#include "formulix.h"
#include "platform/contexte.h"

namespace kv {

namespace {

// Rounds before converting, since int alone would cut 2.6 down to 2.
int Entier(Reel x) { return int(Arrondi(x).d()); }

// A filled rectangle without border, right and bottom edges left out.
void Pave(uintptr_t dc, Reel x1, Reel y1, Reel x2, Reel y2, int couleur) {
  DESSINEPAVE(dc, VersOctets(x1), VersOctets(y1), VersOctets(x2), VersOctets(y2), uint8_t(couleur));
}

void Trait(uintptr_t dc, Reel x1, Reel y1, Reel x2, Reel y2, int couleur) {
  DESSINESEGMENT(dc, VersOctets(x1), VersOctets(y1), VersOctets(x2), VersOctets(y2), 1,
                 uint8_t(couleur));
}

// The background colour index, and the far corner of the image scaled.
int IndexFond(const Figure& f) { return f.FondBlanc ? 15 : 0; }
// One is added because a fill leaves out its right and bottom edges: at factor 1 a width of 400
// gives 401, and columns 0 to 400 are painted.
Reel DroiteImage(const Figure& f) { return Reel(f.Largeur + 1) * FacteurEchelle; }
Reel BasImage(const Figure& f) { return Reel(f.Hauteur + 1) * FacteurEchelle; }

// While the history is active only the objects up to its cursor are painted; the minimum guards
// against a cursor beyond the last object.
int DernierObjetPeint(const Figure& f) {
  return f.HistoriqueActif ? std::min<int>(f.CurseurHistorique, f.NombreObjets) : f.NombreObjets;
}

// Hand-made dots for a dotted style that Windows would draw solid.
bool PointillesALaMain(const Figure& f, uint16_t style, uint8_t courbe) {
  return (style & StylePointille) && (EpaisseurPlume(style, courbe) > 1 || f.AffichageEnGros);
}

uint32_t CouleurObjet(const Figure& f, uint16_t style) {
  return CouleurDessin(f, f.NoirEtBlanc ? 0 : CouleurStyle(style));
}

// One curve: dots, or joined points with isolated points where pieces start.
void DessineCourbe(Figure& f, const PointEcran* p, int n, bool jointe, uint32_t col) {
  const uintptr_t dc = f.ContexteDessin;
  // The count is cut to the capacity of a curve before either primitive reads the points.
  n = std::min(n, CapacitePointsCourbe);
  if (jointe)
    CourbeJointe(dc, p, n, col);
  else
    PointsPixels(dc, p, n, col);
}

// Before the points of a curve: the dot size and, for dots, their pen.
void PrepareCourbe(Figure& f, uint16_t style, uint8_t courbe, uint32_t col) {
  // Dots are one unit wider than the pen, so a pen of 1 gives dots of 2. A joined curve keeps the
  // pen its caller has already chosen; only separate dots replace it with a solid one.
  const int largeur = EpaisseurPlume(style, courbe);
  TaillePoint = int16_t(largeur + 1);
  if (!(style & StyleNomCache)) ChoisitCrayonPlein(f, largeur + 1, col);
}

}  // namespace

// The division by 3 answers the view extent that MiseEnPageImpression makes three times the window
// extent. With 2400 pixels over 200 mm there are 12 per mm; an area 400 wide printed at 100 mm
// gives 12 * 0.25 / 3 = 1, and 400 units then cover 1200 device pixels, which is 100 mm.
Reel FacteurPage(const Figure& f, char lettre, int mm, int pixels, int largeurMm, int w) {
  if (largeurMm <= 0 || mm <= 0) return Reel(1);
  const Reel parMm = Reel(pixels) / Reel(largeurMm);
  // One world unit is EchelleEcran screen pixels, so at 50 pixels per unit and 10 mm each screen
  // pixel takes 0.2 mm.
  if (lettre == 'U') return parMm * (Reel(mm) / f.EchelleEcran) / Reel(3);
  return parMm * (Reel(mm) / Reel(std::max(w, 1))) / Reel(3);
}

void MiseEnPageImpression(Figure& f) {
  kvp::Contexte* c = kvp::ContexteDe(f.ContexteDessin);
  if (!c) return;
  const int largeurMm = c->CapaciteAppareil(kvp::Capacite::LargeurMm);
  const int horz = c->CapaciteAppareil(kvp::Capacite::LargeurPixels);
  const int vert = c->CapaciteAppareil(kvp::Capacite::HauteurPixels);
  // Must come before LargeurZone, GaucheZone and HautZone are read below.
  ZoneDessin(f);
  const ChaineFixe<2>& options = f.ImageLimitee ? f.OptionsDoubleCadre : f.OptionsImpression;
  // The second option letter selects how the width is understood. A shorter string falls back on
  // 'F', which takes the width branch of FacteurPage. A limited image has its own options and
  // width.
  const char lettre = options.size() > 1 ? options.vue()[1] : 'F';
  const int mm = f.ImageLimitee ? f.LargeurDoubleCadre : f.LargeurImpression;
  const Reel k = FacteurPage(f, lettre, mm, horz, largeurMm, LargeurZone);
  FacteurEchelle = k;
  const kvp::Point e = c->EtendueFenetre();
  // Computed from the extent read before it is changed. The ratio of view to window makes each
  // logical unit three device pixels, so that rounding to whole units stays fine on paper.
  const int vx = Entier(Reel(e.x) * Reel(3) * k), vy = Entier(Reel(e.y) * Reel(3) * k);
  c->FixeEtendueFenetre(Entier(Reel(e.x) * k), Entier(Reel(e.y) * k));
  c->FixeEtendueVue(vx, vy);
  // The top left corner of the drawing zone becomes the window origin, so it lands on the corner
  // of the margins set next.
  c->FixeOrigineFenetre(Entier(Reel(GaucheZone) * k), Entier(Reel(HautZone) * k));
  // Margins of 5 % of each page dimension: 2400 pixels across leave 120.
  const int mx = Entier(Reel(horz) * Reel(0.05)), my = Entier(Reel(vert) * Reel(0.05));
  c->DecaleOrigineVue(mx, my);
  // The clip region is given in device pixels, not logical units, hence the margins and the view
  // extent.
  const kvp::Rect coupe{mx, my, mx + vx, my + vy};
  c->FixeCoupe(&coupe);
}

void DessineDoubleCadre(Figure& f) {
  if (f.Impression || f.Metafichier) return;
  const uintptr_t dc = f.ContexteDessin;
  const auto fraction = [](int cote, Reel x) { return Entier(Reel(cote) * x); };
  // DoubleCadre holds fractions of the image, so the frame follows a resize: 0.25 of a width of
  // 400 is x = 100.
  int x1 = fraction(f.Largeur, f.DoubleCadre[0]), y1 = fraction(f.Hauteur, f.DoubleCadre[1]);
  int x2 = fraction(f.Largeur, f.DoubleCadre[2]), y2 = fraction(f.Hauteur, f.DoubleCadre[3]);
  // The second turn draws the same frame 2 pixels further in on every side.
  for (int tour = 0; tour < 2; ++tour) {
    SegmentCoupe(dc, x1, y1, x2, y1);
    SegmentCoupe(dc, x1, y2, x2, y2);
    SegmentCoupe(dc, x1, y1, x1, y2);
    SegmentCoupe(dc, x2, y1, x2, y2);
    x1 += 2;
    y1 += 2;
    x2 -= 2;
    y2 -= 2;
  }
}

void DessineObjet(Figure& f, int i) {
  const uintptr_t dc = f.ContexteDessin;
  const Dessin* d = DessinDe(f, i);
  if (!dc || !d || !f.TableDessins) return;
  const uint8_t pointilleAvant = PointilleManuel;
  int texte = f.NoirEtBlanc ? 0 : CouleurStyle(d->Style);
  // Colour 0 is also the index of the dark ground, so text in it would vanish there; 15 replaces
  // it.
  if (!f.FondBlanc && texte == 0) texte = 15;
  SETTEXTECOUL(dc, uint8_t(texte));
  const uint32_t col = CouleurObjet(f, d->Style);
  const TableDessins& t = *f.TableDessins;
  // An object whose frame has nothing to show is dropped here, before the pen, the brush or the
  // dotted flag change, so nothing has to be undone.
  if (d->CadreLimite) {
    if (t.CoupesCadres[d->CadreLimite].SansCoupe) return;
    RectangleCoupe = t.CoupesCadres[d->CadreLimite].Coupe;
  } else {
    // Displays are held to the band's rectangle, other objects to the figure's.
    RectangleCoupe = d->Nature == NatureDessin::Affichage ? t.RectangleAffichages : t.RectangleFigure;
  }
  const NatureDessin nature = d->Nature;
  // Only shapes made of straight edges get hand-made dots; circles, arcs and curves keep the pen's
  // own style.
  if ((nature == NatureDessin::Ligne || nature == NatureDessin::Rectangle ||
       nature == NatureDessin::Polygone) &&
      PointillesALaMain(f, d->Style, d->StyleCourbe))
    PointilleManuel = 1;
  ChoisitCrayon(f, d->Style, d->StyleCourbe, col);
  const bool rempli = d->Style & StyleRempli;
  // Without a fill the brush is released, so that one left by an earlier object does not fill this
  // one.
  if (rempli)
    ChoisitBrosse(f, d->Style, col);
  else
    LibereBrosse(f);
  GrosCaracteres = f.AffichageEnGros && (nature == NatureDessin::Point || nature == NatureDessin::Repere ||
                                         nature == NatureDessin::Affichage || nature == NatureDessin::Axe);
  if (GrosCaracteres) {
    // Displays and filled points with a text label take size 4, the other enlarged natures size 3.
    const bool tresGros = nature == NatureDessin::Affichage ||
                          (nature == NatureDessin::Point &&
                           static_cast<const DessinPoint*>(d)->EtiquetteTexte && rempli);
    SETFONTTAILLEETTYPE(tresGros ? 4 : 3, 2);
  }
  // Nature is the tag that makes each static_cast below valid; a record must carry the nature of
  // its real type.
  switch (nature) {
    case NatureDessin::Point: {
      const auto& p = *static_cast<const DessinPoint*>(d);
      if (AUneMarque(p.Style)) DessineMarque(f, p.X, p.Y, GenreMarque(p.Style), col);
      if (NomAffiche(p.Style) && f.NomsPointsAffiches) {
        // On a page or in a metafile the writer gets the point's position along with the name's;
        // on screen the name's position is enough.
        if (f.Impression || f.Metafichier)
          EcritNomPointEchelle(dc, {p.X, p.Y}, {p.XNom, p.YNom}, p.Etiquette.vue(), p.EtiquetteTexte,
                               rempli);
        else
          EcritNomPoint(dc, p.XNom, p.YNom, p.Etiquette.vue(), p.EtiquetteTexte, rempli);
      }
      break;
    }
    case NatureDessin::Ligne: {
      const auto& l = *static_cast<const DessinLigne*>(d);
      SegmentEchelle(dc, l.X1, l.Y1, l.X2, l.Y2);
      break;
    }
    case NatureDessin::Cercle:
      DessineCercle(dc, static_cast<const DessinCercle*>(d)->Boite, rempli);
      break;
    case NatureDessin::Courbe: {
      const auto& c = *static_cast<const DessinCourbe*>(d);
      PrepareCourbe(f, c.Style, c.StyleCourbe, col);
      DessineCourbe(f, c.PointsDessin, c.NombrePointsDessin, c.Style & StyleNomCache, col);
      break;
    }
    case NatureDessin::Rectangle: {
      const auto& r = *static_cast<const DessinRectangle*>(d);
      DessineRectangle(dc, r.X1, r.Y1, r.X2, r.Y2, rempli);
      break;
    }
    case NatureDessin::Repere:
      DessineRepere(f, *static_cast<const DessinRepere*>(d), col, i == PremierDessin);
      break;
    case NatureDessin::Polygone: {
      const auto& p = *static_cast<const DessinPolygone*>(d);
      // A half-plane is recorded as a polygon, so the object's Genre tells the two apart.
      DessinePolygone(dc, p.Sommets, p.NombreSommets, rempli, f.Objets[i].Genre == Genre::DemiPlan,
                      AttributDe(f, i, AttrBloque), col, f);
      break;
    }
    case NatureDessin::Arc: {
      const auto& a = *static_cast<const DessinArc*>(d);
      DessineArc(dc, a.Boite, a.XDebut, a.YDebut, a.XFin, a.YFin, rempli);
      break;
    }
    case NatureDessin::Affichage:
      DessineAffichage(f, i, col);
      break;
    case NatureDessin::Axe:
      DessineAxe(f, *static_cast<const DessinAxe*>(d), col);
      break;
  }
  // The shared state goes back to what it was, so that a dotted or enlarged object does not alter
  // the next one.
  PointilleManuel = pointilleAvant;
  if (GrosCaracteres) SETFONTTAILLEETTYPE(0, 0);
  GrosCaracteres = 0;
  LibereCrayon(f);
  PointilleUtilise = 0;
}

void DessineTraces(Figure& f) {
  if (!f.TableTraces || !f.TableDessins || !f.ContexteDessin) return;
  const uintptr_t dc = f.ContexteDessin;
  const TableDessins& t = *f.TableDessins;
  for (int i = PremierObjetUtilisateur; i <= std::min<int>(f.NombreObjets, 255); ++i) {
    // Most work is skipped for objects without a ring or with an empty one. States are numbered
    // from 1 to NombreEtats in each ring.
    const AnneauTrace* anneau = f.TableTraces->Anneaux[i];
    if (!anneau || anneau->NombreEtats == 0) continue;
    const DescripteurObjet& o = f.Objets[i];
    const uint8_t pointilleAvant = PointilleManuel;
    const uint32_t col = CouleurObjet(f, o.Style);
    const int cadre = o.CadreLimite;
    RectangleCoupe = cadre && !t.CoupesCadres[cadre].SansCoupe ? t.CoupesCadres[cadre].Coupe
                                                               : t.RectangleFigure;
    const DispositionAnneau disposition = anneau->Disposition;
    // The four-number layout also holds circles, whose outline is not made of straight edges, so
    // they are left out.
    if ((disposition == DispositionAnneau::Quatre || disposition == DispositionAnneau::Polygone) &&
        o.Genre != Genre::Cercle && PointillesALaMain(f, o.Style, o.StyleCourbe))
      PointilleManuel = 1;
    ChoisitCrayon(f, o.Style, o.StyleCourbe, col);
    const bool rempli = o.Style & StyleRempli;
    if (rempli)
      ChoisitBrosse(f, o.Style, col);
    else
      LibereBrosse(f);
    const int n = anneau->NombreEtats;
    switch (disposition) {
      case DispositionAnneau::Point: {
        const auto& a = *static_cast<const AnneauPoint*>(anneau);
        // A point traced without mark still leaves one pixel.
        ChoisitCrayonPlein(f, std::max(GenreMarque(o.Style), 1), col);
        // The columns are used from index 1, so the address of element 1 is passed as the start of
        // the n points.
        PointsPixels(dc, &a.X[1], &a.Y[1], n, col);
        LibereCrayon(f);
        break;
      }
      case DispositionAnneau::Quatre: {
        const auto& a = *static_cast<const AnneauQuatre*>(anneau);
        for (int j = 1; j <= n; ++j) {
          // The same four numbers are the bounding box of a circle, the opposite corners of a
          // rectangle or frame, or the two ends of a line.
          if (o.Genre == Genre::Cercle)
            DessineCercle(dc, RectEcran{a.X1[j], a.Y1[j], a.X2[j], a.Y2[j]}, rempli);
          else if (o.Genre == Genre::Rectangle || o.Genre == Genre::Cadre)
            DessineRectangle(dc, a.X1[j], a.Y1[j], a.X2[j], a.Y2[j], rempli);
          else
            SegmentEchelle(dc, a.X1[j], a.Y1[j], a.X2[j], a.Y2[j]);
        }
        break;
      }
      case DispositionAnneau::Arc: {
        const auto& a = *static_cast<const AnneauArc*>(anneau);
        for (int j = 1; j <= n; ++j)
          DessineArc(dc, RectEcran{a.Gauche[j], a.Haut[j], a.Droite[j], a.Bas[j]}, a.XDebut[j],
                     a.YDebut[j], a.XFin[j], a.YFin[j], rempli);
        break;
      }
      case DispositionAnneau::Polygone: {
        const auto& a = *static_cast<const AnneauPolygone*>(anneau);
        for (int j = 1; j <= n; ++j)
          DessinePolygone(dc, a.Sommets[j], a.NombreSommets[j], rempli, o.Genre == Genre::DemiPlan,
                          AttributDe(f, i, AttrBloque), col, f);
        break;
      }
      case DispositionAnneau::Courbe: {
        const auto& a = *static_cast<const AnneauCourbe*>(anneau);
        // Every state of the ring shares the object's style, so dot size and pen are prepared
        // once.
        PrepareCourbe(f, o.Style, o.StyleCourbe, col);
        // An empty slot in the ring is passed over.
        for (int j = 1; j <= n; ++j)
          if (const CourbeTracee* c = a.Courbes[j])
            DessineCourbe(f, c->Points, c->NombrePoints, o.Style & StyleNomCache, col);
        break;
      }
      case DispositionAnneau::Aucune:
        break;
    }
    LibereCrayon(f);
    PointilleManuel = pointilleAvant;
    PointilleUtilise = 0;
  }
}

void DessineFigure(Figure& f) {
  const uintptr_t dc = f.ContexteDessin;
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c || !f.TableDessins) return;
  SETFONTTAILLEETTYPE(0, 0);
  c->FixeModeFond(kvp::ModeFond::Transparent);
  // Kept because a page or a metafile changes these fields for the time of the painting.
  const uint16_t hauteurAvant = f.HauteurAffichages;
  const uint8_t fondAvant = f.FondBlanc;
  const int dernier = DernierObjetPeint(f);
  const bool ecran = !f.Impression && !f.Metafichier;
  if (f.Metafichier) f.FondBlanc = 1;
  if (f.Impression) {
    f.FondBlanc = 1;
    // On paper a band of 1 to 4 pixels is dropped altogether.
    if (f.HauteurAffichages > 0 && f.HauteurAffichages < 5) f.HauteurAffichages = 0;
    // Must be set before the factor test below, which would otherwise reset the page's factor to
    // 1.
    EchelleActive = 1;
    MiseEnPageImpression(f);
    // The clip zones depend on the factor and the band height, both possibly changed just above.
    PrepareZonesDessinAffichage(f);
    f.NoirEtBlanc = f.OptionsImpression.size() > 0 && f.OptionsImpression.vue()[0] == 'N';
  }
  if (!EchelleActive) FacteurEchelle = Reel(1);
  const TableDessins& t = *f.TableDessins;
  RectangleCoupe = t.RectangleZone;
  const int fond = IndexFond(f);
  const uint16_t bande = f.HauteurAffichages;
  // Under the band the background is painted once, by the clear that
  // follows the displays: on a one-to-one device the first fill stops
  // where that clear begins (a fill leaves out its last row).
  const bool unPourUn = !EchelleActive && c->ModeDeProjection() == kvp::ModeProjection::Texte;
  const Reel basFond = bande > 0 && unPourUn ? std::min(Reel(bande), BasImage(f)) : BasImage(f);
  Pave(dc, Reel(0), Reel(0), DroiteImage(f), basFond, fond);

  if (bande > 0) {
    // Displays come before every other layer, because the clear that follows would wipe out
    // anything already drawn below the band. Without a band they are not painted at all.
    for (int i = PremierObjetUtilisateur; i <= dernier; ++i)
      if (DessinDe(f, i) && f.Objets[i].Genre == Genre::Affichage) DessineObjet(f, i);
    // What the displays drew below the band is cleared.
    Pave(dc, Reel(0), Reel(bande - 1), DroiteImage(f), BasImage(f), fond);
  }
  // The displays may have left another font selected.
  SETFONTTAILLEETTYPE(0, 0);
  if (f.TableTraces) DessineTraces(f);
  if (DessinDe(f, PremierDessin)) DessineObjet(f, PremierDessin);
  // Points wait for their own pass so that no line or surface covers them.
  for (int i = PremierObjetUtilisateur; i <= dernier; ++i) {
    const uint8_t g = f.Objets[i].Genre;
    if (DessinDe(f, i) && g != Genre::Point && g != Genre::Affichage) DessineObjet(f, i);
  }
  for (int i = PremierObjetUtilisateur; i <= dernier; ++i)
    if (DessinDe(f, i) && f.Objets[i].Genre == Genre::Point) DessineObjet(f, i);
  LibereCrayon(f);
  LibereBrosse(f);
  if (ecran && f.ImageLimitee) {
    RectangleCoupe = t.RectangleZone;
    c->Selectionne(kvp::ObjetStock(kvp::Stock::BrosseNulle));
    // The double frame uses the pen that contrasts with the ground.
    c->Selectionne(kvp::ObjetStock(f.FondBlanc ? kvp::Stock::PlumeNoire : kvp::Stock::PlumeBlanche));
    DessineDoubleCadre(f);
  }
  // The split line under the band; on a page only when the page keeps the
  // band, black on white, its length scaled and its height not.
  if (f.HauteurAffichages > 0) {
    const Reel y = Reel(f.HauteurAffichages);
    const int trait = f.FondBlanc ? 0 : 15;
    // Wipes the strip first, then draws two lines with ground between them: for a band of 60 they
    // lie at 59 and 61.
    Pave(dc, Reel(0), y - Reel(1), DroiteImage(f), y + Reel(1), fond);
    const Reel droite = Reel(f.Largeur) * FacteurEchelle;
    Trait(dc, Reel(0), y - Reel(1), droite, y - Reel(1), trait);
    Trait(dc, Reel(0), y + Reel(1), droite, y + Reel(1), trait);
  }
  if (f.Impression) {
    const RectEcran& z = t.RectangleZone;
    DESSINERECTANGLE(dc, VersOctets(Reel(z.Gauche)), VersOctets(Reel(z.Haut)), VersOctets(Reel(z.Droite)),
                     VersOctets(Reel(z.Bas)), 1, 0);
    // The print request serves once. The scale flag, band height and ground must be back in place
    // before the zones are computed again, or the next screen painting would clip to page
    // rectangles.
    f.Impression = 0;
    f.NoirEtBlanc = 0;
    EchelleActive = 0;
    f.HauteurAffichages = hauteurAvant;
    f.FondBlanc = fondAvant;
    PrepareZonesDessinAffichage(f);
  }
  LibereCrayon(f);
  LibereBrosse(f);
  PointilleManuel = 0;
  // Needed for a metafile too, where FondBlanc was forced to 1.
  f.HauteurAffichages = hauteurAvant;
  f.FondBlanc = fondAvant;
}

}  // namespace kv
