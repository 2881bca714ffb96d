/*
 * Carries out a context's drawing with a QPainter on any Qt paint device. Drawing takes place
 * between Commence and Termine, which begin and end the painter; the Peint methods return without
 * effect while Actif() is false. Each sets the pen, brush or background it needs, so none depends
 * on what the last one left, while the clip lasts across them until CoupeChangee replaces it.
 */
#include "platform/peintre.h"

#include <QPainterPath>

#include <cmath>

#include "platform/application.h"
#include "platform/polices.h"

namespace kvp {

namespace {

QColor Qt6Couleur(Couleur c) { return QColor(RougeDe(c), VertDe(c), BleuDe(c)); }

Qt::BrushStyle MotifQt(Hachure h) {
  switch (h) {
    case Hachure::Horizontale: return Qt::HorPattern;
    case Hachure::Verticale: return Qt::VerPattern;
    case Hachure::Descendante: return Qt::FDiagPattern;
    case Hachure::Montante: return Qt::BDiagPattern;
    case Hachure::Croisee: return Qt::CrossPattern;
    case Hachure::CroiseeDiagonale: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

// Pixel centres, so that vector output lines up with the image back end.
QPointF Centre(Point p) { return QPointF(p.x + 0.5, p.y + 0.5); }

}  // namespace

// With differe set, the painter is not begun here and nothing is drawn until Commence is called.
// The device is kept as a plain pointer, so it must outlive this context.
ContextePeintre::ContextePeintre(QPaintDevice* appareil, bool differe) : appareil_(appareil) {
  AssureApplication();
  if (!differe) Commence();
}

ContextePeintre::~ContextePeintre() { Termine(); }

bool ContextePeintre::Commence() {
  if (peintre_.isActive()) return true;
  if (!appareil_ || !peintre_.begin(appareil_)) return false;
  peintre_.setRenderHint(QPainter::Antialiasing, false);
  peintre_.setRenderHint(QPainter::TextAntialiasing, false);
  // A clip chosen while the painter was inactive has not reached it, and a fresh painter starts
  // with none, so it is applied now.
  CoupeChangee();
  return true;
}

void ContextePeintre::Termine() {
  if (peintre_.isActive()) peintre_.end();
}

int ContextePeintre::CapaciteAppareil(Capacite c) const {
  if (!appareil_) return 0;
  switch (c) {
    case Capacite::LargeurPixels: return appareil_->width();
    case Capacite::HauteurPixels: return appareil_->height();
    case Capacite::PixelsParPouceX: return appareil_->logicalDpiX();
    case Capacite::PixelsParPouceY: return appareil_->logicalDpiY();
    case Capacite::LargeurMm: return appareil_->widthMM();
    case Capacite::HauteurMm: return appareil_->heightMM();
  }
  return 0;
}

// Right and bottom edges are exclusive: a clip from 10 to 30 is 20 dots wide.
void ContextePeintre::CoupeChangee() {
  if (!peintre_.isActive()) return;
  if (const Rect* r = CoupeAppareil())
    peintre_.setClipRect(QRect(r->gauche, r->haut, r->droite - r->gauche, r->bas - r->haut));
  else
    peintre_.setClipping(false);
}

// Needs at least one point. The dash phase belongs to the caller, so that a dotted line drawn in
// several calls continues its pattern; a zero-length line leaves it unchanged.
void ContextePeintre::PeintTrait(const std::vector<Point>& points, bool ferme, const Trait& t, int& phase) {
  if (!Actif()) return;
  QPen plume(Qt6Couleur(t.couleur));
  plume.setWidth(t.largeur);
  if (t.largeur > 1) {
    plume.setCapStyle(Qt::RoundCap);
    plume.setJoinStyle(Qt::RoundJoin);
  } else {
    plume.setCapStyle(Qt::FlatCap);
  }
  if (t.pointille) {
    // Two on, two off, counted in pen widths, which repeats every 4; hence the remainder for the
    // offset.
    plume.setDashPattern({2, 2});
    plume.setDashOffset(phase % 4);
  }
  peintre_.setPen(plume);
  peintre_.setBrush(Qt::NoBrush);
  peintre_.setBackgroundMode(t.fondOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  peintre_.setBackground(Qt6Couleur(t.fond));
  if (points.size() == 1 || (points.size() == 2 && points[0] == points[1])) {
    // The round dot of a zero-length line with a wide pen.
    if (t.largeur > 1) peintre_.drawPoint(Centre(points[0]));
    return;
  }
  QPainterPath chemin(Centre(points[0]));
  for (size_t i = 1; i < points.size(); ++i) {
    chemin.lineTo(Centre(points[i]));
    // A segment counts by its longer side, as pixels stepped along it: (0, 0) to (10, 3) adds 10,
    // so a following call starts at 10 % 4 = 2.
    phase += std::max(std::abs(points[i].x - points[i - 1].x), std::abs(points[i].y - points[i - 1].y));
  }
  if (ferme) chemin.closeSubpath();
  peintre_.drawPath(chemin);
}

// The pen set once, every dot in one call.
void ContextePeintre::PeintPoints(const std::vector<Point>& points, const Trait& t) {
  if (!Actif()) return;
  QPen plume(Qt6Couleur(t.couleur));
  plume.setWidth(t.largeur);
  // The round cap makes wide points round; with a flat or square cap Qt draws them as squares.
  plume.setCapStyle(Qt::RoundCap);
  peintre_.setPen(plume);
  peintre_.setBrush(Qt::NoBrush);
  QPolygonF centres;
  centres.reserve(qsizetype(points.size()));
  for (const Point& p : points) centres << Centre(p);
  peintre_.drawPoints(centres);
}

void ContextePeintre::PeintSurface(const std::vector<Point>& points, const Remplissage& r) {
  if (!Actif()) return;
  QPolygon polygone;
  // Corners are used as they are, not moved to pixel centres as for lines: a rectangle from 0 to
  // 10 fills pixels 0 to 9.
  for (const Point& p : points) polygone << QPoint(p.x, p.y);
  const bool pleine = r.brosse.style == StyleBrosse::Pleine;
  QBrush brosse(Qt6Couleur(r.brosse.couleur), pleine ? Qt::SolidPattern : MotifQt(r.brosse.hachure));
  peintre_.setPen(Qt::NoPen);
  peintre_.setBrush(brosse);
  // A fixed origin makes the hatching of neighbouring shapes line up.
  peintre_.setBrushOrigin(0, 0);
  peintre_.setBackgroundMode(r.fondOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
  peintre_.setBackground(Qt6Couleur(r.fond));
  // Areas enclosed an even number of times stay empty, so where an outline overlaps itself there
  // can be holes.
  peintre_.drawPolygon(polygone, Qt::OddEvenFill);
}

void ContextePeintre::PeintPixel(int x, int y, Couleur c) {
  if (Actif()) peintre_.fillRect(QRect(x, y, 1, 1), Qt6Couleur(c));
}

void ContextePeintre::PeintTexte(Point coin, const Ecriture& e) {
  if (Actif()) PeintTexteQt(peintre_, coin, e);
}

void ContextePeintre::PeintImage(const Rect& cible, const QImage& image, const Rect& source) {
  if (!Actif()) return;
  // The source part is stretched or shrunk to fill the target: 10 by 10 pixels onto a 20 by 20
  // target are doubled.
  peintre_.drawImage(QRect(cible.gauche, cible.haut, cible.droite - cible.gauche, cible.bas - cible.haut), image,
                     QRect(source.gauche, source.haut, source.droite - source.gauche, source.bas - source.haut));
}

}  // namespace kvp
