// Reading the data of a construction: one field at a time, by its datum code.
#include <algorithm>

#include "core/figure/acces.h"
#include "kvexport.h"
#include "core/calcul/calcul.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "language/construction.h"
#include "core/erreurs.h"
#include "core/figure/noms.h"
#include "common/utilitaires.h"

namespace kv {

namespace {

// Turns the text typed or written for a construction into antecedents, attributes, expressions or
// an object index stored in a ConstructionEnCours. LitChamp takes the next field from
// TexteDonnees, LitDonnee dispatches it on its datum code, and CompteChampLu then updates the row
// counter of the input dialogue, if there is one. Readers share one error number: values up to
// DerniereRaison are reasons that let reading go on, while higher ones make the later readers
// return at once. NomErreur1 is shared too, and is set before a name is looked up so that a
// failure can quote it. The overloads at the end give the same pair readers to callers that have
// no construction.
constexpr uint16_t ErreurDonneeIncorrecte = 517;
constexpr uint16_t ErreurDonneeManquante = 523;
constexpr uint16_t ErreurPointsEgaux = 525;
constexpr uint16_t ErreurDebutNom = 622;
constexpr int MaxPointsListe = 40;

bool EstLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A letter is not accepted here, which is what lets "AB" split into two names while "A1" stays
// one.
bool EstSuiteNom(char c) { return c == '"' || c == '\'' || (c >= '0' && c <= '9'); }

std::string Coupe(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

// Blanks, parentheses, commas and brackets off.
std::string SansSeparateurs(std::string_view s) { return SupprimeCaracteres(s, " (),[]"); }

// Name followed by its genre in parentheses.
std::string AjouteNatureEntreParentheses(const Figure& f, int i) {
  std::string n = NomObjetAffiche(f, i) + " (" + ChaineRessource(unsigned(NomGenre(f.Objets[i].Genre))) + ")";
  return Coupe(n, 80);
}

// Words of a list: commas become blanks, runs of blanks one blank.
std::vector<std::string> MotsDeListe(std::string_view texte) {
  // Empty words are never stored, so a text of blanks and commas gives an empty list, not an
  // error.
  std::vector<std::string> mots;
  std::string mot;
  for (char c : texte) {
    if (c == ',' || c == ' ') {
      if (!mot.empty()) mots.push_back(std::move(mot));
      // A moved-from string has an unspecified content, so it must be cleared before the next word
      // is built.
      mot.clear();
    } else {
      mot.push_back(c);
    }
  }
  // The last word has no separator after it and would otherwise be lost.
  if (!mot.empty()) mots.push_back(std::move(mot));
  return mots;
}

// Two points written together or apart ("AB", "A B", "A1B'").
void LitDeuxPoints(const Figure& f, ConstructionEnCours& c, std::string_view texte, int i1, int i2) {
  if (c.Bloquee()) return;
  // "A1B'" gives "A1" then "B'", since the second letter ends the first name. "ABC" leaves "C"
  // over and is refused as incorrect (517), and "A" alone leaves the second name empty, which is
  // missing data (523).
  std::string t = SansBlancs(texte.substr(0, 10));
  std::string n1, n2;
  uint16_t e = 0;
  LitNomJeton(t, n1, e);
  if (e == 0) LitNomJeton(t, n2, e);
  if (e != 0 || !t.empty()) {
    NomErreur1 = std::string(texte);
    c.Erreur = ErreurDonneeIncorrecte;
    return;
  }
  if (n1.empty() || n2.empty()) {
    c.Erreur = ErreurDonneeManquante;
    return;
  }
  int a = 0, b = 0;
  // Set before each lookup so that a failure quotes the point at fault and not the whole pair.
  // Both antecedents are stored only once both names are resolved.
  NomErreur1 = n1;
  LitNomPoint(f, n1, c.Origine, a, c.Erreur);
  if (c.Bloquee()) return;
  NomErreur1 = n2;
  LitNomPoint(f, n2, c.Origine, b, c.Erreur);
  if (c.Bloquee()) return;
  c.PoseAntecedent(i1, a);
  c.PoseAntecedent(i2, b);
}

// Compares object indexes, not positions: two different points lying at the same place pass here
// and are left to LitDeuxPointsSepares.
void LitPointDistinct(const Figure& f, ConstructionEnCours& c, std::string_view t, int i1, int i2) {
  LitDeuxPoints(f, c, t, i1, i2);
  if (!c.Bloquee() && c.Antecedent(i1) == c.Antecedent(i2)) c.Erreur = ErreurPointsEgaux;
}

void LitDeuxPointsSepares(const Figure& f, ConstructionEnCours& c, std::string_view t, int i1, int i2) {
  LitPointDistinct(f, c, t, i1, i2);
  // The positions are compared only from origin 2 up, and only if no reason is set yet, so an
  // earlier one is not overwritten.
  if (c.Erreur == 0 && c.Origine > 1 &&
      PointsConfondus(f, uint8_t(c.Antecedent(i1)), uint8_t(c.Antecedent(i2))))
    c.Erreur = MotifPointsConfondus;
}

// Accepts a line's own name or two points. A named line goes to i1 with 0 in i2, and callers use
// that 0 to tell the two forms apart. A line whose construction code is Code::Droite is not taken
// by name; its text goes on to the point reader, as for "(AB)".
void LitDroite(const Figure& f, ConstructionEnCours& c, std::string_view texte, int i1, int i2) {
  if (c.Bloquee()) return;
  std::string t = Coupe(texte, 80);
  // The size test also keeps front() and back() from being called on an empty string.
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
  const int d = ChercheObjetParNomEtGenre(f, t, Genre::Droite);
  if (d != 0 && f.Objets[d].CodeConstruction != Code::Droite) {
    c.PoseAntecedent(i1, d);
    c.PoseAntecedent(i2, 0);
    if (f.Objets[d].NonValide) c.Signale(MotifAntecedentNonValide);
    return;
  }
  LitDeuxPointsSepares(f, c, t, i1, i2);
}

void LitTroisPoints(const Figure& f, ConstructionEnCours& c, std::string_view texte, int i1, int i2,
                    int i3) {
  if (c.Bloquee()) return;
  // With the separators gone, "(A,B,C)", "A B C" and "ABC" are read alike.
  std::string t = SansSeparateurs(texte.substr(0, 80));
  std::string n[3];
  uint16_t e = 0;
  for (auto& nom : n)
    if (e == 0) LitNomJeton(t, nom, e);
  if (e != 0 || !t.empty()) {
    NomErreur1 = std::string(texte);
    c.Erreur = ErreurDonneeIncorrecte;
    return;
  }
  const int places[3] = {i1, i2, i3};
  // Each antecedent is stored as soon as it is resolved, so a failure on a later name leaves the
  // earlier ones in place. "AB" stores two points, then stops with 523.
  for (int k = 0; k < 3; ++k) {
    if (n[k].empty()) {
      c.Erreur = ErreurDonneeManquante;
      return;
    }
    int p = 0;
    NomErreur1 = n[k];
    LitNomPoint(f, n[k], c.Origine, p, c.Erreur);
    if (c.Bloquee()) return;
    c.PoseAntecedent(places[k], p);
  }
}

void LitTroisPointsDistincts(const Figure& f, ConstructionEnCours& c, std::string_view t, int i1,
                             int i2, int i3) {
  LitTroisPoints(f, c, t, i1, i2, i3);
  if (c.Bloquee()) return;
  const int a = c.Antecedent(i1), b = c.Antecedent(i2), d = c.Antecedent(i3);
  // All three pairs are tested, by object index.
  if (a == b || b == d || a == d) c.Erreur = ErreurPointsEgaux;
}

void LitObjetExistant(const Figure& f, ConstructionEnCours& c, std::string_view t, int genre, int i1) {
  int o = 0;
  ResoutNomObjetExistant(f, genre, t, c.Origine, o, c.Erreur);
  if (!c.Bloquee()) c.PoseAntecedent(i1, o);
}

// The name of the object being defined (datum codes 1 to 50).
void LitNomObjetCree(Figure& f, ConstructionEnCours& c, int genre, std::string texte) {
  if (genre == Genre::Vecteur) ExtraitNomVecteur(texte, c.Erreur);
  if (c.Bloquee()) return;
  // The lookup uses ten characters at most, while NomObjetLu keeps up to eighty.
  const std::string nom = Coupe(texte, 10);
  c.NomObjetLu = Coupe(texte, 80);
  int index = 0;
  uint16_t& e = c.Erreur;
  // Builds the message for a name already in use: the object's name, its genre unless access is
  // forbidden, then a second line when access is forbidden or protection prevents the change. It
  // tests the incoming value of e, so e may become 522 only at the end.
  auto erreurNomExistant = [&](int i) {
    std::string n = NomObjetAffiche(f, i);
    if (!EstAccesInterdit(f, i))
      n.append(" (").append(ChaineRessource(unsigned(NomGenre(f.Objets[i].Genre)))).append(")");
    if (EstAccesInterdit(f, i)) {
      n.append("\n").append(ChaineRessource(6000));
    } else if (!(e == 580 || (i > NombrePredefinis && !EstProtege(f, i)) ||
                 EstProtegeSaufRedefinition(f, i))) {
      n.append("\n").append(ChaineRessource(6002));
    }
    NomErreur1 = n;
    e = 522;
  };
  ResoutNomNouvelObjet(f, genre, nom, c.Origine, index, e);
  // With a valid index, either number is turned into the fuller "name in use" message; otherwise
  // it is left as it is.
  if (e == 580 || e == 584) {
    if (index >= 1 && index <= f.NombreObjets) erreurNomExistant(index);
    return;
  }
  if (c.Bloquee()) return;
  if (index >= 1 && index <= NombrePredefinis) {
    erreurNomExistant(index);
    return;
  }
  // An index past the last object means a new one, so the name must also be free. If it is taken,
  // the message is rebuilt around the object that holds it.
  if (index > f.NombreObjets) {
    VerifieNomLibre(f, genre, nom, e);
    if (e == 522) {
      const int autre = ChercheObjetParNom(f, nom);
      if (autre) erreurNomExistant(autre);
    }
  }
  // Stored before the error test, so IndexObjet is set even when VerifieNomLibre has just refused
  // the name.
  c.IndexObjet = uint8_t(index);
  if (c.Bloquee() || c.Origine < 2 || index > f.NombreObjets) return;
  if (!EstProtege(f, index) || EstProtegeSaufRedefinition(f, index)) {
    // Only the dialogue asks for confirmation; other origins from 2 up redefine the object without
    // a question. Any answer but yes cancels with ErreurAnnulee.
    if (c.Origine == OrigineDialogue) {
      const std::string q = RemplaceParametres(4753, NomObjetAffiche(f, index));
      if (BoiteMessageStyle(Coupe(q, 80), "", kvp::MB_YESNO) != kvp::IDYES) e = ErreurAnnulee;
    }
    return;
  }
  erreurNomExistant(index);
}

}  // namespace

// Places count from 1 and may be filled in any order: the list grows with zeros up to k. On an
// empty list, storing object 7 at place 3 gives 0, 0, 7. Places below 1 are ignored, and those
// above MaxAntecedentsLus signal 519.
void ConstructionEnCours::PoseAntecedent(int k, int objet) {
  if (k < 1) return;
  if (k > MaxAntecedentsLus) {
    Signale(519);
    return;
  }
  if (AntecedentsLus.size() < std::size_t(k)) AntecedentsLus.resize(std::size_t(k), 0);
  AntecedentsLus[std::size_t(k) - 1] = uint8_t(objet);
}

// Appends after whatever is already there, under the same limit as PoseAntecedent.
void ConstructionEnCours::AjouteAntecedent(int objet) {
  if (AntecedentsLus.size() >= std::size_t(MaxAntecedentsLus)) {
    Signale(519);
    return;
  }
  AntecedentsLus.push_back(uint8_t(objet));
}

// Takes one name off the front of the text and leaves the rest for the next call. An empty name
// without a new error means that nothing was left to read, so callers must test for it.
void LitNomJeton(std::string& texte, std::string& nom, uint16_t& erreur) {
  nom.clear();
  std::size_t p = 0;
  while (p < texte.size() && (texte[p] == ' ' || texte[p] == ',')) ++p;
  if (p >= texte.size()) {
    texte.clear();
    return;
  }
  if (!EstLettre(texte[p])) {
    texte.erase(0, p);
    // An error already above DerniereRaison is kept; a mere reason is replaced.
    if (erreur <= DerniereRaison) erreur = ErreurDebutNom;
    return;
  }
  // A name is one letter and at most three digits or quotes. "A1234" gives "A123" and leaves "4",
  // on which the next call fails because it is not a letter.
  std::size_t q = p + 1;
  while (q < texte.size() && q - p < 4 && EstSuiteNom(texte[q])) ++q;
  nom = texte.substr(p, q - p);
  texte.erase(0, q);
}

void LitNomPoint(const Figure& f, std::string_view texte, int niveau, int& objet, uint16_t& erreur) {
  ResoutNomObjetExistant(f, Genre::Point, texte.substr(0, 10), niveau, objet, erreur);
}

namespace {

// Resolves every word of a list to an accessible object and hands it to
// 'prend', which returns false to stop; stops at the first error.
template <class Prend>
void ParcourtListe(const Figure& f, std::string_view texte, int niveau, uint16_t& erreur, Prend prend) {
  // Nothing is read after a blocking error, so the list readers can be called one after another
  // without tests between them.
  if (erreur > DerniereRaison) return;
  for (const std::string& mot : MotsDeListe(texte)) {
    int o = 0;
    NomErreur1 = mot;
    ChercheObjetAccessible(f, mot, niveau, o, erreur);
    // When 'prend' refuses an object it must set the error itself; returning false only ends the
    // loop.
    if (erreur > DerniereRaison || !prend(o)) return;
  }
}

// The first listed object that does not suit sets the error, with the name
// the message quotes.
template <class Convient, class Nom>
void VerifieChaque(const std::vector<uint8_t>& liste, uint16_t& erreur, uint16_t numero,
                   Convient convient, Nom nom) {
  // If reading the list has already failed, that error and its quoted name stand.
  if (erreur > DerniereRaison) return;
  for (uint8_t o : liste)
    if (!convient(o)) {
      NomErreur1 = nom(o);
      erreur = numero;
      return;
    }
}

}  // namespace

// Refuses an object listed twice: "A B A" stops with 639 and leaves A and B in the list. The
// previous content of the list is dropped first, even when an error is already set.
void LitListeObjets(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                    uint16_t& erreur) {
  liste.clear();
  ParcourtListe(f, texte, niveau, erreur, [&](int o) {
    if (std::find(liste.begin(), liste.end(), uint8_t(o)) != liste.end()) {
      NomErreur1 = NomAvecDelimiteurs(f, o);
      erreur = 639;
      return false;
    }
    liste.push_back(uint8_t(o));
    return true;
  });
}

void LitListeObjetsLibres(const Figure& f, std::string_view texte, int niveau,
                          std::vector<uint8_t>& liste, uint16_t& erreur) {
  // The whole list is read before the check, so an unknown or repeated name is reported ahead of
  // an object that is not free.
  LitListeObjets(f, texte, niveau, liste, erreur);
  VerifieChaque(liste, erreur, 588, [&](int o) { return EstObjetLibre(f, o); },
                [&](int o) { return NomObjetAffiche(f, o); });
}

void LitListeCommandes(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                       uint16_t& erreur) {
  LitListeObjets(f, texte, niveau, liste, erreur);
  // The genre is added to the quoted name to show why the object was refused.
  VerifieChaque(liste, erreur, 580, [&](int o) { return f.Objets[o].Genre == Genre::Commande; },
                [&](int o) { return AjouteNatureEntreParentheses(f, o); });
}

void LitListeTraces(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                    uint16_t& erreur) {
  LitListeObjets(f, texte, niveau, liste, erreur);
  // A frame is turned down even if it is drawable.
  VerifieChaque(liste, erreur, 627,
                [&](int o) { return EstDessinable(f, o) && f.Objets[o].Genre != Genre::Repere; },
                [&](int o) { return NomObjetAffiche(f, o); });
}

// Unlike LitListeObjets, keeps an object listed twice. Access and protection are tested only from
// level 2 up.
void LitListeModifiables(const Figure& f, std::string_view texte, int niveau,
                         std::vector<uint8_t>& liste, uint16_t& erreur) {
  liste.clear();
  ParcourtListe(f, texte, niveau, erreur, [&](int o) {
    if (niveau >= 2 && (EstAccesInterdit(f, o) || EstProtege(f, o))) {
      // Forbidden access takes precedence over protection when both apply.
      erreur = EstAccesInterdit(f, o) ? 584 : 590;
      return false;
    }
    liste.push_back(uint8_t(o));
    return true;
  });
}

void LitListeObjetsDessinables(const Figure& f, std::string_view texte, int niveau,
                               std::vector<uint8_t>& liste, uint16_t& erreur) {
  // Built on the modifiable list, so repeated objects are accepted here too.
  LitListeModifiables(f, texte, niveau, liste, erreur);
  VerifieChaque(liste, erreur, 603, [&](int o) { return EstDessinable(f, o); },
                [&](int o) { return NomObjetAffiche(f, o); });
}

void LitListeTriee(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                   uint16_t& erreur) {
  LitListeObjets(f, texte, niveau, liste, erreur);
  // Sorted by object index, so the order in which the names were written is lost.
  std::sort(liste.begin(), liste.end());
}

void LitEnsembleObjets(const Figure& f, std::string_view texte, int niveau, EnsembleObjets& e,
                       uint16_t& erreur) {
  e.Vide();
  ParcourtListe(f, texte, niveau, erreur, [&](int o) {
    e.Ajoute(o);
    return true;
  });
}

// Points may be run together, as in "ABC", and may be repeated. Unlike the other lists, an empty
// text is an error.
void LitListePoints(const Figure& f, std::string_view texte, int niveau, std::vector<uint8_t>& liste,
                    uint16_t& erreur) {
  liste.clear();
  if (erreur > DerniereRaison) return;
  std::string t = SansSeparateurs(texte);
  if (t.empty()) {
    erreur = ErreurDonneeManquante;
    return;
  }
  while (!t.empty()) {
    std::string nom;
    uint16_t e = 0;
    // Tested while some text is left, so exactly 40 points pass and a 41st is refused.
    if (int(liste.size()) == MaxPointsListe) e = ErreurDonneeIncorrecte;
    else LitNomJeton(t, nom, e);
    // Any failure to cut a name becomes 517 and quotes the rest of the text. With no error the
    // name is never empty, because the separators are already gone, so each turn shortens the text
    // and the loop ends.
    if (e != 0) {
      NomErreur1 = Coupe(t, 80);
      erreur = ErreurDonneeIncorrecte;
      return;
    }
    int p = 0;
    NomErreur1 = nom;
    LitNomPoint(f, nom, niveau, p, erreur);
    if (erreur > DerniereRaison) return;
    liste.push_back(uint8_t(p));
  }
}

// Case does not matter. A digit or letter gives its own character code ("a" gives 65), and
// "CTRL-C" gives 128 + 3 = 131. CTRL-B and CTRL-M are refused. 0 means no such key, while 255 is
// the valid answer for "AUCUNE".
int CodeDuNomTouche(std::string_view texte) {
  const std::string t = Majuscules(texte.substr(0, 10));
  if (t == "ESPACE") return 32;
  if (t == "AUCUNE") return 255;
  if (t.size() == 1 && ((t[0] >= '0' && t[0] <= '9') || (t[0] >= 'A' && t[0] <= 'Z')))
    return static_cast<unsigned char>(t[0]);
  if (t.size() == 6 && t.compare(0, 5, "CTRL-") == 0 && t[5] >= 'A' && t[5] <= 'Z' && t[5] != 'B' &&
      t[5] != 'M')
    return 128 + (t[5] - 'A' + 1);
  return 0;
}

void LitNomTouche(std::string_view texte, int& touche, uint16_t& erreur) {
  if (erreur > DerniereRaison) return;
  touche = CodeDuNomTouche(texte);
  // 'touche' has already been overwritten with 0 at this point.
  if (touche == 0) {
    NomErreur1 = std::string(texte.substr(0, 80));
    erreur = 581;
  }
}

// Returns true when the value is out of range, and then leaves it unchanged. Small overshoots are
// accepted and clamped: 1.0000005 becomes 1, while 1.1 returns true.
bool RameneEntreZeroEtUn(Reel& r) {
  if (r < Reel(-1e-6) || r > Reel(1.000001)) return true;
  if (r < Reel(0)) r = Reel(0);
  if (r > Reel(1)) r = Reel(1);
  return false;
}

// Must run before the fields of a dialogue are read, as CompteChampLu counts rows from this start.
void DebuteLignesLues(Figure& f) {
  if (::DialogueSaisie* d = f.DialogueSaisie) d->LigneLue = d->SansLigneSupplementaire;
}

void CompteChampLu(Figure& f, const ConstructionEnCours& c) {
  ::DialogueSaisie* d = f.DialogueSaisie;
  if (!d) return;
  // With LigneLue at 2, a field that was read moves it to 3, while a blocked one records row 2 as
  // the faulty row and leaves the counter alone.
  if (c.Bloquee()) d->LigneEnErreur = d->LigneLue;
  else ++d->LigneLue;
}

void MarqueLigneEnErreur(Figure& f, int ligne) {
  if (::DialogueSaisie* d = f.DialogueSaisie) d->LigneLue = d->LigneEnErreur = uint8_t(ligne);
}

// The first blocking error wins: a later call changes neither the number nor the marked row.
void SignaleErreurLigne(Figure& f, ConstructionEnCours& c, uint16_t erreur, int ligne) {
  if (c.Bloquee()) return;
  c.Erreur = erreur;
  MarqueLigneEnErreur(f, ligne);
}

void ChampParDefaut(Figure& f, ConstructionEnCours& c, std::string_view defaut) {
  // Put in front of the remaining data so that the next LitChamp reads it first. Its CompteChampLu
  // then adds back the row taken off below.
  c.TexteDonnees.insert(0, defaut);
  // The default field has no row: reading it must not move to the next row.
  if (::DialogueSaisie* d = f.DialogueSaisie) --d->LigneLue;
}

void LitChamp(Figure& f, ConstructionEnCours& c, uint8_t code, int i1, int i2, int i3) {
  if (c.Bloquee()) return;
  std::string champ = PremierChamp(c.TexteDonnees);
  // Done only once the field has been cut off, so that a restored semicolon belongs to its
  // content.
  std::replace(champ.begin(), champ.end(), char(255), ';');  // RetablitPointsVirgules, in place
  // No return here: CompteChampLu must still run to keep the dialogue's row up to date.
  if (champ.find_first_not_of(' ') == std::string::npos) c.Erreur = ErreurDonneeManquante;
  // The raw field is the default name to quote; readers that know better replace it.
  NomErreur1.assign(champ, 0, 80);
  // Kept before the expression is read, so the text remains available even if reading fails. It is
  // cut to 80 characters like the quoted name.
  if (code == '?' && i1 >= 1 && i1 <= MaxExpressions) c.TextesExpressions[std::size_t(i1)] = NomErreur1;
  LitDonnee(f, c, code, std::move(champ), i1, i2, i3);
  CompteChampLu(f, c);
}

// Does nothing once the construction is blocked. i1, i2 and i3 are the places to fill, usually
// antecedents, but expression numbers for code 'M'. Texts compared with resources must match them
// exactly after trimming.
void LitDonnee(Figure& f, ConstructionEnCours& c, uint8_t code, std::string texte, int i1, int i2,
               int i3) {
  if (c.Bloquee()) return;
  if (const std::size_t d = texte.find_first_not_of(' '); d == std::string::npos) {
    texte.clear();  // Elague, in place
  } else {
    texte.erase(texte.find_last_not_of(' ') + 1);
    texte.erase(0, d);
  }
  const int niveau = c.Origine;
  uint16_t& e = c.Erreur;
  if (code >= 1 && code <= 50) {
    LitNomObjetCree(f, c, code, texte);
    return;
  }
  switch (code) {
    case '3': {
      const int cd = c.CodeDemande;
      // A name cut by LitNomJeton has four characters at most, so a longer text is taken as an
      // expression. Code 85 becomes 87 and 86 becomes 88, and the descriptor's code, counts and
      // genre must change with it to stay consistent.
      if (c.DepuisPhrase && (cd == 85 || cd == 86) && texte.size() > 4) {
        // The abscissa or ordinate of a vector.
        const int nouveau = cd == 85 ? 87 : 88;
        c.CodeDemande = uint16_t(nouveau);
        c.Descripteur.CodeConstruction = uint8_t(nouveau);
        c.Descripteur.NombreValeurs = 3;
        c.Descripteur.NombreAntecedents = 1;
        c.Descripteur.NombreFormules = 1;
        c.Descripteur.Genre = uint8_t(GenreDuCode(nouveau));
        c.Expression(1).TexteTravail = Coupe(texte, LongueurTexteDonnee);
        CompileExpressionDonnee(f, c, 'L', 1);
        return;
      }
      int p = 0;
      LitNomPoint(f, texte, niveau, p, e);
      if (!c.Bloquee()) c.PoseAntecedent(i1, p);
      return;
    }
    case '4': LitDeuxPoints(f, c, texte, i1, i2); return;
    case '5': LitPointDistinct(f, c, texte, i1, i2); return;
    case '6': LitDeuxPointsSepares(f, c, texte, i1, i2); return;
    case '7': LitDroite(f, c, texte, i1, i2); return;
    case '8': LitTroisPoints(f, c, texte, i1, i2, i3); return;
    case '9': LitTroisPointsDistincts(f, c, texte, i1, i2, i3); return;
    case ':': {
      LitTroisPoints(f, c, texte, i1, i2, i3);
      if (c.Bloquee()) return;
      const int a = c.Antecedent(i1), b = c.Antecedent(i2), d = c.Antecedent(i3);
      // The middle point must differ from both others, but the outer two may be the same: "ABA"
      // passes and "AAB" gives 535.
      if (a == b || b == d) {
        e = 535;
        return;
      }
      // Distinct points can still lie at the same place, which leaves the angle undefined. This is
      // checked at every level, unlike the alignment test of the next case.
      if (e == 0 && (PointsConfondus(f, uint8_t(a), uint8_t(b)) || PointsConfondus(f, uint8_t(b), uint8_t(d))))
        e = MotifAngleNonDefini;
      return;
    }
    case ';': {
      LitTroisPointsDistincts(f, c, texte, i1, i2, i3);
      if (e == 0 && niveau > 1 &&
          PointsAlignes(f, uint8_t(c.Antecedent(i1)), uint8_t(c.Antecedent(i2)), uint8_t(c.Antecedent(i3))))
        e = MotifPointsAlignes;
      return;
    }
    case '<': LitObjetExistant(f, c, texte, Genre::Cercle, i1); return;
    case '=': LitObjetExistant(f, c, texte, Genre::Arc, i1); return;
    case '>':
      LitObjetExistant(f, c, texte, Genre::Repere, i1);
      // In a dialogue, the chosen frame becomes the figure's default; data from elsewhere leaves
      // that default alone.
      if (f.DialogueSaisie && !c.Bloquee()) f.RepereParDefaut = uint8_t(c.Antecedent(i1));
      return;
    case '@': LitObjetExistant(f, c, texte, Genre::Fonction, i1); return;
    case 'B': LitObjetExistant(f, c, texte, Genre::Rectangle, i1); return;
    case 'D': LitObjetExistant(f, c, texte, Genre::Transformation, i1); return;
    case 'F': LitObjetExistant(f, c, texte, Genre::Cadre, i1); return;
    case 'G': LitObjetExistant(f, c, texte, Genre::Nombre, i1); return;
    case '`': LitObjetExistant(f, c, texte, Genre::Suite, i1); return;
    case 'A': {
      int u = 0;
      ResoutNomObjetExistant(f, Genre::UniteLongueur, texte, niveau, u, e);
      if (c.Bloquee()) return;
      c.Descripteur.UniteLongueur = uint8_t(u);
      c.UniteDonnee = 1;
      // As for the frame, only a dialogue changes the default unit.
      if (f.DialogueSaisie) f.UniteParDefaut = uint8_t(u);
      return;
    }
    case 'H': {
      const std::string t = SansSeparateurs(texte.substr(0, 80));
      // The axes are objects 2 and 3, stored like a named line with 0 as second antecedent. Only
      // lower case is recognised, with or without parentheses.
      if (t == "ox" || t == "oy") {
        c.PoseAntecedent(i1, t == "ox" ? 2 : 3);
        c.PoseAntecedent(i2, 0);
        return;
      }
      LitDeuxPointsSepares(f, c, t, i1, i2);
      return;
    }
    case 'I': {
      int o = 0;
      ChercheObjetAccessible(f, texte, niveau, o, e);
      if (c.Bloquee()) return;
      // The object exists and is accessible, but it must also be free within bounds.
      if (!EstLibreBornee(f, o)) {
        e = 585;
        return;
      }
      c.PoseAntecedent(i1, o);
      return;
    }
    case 'K':
      LitDroite(f, c, texte, i1, i2);
      // A second antecedent other than 0 means two points were given, which is accepted without
      // further test.
      if (c.Bloquee() || c.Antecedent(i2) != 0) return;
      {
        const int d = c.Antecedent(i1);
        // A line given by name must be one of the two axes or a graduated line.
        if (d != 2 && d != 3 && f.Objets[d].CodeConstruction != Code::DroiteGraduee) {
          NomErreur1 = Coupe(texte, 80);
          e = 607;
        }
      }
      return;
    case 'M':
      if (texte.size() != 1 || !EstLettre(texte[0])) {
        e = ErreurDonneeIncorrecte;
        return;
      }
      c.Expression(i1).LettresMuettes[0] = uint8_t(texte[0]);
      // The same letter serves a second expression when i2 is given; 0 means there is none.
      if (i2 != 0) c.Expression(i2).LettresMuettes[0] = uint8_t(texte[0]);
      return;
    case 'O':
      if (texte == ChaineRessource(2293)) {
        c.Descripteur.Attributs |= AttrDegres;
        // The choice also becomes the figure's default, whether or not a dialogue is open.
        f.DegresParDefaut = 1;
      } else if (texte == ChaineRessource(2294)) {
        c.Descripteur.Attributs &= uint16_t(~AttrDegres);
        f.DegresParDefaut = 0;
      } else {
        e = 609;
      }
      return;
    // The list readers write straight into AntecedentsLus and clear it first, so these codes
    // replace antecedents read earlier.
    case 'Q': LitListeObjets(f, texte, niveau, c.AntecedentsLus, e); return;
    case 'R': LitListeTriee(f, texte, niveau, c.AntecedentsLus, e); return;
    case 'S': {
      // Read into a separate list and then appended, which keeps the antecedents of earlier
      // fields. Repeats are looked for only inside this field.
      std::vector<uint8_t> l;
      LitListeObjets(f, texte, niveau, l, e);
      for (uint8_t o : l)
        if (!c.Bloquee()) c.AjouteAntecedent(o);
      return;
    }
    case 'U': {
      int t = 0;
      LitNomTouche(texte, t, e);
      // The key code is kept in the descriptor's Style field.
      if (!c.Bloquee()) c.Descripteur.Style = uint16_t(t);
      return;
    }
    case 'V': {
      int o = 0;
      ChercheObjetAccessible(f, texte, niveau, o, e);
      if (c.Bloquee()) return;
      if (!EstObjetLibre(f, o)) {
        NomErreur1 = NomObjetAffiche(f, o);
        e = 588;
        return;
      }
      c.PoseAntecedent(i1, o);
      return;
    }
    case 'W': LitListeObjetsLibres(f, texte, niveau, c.AntecedentsLus, e); return;
    case 'X':
      if (texte == ChaineRessource(2305)) c.Descripteur.Attributs &= uint16_t(~AttrBloque);
      else if (texte == ChaineRessource(2306)) c.Descripteur.Attributs |= AttrBloque;
      else e = 620;
      return;
    // Brackets are taken off first, so "[AB]" is read as "AB".
    case 'Y': LitDeuxPoints(f, c, SupprimeCaracteres(texte, "[]"), i1, i2); return;
    case 'Z': LitDeuxPointsSepares(f, c, SupprimeCaracteres(texte, "[]"), i1, i2); return;
    case '[': LitListeTraces(f, texte, niveau, c.AntecedentsLus, e); return;
    case '\\': LitListeObjetsDessinables(f, texte, niveau, c.AntecedentsLus, e); return;
    case ']': LitListeCommandes(f, texte, niveau, c.AntecedentsLus, e); return;
    case '_': LitBornes(f, c, texte, i1, i2); return;
    case 'a':
      // A longer text would not fit the name pool's field: refused, not cut.
      if (texte.size() > LongueurNomEtTexte) e = 547;
      else c.TexteAffiche = texte;
      return;
    case 0:
    case 'C':
    case 'E': return;
    default:
      // Codes from 'b' up are ignored without an error; the other codes not listed above are
      // expressions.
      if (code >= 'b') return;
      LitExpression(f, c, code, texte, i1, i2);
      return;
  }
}

namespace {

// Runs a pair reader of the constructions on a scratch construction.
template <class Lecteur>
void LitPaire(std::string_view texte, int niveau, int& premier, int& second, uint16_t& erreur,
              Lecteur lit) {
  // On a blocking error the caller's two indexes are left as they were.
  if (erreur > DerniereRaison) return;
  ConstructionEnCours c;
  c.Origine = uint8_t(niveau);
  // The incoming reason is carried in and the result copied back, so the tests on an earlier
  // reason work as they do in a real construction.
  c.Erreur = erreur;
  lit(c, texte);
  erreur = c.Erreur;
  premier = c.Antecedent(1);
  second = c.Antecedent(2);
}

}  // namespace

void LitPointDistinct(const Figure& f, std::string_view texte, int niveau, int& premier, int& second,
                      uint16_t& erreur) {
  LitPaire(texte, niveau, premier, second, erreur,
           [&f](ConstructionEnCours& c, std::string_view t) { LitPointDistinct(f, c, t, 1, 2); });
}

// As in the construction form, a second index of 0 means that the line was given by its own name.
void LitDroite(const Figure& f, std::string_view texte, int niveau, int& premier, int& second,
               uint16_t& erreur) {
  LitPaire(texte, niveau, premier, second, erreur,
           [&f](ConstructionEnCours& c, std::string_view t) { LitDroite(f, c, t, 1, 2); });
}

void LitDroiteOuAxe(const Figure& f, std::string_view texte, int niveau, int& premier, int& second,
                    uint16_t& erreur) {
  const std::string t = SansSeparateurs(texte);
  // After a blocking error the axis shortcut is skipped, and the call below then returns without
  // changing anything.
  if (erreur <= DerniereRaison && (t == "ox" || t == "oy")) {
    premier = t == "ox" ? 2 : 3;
    second = 0;
    return;
  }
  // Apart from the axes, only two distinct points are accepted: a line's own name is not looked up
  // here, and positions are not compared.
  LitPointDistinct(f, t, niveau, premier, second, erreur);
}

}  // namespace kv
