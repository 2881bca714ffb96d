// Construction history and action journal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/boites.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "language/execution.h"
#include "core/figure/figure.h"
#include "kvexport.h"

namespace kv {
namespace {

// Replays a figure's construction and writes its action journal through the exported functions, on
// a new figure for each test. The history tests build objects from text lines, start the replay,
// step through it, and compare the phrase, the cursor and the last-step flag given back with what
// the figure holds. The journal tests name a temporary file in the figure and compare its bytes
// after each save. Phrases travel both ways as strings whose first byte is their length.
struct Historique : ::testing::Test {
  Figure* f = nullptr;
  kvp::EnregistreurBoites boites;
  ChaineK phrase{};
  // 9 is neither of the two answers expected, so a call that leaves the flag alone is noticed.
  uint8_t dernier = 9;
  void SetUp() override {
    std::string nom;
    f = CreeFigure(0, nom);
    ASSERT_NE(f, nullptr);
  }
  void TearDown() override { DetruitFigure(f); }
  void Lignes(std::initializer_list<const char*> l) {
    // A refused line ends this helper but not the test that called it; the object count checked
    // afterwards catches that.
    for (const char* x : l) ASSERT_EQ(ExecuteLigne(*f, x, false, 1), 0) << x;
  }
  std::string Phrase() const { return std::string(reinterpret_cast<const char*>(phrase + 1), phrase[0]); }
  std::string PhraseDe(int i) {
    ChaineK p{};
    PHRASEOBJETSANSATTRIBUTS(p, f, uint8_t(i));
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
  }
};

TEST_F(Historique, PasAPasSansLesCommandes) {
  Lignes({"A point libre", "Cm1 (touche D) dessin en bloc de A", "C cercle de centre o passant par A"});
  // A new figure has 8 objects of its own, so A is 9, Cm1 is 10 and C is 11.
  ASSERT_EQ(f->NombreObjets, 11);
  ASSERT_EQ(f->Objets[10].Genre, Genre::Commande);
  ASSERT_EQ(INITHISTORIQUE(f, phrase, &dernier), 1);
  EXPECT_EQ(Phrase(), PhraseDe(9));
  EXPECT_FALSE(Phrase().empty());
  EXPECT_EQ(dernier, 0);
  EXPECT_EQ(f->HistoriqueActif, 1);
  EXPECT_EQ(f->CurseurHistorique, 9);
  AVANCEHISTORIQUE(f, phrase, &dernier);
  // The cursor goes from 9 to 11, past the command at 10. Reaching the last object also ends the
  // replay, without a call to give it up.
  EXPECT_EQ(f->CurseurHistorique, 11);
  EXPECT_EQ(Phrase(), PhraseDe(11));
  EXPECT_EQ(dernier, 1);
  EXPECT_EQ(f->HistoriqueActif, 0);
  // Starting again, then giving up.
  ASSERT_EQ(INITHISTORIQUE(f, phrase, &dernier), 1);
  EXPECT_EQ(f->CurseurHistorique, 9);
  ABANDONNEHISTORIQUE(f);
  EXPECT_EQ(f->HistoriqueActif, 0);
}

TEST_F(Historique, FiguresSansRejeu) {
  // No user object.
  EXPECT_EQ(INITHISTORIQUE(f, phrase, &dernier), 0);
  EXPECT_EQ(f->HistoriqueActif, 0);
  // Commands only (on a predefined object).
  Lignes({"Cm1 (touche D) dessin en bloc de o"});
  EXPECT_EQ(INITHISTORIQUE(f, phrase, &dernier), 0);
  EXPECT_EQ(f->HistoriqueActif, 0);
  // One object, forbidden to see: it is named as such, and needs no replay.
  Lignes({"A point libre"});
  f->Objets[f->NombreObjets].Attributs |= AttrAccesInterdit;
  EXPECT_EQ(INITHISTORIQUE(f, phrase, &dernier), 1);
  EXPECT_EQ(dernier, 1);
  EXPECT_EQ(f->HistoriqueActif, 0);
  EXPECT_EQ(Phrase(), "Objet d'acc\xE8s interdit");
}

struct Journal : ::testing::Test {
  Figure* f = nullptr;
  std::filesystem::path fichier = std::filesystem::temp_directory_path() / ("kv_journal_test_" + std::to_string(::getpid()) + ".txt");
  void SetUp() override {
    std::string nom;
    f = CreeFigure(0, nom);
    ASSERT_NE(f, nullptr);
    std::filesystem::remove(fichier);
  }
  void TearDown() override {
    DetruitFigure(f);
    std::filesystem::remove(fichier);
  }
  void Sauve(const std::string& s) {
    ChaineK p{};
    // The length must fit in one byte, so s is limited to 255 characters.
    p[0] = uint8_t(s.size());
    std::copy(s.begin(), s.end(), p + 1);
    SAUVEACTION(f, p);
  }
  std::string Contenu() const {
    std::ifstream e(fichier, std::ios::binary);
    return {std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>()};
  }
};

TEST_F(Journal, AjouteAUnFichierExistantSeulement) {
  // No name: nothing.
  Sauve("rien");
  // A missing file is not created.
  f->FichierJournal = fichier.string();
  Sauve("Trace/Non trace");
  EXPECT_FALSE(std::filesystem::exists(fichier));
  // An existing one keeps what it held and gets each sentence and a zero.
  std::ofstream(fichier, std::ios::binary) << "avant";
  Sauve("Appel du commentaire");
  Sauve("Suppression de A");
  // The length is given because the text holds zeros: 5 for "avant", 20 + 1 and 16 + 1 for the two
  // sentences, 43 in all.
  EXPECT_EQ(Contenu(), std::string("avantAppel du commentaire\0Suppression de A\0", 43));
}

}  // namespace
}  // namespace kv
