/*
 * Lets a figure define constructions of its own: a bracketed text section is run in a private
 * working figure, whose first objects are the given ones and whose last object is the result. The
 * section's model sentence becomes a template, and a sentence that matches it creates an instance
 * in the user's figure. To compute an instance, the given values are copied into the working
 * figure, its steps are recomputed and the result is copied back. That working figure is shared by
 * all instances of a prototype, so its values hold only during one computation. The dialog path
 * composes a section text and sends it through the same reader.
 */
#include "language/prototypes.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/figure/acces.h"
#include "kvexport.h"
#include "core/calcul/acces_calcul.h"
#include "language/construction.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "language/ecriture.h"
#include "platform/fenetres.h"
#include "core/figure/noms.h"
#include "language/phrases_objets.h"
#include "core/erreurs.h"
#include "language/execution.h"
#include "core/vue/services_dessin.h"
#include "common/utilitaires.h"

namespace kv {

namespace {

// Numbers given to AfficheErreur. Zero means no error to show, which is not always success:
// LitPrototype also returns 0 when a step failed and its message has already appeared.
constexpr uint16_t ErreurSyntaxe = 547, ErreurStructureSaturee = 519;
constexpr uint16_t ErreurTitre = 677, ErreurFinManquante = 678, ErreurTropLong = 679;
constexpr uint16_t ErreurAucunObjet = 680, ErreurDonnesEnTete = 681, ErreurResultat = 682;
constexpr uint16_t ErreurSansDescription = 683, ErreurSansPhraseModele = 684;
constexpr uint16_t ErreurVec = 685, ErreurNomInconnu = 686, ErreurResultatEnTete = 687;
constexpr uint16_t ErreurCollage = 688, ErreurDonneeAbsente = 689;
constexpr std::string_view DescriptionInterface = "Description de l'interface";
constexpr uint16_t ErreurDonneeManquante = 523, ErreurAntecedentInterdit = 690;
constexpr uint16_t ErreurTitreInterdit = 691, ErreurDonneeInutile = 692, ErreurResultatDonne = 693;
constexpr uint32_t MessageMenuFigure = 0x0400 + 1031;

// Tests ranges of construction codes, so the numeric order of the codes matters: a code inserted
// inside a range is accepted without any change here. Both the section reader and the dialog path
// apply it to the result.
bool CodeDeResultat(int c) {
  return (c >= Code::PointLibre && c <= Code::Barycentre) ||
         (c >= Code::CourbeParametree && c <= Code::ImageSimilitudeTransformant) ||
         (c >= Code::Parallele && c <= Code::DroiteEquation) ||
         (c >= Code::CercleRayon && c <= Code::ReelFormule) ||
         (c >= Code::Cadre && c <= Code::VecteurCoordonnees) || c == Code::DroiteGraduee ||
         c == Code::PointAbscisseEntiere ||
         (c >= Code::ReelLibre && c <= Code::DemiPlanInequation) ||
         (c >= Code::CourbePolaire && c <= Code::GrapheSuite) ||
         c == Code::TranslationTransformant || c == Code::ImageTranslationTransformant ||
         c == Code::DroiteNommee || c == Code::ProjeteParallele;
}

// Number of values copied back from the working figure. It also fixes where the values of an
// instance's formulas start, just after those of the result. A kind can need more here than as a
// given object: 12 against 10 for a Repere, 4 against 2 for a point on a segment.
int ValeursDuResultat(int genre, int code) {
  switch (genre) {
    case Genre::Point: case Genre::Vecteur: case Genre::Courbe:
      return (code >= Code::PointSurSegment && code <= Code::PointSurArc) ||
                     code == Code::PointAbscisseEntiere
                 ? 4
                 : 2;
    case Genre::Droite:
    case Genre::DemiDroite:
    case Genre::Rectangle:
    case Genre::Cadre:
    case Genre::DemiPlan:
      return 4;
    case Genre::Cercle: return 3;
    case Genre::Arc: return 9;
    case Genre::Repere: return 12;
    case Genre::Nombre: case Genre::UniteLongueur: return 1;
    case Genre::Polygone: return code == Code::Polygone ? 0 : 1;
    case Genre::Transformation: return 6;
    default: return 0;
  }
}

// Value slots a given object of that genre takes in the working figure.
int ValeursDuDonne(int genre) {
  // CalculeInstancePrototype asks this only for kinds copied whole from one antecedent; numbers,
  // vectors and lines are filled in by their own branches.
  switch (genre) {
    case Genre::Point: case Genre::Vecteur: return 2;
    case Genre::Droite: return 4;
    case Genre::Cercle: return 3;
    case Genre::Arc: return 9;
    case Genre::Repere: return 10;
    case Genre::Nombre: case Genre::UniteLongueur: return 1;
    case Genre::Transformation: return 6;
    default: return 0;
  }
}

// Next line of a section or of a prototype comment: blank and "%" lines
// skipped, "%" comments cut with the blanks before them; at the end of the
// text an empty line.
std::string LigneSuivantePrototype(std::string_view t, std::size_t& p, uint16_t& erreur) {
  // "p" moves past each line as it is read, so repeated calls walk through the text. An empty
  // result means the end of the text or a line that is too long, and only "erreur" tells them
  // apart. "erreur" is never reset here, so a caller may make several calls and test it once.
  while (p < t.size()) {
    std::size_t fin = t.find('\n', p);
    if (fin == std::string_view::npos) fin = t.size();
    std::string ligne(t.substr(p, fin - p));
    p = fin < t.size() ? fin + 1 : fin;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (ligne.size() > LongueurMaxLigne) {
      erreur = ErreurSyntaxe;
      return {};
    }
    if (const std::size_t c = ligne.find('%'); c != std::string::npos) ligne.resize(c);
    while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\t')) ligne.pop_back();
    const bool blanche = ligne.find_first_not_of(" \t") == std::string::npos;
    if (!blanche) return ligne;
  }
  return {};
}

// Counts line feeds only, so a CR LF pair is one line.
int SautsDeLigne(std::string_view s) { return int(std::count(s.begin(), s.end(), '\n')); }

// The steps of a section as the text executor reads them: in each line that
// does not begin with "%", a "%" starts a comment, cut with the blanks and
// tabulations before it. Line ends stay, so line numbers do not move.
std::string EtapesSansCommentaires(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  for (std::size_t p = 0; p < t.size();) {
    std::size_t fin = t.find_first_of("\r\n", p);
    if (fin == std::string_view::npos) fin = t.size();
    std::string_view ligne = t.substr(p, fin - p);
    const std::size_t debut = ligne.find_first_not_of(" \t");
    const std::size_t pourcent = ligne.find('%');
    // A line whose first visible character is "%" is kept whole; "A point libre % note" becomes "A
    // point libre".
    if (pourcent != std::string_view::npos && debut != pourcent) {
      ligne = ligne.substr(0, pourcent);
      while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\t')) ligne.remove_suffix(1);
    }
    r += ligne;
    p = fin;
    while (p < t.size() && (t[p] == '\r' || t[p] == '\n')) r += t[p++];
  }
  return r;
}

bool EstLettre(unsigned char c) {
  // Bytes from 0xC0 up count as letters so that accented Windows-1252 words stay in one piece. The
  // rank bytes put in place of names lie far below "A" and so never start a word.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
}
bool SuiteDeMot(unsigned char c) {
  return EstLettre(c) || (c >= '0' && c <= '9') || c == '\'' || c == '"';
}

// The given objects 1 to n and the result n + 1, as objects of the working
// figure.
int ObjetDuRang(const Prototype& p, int k) {
  // Rank n + 1 is the last object of the working figure, however many steps precede it. With 2
  // given objects and 3 constructed ones, rank 3 is the fifth user object.
  return k <= p.NombreDonnes ? PremierObjetUtilisateur + k - 1 : p.FigureDeTravail->NombreObjets;
}
int RangDeLObjet(const Prototype& p, int objet) {
  for (int k = 1; k <= p.NombreDonnes + 1; ++k)
    if (ObjetDuRang(p, k) == objet) return k;
  // Intermediate steps have no rank, so a model sentence cannot use them as parameters.
  return 0;
}

// The model sentence turned into Collage and the compiled template.
uint16_t ConvertitPhraseModele(Prototype& p, std::string s) {
  const Figure& t = *p.FigureDeTravail;
  const int n = p.NombreDonnes, resultat = n + 1;
  // "vec(name)" of a given vector or of the result.
  for (std::size_t d; (d = MajusculesAZ(s).find("VEC(")) != std::string::npos;) {
    // Upper-casing keeps the length, so a position found in the copy is valid in "s". Each turn
    // replaces a whole "vec(...)" by one byte, which ends the loop once none is left.
    const std::size_t f = s.find(')', d);
    if (f == std::string::npos) return ErreurVec;
    const std::string nom = s.substr(d + 4, f - d - 4);
    int k = 0;
    for (int r = 1; r <= resultat && !k; ++r)
      if (t.Objets[ObjetDuRang(p, r)].Genre == Genre::Vecteur &&
          NomObjet(t, ObjetDuRang(p, r)) == nom)
        k = r;
    if (!k) {
      NomErreur1 = nom;
      return ErreurNomInconnu;
    }
    // From here on a parameter is one byte holding its rank, 1 to n + 1, which the word loop below
    // copies through unchanged.
    s.replace(d, f + 1 - d, 1, char(k));
  }
  // Words naming given objects, or points of them written side by side.
  std::string m;
  for (std::size_t i = 0; i < s.size();) {
    if (!EstLettre(static_cast<unsigned char>(s[i]))) {
      m += s[i++];
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && SuiteDeMot(static_cast<unsigned char>(s[j]))) ++j;
    const std::string mot = s.substr(i, j - i);
    i = j;
    // The word must equal the object's name exactly, whatever the search accepted. A word that
    // names no ranked object is tried next as a run of points.
    if (const int k = RangDeLObjet(p, ChercheObjetParNom(t, mot)); k && NomObjet(t, ObjetDuRang(p, k)) == mot) {
      m += char(k);
      continue;
    }
    std::vector<uint8_t> points;
    uint16_t erreur = 0;
    LitListePoints(t, mot, 2, points, erreur);
    // A run such as "BC" is replaced only if each point in it has a rank; otherwise the word stays
    // as fixed text of the template.
    const bool tousDonnes = erreur == 0 && !points.empty() &&
                            std::all_of(points.begin(), points.end(), [&](uint8_t o) { return RangDeLObjet(p, o) != 0; });
    if (tousDonnes)
      for (uint8_t o : points) m += char(RangDeLObjet(p, o));
    else
      m += mot;
  }
  auto estMarque = [&](char c) { return c >= 1 && c <= resultat; };
  // The result must open the sentence, since the templates put the name of the created object
  // first.
  if (m.empty() || m[0] != char(resultat)) return ErreurResultatEnTete;
  // Groups of placeholders: glued ones (points side by side) form one.
  std::string collage(1, char(resultat));
  // With given points A, B, C and result M, "M image de A sur BC" has ranks 4, 1, 2 and 3, and the
  // groups are 4 / 1 / 2 3, separated by ";". The compiled sentence is "#1 image de #2 sur #3". A
  // rank touching the previous one joins its group; any other opens a new one.
  for (std::size_t i = 1; i < m.size(); ++i) {
    if (!estMarque(m[i])) continue;
    if (estMarque(m[i - 1])) {
      if (m[i - 1] == char(resultat) || m[i] == char(resultat)) return ErreurResultatEnTete;
      // Only point names can be split apart again when a sentence is read, so other kinds may not
      // be glued together.
      if (p.GenresDonnes[std::size_t(m[i - 1])] != Genre::Point ||
          p.GenresDonnes[std::size_t(m[i])] != Genre::Point)
        return ErreurCollage;
      collage += m[i];
    } else {
      collage += ';';
      collage += m[i];
    }
  }
  // A given object missing from the sentence could never receive a value from an instance.
  for (int k = 1; k <= n; ++k)
    if (collage.find(char(k)) == std::string::npos) return ErreurDonneeAbsente;
  p.Collage = collage;
  std::string modele;
  int rang = 0;
  // A group gets one "#" number, in order of appearance, so the k-th group of Collage is parameter
  // k. PhraseInstance and CorrespondPrototype both depend on this.
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (!estMarque(m[i])) {
      modele += m[i];
    } else if (i == 0 || !estMarque(m[i - 1])) {
      modele += "#" + std::to_string(++rang);
    }
  }
  p.PhraseModele = modele.substr(0, 255);
  p.Modele = ModelePhrase{};
  // CompileModele works in place on TexteModele, so the raw text is put there first. PhraseModele
  // keeps its "#k" marks for writing instances later.
  p.Modele.TexteModele = p.PhraseModele.substr(0, LongueurMaxModele);
  CompileModele(p.Modele);
  return 0;
}

// The caller owns the new figure and frees it with DetruitFigureDeTravail. It has no window, and
// its owner link lets its steps use the other prototypes of the user's figure.
Figure* NouvelleFigureDeTravail(Figure& proprietaire) {
  auto s = std::make_unique<Figure>();
  s->HandleFenetre = 0;
  PrepareFigure(*s);
  s->FigureProprietaire = &proprietaire;
  return s.release();
}

void DetruitFigureDeTravail(Figure*& s) {
  if (!s) return;
  // The contents are released before the figure itself, and the caller's pointer is cleared so
  // that a second call does nothing.
  LibereContenuFigure(*s);
  delete s;
  s = nullptr;
}

// Reads the section that starts at 'position'. On failure, 'erreur' holds
// the error (0 for a step sentence that failed, already shown) and
// 'ligneFautive' its line.
uint16_t LitPrototype(std::string_view texte, std::size_t& position, int& ligneFautive, int ligne,
                      Prototype& p) {
  // Stays set on every early return and is cleared only at the end. Callers use it to detect a
  // failed step, and CorrespondPrototype skips such a prototype, so a section cannot match its own
  // sentence while it is being read.
  p.EnLecture = 1;
  p.FigureDeTravail = nullptr;
  ligneFautive = ligne;
  uint16_t erreur = 0;
  const std::size_t debut = position;
  std::size_t q = debut;
  const std::string premiere = LigneSuivantePrototype(texte, q, erreur);
  if (erreur) return erreur;
  const std::size_t o = premiere.find('['), f = o == std::string::npos ? o : premiere.find(']', o);
  if (f == std::string::npos) return ErreurTitre;
  const std::string titre = premiere.substr(o, f + 1 - o);
  // The title with its brackets closes the section as well: the search starts after the first line
  // and stops at the first repetition of that exact text.
  const std::size_t finTitre = texte.find(titre, q);
  if (finTitre == std::string_view::npos) return ErreurFinManquante;
  const std::string_view section = texte.substr(debut, finTitre + titre.size() - debut);
  if (section.size() > LongueurMaxDefinition) return ErreurTropLong;
  p.TexteDefinition = std::string(section);
  p.Titre = titre.substr(1, titre.size() - 2).substr(0, 80);
  const std::size_t description = p.TexteDefinition.find(DescriptionInterface);
  if (description == std::string::npos) return ErreurSansDescription;

  // The steps, in the working figure.
  p.FigureDeTravail = NouvelleFigureDeTravail(*p.Proprietaire);
  Figure& s = *p.FigureDeTravail;
  const std::size_t apresPremiere = q - debut;
  // Comments are cut in the steps, not in the interface part below them.
  const std::string_view definition = p.TexteDefinition;
  // The steps end where the interface part begins. If the words are not found after the first
  // line, the whole remainder counts as steps.
  const std::size_t interface = std::min(definition.find(DescriptionInterface, apresPremiere), definition.size());
  const std::string etapes = EtapesSansCommentaires(definition.substr(apresPremiere, interface - apresPremiere)) +
                             std::string(definition.substr(interface));
  if (const int r = ExecuteTexteFigure(s, etapes, 2)) {
    ligneFautive = ligne + SautsDeLigne(section.substr(0, apresPremiere)) + r - 1;
    return 0;
  }
  // Given objects must form one unbroken run at the start, because ranks are turned into object
  // numbers by a simple offset. The checks below refuse a section with nothing after them or with
  // a given object further on.
  int n = 0;
  while (PremierObjetUtilisateur + n <= s.NombreObjets && EstObjetDonne(s.Objets[PremierObjetUtilisateur + n].CodeConstruction))
    ++n;
  if (s.NombreObjets < n + PremierObjetUtilisateur) return ErreurAucunObjet;
  for (int i = PremierObjetUtilisateur + n; i <= s.NombreObjets; ++i)
    if (EstObjetDonne(s.Objets[i].CodeConstruction)) return ErreurDonnesEnTete;
  if (n > MaxDonnesPrototype) return ErreurStructureSaturee;
  p.NombreDonnes = uint8_t(n);
  for (int k = 1; k <= n; ++k) {
    const DescripteurObjet& d = s.Objets[PremierObjetUtilisateur + k - 1];
    // Kept by rank so that computing an instance can write straight to the right values of the
    // working figure.
    p.GenresDonnes[std::size_t(k)] = d.Genre;
    p.PremieresValeursDonnes[std::size_t(k)] = d.PremiereValeur;
  }
  p.PremierObjetConstruit = uint8_t(n + PremierObjetUtilisateur);
  const int r = s.NombreObjets;
  const DescripteurObjet& res = s.Objets[r];
  if (!CodeDeResultat(res.CodeConstruction)) {
    NomErreur1 = NomAvecDelimiteurs(s, r);
    return ErreurResultat;
  }
  p.GenreDuResultat = res.Genre;
  p.CodeDuResultat = res.CodeConstruction;
  p.PremiereValeurResultat = res.PremiereValeur;
  // The result is stored at rank n + 1 too, so the rank bytes of the model sentence can index
  // these arrays without a special case.
  p.GenresDonnes[std::size_t(n + 1)] = res.Genre;
  p.PremieresValeursDonnes[std::size_t(n + 1)] = res.PremiereValeur;
  p.ResultatLibre = EstObjetLibre(s, r) ? 1 : 0;
  p.NombreValeursResultat = uint8_t(ValeursDuResultat(res.Genre, res.CodeConstruction));

  // The interface: model sentence, labels and help, in the comment.
  if (!s.CommentaireFigure) return ErreurSansDescription;
  ligneFautive = ligne + SautsDeLigne(std::string_view(p.TexteDefinition).substr(0, description));
  const std::string_view commentaire(s.CommentaireFigure);
  std::size_t c = 0;
  // The first line that is neither blank nor a comment is the model sentence. Its conversion needs
  // the kinds and ranks stored above, so the interface is read after the steps.
  const std::string modele = LigneSuivantePrototype(commentaire, c, erreur);
  if (erreur) return erreur;
  if (modele.empty()) return ErreurSansPhraseModele;
  ++ligneFautive;
  if (const uint16_t e = ConvertitPhraseModele(p, modele)) return e;
  // One label per given object, then one for the result. When the text runs out early, the
  // remaining labels are empty.
  for (int k = 1; k <= n + 1; ++k) p.Libelles[std::size_t(k)] = LigneSuivantePrototype(commentaire, c, erreur).substr(0, 80);
  if (erreur) return erreur;
  // Help lines up to the end line, which is left out.
  std::size_t aide = c;
  while (aide < commentaire.size() && (commentaire[aide] == '\r' || commentaire[aide] == '\n')) ++aide;
  // The last line of the comment is the closing title, so the help ends at the line break before
  // it. The text is cut in place with a zero byte, on the CR when there is one.
  const std::size_t fin = commentaire.rfind('\n');
  if (aide < commentaire.size() && fin != std::string_view::npos && fin > aide) {
    s.CommentaireFigure[fin > 0 && commentaire[fin - 1] == '\r' ? fin - 1 : fin] = '\0';
    // Points into the working figure's own comment: it must not be freed separately and is valid
    // only as long as that figure.
    p.TexteAide = s.CommentaireFigure + aide;
  } else {
    p.TexteAide = nullptr;
  }
  // Position and line move to the end of the section only on success, and clearing EnLecture then
  // makes the prototype available for matching.
  position = debut + section.size();
  ligneFautive = ligne + SautsDeLigne(section);
  p.EnLecture = 0;
  return 0;
}

// The text reader's entry: reads the section at 'position' into the first
// free slot. 0, or 547 with 'ligne' the failing line.
int LitSectionPrototype(Figure& f, std::string_view texte, std::size_t& position, int& ligne, uint8_t,
                        bool& ligneSignalee) {
  ligneSignalee = false;
  // Remembers whether the table was made by this call, so that a failure removes it again and
  // leaves a figure without prototypes as it was.
  const bool creee = f.TablePrototypes == nullptr;
  if (creee) CreeTablePrototypes(f);
  TablePrototypes& t = *f.TablePrototypes;
  auto echec = [&] {
    if (creee) LiberePrototypes(f);
    return int(ErreurSyntaxe);
  };
  int slot = 1;
  while (slot <= MaxPrototypes && t.Slots[std::size_t(slot)]) ++slot;
  if (slot > MaxPrototypes) {
    AfficheErreur(f.HandleFenetre, ErreurStructureSaturee);
    return echec();
  }
  auto p = new Prototype;
  p->Proprietaire = &f;
  // The slot takes ownership before reading starts, so a failure is undone by releasing the slot,
  // whatever has been built by then.
  t.Slots[std::size_t(slot)] = p;
  int ligneFautive = ligne;
  // A copy, so the caller's position stays put if the section is refused.
  std::size_t fin = position;
  const uint16_t erreur = LitPrototype(texte, fin, ligneFautive, ligne, *p);
  if (erreur != 0 || p->EnLecture) {
    if (erreur) AfficheErreur(f.HandleFenetre, erreur);
    ligneSignalee = erreur == 0;  // a step sentence, shown by the steps' executor
    // Must come before echec(), which may delete the table that "t" refers to.
    LiberePrototype(slot, t);
    ligne = ligneFautive;
    return echec();
  }
  position = fin;
  ligne = ligneFautive;
  return 0;
}

bool CorrespondPrototype(Figure& f, LigneAnalysee& l) {
  // Prototypes belong to the user's figure. A working figure looks in its owner's table, so a step
  // can itself be an instance.
  const Figure& proprietaire = f.FigureProprietaire ? *f.FigureProprietaire : f;
  if (!proprietaire.TablePrototypes) return false;
  const TablePrototypes& t = *proprietaire.TablePrototypes;
  int slot = 1;
  for (; slot <= MaxPrototypes; ++slot) {
    const Prototype* p = t.Slots[std::size_t(slot)];
    if (p && !p->EnLecture && CorrespondModele(p->Modele, l)) break;
  }
  // False only when no template fits. Once one does, the function returns true even if creation
  // fails, and CodeResultat carries the outcome.
  if (slot > MaxPrototypes) return false;
  const Prototype& p = *t.Slots[std::size_t(slot)];
  TexteParametres(l);
  const int n = p.NombreDonnes;
  l.NombreParametres = uint8_t(n + 1);
  std::array<std::string, MaxDonnesPrototype + 2> valeurs;
  std::string reste = l.TexteParametres;
  // Set in advance so that each early return below reports a syntax error; it is cleared after the
  // object has been created.
  l.CodeResultat = ErreurSyntaxe;
  for (std::size_t j = 0; j < p.Collage.size(); ++j) {
    const int k = p.Collage[j];
    if (k == ';') continue;
    std::string v;
    // The last rank of a group takes what is left of the field, and earlier ones take one name
    // each. With groups 4 / 1 / 2 3 and the text "M;A;BC", M goes to rank 4, A to rank 1, B is
    // split off for rank 2 and C remains for rank 3.
    if (j + 1 == p.Collage.size() || p.Collage[j + 1] == ';') {
      v = PremierChamp(reste);
    } else {  // glued point names: the leading one of the field
      const std::size_t pv = reste.find(';');
      std::string champ = reste.substr(0, pv);
      v = PremierNom(champ);
      reste = champ + (pv == std::string::npos ? "" : reste.substr(pv));
    }
    if (v.empty()) return true;
    // A given object may occur several times in the sentence, but each time with the same text.
    if (!valeurs[std::size_t(k)].empty() && valeurs[std::size_t(k)] != v) return true;
    valeurs[std::size_t(k)] = v;
  }
  std::string texte;
  // Puts the values in rank order, given objects first and the name last, as LitInstancePrototype
  // reads them: "M;A;BC" becomes "A;B;C;M".
  for (int k = 1; k <= n + 1; ++k) texte += (k > 1 ? ";" : "") + valeurs[std::size_t(k)];
  std::string nom;
  bool nonValide = false;
  // The slot goes in the high byte and the construction code in the low one: slot 2 with code 17
  // gives 2 * 256 + 17 = 529.
  if (!CreeObjetDepuisPhrase(f, texte, l.ModeExecution, uint16_t(slot * 256 + p.CodeDuResultat), nom,
                             nonValide))
    return true;
  l.CodeResultat = 0;
  l.NomObjetCree = nom;
  l.CreeNonValide = nonValide ? 1 : 0;
  if (l.Redessiner) REDESSINEBRUTAL(f);
  return true;
}

// The data of an instance: its given objects, then its name.
void LitInstancePrototype(Figure& f, ConstructionEnCours& c) {
  Prototype* p = PrototypeDe(f, c.Descripteur.NumeroPrototype);
  if (!p || !p->FigureDeTravail) {
    c.Erreur = ErreurSyntaxe;
    return;
  }
  DescripteurObjet& d = c.Descripteur;
  const Figure& s = *p->FigureDeTravail;
  d.NombreAntecedents = 0;
  // The values of the result come first and those of the formulas follow. CalculeInstancePrototype
  // starts at the same slot, so both must count alike.
  d.NombreValeurs = p->NombreValeursResultat;
  d.NombreFormules = 0;
  d.NombrePoints = s.Objets[s.NombreObjets].NombrePoints;
  for (int k = 1; k <= p->NombreDonnes && !c.Bloquee(); ++k) {
    auto entree = [&] { return ++d.NombreAntecedents; };
    uint8_t& place = p->PlacesDonnes[std::size_t(k)];
    switch (p->GenresDonnes[std::size_t(k)]) {
      case Genre::Point: place = uint8_t(entree()); LitChamp(f, c, '3', place); break;
      case Genre::Droite:
        place = uint8_t(entree());
        // A line always uses two antecedent entries, even when it is a single object; the
        // computation also advances by two.
        LitChamp(f, c, '7', place, place + 1);
        entree();
        break;
      case Genre::Cercle: place = uint8_t(entree()); LitChamp(f, c, '<', place); break;
      case Genre::Arc: place = uint8_t(entree()); LitChamp(f, c, '=', place); break;
      case Genre::Repere: place = uint8_t(entree()); LitChamp(f, c, '>', place); break;
      case Genre::Transformation: place = uint8_t(entree()); LitChamp(f, c, 'D', place); break;
      case Genre::UniteLongueur:
        place = uint8_t(entree());
        LitChamp(f, c, 'A', place);
        // The computation takes the unit from the entry too.
        if (!c.Bloquee()) c.PoseAntecedent(place, d.UniteLongueur);
        break;
      case Genre::Nombre:
        place = ++d.NombreFormules;
        ++d.NombreValeurs;
        LitChamp(f, c, '?', d.NombreFormules, d.NombreValeurs);
        break;
      case Genre::Vecteur:
        // A vector is one formula with two values, hence the second increment after the read. With
        // a result of 2 values, a number and then a vector take slots 3 and 4-5.
        place = ++d.NombreFormules;
        ++d.NombreValeurs;
        LitChamp(f, c, 'L', d.NombreFormules, d.NombreValeurs);
        ++d.NombreValeurs;
        break;
      default: c.Erreur = ErreurSyntaxe; break;
    }
  }
  LitChamp(f, c, p->GenreDuResultat);
}

void LibereTable(TablePrototypes* t) {
  if (!t) return;
  for (int k = 1; k <= MaxPrototypes; ++k) LiberePrototype(k, *t);
  delete t;
}

// Objects that may be given objects of a prototype.
bool CodeDeDonnee(int c) {
  return (c >= Code::PointLibre && c <= Code::Barycentre) ||
         (c >= Code::ImageTranslation && c <= Code::ImageSimilitudeTransformant) ||
         (c >= Code::Parallele && c <= Code::DroiteEquation) ||
         (c >= Code::CercleRayon && c <= Code::ArcDeCentre) ||
         (c >= Code::Translation && c <= Code::ReelFormule) ||
         (c >= Code::Repere && c <= Code::VecteurCoordonnees) || c == Code::DroiteGraduee ||
         c == Code::PointAbscisseEntiere || c == Code::ReelLibre || c == Code::EntierLibre ||
         c == Code::TranslationTransformant || c == Code::ImageTranslationTransformant ||
         c == Code::DroiteNommee || c == Code::ProjeteParallele;
}

// Template of the given object of that genre, 0 for none.
int ModeleDuDonne(int genre) {
  // Zero means that objects of this kind cannot be given ones; TexteSection then refuses them.
  switch (genre) {
    case Genre::Point: return 2249;
    case Genre::Droite: return 2250;
    case Genre::Cercle: return 2251;
    case Genre::Arc: return 2257;
    case Genre::Repere: return 2254;
    case Genre::Nombre: return 2252;
    case Genre::UniteLongueur: return 2255;
    case Genre::Vecteur: return 2253;
    case Genre::Transformation: return 2256;
    default: return 0;
  }
}

std::string NomDuGenre(int genre) {
  const int n = NomGenre(genre);
  return n ? ChaineRessource(unsigned(n)) : std::string();
}

// The section text of a prototype made from objects of the figure; 0 or an
// error, with 'ligne' the row in error.
uint16_t TexteSection(Figure& f, const std::array<std::string, 4>& lignes, int& ligne, std::string& texte) {
  // "ligne" is raised before each row is examined, so an error return already points at the row to
  // mark.
  ligne = 1;
  std::string titre = SupprimeCaracteres(lignes[0], "\t");
  titre = Elague(titre);
  if (titre.empty()) return ErreurDonneeManquante;
  // LitPrototype finds the title by its brackets and cuts lines at "%", so none of these
  // characters can be part of it.
  if (titre.find_first_of("[]%") != std::string::npos) return ErreurTitreInterdit;
  ligne = 2;
  std::vector<uint8_t> donnes;
  uint16_t erreur = 0;
  if (!Elague(lignes[1]).empty()) LitListeObjets(f, lignes[1], OrigineDialogue, donnes, erreur);
  if (erreur) return erreur;
  for (uint8_t d : donnes)
    if (d < PremierObjetUtilisateur || !CodeDeDonnee(f.Objets[d].CodeConstruction) ||
        !ModeleDuDonne(f.Objets[d].Genre)) {
      NomErreur1 = NomObjetAffiche(f, d);
      return ErreurAntecedentInterdit;
    }
  if (donnes.size() > std::size_t(MaxDonnesPrototype)) return ErreurStructureSaturee;
  ligne = 3;
  int resultat = 0;
  ChercheObjetAccessible(f, Elague(lignes[2]), OrigineDialogue, resultat, erreur);
  if (erreur) return erreur;
  if (resultat == 0) return ErreurDonneeManquante;
  EnsembleObjets donne = EnsembleObjets::VideE();
  for (uint8_t d : donnes) donne.Ajoute(d);
  // The result cannot also be a given object, since nothing would be left to construct.
  if (donne.Contient(resultat)) return ErreurResultatDonne;
  if (!CodeDeResultat(f.Objets[resultat].CodeConstruction)) {
    NomErreur1 = NomAvecDelimiteurs(f, resultat);
    return ErreurResultat;
  }
  // The objects the result needs, down to the given ones.
  EnsembleObjets besoins = EnsembleObjets::VideE();
  besoins.Ajoute(resultat);
  // One pass downwards is enough as long as antecedents have lower numbers than the objects built
  // on them. It does not go beyond a given object, whose own construction stays out of the
  // section.
  for (int d = resultat; d >= PremierObjetUtilisateur; --d)
    if (besoins.Contient(d) && !donne.Contient(d)) besoins.Union(EnsembleAntecedents(f, d));
  for (int d = PremierObjetUtilisateur; d <= f.NombreObjets; ++d)
    if (donne.Contient(d) && !besoins.Contient(d)) {
      NomErreur1 = NomObjetAffiche(f, d);
      NomErreur2 = NomObjetAffiche(f, resultat);
      return ErreurDonneeInutile;
    }
  const std::string crochets = "[" + titre + "]";
  // The opening and closing lines carry the same bracketed title, which is how LitPrototype finds
  // the end of the section.
  texte = RemplaceParametres(2202, crochets);
  for (uint8_t d : donnes) texte += MessageParametre(unsigned(ModeleDuDonne(f.Objets[d].Genre)), NomObjetAffiche(f, d), 0);
  // Steps are written in figure order, so each sentence finds its objects already defined. Free
  // objects also need their parameter lines.
  for (int d = PremierObjetUtilisateur; d <= resultat; ++d) {
    if (!besoins.Contient(d) || donne.Contient(d)) continue;
    texte += PhraseDefinition(f, d);
    if (EstObjetLibre(f, d)) texte += LignesParametresLibres(f, d);
  }
  texte += "\r\n" + ChaineRessource(2197);
  texte += "\r\n" + lignes[3];
  // These lines and the one for the result are the n + 1 labels that LitPrototype reads after the
  // model sentence.
  for (std::size_t k = 0; k < donnes.size(); ++k)
    texte += "\r\n" + ChaineRessource(6024) + " " + std::to_string(k + 1) + " (" +
             NomDuGenre(f.Objets[donnes[k]].Genre) + "):";
  texte += "\r\n" + ChaineRessource(6026) + " (" + NomDuGenre(f.Objets[resultat].Genre) + "):";
  texte += "\r\n" + ChaineRessource(6025);
  texte += "\r\n" + RemplaceParametres(2203, crochets);
  // From here a refusal by LitPrototype is marked on row 4, the model sentence, which is the one
  // row not checked here.
  ligne = 4;
  return 0;
}

// The constructor of this static object runs at program start and installs the three entry points.
// The text executor and the object builder reach prototypes through these hooks.
struct Enregistrement {
  Enregistrement() {
    ServicesPrototypes s;
    s.Correspond = CorrespondPrototype;
    s.LitSection = LitSectionPrototype;
    EnregistrePrototypes(s);
    EnregistreLecteurInstancePrototype(LitInstancePrototype);
  }
} enregistrement;

}  // namespace

void CreeTablePrototypes(Figure& f) {
  // An existing table is freed first, with its prototypes, so calling this again starts from an
  // empty one.
  LiberePrototypes(f);
  f.TablePrototypes = new TablePrototypes;
}

void LiberePrototypes(Figure& f) {
  LibereTable(f.TablePrototypes);
  f.TablePrototypes = nullptr;
}

void LiberePrototype(int slot, TablePrototypes& t) {
  // Taken by reference so that the slot itself becomes null and can be used again. An empty slot
  // is accepted.
  Prototype*& p = t.Slots[std::size_t(slot)];
  if (!p) return;
  DetruitFigureDeTravail(p->FigureDeTravail);
  delete p;
  p = nullptr;
}

bool EcritPrototype(Figure& f, const std::array<std::string, 4>& lignes, int& ligneFautive) {
  const bool creee = f.TablePrototypes == nullptr;
  if (creee) CreeTablePrototypes(f);
  TablePrototypes& t = *f.TablePrototypes;
  int slot = 1;
  while (slot <= MaxPrototypes && t.Slots[std::size_t(slot)]) ++slot;
  std::string texte;
  uint16_t erreur = slot > MaxPrototypes ? ErreurStructureSaturee : TexteSection(f, lignes, ligneFautive, texte);
  if (!erreur) {
    auto p = new Prototype;
    p->Proprietaire = &f;
    t.Slots[std::size_t(slot)] = p;
    std::size_t position = 0;
    int ligne = 0;
    // The composed text goes through the same reader as figure text, so both ways apply the same
    // rules. The line number in that text is dropped, because the user typed rows and not this
    // text.
    erreur = LitPrototype(texte, position, ligne, 1, *p);
    if (erreur == 0 && !p->EnLecture) {
      if (f.HandleFenetre) kvp::EnvoieMessage(f.HandleFenetre, MessageMenuFigure, 0, 0);
      return true;
    }
    // The slot is released before the table, which is removed below if this call created it.
    LiberePrototype(slot, t);
  }
  if (erreur) AfficheErreur(f.HandleFenetre, erreur);
  if (creee) LiberePrototypes(f);
  return false;
}

bool EcritPrototype(Figure& f) {
  const ::DialogueSaisie* d = f.DialogueSaisie;
  if (!d) return false;
  std::array<std::string, 4> lignes;
  // The dialog numbers its rows from 1, the array from 0. Each value is a length byte followed by
  // its characters.
  for (std::size_t k = 0; k < lignes.size(); ++k) {
    const uint8_t* v = d->Lignes[k + 1].Valeur;
    // A length byte above the field's 80 characters reads as 80.
    lignes[k].assign(reinterpret_cast<const char*>(v + 1), std::min<std::size_t>(v[0], 80));
  }
  int ligne = 0;
  if (EcritPrototype(f, lignes, ligne)) return true;
  MarqueLigneEnErreur(f, ligne);
  return false;
}

Prototype* PrototypeDe(const Figure& f, int numero) {
  const Figure& proprietaire = f.FigureProprietaire ? *f.FigureProprietaire : f;
  // Number 0 gives null, and so does an empty slot. Callers take null to mean an ordinary object.
  if (!proprietaire.TablePrototypes || numero < 1 || numero > MaxPrototypes) return nullptr;
  return proprietaire.TablePrototypes->Slots[std::size_t(numero)];
}

void AjouteTextePrototype(std::string& texte, const Prototype& p) {
  texte += p.TexteDefinition;
  texte += "\r\n\r\n";
}

void CalculeInstancePrototype(Figure& f, uint8_t i) {
  using namespace calc;
  VerifieAntecedents(f, i);
  if (Invalide(f, i)) return;
  DescripteurObjet& o = f.Objets[i];
  const Prototype* p = PrototypeDe(f, o.NumeroPrototype);
  if (!p || !p->FigureDeTravail) {
    RefuseSansMotif(f, i);
    return;
  }
  Figure& s = *p->FigureDeTravail;
  // A result that depends on the view needs the screen origin, the scale and the four values from
  // index 7 of the user's figure; the working figure has no window to supply them.
  if (DependDuCadre(p->CodeDuResultat)) {
    s.OrigineEcranX = f.OrigineEcranX;
    s.OrigineEcranY = f.OrigineEcranY;
    s.EchelleEcran = f.EchelleEcran;
    std::copy_n(f.Valeurs + 7, 4, s.Valeurs + 7);
  }
  // Three counters follow the order used by LitInstancePrototype: antecedents, formulas and,
  // counted from 1 among the instance's values, the slot of the next formula.
  int entree = 1, parametre = 1, place = p->NombreValeursResultat + 1;
  for (int k = 1; k <= p->NombreDonnes; ++k) {
    const int genre = p->GenresDonnes[std::size_t(k)];
    Reel* dest = s.Valeurs + p->PremieresValeursDonnes[std::size_t(k)];
    if (genre == Genre::Nombre || genre == Genre::Vecteur) {
      // The formula is evaluated into the instance's own values first and copied to the working
      // figure afterwards. A failure leaves without computing any step.
      if (!Param(f, i, parametre++, place)) return;
      const int nv = genre == Genre::Nombre ? 1 : 2;
      std::copy_n(f.Valeurs + o.PremiereValeur + place - 1, nv, dest);
      place += nv;
    } else if (genre == Genre::Droite) {
      const uint8_t a = Ant(f, i, entree), b = Ant(f, i, entree + 1);
      entree += 2;
      Vec u;
      // The line may be one object or two points. Either way the working figure receives the first
      // two values of "a", then the direction; without a direction the instance is refused.
      if (!Direction(f, a, b, u)) {
        RefuseSansMotif(f, i);
        return;
      }
      dest[0] = Slot(f, a, 1);
      dest[1] = Slot(f, a, 2);
      dest[2] = u.x;
      dest[3] = u.y;
    } else {
      const uint8_t a = Ant(f, i, entree++);
      std::copy_n(f.Valeurs + f.Objets[a].PremiereValeur, ValeursDuDonne(genre), dest);
    }
  }
  // The given objects are filled in but not recomputed, so a flag left on them would make the
  // steps fail for this instance.
  for (int k = 1; k <= p->NombreDonnes; ++k) s.Objets[PremierObjetUtilisateur + k - 1].NonValide = 0;
  // Increasing order makes each step use values already renewed for this instance. A step that is
  // an instance itself runs in the working figure of its own prototype.
  for (int j = p->PremierObjetConstruit; j <= s.NombreObjets; ++j) CalculeObjet(s, uint8_t(j));
  const DescripteurObjet& r = s.Objets[s.NombreObjets];
  o.NonValide = r.NonValide;
  // A result that is not valid passes on its reason, and the instance's old values are left alone.
  if (r.NonValide) {
    o.MotifNonValidite = r.MotifNonValidite;
    return;
  }
  std::copy_n(s.Valeurs + p->PremiereValeurResultat, p->NombreValeursResultat, f.Valeurs + o.PremiereValeur);
  // Limited to the smaller of the two point counts, so the copy neither reads nor writes past what
  // either object reserved.
  if (o.NombrePoints != 0 && f.Points && s.Points)
    std::copy_n(s.Points + r.PremierPoint, std::min(o.NombrePoints, r.NombrePoints), f.Points + o.PremierPoint);
}

}  // namespace kv
