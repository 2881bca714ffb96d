// Dragging free points with the mouse, through the figure window.
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <cmath>

#include "core/figure/acces.h"
#include "display/dessins.h"
#include "display/pilotage.h"
#include "display/souris.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

TEST(Glisser, PointLibreEtSesDependants) {
  FenetreFigure e;
  e.Lignes({"A point libre", "B point libre", "I milieu du segment [AB]"});
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 300, 100);
  e.f->ObjetPilote = uint8_t(e.Objet("B"));
  e.fenetre->Efface();
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
  EXPECT_EQ(e.f->DeplacementGauche, 1);
  EXPECT_EQ(kvp::FenetreCapturee(), e.fenetre->Poignee());
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::MainPincee));
  EXPECT_EQ(e.f->ObjetPilote, e.Objet("A"));
  QTest::mouseMove(&e.vue, e.Pixel("A") + QPoint(1, 1));  // within 2 pixels of the grab: ignored
  EXPECT_TRUE(e.Recus(MessageMouvement).empty());
  QTest::mouseMove(&e.vue, QPoint(140, 160));
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(160, 180));
  EXPECT_EQ(e.Pixel("A"), QPoint(160, 180));
  EXPECT_NEAR(e.V("I", 1), (e.V("A", 1) + e.V("B", 1)) / 2, 1e-9);
  EXPECT_NEAR(e.V("I", 2), (e.V("A", 2) + e.V("B", 2)) / 2, 1e-9);
  EXPECT_EQ(e.f->DeplacementGauche, 0);
  EXPECT_EQ(kvp::FenetreCapturee(), 0u);
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Fleche));
  EXPECT_EQ(e.f->ObjetPilote, e.Objet("B"));
  EXPECT_EQ(e.f->Modifiee, 1);
  const auto mouvements = e.Recus(MessageMouvement);
  ASSERT_EQ(mouvements.size(), 2u);  // one per applied move
  for (const auto& m : mouvements) EXPECT_EQ(m.message.wParam, CauseSouris);
}

TEST(Glisser, ChoixDuPointSaisi) {
  FenetreFigure e;
  e.Lignes({"A point libre", "B point libre", "C point libre", "D point libre", "Segment [AB]",
            "P point libre sur le segment [CD]"});
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 100, 100);  // the same pixel: the higher number wins
  e.PlaceAuPixel("C", 200, 200);
  e.PlaceAuPixel("D", 205, 200);
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), e.Objet("B"));
  EXPECT_EQ(PointSaisissable(*e.f, 105, 100), 0);  // 5 pixels: too far
  e.D("B").Attributs |= AttrBloque;
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), e.Objet("A"));
  e.D("A").Style |= StyleCache;
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), 0);
  e.D("A").Style &= uint16_t(~StyleCache);
  e.D("A").NonValide = 1;
  EXPECT_EQ(PointSaisissable(*e.f, 101, 101), 0);
  // P on a segment 5 pixels long cannot be grabbed; C is taken instead.
  const QPoint p = e.Pixel("P");
  EXPECT_NE(PointSaisissable(*e.f, p.x(), p.y()), e.Objet("P"));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

struct Glissement : ::testing::Test {
  FenetreFigure e;
  void SetUp() override { e.f->NomsPointsAffiches = 0; }
  // The point grabbed where it is drawn, dragged to (x, y) and released there.
  void Glisse(const char* nom, int x, int y) {
    const QPoint p = e.Pixel(nom);
    QTest::mousePress(&e.vue, Qt::LeftButton, {}, p);
    EXPECT_EQ(e.f->ObjetPilote, e.Objet(nom)) << nom << " not grabbed";
    QTest::mouseMove(&e.vue, QPoint(x, y));
    QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(e.f->DeplacementGauche, 0);
  }
  void Libre() {
    EXPECT_EQ(e.f->DeplacementGauche, 0);
    EXPECT_EQ(e.f->DeplacementDroit, 0);
    EXPECT_EQ(kvp::FenetreCapturee(), 0u);
    EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Fleche));
  }
  // Dark pixels around (x, y).
  int Encre(const QImage& image, QPoint p) {
    int n = 0;
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy)
        if (qGray(image.pixel(p.x() + dx, p.y() + dy)) < 128) ++n;
    return n;
  }
};

TEST_F(Glissement, PixelsDuPointEtDeSesDependants) {
  e.Lignes({"A point libre", "B point libre", "Segment [AB]", "I milieu du segment [AB]"});
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 300, 100);
  const QImage avant = e.Image();
  EXPECT_GT(Encre(avant, {200, 100}), 0);
  Glisse("A", 100, 260);
  const QImage apres = e.Image();
  apres.save(QDir(QCoreApplication::applicationDirPath()).filePath("glisser.png"));
  EXPECT_EQ(e.Pixel("I"), QPoint(200, 180));
  EXPECT_GT(Encre(apres, {100, 260}), 0);    // the point where it was dropped
  EXPECT_GT(Encre(apres, {150, 220}), 0);    // the segment through its new position
  EXPECT_EQ(Encre(apres, {100, 100}), 0);    // nothing left where it was
  EXPECT_EQ(Encre(apres, {200, 100}), 0);
  Libre();
}

TEST_F(Glissement, ContrainteDeChaqueCode) {
  e.Lignes({"A point libre", "B point libre", "O point libre", "M point libre", "N point libre",
            "P1 point libre sur le segment [AB]", "P2 point libre sur la demi-droite [AB)",
            "P3 point libre sur la droite (AB)", "C cercle de centre O passant par M", "P4 point libre sur le cercle C",
            "Ar arc d'origine M et d'extrémité N sur un cercle de centre O", "P5 point libre sur l'arc Ar",
            "F cadre de diagonale [MN]", "P6 point libre dans le cadre F",
            "P7 point libre à coordonnées entières (repère Vara)",
            "E droite munie du repère (A,vec(A,B)) graduation 1", "P8 point à abscisse entière sur E"});
  e.PlaceAuPixel("A", 100, 60);
  e.PlaceAuPixel("B", 200, 60);
  e.PlaceAuPixel("O", 200, 180);
  e.PlaceAuPixel("M", 260, 180);  // the arc from 0 to 90 degrees, radius 60
  e.PlaceAuPixel("N", 200, 120);
  e.Valeur("P1", 3) = Reel(0.5);  // apart on the screen
  e.Valeur("P2", 3) = Reel(1.5);
  e.Valeur("P3", 3) = Reel(-0.5);
  e.Valeur("P8", 3) = Reel(2);
  e.Valeur("P7", 3) = Reel(-5);
  e.Valeur("P7", 4) = Reel(-3);
  e.Valeur("P5", 3) = Reel(0.5);
  e.Valeur("P6", 3) = e.Valeur("P6", 4) = Reel(0.5);
  e.Valeur("P4", 3) = Reel(3);  // left of the centre, clear of the arc
  e.RecalculeTout();
  const double u = e.f->EchelleEcran.d();  // pixels per world unit
  const struct {
    const char* point;
    int x, y;
    int slot;
    double attendu;
  } cas[] = {
      {"P1", 20, 62, 3, 0},      {"P1", 380, 62, 3, 1},       {"P1", 175, 62, 3, 0.75},
      {"P2", 20, 62, 3, 0},      {"P2", 350, 62, 3, 2.5},     {"P3", 20, 62, 3, -0.8},
      {"P4", 200, 120, 3, M_PI / 2},
      {"P5", 140, 178, 3, 1},  // past the end at 90 degrees, nearer it around the circle
      {"P6", 300, 30, 3, 1},     {"P6", 300, 30, 4, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.point) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    Glisse(c.point, c.x, c.y);
    EXPECT_NEAR(e.V(c.point, c.slot), c.attendu, 0.02);
  }
  // Beyond the start of the arc (below 0 degrees) it goes to the start.
  Glisse("P5", 250, 230);
  EXPECT_EQ(e.V("P5", 3), 0);
  // Integer coordinates and abscissa are whole numbers.
  const int ox = EcranX(*e.f, Reel(0)), oy = EcranY(*e.f, Reel(0));
  Glisse("P7", ox + int(2.4 * u), oy - int(1.6 * u));
  EXPECT_EQ(e.V("P7", 3), 2);
  EXPECT_EQ(e.V("P7", 4), 2);
  Glisse("P8", e.Pixel("A").x() + int(2.7 * (e.Pixel("B").x() - e.Pixel("A").x())), 62);
  EXPECT_EQ(e.V("P8", 3), 3);
}

TEST_F(Glissement, SansMouvementNiDiviseurNul) {
  e.Lignes({"A point libre", "B point libre", "O point libre", "M point libre", "P3 point libre sur la droite (AB)",
            "C cercle de centre O passant par M", "P4 point libre sur le cercle C", "F cadre de diagonale [OM]",
            "P6 point libre dans le cadre F", "P7 point libre à coordonnées entières (repère Vara)"});
  e.PlaceAuPixel("A", 100, 60);
  e.PlaceAuPixel("B", 300, 60);
  e.PlaceAuPixel("O", 200, 180);
  e.PlaceAuPixel("M", 260, 240);
  e.Valeur("P3", 3) = Reel(0.5);
  e.Valeur("P6", 3) = e.Valeur("P6", 4) = Reel(0.5);
  e.RecalculeTout();
  // Released where it was grabbed: the point stays.
  const double x = e.V("P3", 1);
  Glisse("P3", e.Pixel("P3").x(), e.Pixel("P3").y());
  EXPECT_EQ(e.V("P3", 1), x);
  // The mouse on the centre of the circle keeps the angle.
  const double angle = e.V("P4", 3);
  Glisse("P4", 200, 180);
  EXPECT_EQ(e.V("P4", 3), angle);
  // Supports made degenerate under the drawn points (not recomputed): the
  // values stay, none becomes infinite.
  const auto degenere = [&](const char* point, const char* support, std::initializer_list<int> cases,
                            std::initializer_list<double> valeurs) {
    auto v = valeurs.begin();
    for (int k : cases) e.Valeur(support, k) = Reel(*v++);
    const double a = e.V(point, 3), b = e.V(point, 4);
    Glisse(point, e.Pixel(point).x() + 30, e.Pixel(point).y() + 20);
    EXPECT_EQ(e.V(point, 3), a) << point;
    EXPECT_EQ(e.V(point, 4), b) << point;
  };
  e.Valeur("B", 1) = e.Valeur("A", 1);  // A = B under the line
  e.Valeur("B", 2) = e.Valeur("A", 2);
  degenere("P3", "A", {}, {});
  degenere("P6", "F", {3}, {e.V("F", 1)});  // zero width
  degenere("P7", "Vara", {3, 4, 5, 6}, {0, 0, 0, 0});
}

TEST_F(Glissement, CadrageInterdit) {
  e.Lignes({"Hauteur de la zone des affichages: 60", "A point libre"});
  e.PlaceAuPixel("A", 200, 150);
  e.f->CadrageInterdit = 1;
  const int l = e.f->Largeur, h = e.f->Hauteur;
  for (QPoint p : {QPoint(200, 50), QPoint(1, 150), QPoint(l - 1, 150), QPoint(200, h - 1), QPoint(200, 61)}) {
    Glisse("A", p.x(), p.y());
    EXPECT_EQ(e.Pixel("A"), QPoint(200, 150)) << p.x() << "," << p.y();
  }
  Glisse("A", 200, 62);
  EXPECT_EQ(e.Pixel("A"), QPoint(200, 62));
}

TEST_F(Glissement, RelacheAvecOutilOuvert) {
  e.Lignes({"A point libre", "B point libre"});
  e.PlaceAuPixel("A", 100, 100);
  e.f->ObjetPilote = uint8_t(e.Objet("B"));
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
  QTest::mouseMove(&e.vue, QPoint(150, 150));
  e.f->OutilOuvert = 1;
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(200, 200));
  Libre();
  EXPECT_EQ(e.Pixel("A"), QPoint(150, 150));  // no final move
  EXPECT_EQ(e.f->ObjetPilote, e.Objet("B"));
  EXPECT_TRUE(EstMarquePilotage(*e.f, e.Objet("B")));
  // A previous piloted object deleted during the drag gives 0.
  e.f->OutilOuvert = 0;
  e.f->ObjetPilote = uint8_t(e.Objet("B"));
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
  e.f->NombreObjets = uint8_t(e.Objet("A"));  // B gone
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(120, 120));
  EXPECT_EQ(e.f->ObjetPilote, 0);
  Libre();
}

TEST_F(Glissement, BordsSeparationEtAffichages) {
  e.Lignes({"Hauteur de la zone des affichages: 60", "r réel libre de [0,1]",
            "Af affichage du scalaire r (2 décimales)"});
  // The separator line.
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, QPoint(200, 61));
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::NordSud));
  QTest::mouseMove(&e.vue, QPoint(200, 100));
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(200, 100));
  EXPECT_EQ(e.f->HauteurAffichages, 100);
  Libre();
  // A display text, moved by the mouse, its corner kept at release.
  const auto* a = static_cast<const DessinAffichage*>(DessinDe(*e.f, e.Objet("Af")));
  ASSERT_NE(a, nullptr);
  const QPoint coin(a->X, a->Y);
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, coin + QPoint(3, 3));
  QTest::mouseMove(&e.vue, coin + QPoint(33, 23));
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, coin + QPoint(33, 23));
  a = static_cast<const DessinAffichage*>(DessinDe(*e.f, e.Objet("Af")));
  EXPECT_EQ(QPoint(a->X, a->Y), coin + QPoint(30, 20));
  EXPECT_EQ(e.V("Af", 1), a->X);
  EXPECT_EQ(e.V("Af", 2), a->Y);
  Libre();
  // Its record gone during the drag: the drag ends, nothing written.
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, QPoint(a->X + 3, a->Y + 3));
  ASSERT_EQ(e.f->DeplacementGauche, 1);
  e.D("Af").Style |= StyleCache;
  REDESSINEBRUTAL(*e.f);
  QTest::mouseMove(&e.vue, QPoint(250, 20));
  EXPECT_EQ(e.f->DeplacementGauche, 0);
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(250, 20));
  EXPECT_EQ(e.V("Af", 1), coin.x() + 30);
  Libre();
  // The edges of the double frame.
  e.f->ImageLimitee = 1;
  REDESSINEBRUTAL(*e.f);
  const int haut = int(std::lround(e.f->Hauteur * e.f->DoubleCadre[1].d()));
  const int gauche = int(std::lround(e.f->Largeur * e.f->DoubleCadre[0].d()));
  const int milieuX = e.f->Largeur / 2, milieuY = (haut + int(std::lround(e.f->Hauteur * e.f->DoubleCadre[3].d()))) / 2;
  const Reel avant = e.f->DoubleCadre[1];
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, QPoint(milieuX, haut + 3));
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::NordSud));
  QTest::mouseMove(&e.vue, QPoint(milieuX, haut + 30));
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(milieuX, haut + 30));
  EXPECT_GT(e.f->DoubleCadre[1], avant);
  Libre();
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, QPoint(gauche - 2, milieuY));
  EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::EstOuest));
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(gauche - 2, milieuY));
  Libre();
}

TEST_F(Glissement, Deplacement) {
  const auto panoramique = [&](QPoint depuis, QPoint vers) {
    kvp::FixePositionCurseur(kvp::ClientVersEcran(e.fenetre->Poignee(), {depuis.x(), depuis.y()}));
    QTest::mousePress(&e.vue, Qt::RightButton, {}, depuis);
    const bool enCours = e.f->DeplacementDroit;
    if (enCours) EXPECT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Main));
    kvp::FixePositionCurseur(kvp::ClientVersEcran(e.fenetre->Poignee(), {vers.x(), vers.y()}));
    QTest::mouseMove(&e.vue, vers);
    QTest::mouseRelease(&e.vue, Qt::RightButton, {}, vers);
    Libre();
    return enCours;
  };
  const Reel dx = e.f->DecalageX, dy = e.f->DecalageY;
  e.f->Modifiee = 0;
  EXPECT_TRUE(panoramique({200, 150}, {230, 130}));
  EXPECT_EQ(e.f->DecalageX, dx + Reel(30) / e.f->UniteBase);
  EXPECT_EQ(e.f->DecalageY, dy + Reel(-20) / e.f->UniteBase);
  EXPECT_EQ(e.f->Modifiee, 1);
  // Refused in a trace mode, with key 227 forbidden, with framing forbidden.
  for (int k = 0; k < 3; ++k) {
    e.f->ModeTrace = k == 0;
    e.f->CadrageInterdit = k == 1;
    INTERDITTOUCHES(e.f, k == 2 ? "\xE3" : "");
    const Reel x = e.f->DecalageX;
    EXPECT_FALSE(panoramique({200, 150}, {250, 150})) << k;
    EXPECT_EQ(e.f->DecalageX, x);
  }
  e.f->ModeTrace = e.f->CadrageInterdit = 0;
  INTERDITTOUCHES(e.f, "");
  // A stale move (the cursor is elsewhere now) changes nothing, mapping included.
  const Reel x = e.f->DecalageX, origine = e.f->OrigineEcranX;
  kvp::FixePositionCurseur(kvp::ClientVersEcran(e.fenetre->Poignee(), {200, 150}));
  QTest::mousePress(&e.vue, Qt::RightButton, {}, QPoint(200, 150));
  kvp::FixePositionCurseur(kvp::ClientVersEcran(e.fenetre->Poignee(), {300, 150}));
  QTest::mouseMove(&e.vue, QPoint(240, 150));
  EXPECT_EQ(e.f->DecalageX, x);
  EXPECT_EQ(e.f->OrigineEcranX, origine);
  QTest::mouseRelease(&e.vue, Qt::RightButton, {}, QPoint(240, 150));
  Libre();
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A free point stuck to a partner stays on it; a point stuck to the moved
// point follows it.
TEST(Collage, PointColleResteSurSonPartenaire) {
  FenetreFigure e;
  e.Lignes({"A point libre", "B point libre", "C point libre"});
  e.PlaceAuPixel("A", 100, 100);
  e.PlaceAuPixel("B", 200, 100);
  e.PlaceAuPixel("C", 300, 200);
  e.D("A").PointColle = uint8_t(e.Objet("B"));
  e.D("C").PointColle = uint8_t(e.Objet("A"));
  QTest::mousePress(&e.vue, Qt::LeftButton, {}, e.Pixel("A"));
  ASSERT_EQ(e.f->ObjetPilote, e.Objet("A"));
  QTest::mouseMove(&e.vue, QPoint(150, 150));
  EXPECT_EQ(e.Pixel("A"), e.Pixel("B"));
  EXPECT_EQ(e.Pixel("C"), e.Pixel("B"));
  QTest::mouseMove(&e.vue, QPoint(250, 250));
  QTest::mouseRelease(&e.vue, Qt::LeftButton, {}, QPoint(250, 250));
  EXPECT_EQ(e.Pixel("A"), e.Pixel("B"));
  EXPECT_FALSE(e.Recus(MessageMouvement).empty());
  // The same from the keyboard.
  ChoisitObjetPilote(*e.f, e.Objet("A"));
  EXPECT_TRUE(EXECUTETOUCHE(e.f, FlecheDroite));
  EXPECT_EQ(e.Pixel("A"), e.Pixel("B"));
}

// The dependants of the piloted point are marked, except a locus that it
// pilots itself.
TEST(Collage, MarquesDuPilote) {
  FenetreFigure e;
  e.Lignes({"A point libre", "B point libre", "P point libre sur le segment [AB]", "M milieu du segment [PB]",
            "L lieu du point M, pilote P (20 points)", "K point libre"});
  ChoisitObjetPilote(*e.f, e.Objet("P"));
  EXPECT_TRUE(EstMarquePilotage(*e.f, e.Objet("P")));
  EXPECT_TRUE(EstMarquePilotage(*e.f, e.Objet("M")));
  EXPECT_FALSE(EstMarquePilotage(*e.f, e.Objet("L")));
  EXPECT_FALSE(EstMarquePilotage(*e.f, e.Objet("K")));
  EXPECT_FALSE(EstMarquePilotage(*e.f, e.Objet("A")));
  ChoisitObjetPilote(*e.f, e.Objet("A"));
  EXPECT_TRUE(EstMarquePilotage(*e.f, e.Objet("L")));  // a locus of another pilot follows A
  EXPECT_FALSE(EstMarquePilotage(*e.f, e.Objet("K")));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// One drag at a time for the library: a press in another figure's window
// starts nothing while the first drags, and the first ends as it began.
TEST(Glisser, UnSeulGlissementPourLaBibliotheque) {
  FenetreFigure e, autre;
  e.Lignes({"A point libre", "B point libre"});
  autre.Lignes({"C point libre"});
  e.PlaceAuPixel("A", 100, 100);
  autre.PlaceAuPixel("C", 100, 100);
  e.f->ObjetPilote = uint8_t(e.Objet("B"));
  e.Message(kvp::WM_LBUTTONDOWN, 0, FenetreFigure::Souris(100, 100));
  ASSERT_EQ(e.f->DeplacementGauche, 1);
  autre.Message(kvp::WM_LBUTTONDOWN, 0, FenetreFigure::Souris(100, 100));
  autre.Message(kvp::WM_RBUTTONDOWN, 0, FenetreFigure::Souris(100, 100));
  EXPECT_EQ(autre.f->DeplacementGauche, 0);
  EXPECT_EQ(autre.f->DeplacementDroit, 0);
  EXPECT_EQ(autre.f->ObjetPilote, 0);
  e.Message(kvp::WM_LBUTTONUP, 0, FenetreFigure::Souris(120, 130));
  EXPECT_EQ(e.f->ObjetPilote, e.Objet("B"));
  EXPECT_EQ(e.Pixel("A"), QPoint(120, 130));
}

}  // namespace
}  // namespace kv::test
