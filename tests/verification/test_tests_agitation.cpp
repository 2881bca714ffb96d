// Tests under agitation and the variability of objects: TESTVAR,
// TESTVARPLUS, STOCKE, ESTVARIABLEPARAGITATION, ESTVARIABLEPARANTECEDENTS.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "checking/declarations.h"
#include "common/alea.h"
#include "common/chaines.h"
#include "core/calcul/calcul.h"
#include "core/figure/acces.h"
#include "tests/verification/outils_verification.h"

namespace kv {
namespace {

using test::ChaineEssai;
using test::D;
using test::Pose;
using test::TexteDe;

// A, B and C free points, C on (AB) by accident; M the midpoint of [AB]; Z a
// point that cannot be computed; k a number that depends on nothing free.
struct FigureAgitee : test::FigureEssai {
  // The fixture owns these four records: the constructor has them allocated and the destructor
  // gives them back. r also carries a position from one call to the next, from TESTVAR to
  // ATTEINTPOSITION or between two STOCKE calls, so a test must not replace it halfway.
  ATester* t = nullptr;
  ATesterPlus* tp = nullptr;
  Parametres* p = nullptr;
  Resultat* r = nullptr;
  FigureAgitee() : FigureEssai(false) {
    Lignes({"A point libre", "B point libre", "C point libre", "M milieu du segment [AB]",
            "Z point d'intersection des droites (AB) et (AB)", "k = 3"});
    // With A at 0, B at 4 and C at 2 on the same horizontal, "A;C;B" passes the collinearity test
    // until one of them moves. M, built as the midpoint, keeps its property wherever A and B go.
    Place("A", 0, 0);
    Place("B", 4, 0);
    Place("C", 2, 0);
    // A line does not cross itself in one point, so Z stays invalid; the doubtful cases below
    // depend on it.
    EXPECT_NE(D("Z").NonValide, 0);
    NEWTEST(f, &t, &p, &r);
    NEWATESTERPLUS(f, &tp);
    Pose(p->NomsExclus, "time");  // not the clock
  }
  ~FigureAgitee() {
    DISPOSETEST(&t, &p, &r);
    DISPOSEATESTERPLUS(&tp);
  }
  // Moves a free point and recomputes the figure.
  void Place(const char* nom, double x, double y) {
    // Writes x and y straight into the figure's values, so nom must be a free point whose two
    // coordinates follow each other. Nothing else is told of the change, hence the loop below.
    f->Valeurs[D(nom).PremiereValeur] = Reel(x);
    f->Valeurs[D(nom).PremiereValeur + 1] = Reel(y);
    // An object is built only from objects with lower numbers, so one ascending pass brings every
    // dependant up to date.
    for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i) CalculeObjet(*f, uint8_t(i));
  }
  void Test(uint8_t code, const char* arguments) {
    t->CodeTest = code;
    Pose(t->Arguments, arguments);
  }
  // Judges the test once at the current position. It writes its answer into the same r but leaves
  // the position kept there usable: a test below calls it between TESTVAR and ATTEINTPOSITION.
  uint8_t Val() {
    TESTVAL(t, &r);
    return r->Reponse;
  }
};

TEST(TestVar, ContreExempleGardeEtAtteint) {
  for (uint8_t agitation : {0, 1}) {
    // A new fixture for each mode, because the round ends with the figure left on the
    // counter-example.
    FigureAgitee e;
    const std::string avant = TexteDe(e.f);
    e.Test(6, "A;C;B");
    e.p->Agitation = agitation;
    // C alone may move, so the position found holds one object and two values, its x and y.
    Pose(e.p->NomsLibres, "C");
    TESTVAR(e.t, e.p, &e.r);
    EXPECT_EQ(e.r->Reponse, 0) << int(agitation);
    EXPECT_EQ(e.r->Possible, 1);
    EXPECT_EQ(e.r->PositionStockee, 0);
    EXPECT_EQ(e.r->NombreObjetsPosition, 1);
    EXPECT_EQ(e.r->NombreValeursPosition, 2);
    EXPECT_EQ(TexteDe(e.f), avant);  // Visible 0: put back
    // The figure is back where C lies on (AB), so the same test holds again although TESTVAR has
    // just answered 0.
    EXPECT_EQ(e.Val(), 1);
    ATTEINTPOSITION(e.f, e.p, &e.r);
    EXPECT_EQ(e.Val(), 0);  // the counter-example
    EXPECT_NE(TexteDe(e.f), avant);
  }
}

TEST(TestVar, ProprieteVraieEtEntreesCopiees) {
  FigureAgitee e;
  const std::string avant = TexteDe(e.f);
  e.Test(9, "M;A;B");
  // Entry 1 is given values that differ from the defaults of 1, so that its copies can be told
  // apart from untouched entries.
  e.p->NouveauPas[0] = 0;
  e.p->DansFenetre[0] = 0;
  EcritAmplitude(*e.p, 0, 3);
  for (uint8_t agitation : {0, 1}) {
    e.p->Agitation = agitation;
    TESTVAR(e.t, e.p, &e.r);
    EXPECT_EQ(e.r->Reponse, 1);
    EXPECT_EQ(e.r->Douteux, 0);
    EXPECT_EQ(e.r->NombreObjetsPosition, 0);  // no position written
  }
  // A, B and C listed: entry 1 copied into entries 2 and 3, not further.
  EXPECT_EQ(e.p->NouveauPas[2], 0);
  EXPECT_EQ(e.p->DansFenetre[2], 0);
  EXPECT_EQ(LitAmplitude(*e.p, 2), 3);
  // Index 3 is the fourth entry, beyond the three free points, and still has its default.
  EXPECT_EQ(e.p->NouveauPas[3], 1);
  EXPECT_EQ(TexteDe(e.f), avant);
}

TEST(TestVar, CasParticuliers) {
  FigureAgitee e;
  const std::string avant = TexteDe(e.f);
  // The rows share one figure, so each relies on the one before having put it back. An empty
  // libres lets A, B and C all move, which is why the doubtful false on "A;Z" records three
  // objects, while "A;B" with A alone records one.
  struct Cas {
    uint8_t code;
    const char* arguments;
    const char* libres;
    uint8_t pas;
    int reponse, possible, douteux, objetsPosition;
  } cas[] = {
      {9, "C;A;M", "M", 50, 0, 1, 0, 0},     // nothing to move: once, no position
      {6, "A;C;B", "A;C", 0, 1, 1, 0, 0},    // NombrePas 0: the current position only
      {6, "A;Z;M;B", "", 30, 1, 1, 1, 0},    // doubtful, never false
      {7, "A;Z", "", 30, 0, 1, 0, 3},        // a doubtful false stops at once
      {7, "A;B", "A", 30, 0, 1, 0, 1},       // false at the current position
      {19, "A", "A", 30, 0, 1, 0, 1},        // no predicate: 0
  };
  for (const Cas& c : cas) {
    e.Test(c.code, c.arguments);
    Pose(e.p->NomsLibres, c.libres);
    e.p->NombrePas = c.pas;
    // Cleared so that the count read afterwards comes from this call and not from the row before.
    std::memset(e.r->ObjetsPosition, 0, 32);
    e.r->NombreObjetsPosition = 0;
    TESTVAR(e.t, e.p, &e.r);
    const std::string quoi = std::to_string(c.code) + " " + c.arguments + " / " + c.libres;
    EXPECT_EQ(e.r->Reponse, c.reponse) << quoi;
    EXPECT_EQ(e.r->Possible, c.possible) << quoi;
    EXPECT_EQ(e.r->Douteux, c.douteux) << quoi;
    EXPECT_EQ(e.r->NombreObjetsPosition, c.objetsPosition) << quoi;
  }
  // Refused arguments: the box of the reading, nothing moved or copied.
  e.p->NouveauPas[0] = 0;
  Pose(e.p->NomsLibres, "");
  e.Test(6, "A;Q");
  TESTVAR(e.t, e.p, &e.r);
  EXPECT_EQ(e.r->Possible, 0);
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte, "Il n'y a pas de point Q.");
  EXPECT_EQ(e.p->NouveauPas[1], 1);
  EXPECT_EQ(TexteDe(e.f), avant);
}

TEST(TestVar, VisibleLaisseLaDernierePosition) {
  FigureAgitee e;
  const std::string avant = TexteDe(e.f);
  e.Test(9, "M;A;B");
  // With Visible at 1 the figure is not put back, so the text must differ afterwards. The midpoint
  // test then holds only if M was recomputed after the last move of A.
  e.p->Visible = 1;
  e.p->NombrePas = 5;
  Pose(e.p->NomsLibres, "A");
  TESTVAR(e.t, e.p, &e.r);
  EXPECT_EQ(e.r->Reponse, 1);
  EXPECT_NE(TexteDe(e.f), avant);
  EXPECT_EQ(e.Val(), 1);  // dependants recomputed
}

TEST(TestVarPlus, CombinaisonsEtRefus) {
  FigureAgitee e;
  const std::string avant = TexteDe(e.f);
  ATesterPlus& t = *e.tp;
  t.NombreTests = 2;
  t.CodesTests[0] = 6;
  Pose(t.ArgumentsTests[0], "A;C;B");  // holds by accident
  t.CodesTests[1] = 9;
  Pose(t.ArgumentsTests[1], "M;A;B");  // always holds
  // With TousVrais at 0 one true test is enough, and the midpoint always holds, so no position can
  // make the answer 0. With 1 both must hold, and moving the three points soon breaks the first,
  // which gives a position of three objects.
  t.TousVrais = 0;
  TESTVARPLUS(e.tp, e.p, &e.r);
  EXPECT_EQ(e.r->Reponse, 1);
  t.TousVrais = 1;
  TESTVARPLUS(e.tp, e.p, &e.r);
  EXPECT_EQ(e.r->Reponse, 0);
  EXPECT_EQ(e.r->Possible, 1);
  EXPECT_EQ(e.r->NombreObjetsPosition, 3);
  // Nothing to move: the combination once, a doubtful false is false.
  Pose(e.p->NomsLibres, "M");
  t.NombreTests = 1;
  t.CodesTests[0] = 7;
  Pose(t.ArgumentsTests[0], "A;Z");
  TESTVARPLUS(e.tp, e.p, &e.r);
  EXPECT_EQ(e.r->Reponse, 0);
  EXPECT_EQ(e.r->Douteux, 0);
  // Eleven tests: refused unread, nothing moved, no box.
  Pose(e.p->NomsLibres, "");
  // Same marker as for refused arguments: NouveauPas[1] must keep its 1.
  e.p->NouveauPas[0] = 0;
  t.NombreTests = 11;
  TESTVARPLUS(e.tp, e.p, &e.r);
  EXPECT_EQ(e.r->Possible, 0);
  EXPECT_EQ(e.p->NouveauPas[1], 1);
  EXPECT_TRUE(e.boites.Boites().empty());
  EXPECT_EQ(TexteDe(e.f), avant);
}

TEST(Stocke, ComparaisonsAvecLAppelPrecedent) {
  FigureAgitee e;
  const ChaineEssai noms("A;M");
  // PremierStockage starts at 1 in a new Resultat. This first call has nothing to compare with, so
  // it records the values, answers 0 and clears the flag; the later calls compare.
  STOCKE(e.f, noms, &e.r);
  EXPECT_EQ(e.r->Reponse, 0);
  EXPECT_EQ(e.r->PremierStockage, 0);
  EXPECT_EQ(e.r->PositionStockee, 1);
  EXPECT_EQ(e.r->NombreObjetsPosition, 2);
  // M is not free, yet its values are stored too: any object named counts, not just the movable
  // ones.
  EXPECT_EQ(e.r->NombreValeursPosition, e.D("A").NombreValeurs + e.D("M").NombreValeurs);
  STOCKE(e.f, noms, &e.r);
  EXPECT_EQ(e.r->Reponse, 0);
  // The two moves lie on either side of what STOCKE takes as a change: A at 0.05 is still
  // unchanged, A at 0.3 is not.
  e.Place("A", 0.05, 0);
  STOCKE(e.f, noms, &e.r);
  EXPECT_EQ(e.r->Reponse, 0);
  e.Place("A", 0.3, 0);
  STOCKE(e.f, noms, &e.r);
  EXPECT_EQ(e.r->Reponse, 1);
  EXPECT_EQ(e.r->Possible, 1);
  // A predefined object is never in the list of the stored ones.
  const ChaineEssai avecO("o;A");
  // The list of names has changed since the last storage, so the first call only sets the new
  // reference. The second compares like with like and is the one checked.
  STOCKE(e.f, avecO, &e.r);
  STOCKE(e.f, avecO, &e.r);
  EXPECT_EQ(e.r->Reponse, 0);
  EXPECT_EQ(e.r->Possible, 1);
  // Another object found at a rank: not possible.
  STOCKE(e.f, ChaineEssai("A"), &e.r);
  STOCKE(e.f, ChaineEssai("B"), &e.r);
  EXPECT_EQ(e.r->Possible, 0);
  EXPECT_TRUE(e.boites.Boites().empty());
  // Nothing found.
  e.r->PremierStockage = 1;
  STOCKE(e.f, ChaineEssai("Q"), &e.r);
  EXPECT_EQ(e.r->Possible, 0);
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte, test::W("Les objets demandés n'existent pas."));
  EXPECT_EQ(e.boites.Boites()[0].titre, "Stockage impossible");
}

TEST(Stocke, QuaranteValeursAuPlus) {
  FigureAgitee e;
  std::string noms;
  // Twenty-five points ask for more values than the record can hold.
  for (int k = 1; k <= 25; ++k) {
    const std::string n = "P" + std::to_string(k);
    e.Lignes({(n + " point libre").c_str()});
    noms += n + ";";
  }
  const int parPoint = e.D("P1").NombreValeurs;
  STOCKE(e.f, ChaineEssai(noms), &e.r);
  EXPECT_EQ(e.r->Possible, 0);
  // Only whole objects are kept, hence the integer division. With 2 values per point that is 20
  // points and 40 values; with 3 it would be 13 points and 39 values. Possible is 0 even though
  // this part was stored.
  EXPECT_EQ(e.r->NombreObjetsPosition, 40 / parPoint);
  EXPECT_EQ(e.r->NombreValeursPosition, 40 / parPoint * parPoint);
  EXPECT_TRUE(e.boites.Boites().empty());
  // A caller's record holding more than 40: refused unread.
  e.r->NombreValeursPosition = 41;
  STOCKE(e.f, ChaineEssai("2x"), &e.r);
  EXPECT_EQ(e.r->Possible, 0);
  EXPECT_TRUE(e.boites.Boites().empty());
  // A figure that is not open.
  Figure* jamais = reinterpret_cast<Figure*>(uintptr_t(64));
  // Set to 1 so that the 0 below must come from the call. The address is no figure at all, so
  // STOCKE may compare it with the open figures but must not read through it.
  e.r->Possible = 1;
  STOCKE(jamais, ChaineEssai("A"), &e.r);
  EXPECT_EQ(e.r->Possible, 0);
}

TEST(EstVariable, ParAgitation) {
  FigureAgitee e;
  const std::string avant = TexteDe(e.f);
  // Two unusual values in the caller's record; both must still be there after all the rows.
  e.p->NombrePas = 7;
  e.p->Vitesse = VersOctets(Reel(2));
  // M varies when B may move but not when only C may, since C is no part of its construction.
  // Naming M as the free object moves nothing, so even A is then constant. An unknown name gives 0
  // without a box.
  struct Cas {
    const char* nom;
    const char* libres;
    uint8_t attendu;
  } cas[] = {{"A", "", 1}, {"M", "B", 1}, {"M", "C", 0}, {"k", "", 0}, {"o", "", 0},
             {"Q", "", 0}, {"A", "M", 0}};
  for (const Cas& c : cas) {
    Pose(e.p->NomsLibres, c.libres);
    EXPECT_EQ(ESTVARIABLEPARAGITATION(e.f, ChaineEssai(c.nom), e.p), c.attendu) << c.nom << " / " << c.libres;
  }
  EXPECT_EQ(e.p->NombrePas, 7);
  EXPECT_EQ(D(e.p->Vitesse), 2);
  EXPECT_EQ(TexteDe(e.f), avant);
  EXPECT_TRUE(e.boites.Boites().empty());
  EXPECT_EQ(ESTVARIABLEPARAGITATION(e.f, ChaineEssai("A"), nullptr), 0);
}

TEST(EstVariable, ParAntecedents) {
  FigureAgitee e;
  // Each number depends on the two before it: many ways to the same ones.
  e.Lignes({"x r\xC3\xA9" "el libre de [0,1]", "a0 = 1", "a1 = 2", "b0 = x", "b1 = 2"});
  // Two chains in which each number is the sum of the two before it, one starting from constants
  // and the other from the free x. Following every path down from a29 would reach a0 or a1 832,040
  // times, so the search must not visit the same object again and again.
  std::string precedent = "a0", dernier = "a1";
  std::string precedentX = "b0", dernierX = "b1";
  for (int k = 2; k < 30; ++k) {
    const std::string a = "a" + std::to_string(k), b = "b" + std::to_string(k);
    e.Lignes({(a + " = " + precedent + "+" + dernier).c_str(), (b + " = " + precedentX + "+" + dernierX).c_str()});
    precedent = dernier;
    dernier = a;
    precedentX = dernierX;
    dernierX = b;
  }
  const std::string avant = TexteDe(e.f);
  // The answer follows the construction and not the current value: Z cannot be computed but still
  // depends on A and B, so it gives 1. The chain of constants gives 0 at any depth, and the one
  // that starts from x gives 1.
  struct Cas {
    std::string nom;
    uint8_t attendu;
  } cas[] = {{"A", 1}, {"M", 1}, {"k", 0}, {"o", 0}, {"Z", 1}, {dernier, 0}, {dernierX, 1}};
  for (const Cas& c : cas) EXPECT_EQ(ESTVARIABLEPARANTECEDENTS(e.f, ChaineEssai(c.nom)), c.attendu) << c.nom;
  EXPECT_TRUE(e.boites.Boites().empty());
  // Unlike ESTVARIABLEPARAGITATION, this call shows a box for an unknown name, besides answering
  // 0.
  EXPECT_EQ(ESTVARIABLEPARANTECEDENTS(e.f, ChaineEssai("Q")), 0);
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte, "Il n'y a pas d'objet Q.");
  EXPECT_EQ(e.boites.Boites()[0].titre, "Test impossible");
  EXPECT_EQ(TexteDe(e.f), avant);
}

// Random Parametres in both modes leave the text byte for byte, and every
// counter-example brought back with ATTEINTPOSITION fails the same test.
TEST(TestVar, ProprieteSurDesParametresAuHasard) {
  FigureAgitee e;
  e.Lignes({"c cercle de centre A passant par B", "P point libre sur le cercle c",
            "S point libre sur le segment [AB]", "x r\xC3\xA9" "el libre de [0,1]", "n entier libre"});
  const std::string avant = TexteDe(e.f);
  struct Essai {
    uint8_t code;
    const char* arguments;
  } essais[] = {{6, "A;C;B"}, {9, "M;A;B"}, {4, "B;P;c"}, {2, "S;[AB]"}, {62, "x;1"}, {61, "n;0"}, {7, "A;C"}};
  FixeGraineAlea(20261227);
  std::mt19937 alea(7);
  // Gives 0 to n - 1; n must be positive. Drawing as unsigned keeps the remainder from being
  // negative.
  const auto Hasard = [&alea](int n) { return int(alea() % unsigned(n)); };
  int contreExemples = 0;
  for (int k = 0; k < 300; ++k) {
    const Essai& essai = essais[Hasard(int(std::size(essais)))];
    e.p->Agitation = uint8_t(Hasard(2));
    e.p->NombrePas = uint8_t(Hasard(61));
    e.p->NouveauPas[0] = uint8_t(Hasard(2));
    e.p->DansFenetre[0] = uint8_t(Hasard(2));
    // From -1 to 10, so zero and a negative amplitude are tried too.
    EcritAmplitude(*e.p, 0, Hasard(12) - 1);
    Pose(e.p->NomsLibres, Hasard(3) == 0 ? "C;P" : "");
    // Even rounds run one test through TESTVAR; odd rounds pair it with a midpoint that always
    // holds, through TESTVARPLUS.
    if (k % 2 == 0) {
      e.Test(essai.code, essai.arguments);
      TESTVAR(e.t, e.p, &e.r);
    } else {
      e.tp->NombreTests = 2;
      e.tp->TousVrais = uint8_t(Hasard(2));
      e.tp->CodesTests[0] = essai.code;
      Pose(e.tp->ArgumentsTests[0], essai.arguments);
      e.tp->CodesTests[1] = 9;
      Pose(e.tp->ArgumentsTests[1], "M;A;B");
      TESTVARPLUS(e.tp, e.p, &e.r);
    }
    ASSERT_EQ(e.r->Possible, 1);
    // An ASSERT, since every later round compares with the same text and would fail as well.
    ASSERT_EQ(TexteDe(e.f), avant) << k;
    // Val judges the single test held in e.t, so only even rounds can be checked again. A round
    // that wrote no position has nothing to go back to.
    if (k % 2 == 0 && e.r->Reponse == 0 && e.r->NombreObjetsPosition > 0) {
      ++contreExemples;
      // Put back after the two calls, so that they cannot affect the Visible of the next round.
      const uint8_t visible = e.p->Visible;
      ATTEINTPOSITION(e.f, e.p, &e.r);
      EXPECT_EQ(e.Val(), 0) << essai.code << " " << essai.arguments;
      // ATTEINTPOSITION exchanges the current position with the one in r, so a second call undoes
      // the first.
      ATTEINTPOSITION(e.f, e.p, &e.r);  // and back
      e.p->Visible = visible;
      ASSERT_EQ(TexteDe(e.f), avant) << k;
    }
  }
  // Keeps the check above from passing empty: more than ten of the 150 single-test rounds must
  // have given a counter-example.
  EXPECT_GT(contreExemples, 10);
}

}  // namespace
}  // namespace kv
