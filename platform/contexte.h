// Device contexts: one drawing interface with the semantics of the 16-bit
// graphics calls the engine and the formula library were written against, so
// that their drawing algorithms port unchanged.
//
// Back ends: an image context on a QImage (ContexteImage, below), a recording
// context that can be played back (metafichier.h), a context on any Qt paint
// device, used for the printer and for SVG output (peintre.h, imprimante.h).
//
// Handles. Contexts and drawing objects are known at the export boundary by an
// opaque uintptr_t (0 = none): Contexte::Poignee() and ContexteDe() convert.
//
// Objects (pens, brushes, fonts) are reference-counted values. CreePlume,
// CreeBrosse... return a handle; Selectionne puts the object into a context
// and returns the handle of the object it replaces; DetruitObjet forgets the
// handle. A context keeps what is selected in it alive, so deleting a selected
// object, a stock object, or an object twice is harmless.
//
// Geometry rules (all in device pixels, after the mapping):
// - LigneVers draws from the current position to the point, leaving out the
//   end pixel. With a one-pixel pen a zero-length line draws nothing; with a
//   wider pen it draws a round dot as wide as the pen.
// - Wide pens draw with round ends and joins. A dotted pen wider than one
//   device pixel draws solid. The dot pattern is two pixels on, two pixels
//   off; it starts at each DeplaceVers and runs on along successive lines.
// - Rectangle(l, t, r, b) draws its outline on pixels l..r-1 and t..b-1 and
//   fills inside it; with the null pen the fill covers l..r-2 and t..b-2.
//   Polygon fills use the alternate (even-odd) rule and cover the pixels
//   whose top-left corner lies inside, left and top edges included.
// - Ellipse, Arc, Secteur (pie), Corde (chord) take the bounding box and two
//   radial points; the curve runs counter-clockwise on screen from the
//   direction of the first point to that of the second; two points in the
//   same direction give the whole ellipse.
// - Hatches are 8 x 8 pixel patterns anchored at the device origin. In
//   transparent background mode the gaps of hatches and dotted lines are left
//   untouched; in opaque mode they are painted in the background colour.
// - No antialiasing anywhere.
//
// Mapping: MM_TEXT (one logical unit is one pixel, origins still apply) and
// MM_ANISOTROPIC: device = round((logical - window origin) * viewport extent /
// window extent) + viewport origin, rounded per point, halves away from zero.
// Pen widths are logical (scaled along x); width 0 is always one pixel. Font
// heights and widths are logical (scaled along y and x).
//
// Texts are single bytes in Windows-1252 (in the Symbol encoding for the face
// "Symbol"), placed by the top-left corner of their first character. Faces:
// "Courier New" -> Liberation Mono, "Arial" -> Liberation Sans, "Times New
// Roman" -> Liberation Serif, "Symbol" -> DejaVu Sans through the Symbol
// table; any other face -> Liberation Sans. A font of height h gets the
// largest size whose ascent plus descent is at most h pixels (h or h - 1); a
// non-zero width scales the glyphs horizontally so that the average
// character is that wide. Escapement and orientation are kept, not drawn.
#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvp {

// A colour as the engine stores it: 0x00BBGGRR.
using Couleur = uint32_t;
constexpr Couleur Rgb(int r, int g, int b) {
  return Couleur(r & 0xFF) | (Couleur(g & 0xFF) << 8) | (Couleur(b & 0xFF) << 16);
}
constexpr int RougeDe(Couleur c) { return int(c & 0xFF); }
constexpr int VertDe(Couleur c) { return int((c >> 8) & 0xFF); }
constexpr int BleuDe(Couleur c) { return int((c >> 16) & 0xFF); }

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle with exclusive right and bottom, as the system's RECT.
struct Rect {
  int gauche = 0;
  int haut = 0;
  int droite = 0;
  int bas = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// ---- Drawing objects ----------------------------------------------------

enum class StylePlume : uint8_t { Plein = 0, Pointille = 2, Nul = 5 };

struct DescriptionPlume {
  StylePlume style = StylePlume::Plein;
  int largeur = 0;  // logical units; 0 = one device pixel
  Couleur couleur = 0;
};

enum class StyleBrosse : uint8_t { Pleine = 0, Nulle = 1, Hachuree = 2 };

// The six hatch patterns, numbered as the system numbers them.
enum class Hachure : uint8_t {
  Horizontale = 0,  // ----
  Verticale = 1,    // ||||
  Descendante = 2,  // \\\\ (falling from top left to bottom right)
  Montante = 3,     // //// (rising from bottom left to top right)
  Croisee = 4,      // ++++
  CroiseeDiagonale = 5,  // xxxx
};

struct DescriptionBrosse {
  StyleBrosse style = StyleBrosse::Pleine;
  Couleur couleur = 0;
  Hachure hachure = Hachure::Horizontale;
};

// A font as the system describes it; every field is read back as set. Only
// the face, height, width, weight, italic, underline and strike-out change
// what is drawn.
struct DescriptionPolice {
  int hauteur = 0;  // logical; 0 = 16 pixels; negative taken as its magnitude
  int largeur = 0;  // logical average character width; 0 = natural
  int echappement = 0;
  int orientation = 0;
  int graisse = 400;  // 400 normal, 700 bold
  uint8_t italique = 0;
  uint8_t souligne = 0;
  uint8_t barre = 0;
  uint8_t jeuCaracteres = 0;
  uint8_t precisionSortie = 0;
  uint8_t precisionCoupe = 0;
  uint8_t qualite = 0;
  uint8_t pasEtFamille = 0;
  std::string nom;  // face name, at most 31 characters
  friend bool operator==(const DescriptionPolice&, const DescriptionPolice&) = default;
};

enum class Stock : uint8_t {
  PlumeNoire,
  PlumeBlanche,
  PlumeNulle,
  BrosseBlanche,  // the brush a new context starts with
  BrosseNulle,
  PoliceSysteme,  // "System": Liberation Sans, 16 pixels, bold
  PoliceDefautAppareil,  // Liberation Mono, 16 pixels
};

enum class GenreObjet : uint8_t { Aucun, Plume, Brosse, Police };

uintptr_t CreePlume(StylePlume style, int largeur, Couleur couleur);
uintptr_t CreePlume(const DescriptionPlume& d);
uintptr_t CreeBrossePleine(Couleur couleur);
uintptr_t CreeBrosseHachuree(Hachure hachure, Couleur couleur);
uintptr_t CreeBrosse(const DescriptionBrosse& d);
uintptr_t CreePolice(const DescriptionPolice& d);
uintptr_t ObjetStock(Stock s);
// Forgets the handle. Stock objects stay. Returns false for 0, a stock object
// or a handle already deleted.
bool DetruitObjet(uintptr_t objet);
GenreObjet GenreDe(uintptr_t objet);  // Aucun for an unknown handle
// Descriptions read back (false for an unknown handle or another kind).
bool DescriptionDe(uintptr_t objet, DescriptionPlume& d);
bool DescriptionDe(uintptr_t objet, DescriptionBrosse& d);
bool DescriptionDe(uintptr_t objet, DescriptionPolice& d);

// ---- Device contexts ------------------------------------------------------

enum class ModeFond : uint8_t { Transparent = 1, Opaque = 2 };
enum class ModeProjection : uint8_t { Texte = 1, Anisotrope = 8 };  // MM_TEXT, MM_ANISOTROPIC

// Device capabilities, with the system's index values.
enum class Capacite : int {
  LargeurMm = 4,      // HORZSIZE
  HauteurMm = 6,      // VERTSIZE
  LargeurPixels = 8,  // HORZRES
  HauteurPixels = 10, // VERTRES
  PixelsParPouceX = 88,  // LOGPIXELSX
  PixelsParPouceY = 90,  // LOGPIXELSY
};

struct ObjetGdi;
class Contexte;

// The calls stored by a recording context, in logical units, each to be made
// again on any context.
struct Enregistreur {
  std::vector<std::function<void(Contexte&)>> appels;
  // The last window origin and extent set while recording (a picture's
  // header gives them to whoever places it).
  Point origineFenetre;
  Point etendueFenetre{1, 1};
};

class Contexte {
 public:
  Contexte(const Contexte&) = delete;
  Contexte& operator=(const Contexte&) = delete;
  virtual ~Contexte();

  uintptr_t Poignee() const { return poignee_; }

  // Objects. Returns the handle of the object replaced (0 when the handle is
  // unknown: nothing is then selected).
  uintptr_t Selectionne(uintptr_t objet);
  uintptr_t PlumeSelectionnee() const;
  uintptr_t BrosseSelectionnee() const;
  uintptr_t PoliceSelectionnee() const;

  // Attributes; each setter returns the previous value.
  Couleur FixeCouleurTexte(Couleur c);
  Couleur CouleurTexte() const { return etat_.couleurTexte; }
  Couleur FixeCouleurFond(Couleur c);
  Couleur CouleurFond() const { return etat_.couleurFond; }
  ModeFond FixeModeFond(ModeFond m);
  ModeFond ModeDuFond() const { return etat_.modeFond; }

  // Mapping.
  ModeProjection FixeModeProjection(ModeProjection m);
  ModeProjection ModeDeProjection() const { return etat_.projection; }
  Point FixeOrigineFenetre(int x, int y);
  Point FixeEtendueFenetre(int x, int y);  // a zero extent is refused
  Point FixeOrigineVue(int x, int y);
  Point FixeEtendueVue(int x, int y);      // a zero extent is refused
  Point DecaleOrigineVue(int dx, int dy);
  Point OrigineFenetre() const { return etat_.origineFenetre; }
  Point EtendueFenetre() const;
  Point OrigineVue() const { return etat_.origineVue; }
  Point EtendueVue() const;
  Point VersAppareil(Point logique) const;
  int LargeurPlumeAppareil(int largeurLogique) const;

  // Clipping, in device coordinates; nullptr removes the clip rectangle.
  void FixeCoupe(const Rect* rectangle);
  bool Coupe(Rect& rectangle) const;  // false when there is none

  // Save and restore the whole state (objects, attributes, mapping, clip,
  // current position). Sauve returns the level (1, 2 ...); Restaure takes a
  // level, or a negative count back from the top (-1 = the last saved).
  int Sauve();
  bool Restaure(int niveau);

  // Drawing.
  Point DeplaceVers(int x, int y);  // returns the previous position
  Point PositionCourante() const { return etat_.position; }
  void LigneVers(int x, int y);
  void LignePolygonale(const Point* points, int nombre);
  // The dot that a zero-length line draws with the selected pen, at every
  // point (nothing with a one-pixel pen): the marks of a trace in one call.
  void Points(const Point* points, int nombre);
  void Polygone(const Point* points, int nombre);
  void Rectangle(int gauche, int haut, int droite, int bas);
  void RectangleArrondi(int gauche, int haut, int droite, int bas, int largeurCoin, int hauteurCoin);
  void Ellipse(int gauche, int haut, int droite, int bas);
  void Arc(int gauche, int haut, int droite, int bas, int xDebut, int yDebut, int xFin, int yFin);
  void Secteur(int gauche, int haut, int droite, int bas, int xDebut, int yDebut, int xFin, int yFin);
  void Corde(int gauche, int haut, int droite, int bas, int xDebut, int yDebut, int xFin, int yFin);
  void FixePixel(int x, int y, Couleur c);
  void EcritTexte(int x, int y, std::string_view octets);

  // Measures of the selected font and of a text in it, in logical units:
  // the font drawn at its logical height and width, so that every back end
  // and every mapping gives the same numbers.
  struct MetriquesPolice {
    int hauteur = 0;            // ascent + descent
    int interligneExterne = 0;  // external leading
    int largeurMoyenne = 0;
    int largeurMaximale = 0;
  };
  MetriquesPolice Metriques() const;
  // Width and height of the text (Windows-1252 bytes, Symbol for "Symbol").
  Point EtendueTexte(std::string_view octets) const;

  // Copies a part of an image (left, top, width, height from (xs, ys) of the
  // image) to the logical point (x, y), pixel for pixel, as the off-screen
  // bitmap is copied to a window. The size is in logical units.
  void CopieImage(int x, int y, int largeur, int hauteur, const QImage& image, int xs, int ys);

  virtual int CapaciteAppareil(Capacite c) const = 0;

  // ---- What a back end is given, in device pixels ----
  struct Trait {
    Couleur couleur = 0;
    int largeur = 1;  // device pixels
    bool pointille = false;
    bool fondOpaque = false;
    Couleur fond = 0;
  };
  struct Remplissage {
    DescriptionBrosse brosse;
    bool fondOpaque = false;
    Couleur fond = 0;
  };
  struct Ecriture {
    QString texte;
    std::string_view octets;   // the bytes of the text, valid during the call
    DescriptionPolice police;  // height and width already in device pixels
    Couleur couleur = 0;
    bool fondOpaque = false;
    Couleur fond = 0;
  };

 protected:
  Contexte();

  // A polyline through the points (the last point left out with a one-pixel
  // pen); closed, the last point joins the first. The dot phase runs on
  // across calls until the next DeplaceVers.
  virtual void PeintTrait(const std::vector<Point>& points, bool ferme, const Trait& t, int& phase) = 0;
  virtual void PeintSurface(const std::vector<Point>& points, const Remplissage& r) = 0;
  // The dots of Points (a pen wider than one pixel); by default each as the
  // polyline of a zero-length line.
  virtual void PeintPoints(const std::vector<Point>& points, const Trait& t);
  virtual void PeintPixel(int x, int y, Couleur c) = 0;
  virtual void PeintTexte(Point coin, const Ecriture& e) = 0;
  // The image part `source` drawn into the device rectangle `cible`.
  virtual void PeintImage(const Rect& cible, const QImage& image, const Rect& source) = 0;
  // Called whenever the clip rectangle changes (saved state restored too).
  virtual void CoupeChangee() {}

  const Rect* CoupeAppareil() const { return etat_.avecCoupe ? &etat_.coupe : nullptr; }

 private:
  struct Etat {
    std::shared_ptr<const ObjetGdi> plume, brosse, police;
    Couleur couleurTexte = 0;
    Couleur couleurFond = Rgb(255, 255, 255);
    ModeFond modeFond = ModeFond::Opaque;
    ModeProjection projection = ModeProjection::Texte;
    Point origineFenetre, etendueFenetre{1, 1}, origineVue, etendueVue{1, 1};
    bool avecCoupe = false;
    Rect coupe;
    Point position;
    int phase = 0;
  };

  uintptr_t SelectionneObjet(const std::shared_ptr<const ObjetGdi>& objet);
  bool Trace(Trait& t) const;          // false with the null pen
  bool Remplit(Remplissage& r) const;  // false with the null brush
  void Contour(const std::vector<Point>& points, bool ferme);
  void Surface(const std::vector<Point>& points);
  void FigureBoite(int g, int h, int d, int b, int xd, int yd, int xf, int yf, int genre);
  // The points in device pixels, into the context's scratch buffer.
  const std::vector<Point>& VersAppareil(const Point* points, int nombre);

  template <class F>
  void Note(F appel) {
    if (enregistreur_) enregistreur_->appels.emplace_back(std::move(appel));
  }

  uintptr_t poignee_ = 0;
  Etat etat_;
  std::vector<Etat> pile_;
  // The device points of the shape being drawn: kept from call to call, so
  // that a repaint allocates nothing once it has drawn its shapes once.
  std::vector<Point> appareil_;
  std::vector<Point> paire_;  // one zero-length line of the default PeintPoints
  QString texte_;  // the Unicode text of the text being drawn, likewise

 protected:
  // Set by a recording context to store every call made on it.
  Enregistreur* enregistreur_ = nullptr;
};

// The context of a handle; nullptr for 0 or an unknown handle.
Contexte* ContexteDe(uintptr_t poignee);

// The capabilities of a screen surface of this size at 96 pixels per inch.
int CapaciteEcran(Capacite c, int largeur, int hauteur);

// A context drawing into its own QImage (RGB32), white at creation, or into
// an image that belongs to someone else (a window's surface).
class ContexteImage : public Contexte {
 public:
  ContexteImage(int largeur, int hauteur, Couleur fond = Rgb(255, 255, 255));
  ~ContexteImage() override;
  QImage& Image() { return *image_; }
  const QImage& Image() const { return *image_; }
  Couleur Pixel(int x, int y) const;  // device pixel; 0xFFFFFFFF outside
  int CapaciteAppareil(Capacite c) const override;

 protected:
  void PeintTrait(const std::vector<Point>& points, bool ferme, const Trait& t, int& phase) override;
  void PeintSurface(const std::vector<Point>& points, const Remplissage& r) override;
  void PeintPoints(const std::vector<Point>& points, const Trait& t) override;
  void PeintPixel(int x, int y, Couleur c) override;
  void PeintTexte(Point coin, const Ecriture& e) override;
  void PeintImage(const Rect& cible, const QImage& image, const Rect& source) override;
  explicit ContexteImage(QImage* externe);

 private:
  Rect Limites() const;  // the image, cut by the clip rectangle
  QImage propre_;
  QImage* image_;
  // A polygon's edges by their upper row, those the current row crosses and
  // their crossings: kept between calls.
  struct Arete {
    int haut = 0, bas = 0;  // rows haut .. bas - 1
    int64_t x = 0, vx = 0;  // upper end's x and the edge's run
  };
  std::vector<Arete> aretes_;
  std::vector<uint32_t> actives_;
  std::vector<int64_t> bords_;
  // The round dot of the last pen width PeintPoints drew: one run of
  // columns (dx from gauche to droite included) per row dy, rows from -marge.
  struct RangeePoint {
    int gauche = 0, droite = -1;
  };
  int largeurPoint_ = 0;
  std::vector<RangeePoint> point_;
};

}  // namespace kvp
