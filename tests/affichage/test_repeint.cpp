// The partial redraw after a recomputation, sticking points, the free
// parameters of a set, and the busy state.
#include <gtest/gtest.h>

#include <vector>

#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/vue/sablier.h"
#include "display/dessins.h"
#include "display/repeint.h"
#include "kvexport.h"
#include "platform/fenetres.h"
#include "tests/affichage/figure_affichage.h"

namespace kv::test {
namespace {

EnsembleObjets Ensemble(std::initializer_list<int> l) {
  EnsembleObjets e = EnsembleObjets::VideE();
  for (int i : l) e.Ajoute(i);
  return e;
}

// A record of an object outside the set, spoiled by hand: a partial redraw
// keeps it, a full one rebuilds it.
struct Redessin : FigureAffichage {
  Redessin() {
    // C takes no part in the segment, so moving A or B gives no reason to rebuild its record: it
    // serves as the witness.
    Construit({"A point libre", "B point libre", "Segment [AB]", "C point libre"});
    PlaceAuPixel("A", 100, 100);
    PlaceAuPixel("C", 300, 200);
  }
  // C sits at pixel x = 300, so a rebuilt record can't hold -7 by chance.
  void Abime() { EnregistrementDe<DessinPoint>("C")->X = -7; }
  bool Reconstruit() const { return EnregistrementDe<DessinPoint>("C")->X != -7; }
};

TEST(RecalculeEtRedessine, PartielOuComplet) {
  const struct {
    const char* cas;
    bool avecC;    // C in the set: every drawn object moves
    bool trace;    // a trace mode is on
    bool complet;  // the records outside the set are rebuilt
  } cas[] = {
      {"a point and its segment", false, false, false},
      {"every drawn object", true, false, true},
      {"every drawn object, trace mode", true, true, false},
  };
  for (const auto& c : cas) {
    Redessin e;
    e.f->ModeTrace = c.trace;
    EnsembleObjets s = Ensemble({e.Objet("A"), e.Objet("B")});
    if (c.avecC) s.Ajoute(e.Objet("C"));
    e.Abime();
    if (c.avecC) {  // C's own record is rebuilt either way: spoil B's segment's partner instead
      e.Valeur("A", 1) = e.Valeur("A", 1) + Reel(1);
    }
    RecalculeEtRedessineEnsemble(*e.f, s);
    // With C in the set its record is rebuilt in any case, so the witness says something only when
    // C is left out.
    if (!c.avecC) EXPECT_EQ(e.Reconstruit(), c.complet) << c.cas;
    if (!c.complet) EXPECT_EQ(e.f->Modifiee, 1) << c.cas;
    e.f->ModeTrace = 0;
    // The store may not exist, hence the test before freeing it.
    if (e.f->TableTraces) LibereTableTraces(*e.f);
  }
}

TEST(RecalculeEtRedessine, EnsembleVideNeRepeintRien) {
  Redessin e;
  e.Abime();
  QImage* surface = kvp::SurfaceDe(e.fenetre->Poignee());
  ASSERT_NE(surface, nullptr);
  // Red covers the whole surface, so a repaint of even part of the window would show in the
  // comparison.
  surface->fill(Qt::red);
  const QImage avant = surface->copy();
  // Cleared because building the figure may already have set it; the check below then speaks only
  // of the empty set.
  e.f->Modifiee = 0;
  RecalculeEtRedessineEnsemble(*e.f, EnsembleObjets::VideE());
  EXPECT_EQ(*surface, avant);
  EXPECT_EQ(e.f->Modifiee, 0);
  // C keeps its spoiled record: an empty set doesn't fall back to a full rebuild either.
  EXPECT_FALSE(e.Reconstruit());
  // A move repaints the window from the bitmap.
  RecalculeEtRedessineEnsemble(*e.f, Ensemble({e.Objet("A")}));
  EXPECT_NE(*surface, avant);
}

TEST(RecalculeEtRedessine, PointColleSuitSonPartenaireQuandIlPeut) {
  FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "P point libre", "Q point libre",
               "M milieu du segment [AB]"});
  const int q = e.Objet("Q");
  // P sticks to Q: it follows it.
  e.D("P").PointColle = uint8_t(q);
  e.Valeur("Q", 1) = Reel(1.5);
  e.Valeur("Q", 2) = Reel(-0.5);
  // The set holds Q alone, so P can reach the new position only through PointColle. Both
  // coordinates are exact in binary, which allows comparing them with plain equality.
  RecalculeEtRedessineEnsemble(*e.f, Ensemble({q}));
  EXPECT_EQ(e.V("P", 1), 1.5);
  EXPECT_EQ(e.V("P", 2), -0.5);
  // M is no free point: sticking it to Q does nothing.
  e.D("M").PointColle = uint8_t(q);
  // M depends on A and B, neither of which moves, so its abscissa must stay at this value while Q
  // goes from 1.5 to 2.5.
  const double mx = e.V("M", 1);
  e.Valeur("Q", 1) = Reel(2.5);
  RecalculeEtRedessineEnsemble(*e.f, Ensemble({q}));
  EXPECT_EQ(e.V("M", 1), mx);
}

TEST(ParametresLibres, VingtEtVingtCinqPointsTousEcritsEtRecalcules) {
  // Each free point has two parameters, so these sizes give 40 and 50 values.
  for (const int n : {20, 25}) {
    FigureAffichage e;
    std::vector<std::string> phrases;
    for (int k = 1; k <= n; ++k) phrases.push_back("P" + std::to_string(k) + " point libre");
    // The midpoint joins the first and last points, so it comes out right only if both ends of the
    // list were written before the recomputation.
    phrases.push_back("M milieu du segment [P1P" + std::to_string(n) + "]");
    for (const std::string& s : phrases) e.Lignes({s.c_str()});
    EnsembleObjets s = EnsembleObjets::VideE();
    for (int k = 1; k <= n; ++k) s.Ajoute(e.Objet(("P" + std::to_string(k)).c_str()));
    std::vector<Reel> v;
    // Value k is k / 10, and point number j takes values 2j - 2 and 2j - 1. With 20 points the
    // last abscissa is value 38, or 3.8, and the midpoint's is (0 + 3.8) / 2 = 1.9.
    for (int k = 0; k < 2 * n; ++k) v.push_back(Reel(k) / Reel(10));
    EcritParametresLibres(*e.f, s, v, false);
    const std::string dernier = "P" + std::to_string(n);
    EXPECT_EQ(e.V(dernier.c_str(), 1), (Reel(2 * n - 2) / Reel(10)).d()) << n;
    // The midpoint was recomputed from the moved ends.
    EXPECT_EQ(e.V("M", 1), ((Reel(e.V("P1", 1)) + Reel(e.V(dernier.c_str(), 1))) / Reel(2)).d()) << n;
    std::vector<Reel> lu;
    EXPECT_EQ(LitParametresLibres(*e.f, s, lu), 2 * n);
    // Reading uses the same order as writing, so the list comes back unchanged.
    EXPECT_EQ(lu, v);
    // Values the span lacks leave their objects where they are.
    const double avant = e.V(dernier.c_str(), 1);
    // The span stops two values short, which leaves out exactly the last point's pair.
    EcritParametresLibres(*e.f, s, std::span<const Reel>(v).first(2 * n - 2), false);
    EXPECT_EQ(e.V(dernier.c_str(), 1), avant);
  }
}

TEST(Sablier, UnSeulEtatOccupeEtLesMessagesEnAttenteJetes) {
  kvp::FenetreEnregistreuse a, b;
  // A null window doesn't start the busy state.
  SABLIER(0);
  EXPECT_FALSE(EnSablier());
  // The hand cursor is set first so the test can tell that leaving the busy state restores the
  // cursor in force before it. The one found here is put back at the end.
  const uintptr_t curseur = kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::Main));
  SABLIER(a.Poignee());
  EXPECT_TRUE(EnSablier());
  EXPECT_EQ(kvp::FenetreCapturee(), a.Poignee());
  SABLIER(b.Poignee());  // changes nothing
  EXPECT_EQ(kvp::FenetreCapturee(), a.Poignee());
  // Both messages are queued while busy. Leaving the state drops the first but must keep the paint
  // request, or the window would miss its repaint.
  kvp::PosteMessage(a.Poignee(), kvp::WM_USER + 5);
  kvp::PosteMessage(a.Poignee(), kvp::WM_PAINT);
  FINSABLIER(a.Poignee());
  EXPECT_FALSE(EnSablier());
  EXPECT_EQ(kvp::FenetreCapturee(), 0u);
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Main));
  // Recus lists messages only once they are delivered, so the queue is run before looking.
  kvp::DistribueMessages();
  bool peinture = false, autre = false;
  for (const auto& r : a.Recus()) {
    peinture |= r.message.numero == kvp::WM_PAINT;
    autre |= r.message.numero == kvp::WM_USER + 5;
  }
  EXPECT_TRUE(peinture);
  EXPECT_FALSE(autre);
  FINSABLIER(a.Poignee());  // not busy: nothing
  kvp::FixeCurseur(curseur);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST(Deplacements, SeparationEtAffichageRestentDansLaFenetre) {
  FigureAffichage e;
  e.Construit({"r réel libre de [0,1]", "Af affichage du scalaire r (2 décimales)",
               "Hauteur de la zone des affichages: 60"});
  // 500 is brought down to 295 and 1 up to 3, while 100 is in range and kept. The order counts:
  // the last height, 100, is the lower limit for the display moved below.
  const struct { int voulu, attendu; } separations[] = {{500, 295}, {1, 3}, {100, 100}};
  for (auto c : separations) {
    DeplaceSeparation(*e.f, c.voulu);
    EXPECT_EQ(e.f->HauteurAffichages, c.attendu) << c.voulu;
  }
  auto* d = e.EnregistrementDe<DessinAffichage>("Af");
  ASSERT_NE(d, nullptr);
  // Cleared so that the 1 read after the move comes from DeplaceAffichage.
  e.f->Modifiee = 0;
  DeplaceAffichage(*e.f, e.Objet("Af"), 1000, 10);  // past the right edge
  // The text as a whole stays inside: its right edge stops at 400, not its left one.
  EXPECT_EQ(d->X + d->LargeurTexte, 400);
  EXPECT_EQ(d->Y, 10);
  EXPECT_EQ(e.f->Modifiee, 1);
  DeplaceAffichage(*e.f, e.Objet("Af"), -5, 1000);
  EXPECT_EQ(d->X, 2);
  // The bottom of the text stops at the separation, at 100, rather than at the bottom of the
  // window.
  EXPECT_EQ(d->Y + d->HauteurTexte, 100);
}

TEST(Bascules, NomsRepereTraitsEpais) {
  FigureAffichage e;
  e.Construit({"A point libre"});
  const uint8_t noms = e.f->NomsPointsAffiches;
  EXPECT_TRUE(BasculeNomsPoints(*e.f));
  EXPECT_NE(e.f->NomsPointsAffiches, noms);
  // Object 4 is the frame of reference. Its starting state is noted rather than assumed, since a
  // toggle is judged by the change.
  const bool vara = EstDessine(e.f->Objets[4].Style);
  EXPECT_TRUE(BasculeRepere(*e.f));
  EXPECT_NE(EstDessine(e.f->Objets[4].Style), vara);
  // The drawing record follows the style: it exists after the toggle exactly when the frame was
  // hidden before.
  EXPECT_EQ(DessinDe(*e.f, 4) != nullptr, !vara);
  // Once options 126 and 128 are taken out of the figure, both toggles refuse and return false.
  e.f->OptionsPresentes.Retire(126);
  e.f->OptionsPresentes.Retire(128);
  EXPECT_FALSE(BasculeNomsPoints(*e.f));
  EXPECT_FALSE(BasculeRepere(*e.f));
  // Thick lines still toggle with those two options gone, and a second call brings the flag back
  // to 0.
  BasculeTraitsEpais(*e.f);
  EXPECT_EQ(e.f->AffichageEnGros, 1);
  BasculeTraitsEpais(*e.f);
  EXPECT_EQ(e.f->AffichageEnGros, 0);
}

}  // namespace
}  // namespace kv::test
