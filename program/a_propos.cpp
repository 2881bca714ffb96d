/*
 * Shows the about window and runs its demonstration. The title block is recorded once at
 * construction and replayed at each paint, while the figure is built at the first start and kept
 * until the window is destroyed. The buttons act on the figure by running phrases that name a key,
 * and messages received by Traite say whether a repetition is running, which decides if the stop
 * button is visible. The demonstration window uses the figure, so it must be deleted before the
 * figure is.
 */
#include "program/a_propos.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <array>

#include "common/chaines.h"
#include "common/reel.h"
#include "common/utilitaires.h"
#include "core/figure/figure.h"
#include "formulix.h"
#include "platform/bureau.h"
#include "platform/contexte.h"
#include "platform/fenetres.h"
#include "platform/texte.h"
#include "program/demonstration.h"
#include "program/figure_demo.h"
#include "program/messages.h"

namespace kvprog {

namespace {

// HauteurFenetre includes the title bar; the constructor subtracts the bar's height to get the
// client area.
constexpr int Largeur = 400, HauteurFenetre = 374;

KvReel6 R(int v) { return kv::VersOctets(kv::Reel(v)); }

// Keys forbidden in the demonstration: < > + - D I O A T M P, Escape, and
// the engine's codes of the arrows, function keys, Ctrl+B and Ctrl+M.
constexpr char TouchesDemo[] = {60, 62, 43, 45, 68, 73, 79, 65, 84, 77, 80, 27, 2, 3, 4, 5,
                                char(211), char(212), char(213), char(214), char(215), char(216),
                                char(217), char(218), char(219), char(220), char(227), char(130),
                                char(141), 0};

// The literals are UTF-8 but the engine takes Windows-1252, so an é goes from two bytes to one
// before the phrase is copied into the engine's string buffer.
void Texte(uintptr_t dc, std::string_view texte, int x, int y, uint8_t couleur, uint8_t type) {
  uint8_t chaine[256];
  kv::VersChaineK(chaine, kvp::VersCp1252(QString::fromUtf8(texte.data(), int(texte.size()))));
  EMESSGSTYLE(dc, chaine, R(x), R(y), couleur, type);
}

// The title block and credits, recorded once.
std::shared_ptr<const kvp::Metafichier> ImageAPropos() {
  kvp::ContexteEnregistrement e(Largeur, HauteurFenetre);
  const uintptr_t dc = e.Poignee();
  e.FixeModeFond(kvp::ModeFond::Transparent);
  SETFONTTAILLEETTYPE(4, 2);
  // The title is drawn twice, the second time two pixels up and to the left in another colour. The
  // order matters: the second copy must cover the first and leave only a shadow.
  Texte(dc, "KORVELIN", 130, 9, 1, 2);
  Texte(dc, "KORVELIN", 128, 7, 15, 2);
  SETFONTTAILLEETTYPE(0, 0);
  Texte(dc, "(version 2 de juin 1999)", 120, 62, 1, 0);
  DESSINERECTANGLE(dc, R(100), R(4), R(380), R(97), 1, 12);
  // Credits: what the product is, in framed blocks.
  DESSINERECTANGLE(dc, R(8), R(110), R(392), R(200), 1, 12);
  Texte(dc, "$gG$Néométrie dynamique plane", 20, 118, 0, 0);
  Texte(dc, "$gF$Nigures écrites en phrases françaises,", 20, 138, 0, 0);
  Texte(dc, "recalculées à chaque mouvement.", 20, 156, 0, 0);
  Texte(dc, "$gF$Normules composées par FORMULIX.", 20, 176, 0, 0);
  DESSINERECTANGLE(dc, R(8), R(210), R(392), R(300), 1, 7);
  Texte(dc, "Points libres pilotés à la souris", 20, 218, 7, 0);
  Texte(dc, "ou au clavier, commandes sur touches,", 20, 238, 7, 0);
  Texte(dc, "traces, lieux et prototypes.", 20, 258, 7, 0);
  DESSINESEGMENT(dc, R(20), R(312), R(380), R(312), 1, 7);
  Texte(dc, "Démonstration : bouton de gauche.", 20, 320, 0, 0);
  // The font setting takes no context argument, so it is put back to 0, 0 here rather than left
  // for later drawing.
  SETFONTTAILLEETTYPE(0, 0);
  return e.Ferme();
}

// The four button pictures.
QImage Image(int id, QSize taille) {
  // The picture is 6 pixels smaller than the button each way, which leaves the 3-pixel border that
  // BoutonImage::paintEvent draws around it: a 56 x 38 button gets a 50 x 32 picture.
  QImage image(taille - QSize(6, 6), QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(image.rect()).adjusted(2, 2, -2, -2);
  switch (id) {
    case BoutonDemonstration:
      p.setPen(QPen(QColor(0, 128, 0), 2));
      // All sizes follow the height. For the 50 x 32 picture it is 28 after the inset: the large
      // circle has a radius of about 12.7, the second lies inside it, and the third, centred 20 to
      // the left with a radius of 3.5, lies outside.
      p.drawEllipse(r.center(), r.height() / 2.2, r.height() / 2.2);
      p.setPen(QPen(QColor(128, 0, 0), 2));
      p.drawEllipse(r.center() + QPointF(r.height() / 4, 0), r.height() / 6, r.height() / 6);
      p.setPen(QPen(Qt::blue, 2));
      p.drawEllipse(r.center() - QPointF(r.height() / 1.4, 0), r.height() / 8, r.height() / 8);
      break;
    case BoutonAvant:
    case BoutonArriere: {
      QPainterPath fleche;
      const bool avant = id == BoutonAvant;
      // Both arrows are the same triangle; the backward one swaps left and right.
      fleche.moveTo(avant ? r.left() : r.right(), r.top());
      fleche.lineTo(avant ? r.right() : r.left(), r.center().y());
      fleche.lineTo(avant ? r.left() : r.right(), r.bottom());
      fleche.closeSubpath();
      p.fillPath(fleche, avant ? QColor(0, 0, 128) : QColor(128, 0, 0));
      break;
    }
    default:
      // A quarter of the width is cut from each side, leaving a bar over the middle half.
      p.fillRect(r.adjusted(r.width() / 4, 0, -r.width() / 4, 0), QColor(128, 0, 0));
      break;
  }
  return image;
}

}  // namespace

// ---- Buttons ------------------------------------------------------------------

BoutonImage::BoutonImage(QWidget* parent, int id, QImage image, const QRect& rectangle)
    : QAbstractButton(parent), image_(std::move(image)) {
  setProperty("id", id);
  setGeometry(rectangle);
  // Focus comes by Tab only, so a mouse click does not take the keyboard focus from the
  // demonstration.
  setFocusPolicy(Qt::TabFocus);
}

void BoutonImage::paintEvent(QPaintEvent*) {
  const int w = width(), h = height();
  kvp::ContexteImage c(w, h, kvp::Rgb(192, 192, 192));
  const uintptr_t dc = c.Poignee();
  c.CopieImage(3, 3, w - 6, h - 6, image_, 0, 0);
  // Pressing changes only the colours of the right and bottom edges; the picture and the other two
  // edges stay as they are.
  const bool enfonce = isDown();
  const auto trait = [&](int x1, int y1, int x2, int y2, uint8_t epaisseur, uint8_t couleur) {
    DESSINESEGMENT(dc, R(x1), R(y1), R(x2), R(y2), epaisseur, couleur);
  };
  trait(0, 0, w - 1, 0, 1, 12);
  trait(0, 0, 0, h - 1, 1, 12);
  trait(1, 1, w - 2, 1, 2, 15);
  trait(1, 1, 1, h - 2, 2, 15);
  trait(w - 2, 2, w - 2, h - 2, 2, enfonce ? 15 : 7);
  trait(2, h - 2, w - 2, h - 2, 2, enfonce ? 15 : 7);
  trait(w - 1, 0, w - 1, h, 2, enfonce ? 12 : 0);
  trait(0, h - 1, w, h - 1, 2, enfonce ? 12 : 0);
  QPainter(this).drawImage(0, 0, c.Image());
}

// ---- The window ------------------------------------------------------------------

TFenetreAPropos::TFenetreAPropos(QWidget* parent, uintptr_t cadre)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      cadre_(cadre) {
  setWindowTitle("A propos de KORVELIN");
  // paintEvent covers the whole widget with an image, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  imageAPropos_ = ImageAPropos();
  const int hauteur = HauteurFenetre - kvp::MetriqueSysteme(kvp::Metrique::HauteurTitre);
  setFixedSize(Largeur, hauteur);
  if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    const QRect r = ecran->geometry();
    // Centring uses the height with the title bar: on a 1920 x 1080 screen the window goes to
    // (760, 353).
    move(r.x() + (r.width() - Largeur) / 2, r.y() + (r.height() - HauteurFenetre) / 2);
  }
  poignee_ = kvp::CreeFenetre([this](const kvp::Message& m) { return Traite(m); }, this);
  const std::array<QRect, 4> places = {QRect(8, 30, 56, 38), QRect(70, 30, 20, 18), QRect(70, 50, 20, 18),
                                       QRect(8, 72, 56, 26)};
  // The ids are consecutive, so the index k links the id, the rectangle, the picture and the
  // connections below. A new order must be applied to all of them. Only the first button starts
  // visible.
  for (int k = 0; k < 4; ++k) {
    const int id = BoutonDemonstration + k;
    boutons_[k] = new BoutonImage(this, id, Image(id, places[size_t(k)].size()), places[size_t(k)]);
    if (k > 0) boutons_[k]->hide();
  }
  connect(boutons_[0], &QAbstractButton::clicked, this, [this] { BasculeDemonstration(); });
  connect(boutons_[1], &QAbstractButton::clicked, this, [this] { Repetition('P'); });
  connect(boutons_[2], &QAbstractButton::clicked, this, [this] { Repetition('M'); });
  connect(boutons_[3], &QAbstractButton::clicked, this, [this] { Arret(); });
  show();
}

TFenetreAPropos::~TFenetreAPropos() {
  // The demonstration window holds the figure, so it goes first. Deleting a null pointer is
  // harmless when no demonstration is open.
  delete fenetreDemo_.data();
  if (figureDemo_) DETRUITFIGUREKV(&figureDemo_);
  kvp::DetruitFenetre(poignee_);
}

TFigureDemo* TFenetreAPropos::FenetreDemo() const { return fenetreDemo_.data(); }

BoutonImage* TFenetreAPropos::Bouton(int id) const {
  const int k = id - BoutonDemonstration;
  return k >= 0 && k < 4 ? boutons_[k] : nullptr;
}

void TFenetreAPropos::paintEvent(QPaintEvent*) {
  kvp::ContexteImage c(width(), height(), kvp::Rgb(192, 192, 192));
  // The background frame comes first, then the recorded titles, then the demonstration's border,
  // all in an off-screen image that is copied to the widget in one step.
  DESSINERECTANGLE(c.Poignee(), R(1), R(-1), R(width() - 2), R(height() - 2), 2, 7);
  imageAPropos_->Joue(c);
  if (fenetreDemo_) {
    // The demonstration's border.
    const QRect r = fenetreDemo_->geometry().adjusted(-1, -1, 1, 1);
    DESSINERECTANGLE(c.Poignee(), R(r.left()), R(r.top()), R(r.right()), R(r.bottom()), 1, 0);
  }
  QPainter(this).drawImage(0, 0, c.Image());
}

void TFenetreAPropos::closeEvent(QCloseEvent* e) {
  // The frame destroys the window.
  e->ignore();
  kvp::PosteMessage(cadre_, kvp::WM_COMMAND, 226, intptr_t(1) << 16);
}

// Runs the figure's commands bound to a key, as if by its phrase. The key is appended after the
// conversion, as a raw byte. figureDemo_ must not be null; the callers check it.
void TFenetreAPropos::ExecuteTouche(char touche) {
  std::string phrase = kvp::VersCp1252(QString::fromUtf8("Exécuter 1 fois la ou les commandes associées à la touche "));
  phrase += touche;
  uint8_t chaine[256];
  kv::VersChaineK(chaine, phrase);
  EXECUTELIGNEFIGURE(figureDemo_, chaine, 1);
}

void TFenetreAPropos::BasculeDemonstration() {
  // The hourglass covers the first build of the figure, which is the long step. The cursor is
  // restored before the null test, so a failed build does not leave the hourglass showing.
  const uintptr_t curseur = kvp::FixeCurseur(kvp::CurseurDe(kvp::Curseur::Sablier));
  if (!figureDemo_) figureDemo_ = CreeFigureDemonstration();
  if (figureDemo_) INTERDITTOUCHES(figureDemo_, TouchesDemo);
  kvp::FixeCurseur(curseur ? curseur : kvp::CurseurDe(kvp::Curseur::Fleche));
  if (!figureDemo_) return;
  // Both paths start from hidden buttons: stopping leaves them so, starting shows the two arrows
  // again, and the stop button waits for Traite.
  for (int k = 1; k < 4; ++k) boutons_[k]->hide();
  if (fenetreDemo_) {
    // A repetition still running stops first: none stays marked running
    // without its window.
    if (repetitionDemo_) ExecuteTouche(derniereTouche_);
    repetitionDemo_ = false;
    // Deleting the window also clears the QPointer, so the next paint draws no border and the next
    // click starts the demonstration again.
    delete fenetreDemo_.data();
    update();
    return;
  }
  // The figure survives from one showing to the next, so t goes back to 0 and the commands of key
  // A run at every start.
  for (const char* ligne : {"Affecter la variable numérique t, valeur:0",
                            "Exécuter 1 fois la ou les commandes associées à la touche A"}) {
    uint8_t chaine[256];
    kv::VersChaineK(chaine, kvp::VersCp1252(QString::fromUtf8(ligne)));
    EXECUTELIGNEFIGURE(figureDemo_, chaine, 1);
  }
  // A figure kept from an earlier showing may already have ModeTrace set; the commands of T are
  // then not run again.
  if (!figureDemo_->ModeTrace) ExecuteTouche('T');
  // Both corners belong to the rectangle: with a width of 400 it spans 4 to 394, or 391 pixels.
  // Its top at 104 clears the lowest button, which ends at 97.
  const QRect r(QPoint(4, 104), QPoint(width() - 6, height() - 5));
  fenetreDemo_ = new TFigureDemo(this, poignee_, figureDemo_, r);
  fenetreDemo_->show();
  boutons_[1]->show();
  boutons_[2]->show();
  fenetreDemo_->setFocus();
  update();
}

void TFenetreAPropos::Repetition(char touche) {
  if (!figureDemo_) return;
  // Running the key of the current repetition again stops it. This must come before
  // derniereTouche_ is replaced, or the wrong key would be run.
  if (repetitionDemo_) ExecuteTouche(derniereTouche_);
  derniereTouche_ = touche;
  ExecuteTouche(touche);
  if (fenetreDemo_) fenetreDemo_->setFocus();
}

void TFenetreAPropos::Arret() {
  if (!figureDemo_) return;
  // repetitionDemo_ is not cleared here; it changes when Traite receives the message about
  // repetitions.
  ExecuteTouche(derniereTouche_);
  boutons_[3]->hide();
  if (fenetreDemo_) fenetreDemo_->setFocus();
}

intptr_t TFenetreAPropos::Traite(const kvp::Message& m) {
  if (m.numero == MessageRepetitions) {
    // Any value other than RepetitionsArretees counts as running. The flag becomes true nowhere
    // else.
    repetitionDemo_ = m.wParam != RepetitionsArretees;
    boutons_[3]->setVisible(repetitionDemo_);
  }
  return 0;
}

}  // namespace kvprog
