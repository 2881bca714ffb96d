// Small figures built by hand for the tests, and the invariants every
// operation on objects must keep.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/figure.h"
#include "core/figure/reservoirs.h"

namespace kv::essai {

// A figure without window, destroyed at the end of the test.
class FigureEssai {
 public:
  FigureEssai() {
    std::string nom;
    f_ = CreeFigure(0, nom);
  }
  ~FigureEssai() { DetruitFigure(f_); }
  FigureEssai(const FigureEssai&) = delete;
  FigureEssai& operator=(const FigureEssai&) = delete;
  Figure& operator*() { return *f_; }
  Figure* operator->() { return f_; }
  Figure* get() { return f_; }

 private:
  Figure* f_ = nullptr;
};

// Appends an object of the given code with its runs sized by the code
// table (name, values, antecedents), as object creation would; returns its
// number. 'antecedents' fills the antecedent run from its start.
inline int AjouteObjet(Figure& f, int code, const std::string& nom,
                       std::initializer_list<int> antecedents = {}) {
  EXPECT_EQ(PlacePourObjet(f), 0);
  const int i = f.NombreObjets + 1;
  DescripteurObjet& o = f.Objets[i];
  o = DescripteurObjet{};
  const auto& d = DescriptionCode(code);
  o.CodeConstruction = uint8_t(code);
  o.Genre = d.Genre;
  o.StyleCourbe = d.Genre == Genre::Courbe;
  o.LongueurNom = uint8_t(nom.size());
  EXPECT_EQ(AjouteRun(f, Reservoir::Noms, int(nom.size()), o.PositionNom), 0);
  nom.copy(f.TexteNoms + o.PositionNom, nom.size());
  o.NombreValeurs = d.Valeurs;
  EXPECT_EQ(AjouteRun(f, Reservoir::Valeurs, d.Valeurs, o.PremiereValeur), 0);
  const int na = std::max<int>(d.Antecedents, int(antecedents.size()));
  o.NombreAntecedents = uint8_t(na);
  EXPECT_EQ(AjouteRun(f, Reservoir::Antecedents, na, o.PremierAntecedent), 0);
  int k = 0;
  for (int a : antecedents) f.Antecedents[o.PremierAntecedent + k++] = uint8_t(a);
  for (; k < na; ++k) f.Antecedents[o.PremierAntecedent + k] = 0;
  f.NombreObjets = uint8_t(i);
  IndexeObjet(f, i);
  return i;
}

// Gives object i one more formula whose code refers to the objects listed,
// with a text and one constant, so that every formula pool holds a run.
inline void AjouteFormule(Figure& f, int i, std::initializer_list<int> objets) {
  DescripteurObjet& o = f.Objets[i];
  uint16_t d = 0;
  ASSERT_EQ(AjouteRun(f, Reservoir::Formules, 1, d), 0);
  if (o.NombreFormules == 0) o.PremiereFormule = d;
  ASSERT_EQ(d, o.PremiereFormule + o.NombreFormules) << "formulas of one object are one run";
  ++o.NombreFormules;
  DescripteurFormule& fd = f.Formules[d];
  fd = DescripteurFormule{};
  std::vector<uint8_t> code = {1, uint8_t(objets.size()), 0};
  for (int x : objets) code.push_back(uint8_t(x));
  code.push_back(0);  // one node's worth of bytes after the references
  fd.LongueurCode = uint8_t(code.size());
  ASSERT_EQ(AjouteRun(f, Reservoir::Codes, fd.LongueurCode, fd.PremierOctetCode), 0);
  std::copy(code.begin(), code.end(), f.CodesFormules + fd.PremierOctetCode);
  fd.LongueurTexte = 2;
  ASSERT_EQ(AjouteRun(f, Reservoir::Textes, 2, fd.PremierCaractere), 0);
  f.TextesFormules[fd.PremierCaractere] = 'a';
  f.TextesFormules[fd.PremierCaractere + 1] = 'b';
  fd.NombreConstantes = 1;
  ASSERT_EQ(AjouteRun(f, Reservoir::Constantes, 1, fd.PremiereConstante), 0);
  f.Constantes[fd.PremiereConstante] = Reel(d);
}

// The object numbers in the code of a formula descriptor.
inline std::vector<int> ObjetsDuCode(const Figure& f, int d) {
  const DescripteurFormule& fd = f.Formules[d];
  std::vector<int> v;
  for (int k = 3; k < 3 + f.CodesFormules[fd.PremierOctetCode + 1]; ++k)
    v.push_back(f.CodesFormules[fd.PremierOctetCode + k]);
  return v;
}

namespace detail {
// Runs [premier, premier + n) of one pool: beyond 'base' (the predefined
// objects' share), disjoint, and adding up to the used count.
inline ::testing::AssertionResult RunsCorrects(const char* pool,
                                               std::vector<std::pair<int, int>> runs, int base,
                                               int utilises) {
  std::sort(runs.begin(), runs.end());
  int fin = base, total = base;
  for (auto [premier, n] : runs) {
    if (n == 0) continue;
    if (premier <= fin)
      return ::testing::AssertionFailure() << pool << ": run at " << premier << " overlaps";
    fin = premier + n - 1;
    total += n;
  }
  if (total != utilises || fin > utilises)
    return ::testing::AssertionFailure()
           << pool << ": runs hold " << total << ", used count " << utilises;
  return ::testing::AssertionSuccess();
}
}  // namespace detail

// The index of names holds every object it must, and a lookup through it
// answers what reading every object answers, for every written name of the
// figure's objects.
inline ::testing::AssertionResult IndexDesNomsJuste(const Figure& f) {
  if (!IndexNomsCoherent(f)) return ::testing::AssertionFailure() << "the name index misses an object";
  for (int i = 1; i <= f.NombreObjets; ++i) {
    const int genre = f.Objets[i].Genre;
    for (const std::string& n : {NomObjet(f, i), NomObjetAffiche(f, i), NomAvecDelimiteurs(f, i),
                                 NomDeuxPoints(f, i)}) {
      if (ChercheObjetParNom(f, n) != ChercheObjetParNomParcours(f, n))
        return ::testing::AssertionFailure() << "lookup of " << n << ": " << ChercheObjetParNom(f, n)
                                             << ", every object read: " << ChercheObjetParNomParcours(f, n);
      if (ChercheObjetParNomEtGenre(f, n, genre) != ChercheObjetParNomEtGenreParcours(f, n, genre))
        return ::testing::AssertionFailure() << "lookup of " << n << " of genre " << genre;
    }
  }
  return ::testing::AssertionSuccess();
}

// Pool counts equal the runs, runs do not overlap, every object comes after
// what it depends on, the index of names is right.
inline ::testing::AssertionResult Invariants(const Figure& f) {
  using detail::RunsCorrects;
  std::vector<std::pair<int, int>> noms, valeurs, antecedents, formules, points;
  std::vector<std::pair<int, int>> constantes, textes, codes;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    const DescripteurObjet& o = f.Objets[i];
    noms.push_back({o.PositionNom, o.LongueurNom});
    valeurs.push_back({o.PremiereValeur, o.NombreValeurs});
    antecedents.push_back({o.PremierAntecedent, o.NombreAntecedents});
    formules.push_back({o.PremiereFormule, o.NombreFormules});
    if (o.NombrePoints) points.push_back({o.PremierPoint, o.NombrePoints});
    const EnsembleObjets e = EnsembleAntecedents(f, i);
    for (int x = i; x <= 255; ++x)
      if (e.Contient(x))
        return ::testing::AssertionFailure() << "object " << i << " depends on " << x;
    if (o.PointColle >= i || (o.CadreLimite && o.CadreLimite >= i))
      return ::testing::AssertionFailure() << "object " << i << " sticks to a later object";
  }
  for (int d = 1; d <= f.FormulesUtilisees; ++d) {
    const DescripteurFormule& fd = f.Formules[d];
    constantes.push_back({fd.PremiereConstante, fd.NombreConstantes});
    textes.push_back({fd.PremierCaractere, fd.LongueurTexte});
    codes.push_back({fd.PremierOctetCode, fd.LongueurCode});
  }
  for (auto r : {RunsCorrects("names", noms, 16, f.CaracteresUtilises),
                 RunsCorrects("values", valeurs, 17, f.ValeursUtilisees),
                 RunsCorrects("antecedents", antecedents, 0, f.AntecedentsUtilises),
                 RunsCorrects("formulas", formules, 0, f.FormulesUtilisees),
                 RunsCorrects("points", points, 0, f.PointsUtilises),
                 RunsCorrects("constants", constantes, 0, f.ConstantesUtilisees),
                 RunsCorrects("texts", textes, 0, f.TextesUtilises),
                 RunsCorrects("codes", codes, 0, f.CodesUtilises)})
    if (!r) return r;
  return IndexDesNomsJuste(f);
}

}  // namespace kv::essai
