// Object sentences in their three forms: definition lines, typeset
// sentences with their marks, and the values of the modification dialog.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "platform/boites.h"
#include "formulix.h"
#include "platform/contexte.h"
#include "language/execution.h"
#include "tests/figure/fixture.h"
#include "kvexport.h"
#include "language/phrases_objets.h"
#include "platform/texte.h"
#include "common/utilitaires.h"

namespace kv {
namespace {

using essai::FigureEssai;

// The literals here are UTF-8 while the kv functions exchange single-byte Windows-1252 strings, so
// sentences with accents go through W both as input and as expected value.
std::string W(const char* utf8) { return kvp::VersCp1252(QString::fromUtf8(utf8)); }

// The tests build a figure by running definition lines, then read its objects back as sentences by
// number. A new figure already holds eight objects, so the first line of a test makes object 9 and
// the numbers in the assertions follow from the order of the lines.
class Phrases : public ::testing::Test {
 protected:
  // Runs the lines in order, so a line may name what an earlier one made. A failed ASSERT leaves
  // this helper but not the calling test, which goes on with a shorter figure.
  void Lignes(std::initializer_list<const char*> l) {
    for (const char* p : l) ASSERT_EQ(ExecuteLigne(*f, W(p), false, 1), 0) << p;
  }
  // Objects are numbered from 1 in order of creation, so the count is also the number of the
  // newest one.
  int Dernier() { return f_->NombreObjets; }
  std::string Analyse(int i) {
    bool b = false;
    return ConstruitPhraseObjet(*f, i, FormePhrase::Analyse, b);
  }
  kvp::EnregistreurBoites boites;
  FigureEssai f_;
  // An alias, so that tests write f->, *f and f.get() on the same figure that the fixture owns
  // through f_.
  FigureEssai& f = f_;
};

TEST_F(Phrases, Definitions) {
  Lignes({"A point libre", "B point libre", "C point libre", "r1 réel libre de [1,10]"});
  // Each sentence is the definition line of the object it makes.
  const char* const phrases[] = {
      "C1 cercle de centre o et de rayon r1 (unité Uoxy)",
      "U unité de longueur (vecteur unitaire vec(A,B))",
      "Q point de coordonnées (1,2) dans le repère Vara",
      "Droite (AB)",
      "D1 droite parallèle à (AB) passant par C",
      "L longueur du segment [AB] (unité de longueur U)",
  };
  // The line is run first and the sentence is then rebuilt from the stored object, so this is a
  // round trip. The rebuilt text begins with CR LF, which the input did not have.
  for (const char* p : phrases) {
    Lignes({p});
    EXPECT_EQ(PhraseDefinition(*f, Dernier()), "\r\n" + W(p));
  }
  // A point by coordinates with a unit of length takes the template that
  // names it.
  f->Objets[Dernier() - 3].UniteLongueur = uint8_t(Dernier() - 4);
  // The loop's six lines make objects 13 to 18, so Dernier() is 18: 18 - 3 = 15 is Q and 18 - 4 =
  // 14 is the unit U. Adding a line to the list shifts both offsets.
  EXPECT_EQ(PhraseDefinition(*f, Dernier() - 3),
            W("\r\nQ point de coordonnées (1,2) dans le repère Vara (unité de longueur U)"));
}

TEST_F(Phrases, FormeBaliseeEtMarques) {
  // These make A 9, B 10, I 11, r 12 and C 13. The last line makes no object: it changes r, whose
  // sentence then ends with "(en boucle)".
  Lignes({"A point libre", "B point libre", "I milieu du segment [AB]", "r réel libre de [1,2]",
          "C cercle de centre A et de rayon 2*r (unité Uoxy)", "Pilotage en boucle pour: r"});
  const std::string n = "\xFFs:";
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 11),
            W("\\I;s:I\\ milieu du segment [AB]"));
  // The text before ";s:" is what is displayed and the name after it is the object it refers to.
  // They differ for a formula: "2*r" is shown, but the reference is to r.
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 13),
            W("\\C;s:C\\ cercle de centre \\A;s:A\\ et de rayon \\2*r;s:r\\ (unité \\Uoxy;s:Uoxy\\)"));
  // The bounds are typeset between backslashes like the names but have no ";s:" part, as plain
  // numbers refer to no object.
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 12), W("\\r;s:r\\ réel libre de [\\1\\,\\2\\] (en boucle)"));

  // A vector is typeset under its displayed name, without declaration.
  Lignes({"vec(u) = vec(A,B)", "k réel libre de [0,1]", "vec(v2) (k,2) (repère Vara)"});
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 14), "\\vec(u)\\ = \\vec(A,B)\\");
  // Ten characters are compared: seven for vec(v2), the two backslashes and the blank. The rest of
  // the sentence is left open.
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 16).substr(0, 10), "\\vec(v2)\\ ");

  // A blocked free point that is not valid carries both marks.
  Lignes({"Objets libres bloqués: A"});
  // The flag is set by hand on object 9, which is A, because no definition line here would make a
  // free point invalid.
  f->Objets[9].NonValide = 1;
  const std::string p = PhraseObjet(*f, 9);
  EXPECT_EQ(p.substr(0, 3), "xx ");
  EXPECT_EQ(p.substr(p.size() - 4), " (*)");
  uint8_t c[256];
  PHRASEOBJET(c, f.get(), 9);
  // The exported functions give a length-prefixed string: the byte count is in c[0] and the text
  // starts at c + 1 with no terminator needed. One byte of length allows 255 characters, hence the
  // 256-byte buffer.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(c + 1), c[0]), p);

  // Limited recall hides the definition.
  Lignes({"Objets protégés à rappel limité: I, C"});
  // What remains is the name and the kind of object: the segment, the centre and the radius are
  // gone.
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 11), W("\\I;s:I\\ point"));
  EXPECT_EQ(PhraseObjetSansAttributs(*f, 13), W("\\C;s:C\\ cercle"));
}

TEST_F(Phrases, LonguesPhrasesCoupees) {
  Lignes({"A point libre", "B point libre", "C point libre"});
  // Two long formulas in one definition push the sentence past the length at which it is broken.
  Lignes({"K courbe paramétrée par X=cos(t)+sin(t)*sin(t)+cos(t), Y=sin(t)*cos(t)+cos(t)*cos(t)*sin(t), "
          "t décrivant [0,6] (100 points, repère Vara)"});
  const std::string p = PhraseObjetSansAttributs(*f, Dernier());
  ASSERT_NE(p.find("\r "), std::string::npos) << p;
  // The break is at a blank outside parentheses and nothing is lost.
  std::string sans = p;
  // Takes out both characters of each break. The comparison below then holds only if a break
  // inserts exactly this pair and replaces no character of the sentence.
  for (std::size_t k; (k = sans.find("\r ")) != std::string::npos;) sans.erase(k, 2);
  bool b = false;
  // Rebuilds the sentence from its template and its parameters without the step that breaks it, to
  // serve as the reference.
  const std::string entier =
      RemplaceParametres(unsigned(ModeleDuCode(f->Objets[Dernier()].CodeConstruction, false)),
                         ConstruitPhraseObjet(*f, Dernier(), FormePhrase::Balisee, b));
  // The built parameters separate shown text and reference with byte 0xFF, where the finished
  // sentence has a semicolon.
  std::string attendu = entier;
  for (char& c : attendu)
    if (c == '\xFF') c = ';';
  EXPECT_EQ(sans, attendu);
}

TEST_F(Phrases, FormeAnalyse) {
  Lignes({"A point libre", "B point libre", "C cercle de centre A passant par B",
          "P point d'intersection 1 de la droite (AB) et du cercle C",
          "Q point d'intersection 2 de la droite (AB) et du cercle C",
          "r réel libre de [1,2]"});
  // The pair of intersection points, no choice value, lines by their points.
  EXPECT_EQ(Analyse(12), "AB;C;PQ");
  EXPECT_EQ(Analyse(13), "AB;C;PQ");
  // The two bounds come first, parted by two blanks, and the name of the real comes last.
  EXPECT_EQ(Analyse(14), "1  2;r");
  uint8_t c[256];
  ANALYSEOBJET(f.get(), 14, c);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(c + 1), c[0]), "1  2;r");
}

TEST_F(Phrases, RappelMesureEtDessine) {
  Lignes({"A point libre", "B point libre", "C cercle de centre A passant par B"});
  KvReel6 h;
  HAUTEURRAPPEL(&h, f.get(), 11);
  uint8_t phrase[256];
  PHRASEOBJETSANSATTRIBUTS(phrase, f.get(), 11);
  KvReel6 haut, bas, largeur;
  uint8_t ok = 0;
  ENCOMBREMENTEXP(phrase, &haut, &bas, &largeur, &ok);
  EXPECT_GT(double(DepuisOctets(h)), 0.0);
  // The recall height must equal the measured extent of the same sentence. It is taken as bas
  // minus haut, so the lower edge has the larger coordinate.
  EXPECT_EQ(double(DepuisOctets(h)), double(DepuisOctets(bas) - DepuisOctets(haut)));

  kvp::ContexteImage image(400, 60);
  DESSINERAPPEL(image.Poignee(), f.get(), 11, VersOctets(Reel(0)), VersOctets(Reel(1)), 4, 0, 0, 0);
  int encre = 0;
  // Each pixel other than opaque white adds one, so the test asks that something is drawn, not
  // what it looks like.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 400; ++x) encre += image.Image().pixel(x, y) != 0xFFFFFFFFu;
  EXPECT_GT(encre, 0);
}

}  // namespace
}  // namespace kv
