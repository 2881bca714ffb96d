// The figure commands the engine executes itself, through the message
// handler: sets (empty, null, members that are no objects), snapshots,
// undo and redo, unknown commands, re-execution of a text.
#include <QTemporaryFile>

#include <fstream>
#include <iterator>

#include "core/figure/acces.h"
#include "display/messages.h"
#include "display/pilotage.h"
#include "language/frigo.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

struct Commandes : ::testing::Test {
  FenetreFigure e;
  void SetUp() override {
    e.Lignes({"A point libre", "B point libre", "I milieu du segment [AB]", "r réel libre de [0,1]"});
    e.PlaceAuPixel("A", 100, 150);
    e.PlaceAuPixel("B", 300, 150);
    // Later tests compare Modifiee with exactly 0 or 1 and count boxes, so whatever building the
    // figure left behind is cleared last.
    e.f->Modifiee = 0;
    e.boites.Efface();
  }
  // Numbers go in unchecked, which lets a test pass 200 or 0, members that name no object of the
  // figure.
  EnsembleObjets De(std::initializer_list<int> membres) {
    EnsembleObjets s = EnsembleObjets::VideE();
    for (int i : membres) s.Ajoute(i);
    return s;
  }
  int A() const { return e.Objet("A"); }
};

TEST_F(Commandes, AttributsSurUnEnsemble) {
  const struct {
    uintptr_t commande;
    uint16_t masque;
    bool pose;
  } cas[] = {
      {144, AttrPiloteEnBoucle, true}, {145, AttrPiloteEnBoucle, false}, {155, AttrBloque, true},
      {156, AttrBloque, false},        {157, AttrAccesInterdit, false},  {158, AttrAccesInterdit, true},
  };
  const EnsembleObjets vide = EnsembleObjets::VideE();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.commande);
    // A starts in the opposite state, so the command has something to change: 144 starts from 0
    // and must set its bit, 145 starts with that bit set and must clear it.
    e.D("A").Attributs = c.pose ? 0 : c.masque;
    const uint16_t avant = e.D("A").Attributs;
    // Counted before the three refused calls, so the final "+ 1" also proves that a null set, an
    // empty set and {200} took no snapshot.
    const int instantanes = NombreInstantanes(*e.f);
    e.f->Modifiee = 0;
    EXPECT_FALSE(e.Commande(c.commande));
    EXPECT_FALSE(e.Commande(c.commande, &vide));
    const EnsembleObjets horsFigure = De({200});
    EXPECT_FALSE(e.Commande(c.commande, &horsFigure));  // members that are no objects are ignored
    EXPECT_EQ(e.D("A").Attributs, avant);
    // Cleared again so that the 1 checked below can come only from the accepted command.
    e.f->Modifiee = 0;
    const EnsembleObjets a = De({A()});
    EXPECT_TRUE(e.Commande(c.commande, &a));
    EXPECT_EQ(bool(e.D("A").Attributs & c.masque), c.pose);
    EXPECT_EQ(e.f->Modifiee, 1);
    EXPECT_EQ(NombreInstantanes(*e.f), instantanes + 1);
  }
  EXPECT_TRUE(e.boites.Boites().empty());
}

TEST_F(Commandes, CadreLimiteRetire) {
  e.D("I").CadreLimite = 3;
  const EnsembleObjets vide = EnsembleObjets::VideE(), i = De({e.Objet("I")});
  EXPECT_FALSE(e.Commande(164, &vide));
  EXPECT_EQ(e.D("I").CadreLimite, 3);
  EXPECT_TRUE(e.Commande(164, &i));
  EXPECT_EQ(e.D("I").CadreLimite, 0);
}

TEST_F(Commandes, ObjetPilote) {
  // B is listed first in 'deux', yet A, created earlier and so lower in number, is expected as the
  // piloted object: the order of insertion does not count.
  const EnsembleObjets deux = De({e.Objet("B"), A()}), horsFigure = De({200, 0}), vide = EnsembleObjets::VideE();
  EXPECT_TRUE(e.Commande(123, &deux));
  EXPECT_EQ(e.f->ObjetPilote, A());
  EXPECT_EQ(e.f->Modifiee, 1);
  // Unlike the attribute commands, 123 accepts a set without any real object, an empty set or a
  // null one, and then leaves no piloted object. A is put back before the later calls so that each
  // 0 is a result and not a leftover.
  EXPECT_TRUE(e.Commande(123, &horsFigure));
  EXPECT_EQ(e.f->ObjetPilote, 0);
  e.f->ObjetPilote = uint8_t(A());
  EXPECT_TRUE(e.Commande(123, &vide));
  EXPECT_EQ(e.f->ObjetPilote, 0);
  e.f->ObjetPilote = uint8_t(A());
  EXPECT_TRUE(e.Commande(123));
  EXPECT_EQ(e.f->ObjetPilote, 0);
  // Blocking or forbidding the piloted object drops it.
  for (uintptr_t c : {155, 158}) {
    const EnsembleObjets a = De({A()});
    e.f->ObjetPilote = uint8_t(A());
    EXPECT_TRUE(e.Commande(c, &a));
    EXPECT_EQ(e.f->ObjetPilote, 0) << c;
  }
  // Choosing an object that does not exist does nothing.
  e.f->ObjetPilote = uint8_t(A());
  ChoisitObjetPilote(*e.f, 0);
  ChoisitObjetPilote(*e.f, e.f->NombreObjets + 1);
  // 300 does not fit in the uint8_t used for piloted objects; cut to eight bits it would become
  // 44, so the range has to be checked on the full int.
  ChoisitObjetPilote(*e.f, 300);
  EXPECT_EQ(e.f->ObjetPilote, A());
}

// The marker travels in LParam, where a set's address would be, so it must be recognised before
// anything is dereferenced. It is not treated as null either: 123 returns true for a null set but
// false here.
TEST_F(Commandes, MarqueMoteurJamaisLueCommeEnsemble) {
  const int n = e.f->NombreObjets;
  for (uintptr_t c : {123, 131, 140, 144, 146, 155, 164})
    EXPECT_FALSE(e.Message(kvp::WM_COMMAND, c, KV_MARQUEMOTEUR)) << c;
  EXPECT_EQ(e.f->NombreObjets, n);
  EXPECT_EQ(e.f->Modifiee, 0);
  EXPECT_TRUE(e.boites.Boites().empty());
}

TEST_F(Commandes, CommandesInconnues) {
  for (uintptr_t c : {136, 139, 0, 999, 65535}) {
    e.boites.Efface();
    EXPECT_FALSE(e.Commande(c)) << c;
    ASSERT_EQ(e.boites.Boites().size(), 1u) << c;
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // unsplit, the last "e" would be read as part of \xE9.
    EXPECT_EQ(e.boites.Boites()[0].texte, "Commande non encore impl\xE9ment\xE9" "e dans KvPoste");
    EXPECT_EQ(e.boites.Boites()[0].titre, "");
  }
  EXPECT_EQ(e.f->Modifiee, 0);
}

TEST_F(Commandes, SupprimerAnnulerRetablir) {
  const int n = e.f->NombreObjets;
  const EnsembleObjets a = De({A()});
  EXPECT_TRUE(e.Commande(140, &a));
  EXPECT_EQ(e.f->NombreObjets, n - 2);  // A and the midpoint
  EXPECT_EQ(e.Objet("I"), 0);
  EXPECT_TRUE(e.Commande(141));
  EXPECT_EQ(e.f->NombreObjets, n);
  EXPECT_NE(e.Objet("I"), 0);
  EXPECT_TRUE(e.Commande(170));
  EXPECT_EQ(e.f->NombreObjets, n - 2);
  EXPECT_FALSE(e.Commande(170));  // nothing more to redo
}

TEST_F(Commandes, RecadrageRefuseEnModeTrace) {
  e.f->ModeTrace = 1;
  // The count must stay the same across the refusals, so trace mode has to be tested before a
  // snapshot is taken; otherwise undo would gain an empty step.
  const int instantanes = NombreInstantanes(*e.f);
  EXPECT_FALSE(e.Commande(135));
  EXPECT_FALSE(e.Commande(133));
  EXPECT_FALSE(e.Commande(134));
  EXPECT_EQ(NombreInstantanes(*e.f), instantanes);
  e.f->ModeTrace = 0;
  EXPECT_TRUE(e.Commande(135));
  EXPECT_EQ(NombreInstantanes(*e.f), instantanes + 1);
}

TEST_F(Commandes, BasculesDeLaVue) {
  // The starting values are read rather than assumed, so the test holds whatever the defaults are.
  const uint8_t limitee = e.f->ImageLimitee, gros = e.f->AffichageEnGros, noms = e.f->NomsPointsAffiches;
  EXPECT_TRUE(e.Commande(169));
  EXPECT_EQ(e.f->ImageLimitee, !limitee);
  EXPECT_TRUE(e.Commande(165));
  EXPECT_EQ(e.f->AffichageEnGros, !gros);
  EXPECT_TRUE(e.Commande(126));
  EXPECT_EQ(e.f->NomsPointsAffiches, !noms);
  // With 126 taken out of the options the command is refused, and the names keep the state left by
  // the single earlier toggle.
  e.f->OptionsPresentes.Retire(126);
  EXPECT_FALSE(e.Commande(126));
  EXPECT_EQ(e.f->NomsPointsAffiches, !noms);
  const EnsembleObjets a = De({A()});
  EXPECT_TRUE(e.Commande(146, &a));
  EXPECT_TRUE(EstProtege(*e.f, A()));
  EXPECT_TRUE(e.Commande(159, &a));
  EXPECT_FALSE(EstProtege(*e.f, A()));
  EXPECT_TRUE(e.Commande(131, &a));
  EXPECT_TRUE(e.f->SelectionTraces.Contient(A()));
}

TEST_F(Commandes, ReexecutionDuTexte) {
  // WParam carries the result back. It starts at 7, so finding 7 after the call without text shows
  // that the handler did not write it.
  MessageKV m{e.fenetre->Poignee(), MessageReexecute, 7, 0, 0};
  const int n = e.f->NombreObjets;
  EXPECT_TRUE(TRAITEMESSAGEKV(e.f, &m));  // no text: nothing
  EXPECT_EQ(m.WParam, 7u);
  EXPECT_EQ(e.f->NombreObjets, n);

  const char* faux = "Z point libre\r\nphrase sans aucun sens\r\n";
  m.LParam = reinterpret_cast<intptr_t>(faux);
  EXPECT_TRUE(TRAITEMESSAGEKV(e.f, &m));
  EXPECT_EQ(m.WParam, 2u);
  EXPECT_EQ(e.f->NombreObjets, n);  // restored
  EXPECT_NE(e.Objet("I"), 0);
  EXPECT_EQ(e.Objet("Z"), 0);

  const char* texte = "Z point libre\r\nY point libre\r\n";
  m.LParam = reinterpret_cast<intptr_t>(texte);
  EXPECT_TRUE(TRAITEMESSAGEKV(e.f, &m));
  EXPECT_EQ(m.WParam, 0u);
  EXPECT_NE(e.Objet("Y"), 0);
  EXPECT_EQ(e.Objet("I"), 0);
  EXPECT_EQ(e.f->Modifiee, 1);
}

// Commands that rebuild the figure end a drag first, as a release would.
TEST_F(Commandes, FinDuGlisserAvantReconstruction) {
  const char* texte = "A point libre\r\n";
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    e.f->ObjetPilote = uint8_t(e.Objet("r"));
    QTest::mousePress(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
    // Without a drag really under way, the checks after the command would pass for nothing.
    ASSERT_EQ(e.f->DeplacementGauche, 1);
    const EnsembleObjets b = De({e.Objet("B")});
    if (k == 0) e.Commande(140, &b);
    if (k == 1) e.Commande(141);
    if (k == 2) e.Commande(170);
    if (k == 3) e.Message(MessageReexecute, 0, reinterpret_cast<intptr_t>(texte));
    EXPECT_EQ(e.f->DeplacementGauche, 0);
    EXPECT_EQ(kvp::FenetreCapturee(), 0u);
    EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Fleche));
    if (k == 0) EXPECT_EQ(e.f->ObjetPilote, e.Objet("r"));  // the piloted object from before the drag
    // The command has already ended the drag, but the simulated button is still down; this release
    // balances the press before the next pass.
    QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
    e.Lignes({});
    // A pass may have removed B, and the next one needs A, B and r again.
    if (!e.Objet("B")) e.Lignes({"B point libre", "I milieu du segment [AB]", "r réel libre de [0,1]"});
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The journal sentence each handled command appends (the journal is on).
TEST_F(Commandes, JournalDesCommandes) {
  QTemporaryFile journal;
  // QTemporaryFile has a file name only once it has been opened, so this comes before fileName().
  ASSERT_TRUE(journal.open());
  const std::string chemin = journal.fileName().toStdString();
  e.f->FichierJournal = chemin;
  e.f->EspionActif = 1;
  // The file is reopened at each call to see what was just appended, in binary so that "\r\n" and
  // the zero bytes are compared as written.
  const auto lu = [&] {
    std::ifstream f(chemin, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(f), {}};
  };
  const EnsembleObjets ab = De({A(), e.Objet("B")});
  // Rows run in order on one figure: 140 gives 141 something to undo, and 141 gives 170 something
  // to redo. Sentences for commands given a set have no leading "\r\n"; the others do.
  const struct {
    uintptr_t commande;
    const EnsembleObjets* ensemble;
    std::string phrase;
  } cas[] = {
      {123, &ab, "S\xE9lection de A pour pilotage au clavier"},
      {126, nullptr, "\r\nS\xE9lection lettres visibles/invisibles"},
      {133, nullptr, "\r\nAgrandissement de la figure"},
      {134, nullptr, "\r\nDiminution de la figure"},
      {135, nullptr, "\r\nS\xE9lection cadrage initial"},
      {165, nullptr, "\r\nPhrase de l'espion non pr\xEAte dans KvPoste"},
      {140, &ab, "Suppression de A, B"},
      {141, nullptr, "\r\nAnnuler"},
      {170, nullptr, "\r\nAnnuler"},
  };
  for (const auto& c : cas) {
    const std::size_t avant = lu().size();
    EXPECT_TRUE(e.Commande(c.commande, c.ensemble)) << c.commande;
    // Only the bytes added by this command are compared, and the terminating zero is among them:
    // "Suppression de A, B" has 19 characters and must add 20 bytes.
    EXPECT_EQ(lu().substr(avant), c.phrase + '\0') << c.commande;
  }
  // A refused command writes nothing.
  const std::size_t avant = lu().size();
  EXPECT_FALSE(e.Commande(144));
  EXPECT_EQ(lu().size(), avant);
}

}  // namespace
}  // namespace kv::test
