// Curves: parametric, function graphs, polar curves, Y = f(X) and sequence
// graphs, sampled into the curve's run of screen points.
#include <algorithm>
#include <memory>

#include "core/calcul/acces_calcul.h"
#include "core/figure/codes.h"

namespace kv {

using namespace calc;

namespace {

// Sampling of one curve: the formulas, the frame's window mapping, the
// joining state and the writing of screen points.
class Echantillonnage {
 public:
  Echantillonnage(Figure& f, uint8_t r, uint8_t i) : f_(f), i_(i) {
    code_ = Obj(f, i).CodeConstruction;
    const Reel e = f.EchelleEcran;
    const Vec o = Pt(f, r), vi = Slots(f, r, 3), vj = Slots(f, r, 5);
    ox_ = f.OrigineEcranX + e * o.x;
    oy_ = f.OrigineEcranY - e * o.y;
    ix_ = e * vi.x;
    iy_ = -(e * vi.y);
    jx_ = e * vj.x;
    jy_ = -(e * vj.y);
    fin_ = Obj(f, i).NombrePoints;
  }

  void PrepareFormules() {
    switch (code_) {
      case Code::CourbeParametree:
        x_ = std::make_unique<FormulePreparee>(f_, i_, 4, 5, i_);
        y_ = std::make_unique<FormulePreparee>(f_, i_, 5, 6, i_);
        break;
      case Code::CourbePolaire:
      case Code::CourbeCartesienne:
        x_ = std::make_unique<FormulePreparee>(f_, i_, 4, 5, i_);
        break;
      case Code::GrapheFonction:  // the function's formula, its constant value in its slot 1
        x_ = std::make_unique<FormulePreparee>(f_, Ant(f_, i_, 2), 1, 1, i_);
        break;
      default:  // 122: the sequence's term, its constant value in slot 2
        x_ = std::make_unique<FormulePreparee>(f_, Ant(f_, i_, 2), 2, 2, i_);
        break;
    }
  }

  // The point of the curve at t in the frame's coordinates.
  bool PointDeCourbe(Reel t, Reel& x, Reel& y) {
    Reel v1, v2;
    switch (code_) {
      case Code::CourbeParametree:
        return x_->Evalue(t, x, v2) && y_->Evalue(t, y, v2);
      case Code::CourbePolaire:
        if (!x_->Evalue(t, v1, v2)) return false;
        x = v1 * Cos(t);
        y = v1 * Sin(t);
        return true;
      default:  // the graph of a function, Y = f(X), an explicit sequence
        x = t;
        return x_->Evalue(t, y, v2);
    }
  }

  void AjoutePoint(Reel t) {
    Reel x, y;
    Classe(t, x, y);
    if (etat_ == 0) return;
    pt_ = t;
    px_ = x;
    py_ = y;
    Ecrit(x, y);
  }

  // Writes the point (x, y) of the frame, with the not-joined flag at the
  // start of a run; false when the run is full.
  bool Ecrit(Reel x, Reel y) {
    if (compte_ >= fin_) return false;
    const Reel wx = ox_ + x * ix_ + y * jx_;
    const Reel wy = oy_ + x * iy_ + y * jy_;
    f_.Points[Obj(f_, i_).PremierPoint + compte_] =
        PointEcranFenetre(wx, wy, premier_ || etat_ == 1);
    premier_ = false;
    ++compte_;
    return true;
  }

  int compte_ = 0;
  int etat_ = 0;

 private:
  void Classe(Reel t, Reel& x, Reel& y) {
    if (!PointDeCourbe(t, x, y)) {
      etat_ = 0;
      return;
    }
    if (etat_ == 0) {
      etat_ = 1;
      return;
    }
    if (code_ == Code::GrapheSuite) return;
    if (etat_ == 1) {
      TestMilieu(t, x, y);
      return;
    }
    Vec c{x - px_, y - py_};
    if (!NormaliseVecteur(c.x, c.y)) {
      corde_ = c;
      return;
    }
    const Reel cosinus = Scalaire(corde_, c);
    if (cosinus > Reel(0.95)) {
      corde_ = c;
    } else if (cosinus < Reel(0.1)) {
      etat_ = 1;
    } else {
      TestMilieu(t, x, y);
    }
  }

  // Decides from the middle sample whether the curve is joined over the step.
  void TestMilieu(Reel t, Reel x, Reel y) {
    Reel mx, my;
    if (!PointDeCourbe((pt_ + t) / Reel(2), mx, my)) {
      etat_ = 1;
      return;
    }
    Vec h1{mx - px_, my - py_}, h2{x - mx, y - my};
    const bool n1 = NormaliseVecteur(h1.x, h1.y), n2 = NormaliseVecteur(h2.x, h2.y);
    if (!n1 || !n2 || Scalaire(h1, h2) > Reel(0.95)) {
      etat_ = 2;
      corde_ = h2;
    } else {
      etat_ = 1;
    }
  }

  Figure& f_;
  uint8_t i_;
  uint8_t code_;
  int fin_;
  Reel ox_, oy_, ix_, iy_, jx_, jy_;
  bool premier_ = true;
  Reel pt_, px_, py_;
  Vec corde_;
  std::unique_ptr<FormulePreparee> x_, y_;
};

// Least integer >= a and greatest integer <= b, by rounding and correcting.
Reel EntierAuDessus(Reel a) {
  Reel m = Arrondi(a);
  if (m < a) m += Reel(1);
  return m;
}
Reel EntierAuDessous(Reel b) {
  Reel m = Arrondi(b);
  if (m > b) m -= Reel(1);
  return m;
}

// Terms m1..m2 of a recurrent sequence s, written as points (n, u(n)).
void GrapheSuiteRecurrente(Echantillonnage& e, Figure& f, uint8_t i, uint8_t s, long m1,
                           long m2) {
  const bool ordre2 = Obj(f, s).CodeConstruction == Code::SuiteRecurrente2;
  const long p = long(Slot(f, s, 1).d());
  const Reel u0 = Slot(f, s, 6), u1 = ordre2 ? Slot(f, s, 7) : u0;
  const auto EcritTerme = [&](long n, Reel u) {
    const bool ok = e.Ecrit(Reel(double(n)), u);
    e.etat_ = 1;
    return ok;
  };
  if (p == m1) {
    if (!EcritTerme(m1, u0)) return;
    ++m1;
  }
  if (ordre2 && p + 1 == m1) {
    if (!EcritTerme(m1, u1)) return;
    ++m1;
  }
  if (m2 < m1) return;
  FormulePreparee terme(f, s, 2, 2, i);
  const int seule = terme.VariableSeule();
  if (terme.Constante() || seule != 0) {
    for (long n = m1; n <= m2; ++n) {
      Reel u = terme.ValeurConstante();
      if (!terme.Constante()) {
        if (seule == 1) u = Reel(double(n));
        else if (seule == 2) u = u1;
        else u = ((n - p) % 2 == 0) ? u0 : u1;
      }
      if (!e.Ecrit(Reel(double(n)), u)) return;
    }
    return;
  }
  // From the sequence's memory of its last terms when it is not beyond m1,
  // else from the first terms.
  const Reel memoire = Slot(f, s, 4);
  const bool memoireLisible = memoire >= Reel(double(p)) && memoire <= Reel(30001);
  long k = memoireLisible ? long(memoire.d()) : p;
  Reel courant = Slot(f, s, 5), avant = Slot(f, s, 8);
  if (!memoireLisible || !(k <= m1 || (ordre2 && k == m1 + 1))) {
    k = ordre2 ? p + 1 : p;
    courant = u1;
    avant = u0;
  }
  if (ordre2 && k == m1 + 1 && !EcritTerme(m1, avant)) return;
  if (k >= m1 && k <= m2 && !EcritTerme(k, courant)) return;
  while (k < m2) {
    Reel suivant, r2;
    const bool ok = terme.Evalue(Reel(double(k + 1)), suivant, r2, courant, avant);
    ++k;
    if (!ok) {
      Slot(f, s, 3) = Reel(double(k + 1));
      return;
    }
    avant = courant;
    courant = suivant;
    if (k >= m1 && !EcritTerme(k, courant)) return;
  }
}

}  // namespace

void CalculeCourbe(Figure& f, uint8_t r, uint8_t i) {
  const uint8_t code = Obj(f, i).CodeConstruction;
  // The bounds and the number of samples are evaluated here.
  if (!Param(f, i, 1, 3) || !Param(f, i, 2, 4)) return;
  long n = 0;
  if (code != Code::GrapheSuite) {
    if (!Param(f, i, 3, 1)) return;
    const Reel nr = Slot(f, i, 1);
    if (nr < Reel(2) || nr > Reel(1000) || Plancher(nr) != nr)
      return void(Refuse(f, i, MotifDecoupageCourbe));
    n = long(nr.d());
  }
  Reel a = Slot(f, i, 3), b = Slot(f, i, 4);
  if (a > b) std::swap(a, b);
  Echantillonnage e(f, r, i);
  if (code == Code::GrapheFonction || code == Code::CourbeCartesienne ||
      code == Code::GrapheSuite) {
    a = std::max(a, Slot(f, r, 7));
    b = std::min(b, Slot(f, r, 8));
    if (a > b) return void(Refuse(f, i, MotifGrapheHorsFenetre));
  }
  if (code == Code::GrapheSuite) {
    const uint8_t s = Ant(f, i, 2);
    const uint8_t cs = Obj(f, s).CodeConstruction;
    a = std::max(a, Slot(f, s, 1));
    b = std::min(b, Reel(30000));
    if (cs != 149 && Slot(f, s, 3) > Reel(0)) b = std::min(b, Slot(f, s, 3) - Reel(1));
    if (a > b) return void(Refuse(f, i, MotifBornesIncorrectes));
    const Reel m1 = EntierAuDessus(a);
    Reel m2 = EntierAuDessous(b);
    if (m2 < m1) return void(Refuse(f, i, MotifBornesIncorrectes));
    if (m2 - m1 + Reel(1) > Reel(1000)) m2 = m1 + Reel(999);
    if (cs == 149) {
      e.PrepareFormules();
      for (Reel t = m1; t <= m2; t += Reel(1)) e.AjoutePoint(t);
    } else {
      GrapheSuiteRecurrente(e, f, i, s, long(m1.d()), long(m2.d()));
    }
  } else {
    if (b - a < Tolerance10) return void(Refuse(f, i, MotifBornesIncorrectes));
    const Reel pas = (b - a) / Reel(double(n - 1));
    e.PrepareFormules();
    for (long k = 1; k <= n; ++k) e.AjoutePoint(a + Reel(double(k - 1)) * pas);
  }
  Slot(f, i, 2) = Reel(e.compte_);
  if (e.compte_ == 0) Refuse(f, i, MotifCourbeSansPoint);
}

}  // namespace kv
