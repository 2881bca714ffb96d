// Step-by-step replay of a figure's construction: the cursor moves over the
// user objects that are not commands, and the display draws only the objects
// up to it while the replay runs.
#include <cstring>

#include "core/figure/acces.h"
#include "common/chaines.h"
#include "core/figure/codes.h"
#include "platform/fenetres.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"
#include "language/phrases_objets.h"
#include "core/vue/services_dessin.h"

namespace kv {
namespace {

int ObjetHistoriqueSuivant(const Figure& f) {
  for (int i = f.CurseurHistorique + 1; i <= f.NombreObjets; ++i)
    if (f.Objets[i].Genre != Genre::Commande) return i;
  return 0;
}

void EcritPhraseHistorique(Figure& f, uint8_t* phrase) {
  const int i = f.CurseurHistorique;
  std::string s = EstAccesInterdit(f, i) ? ChaineRessource(6000) : PhraseObjetSansAttributs(f, i);
  VersChaineK(phrase, s);
}

void Peint(Figure& f) {
  if (f.HandleFenetre) DessineFigure(f);
}

}  // namespace
}  // namespace kv

extern "C" {

KV_EXPORT uint8_t INITHISTORIQUE(Figure* f, uint8_t* phrase, uint8_t* dernier) {
  if (!kv::FigureOuverte(f) || !phrase || !dernier) return 0;
  try {
    f->CurseurHistorique = kv::PremierObjetUtilisateur - 1;
    const int premier = kv::ObjetHistoriqueSuivant(*f);
    if (premier == 0) return 0;
    f->HistoriqueActif = 1;
    f->CurseurHistorique = uint8_t(premier);
    kv::EcritPhraseHistorique(*f, phrase);
    *dernier = kv::ObjetHistoriqueSuivant(*f) == 0;
    if (*dernier) {
      // A single object needs no replay.
      f->HistoriqueActif = 0;
    } else if (f->HandleFenetre) {
      kvp::Invalide(f->HandleFenetre);
      kv::DessineFigure(*f);
    }
    return 1;
  } catch (...) {
    f->HistoriqueActif = 0;
    return 0;
  }
}

KV_EXPORT void AVANCEHISTORIQUE(Figure* f, uint8_t* phrase, uint8_t* dernier) {
  if (!kv::FigureOuverte(f) || !phrase || !dernier) return;
  try {
    const int suivant = kv::ObjetHistoriqueSuivant(*f);
    if (suivant == 0) {
      // Called past the last object: the replay is over.
      *dernier = 1;
      f->HistoriqueActif = 0;
      return;
    }
    f->CurseurHistorique = uint8_t(suivant);
    kv::EcritPhraseHistorique(*f, phrase);
    *dernier = kv::ObjetHistoriqueSuivant(*f) == 0;
    f->HistoriqueActif = !*dernier;
    kv::Peint(*f);
  } catch (...) {
  }
}

KV_EXPORT void ABANDONNEHISTORIQUE(Figure* f) {
  if (!kv::FigureOuverte(f)) return;
  try {
    f->HistoriqueActif = 0;
    kv::Peint(*f);
  } catch (...) {
  }
}

}  // extern "C"
