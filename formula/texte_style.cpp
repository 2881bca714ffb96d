// Font selection into contexts, and plain and styled one-line texts on the
// character-cell grid ("~" for a Symbol character, "$" codes in styled texts).
#include <cstring>

#include "formula/arbre.h"
#include "formula/dessin.h"
#include "formula/fonte.h"
#include "formula/mesure.h"
#include "formulix.h"
#include "common/utilitaires.h"

namespace kvf {

using kv::Reel;

namespace {

// Draws one-line texts one character per cell, stepping by Etat().LargeurCase and
// Etat().HauteurCase pixels. Font size, font type and colour index live in the shared state:
// SelectionnePolice and FixeCouleur store them and apply them to the context, and later calls read
// them back. The exported entries turn a handle into a context, convert the coordinates and run
// the drawing under SansException. Both message functions finish on the stock system font, so each
// selects its own font before drawing.
kvp::DescriptionPolice Description(const PoliceLogique& p) {
  kvp::DescriptionPolice d;
  d.hauteur = p.Hauteur;
  d.largeur = p.Largeur;
  d.echappement = p.Echappement;
  d.orientation = p.Orientation;
  d.graisse = p.Graisse;
  d.italique = p.Italique;
  d.souligne = p.Souligne;
  d.barre = p.Barre;
  d.jeuCaracteres = p.JeuCaracteres;
  d.precisionSortie = p.PrecisionSortie;
  d.precisionCoupe = p.PrecisionDecoupe;
  d.qualite = p.Qualite;
  d.pasEtFamille = p.PasEtFamille;
  d.nom = p.Face;
  return d;
}

// Draws a run one character a cell; "~" draws the next character from the
// Symbol font, two pixels higher.
void DessineSuite(kvp::Contexte& dc, std::string suite, Reel x, Reel y) {
  // The origin is rounded once and cells are added as whole pixels, so rounding errors do not
  // build up along the run.
  const int x0 = Pixel(x), y0 = Pixel(y);
  const int l = Etat().LargeurCase;
  for (size_t i = 0; i < suite.size(); ++i) {
    if (suite[i] != '~') {
      dc.EcritTexte(x0 + l * int(i), y0, std::string_view(&suite[i], 1));
      continue;
    }
    // SelectionnePolice overwrites the stored size and type, so they are read first and selected
    // again after the Symbol character.
    const uint8_t taille = TailleLue(), type = TypeLu();
    SelectionnePolice(dc, taille, 8);
    // Dropping the "~" brings its character to index i, so the pair fills one cell: "a~pb" puts a,
    // p and b in cells 0, 1 and 2.
    suite.erase(i, 1);
    // A "~" that ends the run draws the Symbol glyph of "~" itself.
    const char c = i < suite.size() ? suite[i] : '~';
    dc.EcritTexte(x0 + l * int(i), Pixel(y - 2), std::string_view(&c, 1));
    SelectionnePolice(dc, taille, type);
  }
}

// Applies the code that follows a "$".
void AppliqueCode(kvp::Contexte& dc, char code, Reel x, Reel& cx, Reel& cy) {
  // A letter's position is the number it selects: "g" gives type 2, "r" colour 4. The two strings
  // share no letter, and a letter found in neither changes nothing.
  static const char types[] = "NigJSIGB";
  static const char couleurs[] = "nkvcrpqQYVRKCPyb";
  if (code == '$') {
    // "$$" goes down one row and back to the left edge x, whatever width the row had.
    cy = cy + int(Etat().HauteurCase);
    cx = x;
  } else if (code == '<') {
    SelectionnePolice(dc, 1, TypeLu());
  } else if (code == 'N') {
    // "N" resets the size as well as the type, which undoes "$<"; it must be tested before the
    // types table, which also holds it.
    SelectionnePolice(dc, 0, 0);
  } else if (const char* t = code ? std::strchr(types, code) : nullptr) {
    // strchr also matches the terminating zero, so without the test on code a zero byte would give
    // 8, the Symbol type.
    SelectionnePolice(dc, TailleLue(), uint8_t(t - types));
  } else if (const char* c = code ? std::strchr(couleurs, code) : nullptr) {
    FixeCouleur(dc, uint8_t(c - couleurs));
  }
}

}  // namespace

int Pixel(Reel r) { return int(kv::Arrondi(r).d()); }

void SelectionnePolice(kvp::Contexte& dc, uint8_t taille, uint8_t type) {
  // The size and type must be stored first, because the font is then built from PoliceCourante.
  PoseTailleEtType(taille, type);
  kvp::DetruitObjet(dc.Selectionne(kvp::CreePolice(Description(Etat().PoliceCourante))));
}

void RemetPoliceSysteme(kvp::Contexte& dc) {
  // Only the context changes here; the stored size and type stay for the next message.
  kvp::DetruitObjet(dc.Selectionne(kvp::ObjetStock(kvp::Stock::PoliceSysteme)));
}

void FixeCouleur(kvp::Contexte& dc, uint8_t couleur) {
  Etat().IndiceCouleurTexte = couleur;
  dc.FixeCouleurTexte(kv::CouleurRGB(couleur));
}

void EcritMessage(kvp::Contexte& dc, const std::string& texte, Reel x, Reel y) {
  if (texte.empty()) return;
  SelectionnePolice(dc, TailleLue(), TypeLu());
  DessineSuite(dc, texte, x, y);
  RemetPoliceSysteme(dc);
}

void EcritMessageStyle(kvp::Contexte& dc, const std::string& texte, Reel x, Reel y,
                       uint8_t couleur, uint8_t type) {
  // The "$" codes and the two calls below overwrite these shared values, so they are saved for the
  // end.
  const uint8_t type0 = TypeLu(), taille0 = TailleLue(), couleur0 = Etat().IndiceCouleurTexte;
  SelectionnePolice(dc, taille0, type);
  FixeCouleur(dc, couleur);
  std::string reste = texte;
  Reel cx = x, cy = y;
  for (;;) {
    const size_t dollar = reste.find('$');
    // Without a "$" the run is the whole rest. With 8-pixel cells, "ab$rcd" at x = 10 draws "ab"
    // from 10, moves cx to 26, then draws "cd" there in colour 4.
    const std::string suite = reste.substr(0, dollar);
    DessineSuite(dc, suite, cx, cy);
    // A "$" that ends the text has no code and is not drawn.
    if (dollar == std::string::npos || dollar + 1 >= reste.size()) break;
    // Each run starts where the previous one ended.
    cx = cx + int(Etat().LargeurCase) * LongueurVisible(suite);
    const char code = reste[dollar + 1];
    reste.erase(0, dollar + 2);
    AppliqueCode(dc, code, x, cx, cy);
  }
  // Storing the values is enough, since the system font is selected just after.
  PoseTailleEtType(taille0, type0);
  FixeCouleur(dc, couleur0);
  RemetPoliceSysteme(dc);
}

}  // namespace kvf

using namespace kvf;

namespace {
// A null text pointer counts as an empty text.
std::string Copie(const uint8_t* t) { return t ? DepuisChaine(t) : std::string(); }
// Cells to pixels: 2.5 cells of 8 pixels give 20.
Reel EnPixelsX(const KvReel6& x) { return kv::DepuisOctets(x) * int(Etat().LargeurCase); }
Reel EnPixelsY(const KvReel6& y) { return kv::DepuisOctets(y) * int(Etat().HauteurCase); }
}  // namespace

extern "C" KV_EXPORT void SETTEXTECOUL(uintptr_t dc, uint8_t couleur) {
  // Stored even when the handle gives no context.
  Etat().IndiceCouleurTexte = couleur;
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) FixeCouleur(*c, couleur);
}

extern "C" KV_EXPORT void SELECTFONTTAILLEETTYPE(uintptr_t dc, uint8_t taille, uint8_t type) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc))
    SelectionnePolice(*c, taille, type);
  else
    PoseTailleEtType(taille, type);
}
extern "C" KV_EXPORT void SELECTFONTTYPE(uintptr_t dc, uint8_t type) {
  SELECTFONTTAILLEETTYPE(dc, TailleLue(), type);
}
extern "C" KV_EXPORT void SELECTFONTTAILLE(uintptr_t dc, uint8_t taille) {
  SELECTFONTTAILLEETTYPE(dc, taille, TypeLu());
}

// Takes x and y in pixels, where EMESS takes them in cells.
extern "C" KV_EXPORT void EMESSG(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc))
    SansException([&] { EcritMessage(*c, Copie(texte), kv::DepuisOctets(x), kv::DepuisOctets(y)); });
}

extern "C" KV_EXPORT void EMESS(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc))
    SansException([&] { EcritMessage(*c, Copie(texte), EnPixelsX(x), EnPixelsY(y)); });
}

extern "C" KV_EXPORT void EMESSGSTYLE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                      uint8_t couleur, uint8_t type) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc)) SansException([&] {
      EcritMessageStyle(*c, Copie(texte), kv::DepuisOctets(x), kv::DepuisOctets(y), couleur, type);
    });
}

// Same drawing as EMESSGSTYLE, with x and y in cells.
extern "C" KV_EXPORT void EMESSSTYLE(uintptr_t dc, const uint8_t* texte, KvReel6 x, KvReel6 y,
                                     uint8_t couleur, uint8_t type) {
  if (kvp::Contexte* c = kvp::ContexteDe(dc))
    SansException([&] { EcritMessageStyle(*c, Copie(texte), EnPixelsX(x), EnPixelsY(y), couleur, type); });
}
