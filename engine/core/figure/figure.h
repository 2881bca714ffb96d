// The figure record: one open figure with its object descriptors, the pools
// that hold their names, values, antecedents, compiled formulas and screen
// points, and the view, printing and interaction state of its window.
//
// The record is plain data (trivially copyable): saving a figure before a
// change, or trying something on a copy, copies the whole record and puts it
// back. It owns the blocks its pointers name (see Figure below); the program
// reads and writes its public fields directly. Pools are indexed from 1, as
// objects are: element 0 of each pool array is never used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/reel.h"

// The entry-dialog record, a C struct of kvexport.h.
struct DialogueSaisie;

namespace kv {

// ---------------------------------------------------------------------------
// Capacities and limits. They are behaviour: passing one is error 519
// ("Structure saturée") or a refusal with a message.
inline constexpr int MaxObjets = 250;              // objects 1..250 of a figure
inline constexpr int NombreDescripteurs = 256;     // Objets[0..255]
inline constexpr int PremierObjetUtilisateur = 9;  // 1..8 are predefined
inline constexpr int CapaciteNoms = 5000;          // TexteNoms characters
inline constexpr int CapaciteValeurs = 2000;       // Valeurs slots
inline constexpr int CapaciteConstantes = 1000;    // Constantes of formulas
inline constexpr int CapaciteAntecedents = 2000;   // Antecedents entries
inline constexpr int CapacitePoints = 12000;       // PointEcran of the block
inline constexpr int CapaciteCodes = 4000;         // CodesFormules bytes
inline constexpr int CapaciteTextes = 7500;        // TextesFormules characters
inline constexpr int CapaciteFormules = 500;       // DescripteurFormule entries
inline constexpr int TailleTexteFigure = 60000;    // characters of a figure text
inline constexpr int MaxFigures = 64;              // open figures, all copies
inline constexpr int CapaciteChemin = 1023;        // characters of a file path
inline constexpr int NombrePredefinis = 8;

// Style bits (see the Style word of DescripteurObjet).
inline constexpr uint16_t StyleCouleur = 0x000F;
inline constexpr uint16_t StylePositionNom = 0x00F0;  // or fill pattern
inline constexpr uint16_t StylePointille = 1u << 8;
inline constexpr uint16_t StyleEpais = 1u << 9;
inline constexpr uint16_t StyleBit10 = 1u << 10;
inline constexpr uint16_t StyleNomCache = 1u << 11;  // curves: points joined
inline constexpr uint16_t StyleTrace = 1u << 12;
inline constexpr uint16_t StyleRempli = 1u << 13;
inline constexpr uint16_t StyleCache = 1u << 14;

// Attributs bits.
inline constexpr uint16_t AttrDegres = 1u << 0;
inline constexpr uint16_t AttrProtege = 1u << 1;
inline constexpr uint16_t AttrAccesInterdit = 1u << 2;
inline constexpr uint16_t AttrBloque = 1u << 3;
inline constexpr uint16_t AttrPiloteEnBoucle = 1u << 4;
inline constexpr uint16_t AttrNonModifiable = 1u << 5;
inline constexpr uint16_t AttrProtegeSaufRedefinition = 1u << 6;
inline constexpr uint16_t AttrProtegeRappelLimite = 1u << 7;
inline constexpr uint16_t AttrMarquePilotage = 1u << 9;

// ---------------------------------------------------------------------------
// Fixed string of at most N Windows-1252 bytes with its length in front.
// Assignment cuts what does not fit.
template <std::size_t N>
struct ChaineFixe {
  using Longueur = std::conditional_t<(N <= 255), uint8_t, uint16_t>;
  static constexpr std::size_t Capacite = N;

  Longueur longueur;
  char texte[N];

  ChaineFixe& operator=(std::string_view s) noexcept {
    const std::size_t n = s.size() < N ? s.size() : N;
    if (n) std::memmove(texte, s.data(), n);
    longueur = Longueur(n);
    return *this;
  }
  void Vide() noexcept { longueur = 0; }
  bool EstVide() const noexcept { return longueur == 0; }
  std::size_t size() const noexcept { return longueur; }
  std::string_view vue() const noexcept { return {texte, longueur}; }
  std::string str() const { return std::string(texte, longueur); }
  friend bool operator==(const ChaineFixe& a, std::string_view b) noexcept {
    return a.vue() == b;
  }
};

// ---------------------------------------------------------------------------
// Set of 0..255: number k is bit k mod 8 of byte k div 8.
struct EnsembleObjets {
  uint8_t octets[32];

  static EnsembleObjets VideE() noexcept { return EnsembleObjets{}; }
  static EnsembleObjets Plein() noexcept {
    EnsembleObjets e;
    std::memset(e.octets, 0xFF, sizeof e.octets);
    return e;
  }
  bool Contient(int k) const noexcept {
    return k >= 0 && k <= 255 && (octets[k >> 3] >> (k & 7)) & 1;
  }
  void Ajoute(int k) noexcept {
    if (k >= 0 && k <= 255) octets[k >> 3] |= uint8_t(1u << (k & 7));
  }
  void Retire(int k) noexcept {
    if (k >= 0 && k <= 255) octets[k >> 3] &= uint8_t(~(1u << (k & 7)));
  }
  void Vide() noexcept { std::memset(octets, 0, sizeof octets); }
  bool EstVide() const noexcept {
    for (uint8_t o : octets)
      if (o) return false;
    return true;
  }
  bool Rencontre(const EnsembleObjets& b) const noexcept {
    for (int i = 0; i < 32; ++i)
      if (octets[i] & b.octets[i]) return true;
    return false;
  }
  void Union(const EnsembleObjets& b) noexcept {
    for (int i = 0; i < 32; ++i) octets[i] |= b.octets[i];
  }
  friend bool operator==(const EnsembleObjets& a, const EnsembleObjets& b) noexcept {
    return std::memcmp(a.octets, b.octets, sizeof a.octets) == 0;
  }
};
static_assert(sizeof(EnsembleObjets) == 32);

// ---------------------------------------------------------------------------
// One screen point of a curve or locus. Flag bit 0: a gap (the curve is not
// drawn to it); bits 2-4 eighths of pixel of x, bits 5-7 of y. The coordinate
// is the integer plus eighths/8 minus 0.4375.
struct PointEcran {
  uint8_t Drapeau;
  int16_t X;
  int16_t Y;
};

// One compiled formula: its runs in Constantes, TextesFormules and
// CodesFormules. A constant formula keeps its value in the object's value slot.
struct DescripteurFormule {
  uint8_t NombreConstantes;
  uint16_t PremiereConstante;
  uint8_t LongueurTexte;
  uint16_t PremierCaractere;
  uint8_t LongueurCode;
  uint16_t PremierOctetCode;
  uint8_t FormuleConstante;
};

// Descriptor of one object: its genre and construction, its runs in the
// pools (first index and length) and its style, attributes and validity.
struct DescripteurObjet {
  uint8_t Genre;
  uint8_t LongueurNom;
  uint16_t PositionNom;
  uint8_t NombreValeurs;
  uint16_t PremiereValeur;
  uint8_t NombreAntecedents;
  uint16_t PremierAntecedent;
  uint8_t NombreFormules;
  uint16_t PremiereFormule;
  uint16_t NombrePoints;
  // First screen point; for a repeat command (code 25) the id of its running
  // timer; for an object built from a prototype the number of its sub-objects.
  uint16_t PremierPoint;
  uint8_t CodeConstruction;
  uint8_t CadreLimite;    // frame (genre 19) clipping the drawing, 0 none
  uint8_t UniteLongueur;  // unit of length object, 0 none (unit 1.0)
  uint8_t PointColle;     // free point: the point it sticks to, 0 none
  uint16_t Attributs;
  uint16_t Style;
  uint8_t StyleCourbe;  // 1 for a curve (genre 16)
  uint8_t NonValide;
  uint16_t MotifNonValidite;  // string-table number of the reason
  uint8_t NumeroPrototype;    // p for an instance of prototype p, else 0
};

// Index from an object's own name to its number (with counts the lookups and
// the display zone ask for), kept in the record so that
// a copy of the record carries an index true for it (see acces.h). Open
// addressing over Cases; an entry is an object number, 0 an empty case. An
// entry whose object no longer has that name is harmless (lookups compare
// the name runs); every named object not defined by two points must have
// one. Valide 0: rebuilt on the next lookup.
inline constexpr int CasesIndexNoms = 512;
struct IndexNoms {
  uint8_t Cases[CasesIndexNoms];
  uint16_t Entrees;      // cases in use
  uint8_t NombreObjets;  // the objects it knows: 1 to NombreObjets
  uint8_t ParPaires;     // how many of them are defined by two points
  uint8_t Affichages;    // how many user objects among them are displays
  uint8_t Valide;
};

// Blocks owned by the record, defined by the modules that build them.
struct TableDessins;
struct TableTraces;
struct TablePrototypes;

// ---------------------------------------------------------------------------
// The figure. A new scalar field gets its row in the table of champs.cpp
// (fields by name for outside programs); a new owned block is known to
// copie_figure.cpp. Owned blocks: Points, TableDessins, TableTraces,
// TablePrototypes, CommentaireFigure and ParagrapheDiffere. TexteEchoue
// belongs to whoever it was handed to. DialogueSaisie (the entry dialog,
// kvexport.h) is allocated and freed by the engine alone (dialogue_saisie.h).
struct Figure {
  uint8_t NombreObjets;
  uint16_t ValeursUtilisees;
  uint16_t PointsUtilises;
  uint16_t AntecedentsUtilises;
  uint16_t FormulesUtilisees;
  uint16_t ConstantesUtilisees;
  uint16_t TextesUtilises;
  uint16_t CodesUtilises;
  uint16_t CaracteresUtilises;
  Reel FacteurZoom;
  Reel DecalageX;
  Reel DecalageY;
  Reel CadrageInitial[3];  // zoom, pan x, pan y the figure was opened with
  Reel OrigineEcranX;
  Reel OrigineEcranY;
  Reel EchelleEcran;
  Reel UniteBase;
  uint8_t NumeroVersion;
  uint8_t NomsPointsAffiches;
  ChaineFixe<10> NomCourt;
  ChaineFixe<CapaciteChemin> NomFichier;
  uint8_t EspionActif;
  ChaineFixe<CapaciteChemin> FichierJournal;
  uint8_t DerniereFleche;
  uint16_t RepetitionsFleches[4];
  uint8_t ErreurChargement;
  // Text of a file that failed to execute (zero-terminated, allocated with
  // new[]): whoever takes it frees it with delete[] and sets the field nil.
  char* TexteEchoue;
  uint8_t NombreCommandesTouche;
  char TexteNoms[CapaciteNoms + 1];
  Reel Valeurs[CapaciteValeurs + 1];
  Reel Constantes[CapaciteConstantes + 1];
  uint8_t Antecedents[CapaciteAntecedents + 1];
  PointEcran* Points;  // Points[1..CapacitePoints]
  uint8_t CodesFormules[CapaciteCodes + 1];
  char TextesFormules[CapaciteTextes + 1];
  DescripteurFormule Formules[CapaciteFormules + 1];
  DescripteurObjet Objets[NombreDescripteurs];
  EnsembleObjets OptionsPresentes;
  EnsembleObjets OptionsGrisees;
  EnsembleObjets SelectionTraces;
  uint8_t ModeTrace;
  uint8_t ModeTraceALaDemande;
  uint8_t RepetitionEnCours;
  uint8_t Modifiee;
  struct TableDessins* TableDessins;  // drawing store
  int16_t RectangleClient[4];
  int16_t Largeur;
  int16_t Hauteur;
  int16_t AncienneTaille[2];
  Reel AncienneUniteBase;
  uintptr_t ContexteDessin;
  uint8_t PlumeChoisie;
  uint8_t BrosseChoisie;
  uintptr_t HandleFenetre;  // 0 for a figure without window
  struct TableTraces* TableTraces;  // trace store, nil when none
  uint8_t NoirEtBlanc;
  int16_t PointSaisi[2];
  uint8_t DeplacementDroit;
  uint8_t DeplacementGauche;
  uint8_t ObjetPilote;
  uint8_t DirectionsFleches[4];
  int16_t PositionSouris[2];
  uint16_t CommandeEnCours;
  uint16_t CommandeValidee;
  uint8_t ObjetModifie;
  uint8_t StyleOuvert;
  uint8_t StyleCourant;
  struct ::DialogueSaisie* DialogueSaisie;  // open entry dialog, nil when none
  uint8_t OutilOuvert;
  uint8_t ListeOuverte;
  uint8_t ModeClic;
  uint8_t FondBlanc;
  uint8_t UniteParDefaut;  // 0 once deleted: read as the unit 1.0
  uint8_t RepereParDefaut;
  uint8_t DegresParDefaut;
  Reel DoubleCadre[4];  // left, top, right, bottom, fractions of the window
  uint8_t ImageLimitee;
  uint16_t LargeurDoubleCadre;
  ChaineFixe<2> OptionsDoubleCadre;
  uint8_t Impression;
  ChaineFixe<2> OptionsImpression;
  uint16_t LargeurImpression;
  uint8_t CadreImpression;
  int16_t TaillePage[2];
  uint8_t Metafichier;
  ChaineFixe<2> OptionsCopie;
  uint16_t LargeurCopie;
  uint8_t CadreCopie;
  uint16_t HauteurAffichages;
  uint8_t AffichageEnGros;
  uint8_t InvalidesAutorises;
  char* CommentaireFigure;  // zero-terminated, nil when none
  char* ParagrapheDiffere;  // zero-terminated, nil when none
  uint8_t ImportationActive;
  uint8_t AnnulationPossible;
  uint8_t RetablissementPossible;
  uint8_t HistoriqueActif;
  uint8_t CurseurHistorique;
  uint16_t PeriodeHorloge;
  uint8_t RelancerHorloge;
  uint8_t HorlogeActive;
  EnsembleObjets TouchesInterdites;
  uint8_t CadrageInterdit;
  uint8_t TouchesTransmises;
  uint8_t TracesNonRafraichies;
  struct TablePrototypes* TablePrototypes;  // nil when none
  uint8_t ExportationAutorisee;
  uint8_t DemarrerEnGros;
  uint8_t InvalidesExplicite;
  Figure* FigureProprietaire;  // the record itself, or a prototype's owner
  // The handle outside programs keep in their records: given once per record
  // from a process-wide counter, never reused, kept by copies and resets.
  uint32_t Poignee;
  // Lookups by name keep it up to date, also on a const figure.
  mutable IndexNoms IndexDesNoms;
};

static_assert(std::is_trivially_copyable_v<Figure>,
              "the record is copied whole and put back");
static_assert(std::is_trivially_copyable_v<DescripteurObjet>);

}  // namespace kv
