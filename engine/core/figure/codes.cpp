/*
 * Describes each construction code of a figure: its sentence template, how many value slots,
 * antecedents and parameters it takes, its genre, and where its free parameters lie. Two
 * hand-written tables hold the facts, and two arrays indexed by code are derived from them at
 * compile time, so going from code to description is a single array read. The opposite way, from
 * template to code, is a search whose answers are cached on first use. Unknown codes and templates
 * answer zeros rather than an error, and callers must test for that.
 */
#include "core/figure/codes.h"

#include <array>
#include <iterator>

namespace kv {
namespace {

// code, template, unit variant, value slots, antecedent entries, parameters,
// genre.
constexpr DescriptionConstruction Table[] = {
    {Code::PointLibre, 2013, 0, 3, 0, 1, Genre::Point},
    {Code::PointLibreEntier, 2011, 0, 5, 1, 1, Genre::Point},
    {Code::PointLibreDansCadre, 2010, 0, 5, 1, 1, Genre::Point},
    {Code::PointSurSegment, 2007, 0, 4, 2, 1, Genre::Point},
    {Code::PointSurDemiDroite, 2012, 0, 4, 2, 1, Genre::Point},
    {Code::PointSurDroite, 2008, 0, 4, 2, 1, Genre::Point},
    {Code::PointSurCercle, 2009, 0, 4, 1, 1, Genre::Point},
    {Code::PointSurArc, 2006, 0, 4, 1, 1, Genre::Point},
    {Code::PointCoordonnees, 2019, 1, 4, 1, 2, Genre::Point},
    {Code::PointAbscisse, 2017, 1, 3, 2, 1, Genre::Point},
    {Code::PointDistanceOrigine, 2023, 0, 3, 2, 1, Genre::Point},
    {Code::PointAngleSurCercle, 2015, 1, 3, 1, 1, Genre::Point},
    {Code::IntersectionDroites, 2024, 0, 2, 4, 0, Genre::Point},
    {Code::IntersectionDroiteCercle, 2027, 0, 2, 3, 0, Genre::Point},
    {Code::IntersectionDroiteCercleAutre, 2025, 0, 2, 4, 0, Genre::Point},
    {Code::IntersectionCercles, 2028, 0, 2, 2, 0, Genre::Point},
    {Code::IntersectionCerclesAutre, 2026, 0, 2, 3, 0, Genre::Point},
    {Code::Milieu, 2020, 0, 2, 2, 0, Genre::Point},
    {Code::CentreGravite, 2029, 0, 2, 3, 0, Genre::Point},
    {Code::CentreInscrit, 2031, 0, 2, 3, 0, Genre::Point},
    {Code::CentreCirconscrit, 2030, 0, 2, 3, 0, Genre::Point},
    {Code::Orthocentre, 2032, 0, 2, 3, 0, Genre::Point},
    {Code::CentreCercle, 2033, 0, 2, 1, 0, Genre::Point},
    {Code::Barycentre, 2022, 1, 0, 0, 0, Genre::Point},
    {Code::CommandeRepetition, 2122, 1, 3, 0, 2, Genre::Commande},
    {Code::CourbeParametree, 2074, 1, 6, 1, 5, Genre::Courbe},
    {Code::ImageTranslation, 2036, 1, 4, 1, 1, Genre::Point},
    {Code::ImageSymetrieAxiale, 2038, 0, 2, 3, 0, Genre::Point},
    {Code::ImageSymetrieCentrale, 2037, 0, 2, 2, 0, Genre::Point},
    {Code::ImageHomothetie, 2041, 1, 3, 2, 1, Genre::Point},
    {Code::ImageHomothetieTransformant, 2042, 0, 2, 4, 0, Genre::Point},
    {Code::ProjeteOrthogonal, 2039, 0, 2, 3, 0, Genre::Point},
    {Code::ImageRotation, 2044, 1, 3, 2, 1, Genre::Point},
    {Code::ImageRotationAngleGeometrique, 2045, 0, 2, 5, 0, Genre::Point},
    {Code::ImageTransformation, 2053, 0, 2, 2, 0, Genre::Point},
    {Code::ImageSimilitude, 2047, 1, 4, 2, 2, Genre::Point},
    {Code::ImageSimilitudeTransformant, 2048, 0, 2, 4, 0, Genre::Point},
    {Code::Droite, 2057, 0, 4, 2, 0, Genre::Droite},
    {Code::Parallele, 2058, 0, 4, 3, 0, Genre::Droite},
    {Code::Perpendiculaire, 2059, 0, 4, 3, 0, Genre::Droite},
    {Code::Mediatrice, 2064, 0, 4, 2, 0, Genre::Droite},
    {Code::Bissectrice, 2054, 0, 4, 3, 0, Genre::Droite},
    {Code::ImageDroite, 2052, 0, 4, 3, 0, Genre::Droite},
    {Code::DroiteCoefficientDirecteur, 2061, 1, 5, 2, 1, Genre::Droite},
    {Code::DroiteEquation, 2063, 1, 7, 1, 4, Genre::Droite},
    {Code::DemiDroite, 2055, 0, 4, 2, 0, Genre::DemiDroite},
    {Code::Segment, 2056, 0, 0, 2, 0, Genre::Segment},
    {Code::CercleRayon, 2079, 0, 4, 1, 1, Genre::Cercle},
    {Code::CerclePassantPar, 2078, 0, 3, 2, 0, Genre::Cercle},
    {Code::CercleCirconscrit, 2080, 0, 3, 3, 0, Genre::Cercle},
    {Code::CercleInscrit, 2081, 0, 3, 3, 0, Genre::Cercle},
    {Code::CercleTangent, 2082, 0, 3, 3, 0, Genre::Cercle},
    {Code::CercleDiametre, 2083, 0, 3, 2, 0, Genre::Cercle},
    {Code::ImageCercle, 2034, 0, 3, 2, 0, Genre::Cercle},
    {Code::DemiCercle, 2075, 0, 9, 2, 0, Genre::Arc},
    {Code::ArcSurCercle, 2077, 0, 9, 3, 0, Genre::Arc},
    {Code::ArcDeCentre, 2076, 0, 9, 3, 0, Genre::Arc},
    {Code::Lieu, 2072, 1, 2, 2, 1, Genre::Courbe},
    {Code::GrapheFonction, 2093, 1, 4, 2, 3, Genre::Courbe},
    {Code::Polygone, 2067, 0, 0, 0, 0, Genre::Polygone},
    {Code::PolygoneRegulier, 2066, 1, 1, 2, 1, Genre::Polygone},
    {Code::Rectangle, 2068, 0, 4, 2, 0, Genre::Rectangle},
    {Code::RectangleDimensions, 2070, 1, 8, 1, 4, Genre::Rectangle},
    {Code::Translation, 2096, 1, 6, 0, 1, Genre::Transformation},
    {Code::SymetrieAxiale, 2099, 0, 6, 2, 0, Genre::Transformation},
    {Code::SymetrieCentrale, 2098, 0, 6, 1, 0, Genre::Transformation},
    {Code::Rotation, 2104, 1, 7, 1, 1, Genre::Transformation},
    {Code::RotationAngleGeometrique, 2105, 0, 6, 4, 0, Genre::Transformation},
    {Code::Homothetie, 2101, 1, 6, 1, 1, Genre::Transformation},
    {Code::HomothetieTransformant, 2102, 0, 6, 3, 0, Genre::Transformation},
    {Code::Composee, 2097, 0, 6, 2, 0, Genre::Transformation},
    {Code::Similitude, 2107, 1, 8, 1, 2, Genre::Transformation},
    {Code::SimilitudeTransformant, 2108, 0, 6, 3, 0, Genre::Transformation},
    {Code::EntierLibreIntervalle, 2147, 1, 5, 0, 3, Genre::Nombre},
    {Code::ReelLibreIntervalle, 2149, 1, 5, 0, 3, Genre::Nombre},
    {Code::Longueur, 2128, 0, 1, 2, 0, Genre::Nombre},
    {Code::Rayon, 2129, 0, 1, 1, 0, Genre::Nombre},
    {Code::Aire, 2135, 0, 1, 3, 0, Genre::Nombre},
    {Code::CoefficientDirecteur, 2127, 0, 1, 3, 0, Genre::Nombre},
    {Code::DistancePointDroite, 2130, 0, 1, 3, 0, Genre::Nombre},
    {Code::ProduitScalaire, 2134, 0, 5, 0, 2, Genre::Nombre},
    {Code::AbscisseSurDroite, 2136, 0, 1, 3, 0, Genre::Nombre},
    {Code::AngleGeometrique, 2133, 0, 1, 3, 0, Genre::Nombre},
    {Code::AngleVecteurs, 2132, 1, 5, 0, 2, Genre::Nombre},
    {Code::AbscissePoint, 2138, 0, 1, 2, 0, Genre::Nombre},
    {Code::OrdonneePoint, 2140, 0, 1, 2, 0, Genre::Nombre},
    {Code::AbscisseVecteur, 2138, 1, 3, 1, 1, Genre::Nombre},
    {Code::OrdonneeVecteur, 2140, 1, 3, 1, 1, Genre::Nombre},
    {Code::ReelFormule, 2171, 1, 1, 0, 1, Genre::Nombre},
    {Code::Fonction, 2145, 1, 1, 0, 1, Genre::Fonction},
    {Code::Cadre, 2124, 0, 4, 2, 0, Genre::Cadre},
    {Code::Repere, 2126, 1, 12, 1, 4, Genre::Repere},
    {Code::UniteLongueur, 2157, 1, 3, 0, 1, Genre::UniteLongueur},
    {Code::VecteurFormule, 2171, 1, 2, 0, 1, Genre::Vecteur},
    {Code::VecteurCoordonnees, 2159, 1, 4, 1, 2, Genre::Vecteur},
    {Code::AffichageScalaire, 2160, 0, 3, 1, 1, Genre::Affichage},
    {Code::AffichageCoordonnees, 2161, 0, 5, 2, 1, Genre::Affichage},
    {Code::AffichageEquation, 2162, 0, 6, 3, 1, Genre::Affichage},
    {Code::AffichageEquationReduite, 2164, 0, 6, 3, 1, Genre::Affichage},
    {Code::CommandeIteration, 2110, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandeDessinEnBloc, 2111, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandeDessinParEtapes, 2112, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandeTrace, 2115, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandeAffectation, 2116, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandePositionMemorisee, 2114, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandeAffectationAleatoire, 2113, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandeZoom, 2118, 0, 1, 1, 1, Genre::Commande},
    {Code::DroiteGraduee, 2091, 1, 7, 1, 2, Genre::Droite},
    {Code::PointAbscisseEntiere, 2049, 0, 4, 2, 1, Genre::Point},
    {Code::CommandeTraceALaDemande, 2119, 0, 0, 0, 0, Genre::Commande},
    {Code::CommandePilotageClavier, 2120, 0, 0, 1, 0, Genre::Commande},
    {Code::ReelLibre, 2166, 0, 2, 0, 1, Genre::Nombre},
    {Code::EntierLibre, 2165, 0, 2, 0, 1, Genre::Nombre},
    {Code::DemiPlan, 2141, 0, 4, 3, 0, Genre::DemiPlan},
    {Code::DemiPlanInequation, 2143, 1, 7, 1, 4, Genre::DemiPlan},
    {Code::CommandeQuitterTrace, 2123, 0, 0, 0, 0, Genre::Commande},
    {Code::CourbePolaire, 2085, 1, 5, 1, 4, Genre::Courbe},
    {Code::CourbeCartesienne, 2089, 1, 5, 1, 4, Genre::Courbe},
    {Code::GrapheSuite, 2087, 1, 4, 2, 2, Genre::Courbe},
    {Code::SuiteExplicite, 2155, 1, 2, 0, 2, Genre::Suite},
    {Code::SuiteRecurrente1, 2153, 1, 6, 0, 3, Genre::Suite},
    {Code::SuiteRecurrente2, 2151, 1, 8, 0, 4, Genre::Suite},
    {Code::TranslationTransformant, 2109, 0, 6, 2, 0, Genre::Transformation},
    {Code::ImageTranslationTransformant, 2050, 0, 2, 3, 0, Genre::Point},
    {Code::DroiteNommee, 2094, 0, 4, 2, 0, Genre::Droite},
    {Code::AffichageLongueur, 2167, 0, 4, 2, 1, Genre::Affichage},
    {Code::AffichageAire, 2168, 0, 4, 3, 1, Genre::Affichage},
    {Code::AffichageAngle, 2169, 0, 4, 3, 1, Genre::Affichage},
    {Code::ProjeteParallele, 2051, 0, 2, 5, 0, Genre::Point},
    {Code::AffichageTexte, 2003, 0, 2, 0, 0, Genre::Affichage},
    {Code::PointDonne, 2249, 0, 2, 0, 0, Genre::Point},
    {Code::DroiteDonnee, 2250, 0, 4, 0, 0, Genre::Droite},
    {Code::CercleDonne, 2251, 0, 3, 0, 0, Genre::Cercle},
    {Code::ReelDonne, 2252, 0, 1, 0, 0, Genre::Nombre},
    {Code::VecteurDonne, 2253, 0, 2, 0, 0, Genre::Vecteur},
    {Code::RepereDonne, 2254, 0, 10, 0, 0, Genre::Repere},
    {Code::UniteDonnee, 2255, 0, 1, 0, 0, Genre::UniteLongueur},
    {Code::TransformationDonnee, 2256, 0, 6, 0, 0, Genre::Transformation},
    {Code::ArcDonne, 2257, 0, 9, 0, 0, Genre::Arc},
};

// Returned by reference for a code without a row, so that callers can read the members without a
// null test. With Modele and VarianteUnite both 0, ModeleDuCode also answers 0 for such a code.
constexpr DescriptionConstruction Aucune{0, 0, 0, 0, 0, 0, 0};

// Free constructions: code, first slot and number of their free parameters.
struct LigneLibre {
  // Premier counts slots from 1, like the k of LitValeur, so 0 can mean that there is none.
  uint8_t Code, Premier, Nombre;
};
// PointLibreEntier, with {3, 2}, has its free parameters in slots 3 and 4 of the five that Table
// gives it. Premier + Nombre - 1 must not pass the Valeurs of the same code in Table, or the free
// parameters would run into the slots of the next object. A code left out of this list is treated
// as not free.
constexpr LigneLibre TableLibres[] = {
    {Code::PointLibre, 1, 2},
    {Code::PointLibreEntier, 3, 2},
    {Code::PointLibreDansCadre, 3, 2},
    {Code::PointSurSegment, 3, 1},
    {Code::PointSurDemiDroite, 3, 1},
    {Code::PointSurDroite, 3, 1},
    {Code::PointSurCercle, 3, 1},
    {Code::PointSurArc, 3, 1},
    {Code::PointAbscisseEntiere, 3, 1},
    {Code::EntierLibreIntervalle, 4, 1},
    {Code::ReelLibreIntervalle, 4, 1},
    {Code::ReelLibre, 1, 1},
    {Code::EntierLibre, 1, 1},
};

// Second wording of ImageHomothetieTransformant ("... telle que #2 donne #3").
constexpr int ModeleHomothetieBis = 2248;

// Row index of each code, -1 for none; built once from Table.
struct Index {
  // Signed, because row 0 is a real row (PointLibre) and the empty mark has to be a value that no
  // row can have.
  int16_t ligne[CodeMax + 1];
  // Every entry is set to -1 before the rows are filled in, since the zero initialisation alone
  // would send each unused code to row 0. If a code appeared twice in Table the later row would
  // win here. A code above CodeMax would index outside the array, which a constant expression does
  // not allow, so the build would fail.
  constexpr Index() : ligne{} {
    for (auto& l : ligne) l = -1;
    for (int i = 0; i < int(std::size(Table)); ++i) ligne[Table[i].Code] = int16_t(i);
  }
};
// Being constexpr, it is ready before any dynamic initialisation and can be used from the
// constructors of static objects.
constexpr Index IndexCodes;

// The same idea for the free parameters, but without a -1 pass: the zero initialisation already
// gives {0, 0}, which means no free parameter. CodeMax + 1 entries let the code itself serve as
// index.
struct IndexLibres {
  ParametresLibres parametres[CodeMax + 1];
  constexpr IndexLibres() : parametres{} {
    for (const auto& l : TableLibres) parametres[l.Code] = {l.Premier, l.Nombre};
  }
};
constexpr IndexLibres ParametresParCode;

}  // namespace

// The range is tested first because the code indexes the array directly. The reference is to
// static data in both cases, so it may be kept.
const DescriptionConstruction& DescriptionCode(int code) {
  if (code < 1 || code > CodeMax || IndexCodes.ligne[code] < 0) return Aucune;
  return Table[IndexCodes.ligne[code]];
}

// The wording with a unit sits just before the plain one: PointCoordonnees gives 2019, or 2018
// when avecUnite is true. A code without that variant ignores the flag, so Milieu gives 2020
// either way.
int ModeleDuCode(int code, bool avecUnite) {
  const auto& d = DescriptionCode(code);
  return (avecUnite && d.VarianteUnite) ? d.Modele - 1 : d.Modele;
}

// These four answer 0 for an unknown code, but a 0 does not prove that the code is unknown:
// Polygone has 0 values, 0 antecedents and 0 parameters in its row.
int NombreValeursCode(int code) { return DescriptionCode(code).Valeurs; }
int NombreAntecedentsCode(int code) { return DescriptionCode(code).Antecedents; }
int NombreParametresCode(int code) { return DescriptionCode(code).Parametres; }
int GenreDuCode(int code) { return DescriptionCode(code).Genre; }

namespace {

// Inverse of ModeleDuCode, by a walk through Table. The rows must keep their order, since the
// first match wins: 2138 answers AbscissePoint and not AbscisseVecteur, and 2171 answers
// ReelFormule and not VecteurFormule.
int CodeDuModeleParcours(int modele) {
  if (modele == 0) return 0;
  // Exact templates first, in code order: 2138, 2140 and 2171 serve two
  // codes and answer the first.
  for (const auto& d : Table)
    if (d.Modele == modele) return d.Code;
  // The unit wordings come in a second pass so that one of them can never hide an exact template.
  // 2137 matches no row exactly and is found here as 2138 - 1, on the AbscisseVecteur row, because
  // AbscissePoint has no unit variant. 2170 goes to ReelFormule, the first of its two rows.
  for (const auto& d : Table)
    if (d.VarianteUnite && d.Modele - 1 == modele) return d.Code;
  // This template is in no row, so it needs its own test. The way back is not symmetrical:
  // ModeleDuCode answers 2042 for this code, not 2248.
  if (modele == ModeleHomothetieBis) return Code::ImageHomothetieTransformant;
  return 0;
}

}  // namespace

// The cached range runs from 2000 to 2257 and covers the templates of Table, whose lowest is 2003
// and highest 2257. A template added beyond it would still be found, by the slow search at the
// end, so widening Nombre is a matter of speed only.
int CodeDuModele(int modele) {
  // Every object sentence asks: the answers for the templates are read once.
  constexpr int Premier = 2000, Nombre = 258;
  // Filled on the first call, and C++ guarantees that this happens once even if several threads
  // arrive together. Codes are stored as bytes, so a code above 255 would be cut; templates that
  // no construction uses hold 0.
  static const auto codes = [] {
    std::array<uint8_t, Nombre> t{};
    for (int k = 0; k < Nombre; ++k) t[std::size_t(k)] = uint8_t(CodeDuModeleParcours(Premier + k));
    return t;
  }();
  // The bounds are tested before the subtraction is used as an index: 2000 reads entry 0 and 2257
  // reads entry 257, the last one.
  if (modele >= Premier && modele < Premier + Nombre) return codes[std::size_t(modele - Premier)];
  return CodeDuModeleParcours(modele);
}

// A plain lookup by genre: genre 1 gives 6005 and genre 3 gives 6021. The numbers do not follow
// the genres in order, so they cannot be computed, and a new genre needs its entry at its own
// position. A 0 marks a genre without a name, the same answer as for a genre outside the range.
int NomGenre(int genre) {
  static constexpr int16_t Noms[GenreMax + 1] = {
      0,    6005, 0,    6021, 0,    6006, 6007, 6008, 6009, 6010, 6011, 6012,
      6013, 0,    6014, 6015, 6016, 6017, 0,    6018, 6019, 6020, 6023};
  return (genre >= 0 && genre <= GenreMax) ? Noms[genre] : 0;
}

// Answers {0, 0} both for a code outside the range and for one with no row in TableLibres, so a
// caller can loop over Nombre without a separate test. Code 0 is accepted here and reads an entry
// that stays {0, 0}.
ParametresLibres ParametresLibresDuCode(int code) {
  if (code < 0 || code > CodeMax) return {0, 0};
  return ParametresParCode.parametres[code];
}

// Gives the whole table for callers that walk through the constructions. The count is optional,
// and a null nombre is accepted. The rows are static and constant, so the caller must not free
// them.
const DescriptionConstruction* TableConstructions(int* nombre) {
  if (nombre) *nombre = int(std::size(Table));
  return Table;
}

}  // namespace kv
