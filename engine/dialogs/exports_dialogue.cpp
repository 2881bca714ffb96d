/*
 * Turns the row being edited in the entry dialog into a formula text for preview, and brings the
 * figure and its dialog record up to date after a validation. For a preview, the record is
 * normalised, the current row trimmed, then prefixed or routed according to the kind and row
 * number, and the result left in ExpressionPreparee. After a validation, control goes to the
 * clipboard copy, to a redraw, or to rebuilding the record from the text form of an existing
 * object. Both paths work on the figure's one dialog record and on CommandeEnCours, and the two
 * exported functions wrap them.
 */
#include "dialogs/exports_dialogue.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/erreurs.h"
#include "core/expressions/figure_expressions.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/dialogue_saisie.h"
#include "core/figure/noms.h"
#include "dialogs/description_dialogue.h"
#include "dialogs/lignes_dialogue.h"
#include "display/copie.h"
#include "display/repeint.h"
#include "language/construction.h"
#include "language/phrases_objets.h"
#include "language/prototypes.h"

namespace kv {

namespace {

constexpr uint16_t ErreurNomSuite = 561, ErreurVariableMuette = 587, ErreurLettreSuite = 579;
constexpr uint16_t MotDegre = 2293, MotRadian = 2294, MotOuvert = 2305, MotFerme = 2306;
// The largest length that the single length byte in front of a text field can express.
constexpr std::size_t CapacitePreparee = 255;
constexpr int DerniereLigne = 11;

bool EstLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The text of an expression of the dummy variable named by row 1.
void AvecVariableMuette(Figure& f, const ::DialogueSaisie& d, std::string& t, uint16_t& e) {
  const std::string_view muette = Valeur(d.Lignes[1]);
  // Without the variable's name the formula has no prefix to be read with, so an empty row 1 gives
  // an error.
  if (muette.empty()) {
    e = ErreurVariableMuette;
    return;
  }
  // With "t" in row 1 and "cos(t)" in the current row, the text prepared is "t;cos(t)".
  t = std::string(muette) + ";" + t;
  PrepareTexteDonnee(f, t, e);
}

// The term of index n of a sequence named by the last row.
void TermeSuite(Figure& f, const ::DialogueSaisie& d, std::string& t, uint16_t& e) {
  const std::string_view nom = Valeur(d.Lignes[d.NombreLignes]);
  // Only the first character of the name counts, and it must be an unaccented letter. Lowercase n
  // is refused because it is the index of the sequence, while N is accepted.
  if (nom.empty()) {
    e = ErreurNomSuite;
  } else if (EstLettre(nom[0]) && nom[0] != 'n') {
    t = ";" + std::string(1, nom[0]) + t;
    PrepareTexteDonnee(f, t, e);
  } else {
    e = ErreurLettreSuite;
  }
}

// Rewrites t in place and reports through e. The row numbers tested here follow the order of each
// kind's rows in the table of lignes_dialogue.cpp, so a row moved there must be moved here too.
void Prepare(Figure& f, const ::DialogueSaisie& d, int k, int r, std::string& t, uint16_t& e) {
  auto donnee = [&] { PrepareTexteDonnee(f, t, e); };
  auto bornes = [&] { PrepareListeExpressions(f, t, e); };
  switch (k) {
    case Code::Barycentre: PrepareListeBarycentre(f, t, e); return;
    case Code::CourbeParametree:
      if (r == 2 || r == 3) AvecVariableMuette(f, d, t, e);
      else if (r == 4) bornes();
      else donnee();
      return;
    case Code::Fonction: AvecVariableMuette(f, d, t, e); return;
    case Code::GrapheFonction:
    case Code::GrapheSuite:
      if (r == 2) bornes();
      else donnee();
      return;
    case Code::VecteurFormule:
    case Code::VecteurCoordonnees:
      // The last row holds the vector's name, not an expression, so it has its own preparation.
      if (r == d.NombreLignes) FormuleNomVecteur(t, e);
      else donnee();
      return;
    case Code::CommandeAffectation: PrepareListeAffectation(f, t, e); return;
    case Code::CourbePolaire:
      if (r == 2) AvecVariableMuette(f, d, t, e);
      else if (r == 3) bornes();
      else donnee();
      return;
    case Code::EntierLibreIntervalle:
    case Code::ReelLibreIntervalle: bornes(); return;
    case Code::CourbeCartesienne:
      if (r == 1) {
        t = "X;" + t;
        donnee();
      } else if (r == 2) {
        bornes();
      } else {
        donnee();
      }
      return;
    case Code::SuiteExplicite:
      // Row 2 is the general term in n: "n^2" becomes "n;n^2". The other rows are prepared without
      // a variable.
      if (r == 2) t = "n;" + t;
      donnee();
      return;
    case Code::SuiteRecurrente1:
    case Code::SuiteRecurrente2:
      if (r == (k == Code::SuiteRecurrente1 ? 3 : 4)) TermeSuite(f, d, t, e);
      else donnee();
      return;
    // e is not passed on, so it keeps the caller's 0 and this kind raises no error box.
    case Code::AffichageTexte: PrepareValeursTexteDialogue(f, t); return;
    default: donnee(); return;
  }
}

// The fields of an object's analysis, the byte 255 shown as ";".
std::vector<std::string> ChampsAnalyse(std::string_view t) {
  // Starts with one field, so an empty text gives one empty field and "a;;b" gives three, the
  // middle one empty. Empty fields must be kept because rows are filled by position.
  std::vector<std::string> champs(1);
  for (char c : t) {
    if (c == ';') champs.emplace_back();
    else champs.back() += c == char(255) ? ';' : c;
  }
  return champs;
}

// f first, then every other entry of the list once, whole names within 80.
std::string ChoixEnTete(std::string_view premier, std::string_view liste) {
  std::string r(premier.substr(0, LongueurValeur));
  for (std::size_t p = 0; p <= liste.size();) {
    std::size_t fin = liste.find(';', p);
    if (fin == std::string_view::npos) fin = liste.size();
    const std::string_view nom = liste.substr(p, fin - p);
    // The name already at the head is skipped here, as are the empty entries left by an empty list
    // or a trailing ";".
    if (!nom.empty() && nom != premier) {
      // The 1 counts the separator: after 70 characters a name of 9 fits exactly and one of 10
      // does not. The loop stops there, so shorter names further on are left out too.
      if (r.size() + 1 + nom.size() > LongueurValeur) break;
      r += ';';
      r += nom;
    }
    p = fin + 1;
  }
  return r;
}

void DeuxChoix(LigneDialogue& l, std::string_view premier, const std::string& a, const std::string& b) {
  const std::string& autre = premier == a ? b : a;
  EcritValeur(l, std::string(premier) + ";" + autre);
  // The row must be able to hold either word once one is chosen, hence the longer of the two.
  l.LongueurMax = uint8_t(std::max(a.size(), b.size()));
}

}  // namespace

bool PrepareExpressionDialogue(Figure& f) {
  if (!f.DialogueSaisie) return false;
  ::DialogueSaisie& d = *f.DialogueSaisie;
  NormaliseDialogue(d);
  const int r = d.LigneCourante;
  std::string t = Elague(Valeur(d.Lignes[r]));
  EcritTexte(d.ExpressionPreparee, CapacitePreparee, t);
  if (t.empty()) return false;
  uint16_t e = 0;
  Prepare(f, d, f.CommandeEnCours, r, t, e);
  // Codes up to DerniereRaison do not stop the preview; only those above it clear the field and
  // show a box.
  if (e > DerniereRaison) {
    d.ExpressionPreparee[0] = 0;
    AfficheErreur(f.HandleFenetre, e);
    return false;
  }
  if (t.size() > CapacitePreparee) {
    // Cut, the formula would not read: no preview.
    d.ExpressionPreparee[0] = 0;
    return false;
  }
  EcritTexte(d.ExpressionPreparee, CapacitePreparee, t);
  return true;
}

void ActualiseApresSaisie(Figure& f) {
  // Must come before the branches, since rebuilding the record replaces CommandeEnCours with the
  // object's construction code.
  f.CommandeValidee = f.CommandeEnCours;
  if (f.CommandeEnCours == CommandeCopieAjustee) {
    CopieFigure(f, true);
  } else if (f.CommandeEnCours == CommandeModifier) {
    RefaitDialogueDepuisObjet(f);
  } else {
    PrepareEtDessine(f);
    f.Modifiee = 1;
  }
}

void RefaitDialogueDepuisObjet(Figure& f) {
  const int o = f.ObjetModifie;
  // An object number outside the user's objects leaves the record and CommandeEnCours as they are.
  if (o < PremierObjetUtilisateur || o > f.NombreObjets) return;
  bool enBoucle = false;
  std::vector<std::string> champs =
      ChampsAnalyse(ConstruitPhraseObjet(f, o, FormePhrase::Analyse, enBoucle));
  const DescripteurObjet& objet = f.Objets[o];
  f.CommandeEnCours = objet.CodeConstruction;
  ::DialogueSaisie& d = NouveauDialogueSaisie(f);
  d.LigneCourante = 1;
  d.GenreLigneSupplementaire = '-';
  // Shared by the calls to remplit, which stops at the last row asked for or when the fields run
  // out, whichever comes first.
  std::size_t prochain = 0;
  auto remplit = [&](int depuis, int jusqua) {
    for (int i = depuis; i <= jusqua && prochain < champs.size(); ++i) EcritValeur(d.Lignes[i], champs[prochain++]);
  };
  if (objet.NumeroPrototype != 0) {
    d.EstPrototype = 1;
    d.ContexteAide = 0;
    // Has to run before remplit, which takes the prototype's row count as its upper bound.
    LignesPrototype(f, d, objet.NumeroPrototype);
    remplit(1, d.NombreLignes);
    return;
  }
  const LignesDuGenre* g = LignesDeGenre(objet.CodeConstruction);
  const char ligne0 = g ? g->LigneSupplementaire : '-';
  LigneDialogue& l0 = d.Lignes[0];
  if (ligne0 == '.' || ligne0 == '/' || ligne0 == '0' || ligne0 == '2') {
    const std::string premier = champs.empty() ? std::string() : champs.front();
    // The first field belongs to row 0 and is removed even when no choice list is written there.
    // Otherwise it would land in row 1 and shift the rest by one row.
    if (!champs.empty()) champs.erase(champs.begin());
    if (ligne0 == '.' && ARepereUtilisateur(f)) EcritValeur(l0, ChoixEnTete(premier, ListeReperes(f)));
    if (ligne0 == '/' && AUniteAccessible(f)) EcritValeur(l0, ChoixEnTete(premier, ListeUnites(f)));
    if (ligne0 == '0') DeuxChoix(l0, premier, ChaineRessource(MotDegre), ChaineRessource(MotRadian));
    if (ligne0 == '2') DeuxChoix(l0, premier, ChaineRessource(MotOuvert), ChaineRessource(MotFerme));
  }
  // Rows 1, 2 ... then the trailing row; fields beyond it are dropped.
  remplit(1, DerniereLigne);
}

}  // namespace kv

// Exceptions end here instead of crossing the exported interface; a null or closed figure, or a
// failure, gives 0.
KV_EXPORT void PREPAREEXPRESSIONDIALOGUEFIGURE(Figure* f, uint8_t* ok) {
  uint8_t r = 0;
  if (f && kv::FigureOuverte(f)) {
    try {
      r = kv::PrepareExpressionDialogue(*f) ? 1 : 0;
    } catch (...) {
    }
  }
  if (ok) *ok = r;
}

KV_EXPORT void ACTUALISEAPRESSAISIE(Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::ActualiseApresSaisie(*f);
  } catch (...) {
  }
}
