/*
 * Builds the figure's menu bar by walking the fixed tree of ArbreMenuFigure once and keeping the
 * entries found in a set of present commands. Construit also records the menu and position where
 * each number landed, and MenuFigure uses these places to grey and check items, so the bar must be
 * complete before any state is applied. A second part sorts the commands by position and formats
 * the menu editor's lines. The exported functions catch exceptions and then give a neutral result.
 */
#include "dialogs/menu_figure.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/chaines.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/acces.h"
#include "dialogs/positions_menu.h"
#include "kvexport.h"
#include "language/prototypes.h"

namespace kv {

namespace {

constexpr int PopupPrototypes = 167;
constexpr int MaxNiveaux = 8;
constexpr int RepereDeBase = 4;  // the predefined frame, object 4

// Commands greyed in either trace mode.
constexpr std::array<uint8_t, 11> GriseesEnTrace = {131, 133, 134, 135, 141, 154,
                                                    166, 168, 170, 180, 183};
constexpr int SelectionTrace = 129, TraceALaDemande = 130, TempsActif = 147, Importer = 160,
              LimiterImage = 169, RepereAffiche = 128, TraitsEpais = 165, NomsAffiches = 126;

std::string TexteMenu(int numero) {
  std::string t = ChaineRessource(unsigned(numero));
  if (t.size() > LongueurTexteMenu) t.resize(LongueurTexteMenu);
  return t;
}

// Where each command (or popup, by the item that opens it) sits in the bar.
struct Emplacement {
  kvp::Menu menu = 0;
  int position = -1;
};
using Emplacements = std::array<Emplacement, 256>;

bool DernierEstSeparateur(kvp::Menu m) {
  const int n = kvp::NombreOptions(m);
  return n > 0 && kvp::EstSeparateur(m, n - 1);
}

void OteSeparateurFinal(kvp::Menu m) {
  if (m && DernierEstSeparateur(m)) kvp::SupprimeOption(m, kvp::NombreOptions(m) - 1);
}

// A popup is shown when it holds a present command; the prototype popup
// when the figure has a prototype table.
EnsembleObjets SousMenusPresents(const EnsembleObjets& presentes, const Figure& f) {
  EnsembleObjets p = EnsembleObjets::VideE();
  for (const EntreeMenu& e : ArbreMenuFigure())
    if (e.Numero && e.Numero != PopupPrototypes && EstSousMenu(e.Numero) &&
        EnsembleSousMenu(e.Numero).Rencontre(presentes))
      p.Ajoute(e.Numero);
  // The prototype popup joins only when another popup is already present, so prototypes alone
  // never produce a bar and Construit returns 0.
  if (!p.EstVide() && f.TablePrototypes) p.Ajoute(PopupPrototypes);
  return p;
}

void AjoutePrototypes(kvp::Menu popup, const Figure& f) {
  if (!f.TablePrototypes) return;
  for (int s = 1; s <= MaxPrototypes; ++s)
    if (const Prototype* p = f.TablePrototypes->Slots[s]) {
      std::string t = p->Titre.substr(0, 45);
      kvp::AjouteOption(popup, t, uint16_t(PremierePrototypeMenu + s));
    }
}

kvp::Menu Construit(const EnsembleObjets& presentes, const Figure& f, Emplacements* lieux) {
  const EnsembleObjets p = SousMenusPresents(presentes, f);
  if (p.EstVide()) return 0;
  const kvp::Menu barre = kvp::CreeMenu();
  std::array<kvp::Menu, MaxNiveaux + 1> courant{};  // popup receiving level n's entries
  // An entry of level n goes into courant[n - 1] and a popup of level n is kept in courant[n]:
  // command 1, at level 4, lands in courant[3], the popup 188.
  courant[0] = barre;
  int niveauPrecedent = 1;
  int sautJusquA = 0;  // skipping a missing popup's subtree: entries deeper than this
  for (const EntreeMenu& e : ArbreMenuFigure()) {
    const int n = e.Niveau;
    // The skip ends at the next entry whose level is no deeper than the missing popup's own.
    if (sautJusquA && n > sautJusquA) continue;
    sautJusquA = 0;
    // Going back up closes the levels left behind; a trailing separator can only be recognised
    // now, when nothing more will be added to that popup.
    for (int k = niveauPrecedent; k > n; --k) OteSeparateurFinal(courant[k - 1]);
    for (int k = n; k <= MaxNiveaux; ++k) courant[k] = 0;
    niveauPrecedent = n;
    const kvp::Menu parent = courant[n - 1];
    if (e.Numero == 0) {
      // A separator is added only after a real item, so absent commands leave neither a leading
      // separator nor two in a row.
      if (parent && kvp::NombreOptions(parent) > 0 && !DernierEstSeparateur(parent))
        kvp::AjouteSeparateur(parent);
      continue;
    }
    if (EstSousMenu(e.Numero)) {
      if (!parent || !p.Contient(e.Numero)) {
        sautJusquA = n;
        continue;
      }
      const kvp::Menu popup = kvp::CreeMenu();
      kvp::AjouteSousMenu(parent, TexteMenu(e.Numero), popup);
      // The recorded place stays valid while the bar grows, because items are only appended and
      // the only removals take a separator off the end.
      if (lieux) (*lieux)[e.Numero] = {parent, kvp::NombreOptions(parent) - 1};
      courant[n] = popup;
      if (e.Numero == PopupPrototypes) AjoutePrototypes(popup, f);
      continue;
    }
    if (parent && presentes.Contient(e.Numero)) {
      kvp::AjouteOption(parent, TexteMenu(e.Numero), e.Numero);
      if (lieux) (*lieux)[e.Numero] = {parent, kvp::NombreOptions(parent) - 1};
    }
  }
  for (int k = niveauPrecedent; k >= 1; --k) OteSeparateurFinal(courant[k - 1]);
  return barre;
}

void Grise(const Emplacements& l, int c) {
  if (l[c].menu) kvp::GriseOption(l[c].menu, l[c].position, true);
}
void Coche(const Emplacements& l, int c, bool oui) {
  if (l[c].menu) kvp::CocheOption(l[c].menu, l[c].position, oui);
}

}  // namespace

kvp::Menu ConstruitMenuFigure(const EnsembleObjets& presentes, const Figure& f) {
  return Construit(presentes, f, nullptr);
}

kvp::Menu MenuFigure(Figure& f) {
  Emplacements l;
  const kvp::Menu barre = Construit(f.OptionsPresentes, f, &l);
  f.OptionsGrisees.Vide();
  if (!barre) return 0;
  if (f.ModeTrace || f.ModeTraceALaDemande) {
    for (uint8_t c : GriseesEnTrace) f.OptionsGrisees.Ajoute(c);
    // ModeTrace wins if both flags are set: the active mode is checked and the other one is
    // greyed.
    if (f.ModeTrace) {
      Coche(l, SelectionTrace, true);
      f.OptionsGrisees.Ajoute(TraceALaDemande);
    } else {
      Coche(l, TraceALaDemande, true);
      f.OptionsGrisees.Ajoute(SelectionTrace);
    }
  }
  Coche(l, TempsActif, f.HorlogeActive);
  Coche(l, Importer, f.ImportationActive);
  Coche(l, LimiterImage, f.ImageLimitee);
  for (int c = 1; c < 256; ++c)
    if (f.OptionsGrisees.Contient(c)) Grise(l, c);
  Coche(l, RepereAffiche, EstDessine(f.Objets[RepereDeBase].Style));
  Coche(l, TraitsEpais, f.AffichageEnGros);
  Coche(l, NomsAffiches, f.NomsPointsAffiches);
  return barre;
}

std::string CleDeTri(std::string position) {
  static constexpr std::array<std::pair<const char*, char>, 4> chiffres = {
      {{"10", 'A'}, {"11", 'B'}, {"12", 'C'}, {"13", 'D'}}};
  // The replacements come before the dashes go: "2-1-1" must give "211", whereas without dashes
  // its "11" would be read as index 11 and become "B". "2-10" gives "2A", which sorts after "29".
  for (const auto& [de, vers] : chiffres)
    for (std::size_t p; (p = position.find(de)) != std::string::npos;)
      position.replace(p, 2, 1, vers);
  std::erase(position, '-');
  return position;
}

std::vector<uint8_t> ListeOrdonneeDesCommandes() {
  std::vector<std::pair<std::string, uint8_t>> cles;
  for (int c = 1; c <= 255; ++c) {
    const std::string pos = PositionDeCommande(c);
    if (!pos.empty()) cles.emplace_back(CleDeTri(pos), uint8_t(c));
  }
  std::sort(cles.begin(), cles.end());
  std::vector<uint8_t> r;
  r.reserve(cles.size());
  for (const auto& cle : cles) r.push_back(cle.second);
  return r;
}

std::string ChainePourModifieMenu(const EnsembleObjets& presentes, int c) {
  std::string texte = "  " + PositionDeCommande(c) + " " + ChaineRessource(unsigned(c));
  std::erase(texte, '&');
  // Popups, 0, 161 and 167 get blanks whatever the set holds. An absent command 1 gives "NON
  // 2-1-1-1" followed by its text.
  const bool commande = c != 0 && c != 161 && c != PopupPrototypes && c < 179;
  return (commande && !presentes.Contient(c) ? "NON" : "   ") + texte;
}

}  // namespace kv

KV_EXPORT uintptr_t HMENUFIG(Figure* f) {
  try {
    return f && kv::FigureOuverte(f) ? kv::MenuFigure(*f) : 0;
  } catch (...) {
    return 0;
  }
}

// The caller's array needs room for each command with a position, as its size is not passed. The
// count is written last and is 0 after a failure; if either pointer is null nothing is written.
KV_EXPORT void LISTEORDONNEEDESCM(uint8_t* nombre, uint16_t* commandes) {
  if (!nombre || !commandes) return;
  try {
    const std::vector<uint8_t> l = kv::ListeOrdonneeDesCommandes();
    for (std::size_t k = 0; k < l.size(); ++k) commandes[k] = l[k];
    *nombre = uint8_t(l.size());
  } catch (...) {
    *nombre = 0;
  }
}

KV_EXPORT void CHAINEPOURMODIFIEMENU(uint8_t* ligne, const uint8_t* presentes, uint8_t commande) {
  if (!ligne) return;
  try {
    kv::EnsembleObjets e = kv::EnsembleObjets::VideE();
    // Without a set the empty one is used, and the line of a plain command then begins with "NON".
    if (presentes) std::memcpy(e.octets, presentes, sizeof e.octets);
    kv::VersChaineK(ligne, kv::ChainePourModifieMenu(e, commande));
  } catch (...) {
    ligne[0] = 0;
  }
}
