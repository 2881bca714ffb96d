// A new figure without window: the eight predefined objects and every
// default of the record.
#include <gtest/gtest.h>

#include "core/figure/acces.h"
#include "tests/figure/fixture.h"

namespace kv::essai {
namespace {

// Creates a figure and compares it with literal tables and defaults, so a change to what a new
// figure contains has to be repeated here. The first test follows the predefined objects into the
// shared pools of names and values, where several of them overlap; the second covers the remaining
// fields, including the window bounds derived from size and zoom. Both read the figure without
// changing it.
TEST(NouvelleFigure, ObjetsPredefinis) {
  FigureEssai f;
  ASSERT_NE(f.get(), nullptr);
  struct Attendu {
    const char* nom;
    int genre, code, premiereValeur, nombreValeurs;
    uint16_t style, attributs;
  };
  // Value runs overlap on purpose: o has slots 1 and 2, ox 1 to 4, i 3 and 4, Uoxy slot 3, and
  // Vara 1 to 12. oy takes 13 to 16 and time 17, so 17 slots serve all eight. Writing one slot can
  // therefore change several objects.
  const Attendu attendus[] = {
      {"o", 1, 9, 1, 2, 0, 2},        {"ox", 3, 111, 1, 4, 0, 2},
      {"oy", 3, 111, 13, 4, 0, 2},    {"Vara", 7, 92, 1, 12, 0x4004, 0},
      {"i", 14, 94, 3, 2, 0, 2},      {"j", 14, 94, 5, 2, 0, 2},
      {"Uoxy", 10, 93, 3, 1, 0, 2},   {"time", 8, 115, 17, 1, 0, 2},
  };
  EXPECT_EQ(f->NombreObjets, 8);
  for (int i = 1; i <= 8; ++i) {
    // Objects are numbered from 1, the table from 0.
    const Attendu& a = attendus[i - 1];
    const DescripteurObjet& o = f->Objets[i];
    SCOPED_TRACE(a.nom);
    EXPECT_EQ(NomObjet(*f, i), a.nom);
    EXPECT_EQ(o.Genre, a.genre);
    EXPECT_EQ(o.CodeConstruction, a.code);
    EXPECT_EQ(o.PremiereValeur, a.premiereValeur);
    EXPECT_EQ(o.NombreValeurs, a.nombreValeurs);
    EXPECT_EQ(o.Style, a.style);
    EXPECT_EQ(o.Attributs, a.attributs);
    // The sum of counts is 0 only when each is 0: predefined objects depend on nothing.
    EXPECT_EQ(o.NombreAntecedents + o.NombreFormules + o.NombrePoints, 0);
    EXPECT_EQ(o.UniteLongueur + o.CadreLimite + o.NonValide, 0);
    // Looking up the displayed name must lead back to the same number.
    EXPECT_EQ(ChercheObjetParNom(*f, NomObjetAffiche(*f, i)), i);
  }
  // "ox" and "Uoxy" share their characters.
  EXPECT_EQ(std::string(f->TexteNoms + 1, 16), "UoxyoyijVaratime");
  // Positions count from 1: U is character 1, and ox starts at 2 inside Uoxy.
  EXPECT_EQ(f->Objets[2].PositionNom, 2);
  EXPECT_EQ(f->Objets[7].PositionNom, 1);
  // Slots 3, 6, 11, 12 and 16 hold 1; the clock object 0.
  for (int k : {1, 2, 4, 5, 13, 14, 15, 17}) EXPECT_EQ(f->Valeurs[k], Reel(0)) << k;
  for (int k : {3, 6, 11, 12, 16}) EXPECT_EQ(f->Valeurs[k], Reel(1)) << k;
  EXPECT_EQ(LitValeur1(*f, 7), Reel(1));  // Uoxy
  EXPECT_TRUE(Invariants(*f));
}

TEST(NouvelleFigure, ValeursParDefaut) {
  FigureEssai f;
  EXPECT_EQ(f->ValeursUtilisees, 17);
  EXPECT_EQ(f->CaracteresUtilises, 16);
  EXPECT_EQ(f->PointsUtilises + f->AntecedentsUtilises + f->FormulesUtilisees +
                f->ConstantesUtilisees + f->TextesUtilises + f->CodesUtilises,
            0);
  EXPECT_EQ(f->Largeur, 491);
  EXPECT_EQ(f->Hauteur, 263);
  EXPECT_EQ(f->UniteBase, Reel(1.315));
  EXPECT_EQ(f->FacteurZoom, Reel(20));
  // The product is compared exactly because both sides multiply the same two numbers; the decimal
  // 26.3 needs a tolerance.
  EXPECT_EQ(f->EchelleEcran, Reel(1.315) * Reel(20));
  EXPECT_NEAR(f->EchelleEcran.d(), 26.3, 1e-10);
  // The origin is the centre of the window: 491/2 and 263/2.
  EXPECT_EQ(f->OrigineEcranX, Reel(245.5));
  EXPECT_EQ(f->OrigineEcranY, Reel(131.5));
  // Slots 7 to 10 hold the visible bounds in units: 245.5/26.3 is about 9.3346 and 131.5/26.3 is
  // 5, each with both signs.
  EXPECT_NEAR(f->Valeurs[7].d(), -9.3346007605, 1e-9);
  EXPECT_NEAR(f->Valeurs[8].d(), 9.3346007605, 1e-9);
  EXPECT_NEAR(f->Valeurs[9].d(), -5, 1e-10);
  EXPECT_NEAR(f->Valeurs[10].d(), 5, 1e-10);
  EXPECT_EQ(f->CadrageInitial[0], Reel(20));
  EXPECT_EQ(f->CadrageInitial[1], Reel(0));
  EXPECT_EQ(f->CadrageInitial[2], Reel(0));
  EXPECT_EQ(f->NumeroVersion, 2);
  EXPECT_EQ(f->NomsPointsAffiches, 1);
  EXPECT_TRUE(f->NomCourt.EstVide());
  EXPECT_TRUE(f->NomFichier.EstVide());
  EXPECT_EQ(f->FondBlanc, 1);
  EXPECT_EQ(f->InvalidesAutorises, 1);
  EXPECT_EQ(f->ExportationAutorisee, 1);
  // These are object numbers: 7 is Uoxy and 4 is Vara.
  EXPECT_EQ(f->UniteParDefaut, 7);
  EXPECT_EQ(f->RepereParDefaut, 4);
  EXPECT_EQ(f->PeriodeHorloge, 100);
  EXPECT_EQ(f->OptionsDoubleCadre, "CF");
  EXPECT_EQ(f->OptionsImpression, "CF");
  EXPECT_EQ(f->OptionsCopie, "CF");
  EXPECT_EQ(f->DoubleCadre[0], Reel(0.1));
  EXPECT_EQ(f->DoubleCadre[3], Reel(0.9));
  EXPECT_EQ(f->OptionsPresentes, EnsembleObjets::Plein());
  EXPECT_TRUE(f->SelectionTraces.EstVide());
  EXPECT_TRUE(f->TouchesInterdites.EstVide());
  EXPECT_EQ(f->FigureProprietaire, f.get());
  // The points and the drawing table are allocated with the figure; the other blocks stay null
  // until something needs them.
  EXPECT_NE(f->Points, nullptr);
  EXPECT_NE(f->TableDessins, nullptr);
  EXPECT_EQ(f->TableTraces, nullptr);
  EXPECT_EQ(f->TablePrototypes, nullptr);
  EXPECT_EQ(f->CommentaireFigure, nullptr);
  EXPECT_EQ(f->ParagrapheDiffere, nullptr);
  EXPECT_EQ(f->TexteEchoue, nullptr);
  EXPECT_EQ(f->HandleFenetre, 0u);
  EXPECT_EQ(f->Modifiee + f->ModeTrace + f->ErreurChargement + f->HorlogeActive, 0);
}

}  // namespace
}  // namespace kv::essai
