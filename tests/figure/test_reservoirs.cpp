// Pools, renumbering, ordering and deletion, with the invariants checked
// after every operation.
#include <gtest/gtest.h>

#include "core/figure/acces.h"
#include "platform/boites.h"
#include "core/figure/codes.h"
#include "core/erreurs.h"
#include "tests/figure/fixture.h"
#include "core/figure/reservoirs.h"

namespace kv::essai {
namespace {

// Gives point i the abscissa v, to follow its value run.
void FixeX(Figure& f, int i, double v) { f.Valeurs[f.Objets[i].PremiereValeur] = Reel(v); }
// Reads through the object's descriptor, so after a renumbering it tells which object now holds
// number i.
double X(const Figure& f, int i) { return LitValeur1(f, i).d(); }

// Lists the user's objects in number order, so one comparison checks both who is left and where
// they stand.
std::vector<std::string> NomsDe(const Figure& f) {
  std::vector<std::string> v;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) v.push_back(NomObjet(f, i));
  return v;
}

// A to F are 9 to 14 and d is 15. Deleting D, number 12, must lower each stored number above 12 by
// one, clear those equal to 12 and leave smaller ones alone.
TEST(Suppression, RenumeroteToutCeQuiSuit) {
  FigureEssai f;
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) {
    const int i = AjouteObjet(*f, Code::PointLibre, n);
    // Each point's abscissa is its original number, which identifies it after the move.
    FixeX(*f, i, i);
  }
  const int d = AjouteObjet(*f, Code::Parallele, "d", {11, 14, 0});  // 15
  AjouteFormule(*f, d, {14, 11});
  // The references are spread around 12: those to 13 and 14 must drop by one, while PointColle of
  // 13 and ObjetPilote name the deleted object and must become 0.
  f->Objets[d].UniteLongueur = 13;
  f->Objets[14].PointColle = 13;
  f->Objets[13].PointColle = 12;
  f->ObjetPilote = 12;
  f->ObjetModifie = 14;
  f->SelectionTraces.Ajoute(2);
  f->SelectionTraces.Ajoute(12);
  f->SelectionTraces.Ajoute(13);
  ASSERT_EQ(d, 15);
  ASSERT_TRUE(Invariants(*f));

  SupprimeObjet(*f, 12);
  ASSERT_TRUE(Invariants(*f));
  EXPECT_EQ(f->NombreObjets, 14);
  EXPECT_EQ(NomsDe(*f), (std::vector<std::string>{"A", "B", "C", "E", "F", "d"}));
  // Number 12 is now E, which was created as 13.
  EXPECT_EQ(X(*f, 12), 13);  // E's value run came down with it
  EXPECT_EQ(Antecedent1(*f, 14), 11);
  EXPECT_EQ(Antecedent2(*f, 14), 13);
  // 0 means no antecedent and must not be renumbered.
  EXPECT_EQ(Antecedent3(*f, 14), 0);
  EXPECT_EQ(ObjetsDuCode(*f, f->Objets[14].PremiereFormule), (std::vector<int>{13, 11}));
  EXPECT_EQ(f->Objets[14].UniteLongueur, 12);
  EXPECT_EQ(f->Objets[13].PointColle, 12);
  EXPECT_EQ(f->Objets[12].PointColle, 0);
  EXPECT_EQ(f->ObjetPilote, 0);
  EXPECT_EQ(f->ObjetModifie, 13);
  EXPECT_EQ(f->UniteParDefaut, 7);
  EnsembleObjets attendue{};
  // 13 became 12, the deleted 12 went, and 2 went as well because it is a predefined object.
  attendue.Ajoute(12);
  EXPECT_EQ(f->SelectionTraces, attendue);
}

TEST(Suppression, UniteParDefautEtPoolsDeFormules) {
  FigureEssai f;
  const int u = AjouteObjet(*f, Code::UniteLongueur, "U");
  AjouteFormule(*f, u, {});
  const int r = AjouteObjet(*f, Code::ReelLibre, "r");
  AjouteFormule(*f, r, {r});
  f->UniteParDefaut = uint8_t(u);
  f->RepereParDefaut = uint8_t(r);  // stands for any stored number above u
  // Read before the deletion, while r still has its old number and its formula its old place.
  const uint16_t texteDeR = f->Formules[f->Objets[r].PremiereFormule].PremierCaractere;
  SupprimeObjet(*f, u);
  ASSERT_TRUE(Invariants(*f));
  // With its unit deleted the default becomes 0, and lengths are then measured with a unit of 1.
  EXPECT_EQ(f->UniteParDefaut, 0);
  EXPECT_EQ(f->RepereParDefaut, r - 1);
  EXPECT_EQ(ValeurUniteParDefaut(*f), Reel(1));
  const DescripteurFormule& fd = f->Formules[f->Objets[r - 1].PremiereFormule];
  // The deleted unit's formula held two characters, so r's text starts two places lower.
  EXPECT_EQ(fd.PremierCaractere, texteDeR - 2);
  EXPECT_EQ(f->Constantes[fd.PremiereConstante], Reel(2));  // r's own constant, moved down
  // r's formula refers to r itself, so even a reference to its own number must follow the move.
  EXPECT_EQ(ObjetsDuCode(*f, f->Objets[r - 1].PremiereFormule), (std::vector<int>{r - 1}));
}

TEST(Ordre, RedefinitionDeplaceLesObjets) {
  FigureEssai f;
  AjouteObjet(*f, Code::PointLibre, "A");                  // 9
  const int x = AjouteObjet(*f, Code::Milieu, "X", {9, 9});  // 10
  AjouteObjet(*f, Code::PointLibre, "Y");                  // 11
  AjouteObjet(*f, Code::PointLibre, "Z");                  // 12
  // Written straight into the pool, as a redefinition would leave it: X, number 10, now depends on
  // 12, which breaks the rule that antecedents come first.
  f->Antecedents[f->Objets[x].PremierAntecedent + 1] = 12;  // X now uses Z
  EXPECT_EQ(ReordonneObjets(*f), 0);
  EXPECT_TRUE(Invariants(*f));
  // Z moves to just before X, and Y is only pushed back. Z is now 10 and X 11, hence the
  // antecedent checked below.
  EXPECT_EQ(NomsDe(*f), (std::vector<std::string>{"A", "Z", "X", "Y"}));
  EXPECT_EQ(Antecedent2(*f, 11), 10);
}

TEST(Ordre, CycleEtAutoDefinition) {
  FigureEssai f;
  AjouteObjet(*f, Code::PointLibre, "A");
  const int p = AjouteObjet(*f, Code::Milieu, "P", {9, 9});
  const int q = AjouteObjet(*f, Code::Milieu, "Q", {p, 9});
  // Q already uses P, so this closes a loop that no order can satisfy.
  f->Antecedents[f->Objets[p].PremierAntecedent] = uint8_t(q);
  EXPECT_EQ(ReordonneObjets(*f), ErreurCycle);
  EXPECT_EQ(TexteErreur(ErreurCycle),
            "Les objets Q et P ne peuvent chacun\n\xEAtre d\xE9" "fini \xE0 partir de l'autre.");
  EXPECT_TRUE(Invariants(*f) == false);  // the caller restores the figure

  // P now names itself, which has its own error instead of the one for a loop of two.
  f->Antecedents[f->Objets[p].PremierAntecedent] = uint8_t(p);
  EXPECT_EQ(ReordonneObjets(*f), ErreurAutoDefinition);
  EXPECT_EQ(TexteErreur(ErreurAutoDefinition),
            "L'objet P ne peut \xEAtre\nd\xE9" "fini \xE0 partir de lui-m\xEAme.");
}

TEST(Ordre, DeplacementRenumeroteFormulesEtSelection) {
  FigureEssai f;
  AjouteObjet(*f, Code::PointLibre, "A");  // 9
  AjouteObjet(*f, Code::PointLibre, "B");  // 10
  AjouteObjet(*f, Code::PointLibre, "C");  // 11
  const int r = AjouteObjet(*f, Code::ReelFormule, "r");  // 12
  AjouteFormule(*f, r, {9, 11});
  f->SelectionTraces.Ajoute(9);
  f->SelectionTraces.Ajoute(3);
  // A goes from 9 to 11, while B and C each come down by one. The formula's 9 and 11 become 11 and
  // 10; in the selection 9 becomes 11 and the predefined 3 is dropped.
  DeplaceObjet(*f, 9, 11);
  EXPECT_TRUE(Invariants(*f));
  EXPECT_EQ(NomsDe(*f), (std::vector<std::string>{"B", "C", "A", "r"}));
  EXPECT_EQ(ObjetsDuCode(*f, f->Objets[12].PremiereFormule), (std::vector<int>{11, 10}));
  EnsembleObjets attendue{};
  attendue.Ajoute(11);
  EXPECT_EQ(f->SelectionTraces, attendue);
}

TEST(Reservoirs, ExactementPlein) {
  FigureEssai f;
  for (Reservoir r : {Reservoir::Noms, Reservoir::Valeurs, Reservoir::Constantes,
                      Reservoir::Antecedents, Reservoir::Points, Reservoir::Codes,
                      Reservoir::Textes, Reservoir::Formules}) {
    // Sets the counter directly, so each pool is tested at its limit without being filled.
    UtilisesReservoir(*f, r) = uint16_t(CapaciteReservoir(r) - 1);
    uint16_t premier = 0;
    EXPECT_EQ(AjouteRun(*f, r, 1, premier), 0);
    // Runs are numbered from 1, so the last place equals the capacity.
    EXPECT_EQ(premier, CapaciteReservoir(r));
    // An empty run needs no place and succeeds even in a full pool.
    EXPECT_EQ(AjouteRun(*f, r, 0, premier), 0);
    premier = 7;
    EXPECT_EQ(AjouteRun(*f, r, 1, premier), ErreurSaturee);
    // A refusal changes neither the caller's variable nor the counter.
    EXPECT_EQ(premier, 7);
    EXPECT_EQ(UtilisesReservoir(*f, r), CapaciteReservoir(r));
  }
  EXPECT_EQ(CapaciteReservoir(Reservoir::Points), 12000);
  EXPECT_EQ(CapaciteReservoir(Reservoir::Textes), 7500);
  EXPECT_EQ(TexteErreur(ErreurSaturee), "Structure satur\xE9" "e");
}

TEST(Reservoirs, DeuxCentCinquanteObjets) {
  FigureEssai f;
  while (f->NombreObjets < MaxObjets) AjouteObjet(*f, Code::PointLibre, "P");
  EXPECT_EQ(PlacePourObjet(*f), ErreurSaturee);
  EXPECT_TRUE(Invariants(*f));
  SupprimeObjet(*f, 100);
  // One deletion frees one place, so the refusal above came from the number of objects.
  EXPECT_EQ(PlacePourObjet(*f), 0);
  EXPECT_TRUE(Invariants(*f));
}

// A, B, the segment [AB], a circle c of centre A through B, a display T of
// c's radius, and an independent display V showing "val(" of B.
class Commande : public ::testing::Test {
 protected:
  // Numbers run from 9 for A to 14 for V. V mentions B only in its text and has no antecedent,
  // which makes it independent. The height of 40 is a mark to see when it is reset.
  void SetUp() override {
    a = AjouteObjet(*f, Code::PointLibre, "A");
    b = AjouteObjet(*f, Code::PointLibre, "B");
    s = AjouteObjet(*f, Code::Segment, "", {a, b});
    c = AjouteObjet(*f, Code::CerclePassantPar, "c", {a, b});
    t = AjouteObjet(*f, Code::AffichageScalaire, "T", {c});
    v = AjouteObjet(*f, Code::AffichageTexte, "V val(B)");
    f->HauteurAffichages = 40;
    ASSERT_TRUE(Invariants(*f));
  }
  EnsembleObjets De(std::initializer_list<int> l) {
    EnsembleObjets e{};
    for (int x : l) e.Ajoute(x);
    return e;
  }
  FigureEssai f;
  kvp::EnregistreurBoites boites;
  int a, b, s, c, t, v;
};

TEST_F(Commande, SupprimeAvecSesDependantsNonProteges) {
  EXPECT_TRUE(SupprimeAvecDependants(*f, De({a})));
  EXPECT_TRUE(Invariants(*f));
  // T goes although it does not use A directly: it depends on c, which does.
  EXPECT_EQ(NomsDe(*f), (std::vector<std::string>{"B", "V"}));
  EXPECT_EQ(f->Modifiee, 1);
  EXPECT_TRUE(boites.Boites().empty());
  EXPECT_EQ(f->HauteurAffichages, 40);  // V is still a display
  // An empty set changes nothing and returns false.
  EXPECT_FALSE(SupprimeAvecDependants(*f, De({})));
}

TEST_F(Commande, UnDependantProtegeEmpecheTout) {
  for (uint16_t protection : {AttrProtege, AttrProtegeSaufRedefinition}) {
    boites.Efface();
    f->Objets[c].Attributs = protection;
    // c would go with B, so nothing is deleted at all. Both kinds of protection have this effect,
    // and since the figure is left intact the second pass starts from the same state.
    EXPECT_FALSE(SupprimeAvecDependants(*f, De({b})));
    EXPECT_EQ(f->NombreObjets, 14);
    EXPECT_EQ(f->Modifiee, 0);
    ASSERT_EQ(boites.Boites().size(), 1u);
    EXPECT_EQ(boites.Boites()[0].titre, "ERREUR");
    EXPECT_EQ(boites.Boites()[0].texte,
              "La suppression de B entra\xEEnerait\ncelle d'un objet prot\xE9g\xE9.");
  }
}

TEST_F(Commande, PhraseSupprimerGardeLesAffichagesSansLien) {
  SupprimeEnsembleObjets(*f, De({c}));
  EXPECT_TRUE(Invariants(*f));
  EXPECT_EQ(NomsDe(*f), (std::vector<std::string>{"A", "B", "AB", "V"}));
  EXPECT_EQ(f->HauteurAffichages, 40);
  // V is looked up again because the deletion of c and T brought it from 14 down to 12. With the
  // last display gone, the height returns to 0.
  SupprimeEnsembleObjets(*f, De({ChercheObjetParNom(*f, "V")}));
  EXPECT_EQ(f->HauteurAffichages, 0);
  EXPECT_TRUE(Invariants(*f));
}

TEST_F(Commande, CadreLimiteSupprime) {
  const int cadre = AjouteObjet(*f, Code::Cadre, "K", {a, b});
  const int p = AjouteObjet(*f, Code::PointLibre, "P");
  f->Objets[p].CadreLimite = uint8_t(cadre);
  SupprimeEnsembleObjets(*f, De({cadre}));
  // Being limited by a frame is not a dependence: P survives, one number lower, and only its
  // reference is cleared.
  EXPECT_EQ(f->Objets[p - 1].CadreLimite, 0);
  EXPECT_TRUE(Invariants(*f));
}

TEST_F(Commande, ProtegerEtDeproteger) {
  f->Objets[c].Attributs = AttrProtegeSaufRedefinition;
  EXPECT_TRUE(ProtegeEnsembleObjets(*f, De({a, c}), true));
  EXPECT_EQ(f->Objets[a].Attributs, AttrProtege);
  // Full protection replaces the weaker one; the two are not combined.
  EXPECT_EQ(f->Objets[c].Attributs, AttrProtege);
  EXPECT_EQ(f->Modifiee, 1);
  EXPECT_TRUE(ProtegeEnsembleObjets(*f, De({c}), false));
  // Removing protection clears the attribute, and an empty set again returns false.
  EXPECT_EQ(f->Objets[c].Attributs, 0);
  EXPECT_FALSE(ProtegeEnsembleObjets(*f, De({}), true));
}

}  // namespace
}  // namespace kv::essai
