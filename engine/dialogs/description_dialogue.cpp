/*
 * Fills the record behind an entry dialog: title, instruction, input rows, an extra row 0 and a
 * trailing row. InitDialogueBoiteSaisie resets the record, then takes the rows from a prototype or
 * from the fixed table of the kind; piloting and image kinds complete theirs, and row 0 and a unit
 * row come last. A choice is one string of entries separated by semicolons, the current one first.
 * Separately, AjouteLigneDialogueFigure inserts text into the current row after NormaliseDialogue
 * has bounded the record. The exported functions do nothing on a null or closed figure and let no
 * exception out.
 */
#include "dialogs/description_dialogue.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/chaines.h"
#include "common/reel_texte.h"
#include "common/utilitaires.h"
#include "core/expressions/figure_expressions.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/dialogue_saisie.h"
#include "dialogs/lignes_dialogue.h"
#include "language/prototypes.h"

namespace kv {

namespace {

constexpr int ContextePrototype = 167;
constexpr int RepereParDefautInitial = 4;  // "Vara"
constexpr int UniteParDefautInitiale = 7;  // "Uoxy"
// NombreLignes counts rows 1 to 10 only. Row 0 and the trailing row at NombreLignes + 1 come on
// top, so indexes go up to 11.
constexpr int MaxLignesSaisie = 10;
constexpr std::size_t LongueurNomObjet = 4;  // object names have 1 to 4 characters

// Labels of row 0 and of the trailing row.
constexpr uint16_t LibelleRepere = 4607, LibelleUnite = 4608, LibelleUniteAngle = 4609,
                   LibelleDemiPlan = 4625;
// Engine words of the choice rows.
constexpr uint16_t MotDegre = 2293, MotRadian = 2294, MotOuvert = 2305, MotFerme = 2306;
constexpr uint16_t MotOui = 4754, MotNon = 4755, MotLargeurImage = 4756, MotLongueurCercle = 4757,
                   MotLongueurArc = 4758, MotLongueurSegment = 4759, MotUniteUoxy = 4760,
                   MotUniteDe = 4761, MotBoucle = 4762, MotNonBoucle = 4763, MotAucun = 4765;
// Labels and hints of the piloting and image dialogs.
constexpr uint16_t LibellePilotageModifiable = 4539, LibelleCopieCouleur = 4455,
                   LibelleImpressionCouleur = 4526, LibelleUnitePilotage = 4540,
                   LibellePilotage = 4605, LibelleUniteReference = 4527;
constexpr uint16_t ConsignePilotage = 4400, ConsigneDoubleCadre = 4408;

bool EstPrototype(int k) { return k >= PremierGenrePrototype && k <= DernierGenrePrototype; }

// A default that is an accessible object of that construction code, else
// the predefined one.
int DefautAccessible(const Figure& f, int defaut, int code, int initial) {
  // The range is tested first, since the tests after it index the objects. The predefined number
  // is returned without any check.
  if (defaut <= 0 || defaut > f.NombreObjets || EstAccesInterdit(f, defaut) ||
      f.Objets[defaut].CodeConstruction != code)
    return initial;
  return defaut;
}

// Joining "Abc" and "De" takes 3 + 1 + 2 = 6 characters. The first name that does not fit sets
// plein, and no later name is added even if it is shorter, so the list is cut at one point and
// never inside a name.
void AjouteAuChoix(std::string& liste, std::string_view nom, bool& plein) {
  if (plein) return;
  const std::size_t ajout = nom.size() + (liste.empty() ? 0 : 1);
  if (liste.size() + ajout > LongueurValeur) {
    plein = true;
    return;
  }
  if (!liste.empty()) liste += ';';
  liste += nom;
}

// The default opens the list because the first entry is the current choice. The predefined object
// stands below the user objects, so the loop cannot repeat it, and the default is skipped there by
// its number.
std::string ListeDe(const Figure& f, int defaut, int initial, int code) {
  std::string liste;
  bool plein = false;
  AjouteAuChoix(liste, NomObjet(f, defaut), plein);
  if (defaut != initial) AjouteAuChoix(liste, NomObjet(f, initial), plein);
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets && !plein; ++i)
    if (i != defaut && !EstAccesInterdit(f, i) && f.Objets[i].CodeConstruction == code)
      AjouteAuChoix(liste, NomObjet(f, i), plein);
  return liste;
}

// Two choices, the first one current; the row accepts the longer.
void DeuxChoix(LigneDialogue& l, std::string_view premier, std::string_view second) {
  EcritValeur(l, std::string(premier) + ";" + std::string(second));
  l.LongueurMax = uint8_t(std::max(premier.size(), second.size()));
}

// The first name of 'prefixe' followed by 0, 1, 2 ... that names no object.
// Only names an object can bear (four characters) are offered: none when
// they are all taken.
std::string NomLibre(const Figure& f, std::string_view prefixe) {
  for (int n = 0;; ++n) {
    std::string nom = std::string(prefixe) + std::to_string(n);
    // With "Af" the names tried run from Af0 to Af99; Af100 has five characters, so the search
    // ends with an empty name.
    if (nom.size() > LongueurNomObjet) return {};
    if (!ChercheObjetParNom(f, nom)) return nom;
  }
}

// This test and the next only choose the prefix of the name that LignesFixes proposes.
bool EstAffichage(int k) { return (k >= 96 && k <= 99) || (k >= 174 && k <= 176) || k == 178; }
bool EstCommande(int k) {
  return k == 25 || (k >= 100 && k <= 107) || k == 113 || k == 114 || k == 119;
}

void LignesFixes(Figure& f, ::DialogueSaisie& d, int k, bool modification) {
  const LignesDuGenre* g = LignesDeGenre(k);
  if (!g) return;
  d.NumeroConsigne = g->Consigne;
  for (const LigneFixe& l : g->Lignes) {
    // An entry with label 0 ends the rows of the kind.
    if (!l.Libelle) break;
    AjouteLigneDialogue(d, l.Libelle, l.Longueur, l.TypeArgument);
    // The row just appended is the last one counted, so the flags of the table entry go there.
    LigneDialogue& r = d.Lignes[d.NombreLignes];
    if (l.Drapeaux & LigneHaute) EffaceDrapeauLigne(d);
    if (l.Drapeaux & LigneFormule) r.LigneExpression = 1;
    if (l.Drapeaux & LigneFacultative) r.Facultative = 1;
  }
  // When an object is being modified, the rows already hold its values, so nothing is proposed.
  if (modification) return;
  // The name of the new object is asked for in the last fixed row; a proposal is written only
  // while that row is empty.
  LigneDialogue& nom = d.Lignes[d.NombreLignes];
  if (Valeur(nom).empty()) {
    if (EstAffichage(k)) EcritValeur(nom, NomLibre(f, "Af"));
    if (EstCommande(k)) EcritValeur(nom, NomLibre(f, "Cm"));
  }
  if (k == Code::CourbeParametree || k == Code::CourbePolaire) EcritValeur(d.Lignes[1], "t");
  // The number of the modified object is checked against the count before its name is read.
  if (k == CommandeModifier && f.ObjetModifie && f.ObjetModifie <= f.NombreObjets)
    EcritValeur(d.Lignes[1], NomObjetAffiche(f, f.ObjetModifie));
  if (k == CommandeRythme) EcritValeur(d.Lignes[1], std::to_string(f.PeriodeHorloge));
}

// Argument type and length of a prototype's given object, by its genre.
void LignePrototype(LigneDialogue& l, int genre) {
  // Numbers and vectors are typed as expressions and get 80 characters and the expression flag.
  // Any genre without a case below gets argument type 0.
  l.LongueurMax = genre == Genre::Droite ? 8 : (genre == Genre::Nombre || genre == Genre::Vecteur) ? 80 : 4;
  switch (genre) {
    case Genre::Point: l.TypeArgument = 1; break;
    case Genre::Droite: l.TypeArgument = 12; break;
    case Genre::Cercle: l.TypeArgument = 3; break;
    case Genre::Arc: l.TypeArgument = 4; break;
    case Genre::Repere: l.TypeArgument = 5; break;
    case Genre::Nombre:
    case Genre::Vecteur: l.TypeArgument = 95; l.LigneExpression = 1; break;
    case Genre::UniteLongueur: l.TypeArgument = 86; break;
    case Genre::Transformation: l.TypeArgument = 14; break;
    default: l.TypeArgument = 0;
  }
}

}  // namespace

void LignesPrototype(Figure& f, ::DialogueSaisie& d, int slot) {
  d.NumeroPrototypeDialogue = uint8_t(slot);
  // The slot comes from a kind already tested by EstPrototype, less 1000.
  const Prototype* p = f.TablePrototypes ? f.TablePrototypes->Slots[slot] : nullptr;
  if (!p) return;  // an empty slot: a record without rows
  FixeTextesPrototype(d, p->Titre, p->TexteAide ? std::string_view(p->TexteAide) : "");
  // There is one row per given object and a last one for the name of the result: two given objects
  // make three rows, the third accepting four characters.
  const int n = std::min<int>(p->NombreDonnes + 1, MaxLignesSaisie);
  d.NombreLignes = uint8_t(n);
  for (int i = 1; i <= n; ++i) {
    LigneDialogue& l = d.Lignes[i];
    l.NumeroLibelle = 1;
    EcritTexte(l.Libelle, LongueurValeur, p->Libelles[std::size_t(i)]);
    if (i < n) {
      LignePrototype(l, p->GenresDonnes[std::size_t(i)]);
    } else {
      l.LongueurMax = 4;
      l.TypeArgument = 0;
    }
  }
}

namespace {

// The piloted object's unit of steps: of the frame, of a line with a frame,
// or the length of its segment, circle or arc.
std::string TexteUnitePilotage(const Figure& f, int p) {
  const int code = f.Objets[p].CodeConstruction;
  const int a1 = Antecedent1(f, p), a2 = Antecedent2(f, p);
  // Puts the name in place of the marker #1 of the resource text; a text without the marker is
  // returned as it is.
  auto avec = [](uint16_t mot, const std::string& nom) {
    std::string t = ChaineRessource(mot);
    const std::size_t k = t.find("#1");
    if (k != std::string::npos) t.replace(k, 2, nom);
    return t;
  };
  // With antecedents named A and B, the name inserted is [AB].
  auto segment = [&] { return avec(MotLongueurSegment, "[" + NomObjet(f, a1) + NomObjet(f, a2) + "]"); };
  switch (code) {
    case Code::PointLibre:
    case Code::PointLibreDansCadre: return ChaineRessource(MotUniteUoxy);
    case Code::PointSurDemiDroite:
      return a1 == 2 || a1 == 3 ? ChaineRessource(MotUniteUoxy) : segment();
    case Code::PointSurDroite:
      // A second antecedent means that the unit is the segment between the two. Without one, the
      // first antecedent is the line itself, and only a graduated line gives its own unit.
      if (a2 != 0) return segment();
      return f.Objets[a1].CodeConstruction == Code::DroiteGraduee ? avec(MotUniteDe, NomObjet(f, a1))
                                                                   : ChaineRessource(MotUniteUoxy);
    case Code::PointSurSegment: return segment();
    case Code::PointSurCercle: return avec(MotLongueurCercle, NomObjet(f, a1));
    case Code::PointSurArc: return avec(MotLongueurArc, NomObjet(f, a1));
    default: return {};
  }
}

// The step in force: the formula's text, or the stored number when it
// differs from the formula's value by more than a tenth.
std::string TextePasPilotage(Figure& f, int p) {
  const DescripteurObjet& o = f.Objets[p];
  const bool intervalle =
      o.CodeConstruction == Code::EntierLibreIntervalle || o.CodeConstruction == Code::ReelLibreIntervalle;
  // Objects limited to an interval keep their step in the third formula, the others in the first.
  // With too few formulas the text is empty, which also protects the index used below.
  if (o.NombreFormules < (intervalle ? 3 : 1)) return {};
  const std::string formule = TexteExpression(f, IndexFormule(f, p, intervalle ? 3 : 1), false);
  uint16_t e = 0;
  const double v = CalculValeurDonnee(f, formule, 2, e).d();
  // The step in force is the last stored value of the object, or 0 when it has none.
  const Reel pas = o.NombreValeurs ? LitValeur(f, p, o.NombreValeurs) : Reel(0);
  // For a formula worth 0.5, a stored step of 0.52 still shows the formula, but 0.6 shows the
  // number, since the gap of 0.1 exceeds 0.05. When the formula is worth 0, any other stored step
  // is shown as a number.
  return std::fabs(v - pas.d()) > 0.1 * v ? ReelEnTexte(pas) : formule;
}

// Kind 163: the step row of the piloted object, the "+ and -" choice and
// the trailing unit or looping row.
void LignesParametresPilotage(Figure& f, ::DialogueSaisie& d, bool modification) {
  const int p = f.ObjetPilote;
  d.NumeroConsigne = ConsignePilotage;
  d.GenreLigneSupplementaire = '1';
  d.LigneFinaleSeparee = 1;
  // ObjetPilote may be 0 or no longer name a user object. Row 0 is still filled then, but nothing
  // is read from the object.
  const bool pilote = p >= PremierObjetUtilisateur && p <= f.NombreObjets;
  LigneDialogue& l0 = d.Lignes[0];
  l0.NumeroLibelle = LibellePilotageModifiable;
  const std::string oui = ChaineRessource(MotOui), non = ChaineRessource(MotNon);
  if (pilote && (f.Objets[p].Attributs & AttrNonModifiable)) DeuxChoix(l0, non, oui);
  else DeuxChoix(l0, oui, non);
  if (!pilote) return;
  const DescripteurObjet& o = f.Objets[p];
  EcritTexte(d.InsertionConsigne, LongueurValeur, NomObjet(f, p));
  if (!modification) EcritValeur(d.Lignes[1], TextePasPilotage(f, p));
  const int code = o.CodeConstruction;
  const bool boucle = o.Attributs & AttrPiloteEnBoucle;
  // The trailing row follows the last counted row, so this index is right only once the fixed rows
  // are in place.
  LigneDialogue& fin = d.Lignes[d.NombreLignes + 1];
  if (code == Code::PointLibre || (code >= Code::PointLibreDansCadre && code <= Code::PointSurArc)) {
    d.LigneFinale = d.LigneFinaleVisible = 1;
    fin.NumeroLibelle = LibelleUnitePilotage;
    const std::string unite = TexteUnitePilotage(f, p), largeur = ChaineRessource(MotLargeurImage);
    const bool surLongueur =
        code == Code::PointSurSegment || code == Code::PointSurCercle || code == Code::PointSurArc;
    // The same attribute is read in opposite ways. For points on a segment, circle or arc it puts
    // the image width first, and its absence the object's own length; for the other points it puts
    // the unit first, and its absence the width. A point on a circle without the attribute
    // compares true with false, so its unit comes first.
    if (surLongueur == boucle) DeuxChoix(fin, largeur, unite);
    else DeuxChoix(fin, unite, largeur);
  } else if (code == Code::EntierLibreIntervalle || code == Code::ReelLibreIntervalle) {
    d.LigneFinale = d.LigneFinaleVisible = 1;
    fin.NumeroLibelle = LibellePilotage;
    if (!modification) {
      const std::string b = ChaineRessource(MotBoucle), nb = ChaineRessource(MotNonBoucle);
      if (boucle) DeuxChoix(fin, b, nb);
      else DeuxChoix(fin, nb, b);
    }
    // This stands after the choice because DeuxChoix sets the length to that of its longer entry.
    fin.LongueurMax = 10;
  }
}

// Kinds 172 and 210: the width, the frame (unless the image is limited to
// the double frame), the colour choice and the reference unit.
void LignesImage(Figure& f, ::DialogueSaisie& d, int k) {
  // Copying and printing share these rows and differ in the stored width, frame, options and the
  // label of row 0. The limited image replaces width and options for both.
  const bool impression = k == CommandeImprimer;
  d.GenreLigneSupplementaire = '1';
  d.LigneFinaleSeparee = 1;
  const ChaineFixe<2>* options = &f.OptionsCopie;
  uint16_t largeur = impression ? f.LargeurImpression : f.LargeurCopie;
  if (f.ImageLimitee) {
    d.NumeroConsigne = ConsigneDoubleCadre;
    // The trailing row now falls on row 2, so row 3 is copied over it to remove the label, flags
    // and value of the frame row.
    d.Lignes[2] = d.Lignes[3];  // no frame row
    d.NombreLignes = 1;
    options = &f.OptionsDoubleCadre;
    largeur = f.LargeurDoubleCadre;
  } else {
    const int cadre = impression ? f.CadreImpression : f.CadreCopie;
    // A frame number of 0 or above the object count shows the word for none.
    EcritValeur(d.Lignes[2], cadre && cadre <= f.NombreObjets ? NomObjet(f, cadre) : ChaineRessource(MotAucun));
    if (impression) options = &f.OptionsImpression;
  }
  // A stored width of 0 leaves the row without a new value.
  if (largeur) EcritValeur(d.Lignes[1], std::to_string(largeur));
  const std::string_view o = options->vue();
  LigneDialogue& l0 = d.Lignes[0];
  l0.NumeroLibelle = impression ? LibelleImpressionCouleur : LibelleCopieCouleur;
  const std::string oui = ChaineRessource(MotOui), non = ChaineRessource(MotNon);
  // The first character of the options decides the colour and the second the unit: "CF" puts yes
  // and the image width first. A missing character falls back to no and to the Uoxy unit, so an
  // empty text is accepted.
  if (!o.empty() && o[0] == 'C') DeuxChoix(l0, oui, non);
  else DeuxChoix(l0, non, oui);
  d.LigneFinale = d.LigneFinaleVisible = 1;
  LigneDialogue& fin = d.Lignes[d.NombreLignes + 1];
  fin.NumeroLibelle = LibelleUniteReference;
  const std::string l = ChaineRessource(MotLargeurImage), u = ChaineRessource(MotUniteUoxy);
  if (o.size() > 1 && o[1] == 'F') DeuxChoix(fin, l, u);
  else DeuxChoix(fin, u, l);
}

void LigneSupplementaire(Figure& f, ::DialogueSaisie& d, bool modification) {
  LigneDialogue& l = d.Lignes[0];
  // Row 0 keeps label 0 when the figure has no frame or unit to offer. Kind '1' falls to the
  // default because the piloting and image functions have already filled its row.
  switch (d.GenreLigneSupplementaire) {
    case '.':
      if (!ARepereUtilisateur(f)) return;
      l.NumeroLibelle = LibelleRepere;
      l.LongueurMax = 4;
      if (!modification) EcritValeur(l, ListeReperes(f));
      return;
    case '/':
      if (!AUniteAccessible(f)) return;
      l.NumeroLibelle = LibelleUnite;
      l.LongueurMax = 4;
      if (!modification) EcritValeur(l, ListeUnites(f));
      return;
    case '0':
      l.NumeroLibelle = LibelleUniteAngle;
      if (!modification) {
        const std::string degre = ChaineRessource(MotDegre), radian = ChaineRessource(MotRadian);
        if (f.DegresParDefaut) DeuxChoix(l, degre, radian);
        else DeuxChoix(l, radian, degre);
      }
      return;
    case '2':
      l.NumeroLibelle = LibelleDemiPlan;
      if (!modification) DeuxChoix(l, ChaineRessource(MotOuvert), ChaineRessource(MotFerme));
      return;
    default:
      return;
  }
}

}  // namespace

// Stores a length byte followed by the characters and cuts a longer text. The field needs capacite
// + 1 bytes, and capacite must fit in a byte.
void EcritTexte(uint8_t* champ, std::size_t capacite, std::string_view texte) {
  const std::size_t n = std::min(texte.size(), capacite);
  champ[0] = uint8_t(n);
  std::memcpy(champ + 1, texte.data(), n);
}

// The length byte is bounded by the capacity, so a wrong one cannot lead past the field. The
// result views the field itself and changes with it.
std::string_view LitTexte(const uint8_t* champ, std::size_t capacite) {
  return {reinterpret_cast<const char*>(champ + 1), std::min<std::size_t>(champ[0], capacite)};
}

void AjouteLigneDialogue(::DialogueSaisie& d, uint16_t libelle, uint8_t longueur, uint16_t type) {
  // A full record ignores the call without telling the caller.
  if (d.NombreLignes >= MaxLignesSaisie) return;
  // The count is raised before use because row 0 is reserved for the extra choice.
  LigneDialogue& l = d.Lignes[++d.NombreLignes];
  l.NumeroLibelle = libelle;
  l.LongueurMax = longueur;
  l.TypeArgument = type;
  if (type == 95) l.LigneExpression = 1;
}

// Acts on the last appended row, so it must directly follow the call that added it.
void EffaceDrapeauLigne(::DialogueSaisie& d) { d.Lignes[d.NombreLignes].LigneCourte = 0; }

// Frames with forbidden access count here, though ListeReperes leaves them out of the list.
bool ARepereUtilisateur(const Figure& f) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].Genre == Genre::Repere) return true;
  return false;
}

bool AUniteAccessible(const Figure& f) {
  for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
    if (f.Objets[i].Genre == Genre::UniteLongueur && !EstAccesInterdit(f, i)) return true;
  return false;
}

// Building the list can change the figure: a default that is no longer usable is replaced by the
// predefined frame, and the change stays.
std::string ListeReperes(Figure& f) {
  f.RepereParDefaut =
      uint8_t(DefautAccessible(f, f.RepereParDefaut, Code::Repere, RepereParDefautInitial));
  return ListeDe(f, f.RepereParDefaut, RepereParDefautInitial, Code::Repere);
}

// Repairs the stored default unit in the same way before listing.
std::string ListeUnites(Figure& f) {
  f.UniteParDefaut =
      uint8_t(DefautAccessible(f, f.UniteParDefaut, Code::UniteLongueur, UniteParDefautInitiale));
  return ListeDe(f, f.UniteParDefaut, UniteParDefautInitiale, Code::UniteLongueur);
}

// Brings every length, row number and selection bound into range before the record is used as
// text. The order matters: the row count is bounded before the current row, and the current row
// before its value gives the limit of the selection.
void NormaliseDialogue(::DialogueSaisie& d) {
  auto borne = [](uint8_t* champ, std::size_t capacite) {
    if (champ[0] > capacite) champ[0] = uint8_t(capacite);
  };
  borne(d.InsertionConsigne, LongueurValeur);
  borne(d.ExpressionPreparee, 255);
  for (LigneDialogue& l : d.Lignes) {
    borne(l.Libelle, LongueurValeur);
    borne(l.Valeur, LongueurValeur);
  }
  if (d.NombreLignes > MaxLignesSaisie) d.NombreLignes = MaxLignesSaisie;
  if (d.LigneCourante == 0 || d.LigneCourante > d.NombreLignes) d.LigneCourante = 1;
  const uint16_t longueur = d.Lignes[d.LigneCourante].Valeur[0];
  // For a value of 5 characters, a selection from 3 to 9 becomes 3 to 5. Keeping start <= end <=
  // length is what allows the substr calls of AjouteLigneDialogueFigure, which throw on a start
  // past the end.
  d.FinSelection = std::min(d.FinSelection, longueur);
  d.DebutSelection = std::min(d.DebutSelection, d.FinSelection);
}

void AjouteLigneDialogueFigure(Figure& f, std::string_view texte) {
  if (!f.DialogueSaisie) return;
  ::DialogueSaisie& d = *f.DialogueSaisie;
  NormaliseDialogue(d);
  LigneDialogue& l = d.Lignes[d.LigneCourante];
  const std::string_view v = Valeur(l);
  const std::size_t max = std::min<std::size_t>(l.LongueurMax, LongueurValeur);
  if (texte.size() + v.size() > max) return;
  // The text replaces the selection: "abcd" with 1 to 3 selected and "X" inserted gives "aXd", and
  // the insertion point moves to 2. The result is built in its own string because v views the row
  // about to be overwritten.
  std::string r(v.substr(0, d.DebutSelection));
  r += texte;
  r += v.substr(d.FinSelection);
  EcritValeur(l, r);
  d.DebutSelection = d.FinSelection = uint16_t(d.DebutSelection + texte.size());
}

void InitDialogueBoiteSaisie(Figure& f) {
  const int k = f.CommandeEnCours;
  const bool modification = f.CommandeValidee == CommandeModifier && f.DialogueSaisie;
  // A prototype dialog under modification keeps its record untouched, rows and selection included.
  if (modification && f.DialogueSaisie->EstPrototype) return;
  ::DialogueSaisie& d = modification ? *f.DialogueSaisie : NouveauDialogueSaisie(f);
  d.EstPrototype = EstPrototype(k);
  d.NumeroTitre = d.NumeroConsigne = 0;
  d.InsertionConsigne[0] = 0;
  d.GenreLigneSupplementaire = '-';
  d.LigneFinale = d.LigneFinaleVisible = d.LigneFinaleSeparee = 0;
  d.LigneCourante = 1;
  d.DebutSelection = d.FinSelection = 0;
  d.NombreLignes = 0;
  d.ContexteAide = d.EstPrototype ? ContextePrototype : uint8_t(k);
  d.ExpressionPreparee[0] = 0;
  for (LigneDialogue& l : d.Lignes) {
    l.NumeroLibelle = 0;
    // Labels, flags and argument types are rebuilt in both cases, while lengths and values survive
    // a modification because they carry the object's current definition.
    if (!modification) {
      l.LongueurMax = 0;
      l.Valeur[0] = 0;
    }
    l.LigneCourte = 1;
    l.Facultative = 0;
    l.TypeArgument = 0;
    l.LigneExpression = 0;
  }
  // Kind 163, for example, takes title 4163. Kinds from 1000 up get no number here; prototypes
  // take their title from their own text.
  if (k < 1000) d.NumeroTitre = uint16_t(k + 4000);
  if (d.EstPrototype) {
    LignesPrototype(f, d, k - 1000);
    return;
  }
  const LignesDuGenre* g = k < 256 ? LignesDeGenre(k) : nullptr;
  // Kind '1' is not taken from the table, since the piloting and image functions set it along with
  // the row.
  if (g && g->LigneSupplementaire != '1') d.GenreLigneSupplementaire = g->LigneSupplementaire;
  // The fixed rows come first: the two calls below fill rows by position and find the trailing row
  // from NombreLignes.
  LignesFixes(f, d, k, modification);
  if (k == CommandeParametresPilotage) LignesParametresPilotage(f, d, modification);
  if (k == CommandeCopieAjustee || k == CommandeImprimer) LignesImage(f, d, k);
  // Row 1 of these curves already proposes "t", so typing begins in row 2.
  if (k == Code::CourbeParametree || k == Code::CourbePolaire) d.LigneCourante = 2;
  LigneSupplementaire(f, d, modification);
  // The unit row is added only when the user has an accessible unit to choose. It sits just after
  // the counted rows and is not counted itself.
  if (g && g->UniteFinale && AUniteAccessible(f) && d.NombreLignes < 11) {
    d.LigneFinale = 1;
    LigneDialogue& l = d.Lignes[d.NombreLignes + 1];
    l.NumeroLibelle = LibelleUnite;
    l.LongueurMax = 4;
    if (!modification) EcritValeur(l, ListeUnites(f));
  }
}

}  // namespace kv

KV_EXPORT void AJOUTELIGNEDIALOGUEFIGURE(Figure* f, const uint8_t* texte) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::AjouteLigneDialogueFigure(*f, kv::VueChaineK(texte));
  } catch (...) {
  }
}

KV_EXPORT void INITDIALOGUEBOITESAISIE(Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return;
  try {
    kv::InitDialogueBoiteSaisie(*f);
  } catch (...) {
    // An exception can leave the record half filled, so it is released rather than kept for the
    // dialog.
    kv::LibereDialogueSaisie(*f);
  }
}
