#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "display/decoupage.h"
#include "core/expressions/noyau.h"

namespace kv {

namespace {

// Rounded, halves away from zero, and kept within 16 bits (a crossing or an
// antipode of a box reaching the ends of the range lies a pixel beyond).
int16_t EnPixel(Reel v) noexcept {
  return int16_t(std::clamp(Arrondi(v).d(), double(INT16_MIN), double(INT16_MAX)));
}

// Writes into the record's lists, refusing what would pass their capacity.
struct Ecriture {
  ArcsVisibles& a;

  // Appends a piece and returns its index (-1 when the list is full).
  int NouveauMorceau() noexcept {
    if (a.NombreMorceaux >= CapaciteMorceaux) {
      a.Sature = 1;
      return -1;
    }
    return a.NombreMorceaux++;
  }
  void Debut(int k, int16_t x, int16_t y) noexcept {
    if (k < 0) return;
    a.XDebutMorceau[k] = x;
    a.YDebutMorceau[k] = y;
  }
  void Fin(int k, int16_t x, int16_t y) noexcept {
    if (k < 0) return;
    a.XFinMorceau[k] = x;
    a.YFinMorceau[k] = y;
  }
  PointDessin DebutDe(int k) const noexcept { return {a.XDebutMorceau[k], a.YDebutMorceau[k]}; }
  PointDessin FinDe(int k) const noexcept { return {a.XFinMorceau[k], a.YFinMorceau[k]}; }
  void CopieMorceau(int vers, int depuis) noexcept {
    Debut(vers, a.XDebutMorceau[depuis], a.YDebutMorceau[depuis]);
    Fin(vers, a.XFinMorceau[depuis], a.YFinMorceau[depuis]);
  }
  void OteMorceau(int k) noexcept {
    for (int i = k; i + 1 < a.NombreMorceaux; ++i) CopieMorceau(i, i + 1);
    --a.NombreMorceaux;
  }
  // Makes room for a piece at k (the following ones move up); false when full.
  bool OuvreMorceau(int k) noexcept {
    if (a.NombreMorceaux >= CapaciteMorceaux) {
      a.Sature = 1;
      return false;
    }
    for (int i = a.NombreMorceaux; i > k; --i) CopieMorceau(i, i - 1);
    ++a.NombreMorceaux;
    return true;
  }

  void AjoutePoint(PointDessin p) noexcept {
    if (a.NombreSommets >= CapacitePolygoneArc) {
      a.Sature = 1;
      return;
    }
    a.Polygone[a.NombreSommets++] = p;
  }
  int Cherche(PointDessin p) const noexcept {
    for (int i = 0; i < a.NombreSommets; ++i)
      if (a.Polygone[i] == p) return i;
    return -1;
  }
  void InserePoint(int position, PointDessin q) noexcept {
    if (a.NombreSommets >= CapacitePolygoneArc) {
      a.Sature = 1;
      return;
    }
    std::memmove(&a.Polygone[position + 1], &a.Polygone[position],
                 sizeof(PointDessin) * size_t(a.NombreSommets - position));
    a.Polygone[position] = q;
    ++a.NombreSommets;
  }
  // q before (or after) the first polygon point equal to p; nothing when no
  // point equals p or when q is p.
  void InsereAvant(PointDessin q, PointDessin p) noexcept {
    const int i = Cherche(p);
    if (i >= 0 && !(q == p)) InserePoint(i, q);
  }
  void InsereApres(PointDessin q, PointDessin p) noexcept {
    const int i = Cherche(p);
    if (i >= 0 && !(q == p)) InserePoint(i + 1, q);
  }
  void OtePoint(int i) noexcept {
    std::memmove(&a.Polygone[i], &a.Polygone[i + 1],
                 sizeof(PointDessin) * size_t(a.NombreSommets - i - 1));
    --a.NombreSommets;
  }
};

// A piece whose ends are less than 2 pixels apart in both directions.
bool MorceauCourt(const ArcsVisibles& a, int k) noexcept {
  return std::abs(a.XDebutMorceau[k] - a.XFinMorceau[k]) < 2 &&
         std::abs(a.YDebutMorceau[k] - a.YFinMorceau[k]) < 2;
}

void OteMorceauxCourts(Ecriture& w) noexcept {
  for (int k = w.a.NombreMorceaux - 1; k >= 0; --k)
    if (MorceauCourt(w.a, k)) w.OteMorceau(k);
}

// Polygon points on the border of R move one pixel inwards.
void RentreBord(ArcsVisibles& a) noexcept {
  const RectEcran& R = a.Coupe;
  for (int i = 0; i < a.NombreSommets; ++i) {
    PointDessin& p = a.Polygone[i];
    if (p.X == R.Gauche) ++p.X;
    else if (p.X == R.Droite) --p.X;
    if (p.Y == R.Haut) ++p.Y;
    else if (p.Y == R.Bas) --p.Y;
  }
}

// The edges of R in walking order (anticlockwise on the screen).
enum Bord { Haut, Gauche, Bas, Droite };

// The border walk: pieces of the circle inside R and, when filled, the
// polygon of the crossings and of the corners of R inside the circle.
void ParcourtBord(Ecriture& w) noexcept {
  ArcsVisibles& a = w.a;
  const RectEcran& R = a.Coupe;
  const RectEcran& B = a.Boite;
  const Reel cx = a.CentreX, cy = a.CentreY;
  // Corners in walking order: top-right, top-left, bottom-left, bottom-right.
  const PointDessin coins[4] = {
      {R.Droite, R.Haut}, {R.Gauche, R.Haut}, {R.Gauche, R.Bas}, {R.Droite, R.Bas}};
  bool dedans[4];
  for (int c = 0; c < 4; ++c) {
    const Reel dx = Reel(coins[c].X) - cx, dy = Reel(coins[c].Y) - cy;
    dedans[c] = Racine(dx * dx + dy * dy) <= a.Rayon;
  }
  a.TousCoinsDedans = dedans[0] && dedans[1] && dedans[2] && dedans[3];
  if (a.TousCoinsDedans) {
    if (!a.Rempli) {
      a.RienDeVisible = 1;  // the curve misses R
      return;
    }
    // The whole of R is covered: its four corners, no piece.
    w.AjoutePoint(coins[1]);
    w.AjoutePoint(coins[2]);
    w.AjoutePoint(coins[3]);
    w.AjoutePoint(coins[0]);
    return;
  }

  bool tour = false;  // the first crossing met ended a piece
  for (int bord = Haut; bord <= Droite; ++bord) {
    const int premier = bord, second = (bord + 1) % 4;
    if (dedans[premier] && dedans[second]) continue;
    const bool horizontal = bord == Haut || bord == Bas;
    bool hors;
    switch (bord) {
      case Haut: hors = R.Haut < B.Haut; break;
      case Gauche: hors = R.Gauche < B.Gauche; break;
      case Bas: hors = R.Bas > B.Bas; break;
      default: hors = R.Droite > B.Droite; break;
    }
    // The circle reaches 0.75 pixel beyond its box: an edge with a corner
    // inside it has a crossing even when its line lies outside the box.
    if (hors && !dedans[premier] && !dedans[second]) continue;
    if (horizontal) {
      // Left and right corners of the edge.
      const int g = bord == Haut ? second : premier, d = bord == Haut ? premier : second;
      if ((!dedans[g] && Reel(R.Gauche) > cx) || (!dedans[d] && Reel(R.Droite) < cx)) continue;
    } else {
      const int h = bord == Gauche ? premier : second, b = bord == Gauche ? second : premier;
      if ((!dedans[h] && Reel(R.Haut) > cy) || (!dedans[b] && Reel(R.Bas) < cy)) continue;
    }
    // Half chord on the edge's line; a box higher than wide can give a
    // negative square, taken as 0.
    const int ligne = bord == Haut ? R.Haut : bord == Bas ? R.Bas : bord == Gauche ? R.Gauche : R.Droite;
    const Reel ecart = Reel(ligne) - (horizontal ? cy : cx);
    const Reel h = Racine(a.RayonCarre - ecart * ecart);
    const Reel centre = horizontal ? cx : cy;
    const int16_t plus = EnPixel(centre + h), moins = EnPixel(centre - h);
    // The crossing nearer the edge's first corner is met first.
    const int16_t fin = (bord == Haut || bord == Droite) ? plus : moins;
    const int16_t debut = (bord == Haut || bord == Droite) ? moins : plus;
    const auto point = [&](int16_t v) {
      return horizontal ? PointDessin{v, int16_t(ligne)} : PointDessin{int16_t(ligne), v};
    };
    if (!dedans[premier]) {
      if (a.NombreMorceaux == 0) {
        w.NouveauMorceau();
        tour = true;
      }
      const PointDessin p = point(fin);
      w.Fin(a.NombreMorceaux - 1, p.X, p.Y);
      if (a.Rempli) {
        w.AjoutePoint(p);
        for (int c = second, n = 0; n < 3 && dedans[c]; c = (c + 1) % 4, ++n) w.AjoutePoint(coins[c]);
      }
    }
    if (!dedans[second]) {
      const PointDessin p = point(debut);
      w.Debut(w.NouveauMorceau(), p.X, p.Y);
      if (a.Rempli) w.AjoutePoint(p);
    }
  }
  // Two crossings rounded onto one pixel (on a corner of R) are one point:
  // a second copy would give the polygon a spur once points are inserted.
  for (int i = a.NombreSommets - 1; i >= 0 && a.NombreSommets > 1; --i)
    if (a.Polygone[i] == a.Polygone[i > 0 ? i - 1 : a.NombreSommets - 1]) w.OtePoint(i);
  // The piece the walk entered first closes the round.
  if (tour && a.NombreMorceaux > 0) {
    const int dernier = a.NombreMorceaux - 1;
    if (dernier > 0) w.Debut(0, a.XDebutMorceau[dernier], a.YDebutMorceau[dernier]);
    --a.NombreMorceaux;
  }
  OteMorceauxCourts(w);
}

// Angles measured from the arc's start, in degrees, anticlockwise on the screen.
struct Angles {
  Reel cx, cy, ux, uy;
  Reel De(PointDessin p) const noexcept {
    Reel vx = Reel(p.X) - cx, vy = Reel(p.Y) - cy;
    NormaliseVecteur(vx, vy);
    return AngleDegres(ux * vx + uy * vy, uy * vx - ux * vy);
  }
};

// A polygon of up to twice the record's points, cut by half-planes.
struct PolygoneTravail {
  PointDessin p[2 * CapacitePolygoneArc + 2];
  int n = 0;
  bool plein = false;
  void Ajoute(PointDessin q) noexcept {
    if (n >= int(std::size(p))) {
      plein = true;
      return;
    }
    p[n++] = q;
  }
};

// The part of the polygon where f(q) = dx (q.y - o.y) - dy (q.x - o.x),
// times sens, is >= 0: the side of the line through o with direction d.
void CoupeDemiPlan(const PolygoneTravail& entree, PolygoneTravail& sortie, PointDessin o, int64_t dx,
                   int64_t dy, int sens) noexcept {
  sortie.n = 0;
  sortie.plein = entree.plein;
  const auto f = [&](PointDessin q) { return sens * (dx * (q.Y - o.Y) - dy * (q.X - o.X)); };
  for (int i = 0; i < entree.n; ++i) {
    const PointDessin p = entree.p[i], q = entree.p[i + 1 < entree.n ? i + 1 : 0];
    const int64_t fp = f(p), fq = f(q);
    if (fp >= 0) sortie.Ajoute(p);
    if ((fp > 0 && fq < 0) || (fp < 0 && fq > 0)) {
      const Reel t = Reel(double(fp)) / Reel(double(fp - fq));
      sortie.Ajoute({EnPixel(Reel(p.X) + Reel(q.X - p.X) * t), EnPixel(Reel(p.Y) + Reel(q.Y - p.Y) * t)});
    }
  }
}

// The polygon of a sector: the polygon of the disc's part in R, with the
// arc's ends in place, cut by the sector's wedge (apex the centre pixel,
// sides through the arc's ends, from which the radii are drawn). A wedge of
// more than half a turn is the plane less a convex wedge: that wedge's part
// is appended as a second loop, which the alternate filling takes out.
void CoupeParSecteur(ArcsVisibles& a, PointDessin centre, PointDessin debut, PointDessin fin) noexcept {
  const int64_t sx = debut.X - centre.X, sy = debut.Y - centre.Y;
  const int64_t ex = fin.X - centre.X, ey = fin.Y - centre.Y;
  if ((sx == 0 && sy == 0) || (ex == 0 && ey == 0)) return;
  PolygoneTravail polygone, t, coupe;
  for (int i = 0; i < a.NombreSommets; ++i) polygone.Ajoute(a.Polygone[i]);
  // Anticlockwise on the screen (y downwards) from s to e within half a turn.
  const bool convexe = sx * ey - sy * ex < 0 || (sx * ey - sy * ex == 0 && sx * ex + sy * ey < 0);
  if (convexe) {
    CoupeDemiPlan(polygone, t, centre, sx, sy, -1);  // not before the start
    CoupeDemiPlan(t, coupe, centre, ex, ey, +1);     // not after the end
  } else {
    CoupeDemiPlan(polygone, t, centre, ex, ey, -1);  // the wedge from the end to the start
    CoupeDemiPlan(t, coupe, centre, sx, sy, +1);
    if (coupe.n >= 3) {
      PolygoneTravail reste = polygone;
      reste.Ajoute(polygone.p[0]);
      for (int i = 0; i < coupe.n; ++i) reste.Ajoute(coupe.p[i]);
      reste.Ajoute(coupe.p[0]);
      coupe = reste;
    } else {
      coupe = polygone;
    }
  }
  a.NombreSommets = 0;
  for (int i = 0; i < coupe.n; ++i) {
    if (a.NombreSommets >= CapacitePolygoneArc) {
      a.Sature = 1;
      break;
    }
    a.Polygone[a.NombreSommets++] = coupe.p[i];
  }
  if (coupe.plein) a.Sature = 1;
}

// A radius from the centre pixel to an arc point, clipped and oriented
// outwards: its first end is the near one.
bool Rayon(const ArcsVisibles& a, int16_t cpx, int16_t cpy, PointDessin bout, int16_t* r) noexcept {
  r[0] = cpx;
  r[1] = cpy;
  r[2] = bout.X;
  r[3] = bout.Y;
  if (CoupeSegmentRectangle(r[0], r[1], r[2], r[3], a.Coupe) == RienVisible) return false;
  const Reel produit = Reel(r[2] - r[0]) * (Reel(bout.X) - a.CentreX) +
                       Reel(r[3] - r[1]) * (Reel(bout.Y) - a.CentreY);
  if (produit < Reel()) {
    std::swap(r[0], r[2]);
    std::swap(r[1], r[3]);
  }
  return true;
}

void CoupeArc(Ecriture& w) noexcept {
  ArcsVisibles& a = w.a;
  const RectEcran& R = a.Coupe;
  const PointDessin debutArc{a.XDebut, a.YDebut}, finArc{a.XFin, a.YFin};
  Angles angles{a.CentreX, a.CentreY, Reel(a.XDebut) - a.CentreX, Reel(a.YDebut) - a.CentreY};
  NormaliseVecteur(angles.ux, angles.uy);
  const Reel etendue = angles.De(finArc);

  const int16_t cpx = EnPixel(a.CentreX), cpy = EnPixel(a.CentreY);
  // Centre pixel in R with the right and bottom edges excluded.
  const bool centreDedans = R.Gauche <= cpx && cpx < R.Droite && R.Haut <= cpy && cpy < R.Bas;

  if (a.NombreSommets == 2) std::swap(a.Polygone[0], a.Polygone[1]);

  // A filled shape: the first piece sweeping more than half a turn is split
  // at the point opposite its start.
  if (a.Rempli) {
    for (int k = 0; k < a.NombreMorceaux; ++k) {
      const PointDessin S = w.DebutDe(k), E = w.FinDe(k);
      const Reel sx = Reel(S.X) - a.CentreX, sy = Reel(S.Y) - a.CentreY;
      const Reel ex = Reel(E.X) - a.CentreX, ey = Reel(E.Y) - a.CentreY;
      if (!(sx * ey - sy * ex > Reel())) continue;
      const PointDessin D{EnPixel(Reel(2) * a.CentreX - Reel(S.X)),
                          EnPixel(Reel(2) * a.CentreY - Reel(S.Y))};
      if (w.OuvreMorceau(k + 1)) {
        w.Fin(k, D.X, D.Y);
        w.Debut(k + 1, D.X, D.Y);
        w.Fin(k + 1, E.X, E.Y);
        w.InsereAvant(D, E);
      }
      break;
    }
  }

  // Keep of each piece what lies within the arc.
  for (int k = 0; k < a.NombreMorceaux;) {
    const PointDessin S = w.DebutDe(k), E = w.FinDe(k);
    const Reel a1 = angles.De(S), a2 = angles.De(E);
    if (a1 < a2) {  // the piece does not pass the start direction
      if (a1 >= etendue) {
        w.OteMorceau(k);
        continue;
      }
      if (a2 > etendue) {
        w.InsereAvant(finArc, E);
        w.Fin(k, finArc.X, finArc.Y);
      }
      ++k;
    } else if (a2 > etendue) {  // the piece covers the whole arc
      if (a.Rempli && centreDedans) {
        a.Entier = 1;  // one pie
        return;
      }
      w.InsereAvant(finArc, E);
      w.InsereAvant(debutArc, finArc);
      a.NombreMorceaux = 1;
      w.Debut(0, debutArc.X, debutArc.Y);
      w.Fin(0, finArc.X, finArc.Y);
      break;
    } else if (a1 > etendue) {
      w.InsereAvant(debutArc, E);
      w.Debut(k, debutArc.X, debutArc.Y);
      ++k;
    } else {  // both ends of the arc lie on the piece
      w.InsereAvant(debutArc, E);
      w.InsereAvant(finArc, debutArc);
      if (w.OuvreMorceau(k + 1)) {
        w.Fin(k, finArc.X, finArc.Y);
        w.Debut(k + 1, debutArc.X, debutArc.Y);
        w.Fin(k + 1, E.X, E.Y);
        k += 2;
      } else {
        ++k;
      }
    }
  }

  // A piece cut down to one point (an end of the arc on a crossing) would be
  // drawn as the whole circle: it goes.
  for (int k = a.NombreMorceaux - 1; k >= 0; --k)
    if (w.DebutDe(k) == w.FinDe(k)) w.OteMorceau(k);

  a.RienDeVisible = !a.Rempli && a.NombreMorceaux == 0;
  if (!a.Rempli) return;

  // A sector: its two radii.
  a.PremierRayonVisible = Rayon(a, cpx, cpy, debutArc, a.PremierRayon);
  a.SecondRayonVisible = Rayon(a, cpx, cpy, finArc, a.SecondRayon);
  CoupeParSecteur(a, {cpx, cpy}, debutArc, finArc);
  a.RienDeVisible = a.NombreMorceaux == 0 && !a.PremierRayonVisible && !a.SecondRayonVisible &&
                    a.NombreSommets < 3;
  OteMorceauxCourts(w);
  RentreBord(a);
}

}  // namespace

void CoupeCercleRectangle(ArcsVisibles& a) noexcept {
  const RectEcran& R = a.Coupe;
  const RectEcran& B = a.Boite;
  a.Entier = 0;
  a.NombreMorceaux = 0;
  a.NombreSommets = 0;
  a.PremierRayonVisible = a.SecondRayonVisible = 0;
  a.TousCoinsDedans = 0;
  a.Sature = 0;
  a.RienDeVisible = B.Droite <= R.Gauche || B.Gauche >= R.Droite || B.Bas <= R.Haut || B.Haut >= R.Bas;
  if (a.RienDeVisible) return;
  a.Entier = B.Gauche >= R.Gauche && B.Droite <= R.Droite && B.Haut >= R.Haut && B.Bas <= R.Bas;
  if (a.Entier) return;

  // The shape is a circle: the box's height plays no part.
  const Reel largeur = (Reel(B.Droite) + Reel(1.5)) - Reel(B.Gauche);
  a.RayonCarre = largeur * largeur / Reel(4);
  a.CentreX = (Reel(B.Gauche) + Reel(B.Droite)) / Reel(2);
  a.CentreY = (Reel(B.Haut) + Reel(B.Bas)) / Reel(2);
  a.Rayon = Racine(a.RayonCarre);

  Ecriture w{a};
  ParcourtBord(w);
  if (a.RienDeVisible) return;
  if (!a.EstArc) {
    if (a.Rempli) RentreBord(a);
    return;
  }
  CoupeArc(w);
}

}  // namespace kv
