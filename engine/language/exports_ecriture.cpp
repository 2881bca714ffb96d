// Exports of the figure text writer and of the object sentences.
#include <algorithm>
#include <cstring>

#include "common/chaines.h"
#include "language/ecriture.h"
#include "core/figure/cycle_de_vie.h"
#include "formulix.h"
#include "kvexport.h"
#include "language/phrases_objets.h"
#include "dialogs/positions_menu.h"

using kv::Figure;

namespace {

// Hands the text of a figure, its saved file and the sentences of its objects to callers across a
// C interface. The exports check that the figure is open, and the sentence exports also check the
// object index, before filling storage the caller owns. Exceptions raised while a text is being
// built or saved are caught here and become an empty text or a failure code. HAUTEURRAPPEL and
// DESSINERAPPEL both start from PHRASEOBJETSANSATTRIBUTS, so the height measured is that of the
// sentence drawn.
bool ObjetExiste(const Figure* f, uint8_t i) {
  return kv::FigureOuverte(f) && i >= 1 && i <= f->NombreObjets;
}

// A sentence of object i into a caller's ChaineK (empty for no such object).
template <typename Redaction>
void Phrase(uint8_t* texte, Figure* f, uint8_t i, Redaction r) {
  if (!texte) return;
  // The length byte is cleared before the index is tested, so a refused object or an exception
  // from r leaves an empty string.
  texte[0] = 0;
  if (!ObjetExiste(f, i)) return;
  try {
    kv::VersChaineK(texte, r(*f, i));
  } catch (...) {
  }
}

}  // namespace

extern "C" {

KV_EXPORT void REMPLITTEXTEFIGURE(Figure* f, char* texte) {
  if (!texte) return;
  texte[0] = '\0';
  if (!kv::FigureOuverte(f)) return;
  try {
    std::string t;
    kv::EcritTexteFigure(*f, t);
    // The text is complete in t before the copy starts; the extra byte is the terminating zero.
    std::memcpy(texte, t.c_str(), t.size() + 1);
  } catch (...) {
    texte[0] = '\0';
  }
}

KV_EXPORT int16_t SAUVECONSTRUCTION(const uint8_t* nom, Figure* f) {
  if (!kv::FigureOuverte(f) || !nom) return 1;
  try {
    return int16_t(kv::SauveFigure(*f, kv::VueChaineK(nom)));
  } catch (...) {
    return 1;
  }
}

KV_EXPORT void REMPLITLISTEOPTIONSINTERDITES(Figure* f, ListeOptionsInterdites* liste) {
  if (!liste) return;
  // Clearing the whole record first makes the unused lines and positions read as empty, including
  // when the figure is not open.
  std::memset(liste, 0, sizeof *liste);
  if (!kv::FigureOuverte(f)) return;
  try {
    const auto lignes = kv::LignesOptionsInterdites(*f);
    const std::size_t n = std::min<std::size_t>(lignes.size(), 15);
    liste->NombreLignes = uint8_t(n);
    for (std::size_t k = 0; k < n; ++k) {
      // Each line has an 81-byte buffer: at most 80 characters.
      const std::size_t m = std::min<std::size_t>(lignes[k].size(), 80);
      // Length byte first, characters after it: a line of 90 characters is stored as 80 followed
      // by its first 80 characters.
      liste->Lignes[k][0] = uint8_t(m);
      std::memcpy(liste->Lignes[k] + 1, lignes[k].data(), m);
    }
    const auto positions = kv::ListePositionsInterdites(f->OptionsPresentes);
    const std::size_t p = std::min<std::size_t>(positions.size(), 250);
    liste->NombrePositions = uint8_t(p);
    for (std::size_t k = 0; k < p; ++k) liste->Positions[k] = positions[k];
  } catch (...) {
  }
}

KV_EXPORT uint8_t REMPLITTEXTEOPTIONSINTERDITES(Figure* f, char* texte) {
  // A full option set means nothing is forbidden: the answer is 0 and the caller's text is left as
  // it was.
  if (!kv::FigureOuverte(f) || !texte || f->OptionsPresentes == kv::EnsembleObjets::Plein()) return 0;
  try {
    std::string t = "\r\n";
    for (const std::string& l : kv::LignesOptionsInterdites(*f)) t += l;
    std::memcpy(texte, t.c_str(), t.size() + 1);
    return 1;
  } catch (...) {
    return 0;
  }
}

KV_EXPORT void PHRASEOBJETSANSATTRIBUTS(uint8_t* texte, Figure* f, uint8_t i) {
  Phrase(texte, f, i, kv::PhraseObjetSansAttributs);
}

KV_EXPORT void PHRASEOBJET(uint8_t* texte, Figure* f, uint8_t i) { Phrase(texte, f, i, kv::PhraseObjet); }

KV_EXPORT void ANALYSEOBJET(Figure* f, uint8_t i, uint8_t* texte) {
  Phrase(texte, f, i, [](Figure& g, int j) {
    bool boucle = false;
    return kv::ConstruitPhraseObjet(g, j, kv::FormePhrase::Analyse, boucle);
  });
}

// The typeset sentence measured by the formula library: its height in
// character cells, bottom - top (the top is not positive).
KV_EXPORT void HAUTEURRAPPEL(KvReel6* hauteur, Figure* f, uint8_t i) {
  // The height is zero from here on, so an object without a sentence measures 0.
  if (!hauteur) return;
  *hauteur = kv::VersOctets(kv::Reel(0));
  uint8_t phrase[256];
  PHRASEOBJETSANSATTRIBUTS(phrase, f, i);
  if (phrase[0] == 0) return;
  KvReel6 haut, bas, largeur;
  uint8_t ok = 0;
  ENCOMBREMENTEXP(phrase, &haut, &bas, &largeur, &ok);
  *hauteur = kv::VersOctets(kv::DepuisOctets(bas) - kv::DepuisOctets(haut));
}

KV_EXPORT void DESSINERAPPEL(uintptr_t contexte, Figure* f, uint8_t i, KvReel6 x, KvReel6 y,
                             uint8_t couleurFormules, uint8_t couleurTexte, uint8_t typeFormules,
                             uint8_t typeTexte) {
  uint8_t phrase[256];
  PHRASEOBJETSANSATTRIBUTS(phrase, f, i);
  if (phrase[0] == 0 || !contexte) return;
  EXPFORMCOLEXPCOLTXTTYPEXPTYPTXT(contexte, phrase, x, y, couleurFormules, couleurTexte,
                                  typeFormules, typeTexte);
}

}  // extern "C"
