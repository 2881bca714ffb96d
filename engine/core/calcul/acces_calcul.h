// Small helpers shared by the computation modules: value slots, antecedent
// entries and points of an object, validity, and the parameter evaluation.
#pragma once

#include <cstdint>

#include "core/calcul/calcul.h"
#include "core/figure/figure.h"
#include "core/expressions/noyau.h"
#include "common/reel.h"

namespace kv::calc {

struct Vec {
  Reel x, y;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Reel k, Vec a) { return {k * a.x, k * a.y}; }
inline Reel Scalaire(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline Reel Vectoriel(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline Reel Norme(Vec a) { return Hypotenuse(a.x, a.y); }

inline DescripteurObjet& Obj(Figure& f, uint8_t i) { return f.Objets[i]; }
inline const DescripteurObjet& Obj(const Figure& f, uint8_t i) { return f.Objets[i]; }

// Slot k (from 1) of object i.
inline Reel& Slot(Figure& f, uint8_t i, int k) {
  return f.Valeurs[f.Objets[i].PremiereValeur + k - 1];
}
inline Reel Slot(const Figure& f, uint8_t i, int k) {
  return f.Valeurs[f.Objets[i].PremiereValeur + k - 1];
}
// Antecedent entry k (from 1) of object i.
inline uint8_t Ant(const Figure& f, uint8_t i, int k) {
  return f.Antecedents[f.Objets[i].PremierAntecedent + k - 1];
}
// Slots 1-2 of an object: a point, the point of a line, a centre.
inline Vec Pt(const Figure& f, uint8_t o) { return {Slot(f, o, 1), Slot(f, o, 2)}; }
inline void PosePt(Figure& f, uint8_t i, Vec p) {
  Slot(f, i, 1) = p.x;
  Slot(f, i, 2) = p.y;
}
inline void PoseSlots(Figure& f, uint8_t i, int k, Vec v) {
  Slot(f, i, k) = v.x;
  Slot(f, i, k + 1) = v.y;
}
inline Vec Slots(const Figure& f, uint8_t i, int k) { return {Slot(f, i, k), Slot(f, i, k + 1)}; }

inline bool Invalide(const Figure& f, uint8_t i) { return f.Objets[i].NonValide != 0; }
// Marks i not valid with a reason; returns false so that routines can
// 'return Refuse(...)'.
inline bool Refuse(Figure& f, uint8_t i, uint16_t motif) {
  f.Objets[i].NonValide = 1;
  f.Objets[i].MotifNonValidite = motif;
  return false;
}
// Not valid without naming a reason (the word keeps its previous value).
inline bool RefuseSansMotif(Figure& f, uint8_t i) {
  f.Objets[i].NonValide = 1;
  return false;
}

// Attributs bit 4 of an intersection point: which of the two points (+1 side).
inline constexpr uint16_t AttrCote = 1u << 4;

// Ratio of the homothety of centre c mapping a to b (codes 31 and 70); false
// with the reason set on i.
bool RapportHomothetie(Figure& f, uint8_t i, uint8_t c, uint8_t a, uint8_t b, Reel& k);

inline bool EnDegresObjet(const Figure& f, uint8_t i) {
  return (f.Objets[i].Attributs & AttrDegres) != 0;
}
inline bool DessineObjet(const Figure& f, uint8_t i) {
  return (f.Objets[i].Style & StyleCache) == 0;
}
// Value of the unit of length object i refers to (1.0 when none).
Reel UniteObjet(const Figure& f, uint8_t i);
// Angle parameter in the object's unit, turned into radians.
inline Reel EnRadians(const Figure& f, uint8_t i, Reel a) {
  return EnDegresObjet(f, i) ? a * Pi / Reel(180) : a;
}

// Parameter j of object i evaluated into slot s (and s+1 for a vector);
// false when the evaluation failed (the object is then not valid, 425).
bool Param(Figure& f, uint8_t i, int j, int s);

// Vector from a to b (b = 0: the direction of the line or vector a).
Vec Entre(const Figure& f, uint8_t a, uint8_t b);
// Unit vector from a to b; false when shorter than 1e-10.
bool Direction(const Figure& f, uint8_t a, uint8_t b, Vec& u);
inline Reel DistanceObjets(const Figure& f, uint8_t a, uint8_t b) { return Norme(Entre(f, a, b)); }

// Routines of the code families, reached through CalculeObjetSelonCode.
void CalculeAutreObjet(Figure& f, uint8_t i);       // lines, circles, transformations...
void CalculePolygoneOuAffichage(Figure& f, uint8_t i);  // codes 55, 60, 61, displays
// Device coordinates of world coordinates (rounded, clamped to +-30000).
int16_t EcranXMonde(const Figure& f, Reel x);
int16_t EcranYMonde(const Figure& f, Reel y);
// A screen point packed from window coordinates, with the not-joined flag.
PointEcran PointEcranFenetre(Reel x, Reel y, bool signale);

// One stored formula prepared for many evaluations in which only its dummy
// variables change (the samples of a curve, the terms of a sequence): the
// registers are filled once with the formula's code, constants and the
// values of the objects it refers to; slot 0 holds the value of the unit of
// length of the object being computed.
class FormulePreparee {
 public:
  // Formula 'formule' of 'objet', whose value is kept in the object's slot
  // 'slot' when the formula is a constant; 'calcule' is the object computed.
  FormulePreparee(Figure& f, uint8_t objet, int formule, int slot, uint8_t calcule);
  ~FormulePreparee();
  FormulePreparee(const FormulePreparee&) = delete;
  FormulePreparee& operator=(const FormulePreparee&) = delete;

  // A constant formula (or a single reference to an object) answers its value
  // without evaluation.
  bool Constante() const { return constante_; }
  Reel ValeurConstante() const { return valeur1_; }
  // For a formula that is one dummy variable alone, its number (1 to 3).
  int VariableSeule() const { return variable_; }
  // Evaluation with the dummy variables d1, d2, d3 (slots 4, 5, 6); false
  // when it fails.
  bool Evalue(Reel d1, Reel& r1, Reel& r2, Reel d2 = Reel(), Reel d3 = Reel());

 private:
  struct Registres;
  Registres* registres_ = nullptr;
  bool constante_ = false;
  int variable_ = 0;
  Reel valeur1_, valeur2_;
};

// Screen point k (from 1) of object i's run; null beyond the run.
inline PointEcran* PointDuRun(Figure& f, uint8_t i, int k) {
  if (k < 1 || k > f.Objets[i].NombrePoints) return nullptr;
  return &f.Points[f.Objets[i].PremierPoint + k - 1];
}

}  // namespace kv::calc
