// The entry-dialog record's ownership: the engine attaches, frees and, with
// the figure, destroys it; outside programs reach it through the export.
#include <gtest/gtest.h>

#include "core/figure/dialogue_saisie.h"
#include "kvexport.h"
#include "tests/commandes/figure_essai.h"

extern "C" uint8_t kvt_ecrit_ligne_c(Figure* figure, uint8_t ligne, const char* texte);

namespace kv::test {
namespace {

TEST(Enregistrement, AttacheLibereEtDetruitAvecLaFigure) {
  FigureEssai e(false);
  EXPECT_EQ(DIALOGUEFIGUREKV(e.f), nullptr);
  EXPECT_EQ(kvt_ecrit_ligne_c(e.f, 1, "AB"), 0);
  ::DialogueSaisie& d = NouveauDialogueSaisie(*e.f);
  FixeTextesPrototype(d, "Titre", "");
  EXPECT_STREQ(d.TitrePrototype, "Titre");
  EXPECT_EQ(d.TexteAidePrototype, nullptr);
  EXPECT_EQ(DIALOGUEFIGUREKV(e.f), &d);
  EXPECT_EQ(kvt_ecrit_ligne_c(e.f, 2, "AB"), 1);
  EXPECT_EQ(d.Lignes[2].Valeur[0], 2);
  EXPECT_EQ(d.Lignes[2].Valeur[2], 'B');
  EXPECT_EQ(d.LigneCourante, 2);
  LIBEREDIALOGUEFIGURE(e.f);
  EXPECT_EQ(DIALOGUEFIGUREKV(e.f), nullptr);
  LIBEREDIALOGUEFIGURE(e.f);
  // A record still attached goes with the figure (the sanitizers see a leak).
  FixeTextesPrototype(NouveauDialogueSaisie(*e.f), "T", "Aide");
}

TEST(Enregistrement, FigureFermeeSansEnregistrement) {
  Figure* f = nullptr;
  {
    FigureEssai e(false);
    NouveauDialogueSaisie(*e.f);
    f = e.f;
  }
  EXPECT_EQ(DIALOGUEFIGUREKV(f), nullptr);
  LIBEREDIALOGUEFIGURE(f);
  EXPECT_EQ(DIALOGUEFIGUREKV(nullptr), nullptr);
}

}  // namespace
}  // namespace kv::test
