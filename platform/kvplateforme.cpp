// The C interface of the layer (include/kvplateforme.h): thin wrappers over
// the contexts, windows, timers, cursor, clipboard and menus, with the
// objects made here held by handle. No exception leaves a wrapper.
#include "kvplateforme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/application.h"
#include "platform/contexte.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"
#include "platform/imprimante.h"
#include "platform/menus.h"
#include "platform/metafichier.h"
#include "platform/poignees.h"
#include "platform/pressepapiers.h"

namespace kvp {

namespace {

// The limit holds for each side on its own, not for the area: 16384 by 16384 passes, 16385 by 1
// does not.
constexpr int CoteMax = 16384;

bool CoteValide(int32_t c) { return c >= 1 && c <= CoteMax; }

// A top-level widget whose input becomes the window's messages.
class WidgetC final : public QWidget {
 public:
  // Zero until KVP_CREEFENETRE has registered the window, and zero again once KVP_DETRUITFENETRE
  // has dropped it. At zero, events get only the plain QWidget handling.
  uintptr_t fenetre = 0;

 protected:
  bool event(QEvent* e) override {
    if (fenetre && TraduitEvenement(fenetre, this, e)) return true;
    return QWidget::event(e);
  }
};

// Members are destroyed in reverse order, so the journal, which was given the raw widget pointer,
// goes before the widget.
struct FenetreC {
  std::unique_ptr<WidgetC> widget;
  std::unique_ptr<FenetreEnregistreuse> journal;
};

// Owns what C callers hold only as numbers. Erasing an entry destroys a context at once; a
// recording lives on for as long as another shared_ptr holds it.
struct RegistreC {
  std::unordered_map<uintptr_t, std::unique_ptr<Contexte>> contextes;
  std::unordered_map<uintptr_t, std::shared_ptr<const Metafichier>> enregistrements;
  std::unordered_map<uintptr_t, FenetreC> fenetres;

  // Never destroyed: an outside program may end with windows still open,
  // and a widget destroyed after Qt's own statics crashes.
  static RegistreC& Lui() {
    static RegistreC* r = new RegistreC;
    return *r;
  }
};

// The pointer leads into the map itself: adding other entries leaves it valid, erasing its own
// entry does not.
template <class T>
T* Trouve(std::unordered_map<uintptr_t, T>& m, uintptr_t h) {
  auto it = m.find(h);
  return it == m.end() ? nullptr : &it->second;
}

uintptr_t GardeContexte(std::unique_ptr<Contexte> c) {
  // The handle is read before the move, because c is null once the map has taken the context and
  // the caller still needs the number.
  const uintptr_t h = c->Poignee();
  RegistreC::Lui().contextes.emplace(h, std::move(c));
  return h;
}

// Gives the recording a fresh handle and keeps one share of it. A null recording gives 0 and
// leaves no entry behind.
uintptr_t GardeEnregistrement(std::shared_ptr<const Metafichier> m) {
  if (!m) return 0;
  const uintptr_t h = NouvellePoignee();
  RegistreC::Lui().enregistrements.emplace(h, std::move(m));
  return h;
}

// Null unless the handle leads to a context that draws into an image. The simulated printer
// derives from ContexteImage and so counts as one; a recording context does not.
const QImage* ImageDe(uintptr_t dc) {
  auto* c = dynamic_cast<ContexteImage*>(ContexteDe(dc));
  return c ? &c->Image() : nullptr;
}

// Two failures, two values: 0 when there is no image, which can also be a real colour, and
// 0xFFFFFFFF for a point outside it. In an image 100 wide, x = 99 is the last column read and x =
// 100 gives 0xFFFFFFFF.
uint32_t PixelDe(const QImage* image, int32_t x, int32_t y) {
  if (!image) return 0;
  if (x < 0 || y < 0 || x >= image->width() || y >= image->height()) return 0xFFFFFFFFu;
  const QRgb p = image->pixel(x, y);
  return Rgb(qRed(p), qGreen(p), qBlue(p));
}

FenetreEnregistreuse* JournalDe(uintptr_t fenetre) {
  FenetreC* f = Trouve(RegistreC::Lui().fenetres, fenetre);
  return f ? f->journal.get() : nullptr;
}

// Runs a wrapper's body; any exception gives the default result.
template <class R, class F>
R Protege(R defaut, F&& corps) noexcept {
  // R is taken from the type of the default, and the body's result is converted to it. Wrappers
  // therefore pass uintptr_t(0): a plain 0 would make R an int and cut a 64-bit handle short.
  try {
    return corps();
  } catch (...) {
    return defaut;
  }
}

template <class F>
void Protege(F&& corps) noexcept {
  try {
    corps();
  } catch (...) {
  }
}

// Writes a length byte followed by the bytes, with no terminating zero. Text of 300 bytes is cut
// to 255, so a buffer of 256 bytes holds any result.
void EcritChaineK(uint8_t* c, std::string_view s) {
  const size_t n = std::min<size_t>(s.size(), 255);
  c[0] = uint8_t(n);
  std::memcpy(c + 1, s.data(), n);
}

}  // namespace

}  // namespace kvp

using namespace kvp;

extern "C" {

// ---- Contexts -------------------------------------------------------------

uintptr_t KVP_CREECONTEXTEIMAGE(int32_t w, int32_t h) {
  return Protege(uintptr_t(0), [&]() -> uintptr_t {
    if (!CoteValide(w) || !CoteValide(h)) return 0;
    AssureApplication();
    auto c = std::make_unique<ContexteImage>(w, h);
    // An image whose memory could not be had is null. The context is then dropped here, before it
    // gets into the registry, and the caller receives 0.
    if (c->Image().isNull()) return 0;
    return GardeContexte(std::move(c));
  });
}

// Differs from KVP_CREECONTEXTEIMAGE in the capabilities reported; pixels are read and saved the
// same way. Only the pixel sides are checked here, not the millimetres.
uintptr_t KVP_CREECONTEXTEAPPAREIL(int32_t w, int32_t h, int32_t mmX, int32_t mmY) {
  return Protege(uintptr_t(0), [&]() -> uintptr_t {
    if (!CoteValide(w) || !CoteValide(h)) return 0;
    AssureApplication();
    auto c = std::make_unique<ContexteImprimanteSimulee>(w, h, mmX, mmY);
    if (c->Image().isNull()) return 0;
    return GardeContexte(std::move(c));
  });
}

// Only contexts held in the registry are destroyed: any other handle, or one already destroyed,
// matches no entry and nothing happens.
void KVP_DETRUITCONTEXTE(uintptr_t dc) {
  Protege([&] { RegistreC::Lui().contextes.erase(dc); });
}

uint32_t KVP_PIXEL(uintptr_t dc, int32_t x, int32_t y) {
  return Protege(uint32_t(0), [&] { return PixelDe(ImageDe(dc), x, y); });
}

uint8_t KVP_ECRITPNG(uintptr_t dc, const char* chemin) {
  return Protege(uint8_t(0), [&]() -> uint8_t {
    const QImage* image = ImageDe(dc);
    if (!image || !chemin || !*chemin) return 0;
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed save leaves
    // an existing file at that path as it was.
    QSaveFile fichier(QFile::decodeName(chemin));
    if (!fichier.open(QIODevice::WriteOnly)) return 0;
    if (!image->save(&fichier, "PNG")) {
      fichier.cancelWriting();
      return 0;
    }
    return fichier.commit() ? 1 : 0;
  });
}

// A mode that is neither Texte nor Anisotrope leaves the current mode alone, but the extents are
// still passed on. The mode goes first, so that the extents are set under the new mode.
void KVP_FIXEPROJECTION(uintptr_t dc, int32_t mode, int32_t wx, int32_t wy, int32_t vx, int32_t vy) {
  Protege([&] {
    Contexte* c = ContexteDe(dc);
    if (!c) return;
    if (mode == int32_t(ModeProjection::Texte) || mode == int32_t(ModeProjection::Anisotrope))
      c->FixeModeProjection(ModeProjection(mode));
    c->FixeEtendueFenetre(wx, wy);
    c->FixeEtendueVue(vx, vy);
  });
}

// Fills v with four x, y pairs: window origin, window extent, viewport origin, viewport extent.
// The viewport origin is thus in v[4] and v[5]. An unknown context leaves eight zeros.
void KVP_LITPROJECTION(uintptr_t dc, int32_t v[8]) {
  Protege([&] {
    if (!v) return;
    std::fill(v, v + 8, 0);
    const Contexte* c = ContexteDe(dc);
    if (!c) return;
    const Point p[4] = {c->OrigineFenetre(), c->EtendueFenetre(), c->OrigineVue(), c->EtendueVue()};
    for (int i = 0; i < 4; ++i) {
      v[2 * i] = p[i].x;
      v[2 * i + 1] = p[i].y;
    }
  });
}

// A result of 0 means either no clip or no such context, with r zeroed in both cases. Passing a
// null r just asks whether a clip is set.
uint8_t KVP_LITCOUPE(uintptr_t dc, int32_t r[4]) {
  return Protege(uint8_t(0), [&]() -> uint8_t {
    if (r) std::fill(r, r + 4, 0);
    const Contexte* c = ContexteDe(dc);
    Rect coupe;
    if (!c || !c->Coupe(coupe)) return 0;
    if (r) {
      r[0] = coupe.gauche;
      r[1] = coupe.haut;
      r[2] = coupe.droite;
      r[3] = coupe.bas;
    }
    return 1;
  });
}

// ---- Recordings -----------------------------------------------------------

uintptr_t KVP_CREEENREGISTREMENT(int32_t w, int32_t h) {
  return Protege(uintptr_t(0), [&]() -> uintptr_t {
    if (!CoteValide(w) || !CoteValide(h)) return 0;
    AssureApplication();
    // No image is allocated and no null check is needed: the size only serves the capabilities
    // reported while recording.
    return GardeContexte(std::make_unique<ContexteEnregistrement>(w, h));
  });
}

// Turns a recording context into a finished recording. On success dc is gone and only the returned
// handle remains, to be released with KVP_DETRUITENREGISTREMENT. A context of another kind gives 0
// and stays open.
uintptr_t KVP_FERMEENREGISTREMENT(uintptr_t dc) {
  return Protege(uintptr_t(0), [&]() -> uintptr_t {
    auto& contextes = RegistreC::Lui().contextes;
    auto it = contextes.find(dc);
    if (it == contextes.end()) return 0;
    auto* e = dynamic_cast<ContexteEnregistrement*>(it->second.get());
    if (!e) return 0;
    // The calls are moved out and stored before the context is erased, since they live inside it
    // until then.
    const uintptr_t rec = GardeEnregistrement(e->Ferme());
    contextes.erase(it);
    return rec;
  });
}

void KVP_JOUEENREGISTREMENT(uintptr_t rec, uintptr_t dc) {
  Protege([&] {
    const auto* m = Trouve(RegistreC::Lui().enregistrements, rec);
    Contexte* c = ContexteDe(dc);
    if (m && c) (*m)->Joue(*c);
  });
}

void KVP_DETRUITENREGISTREMENT(uintptr_t rec) {
  Protege([&] { RegistreC::Lui().enregistrements.erase(rec); });
}

// On success v receives the width and height in HIMETRIC units (hundredths of a millimetre), then
// the window origin and extent, each as x, y. A clipboard picture without a metafile counts as
// none: the result is 0 and v stays zeroed.
uintptr_t KVP_IMAGEPRESSEPAPIERS(int32_t v[6]) {
  return Protege(uintptr_t(0), [&]() -> uintptr_t {
    if (v) std::fill(v, v + 6, 0);
    ImagePressePapiers image;
    if (!CollerImage(image) || !image.metafichier) return 0;
    if (v) {
      const Point o = image.metafichier->OrigineFenetre(), e = image.metafichier->EtendueFenetre();
      const int32_t valeurs[6] = {image.largeurHimetrique, image.hauteurHimetrique, o.x, o.y, e.x, e.y};
      std::copy(valeurs, valeurs + 6, v);
    }
    return GardeEnregistrement(image.metafichier);
  });
}

// ---- Windows and messages -------------------------------------------------

uintptr_t KVP_CREEFENETRE(int32_t w, int32_t h, KvpGestionnaire g, void* donnees) {
  return Protege(uintptr_t(0), [&]() -> uintptr_t {
    if (!CoteValide(w) || !CoteValide(h)) return 0;
    AssureApplication();
    FenetreC f;
    f.widget = std::make_unique<WidgetC>();
    // g and donnees are copied into the handler, so what donnees points to must last as long as
    // the window. With a null g, each message handled here is answered with 0.
    f.journal = std::make_unique<FenetreEnregistreuse>(f.widget.get(), [g, donnees](const Message& m) -> intptr_t {
      return g ? g(donnees, m.fenetre, m.numero, m.wParam, m.lParam) : 0;
    });
    const uintptr_t fenetre = f.journal->Poignee();
    WidgetC* widget = f.widget.get();
    // The window is registered before it is shown, because showing it can already run the handler,
    // which may call back in with this handle. The raw widget pointer stays good: moving f moves
    // the owner, not the widget.
    RegistreC::Lui().fenetres.emplace(fenetre, std::move(f));
    widget->fenetre = fenetre;
    widget->resize(w, h);
    widget->show();
    return fenetre;
  });
}

void KVP_DETRUITFENETRE(uintptr_t fenetre) {
  Protege([&] {
    auto& fenetres = RegistreC::Lui().fenetres;
    auto it = fenetres.find(fenetre);
    if (it == fenetres.end()) return;
    // The entry leaves the map before anything is torn down, so a call made meanwhile with the
    // same handle finds no window to destroy twice.
    FenetreC f = std::move(it->second);
    fenetres.erase(it);
    f.journal.reset();  // unregisters the window
    // The call may come from the window's own handler, inside one of the
    // widget's events: the widget goes once that event is over.
    f.widget->fenetre = 0;
    // Hiding sends events of its own; with the handle already cleared they no longer become
    // messages for a window that is gone.
    f.widget->hide();
    f.widget.release()->deleteLater();
  });
}

void KVP_TAILLECLIENT(uintptr_t fenetre, int32_t* w, int32_t* h) {
  Protege([&] {
    const Rect r = RectangleClient(fenetre);
    // The right and bottom edges stand for width and height, which relies on a client rectangle
    // that starts at (0, 0).
    if (w) *w = r.droite;
    if (h) *h = r.bas;
  });
}

void KVP_REDIMENSIONNE(uintptr_t fenetre, int32_t w, int32_t h) {
  Protege([&] {
    FenetreC* f = Trouve(RegistreC::Lui().fenetres, fenetre);
    if (!f) return;
    // Sizes out of range are brought back to the nearest limit instead of being refused as at
    // creation: a width of 0 becomes 1, and 20000 becomes 16384.
    f->widget->resize(std::clamp(w, 1, CoteMax), std::clamp(h, 1, CoteMax));
  });
}

uint32_t KVP_PIXELFENETRE(uintptr_t fenetre, int32_t x, int32_t y) {
  return Protege(uint32_t(0), [&] { return PixelDe(EstFenetre(fenetre) ? SurfaceDe(fenetre) : nullptr, x, y); });
}

// Returns how many messages are recorded, whatever k is, so k = -1 simply asks for the count. With
// 3 messages, k = 2 reads the last one, and k = 3 leaves the outputs at zero but still returns 3.
int32_t KVP_MESSAGERECU(uintptr_t fenetre, int32_t k, uint32_t* message, uintptr_t* wParam, intptr_t* lParam,
                        uint8_t* poste) {
  return Protege(int32_t(0), [&]() -> int32_t {
    if (message) *message = 0;
    if (wParam) *wParam = 0;
    if (lParam) *lParam = 0;
    if (poste) *poste = 0;
    const FenetreEnregistreuse* j = JournalDe(fenetre);
    if (!j) return 0;
    const auto& recus = j->Recus();
    if (k >= 0 && size_t(k) < recus.size()) {
      const FenetreEnregistreuse::Recu& r = recus[size_t(k)];
      if (message) *message = r.message.numero;
      if (wParam) *wParam = r.message.wParam;
      if (lParam) *lParam = r.message.lParam;
      if (poste) *poste = r.poste ? 1 : 0;
    }
    return int32_t(recus.size());
  });
}

void KVP_OUBLIEMESSAGES(uintptr_t fenetre) {
  Protege([&] {
    if (FenetreEnregistreuse* j = JournalDe(fenetre)) j->Efface();
  });
}

intptr_t KVP_ENVOIEMESSAGE(uintptr_t fenetre, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return Protege(intptr_t(0), [&] { return EnvoieMessage(fenetre, message, wParam, lParam); });
}

uint8_t KVP_POSTEMESSAGE(uintptr_t fenetre, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return Protege(uint8_t(0), [&]() -> uint8_t { return PosteMessage(fenetre, message, wParam, lParam) ? 1 : 0; });
}

int32_t KVP_DISTRIBUEMESSAGES(void) {
  return Protege(int32_t(0), [] { return int32_t(DistribueEvenementsEtMessages()); });
}

// ---- Timers, cursor, capture ----------------------------------------------

void KVP_DECLENCHEMINUTERIE(uintptr_t fenetre, uintptr_t id) {
  Protege([&] { DeclencheMinuterie(fenetre, id); });
}

// Returns the full number of timers even when the arrays are too short: with 3 timers and n = 2,
// two entries are written and 3 is returned. Entries come in ascending id order, and n = 0 only
// counts.
int32_t KVP_MINUTERIES(uintptr_t fenetre, uintptr_t* ids, uint32_t* periodes, int32_t n) {
  return Protege(int32_t(0), [&]() -> int32_t {
    const std::map<uintptr_t, int> m = MinuteriesDe(fenetre);
    int32_t i = 0;
    for (const auto& [id, periode] : m) {
      if (i >= n) break;
      if (ids) ids[i] = id;
      if (periodes) periodes[i] = uint32_t(periode);
      ++i;
    }
    return int32_t(m.size());
  });
}

void KVP_FIXEPOSITIONCURSEUR(uintptr_t fenetre, int32_t x, int32_t y) {
  Protege([&] {
    if (EstFenetre(fenetre)) FixePositionCurseur(ClientVersEcran(fenetre, Point{x, y}));
  });
}

void KVP_POSITIONCURSEUR(uintptr_t fenetre, int32_t* x, int32_t* y) {
  Protege([&] {
    Point p;
    if (EstFenetre(fenetre)) p = EcranVersClient(fenetre, PositionCurseur());
    if (x) *x = p.x;
    if (y) *y = p.y;
  });
}

int32_t KVP_CURSEUR(void) {
  switch (Curseur(CurseurCourant())) {
    case Curseur::Main: return 1;
    case Curseur::MainPincee: return 2;
    case Curseur::Sablier: return 3;
    default: return 0;
  }
}

uintptr_t KVP_CAPTURE(void) { return FenetreCapturee(); }

// ---- Menus ----------------------------------------------------------------

int32_t KVP_NOMBREOPTIONS(uintptr_t menu) {
  // The model's -1 for an unknown menu becomes 0 here, so a C caller cannot tell it from an empty
  // menu.
  return Protege(int32_t(0), [&] { return int32_t(std::max(0, NombreOptions(menu))); });
}

void KVP_TEXTEOPTION(uintptr_t menu, int32_t i, uint8_t* texte) {
  Protege([&] {
    // The view passed on refers to a temporary string, which lives until the end of this
    // statement, after the bytes have been copied.
    if (texte) EcritChaineK(texte, TexteOption(menu, i));
  });
}

int32_t KVP_COMMANDEOPTION(uintptr_t menu, int32_t i) {
  // The unsigned 16-bit number is widened as it is, so an item that opens a sub-menu reads as
  // 65535, not -1.
  return Protege(int32_t(0), [&] { return int32_t(CommandeOption(menu, i)); });
}

uintptr_t KVP_SOUSMENU(uintptr_t menu, int32_t i) {
  return Protege(uintptr_t(0), [&] { return SousMenu(menu, i); });
}

int32_t KVP_ETATOPTION(uintptr_t menu, int32_t i) {
  // Bit 0 is grey and bit 1 is checked: an item that is both gives 3, and a bad menu or position
  // gives 0.
  return Protege(int32_t(0), [&] { return int32_t((EstGrisee(menu, i) ? 1 : 0) | (EstCochee(menu, i) ? 2 : 0)); });
}

void KVP_DETRUITMENU(uintptr_t menu) {
  Protege([&] { DetruitMenu(menu); });
}

}  // extern "C"
