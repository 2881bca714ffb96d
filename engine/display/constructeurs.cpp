/*
 * Turns the computed values of a figure object into the record of pixels and texts from which it
 * is drawn. CalculeDessinObjetAffichage drives the work: it saves the trace of the old drawing if
 * needed, decides whether the object shows, allocates a record, has the builder of its kind fill
 * it and replaces the table entry. The line builders cut to the visible world before converting to
 * 16-bit pixels. A builder that returns false means there is nothing to draw, and the object then
 * has no drawing. The object's values must be up to date before the call.
 */
#include "display/constructeurs.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/figure/codes.h"
#include "display/decoupage.h"
#include "display/etiquettes.h"
#include "display/graduations.h"
#include "display/primitives.h"
#include "display/traces.h"
#include "core/figure/acces.h"
#include "core/expressions/figure_expressions.h"
#include "common/reel_texte.h"

namespace kv {

namespace {

// Circles and arcs with a larger radius on the screen are not drawn at all, which keeps their
// boxes from growing beyond what 16-bit pixels hold.
inline constexpr Reel RayonMaxPixels = Reel(10000);
// On a frame of reference this bit works together with the next: alone it leaves bare axes, with
// StyleGrille it gives full-length grid lines, and StyleGrille alone gives short ticks moved to
// the start of the other axis.
inline constexpr uint16_t StyleSansGraduation = StyleBit10;
inline constexpr uint16_t StyleGrille = StyleNomCache;  // bit 11 of a frame of reference

struct PointMonde {
  Reel x, y;
};

int16_t PixelX(const Figure& f, Reel x) { return int16_t(EcranX(f, x)); }
int16_t PixelY(const Figure& f, Reel y) { return int16_t(EcranY(f, y)); }
PointDessin Pixel(const Figure& f, PointMonde p) { return {PixelX(f, p.x), PixelY(f, p.y)}; }

Reel XMin(const Figure& f) { return f.Valeurs[7]; }
Reel XMax(const Figure& f) { return f.Valeurs[8]; }
Reel YMin(const Figure& f) { return f.Valeurs[9]; }
Reel YMax(const Figure& f) { return f.Valeurs[10]; }

// The text after the first blank of the name run of a point or a display
// (at most 80 characters), without building a string.
std::string_view VueApresNom(const Figure& f, int i) {
  const DescripteurObjet& o = f.Objets[i];
  if (o.LongueurNom == 0 || o.PositionNom == 0) return {};
  // The view points into TexteNoms, so it must not be kept across a change of that text.
  const std::string_view run(f.TexteNoms + o.PositionNom, o.LongueurNom);
  const auto blanc = run.find(' ');
  if (blanc == std::string_view::npos) return {};
  return run.substr(blanc + 1, LongueurMaxNom);
}

std::string_view VueNomPropre(const Figure& f, int i) {
  const DescripteurObjet& o = f.Objets[i];
  if (o.LongueurNom == 0 || o.PositionNom == 0) return {};
  const std::string_view run(f.TexteNoms + o.PositionNom, o.LongueurNom);
  // Without a blank, find gives npos and the minimum falls back to LongueurMaxNom: "AB text" gives
  // "AB", "AB" stays whole.
  return run.substr(0, std::min(run.find(' '), LongueurMaxNom));
}

// The line through P of direction d meets the bounding lines of the visible
// world: at x = xmin and xmax when it is nearer horizontal on the screen,
// else at y = ymin and ymax.
bool PlutotHorizontale(const Figure& f, Reel dx, Reel dy) {
  // Compared as shares of the window: in 800 x 400, direction (3, 2) gives 0.00375 against 0.005
  // and counts as steep. For a direction that is not null, the component the callers then divide
  // by is never zero.
  return Abs(dx) / Reel(f.Largeur) > Abs(dy) / Reel(f.Hauteur);
}
// YEn needs dx other than 0 and XEn needs dy other than 0; PlutotHorizontale chooses between them.
Reel YEn(Reel x, PointMonde p, Reel dx, Reel dy) { return (x - p.x) * dy / dx + p.y; }
Reel XEn(Reel y, PointMonde p, Reel dx, Reel dy) { return (y - p.y) * dx / dy + p.x; }

// p and q are copies that SegmentVisible receives by reference and may move to the cut, so the
// pixels are those of the visible part. Converting first could overflow 16 bits for a distant end.
bool SegmentEnPixels(const Figure& f, PointMonde p, PointMonde q, DessinLigne& d) {
  if (!SegmentVisible(f, p.x, p.y, q.x, q.y)) return false;
  d.X1 = PixelX(f, p.x);
  d.Y1 = PixelY(f, p.y);
  d.X2 = PixelX(f, q.x);
  d.Y2 = PixelY(f, q.y);
  return true;
}

// World y grows upwards and screen y downwards, so cy + r gives the upper edge of the box.
RectEcran BoiteCercle(const Figure& f, Reel cx, Reel cy, Reel r) {
  return {PixelX(f, cx - r), PixelY(f, cy + r), PixelX(f, cx + r), PixelY(f, cy - r)};
}

bool TropGrand(const Figure& f, Reel r) { return r * f.EchelleEcran > RayonMaxPixels; }

int Entier(Reel x) { return int(Arrondi(x).d()); }

// Number of screen points of a run that can be read: at most 'n', the run's
// length, the block's end and 'capacite'; at least 0.
int PointsLisibles(const Figure& f, int i, int n, int capacite) {
  const DescripteurObjet& o = f.Objets[i];
  // PremierPoint counts from 1, with 0 for no run, hence the + 1: in a block of 1000, a run that
  // starts at 990 can hold 11 points.
  n = std::min({n, int(o.NombrePoints), capacite, CapacitePoints - int(o.PremierPoint) + 1});
  return o.PremierPoint == 0 || !f.Points ? 0 : std::max(n, 0);
}

// Labels of a frame of reference's axis of direction d over a..b: the
// graduation values except 0, at the pixel of O + v·d.
void NumerosGraduation(const Figure& f, DessinRepere& d, PointMonde o, Reel dx, Reel dy, Reel a,
                       Reel b) {
  uint8_t nombre = 0;
  ValeursGraduation valeurs;
  PasDeGraduation(a, b, nombre, valeurs);
  const uint8_t code = CodePositionGraduation(dx, dy);
  for (int k = 0; k < nombre; ++k) {
    const Reel v = valeurs[k];
    // Zero is left out because both axes would write it at the same origin. NombreNumeros runs on
    // from one axis to the other, so the capacity is shared by the two.
    if (v == Reel(0) || d.NombreNumeros >= CapaciteNumerosRepere) continue;
    NumeroRepere& n = d.Numeros[d.NombreNumeros++];
    n.Texte = ReelEnTexte(v);
    n.Position = Pixel(f, {o.x + v * dx, o.y + v * dy});
    n.CodeNumero = code;
  }
}

// Graduation points O ∓ k·s of one axis of a frame of reference.
void PointsGraduation(const Figure& f, PointMonde o, Reel sx, Reel sy, int avant, int apres,
                      PointDessin decalage, PointDessin* points, uint16_t& nombre) {
  nombre = 0;
  const auto ajoute = [&](Reel k) {
    PointDessin p = Pixel(f, {o.x + k * sx, o.y + k * sy});
    // The shift is in pixels, added after the conversion, so every point of the axis moves by the
    // same amount.
    p.X = int16_t(p.X + decalage.X);
    p.Y = int16_t(p.Y + decalage.Y);
    if (nombre < CapaciteGraduationsDessin) points[nombre++] = p;
  };
  // k = 0 is not produced: the other axis already passes through the origin.
  for (int k = 1; k <= avant; ++k) ajoute(Reel(-k));
  for (int k = 1; k <= apres; ++k) ajoute(Reel(k));
}

// The tick drawn from each graduation point: the other axis as a vector,
// cut to 4 pixels for ticks; nothing for an axis of no length.
bool VecteurGraduation(int x1, int y1, int x2, int y2, bool grille, PointDessin& v) {
  const int vx = x2 - x1, vy = y2 - y1;
  if (grille) {
    v = {int16_t(vx), int16_t(vy)};
    return true;
  }
  const Reel l = Racine(Reel(vx) * Reel(vx) + Reel(vy) * Reel(vy));
  if (l == Reel(0)) return false;
  // Dividing by a quarter of the length leaves about 4 pixels: (30, 40) has length 50, quarter
  // 12.5, and gives (2, 3) after rounding.
  const Reel quart = l / Reel(4);
  v = {int16_t(Entier(Reel(vx) / quart)), int16_t(Entier(Reel(vy) / quart))};
  return true;
}

void Tronc(Reel debut, Reel fin, int& avant, int& apres) {
  // Whole steps on each side of 0, cut towards it: -2.5 to 3.7 gives 2 before and 3 after.
  avant = debut < Reel(0) ? int(Tronque(Reel(0) - debut).d()) : 0;
  apres = fin > Reel(0) ? int(Tronque(fin).d()) : 0;
}

// Has to run before the builders, since those of the frame of reference and of the graduated axis
// read d.Style.
void EnteteDe(const DescripteurObjet& o, Dessin& d) {
  d.Style = o.Style;
  d.StyleCourbe = o.StyleCourbe;
  d.CadreLimite = o.CadreLimite;
}

}  // namespace

bool SegmentVisible(const Figure& f, Reel& px, Reel& py, Reel& qx, Reel& qy) {
  return CoupeSegmentMonde(XMin(f), XMax(f), YMin(f), YMax(f), px, py, qx, qy);
}

// 1 is vertical, 2 horizontal, 3 and 4 nearer horizontal (rising, falling), 5 and 6 the steeper
// ones, equal components included. Only the signs relative to each other count, so a direction and
// its opposite share a code: (2, 1) and (-2, -1) both give 3, (1, -2) gives 6.
uint8_t CodePositionGraduation(Reel dx, Reel dy) {
  if (dx == Reel(0)) return 1;
  if (dy == Reel(0)) return 2;
  const bool memeSigne = (dx > Reel(0)) == (dy > Reel(0));
  if (Abs(dx) > Abs(dy)) return memeSigne ? 3 : 4;
  return memeSigne ? 5 : 6;
}

bool ConstruitDessinPoint(Figure& f, int i, DessinPoint& d) {
  d.X = PixelX(f, LitValeur1(f, i));
  d.Y = PixelY(f, LitValeur2(f, i));
  d.XNom = d.YNom = 0;
  // Tested before any label work, so a point outside the window costs no evaluation or placing of
  // text.
  if (d.X < 0 || d.X > f.Largeur || d.Y < 0 || d.Y > f.Hauteur) return false;
  const std::string_view apres = VueApresNom(f, i);
  d.EtiquetteTexte = !apres.empty();
  if (!d.EtiquetteTexte) {
    // Text after the name takes the place of the name as the label; the name itself serves only
    // when there is none.
    d.Etiquette = VueNomPropre(f, i);
  } else if (apres.find("val(") == std::string_view::npos) {
    d.Etiquette = apres;
  } else {
    // The replacement writes into its argument, so it works on a copy and the figure's text keeps
    // its "val(" parts. If a part cannot be evaluated the whole point is left undrawn, not only
    // its label.
    std::string texte(apres);
    uint8_t echec = 0;
    RemplacePartiesVariables(f, texte, echec);
    if (echec) return false;
    d.Etiquette = texte;
  }
  // Last, because the placing receives the record with its position and label already filled in.
  if (NomAffiche(f.Objets[i].Style) && f.NomsPointsAffiches) PlaceNomPoint(f, i, d);
  return true;
}

bool ConstruitDessinSegment(const Figure& f, int i, DessinLigne& d) {
  // A segment is drawn from the current values of its two end points, not from values of its own.
  const int a = Antecedent1(f, i), b = Antecedent2(f, i);
  return SegmentEnPixels(f, {LitValeur1(f, a), LitValeur2(f, a)}, {LitValeur1(f, b), LitValeur2(f, b)},
                         d);
}

bool ConstruitDessinDroite(const Figure& f, int i, DessinLigne& d) {
  const PointMonde p{LitValeur1(f, i), LitValeur2(f, i)};
  const Reel dx = LitValeur3(f, i), dy = LitValeur4(f, i);
  // Both ends lie on the bounds of one axis, but the other coordinate may still be outside the
  // visible world; SegmentEnPixels cuts that part or finds nothing visible.
  if (PlutotHorizontale(f, dx, dy))
    return SegmentEnPixels(f, {XMin(f), YEn(XMin(f), p, dx, dy)}, {XMax(f), YEn(XMax(f), p, dx, dy)}, d);
  return SegmentEnPixels(f, {XEn(YMin(f), p, dx, dy), YMin(f)}, {XEn(YMax(f), p, dx, dy), YMax(f)}, d);
}

bool ConstruitDessinDemiDroite(const Figure& f, int i, DessinLigne& d) {
  const PointMonde o{LitValeur1(f, i), LitValeur2(f, i)};
  const Reel dx = LitValeur3(f, i), dy = LitValeur4(f, i);
  PointMonde bout;
  if (PlutotHorizontale(f, dx, dy)) {
    // The far end is taken on the side the direction points to; the origin may lie outside the
    // view and is then cut like any other end.
    const Reel x = dx < Reel(0) ? XMin(f) : XMax(f);
    bout = {x, YEn(x, o, dx, dy)};
  } else {
    const Reel y = dy < Reel(0) ? YMin(f) : YMax(f);
    bout = {XEn(y, o, dx, dy), y};
  }
  return SegmentEnPixels(f, o, bout, d);
}

bool ConstruitDessinCercle(const Figure& f, int i, DessinCercle& d) {
  const Reel r = LitValeur3(f, i);
  if (TropGrand(f, r)) return false;
  d.Boite = BoiteCercle(f, LitValeur1(f, i), LitValeur2(f, i), r);
  return true;
}

bool ConstruitDessinArc(const Figure& f, int i, DessinArc& d) {
  const Reel r = LitValeur3(f, i);
  if (TropGrand(f, r)) return false;
  d.Boite = BoiteCercle(f, LitValeur1(f, i), LitValeur2(f, i), r);
  d.XDebut = PixelX(f, LitValeur(f, i, 6));
  d.YDebut = PixelY(f, LitValeur(f, i, 7));
  d.XFin = PixelX(f, LitValeur(f, i, 8));
  d.YFin = PixelY(f, LitValeur(f, i, 9));
  // An arc whose ends fall on the same pixel is dropped, since two equal points cannot tell a tiny
  // arc from a full circle.
  return d.XDebut != d.XFin || d.YDebut != d.YFin;
}

void ConstruitDessinRectangle(const Figure& f, int i, DessinRectangle& d) {
  d.X1 = PixelX(f, LitValeur1(f, i));
  d.Y1 = PixelY(f, LitValeur2(f, i));
  d.X2 = PixelX(f, LitValeur3(f, i));
  d.Y2 = PixelY(f, LitValeur4(f, i));
}

void ConstruitDessinCourbe(const Figure& f, int i, DessinCourbe& d) {
  // The count comes from the object's second value, but PointsLisibles limits it to the run and to
  // the record's array, so the copy stays inside both.
  const int n = PointsLisibles(f, i, Entier(LitValeur2(f, i)), CapacitePointsCourbe);
  d.NombrePointsDessin = uint16_t(n);
  if (n > 0) std::copy_n(f.Points + f.Objets[i].PremierPoint, n, d.PointsDessin);
}

void ConstruitDessinPolygone(const Figure& f, int i, DessinPolygone& d) {
  const DescripteurObjet& o = f.Objets[i];
  if (o.CodeConstruction == Code::DemiPlan || o.CodeConstruction == Code::DemiPlanInequation) {
    const PointMonde p{LitValeur1(f, i), LitValeur2(f, i)};
    const Reel dx = LitValeur3(f, i), dy = LitValeur4(f, i);
    PointDessin* s = d.Sommets;
    // Two corners lie on the border line at the visible bounds, the other two 10 pixels outside
    // the window on the filled side, so that the extra edges stay out of sight. They are listed in
    // turn around the shape; another order would make its sides cross.
    d.NombreSommets = 4;
    if (PlutotHorizontale(f, dx, dy)) {
      s[0] = Pixel(f, {XMin(f), YEn(XMin(f), p, dx, dy)});
      s[1] = Pixel(f, {XMax(f), YEn(XMax(f), p, dx, dy)});
      // The filled side is to the left of the direction: dx > 0 fills upwards, to y = -10, and in
      // the steep case below dy > 0 fills towards x = -10.
      const int16_t y = dx > Reel(0) ? int16_t(-10) : int16_t(f.Hauteur + 10);
      s[2] = {int16_t(s[1].X + 10), y};
      s[3] = {int16_t(s[0].X - 10), y};
    } else {
      s[0] = Pixel(f, {XEn(YMin(f), p, dx, dy), YMin(f)});
      s[1] = Pixel(f, {XEn(YMax(f), p, dx, dy), YMax(f)});
      const int16_t x = dy > Reel(0) ? int16_t(-10) : int16_t(f.Largeur + 10);
      s[2] = {x, int16_t(s[1].Y - 10)};
      s[3] = {x, int16_t(s[0].Y + 10)};
    }
    return;
  }
  // A regular polygon keeps its number of vertices in its first value; the others use the length
  // of their point run.
  const int voulus = o.CodeConstruction == Code::PolygoneRegulier ? Entier(LitValeur1(f, i)) : o.NombrePoints;
  const int n = PointsLisibles(f, i, voulus, CapaciteSommets);
  d.NombreSommets = uint16_t(n);
  for (int k = 0; k < n; ++k) {
    const PointEcran& p = f.Points[o.PremierPoint + k];
    d.Sommets[k] = {p.X, p.Y};
  }
}

void ConstruitDessinRepere(const Figure& f, int i, DessinRepere& d) {
  const PointMonde o{LitValeur1(f, i), LitValeur2(f, i)};
  const Reel ix = LitValeur3(f, i), iy = LitValeur4(f, i), jx = LitValeur5(f, i), jy = LitValeur6(f, i);
  const Reel x0 = LitValeur7(f, i), x1 = LitValeur8(f, i);
  const Reel y0 = LitValeur(f, i, 9), y1 = LitValeur(f, i, 10);
  const Reel pasX = LitValeur(f, i, 11), pasY = LitValeur(f, i, 12);
  // The axis ends are origin plus bound times unit vector, so the two axes need be neither
  // perpendicular nor of equal scale.
  const PointDessin ax0 = Pixel(f, {o.x + x0 * ix, o.y + x0 * iy});
  const PointDessin ax1 = Pixel(f, {o.x + x1 * ix, o.y + x1 * iy});
  const PointDessin ay0 = Pixel(f, {o.x + y0 * jx, o.y + y0 * jy});
  const PointDessin ay1 = Pixel(f, {o.x + y1 * jx, o.y + y1 * jy});
  d.X1 = ax0.X, d.Y1 = ax0.Y, d.X2 = ax1.X, d.Y2 = ax1.Y;
  d.X3 = ay0.X, d.Y3 = ay0.Y, d.X4 = ay1.X, d.Y4 = ay1.Y;
  // Zeroed before the early returns below, each of which must leave a record with consistent
  // counts.
  d.NombreGraduationsX = d.NombreGraduationsY = 0;
  d.VecteurGraduationX = d.VecteurGraduationY = {};
  d.NombreNumeros = 0;
  const uint16_t s = d.Style;
  if ((s & StyleSansGraduation) && !(s & StyleGrille)) return;
  if (EstRempli(s)) {
    // An axis is numbered only when the range of the other strictly contains 0, that is, when the
    // other axis really crosses this one at the origin.
    if (y0 < Reel(0) && Reel(0) < y1) NumerosGraduation(f, d, o, ix, iy, x0, x1);
    if (x0 < Reel(0) && Reel(0) < x1) NumerosGraduation(f, d, o, jx, jy, y0, y1);
  }
  // Guards the divisions below; the axes and the numbers already written stay.
  if (Abs(pasX) < Tolerance10 || Abs(pasY) < Tolerance10) return;
  const Reel xs = x0 / pasX, xe = x1 / pasX, ys = y0 / pasY, ye = y1 / pasY;
  // Bounds in steps: -3 to 5 with step 0.5 gives -6 to 10, so 6 points before 0 and 10 after.
  // Beyond 100 steps on a side the graduations are left out, which also keeps the counts small.
  if (xs < Reel(-100) || xe > Reel(100) || ys < Reel(-100) || ye > Reel(100)) return;
  int n1, n2, n3, n4;
  Tronc(xs, xe, n1, n2);
  Tronc(ys, ye, n3, n4);
  // Too many points for the arrays means none at all, rather than an axis graduated only in part.
  if (n1 + n2 > CapaciteGraduationsDessin || n3 + n4 > CapaciteGraduationsDessin) return;
  const bool grille = s & StyleGrille;
  const PointDessin origine = Pixel(f, o);
  // Marks on the y axis run along the x axis, so their vector comes from X1..Y2: full length with
  // bit 10, about 4 pixels without. The x axis below mirrors this.
  if (n3 + n4 > 0 && VecteurGraduation(d.X1, d.Y1, d.X2, d.Y2, s & StyleSansGraduation, d.VecteurGraduationY)) {
    // With bit 11 the points move from the y axis to the start of the x axis: if that lies 200
    // pixels left of the origin, each point shifts by -200, and a full vector then spans the whole
    // axis.
    const PointDessin decalage =
        grille ? PointDessin{int16_t(d.X1 - origine.X), int16_t(d.Y1 - origine.Y)} : PointDessin{};
    PointsGraduation(f, o, jx * pasY, jy * pasY, n3, n4, decalage, d.GraduationsY, d.NombreGraduationsY);
  }
  if (n1 + n2 > 0 && VecteurGraduation(d.X3, d.Y3, d.X4, d.Y4, s & StyleSansGraduation, d.VecteurGraduationX)) {
    const PointDessin decalage =
        grille ? PointDessin{int16_t(d.X3 - origine.X), int16_t(d.Y3 - origine.Y)} : PointDessin{};
    PointsGraduation(f, o, ix * pasX, iy * pasX, n1, n2, decalage, d.GraduationsX, d.NombreGraduationsX);
  }
}

void ConstruitDessinAxe(const Figure& f, int i, DessinAxe& d) {
  const PointMonde o{LitValeur1(f, i), LitValeur2(f, i)};
  const Reel dx = LitValeur5(f, i), dy = LitValeur6(f, i), pas = LitValeur7(f, i);
  d.CodeNumero = CodePositionGraduation(dx, dy);
  Reel t1, t2;
  // t is the graduation value at origin + t·d. Dividing by the component that is larger relative
  // to the window avoids a zero divisor for any direction that is not null.
  if (Abs(dx) / Reel(f.Largeur) >= Abs(dy) / Reel(f.Hauteur)) {
    t1 = (XMin(f) - o.x) / dx;
    t2 = (XMax(f) - o.x) / dx;
  } else {
    t1 = (YMin(f) - o.y) / dy;
    t2 = (YMax(f) - o.y) / dy;
  }
  // A direction that points left or down gives the bounds in reverse; the code below relies on t1
  // <= t2.
  if (t1 > t2) std::swap(t1, t2);
  const auto pixel = [&](Reel t) { return Pixel(f, {o.x + t * dx, o.y + t * dy}); };
  const PointDessin a = pixel(t1), b = pixel(t2);
  d.X1 = a.X, d.Y1 = a.Y, d.X2 = b.X, d.Y2 = b.Y;
  d.NombreGraduations = 0;
  d.NombreNumeros = 0;
  if (d.Style & StyleSansGraduation) return;
  uint8_t nombre = 0;
  ValeursGraduation valeurs;
  PasDeGraduation(t1, t2, nombre, valeurs);
  // Unlike the frame of reference, 0 is numbered here too. The numbers come before the test of the
  // step, so they remain when the marks are left out.
  for (int k = 0; k < nombre && d.NombreNumeros < CapaciteNumerosAxe; ++k) {
    d.TextesNumeros[d.NombreNumeros] = ReelEnTexte(valeurs[k]);
    d.PositionsNumeros[d.NombreNumeros++] = pixel(valeurs[k]);
  }
  if (Abs(pas) < Tolerance10) return;
  // From here t1 and t2 count steps, no longer graduation values; pixel() still expects values,
  // hence the products with pas below.
  t1 = t1 / pas;
  t2 = t2 / pas;
  if (t1 < Reel(-100) || t2 > Reel(100)) return;
  int n1, n2;
  Tronc(t1, t2, n1, n2);
  // Zero is marked on its own, since the two loops start at one step. It is counted in the
  // capacity test that follows, and it stays even when that test drops the other marks.
  if (t1 < Reel(0) && Reel(0) < t2) d.Graduations[d.NombreGraduations++] = pixel(Reel(0));
  if (n1 + n2 + d.NombreGraduations > CapaciteGraduationsDessin || n1 + n2 == 0) return;
  for (int k = 1; k <= n1; ++k) d.Graduations[d.NombreGraduations++] = pixel(Reel(-k) * pas);
  for (int k = 1; k <= n2; ++k) d.Graduations[d.NombreGraduations++] = pixel(Reel(k) * pas);
}

bool ConstruitDessinAffichage(Figure& f, int i, DessinAffichage& d, const DessinAffichage* precedent) {
  // The position of a display is already in pixels, so it does not go through the world mapping.
  int x = Entier(LitValeur1(f, i)), y = Entier(LitValeur2(f, i));
  std::string texte;
  if (!TexteAffichage(f, i, texte)) return false;
  d.Texte = texte;
  d.MesureEnGros = f.AffichageEnGros;
  if (precedent && precedent->Texte.vue() == d.Texte.vue() && precedent->MesureEnGros == d.MesureEnGros) {
    // The same text in the same mode measures the same.
    d.LargeurTexte = precedent->LargeurTexte;
    d.MonteeTexte = precedent->MonteeTexte;
    d.HauteurTexte = precedent->HauteurTexte;
  } else {
    int haut = 0, bas = 0, largeur = 0;
    MesureTexteFormules(d.Texte.vue(), haut, bas, largeur);
    if (f.AffichageEnGros) {
      // The measure is made at normal size and scaled: width by 26/8, heights by 45/15, so a text
      // 80 wide and 15 high becomes 260 by 45.
      largeur = Entier(Reel(largeur) * Reel(26) / Reel(8));
      bas = Entier(Reel(bas) * Reel(45) / Reel(15));
      haut = Entier(Reel(haut) * Reel(45) / Reel(15));
    }
    d.LargeurTexte = int16_t(largeur);
    d.MonteeTexte = int16_t(haut);
    d.HauteurTexte = int16_t(bas - haut);
  }
  // Keeps at least 50 x 14 pixels in view. The lower limit is applied last and wins in a tiny
  // window: with a width of 40, x becomes -10, then 0.
  if (x + 50 > f.Largeur) x = f.Largeur - 50;
  if (x < 0) x = 0;
  if (y + 14 > f.HauteurAffichages) y = f.HauteurAffichages - 14;
  if (y < 2) y = 2;
  d.X = int16_t(x);
  d.Y = int16_t(y);
  return true;
}

void CalculeDessinObjetAffichage(Figure& f, int i) {
  TableDessins* table = f.TableDessins;
  // Accepts PremierDessin itself and the user's objects; the indices between them have no drawing
  // to compute here.
  if (!table || i < PremierDessin || i > f.NombreObjets || (i > PremierDessin && i < PremierObjetUtilisateur))
    return;
  DescripteurObjet& o = f.Objets[i];
  if (!EstDessinable(f, i)) return;
  // A reference to the table entry, so the assignment at the end stores the new drawing in the
  // table.
  Dessin*& ancien = table->Dessins[i];
  if (f.TableTraces && ancien && EstTrace(o.Style)) {
    // The trace needs the old drawing, so it is saved before anything below can replace or remove
    // it. In the on-demand mode the mark is then cleared, and one mark gives one saved state.
    EnregistreEtatTrace(f, i, *ancien);
    if (f.ModeTraceALaDemande) o.Style &= uint16_t(~StyleTrace);
  }
  // Invalid objects lose their drawing, except displays, for which TexteAffichage decides whether
  // there is still a text.
  if (o.NonValide && o.Genre != Genre::Affichage) return OteDessin(f, i);
  // A graduated line has the kind of a plain line but needs the larger axis record, so it gets a
  // kind of its own for the allocation and the switch.
  const int k = o.Genre == Genre::Droite && o.CodeConstruction == Code::DroiteGraduee ? GenreAxe : o.Genre;
  // A point without a mark shows nothing but its name, so it has no drawing while the names are
  // off.
  if (!EstDessine(o.Style) || (k == Genre::Point && !AUneMarque(o.Style) && !f.NomsPointsAffiches))
    return OteDessin(f, i);
  Dessin* nouveau = AlloueDessin(table, NatureDuGenre(k));
  EnteteDe(o, *nouveau);
  // Lives until the function returns, so it covers the text measuring done by the builders.
  const GardeFonteMesure fonte;
  bool visible = true;
  switch (k) {
    case Genre::Point: visible = ConstruitDessinPoint(f, i, static_cast<DessinPoint&>(*nouveau)); break;
    case Genre::Segment: visible = ConstruitDessinSegment(f, i, static_cast<DessinLigne&>(*nouveau)); break;
    case Genre::Droite: visible = ConstruitDessinDroite(f, i, static_cast<DessinLigne&>(*nouveau)); break;
    case Genre::DemiDroite:
      visible = ConstruitDessinDemiDroite(f, i, static_cast<DessinLigne&>(*nouveau));
      break;
    case Genre::Cercle: visible = ConstruitDessinCercle(f, i, static_cast<DessinCercle&>(*nouveau)); break;
    case Genre::Arc: visible = ConstruitDessinArc(f, i, static_cast<DessinArc&>(*nouveau)); break;
    case Genre::Repere: ConstruitDessinRepere(f, i, static_cast<DessinRepere&>(*nouveau)); break;
    case Genre::Rectangle:
    case Genre::Cadre: ConstruitDessinRectangle(f, i, static_cast<DessinRectangle&>(*nouveau)); break;
    case Genre::Polygone:
    case Genre::DemiPlan: ConstruitDessinPolygone(f, i, static_cast<DessinPolygone&>(*nouveau)); break;
    case Genre::Courbe: ConstruitDessinCourbe(f, i, static_cast<DessinCourbe&>(*nouveau)); break;
    case Genre::Affichage: {
      // Only a drawing of the same nature can be read as a display; its measures are reused when
      // text and mode are unchanged.
      const auto* precedent = ancien && ancien->Nature == NatureDessin::Affichage
                                  ? static_cast<const DessinAffichage*>(ancien)
                                  : nullptr;
      visible = ConstruitDessinAffichage(f, i, static_cast<DessinAffichage&>(*nouveau), precedent);
      break;
    }
    case GenreAxe: ConstruitDessinAxe(f, i, static_cast<DessinAxe&>(*nouveau)); break;
    default: visible = false; break;
  }
  // The old record is freed only now because the display builder may still read it through
  // precedent. The new one enters the table only if visible and is otherwise given back.
  LibereDessin(table, ancien);
  if (visible)
    ancien = nouveau;
  else
    LibereDessin(table, nouveau);
}

}  // namespace kv
