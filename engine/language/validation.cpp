// Validation by construction: for every construction code, which data are
// read in which order, with which defaults and checks; then the name, the
// unit of length, the key of a command and the first position of new free
// objects and displays.
#include <algorithm>
#include <cmath>

#include "core/figure/acces.h"
#include "kvexport.h"
#include "common/alea.h"
#include "core/calcul/calcul.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "language/construction.h"
#include "core/expressions/figure_expressions.h"
#include "core/expressions/donnees.h"
#include "core/erreurs.h"
#include "core/expressions/noyau.h"
#include "common/utilitaires.h"

namespace kv {

// Position or value given to a new free object. VerifieDonnees redraws both at random unless the
// origin is OrigineExport; an export must therefore set them before the call, and its values reach
// the switch and the final position code unchanged.
Reel TirageX, TirageY;

namespace {

constexpr uint16_t ErreurValeur = 608;

// Holds null until EnregistreLecteurInstancePrototype is called. VerifieDonnees tests for that and
// refuses an instance of a prototype with 547.
LecteurInstancePrototype& LecteurPrototype() {
  static LecteurInstancePrototype l = nullptr;
  return l;
}

// A value is not an integer when it differs from its rounding.
bool NonEntier(Reel v) { return Arrondi(v) != v; }

// Polygon vertices: 3 to 40, no two consecutive equal (last and first too).
void LitSommets(Figure& f, ConstructionEnCours& c) {
  if (c.Bloquee()) return;
  const std::string champ = RetablitPointsVirgules(PremierChamp(c.TexteDonnees));
  NomErreur1 = champ.substr(0, 80);
  LitListePoints(f, champ, c.Origine, c.AntecedentsLus, c.Erreur);
  const auto& s = c.AntecedentsLus;
  // The empty branch keeps the error of the list reader: the vertex count is judged only when the
  // list itself could be read.
  if (c.Bloquee()) {
  } else if (s.size() < 3 || s.size() > 40) {
    c.Erreur = 539;
  } else {
    // The modulo makes the last vertex meet the first: for A B C A, k = 3 compares s[3] with s[0],
    // both A, and gives 540. A B A C passes, since a vertex may come back when it is not adjacent.
    for (std::size_t k = 0; k < s.size() && !c.Bloquee(); ++k)
      if (s[k] == s[(k + 1) % s.size()]) c.Erreur = 540;
  }
  CompteChampLu(f, c);
}

// An existing line of code 'code' through a and b (either order, the same
// order for half-lines).
int ChercheLigneExistante(const Figure& f, int code, int a, int b) {
  // The search starts at the first user object, so predefined lines are not found. The result 0
  // means none, which lets the caller test the index as a condition.
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    if (f.Objets[i].CodeConstruction != code) continue;
    const int x = Antecedent1(f, i), y = Antecedent2(f, i);
    // For a segment stored as A, B, the pair B, A is a match. A half-line from A through B differs
    // from the one from B through A, so only the same order counts there.
    if ((x == a && y == b) || (code != Code::DemiDroite && x == b && y == a)) return i;
  }
  return 0;
}

// Lines, half-lines and segments through pairs of points: the whole data.
void LitListeCouples(Figure& f, ConstructionEnCours& c) {
  // Once blanks, commas and brackets are gone, "[AB],[CD]" and "(A,B)(C,D)" both read as "ABCD",
  // which the point reader turns into four antecedents, hence two pairs.
  const std::string t = SupprimeCaracteres(RetablitPointsVirgules(c.TexteDonnees), " (),[]");
  // The pairs take all the data, so nothing is left for a later field. This is also why
  // VerifieDonnees reads no name for these three codes.
  c.TexteDonnees.clear();
  NomErreur1 = t.substr(0, 80);
  LitListePoints(f, t, c.Origine, c.AntecedentsLus, c.Erreur);
  if (c.Bloquee()) return;
  const auto& s = c.AntecedentsLus;
  if (s.size() % 2 != 0) {
    c.Erreur = 542;
    return;
  }
  const int code = c.CodeDemande;
  const std::size_t paires = s.size() / 2;
  for (std::size_t k = 0; k < paires; ++k) {
    const int a = s[2 * k], b = s[2 * k + 1];
    // All pairs are looked up before the room and the equal-point tests, so an existing line is
    // reported first. The error then names that line instead of the text typed.
    if (const int i = ChercheLigneExistante(f, code, a, b)) {
      NomErreur1 = NomAvecDelimiteurs(f, i);
      c.Erreur = 543;
      return;
    }
  }
  // One object is made for each pair. Filling the figure exactly to MaxObjets is accepted; one
  // more gives 553, before any object exists.
  if (f.NombreObjets + paires > std::size_t(MaxObjets)) {
    c.Erreur = 553;
    return;
  }
  for (std::size_t k = 0; k < paires; ++k) {
    const int a = s[2 * k], b = s[2 * k + 1];
    if (a == b) {
      c.Erreur = 525;
      return;
    }
  }
  // Lines and half-lines take their direction from two distinct positions; a segment is accepted
  // even when its two ends coincide at the moment.
  if (code == Code::Segment) return;
  for (std::size_t k = 0; k < paires && c.Erreur == 0; ++k) {
    const int a = s[2 * k], b = s[2 * k + 1];
    // Positions are compared only when both points are valid, as an invalid point has no usable
    // coordinates. Two different points at the same place give 418, whereas the same point written
    // twice gave 525 above.
    if (!f.Objets[a].NonValide && !f.Objets[b].NonValide && PointsConfondus(f, uint8_t(a), uint8_t(b)))
      c.Erreur = 418;
  }
}

// The iteration command: objects to reproduce, to replace and replacements.
void LitIteration(Figure& f, ConstructionEnCours& c) {
  LitChamp(f, c, 'Q');
  if (c.Bloquee()) return;
  // AntecedentsLus grows with each list read: first the r objects to reproduce, then the m objects
  // to replace, then their replacements. The sizes noted between the reads are the only marks of
  // where each list starts, so the three reads must keep this order.
  const std::size_t r = c.AntecedentsLus.size();
  for (uint8_t o : c.AntecedentsLus)
    if (f.Objets[o].Genre == Genre::Affichage || f.Objets[o].Genre == Genre::Commande) {
      c.Erreur = 640;
      return;
    }
  // Keeps the length of the first list with the object, since the antecedents themselves are
  // stored as one run.
  c.Descripteur.PremierPoint = uint16_t(r);
  LitChamp(f, c, 'S');
  if (c.Bloquee()) return;
  // Both lists are copied because the third read appends to AntecedentsLus, which can move its
  // elements and invalidate iterators or pointers into it.
  const std::vector<uint8_t> reproduits(c.AntecedentsLus.begin(), c.AntecedentsLus.begin() + long(r));
  const std::vector<uint8_t> remplaces(c.AntecedentsLus.begin() + long(r), c.AntecedentsLus.end());
  for (uint8_t o : remplaces)
    if (std::find(reproduits.begin(), reproduits.end(), o) != reproduits.end()) {
      NomErreur1 = NomObjetAffiche(f, o);
      c.Erreur = 635;
      return;
    }
  // s gathers both lists read so far. Each reproduced object must have an antecedent in s (636),
  // and the union of those antecedents, built up in utilises, must contain each object to replace
  // (638): replacing an object on which nothing reproduced depends would change nothing.
  EnsembleObjets s{}, utilises{};
  for (uint8_t o : c.AntecedentsLus) s.Ajoute(o);
  for (uint8_t o : reproduits) {
    const EnsembleObjets a = EnsembleAntecedents(f, o);
    if (!a.Rencontre(s)) {
      NomErreur1 = NomObjetAffiche(f, o);
      c.Erreur = 636;
      return;
    }
    utilises.Union(a);
  }
  for (uint8_t o : remplaces)
    if (!utilises.Contient(o)) {
      NomErreur1 = NomObjetAffiche(f, o);
      c.Erreur = 638;
      return;
    }
  LitChamp(f, c, 'S');
  if (c.Bloquee()) return;
  const std::size_t m = remplaces.size();
  // What remains after the first two lists. With r = 3, m = 2 and 7 antecedents in all, m2 = 2 and
  // the lists pair up; with 6 antecedents m2 = 1 and the error is 586. The test on m also refuses
  // an empty replacement.
  const std::size_t m2 = c.AntecedentsLus.size() - r - m;
  if (m == 0 || m != m2) {
    c.Erreur = 586;
    return;
  }
  for (std::size_t k = 0; k < m; ++k) {
    // Replacements are paired by rank. With r = 3 and m = 2, the one for k = 1 is at index 3 + 2 +
    // 1 = 6.
    const uint8_t remplacant = c.AntecedentsLus[r + m + k];
    // The replacement takes the place of the old object in constructions that expect its genre, so
    // a point cannot stand for a line. Both names go into the message with their genres, to show
    // the mismatch.
    if (f.Objets[remplacant].Genre != f.Objets[remplaces[k]].Genre) {
      auto nature = [&f](int i) {
        return NomObjetAffiche(f, i) + " (" + ChaineRessource(unsigned(NomGenre(f.Objets[i].Genre))) + ")";
      };
      NomErreur1 = nature(remplacant);
      NomErreur2 = nature(remplaces[k]);
      SignaleErreurLigne(f, c, 565, 2);
      return;
    }
    // A replacement must itself be one of the reproduced objects: each repetition feeds the next
    // with what it has just built.
    if (std::find(reproduits.begin(), reproduits.end(), remplacant) == reproduits.end()) {
      c.Erreur = 599;
      return;
    }
  }
  LitChamp(f, c, 'U');
}

// Position memory: the current values of every listed free object.
void LitPositionMemorisee(Figure& f, ConstructionEnCours& c) {
  LitChamp(f, c, 'R');
  if (c.Bloquee()) return;
  std::vector<Reel> valeurs;
  for (uint8_t o : c.AntecedentsLus) {
    const int code = f.Objets[o].CodeConstruction;
    std::vector<Reel> v;
    Reel libres[2];
    // Object 4 is handled apart: it contributes three values, the zoom and the two offsets, taken
    // from the figure and not from the object's own parameters.
    if (o == 4) v = {f.FacteurZoom, f.DecalageX, f.DecalageY};
    // A point at an integer abscissa is not kept in a memory.
    else if (EstObjetLibre(f, o) && code != Code::PointAbscisseEntiere)
      v.assign(libres, libres + LitParametresLibres(f, o, libres));
    // An empty list means that the object is not free, is a point at an integer abscissa, or has
    // no free parameter. Such an object has nothing to memorise, and the whole command is refused.
    if (v.empty()) {
      NomErreur1 = NomObjetAffiche(f, o);
      SignaleErreurLigne(f, c, 588, 1);
      return;
    }
    for (Reel x : v) {
      // A memory holds at most 40 values.
      if (valeurs.size() == std::size_t(MaxValeursLues)) {
        c.Erreur = 619;
        return;
      }
      valeurs.push_back(x);
    }
  }
  // Values are gathered locally and stored only once the whole list is accepted. They follow the
  // order of the objects without separators: object 4 followed by an object with two parameters
  // gives 5 values, in Valeur(1) to Valeur(5). Reading them back depends on that same order.
  c.Descripteur.NombreValeurs = uint8_t(valeurs.size());
  for (std::size_t k = 0; k < valeurs.size(); ++k) c.Valeur(int(k) + 1) = valeurs[k];
  LitChamp(f, c, 'U');
}

// Equation of a line, inequation of a half-plane.
void LitEquation(Figure& f, ConstructionEnCours& c, bool demiPlan) {
  if (c.Bloquee()) return;
  const std::string champ = RetablitPointsVirgules(PremierChamp(c.TexteDonnees));
  NomErreur1 = champ.substr(0, 80);
  EquationCompilee eq;
  ContexteFigure contexte(f);
  uint16_t e = 0;
  CompileEquation(contexte, champ, c.Origine, demiPlan, eq, e);
  // The compiler's error is passed on before the field is counted as read; the expressions are
  // copied only when nothing blocks.
  c.Signale(e);
  CompteChampLu(f, c);
  if (c.Bloquee()) return;
  // Four expressions go to ranks 1 to 4, but only the first three have a value slot, Valeur(5) to
  // Valeur(7). A coefficient that is not constant leaves its slot as it was.
  for (int k = 0; k < 4; ++k) c.Expression(k + 1) = eq.expressions[k];
  for (int k = 0; k < 3; ++k)
    if (eq.constante[k]) c.Valeur(5 + k) = eq.valeurs[k];
  // Merged by OR, so that attributes set before the reading are kept.
  if (demiPlan) c.Descripteur.Attributs = uint16_t(c.Descripteur.Attributs | eq.attributs);
  // One expression measuring a length is enough to make VerifieDonnees ask for a unit of length
  // after the name, if none was given.
  for (int k = 1; k <= 4; ++k)
    if (c.Expression(k).MesureUneLongueur) c.UtiliseLongueur = 1;
  if (eq.constante[0] && eq.constante[1] && c.Valeur(5) == c.Valeur(7) && c.Valeur(6) == c.Valeur(7))
    SignaleErreurLigne(f, c, 537, 1);
}

// Number of screen points of a curve from its point-count expression.
void NombreDePoints(ConstructionEnCours& c, int k, int s) {
  // Must run after VerifieDecoupage: a constant is converted to 16 bits only when nothing blocks,
  // hence when it lies between 20 and 1000. A count that can vary gets 1000, the largest accepted,
  // so that later values fit.
  const bool constante = c.Expression(k).ResultatConstant && !c.Bloquee();
  c.Descripteur.NombrePoints = constante ? uint16_t(Arrondi(c.Valeur(s)).d()) : 1000;
}

// Point counts of curves: an integer from 20 to 1000; the count is on
// dialog row 'ligne'.
void VerifieDecoupage(Figure& f, ConstructionEnCours& c, int k, int s, int ligne) {
  // A count that is not constant cannot be judged here, as its value may change with the figure.
  // For a constant, 20 and 1000 are accepted, 19 and 50.5 refused.
  if (c.Bloquee() || !c.Expression(k).ResultatConstant) return;
  const Reel v = c.Valeur(s);
  if (v > Reel(1000) || v < Reel(20) || NonEntier(v)) SignaleErreurLigne(f, c, 541, ligne);
}

// 608 "Valeur incorrecte: #1", #1 the value of expression k as written, on
// dialog row 'ligne'.
void RefuseValeur(Figure& f, ConstructionEnCours& c, int k, int ligne) {
  // Keeps the first error found and its text. NomErreur1 is filled after the error is signalled,
  // so the message shows the expression as the user wrote it and not its computed value.
  if (c.Bloquee()) return;
  SignaleErreurLigne(f, c, ErreurValeur, ligne);
  NomErreur1 = c.TextesExpressions[std::size_t(k)];
}

// Decimals of a display, always on row 2.
void VerifieDecimales(Figure& f, ConstructionEnCours& c, int k, int s) {
  if (c.Bloquee() || !c.Expression(k).ResultatConstant) return;
  const Reel v = c.Valeur(s);
  // 0 and 6 are accepted; -1, 7 and 2.5 are refused. An expression that can vary is let through
  // unjudged.
  if (v < Reel(0) || v > Reel(6) || NonEntier(v)) RefuseValeur(f, c, k, 2);
}

// Gives a free point its first position, once its other data are accepted. Plain points use values
// 1 and 2, integer points values 3 and 4. Reopening the dialog of an existing valid point keeps
// its place; an export gives the position in TirageX and TirageY; the other cases draw one.
void PositionPointLibre(Figure& f, ConstructionEnCours& c) {
  const int code = c.CodeDemande;
  const int i = c.IndexObjet;
  const bool existant = i >= 1 && i <= f.NombreObjets;
  if (code == Code::PointLibre) {
    if (c.Origine == OrigineDialogue) {
      if (existant && !f.Objets[i].NonValide) {
        c.Valeur(1) = LitValeur1(f, i);
        c.Valeur(2) = LitValeur2(f, i);
      } else {
        const Reel r1 = AleaReel(), r2 = AleaReel();
        // A new point lands in the middle 80% of the width: with Largeur 500, a draw of 0 gives
        // column 50, 0.5 gives 250 and 1 gives 450.
        const Reel colonne = Arrondi((Reel(0.8) * r1 + Reel(0.1)) * Reel(f.Largeur));
        const int hauteur = f.Hauteur - f.HauteurAffichages;
        // The draw covers only the area below the band of displays. With Hauteur 400 and
        // HauteurAffichages 100, a draw of 0.5 gives 0.5 * 300 + 100 = row 250, so the point does
        // not start under a display.
        const Reel rangee = Arrondi((Reel(0.8) * r2 + Reel(0.1)) * Reel(hauteur)) + Reel(f.HauteurAffichages);
        c.Valeur(1) = MondeX(f, colonne);
        c.Valeur(2) = MondeY(f, rangee);
      }
    } else {
      // For an export this is the position it supplied; for a sentence, the two random numbers
      // drawn at the start of VerifieDonnees, used directly as coordinates.
      c.Valeur(1) = TirageX;
      c.Valeur(2) = TirageY;
    }
    return;
  }
  if (code == Code::PointLibreEntier) {
    if (c.Origine == OrigineExport) {
      c.Valeur(3) = TirageX;
      c.Valeur(4) = TirageY;
    } else if (c.Origine == OrigineDialogue && existant && !f.Objets[i].NonValide &&
               c.Antecedent(1) == 4) {
      // The old position is reused only when the point is attached to object 4; with another
      // antecedent the position is drawn again. Rounding keeps the coordinates integers.
      c.Valeur(3) = Arrondi(LitValeur1(f, i));
      c.Valeur(4) = Arrondi(LitValeur2(f, i));
    } else {
      // Sentences too: the coordinates must be integers, or the figure
      // text written from the point could not be read back.
      c.Valeur(3) = Arrondi(Reel(6) * AleaReel() - Reel(3));
      // Integers from -3 to 3: a draw of 0.8 gives 4.8 - 3 = 1.8, rounded to 2.
      c.Valeur(4) = Arrondi(Reel(6) * AleaReel() - Reel(3));
    }
  }
}

}  // namespace

// Replaces the reader registered before. Passing null makes prototype instances be refused again.
void EnregistreLecteurInstancePrototype(LecteurInstancePrototype l) { LecteurPrototype() = l; }

// 'objet' is left out of the search so that a command being modified does not clash with its own
// key; 0 leaves out nothing.
bool ToucheDejaUtilisee(const Figure& f, int touche, int objet) {
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (i != objet && f.Objets[i].Genre == Genre::Commande && ToucheCommande(f, i) == touche)
      return true;
  return false;
}

namespace {

// Reads and checks the data of one construction. Each L call takes the next field, so the order of
// calls is the order in which data are written, and the row numbers given to checks follow it.
// L('?', k, n) reads expression k with its value in slot n; L('3', i) fills antecedent i. Slots
// and ranks are read back by these numbers elsewhere in this code, so they cannot be renumbered
// alone. After the switch come the name, unit, key and first position, each only while there is no
// error.
void VerifieDonnees(Figure& f, ConstructionEnCours& c) {
  c.Erreur = 0;
  if (c.Origine != OrigineExport) {
    TirageX = AleaReel();
    TirageY = AleaReel();
  }
  // An instance of a prototype is read entirely by the registered reader: the switch and all the
  // steps after it are skipped.
  if (c.Descripteur.NumeroPrototype != 0) {
    if (LecteurPrototype()) LecteurPrototype()(f, c);
    else c.Erreur = 547;
    return;
  }
  auto L = [&](uint8_t code, int i1 = 1, int i2 = 0, int i3 = 0) { LitChamp(f, c, code, i1, i2, i3); };
  // Must stand just before the L call whose field it supplies, as with the step "0.01;" of a free
  // point.
  auto D = [&](std::string_view t) { ChampParDefaut(f, c, t); };
  // Range checks on a value go through this test: false after an error, when the slot may hold
  // nothing, and for an expression whose value can change.
  auto constant = [&](int k) { return !c.Bloquee() && c.Expression(k).ResultatConstant != 0; };
  // An error found on dialog row 'ligne'.
  auto erreurSi = [&](bool condition, uint16_t e, int ligne) {
    if (!c.Bloquee() && condition) SignaleErreurLigne(f, c, e, ligne);
  };
  auto& s = c.ValeursLues;
  const int code = c.CodeDemande;
  switch (code) {
    case Code::PointLibre: D("0.01;"); L('?', 1, 3); break;
    case Code::PointLibreEntier:
      L('>', 1);
      D("1;");
      L('?', 1, 5);
      // Provisional for this code: PositionPointLibre sets the final coordinates at the end. For a
      // point in a frame, just below, the same two slots are final here.
      s[3] = TirageX;
      s[4] = TirageY;
      break;
    case Code::PointLibreDansCadre:
      L('F', 1);
      D("0.01;");
      L('?', 1, 5);
      s[3] = TirageX;
      s[4] = TirageY;
      break;
    // For a point on a line, slot 3 holds its position and the step goes to slot 4, hence the 4 in
    // the L call.
    case Code::PointSurSegment: L('Z', 1, 2); D("0.01;"); L('?', 1, 4); s[3] = TirageX; break;
    case Code::PointSurDemiDroite: L('H', 1, 2); D("0.01;"); L('?', 1, 4); s[3] = TirageX; break;
    case Code::PointSurDroite: L('7', 1, 2); D("0.01;"); L('?', 1, 4); s[3] = TirageX; break;
    case Code::PointSurCercle:
      L('<', 1); D("0.01;"); L('?', 1, 4);
      c.Descripteur.Attributs |= AttrDegres;
      // Drawn in degrees, from -180 to 180, and stored in radians: a draw of 0.75 gives 90, stored
      // as Pi / 2. An export's TirageX is also taken in degrees and converted. The draw on an arc,
      // below, is stored without conversion.
      if (c.Origine != OrigineExport) TirageX = Reel(360) * AleaReel() - Reel(180);
      s[3] = TirageX * Pi / Reel(180);
      break;
    case Code::PointSurArc:
      L('=', 1);
      D("0.01;");
      L('?', 1, 4);
      s[3] = TirageX;
      c.Descripteur.Attributs |= AttrDegres;
      break;
    case Code::PointCoordonnees: L('>', 1); L('?', 1, 3); L('?', 2, 4); break;
    case Code::PointAbscisse: L('K', 1, 2); L('?', 1, 3); break;
    case Code::PointDistanceOrigine: L('A'); L('H', 1, 2); L('N', 1, 3); break;
    case Code::PointAngleSurCercle: L('O'); L('<', 1); L('?', 1, 3); break;
    case Code::IntersectionDroites: L('7', 1, 2); L('7', 3, 4); break;
    case Code::IntersectionDroiteCercle: L('7', 1, 2); L('<', 3); break;
    case Code::IntersectionDroiteCercleAutre: L('7', 1, 2); L('<', 3); L('3', 4); break;
    case Code::IntersectionCercles: L('<', 1); L('<', 2); break;
    case Code::IntersectionCerclesAutre: L('<', 1); L('<', 2); L('3', 3); break;
    case Code::Milieu: L('Y', 1, 2); break;
    case Code::CentreGravite:
    case Code::CentreInscrit:
    case Code::CentreCirconscrit:
    case Code::Orthocentre:
      L(';', 1, 2, 3);
      break;
    case Code::CentreCercle: L('<', 1); break;
    case Code::Barycentre: LitBarycentre(f, c); break;
    case Code::CommandeRepetition:
      L(']'); L('?', 1, 1); L('?', 2, 2); L('U');
      // Bounds are included: 1 and 100000000 pass, 0 and 1.5 do not. The field read first takes
      // row 1, so expressions 1 and 2 are on rows 2 and 3.
      if (constant(1) && (s[1] < Reel(1) || s[1] > Reel(100000000) || NonEntier(s[1])))
        RefuseValeur(f, c, 1, 2);
      if (constant(2) && (s[2] < Reel(50) || s[2] > Reel(60000) || NonEntier(s[2])))
        RefuseValeur(f, c, 2, 3);
      break;
    case Code::CourbeParametree:
      L('>', 1); L('M', 4, 5); L('P', 4, 5); L('P', 5, 6); L('_', 1, 3); L('?', 3, 1);
      VerifieDecoupage(f, c, 3, 1, 5);
      NombreDePoints(c, 3, 1);
      break;
    case Code::ImageTranslation: L('L', 1); L('3', 1); break;
    case Code::ImageSymetrieAxiale: L('7', 2, 3); L('3', 1); break;
    case Code::ImageSymetrieCentrale: L('3', 2); L('3', 1); break;
    case Code::ImageHomothetie:
      L('3', 2); L('?', 1, 3); L('3', 1);
      // A ratio written as 0 is refused with 529; one that only becomes 0 later cannot be seen
      // here.
      if (constant(1)) erreurSi(s[3] == Reel(0), 529, 2);
      break;
    case Code::ImageHomothetieTransformant:
      L('3', 2); L('3', 3); L('3', 4); L('3', 1);
      // Antecedent 2 is the centre, 3 a point and 4 its image. A point at the centre leaves the
      // ratio undefined (558); an image at the centre means a ratio of 0, with the same error 529
      // as a written one.
      erreurSi(c.Antecedent(2) == c.Antecedent(3), 558, 2);
      erreurSi(c.Antecedent(2) == c.Antecedent(4), 529, 3);
      break;
    case Code::ProjeteOrthogonal: L('7', 2, 3); L('3', 1); break;
    case Code::ImageRotation: L('O'); L('3', 2); L('?', 1, 3); L('3', 1); break;
    case Code::ImageRotationAngleGeometrique: L('3', 2); L(':', 4, 3, 5); L('3', 1); break;
    case Code::ImageTransformation: L('D', 2); L('3', 1); break;
    case Code::ImageSimilitude:
      L('O'); L('3', 2); L('?', 1, 3); L('?', 2, 4); L('3', 1);
      if (constant(2)) erreurSi(s[4] == Reel(0), 548, 3);
      break;
    case Code::ImageSimilitudeTransformant:
      L('3', 2); L('3', 3); L('3', 4); L('3', 1);
      erreurSi(c.Antecedent(2) == c.Antecedent(3) || c.Antecedent(2) == c.Antecedent(4), 548, 1);
      break;
    case Code::Droite: case Code::DemiDroite: case Code::Segment: LitListeCouples(f, c); break;
    case Code::Parallele: case Code::Perpendiculaire: L('3', 3); L('7', 1, 2); break;
    case Code::Mediatrice: L('Z', 1, 2); break;
    case Code::Bissectrice: L(':', 1, 2, 3); break;
    case Code::ImageDroite: L('7', 1, 2); L('D', 3); break;
    case Code::DroiteCoefficientDirecteur: L('>', 1); L('3', 2); L('?', 1, 5); break;
    case Code::DroiteEquation: L('>', 1); LitEquation(f, c, false); break;
    case Code::CercleRayon: L('A'); L('3', 1); L('N', 1, 4); break;
    case Code::CerclePassantPar: L('3', 1); L('3', 2); break;
    case Code::CercleCirconscrit: case Code::CercleInscrit: L(';', 1, 2, 3); break;
    case Code::CercleTangent: L('3', 1); L('7', 2, 3); break;
    case Code::CercleDiametre: L('Z', 1, 2); break;
    case Code::ImageCercle: L('<', 1); L('D', 2); break;
    case Code::DemiCercle: L('3', 1); L('3', 2); break;
    case Code::ArcSurCercle: L('<', 3); L('3', 1); L('3', 2); break;
    case Code::ArcDeCentre: L('3', 3); L('3', 1); L('3', 2); break;
    case Code::Lieu: {
      L('I', 2); L('3', 1); L('?', 1, 1);
      VerifieDecoupage(f, c, 1, 1, 3);
      NombreDePoints(c, 1, 1);
      const int pilote = c.Antecedent(2);
      // When an integer in an interval drives the locus, style 25 replaces the style chosen so
      // far. The pilot is tested for 0 first, as it indexes the object table.
      if (!c.Bloquee() && pilote &&
          f.Objets[pilote].CodeConstruction == Code::EntierLibreIntervalle)
        AppliqueStyle(25, c.Descripteur.Style, c.Descripteur.StyleCourbe);
      break;
    }
    case Code::GrapheFonction:
      L('>', 1); L('@', 2); L('_', 1, 3); L('?', 3, 1);
      VerifieDecoupage(f, c, 3, 1, 3);
      NombreDePoints(c, 3, 1);
      break;
    case Code::Polygone:
      LitSommets(f, c);
      c.Descripteur.NombrePoints = uint16_t(c.AntecedentsLus.size());
      break;
    case Code::PolygoneRegulier: {
      L('?', 1, 1); L('3', 1); L('3', 2);
      const bool cst = constant(1);
      // cst was taken before this check, which may itself refuse the value; this is why the next
      // line tests Bloquee() again before converting. A hexagon gets 6 points; a number of sides
      // that can vary reserves 40, the maximum.
      if (cst) erreurSi(s[1] > Reel(40) || s[1] < Reel(3) || NonEntier(s[1]), 539, 1);
      c.Descripteur.NombrePoints = cst && !c.Bloquee() ? uint16_t(Arrondi(s[1]).d()) : 40;
      break;
    }
    case Code::Rectangle: L('Z', 1, 2); break;
    case Code::RectangleDimensions:
      L('>', 1);
      L('?', 1, 5);
      L('?', 2, 6);
      L('?', 3, 7);
      L('?', 4, 8);
      break;
    // Slots 1, 2, 4 and 5 hold the linear part of a transformation: 1, 0, 0, 1 for a translation,
    // -1, 0, 0, -1 for a central symmetry, and 3, 0, 0, 3 for a homothety of ratio 3.
    case Code::Translation: L('L', 1); s[1] = 1; s[2] = 0; s[4] = 0; s[5] = 1; break;
    case Code::SymetrieAxiale: L('7', 1, 2); break;
    case Code::SymetrieCentrale: L('3', 1); s[1] = -1; s[2] = 0; s[4] = 0; s[5] = -1; break;
    case Code::Rotation: L('O'); L('3', 1); L('?', 1, 7); break;
    case Code::RotationAngleGeometrique: L('3', 1); L(':', 3, 2, 4); break;
    case Code::Homothetie:
      L('3', 1); L('?', 1, 1);
      // Must follow the reading of the ratio, since slot 5 copies slot 1.
      s[2] = 0; s[4] = 0; s[5] = s[1];
      if (constant(1)) erreurSi(s[1] == Reel(0), 529, 2);
      break;
    case Code::HomothetieTransformant:
      L('3', 1); L('3', 2); L('3', 3);
      // Only the two zeros are known at this stage: the ratio depends on where the three points
      // are.
      s[2] = 0; s[4] = 0;
      erreurSi(c.Antecedent(1) == c.Antecedent(2), 558, 2);
      erreurSi(c.Antecedent(1) == c.Antecedent(3), 529, 3);
      break;
    case Code::Composee: L('D', 1); L('D', 2); break;
    case Code::Similitude:
      L('O'); L('3', 1); L('?', 1, 7); L('?', 2, 8);
      if (constant(2)) erreurSi(s[8] == Reel(0), 548, 3);
      break;
    case Code::SimilitudeTransformant:
      L('3', 1); L('3', 2); L('3', 3);
      erreurSi(c.Antecedent(1) == c.Antecedent(2) || c.Antecedent(1) == c.Antecedent(3), 525, 1);
      break;
    case Code::EntierLibreIntervalle: case Code::ReelLibreIntervalle:
      L('_', 1, 2); D(code == Code::EntierLibreIntervalle ? "1;" : "0.1;"); L('?', 3, 5);
      s[1] = 0;
      // Slot 4 receives a raw draw, not a value scaled to the interval, whose bounds may be
      // expressions.
      s[4] = c.Origine != OrigineExport ? AleaReel() : TirageX;
      break;
    case Code::Longueur: L('A'); L('Y', 1, 2); break;
    case Code::Rayon: L('A'); L('<', 1); break;
    case Code::Aire: L('A'); L(';', 1, 2, 3); break;
    case Code::CoefficientDirecteur: L('>', 1); L('7', 2, 3); break;
    case Code::DistancePointDroite: L('A'); L('3', 1); L('7', 2, 3); break;
    case Code::ProduitScalaire: L('A'); L('L', 1); L('L', 2); break;
    case Code::AbscisseSurDroite:
      L('3', 1); L('K', 2, 3);
      // The position of the point is tested only for origins above 1, and only after a reading
      // without error, when the three antecedents exist.
      if (c.Origine > 1 && c.Erreur == 0 &&
          !PointSurDroite(f, uint8_t(c.Antecedent(1)), uint8_t(c.Antecedent(2)), uint8_t(c.Antecedent(3))))
        c.Erreur = 432;
      break;
    case Code::AngleGeometrique: L('O'); L(':', 1, 2, 3); break;
    case Code::AngleVecteurs: L('O'); L('L', 1); L('L', 2); break;
    case Code::AbscissePoint: case Code::OrdonneePoint: L('>', 1); L('3', 2); break;
    case Code::AbscisseVecteur: case Code::OrdonneeVecteur: L('>', 1); L('L', 1); break;
    case Code::ReelFormule: L('?', 1, 1); break;
    case Code::Fonction: L('M', 1); L('P', 1, 1); break;
    case Code::Cadre: L('Z', 1, 2); break;
    case Code::Repere:
      L('3', 1); L('L', 1); L('L', 2); L('?', 3, 11); L('?', 4, 12);
      // Zero is refused like a negative value. The two checks name their own rows, 4 and 5, and
      // the first failure is the one kept.
      if (constant(3)) erreurSi(s[11] <= Reel(0), 592, 4);
      if (constant(4)) erreurSi(s[12] <= Reel(0), 592, 5);
      break;
    case Code::UniteLongueur: case Code::VecteurFormule: L('L', 1); break;
    case Code::VecteurCoordonnees: L('>', 1); L('?', 1, 3); L('?', 2, 4); break;
    case Code::AffichageScalaire: L('G', 1); L('?', 1, 3); VerifieDecimales(f, c, 1, 3); break;
    case Code::AffichageCoordonnees:
      L('>', 1);
      L('3', 2);
      L('?', 1, 3);
      VerifieDecimales(f, c, 1, 3);
      break;
    case Code::AffichageEquation:
    case Code::AffichageEquationReduite:
      L('>', 1);
      L('7', 2, 3);
      L('?', 1, 3);
      VerifieDecimales(f, c, 1, 3);
      break;
    case Code::CommandeIteration: LitIteration(f, c); break;
    case Code::CommandeDessinEnBloc: case Code::CommandeDessinParEtapes: L('\\'); L('U'); break;
    case Code::CommandeTrace: case Code::CommandeTraceALaDemande: L('['); L('U'); break;
    case Code::CommandeAffectation:
      L('W');
      LitValeursAffectation(f, c);
      L('U');
      // Each expression of the list has one value, so both counts are the same number. They are
      // known only once the list has been read.
      c.Descripteur.NombreFormules = c.NombreExpressionsListe;
      c.Descripteur.NombreValeurs = c.NombreExpressionsListe;
      break;
    case Code::CommandePositionMemorisee: LitPositionMemorisee(f, c); break;
    case Code::CommandeAffectationAleatoire:
      L('W');
      // The first object that is not free is named in the error, and the rest of the list is then
      // passed over.
      for (uint8_t o : c.AntecedentsLus)
        if (!c.Bloquee() && !EstLibreSaufDroites(f, o)) {
          NomErreur1 = NomObjetAffiche(f, o);
          c.Erreur = 563;
        }
      L('U');
      break;
    case Code::CommandeZoom:
      L('3', 1); L('?', 1, 1); L('U');
      if (constant(1) && (s[1] < Reel(0.1) || s[1] > Reel(10))) RefuseValeur(f, c, 1, 2);
      break;
    case Code::DroiteGraduee: L('3', 1); L('L', 1); L('?', 2, 7); break;
    case Code::PointAbscisseEntiere:
      L('K', 1, 2); D("1;"); L('?', 1, 4);
      // The draw gives an integer from -3 to 0: 0.7 gives 2.1 - 3 = -0.9, rounded to -1. An
      // export's abscissa is stored as given.
      s[3] = c.Origine != OrigineExport ? Arrondi(Reel(3) * AleaReel() - Reel(3)) : TirageX;
      break;
    case Code::CommandePilotageClavier: L('V', 1); L('U'); break;
    case Code::ReelLibre:
      D("0.1;");
      L('?', 1, 2);
      s[1] = c.Origine != OrigineExport ? Reel(5) * AleaReel() - Reel(5) : TirageX;
      break;
    case Code::EntierLibre:
      D("1;"); L('?', 1, 2);
      // Integers from -5 to 5: a draw of 0.8 gives 8 - 5 = 3. An export's value is rounded too, so
      // the slot holds an integer whatever the origin.
      s[1] = c.Origine != OrigineExport ? Arrondi(Reel(10) * AleaReel() - Reel(5)) : Reel(ArrondiEcran(TirageX));
      break;
    case Code::DemiPlan:
      L('X'); L('7', 1, 2); L('3', 3);
      // The third point picks the side of the line, so it cannot be one of the points that define
      // it (614), nor lie on it at its present position (436). The first test works on names
      // alone, the second needs coordinates.
      if (!c.Bloquee() && (c.Antecedent(3) == c.Antecedent(1) || c.Antecedent(3) == c.Antecedent(2)))
        c.Erreur = 614;
      if (c.Erreur == 0 &&
          PointSurDroite(f, uint8_t(c.Antecedent(3)), uint8_t(c.Antecedent(1)), uint8_t(c.Antecedent(2))))
        c.Erreur = 436;
      break;
    case Code::DemiPlanInequation: L('>', 1); LitEquation(f, c, true); break;
    case Code::CommandeQuitterTrace: L('U'); break;
    case Code::CourbePolaire:
      L('>', 1); L('M', 4); L('P', 4, 5); L('_', 1, 3); L('?', 3, 1);
      VerifieDecoupage(f, c, 3, 1, 4);
      NombreDePoints(c, 3, 1);
      break;
    case Code::CourbeCartesienne:
      L('>', 1); L('P', 4, 5); L('_', 1, 3); L('?', 3, 1);
      VerifieDecoupage(f, c, 3, 1, 3);
      NombreDePoints(c, 3, 1);
      break;
    case Code::GrapheSuite:
      L('>', 1);
      L('`', 2);
      L('_', 1, 3);
      s[1] = 0;
      c.Descripteur.NombrePoints = 1000;
      break;
    case Code::SuiteExplicite: case Code::SuiteRecurrente1: case Code::SuiteRecurrente2:
      L('?', 1, 1);
      if (constant(1)) erreurSi(s[1] < Reel(0) || s[1] > Reel(30000) || NonEntier(s[1]), 598, 1);
      // Relies on the code numbers: both recurrent kinds must stay at or above SuiteRecurrente1.
      // They read expression 3 into slot 6; the second kind also reads expression 4 into slot 7.
      if (code >= Code::SuiteRecurrente1) L('?', 3, 6);
      if (code == Code::SuiteRecurrente2) L('?', 4, 7);
      LitSuite(f, c);
      break;
    case Code::TranslationTransformant:
      L('3', 1);
      L('3', 2);
      s[1] = 1;
      s[2] = 0;
      s[4] = 0;
      s[5] = 1;
      break;
    case Code::ImageTranslationTransformant: L('3', 2); L('3', 3); L('3', 1); break;
    case Code::PasPilotage: {
      // The yes/no choice of row 0 was taken off the data: the step is row 1.
      if (f.DialogueSaisie) f.DialogueSaisie->LigneLue = 1;
      L('?', 1, 1);
      if (constant(1)) {
        erreurSi(s[1] <= Reel(0), 592, 1);
        // Here IndexObjet is the existing object whose step is changed. For the four codes below
        // the step must also be an integer: 0.5 gives 593, while 0 or -1 gives 592 from the check
        // before.
        const int pilote = f.Objets[c.IndexObjet].CodeConstruction;
        if (pilote == 2 || pilote == 74 || pilote == 112 || pilote == 116) erreurSi(NonEntier(s[1]), 593, 1);
      }
      break;
    }
    case Code::DroiteNommee: L('7', 1, 2); break;
    case Code::AffichageLongueur:
      L('A');
      L('Y', 1, 2);
      L('?', 1, 3);
      VerifieDecimales(f, c, 1, 3);
      break;
    case Code::AffichageAire:
      L('A');
      L(';', 1, 2, 3);
      L('?', 1, 3);
      VerifieDecimales(f, c, 1, 3);
      break;
    case Code::AffichageAngle:
      L('O');
      L(':', 1, 2, 3);
      L('?', 1, 3);
      VerifieDecimales(f, c, 1, 3);
      break;
    case Code::ProjeteParallele: L('7', 2, 3); L('7', 4, 5); L('3', 1); break;
    case Code::AffichageTexte: L('a'); break;
    default:
      if (EstObjetDonne(code)) {
        // These objects have no data to read, so their first ten values are set to 0 and only the
        // name is read.
        for (int k = 1; k <= 10; ++k) s[std::size_t(k)] = 0;
        break;
      }
      c.Erreur = 547;  // no construction of that code
      // Leaves before the name is read, so 547 is the error reported.
      return;
  }

  // The name, then the unit of length, the key and the first positions.
  if (code != Code::Droite && code != Code::DemiDroite && code != Code::Segment &&
      code != Code::PasPilotage)
    L(c.Descripteur.Genre);
  // Asks for the unit only when a length was used and no earlier field gave one. A failure at this
  // point becomes 596, whatever the reader found, so the user learns that the unit is missing.
  if (c.SansErreur() && c.UtiliseLongueur && !c.UniteDonnee) {
    if (SansUniteAccessible(f)) {
      c.Descripteur.UniteLongueur = 7;
    } else {
      L('A');
      if (c.Bloquee()) c.Erreur = 596;
    }
  }
  // The key is the low byte of Style. Only the dialog asks for confirmation; a sentence or an
  // export keeps a shared key without a question. Answering no ends the entry as a cancellation.
  if (c.SansErreur() && c.Descripteur.Genre == Genre::Commande && c.Origine == OrigineDialogue &&
      ToucheDejaUtilisee(f, c.Descripteur.Style & 0xFF, c.IndexObjet)) {
    if (BoiteMessageStyle(ChaineRessource(4764), "", kvp::MB_YESNO) != kvp::IDYES) c.Erreur = ErreurAnnulee;
  }
  if (c.SansErreur() && c.Descripteur.Genre == Genre::Affichage) {
    const bool existant = c.IndexObjet >= 1 && c.IndexObjet <= f.NombreObjets;
    if (c.Origine != OrigineExport) {
      // An existing display keeps its place when its figure has a band for displays. Both branches
      // that follow depend on that band having a height.
      if (f.HauteurAffichages != 0 && existant) {
        s[1] = LitValeur1(f, c.IndexObjet);
        s[2] = LitValeur2(f, c.IndexObjet);
      } else if (f.HauteurAffichages != 0) {
        // The 100 pixels taken off keep the start of the text away from the right edge. In a
        // figure narrower than that, max gives AleaEntier 1 instead of zero or a negative bound.
        s[1] = Reel(2 + AleaEntier(std::max(1, f.Largeur - 100)));
        s[2] = 1;
      } else {
        s[1] = 2;
        s[2] = 1;
      }
    } else {
      // Where the written position line puts it back: whole pixels within
      // what that sentence accepts.
      auto pixel = [](Reel v) { return int(std::clamp(std::round(double(v)), 0.0, 30000.0)); };
      // Rounding and clamping come first, then the limits of the figure: 12.6 becomes 13, and an x
      // of -4 becomes 0, which BornePositionAffichage raises to 2.
      int x = pixel(TirageX), y = pixel(TirageY);
      BornePositionAffichage(f, x, y);
      s[1] = Reel(x);
      s[2] = Reel(y);
    }
  }
  if (c.SansErreur() && (code == Code::PointLibre || code == Code::PointLibreEntier))
    PositionPointLibre(f, c);
}

}  // namespace

void VerifieDonneesDialogue(Figure& f, ConstructionEnCours& c) {
  // Must come before the reading, so that rows are counted from the start and an error is not
  // placed on a row of an earlier attempt.
  DebuteLignesLues(f);
  VerifieDonnees(f, c);
  // An error of a check that names no row stays on the row being read.
  if (c.Bloquee() && f.DialogueSaisie) MarqueLigneEnErreur(f, f.DialogueSaisie->LigneLue);
}

void BornePositionAffichage(const Figure& f, int& x, int& y) {
  // The upper limit is applied before the lower one, so the minimum wins in a very low figure:
  // with Hauteur 15 and y = 10, y becomes -5, then 1. There is no upper limit on x.
  if (y > f.Hauteur - 20) y = f.Hauteur - 20;
  if (x < 2) x = 2;
  if (y < 1) y = 1;
}

}  // namespace kv
