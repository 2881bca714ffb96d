// Keys typed in the figure window: the code each gives, the fixed
// bindings, forbidden and forwarded keys, and the arrows' journal.
#include <QTemporaryFile>

#include <fstream>
#include <iterator>

#include "display/clavier.h"
#include "display/pilotage.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

struct Touches : ::testing::Test {
  FenetreFigure e;
  void SetUp() override {
    e.Lignes({"A point libre", "r réel libre de [0,10]", "Objet libre r, paramètre: 0",
              "Cm (touche A) valeur(s) de r+1 affectée(s) à r", "Cn (touche AUCUNE) valeur(s) de 5 affectée(s) à r"});
    e.PlaceAuPixel("A", 200, 150);
    e.fenetre->Efface();
  }
  double R() { return e.V("r", 1); }
  // The codes forwarded to the window (MessageExecuteTouche) by the keys typed in 'frappe'.
  template <typename Frappe>
  std::vector<uintptr_t> Codes(Frappe frappe) {
    e.f->TouchesTransmises = 1;
    e.fenetre->Efface();
    frappe();
    kvp::DistribueMessages();
    e.f->TouchesTransmises = 0;
    std::vector<uintptr_t> codes;
    for (const auto& m : e.Recus(MessageExecuteTouche)) {
      EXPECT_TRUE(m.poste);
      EXPECT_EQ(m.message.lParam, 0);
      codes.push_back(m.message.wParam);
    }
    return codes;
  }
};

using Suite = std::vector<uintptr_t>;

TEST_F(Touches, CodeDeChaqueTouche) {
  const struct {
    Qt::Key cle;
    Qt::KeyboardModifiers touches;
    Suite codes;
  } cas[] = {
      {Qt::Key_Up, {}, {2}},          {Qt::Key_Down, {}, {3}},
      {Qt::Key_Right, {}, {4}},       {Qt::Key_Left, {}, {5}},
      {Qt::Key_Up, Qt::ShiftModifier, {211}},   {Qt::Key_Down, Qt::ShiftModifier, {212}},
      {Qt::Key_Left, Qt::ShiftModifier, {213}}, {Qt::Key_Right, Qt::ShiftModifier, {214}},
      {Qt::Key_Escape, {}, {27, 27}},  // its key-down, then its character
      {Qt::Key_F1, {}, {215}},        {Qt::Key_F6, {}, {220}},
      {Qt::Key_F12, {}, {226}},       {Qt::Key_A, Qt::ControlModifier, {129}},
      {Qt::Key_B, Qt::ControlModifier, {130}}, {Qt::Key_M, Qt::ControlModifier, {141}},
      {Qt::Key_Z, Qt::ControlModifier, {154}}, {Qt::Key_Backspace, {}, {136}},
      {Qt::Key_Tab, {}, {137}},       {Qt::Key_Return, Qt::ControlModifier, {138}},
      {Qt::Key_Return, {}, {}},       // handled on its key-down, its character 13 dropped
      {Qt::Key_Shift, {}, {}},        {Qt::Key_Home, {}, {}},
  };
  for (const auto& c : cas)
    EXPECT_EQ(Codes([&] { QTest::keyClick(&e.vue, c.cle, c.touches); }), c.codes) << c.cle << " " << c.touches;
  const struct {
    Qt::Key cle;
    const char* texte;
    Suite codes;
  } caracteres[] = {{Qt::Key_A, "a", {65}},      {Qt::Key_A, "A", {65}},      {Qt::Key_Eacute, "é", {233}},
                    {Qt::Key_Plus, "+", {43}},   {Qt::Key_Agrave, "à", {224}}, {Qt::Key_Less, "<", {60}}};
  for (const auto& c : caracteres)
    EXPECT_EQ(Codes([&] { QTest::sendKeyEvent(QTest::Click, &e.vue, c.cle, QString::fromUtf8(c.texte), {}); }),
              c.codes)
        << c.texte;
  // A character beyond 255 (no Windows-1252 byte reaches the engine as one).
  EXPECT_EQ(Codes([&] { e.Message(kvp::WM_CHAR, 0x3A9); }), Suite{255});
}

TEST_F(Touches, CommandesLieesAuxTouches) {
  QTest::keyClicks(&e.vue, "a");
  EXPECT_EQ(R(), 1);
  QTest::keyClicks(&e.vue, "A");
  EXPECT_EQ(R(), 2);
  // The key of the commands bound to none runs nothing.
  EXPECT_FALSE(ExecuteCodeTouche(*e.f, CodeSansTouche));
  EXPECT_FALSE(EXECUTETOUCHE(e.f, CodeSansTouche));
  EXPECT_EQ(R(), 2);
  // A forbidden key does nothing when typed, but runs when executed.
  INTERDITTOUCHES(e.f, "A");
  QTest::keyClicks(&e.vue, "a");
  EXPECT_EQ(R(), 2);
  EXPECT_TRUE(EXECUTETOUCHE(e.f, 'A' | 0x100));  // the low byte
  EXPECT_EQ(R(), 3);
  INTERDITTOUCHES(e.f, nullptr);
  EXPECT_TRUE(e.f->TouchesInterdites.EstVide());
  QTest::keyClicks(&e.vue, "a");
  EXPECT_EQ(R(), 4);
  // Forwarded: the key gives false, the window executes the code it receives.
  e.f->TouchesTransmises = 1;
  EXPECT_FALSE(e.Message(kvp::WM_CHAR, 'a'));
  EXPECT_EQ(R(), 4);
  kvp::DistribueMessages();
  EXPECT_EQ(R(), 5);
  e.f->TouchesTransmises = 0;
  // Nothing while a tool or list holds the figure, nor during a drag.
  e.f->ListeOuverte = 1;
  QTest::keyClicks(&e.vue, "a");
  EXPECT_EQ(R(), 5);
  e.f->ListeOuverte = 0;
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
  ASSERT_EQ(e.f->DeplacementGauche, 1);
  QTest::keyClicks(&e.vue, "a");
  EXPECT_FALSE(EXECUTETOUCHE(e.f, 'A'));
  EXPECT_EQ(R(), 5);
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
}

TEST_F(Touches, RetourEtCtrlM) {
  e.f->ModeTraceALaDemande = 1;
  const EnsembleObjets a = [&] {
    EnsembleObjets s = EnsembleObjets::VideE();
    s.Ajoute(e.Objet("A"));
    return s;
  }();
  e.f->SelectionTraces = a;
  EXPECT_TRUE(e.Message(kvp::WM_KEYDOWN, kvp::VK_RETURN));
  EXPECT_TRUE(e.D("A").Style & StyleTrace);  // one trace state on the next rebuild
  EXPECT_FALSE(e.Message(kvp::WM_CHAR, 13));  // dropped after the Return key-down
  e.f->ModeTraceALaDemande = 0;
  e.fenetre->Efface();
  EXPECT_TRUE(e.Message(kvp::WM_CHAR, 13));  // Ctrl+M: no Return key-down before it
  const auto modifier = e.Recus(kvp::WM_COMMAND);
  ASSERT_EQ(modifier.size(), 1u);
  EXPECT_EQ(modifier[0].message.wParam, 139u);
  EXPECT_EQ(modifier[0].message.lParam, 0);
  EXPECT_FALSE(modifier[0].poste);
  // Not while a repetition runs, in a trace mode, with a tool open, or absent.
  for (int k = 0; k < 4; ++k) {
    e.f->RepetitionEnCours = k == 0;
    e.f->ModeTrace = k == 1;
    e.f->OutilOuvert = k == 2;
    if (k == 3) e.f->OptionsPresentes.Retire(139);
    EXPECT_FALSE(EXECUTETOUCHE(e.f, CodeCtrlM)) << k;
  }
  e.f->RepetitionEnCours = e.f->ModeTrace = e.f->OutilOuvert = 0;
}

TEST_F(Touches, EchapArreteRepetitionsEtTrace) {
  e.Lignes({"Cp (touche P) répéter 1000 fois: Cm (délai 50 ms)"});
  e.f->SelectionTraces.Ajoute(e.Objet("A"));
  EXPECT_TRUE(e.Commande(129));
  ASSERT_EQ(e.f->ModeTrace, 1);
  QTest::keyClicks(&e.vue, "p");
  ASSERT_EQ(e.f->RepetitionEnCours, 1);
  // Code 27 stops the repetitions and leaves the trace mode as it is...
  EXPECT_TRUE(ExecuteCodeTouche(*e.f, CodeEchap));
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
  EXPECT_EQ(e.f->ModeTrace, 1);
  // ...one press of Esc gives it twice: repetitions stopped and trace mode left.
  QTest::keyClicks(&e.vue, "p");
  ASSERT_EQ(e.f->RepetitionEnCours, 1);
  e.fenetre->Efface();
  QTest::keyClick(&e.vue, Qt::Key_Escape);
  EXPECT_EQ(e.f->RepetitionEnCours, 0);
  EXPECT_EQ(e.f->ModeTrace, 0);
  const auto trace = e.Recus(kvp::WM_COMMAND);
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_EQ(trace[0].message.wParam, 129u);
  EXPECT_EQ(trace[0].message.lParam, KV_MARQUEMOTEUR);
  EXPECT_FALSE(ExecuteCodeTouche(*e.f, CodeEchap));  // nothing left to stop
}

TEST_F(Touches, TouchesFixes) {
  // Shift+arrows pan, except in a trace mode.
  const Reel dx = e.f->DecalageX;
  e.f->ModeTrace = 1;
  EXPECT_FALSE(ExecuteCodeTouche(*e.f, CodeMajGauche));
  EXPECT_EQ(e.f->DecalageX, dx);
  e.f->ModeTrace = 0;
  QTest::keyClick(&e.vue, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_NE(e.f->DecalageX, dx);
  // F4 toggles the names and tells the window; not when command 126 is absent.
  const uint8_t noms = e.f->NomsPointsAffiches;
  e.fenetre->Efface();
  QTest::keyClick(&e.vue, Qt::Key_F4);
  EXPECT_EQ(e.f->NomsPointsAffiches, !noms);
  ASSERT_EQ(e.Recus(kvp::WM_COMMAND).size(), 1u);
  EXPECT_EQ(e.Recus(kvp::WM_COMMAND)[0].message.lParam, KV_MARQUEMOTEUR);
  e.f->OptionsPresentes.Retire(126);
  e.fenetre->Efface();
  QTest::keyClick(&e.vue, Qt::Key_F4);
  EXPECT_EQ(e.f->NomsPointsAffiches, !noms);
  EXPECT_TRUE(e.fenetre->Recus().size() == 2u);  // its WM_KEYDOWN and WM_KEYUP only
  // "<" and ">" zoom.
  const Reel echelle = e.f->EchelleEcran;
  QTest::keyClicks(&e.vue, ">");
  EXPECT_GT(e.f->EchelleEcran, echelle);
  QTest::keyClicks(&e.vue, "<<");
  EXPECT_LT(e.f->EchelleEcran, echelle);
}

TEST_F(Touches, FlechesEnFileDeplacentUneFois) {
  e.f->ObjetPilote = uint8_t(e.Objet("r"));
  for (int k = 0; k < 5; ++k) kvp::PosteMessage(e.fenetre->Poignee(), kvp::WM_KEYDOWN, kvp::VK_UP, 0);
  kvp::DistribueMessages();
  EXPECT_EQ(kvp::MessagesEnAttente(e.fenetre->Poignee()), 0);
  const double apres = R();
  EXPECT_GT(apres, 0);
  e.Valeur("r", 1) = Reel(0);
  e.Valeur("r", 4) = Reel(0);
  e.Message(kvp::WM_KEYDOWN, kvp::VK_UP);
  EXPECT_EQ(R(), apres);  // as one press
}

TEST_F(Touches, JournalDesFleches) {
  QTemporaryFile journal;
  ASSERT_TRUE(journal.open());
  const std::string chemin = journal.fileName().toStdString();
  e.f->FichierJournal = chemin;
  e.f->EspionActif = 1;
  ChoisitObjetPilote(*e.f, e.Objet("A"));
  for (auto cle : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Up}) QTest::keyClick(&e.vue, cle);
  e.Commande(165);
  std::ifstream lu(chemin, std::ios::binary);
  const std::string texte{std::istreambuf_iterator<char>(lu), {}};
  const std::string attendu = std::string("D\xE9place A avec la fl\xE8" "che vers le haut 2 fois") + '\0' +
                              "D\xE9place A avec la fl\xE8" "che vers la gauche 1 fois" + '\0' +
                              "D\xE9place A avec la fl\xE8" "che vers le haut 1 fois" + '\0';
  EXPECT_EQ(texte.substr(0, attendu.size()), attendu);
  EXPECT_EQ(e.f->DerniereFleche, 0);
}

}  // namespace
}  // namespace kv::test
