// Animation of the free objects through its exports: the steps, the
// refusals with their boxes, the kept position and the return to it, the
// drawing after moves made out of view, and the wait on the clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "checking/animation.h"
#include "checking/declarations.h"
#include "core/figure/acces.h"
#include "platform/contexte.h"
#include "platform/horloge.h"
#include "tests/affichage/figure_affichage.h"
#include "tests/verification/outils_verification.h"

namespace kv {
namespace {

using test::FigureEssai;
using test::Pose;
using test::TexteDe;

struct Animation {
  Parametres* p = nullptr;
  Resultat* r = nullptr;
  Animation() {
    NEWPARAMETRES(&p);
    NEWRESULTAT(&r);
  }
  ~Animation() {
    DISPOSEPARAMETRES(&p);
    DISPOSERESULTAT(&r);
  }
};

// The time of day from a clock that moves by a step at every read.
struct HorlogeEssai {
  double t;
  double pas;
  int lectures = 0;
  HorlogeEssai(double depart, double p) : t(depart), pas(p) {
    kvp::RemplaceHorloge([this] {
      ++lectures;
      const double v = t;
      t += pas;
      if (t >= 86400) t -= 86400;
      return v;
    });
  }
  ~HorlogeEssai() { kvp::RemplaceHorloge({}); }
};

const char* const Points[] = {"A point libre", "Objet libre A, param\xC3\xA8tres: 1, 2", "B point libre",
                              "Objet libre B, param\xC3\xA8tres: 4, -1", "I milieu du segment [AB]",
                              "P point libre", "Objet libre P, param\xC3\xA8tres: -5, 3", "m = 2",
                              "z entier libre"};

void Construit(FigureEssai& e) {
  for (const char* l : Points) e.Lignes({l});
}

TEST(AnimFig, NombrePasZeroFaitUnPas) {
  FigureEssai e(false);
  Construit(e);
  Animation a;
  Pose(a.p->NomsLibres, "z");
  a.p->Agitation = 1;
  a.p->NouveauPas[0] = 0;
  a.p->NombrePas = 0;
  const double z = e.V("z", 1);
  ANIMFIG(e.f, a.p, &a.r);
  EXPECT_EQ(std::fabs(e.V("z", 1) - z), 1);
  EXPECT_EQ(a.r->NombreObjetsPosition, 1);
  EXPECT_EQ(a.r->NombreValeursPosition, 1);
  EXPECT_EQ(test::D(a.r->ValeursPosition[0]), z);
}

TEST(AnimFig, RienABougerLaisseLeResultat) {
  FigureEssai e(false);
  Construit(e);
  Animation a;
  Pose(a.p->NomsLibres, "Z");  // names no free object
  const std::string avant = TexteDe(e.f);
  Resultat copie;
  std::memcpy(&copie, a.r, sizeof copie);
  ANIMFIG(e.f, a.p, &a.r);
  EXPECT_EQ(std::memcmp(&copie, a.r, sizeof copie), 0);
  EXPECT_EQ(TexteDe(e.f), avant);
}

TEST(AnimFig, AtteintPositionRendLeTexte) {
  for (uint8_t agitation : {0, 1}) {
    FigureEssai e(false);
    Construit(e);
    Animation a;
    a.p->Agitation = agitation;
    a.p->NombrePas = 5;
    const std::string avant = TexteDe(e.f);
    ANIMFIG(e.f, a.p, &a.r);
    EXPECT_NE(TexteDe(e.f), avant);
    EXPECT_EQ(a.r->NombreObjetsPosition, 5);  // the clock, A, B, P, z
    ATTEINTPOSITION(e.f, a.p, &a.r);
    EXPECT_EQ(TexteDe(e.f), avant);
    // A second call goes back to where the animation left the figure.
    ATTEINTPOSITION(e.f, a.p, &a.r);
    EXPECT_NE(TexteDe(e.f), avant);
    ATTEINTPOSITION(e.f, a.p, &a.r);
    EXPECT_EQ(TexteDe(e.f), avant);
  }
}

TEST(AnimFigJqfi, RefusEtBoites) {
  struct Cas {
    const char* noms;
    const char* positions;
    uint8_t pas;
    const char* texte;
  } cas[] = {{"A;B;z", "P;P", 10, "Nombre d'objets libres diff\xE9rent du nombre de positions finales."},
             {"", "P", 10, "Nombre d'objets libres diff\xE9rent du nombre de positions finales."},
             {"A", "P", 0, "Le nombre de positions interm\xE9" "diaires doit \xEAtre entre 0, exclu, et 255."},
             {"A", "m", 10, "Position finale incompatible avec le type d'objet libre."}};
  for (const Cas& c : cas) {
    FigureEssai e(false);
    Construit(e);
    Animation a;
    Pose(a.p->NomsLibres, c.noms);
    Pose(a.p->PositionsFinales, c.positions);
    a.p->NombrePas = c.pas;
    const double x = e.V("A", 1);
    ANIMFIGJQFI(e.f, a.p, &a.r);
    EXPECT_EQ(a.r->Reponse, 0) << c.noms;
    ASSERT_EQ(e.boites.Boites().size(), 1u) << c.noms;
    EXPECT_EQ(e.boites.Boites()[0].titre, "Animation impossible");
    EXPECT_EQ(e.boites.Boites()[0].texte, c.texte);
    EXPECT_EQ(e.V("A", 1), x);
  }
}

TEST(AnimFigJqfi, CinquanteEtapesAuPlus) {
  FigureEssai e(false);
  Construit(e);
  Animation a;
  Pose(a.p->NomsLibres, "z;A");
  Pose(a.p->PositionsFinales, "P;7");  // A first: objects in object order
  a.p->NombrePas = 80;
  const double z = e.V("z", 1);
  ANIMFIGJQFI(e.f, a.p, &a.r);
  EXPECT_EQ(a.p->NombrePas, 50);
  EXPECT_EQ(a.r->Reponse, 1);
  EXPECT_DOUBLE_EQ(e.V("A", 1), -5);
  EXPECT_DOUBLE_EQ(e.V("A", 2), 3);
  EXPECT_DOUBLE_EQ(e.V("I", 1), -0.5);
  EXPECT_EQ(e.V("z", 1), 7);
  ATTEINTPOSITION(e.f, a.p, &a.r);
  EXPECT_DOUBLE_EQ(e.V("A", 1), 1);
  EXPECT_EQ(e.V("z", 1), z);
  EXPECT_DOUBLE_EQ(e.V("I", 1), 2.5);
}

// The pause that a speed gives stays within a byte; an integer variable
// keeps the caller's pause.
TEST(AnimFigJqfi, VitesseDonneLeDelai) {
  struct Cas {
    const char* nom;
    const char* cible;
    double vitesse;
    uint8_t delai;
  } cas[] = {{"A", "P", 1e-6, 255}, {"A", "P", 1e9, 0}, {"z", "3", 1e-6, 9}};
  for (const Cas& c : cas) {
    FigureEssai e(false);
    Construit(e);
    Animation a;
    Pose(a.p->NomsLibres, c.nom);
    Pose(a.p->PositionsFinales, c.cible);
    a.p->NombrePas = 3;
    a.p->Delai = 9;
    a.p->Vitesse = VersOctets(c.vitesse);
    HorlogeEssai horloge(1000.005, 1);  // the pauses pass at once
    ANIMFIGJQFI(e.f, a.p, &a.r);
    EXPECT_EQ(a.p->Delai, c.delai) << c.nom << " " << c.vitesse;
  }
}

// A position written with every value slot of its objects: A (two slots),
// the number m (not free, dropped) and z (one slot).
TEST(AtteintPosition, PositionStockeeConvertie) {
  FigureEssai e(false);
  Construit(e);
  Animation a;
  const int A = e.Objet("A"), m = e.Objet("m"), z = e.Objet("z");
  EnsembleObjets s = EnsembleObjets::VideE();
  s.Ajoute(1);  // the origin, stored first: not free, its slots dropped
  s.Ajoute(A);
  s.Ajoute(m);
  s.Ajoute(z);
  std::memcpy(a.r->ObjetsPosition, s.octets, 32);
  int n = 0;
  for (int i : {1, A, m, z})
    for (int k = 1; k <= e.f->Objets[i].NombreValeurs; ++k) {
      const double v = i == A ? (k == 1 ? 7 : k == 2 ? 8 : 0) : i == z ? 4 : 2;
      a.r->ValeursPosition[n++] = VersOctets(v);
    }
  a.r->NombreObjetsPosition = 4;
  a.r->NombreValeursPosition = uint8_t(n);
  a.r->PositionStockee = 1;
  a.r->PremierStockage = 0;
  a.p->Visible = 1;
  a.p->NombrePas = 4;
  Resultat faux;
  std::memcpy(&faux, a.r, sizeof faux);
  ATTEINTPOSITION(e.f, a.p, &a.r);
  EXPECT_EQ(a.r->PositionStockee, 0);
  EXPECT_EQ(a.r->NombreObjetsPosition, 2);
  EXPECT_EQ(a.r->NombreValeursPosition, 3);
  EXPECT_DOUBLE_EQ(e.V("A", 1), 7);
  EXPECT_DOUBLE_EQ(e.V("A", 2), 8);
  EXPECT_EQ(e.V("z", 1), 4);
  EXPECT_DOUBLE_EQ(test::D(a.r->ValeursPosition[0]), 1);

  // A count that does not match the objects' slots: nothing moves.
  faux.NombreValeursPosition = uint8_t(n - 1);
  const std::string avant = TexteDe(e.f);
  Resultat* r = &faux;
  ATTEINTPOSITION(e.f, a.p, &r);
  EXPECT_EQ(TexteDe(e.f), avant);
  faux.NombreValeursPosition = 41;
  faux.PositionStockee = 0;
  ATTEINTPOSITION(e.f, a.p, &r);
  EXPECT_EQ(TexteDe(e.f), avant);
}

// In view, in min(NombrePas, 50) steps, the last one the kept values
// themselves; NombrePas 0 goes at once.
TEST(AtteintPosition, EtapesEnVue) {
  for (uint8_t pas : {0, 3, 80}) {
    FigureEssai e(false);
    Construit(e);
    Animation a;
    Pose(a.p->NomsLibres, "A");
    Pose(a.p->PositionsFinales, "P");
    a.p->NombrePas = 5;
    ANIMFIGJQFI(e.f, a.p, &a.r);
    a.r->PremierStockage = 0;
    a.p->Visible = 1;
    a.p->NombrePas = pas;
    ATTEINTPOSITION(e.f, a.p, &a.r);
    EXPECT_EQ(e.V("A", 1), 1) << int(pas);
    EXPECT_EQ(e.V("A", 2), 2) << int(pas);
    EXPECT_DOUBLE_EQ(test::D(a.r->ValeursPosition[0]), -5) << int(pas);
  }
}

TEST(Animation, FigureDetruiteNeFaitRien) {
  Animation a;
  Figure* f = nullptr;
  {
    FigureEssai e(false);
    f = e.f;
  }
  kvp::EnregistreurBoites boites;
  a.r->Reponse = 1;
  ANIMFIG(f, a.p, &a.r);
  ANIMFIGJQFI(f, a.p, &a.r);
  EXPECT_EQ(a.r->Reponse, 0);
  ATTEINTPOSITION(f, a.p, &a.r);
  ANIMFIG(nullptr, nullptr, nullptr);
  EXPECT_TRUE(boites.Boites().empty());
}

// After moves in or out of view, a paint shows the final positions: the same
// image as once every record is rebuilt.
TEST(Animation, RepeintMontreLesPositionsFinales) {
  for (uint8_t visible : {0, 1}) {
    test::FigureAffichage e;
    e.Construit({"A point libre", "B point libre", "Objet libre B, param\xC3\xA8tres: 20, 10", "Segment [AB]",
                 "P point libre", "Objet libre P, param\xC3\xA8tres: -30, -20"});
    auto peint = [&] {
      kvp::ContexteImage image(400, 300);
      REPEINTFIGUREKV(e.f, image.Poignee());
      return image.Image().copy();
    };
    const QImage avant = peint();
    Animation a;
    Pose(a.p->NomsLibres, "A");
    Pose(a.p->PositionsFinales, "P");
    a.p->NombrePas = 5;
    a.p->Visible = visible;
    ANIMFIGJQFI(e.f, a.p, &a.r);
    ASSERT_EQ(a.r->Reponse, 1);
    const QImage apres = peint();
    if (visible == 0) apres.save("/tmp/animation_positions_finales.png");
    ::PREPAREDESSIN(e.f);
    EXPECT_TRUE(apres == peint()) << int(visible);
    EXPECT_FALSE(apres == avant) << int(visible);
  }
}

TEST(Temporisation, HeureEtMinuit) {
  struct Cas {
    double depart;
    uint8_t n;
  } cas[] = {{3599.995, 5}, {86399.985, 5}, {100.005, 0}, {43200.505, 30}};
  for (const Cas& c : cas) {
    HorlogeEssai h(c.depart, 0.01);
    TEMPORISATION(c.n);
    // Returns at the first read more than n hundredths after the start.
    EXPECT_EQ(h.lectures, c.n + 2) << c.depart;
  }
}

TEST(Temporisation, HorlogeQuiRecule) {
  HorlogeEssai h(7200.005, -3600);  // an hour back at every read
  TEMPORISATION(10);
  EXPECT_EQ(h.lectures, 2);
}

}  // namespace
}  // namespace kv
