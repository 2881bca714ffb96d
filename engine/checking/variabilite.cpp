// How objects move (see variabilite.h): STOCKE, ESTVARIABLEPARAGITATION,
// ESTVARIABLEPARANTECEDENTS.
#include "checking/variabilite.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "checking/animation.h"
#include "checking/declarations.h"
#include "checking/deplacements.h"
#include "checking/recherche.h"
#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/expressions/noyau.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"

namespace kv::verif {

namespace {

// Stocke uses the stored count as an index into the saved values, so it refuses a record whose
// count exceeds this limit.
constexpr int MaxValeursPosition = 40;
const Reel Ecart = Reel(0.1);  // a value that moves by this much has changed

// The objects a search by names finds, with the defaults of a fresh search
// record (any genre, any code, not quiet: it may show its own box).
struct RechercheParNoms {
  // The record is released with std::free, so it must come from NouvelleRecherche and not from
  // new.
  std::unique_ptr<RechercheObjets, decltype(&std::free)> r{nullptr, &std::free};
  RechercheParNoms(Figure& f, std::string_view noms) : r(NouvelleRecherche(&f), &std::free) {
    if (!r) return;
    VersChaineK(r->Noms, noms);
    ChercheObjets(f, *r);
  }
  // A record that could not be allocated counts as nothing found. Objet may be called only for k
  // from 0 to Nombre() - 1, as it does not test the pointer.
  int Nombre() const { return r ? r->NombreTrouves : 0; }
  uint8_t Objet(int k) const { return r->Trouves[k].NumeroObjet; }
};

// A code is free when it has at least one free parameter.
bool EstCodeLibre(const Figure& f, int i) {
  return ParametresLibresDuCode(f.Objets[i].CodeConstruction).Nombre > 0;
}

EnsembleObjets Ensemble(const EnsembleObjetsK& e) {
  EnsembleObjets s;
  std::memcpy(s.octets, e, sizeof s.octets);
  return s;
}

}  // namespace

// Clears the old position, then records the objects found and their values in search order.
// Possible is only ever lowered here, so the caller sets it to 1 beforehand. When nothing is
// found, the counts and PositionStockee are left as they were.
void StockeObjetsNommes(Figure& f, std::string_view noms, Resultat& r) {
  std::memset(r.ObjetsPosition, 0, sizeof r.ObjetsPosition);
  std::memset(r.ValeursPosition, 0, sizeof r.ValeursPosition);
  const RechercheParNoms trouves(f, noms);
  if (trouves.Nombre() == 0) {
    r.Possible = 0;
    BoiteMessage("Les objets demand\xE9s n'existent pas.", "Stockage impossible");
    return;
  }
  EnsembleObjets stockes = EnsembleObjets::VideE();
  int objets = 0, valeurs = 0;
  for (int k = 0; k < trouves.Nombre(); ++k) {
    const uint8_t i = trouves.Objet(k);
    const int n = f.Objets[i].NombreValeurs;
    // With 38 values held, an object of 3 would make 41, so the loop stops. Objects already taken
    // stay recorded, and later ones are not tried even if they would fit.
    if (valeurs + n > MaxValeursPosition) {
      r.Possible = 0;  // whole objects only, within the 40 values
      break;
    }
    stockes.Ajoute(i);
    // Object values are numbered from 1, stored ones from 0.
    for (int j = 1; j <= n; ++j) r.ValeursPosition[valeurs++] = VersOctets(LitValeur(f, i, j));
    ++objets;
  }
  std::memcpy(r.ObjetsPosition, stockes.octets, sizeof r.ObjetsPosition);
  r.NombreObjetsPosition = uint8_t(objets);
  r.NombreValeursPosition = uint8_t(valeurs);
  r.PositionStockee = 1;
}

void Stocke(Figure& f, std::string_view noms, Resultat& r) {
  r.Reponse = 0;
  r.Possible = 1;
  r.Douteux = 0;
  // The first call only records a position. Later calls compare with it and put the new one in its
  // place, so a change is measured from the preceding call.
  if (r.PremierStockage) {
    r.PremierStockage = 0;
    StockeObjetsNommes(f, noms, r);
    return;
  }
  if (r.NombreValeursPosition > MaxValeursPosition) {
    r.Possible = 0;  // not a position this library wrote
    return;
  }
  // The copy must be taken before StockeObjetsNommes overwrites the stored position.
  const Resultat avant = r;
  // The user objects of the stored position, in increasing number.
  const EnsembleObjets stockes = Ensemble(avant.ObjetsPosition);
  // Holds the stored numbers that still lie in the figure's user range. A stored object outside
  // that range is left out and makes n smaller than the stored count.
  std::array<uint8_t, 256> liste{};
  int n = 0;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (stockes.Contient(i)) liste[std::size_t(n++)] = uint8_t(i);

  StockeObjetsNommes(f, noms, r);
  if (!r.Possible || r.NombreObjetsPosition != n) return;
  const EnsembleObjets trouves = Ensemble(r.ObjetsPosition);
  // The check of the count above keeps rang within the n numbers of the list, since the new set
  // holds at most that many objects.
  int rang = 0;
  for (int i = 1; i <= 255; ++i) {
    if (!trouves.Contient(i)) continue;
    if (i != liste[std::size_t(rang++)]) {
      r.Possible = 0;
      return;
    }
  }
  // Values are compared rank by rank, and one change is enough: from 3.00 to 3.25 the answer is 1,
  // from 3.00 to 3.05 it stays 0.
  for (int k = 0; k < r.NombreValeursPosition; ++k) {
    if (!(Abs(DepuisOctets(r.ValeursPosition[k]) - DepuisOctets(avant.ValeursPosition[k])) < Ecart)) {
      r.Reponse = 1;
      return;
    }
  }
}

bool EstVariableParAgitation(Figure& f, std::string_view nom, const Parametres& p) {
  const int i = ChercheObjetParNom(f, nom);
  if (!i) return false;
  ListeLibres l;
  ListeLibresNommes(f, VueChaineK(p.NomsLibres), l);
  // The count TousLesLibres is a marker, not a length. It is replaced here by the list of free
  // objects without the excluded ones, before anything uses the count.
  if (l.Nombre == TousLesLibres) ListeLibresSaufExclus(f, VueChaineK(p.NomsExclus), l);
  if (l.Nombre == 0) return false;
  bool varie = false;
  {
    // The inner block ends the life of this copy before PREPAREDESSIN runs, so the drawing is
    // prepared from the restored figure and not from the last random position.
    CopieFigureTemporaire copie(f);
    TableDeplacements entrees;
    PositionsCibles sansCibles;
    uint8_t delai = p.Delai;
    PrepareDeplacements(f, &l, Reel(), entrees, sansCibles, delai);
    const EnsembleObjets deplaces = entrees.Objets();
    // The values before any movement are the reference for the first trial.
    std::vector<Reel> valeurs(f.Objets[i].NombreValeurs);
    for (std::size_t j = 0; j < valeurs.size(); ++j) valeurs[j] = LitValeur(f, i, int(j + 1));
    // The bound is included, so NombrePas = 5 allows up to six trials and 0 still allows one. The
    // loop stops at the first change and does not run when there is nothing to move.
    for (int essai = 0; essai <= p.NombrePas && !varie && entrees.Nombre > 0; ++essai) {
      PlaceObjetsLibresAuHasard(f, entrees);
      // The redraw gets its own copy of the set, so each trial starts from the same moved objects.
      EnsembleObjets e = deplaces;
      RedessineEtape(f, e, false);
      for (std::size_t j = 0; j < valeurs.size(); ++j) {
        const Reel v = LitValeur(f, i, int(j + 1));
        if (!(Abs(v - valeurs[j]) < Ecart)) varie = true;
        // The next trial is compared with this one, not with the starting position.
        valeurs[j] = v;
      }
    }
  }
  PREPAREDESSIN(f);
  return varie;
}

bool EstVariableParAntecedents(Figure& f, std::string_view nom) {
  const RechercheParNoms trouves(f, nom);
  if (trouves.Nombre() == 0) {
    BoiteMessage("Il n'y a pas d'objet " + std::string(nom) + ".", "Test impossible");
    return false;
  }
  // Level by level from the object, each object once whatever the number of
  // ways it is reached.
  EnsembleObjets vus = EnsembleObjets::VideE();
  // Each object number enters the queue once at most, so 256 places are enough for 8-bit numbers.
  std::array<uint8_t, 256> file;
  int debut = 0, fin = 0;
  // Only the first object found is examined when the name matches several.
  file[std::size_t(fin++)] = trouves.Objet(0);
  vus.Ajoute(trouves.Objet(0));
  uint8_t antecedents[256];
  while (debut < fin) {
    const uint8_t i = file[std::size_t(debut++)];
    // The object itself is tested first, then its antecedents: one free object among them is
    // enough.
    if (EstCodeLibre(f, i)) return true;
    const int m = ListeAntecedents(f, i, antecedents);
    for (int k = 0; k < m; ++k) {
      if (vus.Contient(antecedents[k])) continue;
      // Marked on entry to the queue, not on exit. A point used by two lines of the same level is
      // thus queued by the first and skipped by the second.
      vus.Ajoute(antecedents[k]);
      file[std::size_t(fin++)] = antecedents[k];
    }
  }
  // The queue is empty, so neither the object nor anything it depends on has a free parameter.
  return false;
}

}  // namespace kv::verif

// The exports take the figure pointer, looked up among the open figures: a
// figure not open gives Possible 0 (STOCKE) or false, no box; a null output
// is left alone.
extern "C" {

KV_EXPORT void STOCKE(Figure* figure, const uint8_t* noms, Resultat** resultat) {
  // The argument is a pointer to the caller's record pointer, so both levels are checked before
  // the record is touched.
  if (!resultat || !*resultat) return;
  try {
    Resultat& r = **resultat;
    if (!kv::FigureOuverte(figure)) {
      r.Reponse = r.Possible = r.Douteux = 0;
      return;
    }
    kv::verif::Stocke(*figure, kv::VueChaineK(noms), r);
  } catch (...) {
  }
}

KV_EXPORT uint8_t ESTVARIABLEPARAGITATION(Figure* figure, const uint8_t* nom, Parametres* parametres) {
  // The parameters are passed on by reference, so a null pointer must be turned away here.
  if (!parametres || !kv::FigureOuverte(figure)) return 0;
  try {
    return kv::verif::EstVariableParAgitation(*figure, kv::VueChaineK(nom), *parametres) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

KV_EXPORT uint8_t ESTVARIABLEPARANTECEDENTS(Figure* figure, const uint8_t* nom) {
  if (!kv::FigureOuverte(figure)) return 0;
  try {
    return kv::verif::EstVariableParAntecedents(*figure, kv::VueChaineK(nom)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
