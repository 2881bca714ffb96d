// Qt input turned into window messages.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QWidget>

#include "platform/application.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"

using namespace kvp;

namespace {

// One expected message, compared on its number and both parameters; the window handle is not part
// of the comparison.
struct Attendu {
  uint32_t numero;
  uintptr_t wParam;
  intptr_t lParam;
};

// The count is compared first. ASSERT_EQ leaves this helper on a mismatch, so the loop never
// indexes past what was received, but the calling test carries on.
void Verifie(const FenetreEnregistreuse& f, std::initializer_list<Attendu> attendus) {
  ASSERT_EQ(f.Recus().size(), attendus.size());
  size_t i = 0;
  for (const Attendu& a : attendus) {
    // The index moves on before the checks, so failures print a position counted from 1.
    const Message& m = f.Recus()[i++].message;
    EXPECT_EQ(m.numero, a.numero) << i;
    EXPECT_EQ(m.wParam, a.wParam) << i;
    EXPECT_EQ(m.lParam, a.lParam) << i;
  }
}

}  // namespace

// Each key is pressed and released on its own window. The expected order is WM_KEYDOWN, then
// WM_CHAR if the key gives a character, then WM_KEYUP, with a zero lParam throughout.
TEST(Evenements, ClavierEnToucheVirtuellesEtCaracteres) {
  AssureApplication();
  struct Cas {
    Qt::Key cle;
    Qt::KeyboardModifiers touches;
    QString texte;
    // Zero when no virtual key is expected. The character does not depend on it: é still gives a
    // WM_CHAR, with its Windows-1252 byte 0xE9.
    uintptr_t vk;
    int caractere;  // -1: no WM_CHAR
  } cas[] = {
      {Qt::Key_Left, Qt::NoModifier, "", VK_LEFT, -1},
      {Qt::Key_Down, Qt::NoModifier, "", VK_DOWN, -1},
      {Qt::Key_A, Qt::NoModifier, "a", 'A', 'a'},
      {Qt::Key_7, Qt::NoModifier, "7", '7', '7'},
      {Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00E9"), 0, 0xE9},
      {Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, 13},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, 27},
      {Qt::Key_Plus, Qt::KeypadModifier, "+", VK_ADD, '+'},
      {Qt::Key_F1, Qt::NoModifier, "", VK_F1, -1},
      {Qt::Key_F12, Qt::NoModifier, "", VK_F12, -1},
      {Qt::Key_Shift, Qt::ShiftModifier, "", VK_SHIFT, -1},
      {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u4E2D"), 0, -1},  // no Windows-1252 byte
  };
  for (const Cas& k : cas) {
    // A new recorder per case, so the expected list starts at the first message.
    FenetreEnregistreuse f;
    QKeyEvent appui(QEvent::KeyPress, k.cle, k.touches, k.texte);
    QKeyEvent relache(QEvent::KeyRelease, k.cle, k.touches, k.texte);
    EXPECT_TRUE(TraduitEvenement(f.Poignee(), nullptr, &appui));
    EXPECT_TRUE(TraduitEvenement(f.Poignee(), nullptr, &relache));
    // The sign is tested before the cast below, since -1 as a uintptr_t would become a huge
    // character code.
    if (k.caractere < 0)
      Verifie(f, {{WM_KEYDOWN, k.vk, 0}, {WM_KEYUP, k.vk, 0}});
    else
      Verifie(f, {{WM_KEYDOWN, k.vk, 0}, {WM_CHAR, uintptr_t(k.caractere), 0}, {WM_KEYUP, k.vk, 0}});
  }
}

// Mouse positions and sizes are packed into lParam, x or width in the low 16 bits and y or height
// in the high 16. wParam carries the buttons still held and the modifiers.
TEST(Evenements, SourisEtTaille) {
  AssureApplication();
  FenetreEnregistreuse f;
  const uintptr_t h = f.Poignee();
  // Only the new size is passed on; the old 10 by 10 appears nowhere in the expected message.
  QResizeEvent taille(QSize(491, 263), QSize(10, 10));
  QMouseEvent appui(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::LeftButton, Qt::LeftButton,
                    Qt::ShiftModifier);
  // A move has no button of its own, so MK_LBUTTON must come from the set of held buttons, the
  // second button argument.
  QMouseEvent deplace(QEvent::MouseMove, QPointF(-3, 5), QPointF(-3, 5), Qt::NoButton, Qt::LeftButton,
                      Qt::ControlModifier);
  // The left button is the one that changed but is no longer held, hence a wParam of 0.
  QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(7, 8), QPointF(7, 8), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // A double click is expected as a plain WM_RBUTTONDOWN, not as a message of its own.
  QMouseEvent droit(QEvent::MouseButtonDblClick, QPointF(1, 2), QPointF(1, 2), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QMouseEvent milieu(QEvent::MouseButtonPress, QPointF(1, 2), QPointF(1, 2), Qt::MiddleButton, Qt::MiddleButton,
                     Qt::NoModifier);
  // The order of this list is the order Verifie expects below.
  for (QEvent* e : std::initializer_list<QEvent*>{&taille, &appui, &deplace, &relache, &droit})
    EXPECT_TRUE(TraduitEvenement(h, nullptr, e));
  // False means not translated, which lets a widget fall back on its own handling. Neither the
  // middle button nor the zero handle may add a message to the five expected.
  EXPECT_FALSE(TraduitEvenement(h, nullptr, &milieu));
  EXPECT_FALSE(TraduitEvenement(0, nullptr, &appui));
  // Negative coordinates keep their low 16 bits: x = -3 becomes 0xFFFD and does not spill into y.
  Verifie(f, {{WM_SIZE, 0, 491 | (263 << 16)},
              {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 10 | (20 << 16)},
              {WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 0xFFFD | (5 << 16)},  // left of the window
              {WM_LBUTTONUP, 0, 7 | (8 << 16)},
              {WM_RBUTTONDOWN, MK_RBUTTON, 1 | (2 << 16)}});
}

namespace {

// A widget as the program's windows are: every event goes to its window.
class Vue : public QWidget {
 public:
  // Zero until the test creates the window; until then the translation refuses events and QWidget
  // handles them.
  uintptr_t fenetre = 0;

 protected:
  // QWidget sees an event only when the translation returns false.
  bool event(QEvent* e) override { return TraduitEvenement(fenetre, this, e) || QWidget::event(e); }
};

}  // namespace

// The handler draws on the window's surface, and the grabbed widget must show that surface after
// exactly one WM_PAINT.
TEST(Evenements, LaPeintureMontreLaSurface) {
  AssureApplication();
  Vue vue;
  vue.resize(30, 20);
  int peintures = 0;
  // The handler captures locals by reference, so the window is destroyed before they go out of
  // scope.
  vue.fenetre = CreeFenetre(
      [&](const Message& m) {
        if (m.numero == WM_PAINT) {
          ++peintures;
          ContexteFenetre c(m.fenetre);
          c.Selectionne(ObjetStock(Stock::PlumeNulle));
          // Selectionne returns the object it replaces, and that is the one destroyed; the blue
          // brush stays selected for the rectangle.
          DetruitObjet(c.Selectionne(CreeBrossePleine(Rgb(0, 0, 255))));
          // Covers x from 0 to about 10: the pixel at x = 5 is blue and the one at x = 20 keeps
          // the white background.
          c.Rectangle(0, 0, 11, 21);
        }
        return intptr_t(0);
      },
      &vue);
  // RGB32 pixels read back with full alpha, as qRgb builds them, so the values compare directly.
  const QImage image = vue.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(peintures, 1);
  EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(20, 5), qRgb(255, 255, 255));
  DetruitFenetre(vue.fenetre);
}

// A window that keeps its surface shows what a context drew on it without
// painting again; it still gets WM_PAINT when resized or invalidated.
TEST(Evenements, UneSurfaceGardeeSeMontreSansRepeindre) {
  AssureApplication();
  Vue vue;
  vue.resize(30, 20);
  int peintures = 0;
  vue.fenetre = CreeFenetre(
      [&](const Message& m) {
        peintures += m.numero == WM_PAINT;
        return intptr_t(0);
      },
      &vue);
  // Set before the widget is shown, so the first exposure already runs in this mode.
  GardeSurface(vue.fenetre, true);
  vue.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&vue));
  EXPECT_EQ(peintures, 1);
  // Draws outside any WM_PAINT. The rectangle is one larger than the 30 by 20 widget each way, so
  // it covers it whole.
  const auto dessine = [&](Couleur couleur) {
    ContexteFenetre c(vue.fenetre);
    c.Selectionne(ObjetStock(Stock::PlumeNulle));
    DetruitObjet(c.Selectionne(CreeBrossePleine(couleur)));
    c.Rectangle(0, 0, 31, 21);
  };
  dessine(Rgb(0, 0, 255));
  // Runs any pending paint event; the count must stay at 1.
  QCoreApplication::processEvents();
  EXPECT_EQ(peintures, 1);
  EXPECT_EQ(vue.grab().toImage().pixel(5, 5), qRgb(0, 0, 255));
  // The count is taken again because the grab may itself have sent a WM_PAINT; the checks below
  // are relative to it.
  const int apresGrab = peintures;
  Invalide(vue.fenetre);
  QCoreApplication::processEvents();
  EXPECT_EQ(peintures, apresGrab + 1);
  dessine(Rgb(255, 0, 0));
  // Counts one WM_PAINT more than the invalidation did, hence + 2; the red drawing just before it
  // adds none.
  vue.resize(40, 20);
  QCoreApplication::processEvents();
  EXPECT_EQ(peintures, apresGrab + 2);
  DetruitFenetre(vue.fenetre);
}

TEST(Evenements, CaracteresDeControle) {
  AssureApplication();
  // From the key and the modifiers, whatever text the system put in the
  // event (often none with Ctrl held).
  struct Cas {
    Qt::Key cle;
    Qt::KeyboardModifiers touches;
    QString texte;
    // With Ctrl, a letter gives its place in the alphabet, with or without Shift: A is 1, Z is 26.
    // Return gives 10 instead of 13. With Ctrl and Alt together the text counts again: the euro
    // sign is byte 0x80 in Windows-1252.
    int caractere;  // -1: no WM_CHAR
  } cas[] = {
      {Qt::Key_A, Qt::ControlModifier, "", 1},
      {Qt::Key_C, Qt::ControlModifier, "\x03", 3},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Z", 26},
      {Qt::Key_Return, Qt::ControlModifier, "\r", 10},
      {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "", 10},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},
      {Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("\u20AC"), 0x80},  // not a control key
      {Qt::Key_5, Qt::ControlModifier, "", -1},
  };
  for (const Cas& k : cas) {
    FenetreEnregistreuse f;
    QKeyEvent appui(QEvent::KeyPress, k.cle, k.touches, k.texte);
    EXPECT_TRUE(TraduitEvenement(f.Poignee(), nullptr, &appui));
    const auto& r = f.Recus();
    // Only the press is sent, so one message, or two with WM_CHAR. The assertion also guards the
    // access to r[1].
    ASSERT_EQ(r.size(), k.caractere < 0 ? 1u : 2u) << k.cle;
    if (k.caractere >= 0) {
      EXPECT_EQ(r[1].message.numero, WM_CHAR);
      EXPECT_EQ(r[1].message.wParam, uintptr_t(k.caractere)) << k.cle;
    }
  }
}

// A repeat is dropped when it has the same key as the last handled press and a timestamp within
// the time that press took. After the press at 1000, handled for 30 ms, the repeats at 1010 and
// 1029 fall inside.
TEST(Evenements, RepetitionsPendantLeTraitementAbandonnees) {
  AssureApplication();
  // The handler takes 30 ms over each key press.
  std::vector<uint32_t> recus;
  const uintptr_t h = CreeFenetre([&](const Message& m) {
    recus.push_back(m.numero);
    if (m.numero == WM_KEYDOWN) {
      QElapsedTimer t;
      t.start();
      // A busy wait: the handler must really take the time, since the handling is measured while
      // the event timestamps are made up.
      while (t.elapsed() < 30) {
      }
    }
    return intptr_t(0);
  });
  // Sends one press and returns a copy of just the messages it caused.
  const auto appui = [&](Qt::Key cle, bool repetition, quint64 horodatage) {
    QKeyEvent e(QEvent::KeyPress, cle, Qt::NoModifier, "a", repetition);
    e.setTimestamp(horodatage);
    recus.clear();
    // A dropped repeat still returns true: it is consumed and must not reach the widget's own
    // handling.
    EXPECT_TRUE(TraduitEvenement(h, nullptr, &e));
    return recus;
  };
  const std::vector<uint32_t> traite{WM_KEYDOWN, WM_CHAR}, abandonne{};
  EXPECT_EQ(appui(Qt::Key_A, false, 1000), traite);
  EXPECT_EQ(appui(Qt::Key_A, true, 1010), abandonne);  // came while the press was handled
  EXPECT_EQ(appui(Qt::Key_A, true, 1029), abandonne);
  EXPECT_EQ(appui(Qt::Key_B, true, 1015), traite);     // another key
  EXPECT_EQ(appui(Qt::Key_B, false, 1040), traite);    // not a repeat
  EXPECT_EQ(appui(Qt::Key_B, true, 1200), traite);     // came after the handling
  EXPECT_EQ(appui(Qt::Key_B, true, 1199), traite);     // before it: not within
  // The release is always passed on.
  QKeyEvent relache(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, "b", true);
  relache.setTimestamp(1205);
  recus.clear();
  TraduitEvenement(h, nullptr, &relache);
  EXPECT_EQ(recus, std::vector<uint32_t>{WM_KEYUP});
  DetruitFenetre(h);
}

// The engine samples Shift and Ctrl while it handles an input message; QTest's
// events set the held keys as real input does.
TEST(Evenements, TouchesTenuesPendantLeMessage) {
  AssureApplication();
  Vue vue;
  vue.resize(40, 40);
  std::vector<std::pair<bool, bool>> tenues;  // (Shift, Ctrl) at each button-down
  vue.fenetre = CreeFenetre(
      [&](const Message& m) {
        // Key presses are sampled too, and inside the handler, since the state may differ once the
        // message is over.
        if (m.numero == WM_LBUTTONDOWN || m.numero == WM_KEYDOWN)
          tenues.emplace_back(ToucheEnfoncee(VK_SHIFT), ToucheEnfoncee(VK_CONTROL));
        return intptr_t(0);
      },
      &vue);
  vue.show();
  QTest::mouseClick(&vue, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
  QTest::mouseClick(&vue, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
  QTest::mouseClick(&vue, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // Shift's own press comes before the key state shows it (the engine sets
  // its state from that press), the arrow's with Shift held.
  QTest::keyClick(&vue, Qt::Key_Left, Qt::ShiftModifier);
  // Three clicks, then two key presses from keyClick: Shift itself, not yet shown as held, and the
  // arrow with Shift held.
  EXPECT_EQ(tenues, (std::vector<std::pair<bool, bool>>{
                        {false, true}, {true, false}, {false, false}, {false, false}, {true, false}}));
  DetruitFenetre(vue.fenetre);
}
