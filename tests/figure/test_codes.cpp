// The construction code table.
#include <gtest/gtest.h>

#include <set>

#include "common/chaines.h"
#include "core/figure/codes.h"

namespace kv {
namespace {

// A code with a unit variant has two templates, the one with the unit being one below its own:
// code 9 gives 2018 with and 2019 without. Code 1 has no variant and ignores the flag. Codes
// without a row, such as 0, 108 and 217, give 0.
TEST(Codes, ModelesAvecEtSansUnite) {
  struct Cas {
    int code;
    bool unite;
    int modele;
  };
  for (const Cas& c : {Cas{9, true, 2018}, {9, false, 2019}, {1, true, 2013}, {1, false, 2013},
                       {5, true, 2012}, {90, true, 2144}, {90, false, 2145}, {151, true, 2150},
                       {48, true, 2079}, {108, false, 0}, {0, false, 0}, {217, true, 0}})
    EXPECT_EQ(ModeleDuCode(c.code, c.unite), c.modele) << c.code << " " << c.unite;
}

// The inverse of ModeleDuCode: both variants lead back to one code. Code 31 is also reached from
// two templates far apart, 2248 and 2042, so the variant rule alone does not cover it. Unknown
// templates give 0.
TEST(Codes, CodeDuModele) {
  struct Cas {
    int modele, code;
  };
  for (const Cas& c : {Cas{2018, 9}, {2019, 9}, {2248, 31}, {2042, 31}, {2171, 89}, {2170, 89},
                       {2138, 85}, {2140, 86}, {2137, 87}, {2139, 88}, {2012, 5}, {2013, 1},
                       {2144, 90}, {2145, 90}, {2257, 216}, {2000, 0}, {0, 0}})
    EXPECT_EQ(CodeDuModele(c.modele), c.code) << c.modele;
}

TEST(Codes, Comptes) {
  for (int code : {100, 101, 102, 103, 104, 105, 106, 113, 119}) {
    EXPECT_EQ(NombreValeursCode(code) + NombreAntecedentsCode(code) + NombreParametresCode(code),
              0)
        << code;
    EXPECT_EQ(GenreDuCode(code), Genre::Commande) << code;
  }
  EXPECT_EQ(NombreValeursCode(Code::CommandeZoom), 1);
  EXPECT_EQ(NombreAntecedentsCode(Code::CommandeZoom), 1);
  EXPECT_EQ(NombreParametresCode(Code::CommandeZoom), 1);
  EXPECT_EQ(NombreValeursCode(Code::CommandePilotageClavier), 0);
  EXPECT_EQ(NombreAntecedentsCode(Code::CommandePilotageClavier), 1);
  EXPECT_EQ(NombreParametresCode(Code::CommandePilotageClavier), 0);
  // Both arrays are indexed by code - 208: code 208 has 2 values and genre 1, code 216 has 9
  // values and genre 6.
  const int valeursDonnes[] = {2, 4, 3, 1, 2, 10, 1, 6, 9};
  const int genresDonnes[] = {1, 3, 5, 8, 14, 7, 10, 15, 6};
  for (int k = 0; k < 9; ++k) {
    const int code = 208 + k;
    EXPECT_EQ(NombreValeursCode(code), valeursDonnes[k]) << code;
    EXPECT_EQ(NombreAntecedentsCode(code) + NombreParametresCode(code), 0) << code;
    EXPECT_EQ(GenreDuCode(code), genresDonnes[k]) << code;
  }
  const auto& d = DescriptionCode(Code::Repere);
  EXPECT_EQ(d.Modele, 2126);
  EXPECT_EQ(d.Valeurs, 12);
  EXPECT_EQ(d.Antecedents, 1);
  EXPECT_EQ(d.Parametres, 4);
  EXPECT_EQ(d.Genre, Genre::Repere);
}

TEST(Codes, NomsDesGenres) {
  for (int g : {0, 2, 4, 13, 18, 23, -1}) EXPECT_EQ(NomGenre(g), 0) << g;
  EXPECT_EQ(NomGenre(Genre::Point), 6005);
  EXPECT_EQ(NomGenre(Genre::Droite), 6021);
  EXPECT_EQ(NomGenre(Genre::Suite), 6023);
  // Resource strings are single-byte: \xE8 and \xE9 are the accented letters. The character after
  // each escape is not a hexadecimal digit, which is what ends the escape.
  EXPECT_EQ(ChaineRessource(NomGenre(Genre::Repere)), "rep\xE8re");
  EXPECT_EQ(ChaineRessource(NomGenre(Genre::UniteLongueur)), "unit\xE9 de longueur");
}

// The table itself: codes increasing and in range, the rows that exist are
// exactly the codes that create objects, templates within the table of
// sentences, every genre named or one of the unnamed ones, no code of
// genre 13 or 18, and each unit variant one below a template no other code
// uses as its own.
TEST(Codes, IntegriteDeLaTable) {
  int n = 0;
  const DescriptionConstruction* t = TableConstructions(&n);
  EXPECT_EQ(n, 139);
  std::set<int> modeles;
  // The templates are collected before the main loop because a row must be compared with those
  // after it as well as those before.
  for (int k = 0; k < n; ++k) modeles.insert(t[k].Modele);
  int precedent = 0;
  for (int k = 0; k < n; ++k) {
    const auto& d = t[k];
    SCOPED_TRACE(d.Code);
    EXPECT_GT(d.Code, precedent);
    precedent = d.Code;
    // Of codes 1 to 216, these ranges remove 3 + 26 + 19 + 29 = 77, leaving the 139 rows counted
    // above. A new construction in one of them means changing the range and the count together.
    const bool sansLigne = (d.Code >= 108 && d.Code <= 110) || (d.Code >= 123 && d.Code <= 148) ||
                           (d.Code >= 154 && d.Code <= 172) || (d.Code >= 179 && d.Code <= 207);
    EXPECT_FALSE(sansLigne);
    EXPECT_GE(d.Modele, 2000);
    EXPECT_LE(d.Modele, 2257);
    EXPECT_NE(d.Genre, 13);
    EXPECT_NE(d.Genre, 18);
    EXPECT_TRUE(NomGenre(d.Genre) != 0 || d.Genre == Genre::Segment ||
                d.Genre == Genre::DemiDroite);
    if (d.VarianteUnite) {
      // The template one below serves this code's unit variant; if another row owned it, going
      // back from template to code would be ambiguous.
      EXPECT_EQ(modeles.count(d.Modele - 1), 0u);
    }
    // The lookup must return the table's own row, not a copy or a neighbour.
    EXPECT_EQ(&DescriptionCode(d.Code), &d);
  }
}

// Free parameters lie in the object's run, before its last slot (the
// keyboard step), and only free constructions have them.
TEST(Codes, ParametresLibres) {
  int nombre = 0;
  const DescriptionConstruction* t = TableConstructions(&nombre);
  int libres = 0;
  for (int k = 0; k < nombre; ++k) {
    const int code = t[k].Code;
    const ParametresLibres p = ParametresLibresDuCode(code);
    if (p.Nombre == 0) continue;
    ++libres;
    EXPECT_GE(p.Premier, 1) << code;
    // Slots count from 1, so the last parameter is Premier + Nombre - 1. With 3 values, parameters
    // may fill slots 1 and 2 but not 3.
    EXPECT_LT(p.Premier + p.Nombre - 1, NombreValeursCode(code)) << code;
    EXPECT_TRUE(GenreDuCode(code) == Genre::Point || GenreDuCode(code) == Genre::Nombre) << code;
  }
  // Codes without parameters were skipped, so this counts the free constructions; update it when
  // one is added.
  EXPECT_EQ(libres, 13);
  EXPECT_EQ(ParametresLibresDuCode(Code::Milieu).Nombre, 0);
  // Codes outside the table, below or above, answer with no parameters.
  EXPECT_EQ(ParametresLibresDuCode(-1).Nombre, 0);
  EXPECT_EQ(ParametresLibresDuCode(CodeMax + 1).Nombre, 0);
}

}  // namespace
}  // namespace kv
