// Handlers of the sentences that set a property of the figure: styles, free
// parameters, texts shown in place of names, options, framing, the display
// band, print and copy settings and the forbidden menu options. Each leaves
// its outcome in the sentence's CodeResultat and shows its own errors.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/figure/acces.h"
#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "language/commandes.h"
#include "core/figure/cycle_de_vie.h"
#include "language/construction.h"
#include "core/erreurs.h"
#include "language/execution.h"
#include "core/expressions/figure_expressions.h"
#include "language/modeles.h"
#include "core/figure/noms.h"
#include "core/figure/reservoirs.h"
#include "language/renommage.h"
#include "dialogs/positions_menu.h"
#include "common/reel_texte.h"
#include "core/calcul/recalcul.h"
#include "core/vue/transformation.h"
#include "display/services_affichage.h"
#include "platform/fenetres.h"
#include "common/utilitaires.h"

namespace kv {

namespace {

// Carries out the sentences that change a figure's settings, object attributes, modes and values.
// At load time a static initialiser at the end of the file binds each sentence model number to a
// handler, which receives the figure and the analysed sentence. A typical handler resolves names
// and numbers through small helpers that return false once an error is recorded, then writes the
// figure, then redraws. CodeResultat carries the outcome, and the redraw helper does nothing once
// it is non-zero. Templates build the paired forms (start-up or typed, set or lift), and several
// typed forms return silently unless ExecutionInteractive is set.
constexpr uint16_t ErreurDonnee = 517, ErreurSaturation = 519, ErreurNombre = 531,
                   ErreurAffectation = 589, ErreurNonModifiable = 590, ErreurNonDessinable = 603,
                   ErreurMotInconnu = 604, ErreurValeur = 608, ErreurSyntaxe = 547;

// Shows the error and keeps it as the sentence's result.
void Refuse(LigneAnalysee& l, uint16_t erreur, const std::string& nom) {
  // AfficheErreur receives only a number, so the name travels through this global and must be set
  // before the call.
  NomErreur1 = nom;
  AfficheErreur(0, erreur);
  l.CodeResultat = erreur;
}

// Redraws only when the sentence asks for it and no error has been recorded, so a handler can call
// this last without testing anything itself.
void Redessine(Figure& f, const LigneAnalysee& l) {
  if (l.Redessiner == 1 && l.CodeResultat == 0) REDESSINEBRUTAL(f);
}

// The value of a numeric datum; false (error shown) when it cannot be computed.
bool Valeur(Figure& f, LigneAnalysee& l, int n, Reel& v) {
  // Codes up to DerniereErreurNonBloquante pass without a message and the caller goes on with v as
  // computed. Only a higher code is shown, stored in CodeResultat and turned into false.
  uint16_t erreur = 0;
  v = CalculValeurDonnee(f, l.Valeur(n), l.ModeExecution, erreur);
  if (erreur > DerniereErreurNonBloquante) {
    AfficheErreur(0, erreur);
    l.CodeResultat = erreur;
    return false;
  }
  return true;
}

// An integer in [a, b], else 'refus' with the text of the value.
bool Entier(Figure& f, LigneAnalysee& l, int n, int a, int b, uint16_t refus, int& r) {
  Reel v;
  if (!Valeur(f, l, n, v)) return false;
  const double d = double(v);
  // The range includes both ends and the value must be exactly whole: with 50 to 60000, 50 passes
  // while 49 and 50.5 are refused. A NaN is refused too, since it differs from its own rounding.
  if (d < a || d > b || d != std::round(d)) {
    Refuse(l, refus, l.Valeur(n));
    return false;
  }
  r = int(std::lround(d));
  return true;
}

// An existing object of a genre; false (error shown) when there is none.
bool Existant(Figure& f, LigneAnalysee& l, int n, int genre, int& objet) {
  // The name is resolved under the sentence's execution mode. On false the error has already been
  // shown and stored, so callers just return.
  uint16_t erreur = 0;
  ResoutNomObjetExistant(f, genre, l.Valeur(n), l.ModeExecution, objet, erreur);
  if (erreur > DerniereErreurNonBloquante) {
    AfficheErreur(0, erreur);
    l.CodeResultat = erreur;
    return false;
  }
  return true;
}

// Looks up a name with the search function given as 'r', so that the accessible-object and
// free-object searches share one error path. Stricter than Existant: an object number of 0 is a
// failure even when the search reports no error, and it then counts as error 521.
template <typename Recherche>
bool Cherche(Figure& f, LigneAnalysee& l, const std::string& nom, int& objet, Recherche r) {
  uint16_t erreur = 0;
  r(f, nom, l.ModeExecution, objet, erreur);
  if (erreur > DerniereErreurNonBloquante || objet == 0) {
    AfficheErreur(0, erreur ? erreur : 521);
    l.CodeResultat = erreur ? erreur : 521;
    return false;
  }
  return true;
}

// ---- Styles ------------------------------------------------------------------

// Applies one attribute word (its string number) to a style; false for a
// word that changes nothing the table knows of.
void AppliqueMot(Figure& f, int i, int mot, uint16_t& s) {
  // AppliqueStyle needs to know whether the style belongs to a curve, so the flag must be up to
  // date before the first word is applied; ObjetDessinable sets it beforehand.
  const uint8_t courbe = f.Objets[i].StyleCourbe;
  // Colour words 2259-2275 by their colour index.
  static const int Couleurs[] = {15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9, 15};
  // The word number minus 2259 is the index in the table: 2261 gives entry 2, colour 6. Words 2259
  // and 2275 both lead to colour 15, and 2260 leaves the style as it is.
  if (mot >= 2259 && mot <= 2275) {
    if (mot != 2260) AppliqueStyle(Couleurs[mot - 2259], s, courbe);
    return;
  }
  // Showing or hiding object 4 carries objects 1 to 3 along, written directly into their stored
  // styles. ObjetDessinable refuses those three when they are named themselves, so this is how a
  // style sentence reaches them.
  auto montre = [&](int commande) {
    AppliqueStyle(commande, s, courbe);
    if (i == 4)
      for (int k = 1; k <= 3; ++k) AppliqueStyle(commande, f.Objets[k].Style, f.Objets[k].StyleCourbe);
  };
  switch (mot) {
    // Words 2276, 2310 and 2311 set the pair StyleEpais and StyleBit10 as a whole: neither, the
    // first alone, or both. Words 2279 and 2280 further down add one bit and leave the other, so
    // the order of words in a sentence can matter.
    case 2276: s &= uint16_t(~(StyleEpais | StyleBit10)); break;
    case 2310: s = uint16_t((s & ~StyleBit10) | StyleEpais); break;
    case 2311: s |= StyleEpais | StyleBit10; break;
    case 2277: s |= StyleNomCache; break;
    case 2312: s |= 0x10; break;
    case 2313: s |= 0x20; break;
    case 2315: s |= 0x40; break;
    case 2314: s |= 0x80; break;
    case 2278: s |= StylePointille; break;
    case 2279: s |= StyleEpais; break;
    case 2280: s |= StyleBit10; break;
    case 2281: s |= StyleRempli; break;
    case 2282: AppliqueStyle(30, s, courbe); break;
    case 2291: AppliqueStyle(32, s, courbe); break;
    case 2283: AppliqueStyle(33, s, courbe); break;
    // Six consecutive words map to style commands 34 to 39; 2286, for instance, gives 36.
    case 2284: case 2285: case 2286: case 2287: case 2288: case 2289:
      AppliqueStyle(34 + (mot - 2284), s, courbe);
      break;
    // Command 40 hides and 41 shows, the same pair that DessinerGommer uses.
    case 2290: montre(40); break;
    case 2307: montre(41); break;
    case 2308: s |= StyleNomCache; break;
    case 2292: s &= uint16_t(~StyleNomCache); break;
    case 2309: s &= uint16_t(~StyleEpais); break;
    default: break;
  }
}

// Gives an object the style described by a list of words. The style is rebuilt from the defaults
// of its kind rather than added to the old one, so an attribute that the sentence does not repeat
// is lost.
void ObjetDessinable(Figure& f, LigneAnalysee& l) {
  // The search uses only the first 10 characters of the name, whereas the refusals below quote the
  // whole text.
  l.NomObjetCree = l.Valeur(1).substr(0, 10);
  int i = 0;
  if (!Cherche(f, l, l.NomObjetCree, i, ChercheObjetAccessible)) return;
  // Object 4 is let through although it may not count as drawable, because its show and hide words
  // act on objects 1 to 3 as well.
  if (!EstDessinable(f, i) && i != 4) return Refuse(l, ErreurNonDessinable, l.Valeur(1));
  // Objects 1 to 3 are refused outright. Protection is tested only beyond the predefined objects,
  // so object 4 can be restyled whatever its protection.
  if (i <= 3 || (i > NombrePredefinis && EstProtege(f, i)))
    return Refuse(l, ErreurNonModifiable, l.Valeur(1));
  DescripteurObjet& o = f.Objets[i];
  // Must be read before o.Style is overwritten: it later tells whether a curve goes from hidden to
  // drawn.
  const bool cache = !EstDessine(o.Style);
  // Starting from zero, a point gets StyleBit10, a GrapheSuite curve StyleEpais and any other
  // curve StyleNomCache. The words then modify this base.
  uint16_t s = 0;
  if (o.Genre == Genre::Point) s |= StyleBit10;
  if (o.Genre == Genre::Courbe)
    s |= o.CodeConstruction == Code::GrapheSuite ? StyleEpais : StyleNomCache;
  o.StyleCourbe = o.Genre == Genre::Courbe ? 1 : 0;
  std::string liste = l.Valeur(2);
  // Every comma is followed by a word, empty or not.
  for (bool encore = !liste.empty(); encore;) {
    // Tested before DecoupeAttributs takes the word off the list. With "a," the first round sees
    // the comma and asks for a second one, which reads an empty word and is refused.
    encore = liste.find(',') != std::string::npos;
    std::string mot;
    int numero = 0;
    DecoupeAttributs(liste, mot, numero);
    if (numero == 0) {  // an empty word is no attribute word either
      // The words read before the unknown one are kept: the partial style is stored even though
      // the sentence fails.
      o.Style = s;
      return Refuse(l, ErreurMotInconnu, mot);
    }
    AppliqueMot(f, i, numero, s);
  }
  o.Style = s;
  // A curve that becomes visible is computed before the redraw that will show it.
  if (o.Genre == Genre::Courbe && cache && EstDessine(s)) CalculeObjet(f, uint8_t(i));
  Redessine(f, l);
}

// ---- Free objects ------------------------------------------------------------

// A value of [0, 1], a bound when less than 1e-6 outside.
bool DansZeroUn(Reel& v) {
  // The tolerance absorbs rounding at the ends: 1.0000005 is accepted and brought back to 1, while
  // 1.00001 is refused.
  const double d = double(v);
  if (d < -1e-6 || d > 1 + 1e-6) return false;
  if (d < 0) v = Reel(0);
  if (d > 1) v = Reel(1);
  return true;
}

// Exact test with no tolerance, unlike DansZeroUn: 2.9999999 is not an integer here.
bool EstEntier(Reel v) { return double(v) == std::round(double(v)); }

// Assigns one value (model 2001) or two (2002) to a free object. The value is checked against what
// its construction allows, turned into a position for interval variables, then written through
// EcritParametresLibres.
void ObjetLibre(Figure& f, LigneAnalysee& l) {
  l.NomObjetCree = l.Valeur(1).substr(0, 10);
  int i = 0;
  if (!Cherche(f, l, l.Valeur(1), i, ChercheObjetLibreAccessible)) return;
  const bool deux = l.NumeroModele == 2002;
  Reel a, b = Reel(0);
  if (!Valeur(f, l, 2, a)) return;
  if (deux && !Valeur(f, l, 3, b)) return;
  const int code = f.Objets[i].CodeConstruction;
  bool bon = true;
  // Kinds absent from the switch take any value. With model 2001 the second value stays 0, which
  // passes both the integer test and the [0, 1] test.
  switch (code) {
    case Code::PointLibreEntier: bon = EstEntier(a) && EstEntier(b); break;
    case Code::PointLibreDansCadre: bon = DansZeroUn(a) && DansZeroUn(b); break;
    case Code::PointSurSegment: case Code::PointSurArc: bon = DansZeroUn(a); break;
    case Code::PointSurDemiDroite: bon = double(a) >= 0; break;
    case Code::PointAbscisseEntiere: case Code::EntierLibre: bon = EstEntier(a); break;
    case Code::EntierLibreIntervalle: case Code::ReelLibreIntervalle: {
      if (f.Objets[i].NonValide) {
        // Not valid for its own reason (its bounds, a value beyond 30000):
        // the value is stored as its place in the interval all the same,
        // so that the figure reads back as it was written.
        const Reel ba = LitValeur(f, i, 2), bb = LitValeur(f, i, 3);
        // With bounds 2 and 6, the value 8 is stored as (8 - 2) / (6 - 2) = 1.5, outside [0, 1] on
        // purpose. When the bounds coincide the division is impossible, and the value the object
        // already holds at rank 4 is taken instead.
        if (std::fabs(double(bb - ba)) < 1e-10) a = LitValeur(f, i, 4);
        else a = ((code == Code::EntierLibreIntervalle ? Arrondi(a) : a) - ba) / (bb - ba);
        break;
      }
      // The value becomes the position of the variable in its interval.
      uint16_t erreur = 0;
      // The position comes back in a, so from here on a no longer holds the number written in the
      // sentence. The second output lands in q and is not used, which leaves b unchanged.
      Reel q = b;
      PositionObjetLibre(f, uint8_t(i), a, b, a, q, erreur);
      bon = erreur == 0;
      break;
    }
    default: break;
  }
  if (!bon) return Refuse(l, ErreurAffectation, l.Valeur(1));
  EnsembleObjets e = EnsembleObjets::VideE();
  e.Ajoute(i);
  // Both values are handed over even for an object with a single parameter. The redraw is
  // delegated through the last argument, which is why this handler does not call Redessine.
  const Reel valeurs[2] = {a, b};
  EcritParametresLibres(f, e, std::span<const Reel>(valeurs), l.Redessiner == 1);
}

void PointColle(Figure& f, LigneAnalysee& l) {
  int i = 0, p = 0;
  if (!Cherche(f, l, l.Valeur(1), i, ChercheObjetLibreAccessible)) return;
  // Only a plain PointLibre can be attached. A free point bound to a segment, an arc, a frame or
  // integers is refused with 588.
  if (f.Objets[i].CodeConstruction != Code::PointLibre) return Refuse(l, 588, l.Valeur(1));
  if (!Existant(f, l, 2, Genre::Point, p)) return;
  f.Objets[i].PointColle = uint8_t(p);
}

// The text after the first ": " of the raw sentence.
std::string TexteApresDeuxPoints(const std::string& ligne) {
  // In "A: aire" the colon is at 1 and the text starts at 3, past the space. The minimum matters
  // when the colon ends the line: for "A:" it gives 2, hence an empty text, where 3 would make
  // substr throw.
  const std::size_t p = ligne.find(':');
  return p == std::string::npos ? std::string() : ligne.substr(std::min(ligne.size(), p + 2));
}

// Attaches a display text to a point. The text is stored with the name, after a space, and the
// object's StyleRempli bit records the large form.
void AfficherALaPlace(Figure& f, LigneAnalysee& l) {
  int i = 0;
  if (!Existant(f, l, 1, Genre::Point, i)) return;
  if (i <= NombrePredefinis) return Refuse(l, ErreurDonnee, l.Valeur(1));
  // Taken from the raw sentence, not from the split data, so everything after the first colon
  // belongs to the text, further colons included.
  const std::string texte = TexteApresDeuxPoints(l.Ligne);
  // The figure's names share one limited pool. The test counts the new text plus the space that
  // joins it to the name, and comes before anything is changed.
  if (f.CaracteresUtilises + texte.size() + 1 > std::size_t(CapaciteNoms))
    return Refuse(l, ErreurSaturation, texte);
  DescripteurObjet& o = f.Objets[i];
  const std::string nom = NomObjet(f, i);
  // Point A with the text "aire" becomes "A aire". Giving the bare name as text stores "A" alone,
  // which removes an earlier label.
  const std::string span = texte == nom ? nom : nom + " " + texte;
  // A label longer than the name's field is refused, never cut.
  if (span.size() > LongueurNomEtTexte) return Refuse(l, ErreurSyntaxe, texte);
  RemplaceNomObjet(f, i, span);
  // Models 2005 and 2211 set the bit; 2004 and 2210 clear it, so repeating the sentence in its
  // other form undoes the first.
  const bool grand = l.NumeroModele == 2005 || l.NumeroModele == 2211;
  if (grand) o.Style |= StyleRempli;
  else o.Style &= uint16_t(~StyleRempli);
  Redessine(f, l);
}

// ---- Options -------------------------------------------------------------------

template <uint8_t Figure::*Champ, uint8_t Valeur>
void Option(Figure& f, LigneAnalysee&) {
  // The field and its value are template arguments, so each option is a distinct function with the
  // signature that EnregistreGestionnaire expects.
  f.*Champ = Valeur;
}

template <uint8_t Figure::*Champ, uint8_t Valeur>
void OptionInteractive(Figure& f, LigneAnalysee& l) {
  // Outside interactive execution the sentence is skipped without an error. This form is
  // registered for lifting restrictions, which a figure text executed non-interactively therefore
  // cannot do.
  if (ExecutionInteractive) Option<Champ, Valeur>(f, l);
}

// Hiding the names (0) works in every mode, showing them again (1) only in interactive execution.
template <uint8_t Valeur>
void NomsPoints(Figure& f, LigneAnalysee& l) {
  if (Valeur == 1 && !ExecutionInteractive) return;
  // Returning early avoids a redraw that would change nothing.
  if (f.NomsPointsAffiches == Valeur) return;
  f.NomsPointsAffiches = Valeur;
  Redessine(f, l);
}

// Enabling (1) is accepted in every mode, disabling (0) only in interactive execution.
template <uint8_t Valeur>
void Importation(Figure& f, LigneAnalysee&) {
  if (Valeur == 0 && !ExecutionInteractive) return;
  if (f.ImportationActive == Valeur) return;
  f.ImportationActive = Valeur;
  // The field is set before the message is posted, so the window finds the new state when it
  // handles the command. The message is posted only on a real change.
  if (f.HandleFenetre) kvp::PosteMessage(f.HandleFenetre, kvp::WM_COMMAND, 160, MarqueMoteur);
}

// InvalidesExplicite records that a sentence made the choice, which the value of
// InvalidesAutorises alone could not tell.
template <uint8_t Autorises>
void Invalides(Figure& f, LigneAnalysee&) {
  f.InvalidesAutorises = Autorises;
  f.InvalidesExplicite = 1;
}

void EnGros(Figure& f, LigneAnalysee&) {
  f.AffichageEnGros = 1;
  f.DemarrerEnGros = 1;
}

void Horloge(Figure& f, LigneAnalysee& l) {
  int v = 0;
  if (!Entier(f, l, 1, 50, 60000, ErreurValeur, v)) return;
  // The range checked above keeps the period within 16 bits. The timer itself is not touched here;
  // RelancerHorloge leaves the request to be honoured elsewhere.
  f.PeriodeHorloge = uint16_t(v);
  f.RelancerHorloge = 1;
}

void RepereParDefaut(Figure& f, LigneAnalysee& l) {
  int i = 0;
  if (Existant(f, l, 1, Genre::Repere, i)) f.RepereParDefaut = uint8_t(i);
}

void UniteParDefaut(Figure& f, LigneAnalysee& l) {
  int i = 0;
  if (Existant(f, l, 1, Genre::UniteLongueur, i)) f.UniteParDefaut = uint8_t(i);
}

// Forbids or allows the menu options listed by position. The allowing form needs interactive
// execution.
template <bool Autorise>
void OptionsMenu(Figure& f, LigneAnalysee& l) {
  if (Autorise && !ExecutionInteractive) return;
  std::string liste = l.Valeur(1);
  // The comma is dropped together with the item before it, so a trailing comma ends the loop
  // quietly, unlike in the style words. A doubled comma does pass an empty position on.
  while (!liste.empty()) {
    const std::size_t v = liste.find(',');
    const std::string position = Elague(liste.substr(0, v));
    liste = v == std::string::npos ? std::string() : liste.substr(v + 1);
    uint16_t erreur = 0;
    if (Autorise) AutoriseOption(position, f.OptionsPresentes, erreur);
    else InterditOption(position, f.OptionsPresentes, erreur);
    // Stops at the first bad position; the options treated before it keep their new state.
    if (erreur) return Refuse(l, erreur, position);
  }
}

// ---- Framing, displays, print settings ----------------------------------------

void PositionVara(Figure& f, LigneAnalysee& l) {
  Reel xmin, xmax, ymax;
  if (!Valeur(f, l, 1, xmin) || !Valeur(f, l, 2, xmax) || !Valeur(f, l, 3, ymax)) return;
  // Equal bounds are refused as well: the side would be 0 and the zoom factor below divides by it.
  if (!(xmax > xmin)) return Refuse(l, ErreurNombre, l.Valeur(2));
  // The visible area is a square whose side is the x range, hanging down from ymax. With x from 0
  // to 4 and ymax 3, the side is 4, the zoom 200 / 4 = 50, the x shift -50 * 4 / 2 = -100 and the
  // y shift 50 * (3 - 2) = 50.
  const Reel cote = xmax - xmin;
  f.UniteBase = Reel(std::min(f.Largeur, f.Hauteur)) / Reel(200);
  f.FacteurZoom = Reel(200) / cote;
  f.DecalageX = -f.FacteurZoom * (xmin + xmax) / Reel(2);
  f.DecalageY = f.FacteurZoom * (ymax - cote / Reel(2));
  // The framing is also kept as the initial one, alongside the current values.
  f.CadrageInitial[0] = f.FacteurZoom;
  f.CadrageInitial[1] = f.DecalageX;
  f.CadrageInitial[2] = f.DecalageY;
  // The order counts: the transformation depends on the factors just set, the objects tied to the
  // frame on the transformation, and the redraw on both.
  CalculeTransformation(f);
  CalculeObjetsDuCadre(f);
  Redessine(f, l);
}

void HauteurAffichages(Figure& f, LigneAnalysee& l) {
  Reel v;
  if (!Valeur(f, l, 1, v)) return;
  double h = double(v);
  if (h < 4) h = 4;
  // The upper bound is applied last and wins in a very low window: at 300 pixels the limit is 290,
  // at 12 it is 2, below the minimum of 4. Under 10 it turns negative, and the max with 0 prevents
  // a wrap in the 16-bit conversion.
  if (h > f.Hauteur - 10) h = f.Hauteur - 10;
  f.HauteurAffichages = uint16_t(std::max(0L, std::lround(h)));
  Redessine(f, l);
}

void PositionAffichage(Figure& f, LigneAnalysee& l) {
  int i = 0, x = 0, y = 0;
  if (!Existant(f, l, 1, Genre::Affichage, i)) return;
  if (!Entier(f, l, 2, 0, 30000, ErreurValeur, x) || !Entier(f, l, 3, 0, 30000, ErreurValeur, y)) return;
  // Adjusts x and y in place, so what is stored can differ from the numbers in the sentence.
  BornePositionAffichage(f, x, y);
  // A display keeps its position in two consecutive cells of the figure's value array, x then y.
  f.Valeurs[f.Objets[i].PremiereValeur] = Reel(x);
  f.Valeurs[f.Objets[i].PremiereValeur + 1] = Reel(y);
  Redessine(f, l);
}

void DoubleCadre(Figure& f, LigneAnalysee& l) {
  Reel v[4];
  for (int k = 0; k < 4; ++k) {
    if (!Valeur(f, l, k + 1, v[k])) return;
    double d = double(v[k]);
    if (d < 0.01) d = 0.001;
    if (d > 0.99) d = 0.99;
    // Fractions of the window are kept to the thousandth: 0.33333 becomes 0.333.
    v[k] = Reel(std::round(d * 1000) / 1000);
  }
  // The frame must measure at least 3 pixels each way. In a window 600 wide, 0.5 and 0.504 give
  // 2.4 pixels and are refused.
  if (std::fabs(double(v[2] - v[0])) * f.Largeur < 3 || std::fabs(double(v[3] - v[1])) * f.Hauteur < 3)
    return Refuse(l, ErreurValeur, l.Valeur(1));
  // The two corners may be given in either order; the stored form is smallest x, smallest y,
  // largest x, largest y.
  f.DoubleCadre[0] = MinReel(v[0], v[2]);
  f.DoubleCadre[1] = MinReel(v[1], v[3]);
  f.DoubleCadre[2] = MaxReel(v[0], v[2]);
  f.DoubleCadre[3] = MaxReel(v[1], v[3]);
  Redessine(f, l);
}

// "Paramètres d'impression", "de copie ajustée", "du double cadre".
void Parametres(Figure& f, LigneAnalysee& l) {
  const int modele = l.NumeroModele;
  // A frame number of 0 stands for no frame. It remains when the fourth datum is the text of
  // string 2320, and for model 2200, whose fourth datum is not looked at.
  int cadre = 0;
  if (modele != 2200 && l.Valeur(4) != ChaineRessource(2320) &&
      !Existant(f, l, 4, Genre::Cadre, cadre))
    return;
  int largeur = 0;
  if (!Entier(f, l, 3, 1, 500, ErreurValeur, largeur)) return;
  std::string options;
  // The options become two letters, such as "CF" or "NU". Whatever differs from the expected
  // resource text falls to the second letter of its pair, without an error.
  options += l.Valeur(1) == ChaineRessource(2319) ? 'C' : 'N';
  options += l.Valeur(2) == ChaineRessource(2316) ? 'F' : 'U';
  if (modele == 2198) {
    f.CadreImpression = uint8_t(cadre);
    f.LargeurImpression = uint16_t(largeur);
    f.OptionsImpression = options;
  } else if (modele == 2199) {
    f.CadreCopie = uint8_t(cadre);
    f.LargeurCopie = uint16_t(largeur);
    f.OptionsCopie = options;
  } else {
    f.LargeurDoubleCadre = uint16_t(largeur);
    f.OptionsDoubleCadre = options;
  }
}

void ObjetPilote(Figure& f, LigneAnalysee& l) {
  int i = 0;
  if (!Cherche(f, l, l.Valeur(1), i, ChercheObjetLibreAccessible)) return;
  // A blocked object cannot be driven. Blocage keeps the same rule from its side by dropping the
  // driven object when it becomes blocked.
  if (EstLibreBloque(f, i)) return Refuse(l, 605, l.Valeur(1));
  // The choice comes first, since marking the dependants relies on the object that is driven.
  ChoisitObjetPilote(f, i);
  MarqueDependantsPilote(f);
}

// "Pas de pilotage au clavier de A: 0.1 (modifiable, / Vara)": the data of
// the step construction, here "1;0.1;0".
void PasPilotage(Figure& f, LigneAnalysee& l) {
  int i = 0;
  if (!Cherche(f, l, l.Valeur(1), i, ChercheObjetLibreAccessible)) return;
  // Fills in the same construction record that a step definition uses and lets ModifiePasPilotage
  // do the work, with DepuisPhrase marking a sentence as its source.
  ConstructionEnCours c;
  c.CodeDemande = Code::PasPilotage;
  c.Origine = l.ModeExecution;
  c.DepuisPhrase = 1;
  c.IndexObjet = uint8_t(i);
  c.Descripteur.CodeConstruction = f.Objets[i].CodeConstruction;
  const int code = f.Objets[i].CodeConstruction;
  // For "0.1" with the words "modifiable" and "/ Vara", the string grows from "0.1;" to "1;0.1;"
  // and then "1;0.1;0": the modifiable flag goes in front, the unit flag at the end.
  std::string donnees = l.Valeur(2) + ";";
  std::string mots = l.Valeur(3);
  for (bool encore = !mots.empty(); encore;) {
    encore = mots.find(',') != std::string::npos;
    std::string mot;
    int numero = 0;
    DecoupeAttributs(mots, mot, numero);
    if (numero == 0) return Refuse(l, ErreurMotInconnu, mot);  // empty words too
    switch (numero) {
      case 2295: donnees = "1;" + donnees; break;
      case 2296: donnees = "0;" + donnees; break;
      case 2297:
        if (code == Code::PointLibre ||
            (code >= Code::PointLibreDansCadre && code <= Code::PointSurArc))
          donnees += "1";
        break;
      case 2298: case 2299: case 2300: case 2301: case 2302: case 2303: case 2304:
        donnees += "0";
        break;
      default: break;
    }
  }
  // No unit flag was added, so the string still ends with its separator and gets the default 1.
  // This also covers word 2297 on a kind of object that it does not apply to.
  if (!donnees.empty() && donnees.back() == ';') donnees += "1";
  c.TexteDonnees = donnees;
  ModifiePasPilotage(f, c);
  // The error is only passed on, not displayed here, and a non-blocking code counts as success.
  l.CodeResultat = c.Erreur > DerniereErreurNonBloquante ? c.Erreur : 0;
}

// ---- Modes and the figure window ----------------------------------------------

void PosteCommande(const Figure& f, uintptr_t commande, intptr_t marque) {
  // Posting returns at once and the window handles the command later, after the current sentence.
  // Without a window, as for a figure held only in memory, nothing happens.
  if (f.HandleFenetre) kvp::PosteMessage(f.HandleFenetre, kvp::WM_COMMAND, commande, marque);
}

void EnvoieCommande(const Figure& f, uintptr_t commande, intptr_t marque) {
  // Sending, in contrast, returns only after the window has handled the command.
  if (f.HandleFenetre) kvp::EnvoieMessage(f.HandleFenetre, kvp::WM_COMMAND, commande, marque);
}

bool ModeTraceActif(const Figure& f) { return f.ModeTrace || f.ModeTraceALaDemande; }

// Enters trace mode. The start-up form runs in every mode but does nothing if either trace mode is
// already on; the typed form needs interactive execution and has no such test.
template <bool Demarrage>
void ModeTrace(Figure& f, LigneAnalysee&) {
  if (!Demarrage && !ExecutionInteractive) return;
  if (Demarrage && ModeTraceActif(f)) return;
  EntreModeTrace(f);
  PosteCommande(f, 129, MarqueMoteur);
}

// Same conditions as ModeTrace, but the command is sent rather than posted, so the window has
// dealt with it before the next sentence runs.
template <bool Demarrage>
void TraceALaDemande(Figure& f, LigneAnalysee&) {
  if (!Demarrage && !ExecutionInteractive) return;
  if (Demarrage && ModeTraceActif(f)) return;
  EntreTraceALaDemande(f);
  EnvoieCommande(f, 130, MarqueMoteur);
}

void SortirTrace(Figure& f, LigneAnalysee&) {
  if (!ExecutionInteractive || !ModeTraceActif(f)) return;
  QuitteModeTrace(f);
  PosteCommande(f, 129, MarqueMoteur);
}

template <bool Demarrage>
void TempsActif(Figure& f, LigneAnalysee&) {
  if (!Demarrage && !ExecutionInteractive) return;
  // The timer belongs to the window: without one the clock is not started and HorlogeActive stays
  // 0. The flag also prevents a second start.
  if (f.HorlogeActive || !f.HandleFenetre) return;
  kvp::FixeMinuterie(f.HandleFenetre, MinuterieHorloge, f.PeriodeHorloge);
  f.HorlogeActive = 1;
  PosteCommande(f, 147, MarqueMoteur);
}

void TempsInactif(Figure& f, LigneAnalysee&) {
  // Mirrors TempsActif: typed form only, and only when a clock is running on an existing window.
  if (!ExecutionInteractive || !f.HorlogeActive || !f.HandleFenetre) return;
  kvp::ArreteMinuterie(f.HandleFenetre, MinuterieHorloge);
  f.HorlogeActive = 0;
  PosteCommande(f, 147, MarqueMoteur);
}

void Historique(Figure& f, LigneAnalysee&) {
  if (ExecutionInteractive) EnvoieCommande(f, 142, 0);
}

void AfficheCommentaire(Figure& f, LigneAnalysee&) { PosteCommande(f, 125, 0); }

// ---- Sets of objects ------------------------------------------------------------

// A reader's error (its names already set) shown and kept.
bool Lu(LigneAnalysee& l, uint16_t erreur) {
  // Non-blocking codes count as a successful read. Otherwise the error is shown without setting a
  // name, because the reader has already done so.
  if (erreur <= DerniereErreurNonBloquante) return true;
  AfficheErreur(0, erreur);
  l.CodeResultat = erreur;
  return false;
}

bool Liste(Figure& f, LigneAnalysee& l, std::vector<uint8_t>& liste) {
  uint16_t erreur = 0;
  LitListeObjets(f, l.Valeur(1), l.ModeExecution, liste, erreur);
  return Lu(l, erreur);
}

bool Ensemble(Figure& f, LigneAnalysee& l, EnsembleObjets& e) {
  uint16_t erreur = 0;
  LitEnsembleObjets(f, l.Valeur(1), l.ModeExecution, e, erreur);
  return Lu(l, erreur);
}

// Blocks (or frees) each listed free object; the objects before one that is
// not free stay changed.
template <bool Bloque>
void Blocage(Figure& f, LigneAnalysee& l) {
  std::vector<uint8_t> liste;
  // A list that fails to read leaves every object untouched, since the reading is complete before
  // the loop starts.
  if (!Liste(f, l, liste)) return;
  for (uint8_t i : liste) {
    if (!EstObjetLibre(f, i)) return Refuse(l, 588, NomObjetAffiche(f, i));
    ChangeAttribut(f, AttrBloque, Bloque, i);
    // An object that changes state here stops being the one driven from the keyboard. The blocking
    // and the freeing forms both do this.
    if (f.ObjetPilote == i) f.ObjetPilote = 0;
  }
}

void PilotageEnBoucle(Figure& f, LigneAnalysee& l) {
  std::vector<uint8_t> liste;
  if (!Liste(f, l, liste)) return;
  for (uint8_t i : liste) {
    // Only free variables qualify. As in Blocage, those listed before a refused one keep the
    // attribute.
    if (!EstVariableLibre(f, i)) return Refuse(l, ErreurDonnee, NomObjetAffiche(f, i));
    ChangeAttribut(f, AttrPiloteEnBoucle, true, i);
  }
}

template <uint16_t Masque>
void Attribut(Figure& f, LigneAnalysee& l) {
  std::vector<uint8_t> liste;
  if (!Liste(f, l, liste)) return;
  for (uint8_t i : liste) {
    // No check on the kind of object. The mask may combine several bits, as model 2207 does, and
    // they are then set together.
    ChangeAttribut(f, Masque, true, i);
    // An object banned from access cannot stay the driven one. The test is on the whole mask, so
    // it concerns only the handler built for that single attribute.
    if (Masque == AttrAccesInterdit && f.ObjetPilote == i) f.ObjetPilote = 0;
  }
}

// The set forms: "Protéger ... sauf d'une redéfinition", and the two
// interactive ones that lift a protection or an access ban.
void ProtegeSaufRedefinition(Figure& f, LigneAnalysee& l) {
  EnsembleObjets e;
  if (!Ensemble(f, l, e)) return;
  // Object numbers start at 1. Both attributes are set, the second one qualifying the protection
  // given by the first.
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) {
      ChangeAttribut(f, AttrProtege, true, i);
      ChangeAttribut(f, AttrProtegeSaufRedefinition, true, i);
    }
}

// Removes an attribute from a set of objects, in interactive execution only; a figure text run
// otherwise leaves its bans and protections in place.
template <uint16_t Masque>
void Leve(Figure& f, LigneAnalysee& l) {
  if (!ExecutionInteractive) return;
  EnsembleObjets e;
  if (!Ensemble(f, l, e)) return;
  for (int i = 1; i <= f.NombreObjets; ++i)
    if (e.Contient(i)) ChangeAttribut(f, Masque, false, i);
}

template <bool Suite>
void SelectionTraces(Figure& f, LigneAnalysee& l) {
  std::vector<uint8_t> liste;
  if (!Liste(f, l, liste)) return;
  // Emptied only once the list has been read without error, so a faulty sentence keeps the
  // previous selection. The follow-up form skips this and adds to what is there.
  if (!Suite) f.SelectionTraces.Vide();
  for (uint8_t i : liste)
    if (EstDessinable(f, i)) f.SelectionTraces.Ajoute(i);
}

void DessinsLimites(Figure& f, LigneAnalysee& l) {
  int cadre = 0;
  if (!Existant(f, l, 1, Genre::Cadre, cadre)) return;
  std::vector<uint8_t> liste;
  uint16_t erreur = 0;
  LitListeObjetsDessinables(f, l.Valeur(2), l.ModeExecution, liste, erreur);
  if (!Lu(l, erreur)) return;
  for (uint8_t i : liste) f.Objets[i].CadreLimite = uint8_t(cadre);
  Redessine(f, l);
}

void Supprimer(Figure& f, LigneAnalysee& l) {
  if (!ExecutionInteractive) return;
  // Set before the reading, so the name is available even when nothing is deleted.
  l.NomObjetCree = l.Valeur(1).substr(0, 10);
  EnsembleObjets e;
  uint16_t erreur = 0;
  LitEnsembleObjets(f, l.Valeur(1), l.ModeExecution, e, erreur);
  if (erreur > DerniereErreurNonBloquante) return;  // nothing deleted, nothing shown
  SupprimeEnsembleObjets(f, e);
  Redessine(f, l);
}

// "Dessiner" (show) and "Gommer" (hide).
template <bool Montre>
void DessinerGommer(Figure& f, LigneAnalysee& l) {
  if (!ExecutionInteractive) return;
  std::vector<uint8_t> liste;
  uint16_t erreur = 0;
  LitListeObjetsDessinables(f, l.Valeur(1), l.ModeExecution, liste, erreur);
  if (!Lu(l, erreur)) return;
  bool change = false;
  for (uint8_t i : liste) {
    DescripteurObjet& o = f.Objets[i];
    // Objects already in the requested state are skipped, which avoids computing a curve again for
    // nothing.
    if (EstDessine(o.Style) == Montre) continue;
    AppliqueStyle(Montre ? 41 : 40, o.Style, o.StyleCourbe);
    if (Montre && o.Genre == Genre::Courbe) CalculeObjet(f, i);
    change = true;
  }
  // If no object changed state, the screen is already right.
  if (!change || l.Redessiner != 1) return;
  // The drawings of the listed objects are all prepared first, then shown in a single pass through
  // the bitmap, instead of the full redraw that Redessine would cause.
  for (uint8_t i : liste) CalculeDessinObjet(f, i);
  DessineViaBitmap(f);
}

void ParametresCommande(Figure& f, LigneAnalysee& l) {
  int i = 0;
  if (!Existant(f, l, 1, Genre::Commande, i)) return;
  // Only commands that recall a stored position hold values that can be replaced this way.
  if (f.Objets[i].CodeConstruction != Code::CommandePositionMemorisee)
    return Refuse(l, ErreurDonnee, l.Valeur(1));
  std::vector<Reel> valeurs;
  uint16_t erreur = 0;
  LitListeValeurs(f, l.Valeur(2), l.ModeExecution, valeurs, erreur);
  if (!Lu(l, erreur)) return;
  DescripteurObjet& o = f.Objets[i];
  // The count must match exactly and is checked before the first write. A longer list would run
  // into the values of other objects, which share the same array; a shorter one would leave a mix
  // of old and new.
  if (valeurs.size() != o.NombreValeurs) return Refuse(l, 602, l.Valeur(1));
  for (std::size_t k = 0; k < valeurs.size(); ++k) f.Valeurs[o.PremiereValeur + k] = valeurs[k];
}

// ---- Commands bound to keys ------------------------------------------------------

// How many times: an integer in [1, 32000].
bool NombreDeFois(Figure& f, LigneAnalysee& l, int& n) {
  return Entier(f, l, 1, 1, 32000, ErreurDonnee, n);
}

// "Exécuter ... la ou les commandes associées à la touche" (interactive) and
// its start-up form (deferred while a file is read).
template <bool Demarrage>
void ExecuteTouche(Figure& f, LigneAnalysee& l) {
  if (!Demarrage && !ExecutionInteractive) return;
  int n = 0, touche = 0;
  if (!NombreDeFois(f, l, n)) return;
  uint16_t erreur = 0;
  // The key is decoded once, before the loop, so an unknown name runs nothing at all.
  LitNomTouche(l.Valeur(2), touche, erreur);
  if (!Lu(l, erreur)) return;
  for (int k = 0; k < n; ++k) ExecuteCommandesTouche(f, uint8_t(touche));
}

template <bool Demarrage>
void ExecuteCommandes(Figure& f, LigneAnalysee& l) {
  if (!Demarrage && !ExecutionInteractive) return;
  int n = 0;
  if (!NombreDeFois(f, l, n)) return;
  std::vector<uint8_t> liste;
  uint16_t erreur = 0;
  LitListeCommandes(f, l.Valeur(2), l.ModeExecution, liste, erreur);
  if (!Lu(l, erreur)) return;
  // The whole list is repeated, not each command in turn: A and B twice gives A, B, A, B.
  for (int k = 0; k < n; ++k)
    for (uint8_t c : liste) ExecuteCommande(f, c);
}

// ---- Assignments -----------------------------------------------------------------

// "Affecter la variable numérique", "Affecter le point libre ..., valeur" and
// "..., coordonnées: (x,y) dans le repère R", typed commands only.
void Affecte(Figure& f, LigneAnalysee& l) {
  if (!ExecutionInteractive) return;
  uint16_t erreur = 0;
  const bool redessine = l.Redessiner == 1;
  // Each function receives the redraw request, so Redessine is not called afterwards. The default
  // branch serves model 2228, the only other one registered for this handler.
  switch (l.NumeroModele) {
    case 2226: AffecteVariableNumerique(f, l.Valeur(1), l.Valeur(2), l.ModeExecution, redessine, erreur); break;
    case 2227: AffectePointLibreValeur(f, l.Valeur(1), l.Valeur(2), l.ModeExecution, redessine, erreur); break;
    default:
      AffectePointLibreCoordonnees(f, l.Valeur(1), l.Valeur(4), l.Valeur(2), l.Valeur(3), l.ModeExecution,
                                   redessine, erreur);
      break;
  }
  // Every non-zero code is displayed and kept here, including those that the other readers treat
  // as non-blocking.
  if (erreur == 0) return;
  AfficheErreur(0, erreur);
  l.CodeResultat = erreur;
}

// "Renommer #1: #2", a typed command only.
void Renommer(Figure& f, LigneAnalysee& l) {
  if (!ExecutionInteractive) return;
  // The two names are joined with a semicolon, "A;B" for A renamed to B. The returned code is the
  // outcome, so the redraw that follows happens only on 0.
  l.CodeResultat = RenommeKV(f, l.ModeExecution, l.Valeur(1) + ";" + l.Valeur(2));
  Redessine(f, l);
}

// Accepts a sentence without doing anything, so that its model number still has a handler.
void Rien(Figure&, LigneAnalysee&) {}

// The constant exists for its initialiser, which runs while the module loads and fills the handler
// table before any sentence is executed. A new handler has to be added here to be reachable.
const bool GestionnairesEnregistres = [] {
  EnregistreGestionnaire(2000, ObjetDessinable);
  // One function serves both models and tells them apart through NumeroModele; the same holds for
  // the loops over several numbers below.
  EnregistreGestionnaire(2001, ObjetLibre);
  EnregistreGestionnaire(2002, ObjetLibre);
  for (int n : {2004, 2005, 2210, 2211}) EnregistreGestionnaire(n, AfficherALaPlace);
  EnregistreGestionnaire(2209, PointColle);
  EnregistreGestionnaire(2172, Horloge);
  EnregistreGestionnaire(2173, Option<&Figure::DegresParDefaut, 1>);
  // The restriction itself is accepted in every mode while its lifting, on the next line, goes
  // through the interactive variant. Exportation follows the same pattern.
  EnregistreGestionnaire(2174, Option<&Figure::CadrageInterdit, 1>);
  EnregistreGestionnaire(2236, OptionInteractive<&Figure::CadrageInterdit, 0>);
  EnregistreGestionnaire(2175, PositionVara);
  EnregistreGestionnaire(2178, ObjetPilote);
  EnregistreGestionnaire(2179, Importation<1>);
  EnregistreGestionnaire(2244, Importation<0>);
  EnregistreGestionnaire(2180, HauteurAffichages);
  EnregistreGestionnaire(2184, RepereParDefaut);
  EnregistreGestionnaire(2185, UniteParDefaut);
  EnregistreGestionnaire(2190, NomsPoints<0>);
  EnregistreGestionnaire(2237, NomsPoints<1>);
  EnregistreGestionnaire(2191, PositionAffichage);
  EnregistreGestionnaire(2195, OptionsMenu<false>);
  EnregistreGestionnaire(2241, OptionsMenu<true>);
  for (int n : {2198, 2199, 2200}) EnregistreGestionnaire(n, Parametres);
  EnregistreGestionnaire(2201, DoubleCadre);
  EnregistreGestionnaire(2208, Option<&Figure::ExportationAutorisee, 0>);
  EnregistreGestionnaire(2245, OptionInteractive<&Figure::ExportationAutorisee, 1>);
  EnregistreGestionnaire(2212, Invalides<0>);
  EnregistreGestionnaire(2213, Invalides<1>);
  EnregistreGestionnaire(2214, EnGros);
  EnregistreGestionnaire(2221, Option<&Figure::TracesNonRafraichies, 1>);
  EnregistreGestionnaire(2181, Blocage<true>);
  // Two models, 2230 and 2240, share the freeing form.
  EnregistreGestionnaire(2230, Blocage<false>);
  EnregistreGestionnaire(2240, Blocage<false>);
  EnregistreGestionnaire(2187, PilotageEnBoucle);
  EnregistreGestionnaire(2182, Attribut<AttrAccesInterdit>);
  EnregistreGestionnaire(2183, Attribut<AttrProtege>);
  EnregistreGestionnaire(2207, Attribut<AttrProtege | AttrProtegeRappelLimite>);
  EnregistreGestionnaire(2206, ProtegeSaufRedefinition);
  EnregistreGestionnaire(2223, Leve<AttrAccesInterdit>);
  EnregistreGestionnaire(2224, Leve<AttrProtege>);
  EnregistreGestionnaire(2177, SelectionTraces<false>);
  EnregistreGestionnaire(2204, SelectionTraces<true>);
  EnregistreGestionnaire(2186, DessinsLimites);
  EnregistreGestionnaire(2222, Supprimer);
  EnregistreGestionnaire(2238, DessinerGommer<true>);
  EnregistreGestionnaire(2239, DessinerGommer<false>);
  EnregistreGestionnaire(2192, ParametresCommande);
  EnregistreGestionnaire(2196, PasPilotage);
  EnregistreGestionnaire(2232, ModeTrace<false>);
  EnregistreGestionnaire(2215, ModeTrace<true>);
  EnregistreGestionnaire(2233, TraceALaDemande<false>);
  EnregistreGestionnaire(2216, TraceALaDemande<true>);
  EnregistreGestionnaire(2231, SortirTrace);
  EnregistreGestionnaire(2234, TempsActif<false>);
  EnregistreGestionnaire(2219, TempsActif<true>);
  EnregistreGestionnaire(2235, TempsInactif);
  EnregistreGestionnaire(2229, Historique);
  EnregistreGestionnaire(2220, AfficheCommentaire);
  EnregistreGestionnaire(2247, ExecuteTouche<false>);
  EnregistreGestionnaire(2217, ExecuteTouche<true>);
  EnregistreGestionnaire(2246, ExecuteCommandes<false>);
  EnregistreGestionnaire(2218, ExecuteCommandes<true>);
  EnregistreGestionnaire(2225, Renommer);
  for (int n : {2226, 2227, 2228}) EnregistreGestionnaire(n, Affecte);
  // These models are recognised but have no effect on the figure through this table.
  for (int n : {2176, 2188, 2194, 2203, 2205, 2242, 2243}) EnregistreGestionnaire(n, Rien);
  return true;
}();

}  // namespace

}  // namespace kv
