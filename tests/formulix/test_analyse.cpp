// Parsing: error codes, tree shapes, name tables and the guards of the
// pending-node stack and of the name tables.
#include <gtest/gtest.h>

#include "tests/formulix/outils_test.h"

using namespace kvt;

namespace {

// Parses formulas through the library and checks what it leaves in the caller's ContexteCalcul:
// the error code, the tree under Racine and the two name tables. Tree checks flatten the nodes
// into a prefix string, so one comparison covers a whole shape. Variable and declared function
// nodes hold only numbers, which are looked up in the tables of the same context; a tree must
// therefore be printed before that context is parsed again or released. Analyse gives each parse a
// zeroed block whose owner releases it through LIBEREEXT.
std::string NomVariable(const ContexteCalcul* c, int slot) {
  return slot == kvf::NumeroArgumentVide ? "_" : kvf::DepuisChaine(c->NomsVariables[slot]);
}

// Operators that have a byte of their own in the tree get a readable name. The others, such as '+'
// or '^', are stored as the character itself, so the default prints the byte unchanged.
std::string Operateur(uint8_t op) {
  switch (op) {
    case 0xF2: return ">=";
    case 0xF3: return "<=";
    case 0xF7: return "<>";
    case 0xF4: return "et";
    case 0xF5: return "ou";
    case 0xF6: return "non";
    case 0x95: return "scal";
    case 0xFB: return "vect";
    default: return std::string(1, char(op));
  }
}

// Codes from 29 up index the names declared in the formula: code 29 is entry 0 and code 53 is
// entry 24. Lower codes belong to built-in functions, whose names come from the library and not
// from the context.
std::string NomFonction(const ContexteCalcul* c, uint8_t code) {
  return code >= 29 ? kvf::DepuisChaine(c->NomsFonctions[code - 29]) : kvf::NomFonctionInterne(code);
}

// Prefix notation of a tree: (op a b), {parenthesised}, names as typed.
std::string Forme(const ContexteCalcul* c, const NoeudCalcul* n) {
  // The recursion ends here or on a node without children. A missing child shows as "nil" in the
  // text instead of crashing the test.
  if (n == nullptr) return "nil";
  auto fils = [&](int i) { return Forme(c, kvf::Fils(n, i)); };
  std::string enfants;
  // Children are numbered from 1. Each brings its own leading space, so "(" + operator + enfants +
  // ")" is well formed for one, two or four children.
  for (int i = 1; i <= kvf::NombreFils(n); ++i) enfants += " " + fils(i);
  switch (n->TypeNoeud) {
    case KV_NOEUD_BINAIRE: return "(" + Operateur(kvf::Code(n)) + enfants + ")";
    case KV_NOEUD_UNAIRE: return "(" + Operateur(kvf::Code(n)) + enfants + ")";
    case KV_NOEUD_FONCTION: case KV_NOEUD_FONCTION2: case KV_NOEUD_FONCTION3:
    case KV_NOEUD_INTEGRALE:
      return "(" + NomFonction(c, kvf::Code(n)) + enfants + ")";
    case KV_NOEUD_VARIABLE: return NomVariable(c, n->Charge.NumeroVariable);
    case KV_NOEUD_NOMBRE: return kvf::Texte(n);
    case KV_NOEUD_PARENTHESES: return "{" + fils(1) + "}";
    case KV_NOEUD_NOM_BRUT: return "dist:" + kvf::Texte(n);
    case KV_NOEUD_SIGNE_VECTEUR: return "(v" + Operateur(kvf::Code(n)) + enfants + ")";
    case KV_NOEUD_BINAIRE_VECTEUR: return "(v" + Operateur(kvf::Code(n)) + enfants + ")";
    case KV_NOEUD_VECTEUR_NOMME: return "vec:" + kvf::Texte(n);
    case KV_NOEUD_SCALAIRE_VECTEUR: return "(sv" + enfants + ")";
    case KV_NOEUD_PARENTHESES_VECTEUR: return "{v " + fils(1) + "}";
    case KV_NOEUD_VECTEUR_SCALAIRE: return "(vs" + enfants + ")";
    default: return "?";
  }
}

std::string Forme(const std::string& formule) {
  Contexte c = Analyse(formule);
  // Racine is nil after an error, so the code is returned as text; a failed comparison then shows
  // why the parse stopped.
  if (c->ErreurFormule != 0) return "erreur " + std::to_string(c->ErreurFormule);
  return Forme(c.get(), c->Racine);
}

struct CasErreur {
  const char* formule;
  int erreur;
};

TEST(Analyse, CodesDErreur) {
  // Many entries come in pairs that fix a limit from both sides. Fifteen digits pass and sixteen
  // give 3; "a*b/c" passes but "a/b*c" gives 14; "x^(-1)" passes but "x^-1" gives 121; a vector
  // may be squared but its cube gives -2. In the cases listed here, the negative codes go with
  // vectors used where a number is needed, or the reverse.
  const CasErreur cas[] = {
      {"sin x", 6},          {"a/b*c", 14},         {"a/b/c", 14},
      {"a*b/c", 0},          {"x^2^3", 14},         {"x_1^2", 14},
      {"x^-1", 121},         {"x^(-1)", 0},         {"1.2.3", 4},
      {"1234567890123456", 3}, {"123456789012345", 0}, {"vec(AB)*2", -3},
      {"2*vec(AB)", 0},      {"vec(AB)^2", 0},      {"vec(AB)^3", -2},
      {"vec(AB)&vec(CD)", 0}, {"vec(AB)+2", -4},    {"vec(AB)<vec(CD)", -4},
      {"vec(AB)=vec(CD)", 0}, {"sin(vec(AB))", -1}, {"norm(vec(AB))", 0},
      {"vec AB", 57},        {"a&b", -3},           {"x>0 et y", 28},
      {"\xB5(x)", 7},        {"min((x>0),1)", 31},  {"min(x>0,1)", 8},
      {"sin((x>0))", 30},    {"sin(x>0)", 10},      {"(x>0)^2", 29},
      {"integrale(,,,)", 0}, {"integrale((x>0),1,x,x)", 34},
      {"lim(f,,a)", 9},      {"lim(x,a,(x>0))", 33}, {"sigma(k,,n)", 0},
      {"sigma(k=1,n,k)", 0}, {"f''", 0},            {"x!", 0},
      {"x!!", 17},           {"a<b<c", 0},          {"(a+b", 1},
      {"a+b)", 1},           {")a(", 121},          {"", 2},
      {"   ", 2},            {";s:a", 2},           {"a;s:b", 121},
      {"ab;s:ab", 0},        {"f(x);f:f;s:x", 0},       {"a b", 0},
      {"a+", 121},           {"(a))(", 17},         {"dist(AB)", 0},
      // "non" heads a condition; anywhere else it is refused
      {"non x>0", 0},        {"x>0 et non y>0", 0}, {"(non x<1)", 0},
      {"non x", 29},         {"x non y>0", 17},
      // bytes typed by the user are never taken for the library's codes
      {"\xAB" "o\xF9\xBB", 0}, {"\xFF", 121},       {"a\xFF", 17},
      {"\x01", 121},         {"\x80(1)", 121},      {"2\xB2", 0},
  };
  for (const CasErreur& k : cas) {
    Contexte c = Analyse(k.formule);
    EXPECT_EQ(c->ErreurFormule, k.erreur) << k.formule;
    // Compares two truths: the root must be nil exactly when an error is expected, so neither a
    // tree left after a failure nor a success without a tree gets through.
    EXPECT_EQ(c->Racine == nullptr, k.erreur != 0) << k.formule;
  }
}

TEST(Analyse, CheckSyntaxRapporteDeuxDrapeaux) {
  struct {
    const char* formule;
    uint8_t correct, pasMoinsUn;
  } cas[] = {{"a+b", 1, 1}, {"sin(vec(AB))", 0, 0}, {"a/b/c", 0, 1}, {"", 0, 1}};
  for (const auto& k : cas) {
    // The start value 9 is neither 0 nor 1, so a flag the call forgets to write fails the
    // comparison. In these cases pasMoinsUn drops to 0 only for "sin(vec(AB))", whose error code
    // is -1; codes 14 and 2 clear correct alone.
    uint8_t correct = 9, pasMoinsUn = 9;
    CHECKSYNTAX(Chaine(k.formule), &correct, &pasMoinsUn);
    EXPECT_EQ(correct, k.correct) << k.formule;
    EXPECT_EQ(pasMoinsUn, k.pasMoinsUn) << k.formule;
    EXPECT_EQ(SYNTAX(Chaine(k.formule)), k.correct) << k.formule;
  }
}

TEST(Analyse, FormesDesArbres) {
  // Nesting shows how operators group: "a-b+c" and "a<b<c" group from the left, while "et"
  // followed by "ou" groups to the right. In C++ a hex escape takes in all hex digits after it, so
  // "\xAB" and a following "a" must stay separate literals.
  const std::pair<const char*, const char*> cas[] = {
      {"2x", "(* 2 x)"},
      {"x2", "(* x 2)"},
      {"2(a)", "(* 2 {a})"},
      {"(a)(b)", "(* {a} {b})"},
      {"12", "12"},
      {"1.5", "1.5"},
      {"sin(x)y", "(* (sin x) y)"},
      {"a b", "(* a b)"},
      {"2 x y", "(* (* 2 x) y)"},
      {"a-b+c", "(+ (- a b) c)"},
      {"-a+b", "(+ (- a) b)"},
      {"a*b/c", "(/ (* a b) c)"},
      {"a<b<c", "(< (< a b) c)"},
      {"1<2<=2", "(<= (< 1 2) 2)"},
      {"x>0 et y>0 ou z>0", "(et (> x 0) (ou (> y 0) (> z 0)))"},
      {"non x>0 et y>0", "(et (non (> x 0)) (> y 0))"},
      {"f''", "(' (' f))"},
      {"(x^2+1)'", "(' {(+ (^ x 2) 1)})"},
      {"x!", "(! x)"},
      {"3!", "(! 3)"},
      {"PI+Pi+pi", "(+ (+ ~p ~p) ~p)"},
      {"x\xB2", "(^ x 2)"},
      {"rac(x)", "(sqrt x)"},
      {"x INF", "(* x ~\xA5)"},
      {"dist(AB)", "dist:AB"},
      {"vec(AB)", "vec:AB"},
      {"2vec(AB)", "(sv 2 vec:AB)"},
      {"-vec(AB)", "(v- vec:AB)"},
      {"vec(AB)+vec(CD)", "(v+ vec:AB vec:CD)"},
      {"vec(AB)\xA7vec(CD)", "(vvect vec:AB vec:CD)"},
      {"vec(AB)/2", "(vs vec:AB 2)"},
      {"(vec(AB))", "{v vec:AB}"},
      {"vec(AB)^2", "(^ vec:AB 2)"},
      {"vec(AB)&vec(CD)", "(scal vec:AB vec:CD)"},
      {"integrale(,,,)", "(integrale _ _ _ _)"},
      {"integrale(0,1,x^2,x)", "(integrale 0 1 (^ x 2) x)"},
      {"sigma(k,,n)", "(sigma k _ n)"},
      {"lim(x,0,1/x)", "(lim x 0 (/ 1 x))"},
      {"root(3,x)", "(root 3 x)"},
      {"min(a,b)", "(min a b)"},
      {"ab;s:ab", "ab"},
      {"abc+ab;s:ab,abc", "(+ abc ab)"},
      {"f(x)+g(1);f:f,g;s:x", "(+ (f x) (g 1))"},
      {"\xAB" "a b et pi\xBB" "+1", "(+ \xF9" "a b et pi\xFA 1)"},
      {"123456789012345", "123456789012345"},
  };
  for (const auto& [formule, forme] : cas) EXPECT_EQ(Forme(formule), forme) << formule;
}

TEST(Analyse, TablesDesNoms) {
  // Longest names first; "~p" moves down behind longer names.
  Contexte c = Analyse("ab+x+abc;s:x,ab,abc");
  ASSERT_EQ(c->ErreurFormule, 0);
  // "ab" goes ahead of "~p" although both have two characters, and "x" comes after them. Slot 4,
  // past the last name, reads as an empty string.
  EXPECT_EQ(NomVariable(c.get(), 0), "abc");
  EXPECT_EQ(NomVariable(c.get(), 1), "ab");
  EXPECT_EQ(NomVariable(c.get(), 2), "~p");
  EXPECT_EQ(NomVariable(c.get(), 3), "x");
  EXPECT_EQ(NomVariable(c.get(), 4), "");
}

std::string Liste(const char* prefixe, int n, int largeur) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    // Room for seven characters and the final zero; snprintf would cut a longer name short. With
    // "g", 25 and 2 the list runs "g00,g01,...,g24".
    char nom[8];
    snprintf(nom, sizeof nom, "%s%0*d", prefixe, largeur, i);
    s += (i ? "," : "") + std::string(nom);
  }
  return s;
}

TEST(Analyse, VingtCinqFonctionsDeclarees) {
  // The name declared first ends in the last entry (code 53) and is accepted.
  const std::string decl = ";f:" + Liste("g", 25, 2);
  // Uses the first and the last declared name, hence both ends of the table: g00 sits in entry 24,
  // and 24 + 29 gives its code, 53.
  Contexte c = Analyse("g00(1)+g24(2)" + decl);
  EXPECT_EQ(c->ErreurFormule, 0);
  EXPECT_EQ(kvf::DepuisChaine(c->NomsFonctions[24]), "g00");
  // A 26th name is ignored: it stays letters and digits.
  EXPECT_EQ(Analyse("h(1)" + decl + ",h")->ErreurFormule, 121);
}

TEST(Analyse, TableDesVariablesPleine) {
  // 40 names of three characters: the last 32 declared keep a slot, the
  // others (and "~p") fall out and stay plain text.
  const std::string decl = ";s:" + Liste("v", 40, 2);
  EXPECT_EQ(Analyse("v39+v08" + decl)->ErreurFormule, 0);
  EXPECT_EQ(Analyse("v07" + decl)->ErreurFormule, 121);
  // "pi" is read through the "~p" entry, so once longer names push that entry out, the constant is
  // refused like an unknown name.
  EXPECT_EQ(Analyse("pi" + decl)->ErreurFormule, 121);
  Contexte c = Analyse("v39" + decl);
  // Names of equal length are stored last declared first, so slot 31 holds number 39 - 31 = 8.
  // That is why v08 is accepted above and v07 is not.
  EXPECT_EQ(NomVariable(c.get(), 31), "v08");
}

TEST(Analyse, ImbricationProfondeRefusee) {
  // Each "a+(" leaves an addition waiting for its right operand. The text has 60 * 3 + 1 + 60 =
  // 241 characters, so it still fits a string of 255.
  std::string f;
  for (int i = 0; i < 60; ++i) f += "a+(";
  f += "a" + std::string(60, ')');
  Contexte c = Analyse(f);
  EXPECT_EQ(c->ErreurFormule, kvf::ErreurImbrication);
  EXPECT_EQ(c->Racine, nullptr);
  // Both flags start at the opposite of the expected answer, so a call that writes nothing fails.
  // Too deep a nesting counts as an incorrect formula, but not as error -1.
  uint8_t correct = 1, pasMoinsUn = 0;
  CHECKSYNTAX(Chaine(f), &correct, &pasMoinsUn);
  EXPECT_EQ(correct, 0);
  EXPECT_EQ(pasMoinsUn, 1);
  // Forty levels still fit.
  std::string g;
  for (int i = 0; i < 40; ++i) g += "a+(";
  EXPECT_EQ(Analyse(g + "a" + std::string(40, ')'))->ErreurFormule, 0);
}

TEST(Analyse, NouvelleAnalyseDuMemeContexte) {
  // The first tree is released by the second parse (the sanitizer build
  // reports a leak otherwise), and a failed parse leaves Racine nil.
  Contexte c = Analyse("a+b");
  ASSERT_NE(c->Racine, nullptr);
  kvf::VersChaine(c->Formule, "x*y");
  ARBREDECALCULEXT(c.get());
  EXPECT_EQ(Forme(c.get(), c->Racine), "(* x y)");
  kvf::VersChaine(c->Formule, "x/");
  ARBREDECALCULEXT(c.get());
  EXPECT_EQ(c->ErreurFormule, 121);
  EXPECT_EQ(c->Racine, nullptr);
  // Parsing again after a failure checks that the old code 121 is cleared and that a nil Racine is
  // accepted on entry.
  kvf::VersChaine(c->Formule, "x");
  ARBREDECALCULEXT(c.get());
  EXPECT_EQ(c->ErreurFormule, 0);
}

}  // namespace
