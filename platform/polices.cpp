/*
 * Turns a font description into a Qt font that fits a given pixel height, and draws text with it.
 * PoliceQt maps the requested face to one of four families, searches for a fitting pixel size and
 * keeps the result in a static table, so later calls only rebuild the QFont. PeintTexteQt applies
 * the horizontal scale that PoliceQt returns, both to the text and to the width of its background
 * box. The Symbol functions are separate: they turn bytes into Unicode through a fixed table and
 * touch no font.
 */
#include "platform/polices.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/application.h"

namespace kvp {

namespace {

// Bytes 0x20..0xFF of the Symbol encoding; 0 where the encoding has nothing
// (the byte then stands for itself).
constexpr char16_t SymboleHaut[224] = {
    // 20-2F
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    // 30-3F
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 40-4F
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    // 50-5F
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 60-6F
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 70-7F
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 80-9F: nothing
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // A0-AF
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    // B0-BF
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // C0-CF
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    // D0-DF
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // E0-EF
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // F0-FF
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// The cast to unsigned char matters for accented bytes: std::tolower is undefined for negative
// values other than EOF.
std::string Minuscules(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The comparison ignores case but otherwise needs the whole name; a name that matches nothing, the
// empty one included, gets Liberation Sans.
QString Famille(const std::string& nom) {
  const std::string n = Minuscules(nom);
  if (n == "courier new" || n == "courier") return QStringLiteral("Liberation Mono");
  if (n == "times new roman" || n == "times") return QStringLiteral("Liberation Serif");
  if (EstPoliceSymbole(nom)) return QStringLiteral("DejaVu Sans");
  return QStringLiteral("Liberation Sans");
}

// A weight of 0 means unspecified and becomes 400; other weights are held within 1 to 1000.
// Kerning is off, so a pair of letters does not change the advance. PoliceQt uses this both to
// measure and to build the final font, so the two cannot differ.
QFont PoliceDeTaille(const QString& famille, int taille, const DescriptionPolice& d) {
  QFont f(famille);
  f.setPixelSize(std::max(1, taille));
  f.setWeight(QFont::Weight(std::clamp(d.graisse == 0 ? 400 : d.graisse, 1, 1000)));
  f.setItalic(d.italique != 0);
  f.setUnderline(d.souligne != 0);
  f.setStrikeOut(d.barre != 0);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias | QFont::PreferMatch));
  f.setHintingPreference(QFont::PreferFullHinting);
  f.setKerning(false);
  return f;
}

}  // namespace

// The sizes are compared first because std::equal reads as many characters from the second range
// as the first one holds.
bool EstPoliceSymbole(const std::string& nom) {
  constexpr std::string_view symbole = "symbol";
  return nom.size() == symbole.size() && std::equal(nom.begin(), nom.end(), symbole.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// The table starts at 0x20, so smaller bytes bypass it and stand for themselves. Byte 0x61 reads
// entry 0x41, which is U+03B1 (alpha); byte 0x80 finds 0 and stays U+0080.
char16_t CaractereSymbole(unsigned char c) {
  const char16_t u = c >= 0x20 ? SymboleHaut[c - 0x20] : 0;
  return u != 0 ? u : char16_t(c);
}

QString DepuisSymbole(std::string_view octets) {
  QString r;
  r.reserve(qsizetype(octets.size()));
  for (unsigned char c : octets) r.append(QChar(CaractereSymbole(c)));
  return r;
}

// The height must be in device pixels and is raised to at least 1. The application is ensured
// first because Qt needs one before fonts can be measured.
QFont PoliceQt(const DescriptionPolice& d, double& echelleX) {
  AssureApplication();
  const QString famille = Famille(d.nom);
  const int hauteur = std::max(1, d.hauteur);
  // The largest pixel size whose ascent plus descent is at most the height,
  // found once per face, height and weight.
  using Cle = std::tuple<QString, int, int, bool>;
  // Underline and strikeout are left out of the key because they do not affect the stored size and
  // average width; the returned font still takes them from the description.
  static std::map<Cle, std::pair<int, double>> memoire;
  const Cle cle{famille, hauteur, d.graisse, d.italique != 0};
  auto it = memoire.find(cle);
  if (it == memoire.end()) {
    // The search goes down from the height itself, so the first size that fits is the largest one
    // tried. Size 1 is accepted without a test, which ends the loop for any face.
    int taille = hauteur;
    while (taille > 1) {
      const QFontMetrics m(PoliceDeTaille(famille, taille, d));
      if (m.ascent() + m.descent() <= hauteur) break;
      --taille;
    }
    const QFontMetricsF m(PoliceDeTaille(famille, taille, d));
    it = memoire.emplace(cle, std::make_pair(taille, m.averageCharWidth())).first;
  }
  const auto [taille, moyenne] = it->second;
  // With a requested width of 6 and an average character of 8 pixels the scale is 0.75. A width of
  // zero or less leaves the face's own proportions.
  echelleX = (d.largeur > 0 && moyenne > 0) ? d.largeur / moyenne : 1.0;
  return PoliceDeTaille(famille, taille, d);
}

void PeintTexteQt(QPainter& p, Point coin, const Contexte::Ecriture& e) {
  double echelle = 1;
  const QFont police = PoliceQt(e.police, echelle);
  const QFontMetrics m(police);
  const auto couleur = [](Couleur c) { return QColor(RougeDe(c), VertDe(c), BleuDe(c)); };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  if (e.fondOpaque) {
    // The box is filled before the painter is scaled, so its width is scaled by hand: an advance
    // of 100 at 0.75 gives 75 pixels.
    const int largeur = int(std::lround(m.horizontalAdvance(e.texte) * echelle));
    p.fillRect(QRect(coin.x, coin.y, largeur, m.ascent() + m.descent()), couleur(e.fond));
  }
  // The translation comes before the scale, so the scale stretches the glyphs but not the
  // position.
  p.translate(coin.x, coin.y);
  p.scale(echelle, 1);
  p.setFont(police);
  p.setPen(couleur(e.couleur));
  // Qt places text by its baseline; going down by the ascent puts the top of the line at the
  // requested corner.
  p.drawText(QPoint(0, m.ascent()), e.texte);
  p.restore();
}

}  // namespace kvp
