/*
 * Checks how object names are spelled and turns a given name into an object number. The checks
 * share one convention: erreur comes in with the state so far, a blocking code makes the function
 * return at once, and so calls can be chained without hiding the first blocking error. Several
 * failures also leave the offending name in the shared NomErreur1, which a later failure
 * overwrites.
 */
#include "core/figure/noms.h"

#include <array>
#include <iterator>

#include "core/figure/acces.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "core/erreurs.h"
#include "common/utilitaires.h"

namespace kv {

const char* const MotsReserves[20] = {"MIN", "MAX", "NORM", "DIST", "ANP", "CNP", "ABS",
                                      "COS", "SIN", "TAN", "EXP", "INT", "LN",  "PI",
                                      "SQRT", "VEC", "ET",  "OU",  "NON", "RAC"};

namespace {

bool Bloque(uint16_t erreur) { return erreur > DerniereErreurNonBloquante; }

std::string_view ElagueBlancs(std::string_view s) {
  const std::size_t d = s.find_first_not_of(' ');
  if (d == std::string_view::npos) return {};
  return s.substr(d, s.find_last_not_of(' ') - d + 1);
}

std::string_view Coupe10(std::string_view s) { return s.substr(0, s.size() < 10 ? s.size() : 10); }

bool Lettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Chiffre(char c) { return c >= '0' && c <= '9'; }
bool Prime(char c) { return c == '"' || c == '\''; }

// Points, lines, half-lines and vectors take only primes and digits.
bool GenreLineaire(int g) {
  return g == Genre::Point || g == Genre::Droite || g == Genre::DemiDroite || g == Genre::Vecteur;
}

// Name and genre name in brackets, at most 80 characters.
std::string AvecNature(const Figure& f, int i) {
  std::string s = NomObjet(f, i) + " (" + ChaineRessource(NomGenre(f.Objets[i].Genre)) + ")";
  if (s.size() > LongueurMaxNom) s.resize(LongueurMaxNom);
  return s;
}

}  // namespace

// Accepts one to four characters starting with a letter; what may follow depends on the genre. For
// a point, "A'1" passes, "AB" gives 624 because linear genres take no second letter, and "A''"
// gives 625 because a prime is accepted only in second place.
void NomObjetValide(int genre, std::string_view nom_, uint16_t& erreur) {
  if (Bloque(erreur)) return;
  const std::string_view nom = Coupe10(nom_);
  if (nom.empty() || nom.size() > 4) {
    erreur = 621;
    return;
  }
  if (!Lettre(nom[0])) {
    erreur = 622;
    return;
  }
  if ((genre == Genre::Point || genre == Genre::Droite) && (nom == "x" || nom == "y")) {
    erreur = 623;
    return;
  }
  if (genre == Genre::Suite && (nom.size() != 1 || nom == "n")) {
    erreur = 579;
    return;
  }
  // A single letter is done here: the shortest reserved word has two.
  if (nom.size() == 1) return;
  const bool lineaire = GenreLineaire(genre);
  const char c2 = nom[1];
  const bool deuxiemeBon = genre == Genre::Fonction ? (Chiffre(c2) || Lettre(c2))
                           : lineaire               ? (Prime(c2) || Chiffre(c2))
                                                    : (Prime(c2) || Chiffre(c2) || Lettre(c2));
  if (!deuxiemeBon) {
    NomErreur1 = std::string(nom);
    erreur = 624;
    return;
  }
  for (std::size_t k = 2; k < nom.size(); ++k) {
    const char c = nom[k];
    if (!(Chiffre(c) || (!lineaire && Lettre(c)))) {
      NomErreur1 = std::string(nom);
      // Index 2 is the third character (625), index 3 the fourth (626).
      erreur = k == 2 ? 625 : 626;
      return;
    }
  }
  char tampon[4];  // the name has at most 4 characters here
  for (std::size_t k = 0; k < nom.size(); ++k)
    tampon[k] = nom[k] >= 'a' && nom[k] <= 'z' ? char(nom[k] - 'a' + 'A') : nom[k];
  const std::string_view majuscules(tampon, nom.size());
  static const auto reserves = [] {
    std::array<std::string_view, std::size(MotsReserves)> v;
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = MotsReserves[k];
    return v;
  }();
  // Finds the word anywhere in the name, not just as the whole of it: for a function, "aPi2"
  // becomes "API2", which holds PI at index 1 and is refused with 628.
  auto contient = [&majuscules](std::string_view mot) {
    for (std::size_t p = 0; p + mot.size() <= majuscules.size(); ++p)
      if (majuscules[p] == mot[0] && majuscules.substr(p, mot.size()) == mot) return true;
    return false;
  };
  for (const std::string_view mot : reserves) {
    if (contient(mot)) {
      NomErreur1 = std::string(nom);
      NomErreur2 = mot;
      erreur = 628;
      return;
    }
  }
}

// A refusal can still overwrite NomErreur1 and NomErreur2.
bool EstNomValide(int genre, std::string_view nom) {
  uint16_t erreur = 0;
  NomObjetValide(genre, nom, erreur);
  return erreur == 0;
}

void ExtraitNomVecteur(std::string& texte, uint16_t& erreur) {
  if (Bloque(erreur)) return;
  const bool forme = texte.size() >= 5 && Majuscules(texte.substr(0, 3)) == "VEC" &&
                     texte[3] == '(' && texte.back() == ')';
  if (!forme) {
    NomErreur1 = texte;
    erreur = 568;
    return;
  }
  // Drops the four leading characters and the closing bracket: "VEC(AB)" has 7 characters, so 2
  // are kept from index 4, giving "AB". Empty brackets pass here and yield an empty name.
  texte = texte.substr(4, texte.size() - 5).substr(0, 10);
}

void FormuleNomVecteur(std::string& texte, uint16_t& erreur) {
  if (Bloque(erreur)) return;
  ExtraitNomVecteur(texte, erreur);
  NomObjetValide(Genre::Vecteur, texte, erreur);
  // For the name u the text becomes \vec(u);s:u\.
  if (erreur == 0) texte = "\\vec(" + texte + ");s:" + texte + "\\";
}

void VerifieNomLibre(const Figure& f, int genre, std::string_view nom_, uint16_t& erreur) {
  if (Bloque(erreur)) return;
  const std::string_view nom = Coupe10(nom_);
  const int autre = DernierObjetDeNom(f, nom, [&f, genre](int i) {
    const int g = f.Objets[i].Genre;
    // Sharing a name is no conflict with an object of the same genre, nor with genres from Segment
    // to DemiDroite.
    return (g < Genre::Segment || g > Genre::DemiDroite) && g != genre;
  });
  if (autre) {
    NomErreur1 = std::string(nom);
    erreur = 522;
  }
}

void ResoutNomNouvelObjet(const Figure& f, int genre, std::string_view nom_, int niveau,
                          int& numero, uint16_t& erreur) {
  if (Bloque(erreur)) return;
  const std::string_view nom = ElagueBlancs(Coupe10(nom_));
  if (nom.empty()) {
    erreur = 523;
    return;
  }
  int i = ChercheObjetParNom(f, nom);
  if (!i) i = ChercheObjetParNomEtGenre(f, nom, Genre::Vecteur);
  // An object defined by two points counts as not found, so the name leads to a new object.
  if (i && EstDefiniParDeuxPoints(f, i)) i = 0;
  if (!i) {
    // One past the last object means "not yet created"; ResoutNomObjetExistant relies on this
    // value.
    numero = f.NombreObjets + 1;
    NomObjetValide(genre, nom, erreur);
    return;
  }
  numero = i;
  if (niveau > 1 && EstAccesInterdit(f, i)) {
    NomErreur1 = NomObjet(f, i);
    erreur = 584;
  } else if (f.Objets[i].Genre != genre) {
    NomErreur1 = AvecNature(f, i);
    erreur = 580;
  }
}

void ResoutNomObjetExistant(const Figure& f, int genre, std::string_view nom, int niveau,
                            int& numero, uint16_t& erreur) {
  if (Bloque(erreur)) return;
  ResoutNomNouvelObjet(f, genre, nom, niveau, numero, erreur);
  // Spelling errors have codes above 516 and are kept, so a malformed unknown name reports its own
  // fault and only a well-formed one gives 521.
  if (erreur < 516 && numero == f.NombreObjets + 1) {
    NomErreur1 = ElagueBlancs(Coupe10(nom));
    erreur = 521;
  } else if (erreur == 0 && niveau == NiveauDialogue && f.Objets[numero].NonValide) {
    NomErreur1 = NomObjet(f, numero);
    erreur = 421;
  }
}

void ChercheObjetAccessible(const Figure& f, std::string_view nom_, int niveau, int& numero,
                            uint16_t& erreur) {
  if (Bloque(erreur)) return;
  const std::string_view nom = Coupe10(nom_);
  numero = ChercheObjetParNom(f, nom);
  // Set even when the search succeeds.
  NomErreur1 = std::string(nom);
  if (!numero) erreur = 521;
  else if (niveau > 1 && EstAccesInterdit(f, numero)) erreur = 584;
}

void ChercheObjetLibreAccessible(const Figure& f, std::string_view nom, int niveau, int& numero,
                                 uint16_t& erreur) {
  if (Bloque(erreur)) return;
  const uint16_t avant = erreur;
  ChercheObjetAccessible(f, nom, niveau, numero, erreur);
  // Compared with the code on entry rather than with zero, since a non-blocking code may already
  // be there; an unchanged code also means numero names a found object.
  if (erreur == avant && !EstObjetLibre(f, numero)) erreur = 588;
}

}  // namespace kv
