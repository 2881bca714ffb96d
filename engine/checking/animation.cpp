// Animation of the free objects (ANIMFIG, ANIMFIGJQFI, ATTEINTPOSITION,
// TEMPORISATION).
#include "checking/animation.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "checking/declarations.h"
#include "checking/deplacements.h"
#include "common/utilitaires.h"
#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "display/repeint.h"
#include "platform/horloge.h"

namespace kv::verif {

namespace {

// Drives the free objects of a figure through a series of steps. Each animation first lists the
// objects concerned and saves their starting values in the result record, then repeats one cycle:
// change free values, recompute (and redraw when visible), wait. AtteintPosition later swaps that
// saved position with the current one. The displacement and target tables are function statics
// reused from call to call, so two runs must not overlap. The exported functions check the figure
// and stop exceptions at the C boundary.
const char* const TitreAnimation = "Animation impossible";
const char* const TexteNombrePositions =
    "Nombre d'objets libres diff\xE9rent du nombre de positions finales.";
const char* const TexteNombrePas =
    "Le nombre de positions interm\xE9" "diaires doit \xEAtre entre 0, exclu, et 255.";
const char* const TextePositionIncompatible =
    "Position finale incompatible avec le type d'objet libre.";

// Same limit as the one at which GardePosition stops storing values; the local buffers below are
// sized by it, so a record's count is compared with it before they are filled.
constexpr int MaxValeursPosition = 40;

// Moves made without drawing leave the drawing records of the old places:
// they are rebuilt once at the end, without painting.
void RefaitDessins(Figure& f, bool visible) {
  if (!visible) PrepareDessinAffichage(f);
}

EnsembleObjets EnsembleDe(const Resultat& r) {
  EnsembleObjets e;
  std::memcpy(e.octets, r.ObjetsPosition, sizeof e.octets);
  return e;
}

int Membres(const EnsembleObjets& e) {
  int n = 0;
  for (uint8_t o : e.octets) n += std::popcount(o);
  return n;
}

// Number of free parameters of the members.
int ParametresDe(const Figure& f, const EnsembleObjets& e) {
  int n = 0;
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) n += ParametresLibresDuCode(f.Objets[i].CodeConstruction).Nombre;
  return n;
}

// A position kept with every value slot of its objects becomes one of their
// free parameters only; false when its values do not match its objects.
bool ConvertitPositionStockee(const Figure& f, Resultat& r) {
  // Premier counts from 1 inside the object's own slots. With 4 slots, Premier 3 and Nombre 2, the
  // values at lues + 2 and lues + 3 are kept, then lues moves on by 4 to the next object.
  EnsembleObjets e = EnsembleDe(r);
  Reel gardees[MaxValeursPosition];
  int lues = 0, ecrites = 0;
  for (int i = 1; i <= f.NombreObjets; ++i) {
    if (!e.Contient(i)) continue;
    const DescripteurObjet& o = f.Objets[i];
    const ParametresLibres libres = ParametresLibresDuCode(o.CodeConstruction);
    // Tested before the object's slots are read. The record is written after the loop, so a
    // refusal here or below leaves it as it was.
    if (lues + o.NombreValeurs > r.NombreValeursPosition) return false;
    for (int j = 0; j < libres.Nombre; ++j)
      gardees[ecrites++] = DepuisOctets(r.ValeursPosition[lues + libres.Premier - 1 + j]);
    if (libres.Nombre == 0) e.Retire(i);
    lues += o.NombreValeurs;
  }
  if (lues != r.NombreValeursPosition) return false;
  for (int j = 0; j < ecrites; ++j) r.ValeursPosition[j] = VersOctets(gardees[j]);
  std::memcpy(r.ObjetsPosition, e.octets, sizeof r.ObjetsPosition);
  r.NombreObjetsPosition = uint8_t(Membres(e));
  r.NombreValeursPosition = uint8_t(ecrites);
  r.PositionStockee = 0;
  return true;
}

// Step g of the moves to final positions: each value that still has a
// position g takes it; an entry whose values are used up leaves the set.
void AvanceVersPositionsFinales(Figure& f, const TableDeplacements& t, int g, EnsembleObjets& bougent) {
  // ModeValeur holds here the number of positions of the value, not a kind of random draw. With
  // counts 3 and 5, step 4 moves the second value alone, and step 5 moves it for the last time and
  // takes the object out of the set.
  for (int k = 0; k < t.Nombre; ++k) {
    const EntreeDeplacement& e = t.Entrees[k];
    bool reste = false;
    for (int j = 0; j < e.NombreValeursLibres; ++j) {
      if (e.ModeValeur[j] >= g)
        f.Valeurs[f.Objets[e.NumeroObjet].PremiereValeur + e.RangLibre[j]] = e.Positions[j][g - 1];
      if (e.ModeValeur[j] > g) reste = true;
    }
    if (!reste) bougent.Retire(e.NumeroObjet);
  }
}

}  // namespace

void RedessineEtape(Figure& f, EnsembleObjets& e, bool visible) {
  if (visible) return RecalculeEtRedessineEnsemble(f, e);
  EnsembleARecalculer(f, e);
  for (int i = PremierObjetDeplace; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) CalculeObjet(f, uint8_t(i));
}

void Temporisation(uint8_t n) {
  using Horloge = std::chrono::steady_clock;
  // 10 * n milliseconds are the n hundredths asked for, plus one second: n = 20 gives up after 1.2
  // s.
  const auto limite = Horloge::now() + std::chrono::milliseconds(10 * n + 1000);
  auto lit = [](int& heure) {
    const double s = kvp::SecondesDuJour();
    // 3725.5 s gives 372550 hundredths: hour 1, and 12550 within that hour.
    const long centiemes = long(std::floor(s * 100));
    heure = int(centiemes / 360000);
    return centiemes % 360000;  // within the hour
  };
  int heure0 = 0, heure = 0;
  const long t0 = lit(heure0);
  for (;;) {
    const long t = lit(heure);
    // Once the hour has changed, a full hour is added to the new reading. From 359990 with n = 20,
    // a reading of 11 counts as 360011, which exceeds 360010, and the wait ends.
    if (heure == heure0 ? t > t0 + n : t + 360000 > t0 + n) return;
    if (Horloge::now() > limite) return;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

void AnimeFigure(Figure& f, Parametres& p, Resultat* r) {
  ListeLibres l;
  // Must come before DemarreAgitation: it may copy the first entry's settings to the other entries
  // of p, and DemarreAgitation records the window settings it finds there.
  ListeAOperer(f, p, l);
  static TableDeplacements t;
  t.Nombre = 0;
  EnsembleObjets aBouger = EnsembleObjets::VideE();
  if (p.Agitation == 0) {
    PositionsCibles sans;
    // A local copy, because PrepareDeplacements takes the delay by reference and may replace it;
    // the loop below waits on p.Delai.
    uint8_t delai = p.Delai;
    PrepareDeplacements(f, &l, DepuisOctets(p.Vitesse), t, sans, delai);
    aBouger = t.Objets();
  }
  EtatAgitation etat;
  DemarreAgitation(l.Nombre, p, etat);
  if (l.Nombre > 0 && r) GardePosition(f, l, *r);
  const bool visible = p.Visible == 1;
  int compteur = 0;
  do {
    if (p.Agitation == 1) {
      EnsembleObjets bouges = EnsembleObjets::VideE();
      PrepareUneAgitation(f, l, p, etat, bouges);
      RedessineEtape(f, bouges, visible);
      ++compteur;
    } else if (!aBouger.EstVide()) {
      ++compteur;
      PlaceObjetsLibresAuHasard(f, t);
      // RedessineEtape may extend the set it receives with dependants, so it gets a copy and
      // aBouger keeps the moved objects for the next step.
      EnsembleObjets e = aBouger;
      RedessineEtape(f, e, visible);
    } else {
      // Nothing to place: the counter jumps to its end, so the loop stops after this pass.
      compteur = p.NombrePas;
    }
    if (p.Delai != 0) Temporisation(p.Delai);
  } while (compteur < p.NombrePas);
  RefaitDessins(f, visible);
}

bool AnimeJusquAuxPositionsFinales(Figure& f, Parametres& p, Resultat* r) {
  // The cap is written back to p, since the loop below and the prepared positions must agree on
  // the number of steps.
  if (p.NombrePas > MaxPositionsIntermediaires) p.NombrePas = MaxPositionsIntermediaires;
  if (r) r->Reponse = 1;
  auto refuse = [&](const char* texte) {
    BoiteMessage(texte, TitreAnimation);
    if (r) r->Reponse = 0;
    return false;
  };
  ListeLibres l;
  ListeLibresNommes(f, VueChaineK(p.NomsLibres), l);
  static PositionsCibles c;
  uint8_t m = 0;
  ListePositionsFinales(VueChaineK(p.PositionsFinales), c.Cibles, m);
  // An empty item in either list yields the TousLesLibres marker instead of a count. The first
  // test catches it for the names; for the positions it makes the counts differ.
  if (l.Nombre == TousLesLibres || l.Nombre != m) return refuse(TexteNombrePositions);
  if (p.NombrePas == 0) return refuse(TexteNombrePas);
  // The target table is static and PrepareDeplacements clears Actif to refuse, so it has to be set
  // again on each call.
  c.Actif = 1;
  c.NombreEtapes = p.NombrePas;
  std::memcpy(c.Sens, p.SensDirect, sizeof c.Sens);
  // Saved before the targets are resolved: a refusal for an incompatible target still leaves the
  // starting position in r, though no step has run.
  if (l.Nombre > 0 && r) GardePosition(f, l, *r);
  static TableDeplacements t;
  // p.Delai goes in by reference and may come back computed from the speed; the waits below use
  // that result.
  PrepareDeplacements(f, &l, DepuisOctets(p.Vitesse), t, c, p.Delai);
  if (!c.Actif) return refuse(TextePositionIncompatible);
  const bool visible = p.Visible == 1;
  // Each step redraws what it moved; the steps end once every value has
  // reached its final position.
  EnsembleObjets bougent = t.Objets();
  for (int g = 1; g <= p.NombrePas && !bougent.EstVide(); ++g) {
    // Copied before the advance, which drops the objects arriving at this step; they still have to
    // be redrawn at their final place.
    EnsembleObjets etape = bougent;
    AvanceVersPositionsFinales(f, t, g, bougent);
    RedessineEtape(f, etape, visible);
    if (p.Delai != 0) Temporisation(p.Delai);
  }
  RefaitDessins(f, visible);
  return true;
}

void AtteintPosition(Figure& f, const Parametres& p, Resultat& r) {
  if (r.NombreValeursPosition > MaxValeursPosition) return;
  if (r.PositionStockee == 1 && !ConvertitPositionStockee(f, r)) return;
  // Read after the conversion, which may have taken objects without free parameters out of the
  // set.
  const EnsembleObjets e = EnsembleDe(r);
  if (e.EstVide()) return;
  const int n = r.NombreValeursPosition;
  if (ParametresDe(f, e) != n) return;
  static std::vector<Reel> courantes;
  LitParametresLibres(f, e, courantes, 1);
  Reel gardees[MaxValeursPosition];
  for (int j = 0; j < n; ++j) gardees[j] = DepuisOctets(r.ValeursPosition[j]);
  const bool visible = p.Visible == 1;
  const int etapes = std::min<int>(p.NombrePas, MaxPositionsIntermediaires);
  // A record fresh from NouveauResultat has PremierStockage 1 and therefore jumps straight to the
  // position, as does a hidden or zero-step move.
  if (r.PremierStockage == 1 || !visible || etapes == 0) {
    EcritParametresLibres(f, e, std::span<const Reel>(gardees, size_t(n)), visible, 1);
  } else {
    Reel position[MaxValeursPosition];
    for (int i = 1; i <= etapes; ++i) {
      // The last step takes the kept value itself, so no rounding is left over. From 2 to 10 in 4
      // steps the value goes 4, 6, 8, 10.
      for (int j = 0; j < n; ++j)
        position[j] = i == etapes ? gardees[j]
                                  : courantes[j] + Reel(i) * (gardees[j] - courantes[j]) / Reel(etapes);
      EcritParametresLibres(f, e, std::span<const Reel>(position, size_t(n)), true, 1);
      if (p.Delai != 0) Temporisation(p.Delai);
    }
  }
  // The values read before the move replace those just applied, so a second call brings the figure
  // back.
  for (int j = 0; j < n; ++j) r.ValeursPosition[j] = VersOctets(courantes[j]);
  RefaitDessins(f, visible);
}

}  // namespace kv::verif

namespace {

// The figure of an export, nil when it is not open or a record is missing.
kv::Figure* FigureAnimee(kv::Figure* f, const Parametres* p) {
  return f && p && kv::FigureOuverte(f) ? f : nullptr;
}

}  // namespace

extern "C" {

KV_EXPORT void ANIMFIG(Figure* figure, Parametres* parametres, Resultat** resultat) {
  kv::Figure* f = FigureAnimee(figure, parametres);
  if (!f) return;
  try {
    kv::verif::AnimeFigure(*f, *parametres, resultat ? *resultat : nullptr);
  } catch (...) {
  }
}

KV_EXPORT void ANIMFIGJQFI(Figure* figure, Parametres* parametres, Resultat** resultat) {
  Resultat* r = resultat ? *resultat : nullptr;
  kv::Figure* f = FigureAnimee(figure, parametres);
  if (!f) {
    if (r) r->Reponse = 0;
    return;
  }
  try {
    kv::verif::AnimeJusquAuxPositionsFinales(*f, *parametres, r);
  } catch (...) {
    // Reponse may already be 1 when the exception comes, so it is lowered again.
    if (r) r->Reponse = 0;
  }
}

KV_EXPORT void ATTEINTPOSITION(Figure* figure, Parametres* parametres, Resultat** resultat) {
  kv::Figure* f = FigureAnimee(figure, parametres);
  if (!f || !resultat || !*resultat) return;
  try {
    kv::verif::AtteintPosition(*f, *parametres, **resultat);
  } catch (...) {
  }
}

KV_EXPORT void TEMPORISATION(uint8_t n) { kv::verif::Temporisation(n); }

}  // extern "C"
