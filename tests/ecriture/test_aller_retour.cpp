// Every construction kind written as its sentence, read back in a fresh
// figure and written again byte for byte.
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/boites.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "tests/figure/fixture.h"
#include "formulix.h"
#include "kvexport.h"
#include "language/phrases_objets.h"
#include "platform/texte.h"
#include "tests/commun/figure_demonstration.h"
#include "tests/commun/recherche_modeles.h"

namespace kv {
namespace {

using essai::FigureEssai;

std::string W(const char* utf8) { return kvp::VersCp1252(QString::fromUtf8(utf8)); }

// Objects most cases build on.
const char* const Base[] = {
    "A point libre", "B point libre", "C point libre", "Droite (AB)", "Droite (BC)",
    "Segment [BC]", "Demi-droite [CA)", "C1 cercle de centre A passant par B",
    "C2 cercle de centre B passant par C", "r réel libre de [1,10]", "k entier libre de [1,5]",
    "D droite parallèle à (BC) passant par A"};

// Each case: sentences added to the base, the first of which (at least) is
// written back exactly as given.
struct Cas {
  std::vector<const char*> phrases;
};

const Cas Tous[] = {
    {{"P point libre à coordonnées entières (repère Vara)"}},
    {{"P point libre à coordonnées entières (repère Vara)", "Objet libre P, paramètres: 1, -2"}},
    {{"Cd cadre de diagonale [AB]", "P point libre dans le cadre Cd"}},
    {{"P point libre sur le segment [BC]"}},
    {{"P point libre sur la demi-droite [CA)"}},
    {{"P point libre sur la droite (AB)"}},
    {{"P point libre sur le cercle C1"}},
    {{"Ar arc d'origine B et d'extrémité C sur un cercle de centre A", "P point libre sur l'arc Ar"}},
    {{"P point de coordonnées (1,2) dans le repère Vara"}},
    {{"P point d'abscisse 2 dans le repère (AB)"}},
    {{"P sur demi-droite [CA), distance à l'origine 2 (unité Uoxy)"}},
    {{"P point sur le cercle C1, angle /ox: 30 (degré)"}},
    {{"P point d'intersection des droites (AB) et D"}},
    {{"P point d'intersection 1 de la droite (AB) et du cercle C1"}},
    {{"P point d'intersection 2 de la droite (AB) et du cercle C1",
      "Q point d'intersection de la droite (AB) et du cercle C1 autre que P"}},
    {{"P point d'intersection 1 des cercles C1 et C2"}},
    {{"P point d'intersection 2 des cercles C1 et C2",
      "Q point d'intersection des cercles C1 et C2 autre que P"}},
    {{"M milieu du segment [AB]"}},
    {{"G centre de gravité du triangle ABC"}},
    {{"O centre du cercle circonscrit au triangle ABC"}},
    {{"I centre du cercle inscrit dans le triangle ABC"}},
    {{"H orthocentre du triangle ABC"}},
    {{"O centre du cercle C1"}},
    {{"G barycentre de (A,2) (B,1) (C,r)"}},
    {{"vec(v) = vec(A,B)", "P image de C par la translation de vecteur vec(v)"}},
    {{"P image de C par la symétrie d'axe (AB)"}},
    {{"P image de C par la symétrie de centre A"}},
    {{"P image de C par l'homothétie de centre A et de rapport r"}},
    {{"P image de C par l'homothétie de centre A transformant B en C"}},
    {{"P projeté orthogonal de C sur (AB)"}},
    {{"P image de C par la rotation de centre A et d'angle 45 (degré)"}},
    {{"P image de C par la rotation de centre A et d'angle BAC"}},
    {{"P image de C dans la similitude (centre A angle 1 (radian) rapport 2)"}},
    {{"P image de C dans la similitude de centre A transformant B en C"}},
    {{"P image de C par la translation transformant A en B"}},
    {{"P projeté de C sur (AB) parallèlement à D"}},
    {{"P point à abscisse entière sur (AB)"}},
    {{"E droite perpendiculaire à (BC) passant par A"}},
    {{"E médiatrice du segment [AB]"}},
    {{"E bissectrice de l'angle BAC"}},
    {{"S symétrie de centre A", "E image de la droite D par la transformation S"}},
    {{"E droite passant par A et de coefficient directeur 2 (repère Vara)"}},
    {{"E droite d'équation 2X+3Y=1 (repère Vara)"}},
    {{"E droite munie du repère (A,vec(A,B)) graduation 1"}},
    {{"d1 droite (AC)"}},
    {{"C3 cercle de centre A et de rayon r (unité Uoxy)"}},
    {{"C3 cercle circonscrit au triangle ABC"}},
    {{"C3 cercle inscrit dans le triangle ABC"}},
    {{"C3 cercle de centre C tangent à (AB)"}},
    {{"C3 cercle de diamètre [AB]"}},
    {{"S symétrie de centre A", "C3 image du cercle C1 par la transformation S"}},
    {{"Ar demi-cercle d'origine A et d'extrémité B"}},
    {{"Ar arc d'origine B et d'extrémité C sur le cercle C1"}},
    {{"Po polygone ABC"}},
    {{"Po polygone régulier à 5 sommets de centre A passant par B"}},
    {{"R rectangle de diagonale [AB]"}},
    {{"R rectangle de 2 sur 3 en (1,1) (repère Vara)"}},
    {{"T translation de vecteur vec(A,B)"}},
    {{"T symétrie d'axe (AB)"}},
    {{"T rotation de centre A et d'angle 1 (radian)"}},
    {{"T rotation de centre A et d'angle BAC"}},
    {{"T homothétie de centre A et de rapport 2"}},
    {{"T homothétie de centre A transformant B en C"}},
    {{"T similitude centre A angle 90 (degré) rapport 2"}},
    {{"T similitude de centre A transformant B en C"}},
    {{"T translation transformant A en B"}},
    {{"S symétrie de centre A", "T symétrie de centre B", "U composée: S suivie de T"}},
    {{"x1 réel libre"}},
    {{"n1 entier libre"}},
    {{"s = 2*r+1"}},
    {{"l longueur du segment [AB] (unité de longueur Uoxy)"}},
    {{"l rayon de C1 (unité de longueur Uoxy)"}},
    {{"l aire du triangle ABC (unité de longueur Uoxy)"}},
    {{"l coefficient directeur de la droite (AB) (repère Vara)"}},
    {{"l distance du point C à la droite (AB) (unité de longueur Uoxy)"}},
    {{"l produit scalaire vec(A,B).vec(A,C) (unité de longueur Uoxy)"}},
    {{"l abscisse de C dans le repère (AB)"}},
    {{"l mesure de l'angle géométrique BAC en degré"}},
    {{"l mesure de l'angle de vecteurs (vec(A,B),vec(A,C)) en radian"}},
    {{"l abscisse de C (repère Vara)"}},
    {{"l ordonnée de C (repère Vara)"}},
    {{"vec(u) = vec(A,B)", "l abscisse de vec(u) (repère Vara)"}},
    {{"vec(u) = vec(A,B)", "l ordonnée de vec(u) (repère Vara)"}},
    {{"f fonction: x|->x^2+r"}},
    {{"f fonction: x|->x^2+r", "K graphe de f sur [-2,2] (50 points, repère Vara)"}},
    {{"K courbe définie par Y=sin(X), X décrivant [-3,3] (100 points, repère Vara)"}},
    {{"K courbe paramétrée par X=cos(t), Y=sin(t), t décrivant [0,6] (100 points, repère Vara)"}},
    {{"K courbe en polaires: rho=1+cos(t), t décrivant [0,6] (100 points, repère Vara)"}},
    {{"P point libre sur le segment [BC]", "M milieu du segment [PA]",
      "L lieu du point M, pilote P (50 points)"}},
    {{"u suite définie à partir de 0 par u(n)=n^2"}},
    {{"u suite définie à partir de 0 par u(n)=u(n-1)+1 et le premier terme 1"}},
    {{"u suite définie à partir de 0 par u(n)=u(n-1)+u(n-2) et les premiers termes 1 et 1"}},
    {{"u suite définie à partir de 0 par u(n)=n^2", "K graphe de la suite u sur [0,10] (repère Vara)"}},
    {{"U unité de longueur (vecteur unitaire vec(A,B))"}},
    {{"Rp repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)"}},
    {{"vec(v) = vec(A,B)+vec(A,C)"}},
    {{"vec(v) (1,2) (repère Vara)"}},
    {{"Hp demi-plan ouvert limité par la droite (AB) et contenant C"}},
    {{"Hp demi-plan d'inéquation X+Y<1 dans le repère Vara"}},
    {{"Cd cadre de diagonale [AB]"}},
    {{"Af affichage du scalaire r (2 décimales)"}},
    {{"Af affichage des coordonnées du point A (repère Vara) (2 décimales)"}},
    {{"Af affichage d'une équation de la droite (AB) (repère Vara) (2 décimales)"}},
    {{"Af affichage de l'équation réduite de la droite (AB) (repère Vara) (2 décimales)"}},
    {{"Af affichage de la longueur du segment [AB] (unité de longueur Uoxy) (2 décimales)"}},
    {{"Af affichage de l'aire du triangle ABC (unité de longueur Uoxy) (2 décimales)"}},
    {{"Af affichage d'une mesure (en degré) de l'angle BAC (2 décimales)"}},
    {{"Af affichage du texte: Bonjour  à tous"}},
    {{"Cm (touche Q) dessin en bloc de A, C1"}},
    {{"Cm (touche Q) dessin par étapes de A, C1"}},
    {{"Cm (touche Q) garder la trace de A"}},
    {{"Cm (touche Q) garder à la demande la trace de A"}},
    {{"Cm (touche Q) affectation aléatoire de A, r"}},
    {{"Cm (touche Q) position mémorisée de A, r"}},
    {{"Cm (touche Q) valeur(s) de 2, B affectée(s) à r, A"}},
    {{"Cm (touche Q) zoom sur le point A, rapport 2"}},
    {{"Cm (touche Q) sélection de A pour pilotage au clavier"}},
    {{"Cm (touche Q) quitter un mode trace"}},
    {{"Cm (touche Q) garder la trace de A", "Cr (touche R) répéter 3 fois: Cm (délai 100 ms)"}},
    {{"M milieu du segment [AB]", "Cm (touche Q) itération: M en remplaçant A respectivement par M"}},
    // Settings that name objects.
    {{"Objets libres bloqués: A, B"}},
    {{"Pilotage en boucle pour: r"}},
    {{"Objet libre actif au clavier: A"}},
    {{"Sélection pour trace: A, (AB), C1"}},
    {{"Cd cadre de diagonale [AB]", "Dessins limités au cadre Cd: (AB), C1"}},
    {{"Rp repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)", "Repère par défaut: Rp"}},
    {{"U unité de longueur (vecteur unitaire vec(A,B))", "Unité de longueur par défaut: U"}},
    {{"Objets protégés: Vara, A, (AB)"}},
    {{"Objets protégés à rappel limité: B"}},
    {{"Protéger C sauf d'une redéfinition"}},
    {{"Objets d'accès interdit: C1"}},
    {{"Le point A doit coller au point B"}},
    {{"A la place de A, afficher: Alpha  et  bêta"}},
    {{"A la place de B, afficher en grand: Beta"}},
    {{"Objet dessinable C1, particularités: rouge, trait épais, tireté"}},
    {{"Objet dessinable A, particularités: vert, nom au-dessus, nom à gauche, marque épaisse, "
      "nom non dessiné"}},
    {{"Objet dessinable B, particularités: marque non dessinée, non dessiné"}},
    {{"Po polygone ABC", "Objet dessinable Po, particularités: hachures diagonales"}},
    {{"Po polygone ABC", "Objet dessinable Po, particularités: rempli avec la couleur du fond"}},
    {{"Po polygone ABC", "Objet dessinable Po, particularités: rempli avec la couleur du bord"}},
    {{"K courbe définie par Y=sin(X), X décrivant [-3,3] (100 points, repère Vara)",
      "Objet dessinable K, particularités: jaune foncé, trait épais, points non liés"}},
    {{"Rp repère (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
      "Objet dessinable Rp, particularités: avec quadrillage, avec marques numériques"}},
    {{"Af affichage du scalaire r (2 décimales)", "Position de l'affichage Af: (10,5)"}},
    // Keyboard steps that are not the default ones.
    {{"Pas de pilotage au clavier de A: 0.1 (modifiable, / Vara)"}},
    {{"P point libre sur le segment [BC]", "Pas de pilotage au clavier de P: 0.01 (non modifiable, / fenêtre)"}},
    {{"Pas de pilotage au clavier de r: 0.5 (modifiable)"}},
    {{"Pas de pilotage au clavier de k: 2 (non modifiable)"}},
};

TEST(AllerRetour, ChaqueConstruction) {
  for (const Cas& c : Tous) {
    SCOPED_TRACE(c.phrases.front());
    kvp::EnregistreurBoites boites;
    FigureEssai f;
    std::vector<const char*> lignes(std::begin(Base), std::end(Base));
    lignes.insert(lignes.end(), c.phrases.begin(), c.phrases.end());
    bool bon = true;
    for (const char* p : lignes) {
      const int r = ExecuteLigne(*f, W(p), false, 1);
      EXPECT_EQ(r, 0) << p << (boites.Boites().empty() ? "" : " " + boites.Boites().back().texte);
      bon = bon && r == 0;
    }
    if (!bon) continue;
    std::string t;
    ASSERT_TRUE(EcritTexteFigure(*f, t));
    for (const char* p : lignes) EXPECT_NE(t.find(W(p) + "\r\n"), std::string::npos) << p;
    FigureEssai g;
    EXPECT_EQ(ExecuteTexteFigure(*g, t, 1), 0) << t;
    std::string u;
    ASSERT_TRUE(EcritTexteFigure(*g, u));
    EXPECT_EQ(u, t);
    EXPECT_TRUE(essai::IndexDesNomsJuste(*f));
    EXPECT_TRUE(essai::IndexDesNomsJuste(*g));
  }
}

// The template search that skips templates by their fixed words chooses as
// trying every template does, for every sentence given and written back.
TEST(AllerRetour, FiltreDesModelesSansEffet) {
  for (const Cas& c : Tous) {
    SCOPED_TRACE(c.phrases.front());
    kvp::EnregistreurBoites boites;
    FigureEssai f;
    std::vector<const char*> lignes(std::begin(Base), std::end(Base));
    lignes.insert(lignes.end(), c.phrases.begin(), c.phrases.end());
    for (const char* p : lignes) {
      EXPECT_TRUE(::test::MemeModeleSansFiltre(W(p)));
      ExecuteLigne(*f, W(p), false, 1);
    }
    std::string t;
    ASSERT_TRUE(EcritTexteFigure(*f, t));
    for (std::size_t d = 0, e; (e = t.find("\r\n", d)) != std::string::npos; d = e + 2)
      EXPECT_TRUE(::test::MemeModeleSansFiltre(t.substr(d, e - d)));
  }
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The about window's demonstration figure, line by line as the program
// builds it, written and read back.
TEST(AllerRetour, FigureDeDemonstration) {
  const auto& lignes = ::test::LignesFigureDemonstration;
  kvp::EnregistreurBoites boites;
  FigureEssai f;
  for (const char* p : lignes) {
    const std::string l = W(p);
    ASSERT_EQ(EXECUTELIGNEFIGURE(f.get(), reinterpret_cast<const uint8_t*>(
                                              (std::string(1, char(l.size())) + l).c_str()),
                                 2),
              0)
        << p;
  }
  std::string t;
  ASSERT_TRUE(EcritTexteFigure(*f, t));
  // The settings come back as they were given.
  for (const char* p : {"Objet dessinable C1, particularités: vert foncé, trait épais",
                        "Pas de pilotage au clavier de t: 0.05 (modifiable)",
                        "Pilotage en boucle pour: t", "Objet libre actif au clavier: t",
                        "Sélection pour trace: A2, A3", "Position de Vara: Xmin: -8, Xmax: 8, Ymax: 8"})
    EXPECT_NE(t.find(W(p) + "\r\n"), std::string::npos) << p;
  FigureEssai g;
  ASSERT_EQ(ExecuteTexteFigure(*g, t, 2), 0) << t;
  std::string u;
  ASSERT_TRUE(EcritTexteFigure(*g, u));
  EXPECT_EQ(u, t);
  EXPECT_TRUE(boites.Boites().empty());
}

// The undo store writes displays and commands in object order.
TEST(AllerRetour, SansSections) {
  FigureEssai f;
  for (const char* p : {"A point libre", "r réel libre", "Af affichage du scalaire r (2 décimales)",
                        "Cm (touche Q) position mémorisée de A", "B point libre"})
    ASSERT_EQ(ExecuteLigne(*f, W(p), false, 1), 0) << p;
  EcritureParSections = 0;
  std::string t;
  EXPECT_TRUE(EcritTexteFigure(*f, t));
  EcritureParSections = 1;
  const auto a = t.find("\r\nA point libre"), af = t.find("\r\nAf affichage"),
             cm = t.find("\r\nCm (touche Q)"), b = t.find("\r\nB point libre"),
             hauteur = t.find("\r\nHauteur de la zone"), position = t.find("Position de l'affichage Af"),
             parametres = t.find(W("Paramètres pour Cm"));
  ASSERT_NE(hauteur, std::string::npos);
  EXPECT_LT(a, af);
  EXPECT_LT(af, cm);
  EXPECT_LT(cm, b);
  EXPECT_LT(b, hauteur);
  EXPECT_LT(hauteur, position);
  EXPECT_LT(position, parametres);
  EXPECT_EQ(t.find("\r\nAf affichage", af + 1), std::string::npos);
  FigureEssai g;
  ASSERT_EQ(ExecuteTexteFigure(*g, t, 1), 0) << t;
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// Runs 'test' on the figure of each case: the base objects and the case's
// sentences.
template <typename Test>
void PourChaqueCas(Test test) {
  for (const Cas& c : Tous) {
    SCOPED_TRACE(c.phrases.back());
    kvp::EnregistreurBoites boites;
    FigureEssai f;
    for (const char* p : Base) ExecuteLigne(*f, W(p), false, 1);
    for (const char* p : c.phrases) ExecuteLigne(*f, W(p), false, 1);
    test(*f, boites);
  }
}

// The values of the modification dialog rebuild the same object: each
// case's last object, redefined through CREEOBJETKV from its analysis form,
// keeps its definition.
TEST(AllerRetour, FormeAnalyseRedefinitLObjet) {
  PourChaqueCas([](Figure& g, const kvp::EnregistreurBoites& boites) {
    Figure* f = &g;
    const int i = f->NombreObjets;
    const std::string avant = PhraseDefinition(*f, i);
    bool boucle = false;
    const std::string a = ConstruitPhraseObjet(*f, i, FormePhrase::Analyse, boucle);
    uint8_t donnees[256];
    donnees[0] = uint8_t(a.size());
    std::copy(a.begin(), a.end(), donnees + 1);
    const uint8_t cadre[1] = {0};
    const KvReel6 zero = VersOctets(Reel(0));
    CREEOBJETKV(f, f->Objets[i].CodeConstruction, donnees, f->Objets[i].Style,
                f->Objets[i].Attributs, cadre, zero, zero);
    EXPECT_EQ(PhraseDefinition(*f, i), avant) << a;
    EXPECT_TRUE(essai::IndexDesNomsJuste(*f)) << a;
    EXPECT_TRUE(boites.Boites().empty()) << a << " " << boites.Boites().front().texte;
  });
}

// The typeset sentence of every construction kind is one the formula
// library can lay out.
TEST(AllerRetour, PhrasesBaliseesMesurables) {
  PourChaqueCas([](Figure& g, const kvp::EnregistreurBoites&) {
    Figure* f = &g;
    for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i) {
      uint8_t phrase[256];
      PHRASEOBJETSANSATTRIBUTS(phrase, f, uint8_t(i));
      KvReel6 haut, bas, largeur;
      uint8_t ok = 0;
      ENCOMBREMENTEXP(phrase, &haut, &bas, &largeur, &ok);
      EXPECT_EQ(ok, 1) << std::string(reinterpret_cast<char*>(phrase + 1), phrase[0]);
    }
  });
}

}  // namespace
}  // namespace kv
