// Sentence templates: normalisation, compilation, matching, parameter text and
// attribute words.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "common/chaines.h"
#include "language/modeles.h"
#include "tests/langage/outils_test.h"
#include "tests/commun/figure_demonstration.h"
#include "tests/commun/recherche_modeles.h"

namespace kv {
namespace {

using test::W;

LigneAnalysee Analyse(const std::string& ligne) {
  LigneAnalysee l;
  l.Ligne = ligne;
  PrepareLigneAnalysee(l);
  TrouveModele(l);
  return l;
}

TEST(Normalisation, BlancsEtSeparateurs) {
  struct Cas {
    const char* entree;
    const char* sortie;
  } cas[] = {
      {"C1  cercle de centre o  et de rayon r1 ( unité Uoxy )",
       "C1 cercle de centre o et de rayon r1(unité Uoxy)"},
      {"   A   point  libre  ", "A point libre"},
      {"P point de coordonnées ( 1 , 2 )", "P point de coordonnées(1,2)"},
      {"x = 3 : y", "x=3:y"},
      {"a\t b", "a\t b"},  // a tabulation is not a blank
      {"", ""},
  };
  for (const auto& c : cas) {
    std::string s = W(c.entree);
    NormalisePhrase(s);
    EXPECT_EQ(s, W(c.sortie)) << c.entree;
  }
}

// The deletions of the normalisation, one character after the other in the
// order blank, ":", "(", ")", ",", "#", "=", as the algorithm states them.
std::string NormaliseParEtapes(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  for (char c : {' ', ':', '(', ')', ',', '#', '='}) {
    for (std::size_t p; (p = s.find(std::string{c, ' '})) != std::string::npos;) s.erase(p + 1, 1);
    for (std::size_t p; (p = s.find(std::string{' ', c})) != std::string::npos;) s.erase(p, 1);
  }
  return s;
}

TEST(Normalisation, CommeLesSuppressionsUneAUne) {
  std::mt19937 alea(3);
  const std::string alphabet = " :(),#=a\tB";
  for (int k = 0; k < 20000; ++k) {
    std::string s(alea() % 12, ' ');
    for (char& c : s) c = alphabet[alea() % alphabet.size()];
    std::string n = s;
    NormalisePhrase(n);
    ASSERT_EQ(n, NormaliseParEtapes(s)) << "[" << s << "]";
  }
}

TEST(Compilation, CerclePassantPar) {
  ModelePhrase m;
  m.TexteModele = "#3 cercle de centre #1 passant par #2";
  CompileModele(m);
  EXPECT_EQ(m.TexteModele, "\\CERCLE DE CENTRE\\PASSANT PAR\\");
  EXPECT_EQ(m.NombreParametres, 3);
  EXPECT_EQ(m.NumerosParametres[0], 3);
  EXPECT_EQ(m.NumerosParametres[1], 1);
  EXPECT_EQ(m.NumerosParametres[2], 2);
  ASSERT_EQ(m.NombreMorceaux, 2);
  EXPECT_EQ(m.Morceau(1), "CERCLE DE CENTRE");
  EXPECT_EQ(m.Morceau(2), "PASSANT PAR");
  EXPECT_EQ(m.MorceauLePlusLong, 1);
}

TEST(Compilation, DebutConstantEtMorceauxEgaux) {
  ModelePhrase m;
  m.TexteModele = W("Objet libre #1, paramètres: #2, #3");
  CompileModele(m);
  ASSERT_EQ(m.NombreMorceaux, 3);
  EXPECT_EQ(m.Morceau(1), "OBJET LIBRE");
  EXPECT_EQ(m.Morceau(2), W(",PARAMèTRES:"));
  EXPECT_EQ(m.Morceau(3), ",");

  ModelePhrase sans;
  sans.TexteModele = "Angles en degrés par défaut";
  CompileModele(sans);
  EXPECT_EQ(sans.NombreParametres, 0);
  EXPECT_EQ(sans.NombreMorceaux, 1);
  EXPECT_EQ(sans.Morceau(1), sans.TexteModele);

  // Among equally long pieces the last one is the longest.
  ModelePhrase egaux;
  egaux.TexteModele = "ab #1 cd #2 ef";
  CompileModele(egaux);
  EXPECT_EQ(egaux.MorceauLePlusLong, 3);
}

// Replaces #n of a template by the value chosen for n.
std::string Instance(std::string modele, const std::map<int, std::string>& valeurs) {
  std::string r;
  for (std::size_t i = 0; i < modele.size(); ++i) {
    if (modele[i] == '#' && i + 1 < modele.size() && modele[i + 1] >= '1' && modele[i + 1] <= '9') {
      r += valeurs.at(modele[i + 1] - '0');
      ++i;
    } else {
      r += modele[i];
    }
  }
  return r;
}

// Every template matches an instance of itself and gives back the values,
// except those that an earlier template of the same meaning shadows.
TEST(Modeles, ChaqueModeleSeReconnait) {
  const std::map<int, int> masques = {
      {2210, 2004}, {2211, 2005},  // written forms of the display sentences
      {2205, 2203},                // "Fin de la figure" is an instance of "Fin de #1"
  };
  const std::map<int, std::string> valeurs = {{1, "Qa"}, {2, "Rb"}, {3, "Sc"}, {4, "Td"},
                                              {5, "Ue"}, {6, "Vf"}, {7, "Wg"}, {8, "Xh"},
                                              {9, "Yi"}};
  int essayes = 0;
  for (int n = PremierModele; n <= DernierModele; ++n) {
    const std::string texte = ChaineRessource(unsigned(n));
    if (n == 2189) {
      EXPECT_TRUE(texte.empty());
      continue;
    }
    ASSERT_FALSE(texte.empty()) << n;
    const LigneAnalysee l = Analyse(Instance(texte, valeurs));
    EXPECT_TRUE(::test::MemeModeleSansFiltre(Instance(texte, valeurs)));
    ++essayes;
    const auto m = masques.find(n);
    const int attendu = m == masques.end() ? n : m->second;
    ASSERT_EQ(l.CodeResultat, 0) << n;
    EXPECT_EQ(l.NumeroModele, attendu) << n << " " << texte;
    if (attendu != n) continue;
    for (int k = 1; k <= Modele(n).NombreParametres; ++k) {
      const int p = Modele(n).NumerosParametres[k - 1];
      EXPECT_EQ(l.Valeur(p), valeurs.at(p)) << n << " #" << p;
    }
  }
  EXPECT_EQ(essayes, 257);
}

TEST(Modeles, CasDeCorrespondance) {
  struct Cas {
    const char* ligne;
    int modele;
    std::map<int, std::string> valeurs;
  } cas[] = {
      {"A point libre sur l'arc c", 2006, {{2, "A"}, {1, "c"}}},
      {"A point libre", 2013, {{1, "A"}}},
      {"a POINT LIBRE", 2013, {{1, "a"}}},
      {"C1 cercle de centre o et de rayon r1 (unité Uoxy)", 2079,
       {{1, "Uoxy"}, {2, "o"}, {3, "r1"}, {4, "C1"}}},
      {"P point de coordonnées (g(1,2),3) dans le repère Vara", 2019,
       {{1, "Vara"}, {2, "g(1,2)"}, {3, "3"}, {4, "P"}}},
      {"Numéro de version: 3", 2176, {{1, "3"}}},
      {"Figure Korveli", 2188, {}},
      {"C cercle de centre O passant par A", 2078, {{1, "O"}, {2, "A"}, {3, "C"}}},
      {"s = a+b", 2171, {{1, "a+b"}, {2, "s"}}},
      // Without the unit part, the twin without unit is taken.
      {"V unité de longueur (vecteur unitaire vec(u))", 2157, {{1, "vec(u)"}, {2, "V"}}},
      {"Objet dessinable A, particularités: rouge, trait épais", 2000,
       {{1, "A"}, {2, "rouge,trait épais"}}},  // values come from the normalised line
  };
  for (const auto& c : cas) {
    const LigneAnalysee l = Analyse(W(c.ligne));
    EXPECT_EQ(l.CodeResultat, 0) << c.ligne;
    EXPECT_EQ(l.NumeroModele, c.modele) << c.ligne;
    for (const auto& [n, v] : c.valeurs) EXPECT_EQ(l.Valeur(n), W(v.c_str())) << c.ligne << " #" << n;
  }
}

// Skipping templates by their fixed words changes no choice: the lines of
// the demonstration figure, and lines whose words are glued to their values
// or lose their case.
TEST(Modeles, FiltreSansEffetSurLeChoix) {
  for (const char* l : ::test::LignesFigureDemonstration) EXPECT_TRUE(::test::MemeModeleSansFiltre(W(l)));
  for (const char* l : {
           "C1cercle de centre A passant par B", "APOINT LIBRE", "a point libresur l'arc c",
           "Objet libre A,paramètres:1,2", "OBJET LIBRE A, PARAMÈTRES: 1, 2", "xpoint libre",
           "A point libre !", "P point de coordonnées (1,2)dans le repère Vara",
           "M milieu du segment[AB]", "vec(u)=vec(A,B)", "Fin de la figure", "Début de [x]",
           "Numéro de version:2", "n'importe quoi", "", "%",
       })
    EXPECT_TRUE(::test::MemeModeleSansFiltre(W(l)));
}

TEST(Modeles, PhrasesSansModele) {
  for (const char* ligne : {
           "A point LIBRE à coordonnées ENTIÈRES (repère R)",  // È is not é upper-cased
           "Angles en degrés par défaut !",                    // text after the last piece
           "Objet dessinable A, particularités: ",            // empty last parameter
           "",                                                 // the empty template never matches
           "n'importe quoi",
       })
    EXPECT_EQ(Analyse(W(ligne)).CodeResultat, 600) << ligne;
}

// Unbalanced brackets make the next piece move on; a square bracket closes a
// round one.
TEST(Modeles, CrochetsProtegentLesMorceaux) {
  LigneAnalysee l = Analyse(W("P point de coordonnées (f(1,2],3) dans le repère R"));
  EXPECT_EQ(l.NumeroModele, 2019);
  EXPECT_EQ(l.Valeur(2), "f(1,2]");
  l = Analyse(W("C courbe paramétrée par X=t, Y=t*t, t décrivant [0,1] (100 points, repère R)"));
  EXPECT_EQ(l.NumeroModele, 2074);
  EXPECT_EQ(l.Valeur(5), "0,1");
  EXPECT_EQ(l.Valeur(6), "100");
}

TEST(Modeles, LigneTresRepetitiveNeBloquePas) {
  // Many candidate positions for every piece: the search stays short.
  std::string ligne;
  for (int i = 0; i < 60; ++i) ligne += "(,) ";
  const LigneAnalysee l = Analyse(ligne);
  EXPECT_TRUE(l.CodeResultat == 600 || l.NumeroModele != 0);
}

TEST(TexteParametres, ValeursVidesEtPointsVirgules) {
  LigneAnalysee l;
  l.NombreParametres = 3;
  l.ValeursParametres[1] = "a;b";
  l.ValeursParametres[2] = "";
  l.ValeursParametres[3] = "c";
  TexteParametres(l);
  EXPECT_EQ(l.TexteParametres, std::string("a\xFF") + "b;c");
}

TEST(MotsAttributs, Recherche) {
  struct Cas {
    const char* mot;
    int numero;
  } cas[] = {{"Nom a Droite", 2314}, {"nom à droite", 2314}, {"NOM À DROITE", 2314},
             {"nomàdroite", 2314},   {"rouges", 0},         {"rouge", 2265},
             {"Espace", 2258},       {"Aire de", 2321},     {"/ Vara", 2302},
             {"", 0}};
  for (const auto& c : cas) EXPECT_EQ(NumeroAttribut(W(c.mot)), c.numero) << c.mot;

  std::set<std::string> cles;
  for (int k = PremierMotAttribut; k <= DernierMotAttribut; ++k)
    cles.insert(CleMotAttribut(ChaineRessource(unsigned(k))));
  EXPECT_EQ(cles.size(), 65u);  // the 65 keys are distinct
}

TEST(MotsAttributs, Decoupage) {
  std::string liste = W(" Rouge ,nom a droite,, tireté");
  std::string mot;
  int n = -1;
  std::vector<std::pair<std::string, int>> lus;
  do {
    DecoupeAttributs(liste, mot, n);
    lus.emplace_back(mot, n);
  } while (!liste.empty());
  ASSERT_EQ(lus.size(), 4u);
  EXPECT_EQ(lus[0], std::make_pair(std::string("Rouge"), 2265));
  EXPECT_EQ(lus[1].second, 2314);
  EXPECT_EQ(lus[2], std::make_pair(std::string(), 0));
  EXPECT_EQ(lus[3], std::make_pair(W("tireté"), 2278));
}

}  // namespace
}  // namespace kv
