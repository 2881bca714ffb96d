#include "platform/glyphes.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp1252.h"
#include "platform/polices.h"

namespace kvp {

namespace {

constexpr int HauteurMax = 200;
constexpr int PremierOctet = 0x20;

// A run of ink of a glyph: row y, pixels x0 .. x1 - 1, relative to the
// text's top-left corner with the pen at x 0.
struct Trait {
  int y, x0, x1;
};

struct PoliceGlyphes {
  DescriptionPolice description;
  bool rapide = false;
  int hauteur = 0;  // ascent + descent
  int avances[256] = {};
  bool viaQt[256] = {};  // bytes a layout treats apart (soft hyphen, controls)
  uint32_t debut[257] = {};  // runs of byte b: traits[debut[b] .. debut[b + 1])
  std::vector<Trait> traits;
};

QChar Caractere(unsigned char octet, bool symbole) {
  return QChar(symbole ? CaractereSymbole(octet) : char16_t(Cp1252VersUnicode(octet)));
}

// The ink of an image drawn black on white, as runs relative to (ox, oy).
void Releve(const QImage& image, int ox, int oy, std::vector<Trait>& traits) {
  const QRgb blanc = qRgb(255, 255, 255);
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width();) {
      if (ligne[x] == blanc) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < image.width() && ligne[x] != blanc) ++x;
      traits.push_back({y - oy, x0 - ox, x - ox});
    }
  }
}

Contexte::Ecriture Noir(const DescriptionPolice& d, const QString& texte) {
  Contexte::Ecriture e;
  e.texte = texte;
  e.police = d;
  e.couleur = Rgb(0, 0, 0);
  return e;
}

void Tamponne(QImage& image, const Rect& l, int64_t cx, int64_t cy, const Trait* debut, const Trait* fin, QRgb encre) {
  uchar* const pixels = image.bits();
  const qsizetype pas = image.bytesPerLine();
  for (const Trait* t = debut; t != fin; ++t) {
    const int64_t y = cy + t->y;
    if (y < l.haut || y >= l.bas) continue;
    const int64_t x0 = std::max<int64_t>(cx + t->x0, l.gauche), x1 = std::min<int64_t>(cx + t->x1, l.droite);
    if (x0 < x1) {
      QRgb* ligne = reinterpret_cast<QRgb*>(pixels + y * pas);
      std::fill(ligne + x0, ligne + x1, encre);
    }
  }
}

// Draws the bytes with the font's glyphs; returns the text's width.
int64_t Ecrit(const PoliceGlyphes& p, QImage& image, const Rect& l, Point coin, std::string_view octets, QRgb encre) {
  int64_t x = coin.x;
  for (const char c : octets) {
    const auto b = static_cast<unsigned char>(c);
    Tamponne(image, l, x, coin.y, p.traits.data() + p.debut[b], p.traits.data() + p.debut[b + 1], encre);
    x += p.avances[b];
  }
  return x - coin.x;
}

// Learns the font's glyphs and checks them against Qt's own drawing.
void Prepare(PoliceGlyphes& p) {
  const DescriptionPolice& d = p.description;
  if (d.souligne || d.barre || d.hauteur > HauteurMax) return;
  double echelle = 1;
  const QFont police = PoliceQt(d, echelle);
  if (echelle != 1) return;
  const QFontMetrics m(police);
  const QFontMetricsF mf(police);
  p.hauteur = m.ascent() + m.descent();
  const bool symbole = EstPoliceSymbole(d.nom);
  const int h = std::max(p.hauteur, d.hauteur);
  // Room for any glyph of the font around its pen position (a glyph that
  // would not fit fails the calibration: the font then goes through Qt).
  const int marge = h / 2 + 8;
  QImage tampon(2 * h + 2 * marge, h + 2 * marge, QImage::Format_RGB32);
  for (int b = 0; b < 256; ++b) {
    p.debut[b] = uint32_t(p.traits.size());
    if (b < PremierOctet) continue;
    const QChar c = Caractere(uchar(b), symbole);
    const double avance = mf.horizontalAdvance(c);
    if (std::abs(avance - std::round(avance)) > 1e-6) return;
    p.avances[b] = int(std::lround(avance));
    // A character whose width within a text is not its own width.
    const QString entoure = QStringLiteral("a") + c + QStringLiteral("a");
    p.viaQt[b] = m.horizontalAdvance(entoure) - m.horizontalAdvance(QStringLiteral("aa")) != p.avances[b];
    tampon.fill(Qt::white);
    {
      QPainter peintre(&tampon);
      PeintTexteQt(peintre, Point{marge, marge}, Noir(d, QString(c)));
    }
    Releve(tampon, marge, marge, p.traits);
  }
  p.debut[256] = uint32_t(p.traits.size());

  // Calibration: every byte in runs of text, and pairs a layout could join.
  std::vector<std::string> essais{"fi fl ff ffi ffl AV AW Te To Ty Yo LT P. r, W. 11 -- ''"};
  std::string morceau;
  for (int b = PremierOctet; b < 256; ++b) {
    if (!p.viaQt[b]) morceau.push_back(char(b));
    if (morceau.size() == 24 || (b == 255 && !morceau.empty())) essais.push_back(std::exchange(morceau, std::string()));
  }
  for (const std::string& s : essais) {
    QString texte;
    for (const char c : s) texte.append(Caractere(static_cast<unsigned char>(c), symbole));
    int64_t largeur = 0;
    for (const char c : s) largeur += p.avances[static_cast<unsigned char>(c)];
    if (largeur != m.horizontalAdvance(texte)) return;
    QImage qt(int(largeur) + 2 * marge, h + 2 * marge, QImage::Format_RGB32), ici(qt.size(), qt.format());
    qt.fill(Qt::white);
    ici.fill(Qt::white);
    {
      QPainter peintre(&qt);
      PeintTexteQt(peintre, Point{marge, marge}, Noir(d, texte));
    }
    Ecrit(p, ici, Rect{0, 0, ici.width(), ici.height()}, Point{marge, marge}, s, qRgb(0, 0, 0));
    if (qt != ici) return;
  }
  p.rapide = true;
}

const PoliceGlyphes& Police(const DescriptionPolice& d) {
  // A figure uses a handful of fonts; beyond this many, the list starts again.
  constexpr size_t Capacite = 48;
  static std::vector<std::unique_ptr<PoliceGlyphes>> polices;
  for (const auto& p : polices)
    if (p->description == d) return *p;
  if (polices.size() >= Capacite) polices.clear();
  auto p = std::make_unique<PoliceGlyphes>();
  p->description = d;
  Prepare(*p);
  polices.push_back(std::move(p));
  return *polices.back();
}

}  // namespace

bool TexteTamponne(const DescriptionPolice& police, int octet) {
  const PoliceGlyphes& p = Police(police);
  return p.rapide && octet >= PremierOctet && octet <= 0xFF && !p.viaQt[octet];
}

bool PeintTexteGlyphes(QImage& image, const Rect& l, Point coin, const Contexte::Ecriture& e) {
  if (image.format() != QImage::Format_RGB32 || e.octets.size() != size_t(e.texte.size())) return false;
  const PoliceGlyphes& p = Police(e.police);
  if (!p.rapide) return false;
  for (const char c : e.octets)
    if (static_cast<unsigned char>(c) < PremierOctet || p.viaQt[static_cast<unsigned char>(c)]) return false;
  const auto qrgb = [](Couleur c) { return qRgb(RougeDe(c), VertDe(c), BleuDe(c)); };
  if (e.fondOpaque) {
    int64_t largeur = 0;
    for (const char c : e.octets) largeur += p.avances[static_cast<unsigned char>(c)];
    uchar* const pixels = image.bits();
    const qsizetype pas = image.bytesPerLine();
    const int64_t y0 = std::max<int64_t>(coin.y, l.haut), y1 = std::min<int64_t>(int64_t(coin.y) + p.hauteur, l.bas);
    const int64_t x0 = std::max<int64_t>(coin.x, l.gauche), x1 = std::min<int64_t>(coin.x + largeur, l.droite);
    for (int64_t y = y0; y < y1 && x0 < x1; ++y) {
      QRgb* ligne = reinterpret_cast<QRgb*>(pixels + y * pas);
      std::fill(ligne + x0, ligne + x1, qrgb(e.fond));
    }
  }
  Ecrit(p, image, l, coin, e.octets, qrgb(e.couleur));
  return true;
}

}  // namespace kvp
