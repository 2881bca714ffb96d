/*
 * Checks how typed text is turned into its prepared form. A formula comes back between backslashes
 * with its names declared after a semicolon: s: lists objects and variables, f: lists functions.
 * The arguments of val( ) parts in a longer text are rewritten in the same way, and a part that
 * cannot be prepared stays as typed.
 */
#include <gtest/gtest.h>

#include "tests/expressions/figure_essai.h"
#include "core/expressions/textes.h"

namespace kv {
namespace {

using essai_expressions::FigureEssai;

class Textes : public ::testing::Test {
 protected:
  Textes() {
    InitUniteExpressions();
    fig.Nombre("a", 2);
    fig.Point("A", 0, 0);
    fig.Point("B", 3, 4);
    fig.Fonction("f", "x+1");
    fig.Suite("u", 149, "n", 0, {});
  }
  // Takes the text by value, because the preparation rewrites it in place.
  std::pair<std::string, uint16_t> Prepare(std::string t) {
    uint16_t erreur = 0;
    PrepareTexteDonnee(fig, t, erreur);
    return {t, erreur};
  }
  FigureEssai fig;
};

TEST_F(Textes, DonneesEnFormules) {
  struct Cas { const char* texte; const char* attendu; };
  // Shorthand is spelt out too: AB becomes dist(A,B), and u(a) becomes u_(a).
  const Cas cas[] = {
      {"2a", "\\2a;s:a\\"},
      {"a\xB2+AB", "\\a^2+dist(A,B);s:a\\"},
      {"x;x+f(a)", "\\x+f(a);s:x,a;f:f\\"},
      {"u(a)!", "\\(u_(a))!;s:u,a\\"},
      {"COS(pi)", "\\cos(pi)\\"},
      {";uu(n-1)*2", "\\u_(n-1)*2;s:u,n\\"},
  };
  for (const Cas& c : cas) {
    const auto [texte, erreur] = Prepare(c.texte);
    EXPECT_EQ(erreur, 0) << c.texte;
    EXPECT_EQ(texte, c.attendu) << c.texte;
  }
  // A failure keeps the text without its declaration.
  EXPECT_EQ(Prepare("x;x+zz"), std::make_pair(std::string("x+zz"), uint16_t(521)));
}

TEST_F(Textes, ValeursDesTextes) {
  struct Cas { const char* texte; const char* attendu; };
  const Cas cas[] = {
      {"longueur val(AB,2) cm", "longueur val(\\dist(A,B)\\,\\2\\) cm"},
      {"val(x;x+a)", "val(\\x+a\xFFs:x,a\\)"},
      {"\\1+val(a)\\ et val(zz)", "\\1+\xABval(a)\xBB\\ et val(zz)"},
      {"val(,2) val(a)", "val(,2) val(a)"},
      {"val(a", "val(a"},
  };
  for (const Cas& c : cas) {
    std::string t = c.texte;
    PrepareValeursTexte(fig, t);
    EXPECT_EQ(t, c.attendu) << c.texte;
  }
  std::string t = "val(x;x+a)";
  // The dialogue form keeps a semicolon before the declaration, where the form above has the byte
  // FF.
  PrepareValeursTexteDialogue(fig, t);
  EXPECT_EQ(t, "val(\\x+a;s:x,a\\)");
}

}  // namespace
}  // namespace kv
