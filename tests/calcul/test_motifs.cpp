// The reasons of the string table, byte for byte where they hold a line feed
// or accented letters.
#include "chaines.h"
#include "essai.h"

namespace kv::essai {
namespace {

TEST(Motifs, TousPresentsDansLaTable) {
  for (unsigned n = 416; n <= 459; ++n) EXPECT_TRUE(ChaineExiste(n)) << n;
  for (unsigned n : {541u, 588u, 589u}) EXPECT_TRUE(ChaineExiste(n)) << n;
  EXPECT_EQ(ChaineRessource(428),
            "les coefficients de X et Y ne doivent pas\n\xEAtretous les deux nuls");
  EXPECT_EQ(ChaineRessource(459),
            "les valeurs des bornes placent le graphe\nen dehors de la fen\xEAtre de la figure.");
  EXPECT_EQ(ChaineRessource(541), "D\xE9" "coupage incorrect");
  EXPECT_EQ(ChaineRessource(588), "L'objet #1 n'est pas libre.");
}

}  // namespace
}  // namespace kv::essai
