// The figure menu's tree and the positions of its commands.
#include "dialogs/positions_menu.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kv {

namespace {

constexpr int PopupPrototypes = 167;
constexpr int CommandeSansTexte = 161;
constexpr int PremierSousMenu = 179;
constexpr int DernierSousMenu = 205;

// The tree in menu order: a number, "(" opens the popup just named, ")"
// closes it, "-" is a separator.
constexpr std::string_view TexteArbre =
    "180 ( 184 ( 188 ( 1 2 3 4 5 6 7 8 112 ) 189 ( 9 10 11 12 ) 13 192 ( 14 15 )"
    "  193 ( 16 17 ) 18 190 ( 19 20 21 22 23 ) 24"
    "  191 ( 35 - 28 29 - 27 153 - 30 31 - 33 34 - 36 37 - 32 177 ) )"
    " 185 ( 194 ( 38 39 40 41 42 43 44 45 111 173 ) 46 47 195 ( 48 49 50 51 52 53 54 )"
    "  197 ( 55 56 57 ) 196 ( 58 59 121 26 120 122 ) 198 ( 60 61 ) 199 ( 62 63 ) )"
    " 186 ( 65 66 - 64 152 - 67 68 - 69 70 - 72 73 - 71 )"
    " 187 ( 74 116 - 75 115 - 200 ( 76 77 79 78 80 81 83 84 - 82 85 86 87 88 ) 89 -"
    "  90 149 150 151 )"
    " 92 93 201 ( 94 95 ) 205 ( 117 118 ) - 167 - 91 - 204 ( 96 97 98 99 174 175 176 178 ) -"
    " 203 ( 101 102 103 113 119 114 - 104 106 105 107 - 100 25 ) )"
    " 181 ( 123 163 - 144 145 - 108 109 110 - 147 148 - 160 )"
    " 182 ( 131 129 130 - 124 125 - 126 132 128 165 - 133 134 135 )"
    " 183 ( 136 137 164 - 139 127 140 138 - 142 - 202 ( 155 156 158 157 ) 146 159 162 143 )"
    " 179 ( 171 172 154 - 166 168 - 141 170 - 169 )";

// Reads the tree in one pass: a number takes the level in force, then "(" deepens the level for
// what follows. "180 ( 184 (" gives 180 at level 1 and 184 at level 2; the parentheses themselves
// leave no entry.
std::vector<EntreeMenu> LitArbre() {
  std::vector<EntreeMenu> arbre;
  int niveau = 1;
  for (std::size_t p = 0; p < TexteArbre.size();) {
    const char c = TexteArbre[p];
    if (c == ' ') {
      ++p;
    } else if (c == '(') {
      ++niveau;
      ++p;
    } else if (c == ')') {
      --niveau;
      ++p;
    } else if (c == '-') {
      arbre.push_back({uint8_t(niveau), 0});
      ++p;
    } else {
      // This branch moves p only over digits, so TexteArbre may hold nothing but digits, spaces,
      // parentheses and dashes, or the loop would not end. Numbers must stay within 255 to fit
      // Numero, and 0 would be taken for a separator.
      int n = 0;
      while (p < TexteArbre.size() && std::isdigit(static_cast<unsigned char>(TexteArbre[p])))
        n = n * 10 + (TexteArbre[p++] - '0');
      arbre.push_back({uint8_t(niveau), uint8_t(n)});
    }
  }
  return arbre;
}

struct Positions {
  std::array<std::string, 256> texte;      // position of each number
  std::array<EnsembleObjets, 256> sousMenu;  // commands below each popup
  std::vector<uint8_t> ordonnees;
};

const Positions& LesPositions() {
  // Built on first use and kept. The initialiser must not call PositionDeCommande or
  // EnsembleSousMenu, which come back here: re-entering the initialisation of a local static is
  // undefined behaviour.
  static const Positions p = [] {
    Positions r;
    const auto& arbre = ArbreMenuFigure();
    std::array<int, 8> indices{};  // last index used at each level
    std::array<std::string, 8> prefixe{};
    std::array<int, 8> popup{};  // popup open at each level
    indices[1] = 1;              // the first figure popup is 2
    for (const EntreeMenu& e : arbre) {
      const int n = e.Niveau;
      // Skipped entries take no index: 91 follows the prototype popup in the text, yet it is the
      // ninth entry of popup 180, at "2-9".
      if (e.Numero == 0 || e.Numero == PopupPrototypes) continue;
      ++indices[n];
      // Deeper counters restart so that the first entry of the next popup is numbered 1.
      for (std::size_t k = std::size_t(n) + 1; k < indices.size(); ++k) indices[k] = 0;
      std::string pos = n == 1 ? "" : prefixe[n - 1] + "-";
      pos += std::to_string(indices[n]);
      r.texte[e.Numero] = pos;
      prefixe[n] = pos;
      // For k below n, popup[k] names the enclosing popups, as a parent is met before its
      // contents. Command 1 thus joins the sets of 180, 184 and 188; popups themselves are not put
      // in these sets.
      popup[n] = e.Numero;
      if (!EstSousMenu(e.Numero))
        for (int k = 1; k < n; ++k) r.sousMenu[popup[k]].Ajoute(e.Numero);
    }
    for (int c = 1; c <= 255; ++c)
      if (!r.texte[c].empty()) r.ordonnees.push_back(uint8_t(c));
    // Menu order: the position compared as text once the indexes 10 to 13
    // are single characters and the dashes gone.
    auto cle = [&r](int c) {
      std::string k;
      const std::string& t = r.texte[c];
      for (std::size_t i = 0; i < t.size();) {
        std::size_t j = t.find('-', i);
        if (j == std::string::npos) j = t.size();
        const int v = std::stoi(t.substr(i, j - i));
        // One character per level makes text order equal to menu order: "2-9" gives "29", which
        // comes before "2-10" as "2A", itself before its first entry "2A1".
        k += v >= 10 ? char('A' + (v - 10)) : char('0' + v);
        i = j + 1;
      }
      return k;
    };
    std::sort(r.ordonnees.begin(), r.ordonnees.end(),
              [&cle](uint8_t a, uint8_t b) { return cle(a) < cle(b); });
    return r;
  }();
  return p;
}

void ChangeOption(std::string_view position, EnsembleObjets& presentes, uint16_t& erreur,
                  bool autorise) {
  const int c = CommandeDePosition(position);
  if (c == 0) {
    // On failure only erreur is written. On success it is left as it was, so a caller that tests
    // it must clear it beforehand.
    erreur = ErreurPositionMenu;
    return;
  }
  const EnsembleObjets s = EnsembleSousMenu(c);
  for (int k = 0; k <= 255; ++k)
    if (s.Contient(k)) {
      if (autorise) presentes.Ajoute(k);
      else presentes.Retire(k);
    }
}

}  // namespace

const std::vector<EntreeMenu>& ArbreMenuFigure() {
  static const std::vector<EntreeMenu> arbre = LitArbre();
  return arbre;
}

bool EstSousMenu(int numero) {
  return numero == PopupPrototypes || (numero >= PremierSousMenu && numero <= DernierSousMenu);
}

std::string PositionDeCommande(int commande) {
  if (commande < 1 || commande > 255) return {};
  return LesPositions().texte[std::size_t(commande)];
}

int CommandeDePosition(std::string_view position) {
  // The longest position of the tree, "2-1-9-13", has 8 characters and fits the limit. The match
  // below is exact, so "02" or "2-" finds nothing.
  if (position.empty() || position.size() > LongueurMaxPosition) return 0;
  const Positions& p = LesPositions();
  for (uint8_t c : p.ordonnees)
    if (p.texte[c] == position) return c;
  return 0;
}

EnsembleObjets EnsembleSousMenu(int numero) {
  EnsembleObjets e = EnsembleObjets::VideE();
  if (numero < 1 || numero > DernierSousMenu || numero == CommandeSansTexte ||
      numero == PopupPrototypes)
    return e;
  if (numero >= PremierSousMenu) return LesPositions().sousMenu[std::size_t(numero)];
  e.Ajoute(numero);
  return e;
}

const std::vector<uint8_t>& CommandesOrdonnees() { return LesPositions().ordonnees; }

std::vector<uint8_t> ListePositionsInterdites(const EnsembleObjets& presentes) {
  std::vector<uint8_t> liste;
  EnsembleObjets s = presentes;
  for (uint8_t c : CommandesOrdonnees()) {
    if (EstSousMenu(c)) {
      const EnsembleObjets e = EnsembleSousMenu(c);
      if (!e.Rencontre(s)) {
        liste.push_back(c);
        // Adding the popup's commands to the working copy keeps its contents, met later in menu
        // order, from being listed again. With only 1 to 8 and 112 absent, 188 is listed alone;
        // with only 112 absent, 188 still meets the set and 112 itself is listed.
        s.Union(e);
      }
    } else if (!s.Contient(c)) {
      liste.push_back(c);
    }
  }
  return liste;
}

void InterditOption(std::string_view position, EnsembleObjets& presentes, uint16_t& erreur) {
  ChangeOption(position, presentes, erreur, false);
}

void AutoriseOption(std::string_view position, EnsembleObjets& presentes, uint16_t& erreur) {
  ChangeOption(position, presentes, erreur, true);
}

}  // namespace kv
