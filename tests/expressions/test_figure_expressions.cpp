/*
 * Runs the expression code on a real figure record, partly through the exported functions and
 * partly through ContexteFigure. Values, formulas, codes, constants and texts live in pools shared
 * by the figure's objects, each object keeping only the index of its first entry and a count. The
 * tests therefore check not just results but also how far each pool is filled after a formula is
 * stored or replaced.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/figure/codes.h"
#include "tests/figure/fixture.h"
#include "core/expressions/donnees.h"
#include "core/expressions/figure_expressions.h"
#include "core/expressions/interprete.h"
#include "kvexport.h"

namespace kv {
namespace {

// Numbers a = 1.5 and b = 2, points A(0,0), B(3,4), function f(x) = x^2+1,
// on a figure record.
class FigureExpressions : public ::testing::Test {
 protected:
  FigureExpressions() {
    a = Nombre("a", 1.5);
    b = Nombre("b", 2);
    A = Point("A", 0, 0);
    B = Point("B", 3, 4);
    // The object must exist before its formula is compiled and attached to it.
    f = essai::AjouteObjet(*fig, Code::Fonction, "f");
    Formule(f, "x;x^2+1");
  }

  int Nombre(const std::string& nom, double v) {
    const int i = essai::AjouteObjet(*fig, Code::ReelFormule, nom);
    // PremiereValeur is an index into the pool of the whole figure, not into the object.
    fig->Valeurs[fig->Objets[i].PremiereValeur] = Reel(v);
    return i;
  }
  int Point(const std::string& nom, double x, double y) {
    const int i = essai::AjouteObjet(*fig, Code::PointLibre, nom);
    fig->Valeurs[fig->Objets[i].PremiereValeur] = Reel(x);
    fig->Valeurs[fig->Objets[i].PremiereValeur + 1] = Reel(y);
    return i;
  }
  // Compiles a datum into a new formula descriptor of object i.
  int Formule(int i, const std::string& texte) {
    ContexteFigure contexte(*fig);
    uint16_t erreur = 0;
    const auto e = CompileDonnee(contexte, texte, 1, TypeNombre, erreur);
    EXPECT_EQ(erreur, 0) << texte;
    // Without a compiled expression no descriptor is reserved, and 0 is returned.
    if (!e) return 0;
    uint16_t d = 0;
    EXPECT_EQ(AjouteRun(*fig, Reservoir::Formules, 1, d), 0);
    DescripteurObjet& o = fig->Objets[i];
    // Only the first formula sets the start; later ones just raise the count, so the formulas of
    // one object must be added in a row.
    if (o.NombreFormules == 0) o.PremiereFormule = d;
    ++o.NombreFormules;
    EXPECT_EQ(AjouteFormuleObjet(*fig, d, *e), 0);
    // A constant formula has no code to run, so its value is written straight into the object's
    // first value.
    if (e->ResultatConstant) fig->Valeurs[o.PremiereValeur] = e->Constante(13);
    return d;
  }

  std::pair<double, int16_t> Calcule(const std::string& texte, uint8_t niveau = 1) {
    ChaineK c{};
    // The text is passed as a length byte followed by its characters, which limits it to 255.
    c[0] = uint8_t(texte.size());
    std::memcpy(c + 1, texte.data(), texte.size());
    KvReel6 r;
    // The result and the error start with values no case expects, so an output left unwritten
    // shows up.
    std::memset(&r, 0xEE, sizeof r);
    int16_t erreur = -1;
    CALCULVALEURDONNEE(fig.get(), c, niveau, &r, &erreur);
    return {DepuisOctets(r).d(), erreur};
  }
  std::pair<std::string, uint8_t> Remplace(const std::string& texte) {
    ChaineK c{};
    c[0] = uint8_t(texte.size());
    std::memcpy(c + 1, texte.data(), texte.size());
    uint8_t echec = 0;
    REMPLACEPARTIESVARIABLES(fig.get(), c, &echec);
    return {std::string(reinterpret_cast<char*>(c + 1), c[0]), echec};
  }

  essai::FigureEssai fig;
  int a, b, A, B, f;
};

TEST_F(FigureExpressions, CalculValeurDonnee) {
  struct Cas { const char* texte; double valeur; int16_t erreur; };
  const Cas cas[] = {
      {"a * b", 3, 0},         {"2AB", 10, 0},     {"f(b)+1", 6, 0},
      {"time+1", 1, 0},        {"1/0", 0, 550},    {"zz", 0, 521},
      {"vec(i)&vec(j)", 0, 0}, {"a/b*a", 0, 571},
  };
  for (const Cas& c : cas) {
    const auto [valeur, erreur] = Calcule(c.texte);
    EXPECT_EQ(erreur, c.erreur) << c.texte;
    EXPECT_EQ(valeur, c.valeur) << c.texte;
  }
  fig->Objets[b].NonValide = 1;
  // At level 1 the object that is not valid is reported as a failed calculation, 550; at level 2
  // compilation already stops with 421.
  EXPECT_EQ(Calcule("b").second, 550);
  EXPECT_EQ(Calcule("a+b").second, 550);
  EXPECT_EQ(Calcule("a+b", 2).second, 421);
}

TEST_F(FigureExpressions, RemplacePartiesVariables) {
  EXPECT_EQ(Remplace("ab = val(a*b,2)"), std::make_pair(std::string("ab = 3"), uint8_t(0)));
  EXPECT_EQ(Remplace("val(10^11)"), std::make_pair(std::string("val(10^11)"), uint8_t(1)));
  // Never past 255 characters.
  const std::string t = std::string(250, '.') + "val(pi,9)";
  // The cut leaves 250 dots and val(p, just what the length byte can count.
  EXPECT_EQ(Remplace(t.substr(0, 255)).second, 1);
}

TEST_F(FigureExpressions, FormulesStockees) {
  // A constant formula leaves the pools untouched except for its text.
  const uint16_t codes = fig->CodesUtilises, constantes = fig->ConstantesUtilisees,
                 textes = fig->TextesUtilises;
  const int c = essai::AjouteObjet(*fig, Code::ReelFormule, "c");
  const int d = Formule(c, "2*3");
  EXPECT_EQ(fig->CodesUtilises, codes);
  EXPECT_EQ(fig->ConstantesUtilisees, constantes);
  // The three characters are those of 2*3; the result 6 is in the object's value.
  EXPECT_EQ(fig->TextesUtilises, textes + 3);
  EXPECT_TRUE(fig->Formules[d].FormuleConstante);
  EXPECT_EQ(LitValeur1(*fig, c), Reel(6));
  // Storing again replaces the old runs.
  ContexteFigure contexte(*fig);
  uint16_t erreur = 0;
  auto e = CompileDonnee(contexte, "a+2*b", 1, TypeNombre, erreur);
  ASSERT_EQ(AjouteFormuleObjet(*fig, d, *e), 0);
  // The count is 5 and not 8, since the three old characters are released before the five of a+2*b
  // are counted. The factor 2 is the one constant.
  EXPECT_EQ(fig->TextesUtilises, textes + 5);
  EXPECT_EQ(fig->ConstantesUtilisees, constantes + 1);
  EXPECT_TRUE(essai::Invariants(*fig));
  // 1.5 + 2*2 = 5.5, so the stored code is really run.
  EXPECT_EQ(ValeurParametre(contexte, uint8_t(c), 1, 1), Reel(5.5));
  EXPECT_EQ(TexteExpression(*fig, d, false), "a+2*b");
  // Over a formula with code and constants, the old code and constants go too.
  const uint16_t codesAvant = fig->CodesUtilises;
  e = CompileDonnee(contexte, "3*a-b", 1, TypeNombre, erreur);
  ASSERT_EQ(AjouteFormuleObjet(*fig, d, *e), 0);
  // Both formulas use two objects, one constant and two operations, so the totals must not move.
  // Growth here would mean that old entries were left behind.
  EXPECT_EQ(fig->CodesUtilises, codesAvant);
  EXPECT_EQ(fig->ConstantesUtilisees, constantes + 1);
  EXPECT_EQ(fig->TextesUtilises, textes + 5);
  EXPECT_TRUE(essai::Invariants(*fig));
  EXPECT_EQ(ValeurParametre(contexte, uint8_t(c), 1, 1), Reel(2.5));
  // A full pool gives 519 (over a constant formula, which frees no code).
  const int d2 = Formule(essai::AjouteObjet(*fig, Code::ReelFormule, "g"), "7");
  const uint16_t codesPleins = fig->CodesUtilises;
  // Pretends that only two code bytes are left, too few for the expression in e. The true count is
  // put back afterwards so that the record matches its contents again.
  fig->CodesUtilises = CapaciteCodes - 2;
  EXPECT_EQ(AjouteFormuleObjet(*fig, d2, *e), ErreurSaturee);
  fig->CodesUtilises = codesPleins;
}

TEST_F(FigureExpressions, TexteExpression) {
  const int c = essai::AjouteObjet(*fig, Code::ReelFormule, "c");
  const int d = Formule(c, "2AB+a\xB2+f(b)");
  EXPECT_EQ(TexteExpression(*fig, d, false), "2AB+a\xB2+f(b)");
  // The second form writes the implied distance as dist(A,B) and the square as ^2, then lists the
  // names used: a and b after s:, f after f:. The literal is cut after \xFF because the next f
  // would be read as part of the escape.
  EXPECT_EQ(TexteExpression(*fig, d, true), "\\2dist(A,B)+a^2+f(b)\xFFs:a,b\xFF" "f:f\\");
}

}  // namespace
}  // namespace kv
