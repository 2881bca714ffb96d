// Reading the objects of a figure: value slots, antecedents, formulas, names
// in their written forms, lookups by name, style and attribute predicates,
// world/window coordinates, vectors between objects and dependency sets.
// Nothing here changes the figure except the style and attribute setters.
// Object numbers are those of the figure (1 to NombreObjets).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/figure/codes.h"
#include "core/figure/figure.h"

namespace kv {

inline constexpr std::size_t LongueurMaxNom = 80;  // names in these operations
inline constexpr std::size_t LongueurNomCherche = 10;  // searched names are cut

// ---- Slots, antecedents, formulas -------------------------------------------
inline Reel LitValeur(const Figure& f, int i, int k) {
  return f.Valeurs[f.Objets[i].PremiereValeur + k - 1];
}
inline Reel LitValeur1(const Figure& f, int i) { return LitValeur(f, i, 1); }
inline Reel LitValeur2(const Figure& f, int i) { return LitValeur(f, i, 2); }
inline Reel LitValeur3(const Figure& f, int i) { return LitValeur(f, i, 3); }
inline Reel LitValeur4(const Figure& f, int i) { return LitValeur(f, i, 4); }
inline Reel LitValeur5(const Figure& f, int i) { return LitValeur(f, i, 5); }
inline Reel LitValeur6(const Figure& f, int i) { return LitValeur(f, i, 6); }
inline Reel LitValeur7(const Figure& f, int i) { return LitValeur(f, i, 7); }
inline Reel LitValeur8(const Figure& f, int i) { return LitValeur(f, i, 8); }

inline int Antecedent(const Figure& f, int i, int k) {
  return f.Antecedents[f.Objets[i].PremierAntecedent + k - 1];
}
inline int Antecedent1(const Figure& f, int i) { return Antecedent(f, i, 1); }
inline int Antecedent2(const Figure& f, int i) { return Antecedent(f, i, 2); }
inline int Antecedent3(const Figure& f, int i) { return Antecedent(f, i, 3); }

inline int IndexFormule(const Figure& f, int i, int k) {
  return f.Objets[i].PremiereFormule + k - 1;
}
inline int IndexFormule1(const Figure& f, int i) { return IndexFormule(f, i, 1); }
inline int IndexFormule2(const Figure& f, int i) { return IndexFormule(f, i, 2); }
inline int IndexFormule3(const Figure& f, int i) { return IndexFormule(f, i, 3); }
inline int IndexFormule4(const Figure& f, int i) { return IndexFormule(f, i, 4); }

// Value of the unit of length object u: 1.0 for 0 (no unit, or the default
// unit once deleted).
Reel ValeurUnite(const Figure& f, int u);
// The unit of length i refers to.
Reel UniteDeLongueurObjet(const Figure& f, int i);
// The figure's default unit of length.
Reel ValeurUniteParDefaut(const Figure& f);

// ---- World and window coordinates -------------------------------------------
inline constexpr int LimiteEcran = 30000;
int EcranX(const Figure& f, Reel x);  // rounded, clamped to +-30000
int EcranY(const Figure& f, Reel y);
Reel MondeX(const Figure& f, Reel x);
Reel MondeY(const Figure& f, Reel y);

// ---- Vectors between objects ------------------------------------------------
// From point a to point b; with b = 0 the direction of a (vector or straight
// line; other genres leave x, y unchanged).
void VecteurEntre(const Figure& f, int a, int b, Reel& x, Reel& y);
Reel Distance(const Figure& f, int a, int b);
// VecteurEntre divided by its length; 'nul' set (vector left undivided) when
// the length is below 1e-10.
void DirectionUnitaire(const Figure& f, int a, int b, Reel& x, Reel& y, bool& nul);

// ---- Names (at most 80 characters) ------------------------------------------
// Lines, half-lines and segments defined by two points.
inline bool EstDefiniParDeuxPoints(const Figure& f, int i) {
  const int c = f.Objets[i].CodeConstruction;
  return c == Code::Droite || c == Code::DemiDroite || c == Code::Segment;
}
// Inline, so that the program names objects as the engine does.
// The name run of i: LongueurNom characters of TexteNoms from PositionNom.
inline std::string_view RunNom(const Figure& f, int i) {
  const DescripteurObjet& o = f.Objets[i];
  if (o.LongueurNom == 0 || o.PositionNom == 0) return {};
  return {f.TexteNoms + o.PositionNom, o.LongueurNom};
}
// The name run up to its first blank: the object's own name.
inline std::string_view NomPropre(const Figure& f, int i) {
  std::string_view r = RunNom(f, i);
  return r.substr(0, r.find(' '));
}
inline std::string LimiteNom(std::string s) {
  if (s.size() > LongueurMaxNom) s.resize(LongueurMaxNom);
  return s;
}
inline std::string NomObjet(const Figure& f, int i) {
  if (i <= 0 || i > f.NombreObjets) return {};
  if (EstDefiniParDeuxPoints(f, i))
    return LimiteNom(NomObjet(f, Antecedent1(f, i)) + NomObjet(f, Antecedent2(f, i)));
  return LimiteNom(std::string(NomPropre(f, i)));
}
std::string TexteApresNom(const Figure& f, int i);
// The same as a view into the name pool, for the drag path.
std::string_view VueTexteApresNom(const Figure& f, int i);
// "vec(u)" for vectors.
inline std::string NomObjetAffiche(const Figure& f, int i) {
  if (i > 0 && i <= f.NombreObjets && f.Objets[i].Genre == Genre::Vecteur)
    return LimiteNom("vec(" + NomObjet(f, i) + ")");
  return NomObjet(f, i);
}
std::string NomAvecDelimiteurs(const Figure& f, int i);  // (AB) [AB) [AB]
std::string NomDeuxPoints(const Figure& f, int i);       // BA for AB

// ---- Lookups (names cut to 10 characters, compared exactly; 0 for none) ------
// Among several objects of one name the last one wins.
int ChercheObjetParNomEtGenre(const Figure& f, std::string_view nom, int genre);
int ChercheObjetParDelimiteurs(const Figure& f, std::string_view nom);
int ChercheObjetParNom(const Figure& f, std::string_view nom);
// The same answers found by reading every object, without the index.
int ChercheObjetParNomParcours(const Figure& f, std::string_view nom);
int ChercheObjetParNomEtGenreParcours(const Figure& f, std::string_view nom, int genre);

// The own name of object i (its name run up to the first blank; empty for an
// object defined by two points), a view into the name pool.
std::string_view NomPropreObjet(const Figure& f, int i);
// Whether NomObjet(f, i) == nom, without building the name.
bool NomObjetEgal(const Figure& f, int i, std::string_view nom);

// ---- Index of names (Figure::IndexDesNoms) ------------------------------------
// The lookups above go through it. Whoever appends an object, redefines one
// or changes its name run calls IndexeObjet once the descriptor and its name
// are in place; whoever deletes objects or changes their numbers calls
// InvalideIndexNoms, and the next lookup rebuilds the index. An index that
// knows fewer or more objects than the figure holds is rebuilt too.
void IndexeObjet(Figure& f, int i);
void InvalideIndexNoms(Figure& f);
// Whether the index, when valid, holds every object it must (the tests'
// invariant).
bool IndexNomsCoherent(const Figure& f);
// The index brought up to date, and the case where the entries of a name
// start.
const IndexNoms& IndexAJour(const Figure& f);
std::size_t CaseIndexNom(std::string_view nom);

// The last object not defined by two points whose own name is 'nom' and
// which 'accepte' takes; 0 for none.
template <class Predicat>
int DernierObjetDeNom(const Figure& f, std::string_view nom, Predicat accepte) {
  if (nom.find(' ') != std::string_view::npos) return 0;  // no own name holds a blank
  const IndexNoms& x = IndexAJour(f);
  int r = 0;
  for (std::size_t k = CaseIndexNom(nom); x.Cases[k] != 0; k = (k + 1) % CasesIndexNoms) {
    const int i = x.Cases[k];
    if (i <= r || i > f.NombreObjets || EstDefiniParDeuxPoints(f, i)) continue;
    // The name run is the own name, then a blank and a text or nothing.
    const DescripteurObjet& o = f.Objets[i];
    const std::string_view run = o.PositionNom == 0 ? std::string_view()
                                                    : std::string_view(f.TexteNoms + o.PositionNom, o.LongueurNom);
    if (run.substr(0, nom.size()) == nom && (run.size() == nom.size() || run[nom.size()] == ' ') &&
        accepte(i))
      r = i;
  }
  return r;
}

// ---- Whole-figure tests -----------------------------------------------------
bool SansRepereUtilisateur(const Figure& f);
bool SansUniteAccessible(const Figure& f);
bool ContientAffichage(const Figure& f);

// ---- Style (the Style word with the object's StyleCourbe byte) ---------------
// Pen, brush and hatch kinds numbered as the windowing system numbers them.
inline constexpr int PS_SOLID = 0, PS_DOT = 2;
inline constexpr int BS_SOLID = 0, BS_HATCHED = 2;
inline constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2,
                     HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5;

inline int CouleurStyle(uint16_t s) { return s & 0x0F; }
inline int MotifStyle(uint16_t s) { return (s >> 4) & 0x0F; }
int HachureStyle(uint16_t s);
inline bool FondRemplissage(uint16_t s) { return MotifStyle(s) == 7; }
int StyleBrosse(uint16_t s);
int StylePlume(uint16_t s, uint8_t courbe);
int EpaisseurPlume(uint16_t s, uint8_t courbe);
inline int GenreMarque(uint16_t s) { return (s >> 9) & 3; }
inline bool AUneMarque(uint16_t s) { return GenreMarque(s) != 0; }
inline bool MarqueGenre1(uint16_t s) { return GenreMarque(s) == 1; }
inline bool MarqueGenre3(uint16_t s) { return GenreMarque(s) == 3; }
inline bool SansBit9Style(uint16_t s) { return !(s & StyleEpais); }
inline bool SansBit10Style(uint16_t s) { return !(s & StyleBit10); }
inline bool NomCache(uint16_t s) { return s & StyleNomCache; }
inline bool NomAffiche(uint16_t s) { return !NomCache(s); }
inline bool EstTrace(uint16_t s) { return s & StyleTrace; }
inline bool EstRempli(uint16_t s) { return s & StyleRempli; }
inline bool EstDessine(uint16_t s) { return !(s & StyleCache); }
inline bool NomAuDessus(uint16_t s) { return s & 0x10; }
inline bool NomEnDessous(uint16_t s) { return s & 0x20; }
inline bool NomAGauche(uint16_t s) { return s & 0x40; }
inline bool NomADroite(uint16_t s) { return s & 0x80; }

// Style command 0 to 41 (palette, style click, style words of figure texts)
// applied to a Style word; other commands change nothing.
void AppliqueStyle(int commande, uint16_t& style, uint8_t courbe);

// ---- Attributes -------------------------------------------------------------
inline bool AttributDe(const Figure& f, int i, uint16_t m) {
  return f.Objets[i].Attributs & m;
}
inline bool EnDegres(const Figure& f, int i) { return AttributDe(f, i, AttrDegres); }
inline bool EstProtege(const Figure& f, int i) { return AttributDe(f, i, AttrProtege); }
inline bool EstAccesInterdit(const Figure& f, int i) {
  return AttributDe(f, i, AttrAccesInterdit);
}
inline bool EstBloque(const Figure& f, int i) { return AttributDe(f, i, AttrBloque); }
inline bool EstPiloteEnBoucle(const Figure& f, int i) {
  return AttributDe(f, i, AttrPiloteEnBoucle);
}
inline bool EstNonModifiable(const Figure& f, int i) {
  return AttributDe(f, i, AttrNonModifiable);
}
inline bool EstProtegeSaufRedefinition(const Figure& f, int i) {
  return AttributDe(f, i, AttrProtegeSaufRedefinition);
}
inline bool EstProtegeRappelLimite(const Figure& f, int i) {
  return AttributDe(f, i, AttrProtegeRappelLimite);
}
inline bool EstMarquePilotage(const Figure& f, int i) {
  return AttributDe(f, i, AttrMarquePilotage);
}
// Sets or clears the mask bits; bit 1 alone also clears bit 6.
void ChangeAttribut(Figure& f, uint16_t masque, bool pose, int i);

// ---- Construction predicates ------------------------------------------------
bool CodeDessinable(int code);
bool EstDessinable(const Figure& f, int i);
bool EstObjetLibre(const Figure& f, int i);
bool EstLibreBloque(const Figure& f, int i);
bool EstVariableLibre(const Figure& f, int i);
bool EstLibreSaufDroites(const Figure& f, int i);
bool EstLibreBornee(const Figure& f, int i);

// ---- Free parameters (slots by code: ParametresLibresDuCode) -----------------
// Writes the free parameters of object i from 'valeurs' and answers how many
// it took (0 for an object of a code that makes no free object).
int PoseParametresLibres(Figure& f, int i, const Reel* valeurs);
// Number of free parameters of object i (0 to 2), and their values into
// 'valeurs' (room for 2).
int LitParametresLibres(const Figure& f, int i, Reel* valeurs);

// ---- Key of a command object ------------------------------------------------
void FixeToucheCommande(Figure& f, int touche, int i);
int ToucheCommande(const Figure& f, int i);
std::string LibelleTouche(const Figure& f, int i);  // at most 10 characters

// ---- Screen points ----------------------------------------------------------
bool PointEcranSignale(const PointEcran& p);
Reel XPointEcran(const PointEcran& p);
Reel YPointEcran(const PointEcran& p);
PointEcran CodePointEcran(Reel x, Reel y, bool signale);

// ---- Dependencies -----------------------------------------------------------
// Objects of the formula's code (bytes 3 to n + 2); nothing for an empty code.
void ObjetsDeFormule(const Figure& f, int formule, EnsembleObjets& e);
EnsembleObjets EnsembleAntecedents(const Figure& f, int i);
bool EstLibreOuDependant(const Figure& f, int i);
// Members of EnsembleAntecedents(i) below i, increasing; returns the count.
int ListeAntecedents(const Figure& f, int i, uint8_t liste[256]);

}  // namespace kv
