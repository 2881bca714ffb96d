// Lists of free objects, displacement entries and agitation steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "checking/declarations.h"
#include "checking/deplacements.h"
#include "common/alea.h"
#include "core/figure/acces.h"
#include "tests/verification/outils_verification.h"

namespace kv {
namespace {

using test::FigureEssai;
using namespace verif;

// Writes the list as text for comparison: the names in list order, each followed by a space, or
// "*" when Nombre holds the TousLesLibres marker instead of a count.
std::string Objets(const FigureEssai& e, const ListeLibres& l) {
  if (l.Nombre == TousLesLibres) return "*";
  std::string s;
  for (int k = 0; k < l.Nombre; ++k) s += NomObjet(*e.f, l.Objets[k]) + " ";
  return s;
}

// The list follows the figure's object order, not the order of the names: B is created before A,
// so "A;B" gives "B A ". A repeated name stays twice, while m (not free) and Z (unknown) drop out.
// An empty string, or an empty field before the last name, means every free object; a trailing ";"
// does not.
TEST(ListesLibres, NommesEtSaufExclus) {
  FigureEssai e(false);
  e.Lignes({"B point libre", "A point libre", "m = 2", "k r\xC3\xA9" "el libre"});
  struct Cas {
    const char* noms;
    const char* attendu;
  } cas[] = {{"A;B", "B A "}, {"A;A", "A A "}, {"A;m;Z", "A "}, {"", "*"},
             {"A;;B", "*"},   {";A", "*"},     {"A;", "A "}};
  for (const Cas& c : cas) {
    ListeLibres l;
    ListeLibresNommes(*e.f, c.noms, l);
    EXPECT_EQ(Objets(e, l), c.attendu) << c.noms;
  }
  ListeLibres l;
  ListeLibresSaufExclus(*e.f, "", l);
  EXPECT_EQ(Objets(e, l), "time B A k ");
  // The clock goes by the name "time" and can be excluded like an ordinary object.
  ListeLibresSaufExclus(*e.f, "time;A", l);
  EXPECT_EQ(Objets(e, l), "B k ");
  for (int k = 0; k < 20; ++k) e.Lignes({std::string("P").append(std::to_string(k)).append(" point libre").c_str()});
  ListeLibresSaufExclus(*e.f, "", l);
  // A list holds at most 20 objects. The clock, B, A and k take four places, P0 to P15 the other
  // sixteen, and P16 to P19 are left out.
  EXPECT_EQ(l.Nombre, 20);
  EXPECT_EQ(NomObjet(*e.f, l.Objets[19]), "P15");
}

// The settings of entry 0 serve for the whole list, so they are written over entries 1 and 2.
TEST(ListesLibres, EntreesUnCopieesDansLesAutres) {
  FigureEssai e(false);
  e.Lignes({"A point libre", "B point libre"});
  Parametres* p = NouveauxParametres();
  p->NouveauPas[0] = 0;
  p->DansFenetre[0] = 0;
  EcritAmplitude(*p, 0, 7);
  ListeLibres l;
  ListeAOperer(*e.f, *p, l);
  ASSERT_EQ(l.Nombre, 3);  // the clock, A and B
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p->NouveauPas[k], 0);
    EXPECT_EQ(p->DansFenetre[k], 0);
    EXPECT_EQ(LitAmplitude(*p, k), 7);
  }
  // Entry 3 lies past the three listed objects and keeps its initial value: the copy stops at
  // l.Nombre.
  EXPECT_EQ(p->NouveauPas[3], 1);
  std::free(p);
}

// Final positions of numbers, and their steps.
struct Vers {
  const char* cible;
  double depart;
  int etapes;
  uint8_t positions;  // ModeValeur
  // First and last intermediate positions; not compared when positions is 0.
  double premiere, derniere;
};

TEST(PrepareDeplacements, PositionsIntermediairesDesEntiers) {
  // An integer never gets more positions than units to cross: 4 to 7 needs only 3 of the 10 steps.
  // Otherwise the fractional step is cut toward zero: 4 to 29 moves 2.5 a step, so the first stop
  // is 6; 4 to n = 12 in 5 steps moves 1.6, so it is 5. The last position is the target itself.
  const Vers cas[] = {{"4", 4, 10, 0, 0, 0},     {"7", 4, 10, 3, 5, 7},   {"29", 4, 10, 10, 6, 29},
                      {"-21", 4, 10, 10, 2, -21}, {"n", 4, 5, 5, 5, 12}};
  for (const Vers& c : cas) {
    FigureEssai e(false);
    e.Lignes({"z entier libre", "n = 12"});
    e.f->Valeurs[e.f->Objets[e.Objet("z")].PremiereValeur] = c.depart;
    ListeLibres l;
    ListeLibresNommes(*e.f, "z", l);
    // Static, so it still holds the previous case's entry; Nombre can be 1 each time only if the
    // call starts the table afresh.
    static TableDeplacements t;
    PositionsCibles cibles;
    cibles.Actif = 1;
    cibles.Cibles[0] = c.cible;
    cibles.NombreEtapes = uint8_t(c.etapes);
    uint8_t delai = 0;
    PrepareDeplacements(*e.f, &l, Reel(), t, cibles, delai);
    ASSERT_EQ(cibles.Actif, 1) << c.cible;
    ASSERT_EQ(t.Nombre, 1);
    const EntreeDeplacement& d = t.Entrees[0];
    EXPECT_EQ(d.ModeValeur[0], c.positions) << c.cible;
    if (c.positions == 0) continue;
    EXPECT_DOUBLE_EQ(d.Positions[0][0].d(), c.premiere) << c.cible;
    EXPECT_DOUBLE_EQ(d.Positions[0][c.positions - 1].d(), c.derniere) << c.cible;
  }
}

TEST(PrepareDeplacements, CiblesRefusees) {
  FigureEssai e(false);
  e.Lignes({"A point libre", "B point libre", "m = 2", "r r\xC3\xA9" "el libre"});
  // In turn: a point sent to a number, a point sent to an unknown name, a number sent to a point,
  // and a malformed expression. Refusal shows as Actif falling back to 0.
  const char* refusees[][2] = {{"A", "m"}, {"A", "Z"}, {"r", "B"}, {"r", "2*+"}};
  for (auto& c : refusees) {
    ListeLibres l;
    ListeLibresNommes(*e.f, c[0], l);
    static TableDeplacements t;
    PositionsCibles cibles;
    cibles.Actif = 1;
    cibles.Cibles[0] = c[1];
    cibles.NombreEtapes = 5;
    uint8_t delai = 0;
    PrepareDeplacements(*e.f, &l, Reel(), t, cibles, delai);
    EXPECT_EQ(cibles.Actif, 0) << c[0] << " " << c[1];
  }
}

TEST(DelaiSelonVitesse, TientDansUnOctet) {
  EXPECT_EQ(DelaiSelonVitesse(100, 10, 10), 100);
  // Two negative signs cancel, giving the same delay as the line above; results too large for a
  // byte stop at 255.
  EXPECT_EQ(DelaiSelonVitesse(-100, 10, -10), 100);
  EXPECT_EQ(DelaiSelonVitesse(1e6, 1, 1e-3), 255);
  EXPECT_EQ(DelaiSelonVitesse(0, 10, 5), 0);
}

// One object agitated with a fixed seed.
struct Agitation {
  FigureEssai e{false};
  Parametres* p = NouveauxParametres();
  ListeLibres l;
  EtatAgitation etat;
  Agitation(std::initializer_list<const char*> lignes, const char* nom, int32_t niveau, uint8_t nouveauPas) {
    e.Lignes(lignes);
    // Seeded after the figure is built, so random draws made during construction cannot shift the
    // sequence the steps use.
    FixeGraineAlea(7);
    for (int k = 0; k < 20; ++k) {
      p->NouveauPas[k] = nouveauPas;
      p->DansFenetre[k] = 0;
      EcritAmplitude(*p, k, niveau);
    }
    ListeLibresNommes(*e.f, nom, l);
    // Comes last because it takes the list's count and the filled entries to set up etat.
    DemarreAgitation(l.Nombre, *p, etat);
  }
  ~Agitation() { std::free(p); }
  // Runs one step and returns the set that PrepareUneAgitation fills with the objects it moved.
  EnsembleObjets Pas() {
    EnsembleObjets b = EnsembleObjets::VideE();
    PrepareUneAgitation(*e.f, l, *p, etat, b);
    return b;
  }
  double V(const char* nom, int k) { return e.V(nom, k); }
};

TEST(PrepareUneAgitation, EntierLibreDeLUnitesDansSaDirection) {
  Agitation a({"z entier libre"}, "z", 3, 0);
  for (int pas = 0; pas < 5; ++pas) {
    const double avant = a.V("z", 1);
    const EnsembleObjets b = a.Pas();
    EXPECT_TRUE(b.Contient(a.e.Objet("z")));
    // The sign is read after the step, so it is the direction actually taken: with -1, z goes down
    // by exactly 3.
    EXPECT_EQ(a.V("z", 1) - avant, 3 * a.etat.Signes[0][0]);
  }
}

TEST(PrepareUneAgitation, AngleResteDansPiMoinsPi) {
  Agitation a({"A point libre", "B point libre", "Objet libre B, param\xC3\xA8tres: 3, 0",
               "c cercle de centre A passant par B", "M point libre sur le cercle c"},
              "M", 1, 0);
  for (int pas = 0; pas < 400; ++pas) {
    a.Pas();
    // Value 3 of M is its angle on the circle. The bound sits just above pi to leave room for
    // rounding.
    EXPECT_LE(std::fabs(a.V("M", 3)), 3.1415927);
  }
}

TEST(PrepareUneAgitation, DemiDroiteRepartEnAvantDepuisZero) {
  Agitation a({"A point libre", "B point libre", "Objet libre B, param\xC3\xA8tres: 3, 0",
               "H point libre sur la demi-droite [AB)", "Objet libre H, param\xC3\xA8tre: 0"},
              "H", 1, 0);
  // Overrides the direction chosen at the start: from 0, the origin of the half-line, a backward
  // move would leave it, so the step must turn the sign to 1.
  a.etat.Signes[0][0] = -1;
  a.Pas();
  EXPECT_GT(a.V("H", 3), 0);
  EXPECT_EQ(a.etat.Signes[0][0], 1);
}

TEST(PrepareUneAgitation, NiveauNulLaisseImmobile) {
  Agitation a({"A point libre", "z entier libre"}, "A;z", 0, 1);
  const double x = a.V("A", 1), z = a.V("z", 1);
  a.Pas();
  EXPECT_EQ(a.V("A", 1), x);
  EXPECT_EQ(a.V("z", 1), z);
}

TEST(PrepareUneAgitation, PointSansPlaceDansLaFenetre) {
  // A window of 2 by 2 pixels holds the point but none of its moves.
  Agitation a({"A point libre", "z entier libre"}, "A;z", 5, 1);
  a.e.f->Largeur = a.e.f->Hauteur = 2;
  a.e.D("A");
  // Puts A at pixel (1, 1) of the tiny window, converted to figure coordinates.
  a.e.f->Valeurs[a.e.D("A").PremiereValeur] = MondeX(*a.e.f, 1);
  a.e.f->Valeurs[a.e.D("A").PremiereValeur + 1] = MondeY(*a.e.f, 1);
  a.p->DansFenetre[0] = a.p->DansFenetre[1] = 1;
  // Set by hand because DemarreAgitation ran in the constructor, while DansFenetre was still 0.
  a.etat.DansFenetreInitial[0] = 1;
  const double x = a.V("A", 1), z = a.V("z", 1);
  a.Pas();
  ASSERT_EQ(a.e.boites.Boites().size(), 1u);
  EXPECT_EQ(a.e.boites.Boites()[0].texte, "dans PrepareUneAgitation");
  EXPECT_EQ(a.e.boites.Boites()[0].titre, "probl\xE8me");
  EXPECT_EQ(a.V("A", 1), x);
  EXPECT_EQ(a.V("z", 1), z);  // the step ended before it
}

}  // namespace
}  // namespace kv
