// Action journal: sentences appended to an existing journal file, each
// followed by a zero byte. A missing file is never created.
#include <cstdio>

#include "core/figure/figure.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"
#include "common/utilitaires.h"

extern "C" KV_EXPORT void SAUVEACTION(Figure* f, const uint8_t* phrase) {
  if (!kv::FigureOuverte(f) || !phrase || f->FichierJournal.EstVide()) return;
  try {
    // "r+" opens an existing file only; writing goes to its end.
    std::FILE* fichier = std::fopen(kv::CheminFichier(f->FichierJournal.vue()).c_str(), "r+b");
    if (!fichier) return;
    if (std::fseek(fichier, 0, SEEK_END) == 0) {
      std::fwrite(phrase + 1, 1, phrase[0], fichier);
      std::fputc(0, fichier);
    }
    std::fclose(fichier);
  } catch (...) {
  }
}
