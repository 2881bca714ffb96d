/*
 * Keeps the heap memory of a figure's entry-dialog record: the record and the two texts it points
 * to are allocated with new and released together. Attaching a new record frees the current one
 * first, and the two exported functions at the end act only on a figure that is still in the open
 * list.
 */
#include "core/figure/dialogue_saisie.h"

#include <cstring>

#include "core/figure/cycle_de_vie.h"

namespace kv {

namespace {

const char* CopieTexte(std::string_view t) {
  char* c = new char[t.size() + 1];
  std::memcpy(c, t.data(), t.size());
  c[t.size()] = '\0';
  return c;
}

void LibereTextes(::DialogueSaisie& d) {
  delete[] d.TitrePrototype;
  delete[] d.TexteAidePrototype;
  d.TitrePrototype = d.TexteAidePrototype = nullptr;
}

}  // namespace

void LibereDialogueSaisie(Figure& f) {
  if (!f.DialogueSaisie) return;
  LibereTextes(*f.DialogueSaisie);
  delete f.DialogueSaisie;
  f.DialogueSaisie = nullptr;
}

::DialogueSaisie& NouveauDialogueSaisie(Figure& f) {
  LibereDialogueSaisie(f);
  f.DialogueSaisie = new ::DialogueSaisie{};
  return *f.DialogueSaisie;
}

void FixeTextesPrototype(::DialogueSaisie& d, std::string_view titre, std::string_view aide) {
  // Both copies are made before the old texts are freed, so the views may point into the very
  // texts being replaced.
  const char* t = CopieTexte(titre);
  const char* a = aide.empty() ? nullptr : CopieTexte(aide);
  LibereTextes(d);
  d.TitrePrototype = t;
  d.TexteAidePrototype = a;
}

}  // namespace kv

KV_EXPORT DialogueSaisie* DIALOGUEFIGUREKV(Figure* f) {
  return f && kv::FigureOuverte(f) ? f->DialogueSaisie : nullptr;
}

KV_EXPORT void LIBEREDIALOGUEFIGURE(Figure* f) {
  if (f && kv::FigureOuverte(f)) kv::LibereDialogueSaisie(*f);
}
