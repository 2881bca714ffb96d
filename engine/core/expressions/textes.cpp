/*
 * Rewrites typed expressions as formulas to display. PrepareTexteDonnee reads the dummy variables
 * declared at the front of a text, compiles the rest, then has RestaureNomsDonnee put object names
 * back in place of the compiled letters. PrepareValeursTexte applies this to the arguments of the
 * val(...) parts of a longer text, from left to right, as long as the result fits in 255
 * characters. When a compile fails, the expression stays as it was typed.
 */
#include "core/expressions/textes.h"

#include <algorithm>

#include "core/expressions/compilateur.h"

namespace kv {

namespace {

// Codes up to and including 516 count as success here; only higher ones are failures.
constexpr uint16_t SeuilEchec = 516;
constexpr char CaracterePointVirgule = char(255);
constexpr uint16_t CommandeDroiteEquation = 45;
constexpr uint16_t CommandeDemiPlan = 118;
const std::string DebutValeur = "val(";

bool EstCaractereNom(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
         c == '\'' || c == '"' || c == '_';
}

void AjouteNom(std::string& liste, const std::string& nom) {
  if (!liste.empty()) liste += ',';
  liste += nom;
}

// Stored text with names again, then its declarations, framed by "\".
std::string RestaureNomsDonnee(ContexteExpressions& figure, const ExpressionCompilee& e) {
  // Capital letters of the compiled text are indexes, dummies first and references after. With two
  // dummies, A and B give LettresMuettes[0] and [1], and C gives References[0]. The first
  // NombreMuettes characters are not part of the body and are skipped.
  std::string corps;
  for (char c : e.TexteTravail.substr(e.NombreMuettes)) {
    if (c < 'A' || c > 'Z') {
      corps += c;
      continue;
    }
    const int lettre = c - 'A';
    if (lettre < e.NombreMuettes) corps += char(e.LettresMuettes[lettre]);
    else corps += figure.NomObjet(e.References[lettre - e.NombreMuettes]);
    // The underscore turns u(n) into u_(n), the form that ParentheseTermeSuite looks for below.
    if (e.TypeLettre[lettre] == TypeSuite) corps += '_';
  }
  ParentheseTermeSuite(corps);
  std::string variables, fonctions;
  for (uint8_t k = 0; k < e.NombreMuettes; ++k) AjouteNom(variables, std::string(1, char(e.LettresMuettes[k])));
  for (uint8_t k = 0; k < e.NombreReferences; ++k) {
    const uint8_t type = e.TypeLettre[e.NombreMuettes + k];
    const std::string nom = figure.NomObjet(e.References[k]);
    if (type == TypeNombre || type == TypeSuite) AjouteNom(variables, nom);
    else if (type == TypeFonction) AjouteNom(fonctions, nom);
  }
  std::string t = "\\" + corps;
  if (!variables.empty()) t += ";s:" + variables;
  if (!fonctions.empty()) t += ";f:" + fonctions;
  return t + "\\";
}

}  // namespace

void ParentheseTermeSuite(std::string& t) {
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != '_' || t[i + 1] != '(') continue;
    int profondeur = 0;
    std::size_t fin = std::string::npos;
    for (std::size_t k = i + 1; k < t.size(); ++k) {
      if (t[k] == '(') ++profondeur;
      else if (t[k] == ')' && --profondeur == 0) {
        fin = k;
        break;
      }
    }
    if (fin == std::string::npos || fin + 1 >= t.size() || (t[fin + 1] != '!' && t[fin + 1] != '^'))
      continue;
    std::size_t debut = i;
    while (debut > 0 && EstCaractereNom(t[debut - 1]) && t[debut - 1] != '_') --debut;
    // The closing parenthesis goes in first, since inserting at debut would shift fin.
    t.insert(fin + 1, 1, ')');
    t.insert(debut, 1, '(');
    // In u_(n)! fin is 4; after both insertions index 6 is the added ")", so the scan resumes on
    // the "!".
    i = fin + 2;
  }
}

void PoseVariablesEquation(ExpressionCompilee& e, uint8_t typeAttendu) {
  e.NombreMuettes = 2;
  e.LettresMuettes[0] = 'X';
  e.LettresMuettes[1] = 'Y';
  e.TypesMuettes[0] = e.TypesMuettes[1] = TypeNombre;
  e.TypeAttendu = typeAttendu;
}

void PrepareTexteDonnee(ContexteExpressions& figure, std::string& texte, uint16_t& erreur) {
  if (erreur > SeuilEchec) return;
  ExpressionCompilee e;
  e.NiveauAcces = 4;
  std::string t = texte;
  // A leading ";" announces a sequence: the next character is its name and n its index. Otherwise
  // "x;x^2+1" declares x and leaves "x^2+1" to compile.
  const bool suite = !t.empty() && t[0] == ';' && t.size() >= 2;
  if (suite) {
    e.NombreMuettes = 2;
    e.LettresMuettes[0] = uint8_t(t[1]);
    e.TypesMuettes[0] = TypeSuite;
    e.LettresMuettes[1] = 'n';
    e.TypesMuettes[1] = TypeNombre;
    t.erase(0, 2);
  }
  if (t.find(';') != std::string::npos && t.size() >= 2) {
    e.NombreMuettes = 1;
    e.LettresMuettes[0] = uint8_t(t[0]);
    e.TypesMuettes[0] = TypeNombre;
    t.erase(0, 2);
  }
  const uint16_t commande = figure.CommandeEnCours();
  if (commande == CommandeDroiteEquation || commande == CommandeDemiPlan) {
    PoseVariablesEquation(e, TypeRelation);
  }
  e.TexteTravail = t;
  uint16_t err = 0;
  {
    // The changed state is a copy installed through the guard, whose life ends with this block,
    // before the result is used.
    EtatCompilateur etat = EtatExpressions();
    etat.VerificationTypeAttendu = false;
    GardeEtatCompilateur garde(etat);
    CompileExpression(figure, e, true, err);
  }
  if (err > SeuilEchec) {
    texte = t;
    erreur = err;
    return;
  }
  texte = RestaureNomsDonnee(figure, e);
}

PartieValeur ChercheFinPartieValeur(const std::string& t, std::size_t debut) {
  PartieValeur p;
  p.fin = t.size();
  // Depth counts from inside the opening parenthesis, so a ")" met at depth 0 closes the part. In
  // "val(f(a,b),2)" the comma at 7 is at depth 1 and ignored; virgule is 10 and fin 12.
  int profondeur = 0;
  for (std::size_t i = debut + DebutValeur.size(); i < t.size(); ++i) {
    const char c = t[i];
    if (c == '(') {
      ++profondeur;
    } else if (c == ')' && profondeur-- == 0) {
      p.fin = i;
      p.fermee = true;
      break;
    } else if (c == ',' && profondeur == 0 && p.virgule == std::string::npos) {
      p.virgule = i;
    }
  }
  return p;
}

void PrepareValeursTexte(ContexteExpressions& figure, std::string& texte) {
  for (std::size_t p = texte.find(DebutValeur); p != std::string::npos;
       p = texte.find(DebutValeur, p + 2)) {
    const std::size_t interieur = p + DebutValeur.size();
    const PartieValeur partie = ChercheFinPartieValeur(texte, p);
    const std::size_t finExpression = partie.virgule != std::string::npos ? partie.virgule : partie.fin;
    // An unclosed part or an empty argument ends the whole pass; parts converted before it stay
    // converted.
    if (!partie.fermee || finExpression == interieur) return;
    // An odd number of backslashes before p means that a formula is still open. A converted
    // argument adds two of them, so the parity holds for later parts.
    if (std::count(texte.begin(), texte.begin() + std::ptrdiff_t(p), '\\') % 2 == 1) {
      // Inside a typeset formula: left as it is, framed.
      if (texte.size() + 2 > 255) return;
      texte.insert(partie.fin + 1, 1, char(0xBB));
      texte.insert(p, 1, char(0xAB));
      ++p;
      continue;
    }
    // With no comma, npos + 1 wraps to 0, which fin can't equal because it lies beyond "val(".
    if (partie.virgule == interieur || partie.virgule + 1 == partie.fin) return;
    const auto prepare = [&](std::size_t debut, std::size_t fin) {
      std::string morceau = texte.substr(debut, fin - debut);
      uint16_t erreur = 0;
      PrepareTexteDonnee(figure, morceau, erreur);
      // PrepareTexteDonnee strips the declarations when it fails, so the argument is taken again
      // from the untouched text.
      if (erreur > SeuilEchec) return std::string(texte.substr(debut, fin - debut));
      std::replace(morceau.begin(), morceau.end(), ';', CaracterePointVirgule);
      return morceau;
    };
    std::string nouveau = DebutValeur + prepare(interieur, finExpression);
    if (partie.virgule != std::string::npos) nouveau += "," + prepare(partie.virgule + 1, partie.fin);
    nouveau += ")";
    // The text is a length-prefixed string: a part that would not fit stays.
    if (texte.size() - (partie.fin + 1 - p) + nouveau.size() > 255) return;
    texte.replace(p, partie.fin + 1 - p, nouveau);
  }
}

void PrepareValeursTexteDialogue(ContexteExpressions& figure, std::string& texte) {
  PrepareValeursTexte(figure, texte);
  // This converts the whole text, including any character 255 that was there before the call.
  std::replace(texte.begin(), texte.end(), CaracterePointVirgule, ';');
}

}  // namespace kv
