// Evaluation: values and failures of EVALUATE, derivatives included.
#include <gtest/gtest.h>

#include <cmath>

#include "formula/evaluation.h"
#include "tests/formulix/outils_test.h"

using namespace kvt;

namespace {

// Rounded at eleven decimals, about 2e-13 above the true value, which is far inside the 1e-9
// tolerance that Verifie applies.
constexpr double pi = 3.14159265359;
// NaN compares unequal even to itself, so Verifie has to recognise this marker with std::isnan and
// not with ==.
constexpr double Echoue = NAN;  // evaluation ok 0 expected

struct Resultat {
  double valeur;
  uint8_t okAnalyse, okEvaluation;
};

// The outputs are seeded with -12345 and 7, which no table row expects, so a result that EVALUATE
// leaves untouched stays recognisable. FormuleIncorrecteLaisseLesResultats depends on these seeds.
Resultat Evalue(const std::string& f) {
  KvReel6 v = R6(-12345);
  uint8_t a = 7, e = 7;
  EVALUATE(Chaine(f), &v, &a, &e);
  return {D(v), a, e};
}

// A row marked Echoue must still parse: the failure belongs to the evaluation alone, so okAnalyse
// is required to be 1 for both kinds of row.
void Verifie(const std::pair<const char*, double>* debut, const std::pair<const char*, double>* fin) {
  for (auto k = debut; k != fin; ++k) {
    const Resultat r = Evalue(k->first);
    EXPECT_EQ(r.okAnalyse, 1) << k->first;
    if (std::isnan(k->second)) {
      EXPECT_EQ(r.okEvaluation, 0) << k->first;
    } else {
      EXPECT_EQ(r.okEvaluation, 1) << k->first;
      // The tolerance is relative above 1 and absolute below. An expected 14 allows 1.4e-8, while
      // 0.25 allows 1e-9.
      EXPECT_NEAR(r.valeur, k->second, 1e-9 * std::max(1.0, std::fabs(k->second))) << k->first;
    }
  }
}

TEST(Evaluation, ValeursEtEchecs) {
  // Overflow is a failure but underflow is not: exp(100) fails while exp(0-1000) gives 0.
  // 3000000000^4 is 8.1e37 and must fail both as a product and as a power, yet 33!, 8.68e36, must
  // pass. A negative base needs an integral exponent, so (-8)^(1/3) fails where root(3,-8) gives
  // -2. int rounds down, taking -2.5 to -3. The last four rows parse but have no numeric value.
  const std::pair<const char*, double> cas[] = {
      {"pi", pi},
      {"x", 0},
      {"2+3*4", 14},
      {"1/0", Echoue},
      {"0/0", Echoue},
      {"3000000000*3000000000*3000000000*3000000000", Echoue},
      {"3000000000^4", Echoue},
      {"0^0", Echoue},
      {"0^2", 0},
      {"(-8)^(1/3)", Echoue},
      {"root(3,-8)", -2},
      {"root(2,-4)", Echoue},
      {"root(2,9)", 3},
      {"(-2)^3", -8},
      {"2^(-2)", 0.25},
      {"0^(-1)", Echoue},
      {"3!", 6},
      {"0!", 1},
      {"33!", 8.68331761881189e36},
      {"34!", Echoue},
      {"(-1)!", Echoue},
      {"arccos(1)", 0},
      {"arccos(1.5)", Echoue},
      {"arccos(-1)", pi},
      {"arccos(0.5)", std::acos(0.5)},
      {"arcsin(0.8)", std::asin(0.8)},
      {"arcsin(-0.8)", std::asin(-0.8)},
      {"arcsin(2)", Echoue},
      {"int(-2.5)", -3},
      {"int(-2)", -2},
      {"int(2.5)", 2},
      {"rac(2)", std::sqrt(2.0)},
      {"rac(0-1)", Echoue},
      {"ln(1)", 0},
      {"ln(0)", Echoue},
      {"exp(100)", Echoue},
      {"exp(0-100)", std::exp(-100.0)},
      {"exp(0-1000)", 0},
      {"tan(pi/4)", 1},
      {"abs(0-3)", 3},
      {"max(2,5)-min(2,5)", 3},
      {"-(3)", -3},
      {"sigma(k=1,n,k)", Echoue},
      {"integrale(0,1,x,x)", Echoue},
      {"dist(AB)", Echoue},
      {"anp(5,2)", Echoue},
  };
  Verifie(std::begin(cas), std::end(cas));
}

TEST(Evaluation, Conditions) {
  // Conditions yield 1 or 0 and can be added like numbers. Equality has a tolerance: a gap of
  // 1e-11 counts as equal, one of 1e-7 does not. A chain compares neighbours: 1<3<2 is 0 because
  // 3<2 is false, whereas working left to right would compare 1 with 2 and give 1.
  const std::pair<const char*, double> cas[] = {
      {"2=2", 1},          {"2<>2", 0},         {"1=1.00000000001", 1},
      {"1<>1.00000000001", 0}, {"1=1.0000001", 0}, {"1<2<3", 1},
      {"1<3<2", 0},        {"1<2<=2", 1},       {"3>2>=2", 1},
      {"\xB5(x>0)", 0},    {"\xB5(x>=0)", 1},   {"(2>1)+(2>1)", 2},
      {"2>1 et 3>4", 0},   {"2>1 ou 3>4", 1},   {"non 2>1", 0},
  };
  Verifie(std::begin(cas), std::end(cas));
}

// The outcome follows from the base: above 1 in magnitude the power overflows and fails, below 1
// it sinks to a valid 0, and -1 keeps only the parity, so the odd exponent 1000001 gives -1.
TEST(Evaluation, GrandsArgumentsSansBoucleSansFin) {
  // Huge integral exponents and factorial operands end at once.
  const std::pair<const char*, double> cas[] = {
      {"2^100000", Echoue},
      {"0.5^100000", 0},
      {"(-1)^1000001", -1},
      {"1^123456789012", 1},
      {"0.5^1000000000", 0},
      {"1.5^40000", Echoue},
      {"(-0.5)^40001", 0},
      {"(-2)^40001", Echoue},
      {"1000000000!", Echoue},
      {"123456789012345!", Echoue},
  };
  Verifie(std::begin(cas), std::end(cas));
}

TEST(Evaluation, FormuleIncorrecteLaisseLesResultats) {
  // A signed exponent needs parentheses, as in 2^(-2), so this text is rejected by the parser and
  // nothing is evaluated.
  const Resultat r = Evalue("x^-1");
  EXPECT_EQ(r.okAnalyse, 0);
  EXPECT_EQ(r.valeur, -12345);
  EXPECT_EQ(r.okEvaluation, 7);
}

TEST(Evaluation, NombresDePlusDeDixChiffres) {
  // The first two values exceed 4294967295, the largest unsigned 32-bit integer, so the digits
  // cannot be gathered in such a type.
  const std::pair<const char*, double> cas[] = {
      {"12345678901", 12345678901.0},
      {"1234567890123", 1234567890123.0},
      {"0.000000000012", 1.2e-11},
  };
  Verifie(std::begin(cas), std::end(cas));
}

// Here pi acts as the variable, so (pi^2)' is 2*pi while x' is 0. The operand must itself be
// valid: (ln(pi-4))' fails although 1/(pi-4) is finite. A tie in max(pi,pi) still gives 1. An
// operand without a derivative, such as cnp, makes the whole sum or product fail.
TEST(Evaluation, Derivees) {
  // Derivatives are taken with respect to "~p" (slot 0).
  const std::pair<const char*, double> cas[] = {
      {"(pi^2)'", 2 * pi},
      {"(pi)'", 1},
      {"x'", 0},
      {"(3)'", 0},
      {"(pi>1)'", 0},
      {"(pi*pi)'", 2 * pi},
      {"(1/pi)'", -1 / (pi * pi)},
      {"(sin(pi))'", -1},
      {"(cos(pi/2))'", -0.5},
      {"(exp(pi))'", std::exp(pi)},
      {"(ln(pi))'", 1 / pi},
      {"(ln(pi-4))'", Echoue},
      {"(rac(pi))'", 1 / (2 * std::sqrt(pi))},
      {"(tan(pi/4))'", 0.5},
      {"(arctan(pi))'", 1 / (1 + pi * pi)},
      {"(arcsin(pi/4))'", 0.25 / std::sqrt(1 - pi * pi / 16)},
      {"(arccos(pi/4))'", -0.25 / std::sqrt(1 - pi * pi / 16)},
      {"(abs(0-pi))'", 1},
      {"(int(pi))'", 0},
      {"(pi^pi)'", std::pow(pi, pi) * (std::log(pi) + 1)},
      {"(root(2,pi))'", 1 / (2 * std::sqrt(pi))},
      {"(max(pi,3))'", 1},
      {"(max(pi,pi))'", 1},
      {"(min(pi,3))'", 0},
      {"(-pi)'", -1},
      {"(pi^3)''", 6 * pi},
      {"(pi)''", 0},
      {"(cnp(pi,2))'", Echoue},
      {"(pi+cnp(pi,2))'", Echoue},
      {"(pi*sigma(k,,n))'", Echoue},
  };
  Verifie(std::begin(cas), std::end(cas));
}

// One term without a rule makes the whole result null, even though sin(pi) alone can be derived.
// The list is released in spite of the null result, and must be empty afterwards.
TEST(Evaluation, DeriveeSansRegleNeDonneAucunArbre) {
  Contexte c = Analyse("sin(pi)+cnp(pi,2)");
  kvf::NoeudsDerives crees;
  EXPECT_EQ(kvf::DeriveArbre(c->Racine, crees), nullptr);
  kvf::LibereDerives(crees);
  EXPECT_TRUE(crees.empty());
}

}  // namespace
