// Preparation passes: keywords, name tables, declarations, variables,
// implicit products, parenthesis balance and end marker.
#include "formula/preparation.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/chaines.h"
#include "formula/arbre.h"

namespace kvf {

namespace {

struct MotCle {
  std::string_view tape;
  TextePrepare remplacement;
};

// Spelled forms and what replaces them, tried in this order.
const std::vector<MotCle>& MotsCles() {
  static const std::vector<MotCle> table = {
      {">=", {CodeLib(OpSupEgal)}},
      {"<=", {CodeLib(OpInfEgal)}},
      {"<>", {CodeLib(OpDifferent)}},
      {"et", {CodeLib(OpEt)}},
      {"ou", {CodeLib(OpOu)}},
      {"non", {CodeLib(OpNon)}},
      {"infini", {'~', 0xA5}},
      {"inf", {'~', 0xA5}},
      {"pi", {'~', 'p'}},
      {"vecteur", {CodeLib(OpVecteur)}},
      {"vec", {CodeLib(OpVecteur)}},
      {"rac", {'s', 'q', 'r', 't'}},
      {"\xB2", {'^', '2'}},
      {"\xA7", {CodeLib(OpProduitVectoriel)}},
  };
  return table;
}

Symbole Minuscule(Symbole s) { return s >= 'A' && s <= 'Z' ? Symbole(s + 32) : s; }

// Does the typed text at 'pos' spell 'mot' (case of A..Z ignored)?
bool Epelle(const TextePrepare& t, size_t pos, std::string_view mot, bool casse) {
  if (mot.empty() || pos + mot.size() > t.size()) return false;
  for (size_t k = 0; k < mot.size(); ++k) {
    const Symbole s = t[pos + k];
    if (EstCode(s)) return false;
    const Symbole m = uint8_t(mot[k]);
    if ((casse ? s : Minuscule(s)) != m) return false;
  }
  return true;
}

void Remplace(TextePrepare& t, size_t pos, size_t longueur, const TextePrepare& par) {
  t.erase(t.begin() + long(pos), t.begin() + long(pos + longueur));
  t.insert(t.begin() + long(pos), par.begin(), par.end());
}

// A name of a table, read in place.
std::string_view Nom(const uint8_t* c) { return kv::VueChaineK(c); }

// The built-in function names, measured once.
std::string_view NomInterne(int code) {
  static const auto noms = [] {
    std::array<std::string_view, 29> n;
    for (int k = 0; k < 29; ++k) n[size_t(k)] = NomFonctionInterne(k);
    return n;
  }();
  return noms[size_t(code)];
}

// Inserts a name into a table ordered by decreasing length: before the
// first entry that is not longer; a name already there is not added again.
void Insere(uint8_t (*table)[256], int taille, const std::string& nom, bool garderDernier) {
  if (nom.empty()) return;
  for (int i = 0; i < taille; ++i)
    if (Nom(table[i]) == nom) return;
  if (garderDernier && table[taille - 1][0] != 0) return;
  int i = 0;
  while (i < taille && table[i][0] > nom.size()) ++i;
  if (i == taille) return;  // every slot holds a longer name: no place
  for (int k = taille - 1; k > i; --k) std::copy(table[k - 1], table[k - 1] + 256, table[k]);
  VersChaine(table[i], nom);
}

// The index of the ')' that ends the parentheses after a dist or vec byte
// at 'i' (or the last index when there is none).
size_t FinNomBrut(const TextePrepare& t, size_t i) {
  size_t j = i + 1;
  while (j < t.size() && t[j] != ')') ++j;
  return j < t.size() ? j : t.size() - 1;
}

bool OuvreNomBrut(Symbole s) { return s == CodeLib(0x80 + FDist) || s == CodeLib(OpVecteur); }

// Keyword pass: guillemets become codes, blanks vanish, spelled keywords
// are replaced, all outside guillemets.
void PasseMotsCles(TextePrepare& t) {
  int profondeur = 0;
  size_t pos = 0;
  while (pos < t.size()) {
    const Symbole s = t[pos];
    if (s == 0xAB) {
      t[pos] = CodeLib(OpGuillemetOuvrant);
      ++profondeur;
    } else if (s == 0xBB) {
      t[pos] = CodeLib(OpGuillemetFermant);
      --profondeur;
    } else if (profondeur == 0) {
      if (s == ' ') {
        t.erase(t.begin() + long(pos));
        continue;
      }
      for (const MotCle& m : MotsCles()) {
        if (Epelle(t, pos, m.tape, false)) {
          Remplace(t, pos, m.tape.size(), m.remplacement);
          break;
        }
      }
    }
    ++pos;
  }
}

// Each outer guillemet literal, both guillemets included, as one name.
void AjouteLitteraux(const TextePrepare& t, ContexteCalcul* c) {
  size_t i = 0;
  while (i < t.size()) {
    if (t[i] == CodeLib(OpGuillemetOuvrant)) {
      int profondeur = 0;
      size_t j = i;
      for (; j < t.size(); ++j) {
        if (t[j] == CodeLib(OpGuillemetOuvrant)) ++profondeur;
        if (t[j] == CodeLib(OpGuillemetFermant) && --profondeur == 0) break;
      }
      if (j == t.size()) return;  // never closed: not a literal
      std::string nom;
      for (size_t k = i; k <= j; ++k) nom += char(t[k] & 0xFF);
      AjouteVariable(nom, c);
      i = j + 1;
    } else {
      ++i;
    }
  }
}

// Built-in function names (case ignored), then declared ones (exact).
void PasseFonctions(TextePrepare& t, ContexteCalcul* c) {
  int profondeur = 0;
  for (size_t pos = 0; pos < t.size(); ++pos) {
    if (t[pos] == CodeLib(OpGuillemetOuvrant)) ++profondeur;
    if (t[pos] == CodeLib(OpGuillemetFermant)) --profondeur;
    if (profondeur != 0) continue;
    bool trouve = false;
    for (int code = 0; code < 29 && !trouve; ++code) {
      const std::string_view nom = NomInterne(code);
      if (Epelle(t, pos, nom, false)) {
        Remplace(t, pos, nom.size(), {CodeLib(uint8_t(0x80 + code))});
        trouve = true;
      }
    }
    for (int k = 0; k < NombreFonctionsDeclarees && !trouve; ++k) {
      const std::string_view nom = Nom(c->NomsFonctions[k]);
      if (Epelle(t, pos, nom, true)) {
        Remplace(t, pos, nom.size(), {CodeLib(uint8_t(0x80 + PremiereFonctionDeclaree + k))});
        trouve = true;
      }
    }
  }
}

// Without declarations every letter, and every "~" with its character, is a
// variable; the point names of dist and vec stay letters.
void AjouteLettres(const TextePrepare& t, ContexteCalcul* c) {
  int profondeur = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const Symbole s = t[i];
    if (s == CodeLib(OpGuillemetOuvrant)) ++profondeur;
    if (s == CodeLib(OpGuillemetFermant)) --profondeur;
    if (profondeur != 0) continue;
    if (OuvreNomBrut(s)) {
      i = FinNomBrut(t, i);
    } else if ((s >= 'A' && s <= 'Z') || (s >= 'a' && s <= 'z')) {
      AjouteVariable(std::string(1, char(s)), c);
    } else if (s == '~' && i + 1 < t.size()) {
      AjouteVariable(std::string("~") + char(t[i + 1] & 0xFF), c);
      ++i;
    }
  }
}

// Reads ";s:" and ";f:" lists out of the declaration part.
void LitDeclarations(const std::string& d, ContexteCalcul* c) {
  std::vector<std::string> variables, fonctions;
  std::vector<std::string>* liste = nullptr;
  std::string nom;
  auto termine = [&] {
    if (liste != nullptr && !nom.empty()) liste->push_back(nom);
    nom.clear();
  };
  for (size_t i = 0; i < d.size(); ++i) {
    if (d.compare(i, 3, ";s:") == 0 || d.compare(i, 3, ";f:") == 0) {
      termine();
      liste = d[i + 1] == 's' ? &variables : &fonctions;
      i += 2;
    } else if (d[i] == ',') {
      termine();
    } else {
      nom += d[i];
    }
  }
  termine();
  for (const std::string& f : fonctions) AjouteFonction(f, c);
  for (const std::string& v : variables) AjouteVariable(v, c);
}

// Every name of the variable table becomes the code of its slot. A
// guillemet literal is replaced whole, at its opening guillemet.
void PasseVariables(TextePrepare& t, const ContexteCalcul* c) {
  for (size_t pos = 0; pos < t.size(); ++pos) {
    if (OuvreNomBrut(t[pos])) {
      pos = FinNomBrut(t, pos);
      continue;
    }
    const bool litteral = t[pos] == CodeLib(OpGuillemetOuvrant);
    if (EstCode(t[pos]) && !litteral) continue;
    for (int slot = 0; slot < NombreVariables; ++slot) {
      const std::string_view nom = Nom(c->NomsVariables[slot]);
      if (nom.empty() || (uint8_t(nom[0]) == OpGuillemetOuvrant) != litteral) continue;
      bool egal = pos + nom.size() <= t.size();
      for (size_t k = 0; egal && k < nom.size(); ++k) {
        const Symbole s = t[pos + k];
        egal = (s & 0xFF) == uint8_t(nom[k]) && (litteral || !EstCode(s));
      }
      if (egal) {
        Remplace(t, pos, nom.size(), {CodeLib(uint8_t(slot))});
        break;
      }
    }
  }
}

void PasseProduitsImplicites(TextePrepare& t) {
  if (t.empty()) return;
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (OuvreNomBrut(t[i])) {
      i = FinNomBrut(t, i);
      if (i + 1 >= t.size()) break;
    }
    const Symbole x = t[i], y = t[i + 1];
    const bool yOuvre = EstVariable(y) || y == '(' || EstFonction(y) || y == CodeLib(OpVecteur);
    const bool avant = ((EstChiffre(x) || x == ')') && yOuvre) ||
                       ((EstVariable(x) || x == '!' || x == ')') && (yOuvre || EstChiffre(y)));
    if (avant) {
      t.insert(t.begin() + long(i + 1), Symbole('*'));
      ++i;
    }
  }
}

}  // namespace

void AjouteVariable(const std::string& nom, ContexteCalcul* c) {
  Insere(c->NomsVariables, NombreVariables, nom, false);
}

void AjouteFonction(const std::string& nom, ContexteCalcul* c) {
  Insere(c->NomsFonctions, NombreFonctionsDeclarees, nom, true);
}

int16_t PrepareFormule(ContexteCalcul* c, TextePrepare& t) {
  c->ErreurFormule = 0;
  t.clear();
  for (int i = 1; i <= c->Formule[0]; ++i) t.push_back(c->Formule[i]);
  PasseMotsCles(t);

  for (auto& nom : c->NomsVariables) nom[0] = 0;
  for (auto& nom : c->NomsFonctions) nom[0] = 0;
  VersChaine(c->NomsVariables[0], "~p");
  AjouteLitteraux(t, c);

  // The declaration part starts at the first ";" after the last guillemet.
  size_t debut = 0;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] == CodeLib(OpGuillemetFermant)) debut = i + 1;
  size_t pv = debut;
  while (pv < t.size() && t[pv] != ';') ++pv;
  if (pv == t.size()) {
    PasseFonctions(t, c);
    AjouteLettres(t, c);
  } else {
    std::string declarations;
    for (size_t i = pv; i < t.size(); ++i) declarations += char(t[i] & 0xFF);
    t.resize(pv);
    LitDeclarations(declarations, c);
    PasseFonctions(t, c);
  }
  PasseVariables(t, c);
  PasseProduitsImplicites(t);

  if (std::count(t.begin(), t.end(), Symbole('(')) != std::count(t.begin(), t.end(), Symbole(')')))
    return 1;
  t.push_back(CodeLib(OpFin));
  if (t.size() == 1) return 2;
  return 0;
}

}  // namespace kvf
