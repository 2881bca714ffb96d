// The objects a TypeArgument allows, row by row on one small figure, and the
// TypeArgument of each style command.
#include <sstream>

#include "core/figure/acces.h"
#include "display/selection.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

// One small figure on which the types can be told apart. Objects 1 to 8 are predefined, and the
// lines below take 9 to 25 in order, from A to Cm. The flags set afterwards each mark an object
// that some types single out or leave out.
struct FigureSelection : FenetreFigure {
  FigureSelection() {
    Lignes({"A point libre", "B point libre", "Segment [AB]", "d droite (AB)", "C cercle de centre A passant par B",
            "P point libre sur le cercle C", "r réel libre de [0,1]", "n entier libre de [0,5]", "a réel libre",
            "F cadre de diagonale [AB]", "Af affichage du scalaire r (2 décimales)", "I milieu du segment [AB]",
            "E droite munie du repère (A,vec(A,B)) graduation 1",
            "H demi-plan d'inéquation X+Y<1 dans le repère Vara", "Demi-droite [BA)", "Q polygone ABI",
            "Cm (touche X) valeur(s) de 0 affectée(s) à r"});
    // B is then the only member of type 73 and is missing from type 19.
    D("B").Attributs |= AttrProtege;
    D("I").Attributs |= AttrAccesInterdit;
    D("P").Attributs |= AttrBloque;
    D("r").Attributs |= AttrPiloteEnBoucle;
    // This flag takes a out of type 96, although that type accepts the protected B.
    D("a").Attributs |= AttrProtegeRappelLimite;
    // C is hidden, so type 16 drops it while type 51 keeps it.
    D("C").Style |= StyleCache;
    D("Q").CadreLimite = uint8_t(Objet("F"));
  }
  // Lists the members of a 32-byte set for failure texts. Number i is bit i % 8 of byte i / 8;
  // numbers past the last object are printed as digits.
  std::string Noms(const uint8_t* octets) const {
    std::string s;
    for (int i = 1; i <= 255; ++i)
      if (octets[i / 8] & (1 << (i % 8))) s += (i <= f->NombreObjets ? NomObjet(*f, i) : std::to_string(i)) + " ";
    return s;
  }
};

// Compares the whole 256-bit set for each type, so an extra member fails as surely as a missing
// one.
TEST(Selection, ChaqueType) {
  FigureSelection e;
  const std::string tous = "o ox oy Vara i j Uoxy time A B AB d C P r n a F Af E H BA Q Cm ";
  const std::string utilisateurs = "A AB d C P r n a F Af E H BA Q Cm ";  // 9..n unprotected, I forbidden
  const struct {
    uint16_t type;
    std::string membres;  // names in number order; "*" for every number but I
  } cas[] = {
      {0, "*"}, {2, "*"}, {200, "*"},
      {1, "o A B P "},
      {3, "C "},
      {4, ""},
      {5, "Vara "},
      {7, "F "},
      {9, "P r n "},
      {10, "o A B AB P "},
      {11, "o A B P BA "},
      {12, "o ox oy A B d P E "},
      {13, "o ox oy A B AB d P E BA "},
      {14, ""},
      {15, "time r n a "},
      {16, "A AB d P F Af E H BA Q "},
      {17, "Vara A B AB d C P F Af I E H BA Q "},
      {18, "A B AB d C P F E BA Q "},
      {19, utilisateurs},
      {20, "A d C P r n a F Af E H Q Cm "},
      {21, "o ox oy A B P E "},
      {22, ""},
      {51, "Vara A AB d C P F Af E H BA Q "},
      {52, "AB d C F E BA Q "},
      {53, "AB d E BA "},
      {54, "A P "},
      {58, "Vara "},
      {65, "C H Q "},
      {69, "A B "},
      {70, "r n a "},
      {71, "A B r n a "},
      {72, "o time A B P r n a "},
      {73, "B "},
      {74, "Vara " + utilisateurs},
      {75, "P "},
      {76, "A r n a "},
      {77, tous},
      {78, "I "},
      {79, ""},
      {85, "i j "},
      {86, "Uoxy "},
      {87, "Vara C "},
      {92, "Vara E "},
      {93, "Q "},
      {94, ""},
      {95, "o i j time A B P r n a "},
      {96, "A B AB d C P r n F Af E H BA Q Cm "},
      {97, "Cm "},
      {98, "r "},
      {99, "n "},
      {100, "A B P r n a "},
      {101, "A B P r n "},
      {102, "Vara A B P r n a "},
      {103, "Vara A AB d C P F E H BA Q "},
  };
  for (const auto& c : cas) {
    // The expected set is built from names. For type 3, C is object 13: byte 13 / 8 = 1, bit 13 %
    // 8 = 5.
    uint8_t attendu[32] = {};
    std::istringstream noms(c.membres == "*" ? tous : c.membres);
    for (std::string nom; noms >> nom;) {
      const int i = e.Objet(nom.c_str());
      // A misspelt name gives 0 and would otherwise set bit 0, which belongs to no object.
      ASSERT_NE(i, 0) << nom;
      attendu[i / 8] |= uint8_t(1 << (i % 8));
    }
    // These types also accept numbers that no object has yet, here 26 to 255.
    if (c.membres == "*")
      for (int i = e.f->NombreObjets + 1; i <= 255; ++i) attendu[i / 8] |= uint8_t(1 << (i % 8));
    uint8_t obtenu[32];
    // Filled with alternating bits, so a byte the function fails to write, or only adds bits to,
    // shows in the comparison.
    std::memset(obtenu, 0xAA, sizeof obtenu);
    CONSTRUITSELECTION(e.f, c.type, obtenu);
    EXPECT_EQ(std::memcmp(obtenu, attendu, 32), 0)
        << "type " << c.type << ": " << e.Noms(obtenu) << "instead of " << e.Noms(attendu);
  }
}

// Vara, object 4, starts hidden. Once shown it enters type 16 and leaves type 87; once protected
// it enters type 73 and leaves type 74. The same set is reused throughout, so each call must also
// replace the earlier content.
TEST(Selection, VaraDessineOuCache) {
  FigureSelection e;
  EnsembleObjets s;
  AppliqueStyle(41, e.f->Objets[4].Style, 0);
  ConstruitSelection(*e.f, 16, s);
  EXPECT_TRUE(s.Contient(4));
  ConstruitSelection(*e.f, 87, s);
  EXPECT_FALSE(s.Contient(4));
  e.f->Objets[4].Attributs |= AttrProtege;
  ConstruitSelection(*e.f, 73, s);
  EXPECT_TRUE(s.Contient(4));
  ConstruitSelection(*e.f, 74, s);
  EXPECT_FALSE(s.Contient(4));
}

// Checks every style number from 0 to 41, including both ends of each range.
TEST(Selection, SelonStyle) {
  FigureSelection e;
  for (int style = 0; style <= 41; ++style) {
    // Styles 0 to 15 keep this value.
    uint16_t attendu = 51;
    if (style >= 16 && style <= 22) attendu = 54;
    else if (style >= 23 && style <= 26) attendu = 52;
    else if (style >= 27 && style <= 29) attendu = 92;
    else if (style == 30) attendu = 58;
    else if (style >= 31 && style <= 39) attendu = 65;
    else if (style == 40) attendu = 16;
    else if (style == 41) attendu = 87;
    e.f->StyleCourant = uint8_t(style);
    EXPECT_EQ(SELECTIONSELONSTYLE(e.f), attendu) << style;
  }
  // Without a figure the answer is 0, a type that the table above shows accepting nearly
  // everything.
  EXPECT_EQ(SELECTIONSELONSTYLE(nullptr), 0);
  // The mark 7 must survive: with no figure the buffer is left as it was, and with no buffer the
  // call simply returns.
  uint8_t octets[32] = {7};
  CONSTRUITSELECTION(nullptr, 1, octets);
  CONSTRUITSELECTION(e.f, 1, nullptr);
  EXPECT_EQ(octets[0], 7);
}

}  // namespace
}  // namespace kv::test
