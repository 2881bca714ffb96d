/*
 * Evaluates short texts on a small figure and compares the value and error number with the
 * expected ones, from plain arithmetic to size limits and object states. The later fixtures reuse
 * that figure for line and half-plane equations and for val(...) parts inside a text. Details of a
 * failure, such as the name at fault, stay in shared state and not in the result, so they are read
 * before the next calculation.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/erreurs.h"
#include "core/expressions/donnees.h"
#include "core/expressions/interprete.h"
#include "tests/expressions/figure_essai.h"

namespace kv {
namespace {

using essai_expressions::FigureEssai;

// The figure is built anew for each test, so units, flags and objects changed by one test do not
// reach another. The coordinates give round results: AB is 5, and vec(u)&vec(v) is 1*3 + 2*(-1) =
// 1.
class Donnees : public ::testing::Test {
 protected:
  Donnees() {
    InitUniteExpressions();
    fig.Nombre("a", 1.5);
    fig.Nombre("b", 2);
    fig.Nombre("c", 3);
    fig.Point("A", 0, 0);
    fig.Point("B", 3, 4);
    fig.Vecteur("u", 1, 2);
    fig.Vecteur("v", 3, -1);
    fig.Fonction("f", "x^2+1");
  }

  // Value, or the error number.
  std::pair<double, uint16_t> Calcule(const std::string& texte, uint8_t niveau = 1) {
    uint16_t erreur = 0;
    // The level matters for objects that are not valid or are forbidden: level 2 refuses at
    // compilation some texts that level 1 lets through.
    const Reel r = CalculValeurDonnee(fig, texte, niveau, erreur);
    return {r.d(), erreur};
  }

  FigureEssai fig;
};

// The cases also fix reading rules: -2^2 is -4 because the power comes first, int(-2.5) rounds
// down to -3, and b\xB2 followed by 3 is 4*3 = 12. The \xB5 sign turns a relation into 1 or 0.
// Equality holds for 0.1+0.2=0.3 but not for 19/19=1, so the arithmetic of Reel must not be
// swapped for that of double.
TEST_F(Donnees, Valeurs) {
  struct Cas { const char* texte; double valeur; };
  const Cas cas[] = {
      {"pi", Pi.d()},
      {"2*pi", (Reel(2) * Pi).d()},
      {"2pi", (Reel(2) * Pi).d()},
      {"1+2+3", 6},
      {"2^(-1)", 0.5},
      {"(-2)^5", -32},
      {"-2^2", -4},
      {"int(-2.5)", -3},
      {"anp(5,2)", 20},
      {"cnp(5,2)", 10},
      {"5!", 120},
      {"3!+1", 7},
      {"2^10", 1024},
      {"a-b-c", -3.5},
      {"a*b/c", 1},
      {"(a/b)*c", 2.25},
      {"COS(0)", 1},
      {"max(a,b)-min(a,b)", 0.5},
      {"sqrt(b*8)", 4},
      {"a", 1.5},
      {"2(a+b)", 7},
      {"ab", 3},
      {"b\xB2" "3", 12},
      {"b\xB2+1", 5},
      {"[a+b]*2", 7},
      {"AB", 5},
      {"2AB", 10},
      {"dist(A,B)", 5},
      {"vec(A,B)^2", 25},
      {"vec(u)^2", 5},
      {"vec(u)&vec(v)", 1},
      {"norm(vec(A,B))", 5},
      {"f(2)", 5},
      {"f(f(1))", 5},
      {"\xB5(0.1+0.2=0.3)", 1},
      {"\xB5(19/19=1)", 0},
      {"\xB5(0<a<=2)", 1},
      {"\xB5(0<a<1)", 0},
      {"\xB5(a=1.5 et non b=3)", 1},
      {"\xB5(a>2 ou b>=2)", 1},
      {"\xB5(vec(u)=vec(u))", 1},
      {"\xB5(vec(u)<>vec(v))", 1},
      {"abs(a-b)+ln(1)+exp(0)", 1.5},
      {"arccos(1)+arcsin(0)+arctan(0)", 0},
      {"rac(c+1)", 2},
  };
  for (const Cas& c : cas) {
    const auto [valeur, erreur] = Calcule(c.texte);
    EXPECT_EQ(erreur, 0) << c.texte;
    // The expected number goes through Reel too, so both sides carry the same rounding and can be
    // compared without a tolerance.
    EXPECT_EQ(valeur, Reel(c.valeur).d()) << c.texte;
  }
}

// A plain number, as free parameters are written, is worth what the
// compiler makes of it (here read inside brackets), and names itself for the
// messages as a compiled text does; numbers beyond the format are refused.
TEST_F(Donnees, NombresEcritsSimplement) {
  // The fixed seed gives the same 300 numbers on each run, so a failure can be repeated.
  std::mt19937 alea(7);
  std::vector<std::string> nombres = {"0", "7", "0.1", "00012", "1.50", "3.14159265358979323846",
                                      "0.05454605655", std::string(39, '9'), "1" + std::string(60, '0')};
  for (int k = 0; k < 300; ++k) {
    std::string n = std::to_string(alea() % 100000);
    if (alea() % 2) n += "." + std::to_string(alea());
    nombres.push_back(n);
  }
  for (const std::string& n : nombres) {
    const auto [v, e] = Calcule(n);
    // Checked before the bracketed text is calculated, since that call may set the name again.
    // Only the first 80 characters are kept.
    EXPECT_EQ(NomErreur1, n.substr(0, 80));
    const auto [attendue, erreurAttendue] = Calcule("(" + n + ")");
    EXPECT_EQ(e, erreurAttendue) << n;
    EXPECT_EQ(v, attendue) << n;
  }
  // Spaces are ignored inside a number, but a dot needs digits on both sides and may appear once.
  EXPECT_EQ(Calcule(" 2 . 5 ").first, 2.5);
  EXPECT_EQ(Calcule("1" + std::string(50, '0')).second, 547);
  EXPECT_EQ(Calcule("1.").second, 547);
  EXPECT_EQ(Calcule(".5").second, 547);
  EXPECT_EQ(Calcule("1.2.3").second, 547);
}

TEST_F(Donnees, Erreurs) {
  // A null nom means that the name left by the error is not checked. Ambiguous forms have their
  // own numbers: a/b*c gives 571, while (a/b)*c is accepted in Valeurs.
  struct Cas { const char* texte; uint16_t erreur; const char* nom; };
  const Cas cas[] = {
      {"1/0", 550, nullptr},
      {"sqrt(-1)", 550, nullptr},
      {"34!", 550, nullptr},
      {"0^0", 550, nullptr},
      {"ln(0)", 550, nullptr},
      {"a/b*c", 571, nullptr},
      {"a/b/c", 572, nullptr},
      {"2^3^2", 573, nullptr},
      {"2^-1", 547, nullptr},
      {"2+", 547, nullptr},
      {"", 547, nullptr},
      {"1..2", 547, nullptr},
      {"vec(u)^3", 547, nullptr},
      {"(a+b", 646, nullptr},
      {"a+b)", 646, nullptr},
      {")a(", 646, nullptr},
      {"a,b", 578, nullptr},
      {"min(a)", 577, nullptr},
      {"cos a", 564, nullptr},
      {"f", 564, nullptr},
      {"zz+1", 521, "zz"},
      {"a+w2'", 521, "w2'"},
      {"u+1", 568, "u"},
      {"vec(A)", 576, nullptr},
      {"cos(a=b)", 574, nullptr},
      {"\xB5(a)", 575, nullptr},
      {"vec(u)+a", 570, nullptr},
      {"\xB5(0<a>1)", 570, nullptr},
      {"a=b", 555, "a=b"},
      {"vec(u)", 555, "vec(u)"},
      // Literals beyond the range of the format, and texts longer than the
      // compiler reads, are refused rather than saturated or cut.
      {"1000000000000000000000000000000000000000", 547, nullptr},
  };
  for (const Cas& c : cas) {
    const auto [valeur, erreur] = Calcule(c.texte);
    EXPECT_EQ(erreur, c.erreur) << c.texte;
    // A failed calculation also has to return 0, not a partial result.
    EXPECT_EQ(valeur, 0) << c.texte;
    if (c.nom) {
      EXPECT_EQ(NomErreur1, c.nom) << c.texte;
    }
  }
}

TEST_F(Donnees, Messages) {
  struct Cas { const char* texte; const char* message; };
  // Some literals are cut after \xE9 because a following c or e would be read as another
  // hexadecimal digit of the escape.
  const Cas cas[] = {
      {"zz+1", "Le nom zz est inconnu."},
      {"u+1", "Ecrire vec(u) pour le vecteur u"},
      {"a=b", "L'expression a=b n'est pas une expression num\xE9rique."},
      {"a/b*c", "Une expression ambigu\xEB du type A/B*C\ndoit \xEAtre pr\xE9" "cis\xE9" "e avec des parenth\xE8ses."},
      {"(a", "Il y a une erreur de parenth\xE9sage."},
      {"1/0", "Un calcul s'av\xE8re impossible."},
  };
  for (const Cas& c : cas) {
    const auto [valeur, erreur] = Calcule(c.texte);
    // TexteErreur receives only the number, so the name in the message comes from what the last
    // calculation left; no other one may run in between.
    EXPECT_EQ(TexteErreur(erreur), c.message) << c.texte;
  }
}

TEST_F(Donnees, TextesTropLongs) {
  // 81 coded characters: refused, never parsed on a cut.
  std::string t = "1";
  while (t.size() < 79) t += "+1";
  // The loop stops at 79 characters, which hold forty ones and thirty-nine plus signs, so the
  // value is 40. Adding +1 makes 81.
  EXPECT_EQ(Calcule(t).second, 0);
  EXPECT_EQ(Calcule(t).first, 40);
  EXPECT_EQ(Calcule(t + "+1").second, 547);
  // A datum of 121 characters, even if it would code shorter.
  std::string d;
  // Fifteen groups of 8 characters and the final 1 make 121. With sqrt coded as one character the
  // text would be only 76 long, so the refusal comes from the length as typed.
  for (int k = 0; k < 15; ++k) d += "sqrt(1)+";
  d += "1";
  EXPECT_EQ(Calcule(d).second, 547);
  // Sixty factorials need more nodes than an expression may hold.
  EXPECT_EQ(Calcule("a" + std::string(60, '!')).second, 547);
}

TEST_F(Donnees, Constantes) {
  // Sixteen distinct constants compile, seventeen do not.
  std::string t = "1";
  // The leading 1 and the factors 2 to 16 make sixteen constants. Multiplying by a keeps them from
  // being folded into one, and the text stays below the length limits, so 549 can only come from
  // the constants.
  for (int k = 2; k <= 16; ++k) t += "+a*" + std::to_string(k);
  EXPECT_EQ(Calcule(t).second, 0) << t;
  EXPECT_EQ(Calcule(t + "+a*17").second, 549);
  // Repeated constants share a slot.
  std::string r = "a";
  for (int k = 0; k < 15; ++k) r += "+a*2";
  EXPECT_EQ(Calcule(r).second, 0);
}

TEST_F(Donnees, ObjetsNonValides) {
  const uint8_t d = fig.Nombre("d", 4);
  fig[d].nonValide = true;
  // Alone or in a compound expression, a not-valid object gives no value.
  EXPECT_EQ(Calcule("d").second, 550);
  EXPECT_EQ(Calcule("d+1").second, 550);
  EXPECT_EQ(Calcule("2*d").first, 0);
  // Above level 1 the compiler reports it.
  EXPECT_EQ(Calcule("d+1", 2).second, 421);
  // Cleared so that the next checks depend on interdit alone.
  fig[d].nonValide = false;
  fig[d].interdit = true;
  // Level 1 ignores the ban; level 2 refuses the same text and names the object.
  EXPECT_EQ(Calcule("d+1", 1).second, 0);
  EXPECT_EQ(Calcule("d+1", 2).second, 584);
  EXPECT_EQ(NomErreur1, "d");
}

TEST_F(Donnees, UniteDeLongueur) {
  fig.unite = Reel(2);
  // The length 5 is divided by the unit, 5/2 = 2.5. The square in the next check is divided by the
  // unit squared, 5/4 = 1.25.
  EXPECT_EQ(Calcule("AB").first, 2.5);
  EXPECT_EQ(Calcule("vec(u)^2").first, 1.25);
  // A null unit of length fails instead of dividing by zero.
  fig.unite = Reel();
  EXPECT_EQ(Calcule("AB").second, 550);
}

TEST_F(Donnees, EvaluationEchoue) {
  EXPECT_EQ(Calcule("sqrt(-1)+a").second, 550);
  fig.Fonction("g", "ln(x)");
  // With a = 1.5 the argument is -0.5, so the logarithm fails inside g and the error must reach
  // the caller. In the next check the argument is 1 and the logarithm 0.
  EXPECT_EQ(Calcule("g(a-2)").second, 550);
  EXPECT_EQ(Calcule("g(a-0.5)").first, 0);
}

TEST_F(Donnees, PlusDeVingtSixLettres) {
  std::string t = "0";
  // The text is 91 characters long yet accepted, because each object name is coded as a single
  // letter.
  for (int k = 0; k < 25; ++k) t += "+n" + std::to_string(k);
  for (int k = 0; k < 26; ++k) fig.Nombre("n" + std::to_string(k), k);
  // a, b, c ... are not used here: 25 letters compile, 27 do not.
  EXPECT_EQ(Calcule(t).second, 0) << t;
  // Three more names bring the total to 28.
  EXPECT_EQ(Calcule(t + "+n25+a+b").second, 545);
  // Twenty points fill the 40 slots of objects, a 21st passes them.
  std::string p;
  for (int k = 0; k < 21; ++k) fig.Point("P" + std::to_string(k), k, 0);
  // Builds P0P1+P2P3 and so on up to P18P19: ten distances of 1 between neighbours, hence the sum
  // 10.
  for (int k = 0; k < 20; k += 2) p += (k ? "+P" : "P") + std::to_string(k) + "P" + std::to_string(k + 1);
  EXPECT_EQ(Calcule(p).second, 0) << p;
  EXPECT_EQ(Calcule(p).first, 10);
  // P0 is already in use, so P20 is the only new object.
  EXPECT_EQ(Calcule(p + "+P20P0").second, 545);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

class Equations : public Donnees {
 protected:
  // Compiles at level 2 and hands back the error; r is filled in place. demiPlan asks for an
  // inequality instead of an equality.
  uint16_t Compile(const std::string& texte, bool demiPlan, EquationCompilee& r) {
    uint16_t erreur = 0;
    CompileEquation(fig, texte, 2, demiPlan, r, erreur);
    return erreur;
  }
};

TEST_F(Equations, Droites) {
  EquationCompilee r;
  ASSERT_EQ(Compile("2X+3Y=6", false, r), 0);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(r.constante[k]);
  // The three values are left side minus right side at (1,0), (0,1) and (0,0): 2-6, 3-6 and -6.
  // The X coefficient is the first less the third, -4+6 = 2.
  EXPECT_EQ(r.valeurs[0], Reel(-4));
  EXPECT_EQ(r.valeurs[1], Reel(-3));
  EXPECT_EQ(r.valeurs[2], Reel(-6));
  EXPECT_EQ(r.expressions[0].TexteTravail, "2A+3B=6");
  // Coefficients that depend on objects keep code.
  ASSERT_EQ(Compile("aX+Y=b", false, r), 0);
  // f = aX+Y-b at (1,0), (0,1), (0,0), with a = 1.5 and b = 2.
  const double attendus[3] = {-0.5, -1, -2};
  for (int k = 0; k < 3; ++k) {
    ASSERT_FALSE(r.constante[k]);
    RegistresFormule reg;
    // Entry 0 of expressions holds the whole equation, so the three point expressions start at 1.
    // The registers must be prepared before the run, which leaves its result in place 1.
    PrepareRegistres(fig, r.expressions[k + 1], reg);
    ExecuteFormule(fig, reg);
    EXPECT_EQ(reg.ErreurCalcul, 0);
    EXPECT_EQ(reg.Places[1], Reel(attendus[k])) << k;
  }

  struct Cas { const char* texte; uint16_t erreur; };
  for (const Cas& c : {Cas{"X\xB2+Y\xB2=1", 594}, Cas{"2X+3Y", 617}, Cas{"X<Y", 617},
                       Cas{"X*Y=1", 594}, Cas{"1/X=1", 594}, Cas{"cos(X)=0", 594},
                       Cas{"x+Y=0", 615}, Cas{"X+y=0", 552}})
    EXPECT_EQ(Compile(c.texte, false, r), c.erreur) << c.texte;
  // Failed compilations must also leave equation mode off, as the state is shared with later
  // calls.
  EXPECT_FALSE(EtatExpressions().ModeEquation);
}

TEST_F(Equations, DemiPlans) {
  struct Cas { const char* texte; uint16_t erreur; uint16_t attributs; };
  // Bit 3 is expected when the border is included and bit 4 when the sign is > or >=, so X>=a
  // gives 8 + 16 = 24.
  const Cas cas[] = {
      {"X+Y<=1", 0, 1u << 3},
      {"X+Y<1", 0, 0},
      {"X>=a", 0, (1u << 3) | (1u << 4)},
      {"X>Y", 0, 1u << 4},
      {"X*Y>1", 616, 0},
      {"X+Y=1", 618, 0},
      {"X+Y", 618, 0},
  };
  for (const Cas& c : cas) {
    // A fresh result for each case keeps attributes of an earlier one from hiding a mistake.
    EquationCompilee r;
    EXPECT_EQ(Compile(c.texte, true, r), c.erreur) << c.texte;
    if (c.erreur == 0) {
      EXPECT_EQ(r.attributs, c.attributs) << c.texte;
    }
  }
  EXPECT_FALSE(EtatExpressions().ModeEquation);
}

class ValeursTexte : public Donnees {
 protected:
  std::pair<std::string, int> Remplace(std::string texte) {
    uint8_t echec = 0;
    RemplacePartiesVariables(fig, texte, echec);
    return {texte, echec};
  }
};

// Without a second argument the value is rounded to a whole number, so 1.5 gives 2, and trailing
// zeros are dropped. Replacement stops at the first part that cannot be done: earlier parts stay
// replaced, later ones stay as typed. An empty argument beside a comma stops it without reporting
// a failure.
TEST_F(ValeursTexte, Remplacements) {
  struct Cas { const char* texte; const char* attendu; int echec; };
  const Cas cas[] = {
      {"ab = val(a*b,2) cm", "ab = 3 cm", 0},
      {"val(a,1) et val(1/3,3)", "1.5 et 0.333", 0},
      {"val(pi,c+1)", "3.1416", 0},
      {"val(a) ", "2 ", 0},
      {"x=val(10^11) y=val(a)", "x=val(10^11) y=val(a)", 1},
      {"val(b,1) val(a,11)", "2 val(a,11)", 1},
      {"val(,2) val(a)", "val(,2) val(a)", 0},
      {"val(a,) val(a)", "val(a,) val(a)", 0},
      {"val()", "val()", 1},
      {"val(zz)", "val(zz)", 1},
      {"val(a,-1)", "val(a,-1)", 1},
      {"val(b", "2", 0},
      {"val(0.00000000001,5)", "0", 0},
  };
  for (const Cas& c : cas) {
    const auto [texte, echec] = Remplace(c.texte);
    EXPECT_EQ(texte, c.attendu) << c.texte;
    EXPECT_EQ(echec, c.echec) << c.texte;
  }
}

TEST_F(ValeursTexte, JamaisPlusDe255Caracteres) {
  fig.Nombre("g", 123456789.123);
  // The text is exactly 255 long. The whole part of g alone takes nine characters in place of
  // eight, so the result would not fit and the text must stay unchanged.
  std::string t = std::string(247, '-') + "val(g,3)";
  const auto [texte, echec] = Remplace(t);
  EXPECT_LE(texte.size(), 255u);
  EXPECT_EQ(echec, 1);
  EXPECT_EQ(texte, t);
}

}  // namespace
}  // namespace kv
