// Old binary figure files (.kvd) of the DOS version: the decoded record, the
// reader and the conversion into the objects of a figure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/figure/figure.h"

namespace kv {

// Capacities of a decoded file; a file that passes one is refused as damaged.
inline constexpr int DernierObjetDos = 251;     // objects 0..251 from the file
inline constexpr int CapaciteValeursDos = 1150;  // values from the file
inline constexpr int TailleValeursDos = 1260;
inline constexpr int MaxCommandesDos = 10;
inline constexpr int MaxCourbesDos = 4;
inline constexpr int MaxFormulesLonguesDos = 50;
inline constexpr int MaxFormulesCourtesDos = 25;
inline constexpr int MaxListesSommetsDos = 10;
inline constexpr int MaxSommetsDos = 100;

struct ObjetDos {
  uint8_t NombreValeurs;
  uint8_t Antecedents[9];  // 1..8; 0, 252..255 are markers (see the conversion)
  uint8_t GenreDos;
  uint16_t PremiereValeur;  // polygons: vertex list; kinds 141-143: curve record
  uint8_t NumeroFormule;
  uint8_t AvecStyle;
  ChaineFixe<10> Nom;  // 2 characters in the file, longer once corrected
  uint8_t Couleur;
  char Aspect;
};

// Key-bound command, as stored: key code, type, then the data of the type.
struct CommandeDos {
  uint8_t Octets[34];
};

struct CourbeDos {
  uint8_t NombrePoints;
  Reel Debut;
  Reel Fin;
};

struct ListeSommetsDos {
  uint8_t Nombre;
  uint8_t Sommets[MaxSommetsDos + 1];  // 1..Nombre
};

// Tables are indexed from 1, element 0 unused (objects from 0).
struct FigureDos {
  uint8_t Version;
  uint8_t DernierObjet;
  uint16_t NombreValeurs;
  Reel FacteurZoom;
  Reel DecalageX;
  Reel DecalageY;
  uint8_t NomsPointsAffiches;
  uint8_t AffichageRepere;
  Reel Valeurs[TailleValeursDos + 1];
  ObjetDos Objets[256];
  uint8_t NombreCommandes;
  CommandeDos Commandes[MaxCommandesDos + 1];
  uint8_t NombreCourbes;
  CourbeDos Courbes[MaxCourbesDos + 1];
  uint8_t NombreFormulesLongues;
  ChaineFixe<33> FormulesLongues[MaxFormulesLonguesDos + 1];
  uint8_t NombreFormulesCourtes;
  ChaineFixe<15> FormulesCourtes[MaxFormulesCourtesDos + 1];
  ListeSommetsDos ListesSommets[MaxListesSommetsDos + 1];
  ChaineFixe<255> Commentaires[3];  // code page 437, CR between lines
};

FigureDos* NouvelleFigureDos();
void LibereFigureDos(FigureDos* dos);

// Outcome of decoding the bytes of a file.
enum class LectureDos { Lue, Refusee, Endommagee };
// Decodes a whole file held in memory, brings old versions up to date and
// adds the default frame's origin and axes. Shows no message.
LectureDos DecodeFigureDos(FigureDos& dos, const uint8_t* octets, std::size_t taille);

// Reads the file.
// FigureDosRefusee: version 18 or more, with a message box. EchecLectureFichier:
// the file cannot be opened (no message), or it is short or damaged (a message
// box). On either flag the record is not to be converted.
void LitFigureDos(FigureDos& dos, const std::string& nom);
extern uint8_t FigureDosRefusee;
extern uint8_t EchecLectureFichier;

// Builds the objects, commands and comment of the old figure in a figure just
// initialised, through CREEOBJETKV; the figure ends modified.
void ConvertitFigureDos(FigureDos& dos, Figure& f);
// Construction code for an old kind, 0 when the kind is not converted.
uint8_t CodeDepuisGenreDos(uint8_t genre);
// One character of code page 437 to Windows-1252, in place.
void CaractereDosVersAnsi(char& c);

}  // namespace kv
