/*
 * Finds which object lies under a pixel. ObjetLePlusProche turns the pixel into a Clic, has
 * Candidats fill the shared set candidats, then measures the families one after another through
 * Famille and Courbes, keeping a best object and the distance to beat. The set is rebuilt by each
 * search and read by the helpers, so Candidats must run before them. Half-planes answer only when
 * nothing else did. OBJETCLIQUE is the C entry that feeds in a mouse message and stops exceptions.
 */
#include "display/objet_clique.h"

#include <algorithm>
#include <cmath>

#include "core/expressions/noyau.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "display/dessins.h"
#include "display/messages.h"
#include "display/selection.h"
#include "display/services_affichage.h"
#include "kvexport.h"
#include "platform/bureau.h"

namespace kv {

namespace {

inline constexpr int Vara = 4;

// Library-wide: the candidates of the last hit test.
EnsembleObjets candidats;
bool toleranceDefinitive = false;

double Val(const Figure& f, int i, int k) { return LitValeur(f, i, k).d(); }

// The click in both coordinate systems. Screen y grows downwards, so Py subtracts: with an origin
// at 200 and 50 pixels per unit, world y = 1 lands on pixel 150.
struct Clic {
  double x, y;    // pixel
  double X, Y;    // world
  double echelle;  // pixels per world unit
  const Figure* f;
  double Px(double wx) const { return wx * echelle + f->OrigineEcranX.d(); }
  double Py(double wy) const { return f->OrigineEcranY.d() - wy * echelle; }
};

double DistancePointSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  // t is the projection of the point on the segment, clamped to its ends; a segment of zero length
  // gives t = 0. From (13, 4) to the segment (0, 0)-(10, 0), t = 1.3 becomes 1 and the distance is
  // 5.
  double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

double DistancePixelObjet(const Clic& c, int i) {
  return std::hypot(c.x - c.Px(Val(*c.f, i, 1)), c.y - c.Py(Val(*c.f, i, 2)));
}

// World distance to the line through (ox, oy) of direction (ux, uy), in
// pixels; negative for a zero direction.
double DistanceDroite(const Clic& c, double ox, double oy, double ux, double uy) {
  const double l = std::hypot(ux, uy);
  if (l < 1e-10) return -1;
  // Cross product over length: the direction (0, 2) through the origin and a click at X = 1 give 2
  // / 2 = 1 unit, or 50 pixels at scale 50.
  return std::abs((c.X - ox) * uy - (c.Y - oy) * ux) / l * c.echelle;
}

// Frame 0 means no limit, and an index past the last object lets nothing through. The comparisons
// are strict, so the border counts as outside.
bool DansCadre(const Figure& f, int cadre, double X, double Y) {
  if (cadre == 0) return true;
  if (cadre > f.NombreObjets) return false;
  return Val(f, cadre, 1) < X && X < Val(f, cadre, 3) && Val(f, cadre, 2) < Y && Y < Val(f, cadre, 4);
}

void Candidats(Figure& f, const Clic& c) {
  // Without an open tool, or with another ModeClic, the default type stays.
  uint16_t type = TypeTousDessinables;
  if (f.OutilOuvert) {
    if (f.ModeClic == 1) type = TypeArgumentDialogue(f);
    else if (f.ModeClic == 2) type = SelectionSelonStyle(f);
  }
  ConstruitSelection(f, type, candidats);
  // Objects 1 to 3 follow object Vara: they are kept only when it has a drawing and the click is
  // inside its frame.
  const bool vara = DessinDe(f, Vara) && DansCadre(f, f.Objets[Vara].CadreLimite, c.X, c.Y);
  for (int i = 1; i <= 3; ++i)
    if (!vara) candidats.Retire(i);
  for (int i = Vara; i <= f.NombreObjets; ++i)
    if (candidats.Contient(i) && (!DessinDe(f, i) || !DansCadre(f, f.Objets[i].CadreLimite, c.X, c.Y)))
      candidats.Retire(i);
  for (int i = f.NombreObjets + 1; i <= 255; ++i) candidats.Retire(i);
}

// The nearest candidate of a family under the tolerance; 'distance' gives
// its distance or a negative value to skip the object.
struct Meilleur {
  int objet = 0;
  double d = 0;
};

// Both comparisons with d are strict: an object exactly at the tolerance is refused, and of two
// equally near objects the lower index wins.
template <typename Distance>
Meilleur Famille(const Figure& f, int premier, int genre, double tolerance, Distance distance) {
  Meilleur m;
  for (int i = premier; i <= f.NombreObjets; ++i) {
    if (!candidats.Contient(i) || f.Objets[i].Genre != genre) continue;
    const double d = distance(i);
    if (d >= 0 && d < tolerance && (m.objet == 0 || d < m.d)) m = {i, d};
  }
  return m;
}

Meilleur Courbes(const Figure& f, const Clic& c, double tolerance) {
  Meilleur m;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    const DescripteurObjet& o = f.Objets[i];
    if (!candidats.Contient(i) || o.Genre != Genre::Courbe || !f.Points) continue;
    // Three limits hold the walk inside the table: the rounded value 2, the object's NombrePoints,
    // then CapacitePoints. With PremierPoint 101 and 50 points, dernier is 150.
    const double n = std::min<double>(std::round(Val(f, i, 2)), o.NombrePoints);
    const int premier = o.PremierPoint;
    const int dernier = std::min<int>(premier + int(n) - 1, CapacitePoints);
    // On a curve the StyleNomCache bit means joined points, as in the painting code; without it
    // each point is measured as a dot.
    const bool separes = !(o.Style & StyleNomCache);
    double meilleure = -1;
    for (int k = premier + 1; k <= dernier; ++k) {
      const PointEcran& p = f.Points[k];
      const double px = XPointEcran(p).d(), py = YPointEcran(p).d();
      double d;
      // A signalled point is measured alone, so a click in the gap before it does not hit a
      // segment that is not drawn.
      if (PointEcranSignale(p) || separes) {
        d = std::hypot(c.x - px, c.y - py);
      } else {
        const PointEcran& q = f.Points[k - 1];
        d = DistancePointSegment(c.x, c.y, XPointEcran(q).d(), YPointEcran(q).d(), px, py);
      }
      if (meilleure < 0 || d < meilleure) meilleure = d;
    }
    if (meilleure >= 0 && meilleure < tolerance && (m.objet == 0 || meilleure < m.d)) {
      m = {i, meilleure};
      // Good enough to stop: with a tolerance of 32, a curve nearer than 2 pixels ends the scan,
      // even if a later one is nearer still.
      if (m.d < tolerance / 16) break;
    }
  }
  return m;
}

int DansBandeAffichages(const Figure& f, int x, int y) {
  // Displays are painted by rising index, so going down finds the topmost one first where boxes
  // overlap.
  for (int i = f.NombreObjets; i >= PremierObjetUtilisateur; --i) {
    if (!candidats.Contient(i) || f.Objets[i].Genre != Genre::Affichage) continue;
    const Dessin* d = DessinDe(f, i);
    if (!d || d->Nature != NatureDessin::Affichage) continue;
    const auto* a = static_cast<const DessinAffichage*>(d);
    if (a->X < x && x < a->X + a->LargeurTexte && a->Y < y && y < a->Y + a->HauteurTexte) return i;
  }
  return 0;
}

}  // namespace

uint16_t TypeArgumentDialogue(const Figure& f) {
  const ::DialogueSaisie* d = f.DialogueSaisie;
  if (!d) return TypeTousDessinables;
  int ligne = d->LigneCourante;
  // A current row of 0, or one beyond the used rows or the array, falls back on row 1.
  if (ligne == 0 || ligne > d->NombreLignes || ligne >= int(std::size(d->Lignes))) ligne = 1;
  return d->Lignes[ligne].TypeArgument;
}

void AssureToleranceClic() {
  // While the desktop is unknown the flag stays false, so that a later call can still set the
  // radius.
  if (toleranceDefinitive || !kvp::BureauConnu()) return;
  InitToleranceClic();
  toleranceDefinitive = true;
}

int ObjetLePlusProche(Figure& f, int x, int y) {
  AssureToleranceClic();
  const double tol = ToleranceClic;
  // At scale zero a pixel has no world position, so this test precedes MondeX and MondeY.
  if (f.EchelleEcran == Reel(0)) return 0;
  const Clic c{double(x), double(y), MondeX(f, Reel(x)).d(), MondeY(f, Reel(y)).d(), f.EchelleEcran.d(), &f};
  Candidats(f, c);
  // Inside the band only displays can answer; the families below never look for them.
  if (f.HauteurAffichages > 0 && y < f.HauteurAffichages) return DansBandeAffichages(f, x, y);

  const auto ecran = [&](int i, int k) { return k == 1 ? c.Px(Val(f, i, 1)) : c.Py(Val(f, i, 2)); };
  const auto versPoint = [&](int a) {
    return a >= 1 && a <= f.NombreObjets ? std::hypot(c.x - ecran(a, 1), c.y - ecran(a, 2)) : -1.0;
  };
  const int U = PremierObjetUtilisateur;

  int reponse = 0;
  // Starting at twice the tolerance lets the first object found through: 0.7 * 2 * tol is above
  // every accepted distance.
  double T = 2 * tol;
  const Meilleur point = Famille(f, 1, Genre::Point, tol, [&](int i) { return DistancePixelObjet(c, i); });
  if (point.objet) {
    reponse = point.objet;
    // A point weighs more than a line: with a point at 10 pixels, T = 4 and another object must
    // come under 2.8 pixels.
    T = 0.4 * point.d;
    if (point.d < tol / 4) return reponse;
  }

  const auto segment = [&](int i) {
    const int a = Antecedent1(f, i), b = Antecedent2(f, i);
    if (a < 1 || b < 1 || a > f.NombreObjets || b > f.NombreObjets) return -1.0;
    return DistancePointSegment(c.x, c.y, ecran(a, 1), ecran(a, 2), ecran(b, 1), ecran(b, 2));
  };
  const auto demiDroite = [&](int i) {
    // s is the dot product of the click offset with the direction. At or behind the origin the
    // distance is taken to the origin point instead of the line.
    const double s = (c.Y - Val(f, i, 2)) * Val(f, i, 4) + (c.X - Val(f, i, 1)) * Val(f, i, 3);
    return s > 0 ? DistanceDroite(c, Val(f, i, 1), Val(f, i, 2), Val(f, i, 3), Val(f, i, 4))
                 : DistancePixelObjet(c, i);
  };
  const auto droite = [&](int i) { return DistanceDroite(c, Val(f, i, 1), Val(f, i, 2), Val(f, i, 3), Val(f, i, 4)); };
  const auto arc = [&](int i) {
    const double dx = c.X - Val(f, i, 1), dy = c.Y - Val(f, i, 2), r = std::hypot(dx, dy);
    // The centre has no angle; returning tol makes Famille reject the arc.
    if (r == 0) return tol;
    const double a = AngleDegres(Reel(dx / r), Reel(dy / r)).d();
    const double a1 = Val(f, i, 4), a2 = Val(f, i, 5);
    // An arc may pass through angle zero: from 350 to 10, a click at 5 is on it and one at 180 is
    // not. Equal angles count as a full turn.
    const bool dessus = a1 <= a2 ? (a1 == a2 || (a1 <= a && a <= a2)) : (a >= a1 || a <= a2);
    if (dessus) return std::abs(r - Val(f, i, 3)) * c.echelle;
    const double d1 = versPoint(Antecedent1(f, i)), d2 = versPoint(Antecedent2(f, i));
    if (d1 < 0) return d2;
    return d2 < 0 ? d1 : std::min(d1, d2);
  };
  const auto cercle = [&](int i) {
    return std::abs(std::hypot(c.X - Val(f, i, 1), c.Y - Val(f, i, 2)) - Val(f, i, 3)) * c.echelle;
  };
  const auto rectangle = [&](int i) {
    // Only the four sides are measured, so a click well inside hits nothing.
    const double x1 = c.Px(Val(f, i, 1)), y1 = c.Py(Val(f, i, 2)), x2 = c.Px(Val(f, i, 3)), y2 = c.Py(Val(f, i, 4));
    return std::min({DistancePointSegment(c.x, c.y, x1, y1, x1, y2), DistancePointSegment(c.x, c.y, x1, y2, x2, y2),
                     DistancePointSegment(c.x, c.y, x2, y2, x2, y1), DistancePointSegment(c.x, c.y, x2, y1, x1, y1)});
  };
  const auto polygone = [&](int i) {
    const Dessin* d = DessinDe(f, i);
    if (!d || d->Nature != NatureDessin::Polygone) return -1.0;
    const auto* p = static_cast<const DessinPolygone*>(d);
    const int n = std::min<int>(p->NombreSommets, CapaciteSommets);
    // The start value lies beyond the tolerance, so a polygon without corners is never chosen.
    double m = tol + 10;
    for (int k = 0; k < n; ++k) {
      const PointDessin& a = p->Sommets[k];
      const PointDessin& b = p->Sommets[(k + 1) % n];
      m = std::min(m, DistancePointSegment(c.x, c.y, a.X, a.Y, b.X, b.Y));
    }
    return m;
  };
  const auto repere = [&](int i) {
    const double d1 = DistanceDroite(c, Val(f, i, 1), Val(f, i, 2), Val(f, i, 3), Val(f, i, 4));
    const double d2 = DistanceDroite(c, Val(f, i, 1), Val(f, i, 2), Val(f, i, 5), Val(f, i, 6));
    if (d1 < 0) return d2;
    return d2 < 0 ? d1 : std::min(d1, d2);
  };

  // Later families in order; the search ends on a very near object.
  bool fin = false;
  // A segment at 10 pixels sets T = 10, so a later object needs less than 7. One nearer than tol /
  // 16 ends the search even when it does not replace the answer.
  const auto suivante = [&](const Meilleur& m) {
    if (fin || !m.objet) return;
    if (m.d < 0.7 * T) reponse = m.objet, T = m.d;
    if (m.d < tol / 16) fin = true;
  };
  const auto famille = [&](int premier, int genre, auto distance) {
    if (!fin) suivante(Famille(f, premier, genre, tol, distance));
  };
  famille(U, Genre::Segment, segment);
  famille(U, Genre::DemiDroite, demiDroite);
  // Starts at object 1, as points and the Repere family do, so that objects below
  // PremierObjetUtilisateur can be hit too.
  famille(1, Genre::Droite, droite);
  famille(U, Genre::Arc, arc);
  famille(U, Genre::Cercle, cercle);
  if (!fin) {
    const Meilleur r = Famille(f, U, Genre::Rectangle, tol, rectangle);
    const Meilleur k = Famille(f, U, Genre::Cadre, tol, rectangle);
    // Rectangles and frames compete as one family: the nearer wins outright, then the lower index.
    suivante(!k.objet || (r.objet && (r.d < k.d || (r.d == k.d && r.objet < k.objet))) ? r : k);
  }
  famille(U, Genre::Polygone, polygone);
  if (!fin) suivante(Courbes(f, c, tol));
  famille(1, Genre::Repere, repere);
  if (reponse) return reponse;

  // The sign of a cross product tells the side: for direction (1, 0) from the origin, a click with
  // Y > 0 is inside. The highest index wins.
  for (int i = f.NombreObjets; i >= U; --i)
    if (candidats.Contient(i) && f.Objets[i].Genre == Genre::DemiPlan &&
        (c.X - Val(f, i, 1)) * Val(f, i, 4) - (c.Y - Val(f, i, 2)) * Val(f, i, 3) < 0)
      return i;
  return 0;
}

}  // namespace kv

using kv::Figure;

extern "C" {

// Returns 1 with the index in objet, or 0. A search that finds nothing writes 0 there; refused
// arguments leave it untouched.
KV_EXPORT uint8_t OBJETCLIQUE(Figure* f, const MessageKV* m, uint8_t* objet) {
  if (!f || !m || !objet || !kv::FigureOuverte(f)) return 0;
  try {
    *objet = uint8_t(kv::ObjetLePlusProche(*f, kv::XSouris(m->LParam), kv::YSouris(m->LParam)));
    return *objet != 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
