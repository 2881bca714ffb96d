// Window registry, messages, queues and timers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "platform/application.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"

using namespace kvp;

namespace {

using Numeros = std::vector<uint32_t>;

// Runs the event loop until the window has received n messages, or 5 s.
bool AttendRecus(const FenetreEnregistreuse& f, size_t n) {
  // A nested loop, so that posted deliveries and timers run while the test waits.
  QEventLoop boucle;
  QTimer verification, limite;
  // Checks about every millisecond; the count is only read, so messages beyond n are kept.
  QObject::connect(&verification, &QTimer::timeout, [&] {
    if (f.Recus().size() >= n) boucle.quit();
  });
  QObject::connect(&limite, &QTimer::timeout, &boucle, &QEventLoop::quit);
  verification.start(1);
  limite.start(5000);
  boucle.exec();
  // Counted again, because the loop also ends when the time limit fires.
  return f.Recus().size() >= n;
}

// Queues outlive a single test, so each one starts by creating the application if needed and
// emptying them.
class Fenetres : public testing::Test {
 protected:
  void SetUp() override {
    AssureApplication();
    DistribueMessages();  // nothing left from another test
  }
};

}  // namespace

// A sent message calls the handler before returning and hands back its result. A zero handle and a
// destroyed one must both get neutral answers.
TEST_F(Fenetres, EnvoiDirectEtPoigneesInconnues) {
  std::vector<Message> vus;
  const uintptr_t h = CreeFenetre([&](const Message& m) {
    vus.push_back(m);
    return intptr_t(m.wParam * 2);
  });
  EXPECT_TRUE(EstFenetre(h));
  int valeur = 7;
  // WM_USER is 1024, so the number is 2034; the handler doubles 21 to 42. The local's address
  // stays valid because the call is synchronous.
  EXPECT_EQ(EnvoieMessage(h, WM_USER + 1010, 21, reinterpret_cast<intptr_t>(&valeur)), 42);
  ASSERT_EQ(vus.size(), 1u);
  EXPECT_EQ(vus[0].fenetre, h);
  EXPECT_EQ(vus[0].numero, 2034u);
  EXPECT_EQ(*reinterpret_cast<int*>(vus[0].lParam), 7);  // a pointer travels whole

  DetruitFenetre(h);
  // The second handle was valid a moment ago, which checks that destruction really removes it from
  // the registry.
  for (uintptr_t inconnue : {uintptr_t(0), h}) {
    EXPECT_FALSE(EstFenetre(inconnue));
    EXPECT_EQ(EnvoieMessage(inconnue, WM_COMMAND, 1, 0), 0);
    EXPECT_FALSE(PosteMessage(inconnue, WM_COMMAND, 1, 0));
    EXPECT_FALSE(FixeMinuterie(inconnue, 271, 100));
    EXPECT_FALSE(ArreteMinuterie(inconnue, 271));
    EXPECT_EQ(CaptureSouris(inconnue), 0u);
    EXPECT_EQ(RectangleClient(inconnue), Rect{});
    DetruitFenetre(inconnue);
  }
  // Still the one message from before the destruction: none of the calls above reached the old
  // handler.
  EXPECT_EQ(vus.size(), 1u);
}

// Posted messages wait for the event loop, and each window receives its own in posting order.
TEST_F(Fenetres, PosteDansLOrdreDepuisLaBoucleQt) {
  FenetreEnregistreuse a, b;
  PosteMessage(a.Poignee(), WM_USER + 1);
  PosteMessage(b.Poignee(), WM_USER + 2);
  PosteMessage(a.Poignee(), WM_USER + 3);
  EXPECT_TRUE(a.Recus().empty());  // nothing before the event loop runs
  EXPECT_EQ(MessagesEnAttente(a.Poignee()), 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(a.Numeros(), (Numeros{WM_USER + 1, WM_USER + 3}));
  EXPECT_EQ(b.Numeros(), (Numeros{WM_USER + 2}));
  EXPECT_TRUE(a.Recus()[0].poste);
  // Without a handle, the messages of all windows are counted.
  EXPECT_EQ(MessagesEnAttente(), 0);
}

// Removal takes an inclusive range of numbers from one window's queue and returns how many it
// took.
TEST_F(Fenetres, RetraitAvantLivraison) {
  FenetreEnregistreuse f, autre;
  const uintptr_t h = f.Poignee();
  // Traced: the first call takes both WM_KEYDOWN, the second the WM_CHAR, and the call without a
  // range takes WM_TIMER and WM_MOUSEMOVE, leaving WM_PAINT.
  for (uint32_t n : {WM_KEYDOWN, WM_CHAR, WM_TIMER, WM_PAINT, WM_KEYDOWN, WM_MOUSEMOVE}) PosteMessage(h, n);
  PosteMessage(autre.Poignee(), WM_KEYDOWN);
  EXPECT_EQ(RetireMessages(h, WM_KEYDOWN, WM_KEYDOWN), 2);
  EXPECT_EQ(RetireMessages(h, WM_KEYDOWN, WM_CHAR), 1);
  EXPECT_EQ(RetireMessages(h), 2);  // everything left but the paint request
  // The WM_PAINT left here and the other window's WM_KEYDOWN, which no removal touched.
  EXPECT_EQ(DistribueMessages(), 2);
  EXPECT_EQ(f.Numeros(), (Numeros{WM_PAINT}));
  EXPECT_EQ(autre.Numeros(), (Numeros{WM_KEYDOWN}));
  QCoreApplication::processEvents();  // the deliveries left find nothing
  EXPECT_EQ(f.Recus().size(), 1u);
}

TEST_F(Fenetres, LaFenetreEnregistreuseDistingueEnvoiEtPoste) {
  FenetreEnregistreuse f;
  // Sets what the recorder's handler returns, so the sender must get 5 back.
  f.FixeReponse(5);
  EXPECT_EQ(EnvoieMessage(f.Poignee(), WM_COMMAND, 129, 0x0DC20000), 5);
  PosteMessage(f.Poignee(), WM_USER + 1026, 1027, 0);
  DistribueMessages();
  ASSERT_EQ(f.Recus().size(), 2u);
  EXPECT_FALSE(f.Recus()[0].poste);
  EXPECT_EQ(f.Recus()[0].message.lParam, 0x0DC20000);
  EXPECT_TRUE(f.Recus()[1].poste);
  EXPECT_EQ(f.Recus()[1].message.wParam, 1027u);
}

// The handler must survive the end of its own window: it still uses its captures after
// DetruitFenetre, and its result still reaches the sender.
TEST_F(Fenetres, UnGestionnairePeutDetruireSaFenetre) {
  // Declared before the window and captured by reference, so the handler sees the handle assigned
  // after CreeFenetre returns.
  uintptr_t h = 0;
  int appels = 0;
  h = CreeFenetre([&](const Message&) {
    ++appels;
    DetruitFenetre(h);
    PosteMessage(h, WM_USER);  // refused: gone
    return intptr_t(1);
  });
  // These two are still queued when the sent message overtakes them and destroys the window, so
  // the handler runs once in all.
  PosteMessage(h, WM_USER);
  PosteMessage(h, WM_USER);
  EXPECT_EQ(EnvoieMessage(h, WM_USER), 1);
  EXPECT_EQ(DistribueMessages(), 0);  // its queue went with it
  EXPECT_EQ(appels, 1);
}

// A real timer, driven by the event loop: each tick arrives as a posted WM_TIMER with the timer's
// number in wParam.
TEST_F(Fenetres, MinuterieSousLaPlateformeSansEcran) {
  FenetreEnregistreuse f;
  ASSERT_TRUE(FixeMinuterie(f.Poignee(), 271, 5));
  // Maps each running timer's number to its period in milliseconds.
  EXPECT_EQ(MinuteriesDe(f.Poignee()), (std::map<uintptr_t, int>{{271, 5}}));
  ASSERT_TRUE(AttendRecus(f, 2));
  for (const auto& r : f.Recus()) {
    EXPECT_EQ(r.message.numero, WM_TIMER);
    EXPECT_EQ(r.message.wParam, 271u);
    EXPECT_TRUE(r.poste);
  }
  EXPECT_TRUE(ArreteMinuterie(f.Poignee(), 271));
  EXPECT_FALSE(ArreteMinuterie(f.Poignee(), 271));
  // The recorder logs the start with its period and the stop as period 0. The refused second stop
  // adds no entry.
  ASSERT_EQ(f.AppelsMinuterie().size(), 2u);
  EXPECT_EQ(f.AppelsMinuterie()[0].periode, 5);
  EXPECT_EQ(f.AppelsMinuterie()[1].periode, 0);
}

// The periods are a minute long so that no real tick interferes; DeclencheMinuterie queues the
// ticks by hand.
TEST_F(Fenetres, PiloteDeMinuteries) {
  FenetreEnregistreuse f;
  const uintptr_t h = f.Poignee();
  EXPECT_FALSE(DeclencheMinuterie(h, 12));  // not running
  FixeMinuterie(h, 12, 60000);
  FixeMinuterie(h, 13, 60000);
  EXPECT_TRUE(DeclencheMinuterie(h, 12));
  // Still returns true, since the timer is running, but adds nothing: three calls leave two
  // messages waiting.
  EXPECT_TRUE(DeclencheMinuterie(h, 12));  // one tick at most is queued per timer
  EXPECT_TRUE(DeclencheMinuterie(h, 13));
  EXPECT_EQ(MessagesEnAttente(h), 2);
  EXPECT_EQ(DistribueMessages(), 2);
  EXPECT_EQ(f.Numeros(), (Numeros{WM_TIMER, WM_TIMER}));
  EXPECT_EQ(f.Recus()[0].message.wParam, 12u);
  EXPECT_EQ(f.Recus()[1].message.wParam, 13u);

  // A tick queued before the kill is not delivered after it.
  DeclencheMinuterie(h, 12);
  ArreteMinuterie(h, 12);
  EXPECT_EQ(DistribueMessages(), 0);

  // Setting again restarts with the new period.
  FixeMinuterie(h, 13, 250);
  // One entry, not two: the same number replaces the earlier timer of 60000 ms.
  EXPECT_EQ(MinuteriesDe(h), (std::map<uintptr_t, int>{{13, 250}}));
}

// Destroying a window stops its timers and also discards a tick already queued.
TEST_F(Fenetres, LesMinuteriesFinissentAvecLaFenetre) {
  std::vector<Message> vus;
  const uintptr_t h = CreeFenetre([&](const Message& m) {
    vus.push_back(m);
    return intptr_t(0);
  });
  FixeMinuterie(h, 1, 60000);
  DeclencheMinuterie(h, 1);
  DetruitFenetre(h);
  EXPECT_TRUE(MinuteriesDe(h).empty());
  EXPECT_EQ(DistribueMessages(), 0);
  EXPECT_TRUE(vus.empty());
}

// Capture and cursor are shared by all windows, and each setter returns the previous value.
TEST_F(Fenetres, CaptureCurseursEtTailleClient) {
  FenetreEnregistreuse a, b;
  EXPECT_EQ(CaptureSouris(a.Poignee()), 0u);
  // Taking the capture from another window returns that window's handle.
  EXPECT_EQ(CaptureSouris(b.Poignee()), a.Poignee());
  EXPECT_EQ(FenetreCapturee(), b.Poignee());
  LibereSouris();
  EXPECT_EQ(FenetreCapturee(), 0u);
  CaptureSouris(a.Poignee());
  DetruitFenetre(a.Poignee());  // a destroyed window lets the capture go
  EXPECT_EQ(FenetreCapturee(), 0u);

  const uintptr_t fleche = FixeCurseur(CurseurDe(Curseur::Sablier));
  EXPECT_EQ(fleche, CurseurDe(Curseur::Fleche));
  EXPECT_EQ(FixeCurseur(CurseurDe(Curseur::MainPincee)), CurseurDe(Curseur::Sablier));
  EXPECT_EQ(FixeCurseur(99), CurseurDe(Curseur::MainPincee));  // unknown: unchanged
  // Puts the arrow back, as the cursor outlasts this test and others may expect the default.
  FixeCurseur(fleche);

  FixePositionCurseur({40, 50});
  EXPECT_EQ(PositionCurseur(), (Point{40, 50}));

  FixeTailleClient(b.Poignee(), 491, 263);
  EXPECT_EQ(RectangleClient(b.Poignee()), (Rect{0, 0, 491, 263}));
  // A window without a widget has its client origin at the screen origin, so the point is
  // unchanged.
  EXPECT_EQ(ClientVersEcran(b.Poignee(), {3, 4}), (Point{3, 4}));
}

// Draws off screen, copies the image to a window, then checks resizing and contexts without a live
// window.
TEST_F(Fenetres, ContexteDeFenetreEtCopieDeLImageHorsEcran) {
  FenetreEnregistreuse f;
  const uintptr_t h = f.Poignee();
  FixeTailleClient(h, 40, 30);
  ContexteImage horsEcran(40, 30);
  horsEcran.Selectionne(ObjetStock(Stock::PlumeNulle));
  DetruitObjet(horsEcran.Selectionne(CreeBrossePleine(Rgb(0, 128, 0))));
  horsEcran.Rectangle(5, 5, 20, 20);
  horsEcran.RectangleArrondi(22, 2, 39, 28, 8, 8);
  {
    ContexteFenetre fenetre(h);
    fenetre.CopieImage(0, 0, 40, 30, horsEcran.Image(), 0, 0);  // one operation
    // Makes the window differ from the off-screen image in one pixel, repeated on the expected
    // copy below.
    fenetre.FixePixel(0, 0, Rgb(255, 0, 0));
  }
  // A copy: QImage detaches on setPixel, so the off-screen image stays as it was.
  QImage attendue = horsEcran.Image();
  attendue.setPixel(0, 0, qRgb(255, 0, 0));
  EXPECT_EQ(*SurfaceDe(h), attendue);
  // The right and bottom edges are excluded, so the shape spans x 22 to 38 and y 2 to 27. Its two
  // opposite corners must be white and a point inside the top edge green.
  EXPECT_EQ(attendue.pixel(22, 2), qRgb(255, 255, 255));  // a rounded corner
  EXPECT_EQ(attendue.pixel(38, 27), qRgb(255, 255, 255));
  EXPECT_EQ(attendue.pixel(30, 3), qRgb(0, 128, 0));

  // A resized window keeps what still fits.
  FixeTailleClient(h, 10, 50);
  EXPECT_EQ(SurfaceDe(h)->size(), QSize(10, 50));
  EXPECT_EQ(SurfaceDe(h)->pixel(6, 6), qRgb(0, 128, 0));
  EXPECT_EQ(SurfaceDe(h)->pixel(6, 40), qRgb(255, 255, 255));

  EXPECT_EQ(SurfaceDe(0), nullptr);
  ContexteFenetre nulle(0);
  nulle.LigneVers(100, 100);  // draws nowhere, harmlessly

  // A context that outlives its window.
  const uintptr_t breve = CreeFenetre([](const Message&) { return intptr_t(0); });
  FixeTailleClient(breve, 10, 10);
  // Opened while the window exists and used after its end: drawing must do no harm, and reading a
  // pixel gives black.
  ContexteFenetre survivant(breve);
  DetruitFenetre(breve);
  survivant.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(survivant.Pixel(0, 0), Rgb(0, 0, 0));
}

// With a bound widget the client size and the surface follow the widget, and the shared cursor is
// applied to it.
TEST_F(Fenetres, FenetreLieeAUnWidget) {
  QWidget widget;
  widget.resize(200, 120);
  const uintptr_t h = CreeFenetre([](const Message&) { return intptr_t(0); }, &widget);
  EXPECT_EQ(RectangleClient(h), (Rect{0, 0, 200, 120}));
  FixeTailleClient(h, 5, 5);  // follows its widget instead
  widget.resize(300, 100);
  EXPECT_EQ(RectangleClient(h), (Rect{0, 0, 300, 100}));
  EXPECT_EQ(SurfaceDe(h)->size(), QSize(300, 100));
  FixeCurseur(CurseurDe(Curseur::Main));
  EXPECT_EQ(widget.cursor().shape(), Qt::OpenHandCursor);
  // Restores the arrow for the tests that follow, which share the cursor.
  FixeCurseur(CurseurDe(Curseur::Fleche));
  DetruitFenetre(h);
}

TEST_F(Fenetres, DeplacementLuAussitot) {
  // A window without widget takes the size as its client size, no message.
  FenetreEnregistreuse seule;
  // A negative height is clamped: -5 gives a client height of 0.
  DeplaceFenetre(seule.Poignee(), 10, 10, 320, -5);
  EXPECT_EQ(RectangleClient(seule.Poignee()), (Rect{0, 0, 320, 0}));
  EXPECT_TRUE(seule.Recus().empty());

  // A bound widget, shown or not, in its parent.
  QWidget parent;
  parent.resize(600, 400);
  QWidget enfant(&parent);
  const uintptr_t h = CreeFenetre([](const Message&) { return intptr_t(0); }, &enfant);
  // The new size must be readable right after the call, before any event is processed and while
  // the parent is still hidden.
  DeplaceFenetre(h, 0, 0, 250, 130);
  EXPECT_EQ(RectangleClient(h), (Rect{0, 0, 250, 130}));
  EXPECT_EQ(enfant.pos(), QPoint(0, 0));
  parent.show();
  DeplaceFenetre(h, 4, 5, 180, 90);
  EXPECT_EQ(RectangleClient(h), (Rect{0, 0, 180, 90}));
  // The position shows only in the widget's geometry within its parent; the client rectangle
  // starts at 0, 0 whatever the position.
  EXPECT_EQ(enfant.geometry(), QRect(4, 5, 180, 90));
  DeplaceFenetre(0, 0, 0, 1, 1);  // nothing
  DetruitFenetre(h);
}

TEST_F(Fenetres, RepeintMaintenant) {
  // Without widget: WM_PAINT at once, and Invalide from inside it does not
  // ask for another.
  FenetreEnregistreuse seule;
  RepeintMaintenant(seule.Poignee());
  EXPECT_EQ(seule.Numeros(), (Numeros{WM_PAINT}));

  // A shown widget bound through the event translation is painted before
  // the call returns; a hidden one is not.
  struct Widget : QWidget {
    uintptr_t h = 0;
    // While h is 0, events go straight to QWidget.
    bool event(QEvent* e) override { return (h && TraduitEvenement(h, this, e)) || QWidget::event(e); }
  } widget;
  int peintures = 0;
  widget.h = CreeFenetre([&](const Message& m) {
    peintures += m.numero == WM_PAINT;
    // Asking for a repaint during the paint must be ignored, or the handler would call itself
    // without end.
    if (m.numero == WM_PAINT) RepeintMaintenant(m.fenetre);  // no recursion
    return intptr_t(0);
  }, &widget);
  widget.resize(50, 40);
  RepeintMaintenant(widget.h);
  EXPECT_EQ(peintures, 0);
  widget.show();
  // Lets the paints caused by showing the widget run first, so that the count can restart from
  // zero.
  DistribueEvenementsEtMessages();
  peintures = 0;
  RepeintMaintenant(widget.h);
  // Read without returning to the event loop, so the paint must have happened inside the call.
  EXPECT_EQ(peintures, 1);
  DetruitFenetre(widget.h);
}

TEST_F(Fenetres, DistribuerCompteLesLivraisonsDesDeuxVoies) {
  FenetreEnregistreuse f;
  int repostes = 0;
  const uintptr_t relais = CreeFenetre([&](const Message& m) {
    // Re-posts only the first time: the counter is 0 then and 1 at the second delivery, which ends
    // the chain.
    if (m.numero == WM_USER && repostes++ == 0) PosteMessage(m.fenetre, WM_USER);
    return intptr_t(0);
  });
  PosteMessage(f.Poignee(), WM_USER + 1);
  PosteMessage(f.Poignee(), WM_USER + 2);
  PosteMessage(relais, WM_USER);
  // The Qt loop may deliver them (each post queues one delivery), the rest
  // is delivered after it: three in all, the re-posted one waits.
  EXPECT_EQ(DistribueEvenementsEtMessages(), 3);
  EXPECT_EQ(f.Numeros(), (Numeros{WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(MessagesEnAttente(relais), 1);
  // The re-posted message goes out on this second call, and the third finds nothing.
  EXPECT_EQ(DistribueEvenementsEtMessages(), 1);
  EXPECT_EQ(DistribueEvenementsEtMessages(), 0);
  DetruitFenetre(relais);
}

