// The construction code table: for each construction code (1 to 216, also
// the number of the figure-menu command that creates it) the sentence
// template that writes and reads it, the sizes of its runs in the pools and
// the genre of object it produces. Constant data; pure lookups.
#pragma once

#include <cstdint>

namespace kv {

// Construction codes, named after what they build. Codes 108 to 110, 123 to
// 148, 154 to 172 and 179 to 207 are menu commands that build no object.
namespace Code {
inline constexpr uint8_t PointLibre = 1;
inline constexpr uint8_t PointLibreEntier = 2;                // point libre à coordonnées entières
inline constexpr uint8_t PointLibreDansCadre = 3;
inline constexpr uint8_t PointSurSegment = 4;
inline constexpr uint8_t PointSurDemiDroite = 5;
inline constexpr uint8_t PointSurDroite = 6;
inline constexpr uint8_t PointSurCercle = 7;
inline constexpr uint8_t PointSurArc = 8;
inline constexpr uint8_t PointCoordonnees = 9;                // point de coordonnées dans un repère
inline constexpr uint8_t PointAbscisse = 10;                  // point d'abscisse donnée sur une droite graduée
inline constexpr uint8_t PointDistanceOrigine = 11;           // sur une demi-droite, à une distance de l'origine
inline constexpr uint8_t PointAngleSurCercle = 12;            // sur un cercle, par son angle
inline constexpr uint8_t IntersectionDroites = 13;
inline constexpr uint8_t IntersectionDroiteCercle = 14;
inline constexpr uint8_t IntersectionDroiteCercleAutre = 15;  // autre que le point donné
inline constexpr uint8_t IntersectionCercles = 16;
inline constexpr uint8_t IntersectionCerclesAutre = 17;       // autre que le point donné
inline constexpr uint8_t Milieu = 18;
inline constexpr uint8_t CentreGravite = 19;
inline constexpr uint8_t CentreInscrit = 20;
inline constexpr uint8_t CentreCirconscrit = 21;
inline constexpr uint8_t Orthocentre = 22;
inline constexpr uint8_t CentreCercle = 23;
inline constexpr uint8_t Barycentre = 24;
inline constexpr uint8_t CommandeRepetition = 25;
inline constexpr uint8_t CourbeParametree = 26;
inline constexpr uint8_t ImageTranslation = 27;
inline constexpr uint8_t ImageSymetrieAxiale = 28;
inline constexpr uint8_t ImageSymetrieCentrale = 29;
inline constexpr uint8_t ImageHomothetie = 30;
inline constexpr uint8_t ImageHomothetieTransformant = 31;    // centre et un point et son image
inline constexpr uint8_t ProjeteOrthogonal = 32;
inline constexpr uint8_t ImageRotation = 33;
inline constexpr uint8_t ImageRotationAngleGeometrique = 34;  // d'angle donné par trois points
inline constexpr uint8_t ImageTransformation = 35;
inline constexpr uint8_t ImageSimilitude = 36;
inline constexpr uint8_t ImageSimilitudeTransformant = 37;
inline constexpr uint8_t Droite = 38;                         // par deux points
inline constexpr uint8_t Parallele = 39;
inline constexpr uint8_t Perpendiculaire = 40;
inline constexpr uint8_t Mediatrice = 41;
inline constexpr uint8_t Bissectrice = 42;
inline constexpr uint8_t ImageDroite = 43;
inline constexpr uint8_t DroiteCoefficientDirecteur = 44;
inline constexpr uint8_t DroiteEquation = 45;
inline constexpr uint8_t DemiDroite = 46;
inline constexpr uint8_t Segment = 47;
inline constexpr uint8_t CercleRayon = 48;
inline constexpr uint8_t CerclePassantPar = 49;
inline constexpr uint8_t CercleCirconscrit = 50;
inline constexpr uint8_t CercleInscrit = 51;
inline constexpr uint8_t CercleTangent = 52;
inline constexpr uint8_t CercleDiametre = 53;
inline constexpr uint8_t ImageCercle = 54;
inline constexpr uint8_t DemiCercle = 55;
inline constexpr uint8_t ArcSurCercle = 56;
inline constexpr uint8_t ArcDeCentre = 57;
inline constexpr uint8_t Lieu = 58;
inline constexpr uint8_t GrapheFonction = 59;
inline constexpr uint8_t Polygone = 60;
inline constexpr uint8_t PolygoneRegulier = 61;
inline constexpr uint8_t Rectangle = 62;                      // de diagonale donnée
inline constexpr uint8_t RectangleDimensions = 63;            // largeur, hauteur et coin dans un repère
inline constexpr uint8_t Translation = 64;
inline constexpr uint8_t SymetrieAxiale = 65;
inline constexpr uint8_t SymetrieCentrale = 66;
inline constexpr uint8_t Rotation = 67;
inline constexpr uint8_t RotationAngleGeometrique = 68;       // d'angle donné par trois points
inline constexpr uint8_t Homothetie = 69;
inline constexpr uint8_t HomothetieTransformant = 70;
inline constexpr uint8_t Composee = 71;
inline constexpr uint8_t Similitude = 72;
inline constexpr uint8_t SimilitudeTransformant = 73;
inline constexpr uint8_t EntierLibreIntervalle = 74;
inline constexpr uint8_t ReelLibreIntervalle = 75;
inline constexpr uint8_t Longueur = 76;
inline constexpr uint8_t Rayon = 77;
inline constexpr uint8_t Aire = 78;
inline constexpr uint8_t CoefficientDirecteur = 79;
inline constexpr uint8_t DistancePointDroite = 80;
inline constexpr uint8_t ProduitScalaire = 81;
inline constexpr uint8_t AbscisseSurDroite = 82;              // abscisse d'un point sur une droite graduée
inline constexpr uint8_t AngleGeometrique = 83;
inline constexpr uint8_t AngleVecteurs = 84;
inline constexpr uint8_t AbscissePoint = 85;
inline constexpr uint8_t OrdonneePoint = 86;
inline constexpr uint8_t AbscisseVecteur = 87;
inline constexpr uint8_t OrdonneeVecteur = 88;
inline constexpr uint8_t ReelFormule = 89;                    // "x = formule"
inline constexpr uint8_t Fonction = 90;
inline constexpr uint8_t Cadre = 91;
inline constexpr uint8_t Repere = 92;
inline constexpr uint8_t UniteLongueur = 93;
inline constexpr uint8_t VecteurFormule = 94;                 // "u = formule"
inline constexpr uint8_t VecteurCoordonnees = 95;
inline constexpr uint8_t AffichageScalaire = 96;
inline constexpr uint8_t AffichageCoordonnees = 97;
inline constexpr uint8_t AffichageEquation = 98;
inline constexpr uint8_t AffichageEquationReduite = 99;
inline constexpr uint8_t CommandeIteration = 100;
inline constexpr uint8_t CommandeDessinEnBloc = 101;
inline constexpr uint8_t CommandeDessinParEtapes = 102;
inline constexpr uint8_t CommandeTrace = 103;
inline constexpr uint8_t CommandeAffectation = 104;
inline constexpr uint8_t CommandePositionMemorisee = 105;
inline constexpr uint8_t CommandeAffectationAleatoire = 106;
inline constexpr uint8_t CommandeZoom = 107;
inline constexpr uint8_t DroiteGraduee = 111;                 // droite munie d'un repère
inline constexpr uint8_t PointAbscisseEntiere = 112;
inline constexpr uint8_t CommandeTraceALaDemande = 113;
inline constexpr uint8_t CommandePilotageClavier = 114;
inline constexpr uint8_t ReelLibre = 115;
inline constexpr uint8_t EntierLibre = 116;
inline constexpr uint8_t DemiPlan = 117;                      // limité par une droite
inline constexpr uint8_t DemiPlanInequation = 118;
inline constexpr uint8_t CommandeQuitterTrace = 119;
inline constexpr uint8_t CourbePolaire = 120;
inline constexpr uint8_t CourbeCartesienne = 121;             // Y = f(X)
inline constexpr uint8_t GrapheSuite = 122;
inline constexpr uint8_t SuiteExplicite = 149;
inline constexpr uint8_t SuiteRecurrente1 = 150;              // d'ordre 1
inline constexpr uint8_t SuiteRecurrente2 = 151;              // d'ordre 2
inline constexpr uint8_t TranslationTransformant = 152;
inline constexpr uint8_t ImageTranslationTransformant = 153;
inline constexpr uint8_t DroiteNommee = 173;                  // nommée par ses deux points, "(AB)"
inline constexpr uint8_t AffichageLongueur = 174;
inline constexpr uint8_t AffichageAire = 175;
inline constexpr uint8_t AffichageAngle = 176;
inline constexpr uint8_t ProjeteParallele = 177;
inline constexpr uint8_t AffichageTexte = 178;
inline constexpr uint8_t PointDonne = 208;
inline constexpr uint8_t DroiteDonnee = 209;
inline constexpr uint8_t CercleDonne = 210;
inline constexpr uint8_t ReelDonne = 211;
inline constexpr uint8_t VecteurDonne = 212;
inline constexpr uint8_t RepereDonne = 213;
inline constexpr uint8_t UniteDonnee = 214;
inline constexpr uint8_t TransformationDonnee = 215;
inline constexpr uint8_t ArcDonne = 216;
// A menu command without a row of the table that object creation handles:
// the new keyboard-piloting step of a free object.
inline constexpr uint8_t PasPilotage = 163;
}  // namespace Code

// Genres of object. No object has genre 13 or 18.
namespace Genre {
inline constexpr uint8_t Point = 1;
inline constexpr uint8_t Segment = 2;
inline constexpr uint8_t Droite = 3;
inline constexpr uint8_t DemiDroite = 4;
inline constexpr uint8_t Cercle = 5;
inline constexpr uint8_t Arc = 6;
inline constexpr uint8_t Repere = 7;
inline constexpr uint8_t Nombre = 8;         // nombre réel
inline constexpr uint8_t Fonction = 9;
inline constexpr uint8_t UniteLongueur = 10;
inline constexpr uint8_t Rectangle = 11;
inline constexpr uint8_t Polygone = 12;
inline constexpr uint8_t Vecteur = 14;
inline constexpr uint8_t Transformation = 15;
inline constexpr uint8_t Courbe = 16;        // graphe, courbe paramétrée ou polaire, graphe de suite, lieu
inline constexpr uint8_t Affichage = 17;
inline constexpr uint8_t Cadre = 19;         // cadre limitant des dessins
inline constexpr uint8_t Commande = 20;      // commande liée à une touche
inline constexpr uint8_t DemiPlan = 21;
inline constexpr uint8_t Suite = 22;
}  // namespace Genre

// The given objects of a prototype (codes 208 to 216).
inline constexpr bool EstObjetDonne(int code) { return code >= Code::PointDonne && code <= Code::ArcDonne; }

inline constexpr int CodeMax = 216;
inline constexpr int GenreMax = 22;

struct DescriptionConstruction {
  uint8_t Code;
  uint16_t Modele;      // template number (string table), 0 for no row
  uint8_t VarianteUnite;  // template - 1 is the form naming a unit of length
  uint8_t Valeurs;      // value slots
  uint8_t Antecedents;  // antecedent entries
  uint8_t Parametres;   // formula descriptors
  uint8_t Genre;
};

// The row of a code; a code without row (menu commands that create no
// object, or out of range) gives a row of zeros.
const DescriptionConstruction& DescriptionCode(int code);
// The template of a code; with 'avecUnite', the unit variant when it has one.
int ModeleDuCode(int code, bool avecUnite);
int NombreValeursCode(int code);
int NombreAntecedentsCode(int code);
int NombreParametresCode(int code);
int GenreDuCode(int code);
// The code whose sentence a template reads; 0 for a template of no code.
int CodeDuModele(int modele);
// String-table number naming a genre, 0 for a genre without name.
int NomGenre(int genre);

// The whole table, in code order (for callers that walk it).
const DescriptionConstruction* TableConstructions(int* nombre);

// The value slots holding the free parameters of a free object of a code:
// slots Premier to Premier + Nombre - 1 (slot 1 is the first of the object's
// run). Nombre is 0 for a code that makes no free object.
struct ParametresLibres {
  uint8_t Premier;
  uint8_t Nombre;
};
ParametresLibres ParametresLibresDuCode(int code);

}  // namespace kv
