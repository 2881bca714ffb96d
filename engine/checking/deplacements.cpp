// Lists of free objects to move, displacement entries, random placement and
// agitation steps, window tests.
#include "checking/deplacements.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/alea.h"
#include "common/utilitaires.h"
#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/noms.h"
#include "checking/declarations.h"
#include "language/construction.h"

namespace kv::verif {

namespace {

// Selects the free objects to move and changes their free values, without redrawing them. Name
// lists become a ListeLibres, and the rank of an object in it also indexes its settings in
// Parametres, its slope and signs in EtatAgitation and its target. PrepareDeplacements fills a
// table with either a kind of random draw, used by PlaceObjetsLibresAuHasard, or a series of
// intermediate positions that the caller applies step by step. Agitation needs DemarreAgitation
// once, then PrepareUneAgitation for each step, which picks the routine for each object's code and
// reports the objects to recompute.
constexpr double Pi = 3.1415927;
// Every "draw again" loop gives up after this many tries.
constexpr int EssaisMax = 20;

// rang counts from 0 within the object's slots, whereas ParametresLibres.Premier counts from 1.
Reel& Valeur(Figure& f, int i, int rang) { return f.Valeurs[f.Objets[i].PremiereValeur + rang]; }
Reel Valeur(const Figure& f, int i, int rang) { return f.Valeurs[f.Objets[i].PremiereValeur + rang]; }

int Code(const Figure& f, int i) { return f.Objets[i].CodeConstruction; }
bool CodeLibre(int code) { return ParametresLibresDuCode(code).Nombre != 0; }

// The items of a ";"-list, at most 20; false when one of them is empty.
template <class Action>
bool Items(std::string_view liste, Action action) {
  // "A;;B" passes "A", "" and "B" to the action and returns false. A closing ";" adds no empty
  // item, so "A;" returns true. An empty list returns false without calling the action, and items
  // after the twentieth are not looked at.
  std::string reste(liste);
  int n = 0;
  bool vide = liste.empty();
  while (!reste.empty() && n < MaxObjetsDeplaces) {
    const std::string item = PremierChamp(reste);
    if (item.empty()) vide = true;
    action(item);
    ++n;
  }
  return !vide;
}

int8_t NouveauSigne() { return AleaEntier(2) == 0 ? -1 : 1; }

// A random real drawn again while 0 (at most EssaisMax times; then 0.5).
Reel ReelNonNul() {
  for (int k = 0; k < EssaisMax; ++k) {
    const Reel r = AleaReel();
    if (r.d() != 0) return r;
  }
  return 0.5;
}

// The magnitude of a slope: an integer 1 to 9, or a random real in (0, 1)
// when another draw says so.
Reel MagnitudePente() {
  int m = 0;
  for (int k = 0; k < EssaisMax && m == 0; ++k) m = AleaEntier(10);
  if (m == 0) m = 1;
  const Reel r = ReelNonNul();
  return AleaEntier(2) == 0 ? r : Reel(m);
}

// Zero counts as positive, so multiplying a magnitude by this sign cannot cancel it.
Reel Signe(Reel x) { return x.d() < 0 ? Reel(-1) : Reel(1); }

// Uniform in [max(bas, c - ecart), min(haut, c + ecart)): the draws "again
// until closer than ecart to c" make, taken in one draw. False when that
// interval is empty.
bool TirePres(Reel c, double ecart, double bas, double haut, Reel& v) {
  // With c = 0.1, ecart = 0.25 and bounds 0 to 1, the draw is made between 0 and 0.35. The negated
  // comparison below also refuses a NaN bound.
  const double a = std::max(bas, c.d() - ecart), b = std::min(haut, c.d() + ecart);
  if (!(b > a)) return false;
  v = a + (b - a) * AleaReel().d();
  return true;
}

int PasSelonNiveau(int32_t niveau) {
  // The result is used as a divisor, so a higher level means a longer step: level 1 gives 1/50,
  // level 10 gives 1/3. Levels outside 1 to 10, zero and negative ones included, give 2.
  static constexpr int pas[] = {50, 40, 35, 30, 25, 20, 10, 5, 4, 3};
  return niveau >= 1 && niveau <= 10 ? pas[niveau - 1] : 2;
}

// The object's world point, and its pixel.
void PointObjet(const Figure& f, int i, int& x, int& y) {
  x = EcranX(f, Valeur(f, i, 0));
  y = EcranY(f, Valeur(f, i, 1));
}

// Both edges belong to the window: a pixel equal to Largeur or Hauteur is still inside.
bool HorsFenetrePixel(const Figure& f, double x, double y) {
  return x < 0 || x > f.Largeur || y < 0 || y > f.Hauteur;
}

// The second bound keeps the search within the array when Nombre holds the TousLesLibres marker
// instead of a count.
int RangDans(const ListeLibres& l, int i) {
  for (int k = 0; k < l.Nombre && k < MaxObjetsDeplaces; ++k)
    if (l.Objets[k] == i) return k;
  return -1;
}

// ---- Agitation by code ------------------------------------------------------

struct Pas {
  Figure& f;
  // i is the object's number in the figure, k its rank in the list, which indexes the slopes and
  // signs.
  int i, k;
  // The raw level, used as pixels, whole units or degrees according to the code.
  int32_t L;
  // The divisor PasSelonNiveau draws from the level, for the codes that move by a fraction.
  int P;
  bool nouveauPas, dansFenetre;
  EtatAgitation& e;
  // A reference into the agitation state, so a reversal made during one step still holds at the
  // next.
  int8_t& d() { return e.Signes[k][0]; }
};

// Free point: about L pixels along the slope. False after 20 tries.
bool AgitePointLibre(Pas& s) {
  Reel& pente = s.e.Pentes[s.k];
  if (s.nouveauPas) {
    pente = Reel(NouveauSigne()) * MagnitudePente();
    s.d() = NouveauSigne();
  }
  int x, y;
  PointObjet(s.f, s.i, x, y);
  for (int essai = 1; essai <= EssaisMax; ++essai) {
    const double pe = pente.d();
    // Dividing by the square root makes L the length of the move, not its width. From (100, 50)
    // with L = 10, slope 0.75 and direction 1, nx is 108 and ny is 56.
    const double nx = std::round(x + s.d() * double(s.L) / std::sqrt(1 + pe * pe));
    const double ny = std::round(y + pe * (nx - x));
    // A move under one pixel on either axis is refused; the slope gets a new magnitude but keeps
    // its sign.
    if (std::fabs(nx - x) < 1 || std::fabs(ny - y) < 1) {
      const Reel m = AleaEntier(2) == 0 ? ReelNonNul() : Reel(1 + AleaEntier(2));
      pente = Signe(pente) * m;
      continue;
    }
    if (s.dansFenetre && HorsFenetrePixel(s.f, nx, ny)) {
      // Odd tries turn the horizontal direction round and keep the slope's sign; even tries keep
      // the direction and draw the sign again.
      if (essai % 2 == 1) {
        s.d() = int8_t(-s.d());
        pente = Signe(pente) * MagnitudePente();
      } else {
        pente = Reel(NouveauSigne()) * MagnitudePente();
      }
      continue;
    }
    // The coordinates are written once a try has succeeded, so a failure leaves the point where it
    // was.
    Valeur(s.f, s.i, 0) = MondeX(s.f, nx);
    Valeur(s.f, s.i, 1) = MondeY(s.f, ny);
    return true;
  }
  return false;
}

// Integer coordinates (code 2, x or y at random) and integer abscissa (112).
void AgiteEntier(Pas& s) {
  const int rang = Code(s.f, s.i) == Code::PointLibreEntier ? 2 + AleaEntier(2) : 2;
  if (s.nouveauPas) s.d() = NouveauSigne();
  Reel& v = Valeur(s.f, s.i, rang);
  const Reel c = v;
  int32_t L = s.L;
  v = c + Reel(s.d() * L);
  if (!s.dansFenetre) return;
  bool demi = false;
  // Each length is tried on both sides of c before it is halved: with L = 8 and direction 1 the
  // trials are c + 8, c - 8, c + 4, c - 4. Rounding keeps L at 1 or more, so the count of halvings
  // is what bounds the loop.
  for (int moities = 0; moities <= EssaisMax && HorsFenetreApresPilotage(s.f, s.i);) {
    if (demi) {
      L = int32_t(std::lround(L / 2.0));
      ++moities;
    }
    s.d() = int8_t(-s.d());
    demi = !demi;
    v = c + Reel(s.d() * L);
  }
}

// Point in a frame: each coordinate moves by L pixels, turning back at the
// frame's sides; a flat frame moves nothing.
void AgitePointDansCadre(Pas& s) {
  if (s.nouveauPas) {
    Valeur(s.f, s.i, 2) = AleaReel();
    Valeur(s.f, s.i, 3) = AleaReel();
    return;
  }
  const int cadre = Antecedent1(s.f, s.i);
  for (int axe = 0; axe < 2; ++axe) {
    // The frame holds its low bounds in slots 0 and 1 and its high bounds in slots 2 and 3. The
    // point holds world coordinates in slots 0 and 1, and its relative position, the part changed
    // here, in slots 2 and 3.
    const double bas = Valeur(s.f, cadre, axe).d(), haut = Valeur(s.f, cadre, axe + 2).d();
    if (haut - bas == 0) continue;
    const Reel monde = Valeur(s.f, s.i, axe);
    const int p = axe == 0 ? EcranX(s.f, monde) : EcranY(s.f, monde);
    int8_t& sens = s.e.Signes[s.k][axe];
    long pas = std::lround(double(s.L));
    auto relative = [&](long q) {
      // Converts a pixel to a fraction of the frame's side: in a frame from 2 to 10, world
      // coordinate 4 gives 0.25.
      const Reel w = axe == 0 ? MondeX(s.f, Reel(int(q))) : MondeY(s.f, Reel(int(q)));
      return (w.d() - bas) / (haut - bas);
    };
    for (int essai = 0; essai < EssaisMax; ++essai) {
      const double r1 = relative(p + sens * pas), r2 = relative(p - sens * pas);
      // The current direction is tried first, then the opposite one, which becomes the new
      // direction if it fits. When neither fits, the step is halved and both are tried again.
      if (r1 >= 0 && r1 <= 1) {
        Valeur(s.f, s.i, 2 + axe) = r1;
        break;
      }
      if (r2 >= 0 && r2 <= 1) {
        sens = int8_t(-sens);
        Valeur(s.f, s.i, 2 + axe) = r2;
        break;
      }
      pas = std::lround(pas / 2.0);
    }
  }
}

// A position from 0 to 1 (segment, real of an interval), step 1 / P.
void AgitePosition(Pas& s, int rang) {
  Reel& v = Valeur(s.f, s.i, rang);
  if (s.nouveauPas) {
    Reel n;
    // With P = 50 the new value lies within 0.05 of the old one, cut to 0 and 1.
    if (TirePres(v, 2.5 / s.P, 0, 1, n)) v = n;
    return;
  }
  const Reel c = v, pas = Reel(s.d()) / Reel(s.P);
  if (c + pas >= 0 && c + pas <= 1) {
    v = c + pas;
  } else {
    // With P = 10, 0.95 cannot go to 1.05 and turns back to 0.85. As P is at least 2, a step is at
    // most a half, so the way back stays within 0 and 1.
    s.d() = int8_t(-s.d());
    v = c - pas;
  }
}

// Half-line (code 5) and line (code 6): an abscissa along the line of the
// two antecedents; steps of about 5 / P of their distance.
void AgiteAbscisse(Pas& s) {
  const bool demi = Code(s.f, s.i) == Code::PointSurDemiDroite;
  const double D = Distance(s.f, Antecedent1(s.f, s.i), Antecedent2(s.f, s.i)).d();
  // Coinciding antecedents would make the divisions by D below impossible.
  if (D == 0) return;
  Reel& v = Valeur(s.f, s.i, 2);
  const double c = v.d();
  auto magnitude = [&] {
    const double r = AleaReel().d();
    // For a line the magnitude may be negative and gives the step its direction. For a half-line
    // it is positive and the direction comes from the kept sign. Zero is replaced, since it is
    // used as a divisor.
    const double m = demi ? s.P * r : s.P * (2 * r - 1);
    return m == 0 ? 0.75 * s.P : m;
  };
  if (s.nouveauPas) {
    s.d() = NouveauSigne();
    double pas = 5 / (magnitude() * D);
    for (int essai = 0; essai < EssaisMax; ++essai) {
      // A half-line has no negative abscissas, so a step that would pass its origin is turned
      // round first.
      if (demi && c + s.d() * pas < 0) s.d() = int8_t(-s.d());
      v = demi ? c + s.d() * pas : c + pas;
      if (!s.dansFenetre || !HorsFenetreApresPilotage(s.f, s.i)) return;
      if (demi) s.d() = int8_t(-s.d());
      pas = 5 / (magnitude() * D);
    }
    v = c;  // no place in the window: the value stays
    return;
  }
  double pas = 5 / (s.P * D);
  double d = s.d();
  bool renverse = false;
  // Failed tries alternate between two corrections: turning round with a step drawn afresh, then
  // turning round again with that step halved.
  for (int essai = 0; essai < 10; ++essai) {
    if (demi && c + d * pas < 0) {
      d = -d;
      s.d() = int8_t(d);
      renverse = true;
    }
    v = c + d * pas;
    if (!s.dansFenetre || !HorsFenetreApresPilotage(s.f, s.i)) return;
    if (!renverse) {
      d = -d;
      s.d() = int8_t(d);
      double m = s.P * AleaReel().d();
      if (m == 0) m = 0.75 * s.P;
      pas = 5 / (m * D);
      renverse = true;
    } else {
      pas /= 2;
      d = -d;
      renverse = false;
    }
  }
  // Reached after ten failed tries; the value is not negative, so it suits a half-line too.
  v = 0.5;
}

// Circle: an angle in radians kept within [-pi, pi].
void AgiteAngle(Pas& s) {
  Reel& v = Valeur(s.f, s.i, 2);
  // Twice the level in degrees, turned into radians: L = 5 allows 10 degrees, about 0.17, on each
  // side.
  const double ecart = 2.0 * s.L * Pi / 180;
  if (s.nouveauPas) {
    Reel n;
    if (TirePres(v, ecart, -3.14, 3.14, n)) v = n;
    return;
  }
  double a = v.d() + s.d() * s.L * Pi / 180;
  // Brings the angle back by a whole turn: 3.2 becomes about -3.083, the same direction on the
  // circle.
  if (std::fabs(a) > Pi) a = std::remainder(a, 2 * Pi);
  v = std::clamp(a, -Pi, Pi);
}

// A position from 0 to 1 over an extent (arc span W in degrees, or the
// bounds' difference B of an integer of an interval), steps of L / extent.
void AgitePositionEtendue(Pas& s, int rang, double etendue) {
  if (etendue == 0) return;
  Reel& v = Valeur(s.f, s.i, rang);
  if (s.nouveauPas) {
    Reel n;
    // On an arc of 90 degrees with L = 9, the new position lies within 0.2 of the old one; the
    // ordinary step below is 0.1.
    if (TirePres(v, 2.0 * s.L / etendue, 0, 1, n)) v = n;
    return;
  }
  const double c = v.d(), pas = s.d() * s.L / etendue;
  if (c + pas >= 0 && c + pas <= 1) {
    v = c + pas;
  } else {
    s.d() = int8_t(-s.d());
    // When the level exceeds the extent, neither side may fit: with L = 5 over an extent of 3 the
    // step is more than 1, and the value stays.
    if (c - pas >= 0 && c - pas <= 1) v = c - pas;
  }
}

void AgiteReel(Pas& s) {
  if (s.nouveauPas) s.d() = NouveauSigne();
  Reel& v = Valeur(s.f, s.i, 0);
  // The step is proportional to the value: 10 with P = 10 moves by 1, away from zero for direction
  // 1 and towards it for -1. Near zero such a step would almost vanish, so a fixed 0.3 replaces
  // it.
  const Reel pas = std::fabs(v.d()) < 0.1 ? Reel(s.d()) * Reel(0.3) : Reel(s.d()) * v / Reel(s.P);
  v = v + pas;
}

void AgiteEntierLibre(Pas& s) {
  if (s.nouveauPas) s.d() = NouveauSigne();
  Reel& v = Valeur(s.f, s.i, 0);
  v = v + Reel(double(s.d()) * double(s.L));
}

// Codes left still by a level that is not positive.
bool BougeSelonNiveau(int code) {
  // The routines for these codes use the level itself as the length of the step. The other free
  // codes divide by P, which has a value for every level, so they move even at level 0.
  switch (code) {
    case Code::PointLibre:
    case Code::PointLibreEntier:
    case Code::PointLibreDansCadre:
    case Code::PointSurCercle:
    case Code::PointSurArc:
    case Code::EntierLibreIntervalle:
    case Code::PointAbscisseEntiere:
    case Code::EntierLibre:
      return true;
    default:
      return false;
  }
}

// The window bookkeeping of the points that the agitation keeps in view.
bool SuitLaFenetre(int code) {
  // These are the codes whose routines read dansFenetre; a new routine that tests the window needs
  // its code here as well.
  return code == Code::PointLibre || code == Code::PointLibreEntier ||
         code == Code::PointSurDemiDroite || code == Code::PointSurDroite ||
         code == Code::PointAbscisseEntiere;
}

// ---- Intermediate positions ----------------------------------------------------

enum GenreChemin { CheminDroit, CheminAngle, CheminEntier };

GenreChemin CheminDuCode(int code) {
  switch (code) {
    case Code::PointSurCercle:
      return CheminAngle;
    case Code::PointLibreEntier:
    case Code::PointAbscisseEntiere:
    case Code::EntierLibre:
      return CheminEntier;
    default:
      return CheminDroit;
  }
}

uint8_t PositionsIntermediaires(GenreChemin g, double c, double t, int n, bool sens, Reel* positions) {
  if (g == CheminEntier) {
    const long r = std::labs(std::lround(t - c));
    // The return value is the number of positions written, 0 when the integer is already at its
    // target.
    if (r == 0) return 0;
    const double signe = t >= c ? 1 : -1;
    // One unit per step, ending early: from 2 to 5 with n = 10 gives 3, 4, 5 and returns 3.
    if (r <= n) {
      for (long j = 1; j < r; ++j) positions[j - 1] = c + signe * double(j);
      positions[r - 1] = t;
      return uint8_t(r);
    }
    // Whole quotient, so intermediate values keep to whole steps and the last step takes up the
    // remainder: from 0 to 17 in 5 steps gives 3, 6, 9, 12, 17.
    const double q = signe * double(r / n);
    for (int j = 1; j < n; ++j) positions[j - 1] = c + j * q;
    positions[n - 1] = t;
    return uint8_t(n);
  }
  double d = t - c;
  if (g == CheminAngle) {
    // Adds or removes a turn so that the path runs in the requested direction. From 3 to -3 with
    // sens set, the path covers about 0.283 across pi rather than -6, and its positions may
    // therefore go beyond pi.
    if (sens && d < 0) d += 2 * Pi;
    if (!sens && d > 0) d -= 2 * Pi;
  }
  for (int j = 1; j <= n; ++j) positions[j - 1] = c + j * d / n;
  return uint8_t(n);
}

TypeHasard TypeHasardDuCode(int code) {
  switch (code) {
    case Code::PointLibre:
    case Code::PointSurDroite:
    case Code::ReelLibre:
      return HasardCentre;
    case Code::PointLibreEntier:
    case Code::PointAbscisseEntiere:
    case Code::EntierLibre:
      return HasardEntier;
    case Code::PointSurDemiDroite:
      return HasardPositif;
    case Code::PointSurCercle:
      return HasardAngle;
    default:  // positions from 0 to 1
      return HasardUnite;
  }
}

bool VitesseVerifiee(int code) {
  switch (code) {
    case Code::PointLibre:  // a point in a frame keeps the caller's delay
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurDroite:
    case Code::PointSurCercle:
    case Code::PointSurArc:
      return true;
    default:
      return false;
  }
}

bool CodeNombre(int code) {
  return code == Code::EntierLibreIntervalle || code == Code::ReelLibreIntervalle ||
         code == Code::ReelLibre || code == Code::EntierLibre;
}

// The target of a final position as a world point (x, y); for numbers the
// value in x. False when the item cannot be read.
bool LitCible(Figure& f, int code, const std::string& cible, Reel& x, Reel& y) {
  uint16_t erreur = 0;
  int objet = 0;
  if (!CodeNombre(code)) {
    LitNomPoint(f, cible, 1, objet, erreur);
    if (erreur != 0 || objet == 0) return false;
    x = Valeur(f, objet, 0);
    y = Valeur(f, objet, 1);
    return true;
  }
  // The name of an existing number comes first; failing that, the item is evaluated as values and
  // the first one is taken.
  ResoutNomObjetExistant(f, Genre::Nombre, cible, 1, objet, erreur);
  if (erreur == 0 && objet != 0) {
    x = Valeur(f, objet, 0);
    y = 1;
    return true;
  }
  erreur = 0;
  std::vector<Reel> valeurs;
  LitListeValeurs(f, cible, 1, valeurs, erreur);
  if (erreur != 0 || valeurs.empty()) return false;
  x = valeurs[0];
  y = 1;
  return true;
}

// The distance a single object covers, for its speed: pixels for points,
// degrees for angles and arcs.
Reel DistanceACouvrir(const Figure& f, int i, Reel x, Reel y, const Reel* cible, bool sens) {
  const int code = Code(f, i);
  if (code == Code::PointSurCercle || code == Code::PointSurArc) {
    double d = cible[0].d() - Valeur(f, i, 2).d();
    if (code == Code::PointSurCercle) {
      if (sens && d < 0) d += 2 * Pi;
      if (!sens && d > 0) d -= 2 * Pi;
      return d * 180 / Pi;
    }
    const int arc = Antecedent1(f, i);
    // Positions on an arc are fractions, so the span turns them into degrees: from 0.25 to 0.75 on
    // an arc of 60 degrees is 30.
    return d * std::fabs(Valeur(f, arc, 3).d() - Valeur(f, arc, 4).d());
  }
  const double dx = EcranX(f, x) - EcranX(f, Valeur(f, i, 0));
  const double dy = EcranY(f, y) - EcranY(f, Valeur(f, i, 1));
  return std::hypot(dx, dy);
}

}  // namespace

EnsembleObjets TableDeplacements::Objets() const {
  EnsembleObjets e = EnsembleObjets::VideE();
  for (int k = 0; k < Nombre; ++k) e.Ajoute(Entrees[k].NumeroObjet);
  return e;
}

void ListeLibresNommes(const Figure& f, std::string_view noms, ListeLibres& l) {
  std::array<std::string, MaxObjetsDeplaces> items;
  int n = 0;
  // An empty list or an empty item means all free objects, reported by the marker. Items stops at
  // 20, so the array cannot overflow.
  if (!Items(noms, [&](const std::string& item) { items[n++] = item.substr(0, LongueurNomCherche); })) {
    l.Nombre = TousLesLibres;
    return;
  }
  l.Nombre = 0;
  // The list follows object numbers, not the order of the names: "B;A" with A as object 9 and B as
  // object 12 puts A at rank 0. The ranks used for settings and targets follow this order.
  for (int i = PremierObjetDeplace; i <= f.NombreObjets; ++i) {
    if (!CodeLibre(Code(f, i))) continue;
    for (int k = 0; k < n && l.Nombre < MaxObjetsDeplaces; ++k) {
      if (!NomObjetEgal(f, i, items[k])) continue;
      l.Noms[l.Nombre] = items[k];
      l.Objets[l.Nombre++] = uint8_t(i);
    }
  }
}

void ListeLibresSaufExclus(const Figure& f, std::string_view exclus, ListeLibres& l) {
  EnsembleObjets ecartes = EnsembleObjets::VideE();
  Items(exclus, [&](const std::string& item) { ecartes.Ajoute(ChercheObjetParNom(f, item)); });
  l.Nombre = 0;
  for (int i = PremierObjetDeplace; i <= f.NombreObjets && l.Nombre < MaxObjetsDeplaces; ++i) {
    if (!CodeLibre(Code(f, i)) || ecartes.Contient(i)) continue;
    l.Noms[l.Nombre] = NomObjet(f, i);
    l.Objets[l.Nombre++] = uint8_t(i);
  }
}

void ListeAOperer(const Figure& f, Parametres& p, ListeLibres& l) {
  ListeLibresNommes(f, VueChaineK(p.NomsLibres), l);
  if (l.Nombre != TousLesLibres) return;
  ListeLibresSaufExclus(f, VueChaineK(p.NomsExclus), l);
  const int32_t amplitude = LitAmplitude(p, 0);
  // Done for the "all free objects" case alone: the caller cannot know the ranks, so the first
  // entry's settings serve for all. A named list keeps its own entries.
  for (int k = 1; k < l.Nombre; ++k) {
    p.NouveauPas[k] = p.NouveauPas[0];
    p.DansFenetre[k] = p.DansFenetre[0];
    EcritAmplitude(p, k, amplitude);
  }
}

void ListePositionsFinales(std::string_view positions, std::array<std::string, MaxObjetsDeplaces>& items,
                           uint8_t& nombre) {
  int n = 0;
  const bool pleine = Items(positions, [&](const std::string& item) { items[n++] = item; });
  nombre = pleine ? uint8_t(n) : TousLesLibres;
}

void PrepareDeplacements(Figure& f, const ListeLibres* l, Reel vitesse, TableDeplacements& t,
                         PositionsCibles& c, uint8_t& delai) {
  t.Nombre = 0;
  for (int i = PremierObjetDeplace; i <= f.NombreObjets && t.Nombre < MaxObjetsDeplaces; ++i) {
    // Without a list every free object is taken, with rank 0.
    const int k = l ? RangDans(*l, i) : 0;
    if (k < 0) continue;
    const int code = Code(f, i);
    const ParametresLibres libres = ParametresLibresDuCode(code);
    if (libres.Nombre == 0) continue;
    EntreeDeplacement& e = t.Entrees[t.Nombre];
    e.NumeroObjet = uint8_t(i);
    e.NombreValeursLibres = libres.Nombre;
    for (int j = 0; j < libres.Nombre; ++j) e.RangLibre[j] = uint8_t(libres.Premier - 1 + j);
    // Without targets, ModeValeur receives the kind of random draw; with targets, the same field
    // receives the number of positions. The functions reading the table must know which case
    // filled it.
    if (!c.Actif) {
      e.ModeValeur[0] = e.ModeValeur[1] = TypeHasardDuCode(code);
      ++t.Nombre;
      continue;
    }
    Reel x, y, cible[2];
    uint16_t erreur = 0;
    // Targets are indexed by rank in the list, so a null list cannot be used with them. Each
    // refusal clears Actif and leaves the table partly filled, so the caller has to test Actif
    // before using it.
    if (!l || !LitCible(f, code, c.Cibles[k], x, y)) {
      c.Actif = 0;
      return;
    }
    // Turns the world point, or the number, into values of the object's own free parameters, which
    // the path below then aims at.
    PositionObjetLibre(f, uint8_t(i), x, y, cible[0], cible[1], erreur);
    if (erreur == ErreurAffectationImpossible) {
      c.Actif = 0;
      return;
    }
    const int n = std::clamp<int>(c.NombreEtapes, 1, MaxPositionsIntermediaires);
    const bool sens = c.Sens[k] == 1;
    // A speed can fix the common delay only when a single object moves; with several, the caller's
    // delay stands.
    if (VitesseVerifiee(code) && l->Nombre == 1 && vitesse.d() != 0)
      delai = DelaiSelonVitesse(DistanceACouvrir(f, i, x, y, cible, sens), n, vitesse);
    for (int j = 0; j < libres.Nombre; ++j)
      e.ModeValeur[j] = PositionsIntermediaires(CheminDuCode(code), Valeur(f, i, e.RangLibre[j]).d(),
                                                cible[j].d(), n, sens, e.Positions[j]);
    ++t.Nombre;
  }
}

void PlaceObjetsLibresAuHasard(Figure& f, const TableDeplacements& t) {
  for (int k = 0; k < t.Nombre; ++k) {
    const EntreeDeplacement& e = t.Entrees[k];
    for (int j = 0; j < e.NombreValeursLibres; ++j) {
      const Reel r = AleaReel();
      Reel v;
      switch (e.ModeValeur[j]) {
        // Gives reals from -50 to 50, angles over one full turn, integers from -50 to 49, positive
        // reals up to 50 and, by default, fractions from 0 to 1.
        case HasardCentre: v = Reel(100) * r - Reel(50); break;
        case HasardAngle: v = Reel(6.2831854) * r - Reel(Pi); break;
        case HasardEntier: v = Reel(AleaEntier(100) - 50); break;
        case HasardPositif: v = Reel(50) * r; break;
        default: v = r; break;
      }
      Valeur(f, e.NumeroObjet, e.RangLibre[j]) = v;
    }
  }
}

uint8_t DelaiSelonVitesse(Reel d, int n, Reel vitesse) {
  // Hundredths of a second per step: 120 pixels in 10 steps at speed 60 gives 20, so 2 seconds in
  // all.
  const double q = 100 * std::fabs(d.d()) / (std::max(n, 1) * std::fabs(vitesse.d()));
  // Written as a negation so that a NaN quotient, like one too large for the byte, ends at 255.
  if (!(q < 255)) return 255;
  return uint8_t(std::lround(q));
}

void DemarreAgitation(int n, const Parametres& p, EtatAgitation& e) {
  n = std::clamp(n, 0, MaxObjetsDeplaces);
  for (int k = 0; k < n; ++k) e.Signes[k][0] = NouveauSigne();
  for (int k = 0; k < n; ++k) e.Signes[k][1] = NouveauSigne();
  for (int k = 0; k < n; ++k) e.Pentes[k] = Reel(NouveauSigne()) * MagnitudePente();
  // Kept apart because PrepareUneAgitation switches p.DansFenetre off and on; this copy tells
  // which objects were asked to stay in view.
  for (int k = 0; k < MaxObjetsDeplaces; ++k) e.DansFenetreInitial[k] = p.DansFenetre[k];
}

void PrepareUneAgitation(Figure& f, const ListeLibres& l, Parametres& p, EtatAgitation& e,
                         EnsembleObjets& bouges) {
  if (l.Nombre == TousLesLibres) return;
  for (int i = PremierObjetDeplace; i <= f.NombreObjets; ++i) {
    const int k = RangDans(l, i);
    if (k < 0) continue;
    const int code = Code(f, i);
    if (!CodeLibre(code)) continue;
    const int32_t niveau = LitAmplitude(p, k);
    // Added before the level is tested, so objects held still are also reported for recomputing.
    bouges.Ajoute(i);
    if (niveau <= 0 && BougeSelonNiveau(code)) continue;
    if (SuitLaFenetre(code)) {
      const bool hors = HorsFenetre(f, i);
      // A point already outside is released from the window rule, as its tries to land inside
      // could all fail. The rule returns once the point is back in view, provided it was set at
      // the start.
      if (hors && p.DansFenetre[k] == 1) p.DansFenetre[k] = 0;
      if (!hors && p.DansFenetre[k] == 0 && e.DansFenetreInitial[k] == 1) p.DansFenetre[k] = 1;
    }
    Pas s{f, i, k, niveau, PasSelonNiveau(niveau), p.NouveauPas[k] == 1, p.DansFenetre[k] == 1, e};
    switch (code) {
      case Code::PointLibre:
        if (!AgitePointLibre(s)) {
          BoiteMessage("dans PrepareUneAgitation", "probl\xE8me");
          // Ends the whole step: objects with higher numbers do not move this time, while those
          // already moved remain in bouges.
          return;
        }
        break;
      case Code::PointLibreEntier:
      case Code::PointAbscisseEntiere:
        AgiteEntier(s);
        break;
      case Code::PointLibreDansCadre:
        AgitePointDansCadre(s);
        break;
      case Code::PointSurSegment:
        AgitePosition(s, 2);
        break;
      case Code::ReelLibreIntervalle:
        // An interval number keeps its bounds in slots 1 and 2 and its position in slot 3; a point
        // on a segment has its position in slot 2.
        AgitePosition(s, 3);
        break;
      case Code::PointSurDemiDroite:
      case Code::PointSurDroite:
        AgiteAbscisse(s);
        break;
      case Code::PointSurCercle:
        AgiteAngle(s);
        break;
      case Code::PointSurArc: {
        const int arc = Antecedent1(f, i);
        AgitePositionEtendue(s, 2, std::fabs(Valeur(f, arc, 3).d() - Valeur(f, arc, 4).d()));
        break;
      }
      case Code::EntierLibreIntervalle:
        AgitePositionEtendue(s, 3, std::fabs(Valeur(f, i, 2).d() - Valeur(f, i, 1).d()));
        break;
      case Code::ReelLibre:
        AgiteReel(s);
        break;
      case Code::EntierLibre:
        AgiteEntierLibre(s);
        break;
      default:
        break;
    }
  }
}

bool HorsFenetre(const Figure& f, int i) {
  int x, y;
  PointObjet(f, i, x, y);
  return HorsFenetrePixel(f, x, y);
}

bool HorsFenetreApresPilotage(Figure& f, int i) {
  // Only the object's own position matters: it is computed alone on its
  // kept slots, which are then put back.
  DescripteurObjet& o = f.Objets[i];
  constexpr int SlotsGardes = 16;
  Reel gardees[SlotsGardes];
  const int n = std::min<int>(o.NombreValeurs, SlotsGardes);
  // The trial value just written by the caller is among the saved slots, so it survives the test
  // while everything CalculeObjet derives from it is undone.
  for (int j = 0; j < n; ++j) gardees[j] = Valeur(f, i, j);
  const uint8_t nonValide = o.NonValide;
  const uint16_t motif = o.MotifNonValidite;
  CalculeObjet(f, uint8_t(i));
  const bool hors = HorsFenetre(f, i);
  for (int j = 0; j < n; ++j) Valeur(f, i, j) = gardees[j];
  o.NonValide = nonValide;
  o.MotifNonValidite = motif;
  return hors;
}

void GardePosition(const Figure& f, const ListeLibres& l, Resultat& r) {
  EnsembleObjets e = EnsembleObjets::VideE();
  for (int k = 0; k < l.Nombre && k < MaxObjetsDeplaces; ++k) e.Ajoute(l.Objets[k]);
  std::memcpy(r.ObjetsPosition, e.octets, sizeof r.ObjetsPosition);
  int objets = 0;
  // Counted from the set, so an object listed twice counts once.
  for (int i = 0; i < 256; ++i) objets += e.Contient(i);
  r.NombreObjetsPosition = uint8_t(objets);
  r.PositionStockee = 0;
  int n = 0;
  Reel v[2];
  // Values are stored by ascending object number, the order in which ConvertitPositionStockee also
  // walks the objects. PositionStockee 0 marks a record holding free parameters only, which needs
  // no conversion.
  for (int i = PremierObjetDeplace; i <= f.NombreObjets; ++i) {
    if (!e.Contient(i)) continue;
    const int m = LitParametresLibres(f, i, v);
    for (int j = 0; j < m && n < 40; ++j) r.ValeursPosition[n++] = VersOctets(v[j]);
  }
  r.NombreValeursPosition = uint8_t(n);
}

}  // namespace kv::verif
