#include <gtest/gtest.h>

#include "platform/menus.h"
#include "common/utilitaires.h"

using namespace kv;

namespace {

// Bar: "&Fichier" { "&Ouvrir" 13, separator, "&Fermer\tCtrl+F4" 14 },
//      "&Aide" { "&Index" 100, "Sous-&menu" { "Introuvable" 19 } }.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    barre_ = kvp::CreeMenu();
    fichier_ = kvp::CreeMenu();
    kvp::AjouteOption(fichier_, "&Ouvrir", 13);
    kvp::AjouteSeparateur(fichier_);
    kvp::AjouteOption(fichier_, "&Fermer\tCtrl+F4", 14);
    profond_ = kvp::CreeMenu();
    kvp::AjouteOption(profond_, "Introuvable", 19);
    aide_ = kvp::CreeMenu();
    kvp::AjouteOption(aide_, "&Index", 100);
    kvp::AjouteSousMenu(aide_, "Sous-&menu", profond_);
    kvp::AjouteSousMenu(barre_, "&Fichier", fichier_);
    kvp::AjouteSousMenu(barre_, "&Aide", aide_);
  }
  void TearDown() override { kvp::DetruitMenu(barre_); }
  kvp::Menu barre_, fichier_, aide_, profond_;
};

TEST_F(Menus, ModeleGardeTextesCommandesEtSousMenus) {
  EXPECT_EQ(kvp::NombreOptions(barre_), 2);
  EXPECT_EQ(kvp::TexteOption(fichier_, 2), "&Fermer\tCtrl+F4");
  EXPECT_EQ(kvp::CommandeOption(fichier_, 2), 14);
  EXPECT_EQ(kvp::CommandeOption(barre_, 0), kvp::CommandeSousMenu);
  EXPECT_EQ(kvp::SousMenu(barre_, 1), aide_);
  EXPECT_EQ(kvp::SousMenu(fichier_, 0), 0u);
  EXPECT_TRUE(kvp::EstSeparateur(fichier_, 1));
  EXPECT_EQ(kvp::TexteOption(fichier_, 5), "");
  EXPECT_EQ(kvp::NombreOptions(0), -1);
}

TEST_F(Menus, InsertionSuppressionModification) {
  kvp::AjouteOption(fichier_, "&Nouveau", 12, 0);
  EXPECT_EQ(kvp::TexteOption(fichier_, 0), "&Nouveau");
  EXPECT_EQ(kvp::TexteOption(fichier_, 1), "&Ouvrir");
  kvp::GriseOption(fichier_, 1, true);
  ASSERT_TRUE(kvp::ModifieOption(fichier_, 1, "&Charger", 24));
  EXPECT_TRUE(kvp::EstGrisee(fichier_, 1));  // states are kept
  EXPECT_EQ(kvp::CommandeOption(fichier_, 1), 24);
  ASSERT_TRUE(kvp::SupprimeOption(fichier_, 0));
  EXPECT_EQ(kvp::TexteOption(fichier_, 0), "&Charger");
  EXPECT_FALSE(kvp::SupprimeOption(fichier_, 9));
  // Removing an item with a sub-menu destroys the sub-menu.
  ASSERT_TRUE(kvp::SupprimeOption(barre_, 1));
  EXPECT_FALSE(kvp::MenuExiste(aide_));
  EXPECT_FALSE(kvp::MenuExiste(profond_));
  // Destroying a sub-menu takes its item out of the parent.
  kvp::DetruitMenu(fichier_);
  EXPECT_EQ(kvp::NombreOptions(barre_), 0);
}

TEST_F(Menus, SousMenuRattacheUneSeuleFoisEtSansBoucle) {
  EXPECT_FALSE(kvp::AjouteSousMenu(barre_, "Encore", fichier_));
  EXPECT_FALSE(kvp::AjouteSousMenu(profond_, "Boucle", barre_));
  EXPECT_FALSE(kvp::AjouteSousMenu(barre_, "Soi", barre_));
}

TEST_F(Menus, RechercheParTexteEntier) {
  EXPECT_EQ(PositionMenuParTexte(fichier_, "&Fermer\tCtrl+F4"), 2);
  // The whole text must match: ampersand and tab part included.
  EXPECT_EQ(PositionMenuParTexte(fichier_, "Ouvrir"), -1);
  EXPECT_EQ(PositionMenuParTexte(fichier_, "O&uvrir"), -1);
  EXPECT_EQ(PositionMenuParTexte(fichier_, "&Fermer"), -1);
  EXPECT_EQ(PositionMenuParTexte(fichier_, ""), -1);  // separators have no text
  EXPECT_EQ(SousMenuDuTexte(barre_, "&Ouvrir"), fichier_);
  EXPECT_EQ(SousMenuDuTexte(barre_, "Introuvable"), profond_);
  EXPECT_EQ(SousMenuDuTexte(barre_, "&Aide"), barre_);
  EXPECT_EQ(SousMenuDuTexte(barre_, "Rien"), 0u);
}

TEST_F(Menus, GriseCocheParNumeroDeChaine) {
  GriseOption(barre_, 14);
  CocheOption(barre_, 19);
  EXPECT_TRUE(kvp::EstGrisee(fichier_, 2));
  EXPECT_TRUE(kvp::EstCochee(profond_, 0));
  DecocheOption(barre_, 19);
  EXPECT_FALSE(kvp::EstCochee(profond_, 0));
  // An entry that no item carries changes nothing.
  GriseOption(barre_, 11);
  GriseOption(barre_, 9999);
  EXPECT_FALSE(kvp::EstGrisee(fichier_, 0));
}

}  // namespace

// A frame's bar showing the popups of a figure's menu: shared, never
// destroyed through the bar, gone from the bar when the figure's menu goes.
TEST_F(Menus, SousMenusEmpruntes) {
  const kvp::Menu cadre = kvp::CreeMenu();
  kvp::AjouteOption(cadre, "&Quitter", 24340);
  ASSERT_TRUE(kvp::AjouteSousMenuEmprunte(cadre, "&Fichier", fichier_, 0));
  ASSERT_TRUE(kvp::AjouteSousMenuEmprunte(cadre, "&Aide", aide_, 1));
  EXPECT_TRUE(kvp::EstEmprunte(cadre, 0));
  EXPECT_FALSE(kvp::EstEmprunte(barre_, 0));
  EXPECT_EQ(kvp::SousMenu(cadre, 0), fichier_);
  EXPECT_EQ(kvp::CommandeOption(cadre, 0), kvp::CommandeSousMenu);

  // A check set in the figure's menu shows in the bar.
  kvp::CocheOption(fichier_, 0, true);
  EXPECT_TRUE(kvp::EstCochee(kvp::SousMenu(cadre, 0), 0));

  // Removing the borrowing item, or the whole bar, keeps the sub-menu.
  EXPECT_TRUE(kvp::SupprimeOption(cadre, 0));
  EXPECT_TRUE(kvp::MenuExiste(fichier_));
  EXPECT_EQ(kvp::SousMenu(barre_, 0), fichier_);

  // No cycle through a borrowed item.
  EXPECT_FALSE(kvp::AjouteSousMenuEmprunte(profond_, "boucle", aide_));
  EXPECT_FALSE(kvp::AjouteSousMenuEmprunte(aide_, "soi", aide_));
  EXPECT_FALSE(kvp::AjouteSousMenu(aide_, "cadre", cadre));  // cadre borrows aide_
  EXPECT_FALSE(kvp::AjouteSousMenuEmprunte(cadre, "x", 0));

  // Destroying the figure's menu removes the borrowing items too.
  kvp::DetruitMenu(barre_);
  EXPECT_FALSE(kvp::MenuExiste(aide_));
  EXPECT_EQ(kvp::NombreOptions(cadre), 1);
  EXPECT_EQ(kvp::TexteOption(cadre, 0), "&Quitter");
  barre_ = kvp::CreeMenu();  // for TearDown

  // Borrowing items in a destroyed bar leave the sub-menu alone.
  const kvp::Menu partage = kvp::CreeMenu();
  kvp::AjouteOption(partage, "a", 1);
  kvp::AjouteSousMenuEmprunte(cadre, "p", partage);
  kvp::DetruitMenu(cadre);
  EXPECT_TRUE(kvp::MenuExiste(partage));
  kvp::DetruitMenu(partage);
}

TEST_F(Menus, RetraitQuiGardeLeSousMenu) {
  EXPECT_TRUE(kvp::RetireOption(barre_, 1));
  EXPECT_EQ(kvp::NombreOptions(barre_), 1);
  EXPECT_TRUE(kvp::MenuExiste(aide_));
  EXPECT_TRUE(kvp::MenuExiste(profond_));
  // No longer hung from an item: it can be attached again.
  EXPECT_TRUE(kvp::AjouteSousMenu(barre_, "&Aide", aide_));
  EXPECT_FALSE(kvp::RetireOption(barre_, 5));
  EXPECT_FALSE(kvp::RetireOption(0, 0));
}
