// Expression data of constructions: single expressions, interval bounds,
// barycentre coefficients, assigned values and sequence definitions.
#include <utility>

#include "core/figure/acces.h"
#include "kvexport.h"
#include "core/figure/codes.h"
#include "language/construction.h"
#include "core/expressions/figure_expressions.h"
#include "core/expressions/donnees.h"
#include "core/erreurs.h"
#include "core/expressions/operations.h"
#include "common/utilitaires.h"

namespace kv {

namespace {

constexpr uint16_t ErreurDonneeManquante = 523;
constexpr uint16_t ErreurSyntaxe = 547;
constexpr uint16_t ErreurTropDExpressions = 619;
// These two values lie outside ASCII, so a byte put in place of a previous term can never be
// mistaken for a letter that EstLettre accepts.
constexpr uint8_t LettrePrecedent = 251;      // u(n-1) in a recurrence
constexpr uint8_t LettreAvantPrecedent = 252;  // u(n-2)

bool EstLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Codes such as 'J', 'N', 'P' and '?' all expect a number; what sets 'J' and 'N' apart is tested
// in LitExpression after the compilation.
uint8_t TypeAttenduDuCode(uint8_t code) {
  if (code == 'L') return TypeVecteur;
  if (code == 'T') return TypeRelation;
  return TypeNombre;
}

// Items of a list of expressions: commas outside parentheses become blanks,
// runs of blanks one blank, no leading blank; the items are then the
// blank-separated words.
std::vector<std::string> Elements(std::string_view texte) {
  // For example "a, f(b,c)  d" becomes "a f(b,c) d" and gives the items a, f(b,c) and d.
  std::string t;
  int profondeur = 0;
  for (char c : texte) {
    if (c == '(') ++profondeur;
    else if (c == ')') --profondeur;
    // A surplus ')' makes the depth negative, and commas still separate in that case.
    if (c == ',' && profondeur <= 0) c = ' ';
    // Since separators collapse, "1,,2" gives two items and never an empty one; callers see a
    // missing item only as a shorter list.
    if (c == ' ' && (t.empty() || t.back() == ' ')) continue;
    t.push_back(c);
  }
  std::vector<std::string> r;
  std::size_t p = 0;
  while (p < t.size()) {
    std::size_t q = t.find(' ', p);
    if (q == std::string::npos) q = t.size();
    if (q > p) r.push_back(t.substr(p, q - p));
    p = q + 1;
  }
  return r;
}

// Compiles 'texte' as the next expression of a list into its slot.
void ExpressionDeListe(Figure& f, ConstructionEnCours& c, const std::string& texte, int decalage) {
  // Slots are numbered from 1 and the test precedes the increment, so the count never passes
  // MaxExpressions.
  if (c.NombreExpressionsListe >= MaxExpressions) {
    c.Erreur = ErreurTropDExpressions;
    return;
  }
  const int k = ++c.NombreExpressionsListe;
  c.Expression(k).TexteTravail = Elague(texte).substr(0, LongueurTexteDonnee);
  CompileExpressionDonnee(f, c, '?', k);
  // The value index is the slot plus 'decalage': barycentres pass 2, assigned values pass 0. A
  // non-constant expression leaves its value untouched.
  if (c.Erreur <= DerniereRaison && c.Expression(k).ResultatConstant)
    c.Valeur(k + decalage) = c.Expression(k).Constante(PremierePlaceConstante);
}

}  // namespace

// The caller must have put the text in TexteTravail of slot k beforehand. This sets access level,
// expected type and dummy letters, then compiles in place, with errors reported through c.Erreur.
void CompileExpressionDonnee(Figure& f, ConstructionEnCours& c, uint8_t code, int k) {
  if (c.Bloquee()) return;
  ExpressionCompilee& e = c.Expression(k);
  e.NiveauAcces = c.Origine;
  e.TypeAttendu = TypeAttenduDuCode(code);
  if (c.CodeDemande == Code::CourbeCartesienne && k == 4) e.LettresMuettes[0] = 'X';
  // Code 'P' sets the count and type of the dummy variable but not its letter, which must already
  // be in the slot or come from the line above. For other codes, a count of zero wipes that letter
  // again.
  if (code == 'P') {
    e.NombreMuettes = 1;
    e.TypesMuettes[0] = TypeNombre;
  } else if (e.NombreMuettes == 0) {
    e.LettresMuettes[0] = 0;
  }
  ContexteFigure contexte(f);
  CompileExpression(contexte, e, false, c.Erreur);
  // The flag is only ever raised here, so one expression that measures a length is enough for the
  // whole construction.
  if (e.MesureUneLongueur) c.UtiliseLongueur = 1;
}

// Reads one expression into slot i1 and, when it is constant and i2 is positive, its value into
// Valeur(i2). Passing 0 as i2 means that no value is wanted.
void LitExpression(Figure& f, ConstructionEnCours& c, uint8_t code, const std::string& texte,
                   int i1, int i2) {
  if (c.Bloquee()) return;
  ExpressionCompilee& e = c.Expression(i1);
  e.TexteTravail = Elague(texte).substr(0, LongueurTexteDonnee);
  // This switch has to come before the compilation, because both the expected type and the
  // requested code are read there. The descriptor is changed along with the code so that the two
  // agree.
  if (c.DepuisPhrase && c.CodeDemande == Code::ReelFormule &&
      Majuscules(std::string_view(e.TexteTravail).substr(0, 3)) == "VEC") {
    // "#2 = vec(...)": a vector expression.
    c.CodeDemande = Code::VecteurFormule;
    c.Descripteur.CodeConstruction = Code::VecteurFormule;
    c.Descripteur.NombreValeurs = 2;
    c.Descripteur.Genre = uint8_t(GenreDuCode(Code::VecteurFormule));
    code = 'L';
  }
  CompileExpressionDonnee(f, c, code, i1);
  if (c.Erreur > DerniereRaison) return;
  const bool constante = e.ResultatConstant != 0;
  if (constante && i2 > 0) c.Valeur(i2) = e.Constante(PremierePlaceConstante);
  // 'J' demands a constant. 'N' refuses a negative constant but accepts zero, and a variable
  // expression passes because its sign is not known yet.
  if (code == 'J' && !constante) c.Erreur = 551;
  else if (code == 'N' && constante && e.Constante(PremierePlaceConstante) < Reel(0)) c.Erreur = 533;
  if (c.Bloquee()) NomErreur1 = texte.substr(0, 80);
}

// The bounds go to expressions e and e + 1, and their constant values to s and s + 1. Items after
// the second are ignored.
void LitBornes(Figure& f, ConstructionEnCours& c, const std::string& texte, int e, int s) {
  if (c.Bloquee()) return;
  const std::vector<std::string> items = Elements(texte);
  if (items.empty()) {
    c.Erreur = ErreurDonneeManquante;
    return;
  }
  for (int j = 0; j < 2 && !c.Bloquee(); ++j) {
    // With a single item, the first bound has already been compiled when this error is set.
    if (std::size_t(j) >= items.size()) {
      c.Erreur = 556;
      return;
    }
    ExpressionCompilee& x = c.Expression(e + j);
    x.TexteTravail = items[std::size_t(j)].substr(0, LongueurTexteDonnee);
    CompileExpressionDonnee(f, c, '?', e + j);
    if (!c.Bloquee() && x.ResultatConstant) c.Valeur(s + j) = x.Constante(PremierePlaceConstante);
  }
  // Even a non-blocking reason ends the reading here, before the bounds are put in order.
  if (c.Erreur != 0) return;
  ExpressionCompilee& a = c.Expression(e);
  ExpressionCompilee& b = c.Expression(e + 1);
  // Typing "5, 2" gives the values 2 and 5, with the expressions exchanged too so that each still
  // matches its value. Slot MaxExpressions serves as the temporary and loses its content. Variable
  // bounds keep the order they were typed in.
  if (a.ResultatConstant && b.ResultatConstant && c.Valeur(s) > c.Valeur(s + 1)) {
    // The interval is kept in increasing order.
    c.Expression(MaxExpressions) = a;
    a = b;
    b = c.Expression(MaxExpressions);
    std::swap(c.Valeur(s), c.Valeur(s + 1));
  }
}

namespace {

// The groups "(point, coefficient)" of a barycentre, in order: 547 for a
// group that does not open or close or has no comma outside its inner
// parentheses, 523 for an empty one.
std::vector<std::pair<std::string, std::string>> GroupesBarycentre(const std::string& t,
                                                                   uint16_t& erreur) {
  // For example "(A,2) (B,f(1,2))" gives the pairs A with 2 and B with f(1,2). After an error, the
  // groups already split are still returned, so callers must test 'erreur'.
  std::vector<std::pair<std::string, std::string>> groupes;
  std::size_t p = 0;
  while (erreur <= DerniereRaison) {
    while (p < t.size() && (t[p] == ' ' || t[p] == ',')) ++p;
    if (p >= t.size()) break;
    std::size_t q = p;
    int n = 0;
    for (; q < t.size(); ++q) {
      // The scan stops on the parenthesis that closes the group, not on an inner one. If there is
      // none, as in "(A,2", q reaches the end and the group is refused below.
      if (t[q] == '(') ++n;
      else if (t[q] == ')' && --n == 0) break;
    }
    if (t[p] != '(' || q >= t.size()) {
      erreur = ErreurSyntaxe;
      break;
    }
    // Only the first 80 characters inside the group are kept, and the comma is sought within them.
    const std::string groupe = t.substr(p + 1, q - p - 1).substr(0, 80);
    p = q + 1;
    if (Elague(groupe).empty()) {
      erreur = ErreurDonneeManquante;
      break;
    }
    std::size_t virgule = std::string::npos;
    int profondeur = 0;
    // Only the first comma at depth 0 separates, so in "B,f(1,2)" the cut falls after B.
    for (std::size_t k = 0; k < groupe.size() && virgule == std::string::npos; ++k) {
      if (groupe[k] == '(') ++profondeur;
      else if (groupe[k] == ')') --profondeur;
      else if (groupe[k] == ',' && profondeur == 0) virgule = k;
    }
    if (virgule == std::string::npos) {
      erreur = ErreurSyntaxe;
      break;
    }
    groupes.emplace_back(Elague(groupe.substr(0, virgule)), groupe.substr(virgule + 1));
  }
  return groupes;
}

}  // namespace

namespace {

// Point k, its coefficient in expression k and its constant value in Valeur(k + 2) share the same
// rank. Both lists are emptied first so that the ranks start at 1.
void LitPointsPonderes(Figure& f, ConstructionEnCours& c) {
  c.AntecedentsLus.clear();
  c.NombreExpressionsListe = 0;
  const std::string t = RetablitPointsVirgules(PremierChamp(c.TexteDonnees));
  NomErreur1 = t.substr(0, 80);
  bool tousConstants = true;
  // The whole text is split before the first pass of the loop, so a malformed last group is
  // already recorded in c.Erreur when the first point is looked up.
  for (const auto& [nom, coefficient] : GroupesBarycentre(t, c.Erreur)) {
    int point = 0;
    NomErreur1 = nom;
    LitNomPoint(f, nom, c.Origine, point, c.Erreur);
    if (c.Bloquee()) return;
    c.AjouteAntecedent(point);
    ExpressionDeListe(f, c, coefficient, 2);
    if (c.Bloquee()) return;
    if (!c.Expression(c.NombreExpressionsListe).ResultatConstant) tousConstants = false;
  }
  if (c.Bloquee()) return;
  if (c.AntecedentsLus.empty()) {
    c.Erreur = ErreurDonneeManquante;
    return;
  }
  const int n = c.NombreExpressionsListe;
  c.Descripteur.NombreFormules = uint8_t(n);
  // Coefficient values start at index 3: three points give 3 formulas and 5 values, with the
  // coefficients in 3 to 5.
  c.Descripteur.NombreValeurs = uint8_t(n + 2);
  c.Descripteur.NombreAntecedents = uint8_t(c.AntecedentsLus.size());
  // The sum can only be judged when each coefficient is constant; for instance 1 and -1 give error
  // 528. Otherwise no test is made here.
  if (tousConstants && c.Erreur == 0) {
    Reel somme(0);
    for (int k = 1; k <= n; ++k) somme += c.Valeur(k + 2);
    if (somme == Reel(0)) c.Erreur = 528;
  }
}

}  // namespace

void LitBarycentre(Figure& f, ConstructionEnCours& c) {
  if (c.Bloquee()) return;
  LitPointsPonderes(f, c);
  CompteChampLu(f, c);
}

// The text is replaced only if all groups succeed. A text without any group becomes empty and
// raises no error, unlike in LitPointsPonderes.
void PrepareListeBarycentre(Figure& f, std::string& texte, uint16_t& erreur) {
  std::string r;
  for (const auto& [nom, coefficient] : GroupesBarycentre(texte, erreur)) {
    int point = 0;
    // The lookup serves only to check the name; the resulting text carries the name, not the
    // number found.
    LitNomPoint(f, nom, OrigineDialogue, point, erreur);
    if (erreur > DerniereRaison) return;
    std::string c = coefficient;
    PrepareTexteDonnee(f, c, erreur);
    if (erreur > DerniereRaison) return;
    // Group (A,2) is written as (\A;s:A\,2) when its coefficient comes back unchanged.
    r += " (\\" + nom + ";s:" + nom + "\\," + c + ")";
  }
  if (erreur <= DerniereRaison) texte = r;
}

namespace {

// Each item of the list prepared as a formula; with 'points', an item that
// names a point is shown as that point.
void PrepareElements(Figure& f, std::string& texte, uint16_t& erreur, bool points) {
  // On failure the caller's text stays as it was. On success the items are separated by blanks,
  // whatever separator was typed.
  const std::vector<std::string> items = Elements(texte);
  if (items.empty()) {
    erreur = ErreurDonneeManquante;
    return;
  }
  std::string r;
  for (const std::string& item : items) {
    if (points && ChercheObjetParNomEtGenre(f, item, Genre::Point)) {
      r += " \\" + item + ";s:" + item + "\\";
      continue;
    }
    std::string x = item;
    PrepareTexteDonnee(f, x, erreur);
    if (erreur > DerniereRaison) return;
    r += " " + x;
  }
  texte = r;
}

}  // namespace

// Assigned objects may be points as well as numbers, hence the point lookup, which matches the
// choice made in LitValeursAssignees.
void PrepareListeAffectation(Figure& f, std::string& texte, uint16_t& erreur) {
  PrepareElements(f, texte, erreur, true);
}

// Here an item is prepared as a formula even when a point bears the same name.
void PrepareListeExpressions(Figure& f, std::string& texte, uint16_t& erreur) {
  PrepareElements(f, texte, erreur, false);
}

namespace {

void LitValeursAssignees(Figure& f, ConstructionEnCours& c) {
  // A copy is needed because AjouteAntecedent adds the points that are read to the same list,
  // while the loop must cover only the assigned objects.
  const std::vector<uint8_t> assignes = c.AntecedentsLus;
  const std::string champ = RetablitPointsVirgules(PremierChamp(c.TexteDonnees));
  NomErreur1 = champ.substr(0, 80);
  const std::vector<std::string> items = Elements(champ);
  if (items.empty()) {
    c.Erreur = ErreurDonneeManquante;
    return;
  }
  // Item i belongs to assigned object i. Too few items is an error, while extra ones are ignored.
  for (std::size_t i = 0; i < assignes.size() && !c.Bloquee(); ++i) {
    if (i >= items.size()) {
      c.Erreur = ErreurDonneeManquante;
      return;
    }
    if (f.Objets[assignes[i]].Genre == Genre::Point) {
      int p = 0;
      NomErreur1 = items[i];
      LitNomPoint(f, items[i], c.Origine, p, c.Erreur);
      if (!c.Bloquee()) c.AjouteAntecedent(p);
    } else {
      // The rank counts expressions, not items: with a point and a number assigned from "B, 3",
      // and a count starting at 0, the 3 lands in Valeur(1).
      ExpressionDeListe(f, c, items[i], 0);
    }
  }
}

}  // namespace

void LitValeursAffectation(Figure& f, ConstructionEnCours& c) {
  if (c.Bloquee()) return;
  LitValeursAssignees(f, c);
  CompteChampLu(f, c);
}

namespace {

void LitDefinitionSuite(Figure& f, ConstructionEnCours& c) {
  // The name is the field after the definition.
  std::string reste = c.TexteDonnees;
  // This call drops the definition from the copy, so that TexteDonnees still begins with it when
  // it is read further down.
  PremierChamp(reste);
  const std::string nom = Elague(RetablitPointsVirgules(PremierChamp(reste)));
  // The name 'n' is refused because it is the index variable of the definition.
  if (c.Erreur == 0 && (nom.size() != 1 || !EstLettre(nom[0]) || nom == "n")) {
    NomErreur1 = nom;
    // The name's row follows the definition's.
    SignaleErreurLigne(f, c, 579, f.DialogueSaisie ? f.DialogueSaisie->LigneLue + 1 : 0);
  }
  // Blanks must go first, since the prefix and the previous terms are matched as exact text.
  std::string definition = SansBlancs(RetablitPointsVirgules(PremierChamp(c.TexteDonnees)));
  if (c.Bloquee()) return;
  if (c.DepuisPhrase && c.Erreur == 0) {
    // A sentence gives "u(n)=2u(n-1)+1"; the five characters of "u(n)=" are checked and then
    // removed, leaving "2u(n-1)+1".
    if (definition.size() < 5 || definition.compare(0, 1, nom) != 0 ||
        definition.compare(1, 4, "(n)=") != 0) {
      NomErreur1 = nom;
      c.Erreur = 559;
      return;
    }
    definition.erase(0, 5);
  }
  // The definition always occupies expression 2, and its constant value, if it has one, Valeur(2).
  ExpressionCompilee& e = c.Expression(2);
  e.TypeAttendu = TypeNombre;
  e.NombreMuettes = 1;
  e.LettresMuettes[0] = 'n';
  e.TypesMuettes[0] = TypeNombre;
  const int code = c.CodeDemande;
  if (code == Code::SuiteRecurrente1 || code == Code::SuiteRecurrente2) {
    // The previous term becomes one byte declared as a second dummy variable, so the compiler sees
    // an ordinary variable instead of a call. This must be done before the text is stored and cut
    // to length.
    definition = Remplace(definition, nom + "(n-1)", std::string(1, char(LettrePrecedent)));
    e.NombreMuettes = 2;
    e.LettresMuettes[1] = LettrePrecedent;
    e.TypesMuettes[1] = TypeNombre;
  }
  // This order also went through the branch above, so its dummy variables are n, u(n-1) and
  // u(n-2), in that order.
  if (code == Code::SuiteRecurrente2) {
    definition = Remplace(definition, nom + "(n-2)", std::string(1, char(LettreAvantPrecedent)));
    e.NombreMuettes = 3;
    e.LettresMuettes[2] = LettreAvantPrecedent;
    e.TypesMuettes[2] = TypeNombre;
  }
  if (c.Erreur != 0) return;
  e.TexteTravail = definition.substr(0, LongueurTexteDonnee);
  e.NiveauAcces = c.Origine;
  {
    // The compiler state is copied and completed with the sequence's code and name for recurrences
    // only. The inner braces limit the guard to this single compilation.
    EtatCompilateur pendant = EtatExpressions();
    if (code == Code::SuiteRecurrente1 || code == Code::SuiteRecurrente2) {
      pendant.CodeSuite = uint8_t(code);
      pendant.NomSuite = nom;
    }
    GardeEtatCompilateur garde(pendant);
    ContexteFigure contexte(f);
    CompileExpression(contexte, e, false, c.Erreur);
  }
  if (e.MesureUneLongueur) c.UtiliseLongueur = 1;
  if (c.Erreur <= DerniereRaison && e.ResultatConstant) c.Valeur(2) = e.Constante(PremierePlaceConstante);
}

}  // namespace

void LitSuite(Figure& f, ConstructionEnCours& c) {
  if (c.Bloquee()) return;
  LitDefinitionSuite(f, c);
  CompteChampLu(f, c);
}

// The list is cleared even if an error is already pending. After a failure it holds the values
// computed before the faulty item, so 'erreur' must be tested before using it.
void LitListeValeurs(Figure& f, std::string_view texte, int niveau, std::vector<Reel>& valeurs,
                     uint16_t& erreur) {
  valeurs.clear();
  if (erreur > DerniereRaison) return;
  std::string t;
  // Commas inside parentheses are turned into blanks too, so an item of this list cannot contain
  // one.
  for (char ch : texte) t.push_back(ch == ',' ? ' ' : ch);
  ContexteFigure contexte(f);
  for (const std::string& mot : Elements(t)) {
    // Exactly MaxValeursLues values are accepted; the error comes with the next item, before it is
    // computed.
    if (valeurs.size() == std::size_t(MaxValeursLues)) {
      erreur = ErreurTropDExpressions;
      return;
    }
    // With a separate code for each item, a non-blocking reason neither reaches the caller nor
    // discards the value.
    uint16_t e = 0;
    const Reel v = CalculValeurDonnee(contexte, mot, uint8_t(niveau), e);
    if (e > DerniereRaison) {
      erreur = e;
      return;
    }
    valeurs.push_back(v);
  }
}

}  // namespace kv
