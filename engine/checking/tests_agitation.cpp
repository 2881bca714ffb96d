// Tests under agitation (see tests_agitation.h): TESTVAR and TESTVARPLUS.
#include "checking/tests_agitation.h"

#include <optional>

#include "checking/animation.h"
#include "checking/deplacements.h"
#include "checking/moteur_tests.h"
#include "checking/recherche.h"
#include "common/chaines.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"

namespace kv::verif {

namespace {

// The tests at the current position, combined: false when they fail there.
// With one test (or every test to hold) a test answering 0 fails, doubtful
// or not; otherwise they fail when none answers 1.
bool Tiennent(Figure& f, const TestsLus& tests, bool tousVrais, bool& doute) {
  tousVrais = tousVrais || tests.Nombre == 1;
  bool unVrai = false;
  for (int k = 0; k < tests.Nombre; ++k) {
    const ReponseTest r = EvalueTestOuZero(f, tests.Codes[std::size_t(k)], tests.Arguments[std::size_t(k)]);
    if (r.Douteux) doute = true;
    if (r.Reponse) unVrai = true;
    else if (tousVrais) return false;
  }
  return tousVrais || unVrai;
}

// The loop over the positions: the current one, then one after each move,
// NombrePas moves at most. 'p' is the work copy whose DansFenetre the
// agitation changes.
ReponseTest TesteSousAgitation(Figure& f, const TestsLus& tests, bool tousVrais, Parametres& p,
                               const ListeLibres& l) {
  const bool agitation = p.Agitation != 0;
  const bool visible = p.Visible != 0;
  TableDeplacements entrees;
  EtatAgitation etat;
  EnsembleObjets deplaces = EnsembleObjets::VideE();
  if (agitation) {
    DemarreAgitation(l.Nombre, p, etat);
  } else {
    PositionsCibles sansCibles;
    uint8_t delai = p.Delai;
    PrepareDeplacements(f, &l, DepuisOctets(p.Vitesse), entrees, sansCibles, delai);
    deplaces = entrees.Objets();
  }
  bool doute = false;
  for (int pas = 0;; ++pas) {
    if (pas > 0) {
      // In random placement every pass counts as a step, even one that
      // moves nothing, so that the loop always ends.
      EnsembleObjets bouges = deplaces;
      if (agitation) {
        bouges = EnsembleObjets::VideE();
        PrepareUneAgitation(f, l, p, etat, bouges);
      } else {
        PlaceObjetsLibresAuHasard(f, entrees);
      }
      RedessineEtape(f, bouges, visible);
      if (agitation && p.Delai != 0) Temporisation(p.Delai);
    }
    if (!Tiennent(f, tests, tousVrais, doute)) return {0, 0};
    if (pas >= p.NombrePas) break;
  }
  return {1, uint8_t(doute ? 1 : 0)};
}

// The tests read, under the moves the Parametres ask for. With nothing to
// move the tests run once and no position is kept: one test of TESTVAR
// answers as TESTVAL, the tests of TESTVARPLUS are combined as in the loop.
void SousAgitation(Figure& f, const TestsLus& tests, bool plusieurs, bool tousVrais, Parametres& p,
                   Resultat& r) {
  ListeLibres l;
  ListeAOperer(f, p, l);
  if (l.Nombre == 0) {
    if (!plusieurs) {
      ReponseTest reponse;
      if (EvalueTest(f, tests.Codes[0], tests.Arguments[0], reponse)) {
        r.Reponse = reponse.Reponse;
        r.Douteux = reponse.Douteux;
      }
      return;
    }
    bool doute = false;
    const bool tient = Tiennent(f, tests, tousVrais, doute);
    r.Reponse = tient ? 1 : 0;
    r.Douteux = tient && doute ? 1 : 0;
    return;
  }
  Parametres travail = p;
  {
    std::optional<CopieFigureTemporaire> copie;
    if (!travail.Visible) copie.emplace(f);
    const ReponseTest reponse = TesteSousAgitation(f, tests, tousVrais, travail, l);
    r.Reponse = reponse.Reponse;
    r.Douteux = reponse.Douteux;
    if (reponse.Reponse == 0) GardePosition(f, l, r);  // the counter-example
  }
  if (!travail.Visible) PREPAREDESSIN(f);
}

}  // namespace

void TesteSousVariation(Figure& f, const ATester& t, Parametres& p, Resultat& r) {
  FixeTolerance(t.Tolerance);
  r.Reponse = 0;
  r.Possible = 1;
  r.Douteux = 0;
  TestsLus tests;
  tests.Nombre = 1;
  tests.Codes[0] = t.CodeTest;
  AnalyseArgumentsTest(f, t.CodeTest, VueChaineK(t.Arguments), tests.Arguments[0], r.Possible);
  if (r.Possible) SousAgitation(f, tests, false, true, p, r);
}

void TesteSousVariationPlus(Figure& f, const ATesterPlus& t, Parametres& p, Resultat& r) {
  FixeTolerance(t.Tolerance);
  r.Reponse = 0;
  r.Possible = 1;
  r.Douteux = 0;
  TestsLus tests;
  LitTestsPlus(f, t, tests, r.Possible);
  if (r.Possible) SousAgitation(f, tests, true, t.TousVrais != 0, p, r);
}

}  // namespace kv::verif

// The exports: the figure is the one the record's handle names; not open:
// Reponse 0, Possible 0, Douteux 0, nothing moved; a null record or output
// is left alone.
extern "C" {

KV_EXPORT void TESTVAR(ATester* test, Parametres* parametres, Resultat** resultat) {
  if (!test || !parametres || !resultat || !*resultat) return;
  try {
    Resultat& r = **resultat;
    kv::verif::FixeTolerance(test->Tolerance);
    kv::Figure* f = kv::FigureDePoignee(test->Fig);
    if (!f) {
      r.Reponse = r.Possible = r.Douteux = 0;
      return;
    }
    kv::verif::TesteSousVariation(*f, *test, *parametres, r);
  } catch (...) {
  }
}

KV_EXPORT void TESTVARPLUS(ATesterPlus* tests, Parametres* parametres, Resultat** resultat) {
  if (!tests || !parametres || !resultat || !*resultat) return;
  try {
    Resultat& r = **resultat;
    kv::verif::FixeTolerance(tests->Tolerance);
    kv::Figure* f = kv::FigureDePoignee(tests->Fig);
    if (!f) {
      r.Reponse = r.Possible = r.Douteux = 0;
      return;
    }
    kv::verif::TesteSousVariationPlus(*f, *tests, *parametres, r);
  } catch (...) {
  }
}

}  // extern "C"
