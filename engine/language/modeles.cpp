// Compiling and matching sentence templates; attribute words.
#include "language/modeles.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "common/chaines.h"

namespace kv {

namespace {

constexpr char Blanc = ' ';

std::string_view ElagueBlancs(std::string_view s) {
  std::size_t d = 0, f = s.size();
  while (d < f && s[d] == Blanc) ++d;
  while (f > d && s[f - 1] == Blanc) --f;
  return s.substr(d, f - d);
}

// The characters that blanks are glued to.
bool Colle(char c) {
  return c == ':' || c == '(' || c == ')' || c == ',' || c == '#' || c == '=';
}

}  // namespace

std::string MajusculesAZ(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

// One pass, in place: once runs of blanks are one blank, a blank has a
// non-blank on each side and goes exactly when one of them is glued, which
// is what deleting blanks character by character in the order blank, ":",
// "(", ")", ",", "#", "=" leaves.
void NormalisePhrase(std::string& s) {
  const std::string_view e = ElagueBlancs(s);
  const std::size_t debut = std::size_t(e.data() - s.data()), fin = debut + e.size();
  std::size_t n = 0;
  for (std::size_t i = debut; i < fin; ++i) {
    if (s[i] != Blanc) {
      s[n++] = s[i];
      continue;
    }
    std::size_t j = i;
    while (s[j + 1] == Blanc) ++j;  // the run ends before 'fin': the text is trimmed
    if (!Colle(s[n - 1]) && !Colle(s[j + 1])) s[n++] = Blanc;
    i = j;
  }
  s.resize(n);
}

std::size_t PositionDepuis(std::size_t debut, std::string_view morceau, std::string_view s) {
  if (morceau.empty() || debut < 1 || debut > s.size()) return 0;
  const std::size_t p = s.find(morceau, debut - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

void CompileModele(ModelePhrase& m) {
  std::string t = m.TexteModele.substr(0, LongueurMaxModele);
  NormalisePhrase(t);
  t = MajusculesAZ(t);
  m.NombreParametres = 0;
  m.NombreMorceaux = 0;
  m.MorceauLePlusLong = 1;
  m.NumerosParametres.fill(0);
  m.DebutsMorceaux.fill(0);
  m.LongueursMorceaux.fill(0);
  auto ajouteMorceau = [&m](std::size_t debut0, std::size_t longueur) {
    m.DebutsMorceaux[m.NombreMorceaux] = uint8_t(debut0 + 1);
    m.LongueursMorceaux[m.NombreMorceaux] = uint8_t(longueur);
    ++m.NombreMorceaux;
  };

  std::size_t p = t.find('#');
  if (p == std::string::npos) {
    ajouteMorceau(0, t.size());
  } else {
    if (p > 0) {
      if (t[p - 1] == Blanc) t.erase(--p, 1);
      ajouteMorceau(0, p);
    }
    while (true) {
      // t[p] is a "#". A template has at most 9 parameters and 10 pieces:
      // whatever would exceed that is dropped.
      if (m.NombreParametres == MaxParametres) {
        t.erase(p);
        break;
      }
      uint8_t numero = 0;
      if (p + 1 < t.size()) {
        const char c = t[p + 1];
        if (c >= '0' && c <= '9') numero = uint8_t(c - '0');
        t.erase(p + 1, 1);
      }
      m.NumerosParametres[m.NombreParametres++] = numero;
      if (p > 0 && t[p - 1] == Blanc) {
        t.erase(--p, 1);
        // The blank belonged to the piece in front of this parameter.
        if (m.NombreMorceaux > 0 &&
            m.DebutsMorceaux[m.NombreMorceaux - 1] + m.LongueursMorceaux[m.NombreMorceaux - 1] >
                p + 1)
          --m.LongueursMorceaux[m.NombreMorceaux - 1];
      }
      t[p] = Joker;
      if (p + 1 >= t.size()) break;
      if (t[p + 1] == Blanc) t.erase(p + 1, 1);
      if (p + 1 >= t.size()) break;
      if (m.NombreMorceaux == MaxMorceaux) {
        t.erase(p + 1);
        break;
      }
      const std::size_t q = t.find('#', p + 1);
      if (q == std::string::npos) {
        ajouteMorceau(p + 1, t.size() - (p + 1));
        break;
      }
      ajouteMorceau(p + 1, q - (p + 1));
      p = q;
    }
  }
  for (int k = 2; k <= m.NombreMorceaux; ++k)
    if (m.LongueursMorceaux[k - 1] >= m.LongueursMorceaux[m.MorceauLePlusLong - 1])
      m.MorceauLePlusLong = uint8_t(k);
  m.TexteModele = std::move(t);
}

void PrepareLigneAnalysee(LigneAnalysee& l) {
  l.LigneNormalisee = l.Ligne;
  NormalisePhrase(l.LigneNormalisee);
  l.LigneMajuscules = l.LigneNormalisee;
  for (char& c : l.LigneMajuscules)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  for (auto& v : l.ValeursParametres) v.clear();
  l.NombreParametres = 0;
  l.CodeResultat = 0;
}

namespace {

// Round and square brackets counted together; never below zero, zero at end.
bool Equilibre(std::string_view v) {
  int n = 0;
  for (char c : v) {
    if (c == '(' || c == '[') ++n;
    else if (c == ')' || c == ']') {
      if (--n < 0) return false;
    }
  }
  return n == 0;
}

struct Correspondance {
  Correspondance(const ModelePhrase& modele, LigneAnalysee& ligne)
      : m(modele), l(ligne), N(ligne.LigneNormalisee), U(ligne.LigneMajuscules), L(U.size()),
        S(!m.TexteModele.empty() && m.TexteModele.front() == Joker),
        E(!m.TexteModele.empty() && m.TexteModele.back() == Joker) {
    // Only the bits this line can use are cleared.
    std::memset(echecs, 0, std::min(sizeof echecs, ((m.NombreMorceaux + 1) * (L + 1) + 63) / 64 * 8));
  }

  const ModelePhrase& m;
  LigneAnalysee& l;
  std::string_view N, U;
  std::size_t L;
  bool S, E;
  // Failures already met, bit j * (L + 1) + a for piece j and the start a of
  // the value before it: the outcome of a step depends on nothing else, so
  // none is searched twice.
  static constexpr std::size_t BitsEchecs = (MaxMorceaux + 1) * 257;
  uint64_t echecs[(BitsEchecs + 63) / 64];

  std::string_view Tranche(std::size_t de, std::size_t a) const {  // 1-based, inclusive
    if (a < de) return {};
    return N.substr(de - 1, a - de + 1);
  }
  void Range(int rang, std::string_view valeur) {  // rang: 1-based parameter order
    if (rang < 1 || rang > m.NombreParametres) return;
    const int n = m.NumerosParametres[rang - 1];
    if (n >= 1 && n <= NombreValeursParametres)
      l.ValeursParametres[n].assign(ElagueBlancs(valeur));
  }

  bool Morceaux(int j, std::size_t a, std::size_t b) {
    if (a > L || (std::size_t(j) + 1) * (L + 1) > BitsEchecs) return Essaie(j, a, b);
    const std::size_t cle = std::size_t(j) * (L + 1) + a;
    const uint64_t bit = uint64_t(1) << (cle % 64);
    if (echecs[cle / 64] & bit) return false;
    const bool r = Essaie(j, a, b);
    if (!r) echecs[cle / 64] |= bit;
    return r;
  }

  bool Essaie(int j, std::size_t a, std::size_t b) {
    const std::string_view morceau = m.Morceau(j);
    const bool dernier = j == m.NombreMorceaux;
    const bool parametreDevant = j > 1 || S;
    while (true) {
      if (b > L) return false;
      const std::size_t d = PositionDepuis(b, morceau, U);
      if (d == 0) return false;
      if (j == 1 && !S && d > 1) return false;
      if (parametreDevant) {
        const std::string_view v = Tranche(a, d - 1);
        if (!Equilibre(v)) {
          b = d + 1;
          continue;
        }
        Range(S ? j : j - 1, v);
      }
      const std::size_t f = d + morceau.size();
      if (f > L) return dernier && !E;
      if (dernier && E) {
        const std::string_view v = Tranche(f, L);
        if (Equilibre(v) && !ElagueBlancs(v).empty()) {
          Range(S ? j + 1 : j, v);
          return true;
        }
        b = d + 1;
        continue;
      }
      if (dernier) {
        b = d + 1;
        continue;
      }
      if (Morceaux(j + 1, f, f + 1)) return true;
      b = d + 1;
    }
  }
};

}  // namespace

bool CorrespondModele(const ModelePhrase& m, LigneAnalysee& l) {
  const std::string_view U = l.LigneMajuscules;
  if (PositionDepuis(1, m.Morceau(m.MorceauLePlusLong), U) == 0) return false;
  if (m.NombreParametres == 0) {
    l.NombreParametres = 0;
    return U == m.TexteModele;
  }
  if (m.NombreMorceaux == 0) return false;
  Correspondance c(m, l);
  const bool ok = c.Morceaux(1, 1, c.S ? 2 : 1);
  l.NombreParametres = m.NombreParametres;
  return ok;
}

namespace {

// Prefilter of the template search. A word is a run of letters, digits and
// bytes above 127, upper-cased as the matching upper-cases. A word of a
// template's text that a match must find as a word of the line, its fixed
// word, is one with no parameter on either side: one inside a constant
// piece, or at the start or end of a template that begins or ends with a
// constant (such a piece matches only at the start or the end of the line).
// Words leave one bit each in a 128-bit print; a template whose fixed words'
// bits are not all in the line's print cannot match, so skipping it leaves
// the first match where it was.
struct Empreinte {
  uint64_t bits[2] = {0, 0};
  void Ajoute(std::string_view mot) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : mot) {
      h ^= uint8_t(c);
      h *= 16777619u;
    }
    h ^= h >> 15;
    bits[(h >> 6) & 1] |= uint64_t(1) << (h & 63);
  }
  bool Couvre(const Empreinte& e) const {
    return (e.bits[0] & ~bits[0]) == 0 && (e.bits[1] & ~bits[1]) == 0;
  }
  bool Contient(int b) const { return (bits[b >> 6] >> (b & 63)) & 1; }
};

constexpr std::array<bool, 256> CaracteresDeMot = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[std::size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80;
  return t;
}();

bool DansMot(char c) { return CaracteresDeMot[static_cast<unsigned char>(c)]; }

// Calls mot(debut, fin) for each word of t.
template <typename F>
void PourChaqueMot(std::string_view t, F mot) {
  for (std::size_t i = 0; i < t.size();) {
    if (!DansMot(t[i])) {
      ++i;
      continue;
    }
    const std::size_t d = i;
    while (i < t.size() && DansMot(t[i])) ++i;
    mot(d, i);
  }
}

Empreinte EmpreinteModele(const ModelePhrase& m) {
  const std::string_view t = m.TexteModele;
  Empreinte e;
  PourChaqueMot(t, [&](std::size_t d, std::size_t f) {
    if ((d == 0 || t[d - 1] != Joker) && (f == t.size() || t[f] != Joker)) e.Ajoute(t.substr(d, f - d));
  });
  return e;
}

Empreinte EmpreinteLigne(std::string_view u) {
  Empreinte e;
  PourChaqueMot(u, [&](std::size_t d, std::size_t f) { e.Ajoute(u.substr(d, f - d)); });
  return e;
}

// Sets of templates, one bit per template.
constexpr int MotsEnsemble = (NombreModeles + 63) / 64;
using EnsembleModeles = std::array<uint64_t, MotsEnsemble>;

struct TableDesModeles {
  ModelePhrase modeles[NombreModeles];
  Empreinte motsFixes[NombreModeles];
  // Each template is listed under the print bit of its fixed word that the
  // fewest templates share, or among those without fixed word: the templates
  // a line can match are among those listed under its bits.
  EnsembleModeles parBit[128] = {};
  EnsembleModeles sansMot = {};
  TableDesModeles() {
    int frequence[128] = {};
    for (int n = PremierModele; n <= DernierModele; ++n) {
      ModelePhrase& m = modeles[n - PremierModele];
      m.TexteModele = ChaineRessource(unsigned(n)).substr(0, LongueurMaxModele);
      CompileModele(m);
      motsFixes[n - PremierModele] = EmpreinteModele(m);
      for (int b = 0; b < 128; ++b) frequence[b] += motsFixes[n - PremierModele].Contient(b);
    }
    for (int k = 0; k < NombreModeles; ++k) {
      int choisi = -1;
      for (int b = 0; b < 128; ++b)
        if (motsFixes[k].Contient(b) && (choisi < 0 || frequence[b] < frequence[choisi])) choisi = b;
      EnsembleModeles& e = choisi < 0 ? sansMot : parBit[choisi];
      e[std::size_t(k / 64)] |= uint64_t(1) << (k % 64);
    }
  }
};

const TableDesModeles& Table() {
  static const TableDesModeles t;
  return t;
}

struct TableDesMots {
  std::unordered_map<std::string, int> numeros;
  TableDesMots() {
    for (int k = PremierMotAttribut; k <= DernierMotAttribut; ++k)
      numeros.emplace(CleMotAttribut(ChaineRessource(unsigned(k))), k);
  }
};

const TableDesMots& Mots() {
  static const TableDesMots t;
  return t;
}

// Both tables are built when the library loads, before any caller needs them.
[[maybe_unused]] const bool TablesConstruites = (Table(), Mots(), true);

}  // namespace

const ModelePhrase& Modele(int n) {
  static const ModelePhrase vide = [] {
    ModelePhrase m;
    CompileModele(m);
    return m;
  }();
  if (n < PremierModele || n > DernierModele) return vide;
  return Table().modeles[n - PremierModele];
}

bool CorrespondModeleNumero(int n, LigneAnalysee& l) { return CorrespondModele(Modele(n), l); }

void TrouveModele(LigneAnalysee& l) {
  const TableDesModeles& t = Table();
  const Empreinte ligne = EmpreinteLigne(l.LigneMajuscules);
  EnsembleModeles candidats = t.sansMot;
  for (int m = 0; m < 2; ++m)
    for (uint64_t b = ligne.bits[m]; b != 0; b &= b - 1) {
      const EnsembleModeles& e = t.parBit[m * 64 + std::countr_zero(b)];
      for (int w = 0; w < MotsEnsemble; ++w) candidats[std::size_t(w)] |= e[std::size_t(w)];
    }
  for (int w = 0; w < MotsEnsemble; ++w)
    for (uint64_t c = candidats[std::size_t(w)]; c != 0; c &= c - 1) {
      const int k = w * 64 + std::countr_zero(c);
      if (ligne.Couvre(t.motsFixes[k]) && CorrespondModele(t.modeles[k], l)) {
        l.NumeroModele = uint16_t(PremierModele + k);
        return;
      }
    }
  l.NumeroModele = 0;
  l.CodeResultat = 600;
}

void TrouveModeleParcours(LigneAnalysee& l) {
  for (int n = PremierModele; n <= DernierModele; ++n)
    if (CorrespondModeleNumero(n, l)) {
      l.NumeroModele = uint16_t(n);
      return;
    }
  l.NumeroModele = 0;
  l.CodeResultat = 600;
}

void TexteParametres(LigneAnalysee& l) {
  auto masque = [](std::string v) {
    for (char& c : v)
      if (c == ';') c = PointVirguleMasque;
    return v;
  };
  std::string t = masque(l.ValeursParametres[1]);
  for (int n = 2; n <= l.NombreParametres && n <= NombreValeursParametres; ++n)
    if (!l.ValeursParametres[n].empty()) {
      t += ';';
      t += masque(l.ValeursParametres[n]);
    }
  l.TexteParametres = std::move(t);
}

namespace {

// Base letter of an accented Windows-1252 letter, 0 for any other byte above
// 127. Keys fold accents so that "nom a droite" names "nom à droite".
char LettreDeBase(unsigned char u) {
  static constexpr char Base[64 + 1] =  // 0xC0 .. 0xFF
      "AAAAAAACEEEEIIII" "DNOOOOO\0OUUUUY\0\0"
      "AAAAAAACEEEEIIII" "\0NOOOOO\0OUUUUY\0Y";
  return u >= 0xC0 ? Base[u - 0xC0] : '\0';
}

}  // namespace

std::string CleMotAttribut(std::string_view mot) {
  std::string r;
  for (char c : mot) {
    const auto u = static_cast<unsigned char>(c);
    if (c == Blanc) continue;
    if (u > 127) {
      if (const char b = LettreDeBase(u)) r.push_back(b);
      continue;
    }
    r.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
  }
  return r;
}

int NumeroAttribut(std::string_view mot) {
  const auto& n = Mots().numeros;
  const auto it = n.find(CleMotAttribut(mot.substr(0, 80)));
  return it == n.end() ? 0 : it->second;
}

void DecoupeAttributs(std::string& liste, std::string& mot, int& numero) {
  const std::size_t v = liste.find(',');
  mot = std::string(ElagueBlancs(std::string_view(liste).substr(0, v).substr(0, 80)));
  liste = v == std::string::npos ? std::string() : liste.substr(v + 1);
  numero = NumeroAttribut(mot);
}

}  // namespace kv
