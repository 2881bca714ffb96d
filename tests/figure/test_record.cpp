// The record's small types: fixed strings cut on assignment, object sets.
#include <gtest/gtest.h>

#include "core/figure/figure.h"

namespace kv {
namespace {

TEST(ChaineFixe, CoupeCeQuiDepasse) {
  ChaineFixe<10> court;
  court = "ABCDEFGHIJKLMNOP";
  EXPECT_EQ(court.size(), 10u);
  EXPECT_EQ(court.vue(), "ABCDEFGHIJ");
  court = "";
  EXPECT_TRUE(court.EstVide());

  ChaineFixe<CapaciteChemin> chemin;  // longer than one length byte holds
  const std::string long_(700, 'a');
  chemin = long_;
  EXPECT_EQ(chemin.str(), long_);
  chemin = std::string(CapaciteChemin + 5, 'b');
  EXPECT_EQ(chemin.size(), std::size_t(CapaciteChemin));
}

TEST(EnsembleObjets, BitsEtBornes) {
  EnsembleObjets e{};
  EXPECT_TRUE(e.EstVide());
  for (int k : {0, 7, 8, 255}) e.Ajoute(k);
  EXPECT_EQ(e.octets[0], 0x81);
  EXPECT_EQ(e.octets[1], 0x01);
  EXPECT_EQ(e.octets[31], 0x80);
  EXPECT_FALSE(e.Contient(1));
  EXPECT_FALSE(e.Contient(256));
  e.Ajoute(300);  // out of range: ignored
  e.Retire(0);
  EXPECT_FALSE(e.Contient(0));
  EnsembleObjets f{};
  f.Ajoute(8);
  EXPECT_TRUE(e.Rencontre(f));
  EXPECT_TRUE(EnsembleObjets::Plein().Contient(200));
}

}  // namespace
}  // namespace kv
