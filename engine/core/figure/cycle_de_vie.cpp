/*
 * Takes a figure record through its life: blank state with eight predefined objects, filling from
 * a file or text, redrawing in another context, release. CreeFigure allocates a record and hands
 * it to ChargeFigure, which empties it, resets it through PrepareFigure and InitialiseFigure, then
 * runs the file's text or converts a DOS figure. Open figures sit in the global ListeFigures, and
 * the exported functions check pointers against it before touching a figure. Rebuilding from a
 * text works in place under a CopieFigure, so a failed text gives the old figure back. Blocks must
 * be released before PrepareFigure, which clears the record without freeing anything.
 */
#include "core/figure/cycle_de_vie.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>

#include "core/figure/acces.h"
#include "platform/boites.h"
#include "core/calcul/calcul.h"
#include "core/figure/codes.h"
#include "core/figure/dialogue_saisie.h"
#include "platform/contexte.h"
#include "core/erreurs.h"
#include "language/execution.h"
#include "platform/fenetres.h"
#include "common/garde_mode.h"
#include "kvexport.h"
#include "language/figure_dos.h"
#include "language/frigo.h"
#include "language/commandes.h"
#include "core/figure/copie_figure.h"
#include "language/prototypes.h"
#include "core/vue/sablier.h"
#include "core/vue/services_dessin.h"
#include "core/vue/transformation.h"
#include "common/utilitaires.h"

namespace kv {

ListeDesFigures ListeFigures = {};
uintptr_t FenetreKorvelin = 0;
std::string ParametresKorvelin;
// Read by CreeFigure after loading, so a change affects figures created later and leaves open ones
// as they are.
uint8_t FondNoirDemande = 0;

namespace {

// Objects 1 to 8: name run, genre, code, value run.
struct Predefini {
  // Counted from 1 in NomsPredefinis. Names may share characters: "o" is position 2 length 1, "ox"
  // position 2 length 2, and "Uoxy" covers both from position 1.
  uint16_t position;
  uint8_t longueur, genre, code;
  // Runs overlap on purpose, so that related objects read the same slots: Vara owns 1 to 12, and
  // within it o reads 1 and 2, ox 1 to 4, i 3 and 4, j 5 and 6.
  uint16_t premiereValeur;
  uint8_t nombreValeurs;
};
constexpr Predefini Predefinis[NombrePredefinis] = {
    {2, 1, Genre::Point, Code::PointCoordonnees, 1, 2},       // o
    {2, 2, Genre::Droite, Code::DroiteGraduee, 1, 4},         // ox
    {5, 2, Genre::Droite, Code::DroiteGraduee, 13, 4},        // oy
    {9, 4, Genre::Repere, Code::Repere, 1, 12},               // Vara
    {7, 1, Genre::Vecteur, Code::VecteurFormule, 3, 2},       // i
    {8, 1, Genre::Vecteur, Code::VecteurFormule, 5, 2},       // j
    {1, 4, Genre::UniteLongueur, Code::UniteLongueur, 3, 1},  // Uoxy
    {13, 4, Genre::Nombre, Code::ReelLibre, 17, 1},           // time
};
constexpr char NomsPredefinis[] = "UoxyoyijVaratime";
// The last slot used by the table above, the single value of time.
constexpr int ValeursPredefinies = 17;

void LibereTexte(char*& t) {
  delete[] t;
  t = nullptr;
}

// The size must stay the one CopieFigure copies, CapacitePoints + 1 entries. The trailing
// parentheses zero the block.
PointEcran* NouveauBlocPoints() { return new PointEcran[CapacitePoints + 1](); }

void LibereBlocPoints(Figure& f) {
  delete[] f.Points;
  f.Points = nullptr;
}

// The motif must already be in capitals, since only the name is converted. It may match anywhere
// in the name, not just at its end.
bool ContientSansCasse(std::string_view nom, std::string_view motif) {
  return Majuscules(nom).find(motif) != std::string::npos;
}

// A figure record, allocated cleared.
Figure* NouvelleFigure() { return new (std::nothrow) Figure(); }

// A figure record of the library's own, never in the open-figure list, for
// drawing apart: its blocks go with it on every path.
struct FigureDeTravail {
  std::unique_ptr<Figure> figure = std::make_unique<Figure>();
  FigureDeTravail() = default;
  FigureDeTravail(const FigureDeTravail&) = delete;
  FigureDeTravail& operator=(const FigureDeTravail&) = delete;
  // Runs before the unique_ptr member frees the record, so the blocks are still reachable here.
  ~FigureDeTravail() { LibereContenuFigure(*figure); }
};

}  // namespace

// Resets a record that is either freshly cleared or in use, so its block pointers must be null or
// owned. The window, the handle, the size and the drawing and trace tables are left alone; callers
// starting from a cleared record set Largeur and Hauteur first.
void InitialiseFigure(Figure& f) {
  f.NumeroVersion = 2;
  LibereBlocPoints(f);
  f.Points = NouveauBlocPoints();

  f.NomsPointsAffiches = 1;
  f.ModeTrace = f.ModeTraceALaDemande = f.RepetitionEnCours = f.Modifiee = 0;
  f.NoirEtBlanc = f.DeplacementDroit = f.DeplacementGauche = 0;
  f.OutilOuvert = f.ListeOuverte = f.ModeClic = 0;
  f.Impression = f.Metafichier = f.AffichageEnGros = 0;
  f.HistoriqueActif = f.RelancerHorloge = f.CadrageInterdit = f.TouchesTransmises = 0;
  f.PlumeChoisie = f.BrosseChoisie = 0;
  f.FondBlanc = 1;
  f.InvalidesAutorises = 1;
  f.SelectionTraces.Vide();
  f.TouchesInterdites.Vide();
  f.PeriodeHorloge = 100;
  f.OptionsDoubleCadre = "CF";
  f.OptionsImpression = "CF";
  f.OptionsCopie = "CF";
  f.LargeurDoubleCadre = f.LargeurImpression = f.LargeurCopie = 0;

  f.FacteurZoom = Reel(20);
  f.DecalageX = f.DecalageY = Reel(0);
  f.CadrageInitial[0] = f.FacteurZoom;
  f.CadrageInitial[1] = f.DecalageX;
  f.CadrageInitial[2] = f.DecalageY;
  f.ContexteDessin = 0;
  // Object numbers in Predefinis: 7 is Uoxy and 4 is Vara.
  f.UniteParDefaut = 7;
  f.RepereParDefaut = 4;
  f.DegresParDefaut = 0;
  f.CommandeEnCours = f.CommandeValidee = 0;
  f.ObjetModifie = 0;
  f.CadreImpression = f.CadreCopie = 0;

  // Objects 0 to 8 and their pools.
  for (int i = 0; i <= NombrePredefinis; ++i) f.Objets[i] = DescripteurObjet{};
  for (int k = 0; k <= ValeursPredefinies; ++k) f.Valeurs[k] = Reel(0);
  // With the rest at zero this gives i = (1, 0) in slots 3 and 4 and j = (0, 1) in slots 5 and 6.
  // Slot 3 is also the value of Uoxy, and oy reads 0, 0, 0, 1 from slots 13 to 16.
  for (int k : {3, 6, 11, 12, 16}) f.Valeurs[k] = Reel(1);
  // The pool is filled from index 1 to match the positions of the table, and the terminating zero
  // is not copied.
  std::memcpy(f.TexteNoms + 1, NomsPredefinis, sizeof NomsPredefinis - 1);
  for (int i = 1; i <= NombrePredefinis; ++i) {
    const Predefini& p = Predefinis[i - 1];
    DescripteurObjet& o = f.Objets[i];
    o.PositionNom = p.position;
    o.LongueurNom = p.longueur;
    o.Genre = p.genre;
    o.CodeConstruction = p.code;
    o.PremiereValeur = p.premiereValeur;
    o.NombreValeurs = p.nombreValeurs;
    o.Attributs = AttrProtege;
  }
  f.Objets[4].Style = 0x4004;
  // Vara is the one predefined object that does not keep AttrProtege.
  f.Objets[4].Attributs = 0;
  f.NombreObjets = NombrePredefinis;
  // The names were written straight into the pool, so an index built on the previous ones no
  // longer holds.
  InvalideIndexNoms(f);
  f.ValeursUtilisees = ValeursPredefinies;
  f.CaracteresUtilises = sizeof NomsPredefinis - 1;
  f.PointsUtilises = f.AntecedentsUtilises = f.FormulesUtilisees = 0;
  f.ConstantesUtilisees = f.TextesUtilises = f.CodesUtilises = 0;
  f.NombreCommandesTouche = 0;

  f.OptionsPresentes = EnsembleObjets::Plein();
  f.ObjetPilote = 0;
  f.HauteurAffichages = 0;
  f.DoubleCadre[0] = f.DoubleCadre[1] = Reel(0.1);
  f.DoubleCadre[2] = f.DoubleCadre[3] = Reel(0.9);
  f.ImageLimitee = 0;
  CalculeTransformation(f);

  LibereTexte(f.CommentaireFigure);
  LibereTexte(f.ParagrapheDiffere);
  f.ImportationActive = 0;
  f.TracesNonRafraichies = 0;
  // Frees whatever table the record still points at. A caller that may need it back detaches it
  // first, as CopieFigure does with SuitLaCopie.
  LiberePrototypes(f);
  f.ExportationAutorisee = 1;
  f.DemarrerEnGros = 0;
  f.InvalidesExplicite = 0;
}

// The memset drops block pointers without freeing them, so the record must be new or already
// passed through LibereContenuFigure. Window and handle survive, which lets a reload keep the
// figure's identity.
void PrepareFigure(Figure& f) {
  static uint32_t DernierePoignee = 0;
  const uintptr_t fenetre = f.HandleFenetre;
  // The counter is incremented before use, so the first handle is 1 and 0 keeps meaning "none", as
  // FigureDePoignee expects.
  const uint32_t poignee = f.Poignee != 0 ? f.Poignee : ++DernierePoignee;
  std::memset(static_cast<void*>(&f), 0, sizeof f);
  f.HandleFenetre = fenetre;
  f.Poignee = poignee;
  f.Largeur = 491;
  f.Hauteur = 263;
  f.FigureProprietaire = &f;
  InitialiseFigure(f);
  CreeTableDessins(f.TableDessins);
}

// Frees the blocks but not the record, its input dialogue or its frigo entries, which
// DetruitFigure handles. It must run while HandleFenetre and the objects are intact, because they
// identify the timers to stop.
void LibereContenuFigure(Figure& f) {
  LibereTableDessins(f.TableDessins);
  LibereBlocPoints(f);
  LibereTexte(f.CommentaireFigure);
  LibereTexte(f.ParagrapheDiffere);
  if (f.TableTraces) LibereTableTraces(f);
  if (f.HandleFenetre) {
    if (f.HorlogeActive) kvp::ArreteMinuterie(f.HandleFenetre, MinuterieHorloge);
    // For a repetition command PremierPoint holds the identifier of its timer, 0 when it has none.
    for (int i = PremierObjetUtilisateur; i <= f.NombreObjets; ++i)
      if (f.Objets[i].CodeConstruction == Code::CommandeRepetition && f.Objets[i].PremierPoint)
        kvp::ArreteMinuterie(f.HandleFenetre, f.Objets[i].PremierPoint);
  }
  if (f.TablePrototypes) LiberePrototypes(f);
  // A failed text nobody took goes with the record.
  LibereTexte(f.TexteEchoue);
  // The deferred start-up lines of this figure can no longer run.
  if (FigureEnAttente == &f) FigureEnAttente = nullptr;
}

// Returns the failing line of the text, or 0 otherwise. Zero does not prove that a file was
// loaded: a missing, oversized or refused one also gives 0 and is reported through nom, which
// comes back empty, or as "NonKVD" for a refused DOS figure.
int ChargeFigure(Figure& f, std::string& nom) {
  LibereContenuFigure(f);
  PrepareFigure(f);

  if (nom.size() > std::size_t(CapaciteChemin)) {
    NomErreur1 = nom.substr(0, 80);
    AfficheErreur(f.HandleFenetre, ErreurCheminTropLong);
    nom.clear();
    return 0;
  }
  // The default file is still read below, but the figure stays unnamed.
  if (nom.empty() || ContientSansCasse(nom, "DEFAUT.KVF")) {
    f.NomCourt.Vide();
    f.NomFichier.Vide();
  } else {
    f.NomCourt = NomCourtFichier(nom);
    f.NomFichier = nom;
  }

  if (ContientSansCasse(nom, ".KVD")) {
    FigureDos* dos = NouvelleFigureDos();
    // The reader reports through these two globals, so values left by an earlier load must be
    // cleared first.
    FigureDosRefusee = 0;
    EchecLectureFichier = 0;
    LitFigureDos(*dos, nom);
    if (FigureDosRefusee) {
      nom = "NonKVD";
      f.NomFichier.Vide();
    } else if (EchecLectureFichier) {
      nom.clear();
      f.NomCourt.Vide();
      f.NomFichier.Vide();
    } else {
      ConvertitFigureDos(*dos, f);
    }
    LibereFigureDos(dos);
    return 0;
  }
  if (nom.empty()) return 0;

  std::ifstream fichier(CheminFichier(nom), std::ios::binary);
  if (!fichier) {
    nom.clear();
    f.NomCourt.Vide();
    f.NomFichier.Vide();
    return 0;
  }
  // The text ends at its first zero byte or at the end of the file; one
  // character more than a figure text may hold means the file is refused.
  std::unique_ptr<char[]> bloc(new char[TailleTexteFigure + 2]);
  fichier.read(bloc.get(), TailleTexteFigure + 1);
  const std::size_t lus = std::size_t(fichier.gcount());
  // At most TailleTexteFigure + 1 characters were read, so this index is at worst the last one of
  // the block.
  bloc[lus] = 0;
  if (std::strlen(bloc.get()) > std::size_t(TailleTexteFigure)) {
    NomErreur1 = f.NomCourt.str();
    AfficheErreur(f.HandleFenetre, ErreurFichierTropLong);
    f.NomCourt.Vide();
    f.NomFichier.Vide();
    nom.clear();
    return 0;
  }

  int ligne;
  {
    // The failing line is shown by the text executor, not the first error box.
    GardeMode<uint8_t> sansPremiereBoite(AffichageErreurs, 0);
    GardeMode<uint8_t> nonInteractive(ExecutionInteractive, 0);
    ligne = ExecuteTexte(f, bloc.get(), 1);
  }

  if (ligne != 0) {
    // A text that stops midway leaves objects behind, so the figure starts again blank. The two
    // fields below are set after PrepareFigure, which would clear them.
    LibereContenuFigure(f);
    PrepareFigure(f);
    f.ErreurChargement = 1;
    // Ownership passes to the record; LibereContenuFigure frees the text if it is still there.
    f.TexteEchoue = bloc.release();
    return ligne;
  }
  // Taken again because the text may have changed the zoom and offsets recorded by
  // InitialiseFigure.
  f.CadrageInitial[0] = f.FacteurZoom;
  f.CadrageInitial[1] = f.DecalageX;
  f.CadrageInitial[2] = f.DecalageY;
  if (f.ParagrapheDiffere) FigureEnAttente = &f;
  return 0;
}

// Gives null when the list is full or memory is short. A file that fails to load still yields a
// blank figure, with nom telling part of the story.
Figure* CreeFigure(uintptr_t fenetre, std::string& nom) {
  if (ListeFigures.Nombre >= MaxFigures) {
    AfficheErreur(fenetre, ErreurTropDeFigures);
    return nullptr;
  }
  SABLIER(fenetre);
  Figure* f = NouvelleFigure();
  if (!f) {
    FINSABLIER(fenetre);
    return nullptr;
  }
  // Set before PrepareFigure, which preserves the window through its memset.
  f->HandleFenetre = fenetre;
  PrepareFigure(*f);
  ChargeFigure(*f, nom);
  // Must follow the load, since InitialiseFigure sets FondBlanc to 1.
  f->FondBlanc = FondNoirDemande == 0 ? 1 : 0;
  // A converted DOS figure keeps the flag as loading left it. A refused one returns as "NonKVD",
  // without the dot, and so counts as unmodified.
  if (!ContientSansCasse(nom, ".KVD")) f->Modifiee = 0;
  AjouteFigure(f);
  FINSABLIER(fenetre);
  return f;
}

// The argument must be the caller's own variable, not a slot of ListeFigures: RetireFigure shifts
// the slots before the delete reads f.
void DetruitFigure(Figure*& f) {
  if (!f) return;
  LibereDialogueSaisie(*f);
  LibereContenuFigure(*f);
  VideFrigoFigure(*f);
  RetireFigure(f);
  delete f;
  f = nullptr;
}

// A full list ignores the figure silently, hence the check at the start of CreeFigure.
void AjouteFigure(Figure* f) {
  if (ListeFigures.Nombre < MaxFigures) ListeFigures.Figures[ListeFigures.Nombre++] = f;
}

void RetireFigure(Figure* f) {
  ListeDesFigures& l = ListeFigures;
  for (int k = 0; k < l.Nombre; ++k) {
    if (l.Figures[k] != f) continue;
    // Closes the gap and keeps the order: removing slot 0 of three moves 1 to 0 and 2 to 1, then
    // clears slot 2.
    for (int j = k; j + 1 < l.Nombre; ++j) l.Figures[j] = l.Figures[j + 1];
    l.Figures[--l.Nombre] = nullptr;
    return;
  }
}

Figure* FigureDePoignee(uint32_t poignee) {
  if (poignee == 0) return nullptr;
  for (int k = 0; k < ListeFigures.Nombre; ++k)
    if (ListeFigures.Figures[k]->Poignee == poignee) return ListeFigures.Figures[k];
  return nullptr;
}

// Compares addresses without reading through f, so null or a pointer to a destroyed figure may be
// passed.
bool FigureOuverte(const Figure* f) {
  for (int k = 0; k < ListeFigures.Nombre; ++k)
    if (ListeFigures.Figures[k] == f) return true;
  return false;
}

int ReexecuteTexteFigure(Figure& f, const char* texte) {
  SABLIER(f.HandleFenetre);
  // The objects are rebuilt without timers: none may keep running.
  ArreteRepetitions(f);
  int resultat;
  {
    // The figure is rebuilt from nothing: the copy takes its prototype table.
    CopieFigure copie(f, TablePrototypesCopie::SuitLaCopie);
    // The copy holds duplicates of both texts, so Restaure does not need these.
    LibereTexte(f.CommentaireFigure);
    LibereTexte(f.ParagrapheDiffere);
    InitialiseFigure(f);
    resultat = ExecuteTexte(f, texte, 1);
    if (resultat == 0) {
      NouvelleTailleFenetre(f);
      copie.Oublie();
      f.Modifiee = 1;
    } else {
      copie.Restaure();
    }
  }
  FINSABLIER(f.HandleFenetre);
  return resultat;
}

namespace {

// Asks before an executable text replaces the figure in its window.
bool RemplacementAccepte() {
  // The literal is split because a hex escape swallows the hex digits after it, and the "c" of
  // "cutable" is one.
  const std::string texte = std::string("Ce texte est ex\xE9" "cutable.") + '\r' +
                            "Remplacer la figure actuelle?";
  // The second button is the default, and an answer other than yes keeps the current figure.
  return BoiteMessageStyle(texte, "ATTENTION",
                           kvp::MB_YESNO | kvp::MB_ICONEXCLAMATION | kvp::MB_DEFBUTTON2) ==
         kvp::IDYES;
}

}  // namespace

}  // namespace kv

using namespace kv;

extern "C" {

KV_EXPORT void SETFENETREKORVELIN(uintptr_t fenetre) { FenetreKorvelin = fenetre; }
KV_EXPORT uintptr_t GETFENETREKORVELIN(void) { return FenetreKorvelin; }

KV_EXPORT void SETPARAMETRESKORVELIN(const uint8_t* parametres) {
  ParametresKorvelin = std::string(VueChaineK(parametres));
}

KV_EXPORT void GETPARAMETRESKORVELIN(uint8_t* resultat) {
  if (!resultat) return;
  VersChaineK(resultat, ParametresKorvelin);
}

KV_EXPORT void PREVIENTFONDNOIR(uint8_t noir) { FondNoirDemande = noir; }

KV_EXPORT uint8_t FIGUREDEJACHARGEE(const uint8_t* nom) {
  if (!nom || nom[0] == 0) return 0;  // unnamed figures are no file
  const std::string cherche =
      Majuscules(VueChaineK(nom));
  for (int k = 0; k < ListeFigures.Nombre; ++k)
    if (Majuscules(ListeFigures.Figures[k]->NomFichier.vue()) == cherche) return 1;
  return 0;
}

// A null array asks for the count alone; otherwise it needs room for as many pointers as there are
// open figures.
KV_EXPORT uint8_t NOMBREDEFIGURES(Figure** figures) {
  const int n = ListeFigures.Nombre;
  if (figures)
    for (int k = 0; k < n && k < MaxFigures; ++k) figures[k] = ListeFigures.Figures[k];
  return uint8_t(n);
}

KV_EXPORT Figure* CREEFIGUREKV(uintptr_t fenetre, uint8_t* nom) {
  try {
    std::string n(VueChaineK(nom));
    Figure* f = CreeFigure(fenetre, n);
    if (nom) VersChaineK(nom, n);
    return f;
  } catch (...) {
    return nullptr;
  }
}

KV_EXPORT Figure* CREEFIGUREKVSANSFENETRE(uint8_t* nom) { return CREEFIGUREKV(0, nom); }

KV_EXPORT void DETRUITFIGUREKV(Figure** figure) {
  if (figure && FigureOuverte(*figure)) DetruitFigure(*figure);
}

// On return erreur is the failing line of the text. A user's refusal gives accepte 0 with erreur
// 0, which tells it apart from a text that failed.
KV_EXPORT void RECREEFIGUREDAPRESTEXTE(Figure* f, const char* texte, uint8_t* accepte, int16_t* erreur) {
  uint8_t a = 0;
  int16_t e = 0;
  if (FigureOuverte(f) && texte) {
    try {
      // InitialiseFigure resets both settings, which belong to the existing figure rather than to
      // the new text.
      const uint8_t fondBlanc = f->FondBlanc;
      const uint8_t imageLimitee = f->ImageLimitee;
      kv::SABLIER(f->HandleFenetre);
      CopieFigure copie(*f, TablePrototypesCopie::SuitLaCopie);
      LibereTexte(f->CommentaireFigure);
      LibereTexte(f->ParagrapheDiffere);
      InitialiseFigure(*f);
      f->OutilOuvert = 1;
      {
        GardeMode<uint8_t> nonInteractive(ExecutionInteractive, 0);
        e = ExecuteTexte(*f, texte, 1);
      }
      f->ImageLimitee = imageLimitee;
      a = e == 0;
      // Asked only once the text has run without error; a figure without a window is replaced
      // without a question.
      if (a && f->HandleFenetre && !RemplacementAccepte()) a = 0;
      if (a) {
        // Must precede Oublie, which destroys the record that Enregistrement refers to.
        MetAuFrigo(*f, copie.Enregistrement());
        copie.Oublie();
        f->FondBlanc = fondBlanc;
        // InitialiseFigure cleared this flag, so a nonzero value was set while the text ran.
        // PeriodeHorloge is likewise the new figure's.
        if (f->RelancerHorloge) {
          f->RelancerHorloge = 0;
          if (f->HorlogeActive && f->HandleFenetre)
            kvp::FixeMinuterie(f->HandleFenetre, MinuterieHorloge, f->PeriodeHorloge);
        }
        NouvelleTailleFenetre(*f);
        f->Modifiee = 1;
        if (f->ParagrapheDiffere) FigureEnAttente = f;
      } else {
        copie.Restaure();
      }
      // Cleared after either branch, because Restaure brings back the saved value.
      f->OutilOuvert = 0;
      kv::FINSABLIER(f->HandleFenetre);
    } catch (...) {
      // If copie was still held when the exception left the block, its destructor has already put
      // the old figure back.
      a = 0;
    }
  }
  if (accepte) *accepte = a;
  if (erreur) *erreur = e;
}

KV_EXPORT void DESSINEFIGUREENTEXTE(uintptr_t dc, int16_t x, int16_t y, int16_t largeur,
                                    int16_t hauteur, const char* texte, uint16_t) {
  if (largeur < 1 || hauteur < 1 || !texte) return;
  try {
    FigureDeTravail travail;
    Figure* brut = travail.figure.get();
    brut->Largeur = largeur;
    brut->Hauteur = hauteur;
    brut->FigureProprietaire = brut;
    InitialiseFigure(*brut);
    CreeTableDessins(brut->TableDessins);
    if (ExecuteTexte(*brut, texte, 1) == 0) {
      brut->ContexteDessin = dc;
      PREPAREDESSIN(*brut);
      kvp::Contexte* c = kvp::ContexteDe(dc);
      const kvp::Point origine = c ? c->OrigineFenetre() : kvp::Point{};
      // Moving the origin back moves the drawing forward: from origin (0, 0) with x = 30 and y =
      // 10, the origin becomes (-30, -10) and the figure's corner lands at (30, 10).
      if (c) c->FixeOrigineFenetre(origine.x - x, origine.y - y);
      DessineFigure(*brut);
      if (c) c->FixeOrigineFenetre(origine.x, origine.y);
      brut->ContexteDessin = 0;
    }
  } catch (...) {
  }
}

// Draws an open figure at a requested size. In trace mode the proportions are kept and largeur and
// hauteur return the size really used; otherwise a working copy is recalculated for the exact
// size.
KV_EXPORT void DESSINEFIGUREDANSRECTANGLE(uintptr_t dc, int16_t x, int16_t y, int16_t* largeur,
                                          int16_t* hauteur, Figure* f, uint16_t) {
  if (!FigureOuverte(f) || !largeur || !hauteur || *largeur < 1 || *hauteur < 1) return;
  try {
    kvp::Contexte* c = kvp::ContexteDe(dc);
    const int niveau = c ? c->Sauve() : 0;
    const kvp::Point origine = c ? c->OrigineFenetre() : kvp::Point{};
    // Offsets count from the origin found on entry, not from the last shift, so decale(0, 0)
    // undoes the move.
    const auto decale = [&](int dx, int dy) {
      if (c) c->FixeOrigineFenetre(origine.x - dx, origine.y - dy);
    };
    if (f->ModeTrace || f->ModeTraceALaDemande) {
      // Its traces live in the figure: draw the figure itself, scaled.
      f->ContexteDessin = dc;
      if (*largeur != f->Largeur || *hauteur != f->Hauteur) {
        const Reel rx = Reel(*largeur) / Reel(f->Largeur);
        const Reel ry = Reel(*hauteur) / Reel(f->Hauteur);
        // The smaller ratio makes both sides fit: a 400 x 300 figure in 200 x 200 has ratios 0.5
        // and about 0.67, takes 0.5 and comes out 200 x 150.
        FacteurEchelle = rx < ry ? rx : ry;
        EchelleActive = 1;
        *largeur = int16_t(Arrondi(Reel(f->Largeur) * FacteurEchelle).d());
        *hauteur = int16_t(Arrondi(Reel(f->Hauteur) * FacteurEchelle).d());
      }
      PrepareZonesDessin(*f);
      decale(x, y);
      DessineFigure(*f);
      EchelleActive = 0;
      FacteurEchelle = Reel(1);
      // Done again once the shared scale is back to 1, since f itself was prepared at the reduced
      // scale.
      PrepareZonesDessin(*f);
      decale(0, 0);
      f->ContexteDessin = 0;
    } else {
      FigureDeTravail copie;
      Figure& g = *copie.figure;
      // The block pointers come out null, so the end of copie frees only what is allocated here
      // and nothing of f.
      CopieSansBlocs(*f, g);
      g.Points = NouveauBlocPoints();
      g.Largeur = *largeur;
      g.Hauteur = *hauteur;
      g.ModeTrace = g.ModeTraceALaDemande = 0;
      // Without this, LibereContenuFigure would stop the timers of the real figure, whose window
      // and timer identifiers were copied with the record.
      g.HandleFenetre = 0;
      g.FondBlanc = 1;
      g.AffichageEnGros = 0;
      g.FigureProprietaire = f->FigureProprietaire;
      CreeTableDessins(g.TableDessins);
      // Follows the change of Largeur and Hauteur, so that the objects are recalculated for the
      // requested size and not that of f.
      CalculeTransformation(g);
      CalculeObjetsDuCadre(g);
      g.ContexteDessin = dc;
      PREPAREDESSIN(g);
      decale(x, y);
      DessineFigure(g);
      decale(0, 0);
      g.ContexteDessin = 0;
    }
    if (c) c->Restaure(niveau);
  } catch (...) {
  }
}

}  // extern "C"
