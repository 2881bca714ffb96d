// Object sentences: creation and redefinition through the reader and the
// checks of each construction, on figures without window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/figure/acces.h"
#include "platform/boites.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "language/construction.h"
#include "language/execution.h"
#include "kvexport.h"
#include "tests/langage/outils_test.h"
#include "tests/commun/figure_demonstration.h"

namespace kv {
namespace {

using test::W;

struct Creation : ::testing::Test {
  Figure* f = nullptr;
  kvp::EnregistreurBoites boites;
  void SetUp() override {
    std::string nom;
    f = CreeFigure(0, nom);
    ASSERT_NE(f, nullptr);
  }
  void TearDown() override { DetruitFigure(f); }

  int Ligne(const char* utf8, uint8_t mode = 1) { return ExecuteLigne(*f, W(utf8), false, mode); }
  void Lignes(std::initializer_list<const char*> l) {
    for (const char* x : l)
      ASSERT_EQ(Ligne(x), 0) << x << (boites.Boites().empty() ? "" : " " + boites.Boites()[0].texte);
  }
  // The object of that name as texts write it (lines by their two points).
  int Objet(const char* nom) const {
    for (int i = f->NombreObjets; i >= 1; --i)
      if (NomObjet(*f, i) == W(nom)) return i;
    return 0;
  }
  const DescripteurObjet& D(const char* nom) const { return f->Objets[Objet(nom)]; }
  double V(const char* nom, int k) const { return LitValeur(*f, Objet(nom), k).d(); }
};

TEST_F(Creation, PhrasesDObjets) {
  Lignes({"A point libre", "B point libre", "I milieu du segment [AB]", "Droite (AB)",
          "C cercle de centre A passant par B", "r1 réel libre de [1,10]",
          "C1 cercle de centre o et de rayon r1 (unité Uoxy)",
          "P point de coordonnées (1,2) dans le repère Vara", "s = 2+3",
          "vec(u) = vec(A,B)", "T affichage du texte: il a dit ''oui''", "'A2 point libre'"});
  struct Cas {
    const char* nom;
    int code, genre;
  } cas[] = {{"A", 1, 1},   {"I", 18, 1},  {"AB", 38, 3},  {"C", 49, 5},
             {"r1", 75, 8}, {"C1", 48, 5}, {"P", 9, 1},    {"s", 89, 8},
             {"u", 94, 14}, {"T", 178, 17}, {"A2", 1, 1}};
  for (const auto& c : cas) {
    ASSERT_NE(Objet(c.nom), 0) << c.nom;
    EXPECT_EQ(D(c.nom).CodeConstruction, c.code) << c.nom;
    EXPECT_EQ(D(c.nom).Genre, c.genre) << c.nom;
    EXPECT_EQ(D(c.nom).NonValide, 0) << c.nom;
  }
  EXPECT_DOUBLE_EQ(V("I", 1), (V("A", 1) + V("B", 1)) / 2);
  EXPECT_DOUBLE_EQ(V("P", 1), 1.0);
  EXPECT_DOUBLE_EQ(V("P", 2), 2.0);
  EXPECT_DOUBLE_EQ(V("s", 1), 5.0);
  EXPECT_EQ(TexteApresNom(*f, Objet("T")), "il a dit \"oui\"");
  EXPECT_EQ(f->HauteurAffichages, 50);  // the first display opens the display zone
  EXPECT_TRUE(boites.Boites().empty());
  // Every object follows its antecedents.
  for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i)
    for (int k = 1; k <= f->Objets[i].NombreAntecedents; ++k) EXPECT_LT(Antecedent(*f, i, k), i);
}

// Each sentence is refused with the message of its error, then 547.
TEST_F(Creation, DonneesRefusees) {
  Lignes({"A point libre", "B point libre", "C point libre", "T0 (touche Z) garder la trace de A",
          "M milieu du segment [AB]", "N milieu du segment [MB]", "d droite (AB)",
          "P point libre sur la droite (AB)"});
  struct Cas {
    const char* ligne;
    int erreur;
  } cas[] = {
      {"It (touche Q) itération: T0 en remplaçant A respectivement par B", 640},
      {"It (touche Q) itération: M en remplaçant M respectivement par B", 635},
      {"It (touche Q) itération: C en remplaçant A respectivement par C", 636},
      {"It (touche Q) itération: M en remplaçant C respectivement par M", 636},
      {"It (touche Q) itération: M, N en remplaçant A, C respectivement par M, N", 638},
      {"It (touche Q) itération: M en remplaçant A respectivement par B", 599},
      {"It (touche Q) itération: M en remplaçant A, B respectivement par M", 586},
      {"It (touche Q) itération: M, d en remplaçant A respectivement par d", 565},
      {"Cm (touche Q) affectation aléatoire de P", 563},
      {"Cm (touche Q) position mémorisée de M", 588},
      {"Cm (touche Q) garder la trace de Vara", 627},
      {"L lieu du point M, pilote A (100 points)", 585},
      {"P2 point d'abscisse 2 dans le repère d", 607},
      {"u suite définie à partir de -1 par u(n)=n", 598},
      {"R2 repère (A,vec(A,B),vec(A,C)) (graduations: 0,1)", 592},
      {"Q image de C par l'homothétie de centre A et de rapport 0", 529},
      {"Q image de C par l'homothétie de centre A transformant A en B", 558},
      {"Q image de C dans la similitude (centre A angle 30 (degré) rapport 0)", 548},
      {"s similitude de centre A transformant A en B", 525},
      {"e droite d'équation 0X+0Y=1 (repère Vara)", 537},
      {"c cercle de centre A et de rayon -1 (unité Uoxy)", 533},
      {"R (touche Q) répéter 0 fois: T0 (délai 100 ms)", 608},
      {"R (touche Q) répéter 1.5 fois: T0 (délai 100 ms)", 608},
      {"R (touche Q) répéter 10 fois: T0 (délai 49 ms)", 608},
      {"Z (touche Q) zoom sur le point A, rapport 11", 608},
      {"E affichage du scalaire time (7 décimales)", 608},
      {"I milieu du segment [AZ]", 521},
      {"e médiatrice du segment [AA]", 525},
      {"I milieu du segment [ABC]", 517},
      {"G centre de gravité du triangle ABA", 525},
      {"m mesure de l'angle géométrique AAB en degré", 535},
      {"m mesure de l'angle géométrique ABC en Radian", 609},
      {"p polygone AB", 539},
      {"p polygone ABBC", 540},
      {"Droite (AB), A", 542},
      {"h demi-plan ouvert limité par la droite (AB) et contenant A", 614},
      {"h demi-plan entrouvert limité par la droite (AB) et contenant C", 620},
      {"u suite définie à partir de 0 par n+1", 559},
      {"n suite définie à partir de 0 par n(n)=1", 579},
      {"G barycentre de (A,1),(B,-1)", 528},
      {"G barycentre de (A,1),(B,1),(C,1),(A,1),(B,1),(C,1),(A,1),(B,1),(C,1),(A,1),(B,1)", 619},
      {"G barycentre de (A 1)", 547},
      {"o point libre", 522},
      {"Cm (touche CTRL-B) garder la trace de A", 581},
      {"Cm (touche Q) garder la trace de A, B, A", 639},
      {"K courbe paramétrée par X=t, Y=t, t décrivant [0,1] (19 points, repère Vara)", 541},
      {"K courbe paramétrée par X=t, Y=t, t décrivant [0,1] (1001 points, repère Vara)", 541},
      {"K courbe paramétrée par X=t, Y=t, t décrivant [0] (100 points, repère Vara)", 556},
  };
  for (const auto& c : cas) {
    boites.Efface();
    const int n = f->NombreObjets;
    EXPECT_EQ(Ligne(c.ligne), 547) << c.ligne;
    EXPECT_EQ(f->NombreObjets, n) << c.ligne;
    ASSERT_FALSE(boites.Boites().empty()) << c.ligne;
    const std::string message = ChaineRessource(unsigned(c.erreur));
    const std::string debut = message.substr(0, message.find('#'));
    EXPECT_EQ(boites.Boites()[0].texte.substr(0, debut.size()), debut) << c.ligne;
  }
}

// 608 names the refused value as written, not the field read last.
TEST_F(Creation, ValeurIncorrecteNommeLaValeur) {
  Lignes({"A point libre", "Cz (touche Z) zoom sur le point A, rapport 2"});
  struct Cas {
    const char* ligne;
    const char* valeur;
  } cas[] = {
      {"Cy (touche Y) zoom sur le point A, rapport 11", "11"},
      {"Cy (touche Y) zoom sur le point A, rapport 0.09", "0.09"},
      {"Cy (touche Y) zoom sur le point A, rapport 20", "20"},
      {"Cr (touche R) répéter 0 fois: Cz (délai 100 ms)", "0"},
      {"Cr (touche R) répéter 1.5 fois: Cz (délai 100 ms)", "1.5"},
      {"Cr (touche R) répéter 100000001 fois: Cz (délai 100 ms)", "100000001"},
      {"Cr (touche R) répéter 3 fois: Cz (délai 49 ms)", "49"},
      {"Cr (touche R) répéter 3 fois: Cz (délai 60001 ms)", "60001"},
      {"E affichage du scalaire time (7 décimales)", "7"},
  };
  for (const auto& c : cas) {
    boites.Efface();
    EXPECT_EQ(Ligne(c.ligne), 547) << c.ligne;
    ASSERT_FALSE(boites.Boites().empty()) << c.ligne;
    EXPECT_EQ(boites.Boites()[0].texte, std::string("Valeur incorrecte: ") + c.valeur) << c.ligne;
  }
}

TEST_F(Creation, UneLigneEnDoubleDansUneListe) {
  Lignes({"A point libre", "B point libre"});
  // The first line is made, the second names the same line.
  EXPECT_EQ(Ligne("Droite (AB), (BA)"), 547);
  EXPECT_NE(Objet("AB"), 0);
  EXPECT_EQ(Ligne("Droite (BA)"), 547);
}

TEST_F(Creation, HachureDesDemiPlans) {
  Lignes({"A point libre", "B point libre", "C point libre",
          "h1 demi-plan fermé limité par la droite (AB) et contenant C"});
  EXPECT_EQ(MotifStyle(D("h1").Style), 5);  // style command 34
  // Patterns 5 and 6 in use: command 36, pattern 4.
  f->Objets[Objet("A")].Style = uint16_t((f->Objets[Objet("A")].Style & ~0xF0) | (6 << 4));
  Lignes({"h2 demi-plan fermé limité par la droite (AB) et contenant C"});
  EXPECT_EQ(MotifStyle(D("h2").Style), 4);
}

TEST_F(Creation, NomsDeLaFigure) {
  Lignes({"A point libre", "u1 point libre"});
  EXPECT_EQ(VerifieNomsFigure(*f), 0);
  EXPECT_TRUE(boites.Boites().empty());
  // A sequence u makes the name u1 ambiguous.
  Lignes({"u suite définie à partir de 0 par u(n)=n"});
  EXPECT_EQ(VerifieNomsFigure(*f), 560);
  ASSERT_EQ(boites.Boites().size(), 1u);
}

// Objects written in variables: no name of the object or of its antecedents
// may be one of those variables.
TEST(NomsDeLaFigure, LettresDesVariables) {
  struct Cas {
    std::vector<const char*> lignes;
    uint16_t erreur;
    const char* nom;  // NomErreur1 on error
  } cas[] = {
      {{"K courbe paramétrée par X=t, Y=t, t décrivant [0,1] (100 points, repère Vara)"}, 0, ""},
      {{"X réel libre de [0,1]", "K courbe paramétrée par X=t, Y=X, t décrivant [0,1] (100 points, repère Vara)"},
       631, "X"},
      {{"s réel libre de [1,2]", "K courbe paramétrée par X=s, Y=s, s décrivant [0,s] (100 points, repère Vara)"},
       631, "s"},
      {{"s réel libre de [1,2]", "K courbe paramétrée par X=t, Y=t, t décrivant [0,s] (100 points, repère Vara)"},
       0, ""},
      // The curve's own letter may not be one of X and Y.
      {{"K courbe paramétrée par X=X, Y=1, X décrivant [0,1] (100 points, repère Vara)"}, 631, "X"},
      {{"K courbe paramétrée par X=1, Y=Y, Y décrivant [0,1] (100 points, repère Vara)"}, 631, "Y"},
      {{"t fonction: t|->t*t"}, 631, "t"},
      {{"t réel libre de [0,1]", "f fonction: x|->x*t"}, 0, ""},
      {{"s réel libre de [1,2]", "K courbe en polaires: rho=1, s décrivant [0,s] (100 points, repère Vara)"},
       631, "s"},
      {{"s courbe en polaires: rho=1, s décrivant [0,6] (100 points, repère Vara)"}, 631, "s"},
      {{"s réel libre de [1,2]", "K courbe en polaires: rho=s, u décrivant [0,6] (100 points, repère Vara)"},
       0, ""},
  };
  for (const Cas& c : cas) {
    const std::string contexte = c.lignes.back();
    kvp::EnregistreurBoites boites;
    std::string nom;
    Figure* f = CreeFigure(0, nom);
    for (const char* l : c.lignes) ASSERT_EQ(ExecuteLigne(*f, W(l), false, 1), 0) << l;
    NomErreur1.clear();
    EXPECT_EQ(VerifieNomsFigure(*f), c.erreur) << contexte;
    if (c.erreur) {
      EXPECT_EQ(NomErreur1, c.nom) << contexte;
      EXPECT_EQ(boites.Boites().size(), 1u) << contexte;
    }
    DetruitFigure(f);
  }
}

// An object made after the piloted one was chosen moves with it when it
// depends on it.
TEST_F(Creation, DependantsDuPilote) {
  Lignes({"A point libre", "B point libre", "Objet libre actif au clavier: A", "I milieu du segment [AB]",
          "C cercle de centre B passant par I", "D point libre"});
  for (const char* nom : {"A", "I", "C"}) EXPECT_TRUE(EstMarquePilotage(*f, Objet(nom))) << nom;
  for (const char* nom : {"B", "D"}) EXPECT_FALSE(EstMarquePilotage(*f, Objet(nom))) << nom;
}

TEST_F(Creation, UniteDeLongueur) {
  Lignes({"A point libre", "B point libre", "m = AB"});
  // Without a unit of the user's, a length is measured in Uoxy.
  EXPECT_EQ(D("m").UniteLongueur, 7);
  Lignes({"U unité de longueur (vecteur unitaire vec(A,B))", "m3 = AB (unité de longueur U)"});
  EXPECT_EQ(D("m3").UniteLongueur, Objet("U"));
  boites.Efface();
  EXPECT_EQ(Ligne("m2 = AB"), 547);
  ASSERT_FALSE(boites.Boites().empty());
  const std::string m = ChaineRessource(596);
  EXPECT_EQ(boites.Boites()[0].texte.substr(0, 10), m.substr(0, 10));
}

TEST_F(Creation, NombresNonConstants) {
  // A vertex count given by a variable: 40 screen points, no check.
  Lignes({"A point libre", "B point libre", "k réel libre de [3,6]",
          "p polygone régulier à k sommets de centre A passant par B"});
  EXPECT_EQ(D("p").NombrePoints, 40);
  Lignes({"q polygone régulier à 5 sommets de centre A passant par B"});
  EXPECT_EQ(D("q").NombrePoints, 5);
}

TEST_F(Creation, Affectations) {
  Lignes({"r réel libre de [0,10]", "A point libre", "B point de coordonnées (1,2) dans le repère Vara",
          "M milieu du segment [AB]"});
  uint16_t e = 0;
  AffecteVariableNumerique(*f, "r", "1+2", 1, false, e);
  EXPECT_EQ(e, 0);
  EXPECT_DOUBLE_EQ(V("r", 1), 3.0);
  AffectePointLibreValeur(*f, "A", "B", 1, false, e);
  EXPECT_EQ(e, 0);
  EXPECT_DOUBLE_EQ(V("A", 1), 1.0);
  EXPECT_DOUBLE_EQ(V("A", 2), 2.0);
  EXPECT_DOUBLE_EQ(V("M", 1), 1.0);  // the dependants follow
  AffectePointLibreCoordonnees(*f, "A", "Vara", "3", "-1", 1, false, e);
  EXPECT_EQ(e, 0);
  EXPECT_DOUBLE_EQ(V("A", 1), 3.0);
  EXPECT_DOUBLE_EQ(V("A", 2), -1.0);
  // Not free, or not a number: refused, nothing written.
  AffectePointLibreValeur(*f, "M", "B", 1, false, e);
  EXPECT_EQ(e, 588);
  e = 0;
  AffecteVariableNumerique(*f, "A", "2", 1, false, e);
  EXPECT_NE(e, 0);
  EXPECT_DOUBLE_EQ(V("A", 1), 3.0);
}

TEST_F(Creation, ModeleSansConstruction) {
  // The template that only describes the predefined unit makes nothing.
  EXPECT_EQ(Ligne("U unité de longueur liée au repère Vara"), 600);
  EXPECT_EQ(Objet("U"), 0);
  // Nor does the zoom written with a unit, which no construction reads.
  Lignes({"A point libre"});
  EXPECT_EQ(Ligne("Cm (touche N) zoom sur le point A, rapport 2 (unité de longueur Uoxy)"), 600);
  EXPECT_EQ(Objet("Cm"), 0);
}

TEST_F(Creation, IntervalleRangeEnOrdreCroissant) {
  Lignes({"r réel libre de [5,1]", "a réel libre de [0,1]", "q réel libre de [a,-3]"});
  EXPECT_DOUBLE_EQ(V("r", 2), 1.0);
  EXPECT_DOUBLE_EQ(V("r", 3), 5.0);
  // With a variable bound, the bounds stay as written.
  const int q = Objet("q");
  EXPECT_EQ(f->Objets[q].CodeConstruction, Code::ReelLibreIntervalle);
}

TEST_F(Creation, RedefinitionGardeEtiquetteEtBits) {
  Lignes({"A point libre", "B point libre"});
  const int a = Objet("A");
  RemplaceTexteFigure(f->CommentaireFigure, nullptr);
  f->Objets[a].Attributs |= AttrBloque | AttrPiloteEnBoucle;
  f->ObjetPilote = uint8_t(a);
  Lignes({"A point libre"});
  EXPECT_EQ(Objet("A"), a);
  EXPECT_TRUE(f->Objets[a].Attributs & AttrBloque);
  EXPECT_TRUE(f->Objets[a].Attributs & AttrPiloteEnBoucle);
  EXPECT_EQ(f->ObjetPilote, a);

  // As a midpoint it is no longer piloted, and comes after its antecedents.
  Lignes({"C point libre", "A milieu du segment [BC]"});
  EXPECT_EQ(f->ObjetPilote, 0);
  const int na = Objet("A");
  EXPECT_GT(na, Objet("C"));
  EXPECT_EQ(f->Objets[na].CodeConstruction, Code::Milieu);
}

TEST_F(Creation, RedefinitionCirculaireRefusee) {
  Lignes({"A point libre", "B point libre", "I milieu du segment [AB]"});
  EXPECT_EQ(Ligne("A milieu du segment [IB]"), 547);
  ASSERT_FALSE(boites.Boites().empty());
}

TEST_F(Creation, ObjetNonValideCreeSansQuestion) {
  // Two parallel lines do not meet: the point is made, not valid, silently.
  Lignes({"A point libre", "B point libre", "C point libre",
          "d droite parallèle à (AB) passant par C",
          "I point d'intersection des droites (AB) et d"});
  ASSERT_NE(Objet("I"), 0);
  EXPECT_EQ(D("I").NonValide, 1);
  EXPECT_TRUE(boites.Boites().empty());
}

TEST_F(Creation, DecoupageCalculeHorsLimitesRendNonValide) {
  // A point count computed from a variable out of range: the curve is made,
  // not valid, and the sentence succeeds.
  Lignes({"n réel libre de [0,1]"});
  EXPECT_EQ(Ligne("K courbe paramétrée par X=t, Y=t, t décrivant [0,1] (n points, repère Vara)", 2),
            0);
  ASSERT_NE(Objet("K"), 0);
  EXPECT_EQ(D("K").NonValide, 1);
  EXPECT_EQ(D("K").MotifNonValidite, 541);
  EXPECT_TRUE(boites.Boites().empty());
}

TEST_F(Creation, MemoirePositionsLimitee) {
  std::string liste;
  for (int k = 1; k <= 21; ++k) {
    const std::string nom = "P" + std::to_string(k);
    ASSERT_EQ(ExecuteLigne(*f, nom + " point libre", false, 1), 0);
    liste += (k > 1 ? ", " : "") + nom;
  }
  // 21 points hold 42 values: more than a memory keeps.
  const std::string l = W("M (touche Q) position mémorisée de ") + liste;
  EXPECT_EQ(ExecuteLigne(*f, l, false, 1), 547);
  EXPECT_EQ(Objet("M"), 0);
}

TEST_F(Creation, DeuxCommandesSurUneToucheSansQuestion) {
  Lignes({"A point libre", "B point libre", "C1 (touche Q) garder la trace de A",
          "C2 (touche Q) garder la trace de B"});
  EXPECT_TRUE(boites.Boites().empty());
}

TEST_F(Creation, CreeObjetKv) {
  auto chaine = [](const std::string& s) {
    std::vector<uint8_t> c(256, 0);
    c[0] = uint8_t(s.size());
    std::copy(s.begin(), s.end(), c.begin() + 1);
    return c;
  };
  const auto vide = chaine("");
  const auto a = chaine("A");
  CREEOBJETKV(f, 1, a.data(), 0, 0, vide.data(), VersOctets(Reel(1.5)), VersOctets(Reel(-2)));
  ASSERT_NE(Objet("A"), 0);
  EXPECT_DOUBLE_EQ(V("A", 1), 1.5);
  EXPECT_DOUBLE_EQ(V("A", 2), -2.0);
  // A point on a circle takes the x given as its angle in degrees.
  ASSERT_EQ(Ligne("c cercle de centre o passant par A"), 0);
  const auto pc = chaine("c;Q");
  CREEOBJETKV(f, 7, pc.data(), 0, 0, vide.data(), VersOctets(Reel(90)), VersOctets(Reel(0)));
  ASSERT_NE(Objet("Q"), 0);
  EXPECT_NEAR(V("Q", 3), 3.14159265358979 / 2, 1e-9);
  EXPECT_TRUE(D("Q").Attributs & AttrDegres);
  // A refused construction leaves the figure as it was.
  const int n = f->NombreObjets;
  const auto faux = chaine("[AZ];I");
  CREEOBJETKV(f, 18, faux.data(), 0, 0, vide.data(), VersOctets(Reel(0)), VersOctets(Reel(0)));
  EXPECT_EQ(f->NombreObjets, n);
  EXPECT_EQ(Objet("I"), 0);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The texts the fuzzing starts from are valid figures.
TEST(CorpusFuzz, TextesValides) {
  kvp::EnregistreurBoites boites;
  int lus = 0;
  for (const auto& e : std::filesystem::directory_iterator(KV_CORPUS_TEXTE)) {
    std::ifstream in(e.path(), std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string nom;
    Figure* f = CreeFigure(0, nom);
    EXPECT_EQ(EXECUTETEXTEFIGURE(f, texte.c_str(), 1), 0) << e.path();
    DetruitFigure(f);
    ++lus;
  }
  EXPECT_GE(lus, 3);
  EXPECT_TRUE(boites.Boites().empty()) << boites.Boites()[0].texte;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// One sentence of every object template, in a figure that holds what they
// refer to: each makes its object with the construction code of its template.
TEST(ToutesConstructions, UnePhraseParConstruction) {
  kvp::EnregistreurBoites boites;
  std::string nomFigure;
  Figure* f = CreeFigure(0, nomFigure);
  struct Cas {
    const char* phrase;
    int code;
  } cas[] = {
      {"A point libre", 1},
      {"B point libre", 1},
      {"C point libre", 1},
      {"D point libre", 1},
      {"c cercle de centre A passant par B", 49},
      {"c2 cercle de centre C passant par B", 49},
      {"a arc d'origine B et d'extrémité C sur un cercle de centre A", 57},
      {"K cadre de diagonale [AC]", 91},
      {"t translation de vecteur vec(A,B)", 64},
      {"g fonction: x|->x*x", 90},
      {"k réel libre de [1,5]", 75},
      {"P1 point libre sur l'arc a", 8},
      {"P2 point libre sur le segment [AB]", 4},
      {"P3 point libre sur la droite (AB)", 6},
      {"P4 point libre sur le cercle c", 7},
      {"P5 point libre dans le cadre K", 3},
      {"P6 point libre à coordonnées entières (repère Vara)", 2},
      {"P7 point libre sur la demi-droite [AB)", 5},
      {"P8 point sur le cercle c, angle /ox: 30 (degré)", 12},
      {"P9 point d'abscisse 2 dans le repère ox", 10},
      {"P10 point de coordonnées (1,2) dans le repère Vara", 9},
      {"P11 milieu du segment [AB]", 18},
      {"P12 barycentre de (A,1),(B,2)", 24},
      {"P13 sur demi-droite [AB), distance à l'origine 2 (unité Uoxy)", 11},
      {"P14 point d'intersection des droites (AB) et (CD)", 13},
      {"P15 point d'intersection de la droite (AB) et du cercle c autre que B", 15},
      {"P16 point d'intersection des cercles c et c2 autre que B", 17},
      {"P17 point d'intersection 1 de la droite (AB) et du cercle c", 14},
      {"P18 point d'intersection 2 des cercles c et c2", 16},
      {"P19 centre de gravité du triangle ABC", 19},
      {"P20 centre du cercle circonscrit au triangle ABC", 21},
      {"P21 centre du cercle inscrit dans le triangle ABC", 20},
      {"P22 orthocentre du triangle ABC", 22},
      {"P23 centre du cercle c", 23},
      {"P24 point à abscisse entière sur ox", 112},
      {"c3 image du cercle c par la transformation t", 54},
      {"Q1 image de C par la translation de vecteur vec(A,B)", 27},
      {"Q2 image de C par la symétrie de centre A", 29},
      {"Q3 image de C par la symétrie d'axe (AB)", 28},
      {"Q4 projeté orthogonal de C sur (AB)", 32},
      {"Q5 image de C par l'homothétie de centre A et de rapport 2", 30},
      {"Q6 image de D par l'homothétie de centre A transformant B en C", 31},
      {"Q7 image de D par la rotation de centre A et d'angle 30 (degré)", 33},
      {"Q8 image de D par la rotation de centre A et d'angle BAC", 34},
      {"Q9 image de D dans la similitude (centre A angle 30 (degré) rapport 2)", 36},
      {"Q10 image de D dans la similitude de centre A transformant B en C", 37},
      {"Q11 image de D par la translation transformant A en B", 153},
      {"Q12 projeté de D sur (AB) parallèlement à (CD)", 177},
      {"d2 image de la droite (AB) par la transformation t", 43},
      {"Q13 image de D par la transformation t", 35},
      {"Q14 image de D par l'homothétie de centre A telle que B donne C", 31},
      {"d3 bissectrice de l'angle BAC", 42},
      {"d4 droite parallèle à (AB) passant par C", 39},
      {"d5 droite perpendiculaire à (AB) passant par C", 40},
      {"d6 droite passant par A et de coefficient directeur 2 (repère Vara)", 44},
      {"d7 droite d'équation 2X+3Y=6 (repère Vara)", 45},
      {"d8 médiatrice du segment [AB]", 41},
      {"d9 droite munie du repère (A,vec(A,B)) graduation 1", 111},
      {"d10 droite (CD)", 173},
      {"p1 polygone régulier à 5 sommets de centre A passant par B", 61},
      {"p2 polygone ABC", 60},
      {"r1 rectangle de diagonale [AC]", 62},
      {"r2 rectangle de 2 sur 3 en (0,0) (repère Vara)", 63},
      {"Q15 image de P2 par la symétrie de centre A", 29},
      {"L1 lieu du point Q15, pilote P2 (100 points)", 58},
      {"K1 courbe paramétrée par X=cos(s), Y=sin(s), s décrivant [0,1] (100 points, repère Vara)", 26},
      {"K2 courbe en polaires: rho=1+cos(s), s décrivant [0,6] (100 points, repère Vara)", 120},
      {"v suite définie à partir de 0 par v(n)=n*n", 149},
      {"w suite définie à partir de 0 par w(n)=w(n-1)+1 et le premier terme 1", 150},
      {"z suite définie à partir de 0 par z(n)=z(n-1)+z(n-2) et les premiers termes 1 et 1", 151},
      {"K3 graphe de la suite v sur [0,10] (repère Vara)", 122},
      {"K4 courbe définie par Y=X*X, X décrivant [0,1] (100 points, repère Vara)", 121},
      {"K5 graphe de g sur [0,1] (100 points, repère Vara)", 59},
      {"c4 demi-cercle d'origine A et d'extrémité B", 55},
      {"a2 arc d'origine B et d'extrémité D sur le cercle c", 56},
      {"c5 cercle circonscrit au triangle ABC", 50},
      {"c6 cercle inscrit dans le triangle ABC", 51},
      {"c7 cercle de centre C tangent à (AB)", 52},
      {"c8 cercle de diamètre [AB]", 53},
      {"c9 cercle de centre A et de rayon 2 (unité Uoxy)", 48},
      {"t2 translation de vecteur vec(A,C)", 64},
      {"t3 composée: t suivie de t2", 71},
      {"t4 symétrie de centre A", 66},
      {"t5 symétrie d'axe (AB)", 65},
      {"t6 homothétie de centre A et de rapport 2", 69},
      {"t7 homothétie de centre A transformant B en C", 70},
      {"t8 rotation de centre A et d'angle 30 (degré)", 67},
      {"t9 rotation de centre A et d'angle BAC", 68},
      {"t10 similitude centre A angle 30 (degré) rapport 2", 72},
      {"t11 similitude de centre A transformant B en C", 73},
      {"t12 translation transformant A en B", 152},
      {"Cm1 (touche A) itération: P11 en remplaçant A respectivement par P11", 100},
      {"Cm2 (touche B) dessin en bloc de P11", 101},
      {"Cm3 (touche C) dessin par étapes de P11", 102},
      {"Cm4 (touche D) affectation aléatoire de A", 106},
      {"Cm5 (touche E) position mémorisée de A, k", 105},
      {"Cm6 (touche F) garder la trace de A", 103},
      {"Cm7 (touche G) valeur(s) de 2 affectée(s) à k", 104},
      {"Cm8 (touche H) zoom sur le point A, rapport 2", 107},
      {"Cm9 (touche I) garder à la demande la trace de A", 113},
      {"Cm10 (touche J) sélection de A pour pilotage au clavier", 114},
      {"Cm11 (touche K) répéter 10 fois: Cm6 (délai 100 ms)", 25},
      {"Cm12 (touche L) quitter un mode trace", 119},
      {"R repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)", 92},
      {"m1 coefficient directeur de la droite (AB) (repère Vara)", 79},
      {"m2 longueur du segment [AB] (unité de longueur Uoxy)", 76},
      {"m3 rayon de c (unité de longueur Uoxy)", 77},
      {"m4 distance du point C à la droite (AB) (unité de longueur Uoxy)", 80},
      {"m5 mesure de l'angle de vecteurs (vec(A,B),vec(A,C)) en degré", 84},
      {"m6 mesure de l'angle géométrique BAC en degré", 83},
      {"m7 produit scalaire vec(A,B).vec(A,C) (unité de longueur Uoxy)", 81},
      {"m8 aire du triangle ABC (unité de longueur Uoxy)", 78},
      {"m9 abscisse de P9 dans le repère ox", 82},
      {"m10 abscisse de A (repère Vara)", 85},
      {"m11 ordonnée de A (repère Vara)", 86},
      {"m13 abscisse de vec(A,B) (repère Vara)", 87},
      {"m12 = 2*k", 89},
      {"h1 demi-plan fermé limité par la droite (AB) et contenant C", 117},
      {"h2 demi-plan d'inéquation X+Y<=1 dans le repère Vara", 118},
      {"k1 entier libre de [1,5]", 74},
      {"n1 entier libre", 116},
      {"x1 réel libre", 115},
      {"vec(v1) (1,2) (repère Vara)", 95},
      {"T1 affichage du texte: bonjour", 178},
      {"T2 affichage du scalaire k (2 décimales)", 96},
      {"T3 affichage des coordonnées du point A (repère Vara) (2 décimales)", 97},
      {"T4 affichage d'une équation de la droite (AB) (repère Vara) (2 décimales)", 98},
      {"T5 affichage de l'équation réduite de la droite (AB) (repère Vara) (2 décimales)", 99},
      {"T6 affichage de la longueur du segment [AB] (unité de longueur Uoxy) (2 décimales)", 174},
      {"T7 affichage de l'aire du triangle ABC (unité de longueur Uoxy) (2 décimales)", 175},
      {"T8 affichage d'une mesure (en degré) de l'angle BAC (2 décimales)", 176},
      {"U unité de longueur (vecteur unitaire vec(A,B))", 93},
  };
  for (const auto& c : cas) {
    boites.Efface();
    const std::string phrase = W(c.phrase);
    ASSERT_EQ(ExecuteLigne(*f, phrase, false, 1), 0)
        << c.phrase << (boites.Boites().empty() ? "" : " : " + boites.Boites()[0].texte);
    std::string nom = phrase.substr(0, phrase.find(' '));
    if (nom.rfind("vec(", 0) == 0) nom = nom.substr(4, nom.size() - 5);
    int i = 0;
    for (int j = f->NombreObjets; j >= 1 && !i; --j)
      if (NomObjet(*f, j) == nom) i = j;
    ASSERT_NE(i, 0) << c.phrase;
    EXPECT_EQ(f->Objets[i].CodeConstruction, c.code) << c.phrase;
  }
  for (const char* l : {"Droite (BC)", "Demi-droite [AC)", "Segment [BC]"}) {
    const int n = f->NombreObjets;
    EXPECT_EQ(ExecuteLigne(*f, l, false, 1), 0) << l;
    EXPECT_EQ(f->NombreObjets, n + 1) << l;
  }
  EXPECT_EQ(f->NombreObjets, NombrePredefinis + int(std::size(cas)) + 3);
  DetruitFigure(f);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The demonstration figure of the about window, executed line by line in a
// figure without window (mode 2), as the program builds it.
TEST(FigureDemonstration, PhrasesDObjets) {
  kvp::EnregistreurBoites boites;
  std::string nom;
  Figure* f = CreeFigure(0, nom);
  const auto& lignes = ::test::LignesFigureDemonstration;
  static_assert(std::size(lignes) == 43);
  for (const char* l : lignes) {
    const std::string s = W(l);
    ChaineK c{};
    c[0] = uint8_t(s.size());
    s.copy(reinterpret_cast<char*>(c + 1), s.size());
    EXPECT_EQ(EXECUTELIGNEFIGURE(f, c, 2), 0) << l;
  }
  EXPECT_TRUE(boites.Boites().empty()) << boites.Boites()[0].texte;
  EXPECT_EQ(f->NombreObjets, NombrePredefinis + 24);
  const auto objet = [&](const char* n) {
    for (int i = 1; i <= f->NombreObjets; ++i)
      if (NomObjet(*f, i) == W(n)) return i;
    return 0;
  };
  // The free parameters set by the text, the piloted object and its step.
  struct Cas {
    const char* nom;
    double valeur;
  } valeurs[] = {{"r1", 4}, {"k2", 5}, {"k3", 3}, {"t", 0}, {"r2", 1}, {"r3", 0.6}};
  for (const Cas& c : valeurs) EXPECT_NEAR(LitValeur(*f, objet(c.nom), 1).d(), c.valeur, 1e-9) << c.nom;
  const int t = objet("t");
  EXPECT_EQ(f->ObjetPilote, t);
  EXPECT_TRUE(EstPiloteEnBoucle(*f, t));
  EXPECT_FALSE(EstNonModifiable(*f, t));
  for (const char* n : {"o2", "A2", "A3", "C3"}) EXPECT_TRUE(EstMarquePilotage(*f, objet(n))) << n;
  EXPECT_FALSE(EstMarquePilotage(*f, objet("r1")));
  EXPECT_TRUE(f->SelectionTraces.Contient(objet("A2")));
  EXPECT_TRUE(f->SelectionTraces.Contient(objet("A3")));
  for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i) EXPECT_EQ(f->Objets[i].NonValide, 0) << i;
  DetruitFigure(f);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// A redefinition that breaks an object using the old one is refused.
TEST(Redefinition, IncompatibleAvecLesUtilisateurs) {
  struct Cas {
    std::vector<const char*> avant;
    const char* phrase;
    int erreur;
  } cas[] = {
      {{"A point libre", "B point libre", "C point libre", "T (touche Q) position mémorisée de A"},
       "A milieu du segment [BC]", 530},
      {{"A point libre", "B point libre", "P point libre sur le segment [AB]",
        "M image de P par la symétrie de centre A", "L lieu du point M, pilote P (100 points)"},
       "P milieu du segment [AB]", 538},
      {{"A point libre", "B point libre", "d droite munie du repère (A,vec(A,B)) graduation 1",
        "Q point d'abscisse 2 dans le repère d"},
       "d droite (AB)", 527},
      {{"A point libre", "B point libre", "T (touche Z) garder la trace de A",
        "R (touche Q) répéter 10 fois: T (délai 100 ms)"},
       "T (touche Z) garder la trace de B", 637},
  };
  for (const auto& c : cas) {
    kvp::EnregistreurBoites boites;
    std::string nom;
    Figure* f = CreeFigure(0, nom);
    for (const char* l : c.avant) ASSERT_EQ(ExecuteLigne(*f, W(l), false, 1), 0) << l;
    EXPECT_EQ(ExecuteLigne(*f, W(c.phrase), false, 1), 547) << c.phrase;
    ASSERT_FALSE(boites.Boites().empty()) << c.phrase;
    const std::string m = ChaineRessource(unsigned(c.erreur));
    const std::string debut = m.substr(m.find('#') + 2, 12);  // after "#1"
    EXPECT_NE(boites.Boites()[0].texte.find(debut), std::string::npos)
        << c.phrase << " : " << boites.Boites()[0].texte;
    DetruitFigure(f);
  }
}

}  // namespace
}  // namespace kv
