// Property: ANIMFIG on every kind of free object, degenerate supports
// included, with any mode and level, returns promptly, keeps each free value
// in its domain, and ATTEINTPOSITION then gives back the figure's text byte
// for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "checking/declarations.h"
#include "common/alea.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "tests/affichage/figure_affichage.h"
#include "tests/verification/outils_verification.h"

namespace kv {
namespace {

using test::Pose;
using test::TexteDe;

// Animates one figure thousands of times with random settings and checks what each call leaves
// behind. Each sentence of Libres adds to the same figure, so their order matters: K needs A and
// B, and Q needs K. The test draws a Parametres record and calls ANIMFIG, then VerifieDomaines
// reads every free value back. On every eighth call ATTEINTPOSITION uses the position kept in the
// Resultat to undo the move. The figure is never rebuilt between calls, so a bad value would carry
// over into later ones.
const char* const Libres[] = {
    "A point libre", "B point libre", "Objet libre B, param\xC3\xA8tres: 3, 1", "G point libre",
    "F point libre", "Objet libre F, param\xC3\xA8tres: 5, 0", "D point libre",
    "Objet libre D, param\xC3\xA8tres: -1, 3",
    "E point libre \xC3\xA0 coordonn\xC3\xA9" "es enti\xC3\xA8res (rep\xC3\xA8re Vara)",
    "K cadre de diagonale [AB]", "Q point libre dans le cadre K",
    "K2 cadre de diagonale [AF]", "Q2 point libre dans le cadre K2",  // a flat frame
    "S point libre sur le segment [AB]", "S2 point libre sur le segment [AG]",  // zero length
    "H point libre sur la demi-droite [AB)", "H2 point libre sur la demi-droite [AG)",
    "L point libre sur la droite (AB)", "c cercle de centre A passant par B",
    "M point libre sur le cercle c", "a arc d'origine B et d'extr\xC3\xA9mit\xC3\xA9 D sur le cercle c",
    "N point libre sur l'arc a", "a2 arc d'origine B et d'extr\xC3\xA9mit\xC3\xA9 B sur le cercle c",
    "N2 point libre sur l'arc a2",  // zero span
    "n entier libre de [1,5]", "n2 entier libre de [3,3]", "x r\xC3\xA9" "el libre de [0,1]",
    "x2 r\xC3\xA9" "el libre de [2,2]", "d droite munie du rep\xC3\xA8re (A,vec(A,B)) graduation 1",
    "E2 point \xC3\xA0 abscisse enti\xC3\xA8re sur d", "r r\xC3\xA9" "el libre", "z entier libre"};

// Each free value within its domain: positions in [0, 1], angles in
// [-pi, pi], integers.
void VerifieDomaines(const Figure& f, int appel) {
  for (int i = 8; i <= f.NombreObjets; ++i) {
    const int code = f.Objets[i].CodeConstruction;
    // An object with nothing free gives Nombre 0, so the inner loop skips it.
    const ParametresLibres libres = ParametresLibresDuCode(code);
    for (int j = 0; j < libres.Nombre; ++j) {
      const double v = LitValeur(f, i, libres.Premier + j).d();
      // Needed beside the cases below: an infinity equals its own rounding and would pass as an
      // integer. For the other codes it is the sole requirement.
      bool dansDomaine = std::isfinite(v);
      switch (code) {
        case Code::PointLibreDansCadre:
        case Code::PointSurSegment:
        case Code::PointSurArc:
        // What is stored is a place within the interval, not the number itself: n in [1,5] kept as
        // 3 would fail here.
        case Code::EntierLibreIntervalle:
        case Code::ReelLibreIntervalle:
          dansDomaine = dansDomaine && v >= 0 && v <= 1;
          break;
        case Code::PointSurCercle:
          // The bound lies just above pi, so an angle of exactly pi or -pi passes.
          dansDomaine = dansDomaine && std::fabs(v) <= 3.1415927;
          break;
        case Code::PointLibreEntier:
        case Code::PointAbscisseEntiere:
        case Code::EntierLibre:
          dansDomaine = dansDomaine && v == std::round(v);
          break;
        default:
          break;
      }
      ASSERT_TRUE(dansDomaine) << NomObjet(f, i) << " = " << v << ", appel " << appel;
    }
  }
}

TEST(ProprieteAnimation, DeuxMilleAppels) {
  test::FigureAffichage e;
  for (const char* l : Libres) e.Lignes({l});
  // A set, so a degenerate sentence with the same code as its ordinary form adds nothing. A new
  // kind of free object in Libres must also be added to the expected codes.
  std::set<int> codes;
  for (int i = 8; i <= e.f->NombreObjets; ++i)
    if (ParametresLibresDuCode(e.f->Objets[i].CodeConstruction).Nombre != 0)
      codes.insert(e.f->Objets[i].CodeConstruction);
  EXPECT_EQ(codes, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 74, 75, 112, 115, 116}));
  REDESSINEBRUTAL(*e.f);  // fonts loaded before the calls are timed
  // Both seeds are fixed, so call k gets the same parameters in every run and a reported number
  // can be replayed.
  FixeGraineAlea(2027);
  std::mt19937 tirage(11);
  Parametres* p = nullptr;
  Resultat* r = nullptr;
  NEWPARAMETRES(&p);
  NEWRESULTAT(&r);
  const int appels = 2000;
  for (int k = 0; k < appels; ++k) {
    p->Agitation = uint8_t(tirage() % 2);
    p->Visible = tirage() % 64 == 0;
    p->NombrePas = uint8_t(tirage() % 3);
    for (int j = 0; j < 20; ++j) {
      p->NouveauPas[j] = uint8_t(tirage() % 2);
      p->DansFenetre[j] = uint8_t(tirage() % 2);
      // The cast comes before the subtraction, which would otherwise wrap in unsigned arithmetic:
      // a draw of 0 gives -5 and one of 305 gives 300.
      EcritAmplitude(*p, j, int32_t(tirage() % 306) - 5);
    }
    // Every free object, or a few named ones.
    Pose(p->NomsLibres, tirage() % 4 == 0 ? "N2;Q2;S2;H2;n2;x2;M;E" : "");
    const bool retour = k % 8 == 0;
    const std::string avant = retour ? TexteDe(e.f) : std::string();
    // Only ANIMFIG lies between the two clock readings; the text is taken before and the checks
    // come after.
    const auto debut = std::chrono::steady_clock::now();
    ANIMFIG(e.f, p, &r);
    const auto duree = std::chrono::steady_clock::now() - debut;
    ASSERT_LT(duree, std::chrono::milliseconds(50)) << "appel " << k;
    VerifieDomaines(*e.f, k);
    // An ASSERT in VerifieDomaines leaves only that function, so the failure is tested again here.
    // The break still reaches the two DISPOSE calls.
    if (HasFatalFailure()) break;
    if (retour) {
      // This call may have drawn Visible as 1. The next round draws it again, so clearing it lasts
      // only for the return.
      p->Visible = 0;
      ATTEINTPOSITION(e.f, p, &r);
      ASSERT_EQ(TexteDe(e.f), avant) << "appel " << k;
    }
  }
  DISPOSEPARAMETRES(&p);
  DISPOSERESULTAT(&r);
}

}  // namespace
}  // namespace kv
