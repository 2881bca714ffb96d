// Reading objects: names in their written forms, lookups, coordinates,
// styles, keys, screen points and dependencies.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "tests/figure/fixture.h"
#include "core/figure/reservoirs.h"

namespace kv::essai {
namespace {

// Points A, B, C; the line (AB), the half-line [AB), the segment [BC], a
// vector u, a circle c of centre A.
class Noms : public ::testing::Test {
 protected:
  // Creation order matters: the points come first because the line, half-line and segment take
  // their numbers as antecedents. Those three have empty names, so what they are called must come
  // from the letters of their two points. The line and the half-line share A and B on purpose,
  // which makes the bare "AB" ambiguous for the lookups.
  void SetUp() override {
    a = AjouteObjet(*f, Code::PointLibre, "A");
    b = AjouteObjet(*f, Code::PointLibre, "B");
    c = AjouteObjet(*f, Code::PointLibre, "C");
    droite = AjouteObjet(*f, Code::Droite, "", {a, b});
    demi = AjouteObjet(*f, Code::DemiDroite, "", {a, b});
    segment = AjouteObjet(*f, Code::Segment, "", {b, c});
    u = AjouteObjet(*f, Code::VecteurFormule, "u");
    cercle = AjouteObjet(*f, Code::CercleRayon, "c", {a});
  }
  FigureEssai f;
  int a, b, c, droite, demi, segment, u, cercle;
};

// A line can be written from either end, so NomDeuxPoints gives the letters swapped, while the
// delimiters tell line, half-line and segment apart. Numbers outside 1 to NombreObjets, here 0 and
// one past the end, give an empty name.
TEST_F(Noms, FormesEcrites) {
  EXPECT_EQ(NomObjet(*f, droite), "AB");
  EXPECT_EQ(NomDeuxPoints(*f, droite), "BA");
  EXPECT_EQ(NomAvecDelimiteurs(*f, droite), "(AB)");
  EXPECT_EQ(NomAvecDelimiteurs(*f, demi), "[AB)");
  EXPECT_EQ(NomAvecDelimiteurs(*f, segment), "[BC]");
  EXPECT_EQ(NomObjetAffiche(*f, u), "vec(u)");
  EXPECT_EQ(NomAvecDelimiteurs(*f, u), "vec(u)");
  EXPECT_EQ(NomObjet(*f, 0), "");
  EXPECT_EQ(NomObjet(*f, f->NombreObjets + 1), "");
}

// Delimiters choose the kind of object, and order counts for a half-line: "(BA]" is still [AB)
// read from the other side, but "[BA)" would start at B and finds nothing. Without delimiters "AB"
// fits both the line and the half-line and gives the half-line, whereas "BA" can only be the line.
TEST_F(Noms, Recherches) {
  struct Cas {
    const char* nom;
    int attendu;
  };
  const Cas cas[] = {
      {"(AB)", droite}, {"(BA)", droite}, {"AB", demi},   {"BA", droite},
      {"[AB)", demi},   {"(BA]", demi},   {"[BA)", 0},    {"[BC]", segment},
      {"[CB]", segment}, {"CB", segment}, {"vec(u)", u},  {"u", 0},
      {"c", cercle},    {"A", a},         {"(A", 0},      {"[]", 0},
      {"Uoxy", 7},      {"vec(i)", 5},
  };
  for (const Cas& k : cas) EXPECT_EQ(ChercheObjetParNom(*f, k.nom), k.attendu) << k.nom;
  // A vector answers to "vec(u)" and not to plain "u" in the general lookup; once the genre is
  // given, the plain name is enough.
  EXPECT_EQ(ChercheObjetParNomEtGenre(*f, "u", Genre::Vecteur), u);
  EXPECT_EQ(ChercheObjetParNomEtGenre(*f, "u", Genre::Point), 0);
}

// The number's own name wins the bare "AB" from the half-line that answered to it before. With its
// delimiters "(AB)" still reaches the line, since a plain name has none.
TEST_F(Noms, UnNomVraiPasseAvantDeuxPoints) {
  const int ab = AjouteObjet(*f, Code::ReelLibre, "AB");
  EXPECT_EQ(ChercheObjetParNom(*f, "AB"), ab);
  EXPECT_EQ(ChercheObjetParNom(*f, "(AB)"), droite);
}

// The name ends at the first blank and the rest is the text, later blanks included: "P un texte"
// gives "P" and "un texte". Only points and displays carry such a text, so the number "r x" gives
// none, nor does a point whose name has no blank.
TEST_F(Noms, TexteApresNomDesPointsEtAffichages) {
  const int p = AjouteObjet(*f, Code::PointLibre, "P un texte");
  const int t = AjouteObjet(*f, Code::AffichageTexte, "T val(A)");
  const int r = AjouteObjet(*f, Code::ReelLibre, "r x");
  EXPECT_EQ(NomObjet(*f, p), "P");
  EXPECT_EQ(TexteApresNom(*f, p), "un texte");
  EXPECT_EQ(TexteApresNom(*f, t), "val(A)");
  EXPECT_EQ(TexteApresNom(*f, r), "");
  EXPECT_EQ(TexteApresNom(*f, a), "");
}

// The index of names follows whatever happens to the objects: objects
// appended (names used twice, names with a text after them, vectors, pairs,
// displays, unnamed objects), deleted, moved, renamed in place, and the
// whole record put back as it was; so does whether the figure holds a
// display. Lookups of names present and absent answer as reading
// every object does.
TEST(IndexDesNoms, SuitLesChangementsDesObjets) {
  FigureEssai f;
  // A fixed seed replays the same changes on each run of a build, so the change number in a
  // failure message can be reached again.
  std::mt19937 alea(15);
  const char* const noms[] = {"A", "B", "A1", "u", "c", "AB", "P t", "k", "B'", ""};
  // Free points fill three of the ten places because lines, half-lines and segments can be added
  // only once two points exist.
  const int codes[] = {Code::PointLibre, Code::PointLibre, Code::PointLibre, Code::CercleRayon,
                       Code::VecteurFormule, Code::ReelLibre, Code::Droite, Code::DemiDroite,
                       Code::Segment, Code::AffichageTexte};
  const char* const cherches[] = {"A", "B", "A1", "u", "vec(u)", "c", "AB", "BA", "P", "k", "B'",
                                  "(AB)", "[AB)", "(BA]", "[AA1]", "(A1B)", "", "vec()", "Z", "Uoxy"};
  // Holds the saved record between two turns of the last branches: the first such turn fills it,
  // the next puts it back and empties it.
  std::unique_ptr<Figure> copie;
  auto hasard = [&alea](int n) { return int(alea() % unsigned(n)); };
  for (int tour = 0; tour < 3000; ++tour) {
    const int n = f->NombreObjets, utilisateurs = n - NombrePredefinis;
    const int action = hasard(12);
    // The guards leave room in the pools, since AjouteObjet fails the test when a run does not
    // fit. A draw below 6 that finds the figure full is not lost: it falls through to the deletion
    // branch, which makes room again. With no user object left, draws of 6 and above fall through
    // to the save and restore.
    if (action < 6 && n < MaxObjets - 1 && f->CaracteresUtilises + 10 < CapaciteNoms &&
        f->AntecedentsUtilises + 10 < CapaciteAntecedents && f->ValeursUtilisees + 20 < CapaciteValeurs) {
      const int code = codes[hasard(std::size(codes))];
      if (code == Code::Droite || code == Code::DemiDroite || code == Code::Segment) {
        std::vector<int> points;
        // The points are collected afresh each time because deletions and moves change object
        // numbers. Both ends are drawn from the whole list, so a line may get the same point
        // twice.
        for (int i = PremierObjetUtilisateur; i <= n; ++i)
          if (f->Objets[i].CodeConstruction == Code::PointLibre) points.push_back(i);
        // Nothing has changed yet at this point, so skipping the checks of this turn loses
        // nothing.
        if (points.size() < 2) continue;
        AjouteObjet(*f, code, "", {points[hasard(int(points.size()))], points[hasard(int(points.size()))]});
      } else {
        AjouteObjet(*f, code, noms[hasard(std::size(noms))]);
      }
    } else if (action < 8 && utilisateurs > 0) {
      EnsembleObjets e{};
      e.Ajoute(PremierObjetUtilisateur + hasard(utilisateurs));
      SupprimeEnsembleObjets(*f, e);  // with what depends on it
    } else if (action < 9 && utilisateurs > 1) {
      // Both positions are drawn among user objects, which keeps the predefined ones out of the
      // move; the two draws may coincide.
      DeplaceObjet(*f, PremierObjetUtilisateur + hasard(utilisateurs),
                   PremierObjetUtilisateur + hasard(utilisateurs));
    } else if (action < 11 && utilisateurs > 0) {
      const int i = PremierObjetUtilisateur + hasard(utilisateurs);
      // An unnamed object owns no character in the pool, so writing at its PositionNom would alter
      // a byte that belongs to another run or to none.
      if (f->Objets[i].LongueurNom == 0) continue;
      f->TexteNoms[f->Objets[i].PositionNom] = "ABk"[hasard(3)];
      // The letter was written straight into the pool, behind the back of the index, so the object
      // has to be indexed again under its new name.
      IndexeObjet(*f, i);
    } else if (!copie) {
      copie = std::make_unique<Figure>(*f);
    } else {
      *f = *copie;
      // The index is a member of the record and came back with the assignment, so no reindexing is
      // done here. Dropping the copy makes the next such turn save a newer state.
      copie.reset();
    }
    ASSERT_TRUE(IndexNomsCoherent(*f)) << "after " << tour + 1 << " changes";
    // The expected answer is worked out by reading the objects, independently of whatever
    // ContientAffichage relies on.
    bool affichage = false;
    for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i)
      affichage = affichage || f->Objets[i].Genre == Genre::Affichage;
    ASSERT_EQ(ContientAffichage(*f), affichage) << "after " << tour + 1 << " changes";
    // This check looks up several written forms of every object, each by index and by full
    // reading, so it runs on one turn in sixteen; the short fixed list below runs on each turn
    // that reaches it.
    if (tour % 16 == 0) ASSERT_TRUE(IndexDesNomsJuste(*f)) << "after " << tour + 1 << " changes";
    for (const char* c : cherches)
      ASSERT_EQ(ChercheObjetParNom(*f, c), ChercheObjetParNomParcours(*f, c)) << c << ", change " << tour + 1;
  }
}

// World 0 lies at screen (245.5, 131.5), one unit is 26.3 pixels and Y grows downwards. At 2000
// units the offset is 52600 pixels, beyond the limit of 30000 either way, so the result is
// clamped. Back from the screen, 79.5 gives (131.5 - 79.5) / 26.3 = 1.977186.
TEST(Acces, CoordonneesEcranBornees) {
  FigureEssai f;
  EXPECT_EQ(EcranX(*f, Reel(0)), 246);  // 245.5 rounded away from zero
  EXPECT_EQ(EcranY(*f, Reel(1)), 105);  // 131.5 - 26.3
  EXPECT_EQ(EcranX(*f, Reel(2000)), 30000);
  EXPECT_EQ(EcranY(*f, Reel(2000)), -30000);
  EXPECT_EQ(MondeX(*f, Reel(245.5)), Reel(0));
  EXPECT_EQ(MondeY(*f, Reel(131.5)), Reel(0));
  EXPECT_NEAR(MondeY(*f, Reel(79.5)).d(), 1.977186, 1e-6);
}

// A is (1, 0) and B is (4, 4), so the difference is (3, 4), the distance 5 and the unit direction
// (0.6, 0.8). A's second coordinate is not set here: the test counts on it being zero in a new
// figure.
TEST(Acces, VecteursEtDistances) {
  FigureEssai f;
  const int a = AjouteObjet(*f, Code::PointLibre, "A");
  const int b = AjouteObjet(*f, Code::PointLibre, "B");
  f->Valeurs[f->Objets[a].PremiereValeur] = Reel(1);
  f->Valeurs[f->Objets[b].PremiereValeur] = Reel(4);
  f->Valeurs[f->Objets[b].PremiereValeur + 1] = Reel(4);
  EXPECT_EQ(Distance(*f, a, b), Reel(5));
  Reel x, y;
  bool nul;
  DirectionUnitaire(*f, a, b, x, y, nul);
  EXPECT_FALSE(nul);
  EXPECT_EQ(x, Reel(0.6));
  EXPECT_EQ(y, Reel(0.8));
  // From a point to itself there is no direction; the flag reports it, and x and y are not
  // checked.
  DirectionUnitaire(*f, a, a, x, y, nul);
  EXPECT_TRUE(nul);
  VecteurEntre(*f, 3, 0, x, y);  // oy: slots 3 and 4 of its run
  EXPECT_EQ(x, Reel(0));
  EXPECT_EQ(y, Reel(1));
  // The 7 is a marker: finding it again shows that the call left its output alone.
  x = y = Reel(7);
  VecteurEntre(*f, a, 0, x, y);  // a point has no direction
  EXPECT_EQ(x, Reel(7));
}

// Slot 3 still holds 2 after UniteParDefaut is cleared, so the 1 comes from the missing unit and
// not from the stored value.
TEST(Acces, UniteParDefautSupprimeeVautUn) {
  FigureEssai f;
  f->Valeurs[3] = Reel(2);
  EXPECT_EQ(ValeurUniteParDefaut(*f), Reel(2));
  f->UniteParDefaut = 0;
  EXPECT_EQ(ValeurUniteParDefaut(*f), Reel(1));
}

TEST(Style, CommandesDuStyle) {
  struct Cas {
    int commande;
    uint16_t avant;
    uint8_t courbe;
    uint16_t apres;
  };
  // A command replaces its own bits and keeps the others: 5 changes only the low digit of 0x4F0A,
  // and 41 clears 0x4000 but leaves the 4. Commands 25 and 26 depend on the curve flag, since the
  // same bits are laid out differently for curves. Command 29 depends on the old value too, hence
  // its two rows. An unknown command such as 42 changes nothing.
  const Cas cas[] = {
      {5, 0x4F0A, 0, 0x4F05},  {16, 0x0E00, 0, 0x0000}, {17, 0x0A00, 0, 0x0400},
      {18, 0, 0, 0x0600},      {19, 0, 0, 0x0A00},      {20, 0, 0, 0x0C00},
      {21, 0, 0, 0x0E00},      {23, 0x0300, 1, 0x0800}, {24, 0x0100, 0, 0x0200},
      {25, 0x0A00, 1, 0x0000}, {25, 0x0200, 0, 0x0100}, {26, 0x0900, 1, 0x0200},
      {26, 0, 0, 0x0300},      {27, 0x2800, 0, 0x0400}, {28, 0x2C00, 0, 0x0000},
      {29, 0x0400, 0, 0x2000}, {29, 0x0C00, 0, 0x2C00}, {30, 0, 0, 0x0C00},
      {31, 0x2000, 0, 0},      {32, 0x0040, 0, 0x2070}, {39, 0, 0, 0x2030},
      {40, 0, 0, 0x4000},      {41, 0x4004, 0, 0x0004}, {42, 0x1234, 0, 0x1234},
  };
  for (const Cas& c : cas) {
    uint16_t s = c.avant;
    AppliqueStyle(c.commande, s, c.courbe);
    EXPECT_EQ(s, c.apres) << "command " << c.commande << " on " << std::hex << c.avant;
  }
}

// Eight positions follow each other and the ninth command is back at 0x40. The starting position 0
// is not in the cycle but leads into it, and the low bits 0x0003 survive each step.
TEST(Style, PositionDuNomEnCycle) {
  uint16_t s = 0x0003;
  const uint16_t attendues[] = {0x40, 0x50, 0x10, 0x90, 0x80, 0xA0, 0x20, 0x60, 0x40};
  for (uint16_t p : attendues) {
    AppliqueStyle(22, s, 0);
    EXPECT_EQ(s, p | 0x0003);
  }
}

// Pen style and width need the curve flag: 0x0100 is dotted for a non-curve and solid for a curve,
// and 0x0300 is 2 wide for one and 1 for the other. The kind of mark is read from bit 9 up: 0x0600
// >> 9 = 3.
TEST(Style, Lectures) {
  EXPECT_EQ(HachureStyle(0x2010), HS_BDIAGONAL);
  EXPECT_EQ(HachureStyle(0x2050), HS_HORIZONTAL);
  EXPECT_EQ(HachureStyle(0x2060), HS_VERTICAL);
  EXPECT_EQ(StyleBrosse(0x2070), BS_SOLID);
  EXPECT_TRUE(FondRemplissage(0x2070));
  EXPECT_EQ(StyleBrosse(0x2030), BS_HATCHED);
  EXPECT_EQ(StylePlume(0x0100, 0), PS_DOT);
  EXPECT_EQ(StylePlume(0x0100, 1), PS_SOLID);
  EXPECT_EQ(EpaisseurPlume(0x0200, 0), 2);
  EXPECT_EQ(EpaisseurPlume(0x0300, 1), 1);
  EXPECT_EQ(EpaisseurPlume(0x0300, 0), 2);
  EXPECT_EQ(GenreMarque(0x0600), 3);
}

TEST(Acces, AttributsEtTouches) {
  FigureEssai f;
  const int k = AjouteObjet(*f, Code::CommandeDessinEnBloc, "K");
  ChangeAttribut(*f, AttrProtegeSaufRedefinition | AttrBloque, true, k);
  // The two protections exclude each other: setting one drops the other and leaves the blocking
  // bit as it was.
  ChangeAttribut(*f, AttrProtege, true, k);
  EXPECT_EQ(f->Objets[k].Attributs, AttrProtege | AttrBloque);
  ChangeAttribut(*f, AttrProtege | AttrProtegeSaufRedefinition, false, k);
  EXPECT_EQ(f->Objets[k].Attributs, AttrBloque);
  struct Cas {
    int touche;
    const char* libelle;
  };
  // Control keys are stored as 128 plus the rank of the letter: 131 is 128 + 3, so C, and 154 is
  // 128 + 26, so Z. 255 stands for no key.
  for (const Cas& c : {Cas{32, "ESPACE"}, {131, "CTRL-C"}, {129, "CTRL-A"}, {154, "CTRL-Z"},
                       {255, "AUCUNE"}, {'a', "a"}}) {
    FixeToucheCommande(*f, c.touche, k);
    EXPECT_EQ(LibelleTouche(*f, k), c.libelle);
  }
}

TEST(Acces, PointsEcran) {
  // Each coordinate is a rounded pixel plus the eighth of a pixel it falls in. For 10.2 the offset
  // is 0.2 and trunc((0.2 + 0.5) * 8) = 5, kept in bits 2 to 4. Reading gives the middle of that
  // eighth: 10 - 0.5 + 5.5 / 8 = 10.1875, so the round trip is close but not exact.
  const PointEcran p = CodePointEcran(Reel(10.2), Reel(-3.9), true);
  EXPECT_EQ(p.X, 10);
  EXPECT_EQ(p.Y, -4);
  EXPECT_TRUE(PointEcranSignale(p));
  EXPECT_EQ(XPointEcran(p), Reel(10.1875));
  EXPECT_EQ((p.Drapeau >> 2) & 7, 5);
  EXPECT_EQ((p.Drapeau >> 5) & 7, 4);  // trunc((0.1 + 0.5) * 8)
  // A clamped point keeps no eighths: its flags are 0, although an exact 30000 would have an
  // offset of 0 and so the eighth number 4.
  const PointEcran loin = CodePointEcran(Reel(40000), Reel(-40000), false);
  EXPECT_EQ(loin.X, 30000);
  EXPECT_EQ(loin.Y, -30000);
  EXPECT_EQ(loin.Drapeau, 0);
}

TEST(Acces, Dependances) {
  FigureEssai f;
  const int a = AjouteObjet(*f, Code::PointLibre, "A");
  const int b = AjouteObjet(*f, Code::PointLibre, "B");
  const int l = AjouteObjet(*f, Code::Droite, "", {a, b});
  const int r = AjouteObjet(*f, Code::ReelLibre, "r");
  AjouteFormule(*f, r, {r});  // a free number's formula names itself
  const int c = AjouteObjet(*f, Code::CercleRayon, "c", {1});
  f->Objets[c].UniteLongueur = 7;
  AjouteFormule(*f, c, {r, a});
  // Dependencies are gathered from three places: the antecedent run (1), the unit of length (7)
  // and the references in the formula (r and a). The self-reference in r's formula is left out,
  // which is why r's own set is empty.
  const EnsembleObjets e = EnsembleAntecedents(*f, c);
  for (int x : {1, 7, r, a}) EXPECT_TRUE(e.Contient(x)) << x;
  EXPECT_FALSE(e.Contient(b));
  EXPECT_FALSE(e.Contient(0));
  EXPECT_TRUE(EnsembleAntecedents(*f, r).EstVide());
  uint8_t liste[256];
  // The list is in increasing order, so the predefined 1 and 7 come before a, and r, created last
  // of the four, ends it.
  ASSERT_EQ(ListeAntecedents(*f, c, liste), 4);
  EXPECT_EQ(liste[0], 1);
  EXPECT_EQ(liste[3], r);
  EXPECT_TRUE(EstLibreOuDependant(*f, l));
  const int d = AjouteObjet(*f, Code::Parallele, "d", {1, 2, 0});  // from predefined objects only
  EXPECT_FALSE(EstLibreOuDependant(*f, d));
  EXPECT_TRUE(EstLibreOuDependant(*f, r));
}

// A point on a segment counts as free until it has a prototype number. A unit whose access is
// forbidden counts as if there were none, so SansUniteAccessible turns true again.
TEST(Acces, PredicatsDeConstruction) {
  FigureEssai f;
  const int p = AjouteObjet(*f, Code::PointSurSegment, "P");
  EXPECT_TRUE(EstObjetLibre(*f, p));
  EXPECT_TRUE(EstLibreBornee(*f, p));
  f->Objets[p].NumeroPrototype = 1;
  EXPECT_FALSE(EstObjetLibre(*f, p));
  for (int code : {25, 64, 107, 115}) EXPECT_FALSE(CodeDessinable(code)) << code;
  for (int code : {1, 26, 91, 178, 153}) EXPECT_TRUE(CodeDessinable(code)) << code;
  EXPECT_TRUE(SansRepereUtilisateur(*f));
  EXPECT_TRUE(SansUniteAccessible(*f));
  const int u = AjouteObjet(*f, Code::UniteLongueur, "U");
  EXPECT_FALSE(SansUniteAccessible(*f));
  ChangeAttribut(*f, AttrAccesInterdit, true, u);
  EXPECT_TRUE(SansUniteAccessible(*f));
  EXPECT_FALSE(ContientAffichage(*f));
}

}  // namespace
}  // namespace kv::essai
