// The test engine through TESTVAL and TESTVALPLUS: the reading of the
// arguments with its boxes, the dispatch to every predicate, the
// combinations of several tests, and the figure left as it was.
#include "checking/moteur_tests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checking/declarations.h"
#include "common/chaines.h"
#include "language/ecriture.h"
#include "tests/predicats/figure_tests.h"

namespace kv::test {
namespace {

// A square A B D F of side 4 with C the midpoint of [AB], E above it, Z at
// A, X not valid; d the line (AB); c the circle of centre A through B, Ar an
// arc of it; S the symmetry of centre A; numbers k = 3 and n6 = 600;
// functions f, g equal, h another; R a frame.
struct FigureMoteur : FigureTests {
  FigureMoteur() {
    Point("A", 0, 0);
    Point("B", 4, 0);
    Point("C", 2, 0);
    Point("D", 4, 4);
    Point("F", 0, 4);
    Point("E", 2, 1);
    Point("Z", 0, 0);
    Lignes({"X point libre", "d droite (AB)", "c cercle de centre A passant par B",
            "Ar arc d'origine B et d'extr\xC3\xA9mit\xC3\xA9 F sur un cercle de centre A",
            "S sym\xC3\xA9trie de centre A", "k = 3", "n6 = 600", "f fonction: x|->x^2",
            "g fonction: x|->x*x", "h fonction: x|->x^2+1", "R rep\xC3\xA8re (A,vec(A,B),vec(A,F)) (graduations: 1,1)"});
    NonValide("X");
    NEWRESULTAT(&r);
  }
  ~FigureMoteur() { DISPOSERESULTAT(&r); }

  std::string Texte() {
    std::string t;
    EcritTexteFigure(*f, t);
    return t;
  }

  Resultat* r = nullptr;
};

// One TESTVAL: the three answers and the box, if any ("" for none).
struct CasTest {
  int code;
  const char* arguments;  // UTF-8
  int reponse, possible, douteux;
  const char* texte = "";  // UTF-8
  const char* titre = "Test impossible";
  uint8_t tolerance = 0;
};

void VerifieTests(FigureMoteur& e, const std::vector<CasTest>& cas) {
  ATester* t = nullptr;
  NEWATESTER(e.f, &t);
  ASSERT_NE(t, nullptr);
  const std::string avant = e.Texte();
  for (const CasTest& c : cas) {
    e.boites.Efface();
    t->CodeTest = uint8_t(c.code);
    t->Tolerance = c.tolerance;
    VersChaineK(t->Arguments, W(c.arguments));
    e.r->Reponse = 7;
    TESTVAL(t, &e.r);
    const std::string quoi = std::to_string(c.code) + " " + c.arguments;
    EXPECT_EQ(e.r->Reponse, c.reponse) << quoi;
    EXPECT_EQ(e.r->Possible, c.possible) << quoi;
    EXPECT_EQ(e.r->Douteux, c.douteux) << quoi;
    if (*c.texte == 0) {
      EXPECT_TRUE(e.boites.Boites().empty()) << quoi << ": " << e.boites.Boites()[0].texte;
    } else {
      ASSERT_EQ(e.boites.Boites().size(), 1u) << quoi;
      EXPECT_EQ(e.boites.Boites()[0].texte, W(c.texte)) << quoi;
      EXPECT_EQ(e.boites.Boites()[0].titre, W(c.titre)) << quoi;
    }
  }
  EXPECT_EQ(e.Texte(), avant);
  DISPOSEATESTER(&t);
}

TEST(MoteurTests, LectureDesArguments) {
  FigureMoteur e;
  VerifieTests(e, {
      {6, "A;B;C;D;E;F;Z;A;B;C;D", 0, 0, 0},  // eleven items: silent
      {6, "A;B;C;D;E;F;Z;A;B;C", 0, 1, 0},
      {6, "A", 1, 1, 0},
      {6, "A;C;B;", 1, 1, 0},  // a last ";" adds no item
      {6, "[Q]", 0, 0, 0, "Il n'y a pas de point Q."},
      {6, "", 0, 0, 0, "Il n'y a pas de point ."},
      {1, "C;d", 1, 1, 0},       // a line object
      {1, "E;(AB)", 0, 1, 0},    // two points
      {11, "E;(AB)", 1, 1, 0},
      {1, "C;Q", 0, 0, 0, "Il n'y a pas de droite Q."},
      {2, "C;[AB]", 1, 1, 0},
      {2, "C;[AA]", 0, 0, 0, "Le segment AA est réduit à un point.", "Test refusé"},
      {12, "C;[AQ]", 0, 0, 0, "Le segment AQ est réduit à un point.", "Test refusé"},
      {25, "[AB];[AA]", 0, 0, 0, "Le segment AA n'existe pas ou est réduit à un point", "TestRefusé"},
      {25, "[AB];[BA]", 1, 1, 0},
      {3, "B;ox", 1, 1, 0},
      {3, "F;[AB)", 0, 1, 0},
      {3, "C;d", 0, 0, 0, "Il n'y a pas de demi-droite d."},  // no line object by name
      {24, "[AB);[AC)", 1, 1, 0},
      {4, "B;F;c", 1, 1, 0},
      {4, "B;Q", 0, 0, 0, "Il n'y a pas de cercle Q."},
      {5, "B;c", 0, 0, 0, "Il n'y a pas d'arc c."},
      {5, "B;Ar", 1, 1, 0},
      {10, "B;C;S", 0, 1, 0},
      {10, "Q;B;W", 0, 0, 0, "Il n'y a pas de transformation W."},  // read first
      {10, "B;S", 0, 0, 0, "Il faut un nombre pair de points."},
      {8, "A;B;C", 0, 0, 0, "Il faut un nombre pair de points."},
      {9, "C;A", 0, 0, 0, "Il faut exactement trois points."},
      {18, "C;A;B", 0, 1, 0},
      {42, "A;B", 0, 0, 0, "Il faut exactement trois points."},
      {46, "A;B;D", 0, 0, 0, "Il faut exactement quatre points."},
      {50, "A;B;C;D", 0, 0, 0, "Il faut exactement six points."},
      {32, "c", 0, 0, 0},  // silent
      {33, "c", 0, 0, 0, "Il faut exactement deux cercles."},
      {61, "2,5;k", 0, 0, 0, "Il n'y a pas de nombre 2,5."},
      {61, " + 3 ;k", 1, 1, 0},
      {61, "3.0e0;k", 1, 1, 0},
      {61, ".5;k", 0, 0, 0, "Il n'y a pas de nombre .5."},
      {61, "inf;k", 0, 0, 0, "Il n'y a pas de nombre inf."},
      {61, "0x10;k", 0, 0, 0, "Il n'y a pas de nombre 0x10."},
      {63, "k", 0, 0, 0, "Il faut exactement deux nombres."},
      {64, "1;2", 0, 0, 0, "Il faut exactement trois nombres."},
      {65, "f;g;0;1", 0, 0, 0, "Il faut au moins cinq données. "},
      {65, "f;g;0;1;0", 0, 0, 0, "Le nombre de points pour le test doit être entre 0 et 500."},
      {65, "f;g;0;1;500.5", 0, 0, 0, "Le nombre de points pour le test doit être entre 0 et 500."},
      {65, "f;g;0;1;500", 1, 1, 0},
      {65, "f;g;0;1;n6", 1, 1, 1},  // a name is not range-checked
      {65, "f;k;0;1;5", 0, 0, 0, "Il n'y a pas de fonction k."},
      {71, "R;Q", 0, 0, 0, "Il n'y a pas de repère Q."},
      {56, "S;c", 0, 0, 0, "Il n'y a pas de transformation c."},
      {19, "A;;Q", 0, 1, 0},  // no predicate: nothing read
      {0, "", 0, 1, 0},
      {255, "", 0, 1, 0},
  });
}

// Every code with a predicate reaches it: one holding and one failing case,
// the doubtful ones on an object that cannot be computed.
TEST(MoteurTests, ChaqueCode) {
  FigureMoteur e;
  e.Point("G", 2, 2);  // the centre of the square
  e.Point("I", -4, 0);
  e.Point("J", -6, 0);
  e.Lignes({"c2 cercle de centre B passant par A", "c3 cercle de centre J passant par I",
            "T sym\xC3\xA9trie de centre A", "u = 2", "v = 2.00005", "Ar2 arc d'origine B et d'extr\xC3\xA9mit\xC3\xA9 F sur un cercle de centre A"});
  e.NonValide("u");
  VerifieTests(e, {
      {6, "A;C;B", 1, 1, 0}, {16, "A;C;B", 0, 1, 0}, {6, "A;E;B", 0, 1, 0},
      {7, "A;Z", 1, 1, 0}, {17, "A;Z", 0, 1, 0}, {7, "A;X;Z", 0, 1, 1},
      {17, "A", 1, 1, 0, "Un seul point", "Cas douteux"},
      {8, "A;B;Z;B", 1, 1, 0}, {9, "C;A;B", 1, 1, 0}, {9, "E;A;B", 0, 1, 0},
      {10, "B;F;I;Z;S", 0, 1, 0}, {10, "B;I;S", 1, 1, 0},
      {13, "F;[AB)", 1, 1, 0}, {14, "C;c", 1, 1, 0}, {15, "B;Ar", 0, 1, 0},
      {21, "(AB);(FD)", 1, 1, 0}, {27, "(AB);(FD)", 0, 1, 0},
      {22, "(AF);(AB)", 1, 1, 0}, {28, "(AF);(AB)", 0, 1, 0},
      {27, "(AB)", 1, 1, 0, "Une seule droite", "Cas douteux"},
      {28, "(AB);(AZ)", 1, 1, 1, "La droite de référence est HS.", "Cas douteux"},
      {23, "d;(CB)", 1, 1, 0}, {23, "(AB);(FD)", 0, 1, 0},
      {24, "[AB);[AF)", 0, 1, 0}, {25, "[AB];[AC]", 0, 1, 0},
      {31, "c;c", 1, 1, 0}, {31, "c;c2", 0, 1, 0}, {31, "c", 1, 1, 1},
      {32, "c;A", 1, 1, 0}, {32, "c;c2;A", 0, 1, 0},
      {33, "c;c", 1, 1, 0}, {33, "c;c2", 0, 1, 0},
      {34, "c;c3", 1, 1, 0}, {34, "c;c2", 0, 1, 0},
      {35, "Ar;Ar2", 1, 1, 0}, {36, "c;c2", 1, 1, 0}, {36, "c;c3", 0, 1, 0},
      {41, "A;B;F", 0, 1, 0}, {41, "A;B;G", 1, 1, 0}, {41, "A;B;X", 1, 1, 1},
      {42, "G;A;B", 1, 1, 0}, {42, "A;B;E", 1, 1, 0}, {42, "A;C;E", 0, 1, 0},
      {43, "A;D;F", 1, 1, 0}, {43, "A;B;E", 0, 1, 0},
      {44, "F;A;D", 1, 1, 0}, {44, "A;B;E", 0, 1, 0}, {44, "A;C;E", 1, 1, 0},
      {45, "A;B;E", 0, 1, 0},
      {46, "A;B;D;F", 1, 1, 0}, {46, "A;D;B;F", 0, 1, 0},
      {47, "A;B;D;F", 1, 1, 0}, {48, "A;B;D;F", 1, 1, 0}, {49, "A;B;D;F", 1, 1, 0},
      {49, "A;B;G;F", 0, 1, 0},
      {50, "A;B;D;D;A;B", 1, 1, 0}, {50, "A;B;D;D;A;F", 0, 1, 0},
      {51, "A;B;F;D;F;A", 1, 1, 0}, {51, "A;B;C;A;B;F", 0, 1, 0},
      {56, "S;T", 1, 1, 0}, {56, "S", 1, 1, 1},
      {61, "2;v", 1, 1, 0}, {61, "2;v", 1, 1, 0, "", "", 1}, {61, "2;2.02", 0, 1, 0, "", "", 1},
      {61, "u;2", 0, 1, 0}, {61, "u;u", 1, 1, 1},
      {62, "2;2", 1, 1, 0}, {62, "3;2", 0, 1, 0}, {62, "u;2", 1, 1, 1},
      {63, "2;2", 1, 1, 0}, {63, "2;3", 0, 1, 0}, {63, "3;2", 1, 1, 0},
      {64, "1;2;3", 1, 1, 0}, {64, "1;u;3", 1, 1, 1}, {64, "3;u;1", 0, 1, 1}, {64, "2;1;3", 0, 1, 0},
      {65, "f;g;-2;2;50", 1, 1, 0}, {65, "f;h;-2;2;50", 0, 1, 0}, {65, "f;h;-2;2;k", 0, 1, 0},
      {65, "f;g;u;2;50", 1, 1, 1},
      {71, "R;R", 1, 1, 0}, {71, "R;Vara", 0, 1, 0},
  });
}

TEST(MoteurTests, Tolerance) {
  FigureMoteur e;
  const double h = e.Monde(1.5);
  e.Point("N", 2, h);  // C raised by 1.5 pixels
  VerifieTests(e, {
      {7, "N;C", 1, 1, 0, "", "", 2},
      {7, "N;C", 0, 1, 0, "", "", 1},
      {6, "A;N;B", 1, 1, 0, "", "", 2},
      {6, "A;N;B", 0, 1, 0},
  });
}

// TESTVALPLUS: the combinations, the refusals and the doubtful answers.
TEST(MoteurTests, Plusieurs) {
  FigureMoteur e;
  ATesterPlus* t = nullptr;
  NEWATESTERPLUS(e.f, &t);
  ASSERT_NE(t, nullptr);
  struct Cas {
    std::vector<std::pair<int, const char*>> tests;
    int tousVrais;
    int reponse, possible, douteux, boites;
  };
  const Cas cas[] = {
      {{}, 1, 1, 1, 0, 0},
      {{}, 0, 0, 1, 0, 0},
      {{{7, "A;X;Z"}}, 1, 1, 1, 1, 0},  // a doubtful false counts as true
      {{{7, "A;X;Z"}}, 0, 1, 1, 1, 0},
      {{{7, "A;Z"}, {7, "A;B"}}, 1, 0, 1, 0, 0},
      {{{7, "A;B"}, {7, "A;Z"}}, 0, 1, 1, 0, 0},
      {{{7, "A;B"}, {7, "A;E"}}, 0, 0, 1, 0, 0},
      {{{7, "A;Z"}, {7, "A;X;Z"}}, 1, 1, 1, 1, 0},
      {{{7, "A;X;Z"}, {7, "A;Z"}}, 0, 1, 1, 0, 0},  // Douteux of the last test
      {{{7, "A;X;Z"}, {7, "A;B"}}, 0, 0, 1, 0, 0},
      {{{19, "A"}}, 1, 0, 1, 0, 0},  // no predicate: 0, not doubtful
      {{{19, "A"}, {7, "A;Z"}}, 0, 1, 1, 0, 0},
      {{{7, "A;Z"}, {7, "A;Q"}, {7, "Q"}}, 1, 1, 0, 0, 1},  // stops at the first refusal
  };
  const std::string avant = e.Texte();
  for (const Cas& c : cas) {
    e.boites.Efface();
    t->NombreTests = uint8_t(c.tests.size());
    t->TousVrais = uint8_t(c.tousVrais);
    for (std::size_t k = 0; k < c.tests.size(); ++k) {
      t->CodesTests[k] = uint8_t(c.tests[k].first);
      VersChaineK(t->ArgumentsTests[k], c.tests[k].second);
    }
    TESTVALPLUS(t, &e.r);
    const std::string quoi = std::to_string(c.tests.size()) + " tests, " + std::to_string(c.tousVrais);
    EXPECT_EQ(e.r->Reponse, c.reponse) << quoi;
    EXPECT_EQ(e.r->Possible, c.possible) << quoi;
    EXPECT_EQ(e.r->Douteux, c.douteux) << quoi;
    EXPECT_EQ(int(e.boites.Boites().size()), c.boites) << quoi;
  }
  // Eleven tests are refused unread, without a box.
  t->NombreTests = 11;
  for (uint8_t& code : t->CodesTests) code = 6;
  VersChaineK(t->ArgumentsTests[0], "Q");
  e.boites.Efface();
  TESTVALPLUS(t, &e.r);
  EXPECT_EQ(e.r->Possible, 0);
  EXPECT_TRUE(e.boites.Boites().empty());
  EXPECT_EQ(e.Texte(), avant);
  DISPOSEATESTERPLUS(&t);
}

// A record whose figure is not open: nothing read, no box; a null record or
// output is left alone.
TEST(MoteurTests, FigureNonOuverte) {
  FigureMoteur e;
  ATester* t = nullptr;
  ATesterPlus* tp = nullptr;
  NEWATESTER(e.f, &t);
  NEWATESTERPLUS(e.f, &tp);
  t->CodeTest = 6;
  VersChaineK(t->Arguments, "Q");
  tp->NombreTests = 1;
  tp->CodesTests[0] = 6;
  VersChaineK(tp->ArgumentsTests[0], "Q");
  t->Fig = tp->Fig = 0;
  e.r->Reponse = e.r->Possible = e.r->Douteux = 1;
  TESTVAL(t, &e.r);
  EXPECT_EQ(e.r->Reponse + e.r->Possible + e.r->Douteux, 0);
  e.r->Reponse = e.r->Possible = e.r->Douteux = 1;
  TESTVALPLUS(tp, &e.r);
  EXPECT_EQ(e.r->Reponse + e.r->Possible + e.r->Douteux, 0);
  EXPECT_TRUE(e.boites.Boites().empty());
  Resultat* nul = nullptr;
  TESTVAL(t, &nul);
  TESTVAL(t, nullptr);
  TESTVAL(nullptr, &e.r);
  TESTVALPLUS(tp, &nul);
  TESTVALPLUS(nullptr, &e.r);
  EXPECT_EQ(nul, nullptr);
  DISPOSEATESTER(&t);
  DISPOSEATESTERPLUS(&tp);
}

}  // namespace
}  // namespace kv::test
