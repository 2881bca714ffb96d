// The image back end: every shape is rasterised here, pixel by pixel, so that
// the pixels follow the rules of contexte.h exactly and never depend on how Qt
// would antialias or place a line. Only texts go through QPainter.
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/application.h"
#include "platform/contexte.h"
#include "platform/glyphes.h"
#include "platform/polices.h"

namespace kvp {

namespace {

QRgb VersQRgb(Couleur c) { return qRgb(RougeDe(c), VertDe(c), BleuDe(c)); }

bool MotifHachure(Hachure h, int x, int y) {
  switch (h) {
    case Hachure::Horizontale: return (y & 7) == 0;
    case Hachure::Verticale: return (x & 7) == 0;
    case Hachure::Descendante: return ((x - y) & 7) == 0;
    case Hachure::Montante: return ((x + y) & 7) == 0;
    case Hachure::Croisee: return (y & 7) == 0 || (x & 7) == 0;
    case Hachure::CroiseeDiagonale: return ((x - y) & 7) == 0 || ((x + y) & 7) == 0;
  }
  return false;
}

// The x range, relative to the start A of a segment A + t v (0 <= t <= 1),
// where the row at height py (relative to A) meets the points closer than r
// to the segment: the union of the discs at both ends and of the band along
// the segment. False when the row misses it. The pixels are then tested one
// by one; this only keeps the test to the few pixels near the line.
bool RangeeCapsule(double py, double vx, double vy, double r, double& gauche, double& droite) {
  constexpr double Tout = 1e18;
  gauche = Tout;
  droite = -Tout;
  const auto disque = [&](double cx, double cy) {
    const double e = r * r - cy * cy;
    if (e <= 0) return;
    const double d = std::sqrt(e);
    gauche = std::min(gauche, cx - d);
    droite = std::max(droite, cx + d);
  };
  disque(0, py);
  disque(vx, py - vy);
  // The band: c1 <= a px + b <= c2 for both conditions.
  double l = -Tout, h = Tout;
  const auto borne = [&](double a, double b, double c1, double c2) {
    if (a == 0) {
      if (b < c1 || b > c2) h = -Tout;
      return;
    }
    double u = (c1 - b) / a, w = (c2 - b) / a;
    if (u > w) std::swap(u, w);
    l = std::max(l, u);
    h = std::min(h, w);
  };
  const double v2 = vx * vx + vy * vy;
  if (v2 > 0) {
    const double rl = r * std::sqrt(v2);
    borne(vx, py * vy, 0, v2);
    borne(-vy, py * vx, -rl, rl);
    if (l <= h) {
      gauche = std::min(gauche, l);
      droite = std::max(droite, h);
    }
  }
  return gauche <= droite;
}

// A one-pixel line longer than any device is cut to the part that can be
// seen (with a margin), so that its drawing does not walk through millions of
// pixels outside the image; the dot phase moves on as if it had. False when
// nothing of it can be seen.
bool CoupeLongSegment(Point& a, Point& b, const Rect& l, int& phase) {
  const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
  const int64_t longueur = std::max(std::abs(dx), std::abs(dy));
  if (longueur <= 4096) return true;
  double t0 = 0, t1 = 1;
  const auto borne = [&](double p, double q) {  // p t <= q
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const double g = l.gauche - 2.0, d = l.droite + 2.0, h = l.haut - 2.0, bas = l.bas + 2.0;
  if (!(borne(-double(dx), a.x - g) && borne(double(dx), d - a.x) && borne(-double(dy), a.y - h) &&
        borne(double(dy), bas - a.y))) {
    phase += int(longueur % 4);
    return false;
  }
  const Point debut{int(std::lround(a.x + dx * t0)), int(std::lround(a.y + dy * t0))};
  if (t1 < 1) b = {int(std::lround(a.x + dx * t1)), int(std::lround(a.y + dy * t1))};
  phase += int(int64_t(std::lround(longueur * t0)) % 4);
  a = debut;
  return true;
}

// Ceiling of n / d for d > 0.
int64_t Plafond(int64_t n, int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

}  // namespace

ContexteImage::ContexteImage(int largeur, int hauteur, Couleur fond)
    : propre_(std::max(1, largeur), std::max(1, hauteur), QImage::Format_RGB32), image_(&propre_) {
  AssureApplication();
  propre_.fill(VersQRgb(fond));
}

ContexteImage::ContexteImage(QImage* externe) : image_(externe) {
  AssureApplication();
  // Shapes are written pixel by pixel as 32-bit words.
  if (image_->format() != QImage::Format_RGB32) *image_ = image_->convertToFormat(QImage::Format_RGB32);
}

ContexteImage::~ContexteImage() = default;

Couleur ContexteImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return 0xFFFFFFFF;
  const QRgb p = image_->pixel(x, y);
  return Rgb(qRed(p), qGreen(p), qBlue(p));
}

int ContexteImage::CapaciteAppareil(Capacite c) const {
  return CapaciteEcran(c, image_->width(), image_->height());
}

Rect ContexteImage::Limites() const {
  Rect r{0, 0, image_->width(), image_->height()};
  if (const Rect* c = CoupeAppareil()) {
    r.gauche = std::max(r.gauche, c->gauche);
    r.haut = std::max(r.haut, c->haut);
    r.droite = std::min(r.droite, c->droite);
    r.bas = std::min(r.bas, c->bas);
  }
  return r;
}

void ContexteImage::PeintPixel(int x, int y, Couleur c) {
  const Rect l = Limites();
  if (x >= l.gauche && x < l.droite && y >= l.haut && y < l.bas)
    reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = VersQRgb(c);
}

void ContexteImage::PeintTrait(const std::vector<Point>& points, bool ferme, const Trait& t, int& phase) {
  const Rect l = Limites();
  const QRgb encre = VersQRgb(t.couleur), fond = VersQRgb(t.fond);
  uchar* const pixels = image_->bits();
  const qsizetype pas = image_->bytesPerLine();
  const auto ligneDe = [&](int y) { return reinterpret_cast<QRgb*>(pixels + y * pas); };
  auto pose = [&](int x, int y, QRgb c) {
    if (x >= l.gauche && x < l.droite && y >= l.haut && y < l.bas) ligneDe(y)[x] = c;
  };
  const size_t n = points.size();
  // A lone point draws only with a wide pen: the round dot of a zero-length
  // line (its one segment runs from the point to itself).
  if (n == 0 || (n == 1 && t.largeur <= 1)) return;
  const size_t segments = n == 1 ? 1 : ferme && n > 2 ? n : n - 1;

  if (t.largeur == 1) {
    for (size_t s = 0; s < segments; ++s) {
      Point a = points[s], b = points[(s + 1) % n];
      if (!CoupeLongSegment(a, b, l, phase)) continue;
      // Bresenham from a towards b; b itself is left out.
      const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
      const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
      int x = a.x, y = a.y, e = dx + dy;
      const auto dedans = [&](Point p) { return p.x >= l.gauche && p.x < l.droite && p.y >= l.haut && p.y < l.bas; };
      if (!t.pointille && dedans(a) && dedans(b)) {
        // A solid line wholly inside: every pixel written without a test.
        QRgb* p = ligneDe(y) + x;
        const qsizetype pasY = sy * (pas / qsizetype(sizeof(QRgb)));
        const int n = std::max(dx, -dy);
        for (int k = 0; k < n; ++k) {
          *p = encre;
          const int e2 = 2 * e;
          if (e2 >= dy) {
            e += dy;
            p += sx;
          }
          if (e2 <= dx) {
            e += dx;
            p += pasY;
          }
        }
        phase += n;
        continue;
      }
      while (!(x == b.x && y == b.y)) {
        if (!t.pointille || (phase / 2) % 2 == 0)
          pose(x, y, encre);
        else if (t.fondOpaque)
          pose(x, y, fond);
        ++phase;
        const int e2 = 2 * e;
        if (e2 >= dy) {
          e += dy;
          x += sx;
        }
        if (e2 <= dx) {
          e += dx;
          y += sy;
        }
      }
    }
    return;
  }

  // Wide pens: the pixels whose centre lies within half the width of the
  // segment (round ends). An even width is centred between pixels.
  const double r = t.largeur / 2.0, r2 = r * r - 1e-9;
  const double decale = t.largeur % 2 == 0 ? -0.5 : 0.0;
  const int marge = t.largeur / 2 + 1;
  for (size_t s = 0; s < segments; ++s) {
    const Point a = points[s], b = points[(s + 1) % n];
    const double ax = a.x + decale, ay = a.y + decale, vx = b.x - a.x, vy = b.y - a.y;
    const double v2 = vx * vx + vy * vy;
    const int x0 = std::max(l.gauche, std::min(a.x, b.x) - marge), x1 = std::min(l.droite - 1, std::max(a.x, b.x) + marge);
    const int y0 = std::max(l.haut, std::min(a.y, b.y) - marge), y1 = std::min(l.bas - 1, std::max(a.y, b.y) + marge);
    for (int y = y0; y <= y1; ++y) {
      double gauche, droite;
      if (!RangeeCapsule(y - ay, vx, vy, r, gauche, droite)) continue;
      QRgb* ligne = ligneDe(y);
      const int xa = std::max(x0, int(std::floor(ax + gauche)) - 1);
      const int xb = std::min(x1, int(std::ceil(ax + droite)) + 1);
      const double py = y - ay;
      const auto teste = [&](int de, int a) {
        for (int x = de; x <= a; ++x) {
          const double px = x - ax;
          const double u = v2 > 0 ? std::clamp((px * vx + py * vy) / v2, 0.0, 1.0) : 0.0;
          const double ex = px - u * vx, ey = py - u * vy;
          if (ex * ex + ey * ey < r2) ligne[x] = encre;
        }
      };
      // The pixels of the row's part of a slightly thinner capsule are inside
      // for sure; only those near the ends of the row's part get the exact
      // test, which decides the pixels as if each were tested.
      double gi, di;
      int ia = xb + 1, ib = xb;
      if (RangeeCapsule(py, vx, vy, r - 0.01, gi, di)) {
        ia = std::max(xa, int(std::ceil(ax + gi + 1e-6)));
        ib = std::min(xb, int(std::floor(ax + di - 1e-6)));
        if (ia > ib) ia = xb + 1, ib = xb;
      }
      teste(xa, ia - 1);
      std::fill(ligne + ia, ligne + ib + 1, encre);
      teste(ib + 1, xb);
    }
  }
}

// Each dot is the round end of a zero-length wide line (PeintTrait): the
// pixels whose centre lies within half the width of the point, an even width
// centred between pixels. Its rows are worked out once per width.
void ContexteImage::PeintPoints(const std::vector<Point>& points, const Trait& t) {
  const int marge = t.largeur / 2 + 1;
  if (largeurPoint_ != t.largeur) {
    const double r = t.largeur / 2.0, r2 = r * r - 1e-9;
    const double decale = t.largeur % 2 == 0 ? -0.5 : 0.0;
    point_.assign(size_t(2 * marge + 1), RangeePoint{});
    for (int dy = -marge; dy <= marge; ++dy) {
      RangeePoint& rangee = point_[size_t(dy + marge)];
      const double ey = dy - decale, e = r2 - ey * ey;
      if (e <= 0) continue;
      // From just outside each end of the row inwards, by the exact test.
      const auto dedans = [&](int dx) { return (dx - decale) * (dx - decale) + ey * ey < r2; };
      const double h = std::sqrt(e);
      int g = std::max(-marge, int(std::floor(decale - h)) - 1), d = std::min(marge, int(std::ceil(decale + h)) + 1);
      while (g <= d && !dedans(g)) ++g;
      while (d >= g && !dedans(d)) --d;
      rangee = {g, d};
    }
    largeurPoint_ = t.largeur;
  }
  const Rect l = Limites();
  const QRgb encre = VersQRgb(t.couleur);
  uchar* const pixels = image_->bits();
  const qsizetype pas = image_->bytesPerLine();
  for (const Point& p : points) {
    if (p.x + marge < l.gauche || p.x - marge >= l.droite || p.y + marge < l.haut || p.y - marge >= l.bas) continue;
    for (int dy = -marge; dy <= marge; ++dy) {
      const int y = p.y + dy;
      const RangeePoint& rangee = point_[size_t(dy + marge)];
      if (y < l.haut || y >= l.bas || rangee.gauche > rangee.droite) continue;
      const int x0 = std::max(l.gauche, p.x + rangee.gauche), x1 = std::min(l.droite - 1, p.x + rangee.droite);
      if (x0 <= x1) {
        QRgb* ligne = reinterpret_cast<QRgb*>(pixels + y * pas);
        std::fill(ligne + x0, ligne + x1 + 1, encre);
      }
    }
  }
}

void ContexteImage::PeintSurface(const std::vector<Point>& points, const Remplissage& r) {
  const Rect l = Limites();
  int ymin = points[0].y, ymax = points[0].y;
  for (const Point& p : points) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  ymin = std::max(ymin, l.haut);
  ymax = std::min(ymax, l.bas);
  const QRgb encre = VersQRgb(r.brosse.couleur), fond = VersQRgb(r.fond);
  const bool pleine = r.brosse.style == StyleBrosse::Pleine;
  std::vector<int64_t>& bords = bords_;
  uchar* const pixels = image_->bits();
  const qsizetype pas = image_->bytesPerLine();
  const size_t n = points.size();
  const auto remplitRangee = [&](QRgb* ligne, int y, int x0, int x1) {
    if (pleine) {
      if (x0 < x1) std::fill(ligne + x0, ligne + x1, encre);
      return;
    }
    if (x0 >= x1) return;
    if (r.fondOpaque) std::fill(ligne + x0, ligne + x1, fond);
    // The pattern repeats every 8 pixels: each column of the row's period
    // that it inks is written every 8 pixels.
    for (int c = 0; c < 8; ++c) {
      const int debut = x0 + ((c - x0) & 7);
      if (!MotifHachure(r.brosse.hachure, debut, y)) continue;
      for (int x = debut; x < x1; x += 8) ligne[x] = encre;
    }
  };
  // A rectangle with sides along the axes (a rectangle's inside, a point's
  // mark): the same pixels by the same rule, without the edge table.
  if (n == 4) {
    const Point &a = points[0], &b = points[1], &c = points[2], &d = points[3];
    if ((a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) || (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y)) {
      const int x0 = std::max(std::min(a.x, c.x), l.gauche), x1 = std::min(std::max(a.x, c.x), l.droite);
      for (int y = ymin; y < ymax; ++y) remplitRangee(reinterpret_cast<QRgb*>(pixels + y * pas), y, x0, x1);
      return;
    }
  }
  aretes_.clear();
  for (size_t i = 0; i < n; ++i) {
    Point a = points[i], b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (b.y <= ymin || a.y >= ymax) continue;
    aretes_.push_back({a.y, b.y, a.x, int64_t(b.x) - a.x});
  }
  std::sort(aretes_.begin(), aretes_.end(), [](const Arete& u, const Arete& v) { return u.haut < v.haut; });
  actives_.clear();
  size_t suivante = 0;
  // Each row is sampled at its top edge: an edge counts from its upper end
  // included to its lower end excluded, and a span [x0, x1) covers the pixels
  // ceil(x0) .. ceil(x1) - 1 (alternate rule).
  for (int y = ymin; y < ymax; ++y) {
    while (suivante < aretes_.size() && aretes_[suivante].haut <= y) actives_.push_back(uint32_t(suivante++));
    std::erase_if(actives_, [&](uint32_t i) { return aretes_[i].bas <= y; });
    bords.clear();
    for (const uint32_t i : actives_) {
      const Arete& e = aretes_[i];
      const int64_t d = e.bas - e.haut;
      bords.push_back(Plafond(e.x * d + int64_t(y - e.haut) * e.vx, d));
    }
    std::sort(bords.begin(), bords.end());
    QRgb* ligne = reinterpret_cast<QRgb*>(pixels + y * pas);
    for (size_t k = 0; k + 1 < bords.size(); k += 2)
      remplitRangee(ligne, y, int(std::max<int64_t>(bords[k], l.gauche)), int(std::min<int64_t>(bords[k + 1], l.droite)));
  }
}

void ContexteImage::PeintTexte(Point coin, const Ecriture& e) {
  const Rect l = Limites();
  if (l.gauche >= l.droite || l.haut >= l.bas) return;
  if (PeintTexteGlyphes(*image_, l, coin, e)) return;
  QPainter p(image_);
  p.setClipRect(QRect(l.gauche, l.haut, l.droite - l.gauche, l.bas - l.haut));
  PeintTexteQt(p, coin, e);
}

void ContexteImage::PeintImage(const Rect& cible, const QImage& image, const Rect& source) {
  const Rect l = Limites();
  if (l.gauche >= l.droite || l.haut >= l.bas) return;
  const bool unPourUn = cible.droite - cible.gauche == source.droite - source.gauche &&
                        cible.bas - cible.haut == source.bas - source.haut;
  if (unPourUn && image.format() == QImage::Format_RGB32 && image.constBits() != image_->constBits()) {
    // The off-screen bitmap copied to a window: row by row, within the clip
    // rectangle and the source image.
    const int dx = source.gauche - cible.gauche, dy = source.haut - cible.haut;
    const int x0 = std::max({cible.gauche, l.gauche, -dx}), x1 = std::min({cible.droite, l.droite, image.width() - dx});
    const int y0 = std::max({cible.haut, l.haut, -dy}), y1 = std::min({cible.bas, l.bas, image.height() - dy});
    if (x0 >= x1 || y0 >= y1) return;
    uchar* const pixels = image_->bits();
    const qsizetype pas = image_->bytesPerLine();
    for (int y = y0; y < y1; ++y)
      std::memcpy(reinterpret_cast<QRgb*>(pixels + y * pas) + x0,
                  reinterpret_cast<const QRgb*>(image.constScanLine(y + dy)) + x0 + dx, size_t(x1 - x0) * sizeof(QRgb));
    return;
  }
  QPainter p(image_);
  p.setClipRect(QRect(l.gauche, l.haut, l.droite - l.gauche, l.bas - l.haut));
  p.drawImage(QRect(cible.gauche, cible.haut, cible.droite - cible.gauche, cible.bas - cible.haut), image,
              QRect(source.gauche, source.haut, source.droite - source.gauche, source.bas - source.haut));
}

}  // namespace kvp
