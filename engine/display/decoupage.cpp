#include "display/decoupage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>


namespace kv {

// ---- World segments ---------------------------------------------------------

bool CoupeSegmentMonde(Reel xmin, Reel xmax, Reel ymin, Reel ymax, Reel& Ax, Reel& Ay, Reel& Bx,
                       Reel& By) noexcept {
  const auto dedans = [&](Reel x, Reel y) {
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
  };
  const auto borne = [](Reel v, Reel bas, Reel haut) { return v < bas ? bas : (v > haut ? haut : v); };
  const bool dedansA = dedans(Ax, Ay);
  if (Ax == Bx && Ay == By) return dedansA;
  const bool dedansB = dedans(Bx, By);
  if (dedansA && dedansB) return true;

  if (Ax == Bx) {  // vertical
    if (Ax < xmin || Ax > xmax) return false;
    Ay = borne(Ay, ymin, ymax);
    By = borne(By, ymin, ymax);
    return Ay != By;
  }
  if (Ay == By) {  // horizontal
    if (Ay < ymin || Ay > ymax) return false;
    Ax = borne(Ax, xmin, xmax);
    Bx = borne(Bx, xmin, xmax);
    return Ax != Bx;
  }

  if (dedansA != dedansB) {
    // Only the outside end moves; it is B while working.
    const bool echange = dedansB;
    if (echange) {
      std::swap(Ax, Bx);
      std::swap(Ay, By);
    }
    const Reel dx = Bx - Ax, dy = By - Ay;
    const auto xEnY = [&](Reel y) { return (y - Ay) * (dx / dy) + Ax; };
    const auto yEnX = [&](Reel x) { return (x - Ax) * (dy / dx) + Ay; };
    // Where the line meets the vertical edge x = bord, or the horizontal edge
    // it reaches first when that crossing lies beyond the rectangle.
    const auto versBordVertical = [&](Reel bord) {
      const Reel y = yEnX(bord);
      if (y < ymin) {
        Bx = xEnY(ymin);
        By = ymin;
      } else if (y > ymax) {
        Bx = xEnY(ymax);
        By = ymax;
      } else {
        Bx = bord;
        By = y;
      }
    };
    bool visible = true;
    if (Bx < xmin) {
      if (Ax == xmin) visible = false;  // touches the rectangle only at A
      else versBordVertical(xmin);
    } else if (Bx > xmax) {
      if (Ax == xmax) visible = false;
      else versBordVertical(xmax);
    } else if (By > ymax) {
      Bx = xEnY(ymax);
      By = ymax;
    } else {
      Bx = xEnY(ymin);
      By = ymin;
    }
    if (!visible) return false;
    if (echange) {
      std::swap(Ax, Bx);
      std::swap(Ay, By);
    }
    return true;
  }

  // Both ends outside.
  if ((Ay < ymin && By < ymin) || (Ay > ymax && By > ymax) || (Ax < xmin && Bx < xmin) ||
      (Ax > xmax && Bx > xmax))
    return false;
  const Reel dx = Bx - Ax, dy = By - Ay;
  // The four crossings are independent: computed together, then taken in
  // the order bottom, top, left, right; a corner is counted once, by the
  // horizontal edges.
  const Reel pente = dx / dy, penteInverse = dy / dx;
  const Reel xBas = (ymin - Ay) * pente + Ax, xHaut = (ymax - Ay) * pente + Ax;
  const Reel yGauche = (xmin - Ax) * penteInverse + Ay, yDroite = (xmax - Ax) * penteInverse + Ay;
  Reel px[2], py[2];
  int n = 0;
  const auto croise = [&](Reel x, Reel y) {
    if (n < 2) {
      px[n] = x;
      py[n] = y;
    }
    ++n;
  };
  if (xmin <= xBas && xBas <= xmax) croise(xBas, ymin);
  if (xmin <= xHaut && xHaut <= xmax) croise(xHaut, ymax);
  if (ymin < yGauche && yGauche < ymax) croise(xmin, yGauche);
  if (n == 0) return false;  // one edge left cannot give two crossings
  if (ymin < yDroite && yDroite < ymax) croise(xmax, yDroite);
  if (n < 2) return false;  // a line touching only a corner is not visible
  Ax = px[0];
  Ay = py[0];
  Bx = px[1];
  By = py[1];
  return true;
}

// ---- Device segments ----------------------------------------------------------

bool PointDansRectangle(int x, int y, const RectEcran& R) noexcept {
  return R.Gauche <= x && x <= R.Droite && R.Haut <= y && y <= R.Bas;
}

namespace {

// The nearest integer to n / d, halves away from zero (d != 0).
int16_t Quotient(int64_t n, int64_t d) noexcept {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  return int16_t(n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)));
}

// Cuts of the line through (x, y) with direction (dx, dy) on the edges' lines:
// x + (ligne - y) dx / dy rounded. On Reel the quotient and the sum would be
// rounded to 40 bits first, which never changes the nearest integer here:
// with 17-bit operands a quotient that is not a half lies at least 1/2^17
// from one, far beyond those roundings (2^-22). The exact form is faster.
void CoupeHorizontale(int x, int y, int dx, int dy, int ligne, int16_t& xr, int16_t& yr) noexcept {
  yr = int16_t(ligne);
  xr = Quotient(int64_t(x) * dy + int64_t(ligne - y) * dx, dy);
}
void CoupeVerticale(int x, int y, int dx, int dy, int colonne, int16_t& xr, int16_t& yr) noexcept {
  xr = int16_t(colonne);
  yr = Quotient(int64_t(y) * dx + int64_t(colonne - x) * dy, dx);
}

// Side of the corner (cx, cy) relative to the line through (x, y) with
// direction (dx, dy). Products of 17-bit values: exact, as on Reel.
inline int64_t Cote(int cx, int cy, int x, int y, int dx, int dy) noexcept {
  return int64_t(cx - x) * dy - int64_t(cy - y) * dx;
}

enum class Bord : uint8_t { Gauche, Haut, Droite, Bas };

void CoupeSurBord(Bord b, int x, int y, int dx, int dy, const RectEcran& R, int16_t& xr,
                  int16_t& yr) noexcept {
  switch (b) {
    case Bord::Gauche: CoupeVerticale(x, y, dx, dy, R.Gauche, xr, yr); break;
    case Bord::Droite: CoupeVerticale(x, y, dx, dy, R.Droite, xr, yr); break;
    case Bord::Haut: CoupeHorizontale(x, y, dx, dy, R.Haut, xr, yr); break;
    case Bord::Bas: CoupeHorizontale(x, y, dx, dy, R.Bas, xr, yr); break;
  }
}

}  // namespace

bool CoupeExtremite(int xi, int yi, int xo, int yo, int16_t& xr, int16_t& yr,
                    const RectEcran& R) noexcept {
  const int l = R.Gauche, t = R.Haut, r = R.Droite, b = R.Bas;
  // Starting on an edge and leaving through that edge's line: nothing inside.
  if ((xi == l && xo <= l) || (xi == r && xo >= r) || (yi == t && yo <= t) || (yi == b && yo >= b))
    return false;
  const int dx = xo - xi, dy = yo - yi;
  const auto s = [&](int cx, int cy) { return Cote(cx, cy, xi, yi, dx, dy); };
  Bord bord;
  if (yo < t) {
    if (xo < l) bord = s(l, t) < 0 ? Bord::Gauche : Bord::Haut;
    else if (xo > r) bord = s(r, t) < 0 ? Bord::Haut : Bord::Droite;
    else bord = Bord::Haut;
  } else if (yo > b) {
    if (xo < l) bord = s(l, b) < 0 ? Bord::Bas : Bord::Gauche;
    else if (xo > r) bord = s(r, b) < 0 ? Bord::Droite : Bord::Bas;
    else bord = Bord::Bas;
  } else {
    bord = xo < l ? Bord::Gauche : Bord::Droite;
  }
  CoupeSurBord(bord, xi, yi, dx, dy, R, xr, yr);
  return true;
}

bool CoupeDeuxExtremites(int x1, int y1, int x2, int y2, int16_t& rx1, int16_t& ry1, int16_t& rx2,
                         int16_t& ry2, const RectEcran& R) noexcept {
  const int l = R.Gauche, t = R.Haut, r = R.Droite, b = R.Bas;
  if ((x1 <= l && x2 <= l) || (x1 >= r && x2 >= r) || (y1 <= t && y2 <= t) || (y1 >= b && y2 >= b))
    return false;
  if (y1 == y2) {  // crosses from side to side
    ry1 = ry2 = int16_t(y1);
    rx1 = int16_t(x2 > x1 ? l : r);
    rx2 = int16_t(x2 > x1 ? r : l);
    return true;
  }
  if (x1 == x2) {
    rx1 = rx2 = int16_t(x1);
    ry1 = int16_t(y2 > y1 ? t : b);
    ry2 = int16_t(y2 > y1 ? b : t);
    return true;
  }
  const int dx = x2 - x1, dy = y2 - y1;
  const auto s = [&](int cx, int cy) { return Cote(cx, cy, x1, y1, dx, dy); };
  Bord entree, sortie;
  if (dx > 0 && dy < 0) {  // right, up
    if (s(l, t) <= 0 || s(r, b) >= 0) return false;
    entree = s(l, b) <= 0 ? Bord::Gauche : Bord::Bas;
    sortie = s(r, t) <= 0 ? Bord::Haut : Bord::Droite;
  } else if (dx < 0 && dy < 0) {  // left, up
    if (s(l, b) <= 0 || s(r, t) >= 0) return false;
    entree = s(r, b) <= 0 ? Bord::Bas : Bord::Droite;
    sortie = s(l, t) <= 0 ? Bord::Gauche : Bord::Haut;
  } else if (dx < 0) {  // left, down
    if (s(r, b) <= 0 || s(l, t) >= 0) return false;
    entree = s(r, t) <= 0 ? Bord::Droite : Bord::Haut;
    sortie = s(l, b) <= 0 ? Bord::Bas : Bord::Gauche;
  } else {  // right, down
    if (s(r, t) <= 0 || s(l, b) >= 0) return false;
    entree = s(l, t) <= 0 ? Bord::Haut : Bord::Gauche;
    sortie = s(r, b) <= 0 ? Bord::Droite : Bord::Bas;
  }
  CoupeSurBord(entree, x1, y1, dx, dy, R, rx1, ry1);
  CoupeSurBord(sortie, x1, y1, dx, dy, R, rx2, ry2);
  return true;
}

int16_t CoupeSegmentRectangle(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2,
                              const RectEcran& R) noexcept {
  const bool dedans1 = PointDansRectangle(x1, y1, R);
  if (x1 == x2 && y1 == y2) return dedans1 ? ToutVisible : RienVisible;
  const bool dedans2 = PointDansRectangle(x2, y2, R);
  if (dedans1 && dedans2) return ToutVisible;
  bool visible;
  if (dedans1) visible = CoupeExtremite(x1, y1, x2, y2, x2, y2, R);
  else if (dedans2) visible = CoupeExtremite(x2, y2, x1, y1, x1, y1, R);
  else visible = CoupeDeuxExtremites(x1, y1, x2, y2, x1, y1, x2, y2, R);
  return visible ? PartieVisible : RienVisible;
}

// ---- Polygons -------------------------------------------------------------------

bool PixelDansPolygone(int x, int y, int n, const PointDessin* P) noexcept {
  // Each row is sampled at its top edge: an edge counts from its upper end
  // included to its lower end excluded; pixel x is covered when an odd
  // number of crossings lie at or left of it.
  bool dedans = false;
  for (int i = 0; i < n; ++i) {
    PointDessin a = P[i], b = P[i + 1 < n ? i + 1 : 0];
    if (a.Y == b.Y) continue;
    if (a.Y > b.Y) std::swap(a, b);
    if (y < a.Y || y >= b.Y) continue;
    const int64_t d = b.Y - a.Y;
    if (int64_t(a.X) * d + int64_t(y - a.Y) * (b.X - a.X) <= int64_t(x) * d) dedans = !dedans;
  }
  return dedans;
}

namespace {

// Position of a point relative to R: 0 strictly inside, 1-8 round the border
// (left edge, bottom-left corner, bottom edge, bottom-right corner, right
// edge, top-right corner, top edge, top-left corner), 9 outside.
constexpr uint8_t CodeDehors = 9;

uint8_t CodePosition(int x, int y, const RectEcran& R) noexcept {
  if (!PointDansRectangle(x, y, R)) return CodeDehors;
  const bool gauche = x == R.Gauche, droite = x == R.Droite;
  const bool haut = y == R.Haut, bas = y == R.Bas;
  if (gauche) return bas ? 2 : (haut ? 8 : 1);
  if (droite) return bas ? 4 : (haut ? 6 : 5);
  if (bas) return 3;
  if (haut) return 7;
  return 0;
}

struct Entree {
  int16_t x, y;
  uint8_t code;
};

// The working list of one clipping; writes beyond its capacity are refused.
struct ListePolygone {
  Entree e[CapaciteListePolygone + 1];  // + the closing copy
  int nombre = 0;
  bool sature = false;

  void Ajoute(const Entree& x) noexcept {
    if (nombre >= CapaciteListePolygone + 1) {
      sature = true;
      return;
    }
    e[nombre++] = x;
  }
  void Insere(int position, int x, int y, const RectEcran& R) noexcept {
    if (nombre >= CapaciteListePolygone + 1) {
      sature = true;
      return;
    }
    std::memmove(&e[position + 1], &e[position], sizeof(Entree) * size_t(nombre - position));
    e[position] = Entree{int16_t(x), int16_t(y), CodePosition(x, y, R)};
    ++nombre;
  }
};

struct Sortie {
  PolygoneCoupe& q;
  int& m;
  bool& sature;
  void Ajoute(int x, int y) noexcept {
    if (m >= CapacitePolygoneCoupe) {
      sature = true;
      return;
    }
    q[size_t(m++)] = PointDessin{int16_t(x), int16_t(y)};
  }
};

// Signed angle from v to w, in radians, positive clockwise on the screen
// (y downwards): the arc cosine of their normalised dot product, signed by
// their cross product, taken as the arc tangent of the two (exact on these
// integers). The walk only uses the total to count the turns of a run.
Reel AngleSigne(int64_t vx, int64_t vy, int64_t wx, int64_t wy) noexcept {
  const int64_t croix = vx * wy - vy * wx, scalaire = vx * wx + vy * wy;
  if (croix == 0 && scalaire == 0) return Reel();
  return Reel(std::atan2(double(croix), double(scalaire)));
}

// Abscissa along the border of R, anticlockwise on the screen (the order of
// the position codes) from the top-left corner.
int64_t AbscisseBord(const Entree& e, const RectEcran& R) noexcept {
  const int64_t H = R.Bas - R.Haut, W = R.Droite - R.Gauche;
  switch (e.code) {
    case 1: return e.y - R.Haut;
    case 2: return H;
    case 3: return H + (e.x - R.Gauche);
    case 4: return H + W;
    case 5: return H + W + (R.Bas - e.y);
    case 6: return 2 * H + W;
    case 7: return 2 * H + W + (R.Droite - e.x);
    default: return 0;
  }
}

// An outside run of the walk: it left R at one border point and is turning
// round R's centre. Angles are taken from the exact centre, in doubled
// coordinates, so that it lies strictly inside R.
struct Tour {
  Entree sortie{};
  int64_t vx = 0, vy = 0;  // from the centre to the last point visited
  Reel angle;              // accumulated, positive anticlockwise on the screen

  static int64_t X(const Entree& e, const RectEcran& R) noexcept { return 2 * e.x - (R.Gauche + R.Droite); }
  static int64_t Y(const Entree& e, const RectEcran& R) noexcept { return 2 * e.y - (R.Haut + R.Bas); }

  void Commence(const Entree& e, const RectEcran& R) noexcept {
    sortie = e;
    vx = X(e, R);
    vy = Y(e, R);
    angle = Reel();
  }
  void TourneVers(const Entree& e, const RectEcran& R) noexcept {
    const int64_t wx = X(e, R), wy = Y(e, R);
    angle = angle - AngleSigne(vx, vy, wx, wy);
    vx = wx;
    vy = wy;
  }

  // The corners of R met by going round the border from the exit point to
  // the re-entry point the way the run went round R, whole turns included:
  // the corners between them, in the run's direction when it turned less
  // than a whole turn.
  void AjouteCoins(const Entree& rentree, const RectEcran& R, Sortie& q) const noexcept {
    const int64_t H = R.Bas - R.Haut, W = R.Droite - R.Gauche, P = 2 * (H + W);
    const int64_t se = AbscisseBord(sortie, R);
    const int64_t d = ((AbscisseBord(rentree, R) - se) % P + P) % P;
    // Angle from the exit to the re-entry anticlockwise, in [0, 2 pi).
    Reel phi;
    if (d != 0) {
      const int64_t ex = X(sortie, R), ey = Y(sortie, R);
      phi = -AngleSigne(ex, ey, X(rentree, R), Y(rentree, R));
      if (phi < Reel()) phi = phi + Reel(2) * Pi;
    }
    const int64_t tours = int64_t(Arrondi((angle - phi) / (Reel(2) * Pi)).d());
    const int64_t parcours = d + tours * P;
    const int64_t coins[4] = {0, H, H + W, 2 * H + W};  // top-left, bottom-left, bottom-right, top-right
    const PointDessin points[4] = {
        {R.Gauche, R.Haut}, {R.Gauche, R.Bas}, {R.Droite, R.Bas}, {R.Droite, R.Haut}};
    // Corner abscissas strictly between se and se + parcours, in order; se
    // lies in [0, P).
    if (parcours > 0) {
      for (int64_t t = 0;; ++t)
        for (int i = 0; i < 4; ++i) {
          const int64_t s = t * P + coins[i];
          if (s <= se) continue;
          if (s >= se + parcours) return;
          q.Ajoute(points[i].X, points[i].Y);
        }
    } else if (parcours < 0) {
      for (int64_t t = 0;; --t)
        for (int i = 3; i >= 0; --i) {
          const int64_t s = t * P + coins[i];
          if (s >= se) continue;
          if (s <= se + parcours) return;
          q.Ajoute(points[i].X, points[i].Y);
        }
    }
  }
};

}  // namespace

int16_t CoupePolygoneRectangle(int n, const PointDessin* P, PolygoneCoupe& Q, int& m,
                               const RectEcran& R, bool* sature) noexcept {
  m = 0;
  bool plein = false;
  if (sature) *sature = false;
  n = std::clamp(n, 0, SommetsMaxPolygone);
  if (n == 0) return RienVisible;

  ListePolygone liste;
  bool toutDedans = true;
  for (int i = 0; i < n; ++i) {
    const uint8_t c = CodePosition(P[i].X, P[i].Y, R);
    toutDedans = toutDedans && c < CodeDehors;
    liste.Ajoute(Entree{P[i].X, P[i].Y, c});
  }
  if (toutDedans) return ToutVisible;

  // Cut the edges, last first, so that insertions leave the edges still to
  // process in place.
  liste.Ajoute(liste.e[0]);
  bool sommetInsere = false, areteInterieure = false;
  for (int i = liste.nombre - 2; i >= 0; --i) {
    const Entree a = liste.e[i], b = liste.e[i + 1];
    const bool dedansA = a.code < CodeDehors, dedansB = b.code < CodeDehors;
    if (dedansA && dedansB) {
      const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      if (R.Gauche < mx && mx < R.Droite && R.Haut < my && my < R.Bas) areteInterieure = true;
    } else if (!dedansA && !dedansB) {
      int16_t ex, ey, sx, sy;
      if (CoupeDeuxExtremites(a.x, a.y, b.x, b.y, ex, ey, sx, sy, R)) {
        liste.Insere(i + 1, sx, sy, R);
        liste.Insere(i + 1, ex, ey, R);
        sommetInsere = true;
      }
    } else {
      int16_t cx, cy;
      const bool coupe = dedansA ? CoupeExtremite(a.x, a.y, b.x, b.y, cx, cy, R)
                                 : CoupeExtremite(b.x, b.y, a.x, a.y, cx, cy, R);
      if (coupe) {
        liste.Insere(i + 1, cx, cy, R);
        sommetInsere = true;
      }
    }
  }

  Sortie q{Q, m, plein};
  if (!sommetInsere && !areteInterieure) {
    // No edge meets R: R lies wholly inside the polygon or wholly outside.
    if (sature) *sature = liste.sature;
    if (!PixelDansPolygone((R.Gauche + R.Droite) / 2, (R.Haut + R.Bas) / 2, n, P)) return RienVisible;
    q.Ajoute(R.Gauche, R.Haut);
    q.Ajoute(R.Gauche, R.Bas);
    q.Ajoute(R.Droite, R.Bas);
    q.Ajoute(R.Droite, R.Haut);
    return PartieVisible;
  }

  // Start the walk at the first entry in R.
  --liste.nombre;
  int premier = 0;
  while (liste.e[premier].code >= CodeDehors) ++premier;
  std::rotate(liste.e, liste.e + premier, liste.e + liste.nombre);
  liste.Ajoute(liste.e[0]);

  bool horsDuRectangle = false;
  Tour tour;
  const int dernier = liste.nombre - 1;  // the closing copy
  for (int k = 0; k <= dernier; ++k) {
    const Entree& e = liste.e[k];
    const bool dedans = e.code < CodeDehors;
    if (!horsDuRectangle && dedans) {
      if (k != dernier) q.Ajoute(e.x, e.y);
      continue;
    }
    if (!horsDuRectangle) {
      horsDuRectangle = true;
      tour.Commence(liste.e[k - 1], R);
    }
    tour.TourneVers(e, R);
    if (!dedans) continue;
    horsDuRectangle = false;
    tour.AjouteCoins(e, R, q);
    if (k != dernier) q.Ajoute(e.x, e.y);
  }
  if (sature) *sature = liste.sature || plein;
  return PartieVisible;
}

}  // namespace kv
