// Renaming objects (RENOMMEKV and the "Renommer" sentence) and limiting them
// to a frame (LIMITEACADREKV): names, the name pool and its index, the row a
// refusal points at when an entry dialog is open, a refused change leaving
// the figure as it was.
#include <gtest/gtest.h>

#include <string>

#include "common/chaines.h"
#include "core/figure/codes.h"
#include "kvexport.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {
namespace {

struct Renommage : ::testing::Test {
  FigureEssai e{false};
  void SetUp() override {
    e.Lignes({"A point libre", "B point libre", "C point libre", "Droite AB",
              "K cadre de diagonale [AC]", "Af affichage du texte: bonjour"});
    e.boites.Efface();
  }
  int16_t Renomme(const char* noms, uint8_t niveau = 4) {
    ChaineK c{};
    VersChaineK(c, W(noms));
    return RENOMMEKV(e.f, niveau, c);
  }
  void Cadre(const char* texte) {
    ChaineK c{};
    VersChaineK(c, W(texte));
    LIMITEACADREKV(e.f, c);
  }
  // An entry dialog open, so that a refusal shows its row.
  DialogueSaisie& Dialogue() {
    e.f->CommandeEnCours = 138;
    INITDIALOGUEBOITESAISIE(e.f);
    return *DIALOGUEFIGUREKV(e.f);
  }
  std::string Noms() const { return std::string(e.f->TexteNoms + 1, e.f->CaracteresUtilises); }
};

TEST_F(Renommage, NomsNouveauxGardantLeTexte) {
  e.Lignes({"A la place de A, afficher: sommet"});
  ASSERT_EQ(Renomme("A,  Af B;P  T   Q "), 0);
  EXPECT_EQ(NomObjet(*e.f, e.Objet("P")), "P");
  EXPECT_EQ(TexteApresNom(*e.f, e.Objet("P")), "sommet");
  EXPECT_EQ(TexteApresNom(*e.f, e.Objet("T")), "bonjour");
  EXPECT_NE(e.Objet("Q"), 0);
  for (const char* ancien : {"A", "Af", "B"}) EXPECT_EQ(ChercheObjetParNom(*e.f, ancien), 0) << ancien;
  EXPECT_EQ(ChercheObjetParNom(*e.f, "P"), e.Objet("P"));
  EXPECT_TRUE(IndexNomsCoherent(*e.f));
  EXPECT_EQ(e.f->Modifiee, 1);
  EXPECT_TRUE(e.boites.Boites().empty());
}

TEST_F(Renommage, LaPhraseRenommeUneDroiteParSesPoints) {
  e.Lignes({"Renommer (AB): e"});
  const int d = e.Objet("e");
  ASSERT_NE(d, 0);
  EXPECT_EQ(e.f->Objets[d].CodeConstruction, Code::DroiteNommee);
  EXPECT_EQ(ChercheObjetParDelimiteurs(*e.f, "(AB)"), 0);
}

TEST_F(Renommage, RefusLaisseLaFigureEtMontreLaLigne) {
  struct Cas {
    const char* noms;
    uint16_t erreur;
    int ligne;
  } const cas[] = {
      {"A B;C", 586, 2},  // two names for one
      {"Z;C", 521, 1},    // no such object
      {"Vara;R", 590, 1}, // predefined names stay
      {"A;B", 522, 0},    // the name check of the figure (its own box)
      {"A;1x", 622, 0},
  };
  const std::string avant = Noms();
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.noms);
    DialogueSaisie& d = Dialogue();
    e.boites.Efface();
    EXPECT_EQ(Renomme(x.noms), x.erreur);
    EXPECT_EQ(d.LigneEnErreur, x.ligne);
    EXPECT_EQ(Noms(), avant);
    EXPECT_EQ(ChercheObjetParNom(*e.f, "A"), e.Objet("A"));
    EXPECT_TRUE(IndexNomsCoherent(*e.f));
    EXPECT_EQ(e.boites.Boites().size(), 1u);
  }
  // Without a dialog nothing else is written.
  LIBEREDIALOGUEFIGURE(e.f);
  EXPECT_EQ(Renomme("A B;C"), 586);
  EXPECT_EQ(e.f->Modifiee, 0);
}

TEST_F(Renommage, ReservoirDesNomsPlein) {
  // Points with long labels fill the name pool up to 3 characters.
  const std::string etiquette(70, 'x');
  auto point = [&](const std::string& p, std::size_t longueur) {
    e.Lignes({(p + " point libre").c_str(),
              ("A la place de " + p + ", afficher: " + std::string(longueur, 'x')).c_str()});
  };
  for (int k = 0; CapaciteNoms - e.f->CaracteresUtilises > 80; ++k) point("P" + std::to_string(k), 70);
  const int libres = CapaciteNoms - e.f->CaracteresUtilises - 1;  // once Q is made
  ASSERT_GE(libres, 5);
  point("Q", std::size_t(libres - 4));
  ASSERT_EQ(CapaciteNoms - e.f->CaracteresUtilises, 3);
  const std::string avant = Noms();
  DialogueSaisie& d = Dialogue();
  EXPECT_EQ(Renomme("P0;Pa11111111"), 519);
  EXPECT_EQ(d.LigneEnErreur, 2);
  EXPECT_EQ(Noms(), avant);
  EXPECT_EQ(Renomme("P0;R12"), 0);
}

TEST_F(Renommage, CadrerDesObjets) {
  Cadre("K;A (AB),C");
  for (const char* n : {"A", "C"}) EXPECT_EQ(e.D(n).CadreLimite, e.Objet("K")) << n;
  EXPECT_EQ(e.f->Modifiee, 1);
  struct Cas {
    const char* texte;
    uint16_t erreur;
    int ligne;
  } const cas[] = {
      {"K;B Af", 641, 2},  // displays are not framed
      {"Z;B", 521, 1},     // no frame of that name
      {"A;B", 580, 1},     // not a frame
      {"K;B W", 521, 2},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.texte);
    DialogueSaisie& d = Dialogue();
    e.boites.Efface();
    e.f->Modifiee = 0;
    Cadre(x.texte);
    EXPECT_EQ(d.LigneEnErreur, x.ligne);
    EXPECT_EQ(e.D("B").CadreLimite, 0);
    EXPECT_EQ(e.f->Modifiee, 0);
    ASSERT_EQ(e.boites.Boites().size(), 1u);
    EXPECT_NE(e.boites.Boites()[0].texte.find(ChaineRessource(x.erreur).substr(0, 6)), std::string::npos);
  }
}

}  // namespace
}  // namespace kv::test
