// Object sentences.
#include "language/phrases_objets.h"

#include <algorithm>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "core/figure/acces.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "core/expressions/figure_expressions.h"
#include "language/prototypes.h"
#include "core/expressions/textes.h"
#include "common/utilitaires.h"
#include "core/expressions/code_formule.h"

namespace kv {

namespace {

// Stands in for ";" inside a value or its markup while the parameter list is being built. A plain
// ";" there would be taken for the end of a value when the list is split; PhraseObjetSansAttributs
// turns the masks still present back into ";" as its last step before line breaking.
constexpr char Masque = '\xFF';

// Pieces of each code's parameter text, in the order of the template's
// parameters (see PiecesDuCode).
const std::map<int, std::string_view>& TablePieces() {
  // Built once, on first use. In a token the letter chooses a case of Redacteur::Pieces and the
  // digits index antecedents or formulas: "a1 f1 f2" for code 9 writes the name of antecedent 1,
  // then formulas 1 and 2. A token that writes a value makes one field, so the order must follow
  // #1, #2 and so on in the template.
  static const std::map<int, std::string_view> t = [] {
    std::map<int, std::string_view> m;
    auto pose = [&m](std::initializer_list<int> codes, std::string_view p) {
      for (int c : codes) m[c] = p;
    };
    pose({2, 3, 7, 8, 23}, "a1");
    pose({4, 18}, "s1");
    pose({5}, "h1");
    pose({6, 112}, "l1");
    pose({9}, "a1 f1 f2");
    pose({10}, "l1 f1");
    pose({11}, "u h1 f1");
    pose({12}, "w a1 f1");
    pose({13}, "l1 l3");
    pose({14}, "c l1 a3");
    pose({15}, "l1 a3 a4");
    pose({16}, "c a1 a2");
    pose({17}, "a1 a2 a3");
    // After "t" each digit is a separate antecedent, so "t123" glues three names into one field;
    // the other letters read only the first digit.
    pose({19, 20, 21, 22, 42, 50, 51}, "t123");
    pose({25}, "L f1 f2 K");
    pose({26}, "a1 v4 x4 x5 b1 f3");
    pose({27}, "f1 a1");
    pose({28, 32}, "l2 a1");
    pose({29, 35}, "a2 a1");
    pose({30}, "a2 f1 a1");
    pose({31, 37}, "a2 a3 a4 a1");
    pose({33}, "w a2 f1 a1");
    pose({34}, "a2 t435 a1");
    pose({36}, "w a2 f1 f2 a1");
    pose({39, 40}, "a3 l1");
    pose({41, 53, 62, 91}, "s1");
    pose({43}, "l1 a3");
    pose({44}, "a1 a2 f1");
    pose({45, 118}, "a1 e");
    pose({48}, "u a1 f1");
    pose({49, 54, 55, 71, 85, 86, 152}, "a1 a2");
    pose({122}, "a1 a2 b1");
    pose({52}, "a1 l2");
    pose({56, 57}, "a3 a1 a2");
    pose({58}, "a2 a1 f1");
    pose({59}, "a1 a2 b1 f3");
    pose({61}, "f1 a1 a2");
    pose({63}, "a1 f1 f2 f3 f4");
    pose({64, 89, 93, 94}, "f1");
    pose({65}, "l1");
    pose({66}, "a1");
    pose({67}, "w a1 f1");
    pose({68}, "a1 t324");
    pose({69, 87, 88, 96}, "a1 f1");
    pose({70, 73}, "a1 a2 a3");
    pose({72}, "w a1 f1 f2");
    pose({74, 75}, "b1");
    pose({76}, "u s1");
    pose({174}, "u s1 f1");
    pose({77}, "u a1");
    pose({78}, "u t123");
    pose({175}, "u t123 f1");
    pose({79, 82}, "a1 l2");
    pose({80}, "u a1 l2");
    pose({81}, "u f1 f2");
    pose({83}, "w t123");
    pose({176}, "w t123 f1");
    pose({84}, "w f1 f2");
    pose({90}, "v1 x1");
    pose({92}, "a1 f1 f2 f3 f4");
    pose({95, 111}, "a1 f1 f2");
    pose({97}, "a1 a2 f1");
    pose({98, 99}, "a1 l2 f1");
    pose({101, 102, 103, 105, 106, 113}, "L K");
    pose({107}, "a1 f1 K");
    pose({114}, "a1 K");
    pose({117}, "o l1 a3");
    pose({119}, "K");
    pose({120}, "a1 v4 p4 b1 f3");
    pose({121}, "a1 x4 b1 f3");
    pose({149}, "f1 q");
    pose({150}, "f1 f3 q");
    pose({151}, "f1 f3 f4 q");
    pose({153}, "a2 a3 a1");
    pose({177}, "l2 l4 a1");
    return m;
  }();
  return t;
}

// Codes whose template may end with the unit of length.
bool CodeAvecUniteFinale(int c) { return DescriptionCode(c).VarianteUnite != 0; }

// Writes the parameter text of one object in one of the three forms. It keeps a reference to the
// figure, which must outlive it. Construit chooses the layout, and the private methods return
// values that are still unmasked; the mask goes on when a value is appended to the list.
class Redacteur {
 public:
  Redacteur(Figure& f, int i, FormePhrase forme) : f_(f), i_(i), forme_(forme) {}

  std::string Construit() {
    const DescripteurObjet& o = f_.Objets[i_];
    // Tested before the switch, because an instance is created with an ordinary construction code
    // beside its prototype number; the switch alone would write the ordinary sentence of that
    // code.
    if (const Prototype* p = PrototypeDe(f_, o.NumeroPrototype)) return Instance(*p);
    const int code = o.CodeConstruction;
    std::string r;
    auto piece = [&r](const std::string& p) { r += MasquePointsVirgules(p) + ";"; };
    switch (code) {
      case Code::Barycentre: {  // barycentre: "(A,2) (B,1)"
        std::string t;
        for (int k = 1; k <= o.NombreAntecedents; ++k) {
          if (k > 1) t += ' ';
          // Weight k is formula k and belongs to antecedent k, so both lists must stay in step.
          // All pairs form a single field.
          t += "(" + Nom(Antecedent(f_, i_, k)) + "," + Formule(k) + ")";
        }
        piece(t);
        break;
      }
      case Code::Droite:
      case Code::DemiDroite:
      case Code::Segment: {  // the pair of points is the name
        const std::string a = NomObjetAffiche(f_, Antecedent1(f_, i_));
        const std::string b = NomObjetAffiche(f_, Antecedent2(f_, i_));
        // These three cases return at once: the delimited pair already names the object, so
        // neither a field nor a separate name may follow. A segment AB gives "[AB]", a half-line
        // "[AB)", a line "(AB)", and the analysis form just "AB".
        if (forme_ == FormePhrase::Analyse) return a + b;
        const char* ouvre = "([[";
        const char* ferme = ")))";
        const int k = code == Code::Droite ? 0 : code == Code::DemiDroite ? 1 : 2;
        return std::string(1, ouvre[k]) + a + b + (code == Code::Segment ? ']' : ferme[k]);
      }
      case Code::Polygone: {
        std::string t;
        for (int k = 1; k <= o.NombreAntecedents; ++k) t += NomObjetAffiche(f_, Antecedent(f_, i_, k));
        piece(t);
        break;
      }
      case Code::DroiteNommee:
        piece(NomObjetAffiche(f_, Antecedent1(f_, i_)) + NomObjetAffiche(f_, Antecedent2(f_, i_)));
        break;
      case Code::CommandeIteration: {
        // PremierPoint holds the length of the first list here, and the other antecedents are two
        // lists of equal length. With m = 2 and n = 6 the fields list antecedents 1-2, 3-4 and
        // 5-6.
        const int m = o.PremierPoint, n = o.NombreAntecedents;
        piece(Liste(1, m));
        piece(Liste(m + 1, m + (n - m) / 2));
        piece(Liste(m + (n - m) / 2 + 1, n));
        piece(Touche());
        break;
      }
      case Code::CommandeAffectation: {
        // Each of the g targets has one value: an antecedent when the target is a point, otherwise
        // a formula. Antecedents and formulas therefore add up to 2g. Targets A (a point) and k (a
        // number) with values B and 5 make three antecedents and one formula, so g = (1 + 3) / 2 =
        // 2.
        const int g = (o.NombreFormules + o.NombreAntecedents) / 2;
        piece(Liste(1, g));
        std::string t;
        int formule = 1, suivant = g + 1;
        for (int k = 1; k <= g; ++k) {
          if (k > 1) t += ", ";
          const int a = Antecedent(f_, i_, k);
          // The two counters advance separately: "suivant" runs through the antecedents after the
          // targets, "formule" through the formulas. The values thus come out in the order of
          // their targets.
          if (f_.Objets[a].Genre == Genre::Point) t += Nom(Antecedent(f_, i_, suivant++));
          else t += Element(formule++);
        }
        piece(t);
        piece(Touche());
        break;
      }
      case Code::AffichageTexte: {
        std::string t = TexteApresNom(f_, i_);
        if (forme_ == FormePhrase::Balisee) PrepareValeursTexte(f_, t);
        piece(t);
        break;
      }
      default: {
        const auto it = TablePieces().find(code);
        // A code absent from the table adds no field, so its text is the name alone.
        if (it != TablePieces().end()) Pieces(it->second, r);
      }
    }
    // In analysis form an intersection lists both of its points, which is why the "c" piece, the
    // choice between them, is left out there.
    r += forme_ == FormePhrase::Analyse &&
                 (code == Code::IntersectionDroiteCercle || code == Code::IntersectionCercles)
             ? NomsDeLaPaire()
             : Nom(i_);
    // The unit follows the name, as the last field, and only when the object has one.
    // PhraseDefinition and PhraseObjetSansAttributs pass the same condition on UniteLongueur to
    // ModeleDuCode, so the template and the number of fields agree.
    if (CodeAvecUniteFinale(code) && o.UniteLongueur) r += ";" + Nom(o.UniteLongueur);
    return r;
  }

 private:
  bool Balise() const { return forme_ == FormePhrase::Balisee; }

  std::string Nom(int a) const {
    const std::string n = NomObjetAffiche(f_, a);
    if (!Balise()) return n;
    // Vectors and objects 2 and 3 get bare markup. Other names also declare themselves as a symbol
    // after "s:", so A becomes "\A;s:A\" once the mask is undone.
    if (f_.Objets[a].Genre == Genre::Vecteur || a == 2 || a == 3) return "\\" + n + "\\";
    return "\\" + n + Masque + "s:" + n + "\\";
  }
  // The two intersection points made together, the first one (Attributs
  // bit 4) first; the object alone when it has no partner.
  std::string NomsDeLaPaire() const {
    const DescripteurObjet& o = f_.Objets[i_];
    // The partner is recognised by having the same code, the same antecedents in the same order
    // and the opposite EstPiloteEnBoucle flag. Requiring the opposite flag keeps a second copy of
    // the same point from being taken for its partner.
    for (int j = PremierObjetUtilisateur; j <= f_.NombreObjets; ++j) {
      const DescripteurObjet& p = f_.Objets[j];
      if (j == i_ || p.CodeConstruction != o.CodeConstruction ||
          p.NombreAntecedents != o.NombreAntecedents ||
          EstPiloteEnBoucle(f_, j) == EstPiloteEnBoucle(f_, i_))
        continue;
      bool memes = true;
      for (int k = 1; k <= o.NombreAntecedents && memes; ++k)
        memes = Antecedent(f_, j, k) == Antecedent(f_, i_, k);
      if (!memes) continue;
      const bool premier = EstPiloteEnBoucle(f_, i_);
      return NomObjet(f_, premier ? i_ : j) + NomObjet(f_, premier ? j : i_);
    }
    return NomObjet(f_, i_);
  }

  std::string Litteral(const std::string& t) const { return Balise() ? "\\" + t + "\\" : t; }

  std::string Touche() const { return Litteral(LibelleTouche(f_, i_)); }

  std::string Liste(int de, int a) const {
    std::string t;
    for (int k = de; k <= a; ++k) {
      if (k > de) t += ", ";
      const int o = Antecedent(f_, i_, k);
      // Objects defined by two points have no name of their own to list, so they are written with
      // their delimiters. An empty range, with "de" above "a", gives an empty text.
      t += EstDefiniParDeuxPoints(f_, o) ? NomAvecDelimiteurs(f_, o) : Nom(o);
    }
    return t;
  }

  std::string Formule(int k) const {
    return TexteExpression(f_, IndexFormule(f_, i_, k), Balise());
  }
  // Formula k as an item of a list the reader splits at blanks (bounds,
  // assigned values): without the blanks of " et ", " ou ", " non ", which
  // the compiler does not need.
  std::string Element(int k) const {
    std::string t = Formule(k);
    if (!Balise()) std::erase(t, ' ');
    return t;
  }

  // An instance of a prototype: the parameters of its model sentence in the
  // groups of Collage; in analysis form the given objects in order, then the
  // name.
  std::string Instance(const Prototype& p) const {
    auto donne = [&](int k) {
      // "place" was set by LitInstancePrototype and has two meanings: a formula index for numbers
      // and vectors, an antecedent index for the other kinds.
      const int place = p.PlacesDonnes[std::size_t(k)];
      switch (p.GenresDonnes[std::size_t(k)]) {
        case Genre::Droite: return Droite(place, '(', ')');  // a line
        case Genre::Nombre: case Genre::Vecteur: return Formule(place);
        default: return Nom(Antecedent(f_, i_, place));
      }
    };
    std::string r;
    if (forme_ == FormePhrase::Analyse) {
      for (int k = 1; k <= p.NombreDonnes; ++k) r += MasquePointsVirgules(donne(k)) + ";";
      return r + Nom(i_);
    }
    // Collage holds ranks as raw byte values, 1 to n for the given objects and n + 1 for the
    // result, with ";" between groups. Ranks without a ";" between them are written side by side,
    // so points B and C come out as "BC" in one field.
    for (char c : p.Collage) {
      if (c == ';') r += ';';
      else if (c == char(p.NombreDonnes + 1)) r += Nom(i_);
      else r += MasquePointsVirgules(donne(c));
    }
    return r;
  }

  // A line argument held in antecedents k and k+1.
  std::string Droite(int k, char ouvre, char ferme) const {
    const int a = Antecedent(f_, i_, k), b = Antecedent(f_, i_, k + 1);
    // A zero second antecedent means that the line is a single object with its own name. Otherwise
    // the line is known by two points, and the caller's delimiters tell a line, a half-line and a
    // segment apart.
    if (b == 0) return Nom(a);
    const std::string t = NomObjetAffiche(f_, a) + NomObjetAffiche(f_, b);
    if (forme_ == FormePhrase::Analyse) return t;
    return ouvre + t + ferme;
  }

  // A formula with variables (function, curve, relation, sequence).
  std::string FormuleVariables(int k, char genre) const {
    // The stored text names its operands by capital letters: first the dummy variables, then the
    // objects of the reference list. With one dummy variable, A is the variable, B is
    // references[0] and C is references[1]; with two, references[0] is C.
    const DescripteurFormule& d = f_.Formules[IndexFormule(f_, i_, k)];
    std::string t(f_.TextesFormules + d.PremierCaractere, d.LongueurTexte);
    const std::span<const uint8_t> references =
        ReferencesFormule(std::as_const(f_), IndexFormule(f_, i_, k));
    const int codeObjet = f_.Objets[i_].CodeConstruction;
    std::string variable, premiere;  // the variable letter and the first object letter
    int muettes = 1;
    std::map<char, std::string> lettres;
    const std::string nomSuite = NomObjet(f_, i_);
    if (genre == 'x' || genre == 'p') {
      // The stored text starts with the letter of the variable.
      variable = t.substr(0, 1);
      t.erase(0, t.empty() ? 0 : 1);
      lettres['A'] = genre == 'p' && Balise() ? "~q" : variable;
    } else if (genre == 'e') {
      muettes = 2;
      lettres['A'] = "X";
      lettres['B'] = "Y";
      variable = "X,Y";
    } else {  // sequence
      // Codes 149, 150 and 151 give 1, 2 and 3 dummy variables: n, then the terms of rank n-1 and
      // n-2. For a sequence u of code 150, A is written "n" and B "u(n-1)".
      muettes = codeObjet - 148;
      lettres['A'] = "n";
      const std::string s = nomSuite + (Balise() ? "_" : "");
      if (muettes >= 2) lettres['B'] = s + "(n-1)";
      if (muettes >= 3) lettres['C'] = s + "(n-2)";
      variable = "n," + nomSuite;
      // The stored text starts with one byte per dummy variable.
      t.erase(0, std::min<std::size_t>(t.size(), std::size_t(muettes)));
    }
    auto objet = [&](char c) -> int {
      // Returns 0 for a byte that is not a capital letter, for a dummy variable and for a letter
      // beyond the reference list; such bytes are not replaced as objects.
      const int j = (c - 'A') - muettes;
      return c >= 'A' && c <= 'Z' && j >= 0 && std::size_t(j) < references.size() ? references[j] : 0;
    };
    std::string s;
    if (Balise()) {
      // This pass must run while operands are still single letters, as two adjacent points can no
      // longer be recognised once their names are in place. With one dummy variable and points
      // behind B and C, "BC" becomes "dist(B,C)", and the next loop puts in the names. The words
      // added here are in lower case, so that loop leaves them alone.
      for (std::size_t p = 0; p < t.size(); ++p) {
        if (uint8_t(t[p]) == 178) {
          s += "^2";
        } else if (p + 1 < t.size() && objet(t[p]) && objet(t[p + 1]) &&
                   f_.Objets[objet(t[p])].Genre == Genre::Point &&
                   f_.Objets[objet(t[p + 1])].Genre == Genre::Point) {
          s += std::string("dist(") + t[p] + "," + t[p + 1] + ")";
          ++p;
        } else {
          s += t[p];
        }
      }
      t = s;
      s.clear();
    }
    // Each stored byte is replaced once and the result is not scanned again, so a capital letter
    // in an object's name is not mistaken for another operand.
    for (char c : t) {
      if (const auto it = lettres.find(c); it != lettres.end()) {
        s += it->second;
      } else if (const int o = objet(c)) {
        s += NomObjet(f_, o);
        if (Balise() && f_.Objets[o].Genre == Genre::Suite) s += '_';
      } else {
        s += c;
      }
    }
    // The plain and markup sentences show the whole definition, such as "u(n)=...". The analysis
    // form keeps only the expression.
    if (genre == 'q' && forme_ != FormePhrase::Analyse)
      s = nomSuite + (Balise() ? "_" : "") + "(n)=" + s;
    if (!Balise()) return s;
    ParentheseTermeSuite(s);
    // The markup ends with the symbols used: "s:" lists the variables, numbers and sequences, "f:"
    // the functions, and the latter is omitted when there are none. Masks separate these parts
    // because the whole is still one field.
    std::string vars = genre == 'p' ? "~q" : variable, fonctions;
    for (const int o : references) {
      const int g = f_.Objets[o].Genre;
      if (g == Genre::Nombre || g == Genre::Suite)
        vars += (vars.empty() ? "" : ",") + NomObjet(f_, o);
      if (g == Genre::Fonction) fonctions += (fonctions.empty() ? "" : ",") + NomObjet(f_, o);
    }
    std::string r = "\\" + s + Masque + "s:" + vars;
    if (!fonctions.empty()) r += std::string(1, Masque) + "f:" + fonctions;
    return r + "\\";
  }

  void Pieces(std::string_view pieces, std::string& r) const {
    const DescripteurObjet& o = f_.Objets[i_];
    std::size_t p = 0;
    while (p < pieces.size()) {
      std::size_t fin = pieces.find(' ', p);
      if (fin == std::string_view::npos) fin = pieces.size();
      const std::string_view jeton = pieces.substr(p, fin - p);
      p = fin + 1;
      const char c = jeton[0];
      // A single digit is read, so a token can reach indices 1 to 9; a letter without a digit
      // gives 0.
      const int k = jeton.size() > 1 ? jeton[1] - '0' : 0;
      std::string v;
      bool seule = true;  // one field
      switch (c) {
        case 'a': v = Nom(Antecedent(f_, i_, k)); break;
        case 'l': v = Droite(k, '(', ')'); break;
        case 'h': v = Droite(k, '[', ')'); break;
        case 's': v = Droite(k, '[', ']'); break;
        case 't':
          for (std::size_t j = 1; j < jeton.size(); ++j)
            v += NomObjetAffiche(f_, Antecedent(f_, i_, jeton[j] - '0'));
          if (Balise()) v = "\\" + v + "\\";
          break;
        case 'f': v = Formule(k); break;
        case 'b':
          // Two consecutive formulas, the bounds, share one field. The analysis form parts them
          // with two blanks instead of a comma, which works because Element has removed the blanks
          // inside each bound.
          v = Element(k) + (forme_ == FormePhrase::Analyse ? "  " : ",") + Element(k + 1);
          break;
        case 'v': {
          const DescripteurFormule& d = f_.Formules[IndexFormule(f_, i_, k)];
          // The variable is the first byte of the stored formula, the same byte that
          // FormuleVariables drops from the expression. An empty formula gives an empty field, so
          // the later parameters keep their places.
          v = d.LongueurTexte ? std::string(1, f_.TextesFormules[d.PremierCaractere]) : "";
          if (Balise() && o.CodeConstruction == Code::CourbePolaire) v = "~q";  // theta
          v = Litteral(v);
          break;
        }
        case 'x': case 'p': v = FormuleVariables(k, c); break;
        case 'e': v = FormuleVariables(k ? k : 1, 'e'); break;
        case 'q': v = FormuleVariables(2, 'q'); break;  // the defining expression
        case 'u': v = Nom(o.UniteLongueur); break;
        case 'w': v = ChaineRessource(EnDegres(f_, i_) ? 2293 : 2294); break;
        case 'c':
          // Which of the two intersection points this is: "1" for the one with the flag, "2" for
          // the other. Clearing "seule" drops the field entirely, where an empty value would still
          // take a parameter number.
          if (forme_ == FormePhrase::Analyse) seule = false;
          else v = Litteral(EstPiloteEnBoucle(f_, i_) ? "1" : "2");
          break;
        case 'o': v = ChaineRessource(EstBloque(f_, i_) ? 2306 : 2305); break;
        case 'K': v = Touche(); break;
        case 'L': v = Liste(1, o.NombreAntecedents); break;
        default: seule = false;
      }
      if (seule) r += MasquePointsVirgules(v) + ";";
    }
  }

  Figure& f_;
  int i_;
  FormePhrase forme_;
};

}  // namespace

std::string ConstruitPhraseObjet(Figure& f, int i, FormePhrase forme, bool& enBoucle) {
  // Only the markup form reports the loop; the caller then adds a remark after the sentence.
  enBoucle = forme == FormePhrase::Balisee && EstVariableLibre(f, i) && EstPiloteEnBoucle(f, i);
  return Redacteur(f, i, forme).Construit();
}

namespace {

// The model sentence of an instance's prototype, its "#k" filled with the
// groups of Collage in that form.
std::string PhraseInstance(Figure& f, int i, const Prototype& p, FormePhrase forme) {
  bool boucle = false;
  // Taking fields off "liste" also ends the loop: field 1 fills "#1", field 2 "#2", until nothing
  // is left. The mask is undone after the field is cut, so a ";" inside a value cannot start a new
  // field.
  std::string phrase = p.PhraseModele, liste = ConstruitPhraseObjet(f, i, forme, boucle);
  // One group per "#k": a given object named twice has two groups.
  for (int k = 1; !liste.empty(); ++k)
    phrase = Remplace(phrase, "#" + std::to_string(k), RetablitPointsVirgules(PremierChamp(liste)));
  return phrase;
}

}  // namespace

std::string PhraseDefinition(Figure& f, int i) {
  bool boucle = false;
  const DescripteurObjet& o = f.Objets[i];
  // The returned text begins with its line break, so callers can append definitions one after
  // another without a separator.
  if (const Prototype* p = PrototypeDe(f, o.NumeroPrototype))
    return "\r\n" + PhraseInstance(f, i, *p, FormePhrase::Simple);
  const int modele = ModeleDuCode(o.CodeConstruction, o.UniteLongueur != 0);
  return MessageParametre(unsigned(modele), ConstruitPhraseObjet(f, i, FormePhrase::Simple, boucle), 0);
}

std::string PhraseObjetSansAttributs(Figure& f, int i) {
  // Shared name for the frame in the sentences of the predefined objects. Its mask keeps the
  // markup in one parameter, while the plain ";" written before it in the calls below separates
  // two parameters.
  static const char* const Repere = "\\Vara\xFFs:Vara\\";
  std::string r;
  switch (i) {
    case 1: r = RemplaceParametres(2326, std::string("\\o\\;") + Repere); break;
    case 2: r = RemplaceParametres(2327, std::string("\\ox\\;") + Repere); break;
    case 3: r = RemplaceParametres(2328, std::string("\\oy\\;") + Repere); break;
    case 4: r = RemplaceParametres(2329, Repere); break;
    case 5: r = RemplaceParametres(2330, std::string("\\vec(i)\\;") + Repere); break;
    case 6: r = RemplaceParametres(2331, std::string("\\vec(j)\\;") + Repere); break;
    case 7: r = RemplaceParametres(2163, std::string("\\Uoxy\xFFs:Uoxy\\;") + Repere); break;
    case 8: r = RemplaceParametres(2332, "\\time\xFFs:time\\"); break;
    default: break;
  }
  const DescripteurObjet& o = f.Objets[i];
  if (i > NombrePredefinis) {
    // Such an object shows only its name and kind, not its construction. Those defined by two
    // points are excepted, since their name already is their definition.
    if (EstProtegeRappelLimite(f, i) && !EstDefiniParDeuxPoints(f, i)) {
      const std::string n = NomObjetAffiche(f, i);
      r = "\\" + n + (o.Genre == Genre::Vecteur ? std::string() : std::string("\xFFs:") + n) +
          "\\ " + ChaineRessource(unsigned(NomGenre(o.Genre)));
    } else if (const Prototype* proto = PrototypeDe(f, o.NumeroPrototype)) {
      r = PhraseInstance(f, i, *proto, FormePhrase::Balisee);
    } else {
      bool boucle = false;
      const std::string p = ConstruitPhraseObjet(f, i, FormePhrase::Balisee, boucle);
      r = RemplaceParametres(unsigned(ModeleDuCode(o.CodeConstruction, o.UniteLongueur != 0)), p);
      if (o.CodeConstruction == Code::CourbePolaire) {  // the polar template's rho, typeset
        // Skips the colon and the blank, two characters, and replaces just the three letters
        // "rho"; the "=" stays.
        const std::size_t rho = r.find(": rho=");
        if (rho != std::string::npos) r.replace(rho + 2, 3, "\\~r\xFFs:~r\\");
      }
      if (boucle) r += " (" + ChaineRessource(2303) + ")";
    }
  }
  // Must come after all the parameters are filled in, when a ";" can no longer split a value, and
  // before the width count below, which relies on ";" to find the hidden declarations.
  for (char& c : r)
    if (c == Masque) c = ';';
  if (r.size() <= 100) return r;
  // Long sentences are broken at blanks outside parentheses; declarations of
  // formula parts (from ";" to the next backslash) are not shown.
  std::string s;
  // "colonne" counts visible characters only. In "\A;s:A\" just the first A counts: backslashes
  // are skipped, and everything from ";" to the next backslash is hidden.
  int colonne = 0, profondeur = 0;
  bool cache = false;
  std::size_t blanc = std::string::npos;  // in s, since the last break
  for (char c : r) {
    if (c == '\\') cache = false;
    else if (c == ';') cache = true;
    else if (!cache) ++colonne;
    if (c == '(') ++profondeur;
    if (c == ')') --profondeur;
    if (c == ' ' && profondeur == 0) blanc = s.size();
    s += c;
    // The break goes before the last blank outside parentheses, so a pair such as "(A, 2)" stays
    // on one line. Without such a blank the line simply grows until one appears.
    if (colonne > 77 && blanc != std::string::npos) {
      s.insert(blanc, "\r ");
      int largeur = 0;
      bool h = false;
      for (std::size_t k = blanc + 2; k < s.size(); ++k) {
        if (s[k] == '\\') h = false;
        else if (s[k] == ';') h = true;
        else if (!h) ++largeur;
      }
      // The text carried to the new line is measured again, plus two for what was inserted. No
      // earlier blank can be reused, because the break was made at the last one.
      colonne = largeur + 2;
      blanc = std::string::npos;
    }
  }
  return s;
}

std::string PhraseObjet(Figure& f, int i) {
  std::string r = PhraseObjetSansAttributs(f, i);
  // The marks are added after line breaking, so they do not count in the width.
  if (EstLibreBloque(f, i)) r += " (*)";
  if (f.Objets[i].NonValide) r = "xx " + r;
  return r;
}

}  // namespace kv
