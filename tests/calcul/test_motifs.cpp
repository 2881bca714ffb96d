// The reasons of the string table, byte for byte where they hold a line feed
// or accented letters.
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "tests/calcul/essai.h"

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

// A parameter evaluated by formula clears the flag only: a failure that
// names no reason afterwards leaves the reason word as it was.
TEST(Motifs, ParametreCalculeNEffacePasLeMotif) {
  Constructeur c;
  const uint8_t a = c.Ajoute({Code::ReelFormule, {}, {2}});
  c.Nomme(a, "a");
  const uint8_t o = c.Point(0, 0);
  const uint8_t affichage = c.Ajoute({Code::AffichageEquation, {4, o, o}, {0, 0, 2}});
  ASSERT_TRUE(c.Formule(affichage, 1, "a+1"));
  c.f().Objets[affichage].MotifNonValidite = 438;
  c.Calcule(affichage);
  EXPECT_FALSE(c.Valide(affichage));
  EXPECT_PROCHE(c.S(affichage, 3), 3);  // the parameter was evaluated
  EXPECT_EQ(c.Motif(affichage), 438);
}

}  // namespace
}  // namespace kv::essai
