// The test engine: a test is a code naming a property and an argument text
// naming the objects concerned (and, for the number tests, literal numbers).
// The text is read into the object slots of the code's layout, each object
// checked for the kind the test needs, and the predicate of the code is run
// on the objects' current values, exactly or with the caller's tolerance.
// TESTVAL runs one test, TESTVALPLUS up to ten combined by "and" or "or";
// the tests under agitation read and evaluate through the same operations.
// Nothing here changes the figure.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "checking/geometrie_tests.h"
#include "kvverification.h"

namespace kv::verif {

inline constexpr int MaxItemsTest = 10;
inline constexpr int MaxTestsPlus = 10;

// Reads the argument text of test 'code' into 'a' at access level 1. Leaves
// 'possible' as it was when the arguments suit the code; otherwise sets it to
// 0 after the box of the refusal (none for more than ten items, nor for fewer
// than two items of code 32). A code without predicate reads nothing beyond
// the split into items.
void AnalyseArgumentsTest(const Figure& f, uint8_t code, std::string_view texte, ArgumentsAnalyses& a,
                          uint8_t& possible);
// Runs the predicate of the code into 'r'; false, nothing written, for a
// code without predicate.
bool EvalueTest(Figure& f, uint8_t code, const ArgumentsAnalyses& a, ReponseTest& r);
// The same, a code without predicate answering 0, not doubtful.
ReponseTest EvalueTestOuZero(Figure& f, uint8_t code, const ArgumentsAnalyses& a);

// The tests of an ATesterPlus once read.
struct TestsLus {
  int Nombre = 0;
  std::array<uint8_t, MaxTestsPlus> Codes{};
  std::array<ArgumentsAnalyses, MaxTestsPlus> Arguments{};
};
// Reads tests 1 to NombreTests in order, stopping at the first refusal
// ('possible' 0). NombreTests above ten is refused without a box and
// nothing is read.
void LitTestsPlus(const Figure& f, const ATesterPlus& t, TestsLus& tests, uint8_t& possible);

// TESTVAL and TESTVALPLUS on an open figure: Reponse, Possible, Douteux.
void TesteValeur(Figure& f, const ATester& t, Resultat& r);
void TesteValeurPlus(Figure& f, const ATesterPlus& t, Resultat& r);

}  // namespace kv::verif
