// Object search through CHERCHEOBJ: objects in object order with empty
// entries after them, every failure code with its box (none when quiet),
// the antecedent orders, the search by expressions leaving the figure as it
// was.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "checking/recherche.h"
#include "tests/verification/outils_verification.h"

namespace kv {
namespace {

using test::FigureEssai;
using test::Pose;
using test::TexteDe;

// Runs searches on one small figure and compares the names found, the error code and the boxes
// shown. A Cas holds the inputs and the expected outcome; Cherche turns the inputs into a fresh
// search record, calls CHERCHEOBJ and returns the names as one string. The record stays with the
// caller, which reads its code and entries and then disposes of it. Expected names follow the
// order of this fixture's sentences, so moving or adding one changes the tables. The last tests
// cover the limit of twenty entries and a record that outlives its figure.
struct FigureRecherche : FigureEssai {
  FigureRecherche() : FigureEssai(false) {
    Lignes({"A point libre", "Objet libre A, param\xC3\xA8tres: 1, 2", "B point libre",
            "Objet libre B, param\xC3\xA8tres: 4, -1", "C point libre", "Segment [AB]",
            "G centre de gravit\xC3\xA9 du triangle ABC", "c cercle de centre A passant par B",
            "k r\xC3\xA9" "el libre", "m = 2*k", "I milieu du segment [AB]"});
  }
};

struct Cas {
  uint8_t genre;
  // The list does not own its elements, so a Cas is to be used where it is built and not copied to
  // outlive it.
  std::initializer_list<int> codes;
  const char* noms;
  const char* ante;
  const char* exp;
  uint8_t silencieux;
  uint8_t erreur;
  const char* trouves;  // the names found, each followed by a blank
};

// Any earlier record in r is released first, so each search starts from the defaults; r may be nil
// on entry. Only the inputs of c are read, never its expected fields.
std::string Cherche(FigureEssai& e, const Cas& c, RechercheObjets*& r) {
  DISPOSECHERCHE(&r);
  NEWCHERCHE(e.f, &r);
  r->Genre = c.genre;
  r->Silencieux = c.silencieux;
  // One bit per code, in a set of 256. Code 49 goes to byte 6 (49 >> 3), bit 1 (49 & 7); code 255
  // is the last bit of byte 31.
  for (int code : c.codes) r->Codes[code >> 3] |= uint8_t(1u << (code & 7));
  Pose(r->Noms, test::W(c.noms));
  Pose(r->Ante, c.ante);
  Pose(r->Exp, c.exp);
  CHERCHEOBJ(&r);
  std::string noms;
  // NomTrouve holds its length in byte 0 and its text from byte 1, so the string is built from
  // pointer and length without relying on a terminator.
  for (int k = 0; k < r->NombreTrouves; ++k)
    noms += std::string(reinterpret_cast<const char*>(r->Trouves[k].NomTrouve + 1), r->Trouves[k].NomTrouve[0]) + " ";
  return noms;
}

TEST(ChercheObj, CheminsEtErreurs) {
  FigureRecherche e;
  // The rows with antecedents check that their order does not matter while repeats do: "C;A;B"
  // finds G, but "A;A;B" finds nothing. In the expression rows, "2*k" finds m because m was built
  // from it, and "3*k" finds nothing.
  const Cas cas[] = {
      {1, {}, "", "", "", 0, 0, "o A B C G I "},
      {1, {}, "B;A", "", "", 0, 0, "A B "},
      {255, {0, 255}, "c;k", "", "", 0, 0, "c k "},  // 0 and 255 alone: any code
      {2, {}, "[AB]", "", "", 0, 0, "[AB] "},
      {2, {}, "[BA]", "", "", 0, 0, "[AB] "},   // either order of the points
      {1, {}, "X", "", "", 0, 0, ""},               // a valid unknown name
      {1, {}, "2X", "", "", 0, 3, ""},
      {1, {}, "2X", "", "", 1, 0, ""},              // quiet
      {255, {49}, ";k", "", "", 0, 0, "c "},        // an empty item: every object of the code
      {20, {}, "", "", "", 0, 1, ""},
      {18, {}, "", "", "", 0, 1, ""},
      {255, {25}, "", "", "", 0, 8, ""},
      {1, {49}, "", "", "", 0, 9, ""},
      {255, {47}, "", "A", "", 0, 5, ""},
      {255, {47}, "", "?;?", "", 0, 0, "[AB] "},
      {255, {47}, "", "B;A", "", 0, 0, "[AB] "},
      {255, {47}, "", "2x;A", "", 0, 4, ""},
      {255, {47}, "", "2x;A", "", 1, 0, ""},
      {255, {19}, "", "C;A;B", "", 0, 0, "G "},     // every order of three
      {255, {19}, "", "B;C;A", "", 0, 0, "G "},
      {255, {19}, "", "A;A;B", "", 0, 0, ""},
      {255, {18}, "", "B;A", "", 0, 0, "I "},
      {255, {47, 49}, "", "", "1", 0, 2, ""},
      {255, {}, "", "A;B", "", 0, 2, ""},
      {255, {60}, "", "A;B", "1", 0, 10, ""},
      {255, {24}, "", "A", "", 0, 11, ""},
      {255, {89}, "", "", "1;2", 0, 6, ""},
      {255, {89}, "", "", "2*k", 0, 0, "m "},
      {255, {89}, "", "", "3*k", 0, 0, ""},
      {255, {89}, "", "", "?", 0, 0, "m "},
      {255, {18}, "", "", "", 0, 0, "I "},
  };
  // Taken once before all the rows and compared after the last, so a trace left by any search
  // shows at the end.
  const std::string avant = TexteDe(e.f);
  for (const Cas& c : cas) {
    // Without this the count of boxes below would include those of earlier rows.
    e.boites.Efface();
    RechercheObjets* r = nullptr;
    const std::string noms = Cherche(e, c, r);
    SCOPED_TRACE(std::string(c.noms) + " | " + c.ante + " | " + c.exp);
    EXPECT_EQ(r->CodeErreurRecherche, c.erreur);
    EXPECT_EQ(noms, c.trouves);
    for (int k = r->NombreTrouves; k < 20; ++k) {
      EXPECT_EQ(r->Trouves[k].NumeroObjet, 255);
      EXPECT_EQ(r->Trouves[k].NomTrouve[0], 0);
    }
    if (c.erreur != 0) {
      // An ASSERT, because the next line indexes the first box.
      ASSERT_EQ(e.boites.Boites().size(), 1u);
      EXPECT_EQ(e.boites.Boites()[0].titre, "Echec de la recherche par ChercheObj");
    } else {
      EXPECT_TRUE(e.boites.Boites().empty());
    }
    DISPOSECHERCHE(&r);
  }
  EXPECT_EQ(TexteDe(e.f), avant);
}

TEST(ChercheObj, TextesDesBoites) {
  FigureRecherche e;
  RechercheObjets* r = nullptr;
  Cherche(e, {1, {}, "2X", "", "", 0, 3, ""}, r);
  ASSERT_EQ(e.boites.Boites().size(), 1u);
  EXPECT_EQ(e.boites.Boites()[0].texte,
            "Liste Cherche^.Noms mal construite :\n\rCertains noms ne conviennent pas(/Genre cherch\xE9), OU "
            "la liste comporte des blancs ou un mauvais s\xE9parateur.");
  DISPOSECHERCHE(&r);
  e.boites.Efface();
  // Silence removes the search's own box but not the code: 7 is still reported, whereas the quiet
  // "2X" row above expects 0.
  Cherche(e, {255, {89}, "", "", "2*+", 1, 7, ""}, r);
  // Quiet: the engine's box for the refused sentence only.
  EXPECT_EQ(r->CodeErreurRecherche, 7);
  ASSERT_FALSE(e.boites.Boites().empty());
  EXPECT_EQ(e.boites.Boites().back().titre, "Phrase incorrecte.");
  // 0 means no object has that name, so the refused expression left none behind.
  EXPECT_EQ(ChercheObjetParNom(*e.f, "w\"11"), 0);
  DISPOSECHERCHE(&r);
}

TEST(ChercheObj, VingtObjetsAuPlus) {
  FigureRecherche e;
  RechercheObjets* r = nullptr;
  Cherche(e, {255, {}, "", "", "", 0, 0, ""}, r);
  EXPECT_EQ(r->NombreTrouves, e.f->NombreObjets);
  e.Lignes({"D point libre", "E point libre", "F point libre", "H point libre", "J point libre"});
  ASSERT_GT(e.f->NombreObjets, 20);
  Cherche(e, {255, {}, "", "", "", 0, 0, ""}, r);
  ASSERT_EQ(r->NombreTrouves, 20);
  // Objects are numbered from 1, and the first twenty are kept in order.
  for (int k = 0; k < 20; ++k) EXPECT_EQ(r->Trouves[k].NumeroObjet, k + 1);
  DISPOSECHERCHE(&r);
}

TEST(ChercheObj, FigureDetruite) {
  RechercheObjets* r = nullptr;
  {
    FigureEssai e(false);
    NEWCHERCHE(e.f, &r);
  }
  kvp::EnregistreurBoites boites;
  FigureEssai nouvelle(false);  // may take the old address
  // A planted count, so that the 0 expected below must have been written by the call.
  r->NombreTrouves = 7;
  CHERCHEOBJ(&r);
  EXPECT_EQ(r->CodeErreurRecherche, 12);
  EXPECT_EQ(r->NombreTrouves, 0);
  EXPECT_EQ(r->Trouves[0].NumeroObjet, 255);
  EXPECT_TRUE(boites.Boites().empty());
  DISPOSECHERCHE(&r);
  // r is nil after the disposal. Both calls must simply return, whether given a pointer to nil or
  // a null pointer.
  CHERCHEOBJ(&r);
  CHERCHEOBJ(nullptr);
}

}  // namespace
}  // namespace kv
