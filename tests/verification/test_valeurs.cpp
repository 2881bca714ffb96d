// Value queries through their exports: the codes of each failure, the
// engine's own boxes for a refused expression, the figure left as it was.
#include <gtest/gtest.h>

#include "checking/valeurs.h"
#include "tests/verification/outils_verification.h"

namespace kv {
namespace {

using test::ChaineEssai;
using test::FigureEssai;
using test::TexteDe;

// Reads numbers, expressions and coordinates out of a small figure with known values and checks
// the error code of each refusal. The fixture fixes A, B and k, so the expected results can be
// worked out by hand, and marks C invalid to give a point that exists but has no position. Queries
// must leave the figure's text and object count unchanged. The last test asks a destroyed figure
// and expects code 12 and no box.
struct FigureValeurs : FigureEssai {
  FigureValeurs() : FigureEssai(false) {
    Lignes({"A point libre", "Objet libre A, param\xC3\xA8tres: 1, 2", "B point libre",
            "Objet libre B, param\xC3\xA8tres: -3, 5", "k r\xC3\xA9" "el libre", "Objet libre k, param\xC3\xA8tre: 6",
            "m = 2*k", "R rep\xC3\xA8re (B,vec(i),vec(j)) (graduations: 1,1)", "C point libre"});
    // Done after the sentences, as C must exist first.
    D("C").NonValide = 1;
  }
};

TEST(ValeurScalaire, CodesDesNoms) {
  FigureValeurs e;
  // Codes 20 and 22 are told apart by the form of the name: "q" is well formed but names no
  // number, while "2m" and the twelve-character name cannot be names at all.
  struct Cas {
    const char* nom;
    uint8_t erreur;
    double valeur;
  } cas[] = {{"m", 0, 12}, {"k", 0, 6}, {"q", 20, 0}, {"A", 20, 0} /* a point, not a number */,
             {"2m", 22, 0}, {"m12345678901", 22, 0}};
  for (const Cas& c : cas) {
    // 99 is none of the expected codes, so a success must have written its 0.
    uint8_t erreur = 99;
    const KvReel6 v = VALEURSCALAIRE(e.f, ChaineEssai(c.nom), &erreur);
    EXPECT_EQ(erreur, c.erreur) << c.nom;
    if (c.erreur == 0) {
      EXPECT_DOUBLE_EQ(test::D(v), c.valeur) << c.nom;
    }
  }
  // The same m that gave 12 above now gives 21: found, but without a value.
  e.D("m").NonValide = 1;
  uint8_t erreur = 0;
  VALEURSCALAIRE(e.f, ChaineEssai("m"), &erreur);
  EXPECT_EQ(erreur, 21);
  EXPECT_TRUE(e.boites.Boites().empty());
}

TEST(ValeurExpression, LaFigureResteOctetPourOctet) {
  FigureValeurs e;
  const std::string avant = TexteDe(e.f);
  const int objets = e.f->NombreObjets;
  uint8_t erreur = 99;
  // k is 6, so 2*6+1 gives 13.
  EXPECT_DOUBLE_EQ(test::D(VALEUREXPRESSION(e.f, ChaineEssai("2*k+1"), &erreur)), 13);
  EXPECT_EQ(erreur, 0);
  // The expression passes through a temporary object, which must be gone by now: the count is the
  // same and its name finds nothing.
  EXPECT_EQ(e.f->NombreObjets, objets);
  EXPECT_EQ(ChercheObjetParNom(*e.f, "v\"v9"), 0);
  EXPECT_TRUE(e.boites.Boites().empty());

  // A refused expression: only the engine's boxes for a refused sentence.
  VALEUREXPRESSION(e.f, ChaineEssai("2*+"), &erreur);
  EXPECT_EQ(erreur, 20);
  ASSERT_FALSE(e.boites.Boites().empty());
  EXPECT_EQ(e.boites.Boites().back().titre, "Phrase incorrecte.");
  for (const auto& b : e.boites.Boites()) EXPECT_NE(b.titre, "Echec de la recherche par ChercheObj");
  // A sentence that makes no number, or too long to be a sentence.
  e.boites.Efface();
  VALEUREXPRESSION(e.f, ChaineEssai("vec(A,B)"), &erreur);
  EXPECT_EQ(erreur, 20);
  VALEUREXPRESSION(e.f, ChaineEssai(std::string(248, '1')), &erreur);
  EXPECT_EQ(erreur, 20);
  EXPECT_EQ(TexteDe(e.f), avant);
  EXPECT_EQ(e.f->NombreObjets, objets);
}

TEST(ValeurExpression, NomTemporaireDejaPris) {
  FigureValeurs e;
  // The figure already owns an object with the temporary's name, and the expression refers to it.
  // The result must be built on that object, 100 + 1, and not on the temporary.
  e.Lignes({"v\"v9 = 100"});
  uint8_t erreur = 99;
  EXPECT_DOUBLE_EQ(test::D(VALEUREXPRESSION(e.f, ChaineEssai("v\"v9+1"), &erreur)), 101);
  EXPECT_EQ(erreur, 0);
}

TEST(CoordonneesPoint, ReperesEtErreurs) {
  FigureValeurs e;
  // R has its origin at B (-3, 5) with the axes i and j, so A (1, 2) becomes (1 + 3, 2 - 5) = (4,
  // -3). An empty frame name gives the same result as Vara, and case matters. C with an unknown
  // frame gives 21 and not 120, so the point is judged before the frame.
  struct Cas {
    const char* point;
    const char* repere;
    uint8_t erreur;
    double x, y;
  } cas[] = {{"A", "", 0, 1, 2},      {"A", "Vara", 0, 1, 2}, {"A", "R", 0, 4, -3},
             {"A", "vara", 120, 0, 0}, {"A", "2R", 122, 0, 0}, {"A", "m", 120, 0, 0},
             {"C", "zz", 21, 0, 0},    {"Z", "", 20, 0, 0},    {"m", "", 20, 0, 0}};
  for (const Cas& c : cas) {
    uint8_t erreur = 99;
    KvReel6 x{}, y{};
    COORDONNESPOINT(e.f, ChaineEssai(c.point), ChaineEssai(c.repere), &x, &y, &erreur);
    EXPECT_EQ(erreur, c.erreur) << c.point << " " << c.repere;
    if (c.erreur == 0) {
      EXPECT_NEAR(test::D(x), c.x, 1e-9) << c.repere;
      EXPECT_NEAR(test::D(y), c.y, 1e-9) << c.repere;
    }
  }
}

TEST(Valeurs, FigureDetruiteDonne12SansBoite) {
  kvp::EnregistreurBoites boites;
  Figure* f = nullptr;
  {
    FigureEssai e(false);
    // Keeps the address after the figure has gone; the calls below must recognise it as closed.
    f = e.f;
  }
  uint8_t erreur = 0;
  KvReel6 x{};
  EXPECT_EQ(test::D(VALEURSCALAIRE(f, ChaineEssai("m"), &erreur)), 0);
  EXPECT_EQ(erreur, 12);
  erreur = 0;
  VALEUREXPRESSION(f, ChaineEssai("1"), &erreur);
  EXPECT_EQ(erreur, 12);
  erreur = 0;
  // The frame and the y result are null here; the code must still be delivered.
  COORDONNESPOINT(f, ChaineEssai("A"), nullptr, &x, nullptr, &erreur);
  EXPECT_EQ(erreur, 12);
  // With no place for the code, the call has nothing to write and must just return.
  VALEURSCALAIRE(nullptr, nullptr, nullptr);
  EXPECT_TRUE(boites.Boites().empty());
}

}  // namespace
}  // namespace kv
