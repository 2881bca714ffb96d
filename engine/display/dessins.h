// The drawing store of a figure: one drawing record (Dessin) per drawn
// object, in device pixels, with the display band, the figure area, the
// whole drawing area and the clip rectangle of every frame object. Records
// are built by the builders (constructeurs.h) and read by the painter, which
// goes by NatureDessin only.
#pragma once

#include <array>
#include <cstdint>

#include "display/decoupage.h"
#include "core/figure/figure.h"

namespace kv {

// Kinds of drawing record.
enum class NatureDessin : uint8_t {
  Point = 1,
  Ligne = 2,       // segment, line, ray
  Cercle = 3,
  Courbe = 4,
  Rectangle = 5,   // rectangle, frame
  Repere = 6,
  Polygone = 7,    // polygon, half-plane
  Arc = 8,
  Affichage = 9,
  Axe = 10,        // line of construction 111
};

// Capacities of the records.
inline constexpr int CapaciteEtiquette = 120;
inline constexpr int CapaciteTexteAffichage = 80;
inline constexpr int CapaciteNumero = 10;
inline constexpr int CapacitePointsCourbe = 1000;
inline constexpr int CapaciteSommets = 40;
inline constexpr int CapaciteGraduationsDessin = 50;
inline constexpr int CapaciteNumerosRepere = 20;
inline constexpr int CapaciteNumerosAxe = 10;

// Common head of every record.
struct Dessin {
  uint16_t Style;
  uint8_t StyleCourbe;
  uint8_t CadreLimite;  // limiting frame, 0 none
  NatureDessin Nature;
};

struct DessinPoint : Dessin {
  int16_t X, Y;
  int16_t XNom, YNom;  // top-left corner of the label
  ChaineFixe<CapaciteEtiquette> Etiquette;
  uint8_t EtiquetteTexte;  // the label is a text with formulas
};

struct DessinLigne : Dessin {
  int16_t X1, Y1, X2, Y2;
};

struct DessinCercle : Dessin {
  RectEcran Boite;
};

struct DessinCourbe : Dessin {
  uint16_t NombrePointsDessin;
  PointEcran PointsDessin[CapacitePointsCourbe];
};

struct DessinRectangle : Dessin {
  int16_t X1, Y1, X2, Y2;  // two opposite corners
};

struct NumeroRepere {
  ChaineFixe<CapaciteNumero> Texte;
  PointDessin Position;
  uint8_t CodeNumero;
};

struct DessinRepere : Dessin {
  int16_t X1, Y1, X2, Y2;  // x axis
  int16_t X3, Y3, X4, Y4;  // y axis
  uint16_t NombreGraduationsY, NombreGraduationsX;
  // The vector drawn from each graduation point: a short tick or a grid line.
  PointDessin VecteurGraduationY, VecteurGraduationX;
  PointDessin GraduationsY[CapaciteGraduationsDessin];
  PointDessin GraduationsX[CapaciteGraduationsDessin];
  uint8_t NombreNumeros;
  NumeroRepere Numeros[CapaciteNumerosRepere];
};

struct DessinPolygone : Dessin {
  uint16_t NombreSommets;
  PointDessin Sommets[CapaciteSommets];
};

struct DessinArc : Dessin {
  RectEcran Boite;
  int16_t XDebut, YDebut, XFin, YFin;
};

struct DessinAffichage : Dessin {
  int16_t X, Y;  // top-left corner
  int16_t LargeurTexte, HauteurTexte;
  int16_t MonteeTexte;  // top of the extent from the first line's top (0 or negative)
  ChaineFixe<CapaciteTexteAffichage> Texte;
  uint8_t MesureEnGros;  // measured in thick-lines mode
};

struct DessinAxe : Dessin {
  int16_t X1, Y1, X2, Y2;  // visible part of the axis
  uint8_t CodeNumero;
  PointDessin Graduations[CapaciteGraduationsDessin];
  uint8_t NombreGraduations;
  uint8_t NombreNumeros;
  PointDessin PositionsNumeros[CapaciteNumerosAxe];
  ChaineFixe<CapaciteNumero> TextesNumeros[CapaciteNumerosAxe];
};

// The clip rectangle a frame object gives, in device pixels.
struct CoupeCadre {
  RectEcran Coupe;
  uint8_t SansCoupe;  // 1: no clip rectangle (not a valid frame meeting the figure area)
};

// Objects 1 to 3 and 5 to 8 never get a record; object 4 ("Vara") does.
inline constexpr int PremierDessin = 4;
inline constexpr int NombreNatures = 10;

struct TableDessins {
  RectEcran RectangleAffichages;  // display band; valid while HauteurAffichages > 0
  RectEcran RectangleFigure;      // figure area, below the band
  RectEcran RectangleZone;        // whole drawing area
  std::array<Dessin*, 256> Dessins;  // by object number, nil when none
  std::array<CoupeCadre, 256> CoupesCadres;  // objects 9..255
  // One spare record per kind, kept for the next build so that rebuilding a
  // record does not allocate.
  std::array<Dessin*, NombreNatures + 1> Reserve;
};

// Drawing area, library-wide; valid after the last ZoneDessin.
extern int16_t LargeurZone, HauteurZone, GaucheZone, HautZone;

// The record kind that an object of genre 'k' gets (50: a line of
// construction 111); Ligne for any other genre.
NatureDessin NatureDuGenre(int k);
inline constexpr int GenreAxe = 50;

// A record of that kind is taken from the store's spare, or allocated; it
// comes with its head's NatureDessin set.
Dessin* AlloueDessin(TableDessins* t, NatureDessin n);
// Frees p by its kind (or keeps it as the store's spare); p := nil.
void LibereDessin(TableDessins* t, Dessin*& p);
// The record of object i is dropped.
void OteDessin(Figure& f, int i);
// The record of object i, nil when none (and for objects 1-3, 5-8).
inline Dessin* DessinDe(const Figure& f, int i) {
  return f.TableDessins && i >= PremierDessin && i <= 255 ? f.TableDessins->Dessins[i] : nullptr;
}

// A new store (an old one freed first): no record, no clip rectangle.
void CreeTableDessinsAffichage(TableDessins*& t);
// Frees every record and the store; t := nil. Nothing for nil.
void LibereTableDessinsAffichage(TableDessins*& t);
// Every record of objects 4..255 dropped.
void OteTousLesDessins(Figure& f);

// The whole drawing area, reduced to the double frame or to the copy or
// print frame while copying or printing.
void ZoneDessin(Figure& f);
// ZoneDessin, then the display band, the figure area and the frame clip
// rectangles (scaled while EchelleActive).
void PrepareZonesDessinAffichage(Figure& f);

// Some object 4..n has a record (false with fewer than 4 objects).
bool IlYAQuelqueChoseADessiner(const Figure& f);

}  // namespace kv
