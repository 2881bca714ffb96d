/*
 * Translates Qt events of a widget into messages whose handler has finished by the time the call
 * returns. TraduitEvenement sorts the events: keys go to Clavier, which takes the key code from
 * CodeVirtuel and the character from Caractere, and mouse events go to Souris. A paint event sends
 * WM_PAINT only when the surface is not already current, then copies the surface to the widget.
 * The one state kept from event to event is dernierAppui, shared by all windows, which decides
 * whether an auto-repeated press is dropped.
 */
#include "platform/evenements.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <chrono>

#include "platform/cp1252.h"
#include "platform/fenetres.h"

namespace kvp {

namespace {

// Each value is cut to 16 bits before the shift, so a negative low word cannot spill into the high
// one: (-1, 2) gives 0x0002FFFF. The receiver must sign-extend each word to get -1 back.
intptr_t Paire(int bas, int haut) { return intptr_t((uint32_t(uint16_t(bas)) | (uint32_t(uint16_t(haut)) << 16))); }

uintptr_t Etats(Qt::MouseButtons boutons, Qt::KeyboardModifiers touches) {
  uintptr_t r = 0;
  if (boutons & Qt::LeftButton) r |= MK_LBUTTON;
  if (boutons & Qt::RightButton) r |= MK_RBUTTON;
  if (touches & Qt::ShiftModifier) r |= MK_SHIFT;
  if (touches & Qt::ControlModifier) r |= MK_CONTROL;
  return r;
}

bool Souris(uintptr_t fenetre, QMouseEvent* e) {
  uint32_t numero = 0;
  // The button that caused the event, which is none for a move; hence it is tested only for
  // presses and releases.
  const bool droit = e->button() == Qt::RightButton;
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (e->button() != Qt::LeftButton && !droit) return false;
      numero = droit ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
      break;
    case QEvent::MouseButtonRelease:
      if (e->button() != Qt::LeftButton && !droit) return false;
      numero = droit ? WM_RBUTTONUP : WM_LBUTTONUP;
      break;
    case QEvent::MouseMove: numero = WM_MOUSEMOVE; break;
    default: return false;
  }
  const QPoint p = e->position().toPoint();
  // The flags tell what is held after the event: Qt has already taken a released button out of
  // buttons(), so WM_LBUTTONUP comes without MK_LBUTTON.
  EnvoieMessage(fenetre, numero, Etats(e->buttons(), e->modifiers()), Paire(p.x(), p.y()));
  return true;
}

// The character of a key press: Ctrl with a letter gives its control
// character (1..26) and Ctrl+Return a line feed, from the key and the
// modifiers (the event's text varies with the system); other keys give their
// Windows-1252 byte. -1: none.
int Caractere(const QKeyEvent* e) {
  const Qt::KeyboardModifiers m = e->modifiers();
  // Ctrl together with Alt is not taken as Ctrl, because some systems report AltGr that way and
  // its characters must come from the event's text.
  const bool controle = m.testFlag(Qt::ControlModifier) && !m.testFlag(Qt::AltModifier);
  const int cle = e->key();
  if (controle && cle >= Qt::Key_A && cle <= Qt::Key_Z) return 1 + (cle - Qt::Key_A);
  switch (cle) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return controle ? 10 : 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: {
      const QString t = e->text();
      uint8_t octet;
      // Only the first code point of the text counts; UCS-4 keeps a surrogate pair whole. The euro
      // sign, U+20AC, gives 0x80.
      if (!t.isEmpty() && UnicodeVersCp1252(t.toUcs4().value(0), octet)) return octet;
      return -1;
    }
  }
}

// The last key press handled: Qt input is sent, never queued, so the
// auto-repeated presses that arrived while a press was handled cannot be
// dropped from a queue as the engine would; they are dropped here instead.
struct DernierAppui {
  uintptr_t fenetre = 0;
  int cle = 0;
  quint64 debut = 0;  // event timestamps, ms
  quint64 fin = 0;
  // False until a first press has been handled, so that the initial zeros match no event.
  bool valide = false;
};
DernierAppui dernierAppui;

bool Clavier(uintptr_t fenetre, QKeyEvent* e) {
  const int vk = CodeVirtuel(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (e->type() == QEvent::KeyRelease) {
    EnvoieMessage(fenetre, WM_KEYUP, uintptr_t(vk), 0);
    return true;
  }
  const DernierAppui& d = dernierAppui;
  const quint64 t = e->timestamp();
  // Both ends count. A press stamped 1000 whose messages took 250 ms covers 1000 to 1250: a repeat
  // stamped 1100 is dropped, one stamped 1300 is handled. A dropped repeat leaves the record as it
  // is, so the interval does not grow.
  if (e->isAutoRepeat() && d.valide && d.fenetre == fenetre && d.cle == e->key() && t >= d.debut && t <= d.fin)
    return true;
  const auto debut = std::chrono::steady_clock::now();
  EnvoieMessage(fenetre, WM_KEYDOWN, uintptr_t(vk), 0);
  // The character follows its key-down. If the first message destroyed the window, this one finds
  // no handler and does nothing.
  if (const int c = Caractere(e); c >= 0) EnvoieMessage(fenetre, WM_CHAR, uintptr_t(c), 0);
  // Only a duration is taken from this clock, since event timestamps may have another origin. It
  // is rounded up, so 0.2 ms counts as 1.
  const auto duree = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut);
  dernierAppui = {fenetre, e->key(), t, t + quint64(duree.count()), true};
  return true;
}

}  // namespace

// The keypad flag changes only the four operators; keypad digits share the codes of the digit row.
// F5 gives 0x70 + 4 = 0x74.
int CodeVirtuel(int cle, bool pave) {
  if (cle >= Qt::Key_A && cle <= Qt::Key_Z) return 'A' + (cle - Qt::Key_A);
  if (pave) {
    switch (cle) {
      case Qt::Key_Plus: return VK_ADD;
      case Qt::Key_Minus: return VK_SUBTRACT;
      case Qt::Key_Asterisk: return VK_MULTIPLY;
      case Qt::Key_Slash: return VK_DIVIDE;
      default: break;
    }
  }
  if (cle >= Qt::Key_0 && cle <= Qt::Key_9) return '0' + (cle - Qt::Key_0);
  if (cle >= Qt::Key_F1 && cle <= Qt::Key_F12) return VK_F1 + (cle - Qt::Key_F1);
  switch (cle) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

bool TraduitEvenement(uintptr_t fenetre, QWidget* widget, QEvent* e) {
  if (!EstFenetre(fenetre) || !e) return false;
  switch (e->type()) {
    case QEvent::Show:
      // The next paint must send WM_PAINT again; false leaves the event to the widget's own
      // handling.
      OublieSurface(fenetre);
      return false;
    case QEvent::Resize: {
      // Done before WM_SIZE is sent: drawing made by that handler on a kept surface can mark it
      // current again, and clearing afterwards would lose the mark.
      OublieSurface(fenetre);
      const QSize t = static_cast<QResizeEvent*>(e)->size();
      EnvoieMessage(fenetre, WM_SIZE, 0, Paire(t.width(), t.height()));
      return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return Clavier(fenetre, static_cast<QKeyEvent*>(e));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return Souris(fenetre, static_cast<QMouseEvent*>(e));
    case QEvent::Paint: {
      if (!SurfaceAJour(fenetre)) {
        // While this is set, contexts closed by the handler ask for no further update, which would
        // otherwise bring paint after paint.
        PeintureEnCours(fenetre, true);
        EnvoieMessage(fenetre, WM_PAINT, 0, 0);
        PeintureEnCours(fenetre, false);
      }
      // The handler may have destroyed its window, and SurfaceDe would then return null.
      if (widget && EstFenetre(fenetre)) {
        QPainter p(widget);
        p.drawImage(0, 0, *SurfaceDe(fenetre));
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace kvp
