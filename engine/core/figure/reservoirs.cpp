/*
 * Keeps the packed pools of a figure and the numbering of its objects consistent while runs and
 * objects come and go. Pools and object places count from 1, and a run is a first index with a
 * length, so each removal closes the gap and lowers the first indexes above it. Object numbers are
 * also stored in antecedents, formula codes, record fields and the trace selection, and
 * SupprimeObjet and DeplaceObjet rewrite them all. Deletion and reordering rest on one order: an
 * object stands after those it depends on, which ReordonneObjets restores and the deletion passes
 * use.
 */
#include "core/figure/reservoirs.h"

#include <cstring>
#include <iterator>

#include "core/figure/acces.h"
#include "core/erreurs.h"
#include "language/frigo.h"
#include "core/expressions/code_formule.h"
#include "core/vue/services_dessin.h"

namespace kv {

namespace {

// Moves the elements after the run [premier, premier + n) down over it.
template <class T>
void FermeTrou(T* pool, uint16_t& utilises, int premier, int n) {
  // With 10 used elements and a run of 3 starting at 4, elements 7 to 10 (four of them) move to 4
  // to 7 and the count becomes 7. A null pool only has its count lowered.
  const int apres = utilises - (premier + n) + 1;
  if (pool && apres > 0) std::memmove(pool + premier, pool + premier + n, apres * sizeof(T));
  utilises = uint16_t(utilises - n);
}

// Takes the run of formula fd out of one of the formula pools: the runs of
// the other formulas above it move down, and fd's run becomes empty.
template <class T, class Longueur, class Premier>
void RetireRunFormule(Figure& f, DescripteurFormule& fd, T* pool, uint16_t& utilises,
                      Longueur DescripteurFormule::*longueur, Premier DescripteurFormule::*premier) {
  if (fd.*longueur == 0) return;
  for (int e = 1; e <= f.FormulesUtilisees; ++e) {
    DescripteurFormule& x = f.Formules[e];
    // Empty runs are skipped, since their first index means nothing. The first index of fd itself
    // is not above itself, so it stays usable for closing the gap after the loop.
    if (x.*longueur && x.*premier > fd.*premier) x.*premier = Premier(x.*premier - fd.*longueur);
  }
  FermeTrou(pool, utilises, fd.*premier, fd.*longueur);
  fd.*longueur = 0;
}

// Takes the run of object o out of one of the object pools: the first index
// of every other object's run above it is lowered, the elements after it
// move down, and o's run becomes empty.
template <class T, class Nombre>
void RetireRunObjet(Figure& f, DescripteurObjet& o, T* pool, uint16_t& utilises,
                    Nombre DescripteurObjet::*nombre, uint16_t DescripteurObjet::*premier) {
  const int n = o.*nombre;
  if (n == 0) return;
  // Only user objects are shifted, so the runs of the predefined objects must lie below any run
  // removed here.
  for (int j = PremierObjetUtilisateur; j <= f.NombreObjets; ++j) {
    DescripteurObjet& x = f.Objets[j];
    if (x.*nombre != 0 && x.*premier > o.*premier) x.*premier = uint16_t(x.*premier - n);
  }
  FermeTrou(pool, utilises, o.*premier, n);
  o.*nombre = 0;
}

// The object numbers stored in the code of every non-empty formula.
template <class F>
void PourObjetsDesFormules(Figure& f, F renumerote) {
  // The codes are edited in place; a renumbering may change a reference but not the length of the
  // code.
  for (int d = 1; d <= f.FormulesUtilisees; ++d)
    for (uint8_t& r : ReferencesFormule(f, d)) r = uint8_t(renumerote(r));
}

// The six single object fields of the record.
template <class F>
void PourChampsDuRecord(Figure& f, F renumerote) {
  for (uint8_t* champ : {&f.ObjetPilote, &f.ObjetModifie, &f.UniteParDefaut, &f.RepereParDefaut,
                         &f.CadreImpression, &f.CadreCopie})
    *champ = uint8_t(renumerote(*champ));
}

// Rebuilds the trace selection from its members 4 to NombreObjets, each
// renumbered; members below 4 are dropped.
template <class F>
void RenumeroteSelection(Figure& f, F renumerote) {
  if (f.SelectionTraces.EstVide()) return;
  // A second set is filled so that a member already renumbered is not met and renumbered again.
  // NombreObjets must still be the count from before a deletion, or the last member would be lost.
  EnsembleObjets nouvelle{};
  for (int k = 4; k <= f.NombreObjets; ++k)
    if (f.SelectionTraces.Contient(k)) nouvelle.Ajoute(renumerote(k));
  // A renumbering answers 0 for a deleted object, and 0 is not a member.
  nouvelle.Retire(0);
  f.SelectionTraces = nouvelle;
}

// Deletes the members of s from the highest down to 9, then clears the
// display zone when no display is left.
void SupprimeMembres(Figure& f, const EnsembleObjets& s) {
  // This comes first because s holds the numbers from before the deletions.
  RetireCadresSupprimes(f, s);
  // Going down keeps the remaining members of s at their numbers, since a deletion only shifts
  // what is above it. It also removes dependants before the objects they depend on, as
  // SupprimeObjet requires.
  for (int k = f.NombreObjets; k >= PremierObjetUtilisateur; --k)
    if (s.Contient(k)) SupprimeObjet(f, k);
  if (!ContientAffichage(f)) f.HauteurAffichages = 0;
}

}  // namespace

int CapaciteReservoir(Reservoir r) {
  switch (r) {
    case Reservoir::Noms: return CapaciteNoms;
    case Reservoir::Valeurs: return CapaciteValeurs;
    case Reservoir::Constantes: return CapaciteConstantes;
    case Reservoir::Antecedents: return CapaciteAntecedents;
    case Reservoir::Points: return CapacitePoints;
    case Reservoir::Codes: return CapaciteCodes;
    case Reservoir::Textes: return CapaciteTextes;
    case Reservoir::Formules: return CapaciteFormules;
  }
  return 0;
}

uint16_t& UtilisesReservoir(Figure& f, Reservoir r) {
  switch (r) {
    case Reservoir::Noms: return f.CaracteresUtilises;
    case Reservoir::Valeurs: return f.ValeursUtilisees;
    case Reservoir::Constantes: return f.ConstantesUtilisees;
    case Reservoir::Antecedents: return f.AntecedentsUtilises;
    case Reservoir::Points: return f.PointsUtilises;
    case Reservoir::Codes: return f.CodesUtilises;
    case Reservoir::Textes: return f.TextesUtilises;
    // Formules leaves the switch and is answered by the last return, so every path yields a
    // reference. Writing through that reference changes the figure's count.
    case Reservoir::Formules: break;
  }
  return f.FormulesUtilisees;
}

int AjouteRun(Figure& f, Reservoir r, int n, uint16_t& premier) {
  uint16_t& utilises = UtilisesReservoir(f, r);
  // A negative n is refused like a full pool. With 10 used and n = 3, premier becomes 11 and the
  // count 13; with n = 0, premier is 11 and the count stays. The elements are not initialised
  // here.
  if (n < 0 || utilises + n > CapaciteReservoir(r)) return ErreurSaturee;
  premier = uint16_t(utilises + 1);
  utilises = uint16_t(utilises + n);
  return 0;
}

namespace {
constexpr Reservoir TousLesReservoirs[] = {
    Reservoir::Noms,   Reservoir::Valeurs, Reservoir::Constantes, Reservoir::Antecedents,
    Reservoir::Points, Reservoir::Codes,   Reservoir::Textes,     Reservoir::Formules};
// The saved counts are matched to the pools by position in this list, so a new pool needs an entry
// here and one more place in EtatReservoirs.
static_assert(std::size(TousLesReservoirs) == std::size(EtatReservoirs{}.utilises));
}  // namespace

EtatReservoirs EtatDesReservoirs(Figure& f) {
  EtatReservoirs e{};
  for (std::size_t k = 0; k < std::size(TousLesReservoirs); ++k)
    e.utilises[k] = UtilisesReservoir(f, TousLesReservoirs[k]);
  return e;
}

void RendRunsAjoutes(Figure& f, const EtatReservoirs& e) {
  for (std::size_t k = 0; k < std::size(TousLesReservoirs); ++k) {
    uint16_t& utilises = UtilisesReservoir(f, TousLesReservoirs[k]);
    // Counts are only ever lowered: a pool that has shrunk since the snapshot keeps its smaller
    // count.
    if (utilises > e.utilises[k]) utilises = e.utilises[k];
  }
}

int PlacePourObjet(const Figure& f) { return f.NombreObjets >= MaxObjets ? ErreurSaturee : 0; }

void RetireTexteFormule(Figure& f, int d) {
  RetireRunFormule(f, f.Formules[d], f.TextesFormules, f.TextesUtilises,
                   &DescripteurFormule::LongueurTexte, &DescripteurFormule::PremierCaractere);
}

// The descriptor keeps its place, so the numbers of the other formulas stay valid while an
// object's formulas are emptied one after another.
void RetireFormule(Figure& f, int d) {
  DescripteurFormule& fd = f.Formules[d];
  RetireRunFormule(f, fd, f.Constantes, f.ConstantesUtilisees,
                   &DescripteurFormule::NombreConstantes, &DescripteurFormule::PremiereConstante);
  RetireTexteFormule(f, d);
  RetireRunFormule(f, fd, f.CodesFormules, f.CodesUtilises, &DescripteurFormule::LongueurCode,
                   &DescripteurFormule::PremierOctetCode);
}

void RetireDonneesObjet(Figure& f, int a) {
  DescripteurObjet& o = f.Objets[a];
  using D = DescripteurObjet;
  RetireRunObjet(f, o, f.Valeurs, f.ValeursUtilisees, &D::NombreValeurs, &D::PremiereValeur);
  // The formulas give back their constants, texts and codes before their descriptors leave the
  // pool on the next step; afterwards nothing would tell where those runs are.
  for (int k = 0; k < o.NombreFormules; ++k) RetireFormule(f, o.PremiereFormule + k);
  RetireRunObjet(f, o, f.Formules, f.FormulesUtilisees, &D::NombreFormules, &D::PremiereFormule);
  RetireRunObjet(f, o, f.Antecedents, f.AntecedentsUtilises, &D::NombreAntecedents,
                 &D::PremierAntecedent);
  RetireRunObjet(f, o, f.TexteNoms, f.CaracteresUtilises, &D::LongueurNom, &D::PositionNom);
  // PremierPoint of an object without points is something else (a timer).
  RetireRunObjet(f, o, f.Points, f.PointsUtilises, &D::NombrePoints, &D::PremierPoint);
}

// The size is checked as if the old name were already gone, before anything changes. The length is
// kept in one byte, so texte may have at most 255 characters. It must not view the figure's own
// name pool, because closing the gap moves those bytes before the copy.
int RemplaceNomObjet(Figure& f, int i, std::string_view texte) {
  DescripteurObjet& o = f.Objets[i];
  if (f.CaracteresUtilises - o.LongueurNom + texte.size() > std::size_t(CapaciteNoms)) return ErreurSaturee;
  using D = DescripteurObjet;
  RetireRunObjet(f, o, f.TexteNoms, f.CaracteresUtilises, &D::LongueurNom, &D::PositionNom);
  o.PositionNom = uint16_t(f.CaracteresUtilises + 1);
  o.LongueurNom = uint8_t(texte.size());
  std::memcpy(f.TexteNoms + o.PositionNom, texte.data(), texte.size());
  f.CaracteresUtilises = uint16_t(f.CaracteresUtilises + texte.size());
  IndexeObjet(f, i);
  return 0;
}

void SupprimeObjet(Figure& f, int n) {
  if (n < 1 || n > f.NombreObjets) return;
  // The runs go first, while the descriptor at place n still tells where they are.
  RetireDonneesObjet(f, n);
  // No remaining antecedent equals n when the dependants are gone, so only larger numbers need
  // lowering.
  for (int k = 1; k <= f.AntecedentsUtilises; ++k)
    if (f.Antecedents[k] > n) --f.Antecedents[k];
  // For n = 10, 9 stays 9, 10 becomes 0 (no object) and 11 becomes 10.
  const auto retire = [n](int x) { return x == n ? 0 : (x > n ? x - 1 : x); };
  for (int j = PremierObjetUtilisateur; j <= f.NombreObjets; ++j) {
    DescripteurObjet& o = f.Objets[j];
    if (o.UniteLongueur > n) --o.UniteLongueur;
    o.PointColle = uint8_t(retire(o.PointColle));
    if (CodeDessinable(o.CodeConstruction)) o.CadreLimite = uint8_t(retire(o.CadreLimite));
  }
  PourObjetsDesFormules(f, [n](int x) { return x > n ? x - 1 : x; });
  PourChampsDuRecord(f, retire);
  f.SelectionTraces.Retire(n);
  RenumeroteSelection(f, retire);
  // With 12 objects and n = 10, records 11 and 12 move to 10 and 11, then place 12 is cleared and
  // the count drops to 11. The count is lowered last because the steps above still run over the
  // old numbering.
  std::memmove(&f.Objets[n], &f.Objets[n + 1], (f.NombreObjets - n) * sizeof(DescripteurObjet));
  f.Objets[f.NombreObjets] = DescripteurObjet{};
  --f.NombreObjets;
  InvalideIndexNoms(f);
}

void DeplaceObjet(Figure& f, int de, int vers) {
  if (de == vers) return;
  // The objects between the two places shift by one towards the place left free. From 10 to 13, 10
  // becomes 13 while 11, 12 and 13 become 10, 11 and 12; from 13 to 10, 13 becomes 10 while 10, 11
  // and 12 become 11, 12 and 13. 0 means no object and stays.
  const auto renumerote = [de, vers](int x) {
    if (x == 0) return 0;
    if (x == de) return vers;
    if (vers < de && x >= vers && x <= de - 1) return x + 1;
    if (de < vers && x >= de + 1 && x <= vers) return x - 1;
    return x;
  };
  RenumeroteSelection(f, renumerote);
  PourChampsDuRecord(f, renumerote);
  for (int j = PremierObjetUtilisateur; j <= f.NombreObjets; ++j) {
    DescripteurObjet& o = f.Objets[j];
    o.CadreLimite = uint8_t(renumerote(o.CadreLimite));
    o.UniteLongueur = uint8_t(renumerote(o.UniteLongueur));
    o.PointColle = uint8_t(renumerote(o.PointColle));
    for (int k = 0; k < o.NombreAntecedents; ++k) {
      uint8_t& a = f.Antecedents[o.PremierAntecedent + k];
      a = uint8_t(renumerote(a));
    }
  }
  PourObjetsDesFormules(f, renumerote);
  // The record is copied aside because the shift overwrites its place.
  const DescripteurObjet deplace = f.Objets[de];
  if (de < vers)
    std::memmove(&f.Objets[de], &f.Objets[de + 1], (vers - de) * sizeof(DescripteurObjet));
  else
    std::memmove(&f.Objets[vers + 1], &f.Objets[vers], (de - vers) * sizeof(DescripteurObjet));
  f.Objets[vers] = deplace;
  InvalideIndexNoms(f);
}

bool PeutDeplacerApres(const Figure& f, int n, int k) {
  for (int j = n + 1; j <= k; ++j)
    if (EnsembleAntecedents(f, j).Contient(n)) return false;
  return true;
}

// Each round takes the first object i that needs an object k at or after its own place, and moves
// the nearest movable object below k to just after k. If 9 needs 11 and nothing else depends, 10
// goes after 11, which makes the needed object 10; then 9 goes after 10 and the order is right.
// The search restarts each round because a move changes the numbers.
int ReordonneObjets(Figure& f) {
  // Each move puts one object after one it must follow; the bound only
  // guards against a figure whose dependencies change under the moves.
  for (int tours = 0; tours < MaxObjets * MaxObjets; ++tours) {
    int i = 0, k = 0;
    for (int j = PremierObjetUtilisateur; j <= f.NombreObjets && !i; ++j) {
      const EnsembleObjets e = EnsembleAntecedents(f, j);
      for (int x = j; x <= f.NombreObjets; ++x)
        if (e.Contient(x)) {
          i = j, k = x;
          break;
        }
    }
    if (!i) return 0;
    // An object that finds itself among its antecedents cannot be put in order by any move.
    if (k == i) {
      NomErreur1 = NomObjetAffiche(f, i);
      return ErreurAutoDefinition;
    }
    int n = k - 1;
    while (n >= PremierObjetUtilisateur && !PeutDeplacerApres(f, n, k)) --n;
    // Every user object below k is needed by something up to k, so none can go after it.
    if (n < PremierObjetUtilisateur) {
      NomErreur1 = NomObjetAffiche(f, k);
      NomErreur2 = NomObjetAffiche(f, i);
      return ErreurCycle;
    }
    DeplaceObjet(f, n, k);
  }
  return ErreurCycle;
}

void RetireCadresSupprimes(Figure& f, const EnsembleObjets& s) {
  for (int j = 4; j <= f.NombreObjets; ++j) {
    DescripteurObjet& o = f.Objets[j];
    if (CodeDessinable(o.CodeConstruction) && o.CadreLimite && s.Contient(o.CadreLimite))
      o.CadreLimite = 0;
  }
}

void SupprimeEnsembleObjets(Figure& f, EnsembleObjets s) {
  if (s.EstVide()) return;
  // Only what depends on s goes with it: a display that merely shows
  // "val(" of some other object stays.
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (!s.Contient(i) && EnsembleAntecedents(f, i).Rencontre(s)) s.Ajoute(i);
  SupprimeMembres(f, s);
}

// Members already in s are not checked for protection; only the dependants it would add are. On
// failure s may already have grown.
bool FermeEnsembleSuppression(const Figure& f, EnsembleObjets& s) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    if (s.Contient(i)) continue;
    const EnsembleObjets e = EnsembleAntecedents(f, i);
    if (!e.Rencontre(s)) continue;
    if (EstProtege(f, i) || EstProtegeSaufRedefinition(f, i)) {
      for (int m = 8; m <= 255; ++m)
        if (s.Contient(m) && e.Contient(m)) {
          // The name reported is that of the first member of s that the protected object depends
          // on, not that of the protected object.
          NomErreur1 = NomObjetAffiche(f, m);
          break;
        }
      return false;
    }
    s.Ajoute(i);
  }
  return true;
}

bool SupprimeAvecDependants(Figure& f, EnsembleObjets s) {
  if (s.EstVide()) return false;
  if (!FermeEnsembleSuppression(f, s)) {
    AfficheErreur(f.HandleFenetre, ErreurSuppressionProtegee);
    return false;
  }
  // The snapshot must precede the first change, and without it nothing is deleted. The set is a
  // copy, so the caller's own set does not grow.
  if (!MetAuFrigo(f, f)) return false;
  SupprimeMembres(f, s);
  REDESSINEBRUTAL(f);
  f.Modifiee = 1;
  return true;
}

bool ProtegeEnsembleObjets(Figure& f, const EnsembleObjets& s, bool proteger) {
  if (s.EstVide()) return false;
  MetAuFrigo(f, f);
  f.Modifiee = 1;
  // The loop starts at 1, so predefined objects can be protected too, whereas deletion only
  // reaches user objects.
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (s.Contient(i)) ChangeAttribut(f, AttrProtege, proteger, i);
  return true;
}

}  // namespace kv
