// The figure text writer.
#include "language/ecriture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/figure/acces.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "core/erreurs.h"
#include "language/execution.h"
#include "core/expressions/figure_expressions.h"
#include "language/phrases_objets.h"
#include "language/prototypes.h"
#include "dialogs/positions_menu.h"
#include "common/reel_texte.h"
#include "common/utilitaires.h"

namespace kv {

// Builds the text of a figure by appending filled sentence templates to one buffer, then lets the
// free functions at the end refuse or save it. Ecrit drives the pass: version, prototypes,
// objects, then settings that refer to those objects by name, and last the deferred paragraph and
// the comment. Parameters travel as one string split by semicolons. LignesDe measures what each
// object adds, so the length flags mean something only after Ecrit has returned.
// EcritureParSections decides whether displays and commands are defined among the objects or in
// their own sections.
uint8_t EcritureParSections = 1;

void InitEcritureTexte() { EcritureParSections = 1; }

namespace {
constexpr std::size_t SeuilListe = 60;  // a list line is written once past this
// The largest size_t: a list length can't exceed it, so LignesListe then splits a list only at the
// reader's limit.
constexpr std::size_t SansSeuil = std::size_t(-1);

std::string Nombre(Reel x) { return ReelEnTexte(x); }

// One instance serves one pass: Ecrit restarts the buffer, but the two length flags are not reset.
class Ecrivain {
 public:
  explicit Ecrivain(Figure& f) : f_(f) {}

  std::string Ecrit() {
    // Assigned, not appended, so whatever the buffer held is dropped.
    t_ = ChaineRessource(2188);
    Ligne(2176, std::to_string(f_.NumeroVersion));
    t_ += "\r\n";
    // Prototypes come before the objects because the text is executed from top to bottom, and
    // ExecuteLigne can match an instance only once the prototype table exists. Empty slots are
    // skipped.
    if (f_.TablePrototypes)
      for (const Prototype* p : f_.TablePrototypes->Slots)
        if (p) AjouteTextePrototype(t_, *p);
    PositionVara();
    // Object 4 lies outside the loop of Objets, which starts at the first user object, so its
    // attributes are written here.
    LigneAttributs(4);
    Objets();
    Affichages();
    Commandes();
    Listes();
    Cadres();
    Impression();
    Defauts();
    Options();
    // ExecuteTexteFigure stores this paragraph with a CR LF in front of each line, so the extra
    // one here leaves a blank line before it.
    if (f_.ParagrapheDiffere) t_ += "\r\n" + std::string(f_.ParagrapheDiffere);
    // The comment is read back whole, whatever its lines; every line before
    // it must stay within what the reader takes.
    if (!tropLongue_ && PlusLongueLigne(t_) > LongueurMaxLigne) tropLongue_ = true;
    t_ += "\r\n";
    // The reader takes everything after this heading as the comment, so a setting written below it
    // would no longer be executed.
    Ligne(2193, "");
    t_ += "\r\n";
    // The reader drops the line ends at the comment's end: none is written.
    if (f_.CommentaireFigure) t_ += SansFinsDeLigneFinales(f_.CommentaireFigure);
    // The end sentence must stand alone on its line: FinDuTexte looks for exactly that, and also
    // drops the comment heading when nothing follows it.
    Ligne(2205, "");
    // Moves the buffer out instead of copying it; t_ must not be read again before it is refilled.
    return std::move(t_);
  }

  // After Ecrit: some line passes what the reader takes; 'objetTropLong'
  // is the object whose lines hold it (0 when it belongs to none).
  bool LigneTropLongue() const { return tropLongue_; }
  int ObjetTropLong() const { return objetTropLong_; }

  // The parameter lines of free object i alone.
  std::string LignesDeLObjetLibre(int i) {
    t_.clear();
    LignesLibres(i);
    return std::move(t_);
  }

 private:
  int n() const { return f_.NombreObjets; }
  const DescripteurObjet& o(int i) const { return f_.Objets[i]; }

  // Each template line carries its CR LF in front, not behind. Names and free text go through
  // MasquePointsVirgules before they get here, because a raw semicolon would be taken for a
  // parameter separator.
  void Ligne(unsigned modele, const std::string& parametres, int retrait = 0) {
    t_ += MessageParametre(modele, parametres, retrait);
  }
  // As the next line brings its own CR LF, this one shows up as a blank line.
  void Vide() { t_ += "\r\n"; }

  // Writes the lines of object i and notes it when one of them is longer
  // than the reader takes.
  template <typename Ecriture>
  void LignesDe(int i, Ecriture ecrit) {
    // An offset rather than a pointer or view, because appending may reallocate the buffer.
    const std::size_t debut = t_.size();
    ecrit();
    // Only the first line that is too long is recorded, so the error box names the first object at
    // fault in writing order.
    if (!tropLongue_ && PlusLongueLigne(std::string_view(t_).substr(debut)) > LongueurMaxLigne) {
      tropLongue_ = true;
      objetTropLong_ = i;
    }
  }

  // Lines of one template listing names: a line is written each time the
  // list passes the threshold, and with what remains at the end. A name that
  // would take the line past what the reader accepts starts a new line.
  void LignesListe(unsigned modele, const std::vector<std::string>& noms, unsigned suite = 0,
                   std::size_t seuil = SeuilListe, const std::string& tete = "") {
    std::string liste;
    bool premiere = true;
    // Builds the complete line for a candidate list, so that the length test sees the heading, the
    // masking and 'tete' too. 'suite', when given, replaces the template from the second line on.
    auto ligne = [&](const std::string& l) {
      return MessageParametre(premiere || !suite ? modele : suite, tete + MasquePointsVirgules(l), 0);
    };
    auto ecrit = [&] {
      t_ += ligne(liste);
      premiere = false;
      liste.clear();
    };
    for (const std::string& nom : noms) {
      // A name is cut at 80 characters before it enters the list.
      const std::string n = nom.substr(0, 80);
      // The 2 allows for the CR LF in front. The list must not be empty, or a name too long by
      // itself would first write a line with no names; such a name is written anyway and the
      // length checks catch it.
      if (!liste.empty() && ligne(liste + ", " + n).size() > LongueurMaxLigne + 2) ecrit();
      if (!liste.empty()) liste += ", ";
      liste += n;
      // With the threshold of 60, a list that reaches 58 characters stays open; adding ", AB"
      // makes 62 and writes the line.
      if (liste.size() > seuil) ecrit();
    }
    if (!liste.empty()) ecrit();
  }

  // Writes the largest centred square that fits the view, as left, right and top, so the
  // proportions of the window don't matter.
  void PositionVara() {
    const Reel xmin = f_.Valeurs[7], xmax = f_.Valeurs[8], ymin = f_.Valeurs[9],
               ymax = f_.Valeurs[10];
    Reel a, c, x1, x2, y;
    // Wide window: the height sets the half side. With x from -6 to 10 and y from -5 to 5, a is 5
    // and c is 2, which gives -3;7;5. A window with equal sides takes the other branch.
    if (f_.Hauteur < f_.Largeur) {
      a = (ymax - ymin) / Reel(2);
      c = (xmin + xmax) / Reel(2);
      x1 = c - a;
      x2 = c + a;
      y = ymax;
    } else {
      a = (xmax - xmin) / Reel(2);
      c = (ymin + ymax) / Reel(2);
      x1 = xmin;
      x2 = xmax;
      y = c + a;
    }
    Ligne(2175, Nombre(x1) + ";" + Nombre(x2) + ";" + Nombre(y));
  }

  // Writes nothing when no attribute differs from what goes unsaid. Object 4 is not indented,
  // since no definition line precedes it.
  void LigneAttributs(int i) {
    const std::string mots = MotsAttributs(i);
    if (!mots.empty())
      Ligne(2000, MasquePointsVirgules(NomAvecDelimiteurs(f_, i)) + ";" + mots, i == 4 ? 0 : 3);
  }

  // Collects the word numbers first and joins them at the end. The same style bit is read
  // differently by genre, so a test must stay inside its genre's branch.
  std::string MotsAttributs(int i) const {
    const uint16_t s = o(i).Style;
    const int g = o(i).Genre, code = o(i).CodeConstruction;
    std::vector<unsigned> mots;
    // Words of the string table: colours by index, then the others.
    static const unsigned Couleurs[16] = {0,    2269, 2273, 2267, 2265, 2263, 2261, 2262,
                                          2272, 2274, 2266, 2270, 2268, 2264, 2271, 2275};
    // Colour 0 has no word and adds nothing; the table covers indexes 0 to 15 only.
    if (CouleurStyle(s)) mots.push_back(Couleurs[CouleurStyle(s)]);
    const bool traits = (g >= Genre::Segment && g <= Genre::Arc) || g == Genre::Rectangle ||
                        g == Genre::Polygone || g == Genre::Cadre;
    if (g == Genre::Point) {
      if (NomAuDessus(s)) mots.push_back(2312);
      else if (NomEnDessous(s)) mots.push_back(2313);
      if (NomADroite(s)) mots.push_back(2314);
      else if (NomAGauche(s)) mots.push_back(2315);
      // A mark of kind 2 gets no word.
      const int m = GenreMarque(s);
      if (m == 0) mots.push_back(2276);
      else if (m == 1) mots.push_back(2310);
      else if (m == 3) mots.push_back(2311);
      if (NomCache(s)) mots.push_back(2277);
    }
    if ((traits || (g == Genre::Courbe && code != Code::GrapheSuite)) &&
        EpaisseurPlume(s, o(i).StyleCourbe) == 2)
      mots.push_back(2279);
    if (traits && StylePlume(s, o(i).StyleCourbe) == PS_DOT) mots.push_back(2278);
    if ((g == Genre::Cercle || g == Genre::Arc || g == Genre::Rectangle || g == Genre::Polygone ||
         g == Genre::Cadre || g == Genre::DemiPlan) &&
        EstRempli(s)) {
      // Fill pattern 0 to 7 -> its word.
      static const unsigned Motifs[8] = {2283, 2287, 2288, 2289, 2286, 2284, 2285, 2291};
      // The mask keeps the index within the eight entries.
      mots.push_back(Motifs[MotifStyle(s) & 7]);
    }
    if (g == Genre::Repere) {
      // StyleNomCache takes precedence: when both bits are set, only the word of the next test is
      // written.
      if ((s & StyleBit10) && !(s & StyleNomCache)) mots.push_back(2280);
      if (s & StyleNomCache) mots.push_back(2282);
      if (s & StyleRempli) mots.push_back(2281);
    } else if (code == Code::DroiteGraduee) {
      if (s & StyleBit10) mots.push_back(2280);
      if (s & StyleRempli) mots.push_back(2281);
    }
    if (g == Genre::Courbe && code != Code::GrapheSuite)
      mots.push_back((s & StyleNomCache) ? 2308 : 2292);
    if (code == Code::GrapheSuite && SansBit9Style(s)) mots.push_back(2309);
    // Object 4 gets a word in both states, so its line is never empty; other objects get one only
    // when they are not drawn.
    if (i == 4) mots.push_back(EstDessine(s) ? 2307 : 2290);
    else if (!EstDessine(s)) mots.push_back(2290);
    std::string r;
    for (unsigned m : mots) {
      if (!r.empty()) r += ", ";
      r += ChaineRessource(m);
    }
    return r;
  }

  // Writes one or two values, then a step line only if it tells the reader something beyond the
  // defaults.
  void LignesLibres(int i) {
    const int code = o(i).CodeConstruction;
    const std::string nom = MasquePointsVirgules(NomObjet(f_, i));
    const bool variable = code == Code::EntierLibreIntervalle || code == Code::ReelLibreIntervalle;
    const ParametresLibres p = ParametresLibresDuCode(code);
    // A variable of an interval is written by its value (slot 1), not by its
    // position in the interval.
    const int k = variable || p.Nombre == 0 ? 1 : p.Premier;
    // Two parameters sit in consecutive slots, starting at k.
    if (p.Nombre == 2)
      Ligne(2002, nom + ";" + Nombre(LitValeur(f_, i, k)) + ";" + Nombre(LitValeur(f_, i, k + 1)), 3);
    else
      Ligne(2001, nom + ";" + Nombre(LitValeur(f_, i, k)), 3);
    // Keyboard step, written unless it is the default one.
    std::string pas = TexteExpression(f_, IndexFormule(f_, i, variable ? 3 : 1), false).substr(0, 80);
    uint16_t erreur = 0;
    const Reel v = CalculValeurDonnee(f_, pas, 1, erreur);
    // The last value slot holds the step in use. If it is more than 10% away from what the
    // expression gives, the number replaces the expression: for "0.1", a stored 0.105 keeps the
    // text, a stored 0.2 writes 0.2.
    const Reel stocke = LitValeur(f_, i, o(i).NombreValeurs);
    if (std::fabs(double(stocke - v)) > std::fabs(0.1 * double(v))) pas = Nombre(stocke);
    const char* defaut = (code == Code::PointLibre ||
                          (code >= Code::PointLibreDansCadre && code <= Code::PointSurArc))
                             ? "0.01"
                         : (code == Code::ReelLibreIntervalle || code == Code::ReelLibre) ? "0.1"
                                                                                          : "1";
    const bool boucle = EstPiloteEnBoucle(f_, i);
    // The comparison is on the text, so "0.10" is not the default "0.1" and gets its line. A
    // looping object that is not an interval variable also gets one, because its direction must be
    // told.
    if (pas == defaut && !EstNonModifiable(f_, i) && (variable || !boucle)) return;
    std::string mots = ChaineRessource(EstNonModifiable(f_, i) ? 2296 : 2295);
    // Stays 0 for codes without a direction, and then no direction word is added.
    unsigned direction = 0;
    switch (code) {
      case Code::PointLibre:
      case Code::PointLibreDansCadre:
        direction = boucle ? 2302 : 2297;
        break;
      case Code::PointSurSegment: direction = boucle ? 2297 : 2300; break;
      case Code::PointSurDemiDroite: direction = boucle ? 2301 : 2297; break;
      case Code::PointSurDroite: direction = boucle ? 2304 : 2297; break;
      case Code::PointSurCercle: direction = boucle ? 2297 : 2299; break;
      case Code::PointSurArc: direction = boucle ? 2297 : 2298; break;
      default: break;
    }
    if (direction) mots += ", " + ChaineRessource(direction);
    Ligne(2196, nom + ";" + MasquePointsVirgules(pas) + ";" + mots, 3);
  }

  // Objects answered true here are skipped by Objets and must be defined by Affichages or
  // Commandes instead.
  bool Differe(int i) const {
    return EcritureParSections && (o(i).Genre == Genre::Affichage || o(i).Genre == Genre::Commande);
  }

  // The definition comes first because the parameter and attribute lines refer to the object by
  // name.
  void Objet(int i) {
    LignesDe(i, [&] {
      t_ += PhraseDefinition(f_, i);
      if (EstObjetLibre(f_, i)) LignesLibres(i);
      if (EstDessinable(f_, i)) LigneAttributs(i);
    });
  }

  void Objets() {
    if (n() <= NombrePredefinis) return;
    Vide();
    for (int i = PremierObjetUtilisateur; i <= n(); ++i)
      if (!Differe(i)) Objet(i);
  }

  void Affichages() {
    if (f_.HauteurAffichages == 0) return;
    Vide();
    Ligne(2180, std::to_string(f_.HauteurAffichages));
    for (int i = PremierObjetUtilisateur; i <= n(); ++i) {
      if (o(i).Genre != Genre::Affichage) continue;
      LignesDe(i, [&] {
        // Without sections, Objets has already written the definition and attributes; only the
        // line with the two values remains.
        if (EcritureParSections) {
          t_ += PhraseDefinition(f_, i);
          LigneAttributs(i);
        }
        Ligne(2191, MasquePointsVirgules(NomObjet(f_, i)) + ";" + Nombre(LitValeur1(f_, i)) +
                        ";" + Nombre(LitValeur2(f_, i)), 3);
      });
    }
  }

  void Commandes() {
    bool premiere = true;
    for (int i = PremierObjetUtilisateur; i <= n(); ++i) {
      if (o(i).Genre != Genre::Commande) continue;
      // The blank line waits for the first command, so a figure without commands gets none.
      if (premiere) Vide();
      premiere = false;
      LignesDe(i, [&] { LignesCommande(i); });
    }
  }

  void LignesCommande(int i) {
    if (EcritureParSections) t_ += PhraseDefinition(f_, i);
    if (o(i).CodeConstruction == Code::CommandePositionMemorisee) {
      // The values all go on one line, which the reader takes up to 250
      // characters: with many values they are written with fewer decimals.
      const std::string nom = MasquePointsVirgules(NomObjet(f_, i));
      std::string ligne;
      // The first try, d = 11, uses the normal number format; then 10 decimals down to 0. If even
      // 0 is too long, that last line is kept and LignesDe marks the command as too long.
      for (int d = 11; d >= 0; --d) {
        std::string valeurs;
        for (int k = 1; k <= o(i).NombreValeurs; ++k) {
          const Reel v = LitValeur(f_, i, k);
          if (k > 1) valeurs += ' ';
          valeurs += d == 11 ? Nombre(v) : ReelEnTexteDecimales(v, d);
        }
        ligne = MessageParametre(2192, nom + ";" + valeurs, 3);
        if (ligne.size() <= LongueurMaxLigne + 2) break;
      }
      t_ += ligne;
    }
  }

  template <typename Condition>
  std::vector<std::string> Noms(int de, Condition c, bool delimiteurs) {
    std::vector<std::string> r;
    for (int i = de; i <= n(); ++i)
      if (c(i)) r.push_back(delimiteurs ? NomAvecDelimiteurs(f_, i) : NomObjet(f_, i));
    return r;
  }

  // An empty list leaves no trace, not even the blank line.
  void Section(unsigned modele, const std::vector<std::string>& noms, unsigned suite = 0) {
    if (noms.empty()) return;
    Vide();
    LignesListe(modele, noms, suite);
  }

  void Listes() {
    Section(2187, Noms(PremierObjetUtilisateur, [this](int i) {
              return EstVariableLibre(f_, i) && EstPiloteEnBoucle(f_, i);
            }, false));
    Section(2181, Noms(PremierObjetUtilisateur, [this](int i) {
              return EstObjetLibre(f_, i) && EstLibreBloque(f_, i);
            }, false));
    if (f_.ObjetPilote) {
      Vide();
      Ligne(2178, MasquePointsVirgules(NomObjet(f_, f_.ObjetPilote)));
    }
    // A long list goes on with template 2204 after its first line.
    Section(2177, Noms(PremierObjetUtilisateur, [this](int i) {
              return f_.SelectionTraces.Contient(i);
            }, true), 2204);
  }

  void Cadres() {
    // A first pass over the objects, so that no blank line is written when none is limited by a
    // frame.
    bool limite = false;
    for (int i = 4; i <= n(); ++i)
      if (EstDessinable(f_, i) && o(i).CadreLimite) limite = true;
    if (!limite) return;
    Vide();
    for (int c = PremierObjetUtilisateur; c <= n(); ++c) {
      if (o(c).Genre != Genre::Cadre) continue;
      const auto noms = Noms(4, [this, c](int i) {
        return EstDessinable(f_, i) && o(i).CadreLimite == c;
      }, true);
      // Split so that no line passes what the reader accepts; the reader
      // takes several lines for one frame.
      if (!noms.empty())
        LignesDe(c, [&] {
          // The frame's name is repeated at the head of each line, so each one can be read alone.
          // A line that is too long is charged to the frame, not to the listed objects.
          LignesListe(2186, noms, 0, SansSeuil, MasquePointsVirgules(NomObjet(f_, c)) + ";");
        });
    }
  }

  std::string Parametres(const ChaineFixe<2>& options, uint16_t largeur) const {
    // The size is tested before each character, so a short or empty option string falls back to
    // the other word.
    const bool couleur = options.size() >= 1 && options.texte[0] == 'C';
    const bool unite = options.size() >= 2 && options.texte[1] == 'U';
    return ChaineRessource(couleur ? 2319 : 2318) + ";" + ChaineRessource(unite ? 2317 : 2316) +
           ";" + std::to_string(largeur);
  }
  std::string Cadre(int c) const {
    return c ? MasquePointsVirgules(NomObjet(f_, c)) : ChaineRessource(2320);
  }

  void Impression() {
    std::string d[4];
    for (int k = 0; k < 4; ++k) d[k] = Nombre(f_.DoubleCadre[k]);
    // Compared as text, so a value that merely prints as 0.1 or 0.9 counts as the default. A
    // nonzero width forces the line even with default bounds.
    if (d[0] != "0.1" || d[1] != "0.1" || d[2] != "0.9" || d[3] != "0.9" ||
        f_.LargeurDoubleCadre != 0) {
      Vide();
      Ligne(2201, d[0] + ";" + d[1] + ";" + d[2] + ";" + d[3]);
      if (f_.LargeurDoubleCadre > 0)
        Ligne(2200, Parametres(f_.OptionsDoubleCadre, f_.LargeurDoubleCadre), 2);
    }
    if (f_.LargeurImpression > 0) {
      Vide();
      Ligne(2198, Parametres(f_.OptionsImpression, f_.LargeurImpression) + ";" +
                      Cadre(f_.CadreImpression));
    }
    if (f_.LargeurCopie > 0) {
      Vide();
      Ligne(2199, Parametres(f_.OptionsCopie, f_.LargeurCopie) + ";" + Cadre(f_.CadreCopie));
    }
  }

  void Defauts() {
    // A predefined object as default is not written; the same holds for the unit below.
    if (f_.RepereParDefaut > NombrePredefinis) {
      Vide();
      Ligne(2184, MasquePointsVirgules(NomObjet(f_, f_.RepereParDefaut)));
    }
    if (f_.UniteParDefaut > NombrePredefinis) {
      Vide();
      Ligne(2185, MasquePointsVirgules(NomObjet(f_, f_.UniteParDefaut)));
    }
    if (f_.DegresParDefaut) {
      Vide();
      Ligne(2173, "");
    }
    // Leaves out objects with one of the two special protections, which have their own lists
    // below; otherwise they would appear twice.
    auto protege = [this](int i) {
      return EstProtege(f_, i) && !EstProtegeSaufRedefinition(f_, i) && !EstProtegeRappelLimite(f_, i);
    };
    std::vector<std::string> proteges;
    // Added by hand, ahead of the others, because the search below starts at the first user
    // object.
    if (EstProtege(f_, 4)) proteges.push_back(NomObjet(f_, 4));
    for (const std::string& s : Noms(PremierObjetUtilisateur, protege, true)) proteges.push_back(s);
    Section(2183, proteges);
    Section(2207, Noms(PremierObjetUtilisateur, [this](int i) {
              return EstProtegeRappelLimite(f_, i);
            }, true));
    Section(2206, Noms(PremierObjetUtilisateur, [this](int i) {
              return EstProtegeSaufRedefinition(f_, i);
            }, true));
    // Starts at object 1, so predefined objects are covered too.
    Section(2182, Noms(1, [this](int i) { return EstAccesInterdit(f_, i); }, true));
  }

  void Options() {
    if (f_.ImportationActive) Ligne(2179, "");
    if (f_.NomsPointsAffiches == 0) Ligne(2190, "");
    if (f_.PeriodeHorloge != 100) {
      Vide();
      Ligne(2172, std::to_string(f_.PeriodeHorloge));
    }
    if (f_.ExportationAutorisee == 0) Ligne(2208, "");
    // Written only when the setting was made explicitly; its value then picks the sentence.
    if (f_.InvalidesExplicite) Ligne(f_.InvalidesAutorises == 1 ? 2213 : 2212, "");
    if (f_.CadrageInterdit) Ligne(2174, "");
    if (f_.TracesNonRafraichies) Ligne(2221, "");
    bool premier = true;
    for (int i = PremierObjetUtilisateur; i <= n(); ++i) {
      // PointColle is the number of the other point, 0 for none.
      if (o(i).CodeConstruction != Code::PointLibre || o(i).PointColle == 0) continue;
      if (premier) Vide();
      premier = false;
      LignesDe(i, [&] {
        Ligne(2209, MasquePointsVirgules(NomObjet(f_, i)) + ";" +
                        MasquePointsVirgules(NomObjet(f_, o(i).PointColle)));
      });
    }
    premier = true;
    for (int i = PremierObjetUtilisateur; i <= n(); ++i) {
      if (o(i).Genre != Genre::Point) continue;
      const std::string texte = TexteApresNom(f_, i);
      if (texte.empty()) continue;
      if (premier) Vide();
      premier = false;
      LignesDe(i, [&] {
        Ligne((o(i).Style & StyleRempli) ? 2211 : 2210,
              MasquePointsVirgules(NomObjet(f_, i)) + ";" + MasquePointsVirgules(texte));
      });
    }
    const auto lignes = LignesOptionsInterdites(f_);
    if (!lignes.empty()) {
      Vide();
      // These lines already carry their CR LF and are appended as they are.
      for (const std::string& l : lignes) t_ += l;
    }
    if (f_.DemarrerEnGros) Ligne(2214, "");
  }

  Figure& f_;
  std::string t_;
  bool tropLongue_ = false;
  // Remains 0 when the line at fault was found only by the check on the whole text in Ecrit; the
  // error box then names the figure.
  int objetTropLong_ = 0;
};

}  // namespace

std::vector<std::string> LignesOptionsInterdites(const Figure& f) {
  std::vector<std::string> lignes;
  std::string travail;
  // Removes the trailing comma and writes the pending line; does nothing when no position is
  // pending, so an empty list gives no line.
  auto vide = [&] {
    if (travail.empty()) return;
    travail.pop_back();
    lignes.push_back(MessageParametre(2195, travail, 0).substr(0, 80));
    travail.clear();
  };
  for (uint8_t c : ListePositionsInterdites(f.OptionsPresentes)) {
    // Tested before adding: a list of 48 characters still takes "1.2," and reaches 52, and the
    // next position starts a new line.
    if (travail.size() > 50) vide();
    travail += PositionDeCommande(c) + ",";
  }
  vide();
  return lignes;
}

// The length flags are lost with the temporary writer; callers that need the text to be readable
// again go through TexteRelisible.
std::string TexteDeLaFigure(Figure& f) { return Ecrivain(f).Ecrit(); }
std::string LignesParametresLibres(Figure& f, int i) { return Ecrivain(f).LignesDeLObjetLibre(i); }

bool TexteRelisible(Figure& f, std::string& texte) {
  Ecrivain e(f);
  texte = e.Ecrit();
  if (!e.LigneTropLongue()) return true;
  // A sentence the reader would refuse: the text could not be read back.
  texte.clear();
  // The name is set before the box is shown. It is the object's when one is known, otherwise the
  // figure's short name.
  NomErreur1 = e.ObjetTropLong() ? NomAvecDelimiteurs(f, e.ObjetTropLong()) : f.NomCourt.str();
  AfficheErreur(f.HandleFenetre, 698);
  return false;
}

bool EcritTexteFigure(Figure& f, std::string& texte) {
  if (!TexteRelisible(f, texte)) return false;
  // Runs after the line check, so a text that fails both shows only box 698. A text of exactly the
  // maximum size passes.
  if (texte.size() <= std::size_t(TailleTexteFigure)) return true;
  texte.clear();
  NomErreur1 = f.NomCourt.str();
  AfficheErreur(f.HandleFenetre, 696);
  return false;
}

int SauveFigure(Figure& f, std::string_view nom) {
  // The whole path: a path cut short would save the figure somewhere else.
  const std::string n(nom);
  if (n.size() > std::size_t(CapaciteChemin)) {
    NomErreur1 = n.substr(0, 80);
    AfficheErreur(f.HandleFenetre, 695);
    return ErreurEcriture;
  }
  // The length is tested first, since n.size() - 4 would wrap around for a shorter name and make
  // substr throw. The suffix matches in either case.
  if (n.size() < 4 || Majuscules(n.substr(n.size() - 4)) != ".KVF") {
    BoiteMessage("Utiliser le suffixe .kvf", "Erreur");
    return 3;
  }
  std::string texte;
  // The whole text is built and checked before the file is touched, so a refused figure leaves an
  // existing file as it was.
  if (!EcritTexteFigure(f, texte)) return ErreurEcriture;
  return EcritTexteFichier(n, texte);
}

}  // namespace kv
