// Key-bound commands: repeat timers and their messages, iteration, showing
// and hiding, assignments, random assignment, zoom and trace modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "language/commandes.h"
#include "tests/commandes/figure_essai.h"
#include "kvexport.h"

namespace kv {
namespace {

using test::FigureEssai;
using test::W;

// wParams of the repetition messages the window received, in order.
std::vector<uintptr_t> EtatsRepetition(const kvp::FenetreEnregistreuse& w) {
  std::vector<uintptr_t> r;
  for (const auto& m : w.Recus())
    if (m.message.numero == MessageRepetitions) r.push_back(m.message.wParam);
  return r;
}

TEST(Commandes, ToucheSansCommande) {
  FigureEssai e;
  e.Lignes({"A point libre", "D (touche D) dessin en bloc de A"});
  // Building the figure may already have set the flag; clearing it makes the checks below depend
  // on the key presses alone.
  e.f->Modifiee = 0;
  EXPECT_EQ(EXECUTECOMMANDESFIGURE(e.f, 'X'), 0);
  EXPECT_EQ(e.f->Modifiee, 0);
  EXPECT_EQ(EXECUTECOMMANDESFIGURE(e.f, 'D'), 1);
  EXPECT_EQ(e.f->Modifiee, 1);
  EXPECT_FALSE(e.Montre("A"));
}

// Follows a repeat from key press to last tick. D toggles A, so after three ticks A is hidden,
// shown, then hidden again. The timer's identifier is the object index of R, and PremierPoint
// holds that same index while the repeat runs.
TEST(Commandes, RepetitionSurTroisTops) {
  FigureEssai e;
  e.Lignes({"A point libre", "D (touche D) dessin en bloc de A",
            "R (touche R) répéter 3 fois: D (délai 50 ms)"});
  const int r = e.Objet("R");
  const uintptr_t w = e.fenetre->Poignee();
  // Forgets the messages sent while the figure was built, so that the lists below can be compared
  // exactly.
  e.fenetre->Efface();
  ASSERT_EQ(EXECUTECOMMANDESFIGURE(e.f, 'R'), 1);
  EXPECT_EQ(e.D("R").PremierPoint, r);
  EXPECT_EQ(kvp::MinuteriesDe(w), (std::map<uintptr_t, int>{{uintptr_t(r), 50}}));
  EXPECT_EQ(EtatsRepetition(*e.fenetre), std::vector<uintptr_t>{RepetitionsEnCours});
  EXPECT_TRUE(e.Montre("A"));  // nothing runs before the first tick

  // A tick is accepted for a running repeat and refused for other indices, here the command D
  // itself.
  EXPECT_FALSE(PasRepetitionCommandes(*e.f, uintptr_t(e.Objet("D"))));  // not a repeat
  EXPECT_FALSE(PasRepetitionCommandes(*e.f, 251));
  for (int tic = 1; tic <= 3; ++tic) {
    ASSERT_TRUE(PasRepetitionCommandes(*e.f, uintptr_t(r))) << tic;
    EXPECT_EQ(e.Montre("A"), tic % 2 == 0) << tic;
    // The third tick must remove the timer itself; the tick sent after the loop is then refused.
    EXPECT_EQ(kvp::MinuteriesDe(w).empty(), tic == 3) << tic;
  }
  EXPECT_EQ(e.D("R").PremierPoint, 0);
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
  EXPECT_EQ(EtatsRepetition(*e.fenetre), (std::vector<uintptr_t>{RepetitionsEnCours, RepetitionsArretees}));
  EXPECT_FALSE(PasRepetitionCommandes(*e.f, uintptr_t(r)));
}

// Pressing the key of a running repeat stops it instead of starting it again.
TEST(Commandes, RepetitionArreteeParSaTouche) {
  FigureEssai e;
  e.Lignes({"A point libre", "D (touche D) dessin en bloc de A",
            "R (touche R) répéter 5 fois: D (délai 60 ms)"});
  EXECUTECOMMANDESFIGURE(e.f, 'R');
  // The timer fires into the queue and the tick is not handled yet. Stopping must therefore remove
  // both the timer and this waiting message.
  kvp::DeclencheMinuterie(e.fenetre->Poignee(), uintptr_t(e.Objet("R")));
  ASSERT_EQ(kvp::MessagesEnAttente(e.fenetre->Poignee()), 1);
  EXECUTECOMMANDESFIGURE(e.f, 'R');
  EXPECT_TRUE(kvp::MinuteriesDe(e.fenetre->Poignee()).empty());
  EXPECT_EQ(kvp::MessagesEnAttente(e.fenetre->Poignee()), 0);  // queued tick dropped
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
  EXPECT_EQ(EtatsRepetition(*e.fenetre).back(), RepetitionsArretees);
}

// Two repeats share a key, and the first takes the timer while the second runs to its end within
// the key press. Three toggles leave B hidden; an even count would leave it shown, as if nothing
// had run.
TEST(Commandes, DeuxRepetitionsSurLaMemeTouche) {
  FigureEssai e;
  e.Lignes({"A point libre", "B point libre", "D (touche D) dessin en bloc de A",
            "E (touche E) dessin en bloc de B", "R (touche R) répéter 4 fois: D (délai 50 ms)",
            "S (touche R) répéter 3 fois: E (délai 50 ms)"});
  EXECUTECOMMANDESFIGURE(e.f, 'R');
  EXPECT_EQ(kvp::MinuteriesDe(e.fenetre->Poignee()).size(), 1u);  // only the first one's timer
  EXPECT_EQ(e.D("S").PremierPoint, 0);
  // R is still waiting for its first tick, so A has not changed yet.
  EXPECT_TRUE(e.Montre("A"));
  EXPECT_FALSE(e.Montre("B"));  // three times at once
  ArreteRepetitions(*e.f);
  EXPECT_TRUE(kvp::MinuteriesDe(e.fenetre->Poignee()).empty());
  EXPECT_EQ(e.D("R").PremierPoint, 0);
  EXPECT_EQ(EtatsRepetition(*e.fenetre).back(), RepetitionsArretees);
}

// With no window to own a timer, R must not stay marked as running, since no tick would come to
// end it.
TEST(Commandes, RepetitionSansFenetre) {
  FigureEssai e(false);
  e.Lignes({"A point libre", "D (touche D) dessin en bloc de A",
            "R (touche R) répéter 3 fois: D (délai 50 ms)"});
  EXECUTECOMMANDESFIGURE(e.f, 'R');
  EXPECT_EQ(e.D("R").PremierPoint, 0);
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
}

TEST(Commandes, ReexecutionArreteLesRepetitions) {
  FigureEssai e;
  e.Lignes({"A point libre", "D (touche D) dessin en bloc de A",
            "R (touche R) répéter 3 fois: D (délai 50 ms)"});
  EXECUTECOMMANDESFIGURE(e.f, 'R');
  // The new text has no R. A timer left over from the old figure would carry the index of an
  // object that no longer exists.
  const std::string texte = W("Figure Korveli\r\nA point libre\r\nFin de la figure\r\n");
  ReexecuteTexteFigure(*e.f, texte.c_str());
  EXPECT_TRUE(kvp::MinuteriesDe(e.fenetre->Poignee()).empty());
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
}

TEST(Commandes, DessinParEtapes) {
  FigureEssai e;
  e.Lignes({"A point libre", "B point libre", "C point libre",
            "P (touche P) dessin par étapes de A,B,C"});
  // Starts from three hidden points, so that the first press is seen to show A alone.
  for (const char* n : {"A", "B", "C"}) e.Cache(n);
  // One digit per point, 1 when shown. A press shows one more point; once the three are visible
  // the next press hides them together, and the cycle starts again.
  const char* attendu[] = {"100", "110", "111", "000", "100"};
  for (const char* a : attendu) {
    EXECUTECOMMANDESFIGURE(e.f, 'P');
    std::string vu;
    for (const char* n : {"A", "B", "C"}) vu += e.Montre(n) ? '1' : '0';
    EXPECT_EQ(vu, a);
  }
}

// In trace mode an ordinary command such as D has no effect, while the command that leaves the
// mode still works. Entering and leaving send the window the same WM_COMMAND number.
TEST(Commandes, RienEnModeTrace) {
  FigureEssai e;
  e.Lignes({"A point libre", "D (touche D) dessin en bloc de A",
            "T (touche T) garder la trace de A", "Q (touche Q) quitter un mode trace"});
  e.fenetre->Efface();
  EXECUTECOMMANDESFIGURE(e.f, 'T');
  EXPECT_EQ(e.f->ModeTrace, 1);
  // Stops the test here if the count is wrong, because the lines below index the first message.
  ASSERT_EQ(e.fenetre->Recus().size(), 1u);
  EXPECT_EQ(e.fenetre->Recus()[0].message.numero, kvp::WM_COMMAND);
  EXPECT_EQ(e.fenetre->Recus()[0].message.wParam, 129u);
  EXPECT_EQ(e.fenetre->Recus()[0].message.lParam, MarqueMoteur);
  EXECUTECOMMANDESFIGURE(e.f, 'D');
  EXPECT_TRUE(e.Montre("A"));
  EXECUTECOMMANDESFIGURE(e.f, 'Q');
  EXPECT_EQ(e.f->ModeTrace, 0);
  EXPECT_EQ(e.fenetre->Recus().back().message.wParam, 129u);
  EXECUTECOMMANDESFIGURE(e.f, 'D');
  EXPECT_FALSE(e.Montre("A"));
}

TEST(Commandes, Zoom) {
  // The ratio as the command holds it (a variable ratio may reach any value).
  for (double r : {2.0, 0.0, 1e-12}) {
    // A new figure for each ratio, so the zoom reached with one does not become the starting point
    // of the next.
    FigureEssai e;
    e.Lignes({"A point de coordonnées (3,4) dans le repère Vara",
              "Z (touche Z) zoom sur le point A, rapport 2"});
    // The sentence says 2 in the three cases; overwriting the command's stored value brings in 0
    // and 1e-12, which must leave the zoom as it was.
    e.f->Valeurs[e.D("Z").PremiereValeur] = Reel(r);
    const double avant = e.f->FacteurZoom.d();
    EXECUTECOMMANDESFIGURE(e.f, 'Z');
    const double zoom = r == 2 ? 2 * avant : avant;
    EXPECT_DOUBLE_EQ(e.f->FacteurZoom.d(), zoom) << r;
    if (r == 2) {
      // The offsets cancel the scaled position (3, 4) of A. Their signs differ because y grows
      // upwards in the figure and downwards on the screen.
      EXPECT_DOUBLE_EQ(e.f->DecalageX.d(), -3 * zoom);
      EXPECT_DOUBLE_EQ(e.f->DecalageY.d(), 4 * zoom);
    }
  }
}

// Slot 4 holds the fraction of the interval and slot 1 the value. The interval [5,5] has a single
// integer, so n must get fraction 0 and value 5 whatever is drawn.
TEST(Commandes, AffectationAleatoire) {
  FigureEssai e;
  e.Lignes({"n entier libre de [5,5]", "x réel libre de [0,1]", "A point libre",
            "H (touche H) affectation aléatoire de n,x,A"});
  e.fenetre->Efface();
  EXECUTECOMMANDESFIGURE(e.f, 'H');
  EXPECT_EQ(e.V("n", 4), 0);
  EXPECT_EQ(e.V("n", 1), 5);
  EXPECT_GE(e.V("x", 4), 0);
  EXPECT_LT(e.V("x", 4), 1);
  // The point lands inside the central 80 % of the figure's window, whatever
  // the seed.
  const Figure& f = *e.f;
  const int px = EcranX(f, LitValeur1(f, e.Objet("A")));
  const int py = EcranY(f, LitValeur2(f, e.Objet("A")));
  // The strip of height HauteurAffichages is taken off before the 10 % margins are computed, then
  // added back to the vertical bounds. With a width of 400, the horizontal bounds are 40 and 360.
  const int haut = f.Hauteur - f.HauteurAffichages;
  EXPECT_GE(px, std::lround(0.1 * f.Largeur));
  EXPECT_LE(px, std::lround(0.9 * f.Largeur));
  EXPECT_GE(py, std::lround(0.1 * haut) + f.HauteurAffichages);
  EXPECT_LE(py, std::lround(0.9 * haut) + f.HauteurAffichages);
}

// Values and targets are matched in order: A takes both coordinates of B, and x takes 3.
TEST(Commandes, AffectationDeValeurs) {
  FigureEssai e;
  e.Lignes({"x réel libre de [0,10]", "A point libre", "B point libre",
            "V (touche V) valeur(s) de B,3 affectée(s) à A,x"});
  EXECUTECOMMANDESFIGURE(e.f, 'V');
  EXPECT_DOUBLE_EQ(e.V("x", 1), 3);
  EXPECT_DOUBLE_EQ(e.V("A", 1), e.V("B", 1));
  EXPECT_DOUBLE_EQ(e.V("A", 2), e.V("B", 2));
}

// The value 30 is outside [0,10], so x refuses it. A comes first in the list and its own value is
// acceptable, yet it must not move either: the values have to be checked before any is written.
TEST(Commandes, AffectationRefuseeNEcritRien) {
  FigureEssai e;
  e.Lignes({"x réel libre de [0,10]", "A point libre", "B point libre",
            "V (touche V) valeur(s) de B,30 affectée(s) à A,x"});
  const double ax = e.V("A", 1), x = e.V("x", 1);
  EXECUTECOMMANDESFIGURE(e.f, 'V');
  EXPECT_EQ(e.V("A", 1), ax);
  EXPECT_EQ(e.V("x", 1), x);
}

// The vector u is (1, 0) and B starts at x = 1. The first press adds B1, the image of B, at 2; the
// second adds B2, the image of B1, at 3. As u is not among the objects to reproduce, the copies
// keep using the original one, and a press adds a single object.
TEST(Commandes, Iteration) {
  FigureEssai e;
  e.Lignes({"A point de coordonnées (0,0) dans le repère Vara",
            "E point de coordonnées (1,0) dans le repère Vara", "vec(u) = vec(A,E)",
            "B image de A par la translation de vecteur vec(u)",
            "I (touche I) itération: B en remplaçant A respectivement par B"});
  const int avant = e.f->NombreObjets;
  EXECUTECOMMANDESFIGURE(e.f, 'I');
  EXECUTECOMMANDESFIGURE(e.f, 'I');
  ASSERT_EQ(e.f->NombreObjets, avant + 2);
  EXPECT_DOUBLE_EQ(e.V("B1", 1), 2);
  EXPECT_DOUBLE_EQ(e.V("B2", 1), 3);
  EXPECT_EQ(e.D("B2").NonValide, 0);
}

TEST(Commandes, IterationSansPlaceNeFaitRien) {
  // Two ways to run out of room: one free value slot, too few for the copied point, and the name
  // B999, which has no successor the command accepts.
  struct Cas {
    const char* nom;  // of the copied point
    uint16_t valeursUtilisees;  // 0: as they are
  } cas[] = {{"B", CapaciteValeurs - 1}, {"B999", 0}};
  for (const auto& c : cas) {
    FigureEssai e;
    const std::string image = std::string(c.nom) + " image de A par la translation de vecteur vec(u)";
    const std::string iter =
        std::string("I (touche I) itération: ") + c.nom + " en remplaçant A respectivement par " + c.nom;
    e.Lignes({"A point libre", "E point libre", "vec(u) = vec(A,E)", image.c_str(), iter.c_str()});
    // Set after the sentences have run, since they need value slots themselves.
    if (c.valeursUtilisees) e.f->ValeursUtilisees = c.valeursUtilisees;
    const int avant = e.f->NombreObjets;
    // The name storage is compared as well as the object count, so a name reserved before the
    // refusal would be noticed.
    const uint16_t noms = e.f->CaracteresUtilises;
    EXECUTECOMMANDESFIGURE(e.f, 'I');
    EXPECT_EQ(e.f->NombreObjets, avant) << c.nom;
    EXPECT_EQ(e.f->CaracteresUtilises, noms) << c.nom;
  }
}

TEST(Commandes, NomLibreSuivant) {
  FigureEssai e(false);
  e.Lignes({"A point libre", "A1 point libre", "B12 point libre", "vec(v) = vec(A,B12)"});
  // A name without a number gets 1, and a number already taken moves on to the next: A finds A1 in
  // use and gives A2, B12 gives B13. A9 already ends in a number and is free, so it comes back
  // unchanged. For v the result is v1 with or without the vector flag.
  struct Cas {
    const char* nom;
    bool vecteur;
    const char* suivant;
  } cas[] = {{"A", false, "A2"}, {"B12", false, "B13"}, {"C", false, "C1"},
             {"v", true, "v1"},  {"v", false, "v1"},    {"A9", false, "A9"}};
  for (const auto& c : cas)
    EXPECT_EQ(NomLibreSuivant(*e.f, c.nom, c.vecteur), c.suivant) << c.nom;
}

}  // namespace
}  // namespace kv
