// Conversion of old figures into objects, commands and comment lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/figure/acces.h"
#include "platform/boites.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "tests/anciennes/ecrivain_dos.h"
#include "language/figure_dos.h"
#include "kvexport.h"

namespace kv {
namespace {

using test::FichierDos;
using test::ObjetEcrit;

// A command record: the bytes given, then zeros up to its 34 bytes.
std::vector<uint8_t> commande(std::initializer_list<uint8_t> o) {
  std::vector<uint8_t> c(o);
  c.resize(34, 0);
  return c;
}

struct Conversion : ::testing::Test {
  Figure* f = nullptr;
  kvp::EnregistreurBoites boites;
  void SetUp() override {
    std::string nom;
    f = CreeFigure(0, nom);
    ASSERT_NE(f, nullptr);
  }
  void TearDown() override { DetruitFigure(f); }

  // Decodes the written file and converts it into the figure.
  void Convertit(const FichierDos& fichier) {
    std::unique_ptr<FigureDos> d{NouvelleFigureDos()};
    const std::vector<uint8_t> o = fichier.Octets();
    ASSERT_EQ(DecodeFigureDos(*d, o.data(), o.size()), LectureDos::Lue);
    ConvertitFigureDos(*d, *f);
  }
  int Objet(const std::string& nom) const {
    for (int i = f->NombreObjets; i >= 1; --i)
      if (NomObjet(*f, i) == nom) return i;
    return 0;
  }
  double V(const std::string& nom, int k) const { return LitValeur(*f, Objet(nom), k).d(); }
  std::string Boites() const {
    std::string s;
    for (const auto& b : boites.Boites()) s += b.texte + " | ";
    return s;
  }
};

TEST_F(Conversion, PointsNomsEtStyles) {
  FichierDos d;
  d.objets.push_back({1, "A", {}, 2, 1, 0, true, 15, 'M'});
  d.objets.push_back({1, "A", {}, 2, 1});
  d.objets.push_back({1, "A", {}, 2, 1});
  d.objets.push_back({1, "i", {}, 2, 1});
  d.objets.push_back({1, "AB", {}, 2, 1});  // then taken: A2
  d.objets.push_back({1, "x", {}, 2, 3});
  d.objets.push_back({1, "3", {}, 2, 3});
  d.objets.push_back({101, "", {1, 2}});  // a segment has no name of its own
  d.valeurs = {2, 3, -1, 0.5};
  d.affichageRepere = 2;
  Convertit(d);
  EXPECT_EQ(Boites(), "");
  for (const char* nom : {"A", "A0", "A1", "i2", "A3", "X", "a", "AA0"}) EXPECT_NE(Objet(nom), 0) << nom;
  EXPECT_DOUBLE_EQ(V("A", 1), 2);
  EXPECT_DOUBLE_EQ(V("A", 2), 3);
  EXPECT_DOUBLE_EQ(V("X", 1), -1);
  EXPECT_EQ(f->Objets[Objet("A")].CodeConstruction, Code::PointLibre);
  EXPECT_EQ(f->Objets[Objet("A")].Style, 0x0C00);  // colour 15 drawn in 0
  EXPECT_EQ(f->Objets[Objet("AA0")].CodeConstruction, Code::Segment);
  EXPECT_EQ(f->NumeroVersion, 1);
  EXPECT_EQ(f->Modifiee, 1);
  EXPECT_EQ(f->Objets[4].Style & StyleCache, 0);
}

TEST_F(Conversion, ReperesUnitesEtMesures) {
  FichierDos d;
  d.objets.push_back({1, "A", {}, 2, 1});
  d.objets.push_back({1, "B", {}, 2, 3});
  d.objets.push_back({1, "C", {}, 2, 5});
  // Two points by coordinates in the frame (A, AB, AC): two hidden frames.
  d.objets.push_back({13, "P", {1, 2, 3, 0, 0}, 4, 7});
  d.objets.push_back({13, "Q", {1, 2, 3, 0, 0}, 4, 7});
  // A circle of centre o and radius 1 in Uoxy, with a point at a right angle.
  d.objets.push_back({168, "c", {0, 0, 255}, 3, 8});
  d.objets.push_back({5, "M", {6}, 3, 9});
  // A length in the unit given by A and B.
  d.objets.push_back({183, "L", {1, 2, 0, 0, 1, 2}, 1, 1});
  d.valeurs = {0, 0, 2, 0, 0, 1, 0.5, 0.5, 1, 1, 1.57079632679};
  Convertit(d);
  EXPECT_EQ(Boites(), "");
  for (const char* nom : {"RE", "R0", "P", "Q", "c", "M", "UL", "dL"}) EXPECT_NE(Objet(nom), 0) << nom;
  EXPECT_NE(f->Objets[Objet("RE")].Style & StyleCache, 0);
  EXPECT_NEAR(V("P", 1), 2, 1e-9);  // (1, 1) in the frame (A, AB, AC)
  EXPECT_NEAR(V("P", 2), 1, 1e-9);
  EXPECT_NEAR(V("M", 1), 0, 1e-6);
  EXPECT_NEAR(V("M", 2), 1, 1e-6);
  EXPECT_NEAR(V("dL", 1), 1, 1e-9);
}

TEST_F(Conversion, IntersectionsDoubles) {
  FichierDos d;
  d.objets.push_back({1, "A", {}, 2, 1});
  d.objets.push_back({1, "B", {}, 2, 3});
  d.objets.push_back({102, "", {1, 2}});
  d.objets.push_back({161, "C", {1, 2}});
  d.objets.push_back({26, "M", {1, 2, 4}});
  d.objets.push_back({27, "N", {1, 2, 4}});
  d.objets.push_back({26, "P", {1, 2, 4}});  // alone: its other point is Z999
  d.valeurs = {0, 0, 1, 0};
  Convertit(d);
  EXPECT_EQ(Boites(), "");
  for (const char* nom : {"M", "N", "P", "Z999"}) EXPECT_NE(Objet(nom), 0) << nom;
}

TEST_F(Conversion, FormulesEtFonctions) {
  FichierDos d;
  d.objets.push_back({228, "a", {}, 4, 1});
  d.objets.push_back({250, "s", {1}, 1, 5, 1});
  d.objets.push_back({200, "ln", {1}, 0, 0, 2});
  d.valeurs = {2, 0, 10, 0.2, 0};
  d.formulesLongues = {"\x01\xFD+\xE3", "xx*x"};
  Convertit(d);
  EXPECT_EQ(Boites(), "");
  EXPECT_NEAR(V("s", 1), 4 + M_PI, 1e-9);
  ASSERT_NE(Objet("nl"), 0);
  EXPECT_EQ(f->Objets[Objet("nl")].CodeConstruction, Code::Fonction);
}

TEST_F(Conversion, Commandes) {
  FichierDos d;
  d.objets.push_back({1, "A", {}, 2, 1});
  d.objets.push_back({1, "B", {}, 2, 1});
  d.objets.push_back({101, "", {1, 2}});
  d.valeurs = {0, 0};
  d.commandes = {commande({'D', 0, 2, 255, 1, 3}),       // Cm1: at once
                 commande({0x81, 0, 2, 2, 1, 2}),        // Cm2: by steps, Ctrl+A
                 commande({'E', 4, 0, 0, 0, 0}),         // no pair: nothing
                 commande({' ', 7, 2, 0, 1, 2}),         // Cm4: at random
                 commande({'F', 3, 1, 1})};              // type 3: not converted
  Convertit(d);
  EXPECT_EQ(Boites(), "");
  struct Cas {
    const char* nom;
    int code, touche;
  } cas[] = {{"Cm1", 101, 'D'}, {"Cm2", 102, 0x81}, {"Cm4", 106, ' '}};
  for (const Cas& c : cas) {
    const int i = Objet(c.nom);
    ASSERT_NE(i, 0) << c.nom;
    EXPECT_EQ(f->Objets[i].CodeConstruction, c.code) << c.nom;
    EXPECT_EQ(f->Objets[i].Style & 0xFF, c.touche) << c.nom;
  }
  EXPECT_EQ(Objet("Cm3"), 0);
  EXPECT_EQ(Objet("Cm5"), 0);
}

TEST_F(Conversion, Commentaires) {
  FichierDos d;
  d.commentaires[0] = "\xE3r\x5C\x82\r" + std::string(90, 'z');
  Convertit(d);
  ASSERT_NE(f->CommentaireFigure, nullptr);
  // One line per CR, cut at 80 characters; the two empty comments give one
  // empty line each.
  const std::string attendu = "\xB6r\xA0\xE9\r\n" + std::string(80, 'z') + "\r\n\r\n\r\n";
  EXPECT_TRUE(std::string(f->CommentaireFigure).ends_with(attendu)) << f->CommentaireFigure;
}

// The old figure's framing is the one written: the text reads back with
// the file's zoom and offsets.
TEST_F(Conversion, CadrageEcritCommeLeFichier) {
  FichierDos d;
  d.zoom = 20;
  d.decalageX = 160 + 1.5;
  d.decalageY = 100 - 2;
  Convertit(d);
  std::string t;
  ASSERT_TRUE(EcritTexteFigure(*f, t));
  EXPECT_EQ(t.find("Position de Vara: Xmin: -5, Xmax: 5, Ymax: 5"), std::string::npos) << t;
  std::string nom;
  Figure* g = CreeFigure(0, nom);
  ASSERT_EQ(ExecuteTexteFigure(*g, t, 1), 0) << t;
  EXPECT_NEAR(g->FacteurZoom.d(), 20, 1e-6);
  EXPECT_NEAR(g->DecalageX.d(), 1.5, 1e-6);
  EXPECT_NEAR(g->DecalageY.d(), -2, 1e-6);
  DetruitFigure(g);
}

// A framing the six-byte reals cannot show (no zoom, or the window's edges
// rounding together) is not taken: the figure keeps a framing that reads
// back.
TEST_F(Conversion, CadrageHorsDePorteeNonRepris) {
  const double cas[][3] = {{0, 160, 100}, {-3, 160, 100}, {1e-20, 160, 100}, {20, 1e30, 100}, {1e30, 160, 1e20}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c[0]);
    TearDown();
    SetUp();
    FichierDos d;
    d.zoom = c[0];
    d.decalageX = c[1];
    d.decalageY = c[2];
    Convertit(d);
    EXPECT_EQ(f->FacteurZoom.d(), 20);
    std::string t;
    ASSERT_TRUE(EcritTexteFigure(*f, t));
    std::string nom;
    Figure* g = CreeFigure(0, nom);
    EXPECT_EQ(ExecuteTexteFigure(*g, t, 1), 0) << t;
    DetruitFigure(g);
  }
}

// One object of each of several kinds: its data text must be one that
// object creation accepts, with the construction the kind stands for.
TEST_F(Conversion, DonneesAccepteesParLaCreation) {
  FichierDos d;
  d.objets.push_back({1, "A", {}, 2, 1});   // 1: (0, 0)
  d.objets.push_back({1, "B", {}, 2, 3});   // 2: (1, 0)
  d.objets.push_back({1, "C", {}, 2, 5});   // 3: (0, 1)
  d.objets.push_back({131, "P", {}, 0, 1, 0, false, 0, 0, {3, 1, 2, 3}});
  d.objets.push_back({132, "Q", {1, 2, 0}, 0, 2, 0, false, 0, 0, {5}});
  d.objets.push_back({16, "G", {1, 2, 0, 0, 0, 0}, 4, 5});  // (A,1) (B,2)
  d.objets.push_back({15, "H", {1, 2, 3, 1, 0, 0, 0}, 5, 7});
  d.objets.push_back({112, "D", {0, 0, 0, 0, 255}, 5, 1});
  d.objets.push_back({115, "E", {0, 0, 0, 0, 255}, 7, 1});
  d.objets.push_back({200, "f", {}, 0, 0, 1});
  d.objets.push_back({142, "g", {10, 0, 0, 0, 255, 0, 0}, 0, 1});
  d.objets.push_back({201, "t", {1, 2}});
  d.objets.push_back({42, "K", {3, 1, 2}});
  d.objets.push_back({221, "r", {1, 0, 255}, 7, 1});
  d.objets.push_back({227, "n", {}, 4, 1});
  d.objets.push_back({249, "s", {}, 1, 1, 1});
  d.objets.push_back({140, "F", {1, 2}});
  d.objets.push_back({137, "R", {1, 0, 0, 0, 0}, 6, 11});
  d.valeurs = {0, 0, 1, 0, 0, 1, 1, 2, 0, 0, 1, 1, 1, 1, 1, 1};
  d.courbes = {{50, 0, 0x8E, 0, -1, 1}};
  d.formulesLongues = {"xx*x"};
  d.formulesCourtes = {"2*3"};
  std::vector<uint8_t> zoom = commande({0x82, 6});
  const KvReel6 deux = VersOctets(Reel(2));
  std::copy_n(reinterpret_cast<const uint8_t*>(&deux), 6, zoom.begin() + 2);
  zoom[8] = 1;
  d.commandes = {zoom, commande({'E', 4, 1, 0, 0, 0, 2, 0, 0, 0})};
  Convertit(d);
  EXPECT_EQ(Boites(), "");
  struct Cas {
    const char* nom;
    int code;
  } cas[] = {{"P", 60},  {"Q", 61},  {"G", 24},  {"H", 24},  {"D", 45},  {"E", 45},
             {"f", 90},  {"g", 59},  {"t", 64},  {"K", 27},  {"r", 67},  {"n", 74},
             {"s", 89},  {"F", 91},  {"R", 92},  {"Cm1", 107}, {"Cm2", 104}};
  for (const Cas& c : cas) {
    const int i = Objet(c.nom);
    ASSERT_NE(i, 0) << c.nom;
    EXPECT_EQ(f->Objets[i].CodeConstruction, c.code) << c.nom;
  }
  EXPECT_NEAR(V("G", 1), 2.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(V("s", 1), 6);
  EXPECT_EQ(f->Objets[Objet("Cm1")].Style & 0xFF, '1');  // old code 0x82 is the key 1
}

TEST(CaractereDos, Table) {
  const uint8_t cas[][2] = {{'a', 'a'}, {92, 160}, {129, 252}, {130, 233}, {224, 97},
                            {227, 182}, {253, 178}, {128, 183}, {255, 183}};
  for (const auto& c : cas) {
    char x = char(c[0]);
    CaractereDosVersAnsi(x);
    EXPECT_EQ(uint8_t(x), c[1]) << int(c[0]);
  }
}

// The figure loader on old files.
TEST(ChargementDos, NomsLaissesParLeChargeur) {
  kvp::EnregistreurBoites boites;
  const auto dossier = std::filesystem::temp_directory_path() / ("kv_anciennes_chargement_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier);
  FichierDos lue;
  lue.objets.push_back({1, "A", {}, 2, 1});
  lue.valeurs = {1, 2};
  std::vector<uint8_t> refusee = lue.Octets();
  refusee[0] = 20;
  std::vector<uint8_t> abimee = lue.Octets();
  abimee[1] = 252;
  struct Cas {
    const char* fichier;
    std::vector<uint8_t> octets;
    const char* nom;  // "" : the name given back is the path
    int objets;
  } cas[] = {{"lue.kvd", lue.Octets(), "", 9}, {"refusee.KVD", refusee, "NonKVD", 8},
             {"abimee.kvd", abimee, nullptr, 8}};
  for (const Cas& c : cas) {
    const std::string chemin = (dossier / c.fichier).string();
    std::ofstream(chemin, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.octets.data()), std::streamsize(c.octets.size()));
    std::string nom = chemin;
    Figure* f = CreeFigure(0, nom);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->NombreObjets, c.objets) << c.fichier;
    EXPECT_EQ(nom, c.nom == nullptr ? "" : *c.nom ? c.nom : chemin) << c.fichier;
    DetruitFigure(f);
  }
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace kv
