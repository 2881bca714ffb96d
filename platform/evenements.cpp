#include "evenements.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include "cp1252.h"
#include "fenetres.h"

namespace kvp {

namespace {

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
  EnvoieMessage(fenetre, numero, Etats(e->buttons(), e->modifiers()), Paire(p.x(), p.y()));
  return true;
}

bool Clavier(uintptr_t fenetre, QKeyEvent* e) {
  const int vk = CodeVirtuel(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (e->type() == QEvent::KeyRelease) {
    EnvoieMessage(fenetre, WM_KEYUP, uintptr_t(vk), 0);
    return true;
  }
  EnvoieMessage(fenetre, WM_KEYDOWN, uintptr_t(vk), 0);
  int caractere = -1;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: caractere = 13; break;
    case Qt::Key_Escape: caractere = 27; break;
    case Qt::Key_Backspace: caractere = 8; break;
    case Qt::Key_Tab: caractere = 9; break;
    default: {
      const QString t = e->text();
      uint8_t octet;
      if (!t.isEmpty() && UnicodeVersCp1252(t.toUcs4().value(0), octet)) caractere = octet;
    }
  }
  if (caractere >= 0) EnvoieMessage(fenetre, WM_CHAR, uintptr_t(caractere), 0);
  return true;
}

}  // namespace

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
    case QEvent::Resize: {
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
      PeintureEnCours(fenetre, true);
      EnvoieMessage(fenetre, WM_PAINT, 0, 0);
      PeintureEnCours(fenetre, false);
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
