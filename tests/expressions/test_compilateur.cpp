#include <gtest/gtest.h>

#include <vector>

#include "core/figure/codes.h"
#include "core/expressions/compilateur.h"
#include "core/expressions/donnees.h"
#include "tests/expressions/figure_essai.h"

namespace kv {
namespace {

using essai_expressions::FigureEssai;

class Compilateur : public ::testing::Test {
 protected:
  Compilateur() {
    InitUniteExpressions();
    a = fig.Nombre("a", 2);
    b = fig.Nombre("b", 3);
    A = fig.Point("A", 0, 0);
    B = fig.Point("B", 3, 4);
    u = fig.Vecteur("u", 1, 2);
    s = fig.Suite("s", 149, "n+1", 0, {});
  }

  std::unique_ptr<ExpressionCompilee> Compile(const std::string& texte, uint16_t attendue = 0,
                                              uint8_t type = TypeNombre) {
    uint16_t erreur = 0;
    auto e = CompileDonnee(fig, texte, 1, type, erreur);
    EXPECT_EQ(erreur, attendue) << texte;
    return e;
  }
  static std::vector<uint8_t> Code(const ExpressionCompilee& e) {
    return {e.CodeCompile, e.CodeCompile + e.LongueurCode};
  }
  // Operation codes of the nodes, in order.
  static std::vector<uint8_t> Codes(const ExpressionCompilee& e) {
    std::vector<uint8_t> r;
    unsigned pos = 3u + e.NombreReferences + e.NombreMuettes;
    while (pos + 1 < e.LongueurCode) {
      const uint8_t c = e.CodeCompile[pos];
      r.push_back(c);
      pos += c >= 201 && c <= 226 ? 3u + e.CodeCompile[pos + 2] : 2u + AriteCodeFormule(c);
    }
    return r;
  }

  FigureEssai fig;
  uint8_t a, b, A, B, u, s;
};

TEST_F(Compilateur, Disposition) {
  // One object, no operation: 4 bytes and no node.
  auto e = Compile("a");
  EXPECT_EQ(Code(*e), (std::vector<uint8_t>{TypeNombre, 1, 0, a}));
  // A dummy variable alone: its number in byte 3.
  e = Compile("x;x");
  EXPECT_EQ(Code(*e), (std::vector<uint8_t>{TypeNombre, 0, 1, 1}));
  EXPECT_EQ(e->TexteTravail, "xA");
  // Objects in order of first appearance, dummy types after them, the last
  // node writing slot 1.
  e = Compile("x;b*x+a");
  EXPECT_EQ(Code(*e), (std::vector<uint8_t>{TypeNombre, 2, 1, b, a, TypeNombre, 33, 81, 41, 4,
                                            31, 1, 81, 42}));
  EXPECT_EQ(e->TexteTravail, "xB*A+C");
  // A constant expression has no code at all.
  e = Compile("1+2+3");
  EXPECT_TRUE(e->ResultatConstant);
  EXPECT_EQ(e->LongueurCode, 0);
  EXPECT_EQ(e->Constante(13), Reel(6));
  EXPECT_EQ(e->DernierePlaceConstante, 13);
}

TEST_F(Compilateur, Puissances) {
  struct Cas { const char* texte; std::vector<uint8_t> codes; bool longueur; };
  const Cas cas[] = {
      {"a^2", {3}, false},
      {"a^3", {4}, false},
      {"a^(-1)", {2}, false},
      {"a^5", {41}, false},
      {"a^0.5", {42}, false},
      {"a^12", {42}, false},
      {"vec(u)^2", {52}, true},
      {"a\xB2", {3}, false},
      {"norm(vec(u))", {51}, true},
      {"vec(u)&vec(u)", {71}, true},
      {"dist(A,B)", {74}, true},
      {"-a", {1}, false},
      {"s(a)", {201}, false},
  };
  for (const Cas& c : cas) {
    const auto e = Compile(c.texte);
    ASSERT_TRUE(e) << c.texte;
    EXPECT_EQ(Codes(*e), c.codes) << c.texte;
    EXPECT_EQ(e->MesureUneLongueur != 0, c.longueur) << c.texte;
  }
}

TEST_F(Compilateur, SimplificationsEtTextes) {
  // Identical sub-expressions are computed once.
  auto e = Compile("(a+b)*(a+b)");
  EXPECT_EQ(Codes(*e), (std::vector<uint8_t>{31, 33}));
  // Constant sub-expressions are folded, their constants dropped.
  e = Compile("a*(2+3)");
  EXPECT_EQ(Codes(*e), (std::vector<uint8_t>{33}));
  EXPECT_EQ(e->DernierePlaceConstante, 13);
  EXPECT_EQ(e->Constante(13), Reel(5));
  // Chained comparisons.
  e = Compile("0<a<=1", 0, TypeRelation);
  EXPECT_EQ(Codes(*e), (std::vector<uint8_t>{38, 40, 47}));
  EXPECT_EQ(e->OperateurRacine, FnInfEgal);
  // The stored text keeps what was typed (flag 0) with function names.
  e = Compile("2AB+COS(a)");
  EXPECT_EQ(e->TexteTravail, "2AB+cos(C)");
  e = Compile("a\xB2" "3");
  EXPECT_EQ(e->TexteTravail, "A\xB2" "3");
}

TEST_F(Compilateur, CodesEtDecodes) {
  std::string t = "ARCCOS(x)+sqrt(y)<=pi et non [a]";
  CodeNomsFonctions(t);
  EXPECT_EQ(t, std::string("\x0B(x)+\x11(y)\xF3\xE3 \xF4 \xF6 (a)"));
  DecodeNomsFonctions(t);
  EXPECT_EQ(t, "arccos(x)+sqrt(y)<=pi  et   non  (a)");
}

TEST_F(Compilateur, TypesAttendus) {
  Compile("a", 554, TypeVecteur);
  Compile("a", 606, TypeRelation);
  Compile("vec(u)", 0, TypeVecteur);
  Compile("s", 564);
  // The expected-type check can be switched off for one call.
  EtatCompilateur etat;
  etat.VerificationTypeAttendu = false;
  {
    GardeEtatCompilateur garde(etat);
    auto e = Compile("a=b", 0, TypeNombre);
    EXPECT_EQ(e->TypeAttendu, TypeRelation);
  }
  EXPECT_TRUE(EtatExpressions().VerificationTypeAttendu);
}

TEST_F(Compilateur, MuettesMajuscules) {
  uint16_t erreur = 0;
  auto e = CompileDonnee(fig, "XY;2x+Y", 1, TypeNombre, erreur);
  EXPECT_EQ(erreur, 615);
  e = CompileDonnee(fig, "XY;2X+y", 1, TypeNombre, erreur);
  EXPECT_EQ(erreur, 552);
}

TEST_F(Compilateur, RecurrenceSurElleMeme) {
  // Defining v by recurrence: v itself may be used only as v(n-1), v(n-2).
  for (uint8_t code : {uint8_t(150), uint8_t(151)}) {
    EtatCompilateur etat;
    etat.CodeSuite = code;
    etat.NomSuite = "v";
    GardeEtatCompilateur garde(etat);
    uint16_t erreur = 0;
    CompileDonnee(fig, "n;v(n)+1", 1, TypeNombre, erreur);
    EXPECT_EQ(erreur, code == Code::SuiteRecurrente1 ? 566 : 567);
    EXPECT_EQ(NomErreur1, "v");
  }
  EXPECT_EQ(EtatExpressions().CodeSuite, 0);
}

}  // namespace
}  // namespace kv
