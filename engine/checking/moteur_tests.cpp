// The test engine (see moteur_tests.h): argument reading, dispatch to the
// predicates, TESTVAL and TESTVALPLUS.
#include "checking/moteur_tests.h"

#include <string>

#include "checking/tests_cercles.h"
#include "checking/tests_droites.h"
#include "checking/tests_points.h"
#include "checking/tests_triangles.h"
#include "common/chaines.h"
#include "common/reel_texte.h"
#include "common/utilitaires.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/noms.h"
#include "language/construction.h"

namespace kv::verif {

namespace {

// Fill value of an unread slot. AnalyseArgumentsTest also tests for it to learn that an item was a
// literal number rather than a named object.
constexpr uint8_t AucunObjet = 255;
constexpr int NiveauTests = 1;
constexpr uint16_t RaisonNonValide = 421;  // the object exists but is not valid
constexpr int MaxPointsGraphe = 500;

// ---- The table of codes ---------------------------------------------------------

// The kind of an item of the arguments; lines, half-lines and segments take
// two slots.
enum class Sorte : uint8_t {
  // The kinds on which EnPaire is false, this one included, take a single slot in
  // NumerosArguments.
  Point,
  Droite,
  DemiDroite,
  Segment,
  Cercle,
  Arc,
  Transformation,
  Fonction,
  Repere,
  // A name goes into the object slots, a literal into NombresArguments; the array that is not used
  // keeps its 255.
  NombreOuLitteral,
};

// Decides both how far the slot numbering advances in AnalyseArgumentsTest and whether LitItem
// writes a second slot, so the two stay in step. Ten items in pairs fill exactly the twenty slots.
bool EnPaire(Sorte s) { return s == Sorte::Droite || s == Sorte::DemiDroite || s == Sorte::Segment; }

// The count rule checked before any name is read; no message: refused
// silently.
struct RegleCompte {
  // The counts here are of items as typed, not of slots: a line counts for one.
  uint8_t exact = 0;  // 0: any count
  uint8_t minimum = 0;
  enum Parite : uint8_t { Quelconque, Paire, Impaire } parite = Quelconque;
  // Shown in the box when the count does not suit.
  const char* message = nullptr;
};

const char* const PairDePoints = "Il faut un nombre pair de points.";
const RegleCompte Pair{0, 0, RegleCompte::Paire, PairDePoints};
// At least one pair of points and the transformation: 3 or 5 items pass, 4 fails on parity, and 1
// is odd but fails the minimum.
const RegleCompte PairPlusTransformation{0, 3, RegleCompte::Impaire, PairDePoints};
const RegleCompte TroisPoints{3, 0, RegleCompte::Quelconque, "Il faut exactement trois points."};
const RegleCompte QuatrePoints{4, 0, RegleCompte::Quelconque, "Il faut exactement quatre points."};
const RegleCompte SixPoints{6, 0, RegleCompte::Quelconque, "Il faut exactement six points."};
const RegleCompte DeuxCercles{2, 0, RegleCompte::Quelconque, "Il faut exactement deux cercles."};
const RegleCompte CerclesPuisPoint{0, 2, RegleCompte::Quelconque, nullptr};
const RegleCompte DeuxNombres{2, 0, RegleCompte::Quelconque, "Il faut exactement deux nombres."};
const RegleCompte TroisNombres{3, 0, RegleCompte::Quelconque, "Il faut exactement trois nombres."};
// The literal is cut after the accented letter because a hexadecimal escape takes in every
// hexadecimal digit that follows, and the next letter, e, is one.
const RegleCompte CinqDonnees{5, 0, RegleCompte::Quelconque, "Il faut au moins cinq donn\xE9" "es. "};

using Predicat = ReponseTest (*)(Figure&, const ArgumentsAnalyses&);

// A code's predicate and argument layout: the first 'nombreDebut' items are
// of kind 'debut', the last of kind 'dernier', the others of kind 'milieu'.
struct DescriptionTest {
  // Null marks a code that names no test; AnalyseArgumentsTest and EvalueTest both rely on it.
  Predicat predicat = nullptr;
  Sorte debut = Sorte::Point;
  uint8_t nombreDebut = 0;
  Sorte milieu = Sorte::Point;
  Sorte dernier = Sorte::Point;
  RegleCompte compte{};

  // The leading kind wins over the last one. For code 10 with n = 5, items 1 to 4 are points and
  // item 5 the transformation; for code 1 with a single item, that item is read as the line.
  Sorte SorteItem(int k, int n) const {
    if (k <= nombreDebut) return debut;
    return k == n ? dernier : milieu;
  }
};

// Adaptors from the predicates' own forms.
template <ReponseTest (*P)(const Figure&, const Emplacements&, int, bool), bool Negation>
ReponseTest AvecNegation(Figure& f, const ArgumentsAnalyses& a) {
  // Negation is fixed when the template is instantiated, so a property and its opposite, such as
  // codes 1 and 11, share one predicate. The count handed over is in slots, since
  // AnalyseArgumentsTest has replaced the item count by then.
  return P(f, a.NumerosArguments, a.NombreArguments, Negation);
}
template <ReponseTest (*P)(const Figure&, const Emplacements&, int)>
ReponseTest SurEmplacements(Figure& f, const ArgumentsAnalyses& a) {
  return P(f, a.NumerosArguments, a.NombreArguments);
}
template <ReponseTest (*P)(const Figure&, const ArgumentsAnalyses&)>
ReponseTest SurNombres(Figure& f, const ArgumentsAnalyses& a) {
  // The number predicates receive the whole record because each value may sit in a slot or among
  // the literals.
  return P(f, a);
}
// Codes 42 and 44: the triangle predicate with its vertex at C, at A, at B:
// on (P1, P2, P3), (P3, P2, P1) and (P3, P1, P2).
template <ReponseTest (*P)(const Figure&, const Emplacements&, int)>
ReponseTest UnSommet(Figure& f, const ArgumentsAnalyses& a) {
  // The vertex is the third slot of each order: P3, then P1, then P2.
  constexpr int ordres[3][3] = {{1, 2, 3}, {3, 2, 1}, {3, 1, 2}};
  const Emplacements& s = a.NumerosArguments;
  ReponseTest r;
  for (const auto& o : ordres) {
    Emplacements t = s;
    for (int k = 0; k < 3; ++k) t[std::size_t(k + 1)] = s[std::size_t(o[k])];
    r = P(f, t, 3);
    // The first order that holds settles the answer. When none does, the answer and its doubt are
    // those of the third order.
    if (r.Reponse) break;
  }
  return r;
}
// Code 63: code 62 with its items exchanged.
ReponseTest NombresDecroissants(Figure& f, const ArgumentsAnalyses& a) {
  // Slots and literals are exchanged together, because either item may be a name or a literal.
  // With the literal 5 then object 7, slots (255, 7) and numbers (5, 255) become (7, 255) and
  // (255, 5), so each value keeps its source.
  ArgumentsAnalyses b = a;
  std::swap(b.NumerosArguments[1], b.NumerosArguments[2]);
  std::swap(b.NombresArguments[1], b.NombresArguments[2]);
  return TestNombresOrdonnes(f, b);
}

using DescriptionsTests = std::array<DescriptionTest, 256>;

// Fills one entry per possible byte value, so a code can index the table without a range check.
// Codes not set below keep a null predicate.
DescriptionsTests ConstruitDescriptions() {
  DescriptionsTests t{};
  // Layout where every item has the same kind; without a rule, any count is accepted.
  const auto tous = [&t](int code, Predicat p, Sorte s, RegleCompte c = {}) {
    t[std::size_t(code)] = {p, s, 0, s, s, c};
  };
  // Layout where the last item differs from those before it, as in points followed by the line
  // they are tested against.
  const auto puis = [&t](int code, Predicat p, Sorte s, Sorte dernier, RegleCompte c = {}) {
    t[std::size_t(code)] = {p, s, 0, s, dernier, c};
  };
  puis(1, AvecNegation<TestPointsSurDroite, false>, Sorte::Point, Sorte::Droite);
  puis(2, AvecNegation<TestPointsSurSegment, false>, Sorte::Point, Sorte::Segment);
  puis(3, AvecNegation<TestPointsSurDemiDroite, false>, Sorte::Point, Sorte::DemiDroite);
  puis(4, AvecNegation<TestPointsSurCercle, false>, Sorte::Point, Sorte::Cercle);
  puis(5, AvecNegation<TestPointsSurArc, false>, Sorte::Point, Sorte::Arc);
  tous(6, AvecNegation<TestAlignes, false>, Sorte::Point);
  tous(7, AvecNegation<TestConfondus, false>, Sorte::Point);
  tous(8, SurEmplacements<TestConfondusParPaires>, Sorte::Point, Pair);
  tous(9, AvecNegation<TestMilieu, false>, Sorte::Point, TroisPoints);
  puis(10, SurEmplacements<TestImages>, Sorte::Point, Sorte::Transformation, PairPlusTransformation);
  // Codes 11 to 15 negate 1 to 5 and keep their layouts; 16, 17 and 18 negate 6, 7 and 9.
  puis(11, AvecNegation<TestPointsSurDroite, true>, Sorte::Point, Sorte::Droite);
  puis(12, AvecNegation<TestPointsSurSegment, true>, Sorte::Point, Sorte::Segment);
  puis(13, AvecNegation<TestPointsSurDemiDroite, true>, Sorte::Point, Sorte::DemiDroite);
  puis(14, AvecNegation<TestPointsSurCercle, true>, Sorte::Point, Sorte::Cercle);
  puis(15, AvecNegation<TestPointsSurArc, true>, Sorte::Point, Sorte::Arc);
  tous(16, AvecNegation<TestAlignes, true>, Sorte::Point);
  tous(17, AvecNegation<TestConfondus, true>, Sorte::Point);
  tous(18, AvecNegation<TestMilieu, true>, Sorte::Point, TroisPoints);
  tous(21, AvecNegation<TestParalleles, false>, Sorte::Droite);
  tous(22, AvecNegation<TestPerpendiculaires, false>, Sorte::Droite);
  tous(23, SurEmplacements<TestDroitesConfondues>, Sorte::Droite);
  tous(24, SurEmplacements<TestDemiDroitesConfondues>, Sorte::DemiDroite);
  tous(25, SurEmplacements<TestSegmentsConfondus>, Sorte::Segment);
  // Codes 27 and 28 are the negations of 21 and 22.
  tous(27, AvecNegation<TestParalleles, true>, Sorte::Droite);
  tous(28, AvecNegation<TestPerpendiculaires, true>, Sorte::Droite);
  tous(31, SurEmplacements<TestCerclesConfondus>, Sorte::Cercle);
  puis(32, SurEmplacements<TestCentreCommun>, Sorte::Cercle, Sorte::Point, CerclesPuisPoint);
  tous(33, SurEmplacements<TestTangentsInterieurement>, Sorte::Cercle, DeuxCercles);
  tous(34, SurEmplacements<TestTangentsExterieurement>, Sorte::Cercle, DeuxCercles);
  tous(35, SurEmplacements<TestArcsConfondus>, Sorte::Arc);
  tous(36, SurEmplacements<TestCerclesSecants>, Sorte::Cercle, DeuxCercles);
  tous(41, SurEmplacements<TestIsocele>, Sorte::Point, TroisPoints);
  // Code 41 runs the predicate once on the points in the order given; this one lets any of the
  // three be the vertex. Codes 43 and 44 differ in the same way.
  tous(42, UnSommet<TestIsocele>, Sorte::Point, TroisPoints);
  tous(43, SurEmplacements<TestAngleDroit>, Sorte::Point, TroisPoints);
  tous(44, UnSommet<TestAngleDroit>, Sorte::Point, TroisPoints);
  tous(45, SurEmplacements<TestEquilateral>, Sorte::Point, TroisPoints);
  tous(46, SurEmplacements<TestParallelogramme>, Sorte::Point, QuatrePoints);
  tous(47, SurEmplacements<TestLosange>, Sorte::Point, QuatrePoints);
  tous(48, SurEmplacements<TestRectangle>, Sorte::Point, QuatrePoints);
  tous(49, SurEmplacements<TestCarre>, Sorte::Point, QuatrePoints);
  tous(50, SurEmplacements<TestTrianglesConfondus>, Sorte::Point, SixPoints);
  tous(51, SurEmplacements<TestTrianglesIsometriques>, Sorte::Point, SixPoints);
  tous(56, SurEmplacements<TestTransformationsEgales>, Sorte::Transformation);
  tous(61, SurNombres<TestNombresEgaux>, Sorte::NombreOuLitteral, DeuxNombres);
  tous(62, SurNombres<TestNombresOrdonnes>, Sorte::NombreOuLitteral, DeuxNombres);
  tous(63, NombresDecroissants, Sorte::NombreOuLitteral, DeuxNombres);
  tous(64, SurNombres<TestTroisNombresOrdonnes>, Sorte::NombreOuLitteral, TroisNombres);
  // Written out in full because it is the one layout with leading items: two functions, then three
  // values that may be names or literals.
  t[65] = {TestFonctionsEgales, Sorte::Fonction, 2, Sorte::NombreOuLitteral, Sorte::NombreOuLitteral,
           CinqDonnees};
  tous(71, SurEmplacements<TestReperesEgaux>, Sorte::Repere);
  return t;
}

const DescriptionTest& Description(uint8_t code) {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const DescriptionsTests descriptions = ConstruitDescriptions();
  return descriptions[code];
}

// ---- Reading the arguments -------------------------------------------------------

// [+-]digits[.digits][(e|E)[+-]digits], the whole text.
bool EstLitteral(std::string_view s) {
  std::size_t p = 0;
  // Moves p past a run of digits and tells whether there was at least one.
  const auto chiffres = [&] {
    const std::size_t debut = p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
    return p > debut;
  };
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
  if (!chiffres()) return false;
  if (p < s.size() && s[p] == '.') {
    ++p;
    if (!chiffres()) return false;
  }
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    if (!chiffres()) return false;
  }
  // Anything left over, as in "2A", makes the text a name instead of a number.
  return p == s.size();
}

// Removes one occurrence at most: "(AB)" passed through the four brackets gives "AB", but "((AB))"
// still keeps one pair.
void OteLePremier(std::string& s, char c) {
  const std::size_t p = s.find(c);
  if (p != std::string::npos) s.erase(p, 1);
}

void Refuse(uint8_t& possible, const std::string& texte, std::string_view titre = "Test impossible") {
  BoiteMessage(texte, titre);
  possible = 0;
}

// Used by LitItem only for the kinds without a reader of their own; points, lines, half-lines and
// segments never reach it.
uint8_t GenreDeSorte(Sorte s) {
  switch (s) {
    case Sorte::Cercle: return Genre::Cercle;
    case Sorte::Arc: return Genre::Arc;
    case Sorte::Transformation: return Genre::Transformation;
    case Sorte::Fonction: return Genre::Fonction;
    case Sorte::Repere: return Genre::Repere;
    default: return Genre::Nombre;
  }
}

// Each phrase ends with a space because the item's text is appended directly. Segments have no
// entry, as LitItem words their refusals itself.
const char* NomDeSorte(Sorte s) {
  switch (s) {
    case Sorte::Point: return "de point ";
    case Sorte::Droite: return "de droite ";
    case Sorte::DemiDroite: return "de demi-droite ";
    case Sorte::Cercle: return "de cercle ";
    case Sorte::Arc: return "d'arc ";
    case Sorte::Transformation: return "de transformation ";
    case Sorte::Fonction: return "de fonction ";
    case Sorte::Repere: return "de rep\xE8re ";
    default: return "de nombre ";
  }
}

// Reads one item into slot 'place' (and the next for a pair) or into
// number 'rang'; false, after the box, when it is refused.
bool LitItem(const Figure& f, uint8_t code, Sorte sorte, const std::string& item, int place, int rang,
             ArgumentsAnalyses& a, uint8_t& possible) {
  // The second number stays 0 unless a reader sets it, and 0 in the second slot means that the
  // first is itself a line object.
  int premier = 0, second = 0;
  uint16_t erreur = 0;
  switch (sorte) {
    case Sorte::Point: LitNomPoint(f, item, NiveauTests, premier, erreur); break;
    case Sorte::Droite: LitDroite(f, item, NiveauTests, premier, second, erreur); break;
    case Sorte::DemiDroite: LitDroiteOuAxe(f, item, NiveauTests, premier, second, erreur); break;
    case Sorte::Segment: LitPointDistinct(f, item, NiveauTests, premier, second, erreur); break;
    case Sorte::NombreOuLitteral: {
      // Blanks are removed for the literal test and conversion only; the name lookup below
      // receives the item as typed.
      const std::string s = SansBlancs(item);
      if (EstLitteral(s)) {
        a.NombresArguments[std::size_t(rang)] = TexteEnReel(s);
        // The slot is left at 255, which tells the literal apart from a named number.
        return true;
      }
      ResoutNomObjetExistant(f, Genre::Nombre, item, NiveauTests, premier, erreur);
      break;
    }
    default: ResoutNomObjetExistant(f, GenreDeSorte(sorte), item, NiveauTests, premier, erreur); break;
  }
  // An object that exists but is not valid is let through: the predicate then deals with it and
  // can answer as doubtful, whereas a refusal would make the whole test impossible.
  if (erreur != 0 && erreur != RaisonNonValide) {
    if (sorte != Sorte::Segment)
      Refuse(possible, std::string("Il n'y a pas ") + NomDeSorte(sorte) + item + ".");
    else if (code == 25)
      Refuse(possible, "Le segment " + item + " n'existe pas ou est r\xE9" "duit \xE0 un point", "TestRefus\xE9");
    else
      Refuse(possible, "Le segment " + item + " est r\xE9" "duit \xE0 un point.", "Test refus\xE9");
    return false;
  }
  a.NumerosArguments[std::size_t(place)] = uint8_t(premier);
  if (EnPaire(sorte)) a.NumerosArguments[std::size_t(place + 1)] = uint8_t(second);
  return true;
}

// Each criterion is inactive at its default value, so an empty rule accepts any count.
bool CompteConvient(const RegleCompte& r, int n) {
  if (r.exact != 0 && n != r.exact) return false;
  if (n < r.minimum) return false;
  if (r.parite == RegleCompte::Paire && n % 2 != 0) return false;
  if (r.parite == RegleCompte::Impaire && n % 2 == 0) return false;
  return true;
}

}  // namespace

void AnalyseArgumentsTest(const Figure& f, uint8_t code, std::string_view texte, ArgumentsAnalyses& a,
                          uint8_t& possible) {
  std::array<std::string, MaxItemsTest + 1> items;
  int n = 0;
  std::string reste(texte);
  do {
    // Checked before the increment, so that item 10 is the last one stored and the array is not
    // overrun.
    if (n == MaxItemsTest) {
      possible = 0;  // an eleventh item
      return;
    }
    std::string& item = items[std::size_t(++n)];
    // Takes the next field off the front of the remaining text. The loop runs at least once, so an
    // empty text counts as one empty item.
    item = PremierChamp(reste);
    for (const char c : {'[', ']', '(', ')'}) OteLePremier(item, c);
  } while (!reste.empty());

  // Provisional count of items; it becomes a count of slots once everything has been read. Slots
  // and numbers are filled with 255 beforehand so that whatever is not read stays recognisable.
  a.NombreArguments = uint8_t(n);
  a.NumerosArguments.fill(AucunObjet);
  a.NombresArguments.fill(Reel(255));
  const DescriptionTest& d = Description(code);
  if (!d.predicat) return;

  // Comes before any lookup, so a wrong count is reported rather than an unknown name.
  if (!CompteConvient(d.compte, n)) {
    if (d.compte.message) BoiteMessage(d.compte.message, "Test impossible");
    possible = 0;
    return;
  }

  // Slot of each item; the literal numbers are counted from the first item
  // after the leading ones.
  std::array<int, MaxItemsTest + 1> places{};
  // Code 1 with two points and a line gives places 1, 2 and 3; the line also takes slot 4, and the
  // final count is 4.
  int place = 1;
  for (int k = 1; k <= n; ++k) {
    places[std::size_t(k)] = place;
    place += EnPaire(d.SorteItem(k, n)) ? 2 : 1;
  }
  const auto lit = [&](int k) {
    // The last number is the rank among the literals. In code 65 two functions lead, so items 3, 4
    // and 5 have ranks 1, 2 and 3; with no leading items, rank and item number coincide.
    return LitItem(f, code, d.SorteItem(k, n), items[std::size_t(k)], places[std::size_t(k)], k - d.nombreDebut,
                   a, possible);
  };
  // The transformation of the images is read before the points.
  const bool dernierDabord = code == 10;
  // The order decides which refusal is shown: with both a bad point and a bad transformation, the
  // box names the transformation.
  if (dernierDabord && !lit(n)) return;
  for (int k = 1; k <= n - (dernierDabord ? 1 : 0); ++k)
    if (!lit(k)) return;
  // From here on the count is in slots, the form the predicates expect.
  a.NombreArguments = uint8_t(place - 1);

  // Slot 5 still at 255 means the fifth item was a literal, stored as number 3. It must be above 0
  // and at most 500, so 0 is refused and 500 accepted.
  if (code == 65 && a.NumerosArguments[5] == AucunObjet) {
    const Reel points = a.NombresArguments[3];
    if (!(points > Reel() && points <= Reel(MaxPointsGraphe))) {
      Refuse(possible, "Le nombre de points pour le test doit \xEAtre entre 0 et 500.");
      return;
    }
  }
}

bool EvalueTest(Figure& f, uint8_t code, const ArgumentsAnalyses& a, ReponseTest& r) {
  const DescriptionTest& d = Description(code);
  if (!d.predicat) return false;
  r = d.predicat(f, a);
  return true;
}

ReponseTest EvalueTestOuZero(Figure& f, uint8_t code, const ArgumentsAnalyses& a) {
  // Set beforehand because EvalueTest leaves the answer untouched for a code without predicate.
  ReponseTest r{0, 0};
  EvalueTest(f, code, a, r);
  return r;
}

// Expects 'possible' to be 1 on entry, since it is only ever lowered here and the loop stops as
// soon as it is 0.
void LitTestsPlus(const Figure& f, const ATesterPlus& t, TestsLus& tests, uint8_t& possible) {
  tests.Nombre = 0;
  if (t.NombreTests > MaxTestsPlus) {
    possible = 0;
    return;
  }
  for (int k = 0; k < t.NombreTests && possible; ++k) {
    tests.Codes[std::size_t(k)] = t.CodesTests[k];
    AnalyseArgumentsTest(f, t.CodesTests[k], VueChaineK(t.ArgumentsTests[k]), tests.Arguments[std::size_t(k)],
                         possible);
  }
  // The count stays 0 after a refusal, so tests already read are not taken for a complete set.
  if (possible) tests.Nombre = t.NombreTests;
}

void TesteValeur(Figure& f, const ATester& t, Resultat& r) {
  r.Reponse = 0;
  // Must be set before the reading, which lowers it on refusal but never raises it. A code without
  // predicate leaves it at 1 with Reponse 0.
  r.Possible = 1;
  r.Douteux = 0;
  // The predicates read the tolerance from the shared SeuilTest, so it has to be set before any of
  // them runs.
  FixeTolerance(t.Tolerance);
  ArgumentsAnalyses a;
  AnalyseArgumentsTest(f, t.CodeTest, VueChaineK(t.Arguments), a, r.Possible);
  ReponseTest reponse;
  if (r.Possible && EvalueTest(f, t.CodeTest, a, reponse)) {
    r.Reponse = reponse.Reponse;
    r.Douteux = reponse.Douteux;
  }
}

void TesteValeurPlus(Figure& f, const ATesterPlus& t, Resultat& r) {
  r.Possible = 1;
  // The starting answer suits "and": it stands unless a test fails. With "or" it is replaced after
  // the loop.
  r.Reponse = 1;
  r.Douteux = 0;
  FixeTolerance(t.Tolerance);
  TestsLus tests;
  LitTestsPlus(f, t, tests, r.Possible);
  if (!r.Possible) return;
  // A doubtful false answer counts as true where every test must hold.
  const bool tousVrais = tests.Nombre == 1 || t.TousVrais != 0;
  bool unVrai = false;
  for (int k = 0; k < tests.Nombre; ++k) {
    const ReponseTest a = EvalueTestOuZero(f, tests.Codes[std::size_t(k)], tests.Arguments[std::size_t(k)]);
    r.Douteux = a.Douteux;
    if (a.Reponse) unVrai = true;
    // Under "and", the first false answer without doubt settles the result and the remaining tests
    // are not run; under "or" every test is run.
    if (tousVrais && a.Reponse == 0 && a.Douteux == 0) {
      r.Reponse = 0;
      return;
    }
  }
  // With "or", a false answer counts as false even when doubtful; at least one test must really
  // answer 1.
  if (!tousVrais) r.Reponse = unVrai ? 1 : 0;
}

}  // namespace kv::verif

// The test exports: the figure is the one the record's handle names; a figure
// that is not open answers Reponse 0, Possible 0, Douteux 0; a null record or
// output is left alone.
extern "C" {

// The caller supplies the result record, which is filled in place. The catch-all keeps C++
// exceptions from crossing the C interface.
KV_EXPORT void TESTVAL(ATester* test, Resultat** resultat) {
  if (!test || !resultat || !*resultat) return;
  try {
    Resultat& r = **resultat;
    kv::Figure* f = kv::FigureDePoignee(test->Fig);
    if (!f) {
      // The tolerance is library-wide, so it takes the record's value even when no figure is
      // found.
      kv::verif::FixeTolerance(test->Tolerance);
      r.Reponse = r.Possible = r.Douteux = 0;
      return;
    }
    kv::verif::TesteValeur(*f, *test, r);
  } catch (...) {
  }
}

// Same contract as TESTVAL, for a record holding several tests.
KV_EXPORT void TESTVALPLUS(ATesterPlus* tests, Resultat** resultat) {
  if (!tests || !resultat || !*resultat) return;
  try {
    Resultat& r = **resultat;
    kv::Figure* f = kv::FigureDePoignee(tests->Fig);
    if (!f) {
      kv::verif::FixeTolerance(tests->Tolerance);
      r.Reponse = r.Possible = r.Douteux = 0;
      return;
    }
    kv::verif::TesteValeurPlus(*f, *tests, r);
  } catch (...) {
  }
}

}  // extern "C"
