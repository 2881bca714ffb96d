// What the engine tells the figure window: every message of the protocol
// with its number, wParam, lParam and whether it was sent or posted; and the
// timer ticks that come back through the message handler.
#include <functional>

#include "display/clavier.h"
#include "display/messages.h"
#include "display/pilotage.h"
#include "language/prototypes.h"
#include "platform/horloge.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

// lParam of the WM_COMMAND rows 126, 128, 129, 130, 147 and 160 below. The other command rows
// expect 0, so a handler that mixed the two kinds up would fail here.
inline constexpr intptr_t Marque = KV_MARQUEMOTEUR;
// One message number serves both ends of a repetition: wParam is 1027 when it starts and 1028 when
// its count is reached.
inline constexpr uint32_t Repetitions = 0x0400 + 1026;

// A figure in a recording window, with what the rows below need already in place: a point in the
// trace selection, a piloted real and a command to repeat. The constructor ends by erasing the
// record, so that a test does not see the messages caused by building the figure.
struct FigureProtocole : FenetreFigure {
  FigureProtocole() {
    // Each run of Cm adds 1 to r, so a repetition of Cm can be followed through the value of r.
    Lignes({"A point libre", "r réel libre de [0,10]", "Cm (touche A) valeur(s) de r+1 affectée(s) à r"});
    f->SelectionTraces.Ajoute(Objet("A"));
    f->ObjetPilote = uint8_t(Objet("r"));
    fenetre->Efface();
  }
  void Touche(Qt::Key cle, Qt::KeyboardModifiers m = {}) { QTest::keyClick(&vue, cle, m); }
  // The line need not create an object: many rows pass sentences that act on the figure, such as
  // "Temps actif".
  void Phrase(const char* l) { Lignes({l}); }
  // The engine's messages received, input and paints left out.
  std::vector<kvp::FenetreEnregistreuse::Recu> DuMoteur() const {
    // Typed keys are recorded by the same window as the engine's answers. Without this filter the
    // key messages would show up in the count and in the "first" message of a failure text.
    std::vector<kvp::FenetreEnregistreuse::Recu> r;
    for (const auto& x : fenetre->Recus())
      if (!EstEntree(x.message.numero) && x.message.numero != kvp::WM_PAINT)
        r.push_back(x);
    return r;
  }
};

TEST(Protocole, ChaqueMessage) {
  // Each row gives an optional preparation, an action and the exact message expected from that
  // action. How the message travels is part of the expectation: command 125 is sent for F3 but
  // posted for the row "2220", with the same wParam and lParam.
  const struct {
    const char* quand;
    std::function<void(FigureProtocole&)> prepare, action;
    uint32_t numero;
    uintptr_t w;
    intptr_t l;
    // True when the message must go through the queue, false when the window must receive it by a
    // direct call.
    bool poste;
  } cas[] = {
      {"F2", {}, [](auto& e) { e.Touche(Qt::Key_F2); }, kvp::WM_COMMAND, 124, 0, false},
      {"F3", {}, [](auto& e) { e.Touche(Qt::Key_F3); }, kvp::WM_COMMAND, 125, 0, false},
      {"2220", {}, [](auto& e) { e.Phrase("Démarrer en affichant le commentaire"); }, kvp::WM_COMMAND, 125, 0, true},
      {"F4", {}, [](auto& e) { e.Touche(Qt::Key_F4); }, kvp::WM_COMMAND, 126, Marque, false},
      {"Ctrl+B", {}, [](auto& e) { e.Touche(Qt::Key_B, Qt::ControlModifier); }, kvp::WM_COMMAND, 127, 0, false},
      {"F6", {}, [](auto& e) { e.Touche(Qt::Key_F6); }, kvp::WM_COMMAND, 128, Marque, false},
      {"Esc leaving trace", [](auto& e) { e.Commande(129); }, [](auto& e) { e.Touche(Qt::Key_Escape); },
       kvp::WM_COMMAND, 129, Marque, false},
      {"command 103", [](auto& e) { e.Phrase("Ct (touche T) garder la trace de A"); },
       [](auto& e) { QTest::keyClicks(&e.vue, "t"); }, kvp::WM_COMMAND, 129, Marque, false},
      {"command 119", [](auto& e) { e.Commande(129); e.Phrase("Cq (touche Q) quitter un mode trace"); },
       [](auto& e) { QTest::keyClicks(&e.vue, "q"); }, kvp::WM_COMMAND, 129, Marque, false},
      {"2215", {}, [](auto& e) { e.Phrase("Démarrer en mode trace"); }, kvp::WM_COMMAND, 129, Marque, true},
      {"2232", {}, [](auto& e) { e.Phrase("Mode trace"); }, kvp::WM_COMMAND, 129, Marque, true},
      {"2231", [](auto& e) { e.Commande(129); }, [](auto& e) { e.Phrase("Sortir du mode Trace"); },
       kvp::WM_COMMAND, 129, Marque, true},
      {"Esc leaving on demand", [](auto& e) { e.Commande(130); }, [](auto& e) { e.Touche(Qt::Key_Escape); },
       kvp::WM_COMMAND, 130, Marque, false},
      {"command 113", [](auto& e) { e.Phrase("Ct (touche T) garder à la demande la trace de A"); },
       [](auto& e) { QTest::keyClicks(&e.vue, "t"); }, kvp::WM_COMMAND, 130, Marque, false},
      {"command 119 on demand", [](auto& e) { e.Commande(130); e.Phrase("Cq (touche Q) quitter un mode trace"); },
       [](auto& e) { QTest::keyClicks(&e.vue, "q"); }, kvp::WM_COMMAND, 130, Marque, false},
      {"2216", {}, [](auto& e) { e.Phrase("Démarrer en mode trace à la demande"); }, kvp::WM_COMMAND, 130, Marque, false},
      {"2233", {}, [](auto& e) { e.Phrase("Mode Trace à la demande"); }, kvp::WM_COMMAND, 130, Marque, false},
      {"Ctrl+M", {}, [](auto& e) { e.Touche(Qt::Key_M, Qt::ControlModifier); }, kvp::WM_COMMAND, 139, 0, false},
      {"2229", {}, [](auto& e) { e.Phrase("Historique"); }, kvp::WM_COMMAND, 142, 0, false},
      {"2219", {}, [](auto& e) { e.Phrase("Démarrer avec le temps actif"); }, kvp::WM_COMMAND, 147, Marque, true},
      {"2234", {}, [](auto& e) { e.Phrase("Temps actif"); }, kvp::WM_COMMAND, 147, Marque, true},
      {"2235", [](auto& e) { e.Phrase("Temps actif"); }, [](auto& e) { e.Phrase("Temps inactif"); },
       kvp::WM_COMMAND, 147, Marque, true},
      {"2179", {}, [](auto& e) { e.Phrase("Importation active"); }, kvp::WM_COMMAND, 160, Marque, true},
      {"2244", [](auto& e) { e.Phrase("Importation active"); }, [](auto& e) { e.Phrase("Importation inactive"); },
       kvp::WM_COMMAND, 160, Marque, true},
      {"F1", {}, [](auto& e) { e.Touche(Qt::Key_F1); }, kvp::WM_COMMAND, 224, 0, false},
      {"forwarded key", [](auto& e) { e.f->TouchesTransmises = 1; }, [](auto& e) { QTest::keyClicks(&e.vue, "a"); },
       MessageExecuteTouche, 'A', 0, true},
      {"+", {}, [](auto& e) { QTest::keyClicks(&e.vue, "+"); }, MessagePlusMoins, 0, 1014, true},
      {"repetition starts", [](auto& e) { e.Phrase("Cp (touche P) répéter 2 fois: Cm (délai 50 ms)"); },
       [](auto& e) { QTest::keyClicks(&e.vue, "p"); }, Repetitions, 1027, 0, false},
      {"arrow", {}, [](auto& e) { e.Touche(Qt::Key_Up); }, MessageMouvement, CauseClavier, 0, false},
      {"clock tick", {}, [](auto& e) { e.Message(kvp::WM_TIMER, 271); }, MessageMouvement, CauseHorloge, 0, false},
      {"new prototype", [](auto& e) { e.Lignes({"B point libre", "I milieu du segment [AB]"}); },
       [](auto& e) {
         int ligne = 0;
         EXPECT_TRUE(EcritPrototype(*e.f, {"milieu", "A,B", "I", "I milieu du segment [AB]"}, ligne));
       },
       MessageMenuFigure, 0, 0, false},
  };
  // Every row gets its own figure, so a mode switched on by one row cannot change the next.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quand);
    FigureProtocole e;
    // Rows without preparation hold an empty std::function, and calling one throws.
    if (c.prepare) c.prepare(e);
    // Deliver what the preparation posted, then erase it. Row "2235" shows why: its preparation
    // posts command 147 with Marque, exactly what its action must post, so a leftover would let
    // the row pass with an action that did nothing.
    kvp::DistribueMessages();
    e.fenetre->Efface();
    c.action(e);
    // Posted messages reach the record only once they are dispatched; without this the rows with
    // poste true would find nothing.
    kvp::DistribueMessages();
    const auto recus = e.DuMoteur();
    // One message must match on all four fields together. Others may come with it, since an action
    // can also cause messages that its row does not name.
    bool vu = false;
    for (const auto& r : recus)
      vu = vu || (r.message.numero == c.numero && r.message.wParam == c.w && r.message.lParam == c.l &&
                  r.poste == c.poste);
    EXPECT_TRUE(vu) << recus.size() << " messages"
                    << (recus.empty() ? "" : ", first " + std::to_string(recus[0].message.numero) + " " +
                                                 std::to_string(recus[0].message.wParam) + " " +
                                                 std::to_string(recus[0].message.lParam) +
                                                 (recus[0].poste ? " posted" : " sent"));
    EXPECT_TRUE(e.boites.Boites().empty());
  }
}

// Ticks of a running repetition go through the message handler until the
// count is reached.
TEST(Minuteries, RepetitionJusquAuBout) {
  // The test plays the part of the system timer: it fires the timer by hand, so the 50 ms delay is
  // never waited for.
  FigureProtocole e;
  e.Phrase("Cp (touche P) répéter 3 fois: Cm (délai 50 ms)");
  // The timer of a repetition has the number of its object as id.
  const uintptr_t id = uintptr_t(e.Objet("Cp"));
  QTest::keyClicks(&e.vue, "p");
  // Checked before the loop, because with no timer started the later check for a count of 0 would
  // prove nothing.
  ASSERT_EQ(kvp::MinuteriesDe(e.fenetre->Poignee()).count(id), 1u);
  // Read after the key press, so the increase checked below must come from the ticks.
  const double avant = e.V("r", 1);
  e.fenetre->Efface();
  // Stops as soon as the timer no longer exists. The limit of 10, well above the 3 runs asked for,
  // keeps a repetition that never ends from hanging the test; the count check below then fails.
  for (int k = 0; k < 10 && kvp::DeclencheMinuterie(e.fenetre->Poignee(), id); ++k) kvp::DistribueMessages();
  EXPECT_EQ(kvp::MinuteriesDe(e.fenetre->Poignee()).count(id), 0u);
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
  EXPECT_GT(e.V("r", 1), avant);
  // The start message was erased before the loop, so the single message left must be the one for
  // the end.
  const auto fin = e.Recus(Repetitions);
  ASSERT_EQ(fin.size(), 1u);
  EXPECT_EQ(fin[0].message.wParam, 1028u);
  EXPECT_FALSE(fin[0].poste);
}

// Compares ignored ticks with accepted ones by three signs: the time value, the ticks still
// waiting in the queue and the movement message.
TEST(Minuteries, HorlogeEtTopsIgnores) {
  FigureProtocole e;
  // A fixed clock makes the expected time exact. Its third decimal is there to show how the value
  // is cut.
  kvp::RemplaceHorloge([] { return 45296.789; });
  // Object 8 is the predefined "time"; its value is read afresh at each call.
  const auto temps = [&] { return e.f->Valeurs[e.f->Objets[8].PremiereValeur]; };
  // Two ticks left waiting show whether the handler empties the queue: an ignored tick leaves
  // both, an accepted one removes them.
  const auto enFile = [&] {
    for (int k = 0; k < 2; ++k) kvp::PosteMessage(e.fenetre->Poignee(), kvp::WM_TIMER, 271, 0);
  };
  // Ignored: ids above 271, any tick while a tool or a list holds the figure.
  for (int k = 0; k < 4; ++k) {
    // k = 0 and 1 try ids 272 and 3333; k = 2 and 3 try the valid id 271 with a tool, then a list,
    // open.
    SCOPED_TRACE(k);
    e.f->OutilOuvert = k == 2;
    e.f->ListeOuverte = k == 3;
    enFile();
    e.fenetre->Efface();
    // The handler returns true for an ignored tick too, so only the checks that follow tell the
    // two cases apart.
    EXPECT_TRUE(e.Message(kvp::WM_TIMER, k == 0 ? 272 : k == 1 ? 3333 : 271));
    EXPECT_EQ(temps(), Reel(0));
    EXPECT_EQ(kvp::MessagesEnAttente(e.fenetre->Poignee()), 2);
    EXPECT_TRUE(e.Recus(MessageMouvement).empty());
    // Otherwise the next pass would find four waiting ticks instead of two.
    kvp::RetireMessages(e.fenetre->Poignee());
  }
  // The last pass left ListeOuverte at 1, which would make the ticks below ignored as well.
  e.f->OutilOuvert = e.f->ListeOuverte = 0;
  // Timer 271, an id that names no object, an object that is no repetition.
  for (uintptr_t id : {uintptr_t(271), uintptr_t(200), uintptr_t(e.Objet("A")), uintptr_t(0)}) {
    SCOPED_TRACE(id);
    // The clock gives the same time on every pass, so without this reset a tick that wrote nothing
    // would still find the right value.
    e.f->Valeurs[e.f->Objets[8].PremiereValeur] = Reel(0);
    enFile();
    e.fenetre->Efface();
    EXPECT_TRUE(e.Message(kvp::WM_TIMER, id));
    // Cut to hundredths, not rounded: 45296.789 gives 45296.78, where rounding would give
    // 45296.79.
    EXPECT_EQ(temps(), Reel(45296.78));
    // One tick stands for all those waiting, so a slow figure does not pile up movements.
    EXPECT_EQ(kvp::MessagesEnAttente(e.fenetre->Poignee()), 0);
    const auto m = e.Recus(MessageMouvement);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message.wParam, CauseHorloge);
  }
  // A new period is taken on the next tick.
  e.Phrase("Temps actif");
  e.f->PeriodeHorloge = 250;
  // The tick reads this request, restarts timer 271 with the new period and clears the request.
  e.f->RelancerHorloge = 1;
  e.Message(kvp::WM_TIMER, 271);
  EXPECT_EQ(e.f->RelancerHorloge, 0);
  EXPECT_EQ(kvp::MinuteriesDe(e.fenetre->Poignee()).at(271), 250);
  // The replacement is not tied to this figure, so the fixed clock is taken out before other tests
  // run.
  kvp::RemplaceHorloge({});
}

}  // namespace
}  // namespace kv::test
