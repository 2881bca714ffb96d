// Records of the checking interface: their handle follows the figure, not its
// address, and survives the figure being reset or copied.
#include <gtest/gtest.h>

#include "checking/declarations.h"
#include "core/figure/copie_figure.h"
#include "core/figure/cycle_de_vie.h"
#include "tests/commandes/figure_essai.h"

namespace kv {
namespace {

using test::FigureEssai;

TEST(Poignee, SuitLaFigureEtNeRevientJamais) {
  uint32_t ancienne = 0;
  {
    FigureEssai e(false);
    RechercheObjets* r = nullptr;
    NEWCHERCHE(e.f, &r);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->Fig, 0u);
    EXPECT_EQ(FigureDePoignee(r->Fig), e.f);
    ancienne = r->Fig;
    // A reset of the record (a text executed again) and a copy put back keep it.
    LibereContenuFigure(*e.f);
    PrepareFigure(*e.f);
    {
      CopieFigure copie(*e.f, TablePrototypesCopie::ResteALaFigure);
      e.Lignes({"A point libre"});
      copie.Restaure();
    }
    EXPECT_EQ(e.f->Poignee, ancienne);
    DISPOSECHERCHE(&r);
    EXPECT_EQ(r, nullptr);
  }
  EXPECT_EQ(FigureDePoignee(ancienne), nullptr);
  FigureEssai nouvelle(false);
  EXPECT_GT(nouvelle.f->Poignee, ancienne);
  EXPECT_EQ(FigureDePoignee(0), nullptr);
}

TEST(Poignee, FigureNonOuverteDonneZero) {
  Figure* jamais = reinterpret_cast<Figure*>(uintptr_t(64));
  ATester* t = nullptr;
  NEWATESTER(jamais, &t);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Fig, 0u);
  DISPOSEATESTER(&t);
  DISPOSEATESTER(&t);
  DISPOSEATESTER(nullptr);
  EXPECT_EQ(t, nullptr);
}

TEST(Parametres, AmplitudeLueSansPointeurAligne) {
  Parametres* p = nullptr;
  NEWPARAMETRES(&p);
  ASSERT_NE(p, nullptr);
  EcritAmplitude(*p, 19, -7);
  EXPECT_EQ(LitAmplitude(*p, 19), -7);
  EXPECT_EQ(LitAmplitude(*p, 18), 1);
  DISPOSEPARAMETRES(&p);
}

}  // namespace
}  // namespace kv
