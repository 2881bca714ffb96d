/*
 * Builds, lays out, paints and tracks a bar of bitmap buttons read from a resource. ChargeElements
 * turns the resource block into items while a running point, moved by Avance and Recule, gives
 * their places and the bar's size across. Messages reach Traite through the window handle:
 * painting goes to Peint, the mouse to Souris, and a layout request to Place, which takes the
 * bar's room out of the caller's rectangle. elementCapture_ points into elementsBarre_, so a
 * capture has to end before that vector is emptied or refilled.
 */
#include "program/barre_outils.h"

#include <QDir>
#include <QFile>
#include <QEvent>

#include "platform/evenements.h"
#include "program/messages.h"

namespace kvprog {

namespace {

// The bar's window border (one pixel all round): the items are placed in
// client pixels, inside it.
constexpr int Bord = 1;

constexpr kvp::Couleur GrisClair = kvp::Rgb(192, 192, 192);
constexpr kvp::Couleur Gris = kvp::Rgb(128, 128, 128);
constexpr kvp::Couleur Blanc = kvp::Rgb(255, 255, 255);

// Low byte first: the bytes 2C 01 give 0x012C, or 300. The position is not checked here;
// ChargeElements tests the block's size before it reads the entries.
uint16_t Mot(const QByteArray& bloc, qsizetype position) {
  return uint16_t(uint8_t(bloc[position]) | uint8_t(bloc[position + 1]) << 8);
}

}  // namespace

// Qt matches resource paths by exact case, so the folder is listed and its names compared. An
// empty result makes the QFile or QImage opened on it fail, which is how a missing resource is
// noticed.
QString RessourceBarre(std::string_view nom) {
  const QString cherche = QString::fromLatin1(nom.data(), qsizetype(nom.size()));
  const QDir dossier(":/barre");
  for (const QString& entree : dossier.entryList(QDir::Files))
    if (entree.compare(cherche, Qt::CaseInsensitive) == 0) return dossier.filePath(entree);
  return {};
}

TBarreOutils::TBarreOutils(QWidget* parent, uintptr_t cadre, std::string_view ressource, uint16_t orientation,
                           std::set<int> masques, std::set<int> grises)
    : QWidget(parent),
      cadre_(cadre),
      nomRessource_(ressource),
      orientation_(orientation),
      masques_(std::move(masques)),
      grises_(std::move(grises)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  brosseGrisClair_ = kvp::CreeBrossePleine(GrisClair);
  plumeGrise_ = kvp::CreePlume(kvp::StylePlume::Plein, 1, Gris);
  // Loaded before ChargeElements, since a button that starts greyed reads these pixels in Grise.
  // When the pattern is missing, the && below leaves the items unread and the bar invalid.
  motifGris_ = QImage(RessourceBarre("GrayingBitmap.xpm"));
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  valide_ = !motifGris_.isNull() && ChargeElements();
  // Avance raises only the size across the bar: with buttons 20 high a horizontal bar is 28 high
  // here, while its length is just 5 + 8 = 13 until Place stretches it.
  FixeTaille(largeur_ + 8, hauteur_ + 8);
  move(-1, -1);
}

TBarreOutils::~TBarreOutils() {
  if (elementCapture_) kvp::LibereSouris();
  kvp::DetruitFenetre(poignee_);
  kvp::DetruitObjet(brosseGrisClair_);
  kvp::DetruitObjet(plumeGrise_);
}

void TBarreOutils::FixeTaille(int largeur, int hauteur) {
  largeur_ = largeur;
  hauteur_ = hauteur;
  resize(largeur, hauteur);
}

bool TBarreOutils::ChargeElements() {
  QFile fichier(RessourceBarre(nomRessource_));
  if (!fichier.open(QIODevice::ReadOnly)) return false;
  const QByteArray bloc = fichier.readAll();
  if (bloc.size() < 2) return false;
  const int n = Mot(bloc, 0);
  // After the count come four bytes per entry, a bitmap number and a command: 3 entries need 14
  // bytes. A shorter block gives no items at all, and bytes past the last entry are ignored.
  if (bloc.size() < 2 + 4 * qsizetype(n)) return false;
  elementsBarre_.reserve(size_t(n));
  kvp::Point p{2, 2};
  for (int i = 0; i < n; ++i) {
    const int b = Mot(bloc, 2 + 4 * i);
    const uint16_t c = Mot(bloc, 4 + 4 * i);
    if (masques_.count(b)) {
      // A hidden button takes the spacers before it away: no two spacers
      // follow each other.
      while (!elementsBarre_.empty() && elementsBarre_.back().genre == GenreEspace) {
        Recule(p, elementsBarre_.back());
        elementsBarre_.pop_back();
      }
      continue;
    }
    ElementBarre element;
    element.commande = c;
    if (b != 0) {
      element.genre = GenreBouton;
      element.bitmap = b;
      element.image = QImage(RessourceBarre(std::to_string(b) + ".xpm")).convertToFormat(QImage::Format_RGB32);
      if (element.image.isNull()) return false;
      FixePosition(element, p);
      if (grises_.count(b)) FixeActif(element, false);
    }
    Avance(p, element);
    elementsBarre_.push_back(std::move(element));
  }
  return true;
}

void TBarreOutils::FixePosition(ElementBarre& element, kvp::Point p) {
  if (element.genre != GenreBouton) return;
  // The 4 extra pixels hold the outline, the bevel and one spare line into which a pressed button
  // shifts its bitmap: a 16 by 16 bitmap gives a 20 by 20 button.
  element.rect = {p.x, p.y, p.x + element.image.width() + 4, p.y + element.image.height() + 4};
  // A greyed button that moves needs its image remade, as the checkerboard is aligned on the bar,
  // not on the button.
  if (!element.actif) Grise(element);
}

void TBarreOutils::Avance(kvp::Point& p, const ElementBarre& element) {
  if (orientation_ == BarreHorizontale) {
    p.x += element.Largeur();
    hauteur_ = std::max(hauteur_, element.Hauteur());
  } else {
    p.y += element.Hauteur();
    largeur_ = std::max(largeur_, element.Largeur());
  }
}

// Undoes the step Avance made, so it must get the last element placed, under the same orientation:
// a spacer of 6 that moved p.x from 50 to 56 brings it back to 50.
void TBarreOutils::Recule(kvp::Point& p, const ElementBarre& element) {
  if (orientation_ == BarreHorizontale)
    p.x -= element.Largeur();
  else
    p.y -= element.Hauteur();
}

void TBarreOutils::Grise(ElementBarre& element) {
  // A greyed button shows its bitmap where the checkerboard, anchored at the
  // bar's origin, is set, and white elsewhere.
  element.imageGrisee = element.image.copy();
  // The + 2 is where PeintBouton draws the bitmap, and the & 7 repeats the pattern every 8 pixels:
  // for a button at 22, bitmap column 3 lies at 27 and reads pattern column 3.
  const int x0 = element.rect.gauche + 2, y0 = element.rect.haut + 2;
  for (int y = 0; y < element.imageGrisee.height(); ++y)
    for (int x = 0; x < element.imageGrisee.width(); ++x)
      if (qGray(motifGris_.pixel((x0 + x) & 7, (y0 + y) & 7)) >= 128)
        element.imageGrisee.setPixel(x, y, 0xFFFFFFFFu);
}

void TBarreOutils::FixeActif(ElementBarre& element, bool actif) {
  if (element.genre != GenreBouton) return;
  if (!actif && element.actif) Grise(element);
  if (actif != element.actif) update();
  element.actif = actif;
}

void TBarreOutils::ChangeEtats(const std::set<int>& masques, const std::set<int>& grises) {
  if (masques == masques_ && grises == grises_) return;
  // The pointer would dangle once the items are cleared, so a press in progress is dropped without
  // posting its command.
  if (elementCapture_) {
    kvp::LibereSouris();
    elementCapture_ = nullptr;
  }
  elementsBarre_.clear();
  masques_ = masques;
  grises_ = grises;
  largeur_ = hauteur_ = 5;
  valide_ = ChargeElements();
  update();
}

void TBarreOutils::ActiveBouton(uint16_t commande, bool actif) {
  for (ElementBarre& e : elementsBarre_)
    if (e.genre == GenreBouton && e.commande == commande) {
      FixeActif(e, actif);
      return;
    }
}

void TBarreOutils::OrienteBarre(uint16_t orientation) {
  orientation_ = orientation;
  const int largeur = width(), hauteur = height();
  largeur_ = hauteur_ = 5;
  kvp::Point p{2, 2};
  for (ElementBarre& e : elementsBarre_) {
    FixePosition(e, p);
    Avance(p, e);
  }
  largeur_ += 8;
  hauteur_ += 8;
  // The placement gives the bar its length along the client's side.
  if (orientation == BarreHorizontale)
    FixeTaille(std::max(largeur_, largeur), hauteur_);
  else
    FixeTaille(largeur_, std::max(hauteur_, hauteur));
  move(-1, -1);
}

// Fits the bar to the client rectangle r and removes its strip from r, the latter even when
// deplacer is false. The borders hang one pixel outside: at x -1 in a client 640 wide, a
// horizontal bar becomes 642 wide; 28 high at y -1, it moves r.haut to 27.
void TBarreOutils::Place(bool deplacer, kvp::Rect& r) {
  const kvp::Rect w{x(), y(), x() + width(), y() + height()};
  if (orientation_ == BarreHorizontale) {
    if (deplacer && w.droite != r.droite) FixeTaille(r.droite - w.gauche + 1, height());
    r.haut = std::max(r.haut, w.bas);
  } else {
    // On the right, with r.droite 640 and a bar 28 wide, x is 614 and the window spans 613 to 641:
    // its right border lies outside and r.droite falls to 613.
    const int x = orientation_ == BarreAGauche ? r.gauche : r.droite + w.gauche - w.droite + 2;
    const kvp::Rect t{x - 1, r.haut - 1, x - 1 + (w.droite - w.gauche), r.bas};
    if (deplacer && w.bas != r.bas) {
      setGeometry(t.gauche, t.haut, t.droite - t.gauche, t.bas - t.haut + 1);
      largeur_ = width();
      hauteur_ = height();
    }
    if (orientation_ == BarreAGauche)
      r.gauche = std::max(r.gauche, t.droite);
    else
      r.droite = std::min(r.droite, t.gauche);
  }
}

void TBarreOutils::PeintBouton(kvp::Contexte& dc, const ElementBarre& b) {
  const auto& r = b.rect;
  const uintptr_t plume = dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire));
  const uintptr_t brosse = dc.Selectionne(brosseGrisClair_);
  // The + 1 puts the right and bottom outlines at r.droite and r.bas, where a button placed next
  // has its first line, so neighbours share one black line.
  dc.Rectangle(r.gauche, r.haut, r.droite + 1, r.bas + 1);
  int d = 2;
  if (b.enfonce) {
    dc.Selectionne(plumeGrise_);
    dc.DeplaceVers(r.gauche + 1, r.bas - 1);
    dc.LigneVers(r.gauche + 1, r.haut + 1);
    dc.LigneVers(r.droite, r.haut + 1);
    d = 3;
  } else {
    dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeBlanche));
    dc.DeplaceVers(r.gauche + 1, r.bas - 1);
    dc.LigneVers(r.gauche + 1, r.haut + 1);
    dc.LigneVers(r.droite - 1, r.haut + 1);
    dc.Selectionne(plumeGrise_);
    dc.LigneVers(r.droite - 1, r.bas - 1);
    dc.LigneVers(r.gauche + 1, r.bas - 1);
  }
  const QImage& image = b.actif ? b.image : b.imageGrisee;
  dc.CopieImage(r.gauche + d, r.haut + d, image.width(), image.height(), image, 0, 0);
  dc.Selectionne(brosse);
  dc.Selectionne(plume);
}

void TBarreOutils::Peint() {
  kvp::ContexteFenetre dc(poignee_);
  // The window: its light grey ground inside a black border.
  dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire));
  dc.Selectionne(brosseGrisClair_);
  dc.Rectangle(0, 0, width(), height());
  dc.FixeOrigineVue(Bord, Bord);
  dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeBlanche));
  dc.DeplaceVers(0, 0);
  dc.LigneVers(width() - 2 * Bord + 1, 0);
  for (const ElementBarre& e : elementsBarre_)
    if (e.genre == GenreBouton) PeintBouton(dc, e);
}

void TBarreOutils::DessineEnfonce(ElementBarre& element, bool enfonce) {
  element.enfonce = enfonce;
  kvp::ContexteFenetre dc(poignee_);
  dc.FixeOrigineVue(Bord, Bord);
  PeintBouton(dc, element);
}

void TBarreOutils::Souris(uint32_t numero, kvp::Point p) {
  if (numero == kvp::WM_LBUTTONDOWN) {
    for (ElementBarre& e : elementsBarre_)
      if (e.Contient(p)) {
        elementCapture_ = &e;
        e.capture = true;
        e.enfonce = false;
        kvp::CaptureSouris(poignee_);
        DessineEnfonce(e, true);
        return;
      }
    return;
  }
  ElementBarre* e = elementCapture_;
  if (!e) return;
  const bool dedans = p.x >= e->rect.gauche && p.x < e->rect.droite && p.y >= e->rect.haut && p.y < e->rect.bas;
  if (numero == kvp::WM_MOUSEMOVE) {
    if (dedans && e->actif && !e->enfonce)
      DessineEnfonce(*e, true);
    else if (!dedans && e->enfonce)
      DessineEnfonce(*e, false);
  } else if (numero == kvp::WM_LBUTTONUP) {
    if (dedans) {
      DessineEnfonce(*e, false);
      // Posted, not sent: the frame handles the command once this function has finished with e, so
      // a handler that calls ChangeEtats does not free the item in use. A release outside posts
      // nothing.
      kvp::PosteMessage(cadre_, kvp::WM_COMMAND, e->commande, intptr_t(uintptr_t(e->bitmap) << 16));
    } else if (e->enfonce) {
      DessineEnfonce(*e, false);
    }
    kvp::LibereSouris();
    e->capture = false;
    elementCapture_ = nullptr;
  }
}

intptr_t TBarreOutils::Traite(const kvp::Message& m) {
  switch (m.numero) {
    case kvp::WM_PAINT:
      Peint();
      return 0;
    case kvp::WM_LBUTTONDOWN:
    case kvp::WM_MOUSEMOVE:
    case kvp::WM_LBUTTONUP: {
      const auto l = uint32_t(m.lParam);
      // Signed, because a captured mouse can lie left of the window or above it: 0xFFFB is -5, and
      // -6 once the border is taken off.
      Souris(m.numero, {int16_t(l & 0xFFFF) - Bord, int16_t(l >> 16) - Bord});
      return 0;
    }
    case MessagePlaceBarre:
      // lParam is the address of the caller's rectangle, changed in place, so the message has to
      // be sent and not posted.
      if (m.lParam) Place(m.wParam != 0, *reinterpret_cast<kvp::Rect*>(m.lParam));
      return 0;
    default:
      return 0;
  }
}

bool TBarreOutils::event(QEvent* e) {
  if (kvp::TraduitEvenement(poignee_, this, e)) return true;
  return QWidget::event(e);
}

}  // namespace kvprog
