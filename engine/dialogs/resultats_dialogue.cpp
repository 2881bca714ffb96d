/*
 * Carries out an entry dialog once its rows are filled in. TraiteDialogue joins the rows into one
 * text of fields separated by ";", and the current command decides which function reads that text
 * or the rows directly. Commands that change the figure run under a snapshot, which goes to the
 * undo store on success and is restored on failure; the image commands do without one. Refusals go
 * through shared state: NomErreur1 is set for the message, and the row at fault is marked in the
 * dialog so that it can become the current one.
 */
#include "dialogs/resultats_dialogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "common/chaines.h"
#include "common/reel_texte.h"
#include "common/utilitaires.h"
#include "core/calcul/calcul.h"
#include "core/calcul/recalcul.h"
#include "core/erreurs.h"
#include "core/expressions/figure_expressions.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/noms.h"
#include "core/vue/transformation.h"
#include "dialogs/description_dialogue.h"
#include "display/dessins.h"
#include "display/repeint.h"
#include "core/vue/services_dessin.h"
#include "language/construction.h"
#include "language/frigo.h"
#include "language/prototypes.h"
#include "language/renommage.h"
#include "language/sauvegarde.h"
#include "platform/fenetres.h"

namespace kv {

namespace {

constexpr uint16_t ErreurSyntaxe = 547;
constexpr uint16_t ErreurNonModifiable = 590, ErreurNomInconnu = 521, ErreurAccesInterdit = 584,
                   ErreurRappelLimite = 645, ErreurValeur = 608, ErreurObjetBloque = 605,
                   ErreurCadreNonValide = 642, ErreurCadreHorsFenetre = 643;
constexpr uint16_t TitreImpressionImpossible = 632, LargeurTropGrande = 633, HauteurTropGrande = 634;
constexpr uint16_t MotOui = 4754, MotLargeurImage = 4756, MotNonBoucle = 4763, MotAucun = 4765;
constexpr char RemplacantPointVirgule = char(255);

// The current choice stands first in the list of a choice row: "Oui;Non" gives "Oui", and a text
// without ";" is returned whole.
std::string_view ChoixCourant(std::string_view v) { return v.substr(0, v.find(';')); }

// The row's text, or its current choice for a choice row.
std::string_view TexteLigne(const LigneDialogue& l, bool choix) {
  const std::string_view v = Valeur(l);
  return choix ? ChoixCourant(v) : v;
}

void Ajoute(std::string& t, std::string_view champ) {
  // A ";" typed in the field becomes byte 255, so "a;b" stays one field when Champs splits the
  // text again.
  for (char c : champ) t += c == ';' ? RemplacantPointVirgule : c;
  t += ';';
}

// Splits the joined text into its fields (the byte 255 back to ";").
std::vector<std::string> Champs(std::string_view t) {
  // There is at least one field even for an empty text, and empty fields are kept: "a;;b" gives
  // three, so field numbers do not shift.
  std::vector<std::string> champs(1);
  for (char c : t) {
    if (c == ';') champs.emplace_back();
    else champs.back() += c == RemplacantPointVirgule ? ';' : c;
  }
  return champs;
}

// An evaluated text that must be an integer of [min, max]; 0 and the error
// (shown) otherwise.
int EntierDansIntervalle(Figure& f, std::string_view texte, int min, int max, uint16_t& erreur) {
  uint16_t e = 0;
  const Reel v = CalculValeurDonnee(f, std::string(texte.substr(0, 80)), NiveauDialogue, e);
  if (e > DerniereRaison) {
    erreur = e;
    AfficheErreur(f.HandleFenetre, e);
    return 0;
  }
  const double d = v.d();
  // The interval test is negated so that a NaN is refused too. With 50 to 60000, both 49 and 50.5
  // give ErreurValeur. Callers test erreur, not the returned number.
  if (!(d >= min && d <= max) || d != std::floor(d)) {
    NomErreur1 = std::string(texte.substr(0, 80));
    erreur = ErreurValeur;
    AfficheErreur(f.HandleFenetre, erreur);
    return 0;
  }
  return int(d);
}

// Kind 139: the object to modify, named by row 1; no copy, no snapshot.
bool ChoisitObjetAModifier(Figure& f, const ::DialogueSaisie& d) {
  const std::string nom(Valeur(d.Lignes[1]).substr(0, 10));
  const int n = ChercheObjetParNom(f, nom);
  // Written before the checks, so ObjetModifie changes on a refusal too and is 0 for an unknown
  // name.
  f.ObjetModifie = uint8_t(n);
  NomErreur1 = std::string(Valeur(d.Lignes[1]));
  uint16_t e = 0;
  if (n < PremierObjetUtilisateur) e = n == 0 ? ErreurNomInconnu : ErreurNonModifiable;
  else if (EstAccesInterdit(f, n)) e = ErreurAccesInterdit;
  else if (EstProtegeRappelLimite(f, n)) e = ErreurRappelLimite;
  if (e == 0) return true;
  AfficheErreur(f.HandleFenetre, e);
  return false;
}

// Kind 148: the clock's period in milliseconds.
bool FixeRythme(Figure& f, std::string_view texte) {
  uint16_t e = 0;
  const int periode = EntierDansIntervalle(f, texte, 50, 60000, e);
  if (e) {
    MarqueLigneEnErreur(f, 1);
    return false;
  }
  if (periode != f.PeriodeHorloge) {
    f.PeriodeHorloge = uint16_t(periode);
    // The timer is restarted only for a running clock with a window; otherwise the new period is
    // just stored.
    if (f.HorlogeActive && f.HandleFenetre) {
      kvp::ArreteMinuterie(f.HandleFenetre, MinuterieHorloge);
      kvp::FixeMinuterie(f.HandleFenetre, MinuterieHorloge, periode);
    }
  }
  return true;
}

// Kinds 172 and 210: the width, the frame and the options of the adjusted
// copy or of the printout (of the double frame when the image is limited).
bool FixeParametresImage(Figure& f, const ::DialogueSaisie& d, int k, std::string_view texte) {
  uint16_t e = 0;
  const int largeur = EntierDansIntervalle(f, Valeur(d.Lignes[1]), 1, 500, e);
  if (e) {
    MarqueLigneEnErreur(f, 1);
    return false;
  }
  const bool impression = k == CommandeImprimer;
  // With a limited image the frame of row 2 is not read, and printing drops the frame it had.
  if (!f.ImageLimitee) {
    VerifieCadreImage(f, e);
    if (e) return false;
  } else if (impression) {
    f.CadreImpression = 0;
  }
  if (impression) {
    // The zone is computed with the print flag up because VerifieTailleImpression reads
    // LargeurZone and HauteurZone. ZoneDessin runs again with the flag down on both exits, refusal
    // and success.
    f.Impression = 1;
    ZoneDessin(f);
    f.Impression = 0;
    if (!VerifieTailleImpression(f, texte)) {
      MarqueLigneEnErreur(f, 1);
      ZoneDessin(f);
      return false;
    }
  }
  const bool couleur = TexteLigne(d.Lignes[0], true) == ChaineRessource(MotOui);
  const LigneDialogue& finale = d.Lignes[std::min<int>(d.NombreLignes + 1, 11)];
  const bool largeurFixe = d.LigneFinale && TexteLigne(finale, true) == ChaineRessource(MotLargeurImage);
  // "Yes" with the image width chosen gives "CF"; any other answer to the first turns C into N,
  // and to the second F into U.
  const char options[2] = {couleur ? 'C' : 'N', largeurFixe ? 'F' : 'U'};
  const std::string_view o(options, 2);
  if (f.ImageLimitee) {
    f.OptionsDoubleCadre = o;
    f.LargeurDoubleCadre = uint16_t(largeur);
  } else if (impression) {
    f.OptionsImpression = o;
    f.LargeurImpression = uint16_t(largeur);
  } else {
    f.OptionsCopie = o;
    f.LargeurCopie = uint16_t(largeur);
  }
  f.Modifiee = 1;
  if (impression) ZoneDessin(f);
  return true;
}

// Kind 143. The saved copy shares the prototype table: while its text is
// written for the undo store, the new prototype is hidden from it.
struct PrototypeCree {
  TablePrototypes* table = nullptr;
  int slot = 0;
};

bool CreePrototype(Figure& f, PrototypeCree& cree) {
  // The slots in use are noted beforehand, and the new prototype is found afterwards as the slot
  // that was free and no longer is. If there is none, cree stays empty and StockeAnnulation hides
  // nothing.
  std::array<bool, MaxPrototypes + 1> occupes{};
  if (f.TablePrototypes)
    for (int s = 1; s <= MaxPrototypes; ++s) occupes[std::size_t(s)] = f.TablePrototypes->Slots[std::size_t(s)];
  if (!EcritPrototype(f)) return false;
  if (f.TablePrototypes)
    for (int s = 1; s <= MaxPrototypes; ++s)
      if (!occupes[std::size_t(s)] && f.TablePrototypes->Slots[std::size_t(s)]) cree = {f.TablePrototypes, s};
  return true;
}

void StockeAnnulation(Figure& f, Figure& avant, const PrototypeCree& cree) {
  Prototype* cache = nullptr;
  // The swap leaves the slot null while MetAuFrigo runs, and the pointer is put back afterwards. A
  // copy that does not hold this same table needs no hiding.
  if (cree.table && avant.TablePrototypes == cree.table) std::swap(cache, cree.table->Slots[std::size_t(cree.slot)]);
  MetAuFrigo(f, avant);
  if (cache) cree.table->Slots[std::size_t(cree.slot)] = cache;
}

}  // namespace

std::string TexteJointDialogue(const ::DialogueSaisie& d) {
  std::string t;
  const char genre = d.GenreLigneSupplementaire;
  // With genre '1', row 0 becomes "1" or "0" and the loop starts at row 1. The answers yes, 300, K
  // and image width yield "1;300;K;1", the layout VerifieTailleImpression relies on: field 1 is
  // the width and the last character the unit.
  const bool ouiNon = genre == '1';
  const bool choix0 = genre != '-';
  const std::string_view ligne0 = TexteLigne(d.Lignes[0], choix0);
  if (ligne0.empty() && genre == '.') t += "Vara;";
  if (ligne0.empty() && genre == '/') t += "Uoxy;";
  if (ouiNon) t += ligne0 == ChaineRessource(MotOui) ? "1;" : "0;";
  const int n = std::min<int>(d.NombreLignes, 10);
  // A row of maximum length 0 gives no field, while an empty row of another length gives an empty
  // one.
  for (int i = ouiNon ? 1 : 0; i <= n; ++i)
    if (d.Lignes[i].LongueurMax != 0) Ajoute(t, TexteLigne(d.Lignes[i], i == 0 && choix0));
  if (d.LigneFinale && d.LigneFinaleVisible) {
    const LigneDialogue& l = d.Lignes[n + 1];
    const std::string_view v = TexteLigne(l, true);
    if (!ouiNon) {
      t += v;
      t += ';';
    } else if (l.LongueurMax != 0) {
      t += v == ChaineRessource(MotLargeurImage) || v == ChaineRessource(MotNonBoucle) ? "1;" : "0;";
    }
  }
  // Only the last separator goes, so a final empty field survives: "a;;" becomes "a;", still two
  // fields.
  if (!t.empty()) t.pop_back();
  return t;
}

bool AffecteDepuisDialogue(Figure& f, std::string_view texte, int niveau) {
  const std::vector<std::string> champs = Champs(texte);
  auto champ = [&champs](std::size_t k) { return k < champs.size() ? champs[k] : std::string(); };
  const int k = f.CommandeEnCours;
  uint16_t e = 0;
  int ligne = 1;
  // Uses e and ligne as they stand at the call, so ligne must be moved on before the next row's
  // field is evaluated.
  auto refuse = [&](const std::string& refuse) {
    NomErreur1 = refuse.substr(0, 80);
    AfficheErreur(f.HandleFenetre, e);
    MarqueLigneEnErreur(f, ligne);
    return false;
  };
  // The free object named by a field, not blocked.
  auto libre = [&](const std::string& nom, int genre) {
    // Each later test runs only while no error is set, so the first cause is the one reported; the
    // result 0 makes the caller refuse.
    int i = 0;
    ResoutNomObjetExistant(f, genre, std::string_view(nom).substr(0, 10), niveau, i, e);
    if (e <= DerniereRaison && !EstObjetLibre(f, i)) e = ErreurObjetNonLibre;
    if (e <= DerniereRaison && (f.Objets[i].Attributs & AttrBloque)) e = ErreurObjetBloque;
    return e > DerniereRaison ? 0 : i;
  };
  auto valeur = [&](const std::string& t) {
    const Reel v = CalculValeurDonnee(f, t.substr(0, 80), uint8_t(niveau), e);
    return v;
  };
  int objet = 0;
  Reel x(0), y(0);
  if (k == CommandeAffecterVariable) {
    if (!(objet = libre(champ(0), Genre::Nombre))) return refuse(champ(0));
    ligne = 2;
    x = valeur(champ(1));
    if (e > DerniereRaison) return refuse(champ(1));
  } else if (k == CommandePlacerSurPoint) {
    if (!(objet = libre(champ(0), Genre::Point))) return refuse(champ(0));
    ligne = 2;
    int p = 0;
    LitNomPoint(f, champ(1), niveau, p, e);
    if (e > DerniereRaison) return refuse(champ(1));
    x = LitValeur1(f, p);
    y = LitValeur2(f, p);
  } else {
    int r = 0;
    ResoutNomObjetExistant(f, Genre::Repere, std::string_view(champ(0)).substr(0, 10), niveau, r, e);
    if (e > DerniereRaison) return refuse(champ(0));
    if (!(objet = libre(champ(1), Genre::Point))) return refuse(champ(1));
    ligne = 2;
    const Reel u = valeur(champ(2));
    if (e > DerniereRaison) return refuse(champ(2));
    ligne = 3;
    const Reel v = valeur(champ(3));
    if (e > DerniereRaison) return refuse(champ(3));
    // Values 1 and 2 of the frame are its origin, 3 and 4 its first vector, 5 and 6 its second.
    // With origin (1, 2), vectors (2, 0) and (0, 3), u = 2 and v = 1, the point is at (5, 5).
    x = LitValeur(f, r, 1) + u * LitValeur(f, r, 3) + v * LitValeur(f, r, 5);
    y = LitValeur(f, r, 2) + u * LitValeur(f, r, 4) + v * LitValeur(f, r, 6);
  }
  std::array<Reel, 2> valeurs{};
  // The wanted position is first turned into the object's own parameters, which are written only
  // once accepted, so a refusal comes before EcritParametresLibres.
  PositionObjetLibre(f, uint8_t(objet), x, y, valeurs[0], valeurs[1], e);
  // The position or value asked for cannot be given to the object.
  if (e > DerniereRaison) return refuse(champ(k == CommandePlacerParCoordonnees ? 3 : 1));
  EnsembleObjets ensemble{};
  ensemble.Ajoute(objet);
  EcritParametresLibres(f, ensemble, std::span<const Reel>(valeurs), true);
  f.Modifiee = 1;
  return true;
}

void VerifieCadreImage(Figure& f, uint16_t& erreur) {
  const ::DialogueSaisie* d = f.DialogueSaisie;
  const std::string nom = d ? std::string(Valeur(d->Lignes[2])) : std::string();
  // The current command selects which frame field is written; on an error that field keeps its
  // previous value.
  uint8_t& cadre = f.CommandeEnCours == CommandeCopieAjustee ? f.CadreCopie : f.CadreImpression;
  NomErreur1 = nom;
  if (Majuscules(nom) == Majuscules(ChaineRessource(MotAucun))) {
    cadre = 0;
    return;
  }
  int i = 0;
  ResoutNomObjetExistant(f, Genre::Cadre, std::string_view(nom).substr(0, 10), NiveauDialogue, i, erreur);
  if (erreur <= DerniereRaison) {
    // Codes up to DerniereRaison are not errors and are cleared, since the caller takes any
    // nonzero value as a refusal.
    erreur = 0;
    if (f.Objets[i].NonValide) {
      erreur = ErreurCadreNonValide;
    } else if (!(EcranX(f, LitValeur(f, i, 1)) < f.Largeur && EcranY(f, LitValeur(f, i, 2)) > 0 &&
                 EcranX(f, LitValeur(f, i, 3)) > 0 && EcranY(f, LitValeur(f, i, 4)) < f.Hauteur)) {
      // Overlapping the window is enough: with a width of 800, a frame reaching from -50 to 20
      // across the screen passes this test, while one from -50 to -10 is refused.
      erreur = ErreurCadreHorsFenetre;
    }
  }
  if (erreur) {
    NomErreur1 = nom;
    MarqueLigneEnErreur(f, 2);
    AfficheErreur(f.HandleFenetre, erreur);
    return;
  }
  cadre = uint8_t(i);
}

bool VerifieTailleImpression(Figure& f, std::string_view texte) {
  const std::vector<std::string> champs = Champs(texte);
  uint16_t e = 0;
  const double v =
      champs.size() > 1 ? std::round(CalculValeurDonnee(f, champs[1].substr(0, 80), NiveauDialogue, e).d()) : 0;
  const char u = texte.empty() ? '0' : texte.back();
  const double pw = f.TaillePage[0], ph = f.TaillePage[1];
  const double zw = std::max<int>(LargeurZone, 1), zh = HauteurZone;
  const double s = std::max(f.EchelleEcran.d(), 1e-9);
  uint16_t refus = 0;
  double disponible = 0;
  // With '1', v is the width of the whole image; with '0' it is the length of one unit, and the
  // zone is zw / s units wide. For v = 20, zw = 600 and s = 50 this gives 240, refused on a page
  // 210 wide. Width is tested first, so it is the one reported when both are too large.
  if ((u == '1' && v > pw) || (u == '0' && v * zw / s > pw)) {
    refus = LargeurTropGrande;
    disponible = pw;
  } else if ((u == '1' && v * f.Hauteur / zw > ph) || (u == '0' && v * zh / s > ph)) {
    refus = HauteurTropGrande;
    disponible = ph;
  }
  if (!refus) return true;
  BoiteMessage(RemplaceParametres(refus, ReelEnTexte(Reel(disponible))),
               ChaineRessource(TitreImpressionImpossible));
  return false;
}

bool TraiteDialogue(Figure& f) {
  if (!f.DialogueSaisie) return false;
  ::DialogueSaisie& d = *f.DialogueSaisie;
  NormaliseDialogue(d);
  const int k = f.CommandeEnCours;
  d.SansLigneSupplementaire = d.GenreLigneSupplementaire == '-' ? 1 : 0;
  d.LigneLue = d.SansLigneSupplementaire;
  d.LigneEnErreur = 0;
  if (d.NombreLignes == 0) {
    // An empty prototype slot, a kind that builds nothing.
    AfficheErreur(f.HandleFenetre, ErreurSyntaxe);
    return false;
  }
  if (k == CommandeModifier) return ChoisitObjetAModifier(f, d);
  const bool image = k == CommandeCopieAjustee || k == CommandeImprimer;
  std::optional<SauvegardeAvantModification> copie;
  if (!image) {
    // The snapshot must exist before a command touches the figure; if it cannot be held, no
    // command is run.
    copie.emplace(f);
    if (!copie->Tenue()) return false;
  }
  const std::string texte = TexteJointDialogue(d);
  PrototypeCree cree;
  bool ok = false;
  switch (k) {
    case CommandeAffecterVariable:
    case CommandePlacerSurPoint:
    case CommandePlacerParCoordonnees: ok = AffecteDepuisDialogue(f, texte, NiveauDialogue); break;
    case CommandeCadrer:
      ok = CadreObjets(f, texte);
      if (ok) {
        REDESSINEBRUTAL(f);
        f.Modifiee = 1;
      }
      break;
    case CommandeRenommer:
      ok = RenommeObjets(f, NiveauDialogue, texte) == 0;
      if (ok) {
        PrepareEtDessine(f);
        f.Modifiee = 1;
      }
      break;
    case CommandePrototype: ok = CreePrototype(f, cree); break;
    case CommandeRythme: ok = FixeRythme(f, texte); break;
    case CommandeCopieAjustee:
    case CommandeImprimer: ok = FixeParametresImage(f, d, k, texte); break;
    default: ok = CreeObjetDepuisDialogue(f, texte); break;
  }
  // On success the snapshot's record is stored for undo before the snapshot is dropped, as
  // StockeAnnulation still uses it; on failure the figure is put back.
  if (copie) {
    if (ok) {
      StockeAnnulation(f, *copie->Enregistrement(), cree);
      copie->Oublie();
    } else {
      copie->Restaure();
    }
  }
  // Moves the dialog to the refused row. LigneEnErreur was reset to 0 above, so the range test
  // leaves the current row alone when none was marked.
  if (!ok && d.LigneEnErreur >= 1 && d.LigneEnErreur <= d.NombreLignes) d.LigneCourante = d.LigneEnErreur;
  return ok;
}

}  // namespace kv

// Returns 1 only for a dialog carried out: a null or closed figure, a refusal and an exception
// give 0.
KV_EXPORT uint8_t TRAITEDIALOGUE(Figure* f) {
  if (!f || !kv::FigureOuverte(f)) return 0;
  try {
    return kv::TraiteDialogue(*f) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
