// Trace store: ring layouts, recording one state per rebuild, full rings,
// trace on demand, rings replaced when the record's kind changes.
#include <gtest/gtest.h>

#include <vector>

#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/figure/codes.h"
#include "display/services_affichage.h"
#include "display/traces.h"
#include "kvexport.h"
#include "platform/contexte.h"
#include "tests/affichage/figure_affichage.h"
#include "bench/figure_250.h"
#include "platform/fenetres.h"

namespace kv {
namespace {

using test::FigureAffichage;

TEST(Traces, DispositionSelonLeGenre) {
  const std::pair<int, DispositionAnneau> cas[] = {
      {Genre::Point, DispositionAnneau::Point},       {Genre::Segment, DispositionAnneau::Quatre},
      {Genre::Droite, DispositionAnneau::Quatre},     {Genre::DemiDroite, DispositionAnneau::Quatre},
      {Genre::Cercle, DispositionAnneau::Quatre},     {Genre::Rectangle, DispositionAnneau::Quatre},
      {Genre::Cadre, DispositionAnneau::Quatre},      {GenreAxe, DispositionAnneau::Quatre},
      {Genre::Arc, DispositionAnneau::Arc},           {Genre::Polygone, DispositionAnneau::Polygone},
      {Genre::DemiPlan, DispositionAnneau::Polygone}, {Genre::Courbe, DispositionAnneau::Courbe},
      {Genre::Repere, DispositionAnneau::Aucune},     {Genre::Affichage, DispositionAnneau::Aucune},
      {Genre::Nombre, DispositionAnneau::Aucune}};
  for (auto [g, d] : cas) EXPECT_EQ(DispositionDuGenre(g), d) << g;
  EXPECT_EQ(CapaciteAnneau(DispositionAnneau::Point), 15000);
  EXPECT_EQ(CapaciteAnneau(DispositionAnneau::Quatre), 200);
  EXPECT_EQ(CapaciteAnneau(DispositionAnneau::Arc), 100);
  EXPECT_EQ(CapaciteAnneau(DispositionAnneau::Polygone), 400);
  EXPECT_EQ(CapaciteAnneau(DispositionAnneau::Courbe), 100);
}

struct FigureTracee : FigureAffichage {
  FigureTracee() {
    Construit({"A point libre", "B point libre", "Segment [AB]",
               "K courbe définie par Y=sin(X), X décrivant [-3,3] (100 points, repère Vara)"});
    PlaceAuPixel("A", 100, 100);
    PlaceAuPixel("B", 200, 150);
    REDESSINEBRUTAL(*f);
    CreeTableTraces(*f);
    for (const char* n : {"A", "AB", "K"}) D(n).Style |= StyleTrace;
  }
  AnneauTrace* Anneau(const char* nom) { return f->TableTraces->Anneaux[Objet(nom)]; }
};

TEST(Traces, UnEtatParReconstruction) {
  FigureTracee e;
  e.PlaceAuPixel("A", 10, 20);
  EXPECT_EQ(e.Anneau("A")->Disposition, DispositionAnneau::Point);
  e.PlaceAuPixel("A", 30, 40);  // records the drawing at (10, 20)
  auto* a = static_cast<AnneauPoint*>(e.Anneau("A"));
  EXPECT_EQ(a->NombreEtats, 2);
  EXPECT_EQ(a->ProchainEtat, 3);
  EXPECT_EQ(a->X[2], 10);
  EXPECT_EQ(a->Y[2], 20);
  const DessinLigne avant = *e.EnregistrementDe<DessinLigne>("AB");
  CalculeDessinObjet(*e.f, e.Objet("AB"));  // A moved: the old drawing is kept
  CalculeDessinObjet(*e.f, e.Objet("K"));
  auto* s = static_cast<AnneauQuatre*>(e.Anneau("AB"));
  EXPECT_EQ(s->NombreEtats, 1);
  EXPECT_EQ((std::array{s->X1[1], s->Y1[1], s->X2[1], s->Y2[1]}),
            (std::array{avant.X1, avant.Y1, avant.X2, avant.Y2}));
  auto* k = static_cast<AnneauCourbe*>(e.Anneau("K"));
  const auto* dk = e.EnregistrementDe<DessinCourbe>("K");
  ASSERT_NE(k->Courbes[1], nullptr);
  EXPECT_EQ(k->Courbes[1]->NombrePoints, dk->NombrePointsDessin);
  EXPECT_EQ(k->Courbes[1]->Points[50].X, dk->PointsDessin[50].X);
  EXPECT_EQ(e.Anneau("B"), nullptr) << "not traced";
}

TEST(Traces, AnneauPleinGardeLesDerniers) {
  FigureTracee e;
  const int i = e.Objet("A");
  for (int k = 0; k < 15001; ++k) {
    static_cast<DessinPoint*>(DessinDe(*e.f, i))->X = int16_t(k % 400);
    CalculeDessinObjet(*e.f, i);
  }
  auto* a = static_cast<AnneauPoint*>(e.Anneau("A"));
  EXPECT_EQ(a->NombreEtats, 15000);
  EXPECT_EQ(a->ProchainEtat, 2);
  EXPECT_EQ(a->X[1], 15000 % 400) << "the oldest state overwritten";
  EXPECT_EQ(a->X[2], 1);
}

TEST(Traces, TraceALaDemandeEfface12) {
  FigureTracee e;
  e.f->ModeTraceALaDemande = 1;
  CalculeDessinObjet(*e.f, e.Objet("A"));
  EXPECT_FALSE(EstTrace(e.D("A").Style));
  CalculeDessinObjet(*e.f, e.Objet("A"));
  EXPECT_EQ(e.Anneau("A")->NombreEtats, 1) << "one state per request";
}

TEST(Traces, SansMagasinRienNEstEnregistre) {
  FigureTracee e;
  LibereTableTraces(*e.f);
  EXPECT_EQ(e.f->TableTraces, nullptr);
  CalculeDessinObjet(*e.f, e.Objet("A"));
  EXPECT_TRUE(EstTrace(e.D("A").Style));
}

TEST(Traces, AnneauRemplaceQuandLeDessinChangeDeNature) {
  FigureTracee e;
  const int i = e.Objet("A");
  CalculeDessinObjet(*e.f, i);
  ASSERT_EQ(e.Anneau("A")->Disposition, DispositionAnneau::Point);
  // The same number now holds a record of another kind (object renumbered).
  DessinCercle* c = static_cast<DessinCercle*>(AlloueDessin(e.f->TableDessins, NatureDessin::Cercle));
  c->Boite = {1, 2, 3, 4};
  Dessin* ancien = e.f->TableDessins->Dessins[i];
  e.f->TableDessins->Dessins[i] = c;
  LibereDessin(e.f->TableDessins, ancien);
  EnregistreEtatTrace(*e.f, i, *c);
  auto* q = static_cast<AnneauQuatre*>(e.Anneau("A"));
  EXPECT_EQ(q->Disposition, DispositionAnneau::Quatre);
  EXPECT_EQ(q->NombreEtats, 1);
  EXPECT_EQ(q->X2[1], 3);
  // A record kind without ring is skipped.
  DessinAffichage* d = static_cast<DessinAffichage*>(AlloueDessin(e.f->TableDessins, NatureDessin::Affichage));
  EnregistreEtatTrace(*e.f, i, *d);
  EXPECT_EQ(e.Anneau("A")->NombreEtats, 1);
  Dessin* p = d;
  LibereDessin(e.f->TableDessins, p);
}

TEST(Traces, CreeEtLibereUnAnneauParGenre) {
  FigureTracee e;
  AnneauTrace* a = nullptr;
  CreeAnneauTrace(*e.f, e.Objet("K"), a);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Disposition, DispositionAnneau::Courbe);
  EXPECT_EQ(a->NombreEtats, 0);
  EXPECT_EQ(a->ProchainEtat, 1);
  LibereAnneauTrace(*e.f, e.Objet("K"), a);
  EXPECT_EQ(a, nullptr);
  CreeAnneauTrace(*e.f, 4, a);
  EXPECT_EQ(a, nullptr) << "a frame of reference has no ring";
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Figures of every kind whose rings all fill up, rebuilt and destroyed: the
// sanitizer build checks that nothing leaks.
TEST(Traces, AnneauxPleinsLiberesAvecLaFigure) {
  for (int tour = 0; tour < 2; ++tour) {
    FigureAffichage e;
    e.Construit({"A point libre", "B point libre", "C point libre", "Segment [AB]", "d droite (BC)",
                 "C1 cercle de centre A passant par B", "Ar demi-cercle d'origine B et d'extrémité C",
                 "R rectangle de diagonale [AB]", "Po polygone ABC",
                 "G courbe définie par Y=sin(X), X décrivant [-3,3] (100 points, repère Vara)",
                 "e droite munie du repère (A,vec(A,B)) graduation 1"});
    e.PlaceAuPixel("A", 150, 150);
    e.PlaceAuPixel("B", 250, 170);
    e.PlaceAuPixel("C", 200, 100);
    CreeTableTraces(*e.f);
    for (int i = PremierObjetUtilisateur; i <= e.f->NombreObjets; ++i) {
      CalculeObjet(*e.f, uint8_t(i));
      e.f->Objets[i].Style |= StyleTrace;
    }
    for (int k = 0; k < 401; ++k) PREPAREDESSIN(*e.f);
    for (const char* n : {"AB", "d", "C1", "R", "e"})
      EXPECT_EQ(e.f->TableTraces->Anneaux[e.Objet(n)]->NombreEtats, CapaciteAnneauQuatre) << n;
    EXPECT_EQ(e.f->TableTraces->Anneaux[e.Objet("Ar")]->NombreEtats, CapaciteAnneauArc);
    EXPECT_EQ(e.f->TableTraces->Anneaux[e.Objet("Po")]->NombreEtats, CapaciteAnneauPolygone);
    EXPECT_EQ(e.f->TableTraces->Anneaux[e.Objet("G")]->NombreEtats, CapaciteAnneauCourbe);
    if (tour == 1) CreeTableTraces(*e.f);  // a new store frees the old one
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

using test::FigureAffichage;

// Trace modes entered from a selection, the rings painted under the figure.
struct ModesTrace : FigureAffichage {
  ModesTrace() {
    Construit({"A point libre", "B point libre", "Segment [AB]", "C point libre"});
    PlaceAuPixel("A", 100, 100);
    PlaceAuPixel("B", 200, 150);
    PlaceAuPixel("C", 300, 250);
    f->SelectionTraces.Vide();
    f->SelectionTraces.Ajoute(Objet("A"));
  }
  // A moved and its segment rebuilt, as a drag step does.
  void Deplace(double x, double y) {
    PlaceAuPixel("A", x, y);
    CalculeObjet(*f, uint8_t(Objet("AB")));
    CalculeDessinObjet(*f, Objet("AB"));
  }
  uint32_t Pixel(int x, int y) {
    kvp::ContexteImage image(400, 300);
    REPEINTFIGUREKV(f, image.Poignee());
    return image.Pixel(x, y);
  }
};

TEST(ModesTrace, EntreeSortieEtSelectionVide) {
  ModesTrace e;
  const EnsembleObjets selection = e.f->SelectionTraces;
  e.f->SelectionTraces.Vide();
  EntreModeTrace(*e.f);
  EntreTraceALaDemande(*e.f);
  EXPECT_FALSE(e.f->ModeTrace || e.f->ModeTraceALaDemande);
  e.f->SelectionTraces = selection;
  EntreModeTrace(*e.f);
  EXPECT_TRUE(e.f->ModeTrace);
  ASSERT_NE(e.f->TableTraces, nullptr);
  EXPECT_TRUE(EstTrace(e.D("A").Style));
  EXPECT_FALSE(EstTrace(e.D("C").Style));
  e.Deplace(50, 60);
  e.Deplace(60, 70);
  EXPECT_NE(e.Pixel(50, 60), kvp::Rgb(255, 255, 255));  // the ring, painted
  QuitteModeTrace(*e.f);
  EXPECT_EQ(e.f->TableTraces, nullptr);
  EXPECT_FALSE(EstTrace(e.D("A").Style));
  EXPECT_EQ(e.Pixel(50, 60), kvp::Rgb(255, 255, 255));
  // Without refreshed traces the objects are marked but nothing is kept.
  e.f->TracesNonRafraichies = 1;
  EntreModeTrace(*e.f);
  EXPECT_TRUE(EstTrace(e.D("A").Style));
  EXPECT_EQ(e.f->TableTraces, nullptr);
  QuitteModeTrace(*e.f);
  e.f->TracesNonRafraichies = 0;
  // Trace on demand marks nothing until asked.
  EntreTraceALaDemande(*e.f);
  EXPECT_NE(e.f->TableTraces, nullptr);
  EXPECT_FALSE(EstTrace(e.D("A").Style));
  MarqueObjetsTraces(*e.f);
  EXPECT_TRUE(EstTrace(e.D("A").Style));
  QuitteModeTrace(*e.f);
}

TEST(ModesTrace, PointSansMarqueTraceUnPixel) {
  ModesTrace e;
  e.D("A").Style &= uint16_t(~(3u << 9));  // no mark
  EntreModeTrace(*e.f);
  e.Deplace(50, 60);
  e.Deplace(60, 70);
  EXPECT_NE(e.Pixel(50, 60), kvp::Rgb(255, 255, 255));
  QuitteModeTrace(*e.f);
}

TEST(ModesTrace, TracesDUnObjetAuCadreInvalidePeintes) {
  ModesTrace e;
  e.Lignes({"K cadre de diagonale [BC]"});
  e.D("A").CadreLimite = uint8_t(e.Objet("K"));
  EntreModeTrace(*e.f);
  e.Deplace(50, 60);
  e.Deplace(60, 70);
  e.D("K").NonValide = 1;
  e.D("A").Style &= uint16_t(~StyleTrace);  // no state more
  e.Cache("AB");
  PREPAREDESSIN(*e.f);
  EXPECT_NE(e.Pixel(50, 60), kvp::Rgb(255, 255, 255));  // its trace
  EXPECT_EQ(e.Pixel(60, 70), kvp::Rgb(255, 255, 255));  // not the point itself
  QuitteModeTrace(*e.f);
}

TEST(ModesTrace, ReechelonneeALaNouvelleTaille) {
  ModesTrace e;
  EntreModeTrace(*e.f);
  e.Deplace(50, 60);
  e.Deplace(60, 70);
  auto* a = static_cast<AnneauPoint*>(e.f->TableTraces->Anneaux[e.Objet("A")]);
  ASSERT_EQ(a->NombreEtats, 2);
  // The window doubled: u doubles, every state maps around the new centre.
  kvp::FixeTailleClient(e.fenetre->Poignee(), 800, 600);
  NouvelleTailleFenetre(*e.f);
  EXPECT_EQ(a->X[2], 100);
  EXPECT_EQ(a->Y[2], 120);
  // Far states are clamped to the device range.
  a->X[1] = 29000;
  e.f->AncienneUniteBase = e.f->UniteBase / Reel(2);
  e.f->AncienneTaille[0] = 400;
  e.f->AncienneTaille[1] = 300;
  ReechelonneTraces(*e.f);
  EXPECT_EQ(a->X[1], 30000);
  QuitteModeTrace(*e.f);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Many drag steps in trace mode fill and wrap every kind of ring; a resize
// maps them, leaving the mode frees them.
TEST(ModesTrace, GlissersJusquAuxAnneauxPleins) {
  test::FigureAffichage e;
  e.Construit({"A point libre", "B point libre", "C point libre", "Segment [AB]", "d droite (BC)",
               "C1 cercle de centre A passant par B", "Ar demi-cercle d'origine B et d'extrémité C",
               "R rectangle de diagonale [AB]", "Po polygone ABC",
               "G courbe définie par Y=sin(X), X décrivant [-3,3] (100 points, repère Vara)"});
  e.f->SelectionTraces.Vide();
  for (const char* n : {"A", "AB", "d", "C1", "Ar", "R", "Po", "G"}) e.f->SelectionTraces.Ajoute(e.Objet(n));
  EntreModeTrace(*e.f);
  ASSERT_NE(e.f->TableTraces, nullptr);
  EnsembleObjets s = EnsembleObjets::VideE();
  s.Ajoute(e.Objet("A"));
  for (int k = 0; k < CapaciteAnneauPolygone + 50; ++k) {
    e.Valeur("A", 1) = Reel((k % 97) - 48) / Reel(8);
    e.Valeur("A", 2) = Reel((k % 61) - 30) / Reel(8);
    RecalculeEtRedessineEnsemble(*e.f, s);
  }
  const auto* anneau = e.f->TableTraces->Anneaux[e.Objet("AB")];
  ASSERT_NE(anneau, nullptr);
  EXPECT_EQ(anneau->NombreEtats, CapaciteAnneauQuatre);
  EXPECT_EQ(e.f->TableTraces->Anneaux[e.Objet("Po")]->NombreEtats, CapaciteAnneauPolygone);
  kvp::FixeTailleClient(e.fenetre->Poignee(), 300, 500);
  NouvelleTailleFenetre(*e.f);
  QuitteModeTrace(*e.f);
  EXPECT_EQ(e.f->TableTraces, nullptr);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The drags of the 250-object figure in trace mode, every point ring full
// and wrapping; the figure painted every hundred steps; a resize maps the
// rings, leaving the mode frees them. Run under the sanitizers, it checks
// that nothing reads or writes out of bounds on the way. A step that paints
// takes tens of milliseconds in the sanitizer build: the drags themselves
// record, rebuild and wrap without a window.
constexpr int Glissers = 2000;

TEST(ModesTrace, GlissersDeLaFigureDe250ObjetsAnneauxPleins) {
  bench::Figure800x600 e;
  Figure& f = *e.f;
  // The first free points with thick marks, and the first object of the
  // genres of each other ring layout.
  f.SelectionTraces.Vide();
  std::vector<int> libres;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].CodeConstruction == Code::PointLibre) libres.push_back(i);
  ASSERT_GE(libres.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    f.Objets[libres[k]].Style = uint16_t(f.Objets[libres[k]].Style | (3u << 9));
    f.SelectionTraces.Ajoute(libres[k]);
  }
  for (const uint8_t g : {Genre::Segment, Genre::Arc, Genre::Polygone})
    for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
      if (f.Objets[i].Genre == g && DessinDe(f, i)) {
        f.SelectionTraces.Ajoute(i);
        break;
      }
  EntreModeTrace(f);
  ASSERT_NE(f.TableTraces, nullptr);
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.SelectionTraces.Contient(i)) {
      const int capacite = f.Objets[i].Genre == Genre::Point ? CapaciteAnneauPoint : CapaciteAnneauPolygone;
      for (int k = 0; k < capacite; ++k) CalculeDessinObjet(f, i);
    }
  kvp::ContexteImage image(800, 600);
  for (int k = 0; k < Glissers; ++k) {
    const int p = libres[size_t(k) % libres.size()];
    EnsembleObjets s = EnsembleObjets::VideE();
    s.Ajoute(p);
    Reel& x = f.Valeurs[f.Objets[p].PremiereValeur];
    x = x + Reel((k % 9) - 4) / Reel(10);
    RecalculeEtRedessineEnsemble(f, s);
    if (k % 100 == 99) REPEINTFIGUREKV(&f, image.Poignee());
  }
  for (int k = 0; k < 4; ++k) EXPECT_EQ(f.TableTraces->Anneaux[libres[k]]->NombreEtats, CapaciteAnneauPoint);
  kvp::FenetreEnregistreuse fenetre;
  kvp::FixeTailleClient(fenetre.Poignee(), 500, 700);
  f.HandleFenetre = fenetre.Poignee();
  NouvelleTailleFenetre(f);
  EXPECT_EQ(f.Largeur, 500);
  EXPECT_NE(f.TableTraces->Anneaux[libres[0]], nullptr);
  QuitteModeTrace(f);
  EXPECT_EQ(f.TableTraces, nullptr);
  f.HandleFenetre = 0;
}

}  // namespace
}  // namespace kv
