// Conversion of a decoded old figure: each old object becomes the data text
// of a construction, created as CREEOBJETKV creates any other; frames and
// units that the old format gave by points become hidden objects of their own.
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/figure/acces.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "language/figure_dos.h"
#include "language/construction.h"
#include "language/execution.h"
#include "kvexport.h"
#include "common/reel_texte.h"
#include "core/vue/transformation.h"

namespace kv {

namespace {

// Rebuilds an old figure inside a new one by writing, for each old object that has a construction,
// the text that CreeObjetDepuisExport takes. ConvertitFigureDos sets the view, then a Conversion
// runs Objets, Commandes and Commentaires. Objets walks the records in order, corrects names in
// place and sets i_, which the small text helpers read to find the current object; Champs gives
// the fields and Cree makes the object. RepereDos and UniteDos may create a helper object in the
// middle of that, so it exists before the object that names it. Commandes relies on the names
// Objets has settled.
bool EstPointOuDroite(uint8_t g) { return g <= 100 || (g >= 102 && g <= 125); }

// Value added to the style word by the appearance letter, by family.
uint16_t StyleAspect(uint8_t g, char a) {
  struct Lettre {
    char lettre;
    uint16_t valeur;
  };
  // The same letter has a different value in each family: 'T' adds 0x0400 to a point, 0x0300 to a
  // line and 0x0200 to a curve.
  static const Lettre points[] = {{'M', 0x0C00}, {'T', 0x0400}, {'N', 0x4800}};
  static const Lettre traits[] = {{'t', 0x0100}, {'C', 0x0200}, {'T', 0x0300}, {'N', 0x4000}};
  static const Lettre courbes[] = {{'c', 0x0800}, {'C', 0x0A00}, {'T', 0x0200}, {'P', 0x0200}};
  static const Lettre cercles[] = {{'t', 0x0100},  {'P', 0x2000}, {'/', 0x2010},
                                   {'+', 0x2020},  {'\\', 0x2040}, {'-', 0x2050},
                                   {'.', 0x2060},  {'V', 0x2070}, {'N', 0x4000}};
  auto cherche = [a](const auto& table) -> uint16_t {
    for (const Lettre& l : table)
      if (l.lettre == a) return l.valeur;
    // A letter missing from the family's table adds nothing to the style.
    return 0;
  };
  if (g >= 1 && g <= 100) return cherche(points);
  if ((g >= 101 && g <= 130) || g == 140) return cherche(traits);
  if (g >= 141 && g <= 143) return cherche(courbes);
  if (g >= 156 && g <= 177) return cherche(cercles);
  return 0;
}

// Carries one conversion from record to figure. It holds references, so both must outlive it, and
// it changes the names and colours in the old record as it goes.
class Conversion {
 public:
  Conversion(FigureDos& dos, Figure& f) : dos_(dos), f_(f) {}
  void Objets();
  void Commandes();
  void Commentaires();

 private:
  FigureDos& dos_;
  Figure& f_;
  int i_ = 0;  // old object being converted
  // Free parameters of the current object: Objets resets them to 0, Champs fills them when the
  // kind has some, and Cree receives them.
  Reel x_, y_;
  // Names given to helper objects, each kept as ";name " so that a search matches a whole name.
  // The list stops growing at 80 characters.
  std::string nomsCrees_;
  // Shared by all the names made unique, whatever their first letter; being a byte, it returns to
  // 0 after 255.
  uint8_t compteurNoms_ = 0;
  bool noterNoms_ = false;

  const ObjetDos& O() const { return dos_.Objets[i_]; }
  uint8_t A(int k) const { return O().Antecedents[k]; }
  // The name of an old object by its index. 0, 252 and 253 work as well, since the decoder names
  // them o, ox and oy.
  std::string N(int a) const { return dos_.Objets[a].Nom.str(); }
  Reel Valeur(int k) const {
    // Values are counted from 1: with PremiereValeur 12, value 3 is at index 14. An index outside
    // the table reads as 0.
    const int n = O().PremiereValeur + k - 1;
    return n >= 1 && n <= TailleValeursDos ? dos_.Valeurs[n] : Reel(0);
  }
  std::string V(int k) const { return ReelEnTexte(Valeur(k)); }
  // A nonzero antecedent supplies the quantity by name; with 0 the object's own stored value k is
  // written as a number.
  std::string NV(int a, int k) const { return a != 0 ? N(a) : V(k); }
  // A line given by two points becomes their joined names, as in AB; 255 as second index means
  // that a is the line itself.
  std::string D(int a, int b) const { return b != 255 ? N(a) + N(b) : N(a); }
  // A term to be added after another one: 3 gives "+3" and -3 stays "-3", so that two signs never
  // follow each other.
  std::string P(int a, int k) const {
    const std::string s = NV(a, k);
    return !s.empty() && s[0] == '-' ? s : "+" + s;
  }
  // The term subtracted: 3 gives "-3" and -3 gives "+3".
  std::string M(int a, int k) const {
    const std::string s = NV(a, k);
    return !s.empty() && s[0] == '-' ? "+" + s.substr(1) : "-" + s;
  }
  std::string Vec(int a, int b) const { return "vec(" + N(a) + "," + N(b) + ")"; }
  std::string Triangle() const { return N(A(1)) + N(A(2)) + N(A(3)); }
  static std::string G(int a) { return ChaineRessource(a == 255 ? 2294 : 2293); }

  void Cree(uint8_t code, const std::string& texte, uint16_t style, Reel x, Reel y) {
    // The text is cut to 255 characters before it goes to the creation.
    CreeObjetDepuisExport(f_, code, std::string_view(texte).substr(0, 255), style, 0, "", x, y);
  }
  bool Pris(const std::string& nom) const;
  void RendNomUnique(ChaineFixe<10>& nom);
  std::string NomGenere(const char* base);
  void CorrigeNomDos(ChaineFixe<10>& nom) const;
  std::string RepereDos(int a, int b, int c);
  std::string UniteDos(int a, int b);
  std::string TraduitFormuleDos(std::string_view texte) const;
  bool Champs(std::vector<std::string>& champs);
  void AjouteCommentaireDos(std::string_view texte);
};

bool Conversion::Pris(const std::string& nom) const {
  const uint8_t g = O().GenreDos;
  // Objects of these kinds are not compared with the earlier old objects, but still with the
  // reserved and the generated names.
  if (!(g == 101 || (g >= 126 && g <= 130) || g == 139))
    for (int j = 1; j < i_; ++j)
      if (dos_.Objets[j].Nom == nom) return true;
  // The commas on both sides make the match exact: x is free although ox is reserved.
  if (std::string(",o,ox,oy,Vara,i,j,Uoxy,").find("," + nom + ",") != std::string::npos)
    return true;
  return nomsCrees_.find(";" + nom + " ") != std::string::npos;
}

// Keeps the name when it is free, otherwise tries its first character followed by the running
// counter: a second A becomes A0 if the counter is at 0. An empty name stays empty.
void Conversion::RendNomUnique(ChaineFixe<10>& nom) {
  const std::string e = nom.str();
  if (!e.empty()) {
    // The counter is a byte: after 256 tries every candidate has been seen.
    for (int essai = 0; essai < 256 && Pris(nom.str()); ++essai)
      nom = e.substr(0, 1) + std::to_string(compteurNoms_++);
  }
  if (noterNoms_ && nomsCrees_.size() + nom.size() + 2 <= 80)
    nomsCrees_ += ";" + nom.str() + " ";
}

std::string Conversion::NomGenere(const char* base) {
  ChaineFixe<10> nom;
  nom = base;
  // The flag is raised for this call alone, so that only names of helper objects are recorded in
  // nomsCrees_.
  noterNoms_ = true;
  RendNomUnique(nom);
  noterNoms_ = false;
  return nom.str();
}

void Conversion::CorrigeNomDos(ChaineFixe<10>& nom) const {
  const uint8_t g = O().GenreDos;
  std::string s = nom.str();
  if (g == 200) {
    // A function whose name contains one of these pairs has its whole name replaced by the
    // reversed pair; the first pair found decides.
    static const char* const remplace[][2] = {{"ln", "nl"}, {"ou", "uo"}, {"et", "te"}, {"pi", "ip"}};
    for (const auto& r : remplace)
      if (s.find(r[0]) != std::string::npos) {
        s = r[1];
        break;
      }
  }
  auto lettre = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!s.empty() && !lettre(s[0])) s[0] = 'a';
  if (EstPointOuDroite(g)) {
    // Point names are joined without a separator, so a second letter would read as another point:
    // AB is cut to A, while A1 is kept.
    if (s.size() >= 2 && lettre(s[1])) s.resize(1);
    if (s == "x") s = "X";
    if (s == "y") s = "Y";
  }
  nom = s;
}

// Gives the name of the frame an object refers to. With b = 254 the frame is object a itself, and
// with b = 255 it is the default one, Vara; otherwise a frame is created from origin a and points
// b and c.
std::string Conversion::RepereDos(int a, int b, int c) {
  if (b == 254) return N(a);
  if (b == 255) return "Vara";
  const std::string nom = NomGenere("RE");
  Cree(92, N(a) + ";" + Vec(a, b) + ";" + Vec(a, c) + ";1;1;" + nom, 0x4000, 0, 0);
  return nom;
}

// Gives the name of a unit of length: the default one for a = 255, a new one from the length of
// object b for a = 254, and otherwise a new one from the vector between a and b.
std::string Conversion::UniteDos(int a, int b) {
  if (a == 255) return "Uoxy";
  if (a == 254) {
    const std::string nom = NomGenere("UR");
    const ObjetDos& o = dos_.Objets[b];
    // The length is the third value of object b, used when its antecedent 2 does not name one.
    const int v = o.PremiereValeur + 2;
    const std::string l = o.Antecedents[2] != 0 ? N(o.Antecedents[2])
                          : ReelEnTexte(v <= TailleValeursDos ? dos_.Valeurs[v] : Reel(0));
    Cree(93, l + "*vec(i);" + nom, 0, 0, 0);
    return nom;
  }
  const std::string nom = NomGenere("UL");
  Cree(93, Vec(a, b) + ";" + nom, 0, 0, 0);
  return nom;
}

// Rewrites an old formula with the names of the converted objects. For a function the first
// character is its variable, returned before a semicolon: x, A and byte 253 give "x;x^2".
std::string Conversion::TraduitFormuleDos(std::string_view texte) const {
  const uint8_t g = O().GenreDos;
  texte = texte.substr(0, 80);
  std::string v;
  if (g == 200 && !texte.empty()) {
    v = std::string(1, texte[0]);
    texte.remove_prefix(1);
  }
  std::string r;
  for (const char c : texte) {
    const uint8_t b = uint8_t(c);
    if (b == 1 || b == 'A') {
      r += g == 250 ? N(A(1)) : v;
    } else if ((b >= 2 && b <= 8) || (b >= 'B' && b <= 'H')) {
      // A reference is stored either as a byte or as a letter: byte 3 and 'C' both give k = 3.
      // Kind 249 keeps the letter, the others put the name of antecedent 3.
      const int k = b <= 8 ? b : b - 'A' + 1;
      r += g == 249 ? std::string(1, char('A' + k - 1)) : N(A(k));
    } else {
      // Symbols of code page 437 become the words or operators of the new formulas; other
      // characters pass unchanged.
      switch (b) {
        case 227: r += "pi"; break;
        case 230: r += "\xB5"; break;
        case 242: r += ">="; break;
        case 243: r += "<="; break;
        case 251: r += "sqrt"; break;
        case 253: r += "^2"; break;
        default: r += c; break;
      }
    }
  }
  r = r.substr(0, 80);
  return g == 200 ? (v + ";" + r).substr(0, 80) : r;
}

// The fields of the current object's data text and its free parameters;
// false for a kind that has none (not converted).
bool Conversion::Champs(std::vector<std::string>& c) {
  const uint8_t g = O().GenreDos;
  // Takes the free parameters from the values numbered kx and ky; ky = 0 is for objects with a
  // single parameter and leaves y_ at 0.
  auto xy = [this](int kx, int ky) {
    x_ = Valeur(kx);
    if (ky) y_ = Valeur(ky);
  };
  // Point k has its weight in antecedent k + 4 or value k + 2. Points A and B with weights 1 and 2
  // give "(A,1) (B,2)".
  auto barycentre = [this](int n) {
    std::string s;
    for (int k = 1; k <= n; ++k)
      s += (k > 1 ? " (" : "(") + N(A(k)) + "," + NV(A(k + 4), k + 2) + ")";
    return s;
  };
  const Reel degres = Reel(180) / Pi;
  switch (g) {
    case 1: case 61: xy(1, 2); break;
    case 67: case 68: c = {"Vara"}; xy(1, 2); break;
    case 69: case 70: c = {N(A(1))}; xy(3, 4); break;
    case 71: case 72: c = {RepereDos(A(1), A(2), A(3))}; xy(3, 4); break;
    case 6: case 66: c = {N(A(1))}; xy(3, 4); break;
    case 2: case 62: case 73: case 74: case 3: case 63: c = {D(A(1), A(2))}; xy(3, 0); break;
    // The stored angle is in radians and the parameter in degrees: Pi becomes 180.
    case 5: case 65: case 75: case 76: c = {N(A(1))}; x_ = Valeur(3) * degres; break;
    case 11: c = {"Vara", NV(A(4), 1), NV(A(5), 2)}; break;
    case 13: c.push_back(RepereDos(A(1), A(2), A(3))); c.push_back(NV(A(4), 3)); c.push_back(NV(A(5), 4)); break;
    case 19: c = {N(A(1)), NV(A(4), 3), NV(A(5), 4)}; break;
    case 12: c = {N(A(1)) + N(A(2)), NV(A(4), 3)}; break;
    case 20: c.push_back(UniteDos(A(4), A(5))); c.push_back(N(A(1)) + N(A(2))); c.push_back(NV(A(3), 3)); break;
    case 10: c = {G(A(3)), N(A(1)), NV(A(2), 3)}; break;
    case 21: c = {D(A(1), A(2)), D(A(3), A(4))}; break;
    case 26: c = {D(A(1), A(2)), N(A(3))}; break;
    case 32: c = {D(A(1), A(2)), N(A(3)), N(A(4))}; break;
    case 30: c = {N(A(1)), N(A(2))}; break;
    case 34: c = {N(A(1)), N(A(2)), N(A(3))}; break;
    case 14: c = {D(A(1), A(2))}; break;
    case 36: case 37: case 38: case 39: c = {Triangle()}; break;
    case 40: c = {N(A(1))}; xy(3, 4); break;
    case 16: c = {barycentre(2)}; break;
    case 17: c = {barycentre(3)}; break;
    case 18: c = {barycentre(4)}; break;
    case 15:
      // The first point takes what is left of 1, so the weights add up to 1. Coefficients 0.5,
      // 0.25 and -1 give it "1-0.5-0.25+1", M turning the sign of the last.
      c = {"(" + N(A(1)) + ",1" + M(A(5), 3) + M(A(6), 4) + M(A(7), 5) + ") (" + N(A(2)) + "," +
           NV(A(5), 3) + ") (" + N(A(3)) + "," + NV(A(6), 4) + ") (" + N(A(4)) + "," +
           NV(A(7), 5) + ")"};
      break;
    case 42: c = {Vec(A(2), A(3)), N(A(1))}; break;
    case 44: case 46: c = {D(A(2), A(3)), N(A(1))}; break;
    case 43: case 41: c = {N(A(2)), N(A(1))}; break;
    case 51: c = {N(A(2)), NV(A(3), 3), N(A(1))}; break;
    case 52: c = {N(A(2)), N(A(3)), N(A(4)), N(A(1))}; break;
    case 53: c = {G(A(4)), N(A(2)), NV(A(3), 3), N(A(1))}; break;
    case 54: c = {N(A(2)), N(A(4)) + N(A(3)) + N(A(5)), N(A(1))}; break;
    case 101: case 102: case 126: c = {N(A(1)) + N(A(2))}; break;
    case 103: case 106: c = {N(A(3)), D(A(1), A(2))}; break;
    case 116: case 134: case 167: case 207: c = {D(A(1), A(2))}; break;
    case 111: case 163: case 164: c = {Triangle()}; break;
    case 121: c = {D(A(1), A(2)), N(A(3))}; break;
    case 108: case 109: case 110:
      c.push_back(RepereDos(A(3), A(4), A(5))); c.push_back(N(A(1))); c.push_back(NV(A(2), 5));
      break;
    case 112: case 113: case 114: case 115: {
      c.push_back(RepereDos(A(4), A(5), A(6)));
      // Coefficients 2 and -1 give "Y=2X-1" for kind 114; 2, 3 and 4 give "2X+3Y=4" for kind 115.
      const std::string e = g == 112 ? "X=" + NV(A(1), 5)
                            : g == 113 ? "Y=" + NV(A(1), 5)
                            : g == 114 ? "Y=" + NV(A(1), 5) + "X" + P(A(2), 6)
                                       : NV(A(1), 5) + "X" + P(A(2), 6) + "Y=" + NV(A(3), 7);
      c.push_back(e);
      break;
    }
    case 168: {
      // The unit has to come first: when UniteDos creates one, it is the figure's last object,
      // which is where its value is read below.
      c.push_back(UniteDos(A(3), A(4)));
      c.push_back(N(A(1)));
      std::string rayon = V(3);
      if (A(2) != 0) {
        rayon = N(A(2));
      } else if (A(3) != 255 && f_.NombreObjets > 0) {
        // The radius in the unit just made; a null unit keeps the value.
        const Reel u = LitValeur1(f_, f_.NombreObjets);
        // A radius of 6 with a unit worth 2 is written as 3.
        if (u != Reel(0)) rayon = ReelEnTexte(Valeur(3) / u);
      }
      c.push_back(rayon);
      break;
    }
    case 161: case 171: case 156: case 203: c = {N(A(1)), N(A(2))}; break;
    case 165: c = {N(A(1)), D(A(2), A(3))}; break;
    case 157: case 158: c = {N(A(3)), N(A(1)), N(A(2))}; break;
    case 141: {
      const CourbeDos& k = dos_.Courbes[O().PremiereValeur];
      c = {N(A(1)), N(A(2)), A(3) != 0 ? N(A(3)) : std::to_string(k.NombrePoints)};
      break;
    }
    case 142: case 143: {
      const CourbeDos& k = dos_.Courbes[O().PremiereValeur];
      c.push_back(RepereDos(A(4), A(5), A(6)));
      c.push_back(N(A(1)));
      c.push_back((A(2) != 0 ? N(A(2)) : ReelEnTexte(k.Debut)) + "," +
                  (A(3) != 0 ? N(A(3)) : ReelEnTexte(k.Fin)));
      c.push_back(A(7) != 0 ? N(A(7)) : std::to_string(k.NombrePoints));
      break;
    }
    case 131: {
      const ListeSommetsDos& l = dos_.ListesSommets[O().PremiereValeur];
      std::string s;
      for (int k = 1; k <= l.Nombre; ++k) s += N(l.Sommets[k]);
      c = {s};
      break;
    }
    case 132:
      // Without a stored count, the vertex count is given by antecedent 3.
      c = {A(3) != 0 ? N(A(3)) : std::to_string(dos_.ListesSommets[O().PremiereValeur].Nombre),
           N(A(1)), N(A(2))};
      break;
    case 135:
      c = {A(5) != 0 ? N(A(5)) : "Vara", NV(A(1), 1), NV(A(2), 2), NV(A(3), 5), NV(A(4), 6)};
      break;
    case 201: c = {Vec(A(1), A(2))}; break;
    case 206: c = {N(A(1))}; xy(3, 4); break;
    case 221: c = {G(A(3)), N(A(1)), NV(A(2), 7)}; break;
    case 222: c = {N(A(1)), N(A(3)) + N(A(2)) + N(A(4))}; break;
    case 216: c = {N(A(1)), NV(A(2), 1)}; break;
    case 217: c = {N(A(1)), N(A(2)), N(A(3))}; break;
    case 227: case 253: case 228: case 229: case 252: case 254:
      c = {NV(A(1), 2) + "," + NV(A(2), 3)};
      // The fourth value is the place within the interval, which InsereQuatriemesValeurs adds for
      // kinds 227 and 253 of files before version 13: 3 between 1 and 5 is stored as 0.5.
      x_ = Valeur(4);
      break;
    case 183: case 190: case 186: {
      const std::string u = UniteDos(A(5), A(6));
      c = {u, g == 183 ? N(A(1)) + N(A(2)) : g == 190 ? Triangle() : N(A(1))};
      break;
    }
    case 182: c.push_back(RepereDos(A(5), A(6), A(7))); c.push_back(D(A(1), A(2))); break;
    case 184: c.push_back(UniteDos(A(5), A(6))); c.push_back(N(A(1))); c.push_back(D(A(2), A(3))); break;
    case 189: c.push_back(UniteDos(A(5), A(6))); c.push_back(Vec(A(1), A(2))); c.push_back(Vec(A(3), A(4))); break;
    case 191: c = {N(A(1)), N(A(2)) + N(A(3))}; break;
    case 188: c = {G(A(7)), Triangle()}; break;
    case 187: c = {G(A(7)), Vec(A(1), A(2)), Vec(A(3), A(4))}; break;
    case 193: case 195: case 194: case 196:
      c.push_back(RepereDos(A(5), A(6), A(7))); c.push_back(N(A(1)));
      break;
    case 249: c = {TraduitFormuleDos(dos_.FormulesCourtes[O().NumeroFormule].vue())}; break;
    case 250: case 200: c = {TraduitFormuleDos(dos_.FormulesLongues[O().NumeroFormule].vue())}; break;
    case 140: c = {(A(1) != 0 ? N(A(1)) : V(1)) + (A(2) != 0 ? N(A(2)) : V(2))}; break;
    case 137: {
      // Kind 137 uses one length for both vectors, whereas kind 138 has one for each.
      const std::string k = NV(A(2), 3);
      c = {N(A(1)), k + "*vec(i)", k + "*vec(j)", NV(A(4), 5), NV(A(5), 6)};
      break;
    }
    case 138:
      c = {N(A(1)), NV(A(2), 3) + "*vec(i)", NV(A(3), 4) + "*vec(j)", NV(A(4), 5), NV(A(5), 6)};
      break;
    default: return false;
  }
  return true;
}

void Conversion::Objets() {
  for (i_ = 1; i_ <= dos_.DernierObjet; ++i_) {
    ObjetDos& o = dos_.Objets[i_];
    const uint8_t g = o.GenreDos;
    // Colours 15 and 14 become 0 and 8; the record itself is changed, before the style is computed
    // from it.
    if (o.AvecStyle && o.Couleur == 15) o.Couleur = 0;
    if (o.AvecStyle && o.Couleur == 14) o.Couleur = 8;
    // The colour takes the low bits and the appearance the higher ones: colour 4 on a line of
    // appearance 'C' gives 0x0204.
    const uint16_t style = o.AvecStyle ? uint16_t(o.Couleur + StyleAspect(g, o.Aspect)) : 0;
    CorrigeNomDos(o.Nom);
    // Must follow the correction, which can make two names equal: points AB and AC both become A,
    // and the second then gets a number.
    RendNomUnique(o.Nom);
    x_ = y_ = Reel(0);
    std::vector<std::string> champs;
    // The code is tested first, so a kind without construction creates no helper frame or unit.
    const uint8_t code = CodeDepuisGenreDos(g);
    // Kinds without a construction keep their corrected name for the others.
    if (!code || !Champs(champs)) continue;
    std::string texte;
    for (const std::string& c : champs) texte += c + ";";
    if (g == 183) o.Nom = ("d" + o.Nom.str()).substr(0, 2);
    // Repeated because Champs may have given this name to a helper object, and because the line
    // above changes the name of kind 183.
    RendNomUnique(o.Nom);
    if (g == 26 || g == 30) {
      // One creation makes both intersection points.
      const uint8_t suivant = g == 26 ? 27 : 31;
      texte += o.Nom.str() + (i_ < 255 && dos_.Objets[i_ + 1].GenreDos == suivant
                                  ? dos_.Objets[i_ + 1].Nom.str() : std::string("Z999"));
    } else if (g != 101 && g != 102 && g != 126) {
      texte += o.Nom.str();
    } else {
      // Lines, half-lines and segments are named by their two points, the
      // only field: creation takes no separator after it.
      texte.pop_back();
    }
    Cree(code, texte, style, x_, y_);
  }
}

std::string TexteTouche(uint8_t t) {
  if (t == 32) return "ESPACE";
  // These two codes lie in the range of the CTRL test below and must be tested before it. There,
  // 0x83 gives CTRL-C.
  if (t == 0x82) return "1";
  if (t == 0x8D) return "2";
  if (t >= 0x81 && t <= 0x9A) return "CTRL-" + std::string(1, char(t - 64));
  return std::string(1, char(t));
}

void Conversion::Commandes() {
  i_ = 0;
  for (int k = 1; k <= dos_.NombreCommandes; ++k) {
    const uint8_t* c = dos_.Commandes[k].Octets;
    std::string p;
    uint8_t code = 0;
    // Appends the members with a comma after each. With parPoints, lines, half-lines and segments
    // are written by their two points, the way Objets names them.
    auto membres = [&](int premier, bool parPoints) {
      for (int j = 0; j < c[2]; ++j) {
        const ObjetDos& m = dos_.Objets[c[premier + j]];
        const uint8_t g = m.GenreDos;
        p += parPoints && (g == 101 || g == 102 || g == 126)
                 ? N(m.Antecedents[1]) + N(m.Antecedents[2]) : m.Nom.str();
        p += ",";
      }
    };
    switch (c[1]) {
      case 0: code = c[3] >= 254 ? 101 : 102; membres(4, true); break;
      case 2: code = 103; membres(3, true); break;
      case 7: code = 106; membres(4, false); break;
      case 4: {
        code = 104;
        // Pair j joins target c[1 + j] and source c[5 + j]. It counts when the target is of one of
        // these free kinds, is not the origin, and the source is not 0.
        auto paire = [&](int j) {
          const ObjetDos& cible = dos_.Objets[c[1 + j]];
          const uint8_t g = cible.GenreDos;
          const bool libre = g == 1 || g == 61 || g == 228 || g == 229 || g == 252 || g == 254;
          return libre && !(cible.Nom == "o") && c[5 + j] != 0;
        };
        for (int j = 1; j <= 4; ++j)
          if (paire(j)) p += N(c[1 + j]) + ",";
        if (!p.empty()) p.pop_back();
        p += ";";
        // The same test in both loops keeps the two lists equally long and in step, as in
        // "A,B;C,D".
        for (int j = 1; j <= 4; ++j)
          if (paire(j)) p += N(c[5 + j]) + ",";
        // Without a single valid pair the text is cleared, so the command is dropped below.
        if (p == ";") p.clear();
        break;
      }
      case 6: {
        code = 107;
        // Bytes 2 to 7 hold a number and byte 8 the object; when the number is 0, the object named
        // by byte 9 replaces it.
        const Reel r = DepuisOctets(c + 2);
        p = N(c[8]) + ";" + (r != Reel(0) ? ReelEnTexte(r) : N(c[9])) + ",";
        break;
      }
      default: continue;
    }
    // Removes the comma the cases leave at the end. A command left with nothing is not created.
    if (!p.empty()) p.pop_back();
    if (p.empty()) continue;
    // The name keeps the old number even after skipped commands: members A and B on key CTRL-C in
    // command 3 give "A,B;CTRL-C;Cm3".
    Cree(code, p + ";" + TexteTouche(c[0]) + ";Cm" + std::to_string(k), 0, 0, 0);
  }
}

void Conversion::AjouteCommentaireDos(std::string_view texte) {
  std::string ligne;
  auto ajoute = [&] {
    AjouteLigneCommentaire(f_, std::string_view(ligne).substr(0, 255));
    ligne.clear();
  };
  for (char c : texte) {
    if (c == 13) {
      // Characters past the 80th of a line have been dropped by now; the carriage return itself is
      // not kept.
      ajoute();
    } else if (ligne.size() < 80) {
      CaractereDosVersAnsi(c);
      ligne += c;
    }
  }
  // The last line has no carriage return after it. For the same reason an empty comment still adds
  // one empty line.
  ajoute();
}

void Conversion::Commentaires() {
  for (const auto& c : dos_.Commentaires) AjouteCommentaireDos(c.vue());
}

}  // namespace

uint8_t CodeDepuisGenreDos(uint8_t genre) {
  // Built once, at the first call, by spreading the lists below over the 256 possible kinds. A
  // kind in no list keeps 0, which makes Objets pass over it.
  static const std::array<uint8_t, 256> table = [] {
    struct {
      uint8_t code;
      std::initializer_list<uint8_t> genres;
    } lignes[] = {
        {Code::PointLibre, {1, 61}},
        {Code::PointLibreEntier, {67, 68, 69, 70, 71, 72}},
        {Code::PointLibreDansCadre, {6, 66}},
        {Code::PointSurSegment, {2, 62}},
        {Code::PointSurDemiDroite, {73, 74}},
        {Code::PointSurDroite, {3, 63}},
        {Code::PointSurCercle, {5, 65}},
        {Code::PointSurArc, {75, 76}},
        {Code::PointCoordonnees, {11, 13, 19}},
        {Code::PointAbscisse, {12}},
        {Code::PointDistanceOrigine, {20}},
        {Code::PointAngleSurCercle, {10}},
        {Code::IntersectionDroites, {21}},
        {Code::IntersectionDroiteCercle, {26}},
        {Code::IntersectionDroiteCercleAutre, {32}},
        {Code::IntersectionCercles, {30}},
        {Code::IntersectionCerclesAutre, {34}},
        {Code::Milieu, {14}},
        {Code::CentreGravite, {36}},
        {Code::CentreInscrit, {37}},
        {Code::CentreCirconscrit, {38}},
        {Code::Orthocentre, {39}},
        {Code::CentreCercle, {40}},
        {Code::Barycentre, {15, 16, 17, 18}},
        {Code::ImageTranslation, {42}},
        {Code::ImageSymetrieAxiale, {44}},
        {Code::ImageSymetrieCentrale, {43}},
        {Code::ImageHomothetie, {51}},
        {Code::ImageHomothetieTransformant, {52}},
        {Code::ProjeteOrthogonal, {46}},
        {Code::ImageRotation, {53}},
        {Code::ImageRotationAngleGeometrique, {54}},
        {Code::ImageTransformation, {41}},
        {Code::Droite, {102}},
        {Code::Parallele, {103}},
        {Code::Perpendiculaire, {106}},
        {Code::Mediatrice, {116}},
        {Code::Bissectrice, {111}},
        {Code::ImageDroite, {121}},
        {Code::DroiteCoefficientDirecteur, {108, 109, 110}},
        {Code::DroiteEquation, {112, 113, 114, 115}},
        {Code::DemiDroite, {126}},
        {Code::Segment, {101}},
        {Code::CercleRayon, {168}},
        {Code::CerclePassantPar, {161}},
        {Code::CercleCirconscrit, {163}},
        {Code::CercleInscrit, {164}},
        {Code::CercleTangent, {165}},
        {Code::CercleDiametre, {167}},
        {Code::ImageCercle, {171}},
        {Code::DemiCercle, {156}},
        {Code::ArcSurCercle, {157}},
        {Code::ArcDeCentre, {158}},
        {Code::Lieu, {141}},
        {Code::GrapheFonction, {142, 143}},
        {Code::Polygone, {131}},
        {Code::PolygoneRegulier, {132}},
        {Code::Rectangle, {134}},
        {Code::RectangleDimensions, {135}},
        {Code::Translation, {201}},
        {Code::SymetrieAxiale, {207}},
        {Code::SymetrieCentrale, {206}},
        {Code::Rotation, {221}},
        {Code::RotationAngleGeometrique, {222}},
        {Code::Homothetie, {216}},
        {Code::HomothetieTransformant, {217}},
        {Code::Composee, {203}},
        {Code::EntierLibreIntervalle, {227, 253}},
        {Code::ReelLibreIntervalle, {228, 229, 252, 254}},
        {Code::Longueur, {183}},
        {Code::Rayon, {186}},
        {Code::Aire, {190}},
        {Code::CoefficientDirecteur, {182}},
        {Code::DistancePointDroite, {184}},
        {Code::ProduitScalaire, {189}},
        {Code::AbscisseSurDroite, {191}},
        {Code::AngleGeometrique, {188}},
        {Code::AngleVecteurs, {187}},
        {Code::AbscissePoint, {193, 195}},
        {Code::OrdonneePoint, {194, 196}},
        {Code::ReelFormule, {249, 250}},
        {Code::Fonction, {200}},
        {Code::Cadre, {140}},
        {Code::Repere, {137, 138}}};
    std::array<uint8_t, 256> t{};
    for (const auto& l : lignes)
      for (uint8_t g : l.genres) t[g] = l.code;
    return t;
  }();
  return table[genre];
}

void CaractereDosVersAnsi(char& c) {
  const uint8_t b = uint8_t(c);
  // The backslash becomes 160, the no-break space of Windows-1252, and is handled before the test
  // that leaves other ASCII characters alone.
  if (b == 92) {
    c = char(160);
    return;
  }
  if (b < 128) return;
  // Pairs of old and new codes: 130 becomes 233, which is é in Windows-1252.
  static const uint8_t table[][2] = {
      {129, 252}, {130, 233}, {131, 226}, {133, 224}, {135, 231}, {136, 234}, {138, 232},
      {140, 238}, {147, 244}, {151, 249}, {171, 189}, {172, 188}, {174, 171}, {175, 187},
      {224, 97},  {225, 123}, {227, 182}, {230, 181}, {235, 100}, {237, 162}, {241, 177},
      {253, 178}};
  for (const auto& e : table)
    if (e[0] == b) {
      c = char(e[1]);
      return;
    }
  // A character above 127 that has no pair becomes 183, a middle dot.
  c = char(183);
}

void ConvertitFigureDos(FigureDos& dos, Figure& f) {
  // The old figure's view is the figure's framing from now on: the mapping
  // and the visible world rectangle the writer saves follow it. A view the
  // six-byte reals cannot hold apart (a zoom that is not positive, or so
  // far out that the window's edges round together) would be written as a
  // framing the reader refuses: the new figure's framing stays.
  const double zoom = double(dos.FacteurZoom);
  if (zoom >= 1e-3 && zoom <= 1e6 && std::fabs(double(dos.DecalageX)) <= 1e6 &&
      std::fabs(double(dos.DecalageY)) <= 1e6) {
    f.FacteurZoom = dos.FacteurZoom;
    f.DecalageX = dos.DecalageX;
    f.DecalageY = dos.DecalageY;
    // The initial framing takes the same three numbers, so it agrees with the current view.
    f.CadrageInitial[0] = f.FacteurZoom;
    f.CadrageInitial[1] = f.DecalageX;
    f.CadrageInitial[2] = f.DecalageY;
    // Called once zoom and offsets are set, since the mapping is computed from them.
    CalculeTransformation(f);
  }
  f.NumeroVersion = 1;
  f.NomsPointsAffiches = dos.NomsPointsAffiches;
  // The old frame display: 0 keeps Vara hidden, 2 shows it with bits 10 and
  // 11; other values leave it as a new figure has it.
  if (dos.AffichageRepere == 2) f.Objets[4].Style = uint16_t((f.Objets[4].Style & ~StyleCache) | 0x0C00);
  Conversion c(dos, f);
  // Objects come before commands, whose texts use the final names and whose members must already
  // exist in the figure.
  c.Objets();
  c.Commandes();
  c.Commentaires();
  f.Modifiee = 1;
}

}  // namespace kv
