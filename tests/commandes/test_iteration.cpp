// The iteration command: each key press copies the objects to reproduce, and
// the copies' formulas refer to the copies (every reference, whatever the
// result type and however many references the formula has); the written
// text reads back to the same values.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "language/ecriture.h"
#include "tests/commandes/figure_essai.h"
#include "kvexport.h"

namespace kv {
namespace {

using test::FigureEssai;

struct Attendu {
  const char* nom;
  int valeur;  // value slot
  double x;
};

// Builds the figure, presses I twice, checks the values, then checks that
// the written text reads back to the same values.
void VerifieIteration(const std::vector<std::string>& lignes, const std::vector<Attendu>& attendus) {
  FigureEssai e(false);
  for (const std::string& l : lignes) e.Lignes({l.c_str()});
  EXECUTECOMMANDESFIGURE(e.f, 'I');
  EXECUTECOMMANDESFIGURE(e.f, 'I');
  for (const Attendu& a : attendus) {
    ASSERT_NE(e.Objet(a.nom), 0) << a.nom;
    EXPECT_EQ(e.D(a.nom).NonValide, 0) << a.nom;
    EXPECT_NEAR(e.V(a.nom, a.valeur), a.x, 1e-9) << a.nom << " slot " << a.valeur;
  }
  std::string texte;
  ASSERT_TRUE(EcritTexteFigure(*e.f, texte));
  FigureEssai relue(false);
  ASSERT_EQ(ExecuteTexteFigure(*relue.f, texte, 2), 0) << texte;
  for (const Attendu& a : attendus)
    EXPECT_NEAR(relue.V(a.nom, a.valeur), a.x, 1e-9) << "read back: " << a.nom << "\n" << texte;
}

TEST(Iteration, NombreUneReference) {
  // r is object 13: a node byte of s's code equal to 13 must stay as it is.
  VerifieIteration({"a = 1", "b = 1", "c = 1", "d = 1", "r = 1", "s = r+2",
                    "I (touche I) itération: s en remplaçant r respectivement par s"},
                   {{"s", 1, 3}, {"s1", 1, 5}, {"s2", 1, 7}});
}

TEST(Iteration, NombreNeufReferences) {
  VerifieIteration({"p1 = 1", "p2 = 2", "p3 = 3", "p4 = 4", "p5 = 5", "p6 = 6", "p7 = 7",
                    "p8 = 8", "r = 0", "s = p1+p2+p3+p4+p5+p6+p7+p8+r",
                    "I (touche I) itération: s en remplaçant r respectivement par s"},
                   {{"s", 1, 36}, {"s1", 1, 72}, {"s2", 1, 108}});
}

TEST(Iteration, PointNeufReferences) {
  VerifieIteration({"p1 = 1", "p2 = 2", "p3 = 3", "p4 = 4", "p5 = 5", "p6 = 6", "p7 = 7",
                    "p8 = 8", "r = 1", "s = r+1",
                    "P point de coordonnées (p1+p2+p3+p4+p5+p6+p7+p8+s,s) dans le repère Vara",
                    "I (touche I) itération: s, P en remplaçant r respectivement par s"},
                   {{"P", 1, 38}, {"P1", 1, 39}, {"P1", 2, 3}, {"P2", 1, 40}, {"P2", 2, 4}});
}

TEST(Iteration, VecteurSeizeReferences) {
  // Sixteen points, the one replaced last: references past the 13th byte.
  std::vector<std::string> lignes;
  for (const char* p : {"A", "B", "C", "D", "E", "F", "G", "H", "J", "L", "M", "N", "R", "S", "Z",
                        "K"})
    lignes.push_back(std::string(p) + " point de coordonnées (" + (*p == 'B' ? "1" : "0") +
                     ",0) dans le repère Vara");
  lignes.push_back("vec(u) = vec(A,B)+vec(C,D)+vec(E,F)+vec(G,H)+vec(J,L)+vec(M,N)+vec(R,S)+vec(Z,K)");
  lignes.push_back("Q image de K par la translation de vecteur vec(u)");
  lignes.push_back("I (touche I) itération: vec(u), Q en remplaçant K respectivement par Q");
  VerifieIteration(lignes, {{"Q", 1, 1}, {"Q1", 1, 3}, {"Q2", 1, 7}, {"Q2", 2, 0}});
}

}  // namespace
}  // namespace kv
