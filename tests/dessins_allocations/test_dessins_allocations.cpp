// Rebuilding the drawing records of points, lines, circles, arcs, surfaces
// and curves, and appending trace states, as a drag does, allocates nothing
// once every kind of record has been built and every ring exists (a curve's
// ring allocates each of its 100 blocks the first time it is written). Every
// heap allocation of the process is counted here.
#include <gtest/gtest.h>


#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "display/constructeurs.h"
#include "display/traces.h"
#include "tests/affichage/figure_affichage.h"
#include "tests/commun/compteur_allocations.h"

using kv::test::AllocationsComptees;

namespace kv {
namespace {

TEST(DessinsSansAllocation, ReconstructionEtTraces) {
  test::FigureAffichage e(800, 600);
  e.Construit({"A point libre", "B point libre", "C point libre", "Segment [AB]", "d droite (BC)",
               "Demi-droite [AC)", "C1 cercle de centre A passant par B",
               "Ar demi-cercle d'origine B et d'extrémité C", "R rectangle de diagonale [AB]",
               "K cadre de diagonale [AC]", "Po polygone ABC",
               "Hp demi-plan d'inéquation X+Y<1 dans le repère Vara",
               "G courbe définie par Y=sin(X), X décrivant [-3,3] (1000 points, repère Vara)",
               "M milieu du segment [AB]"});
  e.PlaceAuPixel("A", 300, 300);
  e.PlaceAuPixel("B", 420, 340);
  e.PlaceAuPixel("C", 350, 200);
  AppliqueStyle(41, e.f->Objets[4].Style, 0);
  CreeTableTraces(*e.f);
  for (int i = PremierObjetUtilisateur; i <= e.f->NombreObjets; ++i) {
    CalculeObjet(*e.f, uint8_t(i));
    if (e.f->Objets[i].Genre != Genre::Courbe) e.f->Objets[i].Style |= StyleTrace;
  }
  PREPAREDESSIN(*e.f);
  PREPAREDESSIN(*e.f);  // every ring exists
  const long avant = AllocationsComptees;
  for (int tour = 0; tour < 3; ++tour) {
    PrepareZonesDessin(*e.f);
    for (int i = 4; i <= e.f->NombreObjets; ++i) CalculeDessinObjet(*e.f, i);
  }
  EXPECT_EQ(AllocationsComptees - avant, 0);
  for (int i = PremierObjetUtilisateur; i <= e.f->NombreObjets; ++i)
    if (DessinDe(*e.f, i) && e.f->Objets[i].Genre != Genre::Courbe) {
      EXPECT_NE(e.f->TableTraces->Anneaux[i], nullptr) << i;
    }
}

}  // namespace
}  // namespace kv
