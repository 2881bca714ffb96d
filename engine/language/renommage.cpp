// Renaming objects and limiting drawings to a frame.
#include "language/renommage.h"

#include <string>
#include <vector>

#include "common/chaines.h"
#include "core/erreurs.h"
#include "core/figure/acces.h"
#include "core/figure/codes.h"
#include "core/figure/copie_figure.h"
#include "core/figure/cycle_de_vie.h"
#include "core/figure/noms.h"
#include "core/figure/reservoirs.h"
#include "kvexport.h"
#include "language/construction.h"

namespace kv {

namespace {

constexpr uint16_t ErreurStructureSaturee = 519;
constexpr uint16_t ErreurListesInegales = 586;
constexpr uint16_t ErreurNonModifiable = 590;
constexpr uint16_t ErreurAffichageCadre = 641;

// The text before the first ";" and the text after it.
std::pair<std::string_view, std::string_view> DeuxParties(std::string_view t) {
  // Only the first ";" splits: "A;B;C" gives "A" and "B;C". Without one, the whole text is the
  // first part and the second is empty.
  const std::size_t p = t.find(';');
  if (p == std::string_view::npos) return {t, {}};
  return {t.substr(0, p), t.substr(p + 1)};
}

// The blank-separated words, each cut to 10 characters.
std::vector<std::string> Mots(std::string_view t) {
  std::vector<std::string> mots;
  std::size_t p = 0;
  while (p < t.size()) {
    const std::size_t debut = t.find_first_not_of(' ', p);
    if (debut == std::string_view::npos) break;
    // The last word may have no blank after it, so it runs to the end of the text.
    std::size_t fin = t.find(' ', debut);
    if (fin == std::string_view::npos) fin = t.size();
    mots.emplace_back(t.substr(debut, std::min<std::size_t>(fin - debut, 10)));
    p = fin;
  }
  return mots;
}

// Shows the error, marks the entry row (1 for the text before ";", 2 for the text after it) and
// hands the code back, so a caller can refuse in one return statement.
uint16_t Refuse(Figure& f, uint16_t erreur, int ligne) {
  AfficheErreur(f.HandleFenetre, erreur);
  MarqueLigneEnErreur(f, ligne);
  return erreur;
}

}  // namespace

// Renames in place, pairing old and new names by position. A failure inside the loop leaves
// earlier objects renamed, so the caller must hold a copy to restore, as RenommeKV does.
uint16_t RenommeObjets(Figure& f, int niveau, std::string_view noms) {
  const auto [anciens, nouveaux] = DeuxParties(noms);
  std::vector<uint8_t> objets;
  uint16_t erreur = 0;
  LitListeModifiables(f, anciens, niveau, objets, erreur);
  if (erreur > DerniereRaison) return Refuse(f, erreur, 1);
  // The names of the predefined objects overlap in the pool: they stay.
  for (uint8_t o : objets)
    if (o < PremierObjetUtilisateur) {
      NomErreur1 = NomObjet(f, o);
      return Refuse(f, ErreurNonModifiable, 1);
    }
  const std::vector<std::string> mots = Mots(nouveaux);
  // Checked before the first change: "A B;C" has two objects for one name and is refused.
  if (mots.size() != objets.size()) return Refuse(f, ErreurListesInegales, 2);
  for (std::size_t k = 0; k < objets.size(); ++k) {
    const int o = objets[k];
    // Name and following text are replaced together, so the text is read first and joined again:
    // renaming A, followed by "xyz", to B writes "B xyz".
    const std::string apres = TexteApresNom(f, o);
    std::string texte = apres.empty() ? mots[k] : mots[k] + " " + apres;
    texte.resize(std::min(texte.size(), LongueurNomEtTexte));
    if (RemplaceNomObjet(f, o, texte) != 0) {
      NomErreur1.clear();
      return Refuse(f, ErreurStructureSaturee, 2);
    }
    if (f.Objets[o].CodeConstruction == Code::Droite) f.Objets[o].CodeConstruction = Code::DroiteNommee;
  }
  // Runs once all names are in place, so the swap "A B;B A" is judged on its final state, not on
  // the moment when two objects are called B.
  return VerifieNomsFigure(f);
}

uint16_t RenommeKV(Figure& f, int niveau, std::string_view noms) {
  CopieFigure avant(f, TablePrototypesCopie::ResteALaFigure);
  const uint16_t erreur = RenommeObjets(f, niveau, noms);
  if (erreur != 0) {
    avant.Restaure();
    // The names of the copy are back: the index must be read again.
    InvalideIndexNoms(f);
    return erreur;
  }
  avant.Oublie();
  f.Modifiee = 1;
  return 0;
}

bool CadreObjets(Figure& f, std::string_view texte) {
  const auto [nom, liste] = DeuxParties(texte);
  int cadre = 0;
  uint16_t erreur = 0;
  ResoutNomObjetExistant(f, Genre::Cadre, nom.substr(0, 10), 1, cadre, erreur);
  // Refuse returns the nonzero error code, so the comparison with 0 yields false, the failure
  // result.
  if (erreur > DerniereRaison) return Refuse(f, erreur, 1) == 0;
  std::vector<uint8_t> objets;
  LitListeObjetsDessinables(f, liste, 1, objets, erreur);
  if (erreur > DerniereRaison) return Refuse(f, erreur, 2) == 0;
  for (uint8_t o : objets)
    if (f.Objets[o].Genre == Genre::Affichage) {
      NomErreur1 = NomObjet(f, o);
      return Refuse(f, ErreurAffichageCadre, 2) == 0;
    }
  // Reached only when the whole list has passed, so a refused list sets no limit on any object.
  for (uint8_t o : objets) f.Objets[o].CadreLimite = uint8_t(cadre);
  return true;
}

void LimiteACadreKV(Figure& f, std::string_view texte) {
  CopieFigure avant(f, TablePrototypesCopie::ResteALaFigure);
  if (!CadreObjets(f, texte)) {
    avant.Restaure();
    return;
  }
  avant.Oublie();
  f.Modifiee = 1;
}

}  // namespace kv

extern "C" {

KV_EXPORT int16_t RENOMMEKV(Figure* f, uint8_t niveau, const uint8_t* noms) {
  if (!kv::FigureOuverte(f)) return 0;
  try {
    // Exceptions must not cross the C interface; the handler below turns them into error 519.
    return int16_t(kv::RenommeKV(*f, niveau, kv::VueChaineK(noms)));
  } catch (...) {
    return int16_t(kv::ErreurStructureSaturee);
  }
}

KV_EXPORT void LIMITEACADREKV(Figure* f, const uint8_t* texte) {
  if (!kv::FigureOuverte(f)) return;
  try {
    kv::LimiteACadreKV(*f, kv::VueChaineK(texte));
  } catch (...) {
  }
}

}  // extern "C"
