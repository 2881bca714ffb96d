// Creating and redefining objects. Every object, whatever its origin (a
// sentence of the figure text, an entry dialog, CREEOBJETKV), is made by one
// pipeline: the data text of its construction is read field by field and
// checked (LitChamp and the readers of data, VerifieDonneesDialogue), the
// object is put into the figure (a new number, or in place of the object of
// that name), the objects are reordered and computed.
//
// Error word of a construction: 0 none; up to 516 the object is made but not
// valid for that reason; above 516 an error of the string table (nothing is
// made); 518 cancelled by the user. Every reader does nothing once the word
// is above 516.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/compilateur.h"
#include "core/figure/figure.h"
#include "kvexport.h"

namespace kv {

inline constexpr uint16_t ErreurAnnulee = 518;
inline constexpr uint16_t DerniereRaison = 516;  // above: the object is not made
inline constexpr int MaxExpressions = 10;
inline constexpr int MaxValeursLues = 40;
inline constexpr int MaxAntecedentsLus = 250;
inline constexpr int OrigineExport = 0;
inline constexpr int OrigineDialogue = 4;

// The expressions 1..10 of a construction, each made on its first use (most
// constructions compile one or none, and an expression is large), copied
// with the construction.
class ExpressionsConstruction {
 public:
  ExpressionsConstruction() = default;
  ExpressionsConstruction(const ExpressionsConstruction& a) { *this = a; }
  ExpressionsConstruction& operator=(const ExpressionsConstruction& a) {
    for (std::size_t k = 0; k < e_.size(); ++k) {
      if (!a.e_[k]) e_[k].reset();
      else if (&a != this) Expression(int(k)) = *a.e_[k];
    }
    return *this;
  }
  ExpressionCompilee& Expression(int k) {
    std::unique_ptr<ExpressionCompilee>& e = e_[std::size_t(k)];
    if (!e) e = std::make_unique<ExpressionCompilee>();
    return *e;
  }

 private:
  std::array<std::unique_ptr<ExpressionCompilee>, MaxExpressions + 1> e_;
};

// One object being created or redefined.
struct ConstructionEnCours {
  uint8_t UtiliseLongueur = 0;  // an expression of the data measures a length
  uint8_t UniteDonnee = 0;      // the unit of length was read from the data
  uint8_t DepuisPhrase = 0;     // the data come from a sentence
  uint16_t CodeDemande = 0;     // construction code (the reader may change it)
  uint16_t Erreur = 0;
  uint8_t Origine = 0;  // 0 export, 1 or 2 execution mode of a sentence, 4 dialog
  std::string TexteDonnees;  // fields separated by ";", byte 255 a ";" of a field
  uint8_t NombreExpressionsListe = 0;
  ExpressionsConstruction Expressions;
  // Expression data 1..10 as written (at most 80), for the messages that
  // name a refused value.
  std::array<std::string, MaxExpressions + 1> TextesExpressions;
  DescripteurObjet Descripteur{};
  std::string NomObjetLu;    // at most 80
  std::string TexteAffiche;  // text of a text display, at most 80
  std::string NomEtTexte;    // what goes into the name pool
  std::array<Reel, MaxValeursLues + 1> ValeursLues{};  // 1..40
  uint8_t IndexObjet = 0;
  std::vector<uint8_t> AntecedentsLus;  // at most 250 entries
  uint8_t CreeNonValide = 0;
  uint8_t ChoixIntersection = 1;  // intersections: 1 the first one

  ExpressionCompilee& Expression(int k) { return Expressions.Expression(k); }
  Reel& Valeur(int k) { return ValeursLues[std::size_t(k)]; }
  // Antecedent entry k (from 1), 0 when not read.
  int Antecedent(int k) const {
    return k >= 1 && std::size_t(k) <= AntecedentsLus.size() ? AntecedentsLus[std::size_t(k) - 1] : 0;
  }
  // Writes entry k, growing the list; past 250 entries the error is 519.
  void PoseAntecedent(int k, int objet);
  // Appends an entry; past 250 entries the error is 519.
  void AjouteAntecedent(int objet);
  // Sets the error when none above 516 is set yet (a reason never replaces
  // an error; a later error replaces a reason).
  void Signale(uint16_t erreur) {
    if (Erreur <= DerniereRaison && (erreur > DerniereRaison || Erreur == 0)) Erreur = erreur;
  }
  bool Bloquee() const { return Erreur > DerniereRaison; }
  bool SansErreur() const { return Erreur < DerniereRaison; }
};

// ---- Data reader ------------------------------------------------------------

// Name tokens: a letter, then up to three of double quote, quote and digits.
// An empty text gives an empty name; 622 when the first character is not a
// letter. The name is taken off the text.
void LitNomJeton(std::string& texte, std::string& nom, uint16_t& erreur);
void LitNomPoint(const Figure& f, std::string_view texte, int niveau, int& objet, uint16_t& erreur);
// Readers of a pair of objects for the callers outside the constructions,
// at access level 'niveau'; they show no box. Two point names written
// together or apart, 525 when they name one object (at level 1 two points
// at the same place are accepted).
void LitPointDistinct(const Figure& f, std::string_view texte, int niveau, int& premier, int& second,
                      uint16_t& erreur);
// A line: the name of a line object (enclosing parentheses allowed) gives
// (it, 0), with 421 when it is not valid; else two distinct points.
void LitDroite(const Figure& f, std::string_view texte, int niveau, int& premier, int& second,
               uint16_t& erreur);
// A half-line or an axis: blanks, parentheses, brackets and commas off,
// "ox" and "oy" give the axes (2, 0) and (3, 0); else two distinct points.
void LitDroiteOuAxe(const Figure& f, std::string_view texte, int niveau, int& premier, int& second,
                    uint16_t& erreur);

// Lists of objects read into 'liste' (object numbers).
void LitListeObjets(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                    uint16_t& erreur);
void LitListeObjetsLibres(const Figure& f, std::string_view texte, int niveau,
                          std::vector<uint8_t>& liste, uint16_t& erreur);
void LitListeCommandes(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                       uint16_t& erreur);
void LitListeTraces(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                    uint16_t& erreur);
void LitListeModifiables(const Figure& f, std::string_view texte, int niveau,
                         std::vector<uint8_t>& liste, uint16_t& erreur);
void LitListeObjetsDessinables(const Figure& f, std::string_view texte, int niveau,
                               std::vector<uint8_t>& liste, uint16_t& erreur);
void LitListeTriee(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                   uint16_t& erreur);
void LitEnsembleObjets(const Figure& f, std::string_view texte, int niveau, EnsembleObjets& e,
                       uint16_t& erreur);
// Up to 40 values (619 for a 41st).
void LitListeValeurs(Figure& f, std::string_view texte, int niveau, std::vector<Reel>& valeurs,
                     uint16_t& erreur);
// Points written side by side or apart, at most 40.
void LitListePoints(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                    uint16_t& erreur);

// Key code of a key name: 32 "ESPACE", 255 "AUCUNE", 0-9 and A-Z, 129 to 154
// for CTRL-A to CTRL-Z (not B nor M); 0 for anything else.
int CodeDuNomTouche(std::string_view texte);
void LitNomTouche(std::string_view texte, int& touche, uint16_t& erreur);

// Reads the next field of the data with datum code 'code' into the entries,
// expression and slot given.
void LitChamp(Figure& f, ConstructionEnCours& c, uint8_t code, int i1 = 1, int i2 = 0, int i3 = 0);
void LitDonnee(Figure& f, ConstructionEnCours& c, uint8_t code, std::string texte, int i1, int i2,
               int i3);
// Puts 'defaut' in front of the data (a datum without dialog row).
void ChampParDefaut(Figure& f, ConstructionEnCours& c, std::string_view defaut);

// ---- Rows of the entry dialog ---------------------------------------------
// While the figure has an entry dialog, the reader follows the row whose
// field it reads (LigneLue) and marks the row of a refused field
// (LigneEnErreur), so that the box shows that row again. A row in error is
// also left in LigneLue, which is then the row of the error whoever reads it.
// Without a dialog record nothing is written.

// LigneLue := the first datum row (row 0 when the dialog has a row 0).
void DebuteLignesLues(Figure& f);
// After a field is read: the next row, or the row in error.
void CompteChampLu(Figure& f, const ConstructionEnCours& c);
// Sets 'erreur' (when no error above 516 is set) and points the dialog at
// row 'ligne'.
void SignaleErreurLigne(Figure& f, ConstructionEnCours& c, uint16_t erreur, int ligne);
// Points the dialog at row 'ligne' (an error found outside the data reader).
void MarqueLigneEnErreur(Figure& f, int ligne);

// Values of [0, 1] for free parameters: true (refused) more than 1e-6 outside;
// otherwise the value is brought onto the bound.
bool RameneEntreZeroEtUn(Reel& r);

// ---- Expression data ----------------------------------------------------------

void CompileExpressionDonnee(Figure& f, ConstructionEnCours& c, uint8_t code, int k);
void LitExpression(Figure& f, ConstructionEnCours& c, uint8_t code, const std::string& texte,
                   int i1, int i2);
void LitBornes(Figure& f, ConstructionEnCours& c, const std::string& texte, int e, int s);
void LitBarycentre(Figure& f, ConstructionEnCours& c);
void LitValeursAffectation(Figure& f, ConstructionEnCours& c);
void LitSuite(Figure& f, ConstructionEnCours& c);
// Texts the entry dialog shows for a barycentre list, assigned values and a
// list of expressions (formulas between backslashes).
void PrepareListeBarycentre(Figure& f, std::string& texte, uint16_t& erreur);
void PrepareListeAffectation(Figure& f, std::string& texte, uint16_t& erreur);
void PrepareListeExpressions(Figure& f, std::string& texte, uint16_t& erreur);

// ---- Validation and creation ----------------------------------------------

// Reads and checks every datum of the construction, the name and the unit.
void VerifieDonneesDialogue(Figure& f, ConstructionEnCours& c);
bool ToucheDejaUtilisee(const Figure& f, int touche, int objet);

// Initial values of a new free object, drawn at the start of a validation
// (or given by CREEOBJETKV).
extern Reel TirageX, TirageY;

// A display at (x, y) in pixels of the display zone, as the sentence
// "Position de l'affichage #1: (#2,#3)" places it: y at most Hauteur - 20,
// x at least 2, y at least 1.
void BornePositionAffichage(const Figure& f, int& x, int& y);

// The name pool's field of one object: its name, or its name, a blank and
// the text of a display or the label of a point.
inline constexpr std::size_t LongueurNomEtTexte = 80;
// Object creation keeps a display zone whenever the figure holds a display.
void GardeZoneAffichages(Figure& f);

// Given objects (EstObjetDonne) exist only in the working figure of a
// prototype, where its section's given-object sentences make them.
bool EstFigureDeTravail(const Figure& f);

void InitialiseDescripteur(const Figure& f, ConstructionEnCours& c, uint8_t style);
void ConstruitObjet(Figure& f, ConstructionEnCours& c);
void CreeObjet(Figure& f, ConstructionEnCours& c);
// New keyboard-piloting step of the free object IndexObjet (code 163): the
// data are "modifiable;step;looped", as the entry dialog and the sentence
// "Pas de pilotage au clavier de #1: #2 (#3)" build them.
void ModifiePasPilotage(Figure& f, ConstructionEnCours& c);

// From an entry dialog: 'texte' is the joined text of the figure's record
// (DialogueSaisie), the construction the kind in CommandeEnCours, or the
// result of the record's prototype, or the step of the piloted object
// (163). True when made; otherwise the error was shown and the record's
// LigneEnErreur names the refused row (LigneFinaleVisible set after 596).
// An object whose sentence would pass what the reader takes is refused
// (700), the row with the longest text in error. No copy is taken here:
// the caller restores the figure on failure.
bool CreeObjetDepuisDialogue(Figure& f, std::string_view texte);
// The entry row with the longest text (the first of equals).
uint8_t LignePlusLongue(const ::DialogueSaisie& d);
inline constexpr uint16_t ErreurUniteManquante = 596;
inline constexpr uint16_t ErreurPhraseTropLongue = 700;

// From a sentence: the parameter text of the sentence, the execution mode and
// the construction code (prototype number in the high byte). True when made;
// 'nom' receives the name read, 'nonValide' whether it came out not valid.
bool CreeObjetDepuisPhrase(Figure& f, std::string_view texte, uint8_t mode, uint16_t code,
                           std::string& nom, bool& nonValide);

// As CREEOBJETKV: the construction code, the data text, the style and
// attribute words, the name of the frame that limits the drawing and the
// first position of a free object. A refused construction leaves the figure
// as it was (the saved copy is restored).
void CreeObjetDepuisExport(Figure& f, uint8_t code, std::string_view donnees, uint16_t style,
                           uint16_t attributs, std::string_view cadre, Reel x, Reel y);

// Assignments of a free object from a sentence: a numeric variable to the
// value of an expression, a free point onto a point or to coordinates in a
// frame of reference. Names are cut to 10 characters and texts to 80; on
// error nothing is written.
void AffecteVariableNumerique(Figure& f, std::string_view nom, std::string_view valeur, int niveau,
                              bool redessine, uint16_t& erreur);
void AffectePointLibreValeur(Figure& f, std::string_view nom, std::string_view point, int niveau,
                             bool redessine, uint16_t& erreur);
void AffectePointLibreCoordonnees(Figure& f, std::string_view nom, std::string_view repere,
                                  std::string_view x, std::string_view y, int niveau, bool redessine,
                                  uint16_t& erreur);

// Checks the names of every user object; 0 or the error shown.
uint16_t VerifieNomsFigure(const Figure& f);

// Reports a construction error: for a reason, the confirmation box (invalid
// objects allowed: Yes gives 0, No 518) or the refusal box (518); above 516
// the error box.
void SignaleErreurConstruction(uintptr_t fenetre, uint16_t& erreur, std::string_view nom,
                               bool invalidesAutorises);
// The same when the caller knows whether the number is a reason of the
// computation (541 is one for a curve computed with too many points).
void SignaleConstruction(uintptr_t fenetre, uint16_t& erreur, std::string_view nom,
                         bool invalidesAutorises, bool raison);

// Prototype instances are read and checked by the prototypes module.
using LecteurInstancePrototype = void (*)(Figure& f, ConstructionEnCours& c);
void EnregistreLecteurInstancePrototype(LecteurInstancePrototype l);

}  // namespace kv
