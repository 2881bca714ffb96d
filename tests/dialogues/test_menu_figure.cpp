// The figure's menu bar through HMENUFIG and the platform's C menu walk, the
// ordered command list and the menu editor's lines.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialogs/menu_figure.h"
#include "dialogs/positions_menu.h"
#include "kvexport.h"
#include "kvplateforme.h"
#include "language/prototypes.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {
namespace {

// The platform gives a length-prefixed string: byte 0 holds the count and the text starts at byte
// 1, so 256 bytes take the longest one, 255 characters. The buffer starts zeroed, so it reads as
// an empty text until something is written.
std::string Texte(uintptr_t m, int i) {
  uint8_t t[256] = {};
  KVP_TEXTEOPTION(m, i, t);
  return std::string(reinterpret_cast<const char*>(t + 1), t[0]);
}

// The item of 'menu' that opens (or is) the entry of that text, -1 if none.
int Cherche(uintptr_t m, const char* texte) {
  // The whole text must match, the & mark included, and the first match wins: "Point libre" would
  // not find "&Point libre".
  for (int i = 0; i < KVP_NOMBREOPTIONS(m); ++i)
    if (Texte(m, i) == W(texte)) return i;
  return -1;
}
// An entry that is absent gives 0, and chained calls hand that 0 on to the next search, so the
// tests assert on the last handle of a chain.
uintptr_t Popup(uintptr_t m, const char* texte) {
  const int i = Cherche(m, texte);
  return i < 0 ? 0 : KVP_SOUSMENU(m, i);
}

// Every popup of the bar, depth first.
void ParcourtPopups(uintptr_t m, const std::function<void(uintptr_t)>& f) {
  // The menu passed in is visited before its popups, so a check run through this walk also covers
  // the bar itself.
  f(m);
  for (int i = 0; i < KVP_NOMBREOPTIONS(m); ++i)
    if (const uintptr_t s = KVP_SOUSMENU(m, i)) ParcourtPopups(s, f);
}

// No popup starts or ends with a separator, none holds two in a row, none is
// empty, and every command item is present in the set.
void VerifieForme(uintptr_t barre, const EnsembleObjets& presentes) {
  // A fatal assertion returns from the lambda alone: an empty popup skips its own checks, which
  // would read item n - 1 = -1, while the walk goes on.
  ParcourtPopups(barre, [&](uintptr_t m) {
    const int n = KVP_NOMBREOPTIONS(m);
    ASSERT_GT(n, 0);
    // Command 0 marks a separator, so neither end of a popup may give it.
    EXPECT_NE(KVP_COMMANDEOPTION(m, 0), 0);
    EXPECT_NE(KVP_COMMANDEOPTION(m, n - 1), 0);
    for (int i = 0; i < n; ++i) {
      const int c = KVP_COMMANDEOPTION(m, i);
      if (i && c == 0) {
        EXPECT_NE(KVP_COMMANDEOPTION(m, i - 1), 0);
      }
      // Separators, the value 0xFFFF and numbers from 1000 up, such as the prototype item 1001,
      // are not looked up: the set is asked about ordinary commands alone.
      if (c != 0 && c != 0xFFFF && c < 1000) {
        EXPECT_TRUE(presentes.Contient(c)) << c;
      }
    }
  });
}

// The fixture owns one bar at a time. Construit destroys the former bar before asking for a new
// one, so popup handles taken earlier must not be used after it. The destroy call also gets 0, on
// the first build and when no bar was made.
struct MenuFigure : ::testing::Test {
  FigureEssai e{false};
  uintptr_t barre = 0;
  void TearDown() override { KVP_DETRUITMENU(barre); }
  uintptr_t Construit() {
    KVP_DETRUITMENU(barre);
    return barre = HMENUFIG(e.f);
  }
  // The position is taken out of the figure's current set, so this must come before Construit.
  // Naming a popup forbids its whole branch: "2-1-1" removes all that "&Point libre" holds.
  void Interdit(const char* position) {
    uint16_t erreur = 0;
    InterditOption(position, e.f->OptionsPresentes, erreur);
    ASSERT_EQ(erreur, 0) << position;
  }
};

TEST_F(MenuFigure, BarreCompleteDansLOrdreDeLArbre) {
  ASSERT_NE(Construit(), 0u);
  ASSERT_EQ(KVP_NOMBREOPTIONS(barre), 5);
  const char* titres[] = {"&Créer", "&Piloter", "&Afficher", "&Divers", "&Editer"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Texte(barre, i), W(titres[i]));
  const uintptr_t libre = Popup(Popup(Popup(barre, "&Créer"), "&Point"), "&Point libre");
  ASSERT_NE(libre, 0u);
  EXPECT_EQ(KVP_NOMBREOPTIONS(libre), 9);
  EXPECT_EQ(Texte(libre, 0), W("dans le &plan"));
  EXPECT_EQ(KVP_COMMANDEOPTION(libre, 8), 112);
  // No prototype table: no prototype popup.
  EXPECT_EQ(Cherche(Popup(barre, "&Créer"), "&Objet selon prototype"), -1);
  VerifieForme(barre, e.f->OptionsPresentes);
  // Item 126 follows the names shown, 128 the frame drawn.
  const uintptr_t afficher = Popup(barre, "&Afficher");
  // State 2 is the check mark; bit 1 is the greyed state, tested in ModesTrace.
  EXPECT_EQ(KVP_ETATOPTION(afficher, Cherche(afficher, "&Noms des points affichés (F4)")), 2);
}

TEST_F(MenuFigure, OptionsInterdites) {
  // With no command left there is no bar at all, rather than five empty popups.
  e.f->OptionsPresentes.Vide();
  EXPECT_EQ(Construit(), 0u);

  e.f->OptionsPresentes = EnsembleObjets::Plein();
  Interdit("2-1-1");
  ASSERT_NE(Construit(), 0u);
  const uintptr_t point = Popup(Popup(barre, "&Créer"), "&Point");
  EXPECT_EQ(Cherche(point, "&Point libre"), -1);
  // The next popup moves up to index 0, which also shows that no separator stayed ahead of it.
  EXPECT_EQ(Cherche(point, "Point &repéré"), 0);

  // Only command 13 left under "Créer".
  e.f->OptionsPresentes = EnsembleObjets::Plein();
  // The order counts: the whole branch goes first, then command 13 is put back. That one command
  // is enough to bring back the popups on its path, each holding a single item.
  Interdit("2");
  e.f->OptionsPresentes.Ajoute(13);
  ASSERT_NE(Construit(), 0u);
  const uintptr_t creer = Popup(barre, "&Créer");
  ASSERT_EQ(KVP_NOMBREOPTIONS(creer), 1);
  const uintptr_t seul = Popup(creer, "&Point");
  ASSERT_EQ(KVP_NOMBREOPTIONS(seul), 1);
  EXPECT_EQ(Texte(seul, 0), W("&Intersection 2 droites"));
  EXPECT_EQ(KVP_COMMANDEOPTION(seul, 0), 13);
}

TEST_F(MenuFigure, FormeGardeePourDesEnsemblesAuHasard) {
  // The fixed seed gives the same 200 sets on each run, so a failure can be replayed.
  std::mt19937 alea(19);
  for (int essai = 0; essai < 200; ++essai) {
    // The AND of two draws leaves each bit set one time in four. Such thin sets empty many popups
    // and bring separators together, the cases where the shape could break.
    for (uint8_t& o : e.f->OptionsPresentes.octets) o = uint8_t(alea() & alea());
    // A set that yields no bar has nothing to verify and is passed over.
    if (Construit()) VerifieForme(barre, e.f->OptionsPresentes);
  }
}

TEST_F(MenuFigure, PrototypesApresUnSeparateur) {
  e.Lignes({"A point libre", "B point libre", "I milieu du segment [AB]"});
  int ligne = 0;
  // A prototype titled like a command: only the command is checked.
  ASSERT_TRUE(EcritPrototype(*e.f, {W("Limiter l'image"), "A,B", "I", "I centre de AB"}, ligne));
  // The command and the prototype now share one title. A mark placed by text could land on the
  // prototype, so both states are read below.
  e.f->ImageLimitee = 1;
  ASSERT_NE(Construit(), 0u);
  const uintptr_t creer = Popup(barre, "&Créer");
  const int i = Cherche(creer, "&Objet selon prototype");
  // Index 0 is excluded because the separator is looked for at i - 1.
  ASSERT_GT(i, 0);
  EXPECT_EQ(KVP_COMMANDEOPTION(creer, i - 1), 0);
  const uintptr_t protos = KVP_SOUSMENU(creer, i);
  ASSERT_EQ(KVP_NOMBREOPTIONS(protos), 1);
  // A prototype item is numbered 1000 plus its slot, here slot 1.
  EXPECT_EQ(KVP_COMMANDEOPTION(protos, 0), 1001);
  EXPECT_EQ(KVP_ETATOPTION(protos, 0), 0);
  const uintptr_t editer = Popup(barre, "&Editer");
  EXPECT_EQ(KVP_ETATOPTION(editer, Cherche(editer, "Limiter l'image")), 2);
  EXPECT_EQ(PositionDeCommande(91), "2-9");
}

TEST_F(MenuFigure, ModesTrace) {
  e.f->ModeTrace = 1;
  ASSERT_NE(Construit(), 0u);
  // The mask isolates the greyed bit from the check mark.
  EXPECT_EQ(KVP_ETATOPTION(barre, 0) & 1, 1);  // "Créer"
  EXPECT_EQ(KVP_ETATOPTION(barre, 3) & 1, 1);  // "Divers"
  EXPECT_EQ(KVP_ETATOPTION(barre, 2) & 1, 0);
  const uintptr_t afficher = Popup(barre, "&Afficher");
  // The active mode is checked and not greyed, exactly 2, so it can still be switched off, while
  // the other trace entries are greyed.
  EXPECT_EQ(KVP_ETATOPTION(afficher, Cherche(afficher, "Mode &trace (bascule)")), 2);
  EXPECT_EQ(KVP_ETATOPTION(afficher, Cherche(afficher, "Mode trace à la &demande (bascule)")), 1);
  EXPECT_EQ(KVP_ETATOPTION(afficher, Cherche(afficher, "&Sélection trace")), 1);
  EXPECT_TRUE(e.f->OptionsGrisees.Contient(130));
  e.f->ModeTrace = 0;
  // The greyed set is filled while the bar is built, so leaving the mode shows there after a
  // rebuild.
  ASSERT_NE(Construit(), 0u);
  EXPECT_TRUE(e.f->OptionsGrisees.EstVide());
}

TEST(ListeCommandes, OrdreDeLArbreEtLignesDeLEditeur) {
  uint16_t commandes[203] = {};
  uint8_t n = 0;
  LISTEORDONNEEDESCM(&n, commandes);
  // This also keeps the loop below inside the 203 entries of the array.
  ASSERT_EQ(n, 203);
  const std::vector<uint8_t>& arbre = CommandesOrdonnees();
  for (int k = 0; k < n; ++k) EXPECT_EQ(commandes[k], arbre[k]) << k;
  // Each number of a position becomes one character, with letters from 10 on: 10 gives A and 11
  // gives B. Plain text order then puts "2-9" before "2-10", which the positions themselves would
  // not.
  EXPECT_EQ(CleDeTri("2-1-9-10"), "219A");
  EXPECT_EQ(CleDeTri("2-11"), "2B");

  EnsembleObjets presentes = EnsembleObjets::Plein();
  presentes.Retire(1);
  presentes.Retire(180);
  uint8_t ligne[256] = {};
  auto Ligne = [&](uint8_t c) {
    CHAINEPOURMODIFIEMENU(ligne, presentes.octets, c);
    return std::string(reinterpret_cast<const char*>(ligne + 1), ligne[0]);
  };
  // The mark fills a column of five characters, "NON" and two spaces or five spaces, so the
  // positions line up.
  EXPECT_EQ(Ligne(1), "NON  2-1-1-1 dans le plan");
  EXPECT_EQ(Ligne(2), W("     2-1-1-2 à coordonnées entières"));
  EXPECT_EQ(Ligne(180), W("     2 Créer"));  // a popup is never "NON"
}

}  // namespace
}  // namespace kv::test
