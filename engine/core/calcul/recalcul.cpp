/*
 * Propagates a change in some objects to the rest of the figure and refreshes the drawing. A set
 * of changed objects is extended to its dependents, recomputed in ascending number, then widened
 * again by the free points stuck to moved ones. The redraw is then either complete, when a frame
 * or everything drawn is concerned, or limited to the records of the set. Ascending order matters
 * throughout: an object's antecedents are expected to have lower numbers than the object itself.
 * Reading and writing free parameters use that same order to pack values.
 */
#include "core/calcul/recalcul.h"

#include "core/calcul/calcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/vue/services_dessin.h"

namespace kv {

namespace {

constexpr int Vara = 4;  // object 4, the frame of reference "Vara"

bool TexteAvecVal(const Figure& f, int i) {
  return VueTexteApresNom(f, i).find("val(") != std::string_view::npos;
}

bool DessineEtDessinable(const Figure& f, int i) {
  return EstDessinable(f, i) && EstDessine(f.Objets[i].Style);
}

bool EnModeTrace(const Figure& f) { return f.ModeTrace || f.ModeTraceALaDemande; }

bool ContientCadre(const Figure& f, const EnsembleObjets& e) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (e.Contient(i) && f.Objets[i].Genre == Genre::Cadre) return true;
  return false;
}

// Relies on ascending numbers to compute antecedents before the objects built on them.
void Recalcule(Figure& f, const EnsembleObjets& e) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) CalculeObjet(f, uint8_t(i));
}

// The records of the members 'premier'..n and of the objects their frames
// limit, between two preparations of the zones, then the paint.
void RedessinePartiel(Figure& f, const EnsembleObjets& e, int premier) {
  PrepareZonesDessin(f);
  for (int i = premier; i <= f.NombreObjets; ++i) {
    const int cadre = f.Objets[i].CadreLimite;
    if (e.Contient(i) || (cadre && e.Contient(cadre))) CalculeDessinObjet(f, i);
  }
  PrepareZonesDessin(f);
  DessineViaBitmap(f);
  f.Modifiee = 1;
}

// Free points stuck to a moved point follow it when they can.
void SuitPointsColles(Figure& f, EnsembleObjets& e) {
  // e grows during the loop, so a point stuck to one that has just followed can follow in turn if
  // its number is higher.
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    const DescripteurObjet& o = f.Objets[i];
    const int p = o.PointColle;
    if (o.CodeConstruction != Code::PointLibre || !p || p > f.NombreObjets || !e.Contient(p) ||
        f.Objets[p].NonValide || PointsConfondus(f, uint8_t(i), uint8_t(p)))
      continue;
    // References into the figure's values: assigning x and y moves the point itself.
    Reel& x = f.Valeurs[o.PremiereValeur];
    Reel& y = f.Valeurs[o.PremiereValeur + 1];
    const Reel x0 = x, y0 = y;
    EnsembleObjets suite = EnsembleObjets::VideE();
    suite.Ajoute(i);
    EnsembleARecalculer(f, suite);
    x = LitValeur1(f, p);
    y = LitValeur2(f, p);
    Recalcule(f, suite);
    // The target may itself depend on the point that followed it, and so move away or become
    // invalid. The old position is then restored and the same dependents recomputed, which undoes
    // the attempt.
    if (f.Objets[p].NonValide || !PointsConfondus(f, uint8_t(i), uint8_t(p))) {
      x = x0;
      y = y0;
      Recalcule(f, suite);
    } else {
      e.Union(suite);
    }
  }
}

}  // namespace

// One ascending pass is enough, because an object added to e is seen by those after it: from {5},
// 6 built on 5 is added, then 7 built on 6. Drawn texts containing "val(" are added whatever e
// holds.
void EnsembleARecalculer(const Figure& f, EnsembleObjets& e) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    if (e.Contient(i)) continue;
    if (EnsembleAntecedents(f, i).Rencontre(e) || (EstDessine(f.Objets[i].Style) && TexteAvecVal(f, i)))
      e.Ajoute(i);
  }
}

// The set is taken by value because it is extended and reduced here without affecting the
// caller's.
void RecalculeEtRedessineEnsemble(Figure& f, EnsembleObjets e) {
  if (e.EstVide()) return;
  EnsembleARecalculer(f, e);
  const bool vara = e.Contient(Vara);
  if (vara)  // the full redraw recomputes what depends on the window frame
    for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
      if (DependDuCadre(f.Objets[i].CodeConstruction)) e.Retire(i);
  Recalcule(f, e);
  SuitPointsColles(f, e);
  if (vara || ContientCadre(f, e)) return RecadreEtRedessine(f);
  if (!EnModeTrace(f)) {
    // Looks for a drawn object outside the set; if there is none, a complete redraw replaces the
    // partial one. Trace mode skips this shortcut.
    bool tout = !DessineEtDessinable(f, Vara) || e.Contient(Vara);
    for (int i = PremierObjetUtilisateur; tout && i <= f.NombreObjets; ++i)
      tout = !DessineEtDessinable(f, i) || e.Contient(i);
    if (tout) return RecadreEtRedessine(f);
  }
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    const uint8_t g = f.Objets[i].Genre;
    if ((g == Genre::Point || g == Genre::Affichage) && !e.Contient(i) && EstDessine(f.Objets[i].Style) &&
        TexteAvecVal(f, i))
      e.Ajoute(i);
  }
  RedessinePartiel(f, e, Vara);
}

// Recomputes no object, so the values of the set must already be up to date; only the drawing is
// refreshed.
void RedessineEnsembleDeplace(Figure& f, const EnsembleObjets& e) {
  if (e.EstVide()) return;
  if (ContientCadre(f, e)) return RecadreEtRedessine(f);
  bool autre = EnModeTrace(f);
  for (int i = PremierObjetUtilisateur; !autre && i <= f.NombreObjets; ++i)
    autre = !e.Contient(i) && DessineEtDessinable(f, i);
  if (!autre) return RecadreEtRedessine(f);
  RedessinePartiel(f, e, PremierObjetUtilisateur);
}

void RedessineMarques(Figure& f) {
  for (int i = Vara; i <= f.NombreObjets; ++i) {
    const int cadre = f.Objets[i].CadreLimite;
    if (EstMarquePilotage(f, i) || (cadre && EstMarquePilotage(f, cadre)) ||
        (EstDessine(f.Objets[i].Style) && TexteAvecVal(f, i)))
      CalculeDessinObjet(f, i);
  }
  // The zones are prepared after the records have been rebuilt, and painting is left to the
  // caller.
  PrepareZonesDessin(f);
}

void RedessineMarquesEtAffiche(Figure& f) {
  RedessineMarques(f);
  DessineViaBitmap(f);
}

// valeurs is packed in ascending object number without separators, as LitParametresLibres produces
// it for the same set and the same premier. An object with two parameters followed by one with a
// single parameter takes values 0 and 1, then 2.
void EcritParametresLibres(Figure& f, const EnsembleObjets& e, std::span<const Reel> valeurs,
                           bool redessine, int premier) {
  if (e.EstVide()) return;
  size_t k = 0;
  Reel v[2];
  for (int i = premier; i <= f.NombreObjets; ++i) {
    if (!e.Contient(i)) continue;
    const int n = ParametresLibresDuCode(f.Objets[i].CodeConstruction).Nombre;
    if (k + size_t(n) > valeurs.size()) break;  // the objects after keep their values
    for (int j = 0; j < n; ++j) v[j] = valeurs[k + size_t(j)];
    k += size_t(PoseParametresLibres(f, i, v));
  }
  if (redessine) return RecalculeEtRedessineEnsemble(f, e);
  // The set is copied because e is constant and must be extended to the dependents; the redrawing
  // path does this itself.
  EnsembleObjets r = e;
  EnsembleARecalculer(f, r);
  Recalcule(f, r);
}

int LitParametresLibres(const Figure& f, const EnsembleObjets& e, std::vector<Reel>& valeurs,
                        int premier) {
  valeurs.clear();
  Reel v[2];
  for (int i = premier; i <= f.NombreObjets; ++i) {
    if (!e.Contient(i)) continue;
    const int n = LitParametresLibres(f, i, v);
    valeurs.insert(valeurs.end(), v, v + n);
  }
  return int(valeurs.size());
}

// Marks the driven object and, in one ascending pass, those that depend on it directly or through
// another marked object. The attribute is also cleared on the others, so marks from a previous
// driven object do not remain.
void MarqueDependantsPilote(Figure& f) {
  const int pilote = f.ObjetPilote;
  EnsembleObjets marques = EnsembleObjets::VideE();
  marques.Ajoute(pilote);
  for (int k = PremierObjetUtilisateur; k <= f.NombreObjets; ++k) {
    const bool marque = k == pilote || (k > pilote && EnsembleAntecedents(f, k).Rencontre(marques));
    if (marque) marques.Ajoute(k);
    ChangeAttribut(f, AttrMarquePilotage, marque, k);
  }
}

}  // namespace kv
