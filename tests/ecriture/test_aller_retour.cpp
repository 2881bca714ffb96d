// Every construction kind written as its sentence, read back in a fresh
// figure and written again byte for byte.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/boites.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "tests/figure/fixture.h"
#include "formulix.h"
#include "kvexport.h"
#include "language/phrases_objets.h"
#include "platform/texte.h"
#include "tests/commun/figure_demonstration.h"
#include "tests/commun/recherche_modeles.h"
#include "tests/commun/constructions_aller_retour.h"

namespace kv {
namespace {

using essai::FigureEssai;
using essai::Base;
using essai::Cas;
using essai::Tous;

std::string W(const char* utf8) { return kvp::VersCp1252(QString::fromUtf8(utf8)); }

TEST(AllerRetour, ChaqueConstruction) {
  for (const Cas& c : Tous) {
    SCOPED_TRACE(c.phrases.front());
    kvp::EnregistreurBoites boites;
    FigureEssai f;
    std::vector<const char*> lignes(std::begin(Base), std::end(Base));
    lignes.insert(lignes.end(), c.phrases.begin(), c.phrases.end());
    bool bon = true;
    for (const char* p : lignes) {
      const int r = ExecuteLigne(*f, W(p), false, 1);
      EXPECT_EQ(r, 0) << p << (boites.Boites().empty() ? "" : " " + boites.Boites().back().texte);
      bon = bon && r == 0;
    }
    if (!bon) continue;
    std::string t;
    ASSERT_TRUE(EcritTexteFigure(*f, t));
    for (const char* p : lignes) EXPECT_NE(t.find(W(p) + "\r\n"), std::string::npos) << p;
    FigureEssai g;
    EXPECT_EQ(ExecuteTexteFigure(*g, t, 1), 0) << t;
    std::string u;
    ASSERT_TRUE(EcritTexteFigure(*g, u));
    EXPECT_EQ(u, t);
    EXPECT_TRUE(essai::IndexDesNomsJuste(*f));
    EXPECT_TRUE(essai::IndexDesNomsJuste(*g));
  }
}

// The template search that skips templates by their fixed words chooses as
// trying every template does, for every sentence given and written back.
TEST(AllerRetour, FiltreDesModelesSansEffet) {
  for (const Cas& c : Tous) {
    SCOPED_TRACE(c.phrases.front());
    kvp::EnregistreurBoites boites;
    FigureEssai f;
    std::vector<const char*> lignes(std::begin(Base), std::end(Base));
    lignes.insert(lignes.end(), c.phrases.begin(), c.phrases.end());
    for (const char* p : lignes) {
      EXPECT_TRUE(::test::MemeModeleSansFiltre(W(p)));
      ExecuteLigne(*f, W(p), false, 1);
    }
    std::string t;
    ASSERT_TRUE(EcritTexteFigure(*f, t));
    for (std::size_t d = 0, e; (e = t.find("\r\n", d)) != std::string::npos; d = e + 2)
      EXPECT_TRUE(::test::MemeModeleSansFiltre(t.substr(d, e - d)));
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The about window's demonstration figure, line by line as the program
// builds it, written and read back.
TEST(AllerRetour, FigureDeDemonstration) {
  const auto& lignes = ::test::LignesFigureDemonstration;
  kvp::EnregistreurBoites boites;
  FigureEssai f;
  for (const char* p : lignes) {
    const std::string l = W(p);
    ASSERT_EQ(EXECUTELIGNEFIGURE(f.get(), reinterpret_cast<const uint8_t*>(
                                              (std::string(1, char(l.size())) + l).c_str()),
                                 2),
              0)
        << p;
  }
  std::string t;
  ASSERT_TRUE(EcritTexteFigure(*f, t));
  // The settings come back as they were given.
  for (const char* p : {"Objet dessinable C1, particularités: vert foncé, trait épais",
                        "Pas de pilotage au clavier de t: 0.05 (modifiable)",
                        "Pilotage en boucle pour: t", "Objet libre actif au clavier: t",
                        "Sélection pour trace: A2, A3", "Position de Vara: Xmin: -8, Xmax: 8, Ymax: 8"})
    EXPECT_NE(t.find(W(p) + "\r\n"), std::string::npos) << p;
  FigureEssai g;
  ASSERT_EQ(ExecuteTexteFigure(*g, t, 2), 0) << t;
  std::string u;
  ASSERT_TRUE(EcritTexteFigure(*g, u));
  EXPECT_EQ(u, t);
  EXPECT_TRUE(boites.Boites().empty());
}

// The undo store writes displays and commands in object order.
TEST(AllerRetour, SansSections) {
  FigureEssai f;
  for (const char* p : {"A point libre", "r réel libre", "Af affichage du scalaire r (2 décimales)",
                        "Cm (touche Q) position mémorisée de A", "B point libre"})
    ASSERT_EQ(ExecuteLigne(*f, W(p), false, 1), 0) << p;
  EcritureParSections = 0;
  std::string t;
  EXPECT_TRUE(EcritTexteFigure(*f, t));
  EcritureParSections = 1;
  const auto a = t.find("\r\nA point libre"), af = t.find("\r\nAf affichage"),
             cm = t.find("\r\nCm (touche Q)"), b = t.find("\r\nB point libre"),
             hauteur = t.find("\r\nHauteur de la zone"), position = t.find("Position de l'affichage Af"),
             parametres = t.find(W("Paramètres pour Cm"));
  ASSERT_NE(hauteur, std::string::npos);
  EXPECT_LT(a, af);
  EXPECT_LT(af, cm);
  EXPECT_LT(cm, b);
  EXPECT_LT(b, hauteur);
  EXPECT_LT(hauteur, position);
  EXPECT_LT(position, parametres);
  EXPECT_EQ(t.find("\r\nAf affichage", af + 1), std::string::npos);
  FigureEssai g;
  ASSERT_EQ(ExecuteTexteFigure(*g, t, 1), 0) << t;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Runs 'test' on the figure of each case: the base objects and the case's
// sentences.
template <typename Test>
void PourChaqueCas(Test test) {
  for (const Cas& c : Tous) {
    SCOPED_TRACE(c.phrases.back());
    kvp::EnregistreurBoites boites;
    FigureEssai f;
    for (const char* p : Base) ExecuteLigne(*f, W(p), false, 1);
    for (const char* p : c.phrases) ExecuteLigne(*f, W(p), false, 1);
    test(*f, boites);
  }
}

// The values of the modification dialog rebuild the same object: each
// case's last object, redefined through CREEOBJETKV from its analysis form,
// keeps its definition.
TEST(AllerRetour, FormeAnalyseRedefinitLObjet) {
  PourChaqueCas([](Figure& g, const kvp::EnregistreurBoites& boites) {
    Figure* f = &g;
    const int i = f->NombreObjets;
    const std::string avant = PhraseDefinition(*f, i);
    bool boucle = false;
    const std::string a = ConstruitPhraseObjet(*f, i, FormePhrase::Analyse, boucle);
    uint8_t donnees[256];
    donnees[0] = uint8_t(a.size());
    std::copy(a.begin(), a.end(), donnees + 1);
    const uint8_t cadre[1] = {0};
    const KvReel6 zero = VersOctets(Reel(0));
    CREEOBJETKV(f, f->Objets[i].CodeConstruction, donnees, f->Objets[i].Style,
                f->Objets[i].Attributs, cadre, zero, zero);
    EXPECT_EQ(PhraseDefinition(*f, i), avant) << a;
    EXPECT_TRUE(essai::IndexDesNomsJuste(*f)) << a;
    EXPECT_TRUE(boites.Boites().empty()) << a << " " << boites.Boites().front().texte;
  });
}

// The typeset sentence of every construction kind is one the formula
// library can lay out.
TEST(AllerRetour, PhrasesBaliseesMesurables) {
  PourChaqueCas([](Figure& g, const kvp::EnregistreurBoites&) {
    Figure* f = &g;
    for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i) {
      uint8_t phrase[256];
      PHRASEOBJETSANSATTRIBUTS(phrase, f, uint8_t(i));
      KvReel6 haut, bas, largeur;
      uint8_t ok = 0;
      ENCOMBREMENTEXP(phrase, &haut, &bas, &largeur, &ok);
      EXPECT_EQ(ok, 1) << std::string(reinterpret_cast<char*>(phrase + 1), phrase[0]);
    }
  });
}

}  // namespace
}  // namespace kv
