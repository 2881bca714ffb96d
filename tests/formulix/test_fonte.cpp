// Font and colour state: start-up values, size and type codes, read-back,
// saved copy.
#include <gtest/gtest.h>

#include "formula/fonte.h"
#include "tests/formulix/outils_test.h"

using namespace kvt;
using kvf::Etat;

namespace {

// The state as the library start left it (ctest runs each test in a process
// of its own; in one run of the whole program no earlier test changes it).
TEST(Fonte, EtatAuDemarrage) {
  EXPECT_EQ(LARG(), 8);
  EXPECT_EQ(HAUT(), 15);
  EXPECT_EQ(GETFONTTAILLE(), 0);
  EXPECT_EQ(GETFONTTYPE(), 0);
  EXPECT_EQ(COULEURTEXTE(), 0);
  // This refers to the live state and is no copy, so later font calls would show through it.
  const kvf::PoliceLogique& p = Etat().PoliceCourante;
  EXPECT_EQ(p.Face, "Courier New");
  EXPECT_EQ(p.Hauteur, 16);
  EXPECT_EQ(p.Largeur, 0);
  EXPECT_EQ(p.Graisse, 400);
  EXPECT_EQ(p.PasEtFamille, 1);
  EXPECT_EQ(p.PrecisionSortie, 4);
  EXPECT_EQ(p.Qualite, 2);
  // The saved copy already matches the current font before SAUVEFONT has been called.
  EXPECT_EQ(Etat().PoliceSauvee, p);
  ChaineK v;
  NUMERODEVERSION(v);
  EXPECT_EQ(kvf::DepuisChaine(v), "2.04");
}

// The first two fields are the codes passed in. Those from face to pas are expected in
// PoliceCourante, and the last four come from LARG, HAUT and the two read-back calls. The codes
// read back can differ from those passed: type 9 reads as 0.
struct CasPolice {
  uint8_t taille, type;
  const char* face;
  int hauteur, largeur, graisse, italique, souligne, barre, pas;
  int largeurCase, hauteurCase;
  int tailleLue, typeLu;
};

TEST(Fonte, TaillesEtTypes) {
  // Types 1 to 3 are italic, bold and both, 4 to 6 add underlining to plain, italic and bold, and
  // 7 strikes out. Type 8 changes the face to Symbol without becoming the type read back. With
  // size 2 it also reads back as size 3, although the cell stays 8 by 18.
  const CasPolice cas[] = {
      {0, 0, "Courier New", 16, 0, 400, 0, 0, 0, 1, 8, 15, 0, 0},
      {1, 1, "Courier New", 14, 7, 400, 1, 0, 0, 1, 7, 10, 1, 1},
      {2, 2, "Courier New", 20, 8, 700, 0, 0, 0, 1, 8, 18, 2, 2},
      {3, 3, "Courier New", 20, 14, 700, 1, 0, 0, 1, 14, 18, 3, 3},
      {4, 2, "Arial", 55, 16, 700, 0, 0, 0, 2, 26, 45, 4, 2},
      {0, 4, "Courier New", 16, 0, 400, 0, 1, 0, 1, 8, 15, 0, 4},
      {0, 5, "Courier New", 16, 0, 400, 1, 1, 0, 1, 8, 15, 0, 5},
      {0, 6, "Courier New", 16, 0, 700, 0, 1, 0, 1, 8, 15, 0, 6},
      {0, 7, "Courier New", 16, 0, 400, 0, 0, 1, 1, 8, 15, 0, 7},
      {0, 9, "Courier New", 16, 0, 400, 0, 0, 0, 1, 8, 15, 0, 0},
      {0, 8, "Symbol", 17, 0, 400, 0, 0, 0, 2, 8, 15, 0, 0},
      {2, 8, "Symbol", 20, 12, 400, 0, 0, 0, 2, 8, 18, 3, 0},
      {3, 8, "Symbol", 20, 16, 400, 0, 0, 0, 2, 14, 18, 3, 0},
      {4, 8, "Symbol", 55, 16, 400, 0, 0, 0, 2, 26, 45, 4, 0},
  };
  for (const CasPolice& k : cas) {
    // Type 8 keeps the attributes set before it, so each row starts from the same plain font.
    // Otherwise a result would depend on the row above.
    SETFONTTAILLEETTYPE(0, 0);
    SETFONTTAILLEETTYPE(k.taille, k.type);
    const kvf::PoliceLogique& p = Etat().PoliceCourante;
    // Converting through std::to_string prints the codes as digits. A uint8_t streamed directly
    // would appear as a raw character.
    const std::string quoi = std::to_string(k.taille) + "," + std::to_string(k.type);
    EXPECT_EQ(p.Face, k.face) << quoi;
    EXPECT_EQ(p.Hauteur, k.hauteur) << quoi;
    EXPECT_EQ(p.Largeur, k.largeur) << quoi;
    EXPECT_EQ(p.Graisse, k.graisse) << quoi;
    EXPECT_EQ(p.Italique, k.italique) << quoi;
    EXPECT_EQ(p.Souligne, k.souligne) << quoi;
    EXPECT_EQ(p.Barre, k.barre) << quoi;
    EXPECT_EQ(p.PasEtFamille, k.pas) << quoi;
    EXPECT_EQ(LARG(), k.largeurCase) << quoi;
    EXPECT_EQ(HAUT(), k.hauteurCase) << quoi;
    EXPECT_EQ(GETFONTTAILLE(), k.tailleLue) << quoi;
    EXPECT_EQ(GETFONTTYPE(), k.typeLu) << quoi;
  }
}

// Bold set by type 2 survives the switch to Symbol, and the type still reads 2. The glyphs are 15
// by 9 where Courier New has 14 by 7 at this size, but the cell remains 7 by 10.
TEST(Fonte, SymboleGardeLesAttributs) {
  SETFONTTAILLEETTYPE(0, 2);
  SETFONTTAILLEETTYPE(1, 8);
  const kvf::PoliceLogique& p = Etat().PoliceCourante;
  EXPECT_EQ(p.Face, "Symbol");
  EXPECT_EQ(p.Graisse, 700);
  EXPECT_EQ(p.Hauteur, 15);
  EXPECT_EQ(p.Largeur, 9);
  EXPECT_EQ(LARG(), 7);
  EXPECT_EQ(HAUT(), 10);
  EXPECT_EQ(GETFONTTYPE(), 2);
}

TEST(Fonte, TailleSeuleEtCodesHorsTable) {
  SETFONTTAILLEETTYPE(0, 1);
  // Size 4 switches to Arial and sets PasEtFamille to 2. Going back to size 0 restores the face
  // but not that field.
  SETFONTTAILLE(4);
  SETFONTTAILLE(0);
  EXPECT_EQ(Etat().PoliceCourante.PasEtFamille, 2);  // only a type resets it
  EXPECT_EQ(Etat().PoliceCourante.Face, "Courier New");
  EXPECT_EQ(GETFONTTYPE(), 1);
  SETFONTTYPE(0);
  EXPECT_EQ(Etat().PoliceCourante.PasEtFamille, 1);
  SETFONTTAILLEETTYPE(2, 0);
  SETFONTTAILLE(7);  // not a size: only the face, the rest stays
  EXPECT_EQ(LARG(), 8);
  EXPECT_EQ(HAUT(), 18);
  EXPECT_EQ(GETFONTTAILLE(), 2);
  // The unknown size 9 leaves the height of size 2, and the type passed with it is still applied.
  SETFONTTAILLEETTYPE(9, 2);
  EXPECT_EQ(Etat().PoliceCourante.Hauteur, 20);
  EXPECT_EQ(GETFONTTYPE(), 2);
}

TEST(Fonte, SauvegardeSansLaCouleur) {
  SETFONTTAILLEETTYPE(1, 3);
  SAUVEFONT();
  SETFONTTAILLEETTYPE(4, 7);
  // The colour is changed between saving and restoring, so the 5 read afterwards shows that
  // RECUPEREFONT leaves it alone.
  Etat().IndiceCouleurTexte = 5;
  RECUPEREFONT();
  EXPECT_EQ(GETFONTTAILLE(), 1);
  EXPECT_EQ(GETFONTTYPE(), 3);
  EXPECT_EQ(LARG(), 7);
  EXPECT_EQ(HAUT(), 10);
  EXPECT_EQ(COULEURTEXTE(), 5);
  // The state is shared by the whole process, so the colour is put back for tests that run later.
  Etat().IndiceCouleurTexte = 0;
}

}  // namespace
