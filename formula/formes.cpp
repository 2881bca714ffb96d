// Plain shapes (rectangles, boxes, segments, braces) and texts drawn in
// frames and on boxes.
#include <algorithm>

#include "formula/arbre.h"
#include "formula/dessin.h"
#include "formula/fonte.h"
#include "formulix.h"
#include "formula/mesure.h"
#include "common/utilitaires.h"

namespace kvf {

using kv::Reel;

namespace {

// Draws frames, filled boxes, segments and braces, and sets texts inside frames and boxes. Cadre
// strokes an outline and Pave fills an area; the exports find the drawing context from its handle
// and do nothing without one. Bare shapes and EMESSSTYLEPAVE take their coordinates in pixels,
// while the other texts and the brace take character cells, scaled by the cell size in the shared
// font state. A framed text with formulas is measured first, since the frame depends on its size,
// and a filled box is painted before the text it carries.
struct Coins {
  int g, h, d, b;
};
Coins Arrondis(Reel x1, Reel y1, Reel x2, Reel y2) {
  return {Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2)};
}

void Cadre(kvp::Contexte& dc, const Coins& c, uint8_t epaisseur, uint8_t couleur, bool arrondi) {
  const uintptr_t plume = kvp::CreePlume(kvp::StylePlume::Plein, epaisseur, kv::CouleurRGB(couleur));
  dc.Selectionne(plume);
  // The null brush leaves the inside untouched. It stays selected on return, with the stock black
  // pen, so TexteEncadre puts the earlier brush back itself.
  dc.Selectionne(kvp::ObjetStock(kvp::Stock::BrosseNulle));
  const kvp::ModeFond mode = dc.FixeModeFond(kvp::ModeFond::Transparent);
  if (arrondi) dc.RectangleArrondi(c.g, c.h, c.d, c.b, 16, 16);
  else dc.Rectangle(c.g, c.h, c.d, c.b);
  dc.FixeModeFond(mode);
  // Selectionne hands back the object it replaces, so this takes the new pen out of the context
  // before destroying it.
  kvp::DetruitObjet(dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire)));
}

// A filled box; what it changed is given back by Termine.
class Pave {
 public:
  // The box is painted right here. The caller must then call Termine once, before or after writing
  // on the box, since no destructor gives back the settings or frees the brush.
  Pave(kvp::Contexte& dc, const Coins& c, uint8_t couleur, bool arrondi) : dc_(dc) {
    const kvp::Couleur rgb = kv::CouleurRGB(couleur);
    mode_ = dc.FixeModeFond(kvp::ModeFond::Opaque);
    fond_ = dc.FixeCouleurFond(rgb);
    brosse_ = kvp::CreeBrossePleine(rgb);
    ancienne_ = dc.Selectionne(brosse_);
    dc.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNulle));
    if (arrondi) dc.RectangleArrondi(c.g, c.h, c.d, c.b, 16, 16);
    else dc.Rectangle(c.g, c.h, c.d, c.b);
  }
  void Termine() {
    dc_.Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire));
    dc_.FixeModeFond(mode_);
    dc_.FixeCouleurFond(fond_);
    dc_.Selectionne(ancienne_);
    kvp::DetruitObjet(brosse_);
  }

 private:
  kvp::Contexte& dc_;
  kvp::ModeFond mode_;
  kvp::Couleur fond_;
  uintptr_t brosse_, ancienne_;
};

// Lines and width of a styled text: "$" codes take no cell, "$$" ends a
// line; underlined when a code asks for an underlined type.
void MesureStyle(const std::string& t, int& lignes, int& largeur, bool& souligne) {
  lignes = t.empty() ? 0 : 1;
  largeur = 0;
  souligne = false;
  // Example: "ab$Gcd$$e" reaches width 4 on its first line, $G only sets the underline, and $$
  // opens a second line of width 1, giving 2 lines, width 4, underlined.
  int courante = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '$') {
      largeur = std::max(largeur, ++courante);
      continue;
    }
    // A "$" at the very end gives code 0, which matches no test below.
    const char code = i + 1 < t.size() ? t[++i] : 0;
    if (code == '$') {
      ++lignes;
      courante = 0;
    }
    if (code == 'G' || code == 'I' || code == 'S') souligne = true;
  }
}

// The frame or box around a text with formulas at cell (x, y): half a cell
// outside the text on every side.
Coins AutourDuTexte(const std::string& texte, Reel x, Reel y) {
  int16_t t = 0, b = 0, w = 0;
  bool ok = true;
  MesureTextePixels(texte, t, b, w, ok);
  const int l = Etat().LargeurCase, k = Etat().HauteurCase;
  // With cells 8 wide and 18 high, a text 24 pixels wide and 18 high at (2, 1) covers 16 to 40
  // across and 18 to 36 down; the corners become 12, 9, 44 and 45. A tall formula makes t
  // negative, which raises the upper edge.
  return Arrondis((x - Reel(0.5)) * l, (y - Reel(0.5)) * k + int(t), (x + Reel(0.5)) * l + int(w),
                  (y + Reel(0.5)) * k + int(b));
}

enum class Forme { Cadre, Pave, CadrePave };

void TexteEncadre(uintptr_t poignee, const uint8_t* texte, KvReel6 x6, KvReel6 y6, Forme forme,
                  bool arrondi, uint8_t couleurCadre, uint8_t couleurPave) {
  kvp::Contexte* dc = kvp::ContexteDe(poignee);
  if (dc == nullptr || texte == nullptr) return;
  const Reel x = kv::DepuisOctets(x6), y = kv::DepuisOctets(y6);
  Coins c{};
  // Stays false when the measuring does not run to its end; nothing is then drawn, neither frame
  // nor text.
  bool mesure = false;
  SansException([&] {
    c = AutourDuTexte(DepuisChaine(texte), x, y);
    mesure = true;
  });
  if (!mesure) return;
  const uintptr_t brosse = dc->BrosseSelectionnee();
  if (forme == Forme::Cadre) {
    Cadre(*dc, c, 1, couleurCadre, arrondi);
    EXPFORM(poignee, texte, x6, y6);
    dc->Selectionne(brosse);
    return;
  }
  Pave pave(*dc, c, couleurPave, arrondi);
  pave.Termine();
  // Transparent, so that the text does not paint its own background over the box.
  const kvp::ModeFond mode = dc->FixeModeFond(kvp::ModeFond::Transparent);
  EXPFORM(poignee, texte, x6, y6);
  if (forme == Forme::CadrePave) {
    // The border comes after the text here, and the saved brush then replaces the null brush left
    // by Cadre.
    Cadre(*dc, c, 1, couleurCadre, arrondi);
    dc->Selectionne(brosse);
  }
  dc->FixeModeFond(mode);
}

Coins CoinsDe(KvReel6 x1, KvReel6 y1, KvReel6 x2, KvReel6 y2) {
  return Arrondis(kv::DepuisOctets(x1), kv::DepuisOctets(y1), kv::DepuisOctets(x2), kv::DepuisOctets(y2));
}

}  // namespace

}  // namespace kvf

using namespace kvf;

extern "C" KV_EXPORT void DESSINERECTANGLE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2,
                                           KvReel6 y2, uint8_t epaisseur, uint8_t couleur) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) Cadre(*c, CoinsDe(x1, y1, x2, y2), epaisseur, couleur, false);
}

extern "C" KV_EXPORT void DESSINEROUNDRECTANGLE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2,
                                                KvReel6 y2, uint8_t epaisseur, uint8_t couleur) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) Cadre(*c, CoinsDe(x1, y1, x2, y2), epaisseur, couleur, true);
}

extern "C" KV_EXPORT void DESSINESEGMENT(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2,
                                         KvReel6 y2, uint8_t epaisseur, uint8_t couleur) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (c == nullptr) return;
  const Coins p = CoinsDe(x1, y1, x2, y2);
  if (p.g == p.d && p.h == p.b) return;  // from a point to itself: nothing
  c->Selectionne(kvp::CreePlume(kvp::StylePlume::Plein, epaisseur, kv::CouleurRGB(couleur)));
  c->DeplaceVers(p.g, p.h);
  c->LigneVers(p.d, p.b);
  kvp::DetruitObjet(c->Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire)));
}

extern "C" KV_EXPORT void DESSINEPAVE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2, KvReel6 y2,
                                      uint8_t couleur) {
  // The temporary lives until Termine has run, so painting and giving back take place in this one
  // statement.
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) Pave(*c, CoinsDe(x1, y1, x2, y2), couleur, false).Termine();
}

extern "C" KV_EXPORT void DESSINEROUNDPAVE(uintptr_t dc, KvReel6 x1, KvReel6 y1, KvReel6 x2,
                                           KvReel6 y2, uint8_t couleur) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) Pave(*c, CoinsDe(x1, y1, x2, y2), couleur, true).Termine();
}

extern "C" KV_EXPORT void ENCADRECHAINE(uintptr_t dc, const uint8_t* texte, KvReel6 x6, KvReel6 y6,
                                        uint8_t couleur) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (c == nullptr || texte == nullptr) return;
  const int l = Etat().LargeurCase, k = Etat().HauteurCase;
  const Reel x = kv::DepuisOctets(x6), y = kv::DepuisOctets(y6);
  EMESS(dc, texte, x6, y6);
  // texte[0] is the length of the string, one cell per character, and the frame is two cells high:
  // the line and half a cell above and below. With 8-pixel cells, 3 characters at x = 2 give side
  // edges at 12 and 44.
  Cadre(*c, Arrondis((x - Reel(0.5)) * l, (y - Reel(0.5)) * k, (x + int(texte[0]) + Reel(0.5)) * l,
                     (y + Reel(1.5)) * k),
        1, couleur, false);
}

extern "C" KV_EXPORT void EMESSSTYLEPAVE(uintptr_t dc, const uint8_t* texte, KvReel6 x1,
                                         KvReel6 y1, KvReel6 x2, KvReel6 y2, uint8_t couleurTexte,
                                         uint8_t couleurPave, uint8_t type) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (c == nullptr || texte == nullptr) return;
  const Reel rx1 = kv::DepuisOctets(x1), ry1 = kv::DepuisOctets(y1);
  const Reel rx2 = kv::DepuisOctets(x2), ry2 = kv::DepuisOctets(y2);
  Pave pave(*c, Arrondis(rx1, ry1, rx2, ry2), couleurPave, false);
  std::string t;
  int lignes = 0, largeur = 0;
  bool souligne = false;
  SansException([&] {
    t = DepuisChaine(texte);
    MesureStyle(t, lignes, largeur, souligne);
  });
  const int l = Etat().LargeurCase, k = Etat().HauteurCase;
  // Centres the widest line. For a box from 10 to 110, 8-pixel cells and width 5, the free space
  // is 100 - 40 = 60, so x is 10 + 30 = 40. A text wider than the box gives negative free space
  // and so can start to the left of it.
  const int x = Pixel(rx1) + Pixel(rx2 - rx1 - l * largeur) / 2;
  int y = Pixel(ry1) + Pixel(ry2 - ry1 - k * lignes) / 2;
  if (souligne && y > 1) --y;
  // Set after the box is painted, so that its colour shows between the letters; Termine restores
  // the earlier mode.
  c->FixeModeFond(kvp::ModeFond::Transparent);
  SansException([&] { EcritMessageStyle(*c, t, x, y, couleurTexte, type); });
  pave.Termine();
}

extern "C" KV_EXPORT void ACCOLADE(uintptr_t dc, KvReel6 x6, KvReel6 y6, KvReel6 hauteur,
                                   uint8_t couleur) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (c == nullptr) return;
  const Reel x = kv::DepuisOctets(x6) * int(Etat().LargeurCase);
  const Reel y = kv::DepuisOctets(y6) * int(Etat().HauteurCase);
  // One sixteenth of the height, in pixels, and the unit of both axes, so a taller brace also
  // reaches further. With 18-pixel cells and height 8, u is 9: the points go from y to y + 144,
  // the middle tip is at x, y + 72, and the two ends lie 9 pixels to its right.
  const Reel u = kv::DepuisOctets(hauteur) * int(Etat().HauteurCase) / 16;
  // Reach (in u) and height (in u) of the eleven points.
  static const int forme[11][2] = {{1, 0}, {0, 2}, {0, 4}, {1, 6}, {1, 7}, {0, 8},
                                   {1, 9}, {1, 10}, {0, 12}, {0, 14}, {1, 16}};
  kvp::Point points[11];
  for (int i = 0; i < 11; ++i)
    points[i] = {Pixel(x + u * forme[i][0]), Pixel(y + u * forme[i][1])};
  c->Selectionne(kvp::CreePlume(kvp::StylePlume::Plein, 1, kv::CouleurRGB(couleur)));
  const kvp::ModeFond mode = c->FixeModeFond(kvp::ModeFond::Transparent);
  c->LignePolygonale(points, 11);
  c->FixeModeFond(mode);
  kvp::DetruitObjet(c->Selectionne(kvp::ObjetStock(kvp::Stock::PlumeNoire)));
}

// The 0 passed as box colour is not read for Forme::Cadre.
extern "C" KV_EXPORT void EXPFORMCADRE(uintptr_t dc, const uint8_t* t, KvReel6 x, KvReel6 y,
                                       uint8_t couleurCadre) {
  TexteEncadre(dc, t, x, y, Forme::Cadre, false, couleurCadre, 0);
}
extern "C" KV_EXPORT void EXPFORMROUNDCADRE(uintptr_t dc, const uint8_t* t, KvReel6 x, KvReel6 y,
                                            uint8_t couleurCadre) {
  TexteEncadre(dc, t, x, y, Forme::Cadre, true, couleurCadre, 0);
}
// The 0 passed as frame colour is not read for Forme::Pave.
extern "C" KV_EXPORT void EXPFORMPAVE(uintptr_t dc, const uint8_t* t, KvReel6 x, KvReel6 y,
                                      uint8_t couleurPave) {
  TexteEncadre(dc, t, x, y, Forme::Pave, false, 0, couleurPave);
}
extern "C" KV_EXPORT void EXPFORMROUNDPAVE(uintptr_t dc, const uint8_t* t, KvReel6 x, KvReel6 y,
                                           uint8_t couleurPave) {
  TexteEncadre(dc, t, x, y, Forme::Pave, true, 0, couleurPave);
}
extern "C" KV_EXPORT void EXPFORMCADREPAVE(uintptr_t dc, const uint8_t* t, KvReel6 x, KvReel6 y,
                                           uint8_t couleurCadre, uint8_t couleurPave) {
  TexteEncadre(dc, t, x, y, Forme::CadrePave, false, couleurCadre, couleurPave);
}
extern "C" KV_EXPORT void EXPFORMROUNDCADREPAVE(uintptr_t dc, const uint8_t* t, KvReel6 x,
                                                KvReel6 y, uint8_t couleurCadre,
                                                uint8_t couleurPave) {
  TexteEncadre(dc, t, x, y, Forme::CadrePave, true, couleurCadre, couleurPave);
}
