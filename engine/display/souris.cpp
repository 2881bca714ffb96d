/*
 * Turns mouse presses, moves and releases in a figure window into drags of points, display texts,
 * frame edges and the band separator, and into pans of the view. A press picks the target and
 * fills etat, moves read etat to turn pixels into new values, and the release gives back the
 * capture and clears the drag flag. DeplacementGauche and DeplacementDroit in the figure say
 * whether a drag is on; etat, one copy for all figures, says only what is held. For a point, the
 * geometry of its support is cached at the press, so the grab must be complete before a move is
 * handled.
 */
#include "display/souris.h"

#include <algorithm>
#include <cmath>

#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/expressions/noyau.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"
#include "core/vue/transformation.h"
#include "display/cadrage.h"
#include "display/clavier.h"
#include "display/collage.h"
#include "display/dessins.h"
#include "display/pilotage.h"
#include "display/repeint.h"
#include "platform/fenetres.h"

namespace kv {

namespace {

// Meaningful only while DeplacementGauche is set: Point is also the resting value, so it does not
// by itself mean that a point is held.
enum class Prise : uint8_t { Point, Affichage, Separation, Bord };

// The drag in progress, library-wide.
struct EtatDeplacement {
  Prise prise = Prise::Point;
  int affichage = 0;           // grabbed display
  int decalageX = 0, decalageY = 0;  // click from the display's top-left corner
  int bord = 0;
  // Object piloted before the grab; FinPointSaisi puts it back if it is still valid, else 0.
  uint8_t pilotePrecedent = 0;
  bool mainPincee = false;
  Reel courantes[2];  // free values of the dragged point after the last move
  // Constraint prepared at grab time.
  bool axeX = true;
  Reel origine, composante;           // lines: origin and component on the axis
  Reel ox, oy, ux, uy, vx, vy;        // frame of reference: origin, axes
  Reel coinX, coinY, largeur, hauteur;  // frame
  Reel cx, cy;                        // circle and arc centre
  Reel debut, etendue, milieu;        // arc (radians)
};
EtatDeplacement etat;

// k counts from 1 within the object's own run of values, so k = 1 is the value at PremiereValeur.
Reel& Valeur(Figure& f, int i, int k) { return f.Valeurs[f.Objets[i].PremiereValeur + k - 1]; }

bool Valide(const Figure& f, int i) { return i >= 1 && i <= f.NombreObjets && !f.Objets[i].NonValide; }

double DistancePixels(int x1, int y1, int x2, int y2) { return std::hypot(double(x1 - x2), double(y1 - y2)); }

double DistancePixelsPoints(const Figure& f, int a, int b) {
  return DistancePixels(EcranX(f, LitValeur1(f, a)), EcranY(f, LitValeur2(f, a)), EcranX(f, LitValeur1(f, b)),
                        EcranY(f, LitValeur2(f, b)));
}

// A point on a segment or an arc shorter than 10 pixels cannot be grabbed.
bool SupportTropCourt(const Figure& f, int i) {
  const int code = f.Objets[i].CodeConstruction;
  if (code != Code::PointSurSegment && code != Code::PointSurArc) return false;
  // For an arc the two points measured are the arc's first two antecedents, one step further away;
  // for a segment they are the point's own.
  const int support = code == Code::PointSurArc ? Antecedent1(f, i) : i;
  const int a = Antecedent1(f, support), b = Antecedent2(f, support);
  if (a < 1 || b < 1 || a > f.NombreObjets || b > f.NombreObjets) return false;
  return DistancePixelsPoints(f, a, b) < 10;
}

// Reads the same slots that AppliqueValeursPilote writes. Codes with a single free value get 0 as
// the second, and ValeursContraintes copies it through unchanged, so the test for a change in
// DeplacePointSouris then rests on the first value alone.
void PrendsValeursCourantes(const Figure& f) {
  const int i = f.ObjetPilote;
  switch (f.Objets[i].CodeConstruction) {
    case Code::PointLibre:
      etat.courantes[0] = LitValeur1(f, i), etat.courantes[1] = LitValeur2(f, i);
      break;
    case Code::PointLibreEntier:
    case Code::PointLibreDansCadre:
      etat.courantes[0] = LitValeur3(f, i), etat.courantes[1] = LitValeur4(f, i);
      break;
    default:
      etat.courantes[0] = LitValeur3(f, i), etat.courantes[1] = Reel(0);
      break;
  }
}

// Caches what ValeursContraintes needs for this construction code, so a move reads etat and not
// the support. A code added to one switch must be added to the other, or stale fields from an
// earlier drag would be used.
void PrepareContrainte(const Figure& f, int i) {
  const int a = Antecedent1(f, i);
  switch (f.Objets[i].CodeConstruction) {
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurDroite:
    case Code::PointAbscisseEntiere: {
      Reel dx, dy;
      VecteurEntre(f, a, Antecedent2(f, i), dx, dy);
      // The longer component becomes the divisor, so it is zero only when the whole vector is.
      // With origin (1, 2) and vector (4, 1) the x axis is kept, origine is 1 and composante 4; a
      // mouse at x = 3 then gives the abscissa 0.5.
      etat.axeX = Abs(dx) > Abs(dy);
      etat.origine = etat.axeX ? LitValeur1(f, a) : LitValeur2(f, a);
      etat.composante = etat.axeX ? dx : dy;
      break;
    }
    case Code::PointLibreEntier:
      etat.ox = LitValeur1(f, a), etat.oy = LitValeur2(f, a);
      etat.ux = LitValeur3(f, a), etat.uy = LitValeur4(f, a);
      etat.vx = LitValeur5(f, a), etat.vy = LitValeur6(f, a);
      break;
    case Code::PointLibreDansCadre:
      etat.coinX = LitValeur1(f, a), etat.coinY = LitValeur2(f, a);
      etat.largeur = LitValeur3(f, a) - etat.coinX;
      etat.hauteur = LitValeur4(f, a) - etat.coinY;
      break;
    case Code::PointSurCercle:
      etat.cx = LitValeur1(f, a), etat.cy = LitValeur2(f, a);
      break;
    case Code::PointSurArc: {
      etat.cx = LitValeur1(f, a), etat.cy = LitValeur2(f, a);
      etat.debut = LitValeur4(f, a) * Pi / Reel(180);
      const Reel fin = LitValeur5(f, a) * Pi / Reel(180);
      // The end angle can be smaller than the start, so whole turns are added until the extent is
      // not negative: from 350 to 20 degrees gives -330, then 30.
      etat.etendue = fin - etat.debut;
      while (etat.etendue < Reel(0)) etat.etendue += Reel(2) * Pi;
      // Measured from the start of the arc, this is the middle of the gap outside it, halfway
      // between the extent and a full turn: 225 degrees for an arc of 90.
      etat.milieu = etat.etendue / Reel(2) + Pi;
      break;
    }
    default: break;
  }
}

Reel Borne01(Reel t) { return t < Reel(0) ? Reel(0) : t > Reel(1) ? Reel(1) : t; }

// Polar angle of (X, Y) around the centre, in (-pi, pi]; false at the centre.
bool AnglePolaire(Reel x, Reel y, Reel& angle) {
  const Reel dx = x - etat.cx, dy = y - etat.cy;
  const Reel r = Racine(dx * dx + dy * dy);
  // At the centre no direction exists and the division below would fail, so the caller keeps the
  // present value.
  if (r < Tolerance10) return false;
  angle = ArcCosinus(dx / r);
  // The arc cosine gives only 0 to pi; the side of the centre on which y lies supplies the sign.
  if (y < etat.cy) angle = -angle;
  return true;
}

// The free values for the world point (X, Y); false when they stay.
bool ValeursContraintes(const Figure& f, Reel x, Reel y, Reel& p1, Reel& p2) {
  p1 = etat.courantes[0], p2 = etat.courantes[1];
  const int code = f.Objets[f.ObjetPilote].CodeConstruction;
  const auto abscisse = [&](Reel& t) {
    // The larger component is zero only when the two support points coincide; the point then stays
    // where it is.
    if (etat.composante == Reel(0)) return false;
    t = ((etat.axeX ? x : y) - etat.origine) / etat.composante;
    return true;
  };
  Reel t;
  switch (code) {
    case Code::PointLibre: p1 = x, p2 = y; return true;
    case Code::PointLibreEntier: {
      Reel a, b;
      // Writes the offset from the origin as a combination of the two axes, then rounds both
      // coefficients. With origin (0, 0) and axes (1, 0) and (0, 1), a mouse at (2.3, 3.8) gives 2
      // and 4.
      if (!ResoutSysteme(etat.ux, etat.uy, etat.vx, etat.vy, x - etat.ox, y - etat.oy, a, b)) return false;
      p1 = Arrondi(a), p2 = Arrondi(b);
      return true;
    }
    case Code::PointLibreDansCadre:
      if (etat.largeur == Reel(0) || etat.hauteur == Reel(0)) return false;
      // The free values are fractions of the frame, and the clamp holds the point on its edge when
      // the mouse leaves it: corner 2, width 8 and x = 12 give 1.25, cut to 1.
      p1 = Borne01((x - etat.coinX) / etat.largeur);
      p2 = Borne01((y - etat.coinY) / etat.hauteur);
      return true;
    // These four codes share the abscissa and differ in its range: 0 to 1 on a segment, not below
    // 0 on a half-line, unlimited on a line, rounded for a whole abscissa.
    case Code::PointSurSegment: if (!abscisse(t)) return false; p1 = Borne01(t); return true;
    case Code::PointSurDemiDroite: if (!abscisse(t)) return false; p1 = t < Reel(0) ? Reel(0) : t; return true;
    case Code::PointSurDroite: if (!abscisse(t)) return false; p1 = t; return true;
    case Code::PointAbscisseEntiere: if (!abscisse(t)) return false; p1 = Arrondi(t); return true;
    case Code::PointSurCercle: return AnglePolaire(x, y, p1);
    case Code::PointSurArc: {
      Reel a;
      if (etat.etendue == Reel(0) || !AnglePolaire(x, y, a)) return false;
      a -= etat.debut;
      while (a < Reel(0)) a += Reel(2) * Pi;
      // Inside the arc the value is the fraction of the extent; outside, the point goes to the
      // nearer end. For an extent of 90 degrees, an angle of 45 from the start gives 0.5, 200
      // gives 1 and 300 gives 0.
      p1 = a <= etat.etendue ? a / etat.etendue : a <= etat.milieu ? Reel(1) : Reel(0);
      return true;
    }
    default: return false;
  }
}

void AppliqueValeursPilote(Figure& f, Reel p1, Reel p2) {
  const int i = f.ObjetPilote;
  const int code = f.Objets[i].CodeConstruction;
  const bool collage = ACollage(f);
  EtatCollage avant;
  // Must be taken before the values are overwritten: EssaieCollage needs the state that preceded
  // this move.
  if (collage) avant = AvantCollage(f);
  if (code == Code::PointLibre) {
    Valeur(f, i, 1) = p1, Valeur(f, i, 2) = p2;
  } else if (code == Code::PointLibreEntier || code == Code::PointLibreDansCadre) {
    Valeur(f, i, 3) = p1, Valeur(f, i, 4) = p2;
  } else {
    Valeur(f, i, 3) = p1;
  }
  if (!collage) {
    EnsembleObjets e = EnsembleObjets::VideE();
    e.Ajoute(i);
    RecalculeEtRedessineEnsemble(f, e);
  } else {
    switch (EssaieCollage(f, avant)) {
      // Leaves before the read-back and the export, so etat.courantes keep the values of the move
      // before and no movement message is sent.
      case IssueCollage::Annule: return;
      case IssueCollage::Libre: RedessineMarquesEtAffiche(f); break;
      case IssueCollage::Colle: {
        const Reel x = LitValeur1(f, i), y = LitValeur2(f, i);
        // A stuck point may lie away from the mouse, so the cursor is brought onto it, but only
        // when it is strictly inside the bounds held in values 7 to 10. PositionSouris takes the
        // same pixel, so a move message reporting that position is dropped by the distance test in
        // DeplacePointSouris.
        if (x > f.Valeurs[7] && x < f.Valeurs[8] && y > f.Valeurs[9] && y < f.Valeurs[10]) {
          f.PositionSouris[0] = int16_t(EcranX(f, x));
          f.PositionSouris[1] = int16_t(EcranY(f, y));
          kvp::FixePositionCurseur(
              kvp::ClientVersEcran(f.HandleFenetre, {f.PositionSouris[0], f.PositionSouris[1]}));
        }
        EnsembleObjets e;
        PropageCollage(f, e);
        RedessineEnsembleDeplace(f, e);
        break;
      }
    }
  }
  // Read back rather than copied from p1 and p2, since sticking may have left the point with other
  // values; the next move is compared with these.
  PrendsValeursCourantes(f);
  EXPORTEMOUVEMENT(f, CauseSouris);
}

void DeplacePointSouris(Figure& f, int x, int y) {
  const int i = f.ObjetPilote;
  if (i == 0 || i > f.NombreObjets) return;
  // With framing forbidden the point must stay in view: positions within 2 pixels of the window's
  // edges or of the display band are ignored. In a window 400 wide, x from 2 to 398 passes.
  if (f.CadrageInterdit && (x < 2 || x > f.Largeur - 2 || y < f.HauteurAffichages + 2 || y > f.Hauteur - 2))
    return;
  // PositionSouris is the pixel where the cursor was last placed on the point. Ignoring positions
  // less than 2 pixels from it keeps a plain click, or the placing of the cursor itself, from
  // moving the point.
  if (f.DeplacementGauche && DistancePixels(x, y, f.PositionSouris[0], f.PositionSouris[1]) < 2) return;
  Reel p1, p2;
  if (!ValeursContraintes(f, MondeX(f, Reel(x)), MondeY(f, Reel(y)), p1, p2)) return;
  // Rounded and clamped values often stay the same from one mouse position to the next; nothing is
  // then recalculated or exported.
  if (p1 != etat.courantes[0] || p2 != etat.courantes[1]) AppliqueValeursPilote(f, p1, p2);
}

void Capture(Figure& f) {
  if (f.HandleFenetre) kvp::CaptureSouris(f.HandleFenetre);
}

void Fleche() { kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::Fleche)); }

bool SaisitPoint(Figure& f, int x, int y) {
  const int p = PointSaisissable(f, x, y);
  if (p == 0) return false;
  kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::MainPincee));
  etat.mainPincee = true;
  etat.prise = Prise::Point;
  f.DeplacementGauche = 1;
  Capture(f);
  // The cursor is moved onto the point's own pixel, so the drag needs no offset between the two,
  // unlike that of a display text.
  const int px = EcranX(f, LitValeur1(f, p)), py = EcranY(f, LitValeur2(f, p));
  f.PointSaisi[0] = f.PositionSouris[0] = int16_t(px);
  f.PointSaisi[1] = f.PositionSouris[1] = int16_t(py);
  // Saved before ChoisitObjetPilote replaces it. PrendsValeursCourantes reads ObjetPilote, so it
  // has to come after that call.
  etat.pilotePrecedent = f.ObjetPilote;
  ChoisitObjetPilote(f, p);
  if (f.HandleFenetre) kvp::FixePositionCurseur(kvp::ClientVersEcran(f.HandleFenetre, {px, py}));
  PrendsValeursCourantes(f);
  PrepareContrainte(f, p);
  return true;
}

// The double frame is stored as fractions of the window, turned here into pixels. Each edge can be
// grabbed from 2 pixels outside to 4 inside: in a window 400 wide, a left fraction of 0.25 gives
// 100 and the band 98 to 104.
bool BordDoubleCadre(Figure& f, int x, int y) {
  if (!f.ImageLimitee) return false;
  const auto pixel = [](int16_t cote, Reel fraction) { return int(Arrondi(Reel(cote) * fraction).d()); };
  const int l = pixel(f.Largeur, f.DoubleCadre[0]), t = pixel(f.Hauteur, f.DoubleCadre[1]);
  const int r = pixel(f.Largeur, f.DoubleCadre[2]), b = pixel(f.Hauteur, f.DoubleCadre[3]);
  const bool dansX = l - 2 < x && x < r + 2, dansY = t - 2 < y && y < b + 2;
  int bord = 0;
  // The horizontal edges are tested first, so a press on a corner takes the top or bottom edge.
  if (t - 2 <= y && y <= t + 4 && dansX) bord = BordHaut;
  else if (b - 4 <= y && y <= b + 2 && dansX) bord = BordBas;
  else if (l - 2 <= x && x <= l + 4 && dansY) bord = BordGauche;
  else if (r - 4 <= x && x <= r + 2 && dansY) bord = BordDroit;
  if (bord == 0) return false;
  etat.prise = Prise::Bord;
  etat.bord = bord;
  f.DeplacementGauche = 1;
  Capture(f);
  kvp::FixeCurseur(kvp::CurseurDe(bord == BordHaut || bord == BordBas ? kvp::Curseur::NordSud
                                                                       : kvp::Curseur::EstOuest));
  return true;
}

bool SaisitSeparation(Figure& f, int y) {
  const int h = f.HauteurAffichages;
  // A height of 0 means there is no band, so the top of the window must not act as a separator.
  if (h == 0 || y < h - 2 || y > h + 2) return false;
  etat.prise = Prise::Separation;
  f.DeplacementGauche = 1;
  Capture(f);
  kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::NordSud));
  return true;
}

// Null unless both the object and its drawing record are displays; the record's nature has to be
// checked before the cast, as it tells which type the record is.
const DessinAffichage* RectangleAffichage(const Figure& f, int i) {
  if (f.Objets[i].Genre != Genre::Affichage) return nullptr;
  const Dessin* d = DessinDe(f, i);
  return d && d->Nature == NatureDessin::Affichage ? static_cast<const DessinAffichage*>(d) : nullptr;
}

// The bounds are strict: with X = 10 and a text 50 wide, x from 11 to 59 counts as inside.
bool Contient(const DessinAffichage& d, int x, int y) {
  return d.X < x && x < d.X + d.LargeurTexte && d.Y < y && y < d.Y + d.HauteurTexte;
}

bool SaisitAffichage(Figure& f, int x, int y) {
  // Goes from the last object down, so where texts overlap the one with the highest number is
  // taken.
  for (int i = f.NombreObjets; i >= PremierObjetUtilisateur; --i) {
    const DessinAffichage* d = RectangleAffichage(f, i);
    if (!d || !Contient(*d, x, y)) continue;
    etat.prise = Prise::Affichage;
    etat.affichage = i;
    etat.decalageX = x - d->X;
    etat.decalageY = y - d->Y;
    f.DeplacementGauche = 1;
    Capture(f);
    return true;
  }
  return false;
}

void DeplaceVue(Figure& f, int x, int y) {
  if (f.HandleFenetre) {
    const kvp::Point c = kvp::EcranVersClient(f.HandleFenetre, kvp::PositionCurseur());
    if (DistancePixels(c.x, c.y, x, y) > 20) return;  // stale: the cursor is elsewhere now
  }
  if (f.UniteBase == Reel(0)) return;
  // Dividing by UniteBase turns pixels into units: 20 pixels at 40 pixels per unit shift the view
  // by 0.5. PositionSouris then takes the new position, so each step adds only the movement since
  // the last one.
  f.DecalageX += Reel(x - f.PositionSouris[0]) / f.UniteBase;
  f.DecalageY += Reel(y - f.PositionSouris[1]) / f.UniteBase;
  CalculeTransformation(f);
  CalculeObjetsDuCadre(f);
  f.PositionSouris[0] = int16_t(x);
  f.PositionSouris[1] = int16_t(y);
  REDESSINEBRUTAL(f);
}

// The end of a point drag: capture and cursor back, the previous piloted
// object again; 'dernier' makes the final move to the release position.
void FinPointSaisi(Figure& f, bool dernier, int x, int y) {
  kvp::LibereSouris();
  // The final move has to come while ObjetPilote is still the dragged point and DeplacementGauche
  // is still set; both are changed just below.
  if (dernier) DeplacePointSouris(f, x, y);
  f.DeplacementGauche = 0;
  if (etat.mainPincee) Fleche();
  etat.mainPincee = false;
  const int precedent = etat.pilotePrecedent;
  // The earlier object may have been removed or become invalid during the drag; 0 then means that
  // nothing is piloted.
  f.ObjetPilote = Valide(f, precedent) ? uint8_t(precedent) : 0;
  if (f.ObjetPilote) MarqueDependantsPilote(f);
  f.Modifiee = 1;
}

void FinDeplacementGauche(Figure& f, bool dernier, int x, int y) {
  if (!f.DeplacementGauche) return;
  switch (etat.prise) {
    case Prise::Affichage: {
      const Dessin* d = DessinDe(f, etat.affichage);
      if (dernier && etat.affichage <= f.NombreObjets && d && d->Nature == NatureDessin::Affichage) {
        const auto* a = static_cast<const DessinAffichage*>(d);
        // On a normal release the corner reached by the record is stored in the object's first two
        // values. An interrupted drag skips this, as does one whose record is no longer a display.
        Valeur(f, etat.affichage, 1) = Reel(a->X);
        Valeur(f, etat.affichage, 2) = Reel(a->Y);
      }
      f.DeplacementGauche = 0;
      kvp::LibereSouris();
      break;
    }
    case Prise::Separation:
    case Prise::Bord:
      f.DeplacementGauche = 0;
      Fleche();
      kvp::LibereSouris();
      break;
    case Prise::Point: FinPointSaisi(f, dernier, x, y); break;
  }
  etat.prise = Prise::Point;
  etat.affichage = 0;
}

void FinPan(Figure& f) {
  if (!f.DeplacementDroit) return;
  kvp::LibereSouris();
  f.DeplacementDroit = 0;
  Fleche();
  f.Modifiee = 1;
}

}  // namespace

// Goes through the free, unblocked, drawn points less than 5 pixels from the click and keeps one
// candidate c at distance dc.
int PointSaisissable(const Figure& f, int x, int y) {
  int c = 0;
  double dc = 0;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    const DescripteurObjet& o = f.Objets[i];
    if (o.NonValide || o.Genre != Genre::Point || !EstObjetLibre(f, i) || EstBloque(f, i) || !EstDessine(o.Style))
      continue;
    const double d = DistancePixels(EcranX(f, LitValeur1(f, i)), EcranY(f, LitValeur2(f, i)), x, y);
    if (d >= 5) continue;
    if (c != 0) {
      // A point further from the candidate than this must be strictly nearer to the click to
      // replace it. When the two nearly coincide the later one wins anyway: with 3 between them, a
      // click 1 pixel from the first and 2 from the second takes the second.
      const bool proches = (Distance(f, c, i) * f.EchelleEcran) < Reel(4);
      if (!proches && d >= dc) continue;
    }
    // Tested last, so a point whose support is too short leaves the earlier candidate in place.
    if (SupportTropCourt(f, i)) continue;
    c = i;
    dc = d;
  }
  return c;
}

// The drag state is the library's: a press in one figure touches nothing
// while another open figure is being dragged or panned.
bool DeplacementAilleurs(const Figure& f) {
  for (int k = 0; k < ListeFigures.Nombre; ++k)
    if (const Figure* g = ListeFigures.Figures[k]; g && g != &f && DeplacementEnCours(*g)) return true;
  return false;
}

void BoutonGaucheEnfonce(Figure& f, int x, int y) {
  if (DeplacementAilleurs(f)) return;
  etat.affichage = 0;
  if (DeplacementEnCours(f)) return;
  // The first routine to grab something stops the search, so a point lying over a frame edge or
  // the separator is taken before them.
  if (SaisitPoint(f, x, y) || BordDoubleCadre(f, x, y) || SaisitSeparation(f, y)) return;
  SaisitAffichage(f, x, y);
}

void SourisDeplacee(Figure& f, int x, int y) {
  if (f.DeplacementDroit) {
    DeplaceVue(f, x, y);
    return;
  }
  // While a tool is open the drag stays on but does not move; BoutonGaucheRelache handles its end.
  if (!f.DeplacementGauche || f.OutilOuvert) return;
  switch (etat.prise) {
    case Prise::Affichage:
      if (etat.affichage > f.NombreObjets || !RectangleAffichage(f, etat.affichage)) {
        FinDeplacementGauche(f, false, x, y);  // the record has gone
        return;
      }
      DeplaceAffichage(f, etat.affichage, x - etat.decalageX, y - etat.decalageY);
      break;
    case Prise::Separation: DeplaceSeparation(f, y); break;
    case Prise::Bord: DeplaceBordDoubleCadre(f, x, y, etat.bord); break;
    case Prise::Point: DeplacePointSouris(f, x, y); break;
  }
}

void BoutonGaucheRelache(Figure& f, int x, int y) {
  if (!f.DeplacementGauche) return;
  if (etat.prise == Prise::Point && f.OutilOuvert) {
    FinPointSaisi(f, false, x, y);  // a tool holds the figure: no final move
    etat.prise = Prise::Point;
    return;
  }
  FinDeplacementGauche(f, true, x, y);
}

void BoutonDroitEnfonce(Figure& f, int x, int y) {
  // Pans are also refused in both trace modes: the rings hold window pixels, and DeplaceVue does
  // not shift them.
  if (DeplacementEnCours(f) || DeplacementAilleurs(f) || f.ModeTrace || f.ModeTraceALaDemande || f.CadrageInterdit ||
      f.TouchesInterdites.Contient(CodePanInterdit))
    return;
  Capture(f);
  f.DeplacementDroit = 1;
  f.PositionSouris[0] = int16_t(x);
  f.PositionSouris[1] = int16_t(y);
  kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::Main));
}

void BoutonDroitRelache(Figure& f) { FinPan(f); }

// Both calls return at once when their flag is clear, so this can be called at any time. The 0, 0
// is never used as a position, because no final move is asked for.
void TermineDeplacements(Figure& f) {
  FinDeplacementGauche(f, false, 0, 0);
  FinPan(f);
}

void InitUniteSouris() {
  etat = EtatDeplacement{};
  ShiftEnfonce = CtrlEnfonce = false;
}

}  // namespace kv
