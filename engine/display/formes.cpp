/*
 * Draws segments, curves, surfaces, points and composite objects on a device context from
 * coordinates in figure pixels. The usual path is to scale to device pixels, clip against the
 * shared RectangleCoupe, then issue the device call. Helpers that scale their own arguments must
 * receive unscaled ones. On paper or in a copy, marks and label offsets keep their length while
 * their anchor is scaled; on screen the whole mark is scaled. Several functions change the
 * selected pen or the dash globals, so the order of pen selection and drawing matters.
 */
#include "display/formes.h"

#include <algorithm>
#include <vector>

#include "common/emprunt.h"

#include "core/figure/acces.h"
#include "core/vue/transformation.h"
#include "display/decoupage.h"
#include "display/echelle.h"
#include "display/primitives.h"
#include "formulix.h"
#include "platform/contexte.h"

namespace kv {

namespace {

bool ImpressionOuCopie(const Figure& f) { return f.Impression || f.Metafichier; }

void FixeCouleurTexte(uintptr_t dc, uint32_t couleur) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) c->FixeCouleurTexte(couleur);
}

// The null pen for a fill, then the figure's pen back.
class GardePlumeNulle {
 public:
  // The pen selected before is remembered and put back by the destructor, so the guard must end
  // before any outline is drawn and must not outlive its context.
  explicit GardePlumeNulle(kvp::Contexte& c)
      : c_(c), plume_(c.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNulle))) {}
  ~GardePlumeNulle() { c_.Selectionne(plume_); }
  GardePlumeNulle(const GardePlumeNulle&) = delete;
  GardePlumeNulle& operator=(const GardePlumeNulle&) = delete;

 private:
  kvp::Contexte& c_;
  uintptr_t plume_;
};

// The pieces, chords and inner polygon of a partly visible circle or arc.
void DessineMorceaux(kvp::Contexte& c, const ArcsVisibles& a, bool rempli) {
  const RectEcran& b = a.Boite;
  // The visible arcs are drawn first with the current pen. The fills follow with the null pen,
  // since a chord's outline would otherwise show as a straight line across the shape.
  for (int k = 0; k < a.NombreMorceaux; ++k)
    c.Arc(b.Gauche, b.Haut, b.Droite, b.Bas, a.XDebutMorceau[k], a.YDebutMorceau[k],
          a.XFinMorceau[k], a.YFinMorceau[k]);
  if (!rempli) return;
  GardePlumeNulle nulle(c);
  for (int k = 0; k < a.NombreMorceaux; ++k)
    c.Corde(b.Gauche, b.Haut, b.Droite, b.Bas, a.XDebutMorceau[k], a.YDebutMorceau[k],
            a.XFinMorceau[k], a.YFinMorceau[k]);
  // Chords fill only the parts between the arcs and their chords; the polygon fills what remains
  // inside. Fewer than three vertices enclose nothing.
  if (a.NombreSommets > 2) {
    kvp::Point p[CapacitePolygoneArc];
    for (int k = 0; k < a.NombreSommets; ++k) p[k] = {a.Polygone[k].X, a.Polygone[k].Y};
    c.Polygone(p, a.NombreSommets);
  }
}

void PolygoneWindows(kvp::Contexte& c, const PointDessin* s, int n) {
  kvp::Point p[CapacitePolygoneCoupe];
  n = std::min(n, CapacitePolygoneCoupe);
  for (int k = 0; k < n; ++k) p[k] = {s[k].X, s[k].Y};
  c.Polygone(p, n);
}

void BordPolygone(uintptr_t dc, const PointDessin* s, int n, bool demiPlan, bool ferme) {
  // A half-plane that is not closed has no border at all, only its fill.
  if (demiPlan && !ferme) return;
  for (int k = 0; k < n; ++k) {
    const PointDessin& a = s[k];
    // The modulo closes the outline: with n = 4, the last side goes from vertex 3 back to vertex
    // 0.
    const PointDessin& b = s[(k + 1) % n];
    SegmentCoupe(dc, a.X, a.Y, b.X, b.Y);
  }
}

void RemplitDemiPlan(kvp::Contexte& c, const PointDessin* s, int n, bool ferme, uint32_t couleur,
                     Figure& f) {
  // The figure's pen is released before another is selected. On return the earlier pen is not
  // selected again, so whoever draws next must choose one.
  LibereCrayon(f);
  if (ferme) {
    ChoisitCrayonPlein(f, 2, couleur);
    PolygoneWindows(c, s, n);
    LibereCrayon(f);
  } else {
    c.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNulle));
    PolygoneWindows(c, s, n);
    c.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire));
  }
}

// A mark from (x, y) of a numeric label or a graduation: right for codes 1,
// 3 and 4 (a vertical axis), up for the others; 'echelle' when printing or
// copying (the mark keeps its logical length).
bool MarqueADroite(int code) { return code == 1 || code == 3 || code == 4; }

void MarqueEchelle(uintptr_t dc, PointDessin p, int code, int longueur) {
  if (MarqueADroite(code)) {
    // SegmentRelatif scales the start itself, so p is passed unscaled here; the other branch
    // scales p by hand and then subtracts the unscaled length.
    SegmentRelatif(dc, p.X, p.Y, longueur, 0);
  } else {
    EchellePoint(p);
    SegmentCoupe(dc, p.X, p.Y - longueur, p.X, p.Y);
  }
}

void MarqueEcran(uintptr_t dc, PointDessin p, int code, int longueur) {
  // Both ends are scaled, so the length follows the factor, unlike in MarqueEchelle.
  if (MarqueADroite(code))
    SegmentEchelle(dc, p.X, p.Y, p.X + longueur, p.Y);
  else
    SegmentEchelle(dc, p.X, p.Y - longueur, p.X, p.Y);
}

}  // namespace

// ---- Segments and texts ----

void SegmentCoupe(uintptr_t dc, int x1, int y1, int x2, int y2) {
  int16_t a = int16_t(x1), b = int16_t(y1), c = int16_t(x2), d = int16_t(y2);
  // The clipping writes the visible ends back into a, b, c and d, and those are what gets drawn.
  // RectangleCoupe is compared as is, so the ends must already be scaled.
  if (CoupeSegmentRectangle(a, b, c, d, RectangleCoupe) != RienVisible) TraceLigne(dc, a, b, c, d);
}

void SegmentEchelle(uintptr_t dc, int x1, int y1, int x2, int y2) {
  int16_t a = int16_t(x1), b = int16_t(y1), c = int16_t(x2), d = int16_t(y2);
  EchelleDeuxCoordonnees(a, b);
  EchelleDeuxCoordonnees(c, d);
  SegmentCoupe(dc, a, b, c, d);
}

void SegmentPointsEcran(uintptr_t dc, const PointEcran& p1, const PointEcran& p2) {
  int16_t x1, y1, x2, y2;
  PointEcranAppareil(p1, x1, y1);
  PointEcranAppareil(p2, x2, y2);
  SegmentCoupe(dc, x1, y1, x2, y2);
}

void CourbeJointe(uintptr_t dc, const PointEcran* p, int n, uint32_t couleur) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  // The polyline being gathered; dots and hand-made dashes, whose pattern
  // starts again at each segment, are drawn segment by segment.
  kvp::DescriptionPlume plume;
  // Only a solid pen without hand-made dashes allows joining; if the selected pen cannot be
  // described, the curve is also drawn segment by segment.
  const bool parSegment = PointilleUtilise || !kvp::DescriptionDe(c->PlumeSelectionnee(), plume) ||
                          plume.style != kvp::StylePlume::Plein;
  Emprunt<std::vector<kvp::Point>> trait;
  trait->clear();
  const auto vide = [&] {
    // Fewer than two points make no line and are dropped. The current position is set to the last
    // point, read before the vector is cleared.
    if (trait->size() >= 2) {
      c->LignePolygonale(trait->data(), int(trait->size()));
      c->DeplaceVers(trait->back().x, trait->back().y);
    }
    trait->clear();
  };
  for (int k = 1; k < n; ++k) {
    // An odd flag on a point breaks the curve just before it. A flagged point followed by another
    // flagged one, or standing last, has no segment on that side and becomes a dot. With flags 1,
    // 0, 1, 1, the first two points are joined and the last two are drawn as dots.
    if (p[k].Drapeau & 1) {
      vide();
      if (p[k - 1].Drapeau & 1) PointIsole(dc, p[k - 1], couleur);
      if (k == n - 1) PointIsole(dc, p[k], couleur);
      continue;
    }
    int16_t x1, y1, x2, y2;
    PointEcranAppareil(p[k - 1], x1, y1);
    PointEcranAppareil(p[k], x2, y2);
    const int16_t visible = CoupeSegmentRectangle(x1, y1, x2, y2, RectangleCoupe);
    if (visible == ToutVisible && !parSegment) {
      // The line goes on only if this segment starts at the device point where the last one ended;
      // otherwise what was gathered is drawn first.
      if (trait->empty() || !(trait->back() == kvp::Point{x1, y1})) {
        vide();
        trait->push_back({x1, y1});
      }
      trait->push_back({x2, y2});
      continue;
    }
    // A clipped or dashed segment is drawn alone. Flushing first keeps the drawing order and stops
    // the next segment from being joined across the cut.
    vide();
    if (visible != RienVisible) TraceLigne(dc, x1, y1, x2, y2);
  }
  vide();
}

void SegmentRelatif(uintptr_t dc, int x, int y, int dx, int dy) {
  int16_t a = int16_t(x), b = int16_t(y);
  EchelleDeuxCoordonnees(a, b);
  // Only the start is scaled: at factor 4, a tick from (100, 50) with dx = 2 runs from (400, 200)
  // to (402, 200).
  SegmentCoupe(dc, a, b, a + dx, b + dy);
}

void ChaineEchelle(uintptr_t dc, std::string_view texte, int x, int y) {
  // The zone test uses the coordinates as received, before scaling.
  if (HorsZone(x, y)) return;
  int16_t a = int16_t(x), b = int16_t(y);
  EchelleDeuxCoordonnees(a, b);
  EcritChaine(dc, texte, a, b);
}

void ChaineEchellePoint(uintptr_t dc, std::string_view texte, PointDessin p) {
  EchellePoint(p);
  EcritChaine(dc, texte, p.X, p.Y);
}

// ---- Surfaces ----

void DessineCercle(uintptr_t dc, RectEcran boite, bool rempli) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  // The box is scaled on the local copy, before clipping, because it is compared with
  // RectangleCoupe. CoupeCercleRectangle then takes its input from the structure and leaves its
  // results in it.
  EchelleRectangle(boite);
  ArcsVisibles a;
  a.Coupe = RectangleCoupe;
  a.Boite = boite;
  a.Rempli = rempli;
  a.EstArc = 0;
  CoupeCercleRectangle(a);
  if (a.RienDeVisible) return;
  // A circle that is wholly visible needs one device call; otherwise it is built from its visible
  // pieces.
  if (a.Entier) {
    c->Ellipse(boite.Gauche, boite.Haut, boite.Droite, boite.Bas);
    return;
  }
  DessineMorceaux(*c, a, rempli);
}

void DessineArc(uintptr_t dc, RectEcran boite, int xd, int yd, int xf, int yf, bool rempli) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  EchelleRectangle(boite);
  ArcsVisibles a;
  a.XDebut = int16_t(xd);
  a.YDebut = int16_t(yd);
  a.XFin = int16_t(xf);
  a.YFin = int16_t(yf);
  EchelleDeuxCoordonnees(a.XDebut, a.YDebut);
  EchelleDeuxCoordonnees(a.XFin, a.YFin);
  a.Coupe = RectangleCoupe;
  a.Boite = boite;
  a.Rempli = rempli;
  a.EstArc = 1;
  CoupeCercleRectangle(a);
  if (a.RienDeVisible) return;
  const RectEcran& b = boite;
  if (a.Entier) {
    // A filled arc is a sector and includes its two radii; an unfilled one is the curve alone.
    if (rempli)
      c->Secteur(b.Gauche, b.Haut, b.Droite, b.Bas, a.XDebut, a.YDebut, a.XFin, a.YFin);
    else
      c->Arc(b.Gauche, b.Haut, b.Droite, b.Bas, a.XDebut, a.YDebut, a.XFin, a.YFin);
    return;
  }
  // The pieces contain no radii, and their fills have no outline, so the visible parts of the two
  // radii are drawn separately.
  if (rempli) {
    if (a.PremierRayonVisible)
      TraceLigne(dc, a.PremierRayon[0], a.PremierRayon[1], a.PremierRayon[2], a.PremierRayon[3]);
    if (a.SecondRayonVisible)
      TraceLigne(dc, a.SecondRayon[0], a.SecondRayon[1], a.SecondRayon[2], a.SecondRayon[3]);
  }
  DessineMorceaux(*c, a, rempli);
}

void DessineRectangle(uintptr_t dc, int x1, int y1, int x2, int y2, bool rempli) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  int16_t a = int16_t(x1), b = int16_t(y1), d = int16_t(x2), e = int16_t(y2);
  EchelleDeuxCoordonnees(a, b);
  EchelleDeuxCoordonnees(d, e);
  // The two corners may come in any order, so the sides are sorted before being cut to the clip
  // rectangle. A result without width or height draws nothing, not even a line.
  int g = std::min(a, d), h = std::min(b, e), dr = std::max(a, d), bas = std::max(b, e);
  const RectEcran& r = RectangleCoupe;
  g = std::max<int>(g, r.Gauche);
  dr = std::min<int>(dr, r.Droite);
  h = std::max<int>(h, r.Haut);
  bas = std::min<int>(bas, r.Bas);
  if (g >= dr || h >= bas) return;
  if (rempli) {
    GardePlumeNulle nulle(*c);
    // Windows leaves out the right and bottom edges of a rectangle, so the +1 brings the fill up
    // to the sides. These are drawn afterwards, once the guard has restored the pen.
    c->Rectangle(g, h, dr + 1, bas + 1);
  }
  SegmentCoupe(dc, g, h, dr, h);
  SegmentCoupe(dc, g, bas, dr, bas);
  SegmentCoupe(dc, g, h, g, bas);
  SegmentCoupe(dc, dr, h, dr, bas);
}

void DessinePolygone(uintptr_t dc, const PointDessin* sommets, int n, bool rempli, bool demiPlan,
                     bool ferme, uint32_t couleur, Figure& f) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c || n <= 0) return;
  n = std::min(n, CapaciteSommets);
  PointDessin s[CapaciteSommets];
  for (int k = 0; k < n; ++k) {
    // Scaling is done on a local copy, so the stored record stays in figure pixels and can be
    // drawn again at another scale.
    s[k] = sommets[k];
    EchellePoint(s[k]);
  }
  if (!rempli) {
    BordPolygone(dc, s, n, demiPlan, ferme);
    return;
  }
  PolygoneCoupe q;
  int m = 0;
  switch (CoupePolygoneRectangle(n, s, q, m, RectangleCoupe)) {
    case RienVisible:
      return;
    case ToutVisible:
      if (demiPlan)
        RemplitDemiPlan(*c, s, n, ferme, couleur, f);
      else
        PolygoneWindows(*c, s, n);
      return;
    default: {
      LibereCrayon(f);
      c->Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNulle));
      // The clipped polygon is filled without an outline, because some of its sides may lie along
      // the clip rectangle. The border is then taken from the full polygon s and clipped side by
      // side, so those cuts are not drawn as edges.
      PolygoneWindows(*c, q.data(), m);
      // The border of a partly visible polygon: solid, 2 wide for a half-plane.
      c->Selectionne(kvp::CreePlume(kvp::StylePlume::Plein, demiPlan ? 2 : 1, couleur));
      // The pen made here is still selected on return; the flag records that in the figure.
      f.PlumeChoisie = 1;
      BordPolygone(dc, s, n, demiPlan, ferme);
    }
  }
}

// ---- Points ----

void PointPixel(uintptr_t dc, int x, int y, uint32_t couleur) {
  int16_t a = int16_t(x), b = int16_t(y);
  EchelleDeuxCoordonnees(a, b);
  // The test comes after scaling, so it applies to the device position. A TaillePoint of 1 or less
  // sets one pixel; a larger one leaves the dot's size to the selected pen.
  if (HorsZone(a, b)) return;
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  if (TaillePoint <= 1) {
    c->FixePixel(a, b, couleur);
  } else {
    // The dot of a zero-length line, dashed or not.
    const kvp::Point p{a, b};
    c->DeplaceVers(a, b);
    c->Points(&p, 1);
  }
}

namespace {

// The dots of PointsPixels: scaled, those strictly inside RectangleCoupe
// gathered for one device call.
template <class Position>
void PointsPixelsDe(uintptr_t dc, int n, Position position, uint32_t couleur) {
  if (TaillePoint <= 1) {
    for (int k = 0; k < n; ++k) {
      int16_t x, y;
      position(k, x, y);
      // PointPixel scales and tests the zone itself, so the position goes to it unscaled; scaling
      // here as well would apply the factor twice.
      PointPixel(dc, x, y, couleur);
    }
    return;
  }
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  Emprunt<std::vector<kvp::Point>> points;
  // The vector is borrowed, so it is emptied before use.
  points->clear();
  for (int k = 0; k < n; ++k) {
    int16_t x, y;
    position(k, x, y);
    EchelleDeuxCoordonnees(x, y);
    if (!HorsZone(x, y)) points->push_back({x, y});
  }
  if (!points->empty()) c->Points(points->data(), int(points->size()));
}

}  // namespace

void PointsPixels(uintptr_t dc, const int16_t* x, const int16_t* y, int n, uint32_t couleur) {
  PointsPixelsDe(dc, n, [&](int k, int16_t& a, int16_t& b) { a = x[k], b = y[k]; }, couleur);
}

void PointsPixels(uintptr_t dc, const PointEcran* p, int n, uint32_t couleur) {
  PointsPixelsDe(dc, n, [&](int k, int16_t& a, int16_t& b) { a = p[k].X, b = p[k].Y; }, couleur);
}

void DessineMarque(Figure& f, int x, int y, int genre, uint32_t couleur) {
  // The pen is chosen for this mark alone and released right after, so the caller must choose one
  // again before drawing further.
  ChoisitCrayonPlein(f, genre, couleur);
  PointPixel(f.ContexteDessin, x, y, couleur);
  LibereCrayon(f);
}

void PointIsole(uintptr_t dc, const PointEcran& p, uint32_t couleur) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  int16_t x, y;
  PointEcranAppareil(p, x, y);
  if (HorsZone(x, y)) return;
  c->FixePixel(x, y, couleur);
  c->Rectangle(x - 1, y - 1, x + 1, y + 1);
  if (TaillePoint > 2) c->Rectangle(x - 2, y - 2, x + 2, y + 2);
}

void EcritNomPoint(uintptr_t dc, int x, int y, std::string_view texte, bool formule, bool gros) {
  int16_t a = int16_t(x), b = int16_t(y);
  EchelleDeuxCoordonnees(a, b);
  if (HorsZone(a, b)) return;
  EcritNom(dc, a, b, texte, formule, gros);
}

void EcritNomPointEchelle(uintptr_t dc, PointDessin point, PointDessin etiquette,
                          std::string_view texte, bool formule, bool gros) {
  // The label's offset from its point is taken before scaling and added unchanged afterwards. At
  // factor 4, a point at (100, 100) with its label at (102, 88) gives a label at (402, 388). The
  // zone test looks at the point, so a label disappears with its point.
  const int dx = etiquette.X - point.X, dy = etiquette.Y - point.Y;
  EchellePoint(point);
  if (HorsZone(point.X, point.Y)) return;
  EcritNom(dc, point.X + dx, point.Y + dy, texte, formule, gros);
}

void EcritNombreEchelle(uintptr_t dc, PointDessin marque, PointDessin etiquette,
                        std::string_view texte) {
  // Works as in EcritNomPointEchelle, with the graduation as anchor, and writes at most
  // CapaciteNumero characters.
  const int dx = etiquette.X - marque.X, dy = etiquette.Y - marque.Y;
  EchellePoint(marque);
  if (HorsZone(marque.X, marque.Y)) return;
  EcritChaine(dc, texte.substr(0, CapaciteNumero), marque.X + dx, marque.Y + dy);
}

// ---- Composite objects ----

void DecaleEtiquette(std::string_view texte, int code, PointDessin& p) {
  // The width is estimated as the character width times the length, with the same limit as the
  // writing. For "12" with 8-pixel characters w is 16: from (100, 200), code 2 centres the text at
  // (92, 202), and code 1 puts it to the left at x = 82. Unknown codes leave p unchanged.
  const int w = int(LARG()) * int(std::min<size_t>(texte.size(), CapaciteNumero));
  const int h = int(HAUT());
  switch (code) {
    case 1:
    case 4: p.X = int16_t(p.X - w - 2); break;
    case 2: p.Y = int16_t(p.Y + 2); p.X = int16_t(p.X - w / 2); break;
    case 3: p.X = int16_t(p.X - w - 2); p.Y = int16_t(p.Y - h); break;
    case 5: p.Y = int16_t(p.Y + 2); break;
    case 6: p.X = int16_t(p.X - w); p.Y = int16_t(p.Y + 2); break;
    default: break;
  }
}

void DessineRepere(Figure& f, const DessinRepere& d, uint32_t couleur, bool estVara) {
  const uintptr_t dc = f.ContexteDessin;
  FixeCouleurTexte(dc, couleur);
  SegmentEchelle(dc, d.X1, d.Y1, d.X2, d.Y2);
  SegmentEchelle(dc, d.X3, d.Y3, d.X4, d.Y4);
  const bool page = ImpressionOuCopie(f);
  if (estVara) {
    const int lw = LARG();
    if (!page) {
      ChaineEchelle(dc, "x", d.X2 - lw - 1, d.Y2 + 1);
      ChaineEchelle(dc, "y", d.X4 - lw - 1, f.HauteurAffichages + d.Y4 + 2);
      ChaineEchelle(dc, "o", d.X3 - lw - 1, d.Y1 + 1);
    } else {
      // The axis ends are scaled first and the character offsets added after, so the letters stay
      // close to the axes whatever the factor.
      PointDessin fx{d.X2, d.Y2}, fy{d.X4, d.Y4}, o{d.X3, d.Y1};
      EchellePoint(fx);
      EchellePoint(fy);
      EchellePoint(o);
      if (!HorsZone(fx.X - lw - 1, fx.Y + 1)) EcritChaine(dc, "x", fx.X - lw - 1, fx.Y + 1);
      if (!HorsZone(fy.X - lw - 1, f.HauteurAffichages + fy.Y + 3))
        EcritChaine(dc, "y", fy.X - lw - 1, f.HauteurAffichages + fy.Y + 1);
      if (!HorsZone(o.X - lw - 1, o.Y + 1)) EcritChaine(dc, "o", o.X - lw - 1, o.Y + 1);
    }
  }
  // In a coordinate system's record this style bit asks for a grid, and it overrides the bit that
  // turns graduations off.
  const bool grille = d.Style & StyleNomCache;
  if ((d.Style & StyleBit10) && !grille) return;  // not graduated
  if (d.Style & StyleRempli) {
    for (int k = 0; k < std::min<int>(d.NombreNumeros, CapaciteNumerosRepere); ++k) {
      const NumeroRepere& n = d.Numeros[k];
      const std::string_view texte = n.Texte.vue();
      PointDessin p = n.Position;
      // p becomes the text's corner while n.Position stays on the graduation; both are needed,
      // since the mark starts from the graduation.
      DecaleEtiquette(texte, n.CodeNumero, p);
      if (page) {
        EcritNombreEchelle(dc, n.Position, p, texte);
        MarqueEchelle(dc, n.Position, n.CodeNumero, 2);
      } else {
        ChaineEchellePoint(dc, texte, p);
        MarqueEcran(dc, n.Position, n.CodeNumero, 2);
      }
    }
  }
  const uint8_t pointilleAvant = PointilleManuel;
  uint16_t style = d.Style;
  if (grille) {
    // A grid is dashed in one of two ways: by hand-made dashes in thick-lines mode, otherwise by
    // the pen style. The choice must precede ChoisitCrayon, which receives the adjusted style.
    if (f.AffichageEnGros)
      PointilleManuel = 1;
    else
      style |= StylePointille;
  }
  ChoisitCrayon(f, style, d.StyleCourbe, couleur);
  const auto graduations = [&](const PointDessin* p, int n, PointDessin v) {
    n = std::min(n, CapaciteGraduationsDessin);
    for (int k = 0; k < n; ++k) {
      // On paper or in a copy, short ticks keep their length, but grid lines must scale at both
      // ends to go on spanning the figure.
      if (page && !grille)
        SegmentRelatif(dc, p[k].X, p[k].Y, v.X, v.Y);
      else
        SegmentEchelle(dc, p[k].X, p[k].Y, p[k].X + v.X, p[k].Y + v.Y);
    }
  };
  if (!(page && !grille)) PointilleUtilise = PointilleManuel;
  graduations(d.GraduationsY, d.NombreGraduationsY, d.VecteurGraduationY);
  graduations(d.GraduationsX, d.NombreGraduationsX, d.VecteurGraduationX);
  // Both dash globals are reset here, or later segments and curves would be drawn with the grid's
  // dashes.
  PointilleUtilise = 0;
  PointilleManuel = pointilleAvant;
}

void DessineAxe(Figure& f, const DessinAxe& d, uint32_t couleur) {
  const uintptr_t dc = f.ContexteDessin;
  SegmentEchelle(dc, d.X1, d.Y1, d.X2, d.Y2);
  // This bit leaves the bare axis, without marks or numbers.
  if (d.Style & StyleBit10) return;
  const bool page = ImpressionOuCopie(f);
  for (int k = 0; k < std::min<int>(d.NombreGraduations, CapaciteGraduationsDessin); ++k) {
    // The marks are 2 long on paper or in a copy, where the length is not scaled, and 4 on screen.
    if (page)
      MarqueEchelle(dc, d.Graduations[k], d.CodeNumero, 2);
    else
      MarqueEcran(dc, d.Graduations[k], d.CodeNumero, 4);
  }
  FixeCouleurTexte(dc, couleur);
  if (!(d.Style & StyleRempli)) return;
  for (int k = 0; k < std::min<int>(d.NombreNumeros, CapaciteNumerosAxe); ++k) {
    const std::string_view texte = d.TextesNumeros[k].vue();
    PointDessin p = d.PositionsNumeros[k];
    DecaleEtiquette(texte, d.CodeNumero, p);
    if (page) {
      // The number is placed from the unshifted graduation, so its offset survives scaling; on
      // screen the shifted position is scaled as a whole.
      EcritNombreEchelle(dc, d.PositionsNumeros[k], p, texte);
      MarqueEchelle(dc, d.PositionsNumeros[k], d.CodeNumero, 3);
    } else {
      ChaineEchellePoint(dc, texte, p);
      MarqueEcran(dc, d.PositionsNumeros[k], d.CodeNumero, 4);
    }
  }
}

void DessineAffichage(Figure& f, int i, uint32_t couleur) {
  // Only a missing record is checked: object i must be a display, since the cast does not look at
  // Nature.
  const auto* d = static_cast<const DessinAffichage*>(DessinDe(f, i));
  if (!d) return;
  const uintptr_t dc = f.ContexteDessin;
  FixeCouleurTexte(dc, couleur);
  int16_t x = d->X;
  EchelleCoordonnee(x);
  // Only the x of a display follows the print factor: the band stays in
  // screen pixels.
  const uint8_t echelle = EchelleActive;
  // EcritNomPoint would scale x a second time if this stayed on. The saved value must be restored
  // afterwards, or everything drawn next would be unscaled.
  EchelleActive = 0;
  // MonteeTexte is 0 or negative, so subtracting it goes from the top of the extent down to the
  // first line: Y = 10 and -3 give 13.
  EcritNomPoint(dc, x, d->Y - d->MonteeTexte, d->Texte.vue(), true, true);
  EchelleActive = echelle;
}

}  // namespace kv
