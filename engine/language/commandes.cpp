/*
 * Carries out the actions bound to keys. A key press gathers the command objects of that key, and
 * each goes through ExecuteCommande, which picks the action by construction code. A repeat command
 * runs the commands it lists, either on timer ticks through PasRepetitionCommandes or at once when
 * another repeat is already running. Commands keep their operands in the figure's shared pools:
 * antecedents name the objects they act on, value slots hold counts, zoom factors or memorised
 * positions. The assignments write free parameters first and then have the dependent objects
 * recomputed and redrawn.
 */
#include "language/commandes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "common/alea.h"
#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "platform/fenetres.h"
#include "core/figure/acces.h"
#include "core/figure/reservoirs.h"
#include "core/expressions/figure_expressions.h"
#include "core/expressions/code_formule.h"
#include "core/figure/cycle_de_vie.h"
#include "core/calcul/recalcul.h"
#include "core/vue/transformation.h"
#include "display/services_affichage.h"

namespace kv {

namespace {
constexpr int LongueurMaxNomCree = 4;
// Numbers sent to the figure window as WM_COMMAND. The same number goes out when a mode is entered
// and when it is left.
constexpr uint32_t CommandeTrace = 129, CommandeTraceALaDemande = 130;

Reel* Slots(Figure& f, int i) { return f.Valeurs + f.Objets[i].PremiereValeur; }  // [0] is slot 1
int ArrondiEntier(Reel r) { return int(std::lround(r.d())); }
// Iteration, showing and hiding, restored positions, zoom and entry into a trace mode give up at
// once while this holds; the two assignments do not test it.
bool EnModeTrace(const Figure& f) { return f.ModeTrace || f.ModeTraceALaDemande; }

// Antecedent ranks count from 1. The result is a copy, so a caller can walk it while the
// antecedent pool is being rewritten.
std::vector<int> Liste(const Figure& f, int i, int premier, int nombre) {
  std::vector<int> l;
  for (int k = premier; k < premier + nombre; ++k) l.push_back(Antecedent(f, i, k));
  return l;
}
std::vector<int> Antecedents(const Figure& f, int i) {
  return Liste(f, i, 1, f.Objets[i].NombreAntecedents);
}

EnsembleObjets EnsembleDe(const std::vector<int>& l) {
  EnsembleObjets e = EnsembleObjets::VideE();
  for (int o : l) e.Ajoute(o);
  return e;
}

// ---- Repeat -------------------------------------------------------------

bool AutreRepetitionActive(const Figure& f) {
  // ArreteRepetition clears the stopped command's PremierPoint before calling this, so what is
  // found here is another repeat still running.
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].CodeConstruction == Code::CommandeRepetition && f.Objets[i].PremierPoint != 0)
      return true;
  return false;
}

// The message is chosen from RepetitionEnCours, so that flag has to be updated before the call.
void EnvoieEtatRepetitions(Figure& f) {
  kvp::EnvoieMessage(f.HandleFenetre, MessageRepetitions,
                     f.RepetitionEnCours ? RepetitionsEnCours : RepetitionsArretees, 0);
}

// Once no repeat command runs: queued ticks go, traces are redrawn, and the
// window learns that repetitions stopped.
void FinRepetitions(Figure& f) {
  VideMessages(f, kvp::WM_TIMER);
  if (f.ModeTrace) DessineFigure(f);
  EnvoieEtatRepetitions(f);
}

// The timer is stopped while PremierPoint still holds its id. Clearing the field next keeps this
// command out of the search for other running repeats, and only when none is left do the closing
// steps of FinRepetitions run.
void ArreteRepetition(Figure& f, int i) {
  kvp::ArreteMinuterie(f.HandleFenetre, f.Objets[i].PremierPoint);
  f.Objets[i].PremierPoint = 0;
  f.RepetitionEnCours = AutreRepetitionActive(f) ? 1 : 0;
  if (!f.RepetitionEnCours) FinRepetitions(f);
}

void ExecuteListe(Figure& f, int i) {
  for (int c : Antecedents(f, i)) ExecuteCommande(f, c);
}

// Slot 1 holds the number of runs, slot 2 the timer interval and slot 3 the ticks done so far. A
// second press on a running command stops it; otherwise the choice depends on whether another
// repeat is running.
void DemarreOuArreteRepetition(Figure& f, int i) {
  if (!f.HandleFenetre) return;
  DescripteurObjet& o = f.Objets[i];
  if (o.PremierPoint != 0) {
    ArreteRepetition(f, i);
  } else if (f.RepetitionEnCours) {
    // A repeat started while another one runs gets no timer: its list is executed the full number
    // of times before returning. A rounded count of zero or less runs nothing.
    const int fois = ArrondiEntier(Slots(f, i)[0]);
    for (int n = 0; n < fois; ++n) ExecuteListe(f, i);
  } else {
    // The object number serves as timer id, so a tick leads straight back to its command.
    o.PremierPoint = uint16_t(i);
    kvp::FixeMinuterie(f.HandleFenetre, uintptr_t(i), std::max(0, ArrondiEntier(Slots(f, i)[1])));
    f.RepetitionEnCours = 1;
    EnvoieEtatRepetitions(f);
    Slots(f, i)[2] = Reel(0);
  }
}

// ---- Iteration ------------------------------------------------------------

// Copies of the objects 's' need room in every pool; false when one would
// overflow, or when a new name would pass 4 characters.
bool PlacePourCopies(Figure& f, const std::vector<int>& s, std::vector<std::string>& noms) {
  // Needs are summed over the whole selection before anything is created, because CopieObjet
  // appends piece by piece and has no way to undo a half-made copy.
  long valeurs = 0, antecedents = 0, formules = 0, points = 0, caracteres = 0;
  long constantes = 0, textes = 0, codes = 0;
  std::set<std::string> pris;
  for (int i : s) {
    const DescripteurObjet& o = f.Objets[i];
    valeurs += o.NombreValeurs;
    antecedents += o.NombreAntecedents;
    formules += o.NombreFormules;
    points += o.NombrePoints;
    std::string nom;
    if (o.LongueurNom > 0) {
      nom = NomObjet(f, i);
      const bool vecteur = o.Genre == Genre::Vecteur;
      do nom = NomLibreSuivant(f, nom, vecteur);
      while (pris.count(nom));
      // With "AB99" taken, the next name is "AB100": five characters, so the whole iteration is
      // refused rather than leaving one copy unnamed.
      if (nom.size() > LongueurMaxNomCree) return false;
      pris.insert(nom);
      caracteres += long(nom.size()) + 1;
    }
    // Nameless objects get an empty entry, which keeps noms[j] paired with s[j] in
    // RepeteCreationIterative.
    noms.push_back(nom);
    for (int k = 0; k < o.NombreFormules; ++k) {
      const DescripteurFormule& d = f.Formules[o.PremiereFormule + k];
      constantes += d.NombreConstantes;
      textes += d.LongueurTexte;
      codes += d.LongueurCode;
    }
  }
  // Filling a pool exactly is accepted: 90 used plus 10 needed fits a capacity of 100.
  auto tient = [&](Reservoir r, long n) {
    return UtilisesReservoir(f, r) + n <= CapaciteReservoir(r);
  };
  return f.NombreObjets + long(s.size()) <= MaxObjets && tient(Reservoir::Valeurs, valeurs) &&
         tient(Reservoir::Antecedents, antecedents) && tient(Reservoir::Formules, formules) &&
         tient(Reservoir::Points, points) && tient(Reservoir::Noms, caracteres) &&
         tient(Reservoir::Constantes, constantes) && tient(Reservoir::Textes, textes) &&
         tient(Reservoir::Codes, codes);
}

// Objects missing from the map keep their number, so a copy goes on depending on the original
// objects outside the iterated set.
int Transpose(const std::map<int, int>& m, int o) {
  const auto it = m.find(o);
  return it == m.end() ? o : it->second;
}

// Appends a copy of object s as the last object, its object numbers taken
// through the map. Room was checked beforehand.
int CopieObjet(Figure& f, int s, const std::string& nom, const std::map<int, int>& m) {
  const int t = ++f.NombreObjets;
  // The descriptor copy brings the counts along, but its start positions still point at the
  // source's data. Each AjouteRun below gives the copy its own run, of the same length, before
  // that run is filled.
  f.Objets[t] = f.Objets[s];
  DescripteurObjet& o = f.Objets[t];
  o.UniteLongueur = uint8_t(Transpose(m, o.UniteLongueur));
  // Cleared first, so that a copy without a name does not share the source's characters.
  o.LongueurNom = 0;
  o.PositionNom = 0;
  if (!nom.empty()) {
    AjouteRun(f, Reservoir::Noms, int(nom.size()), o.PositionNom);
    std::copy(nom.begin(), nom.end(), f.TexteNoms + o.PositionNom);
    o.LongueurNom = uint8_t(nom.size());
  }
  IndexeObjet(f, t);
  const DescripteurObjet& src = f.Objets[s];
  AjouteRun(f, Reservoir::Antecedents, o.NombreAntecedents, o.PremierAntecedent);
  for (int k = 0; k < o.NombreAntecedents; ++k)
    f.Antecedents[o.PremierAntecedent + k] =
        uint8_t(Transpose(m, f.Antecedents[src.PremierAntecedent + k]));
  AjouteRun(f, Reservoir::Valeurs, o.NombreValeurs, o.PremiereValeur);
  std::copy_n(f.Valeurs + src.PremiereValeur, o.NombreValeurs, f.Valeurs + o.PremiereValeur);
  // Only the room is reserved here; the source's points are not copied.
  AjouteRun(f, Reservoir::Points, o.NombrePoints, o.PremierPoint);
  AjouteRun(f, Reservoir::Formules, o.NombreFormules, o.PremiereFormule);
  for (int k = 0; k < o.NombreFormules; ++k) {
    // Taken by value: it keeps the source's start positions for the copies below, while d receives
    // new ones.
    const DescripteurFormule ds = f.Formules[src.PremiereFormule + k];
    DescripteurFormule& d = f.Formules[o.PremiereFormule + k];
    d = ds;
    AjouteRun(f, Reservoir::Constantes, d.NombreConstantes, d.PremiereConstante);
    std::copy_n(f.Constantes + ds.PremiereConstante, d.NombreConstantes,
                f.Constantes + d.PremiereConstante);
    AjouteRun(f, Reservoir::Textes, d.LongueurTexte, d.PremierCaractere);
    std::copy_n(f.TextesFormules + ds.PremierCaractere, d.LongueurTexte,
                f.TextesFormules + d.PremierCaractere);
    AjouteRun(f, Reservoir::Codes, d.LongueurCode, d.PremierOctetCode);
    std::copy_n(f.CodesFormules + ds.PremierOctetCode, d.LongueurCode,
                f.CodesFormules + d.PremierOctetCode);
    // The compiled formula also holds object numbers. They are remapped only after its code bytes
    // have been copied, so the source's code stays untouched.
    for (uint8_t& r : ReferencesFormule(f, o.PremiereFormule + k)) r = uint8_t(Transpose(m, r));
  }
  return t;
}

// The command lists m objects to copy, then k starting objects, then the k objects that replace
// them; m is kept in PremierPoint. With 7 antecedents and m = 3, k is 2: the 4th is replaced by
// the 6th and the 5th by the 7th.
void RepeteCreationIterative(Figure& f, int c) {
  if (EnModeTrace(f)) return;
  const DescripteurObjet& cmd = f.Objets[c];
  const int m = std::min<int>(cmd.PremierPoint, cmd.NombreAntecedents);
  const int k = (cmd.NombreAntecedents - m) / 2;
  const std::vector<int> s = Liste(f, c, 1, m);
  std::vector<std::string> noms;
  if (!PlacePourCopies(f, s, noms)) return;
  std::map<int, int> map;
  for (int j = 1; j <= k; ++j) map[Antecedent(f, c, m + j)] = Antecedent(f, c, m + k + j);
  for (std::size_t j = 0; j < s.size(); ++j) {
    const int t = CopieObjet(f, s[j], noms[j], map);
    // Added at once so that later copies refer to this one instead of its source. Its values are
    // computed now because those later copies may need them.
    map[s[j]] = t;
    CalculeObjet(f, uint8_t(t));
  }
  // The command moves itself one step on, so the next run starts from the new objects. With
  // antecedents (11; 10; 11), m = 1 and a copy numbered 13, the map holds 10 to 11 and 11 to 13,
  // and the list becomes (13; 11; 13).
  const DescripteurObjet& cm = f.Objets[c];
  for (int j = 0; j < cm.NombreAntecedents; ++j) {
    uint8_t& e = f.Antecedents[cm.PremierAntecedent + j];
    e = uint8_t(Transpose(map, e));
  }
  // The copies were appended at the end, so the command now depends on objects with higher numbers
  // than its own; the order has to be rebuilt before drawing.
  ReordonneObjets(f);
  if (f.ObjetPilote) ChoisitObjetPilote(f, f.ObjetPilote);
  for (int i = c; i <= f.NombreObjets; ++i) CalculeDessinObjet(f, i);
  PrepareZonesDessin(f);
  DessineViaBitmap(f);
}

// ---- Showing and hiding ---------------------------------------------------------

void ChangeVisibilite(Figure& f, int i, bool montrer) {
  AppliqueStyle(montrer ? 41 : 40, f.Objets[i].Style, f.Objets[i].StyleCourbe);
  if (montrer && f.Objets[i].StyleCourbe) CalculeObjet(f, uint8_t(i));
  CalculeDessinObjet(f, i);
}

// Each object is toggled on its own state, so a mixed list swaps: visible ones disappear and
// hidden ones appear.
void MontreOuCacheChacun(Figure& f, int c) {
  if (EnModeTrace(f)) return;
  for (int i : Antecedents(f, c)) ChangeVisibilite(f, i, !EstDessine(f.Objets[i].Style));
  DessineViaBitmap(f);
}

// One press shows the first hidden object in list order; once none is hidden, the next press hides
// the whole list. Three hidden objects thus appear over three presses and vanish on the fourth.
void DessinParEtapes(Figure& f, int c) {
  if (EnModeTrace(f)) return;
  const std::vector<int> l = Antecedents(f, c);
  const auto cache = std::find_if(l.begin(), l.end(), [&](int i) { return !EstDessine(f.Objets[i].Style); });
  if (cache != l.end()) {
    ChangeVisibilite(f, *cache, true);
  } else {
    for (int i : l) ChangeVisibilite(f, i, false);
  }
  DessineViaBitmap(f);
}

// ---- Assignments ---------------------------------------------------------------

void AffecteValeurs(Figure& f, int c) {
  const DescripteurObjet& cmd = f.Objets[c];
  // A target point uses one extra antecedent as its source and a target number uses one formula,
  // so both counts together make twice the number of targets. One point and two numbers give 4
  // antecedents and 2 formulas: t = 3.
  const int t = (cmd.NombreAntecedents + cmd.NombreFormules) / 2;
  struct Cible {
    int objet, source;  // a source point, or the parameter number
    bool point;
  };
  std::vector<Cible> cibles;
  int source = t, parametre = 0;
  for (int k = 1; k <= t; ++k) {
    const int o = Antecedent(f, c, k);
    const bool point = f.Objets[o].Genre == Genre::Point;
    cibles.push_back({o, point ? Antecedent(f, c, ++source) : ++parametre, point});
  }
  // Values are passed on as a flat list beside a set that carries no order, so they are lined up
  // by object number. Sources were paired with their targets before this sort and travel with
  // them.
  std::stable_sort(cibles.begin(), cibles.end(), [](const Cible& a, const Cible& b) { return a.objet < b.objet; });
  std::vector<Reel> valeurs;
  EnsembleObjets e = EnsembleObjets::VideE();
  for (const Cible& ci : cibles) {
    Reel x, y;
    if (ci.point) {
      x = LitValeur1(f, ci.source);
      y = LitValeur2(f, ci.source);
    } else {
      x = ValeurParametre(f, c, unsigned(ci.source), unsigned(ci.source));
      // The mark is removed so that a failed evaluation does not leave the command itself invalid.
      // Nothing has been written yet, so leaving here, or on an error below, changes no target.
      if (f.Objets[c].NonValide) {  // the value cannot be computed now
        f.Objets[c].NonValide = 0;
        return;
      }
    }
    Reel premiere, seconde;
    uint16_t erreur = 0;
    PositionObjetLibre(f, uint8_t(ci.objet), x, y, premiere, seconde, erreur);
    if (erreur) return;
    valeurs.push_back(premiere);
    if (ParametresLibresDuCode(f.Objets[ci.objet].CodeConstruction).Nombre == 2)
      valeurs.push_back(seconde);
    e.Ajoute(ci.objet);
  }
  EcritParametresLibres(f, e, valeurs, true);
  EXPORTEMOUVEMENT(f, 2);
}

// The memorised values are packed one after another in antecedent order. Object 4 takes three of
// them, zoom then the two offsets; another object takes as many as PoseParametresLibres reports.
void RestaurePositions(Figure& f, int c) {
  if (EnModeTrace(f)) return;
  const std::vector<int> l = Antecedents(f, c);
  const Reel* m = Slots(f, c);
  int k = 0;
  bool cadrage = false;
  for (int i : l) {
    if (i == 4) {
      f.FacteurZoom = m[k++];
      f.DecalageX = m[k++];
      f.DecalageY = m[k++];
      cadrage = true;
      continue;
    }
    k += PoseParametresLibres(f, i, m + k);
  }
  if (cadrage) {  // the restored zoom and pan need the mapping again
    CalculeTransformation(f);
    CalculeObjetsDuCadre(f);
  }
  RecalculeEtRedessineEnsemble(f, EnsembleDe(l));
  EXPORTEMOUVEMENT(f, 3);
}

// ---- Random assignment ------------------------------------------------------------

void PointAleatoire(const Figure& f, Reel& x, Reel& y) {
  const Reel haut(f.Hauteur - f.HauteurAffichages);
  const int px = ArrondiEntier((Reel(0.8) * AleaReel() + Reel(0.1)) * Reel(f.Largeur));
  const int py = ArrondiEntier((Reel(0.8) * AleaReel() + Reel(0.1)) * haut) + f.HauteurAffichages;
  x = MondeX(f, Reel(px));
  y = MondeY(f, Reel(py));
}

// New random free parameters for object i; false when the command must stop.
bool TireObjet(Figure& f, int i) {
  Reel* s = Slots(f, i);
  switch (f.Objets[i].CodeConstruction) {
    case Code::PointLibre:
      PointAleatoire(f, s[0], s[1]);
      break;
    case Code::PointLibreEntier: {
      Reel x, y;
      PointAleatoire(f, x, y);
      // The random position is taken relative to r and, unless r is object 4, expressed in its
      // axes before rounding, so the integers are coordinates in that frame.
      const int r = Antecedent1(f, i);
      x = x - LitValeur1(f, r);
      y = y - LitValeur2(f, r);
      Reel cx = x, cy = y;
      if (r != 4) CoordonneesVecteurDansRepere(f, uint8_t(r), x, y, cx, cy);
      s[2] = Arrondi(cx);
      s[3] = Arrondi(cy);
      break;
    }
    case Code::PointLibreDansCadre:
      s[2] = Reel(0.98) * AleaReel() + Reel(0.01);
      s[3] = Reel(0.98) * AleaReel() + Reel(0.01);
      break;
    case Code::PointSurSegment:
    case Code::PointSurDemiDroite:
    case Code::PointSurDroite:
    case Code::PointSurArc:
      s[2] = AleaReel();
      break;
    case Code::PointSurCercle:
      s[2] = Reel(2) * Pi * AleaReel();
      break;
    case Code::EntierLibreIntervalle: {
      // The bounds may come in either order. The integer is stored as a fraction of the interval:
      // for 2 and 6, a draw of 3 gives 3 / 4 = 0.75. Equal bounds store 0, which avoids dividing
      // by zero.
      const Reel a = std::min(s[1], s[2]), b = std::max(s[1], s[2]);
      if (Abs(a) > Reel(30000) || Abs(b) > Reel(30000)) return false;
      s[3] = a == b ? Reel(0) : Reel(AleaEntier(ArrondiEntier(b - a) + 1)) / (b - a);
      break;
    }
    case Code::ReelLibreIntervalle:
      s[3] = AleaReel();
      break;
    case Code::PointAbscisseEntiere:
      s[2] = Arrondi(Reel(3) * AleaReel() - Reel(3));
      break;
    default:
      break;
  }
  return true;
}

// Recomputes, in object order, what depends on the first object, but stops at the last number
// asked for: enough to test a coincidence without updating the whole figure.
void RecalculeJusqua(Figure& f, int de, int jusqua) {
  EnsembleObjets e = EnsembleObjets::VideE();
  e.Ajoute(de);
  EnsembleARecalculer(f, e);
  for (int i = de; i <= jusqua; ++i)
    if (e.Contient(i)) CalculeObjet(f, uint8_t(i));
}

bool Coincident(const Figure& f, int p, int q) {
  return !f.Objets[q].NonValide && PointsConfondus(f, uint8_t(p), uint8_t(q));
}

// A free point stuck on another point: it is moved at random until the other
// point, recomputed, still coincides with it. False after 20 failed tries,
// with the point put back.
bool TirePointColle(Figure& f, int p) {
  const int q = f.Objets[p].PointColle;
  Reel* s = Slots(f, p);
  const Reel x0 = s[0], y0 = s[1];
  const int fin = std::max(p, q);
  for (int essai = 0; essai < 20; ++essai) {
    PointAleatoire(f, s[0], s[1]);
    RecalculeJusqua(f, p, fin);
    // Moving p may have moved q as well. Placing p where q now stands can shift q again, hence the
    // second recomputation and the fresh test below.
    if (!f.Objets[q].NonValide && !Coincident(f, p, q)) {
      s[0] = LitValeur1(f, q);
      s[1] = LitValeur2(f, q);
      RecalculeJusqua(f, p, fin);
    }
    if (Coincident(f, p, q)) return true;
  }
  s[0] = x0;
  s[1] = y0;
  RecalculeJusqua(f, p, fin);
  return false;
}

void AffecteAleatoirement(Figure& f, int c) {
  const std::vector<int> l = Antecedents(f, c);
  // The search applies only to a single free point that is stuck and still coincides with its
  // partner; otherwise each listed object is simply drawn anew.
  if (l.size() == 1 && f.Objets[l[0]].CodeConstruction == Code::PointLibre &&
      f.Objets[l[0]].PointColle != 0 && Coincident(f, l[0], f.Objets[l[0]].PointColle)) {
    if (!TirePointColle(f, l[0])) return;
  } else {
    for (int i : l)
      if (!TireObjet(f, i)) return;
  }
  RecalculeEtRedessineEnsemble(f, EnsembleDe(l));
  EXPORTEMOUVEMENT(f, 4);
}

// ---- Zoom, traces, driving ---------------------------------------------------------

void ZoomSurPoint(Figure& f, int c) {
  if (EnModeTrace(f)) return;
  const Reel r = Slots(f, c)[0];
  const Reel zoom = f.FacteurZoom * r;
  // Written as a negated range test so that a zoom that is not a number is refused too.
  if (!(zoom >= Reel(1e-10) && zoom <= Reel(1e10))) return;
  const int p = Antecedent1(f, c);
  f.FacteurZoom = zoom;
  // The offsets cancel the point's scaled coordinates, with opposite signs for x and y: zoom 2 and
  // point (3, 1) give -6 and 2.
  f.DecalageX = -zoom * LitValeur1(f, p);
  f.DecalageY = zoom * LitValeur2(f, p);
  RecadreEtRedessine(f);
}

void SignaleCommandeTrace(Figure& f, uint32_t commande) {
  if (f.HandleFenetre) kvp::EnvoieMessage(f.HandleFenetre, kvp::WM_COMMAND, commande, MarqueMoteur);
}

void EntreTrace(Figure& f, int c, bool aLaDemande) {
  if (EnModeTrace(f)) return;
  SelectionTraceAntecedents(f, c);
  if (aLaDemande) {
    EntreTraceALaDemande(f);
    SignaleCommandeTrace(f, CommandeTraceALaDemande);
  } else {
    EntreModeTrace(f);
    SignaleCommandeTrace(f, CommandeTrace);
  }
}

void QuitteTrace(Figure& f) {
  if (!EnModeTrace(f)) return;
  // Read while the mode is still on, because these flags are what tells the two trace modes apart.
  const uint32_t commande = f.ModeTrace ? CommandeTrace : CommandeTraceALaDemande;
  QuitteModeTrace(f);
  SignaleCommandeTrace(f, commande);
}

}  // namespace

std::string NomLibreSuivant(const Figure& f, std::string nom, bool vecteur) {
  if (nom.size() > 10) nom.resize(10);
  auto chiffres = [&] {
    std::size_t d = nom.size();
    while (d > 0 && nom[d - 1] >= '0' && nom[d - 1] <= '9') --d;
    return d;
  };
  if (chiffres() == nom.size()) nom += '1';
  auto existe = [&] {
    return ChercheObjetParNom(f, vecteur ? "vec(" + nom + ")" : nom) != 0;
  };
  // The trailing digits are counted up as a number, so "B9" becomes "B10", and leading zeros are
  // dropped: "A007" becomes "A8".
  while (existe()) {
    const std::size_t d = chiffres();
    nom = nom.substr(0, d) + std::to_string(std::stol(nom.substr(d)) + 1);
  }
  return nom;
}

void ExecuteCommande(Figure& f, int i) {
  switch (f.Objets[i].CodeConstruction) {
    case Code::CommandeRepetition: DemarreOuArreteRepetition(f, i); break;
    case Code::CommandeIteration: RepeteCreationIterative(f, i); break;
    case Code::CommandeDessinEnBloc: MontreOuCacheChacun(f, i); break;
    case Code::CommandeDessinParEtapes: DessinParEtapes(f, i); break;
    case Code::CommandeTrace: EntreTrace(f, i, false); break;
    case Code::CommandeAffectation: AffecteValeurs(f, i); break;
    case Code::CommandePositionMemorisee: RestaurePositions(f, i); break;
    case Code::CommandeAffectationAleatoire: AffecteAleatoirement(f, i); break;
    case Code::CommandeZoom: ZoomSurPoint(f, i); break;
    case Code::CommandeTraceALaDemande: EntreTrace(f, i, true); break;
    case Code::CommandePilotageClavier:
      f.ObjetPilote = uint8_t(Antecedent1(f, i));
      ChoisitObjetPilote(f, f.ObjetPilote);
      break;
    case Code::CommandeQuitterTrace: QuitteTrace(f); break;
    default: break;
  }
}

// The list runs before the counter is tested, so a started repeat executes at least once even with
// a count of 0. With a count of 3 the counter goes 1, 2, 3 and the third tick stops the timer.
bool PasRepetitionCommandes(Figure& f, uintptr_t id) {
  if (id == 0 || id > f.NombreObjets) return false;
  const int n = int(id);
  if (f.Objets[n].CodeConstruction != Code::CommandeRepetition || f.Objets[n].PremierPoint == 0)
    return false;
  ExecuteListe(f, n);
  Reel& compteur = Slots(f, n)[2];
  compteur = compteur + Reel(1);
  // PremierPoint is tested again because the commands just run may already have stopped this
  // repeat.
  if (!(compteur < Slots(f, n)[0]) && f.Objets[n].PremierPoint != 0) ArreteRepetition(f, n);
  return true;
}

// Clears the timers directly instead of calling ArreteRepetition for each, so the redraw and the
// stop message come once, at the end. Without a running repeat nothing is sent.
void ArreteRepetitions(Figure& f) {
  if (!f.RepetitionEnCours) return;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    DescripteurObjet& o = f.Objets[i];
    if (o.CodeConstruction == Code::CommandeRepetition && o.PremierPoint != 0) {
      kvp::ArreteMinuterie(f.HandleFenetre, o.PremierPoint);
      o.PremierPoint = 0;
    }
  }
  f.RepetitionEnCours = 0;
  FinRepetitions(f);
}

}  // namespace kv

namespace kv {

// The commands are gathered before the first one runs, since running them can add or reorder
// objects during the scan. The bound is checked again before each call in case the figure has
// become shorter.
bool ExecuteCommandesTouche(Figure& f, uint8_t touche) {
  std::vector<int> liste;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].Genre == Genre::Commande && ToucheCommande(f, i) == touche) liste.push_back(i);
  // The count is kept in one byte: 300 commands are recorded as 255, yet the loop below still goes
  // through the whole list.
  f.NombreCommandesTouche = uint8_t(std::min<std::size_t>(liste.size(), 255));
  if (liste.empty()) return false;
  f.Modifiee = 1;
  for (int i : liste)
    if (i <= f.NombreObjets) ExecuteCommande(f, i);
  return true;
}

}  // namespace kv

// Exceptions are stopped here so that none crosses the C interface. A result of 0 covers a figure
// that is not open, a key without commands and a failure; after a failure, commands already run
// keep their effect.
extern "C" KV_EXPORT uint8_t EXECUTECOMMANDESFIGURE(Figure* figure, uint8_t touche) {
  if (!kv::FigureOuverte(figure)) return 0;
  try {
    return kv::ExecuteCommandesTouche(*figure, touche) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
