// Loci: the positions of a point M while a free object, the pilot, runs
// through its positions; only the chain between the pilot and M is
// recomputed, and the figure is put back as it was.
#include <vector>

#include "core/calcul/acces_calcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "common/emprunt.h"

namespace kv {

using namespace calc;

// Two passes build the chain: going down from m, d gathers what m depends on; going up from the
// pilot, e gathers what depends on the pilot. An object in both joins the chain. With pilot 5 and
// m 8, where 6 uses 5, 7 uses 3 and 8 uses 6 and 7, the chain is 6, 8: object 7 does not move.
void ChaineDuLieu(const Figure& f, uint8_t pilote, uint8_t m, bool& independant,
                  ChaineLieu& chaine) {
  EnsembleObjets d{}, e{};
  d.Ajoute(m);
  // One downward pass is enough provided antecedents have lower numbers than their object: k is
  // then already in d when its turn comes.
  for (int k = m; k > pilote; --k)
    if (d.Contient(k)) d.Union(EnsembleAntecedents(f, k));
  independant = !d.Contient(pilote);
  e.Ajoute(pilote);
  chaine.nombre = 0;
  // Rising numbers give the chain a computation order, so PointDuLieu runs through it once.
  for (int k = pilote + 1; k <= m; ++k) {
    if (!EnsembleAntecedents(f, k).Rencontre(e)) continue;
    e.Ajoute(k);
    if (d.Contient(k)) chaine.objets[chaine.nombre++] = uint8_t(k);
  }
}

namespace {

// State of one locus computation.
class Parcours {
 public:
  Parcours(Figure& f, uint8_t i, uint8_t m, uint8_t pilote, const ChaineLieu& chaine, Reel pas)
      : f_(f), i_(i), m_(m), pilote_(pilote), chaine_(chaine), pas_(pas) {
    const uint8_t code = Obj(f, pilote).CodeConstruction;
    // For a number in an interval, slot 4 is the position between its bounds, which
    // NombresEtCommandes turns into a value.
    parametre_ = Obj(f, pilote).Genre == Genre::Nombre ? 4 : 3;
    entier_ = code == Code::EntierLibreIntervalle;
    joint_ = (Obj(f, i).Style & StyleNomCache) != 0;
    fin_ = Obj(f, i).NombrePoints;
  }

  bool PointDuLieu(Reel t, Vec& p) {
    Slot(f_, pilote_, parametre_) = t;
    CalculeObjetSelonCode(f_, pilote_);
    for (int k = 0; k < chaine_.nombre; ++k) CalculeObjet(f_, chaine_.objets[k]);
    if (Invalide(f_, m_)) return false;
    p = Pt(f_, m_);
    return true;
  }

  void AjoutePoint(Reel t) {
    Vec p;
    if (!PointDuLieu(t, p)) {
      etat_ = 0;
      return;
    }
    if (!joint_) return Ecrit(p);
    if (etat_ == 0) {
      etat_ = 1;
      return Ecrit(p);
    }
    // An integer pilot is rounded, so half a step would not give a true in-between position: the
    // points are joined without the midpoint test.
    if (entier_) {
      etat_ = 2;
      return Ecrit(p);
    }
    if (etat_ == 1) {
      TestMilieu(t, p);
      return Ecrit(p);
    }
    Vec c = p - precedent_;
    if (!NormaliseVecteur(c.x, c.y)) {  // M did not move: the position is dropped
      etat_ = 1;
      return;
    }
    // 0.95 is a cosine: a turn under about 18 degrees keeps the join, a sharper one calls for the
    // midpoint.
    if (Scalaire(corde_, c) > Reel(0.95)) corde_ = c;
    else TestMilieu(t, p);
    Ecrit(p);
  }

  int compte_ = 0;

 private:
  // Looks half a step back and joins p to the previous point if both half steps run almost the
  // same way. It must come before Ecrit, which reads etat_ and replaces precedent_.
  void TestMilieu(Reel t, Vec p) {
    Vec m;
    if (PointDuLieu(t - pas_ / Reel(2), m)) {
      Vec h1 = m - precedent_, h2 = p - m;
      if (NormaliseVecteur(h1.x, h1.y) && NormaliseVecteur(h2.x, h2.y) &&
          Scalaire(h1, h2) > Reel(0.95)) {
        etat_ = 2;
        corde_ = h2;
        return;
      }
    }
    etat_ = 1;
  }

  void Ecrit(Vec p) {
    if (compte_ >= fin_) return;  // never beyond the locus's run
    const Reel x = f_.OrigineEcranX + f_.EchelleEcran * p.x;
    const Reel y = f_.OrigineEcranY - f_.EchelleEcran * p.y;
    f_.Points[Obj(f_, i_).PremierPoint + compte_] = PointEcranFenetre(x, y, premier_ || etat_ == 1);
    premier_ = false;
    ++compte_;
    precedent_ = p;
  }

  Figure& f_;
  uint8_t i_, m_, pilote_;
  const ChaineLieu& chaine_;
  Reel pas_;
  int parametre_;
  bool entier_, joint_;
  int fin_;
  // With joint_ set: 0 after an invalid position, 1 when the next point written starts a new piece
  // or is still to be tested, 2 when points are being joined. Without joint_ it stays 0.
  int etat_ = 0;
  bool premier_ = true;
  Vec precedent_, corde_;
};

// Values, validity and reasons of the objects a locus moves, put back after
// it. The buffers are lent from one computation to the next: recomputing a
// locus while dragging allocates nothing.
struct EtatsSauves {
  struct Etat {
    uint8_t nonValide;
    uint16_t motif;
  };
  std::vector<Reel> valeurs;
  std::vector<Etat> etats;
};

class Sauvegarde {
 public:
  Sauvegarde(Figure& f, uint8_t de, uint8_t a) : f_(f), de_(de), a_(a) {
    // The slots saved run from 17 to the last one used, wider than the chain, while validity is
    // kept for the objects from the pilot to M.
    s_->valeurs.assign(f.Valeurs + 17, f.Valeurs + f.ValeursUtilisees + 1);
    s_->etats.clear();
    for (int k = de; k <= a; ++k)
      s_->etats.push_back({f.Objets[k].NonValide, f.Objets[k].MotifNonValidite});
  }
  ~Sauvegarde() {
    std::copy(s_->valeurs.begin(), s_->valeurs.end(), f_.Valeurs + 17);
    for (int k = de_; k <= a_; ++k) {
      f_.Objets[k].NonValide = s_->etats[std::size_t(k - de_)].nonValide;
      f_.Objets[k].MotifNonValidite = s_->etats[std::size_t(k - de_)].motif;
    }
  }
  Sauvegarde(const Sauvegarde&) = delete;
  Sauvegarde& operator=(const Sauvegarde&) = delete;

 private:
  Figure& f_;
  uint8_t de_, a_;
  const Emprunt<EtatsSauves> s_;
};

}  // namespace

void CalculeLieu(Figure& f, uint8_t i) {
  if (!DessineObjet(f, i)) return;
  const uint8_t m = Ant(f, i, 1), pilote = Ant(f, i, 2);
  if (Invalide(f, pilote)) return void(Refuse(f, i, MotifPiloteNonValide));
  bool independant;
  ChaineLieu chaine;
  ChaineDuLieu(f, pilote, m, independant, chaine);
  if (independant) return void(Refuse(f, i, MotifLieuIndependant));
  if (!Param(f, i, 1, 1)) return;
  const Reel nr = Slot(f, i, 1);
  if (nr < Reel(2) || nr > Reel(1000) || Plancher(nr) != nr)
    return void(Refuse(f, i, MotifDecoupageLieu));
  const long n = long(nr.d());
  // n positions make n - 1 steps: n = 5 gives t = 0, 0.25, 0.5, 0.75, 1, or quarter turns up to 2
  // pi on a circle. The lower bound of 2 keeps the divisor from being zero.
  Reel pas = Reel(1) / Reel(double(n - 1));
  if (Obj(f, pilote).CodeConstruction == Code::PointSurCercle) pas = pas * Reel(2) * Pi;
  int compte;
  {
    Sauvegarde sauvegarde(f, pilote, m);
    Parcours parcours(f, i, m, pilote, chaine, pas);
    for (long k = 0; k < n; ++k) parcours.AjoutePoint(Reel(double(k)) * pas);
    compte = parcours.compte_;
  }
  // Written once the block is closed: the destructor puts the value slots back and would undo a
  // count stored earlier in a slot it covers.
  Slot(f, i, 2) = Reel(compte);
  if (compte == 0) Refuse(f, i, MotifCourbeSansPoint);
}

}  // namespace kv
