/*
 * Selects pens and brushes into the figure's device context, and draws lines, names and short
 * texts on a context handed in by the caller. Decisions travel between calls through the variables
 * below: with PointilleManuel set, ChoisitCrayon swaps a dotted pen for a solid one and raises
 * PointilleUtilise, which makes TraceLigne cut its lines into dashes. Pens and brushes share two
 * helpers that use a flag in the figure to tell its own objects, which they delete, from the
 * caller's or stock ones, which they leave alone. The size functions must follow the layout
 * EcritNom gives to a name.
 */
#include "display/primitives.h"

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "core/vue/transformation.h"
#include "formulix.h"
#include "platform/contexte.h"

namespace kv {

RectEcran RectangleCoupe;
uint8_t PointilleManuel = 0;
uint8_t PointilleUtilise = 0;
int16_t TaillePoint = 1;
uint8_t GrosCaracteres = 0;

void InitEtatDessin() {
  EchelleActive = 0;
  FacteurEchelle = Reel(1);
  RectangleCoupe = RectEcran{};
  PointilleManuel = 0;
  PointilleUtilise = 0;
  TaillePoint = 1;
  GrosCaracteres = 0;
}

uint32_t CouleurDessin(const Figure& f, int index) {
  if (!f.FondBlanc) {
    if (index == 15) return CouleurRGB(0);
    if (index == 0) return CouleurRGB(15);
  }
  return CouleurRGB(index);
}

namespace {

// Selects an object made here into the figure's context; the one it
// replaces is deleted when it was the figure's too.
void SelectionneObjetFigure(Figure& f, uintptr_t objet, uint8_t& choisi) {
  // Without a context the new object is deleted at once, since nothing else holds its handle; the
  // flag keeps its value.
  kvp::Contexte* dc = kvp::ContexteDe(f.ContexteDessin);
  if (!dc) {
    kvp::DetruitObjet(objet);
    return;
  }
  // The old object is deleted after the new one has replaced it, so the context never holds a
  // deleted object. On a first choice choisi is 0 and the replaced object survives.
  const uintptr_t remplace = dc->Selectionne(objet);
  if (choisi) kvp::DetruitObjet(remplace);
  choisi = 1;
}

// Puts a stock object back; the figure's object it replaces is deleted.
void RendStock(Figure& f, kvp::Stock stock, uint8_t& choisi) {
  kvp::Contexte* dc = kvp::ContexteDe(f.ContexteDessin);
  const uintptr_t remplace = dc ? dc->Selectionne(kvp::ObjetStock(stock)) : 0;
  if (choisi) kvp::DetruitObjet(remplace);
  choisi = 0;
}

}  // namespace

void ChoisitCrayon(Figure& f, uint16_t style, uint8_t styleCourbe, uint32_t couleur) {
  int largeur = EpaisseurPlume(style, styleCourbe);
  const bool pointille = StylePlume(style, styleCourbe) == PS_DOT;
  if (f.AffichageEnGros) largeur *= 2;
  bool plumePointillee = pointille;
  if (pointille && PointilleManuel) {
    // Dotted pens are drawn one pixel wide: the dashes are then made by hand.
    PointilleUtilise = 1;
    plumePointillee = false;
  }
  // Set after the doubling, so thick display cannot widen it. The test reads pointille, not
  // plumePointillee, so hand-made dashes get this width too.
  if (f.Impression && pointille) largeur = 0;  // one printer pixel whatever the mapping
  const uintptr_t plume = kvp::CreePlume(
      plumePointillee ? kvp::StylePlume::Pointille : kvp::StylePlume::Plein, largeur, couleur);
  SelectionneObjetFigure(f, plume, f.PlumeChoisie);
}

void ChoisitCrayonPlein(Figure& f, int largeur, uint32_t couleur) {
  TaillePoint = int16_t(f.AffichageEnGros ? 2 * largeur : largeur);
  SelectionneObjetFigure(f, kvp::CreePlume(kvp::StylePlume::Plein, TaillePoint, couleur),
                         f.PlumeChoisie);
}

void LibereCrayon(Figure& f) {
  if (!f.PlumeChoisie) return;
  RendStock(f, kvp::Stock::PlumeNoire, f.PlumeChoisie);
}

void ChoisitBrosse(Figure& f, uint16_t style, uint32_t couleur) {
  uintptr_t brosse;
  // Tested first because this fill ignores couleur: it takes index 15, which CouleurDessin turns
  // black when FondBlanc is 0.
  if (FondRemplissage(style))
    brosse = kvp::CreeBrossePleine(CouleurDessin(f, 15));
  else if (StyleBrosse(style) == BS_HATCHED)
    brosse = kvp::CreeBrosseHachuree(kvp::Hachure(HachureStyle(style)), couleur);
  else
    brosse = kvp::CreeBrossePleine(couleur);
  SelectionneObjetFigure(f, brosse, f.BrosseChoisie);
}

// No early return here, unlike LibereCrayon: the null brush is selected even when the figure had
// chosen none.
void LibereBrosse(Figure& f) { RendStock(f, kvp::Stock::BrosseNulle, f.BrosseChoisie); }

void TraceLigne(uintptr_t dc, int x1, int y1, int x2, int y2) {
  if (PointilleUtilise) {
    LignePointillee(dc, x1, y1, x2, y2);
    return;
  }
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  c->DeplaceVers(x1, y1);
  c->LigneVers(x2, y2);
}

void LignePointillee(uintptr_t dc, int x1, int y1, int x2, int y2) {
  kvp::Contexte* c = kvp::ContexteDe(dc);
  if (!c) return;
  const Reel dx = Reel(x2 - x1), dy = Reel(y2 - y1);
  const Reel longueur = Racine(dx * dx + dy * dy);
  // Also keeps a zero length, from two equal end points, out of the divisions below.
  if (longueur < Reel(4)) {
    c->DeplaceVers(x1, y1);
    c->LigneVers(x2, y2);
    return;
  }
  const Reel pas = Reel(12) / longueur;  // one period, as a fraction of the segment
  // The dash vector is rounded once, so whole dashes all have the same pixel shape. For dx = 30
  // and dy = 40 the length is 50, and 2.4 and 3.2 give tx = 2, ty = 3.
  const int tx = int(Arrondi(dx * Reel(4) / longueur).d()), ty = int(Arrondi(dy * Reel(4) / longueur).d());
  const auto point = [&](Reel t, int& x, int& y) {
    x = int(Arrondi(Reel(x1) + dx * t).d());
    y = int(Arrondi(Reel(y1) + dy * t).d());
  };
  Reel t;
  int x, y;
  // A third of the period is the 4-pixel dash. On a horizontal line from 0 to 26 the loop draws
  // 0-4 and 12-16; at 24 a whole dash would overrun, so the last one goes from 24 to 26.
  while (t + pas / Reel(3) < Reel(1)) {  // a whole dash still fits
    point(t, x, y);
    c->DeplaceVers(x, y);
    c->LigneVers(x + tx, y + ty);
    t = t + pas;
  }
  if (t < Reel(1)) {  // a last, shorter dash ending at the end point
    point(t, x, y);
    c->DeplaceVers(x, y);
    c->LigneVers(x2, y2);
  }
}

namespace {

constexpr size_t LongueurMaxTexte = 80;

// EMESSG on a part of a text, at a position in pixels.
void Message(uintptr_t dc, std::string_view texte, Reel x, Reel y) {
  uint8_t chaine[256];
  VersChaineK(chaine, texte);
  EMESSG(dc, chaine, VersOctets(x), VersOctets(y));
}

}  // namespace

void EcritNom(uintptr_t dc, int x, int y, std::string_view texte, bool formule, bool gros) {
  const std::string_view s = texte.substr(0, LongueurMaxTexte);
  const Reel larg = Reel(int(LARG())), haut = Reel(int(HAUT()));
  if (formule) {
    uint8_t chaine[256];
    VersChaineK(chaine, s);
    // EXPFORM takes its position in character cells, whereas Message passes pixels: x = 24 with
    // cells 8 wide becomes 3.
    const KvReel6 cx = VersOctets(Reel(x) / larg), cy = VersOctets(Reel(y) / haut);
    if (GrosCaracteres)
      EXPFORMTAILLETYPCOL(dc, chaine, cx, cy, gros ? 4 : 3, 2, COULEURTEXTE());
    else
      EXPFORM(dc, chaine, cx, cy);
    return;
  }
  // The first character, with its prime; the rest lowered by half a cell.
  const size_t k = s.size() > 1 && (s[1] == '"' || s[1] == '\'') ? 2 : 1;
  // For A'1 the first call writes A' and the second puts 1 one cell right of A, below the prime.
  Message(dc, s.substr(0, k), Reel(x), Reel(y));
  if (k < s.size()) Message(dc, s.substr(k), Reel(x) + larg, Reel(y) + haut / Reel(2));
}

void EcritChaine(uintptr_t dc, std::string_view texte, int x, int y) {
  Message(dc, texte.substr(0, LongueurMaxTexte), Reel(x), Reel(y));
}

void EcritChainePoint(uintptr_t dc, std::string_view texte, uint32_t point) {
  // The int16_t casts restore the sign of each half: 0x0005FFFF gives x = -1 and y = 5.
  EcritChaine(dc, texte, int16_t(point & 0xFFFF), int16_t(point >> 16));
}

bool HorsZone(int x, int y) {
  const RectEcran& r = RectangleCoupe;
  return !(r.Gauche < x && x < r.Droite && r.Haut < y && y < r.Bas);
}


void TailleNomSimple(std::string_view nom, int& largeur, int& hauteur) {
  const std::string_view s = nom.substr(0, 10);
  const int n = int(s.size());
  const int larg = LARG(), haut = HAUT();
  largeur = larg * n;
  hauteur = haut;
  const bool prime = n > 1 && (s[1] == '"' || s[1] == '\'');
  // Matches EcritNom, where the subscript starts under the prime. With cells 8 wide, A'1 measures
  // 24 - 8 = 16, while ABC keeps 24.
  if (n > 2 && prime) largeur -= larg;
  if ((n == 2 && !prime) || n > 2) hauteur += haut / 2;
}

GardeFonteMesure::GardeFonteMesure() : taille_(GETFONTTAILLE()), type_(GETFONTTYPE()) {
  if (taille_ != 0 || type_ != 0) SETFONTTAILLEETTYPE(0, 0);
}

GardeFonteMesure::~GardeFonteMesure() {
  if (taille_ != 0 || type_ != 0) SETFONTTAILLEETTYPE(taille_, type_);
}

void MesureTexteFormules(std::string_view texte, int& haut, int& bas, int& largeur) {
  uint8_t chaine[256];
  VersChaineK(chaine, texte);
  int16_t h = 0, b = 0, l = 0;
  uint8_t ok = 0;
  ENCOMBREMENTEXPG(chaine, &h, &b, &l, &ok);
  haut = h;
  bas = b;
  largeur = l;
}

}  // namespace kv
