// A figure built from sentences, with or without a recording window.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/figure/acces.h"
#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "language/execution.h"
#include "platform/fenetres.h"
#include "tests/langage/outils_test.h"

namespace kv::test {

// Wraps a figure for the tests: it creates one, attached to a 400 by 300 recording window unless
// told otherwise, feeds it sentences, and reads objects back by name. The other accessors go
// through Objet, so they need a name that exists: an unknown one gives index 0.
struct FigureEssai {
  kvp::EnregistreurBoites boites;
  std::unique_ptr<kvp::FenetreEnregistreuse> fenetre;
  Figure* f = nullptr;

  explicit FigureEssai(bool avecFenetre = true) {
    if (avecFenetre) {
      fenetre = std::make_unique<kvp::FenetreEnregistreuse>();
      kvp::FixeTailleClient(fenetre->Poignee(), 400, 300);
    }
    std::string nom;
    f = CreeFigure(fenetre ? fenetre->Poignee() : 0, nom);
  }
  // Runs before the members are destroyed, so the window still exists while the figure is taken
  // down.
  ~FigureEssai() { DetruitFigure(f); }

  void Lignes(std::initializer_list<const char*> l) {
    // A failed ASSERT leaves this method but not the calling test, which goes on with the
    // sentences executed so far.
    for (const char* x : l)
      ASSERT_EQ(ExecuteLigne(*f, W(x), false, 1), 0)
          << x << (boites.Boites().empty() ? "" : " " + boites.Boites()[0].texte);
  }
  int Objet(const char* nom) const {
    // Searches from the newest object down, so if two share a name the later one is found.
    for (int i = f->NombreObjets; i >= 1; --i)
      if (NomObjet(*f, i) == W(nom)) return i;
    return 0;
  }
  DescripteurObjet& D(const char* nom) { return f->Objets[Objet(nom)]; }
  double V(const char* nom, int k) const { return LitValeur(*f, Objet(nom), k).d(); }
  bool Montre(const char* nom) { return EstDessine(D(nom).Style); }
  void Cache(const char* nom) { AppliqueStyle(40, D(nom).Style, D(nom).StyleCourbe); }
};

}  // namespace kv::test
