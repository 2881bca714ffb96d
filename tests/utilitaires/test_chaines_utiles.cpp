#include <gtest/gtest.h>

#include "common/utilitaires.h"

using namespace kv;

namespace {

struct CasRemplace {
  unsigned numero;
  const char* liste;
  const char* attendu;
};

TEST(RemplaceParametres, RemplitLesMarquesDansLOrdre) {
  const CasRemplace cas[] = {
      // Once #1 is filled the text holds one "#": #2 takes the rest.
      {10, "A;B;C", "A et B;C"},
      {10, "A;B", "A et B"},
      // A single placeholder takes the whole list, ";" included.
      {11, "a;b.kvf", "Le fichier a;b.kvf est introuvable."},
      // Order of the marks in the text does not matter.
      {15, "un;deux", "deux puis un"},
      // Character 255 in a value stands for ";".
      {17, "x\xFFy;z;t", "x;y, z, t"},
      // A value holding "#1" is inserted as it is, once.
      {17, "#1;b;c", "#1, b, c"},
      // Missing values leave the marks; extra values are dropped.
      {17, "a", "a, #2, #3"},
      {16, "a;b", "Aucun param\xE8tre"},
      {10, "", "#1 et #2"},
  };
  for (const CasRemplace& c : cas)
    EXPECT_EQ(RemplaceParametres(c.numero, c.liste), c.attendu) << c.numero << " " << c.liste;
}

TEST(RemplaceParametres, MessageParametreAjouteLigneEtRetrait) {
  EXPECT_EQ(MessageParametre(11, "x", 3), "\r\n   Le fichier x est introuvable.");
  EXPECT_EQ(MessageParametre(16, "", 0), "\r\nAucun param\xE8tre");
}

TEST(ChaineRessourceLignes, DollarDevientRetourALaLigne) {
  EXPECT_EQ(ChaineRessourceLignes(12), "Premi\xE8re ligne\r\nseconde ligne");
  EXPECT_EQ(ChaineRessourceLignes(9999), "");
}

TEST(Chaines, OperationsSimples) {
  EXPECT_EQ(Majuscules("abz\xE9Z1"), "ABZ\xE9Z1");  // only a-z change
  EXPECT_EQ(SansBlancs(" a b  c "), "abc");
  EXPECT_EQ(Elague("  a b  "), "a b");
  EXPECT_EQ(Elague("   "), "");
  EXPECT_EQ(SupprimeCaracteres("a;b,c d", ";, "), "abcd");
  EXPECT_EQ(MasquePointsVirgules("a;b;"), "a\xFF" "b\xFF");
  EXPECT_EQ(RetablitPointsVirgules("a\xFF" "b"), "a;b");
}

TEST(Chaines, Remplace) {
  EXPECT_EQ(Remplace("aXbXc", "X", "YY"), "aYYbYYc");
  // Inserted text is not searched again.
  EXPECT_EQ(Remplace("aa", "a", "aa"), "aaaa");
  // The pattern is cut to 10 characters.
  EXPECT_EQ(Remplace("0123456789Z", "0123456789AB", "-"), "-Z");
  // An empty pattern changes nothing.
  EXPECT_EQ(Remplace("abc", "", "x"), "abc");
  // The result stays a string of at most 255 characters.
  EXPECT_EQ(Remplace(std::string(200, 'a'), "a", "bb").size(), 255u);
}

TEST(Chaines, CompteOccurrences) {
  EXPECT_EQ(CompteOccurrences("aa", "aaaaa"), 2);  // non-overlapping
  EXPECT_EQ(CompteOccurrences("b", "abcb"), 2);
  EXPECT_EQ(CompteOccurrences("x", "abc"), 0);
  EXPECT_EQ(CompteOccurrences("", "abc"), 0);
  const char* texte = "ab\r\nab\r\nab";
  EXPECT_EQ(CompteOccurrencesTexte("\r\n", texte, 4), 1);
  EXPECT_EQ(CompteOccurrencesTexte("\r\n", texte, 3), 0);  // cut before its end
  EXPECT_EQ(CompteOccurrencesTexte("\r\n", texte, 1000), 2);  // stops at the zero
  EXPECT_EQ(CompteOccurrencesTexte("", texte, 10), 0);
}

TEST(Chaines, PremierChamp) {
  std::string s = "a;b;c";
  EXPECT_EQ(PremierChamp(s), "a");
  EXPECT_EQ(s, "b;c");
  s = "seul";
  EXPECT_EQ(PremierChamp(s), "seul");
  EXPECT_EQ(s, "");
  s = ";x";
  EXPECT_EQ(PremierChamp(s), "");
  EXPECT_EQ(s, "x");
}

TEST(Chaines, PremierNom) {
  struct Cas {
    const char* avant;
    const char* nom;
    const char* apres;
  };
  const Cas cas[] = {
      {" A'', B", "A''", "B"},
      {"M1234", "M123", "4"},
      {"a\"1'x", "a\"1'", "x"},
      {"AB", "A", "B"},
      {" ,1A", "", "1A"},
      {"", "", ""},
  };
  for (const Cas& c : cas) {
    std::string s = c.avant;
    EXPECT_EQ(PremierNom(s), c.nom) << c.avant;
    EXPECT_EQ(s, c.apres) << c.avant;
  }
}

TEST(Chaines, PremierElement) {
  EnsembleObjetsK e = {};
  e[1] = 0x24;  // 10 and 13
  e[31] = 0x80;
  EXPECT_EQ(PremierElement(e), 10);
  EnsembleObjetsK seul255 = {};
  seul255[31] = 0x80;
  EXPECT_EQ(PremierElement(seul255), 255);
  EnsembleObjetsK zero = {};
  zero[0] = 1;
  EXPECT_EQ(PremierElement(zero), 0);
}

TEST(Couleurs, TableEtIndexHorsTable) {
  EXPECT_EQ(CouleurRGB(0), 0x000000u);
  EXPECT_EQ(CouleurRGB(1), 0xFF0000u);  // blue in the high byte
  EXPECT_EQ(CouleurRGB(4), 0x0000FFu);
  EXPECT_EQ(CouleurRGB(6), 0xC0C0C0u);
  EXPECT_EQ(CouleurRGB(8), 0x008080u);  // olive: red and green 128
  EXPECT_EQ(CouleurRGB(12), 0x808000u);  // teal: green and blue 128
  EXPECT_EQ(CouleurRGB(14), 0x00FFFFu);
  EXPECT_EQ(CouleurRGB(15), 0xFFFFFFu);
  EXPECT_EQ(CouleurRGB(16), 0u);
  EXPECT_EQ(CouleurRGB(-1), 0u);
}

TEST(Messages, BoitesTaskModalesDuServiceDeLaPlateforme) {
  kvp::EnregistreurBoites enregistreur({kvp::IDNO});
  EXPECT_EQ(BoiteMessageStyle("Q ?", "T", kvp::MB_YESNO | kvp::MB_ICONQUESTION), kvp::IDNO);
  EXPECT_EQ(BoiteMessage("Fini", "Titre"), kvp::IDOK);
  ASSERT_EQ(enregistreur.Boites().size(), 2u);
  EXPECT_EQ(enregistreur.Boites()[0].style, kvp::MB_YESNO | kvp::MB_ICONQUESTION | kvp::MB_TASKMODAL);
  EXPECT_EQ(enregistreur.Boites()[1].style, kvp::MB_TASKMODAL);
  EXPECT_EQ(enregistreur.Boites()[1].texte, "Fini");
  EXPECT_EQ(enregistreur.Boites()[1].titre, "Titre");
}

}  // namespace
