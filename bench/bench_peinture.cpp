// Painting the 250-object figure at 800 x 600: into an image context, through
// the off-screen bitmap onto a window, and a full redraw.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/figure_250.h"
#include "core/calcul/recalcul.h"
#include "display/repeint.h"
#include "display/services_affichage.h"
#include "display/traces.h"
#include "platform/contexte.h"
#include "platform/fenetres.h"

namespace {

using kv::bench::Figure800x600;

// The figure bound to a window of its size.
struct FigureAvecFenetre : Figure800x600 {
  kvp::FenetreEnregistreuse fenetre;
  FigureAvecFenetre() {
    kvp::FixeTailleClient(fenetre.Poignee(), 800, 600);
    f->HandleFenetre = fenetre.Poignee();
  }
  ~FigureAvecFenetre() { f->HandleFenetre = 0; }
};

void BM_RepeintFigure(benchmark::State& etat) {
  Figure800x600 e;
  kvp::ContexteImage image(800, 600);
  for (auto _ : etat) REPEINTFIGUREKV(e.f, image.Poignee());
}
BENCHMARK(BM_RepeintFigure)->Unit(benchmark::kMicrosecond);

void BM_DessineViaBitmap(benchmark::State& etat) {
  FigureAvecFenetre e;
  for (auto _ : etat) kv::DessineViaBitmapAffichage(*e.f);
}
BENCHMARK(BM_DessineViaBitmap)->Unit(benchmark::kMicrosecond);

void BM_RedessineBrutalFenetre(benchmark::State& etat) {
  FigureAvecFenetre e;
  for (auto _ : etat) REDESSINEBRUTAL(e.f);
}
BENCHMARK(BM_RedessineBrutalFenetre)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One drag step: a free point moved, its dependants recomputed, their
// records rebuilt, the figure painted through the bitmap.
void PasDeGlisser(benchmark::State& etat, bool trace) {
  FigureAvecFenetre e;
  const int p = kv::ChercheObjetParNom(*e.f, "P8");
  kv::EnsembleObjets s = kv::EnsembleObjets::VideE();
  s.Ajoute(p);
  kv::EnsembleObjets dependants = s;
  kv::EnsembleARecalculer(*e.f, dependants);
  int n = 0;
  for (int i = 9; i <= e.f->NombreObjets; ++i) n += dependants.Contient(i);
  if (trace) {
    // Four traced points with full rings and thick marks.
    e.f->SelectionTraces.Vide();
    for (const char* nom : {"P8", "P9", "P10", "P11"}) {
      const int i = kv::ChercheObjetParNom(*e.f, nom);
      e.f->Objets[i].Style = uint16_t((e.f->Objets[i].Style & ~(3u << 9)) | (3u << 9));
      e.f->SelectionTraces.Ajoute(i);
    }
    kv::EntreModeTrace(*e.f);
    for (const char* nom : {"P8", "P9", "P10", "P11"}) {
      const int i = kv::ChercheObjetParNom(*e.f, nom);
      for (int k = 0; k < kv::CapaciteAnneauPoint; ++k) kv::CalculeDessinObjet(*e.f, i);
    }
  }
  kv::Reel& x = e.f->Valeurs[e.f->Objets[p].PremiereValeur];
  const kv::Reel x0 = x;
  int k = 0;
  for (auto _ : etat) {
    x = x0 + kv::Reel(k++ % 50) / kv::Reel(100);
    kv::RecalculeEtRedessineEnsemble(*e.f, s);
  }
  etat.counters["dependants"] = n;
  if (trace) kv::QuitteModeTrace(*e.f);
}
void BM_PasDeGlisser(benchmark::State& etat) { PasDeGlisser(etat, false); }
void BM_PasDeGlisserEnModeTrace(benchmark::State& etat) { PasDeGlisser(etat, true); }
BENCHMARK(BM_PasDeGlisser)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasDeGlisserEnModeTrace)->Unit(benchmark::kMicrosecond);

// A full curve ring: 100 copies of the 1000 joined points, painted.
void BM_AnneauCourbePlein(benchmark::State& etat) {
  Figure800x600 e;
  const int k = kv::ChercheObjetParNom(*e.f, "K");
  e.f->SelectionTraces.Vide();
  e.f->SelectionTraces.Ajoute(k);
  kv::EntreModeTrace(*e.f);
  for (int j = 0; j < kv::CapaciteAnneauCourbe; ++j) kv::CalculeDessinObjet(*e.f, k);
  // Only the ring: every record but the curve's is left out of the paint.
  for (int i = 4; i <= e.f->NombreObjets; ++i)
    if (i != k) kv::OteDessin(*e.f, i);
  e.f->HauteurAffichages = 0;
  kvp::ContexteImage image(800, 600);
  for (auto _ : etat) REPEINTFIGUREKV(e.f, image.Poignee());
  kv::QuitteModeTrace(*e.f);
}
BENCHMARK(BM_AnneauCourbePlein)->Unit(benchmark::kMicrosecond);

}  // namespace
