// Arbitrary texts made of the notation's pieces: parsing, measuring,
// evaluating and drawing never fail and never touch memory they should not
// (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <random>

#include "platform/contexte.h"
#include "formula/fonte.h"
#include "tests/formulix/outils_test.h"

using namespace kvt;

namespace {

TEST(Robustesse, TextesQuelconques) {
  // The pieces include unclosed brackets, lone delimiters, control bytes and a 17-digit number, so
  // most joined texts are malformed.
  static const char* const morceaux[] = {
      "x", "y", "2", "1.5", "(", ")", "+", "-", "*", "/", "^", "_", "!", "'", ",", "<", "=",
      ">=", "<>", " et ", " ou ", "non ", "sin(", "rac(", "abs(", "norm(", "root(", "min(",
      "cnp(", "sigma(", "lim(", "integrale(", "dist(", "vec(", "hat(", "arc(", "angle(",
      "\xAB", "\xBB", "~", "$g", "$$", "\\", "\r", ";s:", ";f:", "ab", "f", "pi", "\xB5(",
      "\xB2", "\xA7", "&", "\xFF", "\x01", "\x90", ".", "0", "12345678901234567",
  };
  // The fixed seed produces the same sequence of texts on each run, so a crash can be reproduced.
  std::mt19937 alea(20261227);
  // One image serves all rounds, so drawing state left by one text is carried into the next.
  kvp::ContexteImage image(200, 100);
  for (int essai = 0; essai < 1000; ++essai) {
    std::string f;
    const int n = int(alea() % 40);
    for (int i = 0; i < n && f.size() < 240; ++i) f += morceaux[alea() % std::size(morceaux)];
    // Sizes 0 to 4 and types 0 to 8 take in the Symbol face as well.
    SETFONTTAILLEETTYPE(uint8_t(alea() % 5), uint8_t(alea() % 9));
    // The flags and sizes are not checked, since arbitrary text has no expected result. Surviving
    // the calls is the test.
    uint8_t a = 0, b = 0;
    CHECKSYNTAX(Chaine(f), &a, &b);
    int16_t h = 0, bas = 0, l = 0;
    ENCOMBREMENTEXPG(Chaine(f), &h, &bas, &l, &a);
    KvReel6 v;
    EVALUATE(Chaine(f), &v, &a, &b);
    EXPFORMCADRE(image.Poignee(), Chaine(f), R6(1), R6(1), 3);
    EMESSGSTYLE(image.Poignee(), Chaine(f), R6(0), R6(0), 1, 2);
    EMESSSTYLEPAVE(image.Poignee(), Chaine(f), R6(0), R6(0), R6(50), R6(20), 1, 2, 0);
  }
  SUCCEED();
}

}  // namespace

namespace {

// A null string behaves like an empty one: it does not parse and has no width. The outputs start
// at nonzero values, so the zeros expected here must have been written by the calls.
TEST(Robustesse, ChainesAbsentesEtContexteInconnu) {
  uint8_t a = 9, b = 9;
  CHECKSYNTAX(nullptr, &a, &b);
  EXPECT_EQ(a, 0);  // nothing to parse
  int16_t h = 1, bas = 1, l = 1;
  ENCOMBREMENTEXPG(nullptr, &h, &bas, &l, &a);
  EXPECT_EQ(l, 0);
  KvReel6 v;
  EVALUATE(nullptr, &v, &a, &b);
  EXPECT_EQ(a, 0);
  ARBREDECALCULEXT(nullptr);
  LIBEREEXT(nullptr);
  // Drawing into no context draws nothing and keeps the state.
  SETFONTTAILLEETTYPE(0, 0);
  EXPFORM(0, Chaine("\\a/b\\"), R6(0), R6(0));
  // 12345 stands for a handle that was never obtained from a context. The call passes type 3, yet
  // the type must read 0 afterwards.
  EMESSGSTYLE(12345, Chaine("a$gb"), R6(0), R6(0), 3, 0);
  ACCOLADE(0, R6(0), R6(0), R6(1), 0);
  EXPECT_EQ(GETFONTTYPE(), 0);
  // Unlike the drawing calls, a selection changes the font state even with no context to select
  // into.
  SELECTFONTTAILLEETTYPE(0, 1, 2);
  EXPECT_EQ(GETFONTTAILLE(), 1);
  EXPECT_EQ(GETFONTTYPE(), 2);
}

}  // namespace
