// Object sentences: creation and redefinition through the reader and the
// checks of each construction, on figures without window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "acces.h"
#include "boites.h"
#include "chaines.h"
#include "cycle_de_vie.h"
#include "construction.h"
#include "execution.h"
#include "kvexport.h"
#include "outils_test.h"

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
  EXPECT_TRUE(boites.Boites().empty());
  // Every object follows its antecedents.
  for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i)
    for (int k = 1; k <= f->Objets[i].NombreAntecedents; ++k) EXPECT_LT(Antecedent(*f, i, k), i);
}

// Each sentence is refused with the message of its error, then 547.
TEST_F(Creation, DonneesRefusees) {
  Lignes({"A point libre", "B point libre", "C point libre"});
  struct Cas {
    const char* ligne;
    int erreur;
  } cas[] = {
      {"I milieu du segment [AZ]", 521},
      {"d médiatrice du segment [AA]", 525},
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

TEST_F(Creation, ModeleSansConstruction) {
  // The template that only describes the predefined unit makes nothing.
  EXPECT_EQ(Ligne("U unité de longueur liée au repère Vara"), 600);
  EXPECT_EQ(Objet("U"), 0);
}

TEST_F(Creation, IntervalleRangeEnOrdreCroissant) {
  Lignes({"r réel libre de [5,1]", "a réel libre de [0,1]", "q réel libre de [a,-3]"});
  EXPECT_DOUBLE_EQ(V("r", 2), 1.0);
  EXPECT_DOUBLE_EQ(V("r", 3), 5.0);
  // With a variable bound, the bounds stay as written.
  const int q = Objet("q");
  EXPECT_EQ(f->Objets[q].CodeConstruction, 75);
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
  EXPECT_EQ(f->Objets[na].CodeConstruction, 18);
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
