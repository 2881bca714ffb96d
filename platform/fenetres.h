// Windows and messages: the registry of window handles, sending and posting
// messages, the per-window queues, timers, cursors, mouse capture and client
// sizes, as the engine and the program use them.
//
// A window handle is an opaque non-zero number from the registry. Every call
// on 0 or on a handle no longer registered does nothing (and returns 0, false
// or an empty value).
//
// A message is (number, wParam, lParam) with a pointer-wide lParam. Send calls
// the window's handler at once and returns its result. Post appends to the
// window's queue; queued messages are delivered one at a time, in the order
// they were posted, from the Qt event loop (or at once by DistribueMessages).
// RetireMessages drops queued messages of a window before they are delivered;
// paint requests (WM_PAINT) are never dropped.
//
// Timers are set and killed by (window, id) with a period in milliseconds.
// Each expiry posts WM_TIMER (wParam = id, lParam = 0) unless a tick of the
// same timer is still queued; setting a running timer again restarts it with
// the new period. Killing a timer also drops its tick still queued. A
// window's timers end with the window.
//
// A window may be bound to a QWidget (the program's windows): its client size
// then follows the widget, Invalide repaints it, the cursor is shown on it and
// the mouse capture grabs it. Windows without widget (the engine's windows of
// tests, figures without window) keep a client size set by FixeTailleClient.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/contexte.h"

class QWidget;

namespace kvp {

// Message numbers, with the values of the system the engine was written for.
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_COMMAND = 0x0111;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_TIMER = 0x0113;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
// Activation of a child of the multiple-document client: wParam non-zero
// when the window is activated, 0 when it is deactivated.
inline constexpr uint32_t WM_MDIACTIVATE = 0x0222;
inline constexpr uint32_t WM_USER = 0x0400;

// System commands (wParam of WM_SYSCOMMAND).
inline constexpr uintptr_t SC_CLOSE = 0xF060;
inline constexpr uintptr_t SC_NEXTWINDOW = 0xF040;

// Virtual key codes of the keys the layer can report as held.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;

struct Message {
  uintptr_t fenetre = 0;
  uint32_t numero = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// The handler of a window: called for every message sent or delivered to it;
// its result is what EnvoieMessage returns.
using Gestionnaire = std::function<intptr_t(const Message&)>;

// A new window; `widget` may be nullptr (see above). The handler may send,
// post, or destroy windows, its own included.
uintptr_t CreeFenetre(Gestionnaire gestionnaire, QWidget* widget = nullptr);
// Unregisters the window, kills its timers and drops its queued messages.
// The widget, if any, is not destroyed.
void DetruitFenetre(uintptr_t fenetre);
bool EstFenetre(uintptr_t fenetre);
// Replaces the handler (the program hands a window over to a new object).
void FixeGestionnaire(uintptr_t fenetre, Gestionnaire gestionnaire);

intptr_t EnvoieMessage(uintptr_t fenetre, uint32_t numero, uintptr_t wParam = 0, intptr_t lParam = 0);
bool PosteMessage(uintptr_t fenetre, uint32_t numero, uintptr_t wParam = 0, intptr_t lParam = 0);
// Drops the queued messages of the window whose number lies in
// premier..dernier (both 0: every number), WM_PAINT excepted. Returns how
// many were dropped.
int RetireMessages(uintptr_t fenetre, uint32_t premier = 0, uint32_t dernier = 0);
// Number of messages queued for the window (all windows for 0).
int MessagesEnAttente(uintptr_t fenetre = 0);
// Delivers, at once and in order, the messages queued at the time of the
// call (those that their handlers post wait for the next call or the event
// loop). Returns how many were delivered.
int DistribueMessages();
// Processes the pending Qt events, then delivers the messages that were
// queued at the time of the call and are still queued. Returns how many
// messages were delivered during the call, by either road.
int DistribueEvenementsEtMessages();

// Timers.
bool FixeMinuterie(uintptr_t fenetre, uintptr_t id, int periodeMs);
bool ArreteMinuterie(uintptr_t fenetre, uintptr_t id);
// The running timers of the window: id -> period in ms.
std::map<uintptr_t, int> MinuteriesDe(uintptr_t fenetre);
// Test driver: posts the tick of a running timer now, as if it expired.
// False when the timer does not run.
bool DeclencheMinuterie(uintptr_t fenetre, uintptr_t id);

// Cursors. A cursor handle is one of the values below; SetCursor-like
// FixeCurseur shows it (on the window that has the mouse captured, else on
// every bound widget) and returns the previous one.
enum class Curseur : uintptr_t {
  Fleche = 1,
  Sablier = 2,
  NordSud = 3,    // vertical sizing
  EstOuest = 4,   // horizontal sizing
  Main = 5,       // open hand: the engine's "main"
  MainPincee = 6, // closed hand: the engine's "mainPincee"
};
uintptr_t CurseurDe(Curseur c);
uintptr_t FixeCurseur(uintptr_t curseur);  // 0 hides nothing: kept as is
uintptr_t CurseurCourant();

// Screen position of the mouse, and conversions between client and screen
// coordinates of a window (a window without widget has its client origin at
// the screen origin).
Point PositionCurseur();
void FixePositionCurseur(Point ecran);
Point ClientVersEcran(uintptr_t fenetre, Point client);
Point EcranVersClient(uintptr_t fenetre, Point ecran);

// Mouse capture: the window that gets every mouse message while the button
// is held. Returns the window that had it before (0 = none).
uintptr_t CaptureSouris(uintptr_t fenetre);
void LibereSouris();
uintptr_t FenetreCapturee();

// Whether a key is held now (VK_SHIFT, VK_CONTROL).
bool ToucheEnfoncee(int codeVirtuel);

// Client area: (0, 0, width, height).
Rect RectangleClient(uintptr_t fenetre);
// For windows without widget; a bound window follows its widget.
void FixeTailleClient(uintptr_t fenetre, int largeur, int hauteur);
// MoveWindow without repaint: a bound widget gets this geometry in its
// parent (on the screen for a top-level widget), which Qt reports as a
// resize (WM_SIZE) when the widget is shown; another window takes the size
// as its client size. Either is read back at once by RectangleClient.
void DeplaceFenetre(uintptr_t fenetre, int x, int y, int largeur, int hauteur);
// Invalidates the window and repaints it now: a shown bound widget is
// repainted before the call returns (its WM_PAINT included); another window
// is sent WM_PAINT at once. A hidden widget is not painted.
void RepeintMaintenant(uintptr_t fenetre);
// Asks a bound widget to repaint; nothing for other windows, nor while the
// window handles its WM_PAINT (drawing it paints is shown right after).
void Invalide(uintptr_t fenetre);
// A window whose surface always holds what it shows (a figure window, whose
// every drawing goes onto it): once a context has drawn on it, the widget
// shows the surface again without WM_PAINT. WM_PAINT still comes at the
// widget's first paint, after it is shown or resized, and after Invalide or
// RepeintMaintenant.
void GardeSurface(uintptr_t fenetre, bool garde);
// For the widget's paint: true when the surface may be shown as it is (the
// state is then used up).
bool SurfaceAJour(uintptr_t fenetre);
// The surface no longer holds what the window shows (shown, resized).
void OublieSurface(uintptr_t fenetre);
void PeintureEnCours(uintptr_t fenetre, bool enCours);

// The surface of a window: an image of its client size, white when created or
// resized (what it held is kept where it still fits). Whatever is drawn on
// the window goes there, and a bound widget shows it in its paint event
// (QPainter(widget).drawImage(0, 0, *SurfaceDe(h))). nullptr for an unknown
// window.
QImage* SurfaceDe(uintptr_t fenetre);

// The device context of a window, on its surface: what the engine gets to
// paint a window, during a paint or between two (a drag). Its destruction
// asks the bound widget to repaint (to show the surface only, for a window
// that keeps its surface). On an unknown window it draws nowhere.
// The surface is shared with the window, so a context outliving its window
// still draws safely (on a surface nobody shows any more).
struct PartSurface {
  std::shared_ptr<QImage> surface;
};

class ContexteFenetre final : private PartSurface, public ContexteImage {
 public:
  explicit ContexteFenetre(uintptr_t fenetre);
  ~ContexteFenetre() override;
  ContexteFenetre(const ContexteFenetre&) = delete;
  ContexteFenetre& operator=(const ContexteFenetre&) = delete;

 private:
  uintptr_t fenetre_;
};

// A window that records everything it is told, for tests: every message sent
// to it or delivered from its queue, in order, and every timer set or killed.
class FenetreEnregistreuse {
 public:
  struct Recu {
    Message message;
    bool poste = false;  // delivered from the queue (else sent)
  };
  struct AppelMinuterie {
    uintptr_t id = 0;
    int periode = 0;  // 0 for a kill
  };

  FenetreEnregistreuse();
  // A recording window bound to a widget, whose messages, once recorded, go
  // on to `suite` (its result is then the message's result).
  FenetreEnregistreuse(QWidget* widget, Gestionnaire suite);
  ~FenetreEnregistreuse();
  FenetreEnregistreuse(const FenetreEnregistreuse&) = delete;
  FenetreEnregistreuse& operator=(const FenetreEnregistreuse&) = delete;

  uintptr_t Poignee() const { return poignee_; }
  const std::vector<Recu>& Recus() const { return recus_; }
  const std::vector<AppelMinuterie>& AppelsMinuterie() const { return minuteries_; }
  // Numbers of the messages received, in order.
  std::vector<uint32_t> Numeros() const;
  void Efface();
  // The result every message gets.
  void FixeReponse(intptr_t reponse) { reponse_ = reponse; }

 private:
  friend struct RegistreFenetres;
  uintptr_t poignee_ = 0;
  intptr_t reponse_ = 0;
  std::vector<Recu> recus_;
  std::vector<AppelMinuterie> minuteries_;
};

}  // namespace kvp
