/*
 * Delivers messages to windows known by a handle and keeps each one's handler, timers, optional
 * widget and drawing surface. A sent message calls the handler at once; a posted one joins a
 * single queue, emptied in posting order by Qt's event loop or by the Distribue functions. Timers
 * post their ticks to the same queue, and only when none is waiting. For a window with a widget,
 * three flags of its entry decide whether a paint request redraws the surface or merely shows it.
 * Since a handler may destroy its own window, an entry pointer must not be used after calling one.
 */
#include "platform/fenetres.h"

#include <utility>

#include <QCursor>
#include <QPainter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <memory>
#include <unordered_map>

#include "platform/application.h"
#include "platform/poignees.h"

namespace kvp {

namespace {

// Pointers to an entry survive the creation and destruction of other windows, because the map does
// not move its elements; they end with the entry's own window.
struct Entree {
  std::shared_ptr<Gestionnaire> gestionnaire;
  // Not owned. It turns null by itself when the widget is deleted, and the window then goes on as
  // one without a widget.
  QPointer<QWidget> widget;
  // Client size of a window without a widget; otherwise the widget's own size is used.
  int largeur = 0;
  int hauteur = 0;
  FenetreEnregistreuse* enregistreuse = nullptr;
  std::map<uintptr_t, std::unique_ptr<QTimer>> minuteries;
  // Shared with the contexts drawing on it, so that it can outlive the window. It starts as a null
  // image and gets its size in Surface.
  std::shared_ptr<QImage> surface = std::make_shared<QImage>();
  // True while WM_PAINT is being handled; it blocks nested repaints and invalidations.
  bool enPeinture = false;
  bool gardeSurface = false;
  // Set when drawing on a kept surface ends, and used up by the next paint request, which then
  // shows the surface without WM_PAINT.
  bool surfaceAJour = false;
};

}  // namespace

// Everything the layer knows of its windows. One thread: no locking.
struct RegistreFenetres {
  std::unordered_map<uintptr_t, Entree> fenetres;
  // Queued messages with their rank of posting, which tells the messages
  // queued at a given time from those posted after it.
  struct EnFile {
    Message m;
    uint64_t rang = 0;
  };
  // Ranks rise from front to back, and removals keep that order; DistribueEvenementsEtMessages
  // relies on it to stop at the first newer message.
  std::deque<EnFile> file;
  uint64_t postes = 0;
  // Counts deliveries only, not messages withdrawn from the queue.
  uint64_t delivres = 0;
  uintptr_t capture = 0;
  uintptr_t curseur = uintptr_t(Curseur::Fleche);
  Point positionCurseur;

  static RegistreFenetres& Lui() {
    static RegistreFenetres r;
    return r;
  }

  Entree* Trouve(uintptr_t h) {
    auto it = fenetres.find(h);
    return it == fenetres.end() ? nullptr : &it->second;
  }

  intptr_t Appelle(const Message& m, bool poste) {
    Entree* e = Trouve(m.fenetre);
    if (!e) return 0;
    // Recorded before the handler runs, so messages it sends in turn are listed after the one that
    // caused them.
    if (e->enregistreuse) e->enregistreuse->recus_.push_back({m, poste});
    // Keep the handler alive even if it destroys its own window.
    const std::shared_ptr<Gestionnaire> g = e->gestionnaire;
    // An absent or empty handler answers 0, like an unknown window.
    return g && *g ? (*g)(m) : 0;
  }

  bool DelivreUn() {
    if (file.empty()) return false;
    // Copied and removed before the call, because the handler may itself post, withdraw or deliver
    // messages.
    const Message m = file.front().m;
    file.pop_front();
    ++delivres;
    Appelle(m, true);
    return true;
  }

  void NoteMinuterie(Entree& e, uintptr_t id, int periode) {
    // A period of 0 records a stop; it cannot be confused with a start, whose period is at least
    // 1.
    if (e.enregistreuse) e.enregistreuse->minuteries_.push_back({id, periode});
  }

  bool TicEnAttente(uintptr_t h, uintptr_t id) const {
    for (const auto& [m, rang] : file)
      if (m.fenetre == h && m.numero == WM_TIMER && m.wParam == id) return true;
    return false;
  }

  void RetireTics(uintptr_t h, uintptr_t id) {
    std::erase_if(file, [&](const EnFile& f) { return f.m.fenetre == h && f.m.numero == WM_TIMER && f.m.wParam == id; });
  }
};

namespace {

Qt::CursorShape Forme(uintptr_t c) {
  switch (Curseur(c)) {
    case Curseur::Fleche: return Qt::ArrowCursor;
    case Curseur::Sablier: return Qt::WaitCursor;
    case Curseur::NordSud: return Qt::SizeVerCursor;
    case Curseur::EstOuest: return Qt::SizeHorCursor;
    case Curseur::Main: return Qt::OpenHandCursor;
    case Curseur::MainPincee: return Qt::ClosedHandCursor;
  }
  return Qt::ArrowCursor;
}

// False under a plain QCoreApplication; cursor and keyboard functions then avoid the GUI classes
// and use remembered or default values.
bool AvecInterface() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

uintptr_t CreeFenetre(Gestionnaire gestionnaire, QWidget* widget) {
  AssureApplication();
  const uintptr_t h = NouvellePoignee();
  Entree e;
  e.gestionnaire = std::make_shared<Gestionnaire>(std::move(gestionnaire));
  e.widget = widget;
  RegistreFenetres::Lui().fenetres.emplace(h, std::move(e));
  return h;
}

void DetruitFenetre(uintptr_t fenetre) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  auto it = r.fenetres.find(fenetre);
  if (it == r.fenetres.end()) return;
  // Must come before the entry is erased, since releasing the mouse needs its widget.
  if (r.capture == fenetre) LibereSouris();
  // Move the timers out first: a timer must not be destroyed inside the map
  // operation that erases its window.
  auto minuteries = std::move(it->second.minuteries);
  r.fenetres.erase(it);
  std::erase_if(r.file, [&](const RegistreFenetres::EnFile& f) { return f.m.fenetre == fenetre; });
}

bool EstFenetre(uintptr_t fenetre) { return RegistreFenetres::Lui().Trouve(fenetre) != nullptr; }

void FixeGestionnaire(uintptr_t fenetre, Gestionnaire gestionnaire) {
  // A new object replaces the old handler instead of being assigned into it, so a handler can
  // replace itself while it is running.
  if (Entree* e = RegistreFenetres::Lui().Trouve(fenetre)) e->gestionnaire = std::make_shared<Gestionnaire>(std::move(gestionnaire));
}

intptr_t EnvoieMessage(uintptr_t fenetre, uint32_t numero, uintptr_t wParam, intptr_t lParam) {
  // Bypasses the queue, so a sent message overtakes those already posted.
  return RegistreFenetres::Lui().Appelle(Message{fenetre, numero, wParam, lParam}, false);
}

bool PosteMessage(uintptr_t fenetre, uint32_t numero, uintptr_t wParam, intptr_t lParam) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  if (!r.Trouve(fenetre)) return false;
  r.file.push_back({Message{fenetre, numero, wParam, lParam}, ++r.postes});
  // One delivery per posted message; a delivery that finds the queue emptied
  // by RetireMessages does nothing.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { RegistreFenetres::Lui().DelivreUn(); }, Qt::QueuedConnection);
  return true;
}

int RetireMessages(uintptr_t fenetre, uint32_t premier, uint32_t dernier) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  // The range 0 to 0 stands for every number; other ranges include both ends. WM_PAINT stays
  // queued in either case.
  const bool tous = premier == 0 && dernier == 0;
  return int(std::erase_if(r.file, [&](const RegistreFenetres::EnFile& f) {
    const Message& m = f.m;
    return m.fenetre == fenetre && m.numero != WM_PAINT && (tous || (m.numero >= premier && m.numero <= dernier));
  }));
}

int MessagesEnAttente(uintptr_t fenetre) {
  const RegistreFenetres& r = RegistreFenetres::Lui();
  if (fenetre == 0) return int(r.file.size());
  int n = 0;
  for (const auto& [m, rang] : r.file) n += m.fenetre == fenetre;
  return n;
}

int DistribueMessages() {
  RegistreFenetres& r = RegistreFenetres::Lui();
  // Counted beforehand, so that handlers that keep posting cannot make the loop endless: with 3
  // messages queued and 2 more posted meanwhile, 3 are delivered and 2 wait.
  const size_t n = r.file.size();
  int faits = 0;
  for (size_t i = 0; i < n && r.DelivreUn(); ++i) ++faits;
  return faits;
}

int DistribueEvenementsEtMessages() {
  AssureApplication();
  RegistreFenetres& r = RegistreFenetres::Lui();
  // The loop below stops at this rank, while processEvents may itself deliver newer messages. The
  // result, a difference of counters, includes both.
  const uint64_t dernier = r.postes, avant = r.delivres;
  QCoreApplication::processEvents();
  while (!r.file.empty() && r.file.front().rang <= dernier) r.DelivreUn();
  return int(r.delivres - avant);
}

bool FixeMinuterie(uintptr_t fenetre, uintptr_t id, int periodeMs) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  Entree* e = r.Trouve(fenetre);
  if (!e) return false;
  // Setting an existing id again reuses its timer: it restarts with the new period and is not
  // connected twice.
  auto& t = e->minuteries[id];
  if (!t) {
    t = std::make_unique<QTimer>();
    // The handle is captured rather than the entry, so the lookup is made afresh at each timeout.
    // While a tick waits in the queue, further timeouts add nothing.
    QObject::connect(t.get(), &QTimer::timeout, [fenetre, id] {
      if (!RegistreFenetres::Lui().TicEnAttente(fenetre, id)) PosteMessage(fenetre, WM_TIMER, id, 0);
    });
  }
  t->start(std::max(1, periodeMs));
  r.NoteMinuterie(*e, id, std::max(1, periodeMs));
  return true;
}

bool ArreteMinuterie(uintptr_t fenetre, uintptr_t id) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  Entree* e = r.Trouve(fenetre);
  if (!e) return false;
  auto it = e->minuteries.find(id);
  if (it == e->minuteries.end()) return false;
  // A tick already queued would arrive after the kill: it is dropped too.
  std::unique_ptr<QTimer> t = std::move(it->second);
  e->minuteries.erase(it);
  t->stop();
  // Left to the event loop, so that a timer is never destroyed while emitting its own signal.
  t.release()->deleteLater();
  r.RetireTics(fenetre, id);
  r.NoteMinuterie(*e, id, 0);
  return true;
}

std::map<uintptr_t, int> MinuteriesDe(uintptr_t fenetre) {
  std::map<uintptr_t, int> r;
  if (Entree* e = RegistreFenetres::Lui().Trouve(fenetre))
    for (const auto& [id, t] : e->minuteries) r[id] = t->interval();
  return r;
}

bool DeclencheMinuterie(uintptr_t fenetre, uintptr_t id) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  Entree* e = r.Trouve(fenetre);
  if (!e || !e->minuteries.count(id)) return false;
  // Follows the same rule as a real timeout. The result is true even when a tick was already
  // waiting, and the timer's own schedule does not change.
  if (!r.TicEnAttente(fenetre, id)) PosteMessage(fenetre, WM_TIMER, id, 0);
  return true;
}

uintptr_t CurseurDe(Curseur c) { return uintptr_t(c); }

uintptr_t FixeCurseur(uintptr_t curseur) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  // An unknown value changes nothing and returns the current cursor.
  if (curseur < uintptr_t(Curseur::Fleche) || curseur > uintptr_t(Curseur::MainPincee)) return r.curseur;
  const uintptr_t avant = std::exchange(r.curseur, curseur);
  if (AvecInterface()) {
    const QCursor forme(Forme(curseur));
    // During a capture only the capturing widget gets the new shape; otherwise every window's
    // widget does.
    Entree* capture = r.Trouve(r.capture);
    if (capture && capture->widget) {
      capture->widget->setCursor(forme);
    } else {
      for (auto& [h, e] : r.fenetres)
        if (e.widget) e.widget->setCursor(forme);
    }
  }
  return avant;
}

uintptr_t CurseurCourant() { return RegistreFenetres::Lui().curseur; }

Point PositionCurseur() {
  if (AvecInterface()) {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
  }
  return RegistreFenetres::Lui().positionCurseur;
}

void FixePositionCurseur(Point ecran) {
  // Remembered in both cases, but read back only when there is no graphical interface.
  RegistreFenetres::Lui().positionCurseur = ecran;
  if (AvecInterface()) QCursor::setPos(ecran.x, ecran.y);
}

Point ClientVersEcran(uintptr_t fenetre, Point client) {
  Entree* e = RegistreFenetres::Lui().Trouve(fenetre);
  if (!e) return client;
  if (e->widget) {
    const QPoint p = e->widget->mapToGlobal(QPoint(client.x, client.y));
    return {p.x(), p.y()};
  }
  // Without a widget, client and screen coordinates are the same.
  return client;
}

Point EcranVersClient(uintptr_t fenetre, Point ecran) {
  Entree* e = RegistreFenetres::Lui().Trouve(fenetre);
  if (!e) return ecran;
  if (e->widget) {
    const QPoint p = e->widget->mapFromGlobal(QPoint(ecran.x, ecran.y));
    return {p.x(), p.y()};
  }
  return ecran;
}

uintptr_t CaptureSouris(uintptr_t fenetre) {
  RegistreFenetres& r = RegistreFenetres::Lui();
  Entree* e = r.Trouve(fenetre);
  if (!e) return r.capture;
  const uintptr_t avant = r.capture;
  // Capturing again for the same window does not grab twice. A hidden widget is not grabbed, yet
  // its window is still recorded as the capturing one.
  if (avant != fenetre) {
    if (Entree* a = r.Trouve(avant); a && a->widget) a->widget->releaseMouse();
    if (e->widget && e->widget->isVisible()) e->widget->grabMouse();
  }
  r.capture = fenetre;
  return avant;
}

void LibereSouris() {
  RegistreFenetres& r = RegistreFenetres::Lui();
  if (Entree* e = r.Trouve(r.capture); e && e->widget) e->widget->releaseMouse();
  r.capture = 0;
}

uintptr_t FenetreCapturee() { return RegistreFenetres::Lui().capture; }

bool ToucheEnfoncee(int codeVirtuel) {
  if (!AvecInterface()) return false;
  const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  if (codeVirtuel == VK_SHIFT) return m.testFlag(Qt::ShiftModifier);
  if (codeVirtuel == VK_CONTROL) return m.testFlag(Qt::ControlModifier);
  // Only Shift and Ctrl are looked up; any other key is reported as up.
  return false;
}

Rect RectangleClient(uintptr_t fenetre) {
  const Entree* e = RegistreFenetres::Lui().Trouve(fenetre);
  if (!e) return {};
  if (e->widget) return {0, 0, e->widget->width(), e->widget->height()};
  return {0, 0, e->largeur, e->hauteur};
}

void FixeTailleClient(uintptr_t fenetre, int largeur, int hauteur) {
  // A widget's size is not changed here, and no WM_SIZE is sent.
  if (Entree* e = RegistreFenetres::Lui().Trouve(fenetre); e && !e->widget) {
    e->largeur = std::max(0, largeur);
    e->hauteur = std::max(0, hauteur);
  }
}

void DeplaceFenetre(uintptr_t fenetre, int x, int y, int largeur, int hauteur) {
  Entree* e = RegistreFenetres::Lui().Trouve(fenetre);
  if (!e) return;
  largeur = std::max(0, largeur);
  hauteur = std::max(0, hauteur);
  // Without a widget the position is dropped and only the size is kept.
  if (!e->widget) {
    FixeTailleClient(fenetre, largeur, hauteur);
    return;
  }
  e->widget->setGeometry(x, y, largeur, hauteur);
}

void RepeintMaintenant(uintptr_t fenetre) {
  Entree* e = RegistreFenetres::Lui().Trouve(fenetre);
  if (!e || e->enPeinture) return;
  // Cleared first, so that even a kept surface is redrawn through WM_PAINT.
  e->surfaceAJour = false;
  if (e->widget) {
    // repaint() paints before returning, unlike the update() of Invalide, which waits for the
    // event loop and merges repeated requests.
    if (e->widget->isVisible()) e->widget->repaint();
    return;
  }
  PeintureEnCours(fenetre, true);
  EnvoieMessage(fenetre, WM_PAINT, 0, 0);
  PeintureEnCours(fenetre, false);
}

void Invalide(uintptr_t fenetre) {
  if (Entree* e = RegistreFenetres::Lui().Trouve(fenetre); e && e->widget && !e->enPeinture) {
    e->surfaceAJour = false;
    e->widget->update();
  }
}

void GardeSurface(uintptr_t fenetre, bool garde) {
  if (Entree* e = RegistreFenetres::Lui().Trouve(fenetre)) e->gardeSurface = garde;
}

bool SurfaceAJour(uintptr_t fenetre) {
  Entree* e = RegistreFenetres::Lui().Trouve(fenetre);
  // Reading clears the flag: one drawing spares one WM_PAINT, and the paint request after it
  // redraws normally.
  return e && std::exchange(e->surfaceAJour, false);
}

void OublieSurface(uintptr_t fenetre) {
  if (Entree* e = RegistreFenetres::Lui().Trouve(fenetre)) e->surfaceAJour = false;
}

void PeintureEnCours(uintptr_t fenetre, bool enCours) {
  if (Entree* e = RegistreFenetres::Lui().Trouve(fenetre)) e->enPeinture = enCours;
}

namespace {

// The window's surface, brought to its client size.
std::shared_ptr<QImage> Surface(uintptr_t fenetre) {
  Entree* e = RegistreFenetres::Lui().Trouve(fenetre);
  if (!e) return nullptr;
  const Rect r = RectangleClient(fenetre);
  // At least 1 by 1, because an image of size zero could not be painted on.
  const QSize taille(std::max(1, r.droite), std::max(1, r.bas));
  QImage& s = *e->surface;
  if (s.size() != taille) {
    // The old picture stays at the top left and new area is white: going from 100x50 to 120x40
    // keeps 100x40 of it.
    QImage nouvelle(taille, QImage::Format_RGB32);
    nouvelle.fill(Qt::white);
    if (!s.isNull()) {
      QPainter p(&nouvelle);
      p.drawImage(0, 0, s);
    }
    // Replaced in place: a context drawing on it keeps a valid image.
    s = std::move(nouvelle);
  }
  return e->surface;
}

// An unknown window draws into a scratch pixel of its own.
std::shared_ptr<QImage> SurfaceOuVide(uintptr_t fenetre) {
  if (auto s = Surface(fenetre)) return s;
  return std::make_shared<QImage>(1, 1, QImage::Format_RGB32);
}

}  // namespace

// The window keeps ownership; the pointer is null for an unknown window and must not be kept past
// the window's destruction.
QImage* SurfaceDe(uintptr_t fenetre) { return Surface(fenetre).get(); }

// PartSurface holds a share of the image and has to be built before ContexteImage, which receives
// a plain pointer to it.
ContexteFenetre::ContexteFenetre(uintptr_t fenetre)
    : PartSurface{SurfaceOuVide(fenetre)}, ContexteImage(surface.get()), fenetre_(fenetre) {}

ContexteFenetre::~ContexteFenetre() {
  Entree* e = RegistreFenetres::Lui().Trouve(fenetre_);
  // Inside WM_PAINT nothing is requested, since the paint event shows the surface as soon as the
  // handler returns.
  if (!e || !e->widget || e->enPeinture) return;
  // A window that keeps its surface shows what was just drawn as it is.
  if (e->gardeSurface) {
    e->surfaceAJour = true;
    e->widget->update();
  } else {
    Invalide(fenetre_);
  }
}

// ---- Recording window -----------------------------------------------------

FenetreEnregistreuse::FenetreEnregistreuse() {
  // The handler holds this object's address, so the recorder must stay in place while its window
  // exists. The recording itself is done in Appelle, before the fixed answer is returned.
  poignee_ = CreeFenetre([this](const Message&) { return reponse_; });
  RegistreFenetres::Lui().Trouve(poignee_)->enregistreuse = this;
}

FenetreEnregistreuse::FenetreEnregistreuse(QWidget* widget, Gestionnaire suite) {
  // Here each message is recorded and then passed on to the given handler, whose result is
  // returned.
  poignee_ = CreeFenetre(std::move(suite), widget);
  RegistreFenetres::Lui().Trouve(poignee_)->enregistreuse = this;
}

FenetreEnregistreuse::~FenetreEnregistreuse() { DetruitFenetre(poignee_); }

std::vector<uint32_t> FenetreEnregistreuse::Numeros() const {
  std::vector<uint32_t> r;
  for (const Recu& x : recus_) r.push_back(x.message.numero);
  return r;
}

void FenetreEnregistreuse::Efface() {
  // Only the records are emptied; the window and its running timers go on.
  recus_.clear();
  minuteries_.clear();
}

}  // namespace kvp
