// Names: validity for a genre with the exact refusals, and which object a
// name stands for under the access rules.
#include <gtest/gtest.h>

#include "core/figure/codes.h"
#include "core/erreurs.h"
#include "tests/figure/fixture.h"
#include "core/figure/noms.h"

namespace kv::essai {
namespace {

// Checks names first as plain strings against the rules of a genre, then as references to objects
// of a small figure. An error travels through the in-out code e, and a code already set can block
// later checks, so tests put it back to 0 between cases. TexteErreur receives only that code: the
// names quoted in its message come from shared state such as NomErreur1 and NomErreur2, so a
// message must be read before another error replaces them.
constexpr int Point = 1, Droite = 3, Cercle = 5, Reel_ = 8, Fonction = 9, Vecteur = 14,
              Suite = 22;

TEST(NomsNouveaux, Validite) {
  // A null texte means that only the code is compared.
  struct Cas {
    int genre;
    const char* nom;
    int erreur;
    const char* texte;  // the message as shown, when refused
  };
  // Codes 624, 625 and 626 point to the second, third and fourth character: AB fails at B, A1B at
  // its third, A12B at its fourth. An empty name shares 621 with one that is too long. Reserved
  // words are found anywhere and in either case, as ET inside Bet.
  const Cas cas[] = {
      {Point, "A'", 0, ""},
      {Point, "A12", 0, ""},
      {Point, "A\"", 0, ""},
      {Point, "AB", 624, "Le deuxi\xE8me caract\xE8re de AB est incorrect."},
      {Point, "A1B", 625, "Le troisi\xE8me caract\xE8re de A1B est incorrect."},
      {Point, "A12B", 626, "Le quatri\xE8me caract\xE8re de A12B est incorrect."},
      {Point, "A1234", 621, "Le nom d'un objet ne doit pas\nd\xE9passer 4 caract\xE8res."},
      {Point, "", 621, nullptr},
      {Point, "1A", 622, "Le nom d'un objet doit commencer par une lettre."},
      {Point, "x", 623, "Un point ou une droite ne\npeuvent \xEAtre nomm\xE9s x ou y."},
      {Droite, "y", 623, nullptr},
      {Cercle, "x", 0, ""},
      {Cercle, "cA1b", 0, ""},
      {Fonction, "f1", 0, ""},
      {Fonction, "fa", 0, ""},
      {Fonction, "f'", 624, nullptr},
      {Suite, "u", 0, ""},
      {Suite, "un", 579, "Le nom d'une suite est limit\xE9 \xE0 1 caract\xE8re autre que n."},
      {Suite, "n", 579, nullptr},
      {Reel_, "Lp", 0, ""},
      {Reel_, "Cos1", 628, "Le nom Cos1 contient le nom de la\nfonction ou de l'op\xE9ration COS."},
      {Reel_, "Bet", 628, "Le nom Bet contient le nom de la\nfonction ou de l'op\xE9ration ET."},
      {Reel_, "rac", 628, nullptr},
      {Reel_, "aPI", 628, nullptr},
      {Vecteur, "u1", 0, ""},
      {Vecteur, "uv", 624, nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    uint16_t e = 0;
    NomObjetValide(c.genre, c.nom, e);
    EXPECT_EQ(e, c.erreur);
    // The yes-or-no form must agree with the code for every row.
    EXPECT_EQ(EstNomValide(c.genre, c.nom), c.erreur == 0);
    if (c.erreur && c.texte) {
      EXPECT_EQ(TexteErreur(e), c.texte);
    }
  }
}

TEST(NomsNouveaux, UneErreurDejaPoseeBloque) {
  uint16_t e = 600;
  // 1A alone would give 622, so an unchanged 600 shows that the earlier error is kept.
  NomObjetValide(Point, "1A", e);
  EXPECT_EQ(e, 600);
  e = 421;  // a reason why an object is not valid: a later error replaces it
  NomObjetValide(Point, "1A", e);
  EXPECT_EQ(e, 622);
}

TEST(NomsNouveaux, MotsReservesDansLOrdre) {
  uint16_t e = 0;
  NomObjetValide(Reel_, "Etou", e);  // holds ET and OU: ET comes first
  EXPECT_EQ(e, 628);
  EXPECT_EQ(NomErreur2, "ET");
  e = 0;
  NomObjetValide(Reel_, "lna", e);
  // The word is reported in capitals although the name has it in lower case.
  EXPECT_EQ(NomErreur2, "LN");
}

TEST(NomsNouveaux, NomDeVecteur) {
  struct Cas {
    const char* texte;
    const char* nom;
    int erreur;
  };
  // The prefix is accepted in either case and removed with its parentheses. When the form is
  // wrong, code 568 comes with the text unchanged, so the message can quote it.
  for (const Cas& c : {Cas{"vec(u)", "u", 0}, {"VEC(u)", "u", 0}, {"Vec(u1)", "u1", 0},
                       {"vec u", "vec u", 568}, {"u", "u", 568}, {"vec(u", "vec(u", 568}}) {
    std::string t = c.texte;
    uint16_t e = 0;
    ExtraitNomVecteur(t, e);
    EXPECT_EQ(e, c.erreur) << c.texte;
    EXPECT_EQ(t, c.nom);
  }
  std::string t = "vec u";
  uint16_t e = 0;
  ExtraitNomVecteur(t, e);
  EXPECT_EQ(TexteErreur(e), "Ecrire vec(vec u) pour le vecteur vec u");
  t = "vec(w)";
  e = 0;
  FormuleNomVecteur(t, e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(t, "\\vec(w);s:w\\");
  t = "vec(AB)";
  e = 0;
  FormuleNomVecteur(t, e);
  // The form vec(...) is right, but AB breaks the rule for a vector's name, just as uv does in the
  // table of Validite.
  EXPECT_EQ(e, 624);
}

// The objects follow the eight predefined ones, so a is 9 and m, the last, is 15; a new object
// would be 16. H is barred from access, and the line has no name of its own and is reached through
// its points.
class Resolution : public ::testing::Test {
 protected:
  void SetUp() override {
    a = AjouteObjet(*f, Code::PointLibre, "A");
    b = AjouteObjet(*f, Code::PointLibre, "B");
    c = AjouteObjet(*f, Code::CercleRayon, "c", {a});
    cache = AjouteObjet(*f, Code::PointLibre, "H");
    f->Objets[cache].Attributs |= AttrAccesInterdit;
    droite = AjouteObjet(*f, Code::Droite, "", {a, b});
    u = AjouteObjet(*f, Code::VecteurFormule, "u");
    m = AjouteObjet(*f, Code::Milieu, "M", {a, b});
  }
  // Starts n at -1 so that a number never set shows up. e is passed on as it stands; the caller
  // resets it.
  int Nouvel(int genre, const char* nom, int niveau, uint16_t& e) {
    int n = -1;
    ResoutNomNouvelObjet(*f, genre, nom, niveau, n, e);
    return n;
  }
  FigureEssai f;
  int a, b, c, cache, droite, u, m;
};

TEST_F(Resolution, ObjetDUneConstruction) {
  uint16_t e = 0;
  // Spaces around the name are ignored, and an existing object of the right genre gives its own
  // number.
  EXPECT_EQ(Nouvel(Point, " A ", 1, e), a);  // redefined
  EXPECT_EQ(e, 0);
  EXPECT_EQ(Nouvel(Point, "N", 1, e), f->NombreObjets + 1);
  EXPECT_EQ(e, 0);
  // The line (AB) is no object of that name: "AB" is a new name, refused
  // for a point.
  EXPECT_EQ(Nouvel(Droite, "AB", 1, e), f->NombreObjets + 1);
  // A number comes back even with an error, so callers must test e before using it.
  EXPECT_EQ(e, 624);
  e = 0;
  EXPECT_EQ(Nouvel(Point, "u", 1, e), u);  // found as a vector
  EXPECT_EQ(e, 580);
  EXPECT_EQ(TexteErreur(e), "L'objet u (vecteur) ne convient pas ici");
  e = 0;
  Nouvel(Point, "c", 1, e);
  EXPECT_EQ(e, 580);
  EXPECT_EQ(NomErreur1, "c (cercle)");
  e = 0;
  Nouvel(Point, "   ", 1, e);
  EXPECT_EQ(e, 523);
  EXPECT_EQ(TexteErreur(e), "Il manque une donn\xE9" "e.");
  e = 0;
  EXPECT_EQ(Nouvel(Point, "H", 1, e), cache);
  EXPECT_EQ(e, 0);
  // The same hidden object is accepted at level 1 and refused at level 2; its number is given both
  // times.
  EXPECT_EQ(Nouvel(Point, "H", 2, e), cache);
  EXPECT_EQ(e, 584);
  EXPECT_EQ(TexteErreur(e), "Il existe bien un objet H,\nmais il est interdit d'acc\xE8s.");
}

TEST_F(Resolution, ObjetQuiDoitExister) {
  int n = 0;
  uint16_t e = 0;
  ResoutNomObjetExistant(*f, Point, "Z", 1, n, e);
  EXPECT_EQ(e, 521);
  EXPECT_EQ(TexteErreur(e), "Le nom Z est inconnu.");
  e = 0;
  // An object that is not valid is accepted at level 1. At NiveauDialogue it gives 421, yet n
  // still names it.
  f->Objets[m].NonValide = 1;
  ResoutNomObjetExistant(*f, Point, "M", 1, n, e);
  EXPECT_EQ(e, 0);
  ResoutNomObjetExistant(*f, Point, "M", NiveauDialogue, n, e);
  EXPECT_EQ(e, 421);
  EXPECT_EQ(n, m);
}

TEST_F(Resolution, NomLibreEtObjetsAccessibles) {
  uint16_t e = 0;
  VerifieNomLibre(*f, Point, "c", e);
  EXPECT_EQ(e, 522);
  EXPECT_EQ(TexteErreur(e), "Il existe d\xE9j\xE0 un objet c.");
  e = 0;
  // A circle named c does not conflict with the circle genre, only with another one such as a
  // point. e is not reset between the two calls, so an error from either would reach the check.
  VerifieNomLibre(*f, Cercle, "c", e);
  VerifieNomLibre(*f, Cercle, "AB", e);  // lines do not count
  EXPECT_EQ(e, 0);

  int n = 0;
  ChercheObjetAccessible(*f, "(BA)", 2, n, e);
  // The line was built from A then B: the order of the letters does not matter.
  EXPECT_EQ(n, droite);
  EXPECT_EQ(e, 0);
  ChercheObjetAccessible(*f, "H", 2, n, e);
  EXPECT_EQ(e, 584);
  e = 0;
  ChercheObjetAccessible(*f, "Q", 1, n, e);
  EXPECT_EQ(e, 521);
  e = 0;
  ChercheObjetLibreAccessible(*f, "A", 1, n, e);
  EXPECT_EQ(e, 0);
  ChercheObjetLibreAccessible(*f, "M", 1, n, e);
  // M is a midpoint, so it is found but depends on others, unlike A.
  EXPECT_EQ(e, 588);
  EXPECT_EQ(TexteErreur(e), "L'objet M n'est pas libre.");
}

}  // namespace
}  // namespace kv::essai
