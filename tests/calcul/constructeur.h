// Test builder: a figure with its eight predefined objects, to which objects
// are appended directly by construction code (runs at the end of each pool,
// constant parameters kept in their value slots), then computed in order.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "core/figure/figure.h"

namespace kv::essai {

struct Objet {
  uint8_t code;
  std::vector<uint8_t> antecedents;
  std::vector<double> valeurs;  // initial value slots, from slot 1
  uint16_t attributs = 0;
  int points = 0;         // screen points reserved
  int valeursEnTout = -1;  // -1: the count of the code table
  int formules = -1;       // -1: the count of the code table
};

class Constructeur {
 public:
  Constructeur();
  ~Constructeur();
  Figure& f() { return *f_; }

  uint8_t Ajoute(const Objet& o);
  uint8_t Point(double x, double y) { return Ajoute({Code::PointLibre, {}, {x, y, 0.1}}); }
  // Compiles 'texte' (dummy variables given by their letters, of type
  // number) as formula j of object i; false when it does not compile.
  bool Formule(uint8_t i, int j, const std::string& texte, const std::string& muettes = "");

  // Gives object i a name (for the formulas that refer to it).
  void Nomme(uint8_t i, const std::string& nom);

  void Calcule(uint8_t i) { CalculeObjet(*f_, i); }
  void CalculeTout() {
    for (int i = 9; i <= f_->NombreObjets; ++i) CalculeObjet(*f_, uint8_t(i));
  }

  double S(uint8_t i, int k) const {
    return f_->Valeurs[f_->Objets[i].PremiereValeur + k - 1].d();
  }
  void Pose(uint8_t i, int k, double v) {
    f_->Valeurs[f_->Objets[i].PremiereValeur + k - 1] = Reel(v);
  }
  bool Valide(uint8_t i) const { return f_->Objets[i].NonValide == 0; }
  uint16_t Motif(uint8_t i) const { return f_->Objets[i].MotifNonValidite; }
  const PointEcran& Ecran(uint8_t i, int k) const {
    return f_->Points[f_->Objets[i].PremierPoint + k - 1];
  }

 private:
  std::unique_ptr<Figure> f_;
};

}  // namespace kv::essai
