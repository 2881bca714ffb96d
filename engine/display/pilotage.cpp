/*
 * Moves the piloted object by keyboard and carries the change through the figure.
 * ChoisitObjetPilote selects it and marks its dependents. PiloteAuClavier turns an arrow into a
 * direction, takes the step from PasPilotage, edits the object's entry in Valeurs, then
 * recalculates and redraws. For a free point with a partner, AvantCollage must record the state
 * before the move and EssaieCollage settles the outcome after it. EXPORTEMOUVEMENT comes last, so
 * that other figures receive final values.
 */
#include "display/pilotage.h"

#include <cmath>

#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"
#include "display/collage.h"
#include "platform/fenetres.h"

namespace kv {

namespace {

// Slots count from 1: with PremiereValeur 40, slot 3 is index 42. The result is a reference, so
// assigning to it changes the figure at once.
Reel& Valeur(Figure& f, int i, int k) { return f.Valeurs[f.Objets[i].PremiereValeur + k - 1]; }

bool Existe(const Figure& f, int i) { return i >= 1 && i <= f.NombreObjets; }
bool Valide(const Figure& f, int i) { return Existe(f, i) && !f.Objets[i].NonValide; }

// The two points whose direction orients a one-parameter point: its own
// antecedents, or those of its arc.
void PointsSupport(const Figure& f, int i, int& a, int& b) {
  const int support = f.Objets[i].CodeConstruction == Code::PointSurArc ? Antecedent1(f, i) : i;
  a = Antecedent1(f, support);
  b = Antecedent2(f, support);
}

// The slot that stores the step depends on the construction; 0 means that the object has no step
// and cannot be driven by one.
int SlotPas(int code) {
  switch (code) {
    case Code::PointLibre: return 3;
    case Code::PointLibreEntier:
    case Code::PointLibreDansCadre:
    case Code::EntierLibreIntervalle:
    case Code::ReelLibreIntervalle: return 5;
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurDroite:
    case Code::PointSurCercle:
    case Code::PointSurArc:
    case Code::PointAbscisseEntiere: return 4;
    case Code::ReelLibre:
    case Code::EntierLibre: return 2;
    default: return 0;
  }
}

// Constructions whose step must stay a whole number of at least 1.
bool PasEntier(int code) {
  return code == Code::PointLibreEntier || code == Code::EntierLibreIntervalle ||
         code == Code::PointAbscisseEntiere || code == Code::EntierLibre;
}

Reel Borne(Reel x, Reel bas, Reel haut) { return x < bas ? bas : x > haut ? haut : x; }

// Looped integer variable past a bound: the value wraps round the integers
// of its interval; false when it holds fewer than two.
bool BoucleEntier(Figure& f, int i) {
  const Reel a = LitValeur(f, i, 2), b = LitValeur(f, i, 3);
  const Reel bas = a < b ? a : b, haut = a < b ? b : a;
  // The tolerance keeps a bound that rounding has pushed slightly past an integer from losing that
  // integer.
  const double premier = std::ceil((bas - Tolerance10).d());
  const double dernier = std::floor((haut + Tolerance10).d());
  const double n = dernier - premier + 1;
  if (n < 2) return false;
  // Slot 4 is a fraction of the interval. On 1 to 6, a fraction of 1.2 means 7; 7 - 1 = 6 leaves
  // remainder 0 of 6 integers, so the value returns to 1 and the fraction to 0.
  const double v = std::round((bas + Valeur(f, i, 4) * (haut - bas)).d());
  double r = std::fmod(v - premier, n);
  // fmod keeps the sign of its first argument: on 1 to 6 a value of 0 gives -1, which becomes 5
  // and so the integer 6.
  if (r < 0) r += n;
  Valeur(f, i, 4) = (Reel(premier + r) - bas) / (haut - bas);
  return true;
}

}  // namespace

void DirectionsPilote(Figure& f) {
  const int p = f.ObjetPilote;
  if (!Valide(f, p)) return;
  uint8_t* d = f.DirectionsFleches;  // [code - 2]: up, down, right, left
  // Constructions not listed leave the table as it was.
  switch (f.Objets[p].CodeConstruction) {
    case Code::PointLibre:
    case Code::PointLibreEntier:
    case Code::PointLibreDansCadre:
      d[0] = FlecheHaut, d[1] = FlecheBas, d[2] = FlecheDroite, d[3] = FlecheGauche;
      break;
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurDroite:
    case Code::PointSurArc:
    case Code::PointAbscisseEntiere: {
      int a, b;
      PointsSupport(f, p, a, b);
      Reel dx, dy;
      VecteurEntre(f, a, b, dx, dy);
      // The parameter grows from a to b, so the arrow pointing that way must add. With b at (-3,
      // 2) from a, left and up add while right and down subtract.
      d[2] = dx > Reel(0) ? DirectionPlus : DirectionMoins;
      d[3] = dx > Reel(0) ? DirectionMoins : DirectionPlus;
      d[0] = dy > Reel(0) ? DirectionPlus : DirectionMoins;
      d[1] = dy > Reel(0) ? DirectionMoins : DirectionPlus;
      break;
    }
    case Code::PointSurCercle:
    case Code::EntierLibreIntervalle:
    case Code::ReelLibreIntervalle:
    case Code::ReelLibre:
    case Code::EntierLibre:
      d[0] = d[2] = DirectionPlus;
      d[1] = d[3] = DirectionMoins;
      break;
    default: break;
  }
}

void ChoisitObjetPilote(Figure& f, int i) {
  // An invalid choice keeps the previous pilot, with its marks and directions.
  if (!Valide(f, i)) return;
  f.ObjetPilote = uint8_t(i);
  MarqueDependantsPilote(f);
  DirectionsPilote(f);
}

void RecalculeDependantsPilote(Figure& f) {
  // Climbs by index from the pilot itself, which relies on dependents standing after the objects
  // they are built on.
  for (int i = f.ObjetPilote; i <= f.NombreObjets; ++i)
    if (EstMarquePilotage(f, i)) CalculeObjet(f, uint8_t(i));
}

void PropageCollage(Figure& f, EnsembleObjets& e) {
  // Whatever the caller had in the set is lost; it is rebuilt from the pilot alone.
  e.Vide();
  e.Ajoute(f.ObjetPilote);
  EnsembleARecalculer(f, e);
  SuitPointsColles(f, e);
}

// ---- Sticking of a moved point to its partner ------------------------------

EtatCollage AvantCollage(const Figure& f) {
  // To be called before the coordinates change: it keeps the place to return to, and whether the
  // point already lay on a valid partner.
  const int i = f.ObjetPilote;
  const int p = f.Objets[i].PointColle;
  EtatCollage c;
  c.x = LitValeur1(f, i);
  c.y = LitValeur2(f, i);
  c.confondu = Valide(f, p) && PointsConfondus(f, uint8_t(i), uint8_t(p));
  return c;
}

// Tries the moved point on its partner's place. The partner may itself depend on the pilot, so
// after recalculating it can have moved away; only if both still coincide is the result Colle.
// Otherwise the point goes back to where the key put it.
IssueCollage EssaieCollage(Figure& f, const EtatCollage& avant) {
  const int i = f.ObjetPilote;
  const int p = f.Objets[i].PointColle;
  RecalculeDependantsPilote(f);
  // The move made the partner invalid. If the two were together before, the move is undone; if
  // not, the point goes free.
  if (!Valide(f, p)) {
    if (!avant.confondu) return IssueCollage::Libre;
    Valeur(f, i, 1) = avant.x;
    Valeur(f, i, 2) = avant.y;
    RecalculeDependantsPilote(f);
    return IssueCollage::Annule;
  }
  const Reel x = LitValeur1(f, i), y = LitValeur2(f, i);
  Valeur(f, i, 1) = LitValeur1(f, p);
  Valeur(f, i, 2) = LitValeur2(f, p);
  RecalculeDependantsPilote(f);
  if (Valide(f, p) && PointsConfondus(f, uint8_t(i), uint8_t(p))) return IssueCollage::Colle;
  Valeur(f, i, 1) = x;
  Valeur(f, i, 2) = y;
  RecalculeDependantsPilote(f);
  return IssueCollage::Libre;
}

bool ACollage(const Figure& f) {
  const DescripteurObjet& o = f.Objets[f.ObjetPilote];
  // Only a plain free point can stick, and partner 0 means none. Both functions above rely on this
  // test.
  return o.CodeConstruction == Code::PointLibre && o.PointColle != 0;
}

// ---- Keyboard ----------------------------------------------------------------

Reel PasPilotage(const Figure& f) {
  const int i = f.ObjetPilote;
  if (!Valide(f, i)) return Reel(0);
  const DescripteurObjet& o = f.Objets[i];
  const int slot = SlotPas(o.CodeConstruction);
  if (slot == 0) return Reel(0);
  const Reel s = LitValeur(f, i, slot);
  // Many steps are stored as a fraction of this width: 0.01 with a width of 20 gives 0.2 world
  // units.
  const Reel w = f.Valeurs[8] - f.Valeurs[7];
  const bool boucle = EstPiloteEnBoucle(f, i);
  // A zero divisor gives a step of zero, so the object stays where it is.
  const auto divise = [](Reel a, Reel b) { return b == Reel(0) ? Reel(0) : a / b; };
  const auto entier = [&] {
    Reel r = Arrondi(Borne(s, Reel(-30000), Reel(30000)));
    // Rounding may give 0, which would freeze the object, so 1 is the least step.
    return r < Reel(1) ? Reel(1) : r;
  };
  switch (o.CodeConstruction) {
    case Code::PointLibre:
    case Code::PointLibreDansCadre: return boucle ? s : s * w;
    case Code::PointLibreEntier:
    case Code::EntierLibreIntervalle:
    case Code::PointAbscisseEntiere: return entier();
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurDroite: {
      int a, b;
      PointsSupport(f, i, a, b);
      // Turns a world length into a fraction of the vector from a to b: 0.2 units on a length of 4
      // gives 0.05.
      const Reel sw = divise(s * w, Distance(f, a, b));
      // On a segment the stored step is already such a fraction, except in a loop; on lines and
      // half-lines it is the other way round.
      if (o.CodeConstruction == Code::PointSurSegment) return boucle ? sw : s;
      return boucle ? s : sw;
    }
    case Code::PointSurCercle:
      // The parameter is an angle in radians: 0.01 of a turn is about 0.063. In a loop a length is
      // divided by the radius instead.
      return boucle ? divise(s * w, LitValeur3(f, Antecedent1(f, i))) : s * Reel(2) * Pi;
    case Code::PointSurArc: {
      if (!boucle) return s;
      const int arc = Antecedent1(f, i);
      Reel etendue = LitValeur5(f, arc) - LitValeur4(f, arc);
      // An arc through angle zero has a negative difference: from 350 to 10, -340 becomes 20
      // degrees.
      if (etendue < Reel(0)) etendue += Reel(360);
      const Reel l = Reel(2) * (etendue * Pi / Reel(180)) * LitValeur3(f, arc);
      // The quotient is zero when either the length or the width is, which rules out dividing by
      // an empty arc.
      return divise(l, w) == Reel(0) ? Reel(0) : s * w / l;
    }
    case Code::ReelLibreIntervalle:
      // Slot 4 is a fraction, so the step is too: 0.5 on the interval 2 to 7 becomes 0.1.
      return divise(s, Abs(LitValeur(f, i, 2) - LitValeur(f, i, 3)));
    case Code::ReelLibre: return s;
    case Code::EntierLibre: return Arrondi(s);
    default: return Reel(0);
  }
}

// Returns false when the key does nothing: invalid pilot, another key, or a value already at its
// bound. A move undone by EssaieCollage still returns true.
bool PiloteAuClavier(Figure& f, uint8_t code) {
  const int i = f.ObjetPilote;
  if (!Valide(f, i) || code < FlecheHaut || code > FlecheGauche) return false;
  // Refreshed at each key, since the support may have turned since the last one.
  DirectionsPilote(f);
  const int d = f.DirectionsFleches[code - 2];
  const Reel pas = PasPilotage(f);
  const DescripteurObjet& o = f.Objets[i];
  const bool boucle = EstPiloteEnBoucle(f, i);
  const bool plus = d == DirectionPlus;
  const bool collage = ACollage(f);
  EtatCollage avant;
  if (collage) avant = AvantCollage(f);
  switch (o.CodeConstruction) {
    case Code::PointLibre:
    case Code::PointLibreEntier: {
      // Free points have arrow codes in the table, so the vertical tests rely on DirectionPlus
      // being equal to FlecheHaut and DirectionMoins to FlecheBas.
      const int base = o.CodeConstruction == Code::PointLibre ? 1 : 3;
      if (d == DirectionPlus) Valeur(f, i, base + 1) += pas;
      else if (d == DirectionMoins) Valeur(f, i, base + 1) -= pas;
      else if (d == FlecheDroite) Valeur(f, i, base) += pas;
      else if (d == FlecheGauche) Valeur(f, i, base) -= pas;
      break;
    }
    case Code::PointLibreDansCadre: {
      const int cadre = Antecedent1(f, i);
      const bool vertical = d == DirectionPlus || d == DirectionMoins;
      const Reel cote = vertical ? LitValeur4(f, cadre) - LitValeur2(f, cadre)
                                 : LitValeur3(f, cadre) - LitValeur1(f, cadre);
      if (cote == Reel(0)) break;
      // Position in the frame is a fraction of its side: a step of 0.2 in a width of 4 adds 0.05.
      // A step that would reach or pass a side is not taken.
      const Reel fr = pas / cote;
      Reel& v = Valeur(f, i, vertical ? 4 : 3);
      if (d == DirectionPlus || d == FlecheDroite) {
        if (v < Reel(1) - fr) v += fr;
      } else if (v > fr) {
        v -= fr;
      }
      break;
    }
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurArc: {
      // A half-line has no upper bound; all three stop at 0.
      const bool borne1 = o.CodeConstruction != Code::PointSurDemiDroite;
      Reel& v = Valeur(f, i, 3);
      if (plus) {
        if (borne1 && v == Reel(1)) return false;
        v += pas;
        // Clamping to exactly 1 lets the next press be refused: 0.95 plus 0.1 stops at 1, then the
        // key returns false.
        if (borne1 && v > Reel(1)) v = Reel(1);
      } else {
        if (v == Reel(0)) return false;
        v -= pas;
        if (v < Reel(0)) v = Reel(0);
      }
      break;
    }
    case Code::PointSurDroite:
    case Code::PointSurCercle:
    case Code::PointAbscisseEntiere:
      Valeur(f, i, 3) += plus ? pas : -pas;
      break;
    case Code::ReelLibreIntervalle: {
      Reel& v = Valeur(f, i, 4);
      if (plus) {
        if (!boucle && v == Reel(1)) return false;
        v += pas;
        // In a loop 0.95 plus 0.1 comes round to 0.05; otherwise the value stops at the bound.
        if (v > Reel(1)) v = boucle ? v - Reel(1) : Reel(1);
      } else {
        if (!boucle && v == Reel(0)) return false;
        v -= pas;
        // A value below zero only by rounding becomes 0, not a jump to the far end of the loop.
        if (v < Reel(0)) v = boucle && v < -Tolerance10 ? v + Reel(1) : Reel(0);
      }
      break;
    }
    case Code::EntierLibreIntervalle: {
      const Reel largeur = Abs(LitValeur(f, i, 2) - LitValeur(f, i, 3));
      if (Abs(pas) > Reel(1e8) || largeur == Reel(0)) return false;
      const Reel fr = pas / largeur;
      Reel& v = Valeur(f, i, 4);
      // v refers to the slot that BoucleEntier rewrites. When that fails the slot still holds the
      // value past the bound, hence this copy.
      const Reel ancien = v;
      if (plus) {
        if (!boucle && v == Reel(1)) return false;
        v += fr;
        if (v > Reel(1)) {
          if (!boucle) v = Reel(1);
          else if (!BoucleEntier(f, i)) { v = ancien; return false; }
        }
      } else {
        if (!boucle && v == Reel(0)) return false;
        v -= fr;
        if (v < Reel(0)) {
          if (!boucle) v = Reel(0);
          else if (!BoucleEntier(f, i)) { v = ancien; return false; }
        }
      }
      break;
    }
    case Code::ReelLibre:
    case Code::EntierLibre:
      Valeur(f, i, 1) += plus ? pas : -pas;
      break;
    default: break;
  }
  if (collage) {
    switch (EssaieCollage(f, avant)) {
      // The point is back where it was, so there is nothing to redraw or export.
      case IssueCollage::Annule: return true;
      case IssueCollage::Colle: {
        EnsembleObjets e;
        PropageCollage(f, e);
        // EssaieCollage has already recalculated the pilot's dependents; the set also takes in the
        // points stuck to what moved.
        RedessineEnsembleDeplace(f, e);
        break;
      }
      case IssueCollage::Libre: RedessineMarquesEtAffiche(f); break;
    }
  } else {
    EnsembleObjets e = EnsembleObjets::VideE();
    e.Ajoute(i);
    RecalculeEtRedessineEnsemble(f, e);
    f.Modifiee = 1;
  }
  EXPORTEMOUVEMENT(f, CauseClavier);
  return true;
}

// Returns true only if the step really changed. A whole step of 1 times 0.4 rounds to 0, is raised
// to 1 again and gives false.
bool ChangePasPilotage(Figure& f, Reel facteur) {
  const int i = f.ObjetPilote;
  if (!Existe(f, i) || EstNonModifiable(f, i)) return false;
  const int code = f.Objets[i].CodeConstruction;
  const int slot = SlotPas(code);
  if (slot == 0) return false;
  Reel& s = Valeur(f, i, slot);
  const Reel ancien = s;
  Reel nouveau = s * facteur;
  if (PasEntier(code)) {
    nouveau = Arrondi(Borne(nouveau, Reel(-30000), Reel(30000)));
    if (nouveau < Reel(1)) nouveau = Reel(1);
  }
  s = nouveau;
  f.Modifiee = 1;
  return s != ancien;
}

// ---- Export --------------------------------------------------------------------

void EXPORTEMOUVEMENT(Figure& f, uint8_t cause) {
  if (!f.ExportationAutorisee) return;
  if (f.HandleFenetre) kvp::EnvoieMessage(f.HandleFenetre, MessageMouvement, cause, 0);
  for (int k = 0; k < ListeFigures.Nombre; ++k) {
    Figure* g = ListeFigures.Figures[k];
    // A figure with a tool or a list open is left alone, as is the sender itself.
    if (!g || g == &f || !g->ImportationActive || g->OutilOuvert || g->ListeOuverte) continue;
    EnsembleObjets e = EnsembleObjets::VideE();
    for (int i = PremierObjetUtilisateur; i <= g->NombreObjets; ++i) {
      if (g->Objets[i].NonValide || g->Objets[i].CodeConstruction != Code::ReelLibre) continue;
      // Values travel by name: a number called "a" worth 2.5 here sets a free real called "a" in
      // the other figure to 2.5. Index 0 fails the validity test.
      const int j = ChercheObjetParNomEtGenre(f, NomPropreObjet(*g, i), Genre::Nombre);
      if (!Valide(f, j)) continue;
      Valeur(*g, i, 1) = LitValeur1(f, j);
      e.Ajoute(i);
    }
    // Recalculated once per figure, after all its values have been copied.
    if (!e.EstVide()) RecalculeEtRedessineEnsemble(*g, e);
  }
}

}  // namespace kv
