/*
 * Checks how an error number and two global names become the text of a message box. The fixture's
 * recorder captures the boxes, so the tests can read their title, text and style. The names and
 * the display flag are globals that outlive a test, hence the reset in TearDown.
 */
#include <gtest/gtest.h>

#include "platform/boites.h"
#include "core/erreurs.h"

using namespace kv;

namespace {

class BoiteErreur : public ::testing::Test {
 protected:
  void TearDown() override {
    NomErreur1.clear();
    NomErreur2.clear();
    AffichageErreurs = 1;
  }
  kvp::EnregistreurBoites boites_;
};

TEST_F(BoiteErreur, NomsRemplacesEtTitreErreur) {
  NomErreur1 = "A1";
  NomErreur2 = "B2";
  AfficheErreur(0, 520);
  ASSERT_EQ(boites_.Boites().size(), 1u);
  const kvp::BoiteEnregistree& b = boites_.Boites()[0];
  EXPECT_EQ(b.titre, "ERREUR");
  EXPECT_EQ(b.texte, "Les objets A1 et B2 ne peuvent chacun\n\xEAtre d\xE9" "fini \xE0 partir de l'autre.");
  EXPECT_EQ(b.style, kvp::MB_OK | kvp::MB_TASKMODAL);
}

TEST_F(BoiteErreur, NomsInseresNonRelusEtCoupesA80) {
  // A name holding "#2" is not searched again.
  NomErreur1 = "#2";
  NomErreur2 = std::string(100, 'n');
  const std::string t = TexteErreur(520);
  EXPECT_EQ(t.substr(0, 14), "Les objets #2 ");
  // The fixed words on both sides prove that exactly 80 of the 100 letters remain.
  EXPECT_NE(t.find(" et " + std::string(80, 'n') + " ne"), std::string::npos);
}

TEST_F(BoiteErreur, AffichageErreursSauteUneSeuleBoite) {
  AffichageErreurs = 0;
  AfficheErreur(0, 520);
  EXPECT_TRUE(boites_.Boites().empty());
  EXPECT_EQ(AffichageErreurs, 1);
  AfficheErreur(0, 520);
  EXPECT_EQ(boites_.Boites().size(), 1u);
}

TEST_F(BoiteErreur, NumeroSansTexte) {
  AfficheErreur(0, 9999);
  // An unknown number still opens a box, with an empty text.
  ASSERT_EQ(boites_.Boites().size(), 1u);
  EXPECT_EQ(boites_.Boites()[0].texte, "");
}

}  // namespace
