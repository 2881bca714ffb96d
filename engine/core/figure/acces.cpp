/*
 * Answers questions about the objects of a figure and makes small changes to them: units, screen
 * coordinates, names, styles, free parameters and dependencies. Objects are numbered from 1, and 0
 * stands for none. Lookups by name use a hash table kept in the figure, which IndexAJour rebuilds
 * when it is marked invalid or its object count is out of date. Objects named after two points are
 * left out of that table and scanned separately, because their names derive from other objects.
 * The lookups ending in Parcours scan the objects without the table.
 */
#include "core/figure/acces.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/figure/codes.h"
#include "core/expressions/code_formule.h"

namespace kv {

namespace {

std::string_view Coupe(std::string_view s, std::size_t n) {
  return s.size() > n ? s.substr(0, n) : s;
}

// The value is clamped before the conversion, so large coordinates can't overflow the integer.
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Arrondit(Reel v) {
  double d = v.d();
  if (d > LimiteEcran) return LimiteEcran;
  if (d < -LimiteEcran) return -LimiteEcran;
  return int(std::lround(d));
}

}  // namespace

// A missing or out-of-range unit counts as 1, which leaves a length unchanged when it is scaled.
Reel ValeurUnite(const Figure& f, int u) {
  if (u <= 0 || u > f.NombreObjets) return Reel(1);
  return LitValeur1(f, u);
}

Reel UniteDeLongueurObjet(const Figure& f, int i) {
  return ValeurUnite(f, f.Objets[i].UniteLongueur);
}

Reel ValeurUniteParDefaut(const Figure& f) { return ValeurUnite(f, f.UniteParDefaut); }

int EcranX(const Figure& f, Reel x) { return Arrondit(x * f.EchelleEcran + f.OrigineEcranX); }
// Screen ordinates grow downwards, hence the subtraction. With an origin at 200 and a scale of 50,
// y = 1 lands on 150, and MondeY(150) gives 1 again.
int EcranY(const Figure& f, Reel y) { return Arrondit(f.OrigineEcranY - y * f.EchelleEcran); }
Reel MondeX(const Figure& f, Reel x) { return (x - f.OrigineEcranX) / f.EchelleEcran; }
Reel MondeY(const Figure& f, Reel y) { return (f.OrigineEcranY - y) / f.EchelleEcran; }

// With b at 0, a must itself carry a direction, as a vector or a line does; for another genre x
// and y are left as they came.
void VecteurEntre(const Figure& f, int a, int b, Reel& x, Reel& y) {
  if (b != 0) {
    x = LitValeur1(f, b) - LitValeur1(f, a);
    y = LitValeur2(f, b) - LitValeur2(f, a);
    return;
  }
  const DescripteurObjet& o = f.Objets[a];
  if (o.Genre == Genre::Vecteur) {
    x = LitValeur1(f, a);
    y = LitValeur2(f, a);
  } else if (o.Genre == Genre::Droite) {
    // A graduated line keeps its direction in values 5 and 6, other lines in 3 and 4. Objects
    // below PremierObjetUtilisateur are always read the second way.
    const bool repere = a >= PremierObjetUtilisateur && o.CodeConstruction == Code::DroiteGraduee;
    x = LitValeur(f, a, repere ? 5 : 3);
    y = LitValeur(f, a, repere ? 6 : 4);
  }
}

Reel Distance(const Figure& f, int a, int b) {
  Reel x, y;
  VecteurEntre(f, a, b, x, y);
  return Racine(x * x + y * y);
}

void DirectionUnitaire(const Figure& f, int a, int b, Reel& x, Reel& y, bool& nul) {
  VecteurEntre(f, a, b, x, y);
  const Reel l = Racine(x * x + y * y);
  // Below the tolerance the vector is returned undivided and nul is set, so callers must test nul
  // before relying on a unit length.
  nul = l < Tolerance10;
  if (!nul) {
    x = x / l;
    y = y / l;
  }
}

std::string TexteApresNom(const Figure& f, int i) { return std::string(VueTexteApresNom(f, i)); }

// The result is a view and not a copy, so it must not outlive the stored name; TexteApresNom makes
// the copy. A run "M hauteur" gives "hauteur", and a run without a blank gives an empty view.
std::string_view VueTexteApresNom(const Figure& f, int i) {
  if (i <= 0 || i > f.NombreObjets) return {};
  const int g = f.Objets[i].Genre;
  if (g != Genre::Point && g != Genre::Affichage) return {};
  std::string_view r = RunNom(f, i);
  const auto blanc = r.find(' ');
  if (blanc == std::string_view::npos) return {};
  return Coupe(r.substr(blanc + 1), LongueurMaxNom);
}

std::string NomAvecDelimiteurs(const Figure& f, int i) {
  if (i > 0 && i <= f.NombreObjets) {
    switch (f.Objets[i].CodeConstruction) {
      case Code::Droite: return LimiteNom("(" + NomObjet(f, i) + ")");
      case Code::DemiDroite: return LimiteNom("[" + NomObjet(f, i) + ")");
      case Code::Segment: return LimiteNom("[" + NomObjet(f, i) + "]");
    }
  }
  return NomObjetAffiche(f, i);
}

std::string NomDeuxPoints(const Figure& f, int i) {
  if (i <= 0 || i > f.NombreObjets || !EstDefiniParDeuxPoints(f, i)) return {};
  // The second antecedent comes first, so a line that NomObjet calls AB is called BA here.
  return LimiteNom(NomObjet(f, Antecedent2(f, i)) + NomObjet(f, Antecedent1(f, i)));
}

// ---- Index of names ----------------------------------------------------------

namespace {

// The mask wraps a probe back to the start of the table. Probes stop only at a zero case, so the
// table must never fill up.
constexpr std::size_t MasqueCases = CasesIndexNoms - 1;
static_assert((CasesIndexNoms & MasqueCases) == 0, "a power of two");
// Past this many cases in use (stale entries included) the index is rebuilt.
constexpr int EntreesMax = CasesIndexNoms * 3 / 4;

bool EstAffichageUtilisateur(const Figure& f, int i) {
  return i >= PremierObjetUtilisateur && f.Objets[i].Genre == Genre::Affichage;
}

// Cases hold object numbers without their names, and 0 marks a free one. Equal names each take a
// case further along the same chain, so a reader has to compare the names itself.
void Insere(IndexNoms& x, std::string_view cle, int i) {
  std::size_t k = CaseIndexNom(cle);
  while (x.Cases[k] != 0) k = (k + 1) & MasqueCases;
  x.Cases[k] = uint8_t(i);
  ++x.Entrees;
}

// The chain of the name is searched for the object number, not for another object with an equal
// name.
bool Contient(const IndexNoms& x, std::string_view cle, int i) {
  for (std::size_t k = CaseIndexNom(cle); x.Cases[k] != 0; k = (k + 1) & MasqueCases)
    if (x.Cases[k] == i) return true;
  return false;
}

void Reconstruit(const Figure& f) {
  // The index can be written through a const figure, so even a plain lookup may modify it.
  IndexNoms& x = f.IndexDesNoms;
  std::memset(x.Cases, 0, sizeof x.Cases);
  x.Entrees = 0;
  x.ParPaires = 0;
  x.Affichages = 0;
  for (int i = 1; i <= f.NombreObjets; ++i) {
    // Pairs are only counted. Renaming one of their points changes their name, which would leave
    // an entry under the wrong key.
    if (EstDefiniParDeuxPoints(f, i)) ++x.ParPaires;
    else Insere(x, NomPropre(f, i), i);
    x.Affichages += EstAffichageUtilisateur(f, i);
  }
  x.NombreObjets = f.NombreObjets;
  x.Valide = 1;
}

// The name of object a as NomObjet gives it, when it is its own name (not a
// pair's); false otherwise.
bool NomSimple(const Figure& f, int a, std::string_view& nom) {
  // An object out of range has an empty name and still returns true, so NomObjetEgal finds object
  // 0 equal to an empty text.
  if (a <= 0 || a > f.NombreObjets) {
    nom = {};
    return true;
  }
  if (EstDefiniParDeuxPoints(f, a)) return false;
  nom = Coupe(NomPropre(f, a), LongueurMaxNom);
  return true;
}

// NomObjet (inverse false) or NomDeuxPoints (true) of the pair i == nom.
bool PaireEgale(const Figure& f, int i, std::string_view nom, bool inverse) {
  std::string_view a, b;
  // Two simple names are compared in place, half by half, without building a string. The full name
  // is built only when a point is itself named by a pair or when the total exceeds the length
  // limit.
  if (!NomSimple(f, Antecedent1(f, i), a) || !NomSimple(f, Antecedent2(f, i), b) ||
      a.size() + b.size() > LongueurMaxNom)
    return (inverse ? NomDeuxPoints(f, i) : NomObjet(f, i)) == nom;
  if (inverse) std::swap(a, b);
  return nom.size() == a.size() + b.size() && nom.substr(0, a.size()) == a &&
         nom.substr(a.size()) == b;
}

bool AUnePaire(const Figure& f) { return IndexAJour(f).ParPaires != 0; }

}  // namespace

std::size_t CaseIndexNom(std::string_view nom) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (char c : nom) {
    // The cast keeps accented characters, negative where char is signed, from spreading sign bits
    // over the hash.
    h ^= uint8_t(c);
    h *= 16777619u;
  }
  // The mask keeps only low bits, so the high half is folded into them first.
  return (h ^ (h >> 16)) & MasqueCases;
}

const IndexNoms& IndexAJour(const Figure& f) {
  const IndexNoms& x = f.IndexDesNoms;
  // The count reveals added or removed objects but not a renamed one: after a change of name,
  // InvalideIndexNoms or IndexeObjet must be called.
  if (!x.Valide || x.NombreObjets != f.NombreObjets) Reconstruit(f);
  return x;
}

void InvalideIndexNoms(Figure& f) { f.IndexDesNoms.Valide = 0; }

void IndexeObjet(Figure& f, int i) {
  IndexNoms& x = f.IndexDesNoms;
  if (!x.Valide || i < 1 || i > f.NombreObjets) return;
  // Only two situations can be updated in place: the index covers 12 objects and object 13 has
  // just been appended, or the counts agree and an existing object changed. Anything else marks
  // the index invalid, and the next lookup rebuilds it.
  const bool ajout = i == x.NombreObjets + 1 && f.NombreObjets == i;
  const bool enPlace = i <= x.NombreObjets && f.NombreObjets == x.NombreObjets;
  if (!(ajout || enPlace) || x.Entrees >= EntreesMax) {
    x.Valide = 0;
    return;
  }
  if (EstDefiniParDeuxPoints(f, i)) {
    // An object that became a pair in place may still have its entry.
    if (enPlace) x.Valide = 0;
    else ++x.ParPaires;
  } else if (const std::string_view cle = NomPropre(f, i); ajout || !Contient(x, cle, i)) {
    // The entry under a former name is not removed. It stays in its chain and counts in Entrees
    // until the next rebuild.
    Insere(x, cle, i);
  }
  // A construction keeps the genre of the object it redefines: only an
  // appended object changes the count of displays.
  if (ajout) {
    x.Affichages += EstAffichageUtilisateur(f, i);
    x.NombreObjets = uint8_t(i);
  }
}

bool IndexNomsCoherent(const Figure& f) {
  const IndexNoms& x = f.IndexDesNoms;
  if (!x.Valide || x.NombreObjets != f.NombreObjets) return true;  // rebuilt before use
  int entrees = 0, paires = 0, affichages = 0;
  for (uint8_t c : x.Cases) entrees += c != 0;
  if (entrees != x.Entrees) return false;
  for (int i = 1; i <= f.NombreObjets; ++i) {
    if (EstDefiniParDeuxPoints(f, i)) ++paires;
    else if (!Contient(x, NomPropre(f, i), i)) return false;
    affichages += EstAffichageUtilisateur(f, i);
  }
  // The pair count may be too high, since an object that stops being a pair in place doesn't lower
  // it. AUnePaire can then cause a fruitless scan but can't miss a pair.
  return paires <= x.ParPaires && affichages == x.Affichages;
}

std::string_view NomPropreObjet(const Figure& f, int i) {
  if (i <= 0 || i > f.NombreObjets || EstDefiniParDeuxPoints(f, i)) return {};
  return NomPropre(f, i);
}

bool NomObjetEgal(const Figure& f, int i, std::string_view nom) {
  if (i > 0 && i <= f.NombreObjets && EstDefiniParDeuxPoints(f, i)) return PaireEgale(f, i, nom, false);
  std::string_view n;
  NomSimple(f, i, n);
  return n == nom;
}

// ---- Lookups -------------------------------------------------------------------

int ChercheObjetParNomEtGenre(const Figure& f, std::string_view nom, int genre) {
  nom = Coupe(nom, LongueurNomCherche);
  const int r = DernierObjetDeNom(f, nom, [&f, genre](int i) { return f.Objets[i].Genre == genre; });
  // Pairs are scanned from the last object down to just above r, so a pair wins only if its number
  // is higher than that of the object found through the index.
  if (genre >= Genre::Segment && genre <= Genre::DemiDroite && AUnePaire(f))
    for (int i = f.NombreObjets; i > r; --i)
      if (f.Objets[i].Genre == genre && EstDefiniParDeuxPoints(f, i) && PaireEgale(f, i, nom, false))
        return i;
  return r;
}

int ChercheObjetParDelimiteurs(const Figure& f, std::string_view nom) {
  nom = Coupe(nom, LongueurNomCherche);
  // Two delimiters and at least one character are needed.
  if (nom.size() < 3) return 0;
  const char ouvre = nom.front(), ferme = nom.back();
  if ((ouvre != '(' && ouvre != '[') || (ferme != ')' && ferme != ']')) return 0;
  if (!AUnePaire(f)) return 0;
  const std::string_view dedans = nom.substr(1, nom.size() - 2);
  // Which construction, and which of its two names match.
  int code;
  // For a ray named AB, "[AB)" matches the name and "(BA]" the reversed one. Lines and segments
  // accept both orders, so "(BA)" finds the line AB.
  bool parNom, parDeuxPoints;
  if (ouvre == '(' && ferme == ')') {
    code = Code::Droite, parNom = true, parDeuxPoints = true;
  } else if (ouvre == '[' && ferme == ']') {
    code = Code::Segment, parNom = true, parDeuxPoints = true;
  } else if (ouvre == '[') {
    code = Code::DemiDroite, parNom = true, parDeuxPoints = false;
  } else {
    code = Code::DemiDroite, parNom = false, parDeuxPoints = true;  // read from its other end
  }
  // This scan goes upwards and returns the lowest matching number, unlike the searches for bare
  // names.
  for (int i = 1; i <= f.NombreObjets; ++i) {
    if (f.Objets[i].CodeConstruction != code) continue;
    if ((parNom && PaireEgale(f, i, dedans, false)) || (parDeuxPoints && PaireEgale(f, i, dedans, true)))
      return i;
  }
  return 0;
}

int ChercheObjetParNom(const Figure& f, std::string_view nom) {
  nom = Coupe(nom, LongueurNomCherche);
  if (!nom.empty() && (nom.front() == '(' || nom.front() == '['))
    return ChercheObjetParDelimiteurs(f, nom);
  // Vectors are excluded from a bare name and reached through "vec(u)", where the slice from
  // position 4 yields "u".
  int r = DernierObjetDeNom(f, nom, [&f](int i) { return f.Objets[i].Genre != Genre::Vecteur; });
  if (nom.size() >= 5 && nom.substr(0, 4) == "vec(" && nom.back() == ')')
    r = std::max(r, DernierObjetDeNom(f, nom.substr(4, nom.size() - 5),
                                      [&f](int i) { return f.Objets[i].Genre == Genre::Vecteur; }));
  // An object with its own name takes precedence over any pair, whatever their numbers; pairs are
  // tried only when nothing else matched.
  if (r || !AUnePaire(f)) return r;
  for (int i = f.NombreObjets; i >= 1; --i) {
    if (!EstDefiniParDeuxPoints(f, i)) continue;
    if (PaireEgale(f, i, nom, false)) return i;
    // Reading the points backwards is accepted for lines and segments only, so a ray AB is not
    // found as BA.
    const int c = f.Objets[i].CodeConstruction;
    if ((c == Code::Droite || c == Code::Segment) && PaireEgale(f, i, nom, true)) return i;
  }
  return 0;
}

int ChercheObjetParNomEtGenreParcours(const Figure& f, std::string_view nom, int genre) {
  nom = Coupe(nom, LongueurNomCherche);
  for (int i = f.NombreObjets; i >= 1; --i) {
    if (f.Objets[i].Genre != genre) continue;
    if (EstDefiniParDeuxPoints(f, i) ? NomObjet(f, i) == nom : NomPropre(f, i) == nom) return i;
  }
  return 0;
}

int ChercheObjetParNomParcours(const Figure& f, std::string_view nom) {
  nom = Coupe(nom, LongueurNomCherche);
  if (!nom.empty() && (nom.front() == '(' || nom.front() == '[')) {
    if (nom.size() < 3) return 0;
    const char ouvre = nom.front(), ferme = nom.back();
    const std::string_view dedans = nom.substr(1, nom.size() - 2);
    for (int i = 1; i <= f.NombreObjets; ++i) {
      const int c = f.Objets[i].CodeConstruction;
      // NomDeuxPoints is empty for an object that isn't a pair, and dedans has at least one
      // character, so such an object can't match in reverse.
      const bool droit = NomObjet(f, i) == dedans, inverse = NomDeuxPoints(f, i) == dedans;
      if (ouvre == '(' && ferme == ')' && c == Code::Droite && (droit || inverse)) return i;
      if (ouvre == '[' && ferme == ']' && c == Code::Segment && (droit || inverse)) return i;
      if (ouvre == '[' && ferme == ')' && c == Code::DemiDroite && droit) return i;
      if (ouvre == '(' && ferme == ']' && c == Code::DemiDroite && inverse) return i;
    }
    return 0;
  }
  // Two passes keep the priority of ChercheObjetParNom: own names first, pairs afterwards.
  for (int i = f.NombreObjets; i >= 1; --i)
    if (!EstDefiniParDeuxPoints(f, i) && NomObjetAffiche(f, i) == nom) return i;
  for (int i = f.NombreObjets; i >= 1; --i) {
    if (!EstDefiniParDeuxPoints(f, i)) continue;
    if (NomObjetAffiche(f, i) == nom) return i;
    const int c = f.Objets[i].CodeConstruction;
    if ((c == Code::Droite || c == Code::Segment) && NomDeuxPoints(f, i) == nom) return i;
  }
  return 0;
}

bool SansRepereUtilisateur(const Figure& f) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].Genre == Genre::Repere) return false;
  return true;
}

bool SansUniteAccessible(const Figure& f) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].Genre == Genre::UniteLongueur && !EstAccesInterdit(f, i)) return false;
  return true;
}

bool ContientAffichage(const Figure& f) { return IndexAJour(f).Affichages != 0; }

int HachureStyle(uint16_t s) {
  switch (MotifStyle(s)) {
    case 1: return HS_BDIAGONAL;
    case 2: return HS_CROSS;
    case 3: return HS_DIAGCROSS;
    case 4: return HS_FDIAGONAL;
    case 6: return HS_VERTICAL;
    default: return HS_HORIZONTAL;
  }
}

int StyleBrosse(uint16_t s) {
  // Patterns 0 and 7 paint solid, so HachureStyle matters only for 1 to 6; pattern 5 is its
  // default, horizontal.
  const int m = MotifStyle(s);
  return (m >= 1 && m <= 6) ? BS_HATCHED : BS_SOLID;
}

int StylePlume(uint16_t s, uint8_t courbe) {
  return ((s & StylePointille) && courbe == 0) ? PS_DOT : PS_SOLID;
}

int EpaisseurPlume(uint16_t s, uint8_t courbe) {
  if (!(s & StyleEpais)) return 1;
  // The two bits don't simply add up: a curve with both set is drawn with width 1, while the thick
  // bit alone gives 2.
  return (courbe == 1 && (s & StylePointille)) ? 1 : 2;
}

void AppliqueStyle(int commande, uint16_t& style, uint8_t courbe) {
  constexpr uint16_t B8 = StylePointille, B9 = StyleEpais, B10 = StyleBit10,
                     B11 = StyleNomCache, B13 = StyleRempli, B14 = StyleCache;
  // Commands 16 to 21 encode a mark in these three bits together, so all three are cleared before
  // a new combination is set.
  constexpr uint16_t Marque = B9 | B10 | B11;
  const bool s = courbe != 0;
  uint16_t& w = style;
  if (commande >= 0 && commande <= 15) {
    w = uint16_t((w & ~StyleCouleur) | commande);
    return;
  }
  switch (commande) {
    case 16: w &= ~Marque; break;
    case 17: w = uint16_t((w & ~Marque) | B10); break;
    case 18: w = uint16_t((w & ~Marque) | B9 | B10); break;
    case 19: w = uint16_t((w & ~Marque) | B9 | B11); break;
    case 20: w = uint16_t((w & ~Marque) | B10 | B11); break;
    case 21: w |= Marque; break;
    case 22: {
      // Name positions in cycle order; "none" is only ever left.
      static constexpr uint8_t Cycle[] = {0x40, 0x50, 0x10, 0x90, 0x80, 0xA0, 0x20, 0x60};
      const uint8_t actuelle = uint8_t(w & StylePositionNom);
      // A position missing from the table restarts the cycle at 0x40; otherwise 0x50 leads to
      // 0x10, and 0x60 wraps round to 0x40.
      uint8_t suivante = Cycle[0];
      for (int k = 0; k < 8; ++k)
        if (Cycle[k] == actuelle) suivante = Cycle[(k + 1) % 8];
      w = uint16_t((w & ~StylePositionNom) | suivante);
      break;
    }
    // Commands 23 to 26 choose a pen, but the bits depend on courbe: 25 sets the dotted bit for a
    // line and clears all three bits for a curve.
    case 23: w &= ~(B8 | B9); if (s) w |= B11; break;
    case 24: w = uint16_t((w & ~B8) | B9); if (s) w |= B11; break;
    case 25:
      if (s) w &= ~(B8 | B9 | B11);
      else w = uint16_t((w & ~B9) | B8);
      break;
    case 26:
      if (s) w = uint16_t((w & ~(B8 | B11)) | B9);
      else w |= B8 | B9;
      break;
    case 27: w = uint16_t((w & ~(B11 | B13)) | B10); break;
    case 28: w &= ~(B10 | B11 | B13); break;
    case 29: w |= B13; if (!(w & B11)) w &= ~B10; break;
    case 30: w |= B10 | B11; break;
    case 31: w &= ~B13; break;
    case 40: w |= B14; break;
    case 41: w &= ~B14; break;
    default:
      if (commande >= 32 && commande <= 39) {
        // The pattern goes into the same bits as the name position, so setting one overwrites the
        // other. Command 36 takes entry 4, stored as 0x40, and also sets the fill bit.
        static constexpr uint8_t Motifs[] = {7, 0, 5, 6, 4, 1, 2, 3};
        w = uint16_t((w & ~StylePositionNom) | B13 | (Motifs[commande - 32] << 4));
      }
      break;
  }
}

void ChangeAttribut(Figure& f, uint16_t masque, bool pose, int i) {
  uint16_t& a = f.Objets[i].Attributs;
  if (pose) a |= masque;
  else a &= uint16_t(~masque);
  // Setting or clearing AttrProtege also drops the narrower protection. The test is an equality,
  // so a mask combining several attributes doesn't trigger it.
  if (masque == AttrProtege) a &= uint16_t(~AttrProtegeSaufRedefinition);
}

bool CodeDessinable(int c) {
  // These ranges rely on the numeric order of the codes; a code inserted inside one of them
  // becomes drawable.
  return (c >= Code::PointLibre && c <= Code::Barycentre) ||
         (c >= Code::CourbeParametree && c <= Code::RectangleDimensions) || c == Code::Cadre ||
         c == Code::Repere ||
         (c >= Code::AffichageScalaire && c <= Code::AffichageEquationReduite) ||
         c == Code::DroiteGraduee || c == Code::PointAbscisseEntiere || c == Code::DemiPlan ||
         c == Code::DemiPlanInequation || (c >= Code::CourbePolaire && c <= Code::GrapheSuite) ||
         c == Code::ImageTranslationTransformant ||
         (c >= Code::DroiteNommee && c <= Code::AffichageTexte);
}

bool EstDessinable(const Figure& f, int i) { return CodeDessinable(f.Objets[i].CodeConstruction); }

namespace {
bool HorsPrototype(const Figure& f, int i) { return f.Objets[i].NumeroPrototype == 0; }
}  // namespace

bool EstObjetLibre(const Figure& f, int i) {
  return HorsPrototype(f, i) && ParametresLibresDuCode(f.Objets[i].CodeConstruction).Nombre != 0;
}

bool EstLibreBloque(const Figure& f, int i) { return EstObjetLibre(f, i) && EstBloque(f, i); }

bool EstVariableLibre(const Figure& f, int i) {
  const int c = f.Objets[i].CodeConstruction;
  return HorsPrototype(f, i) &&
         (c == Code::EntierLibreIntervalle || c == Code::ReelLibreIntervalle);
}

bool EstLibreSaufDroites(const Figure& f, int i) {
  const int c = f.Objets[i].CodeConstruction;
  return HorsPrototype(f, i) &&
         ((c >= Code::PointLibre && c <= Code::PointSurSegment) || c == Code::PointSurCercle ||
          c == Code::PointSurArc || c == Code::EntierLibreIntervalle ||
          c == Code::ReelLibreIntervalle || c == Code::PointAbscisseEntiere);
}

bool EstLibreBornee(const Figure& f, int i) {
  const int c = f.Objets[i].CodeConstruction;
  return HorsPrototype(f, i) &&
         (c == Code::PointSurSegment || c == Code::PointSurCercle || c == Code::PointSurArc ||
          c == Code::EntierLibreIntervalle || c == Code::ReelLibreIntervalle);
}

int PoseParametresLibres(Figure& f, int i, const Reel* valeurs) {
  const DescripteurObjet& o = f.Objets[i];
  const ParametresLibres p = ParametresLibresDuCode(o.CodeConstruction);
  // Premier is a rank counted from 1, hence the -1: with PremiereValeur 40 and Premier 1, writing
  // starts at slot 40. The caller must supply as many values as the code has free parameters.
  for (int k = 0; k < p.Nombre; ++k) f.Valeurs[o.PremiereValeur + p.Premier - 1 + k] = valeurs[k];
  return p.Nombre;
}

int LitParametresLibres(const Figure& f, int i, Reel* valeurs) {
  const ParametresLibres p = ParametresLibresDuCode(f.Objets[i].CodeConstruction);
  for (int k = 0; k < p.Nombre; ++k) valeurs[k] = LitValeur(f, i, p.Premier + k);
  return p.Nombre;
}

// The style field of such an object holds its key code, so the style functions must not be applied
// to it.
void FixeToucheCommande(Figure& f, int touche, int i) { f.Objets[i].Style = uint16_t(touche); }

int ToucheCommande(const Figure& f, int i) { return f.Objets[i].Style & 0xFF; }

std::string LibelleTouche(const Figure& f, int i) {
  const int t = ToucheCommande(f, i);
  if (t == 32) return "ESPACE";
  if (t == 255) return "AUCUNE";
  // Codes 129 to 154 cover the alphabet: 129 gives CTRL-A and 131 gives CTRL-C.
  if (t >= 129 && t <= 154) return std::string("CTRL-") + char('A' + t - 129);
  return std::string(1, char(t));
}

bool PointEcranSignale(const PointEcran& p) { return p.Drapeau & 1; }

Reel XPointEcran(const PointEcran& p) {
  // Bits 2 to 4 hold the eighths of X and bits 5 to 7 those of Y. The constant is 1/2 less 1/16,
  // which puts the result in the middle of its eighth.
  return Reel(p.X) + Reel((p.Drapeau >> 2) & 7) / Reel(8) - Reel(0.4375);
}

Reel YPointEcran(const PointEcran& p) {
  return Reel(p.Y) + Reel((p.Drapeau >> 5) & 7) / Reel(8) - Reel(0.4375);
}

namespace {
// Stored integer and eighths of one coordinate.
void Emballe(Reel v, int16_t& entier, int& huitiemes) {
  const double d = v.d();
  const bool dedans = d >= -LimiteEcran && d <= LimiteEcran;
  entier = int16_t(dedans ? std::lround(d) : (d > 0 ? LimiteEcran : -LimiteEcran));
  huitiemes = 0;
  if (dedans) {
    // Adding a half makes the remainder positive before it is cut into eighths. For 10.3 the
    // integer is 10 and 0.8 * 8 gives 6, read back as 10.3125.
    const double h = std::trunc(((v - Reel(entier)) + Reel(0.5)).d() * 8);
    // -10.5 rounds to -11 and leaves exactly a half, which would give 8 and spill out of the three
    // bits; it is held at 7.
    huitiemes = h < 0 ? 0 : (h > 7 ? 7 : int(h));
  }
}
}  // namespace

PointEcran CodePointEcran(Reel x, Reel y, bool signale) {
  PointEcran p{};
  int hx, hy;
  Emballe(x, p.X, hx);
  Emballe(y, p.Y, hy);
  p.Drapeau = uint8_t((signale ? 1 : 0) | (hx << 2) | (hy << 5));
  return p;
}

void ObjetsDeFormule(const Figure& f, int formule, EnsembleObjets& e) {
  for (const uint8_t r : ReferencesFormule(f, formule))
    if (r) e.Ajoute(r);
}

// Only direct dependencies are collected: the length unit, the listed antecedents and the objects
// named in formulas.
EnsembleObjets EnsembleAntecedents(const Figure& f, int i) {
  EnsembleObjets e{};
  const DescripteurObjet& o = f.Objets[i];
  if (o.UniteLongueur) e.Ajoute(o.UniteLongueur);
  for (int k = 0; k < o.NombreAntecedents; ++k) {
    const int a = f.Antecedents[o.PremierAntecedent + k];
    if (a) e.Ajoute(a);
  }
  const bool libre = EstObjetLibre(f, i);
  for (int k = 0; k < o.NombreFormules; ++k) {
    const int formule = o.PremiereFormule + k;
    if (libre && k == o.NombreFormules - 1) {
      // A free object's last formula may name the object itself (its
      // position written from its own value): that is no dependency.
      EnsembleObjets propre{};
      ObjetsDeFormule(f, formule, propre);
      propre.Retire(i);
      e.Union(propre);
      continue;
    }
    ObjetsDeFormule(f, formule, e);
  }
  e.Retire(0);
  return e;
}

bool EstLibreOuDependant(const Figure& f, int i) {
  if (EstObjetLibre(f, i)) return true;
  const EnsembleObjets e = EnsembleAntecedents(f, i);
  // Depending on objects below PremierObjetUtilisateur alone doesn't count.
  for (int k = PremierObjetUtilisateur; k <= 255; ++k)
    if (e.Contient(k)) return true;
  return false;
}

int ListeAntecedents(const Figure& f, int i, uint8_t liste[256]) {
  const EnsembleObjets e = EnsembleAntecedents(f, i);
  int n = 0;
  // Only numbers below i are listed, in increasing order, and the count is returned because the
  // list has no end mark.
  for (int k = 1; k < i; ++k)
    if (e.Contient(k)) liste[n++] = uint8_t(k);
  return n;
}

}  // namespace kv
