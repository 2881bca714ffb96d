// Object creation and redefinition: the pipeline every construction goes
// through, its entry points (sentences, CREEOBJETKV) and the figure-wide
// name check.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/figure/acces.h"
#include "core/calcul/calcul.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "core/figure/copie_figure.h"
#include "language/construction.h"
#include "core/expressions/donnees.h"
#include "core/erreurs.h"
#include "language/execution.h"
#include "core/expressions/figure_expressions.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"
#include "language/modeles.h"
#include "language/phrases_objets.h"
#include "language/prototypes.h"
#include "core/figure/noms.h"
#include "core/figure/reservoirs.h"
#include "language/sauvegarde.h"
#include "core/calcul/recalcul.h"
#include "core/vue/transformation.h"
#include "common/utilitaires.h"

namespace kv {

namespace {

// Above DerniereRaison (516), so setting it makes Bloquee() true and the later steps of the
// creation are skipped. It stands for a full pool as well as for a missing object number.
constexpr uint16_t ErreurSaturee = 519;
constexpr uint16_t ErreurSyntaxe = 547;

// What CREEOBJETKV passes for the object it makes.
struct ParametresExport {
  uint16_t style = 0;
  uint16_t attributs = 0;
  // Object number of the limiting frame; 0 when the caller gives no frame name.
  uint8_t cadre = 0;
};
// State shared by two functions: CreeObjetDepuisExport fills it before calling ConstruitObjet, and
// CreeObjet reads it when Origine is OrigineExport. It must be set before each such construction,
// since the values of the previous one remain here.
ParametresExport Export;

// These constructions read a flat list of points taken two by two, so one construction can make
// several objects. They store no name and get no IndexObjet, which is why CreeObjet and
// VerifieNomsFigure treat them apart.
bool EstParPaires(int code) {
  return code == Code::Droite || code == Code::DemiDroite || code == Code::Segment;
}

// Objects written in X and Y or in a variable letter of their own.
bool EcritEnVariables(int code) {
  return code == Code::CourbeParametree || code == Code::DroiteEquation || code == Code::Fonction ||
         code == Code::DemiPlanInequation || code == Code::CourbePolaire ||
         code == Code::CourbeCartesienne;
}

// The variable letter of formula k of object i: the stored text of a
// formula with a variable starts with it (0 when the text is empty).
char LettreVariable(const Figure& f, int i, int k) {
  const DescripteurFormule& d = f.Formules[IndexFormule(f, i, k)];
  // The length is tested first because an empty formula has no character of its own at
  // PremierCaractere.
  return d.LongueurTexte ? f.TextesFormules[d.PremierCaractere] : 0;
}

// Half-planes take the first hatching (style commands 34 to 39) whose
// pattern no object of the figure uses, or the first one when all are used.
void ChoisitHachureDemiPlan(const Figure& f, DescripteurObjet& d) {
  int commande = 34;
  for (int k = 34; k <= 39; ++k) {
    // Applied to an empty style word, so that the comparison below sees the pattern of command k
    // alone. If patterns 34 and 35 are in use, the loop stops at 36.
    uint16_t essai = 0;
    AppliqueStyle(k, essai, 0);
    bool utilise = false;
    for (int i = 1; i <= f.NombreObjets && !utilise; ++i)
      utilise = MotifStyle(f.Objets[i].Style) == MotifStyle(essai);
    if (!utilise) {
      commande = k;
      break;
    }
  }
  // Works on the style word already filled by InitialiseDescripteur, hence its call at the very
  // end of that function.
  AppliqueStyle(commande, d.Style, d.StyleCourbe);
}

// Appends the object's values, antecedents, name, screen points and
// formulas to the pools.
void AjouteDonneesObjet(Figure& f, ConstructionEnCours& c) {
  // Counts in the descriptor must be final on entry: they size the runs reserved here, while the
  // first index of each run is written back into the descriptor. A failure leaves the earlier runs
  // reserved; CreeObjet gives them back, or restores its copy for a redefinition.
  DescripteurObjet& d = c.Descripteur;
  // Whatever number the pool returns, the construction reports 519.
  auto echec = [&c](int e) {
    if (e) c.Erreur = ErreurSaturee;
    return e != 0;
  };
  if (echec(AjouteRun(f, Reservoir::Valeurs, d.NombreValeurs, d.PremiereValeur))) return;
  // Values count from 1 and pool positions from the start of the run: with PremiereValeur 100 and
  // three values, positions 100 to 102 are written.
  for (int k = 1; k <= d.NombreValeurs; ++k) f.Valeurs[d.PremiereValeur + k - 1] = c.Valeur(k);
  if (echec(AjouteRun(f, Reservoir::Antecedents, d.NombreAntecedents, d.PremierAntecedent))) return;
  // Antecedent(k) gives 0 past the end of the list read, so a descriptor count larger than that
  // list fills the rest of the run with 0 instead of reading outside it.
  for (int k = 1; k <= d.NombreAntecedents; ++k)
    f.Antecedents[d.PremierAntecedent + k - 1] = uint8_t(c.Antecedent(k));
  if (d.CodeConstruction == Code::AffichageTexte) c.NomEtTexte = c.TexteAffiche;
  // Name "A" with text "xyz" is stored as "A xyz", and a name alone gets no trailing blank. For a
  // text display CreeObjet has already refused what would pass 80 characters; a label kept from a
  // redefined point has no such check and is cut here.
  c.NomEtTexte = (c.NomEtTexte.empty() ? c.NomObjetLu : c.NomObjetLu + " " + c.NomEtTexte).substr(0, 80);
  if (echec(AjouteRun(f, Reservoir::Noms, int(c.NomEtTexte.size()), d.PositionNom))) return;
  std::copy(c.NomEtTexte.begin(), c.NomEtTexte.end(), f.TexteNoms + d.PositionNom);
  d.LongueurNom = uint8_t(c.NomEtTexte.size());
  // Without screen points PremierPoint means something else: the timer of a
  // repeat command (none yet), the count of objects an iteration reproduces.
  if (d.NombrePoints != 0 || (d.CodeConstruction != Code::CommandeRepetition &&
                              d.CodeConstruction != Code::CommandeIteration)) {
    // A count of 0 still goes through AjouteRun, so PremierPoint is set as the start of an empty
    // run. An iteration takes neither branch and keeps the count already in PremierPoint.
    if (echec(AjouteRun(f, Reservoir::Points, d.NombrePoints, d.PremierPoint))) return;
  } else if (d.CodeConstruction == Code::CommandeRepetition) {
    d.PremierPoint = 0;
  }
  if (echec(AjouteRun(f, Reservoir::Formules, d.NombreFormules, d.PremiereFormule))) return;
  for (int k = 1; k <= d.NombreFormules; ++k) {
    // A descriptor just reserved holds no runs yet.
    f.Formules[d.PremiereFormule + k - 1] = DescripteurFormule{};
    // Expression k of the construction becomes formula k of the object. One that was not compiled
    // before is made, empty, by this very access.
    if (echec(AjouteFormuleObjet(f, d.PremiereFormule + k - 1, c.Expression(k)))) return;
  }
}

// Puts the checked construction into the figure. Paired lines are appended and computed one after
// the other; another object goes to IndexObjet, either a new number or the place of an existing
// object, and is left for CreeObjet to compute.
void InsereObjet(Figure& f, ConstructionEnCours& c) {
  c.NomEtTexte.clear();
  DescripteurObjet& d = c.Descripteur;
  const int code = d.CodeConstruction;
  if (EstParPaires(code)) {
    // A copy, because AntecedentsLus is overwritten with the current pair on each pass while
    // AjouteDonneesObjet reads it.
    const std::vector<uint8_t> points = c.AntecedentsLus;
    // Four points P, Q, R, S give the pairs PQ and RS; a point left over makes no object. Written
    // as k + 1 < size, the test also holds for an empty list, where size - 1 would wrap around.
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
      c.AntecedentsLus = {points[k], points[k + 1]};
      // The name run of such a line stays empty; its displayed name is built from its points.
      c.NomObjetLu.clear();
      d.NombreAntecedents = 2;
      AjouteDonneesObjet(f, c);
      if (c.Bloquee()) return;
      if (PlacePourObjet(f)) {
        c.Erreur = ErreurSaturee;
        return;
      }
      const int n = ++f.NombreObjets;
      f.Objets[n] = d;
      IndexeObjet(f, n);
      // Computed at once, since the final computation in CreeObjet leaves paired objects out.
      CalculeObjet(f, uint8_t(n));
      const std::string nom = NomAvecDelimiteurs(f, n);
      // The lookup finds the earlier object when two have the same delimited name, so a result
      // other than n reveals a duplicate. Pairs made before it stay in the figure.
      if (ChercheObjetParDelimiteurs(f, nom) != n) {
        // The same line twice: the second is refused and not kept.
        NomErreur1 = nom;
        c.Erreur = 543;
        SupprimeObjet(f, n);
        return;
      }
    }
    return;
  }
  const int i = c.IndexObjet;
  if (i >= 1 && i <= f.NombreObjets) {
    const DescripteurObjet& ancien = f.Objets[i];
    // The looped-piloting and locked flags survive when a free object keeps its construction code;
    // with another code they are dropped.
    if (ancien.CodeConstruction == code && EstObjetLibre(f, i))
      d.Attributs = uint16_t(d.Attributs | (ancien.Attributs & (AttrPiloteEnBoucle | AttrBloque)));
    // The label of a point is saved now because RetireDonneesObjet gives up the name run that
    // holds it. AjouteDonneesObjet puts it back after the new name.
    if (ancien.Genre == Genre::Point) c.NomEtTexte = TexteApresNom(f, i);
    // This and the next reads must come before RetireDonneesObjet: they describe the old object,
    // whose data are then withdrawn.
    const bool saufRedefinition = EstProtegeSaufRedefinition(f, i);
    const bool dessinable = EstDessinable(f, i);
    const uint16_t style = ancien.Style;
    const uint8_t courbe = ancien.StyleCourbe, cadre = ancien.CadreLimite;
    RetireDonneesObjet(f, i);
    if (saufRedefinition) d.Attributs = uint16_t(d.Attributs | AttrProtege | AttrProtegeSaufRedefinition);
    // Appearance passes to the new definition when both old and new are drawable. Otherwise the
    // descriptor keeps the style it was given before insertion.
    if (dessinable && CodeDessinable(code)) {
      d.Style = style;
      d.StyleCourbe = courbe;
      d.CadreLimite = cadre;
    }
  }
  // Constructions with a list of free length take their antecedent count from the list read, not
  // from the fixed description of the code. A polygon of five vertices gets five antecedents and
  // five screen points. A prototype instance keeps the counts it came with.
  if (d.NumeroPrototype == 0 &&
      (code == Code::CommandeRepetition || code == Code::Polygone ||
       (code >= Code::CommandeIteration && code <= Code::CommandeAffectationAleatoire) ||
       code == Code::CommandeTraceALaDemande)) {
    d.NombreAntecedents = uint8_t(c.AntecedentsLus.size());
    if (code == Code::Polygone) d.NombrePoints = uint16_t(c.AntecedentsLus.size());
  }
  AjouteDonneesObjet(f, c);
  if (c.Bloquee()) return;
  // Tested after the runs are reserved; on refusal CreeObjet returns them, as no object was added.
  if (c.IndexObjet > MaxObjets || c.IndexObjet == 0) {
    c.Erreur = ErreurSaturee;
    return;
  }
  // A redefinition overwrites its slot and leaves the count alone. A new object must therefore
  // come with IndexObjet equal to NombreObjets + 1, or the count would not cover its slot.
  if (c.IndexObjet > f.NombreObjets) ++f.NombreObjets;
  f.Objets[c.IndexObjet] = d;
  // Indexed once the descriptor is in its slot, because the later lookups by name have to find the
  // new definition.
  IndexeObjet(f, c.IndexObjet);
}

// Some commands and loci act on an object by moving it, so they need it to stay free. After a
// redefinition the user objects are scanned and the first one that can no longer work stops the
// scan, with the redefined object in NomErreur1 and the dependent one in NomErreur2.
void VerifieCommandesApresRedefinition(Figure& f, ConstructionEnCours& c) {
  const int a = c.IndexObjet;
  const bool libre = EstObjetLibre(f, a);
  auto erreur = [&](uint16_t e, int i) {
    NomErreur1 = NomObjet(f, a);
    NomErreur2 = NomObjet(f, i);
    c.Erreur = e;
  };
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets && c.SansErreur(); ++i) {
    const DescripteurObjet& o = f.Objets[i];
    switch (o.CodeConstruction) {
      case Code::CommandeRepetition:
        if (EnsembleAntecedents(f, i).Contient(a) && !libre) erreur(637, i);
        break;
      case Code::Lieu:
        // A locus asks for more than freedom: its second antecedent must be a bounded free object.
        if (Antecedent2(f, i) == a && !EstLibreBornee(f, a)) erreur(538, i);
        break;
      case Code::CommandeIteration: {
        // PremierPoint holds the number r of reproduced objects, and the remaining antecedents
        // form two groups of m. With r = 2 and 8 antecedents, m is (8 - 2) / 2 = 3: entries 1 to 2
        // are reproduced, 3 to 5 are the first group and 6 to 8 the second.
        const int r = o.PremierPoint;
        const int m = (o.NombreAntecedents - r) / 2;
        EnsembleObjets s{}, utilises{};
        // The set joins the reproduced objects and the first group, so a reproduced object may
        // rest on another reproduced one as well as on an object of that group.
        for (int k = 1; k <= r + m; ++k) s.Ajoute(Antecedent(f, i, k));
        bool casse = false;
        for (int k = 1; k <= r; ++k) {
          const EnsembleObjets e = EnsembleAntecedents(f, Antecedent(f, i, k));
          // A reproduced object that depends on none of these would come out the same at each
          // iteration.
          if (!e.Rencontre(s)) casse = true;
          utilises.Union(e);
        }
        // The converse condition: each object of the first group must serve at least one
        // reproduced object.
        for (int k = r + 1; k <= r + m; ++k)
          if (!utilises.Contient(Antecedent(f, i, k))) casse = true;
        if (casse) {
          erreur(637, i);
          // Replaces the plain name set by the lambda with the displayed one.
          NomErreur1 = NomObjetAffiche(f, a);
        }
        break;
      }
      case Code::CommandeAffectation: {
        // Objects that receive a value come first among the antecedents, and each takes its value
        // from a formula or from a further antecedent, so both counts add up to 2n. With 2
        // formulas and 4 antecedents, n is 3: the first three must be free, the fourth need not
        // be.
        const int n = (o.NombreFormules + o.NombreAntecedents) / 2;
        for (int k = 1; k <= n; ++k)
          if (Antecedent(f, i, k) == a && !libre) erreur(530, i);
        break;
      }
      case Code::CommandePositionMemorisee:
      case Code::CommandeAffectationAleatoire:
        if (EnsembleAntecedents(f, i).Contient(a) && !libre) erreur(530, i);
        break;
      case Code::CommandePilotageClavier:
        // The piloted object is the first antecedent; the others may lose their freedom.
        if (Antecedent1(f, i) == a && !libre) erreur(530, i);
        break;
      default: break;
    }
  }
}

// Called when the redefined object is now a line without graduation. Points placed by abscissa on
// it, and abscissas measured on it, would lose the unit they count in, so the redefinition is
// refused with 527.
void VerifieDroitesAvecRepere(Figure& f, ConstructionEnCours& c) {
  const int a = c.IndexObjet;
  // Objects are computed in ascending number, so whatever uses this line stands after it and the
  // scan can begin there.
  for (int i = a + 1; i <= f.NombreObjets && c.SansErreur(); ++i) {
    const int code = f.Objets[i].CodeConstruction;
    if (((code == Code::PointAbscisse || code == Code::PointAbscisseEntiere) &&
         Antecedent1(f, i) == a) ||
        (code == Code::AbscisseSurDroite && Antecedent2(f, i) == a)) {
      NomErreur1 = NomObjet(f, a);
      NomErreur2 = NomObjet(f, i);
      c.Erreur = 527;
    }
  }
}

// Names of the fields of a data text (";"-separated).
std::vector<std::string> Champs(const std::string& t) {
  // Empty fields are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty field.
  // The result thus has at least one element, which lets CreeIntersections call back() without a
  // test.
  std::vector<std::string> r;
  std::size_t p = 0;
  while (true) {
    const std::size_t q = t.find(';', p);
    r.push_back(t.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) return r;
    p = q + 1;
  }
}

// Each field taken is followed by ";", so the result can be put directly in front of the next
// field. For the fields a, b, c and n = 2 it is "a;b;", and for n = 0 it is empty.
std::string Joint(const std::vector<std::string>& champs, std::size_t n) {
  std::string r;
  for (std::size_t k = 0; k < n && k < champs.size(); ++k) r += champs[k] + ";";
  return r;
}

// A single construction may name several free points. The names are taken off a local copy one at
// a time, each making its own object, and the first error ends the loop with the earlier points
// still in the figure.
void CreePointsLibres(Figure& f, ConstructionEnCours& c) {
  std::string noms = c.TexteDonnees;
  const uint8_t origine = c.Origine;
  while (true) {
    const std::string nom = PremierNom(noms);
    if (nom.empty()) break;
    // A fresh construction for each point keeps the index, values and antecedents of one from
    // reaching the next; just the request and the prepared descriptor are passed on.
    ConstructionEnCours d;
    d.Origine = origine;
    d.DepuisPhrase = c.DepuisPhrase;
    d.CodeDemande = c.CodeDemande;
    d.Descripteur = c.Descripteur;
    d.TexteDonnees = nom;
    CreeObjet(f, d);
    // The outcome goes back into c, since the callers of ConstruitObjet look at nothing else.
    // After several points, c describes the last one attempted.
    c.Erreur = d.Erreur;
    c.NomObjetLu = d.NomObjetLu;
    c.CreeNonValide = d.CreeNonValide;
    if (c.Erreur != 0) return;
  }
  if (c.NomObjetLu.empty()) {
    // Nothing that reads as a name: the usual reading reports it.
    CreeObjet(f, c);
  }
}

// Data that begin with "1;" or "2;" ask for one chosen intersection. Otherwise the last field may
// hold two names, and the same data are used twice, once for each point.
void CreeIntersections(Figure& f, ConstructionEnCours& c) {
  const std::string& t = c.TexteDonnees;
  // A name token begins with a letter, so a leading digit followed by ";" cannot be mistaken for
  // an object.
  if (t.size() >= 2 && (t[0] == '1' || t[0] == '2') && t[1] == ';') {
    // The digit has to be read before the erase, because t refers to TexteDonnees itself.
    c.ChoixIntersection = t[0] == '1' ? 1 : 0;
    c.TexteDonnees.erase(0, 2);
    CreeObjet(f, c);
    return;
  }
  std::vector<std::string> champs = Champs(t);
  const std::string prefixe = Joint(champs, champs.size() - 1);
  std::string noms = champs.back();
  const std::string premier = PremierNom(noms);
  const std::string second = PremierNom(noms);
  // Copied before the first creation, which writes its index, name and antecedents into c; the
  // second point must start without them.
  const ConstructionEnCours modele = c;
  c.ChoixIntersection = 1;
  // With the fields "d;c;IJ", the first object is built from "d;c;I" and the second from "d;c;J".
  // If no name can be taken off, the field is passed as written and the ordinary reader judges it.
  c.TexteDonnees = prefixe + (premier.empty() ? champs.back() : premier);
  CreeObjet(f, c);
  if (c.Erreur != 0 || second.empty()) return;
  ConstructionEnCours d = modele;
  // With 0, CreeObjet does not set the attribute bit that marks the first intersection.
  d.ChoixIntersection = 0;
  d.TexteDonnees = prefixe + second;
  CreeObjet(f, d);
  c.Erreur = d.Erreur;
  c.CreeNonValide = d.CreeNonValide;
}

// Applies one transformation to several objects. The list of objects and the list of images are
// matched name by name, and each pair goes through CreeObjet with the common fields in front and
// the unit, if given, behind.
void CreeImagesMultiples(Figure& f, ConstructionEnCours& c) {
  std::vector<std::string> champs = Champs(c.TexteDonnees);
  std::size_t propres = 3;
  switch (c.CodeDemande) {
    case Code::ImageTranslation: propres = 3; break;
    case Code::ImageHomothetie: propres = 4; break;
    case Code::ImageRotation: propres = 5; break;
    case Code::ImageSimilitude: propres = 6; break;
    default: propres = 0; break;
  }
  std::string unite;
  // A field beyond the normal number for this transformation is the unit of length. A rotation has
  // 5 fields, so a sixth is taken off here; left in place, it would be read as the list of images.
  // Codes with propres 0 have no such field.
  if (propres && champs.size() == propres + 1) {
    unite = champs.back().substr(0, 10);
    champs.pop_back();
  }
  // Without both lists there is nothing to pair, and the ordinary reading reports what is wrong.
  if (champs.size() < 2) {
    CreeObjet(f, c);
    return;
  }
  std::string objets = champs[champs.size() - 2];
  std::string images = champs[champs.size() - 1];
  const std::string prefixe = Joint(champs, champs.size() - 2);
  std::vector<std::pair<std::string, std::string>> paires;
  // All pairs are formed before the first object is made, so lists of unequal length leave the
  // figure untouched.
  while (true) {
    const std::string o = PremierNom(objets);
    const std::string i = PremierNom(images);
    if (o.empty() && i.empty()) break;
    if (o.empty() || i.empty()) {
      c.Erreur = 586;
      // Shown here because this refusal does not go through CreeObjet, which otherwise reports the
      // errors.
      SignaleErreurConstruction(f.HandleFenetre, c.Erreur, "", f.InvalidesAutorises != 0);
      // The dialog shows the shorter list: the objects' row comes just
      // before the images' row, the last one.
      if (::DialogueSaisie* d = f.DialogueSaisie; d && d->NombreLignes >= 2)
        d->LigneEnErreur = uint8_t(o.empty() ? d->NombreLignes - 1 : d->NombreLignes);
      return;
    }
    paires.emplace_back(o, i);
  }
  if (paires.empty()) {
    CreeObjet(f, c);
    return;
  }
  const ConstructionEnCours modele = c;
  // Fields "v;AB;CD" become "v;A;C" then "v;B;D". Each pass begins from the untouched model, and
  // an error stops the series with the earlier images in place.
  for (const auto& [o, i] : paires) {
    ConstructionEnCours d = modele;
    d.TexteDonnees = prefixe + o + ";" + i + (unite.empty() ? "" : ";" + unite);
    CreeObjet(f, d);
    c.Erreur = d.Erreur;
    c.NomObjetLu = d.NomObjetLu;
    // One image that is not valid is enough to mark the whole series.
    c.CreeNonValide = std::max(c.CreeNonValide, d.CreeNonValide);
    if (c.Bloquee()) return;
  }
}

}  // namespace

// Changes the step, the loop flag and the modifiable flag of an existing object without creating
// another. The two flags are peeled off the text so that VerifieDonneesDialogue reads the step
// alone; the formula is then replaced in place. IndexObjet must be set by the caller or by the
// earlier reading.
void ModifiePasPilotage(Figure& f, ConstructionEnCours& c) {
  c.Descripteur.NumeroPrototype = 0;
  const int i = c.IndexObjet;
  if (i < 1 || i > f.NombreObjets) {
    c.Erreur = 547;
    return;
  }
  const std::string donnees = c.TexteDonnees;
  std::string t = donnees;
  const bool nonModifiable = !t.empty() && t[0] == '0';
  t.erase(0, std::min<std::size_t>(2, t.size()));
  bool enBoucle = false;
  // The last ";" separates the loop flag. For "1;0.5;0", the leading "1;" is already gone and
  // "0.5;0" remains: the final 0 gives enBoucle true and the step becomes "0.5". Without this
  // separator the whole rest is the step and looping stays off.
  const std::size_t pv = t.rfind(';');
  if (pv != std::string::npos) {
    const int code = f.Objets[i].CodeConstruction;
    enBoucle = !t.empty() && t.back() == '0';
    // For points on a segment, a circle or an arc the written answer has the opposite sense: in
    // the same example enBoucle ends up false.
    if (code == Code::PointSurSegment || code == Code::PointSurCercle || code == Code::PointSurArc)
      enBoucle = !enBoucle;
    t.erase(pv, 2);
  }
  c.TexteDonnees = t;
  VerifieDonneesDialogue(f, c);
  // A step that depends on other objects is accepted only when it is marked as not modifiable.
  if (c.SansErreur() && !nonModifiable && !c.Expression(1).ResultatConstant) c.Erreur = 612;
  if (c.Erreur > 515) {
    // The message quotes the data as received, flags included, rather than the shortened text.
    NomErreur1 = donnees.substr(0, 80);
    if (c.Erreur != ErreurAnnulee) AfficheErreur(f.HandleFenetre, c.Erreur);
    return;
  }
  // A step refused by the pools or by the ordering leaves the figure as it was.
  CopieFigure avant(f, TablePrototypesCopie::ResteALaFigure);
  DescripteurObjet& o = f.Objets[i];
  const int code = o.CodeConstruction;
  // Free numbers of an interval keep their step in formula 3, the other free objects in formula 1.
  const int formule = IndexFormule(
      f, i, (code == Code::EntierLibreIntervalle || code == Code::ReelLibreIntervalle) ? 3 : 1);
  if (const int e = AjouteFormuleObjet(f, formule, c.Expression(1))) {
    avant.Restaure();
    c.Erreur = uint16_t(e);
    AfficheErreur(f.HandleFenetre, c.Erreur);
    return;
  }
  // The value of the step is the last of the object's values: with PremiereValeur 20 and 4 values,
  // position 23.
  if (o.NombreValeurs > 0) f.Valeurs[o.PremiereValeur + o.NombreValeurs - 1] = c.Valeur(1);
  // Both flags are cleared before being set again, so an earlier choice cannot linger; the other
  // attributes are untouched.
  o.Attributs = uint16_t((o.Attributs & ~(AttrPiloteEnBoucle | AttrNonModifiable)) |
                         (enBoucle ? AttrPiloteEnBoucle : 0) | (nonModifiable ? AttrNonModifiable : 0));
  // Noted before the reordering, which may give the object another number.
  c.NomObjetLu = NomObjet(f, i);
  if (const int e = ReordonneObjets(f)) {
    avant.Restaure();
    c.Erreur = uint16_t(e);
    AfficheErreur(f.HandleFenetre, c.Erreur);
    return;
  }
  avant.Oublie();
  CalculeObjet(f, uint8_t(ChercheObjetParNomEtGenre(f, c.NomObjetLu, o.Genre)));
}

// Needs CodeConstruction already set, since the genre and the counts come from its description.
// The data reader and InsereObjet may still adjust the counts for constructions of variable
// length.
void InitialiseDescripteur(const Figure& f, ConstructionEnCours& c, uint8_t style) {
  DescripteurObjet& d = c.Descripteur;
  const DescriptionConstruction& r = DescriptionCode(d.CodeConstruction);
  d.CadreLimite = 0;
  d.UniteLongueur = 0;
  d.Style = 0;
  d.Attributs = 0;
  d.NombrePoints = 0;
  d.PremierPoint = 0;
  d.MotifNonValidite = 0;
  d.PointColle = 0;
  d.NonValide = 0;
  d.NombreAntecedents = r.Antecedents;
  d.NombreValeurs = r.Valeurs;
  d.NombreFormules = r.Parametres;
  d.Genre = r.Genre;
  // An object that is not drawn keeps a style of 0.
  if (!CodeDessinable(d.CodeConstruction)) return;
  d.StyleCourbe = d.Genre == Genre::Courbe ? 1 : 0;
  d.Style = style;
  if (d.CodeConstruction == Code::GrapheSuite) d.Style |= 512;
  if (d.Genre == Genre::Point) d.Style |= 1024;
  if (d.Genre == Genre::Courbe && d.CodeConstruction != Code::Lieu &&
      d.CodeConstruction != Code::GrapheSuite)
    d.Style |= 2048;
  if (d.Genre == Genre::DemiPlan) ChoisitHachureDemiPlan(f, d);
}

void ConstruitObjet(Figure& f, ConstructionEnCours& c) {
  // The style currently open applies to dialogs alone. Sentences start from 0, and CREEOBJETKV
  // lays its own style over the descriptor in CreeObjet.
  InitialiseDescripteur(f, c, c.Origine == OrigineDialogue ? f.StyleOuvert : 0);
  // An instance makes one result, so its data must not be split like those of an ordinary
  // construction with the same code.
  if (c.Descripteur.NumeroPrototype != 0) {
    CreeObjet(f, c);
    return;
  }
  // CodeDemande decides, not the descriptor: for a step set from a dialog, the descriptor carries
  // the code of the piloted object. The functions chosen below split data that name several
  // objects and return to CreeObjet for each.
  const int code = c.CodeDemande;
  if (code == Code::PointLibre) CreePointsLibres(f, c);
  else if (code == Code::IntersectionDroiteCercle || code == Code::IntersectionCercles)
    CreeIntersections(f, c);
  else if ((code >= Code::ImageTranslation && code <= Code::ImageSimilitudeTransformant) ||
           code == Code::ImageTranslationTransformant || code == Code::ProjeteParallele)
    CreeImagesMultiples(f, c);
  else if (code == Code::PasPilotage) ModifiePasPilotage(f, c);
  else CreeObjet(f, c);
}

// The common path of one construction: read and check, insert, test the dependents, reorder,
// compute, then undo or report. Each step runs only while SansErreur() holds, and the reservations
// or the copy taken before insertion let a blocked construction be withdrawn.
void CreeObjet(Figure& f, ConstructionEnCours& c) {
  DescripteurObjet& d = c.Descripteur;
  // InitialiseDescripteur has filled in default words, so those of the caller are put over them
  // here. For a half-plane this also replaces the hatching chosen automatically.
  if (c.Origine == OrigineExport) {
    d.Attributs = Export.attributs;
    if (CodeDessinable(d.CodeConstruction)) {
      d.Style = Export.style;
      d.CadreLimite = Export.cadre;
      d.StyleCourbe = d.Genre == Genre::Courbe ? 1 : 0;
    }
  }
  c.UtiliseLongueur = 0;
  c.UniteDonnee = 0;
  VerifieDonneesDialogue(f, c);
  // Read after the data, because the reader may change the construction.
  const int code = d.CodeConstruction;
  // The name, a blank and the text share one field of 80 characters: a
  // longer text is refused, never cut.
  if (c.SansErreur() && code == Code::AffichageTexte && c.NomObjetLu.size() + 1 + c.TexteAffiche.size() > LongueurNomEtTexte)
    c.Erreur = ErreurSyntaxe;
  const bool parPaires = EstParPaires(code);
  // An index inside the current count means that the name belongs to an existing object; a new one
  // lies beyond it.
  const bool redefinition = !parPaires && c.IndexObjet >= 1 && c.IndexObjet <= f.NombreObjets;
  // A refused change leaves the figure as it was: a new object takes runs
  // at the end of the pools only, which are given back; a redefinition
  // removes, renumbers and reorders, and is undone from a copy.
  const EtatReservoirs reservoirs = EtatDesReservoirs(f);
  // Tells later whether an object was added. If not, the runs at the end of the pools belong to no
  // object and can be given back.
  const int nombreAvant = f.NombreObjets;
  std::optional<CopieFigure> avantRedefinition;
  if (redefinition && c.SansErreur()) avantRedefinition.emplace(f, TablePrototypesCopie::ResteALaFigure);
  if (!parPaires && c.IndexObjet == f.ObjetPilote && f.ObjetPilote != 0 &&
      c.IndexObjet <= f.NombreObjets) {
    // The piloted object must stay a free object: the new definition is
    // tried in its place.
    const DescripteurObjet ancien = f.Objets[c.IndexObjet];
    // EstObjetLibre looks at the figure, not at a descriptor, hence the temporary swap. The old
    // descriptor must be back before InsereObjet, which reads its label, style and runs.
    f.Objets[c.IndexObjet] = d;
    if (!EstObjetLibre(f, c.IndexObjet)) f.ObjetPilote = 0;
    f.Objets[c.IndexObjet] = ancien;
  }
  if (c.SansErreur()) InsereObjet(f, c);
  if (!parPaires && redefinition && c.SansErreur()) {
    // These checks need the new definition in the figure, as they ask whether the object there is
    // still free.
    VerifieCommandesApresRedefinition(f, c);
    if (c.SansErreur() && f.Objets[c.IndexObjet].Genre == Genre::Droite &&
        code != Code::DroiteGraduee)
      VerifieDroitesAvecRepere(f, c);
  }
  if (!parPaires && redefinition && c.SansErreur()) {
    // A new definition may use objects with higher numbers. If object 12 is redefined from object
    // 15, it has to move behind it, since the computation goes in ascending order.
    const int e = ReordonneObjets(f);
    if (e) c.Erreur = uint16_t(e);
  }
  if (!parPaires && c.SansErreur()) {
    // Reordering may have changed the number, so the object is found again by name and genre. When
    // the lookup gives nothing, the last object is taken.
    c.IndexObjet = uint8_t(ChercheObjetParNomEtGenre(f, c.NomObjetLu.substr(0, 10), d.Genre));
    if (c.IndexObjet == 0) c.IndexObjet = f.NombreObjets;
    DescripteurObjet& o = f.Objets[c.IndexObjet];
    // Bit 4 of the attributes records the choice of the first intersection; the second point goes
    // without it, which is what distinguishes two objects built on the same data.
    if ((o.CodeConstruction == Code::IntersectionDroiteCercle ||
         o.CodeConstruction == Code::IntersectionCercles) &&
        c.ChoixIntersection == 1)
      o.Attributs |= 1u << 4;
    // Objects that depend on a redefined one must follow it, so the user objects are computed
    // again. Nothing depends yet on a new object, and computing it alone is enough.
    if (redefinition) {
      for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) CalculeObjet(f, uint8_t(i));
    } else {
      CalculeObjet(f, f.NombreObjets);
    }
  }
  // An error above 516 brings back the copy, including the piloted object cleared earlier. A mere
  // reason leaves the redefinition in place.
  if (avantRedefinition) {
    if (c.Bloquee()) avantRedefinition->Restaure();
    else avantRedefinition->Oublie();
  } else if (!parPaires && c.Bloquee() && f.NombreObjets == nombreAvant) {
    RendRunsAjoutes(f, reservoirs);
  }
  // An object that came out not valid: its reason (416 to 459, or 541 for a
  // curve whose point count, computed from a variable, is out of range) is
  // no creation error.
  bool raison = c.Erreur != 0 && c.Erreur <= DerniereRaison;
  if (!parPaires && c.Erreur == 0 && c.IndexObjet && f.Objets[c.IndexObjet].NonValide) {
    const uint16_t motif = f.Objets[c.IndexObjet].MotifNonValidite;
    // A missing reason becomes 416, so that an object that is not valid still leads to a message.
    // The flag raison carries the distinction from here on, as the number alone cannot: 541 lies
    // above 516.
    c.Erreur = motif ? motif : 416;
    raison = true;
    NomErreur1 = NomObjet(f, c.IndexObjet);
  }
  // Real errors are shown for every origin, reasons only to the user of a dialog. From a sentence
  // in mode 2, a reason of 416 opens no box: CreeNonValide becomes 1 and Erreur returns to 0.
  if (c.Erreur != 0 && (c.Origine == OrigineDialogue || !raison)) {
    const std::string nom = c.IndexObjet >= 1 && c.IndexObjet <= f.NombreObjets
                                ? NomAvecDelimiteurs(f, c.IndexObjet)
                                : c.NomObjetLu;
    SignaleConstruction(f.HandleFenetre, c.Erreur, nom, f.InvalidesAutorises != 0, raison);
    // Confirmed (0) or refused (518): no longer a reason to keep.
    if (raison && (c.Erreur == 0 || c.Erreur == ErreurAnnulee)) {
      // Yes keeps the object and notes that it is not valid. After No, Erreur stays 518 with the
      // object still in the figure, and restoring is left to the caller of the dialog entry.
      if (c.Erreur == 0) c.CreeNonValide = 1;
      raison = false;
    }
  }
  if (raison && c.Origine > 1) c.CreeNonValide = 1;
  // The object exists, so a reason must not look like a failure to the callers, which test Erreur
  // against 0.
  if (raison) c.Erreur = 0;
}

void SignaleErreurConstruction(uintptr_t fenetre, uint16_t& erreur, std::string_view nom,
                               bool invalidesAutorises) {
  SignaleConstruction(fenetre, erreur, nom, invalidesAutorises, erreur <= DerniereRaison);
}

void SignaleConstruction(uintptr_t fenetre, uint16_t& erreur, std::string_view nom,
                         bool invalidesAutorises, bool raison) {
  if (erreur == 0) return;
  if (raison) {
    const std::string m = RemplaceParametres(595, std::string(nom));
    const std::string raison = "(" + TexteErreur(erreur) + ")";
    if (invalidesAutorises) {
      const std::string texte = raison + "\n\n" + ChaineRessource(4752);
      // Closing the box in another way than by Yes counts as a refusal.
      erreur = BoiteMessageStyle(texte, m, kvp::MB_YESNO) == kvp::IDYES ? 0 : ErreurAnnulee;
    } else {
      BoiteMessageStyle("  " + m + "\n\n" + raison, ChaineRessource(515), kvp::MB_OK | kvp::MB_ICONHAND);
      erreur = ErreurAnnulee;
    }
    return;
  }
  // A cancellation comes from the user, who needs no message about it.
  if (erreur != ErreurAnnulee) AfficheErreur(fenetre, erreur);
}

bool EstFigureDeTravail(const Figure& f) {
  return f.FigureProprietaire != nullptr && f.FigureProprietaire != &f;
}

void GardeZoneAffichages(Figure& f) {
  // A height already chosen is kept; 50 is given only to a zone that is closed while the figure
  // holds a display.
  if (f.HauteurAffichages == 0 && ContientAffichage(f)) f.HauteurAffichages = 50;
}

namespace {

// The first object that the construction made (numbers above 'avant') or
// redefined whose sentence the reader could not take back, 0 when none.
int ObjetAPhraseTropLongue(Figure& f, int avant, const ConstructionEnCours& c) {
  auto trop = [&f](int i) { return PlusLongueLigne(PhraseDefinition(f, i)) > LongueurMaxLigne; };
  // One construction can make several objects, so each new number is tested. When the count has
  // not changed, it was a redefinition, and the object is found by its name instead.
  if (f.NombreObjets > avant) {
    for (int i = avant + 1; i <= f.NombreObjets; ++i)
      if (trop(i)) return i;
    return 0;
  }
  const int i = ChercheObjetParNom(f, std::string_view(c.NomObjetLu).substr(0, 10));
  // Predefined objects, below PremierObjetUtilisateur, are not tested.
  return i >= PremierObjetUtilisateur && trop(i) ? i : 0;
}

// Such an object is not kept: the figure could be saved no more.
bool RefusePhraseTropLongue(Figure& f, int avant, const ConstructionEnCours& c) {
  const int i = ObjetAPhraseTropLongue(f, avant, c);
  if (!i) return false;
  NomErreur1 = NomAvecDelimiteurs(f, i);
  AfficheErreur(f.HandleFenetre, ErreurPhraseTropLongue);
  return true;
}

}  // namespace

// Builds the construction from the dialog's text, then applies two tests to the finished figure:
// its names and the length of the new sentences. The figure may be left changed when the result is
// false.
bool CreeObjetDepuisDialogue(Figure& f, std::string_view texte) {
  ::DialogueSaisie* d = f.DialogueSaisie;
  ConstructionEnCours c;
  c.TexteDonnees = std::string(texte);
  c.Erreur = 0;
  c.Origine = OrigineDialogue;
  c.UtiliseLongueur = 0;
  c.DepuisPhrase = 0;
  if (d && d->EstPrototype) {
    const Prototype* p = PrototypeDe(f, d->NumeroPrototypeDialogue);
    if (!p) {
      AfficheErreur(f.HandleFenetre, ErreurSyntaxe);
      return false;
    }
    c.Descripteur.NumeroPrototype = d->NumeroPrototypeDialogue;
    c.CodeDemande = p->CodeDuResultat;
  } else {
    c.Descripteur.NumeroPrototype = 0;
    c.CodeDemande = f.CommandeEnCours;
  }
  c.Descripteur.CodeConstruction = uint8_t(c.CodeDemande);
  if (c.CodeDemande == Code::PasPilotage) {
    // The step of the piloted object, redefined in place.
    const int p = f.ObjetPilote;
    if (p < PremierObjetUtilisateur || p > f.NombreObjets) {
      AfficheErreur(f.HandleFenetre, ErreurSyntaxe);
      return false;
    }
    // InitialiseDescripteur thus works with the object's own construction, while CodeDemande still
    // leads to ModifiePasPilotage. The index is set directly because the data carry no name.
    c.Descripteur.CodeConstruction = f.Objets[p].CodeConstruction;
    c.IndexObjet = uint8_t(p);
  }
  // Taken before the construction; it later separates new objects from a redefinition.
  const int avant = f.NombreObjets;
  ConstruitObjet(f, c);
  // VerifieNomsFigure shows its own error and does not touch c.Erreur, so ok has to carry that
  // failure.
  bool ok = c.Erreur == 0 && VerifieNomsFigure(f) == 0;
  if (ok && RefusePhraseTropLongue(f, avant, c)) {
    ok = false;
    if (d) MarqueLigneEnErreur(f, LignePlusLongue(*d));
  }
  if (!ok) {
    if (d) {
      // A check that named its row keeps it; otherwise the row being read.
      if (d->LigneEnErreur == 0) d->LigneEnErreur = d->LigneLue;
      if (c.Erreur == ErreurUniteManquante) d->LigneFinaleVisible = 1;
    }
    return false;
  }
  GardeZoneAffichages(f);
  // With nothing piloted yet, a free number just made becomes the piloted object. An existing
  // choice is left alone.
  if (f.ObjetPilote == 0 && c.IndexObjet >= PremierObjetUtilisateur && c.IndexObjet <= f.NombreObjets) {
    const int code = f.Objets[c.IndexObjet].CodeConstruction;
    if (code == Code::EntierLibreIntervalle || code == Code::ReelLibreIntervalle ||
        code == Code::ReelLibre || code == Code::EntierLibre)
      f.ObjetPilote = c.IndexObjet;
  }
  if (f.ObjetPilote != 0) MarqueDependantsPilote(f);
  return true;
}

// Valeur[0] is the length of the row's text. The strict comparison keeps the first of equals:
// lengths 12, 30 and 30 give row 2. At most 10 rows are looked at, and row 1 is the answer when
// there is no longer one.
uint8_t LignePlusLongue(const ::DialogueSaisie& d) {
  uint8_t ligne = 1;
  const int n = std::min<int>(d.NombreLignes, 10);
  for (int i = 2; i <= n; ++i)
    if (d.Lignes[i].Valeur[0] > d.Lignes[ligne].Valeur[0]) ligne = uint8_t(i);
  return ligne;
}

// The two bytes of the code are separated: 0x0305 means prototype 3 with construction 5, and a
// high byte of 0 an ordinary construction.
bool CreeObjetDepuisPhrase(Figure& f, std::string_view texte, uint8_t mode, uint16_t code,
                           std::string& nom, bool& nonValide) {
  ConstructionEnCours c;
  c.TexteDonnees = std::string(texte);
  c.Origine = mode;
  c.DepuisPhrase = 1;
  c.Erreur = 0;
  c.UtiliseLongueur = 0;
  c.CodeDemande = uint16_t(code & 0xFF);
  c.Descripteur.CodeConstruction = uint8_t(code & 0xFF);
  c.Descripteur.NumeroPrototype = uint8_t(code >> 8);
  ConstruitObjet(f, c);
  // Name and validity are given back even on failure, so the caller can use them in its report.
  nom = c.NomObjetLu.substr(0, 10);
  nonValide = c.CreeNonValide != 0;
  if (c.Erreur != 0) return false;
  GardeZoneAffichages(f);
  // A new object may depend on the piloted one: it moves with it.
  if (f.ObjetPilote != 0) MarqueDependantsPilote(f);
  return true;
}

// Examines the finished figure and stops at the first fault, which it shows. Lines made from pairs
// of points are passed over, having no name of their own.
uint16_t VerifieNomsFigure(const Figure& f) {
  uint16_t e = 0;
  auto fin = [&e](uint16_t x) {
    e = x;
    AfficheErreur(0, e);
    return e;
  };
  // The displayed names, each made once: the check compares every object
  // with the earlier ones.
  std::vector<std::string> affiches(std::size_t(f.NombreObjets) + 1);
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (!EstParPaires(f.Objets[i].CodeConstruction)) affiches[std::size_t(i)] = NomObjetAffiche(f, i);
  // The set holds views into the strings of affiches, so that vector must not be resized or
  // changed while the set is in use.
  std::unordered_set<std::string_view> precedents;
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i) {
    const DescripteurObjet& o = f.Objets[i];
    if (EstParPaires(o.CodeConstruction)) continue;
    const std::string& affiche = affiches[std::size_t(i)];
    std::string n = affiche.substr(0, 10);
    // The validity test applies to the bare name of a vector, without what its displayed form
    // adds.
    if (o.Genre == Genre::Vecteur) ExtraitNomVecteur(n, e);
    if (e == 0) NomObjetValide(o.Genre, n, e);
    if (e > DerniereRaison) return fin(e);
    if (o.Genre == Genre::Suite) {
      for (int j = PremierObjetUtilisateur; j <= f.NombreObjets; ++j) {
        const std::string autre = NomObjet(f, j);
        // A sequence reserves its first letter: with a sequence u, another object named u1 is
        // refused. Names of one character pass here; an identical one is caught by the duplicate
        // test below.
        if (j != i && autre.size() > 1 && !n.empty() && autre[0] == n[0]) {
          NomErreur1 = n;
          NomErreur2 = autre;
          return fin(560);
        }
      }
    }
    const int code = o.CodeConstruction;
    if (EcritEnVariables(code) && o.NumeroPrototype == 0) {
      // Neither the object nor its antecedents may be named by one of its
      // variables: X and Y, or the letter the expressions are written in.
      std::string variables;
      if (code == Code::CourbeParametree || code == Code::DroiteEquation ||
          code == Code::DemiPlanInequation || code == Code::CourbeCartesienne)
        variables = "XY";
      if (code == Code::CourbeParametree || code == Code::Fonction || code == Code::CourbePolaire) {
        // The letter is read from formula 1 for a function, and from formula 4 for parametric and
        // polar curves.
        const char v = LettreVariable(f, i, code == Code::Fonction ? 1 : 4);
        // X and Y already denote the coordinates of a parametric curve, so its parameter cannot
        // take either letter.
        if (code == Code::CourbeParametree && (v == 'X' || v == 'Y')) {
          NomErreur1 = std::string(1, v);
          NomErreur2 = NomObjet(f, i);
          return fin(631);
        }
        if (v != 0) variables += v;
      }
      uint8_t liste[256];
      const int n = ListeAntecedents(f, i, liste);
      // The loop runs one step past the list on purpose: with two antecedents, k = 0 and 1 read
      // the list and k = 2 tests the object itself.
      for (int k = 0; k <= n; ++k) {
        const int a = k < n ? liste[k] : i;
        const std::string nom = NomObjet(f, a);
        // A variable is one letter, so longer names cannot clash with it.
        if (nom.size() == 1 && variables.find(nom[0]) != std::string::npos) {
          NomErreur1 = nom;
          NomErreur2 = NomObjet(f, i);
          return fin(631);
        }
      }
    }
    // Displayed names are compared whole, before the cut to 10 characters. A failed insertion
    // means that an earlier object already shows the same name.
    if (!precedents.insert(affiche).second) {
      NomErreur1 = affiche;
      return fin(522);
    }
  }
  return 0;
}

namespace {

// The free object of that name and genre, or 0 with the error set (588 when
// it exists but is not free).
int ObjetLibre(const Figure& f, std::string_view nom, int genre, int niveau, uint16_t& erreur) {
  int i = 0;
  ResoutNomObjetExistant(f, genre, nom.substr(0, 10), niveau, i, erreur);
  if (erreur > DerniereRaison) return 0;
  if (!EstObjetLibre(f, i)) {
    NomErreur1 = NomObjet(f, i);
    erreur = 588;
    return 0;
  }
  return i;
}

// Moves free object i to the position (x, y), or the value x.
void PlaceObjetLibre(Figure& f, int i, Reel x, Reel y, bool redessine, uint16_t& erreur) {
  Reel valeurs[2];
  // Turns the wanted position into the free parameters of the object, or refuses it; the figure is
  // written only afterwards. A numeric variable passes its value as x and 0 as y.
  PositionObjetLibre(f, uint8_t(i), x, y, valeurs[0], valeurs[1], erreur);
  if (erreur > DerniereRaison) return;
  EnsembleObjets e{};
  e.Ajoute(i);
  EcritParametresLibres(f, e, std::span<const Reel>(valeurs), redessine);
}

Reel ValeurTexte(Figure& f, std::string_view texte, int niveau, uint16_t& erreur) {
  ContexteFigure contexte(f);
  // A separate word, so that a successful calculation does not erase an error the caller already
  // holds. On failure the returned value must not be used, hence the tests after the calls.
  uint16_t e = 0;
  const Reel v = CalculValeurDonnee(contexte, std::string(texte.substr(0, 80)), uint8_t(niveau), e);
  if (e) erreur = e;
  return v;
}

}  // namespace

void AffecteVariableNumerique(Figure& f, std::string_view nom, std::string_view valeur, int niveau,
                              bool redessine, uint16_t& erreur) {
  // The name is resolved before the value is calculated and the figure is written last, so an
  // error at either step changes nothing.
  const int i = ObjetLibre(f, nom, 8, niveau, erreur);
  if (!i) return;
  const Reel v = ValeurTexte(f, valeur, niveau, erreur);
  if (erreur > DerniereRaison) return;
  PlaceObjetLibre(f, i, v, Reel(0), redessine, erreur);
}

void AffectePointLibreValeur(Figure& f, std::string_view nom, std::string_view point, int niveau,
                             bool redessine, uint16_t& erreur) {
  const int i = ObjetLibre(f, nom, 1, niveau, erreur);
  if (!i) return;
  int p = 0;
  LitNomPoint(f, point, niveau, p, erreur);
  if (erreur > DerniereRaison) return;
  // Only the current coordinates of the other point are copied; no dependence is created between
  // the two.
  PlaceObjetLibre(f, i, LitValeur1(f, p), LitValeur2(f, p), redessine, erreur);
}

void AffectePointLibreCoordonnees(Figure& f, std::string_view nom, std::string_view repere,
                                  std::string_view x, std::string_view y, int niveau, bool redessine,
                                  uint16_t& erreur) {
  const int i = ObjetLibre(f, nom, 1, niveau, erreur);
  if (!i) return;
  int r = 0;
  ResoutNomObjetExistant(f, Genre::Repere, repere.substr(0, 10), niveau, r, erreur);
  if (erreur > DerniereRaison) return;
  const Reel vx = ValeurTexte(f, x, niveau, erreur);
  if (erreur > DerniereRaison) return;
  const Reel vy = ValeurTexte(f, y, niveau, erreur);
  if (erreur > DerniereRaison) return;
  // The frame stores its origin in values 1 and 2, its first vector in 3 and 4, its second in 5
  // and 6. With origin (1, 2), vectors (2, 0) and (0, 3) and coordinates (4, 5), the point goes to
  // (1 + 8 + 0, 2 + 0 + 15) = (9, 17).
  const Reel px = LitValeur(f, r, 1) + vx * LitValeur(f, r, 3) + vy * LitValeur(f, r, 5);
  const Reel py = LitValeur(f, r, 2) + vx * LitValeur(f, r, 4) + vy * LitValeur(f, r, 6);
  PlaceObjetLibre(f, i, px, py, redessine, erreur);
}

namespace {

// Object sentences: the construction code of the template and the parameter
// text go to object creation.
void PhraseObjet(Figure& f, LigneAnalysee& l) {
  const int code = CodeDuModele(l.NumeroModele);
  if (code == 0) {
    // A template of no construction (the predefined unit) makes nothing.
    l.CodeResultat = ResultatPhraseIncorrecte;
    return;
  }
  if (EstObjetDonne(code) && !EstFigureDeTravail(f)) {
    l.CodeResultat = ResultatPhraseIncorrecte;
    return;
  }
  l.CodeConstruction = uint16_t(code);
  if (code == Code::AffichageTexte) {
    // A text display keeps the text exactly as written after ": ".
    const std::size_t p = l.Ligne.find(':');
    // Skips the colon and the blank after it. The minimum covers a line that ends with the colon,
    // where p + 2 would lie past the end and substr would throw.
    l.ValeursParametres[1] = p == std::string::npos ? std::string() : l.Ligne.substr(std::min(l.Ligne.size(), p + 2));
  }
  // Called after the replacement above, so that the joined text contains the display's exact
  // wording.
  TexteParametres(l);
  std::string nom;
  bool nonValide = false;
  const bool ok = CreeObjetDepuisPhrase(f, l.TexteParametres, l.ModeExecution, uint16_t(code), nom, nonValide);
  l.NomObjetCree = nom;
  l.CreeNonValide = nonValide ? 1 : 0;
  l.CodeResultat = ok ? 0 : ResultatSyntaxeIncorrecte;
}

// Registration happens during static initialization; the constant exists to make this lambda run.
// The table behind EnregistreGestionnaire must therefore be usable at that moment.
const bool PhrasesObjetsEnregistrees = [] {
  auto enregistre = [](int de, int a) {
    for (int n = de; n <= a; ++n) EnregistreGestionnaire(n, PhraseObjet);
  };
  enregistre(2003, 2003);
  enregistre(2006, 2171);
  enregistre(2248, 2257);
  return true;
}();

}  // namespace

void CreeObjetDepuisExport(Figure& f, uint8_t code, std::string_view donnees, uint16_t style,
                           uint16_t attributs, std::string_view cadre, Reel x, Reel y) {
  // Exceptions are stopped here, since the exported C function that calls this one must not let
  // them out.
  try {
    // Data the reader would refuse once written: a control byte, a given
    // object outside a prototype.
    if (ContientOctetDeControle(donnees) || (EstObjetDonne(code) && !EstFigureDeTravail(f))) {
      NomErreur1 = std::string(donnees);
      AfficheErreur(f.HandleFenetre, EstObjetDonne(code) ? ResultatPhraseIncorrecte : ErreurSyntaxe);
      return;
    }
    SauvegardeAvantModification sauvegarde(f);
    // Without a saved copy a refused construction could not be undone, so nothing is attempted.
    if (!sauvegarde.Tenue()) return;
    ConstructionEnCours c;
    c.DepuisPhrase = 0;
    c.TexteDonnees = std::string(donnees);
    c.Origine = OrigineExport;
    c.CodeDemande = code;
    c.Descripteur.CodeConstruction = code;
    c.Descripteur.NumeroPrototype = 0;
    // Must precede ConstruitObjet, as CreeObjet copies these words into the descriptor.
    Export.style = style;
    Export.attributs = attributs;
    const std::string nomCadre(cadre.substr(0, 10));
    Export.cadre =
        nomCadre.empty() ? 0 : uint8_t(ChercheObjetParNomEtGenre(f, nomCadre, Genre::Cadre));
    TirageX = x;
    TirageY = y;
    const int avant = f.NombreObjets;
    ConstruitObjet(f, c);
    // Oublie is reached only on full success. On an error, a sentence that is too long or an
    // exception, the destructor of sauvegarde restores the figure.
    if (c.Erreur == 0 && !RefusePhraseTropLongue(f, avant, c)) {
      GardeZoneAffichages(f);
      sauvegarde.Oublie();
    }  // else the guard puts the figure back
  } catch (...) {
  }
}

}  // namespace kv

extern "C" {

KV_EXPORT void CREEOBJETKV(Figure* f, uint8_t code, const uint8_t* donnees, uint16_t style,
                           uint16_t attributs, const uint8_t* cadre, KvReel6 x, KvReel6 y) {
  if (!kv::FigureOuverte(f)) return;
  kv::CreeObjetDepuisExport(*f, code, kv::VueChaineK(donnees), style, attributs,
                            kv::VueChaineK(cadre), kv::DepuisOctets(x), kv::DepuisOctets(y));
}

KV_EXPORT void INITREPEREKV(Figure* f, KvReel6 decalageX, KvReel6 decalageY, KvReel6 zoom,
                            uint16_t style) {
  if (!kv::FigureOuverte(f)) return;
  f->DecalageX = kv::DepuisOctets(decalageX);
  f->DecalageY = kv::DepuisOctets(decalageY);
  f->FacteurZoom = kv::DepuisOctets(zoom);
  // The framing just set is also kept as the initial one, in the order zoom, X offset, Y offset.
  f->CadrageInitial[0] = f->FacteurZoom;
  f->CadrageInitial[1] = f->DecalageX;
  f->CadrageInitial[2] = f->DecalageY;
  // Computed once the offsets and the zoom are in place, since the transformation derives from
  // them.
  kv::CalculeTransformation(*f);
  f->Objets[4].Style = style;
}

}  // extern "C"
