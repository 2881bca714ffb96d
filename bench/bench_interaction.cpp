// The figure window's input on the 250-object figure at 800 x 600: a drag
// step through the message handler (without window, and painted through the
// off-screen bitmap), the hit test far from every object and on a free
// point, a character bound to nothing and an arrow on the piloted point.
#include <benchmark/benchmark.h>

#include "bench/figure_250.h"
#include "core/calcul/recalcul.h"
#include "display/objet_clique.h"
#include "display/pilotage.h"
#include "display/souris.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"

namespace {

using kv::bench::Figure800x600;

intptr_t Souris(int x, int y) { return intptr_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); }

struct Figure : Figure800x600 {
  kvp::FenetreEnregistreuse fenetre;
  // With a window of its size when 'avecFenetre'.
  explicit Figure(bool avecFenetre) {
    if (!avecFenetre) return;
    kvp::FixeTailleClient(fenetre.Poignee(), 800, 600);
    f->HandleFenetre = fenetre.Poignee();
  }
  ~Figure() { f->HandleFenetre = 0; }
  bool Message(uint32_t numero, uintptr_t w = 0, intptr_t l = 0) {
    MessageKV m{f->HandleFenetre, numero, w, l, 0};
    return TRAITEMESSAGEKV(f, &m);
  }
  int P8() const { return kv::ChercheObjetParNom(*f, "P8"); }
  // Free point p moved, if need be, where no other free point hides it from a click.
  void Seul(int p) {
    kv::EnsembleObjets s = kv::EnsembleObjets::VideE();
    s.Ajoute(p);
    for (int k = 0; k < 400 && kv::PointSaisissable(*f, X(p), Y(p)) != p; ++k) {
      f->Valeurs[f->Objets[p].PremiereValeur] = kv::MondeX(*f, kv::Reel(100 + 37 * k % 600));
      f->Valeurs[f->Objets[p].PremiereValeur + 1] = kv::MondeY(*f, kv::Reel(150 + 53 * k % 400));
      kv::RecalculeEtRedessineEnsemble(*f, s);
    }
  }
  int X(int i) const { return kv::EcranX(*f, kv::LitValeur1(*f, i)); }
  int Y(int i) const { return kv::EcranY(*f, kv::LitValeur2(*f, i)); }
  int Dependants(int p) const {
    kv::EnsembleObjets s = kv::EnsembleObjets::VideE();
    s.Ajoute(p);
    kv::EnsembleARecalculer(*f, s);
    int n = 0;
    for (int i = 9; i <= f->NombreObjets; ++i) n += s.Contient(i);
    return n;
  }
};

// One WM_MOUSEMOVE of a drag of P8 (about 40 dependants).
void PasDeGlisser(benchmark::State& etat, bool avecFenetre) {
  Figure e(avecFenetre);
  const int p = e.P8();
  e.Seul(p);
  const int x = e.X(p), y = e.Y(p);
  e.Message(kvp::WM_LBUTTONDOWN, 0, Souris(x, y));
  if (e.f->ObjetPilote != p) etat.SkipWithError("P8 not grabbed");
  int k = 0;
  for (auto _ : etat) e.Message(kvp::WM_MOUSEMOVE, 0, Souris(x + 10 + 5 * (k++ % 8), y));
  e.Message(kvp::WM_LBUTTONUP, 0, Souris(x, y));
  etat.counters["dependants"] = e.Dependants(p);
}
void BM_PasDeGlisserMessage(benchmark::State& etat) { PasDeGlisser(etat, false); }
void BM_PasDeGlisserMessagePeint(benchmark::State& etat) { PasDeGlisser(etat, true); }
BENCHMARK(BM_PasDeGlisserMessage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasDeGlisserMessagePeint)->Unit(benchmark::kMicrosecond);

void BM_ObjetCliqueLoin(benchmark::State& etat) {
  Figure e(false);
  // A pixel below the display band whose hit test finds no outline.
  MessageKV m{0, kvp::WM_LBUTTONDOWN, 0, 0, 0};
  uint8_t objet = 0;
  for (int y = 590; y > e.f->HauteurAffichages && m.LParam == 0; y -= 7)
    for (int x = 5; x < 800; x += 7) {
      const int n = kv::ObjetLePlusProche(*e.f, x, y);
      if (n == 0 || e.f->Objets[n].Genre == kv::Genre::DemiPlan) {
        m.LParam = Souris(x, y);
        break;
      }
    }
  if (m.LParam == 0) etat.SkipWithError("no pixel far from every object");
  for (auto _ : etat) benchmark::DoNotOptimize(OBJETCLIQUE(e.f, &m, &objet));
}
BENCHMARK(BM_ObjetCliqueLoin)->Unit(benchmark::kMicrosecond);

void BM_ObjetCliquePointLibre(benchmark::State& etat) {
  Figure e(false);
  const int p = e.P8();
  e.Seul(p);
  const MessageKV m{0, kvp::WM_LBUTTONDOWN, 0, Souris(e.X(p), e.Y(p)), 0};
  uint8_t objet = 0;
  for (auto _ : etat) benchmark::DoNotOptimize(OBJETCLIQUE(e.f, &m, &objet));
  if (objet != p) etat.SkipWithError("P8 not found");
}
BENCHMARK(BM_ObjetCliquePointLibre)->Unit(benchmark::kMicrosecond);

void BM_CaractereSansCommande(benchmark::State& etat) {
  Figure e(false);
  for (auto _ : etat) benchmark::DoNotOptimize(e.Message(kvp::WM_CHAR, 'Z'));
}
BENCHMARK(BM_CaractereSansCommande);

// Up and down in turn on the piloted P8, without window (no paint).
void BM_FlecheSurLePointPilote(benchmark::State& etat) {
  Figure e(false);
  kv::ChoisitObjetPilote(*e.f, e.P8());
  int k = 0;
  for (auto _ : etat) e.Message(kvp::WM_KEYDOWN, k++ % 2 ? kvp::VK_UP : kvp::VK_DOWN);
}
BENCHMARK(BM_FlecheSurLePointPilote)->Unit(benchmark::kMicrosecond);

}  // namespace
