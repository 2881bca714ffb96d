// The configuration file: reading keys and the raw section, writing it back.
#include <gtest/gtest.h>

#include "program/configuration.h"

namespace {

using kvprog::AnalyseConfiguration;
using kvprog::ConstruitConfiguration;

constexpr std::string_view Figure = "Figure Korveli\r\nFin de la figure\r\n";

TEST(Configuration, UneValeurQuiContientOuiEstPresente) {
  struct Cas {
    const char* valeur;
    bool present;
  };
  for (const Cas& c : {Cas{"Oui", true}, Cas{"OUI ", true}, Cas{"nouille", true}, Cas{"o", false},
                       Cas{"yes", false}, Cas{"", false}}) {
    const std::string texte = std::string("[menu fichier]\r\nIMPRIMER=") + c.valeur + "\r\n";
    EXPECT_EQ(AnalyseConfiguration(texte).options.test(106), c.present) << c.valeur;
  }
  // A missing key, or one in another section, reads as absent.
  EXPECT_FALSE(AnalyseConfiguration("[Autres Choix]\r\nImprimer=oui\r\n").options.test(106));
}

TEST(Configuration, LaSectionBruteCommenceApresSonEnTete) {
  struct Cas {
    std::string entete;
    std::string_view attendu;
  };
  const std::string suite = "ABCD";
  for (const Cas& c : {Cas{"[Nouvelle figure]\r\n", "ABCD"}, Cas{"[Nouvelle figure]\n", "ABCD"},
                       Cas{"[Nouvelle figure]\r", "ABCD"}, Cas{"[Nouvelle figure]", "CD"},
                       Cas{"[Nouvelle figure]", ""}}) {
    const std::string texte = "[Autres Choix]\r\nMono-Fen\xEAtre=oui\r\n\r\n" + c.entete +
                              (c.attendu.empty() ? std::string("A") : suite);
    const auto lecture = AnalyseConfiguration(texte);
    EXPECT_TRUE(lecture.options.test(121));
    EXPECT_TRUE(lecture.options.test(117));
    ASSERT_TRUE(lecture.nouvelleFigure);
    EXPECT_EQ(*lecture.nouvelleFigure, c.attendu);
  }
  // The profile code stops at the raw section: keys inside it are not read.
  EXPECT_FALSE(AnalyseConfiguration("[Nouvelle figure]\r\n[Menu Fichier]\r\nImprimer=oui\r\n").options.test(106));
}

TEST(Configuration, UnFichierTropLongGardeSesOptionsMaisPasSaSection) {
  std::string texte = "[Menu Fichier]\r\nImprimer=oui\r\n\r\n[Nouvelle figure]\r\n";
  texte += std::string(kvprog::TailleMaxConfiguration, 'x');
  const auto lecture = AnalyseConfiguration(texte);
  EXPECT_TRUE(lecture.options.test(106));
  EXPECT_TRUE(lecture.sectionTropLongue);
  EXPECT_FALSE(lecture.nouvelleFigure);
}

TEST(Configuration, EcrireDeuxFoisDonneLesMemesOctets) {
  kvprog::Options options = kvprog::OptionsParDefaut();
  options.set(117);
  const std::string section(Figure);
  const std::string ancien = "[fichier]\r\nx=1\r\n[Menu Fichier]\r\nImprimer=non\r\nAutre=garde\r\n";
  const std::string une = ConstruitConfiguration(ancien, options, &section);
  const std::string deux = ConstruitConfiguration(une, options, &section);
  EXPECT_EQ(une, deux);
  // Keys are written in place, the deleted section is gone, the raw section
  // comes last after exactly one empty line.
  EXPECT_EQ(une.find("[fichier]"), std::string::npos);
  EXPECT_NE(une.find("Imprimer=oui\r\nAutre=garde\r\n"), std::string::npos);
  EXPECT_NE(une.find("Mono-Fen\xEAtre=oui\r\n"), std::string::npos);
  EXPECT_NE(une.find("valides=oui\r\n\r\n[Nouvelle figure]\r\n" + section), std::string::npos) << une;
  EXPECT_TRUE(une.ends_with(section));
  const auto relue = AnalyseConfiguration(une);
  for (int e = 101; e <= 119; ++e) EXPECT_EQ(relue.options.test(size_t(e)), options.test(size_t(e))) << e;
  ASSERT_TRUE(relue.nouvelleFigure);
  EXPECT_EQ(*relue.nouvelleFigure, section);
  // Without the raw section the file loses it.
  const std::string sans = ConstruitConfiguration(une, options, nullptr);
  EXPECT_EQ(sans.find("[Nouvelle figure]"), std::string::npos);
  EXPECT_FALSE(sans.ends_with("\r\n\r\n"));
  // A new section follows exactly one empty line.
  EXPECT_NE(sans.find("\r\n\r\n[Menu Fen\xEAtre]"), std::string::npos);
  EXPECT_EQ(sans.find("\r\n\r\n\r\n"), std::string::npos);
}

}  // namespace
