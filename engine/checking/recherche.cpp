// Object search (CHERCHEOBJ) and the temporary objects of trials.
#include "checking/recherche.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "checking/declarations.h"
#include "checking/deplacements.h"
#include "common/alea.h"
#include "common/utilitaires.h"
#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/noms.h"
#include "kvexport.h"

namespace kv::verif {

namespace {

// Answers a search record by collecting object numbers in a set and copying the first of them into
// the record. ChercheObjets clears the outputs, sets the shared Silence flag and calls Lance,
// which chooses one of three paths from the Exp and Ante strings: names with genre and codes,
// antecedents, or expressions. The antecedent and expression paths narrow the objects by code and
// name first, then test the candidates one by one. A non-zero error code ends the search and no
// object is reported. Silence must be set before Lance runs, because the name checks read it, and
// it makes two searches at once impossible.
constexpr int TousGenres = 255;
// Marks "no code given" in the helpers below. It cannot clash with a requested code, since CodesDe
// stops at 254.
constexpr int TousCodes = 255;
constexpr int LongueurMaxPhrase = 250;
constexpr int PlacementsParCandidat = 250;
// Absolute gap, compared strictly: 2 and 2.05 agree, 2 and 2.2 do not.
constexpr double EcartValeurs = 0.1;

// The quiet flag of the search in progress.
bool Silence = false;

const char* const TitreEchec = "Echec de la recherche par ChercheObj";

// Accented letters are single bytes written as hex escapes. A literal is split after \xE9 when the
// next letter is c, d or e, because the escape would otherwise take that letter as a further hex
// digit. An unknown code gives an empty text.
std::string TexteErreur(int code) {
  const std::string lfcr = "\n\r";
  switch (code) {
    case GenreRefuse:
      return "Cherche^.genre propos\xE9 n'existant pas";
    case CodeUniqueExige:
      return "Pour une recherche \xE0 l'aide des ant\xE9" "c\xE9" "dents ou des expressions, "
             "Cherche^.codesdoit comporter UN code exactement.";
    case NomsMalConstruits:
      return "Liste Cherche^.Noms mal construite :" + lfcr +
             "Certains noms ne conviennent pas(/Genre cherch\xE9), OU la liste comporte des blancs "
             "ou un mauvais s\xE9parateur.";
    case AnteMalConstruits:
      return "Liste Cherche^.Ante mal construite :" + lfcr +
             "Certains noms ne conviennent pas, OU la liste comporte des blancs ou un mauvais "
             "s\xE9parateur.";
    case NombreAntecedentsFaux:
      return "La liste Cherche^.Ante n'a pas le bon nombre d'\xE9l\xE9ments.";
    case NombreExpressionsFaux:
      return "La liste Cherche^.Exp n'a pas le bon nombre d'\xE9l\xE9ments.";
    case DonneeAnormale:
      return "Une donn\xE9" "e \"anormale\" dans La liste Cherche^.Exp.";
    case CodeRefuse:
      return "Certains \xE9l\xE9ments de Cherche^.Codes ne conviennent pas.";
    case GenreEtCodeIncompatibles:
      return "Cherche^.genre et Cherche^.code incompatibles.";
    case CodeSansExpressions:
      return "CherchObj ne fait pas la recherche d'objets du code " + lfcr +
             "indiqu\xE9 en fonction des expressions ant\xE9" "c\xE9" "dentes.";
    case CodeSansAntecedents:
      return "CherchObj ne fait pas la recherche des barycentres " + lfcr +
             "ni des polygones d\xE9" "finis par sommets en fonction des ant\xE9" "c\xE9" "dents.";
    default:
      return std::string();
  }
}

void SignaleEchecRecherche(int code) {
  if (!Silence) BoiteMessage(TexteErreur(code), TitreEchec);
}

bool GenreAccepte(int genre) {
  return (genre >= 1 && genre <= 17) || genre == Genre::Cadre || genre == Genre::DemiPlan ||
         genre == Genre::Suite || genre == TousGenres;
}

// Above 99 this leaves 111, 112, 115 to 118, 120 to 122 and 149 to 153, less CommandeRepetition if
// it is one of them. ParNomsGenreCodes is the caller; the other two paths do not apply this
// filter.
bool CodeAccepte(int c) {
  return !(c == Code::CommandeRepetition || (c >= 100 && c <= 110) || c == 113 || c == 114 ||
           c == 119 || (c >= 123 && c <= 148) || c >= 154);
}

// The codes 1..254 of the set (0 and 255 are ignored).
std::vector<int> CodesDe(const EnsembleObjetsK& codes) {
  std::vector<int> r;
  // Code c is bit c & 7 of byte c >> 3: code 19 is bit 3 of byte 2. The result is in rising order
  // without duplicates.
  for (int c = 1; c <= 254; ++c)
    if ((codes[c >> 3] >> (c & 7)) & 1) r.push_back(c);
  return r;
}

// Items of a ";"-list; a ";" at the very end adds no item.
std::vector<std::string> Items(std::string_view liste) {
  std::vector<std::string> r;
  // PremierChamp takes its field off this copy, which is what ends the loop. An empty field
  // between two separators stays in the list as an empty item.
  std::string reste(liste);
  while (!reste.empty()) r.push_back(PremierChamp(reste));
  return r;
}

// Accepts (AB), [AB] and [AB) but not (AB]. For "[AB)" the inside is "AB": PremierNom takes "A"
// off and leaves "B", and both must be valid point names.
bool EstDelimite(std::string_view nom) {
  if (nom.size() < 2) return false;
  const char a = nom.front(), b = nom.back();
  if (!((a == '(' && b == ')') || (a == '[' && (b == ')' || b == ']')))) return false;
  std::string reste(nom.substr(1, nom.size() - 2));
  const std::string premier = PremierNom(reste);
  return EstNomValide(Genre::Point, premier) && EstNomValide(Genre::Point, reste);
}

bool NomConvientAuGenre(std::string_view nom, int genre) {
  switch (genre) {
    case Genre::Droite:
      return EstNomValide(Genre::Droite, nom) || EstDelimite(nom);
    case Genre::Segment:
    case Genre::DemiDroite:
      return EstDelimite(nom);
    case Genre::Vecteur:
      // "vec(" and ")" take five characters, so at least six are needed: "vec(u)" leaves the
      // one-letter name "u".
      return nom.size() > 5 && nom.substr(0, 4) == "vec(" && nom.back() == ')' &&
             EstNomValide(Genre::Vecteur, nom.substr(4, nom.size() - 5));
    default:
      return EstNomValide(genre, nom);
  }
}

// Holds references, so the figure and the record must outlive it. When a path returns an error,
// trouves may be partly filled and must not be used.
struct Recherche {
  Figure& f;
  const RechercheObjets& r;
  EnsembleObjets trouves = EnsembleObjets::VideE();

  int Genre_() const { return r.Genre; }

  // A given code decides alone; the genre counts when code is TousCodes. The scan starts at object
  // 1, while the antecedent and expression paths start at PremierObjetUtilisateur.
  void AjouteDuGenreOuCode(int code, int genre, EnsembleObjets& e) const {
    for (int i = 1; i <= f.NombreObjets; ++i) {
      const DescripteurObjet& o = f.Objets[i];
      const bool garde = code != TousCodes ? o.CodeConstruction == code
                                           : genre == TousGenres || o.Genre == genre;
      if (garde) e.Ajoute(i);
    }
  }

  // A name that exists but has another code or genre is passed over without an error. A name no
  // object bears is an error when its form does not suit the genre, and that check is dropped in a
  // quiet search.
  int AjouteObjetNomme(std::string_view nom, int code, int genre, bool verifieGenre,
                       EnsembleObjets& e) const {
    const int i = ChercheObjetParNom(f, nom);
    if (i != 0) {
      const int c = f.Objets[i].CodeConstruction;
      const bool garde = code != TousCodes ? c == code : genre == TousGenres || genre == GenreDuCode(c);
      if (garde) e.Ajoute(i);
      return 0;
    }
    if (Silence) return 0;
    // The form is checked against the genre of the code when there is one, else against the
    // requested genre, and against any genre when the caller asked for no genre check.
    const int g = !verifieGenre ? TousGenres : code != TousCodes ? GenreDuCode(code) : genre;
    return NomConvient(nom, g) ? 0 : NomsMalConstruits;
  }

  // An empty list, or an empty item inside it, stands for "no name condition" and adds whatever
  // fits the code or genre: "A;;B" therefore adds far more than A and B. Since e is a set, an
  // object added twice counts once. The first bad name stops the walk.
  int AjouteObjetsDeListe(int code, int genre, std::string_view noms, bool verifieGenre,
                          EnsembleObjets& e) const {
    if (noms.empty()) {
      AjouteDuGenreOuCode(code, genre, e);
      return 0;
    }
    for (const std::string& item : Items(noms)) {
      // Cut before the lookup, so a longer item is searched by its first LongueurNomCherche
      // characters.
      const std::string nom = item.substr(0, LongueurNomCherche);
      if (nom.empty()) {
        AjouteDuGenreOuCode(code, genre, e);
        continue;
      }
      if (const int erreur = AjouteObjetNomme(nom, code, genre, verifieGenre, e)) return erreur;
    }
    return 0;
  }

  // Validates the genre and the codes before adding any object, then takes the union over the
  // codes, with the names applied to each code in turn.
  int ParNomsGenreCodes() {
    if (!GenreAccepte(r.Genre)) return GenreRefuse;
    const std::vector<int> codes = CodesDe(r.Codes);
    int genreCommun = -1;
    bool genresDivers = false;
    for (int c : codes) {
      if (!CodeAccepte(c)) return CodeRefuse;
      if (r.Genre != TousGenres && GenreDuCode(c) != r.Genre) return GenreEtCodeIncompatibles;
      // Comparing with the previous code is enough: if the genres are not all the same, some
      // neighbouring pair differs.
      if (genreCommun >= 0 && GenreDuCode(c) != genreCommun) genresDivers = true;
      genreCommun = GenreDuCode(c);
    }
    // With codes of several genres each name meets each code, so a point name would be refused
    // while a circle code is being handled. The genre check is then dropped and a name need only
    // suit some genre.
    const bool verifieGenre = !(Silence || (codes.empty() && r.Genre == TousGenres) || genresDivers);
    const std::string_view noms = VueChaineK(r.Noms);
    if (codes.empty()) return AjouteObjetsDeListe(TousCodes, r.Genre, noms, verifieGenre, trouves);
    for (int c : codes)
      if (const int erreur = AjouteObjetsDeListe(c, r.Genre, noms, verifieGenre, trouves)) return erreur;
    return 0;
  }

  // ---- Antecedents --------------------------------------------------------

  static bool ItemConvientA(const Figure& f, const std::string& item, int a) {
    if (item == "?") return true;
    // A missing antecedent, number 0, is matched by "0" or "?" and by no name.
    if (a == 0) return item == "0";
    return item == NomObjetAffiche(f, a);
  }

  bool ListeConvient(int i, const std::vector<std::string>& items) const {
    // The shorter of the two lengths bounds the loop, so neither the list nor the antecedents are
    // read past their end. Item k from 0 faces antecedent k + 1.
    const int n = std::min<int>(int(items.size()), NombreAntecedentsCode(f.Objets[i].CodeConstruction));
    for (int k = 0; k < n; ++k)
      if (!ItemConvientA(f, items[k], Antecedent(f, i, k + 1))) return false;
    return true;
  }

  // Exchanges items a and b (from 1) unless the one moved forward is "0".
  static std::vector<std::string> Echange(std::vector<std::string> l, int a, int b) {
    // A list that is too short, or with "0" in place b, comes back unchanged, and the caller
    // merely tests the same order again. The parameter is a copy, so the caller's list keeps its
    // order.
    if (int(l.size()) >= b && l[b - 1] != "0") std::swap(l[a - 1], l[b - 1]);
    return l;
  }

  // The list in the first three (or four) places reordered: 'ordre' gives,
  // for each place, the item (from 1) it takes.
  static std::vector<std::string> Ordre(const std::vector<std::string>& l, std::initializer_list<int> ordre) {
    std::vector<std::string> r = l;
    int k = 0;
    for (int source : ordre) {
      // Reads from l and writes to r, so a place already filled is not read back as a source. With
      // {3, 1, 2}, the list A, B, C becomes C, A, B. A list shorter than the order is returned as
      // it is.
      if (int(l.size()) >= int(ordre.size())) r[k] = l[source - 1];
      ++k;
    }
    return r;
  }

  // The list and the code's exchanges of it.
  bool ConvientAvecEchanges(int i, int code, const std::vector<std::string>& l) const {
    if (ListeConvient(i, l)) return true;
    switch (code) {
      case 6: case 14: case 15: case 39: case 40: case 43: case 52: case 65:
        return ListeConvient(i, Echange(l, 1, 2));
      case 13:
        // With the order as given this makes four: A B C D, B A C D, A B D C and B A D C.
        return ListeConvient(i, Echange(l, 1, 2)) || ListeConvient(i, Echange(l, 3, 4)) ||
               ListeConvient(i, Echange(Echange(l, 1, 2), 3, 4));
      case 28: case 32: case 79: case 80: case 82:
        // The first antecedent keeps its place; the two after it may change places.
        return ListeConvient(i, Echange(l, 2, 3));
      default:
        return false;
    }
  }

  // Tries the order given, then the wider reorderings of the code, each again combined with the
  // exchanges of ConvientAvecEchanges.
  bool SelonAntecedents(int i, const std::vector<std::string>& l) const {
    const int code = f.Objets[i].CodeConstruction;
    if (ConvientAvecEchanges(i, code, l)) return true;
    switch (code) {
      case 19: case 20: case 21: case 22: case 50: case 51: case 78:
        // Every order of the first three items.
        for (auto ordre : {std::initializer_list<int>{2, 1, 3}, {3, 2, 1}, {1, 3, 2}, {3, 1, 2}, {2, 3, 1}})
          if (ConvientAvecEchanges(i, code, Ordre(l, ordre))) return true;
        return false;
      case 4: case 16: case 17: case 18: case 38: case 41: case 47: case 53: case 55: case 62: case 76:
        // None of these codes has an exchange in ConvientAvecEchanges, so this amounts to one
        // further comparison.
        return ConvientAvecEchanges(i, code, Echange(l, 1, 2));
      case 42: case 83:
        // The ends change places and the middle stays: A, B, C becomes C, B, A.
        return ConvientAvecEchanges(i, code, Ordre(l, {3, 2, 1}));
      case 13:
        // Swaps the two pairs, and the inner exchanges then turn each pair round. Without "0"
        // items, eight of the 24 orders of A B C D are tried; A and B always stay together.
        return ConvientAvecEchanges(i, code, Ordre(l, {3, 4, 1, 2}));
      default:
        return false;
    }
  }

  int ParAntecedents(int code, EnsembleObjets& resultat) {
    const std::string_view ante = VueChaineK(r.Ante);
    // Counts separators, so a final ";" does add an item here: "A;B;" counts as three, while Items
    // would give two.
    const int items = ante.empty() ? 0 : int(std::count(ante.begin(), ante.end(), ';')) + 1;
    if (items != NombreAntecedentsCode(code)) return NombreAntecedentsFaux;
    EnsembleObjets candidats = EnsembleObjets::VideE();
    if (const int erreur = AjouteObjetsDeListe(code, TousGenres, VueChaineK(r.Noms), true, candidats))
      return erreur;
    // Items are split at every ";" here: an empty item matches nothing.
    std::vector<std::string> l;
    {
      std::string reste(ante);
      for (int k = 0; k < items; ++k) l.push_back(PremierChamp(reste).substr(0, LongueurNomCherche));
    }
    bool verifies = false;
    for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
      if (!candidats.Contient(i)) continue;
      // The forms are checked at the first candidate and not again. When no object passes the code
      // and name filter, the list is not checked and the result is empty without an error.
      if (!verifies && !Silence) {
        for (const std::string& item : l)
          if (item != "0" && item != "?" && !NomConvient(item, TousGenres)) return AnteMalConstruits;
      }
      verifies = true;
      if (SelonAntecedents(i, l)) resultat.Ajoute(i);
    }
    return 0;
  }

  // ---- Expressions --------------------------------------------------------

  struct Comparaison {
    // Value slot of the candidate, number of the expression from 1, and value of that expression's
    // object to compare with, 1 or 2.
    uint8_t slot, expression, slotExpression;
  };

  // Says which values of an object its expressions define. For code 81, slots 2 and 3 are compared
  // with values 1 and 2 of the first expression, slots 4 and 5 with those of the second.
  static std::vector<Comparaison> ComparaisonsDuCode(int code) {
    switch (code) {
      case 1: case 10: case 11: case 12: case 30: case 33: case 48: case 96: case 97: case 98: case 99:
        return {{3, 1, 1}};
      case 2: case 3: case 44:
        return {{5, 1, 1}};
      case 4: case 5: case 6: case 7: case 8:
        return {{4, 1, 1}};
      case 9: case 36: case 95:
        return {{3, 1, 1}, {4, 2, 1}};
      case 27:
        return {{3, 1, 1}, {4, 1, 2}};
      case 58: case 61: case 69: case 89:
        return {{1, 1, 1}};
      case 59:
        return {{3, 1, 1}, {4, 2, 1}, {1, 3, 1}};
      case 63:
        return {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}};
      case 64:
        return {{3, 1, 1}, {6, 1, 2}};
      case 67:
        return {{7, 1, 1}};
      case 72:
        return {{7, 1, 1}, {8, 2, 1}};
      case 74: case 75:
        return {{2, 1, 1}, {3, 2, 1}, {5, 3, 1}};
      case 81: case 84:
        return {{2, 1, 1}, {3, 1, 2}, {4, 2, 1}, {5, 2, 2}};
      case 87: case 88: case 93:
        return {{2, 1, 1}, {3, 1, 2}};
      case 92:
        return {{3, 1, 1}, {4, 1, 2}, {5, 2, 1}, {6, 2, 2}, {11, 3, 1}, {12, 4, 1}};
      case 94:
        return {{1, 1, 1}, {2, 1, 2}};
      case 115: case 116:
        return {{2, 1, 1}};
      case 149:
        return {{1, 1, 1}, {2, 2, 1}};
      case 150:
        return {{1, 1, 1}, {2, 2, 1}, {6, 3, 1}};
      case 151:
        return {{1, 1, 1}, {2, 2, 1}, {6, 3, 1}, {7, 4, 1}};
      default:
        // Without rows Compare finds no difference and answers true.
        return {};
    }
  }

  bool Compare(int i, const std::array<int, 4>& e, const std::vector<Comparaison>& table) const {
    for (const Comparaison& c : table) {
      const int x = e[c.expression - 1];
      if (x == 0) continue;  // "?"
      // Two objects that cannot be computed at this position count as agreeing, and their values
      // are not read.
      if (f.Objets[i].NonValide && f.Objets[x].NonValide) continue;
      const double a = LitValeur(f, i, c.slot).d(), b = LitValeur(f, x, c.slotExpression).d();
      // Written as a negated "less than" so that a NaN difference counts as a disagreement.
      if (!(std::fabs(a - b) < EcartValeurs)) return false;
    }
    return true;
  }

  // 250 random placements of the free objects, the candidate compared
  // with the expression objects after each.
  bool SelonExpressions(int i, const std::array<int, 4>& e) {
    const std::vector<Comparaison> table = ComparaisonsDuCode(f.Objets[i].CodeConstruction);
    // Static, so one table is shared by successive calls; the function must not run twice at once.
    static TableDeplacements t;
    PositionsCibles sans;
    uint8_t delai = 0;
    PrepareDeplacements(f, nullptr, Reel(), t, sans, delai);
    GraineAleaHorloge();
    const EnsembleObjets libres = t.Objets();
    for (int essai = 0; essai < PlacementsParCandidat; ++essai) {
      PlaceObjetsLibresAuHasard(f, t);
      // A fresh copy for each placement: EnsembleARecalculer works on it, and libres must remain
      // the set of moved objects.
      EnsembleObjets a = libres;
      EnsembleARecalculer(f, a);
      // The bound includes the temporary expression objects appended to the figure, which must be
      // recomputed at the new position like the candidate.
      for (int j = PremierObjetUtilisateur; j <= f.NombreObjets; ++j)
        if (a.Contient(j)) CalculeObjet(f, uint8_t(j));
      // One disagreement settles the candidate, so the full 250 placements are spent on those that
      // match.
      if (!Compare(i, e, table)) return false;
    }
    return true;
  }

  int ObjetSelonExpressionsCopie(int i, const std::vector<std::string>& exp, bool& convient) {
    // Must live until the return: its destructor undoes the temporary objects and random moves, on
    // the error exit too, so the next candidate starts from the same figure.
    CopieFigureTemporaire copie(f);
    // A zero left here marks "?", which Compare skips.
    std::array<int, 4> objets{};
    for (int k = 0; k < int(exp.size()) && k < 4; ++k) {
      const std::string& item = exp[k];
      if (item == "?") continue;
      char nom[5] = {'w', '"', '1', char('1' + k), 0};
      // Must come before the sentence is built, as it may change the third character of the name.
      // The last character, 1 to 4, keeps the names of one candidate distinct.
      NomTemporaireLibre(f, nom);
      const bool vecteur = item.substr(0, 3) == "vec";
      // The first item "AB+1" gives the sentence w"11 = AB+1, and "vec(u)" gives vec(w"11) =
      // vec(u).
      const std::string phrase =
          vecteur ? std::string("vec(") + nom + ") = " + item : std::string(nom) + " = " + item;
      objets[k] = vecteur ? ObjetTemporaire(f, phrase, nom, Code::VecteurFormule, Code::VecteurFormule)
                          : ObjetTemporaire(f, phrase, nom, Code::ReelFormule, Code::VecteurFormule);
      // A refused expression fails the whole search, not just this candidate.
      if (objets[k] == 0) return DonneeAnormale;
    }
    convient = SelonExpressions(i, objets);
    return 0;
  }

  int ParExpressions(int code, EnsembleObjets& resultat) {
    const std::vector<std::string> exp = Items(VueChaineK(r.Exp));
    if (int(exp.size()) != NombreParametresCode(code)) return NombreExpressionsFaux;
    EnsembleObjets candidats = EnsembleObjets::VideE();
    // Ante and Exp can be combined: the antecedents then choose the candidates. The name list
    // filters them in both branches.
    const int erreur = r.Ante[0] != 0 ? ParAntecedents(code, candidats)
                                      : AjouteObjetsDeListe(code, TousGenres, VueChaineK(r.Noms), true,
                                                            candidats);
    if (erreur) return erreur;
    for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
      if (!candidats.Contient(i)) continue;
      bool convient = false;
      // Each candidate gets its own copy of the figure and up to 250 recalculations, hence the
      // cheaper filters first.
      if (const int e = ObjetSelonExpressionsCopie(i, exp, convient)) return e;
      if (convient) resultat.Ajoute(i);
    }
    return 0;
  }

  // Outside the first path the requested genre is not read; the single code decides. When both Exp
  // and Ante are filled, ParExpressions leads and calls ParAntecedents itself.
  int Lance() {
    if (r.Exp[0] == 0 && r.Ante[0] == 0) return ParNomsGenreCodes();
    const std::vector<int> codes = CodesDe(r.Codes);
    if (codes.size() != 1) return CodeUniqueExige;
    const int c = codes[0];
    if (r.Exp[0] != 0 && (c == Code::CourbeParametree || c == Code::Polygone || c == Code::Fonction ||
                          c == Code::CourbePolaire || c == Code::CourbeCartesienne))
      return CodeSansExpressions;
    if (r.Ante[0] != 0 && (c == Code::Barycentre || c == Code::Polygone)) return CodeSansAntecedents;
    return r.Exp[0] != 0 ? ParExpressions(c, trouves) : ParAntecedents(c, trouves);
  }
};

void VideSorties(RechercheObjets& r) {
  r.NombreTrouves = 0;
  r.CodeErreurRecherche = 0;
  // Entries past NombreTrouves keep these values, so results of an earlier search cannot be
  // mistaken for new ones.
  for (ObjetTrouve& t : r.Trouves) t = ObjetTrouve{255, 255, 255, {0}, 0};
}

void DecritObjetTrouve(const Figure& f, int i, ObjetTrouve& t) {
  const DescripteurObjet& o = f.Objets[i];
  t.NumeroObjet = uint8_t(i);
  t.Genre = o.Genre;
  t.CodeConstruction = o.CodeConstruction;
  // At most ten characters follow the length byte: "[AB)" is stored as 4 and then its four
  // characters.
  const std::string nom = NomAvecDelimiteurs(f, i).substr(0, 10);
  t.NomTrouve[0] = uint8_t(nom.size());
  std::copy(nom.begin(), nom.end(), t.NomTrouve + 1);
  t.NonValide = o.NonValide;
}

}  // namespace

bool NomConvient(std::string_view nom, int genre) {
  if (genre != TousGenres) return NomConvientAuGenre(nom, genre);
  // Segment covers lines and half-lines in delimited form as well, since EstDelimite does not tell
  // the bracket forms apart.
  for (int g : {Genre::Cercle, Genre::Point, Genre::Segment, Genre::Fonction, Genre::Vecteur})
    if (NomConvientAuGenre(nom, g)) return true;
  return false;
}

void NomTemporaireLibre(const Figure& f, char (&nom)[5]) {
  // A view on nom itself, so each change of nom[2] below also changes the name looked up. The four
  // characters must be filled in beforehand.
  const std::string_view vue(nom, 4);
  if (ChercheObjetParNom(f, vue) == 0) return;
  // A third character from a to z is replaced within a to z, anything else within 1 to 9.
  const bool lettre = nom[2] >= 'a' && nom[2] <= 'z';
  for (char c = lettre ? 'a' : '1'; c <= (lettre ? 'z' : '9'); ++c) {
    nom[2] = c;
    if (ChercheObjetParNom(f, vue) == 0) return;
  }
}

// On a 0 answer after execution, whatever the sentence made is still in the figure. The caller
// should hold a CopieFigureTemporaire, as ObjetSelonExpressionsCopie does.
int ObjetTemporaire(Figure& f, std::string_view phrase, std::string_view nom, int code1, int code2) {
  if (phrase.size() > LongueurMaxPhrase) return 0;
  uint8_t chaine[256];
  VersChaineK(chaine, phrase);
  const int avant = f.NombreObjets;
  if (EXECUTELIGNEFIGURE(&f, chaine, 1) != 0 || f.NombreObjets != avant + 1) return 0;
  const int i = ChercheObjetParNom(f, nom);
  if (i == 0) return 0;
  const int code = f.Objets[i].CodeConstruction;
  return code == code1 || code == code2 ? i : 0;
}

void ChercheObjets(Figure& f, RechercheObjets& r) {
  VideSorties(r);
  // Set again at each search, so a quiet one does not silence the next. Values other than 1 show
  // the boxes.
  Silence = r.Silencieux == 1;
  Recherche recherche{f, r};
  const int erreur = recherche.Lance();
  if (erreur) {
    r.CodeErreurRecherche = uint8_t(erreur);
    SignaleEchecRecherche(erreur);
    return;
  }
  // Stops at the twentieth object without an error, so a count of 20 may mean that more were
  // found.
  for (int i = 1; i <= f.NombreObjets && r.NombreTrouves < 20; ++i)
    if (recherche.trouves.Contient(i)) DecritObjetTrouve(f, i, r.Trouves[r.NombreTrouves++]);
}

}  // namespace kv::verif

extern "C" {

KV_EXPORT void CHERCHEOBJ(RechercheObjets** recherche) {
  if (!recherche || !*recherche) return;
  RechercheObjets& r = **recherche;
  kv::Figure* f = kv::FigureDePoignee(r.Fig);
  if (!f) {
    kv::verif::VideSorties(r);
    r.CodeErreurRecherche = kv::ErreurFigureNonOuverte;
    return;
  }
  // Exceptions must not cross the C boundary. After one, the record keeps what had been written so
  // far.
  try {
    kv::verif::ChercheObjets(*f, r);
  } catch (...) {
  }
}

}  // extern "C"
