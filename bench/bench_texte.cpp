// The figure-text editor's text model: moving over every part of a full text.
#include <benchmark/benchmark.h>

#include <string>

#include "program/editeur/texte_en_parties.h"

namespace {

using namespace kv::editeur;

// Holds the displayed part of the text in memory, so the text model is timed without any widget.
// TexteEnParties reads and writes its current part through this object, while the benchmark moves
// to the last part and back, gathering the complete text after each move. The final gathering must
// equal the text loaded.
class PartieChaine : public PartieAffichee {
 public:
  std::string texte;
  Selection selection;
  bool modifie = false;
  std::string Texte() const override { return texte; }
  void FixeTexte(std::string_view t) override { texte = t; selection = {}; }
  bool Modifie() const override { return modifie; }
  void FixeModifie(bool m) override { modifie = m; }
  Selection LitSelection() const override { return selection; }
  void FixeSelection(Selection s) override { selection = s; }
  void RemplaceSelection(std::string_view t) override {
    // The selection is a pair of byte offsets with debut <= fin, and it is not moved after the
    // replacement.
    texte.replace(selection.debut, selection.fin - selection.debut, t);
  }
  int NombreLignes() const override { return 0; }
};

// 60000 bytes in 1200 lines; every part forward, then every part back, gathering after each move.
void BM_PartiesAllerRetour(benchmark::State& state) {
  std::string t;
  for (int k = 0; k < 1200; ++k) {
    std::string l = "Point A" + std::to_string(k) + " libre";
    // 1199 lines of 48 bytes plus a 2-byte line end make 59950; the last line, 50 bytes without
    // line end, brings the total to 60000.
    l.resize(k == 1199 ? 50 : 48, '.');
    t += l;
    if (k < 1199) t += "\r\n";
  }
  PartieChaine partie;
  TexteEnParties modele(partie);
  modele.Charge(t);
  std::string complet;
  for (auto _ : state) {
    modele.PremierePartie();
    while (modele.TexteApres()) {
      modele.PartieSuivante();
      modele.TexteComplet(complet);
    }
    while (modele.TexteAvant()) {
      modele.PartiePrecedente();
      modele.TexteComplet(complet);
    }
    benchmark::DoNotOptimize(complet.data());
  }
  if (complet != t) state.SkipWithError("text changed");
}
BENCHMARK(BM_PartiesAllerRetour)->Unit(benchmark::kMicrosecond);

}  // namespace
