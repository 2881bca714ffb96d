// Allocation of the checking interface's records and their exports.
#include "checking/declarations.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/figure/cycle_de_vie.h"
#include "core/figure/figure.h"

namespace kv {

namespace {

template <typename T>
T* Alloue() {
  return static_cast<T*>(std::calloc(1, sizeof(T)));
}

// Frees the record a variable holds and sets the variable nil.
template <typename T>
void Libere(T** enregistrement) {
  if (!enregistrement) return;
  std::free(*enregistrement);
  *enregistrement = nullptr;
}

}  // namespace

uint32_t PoigneeDe(const Figure* f) { return f && FigureOuverte(f) ? f->Poignee : 0; }

RechercheObjets* NouvelleRecherche(const Figure* f) {
  RechercheObjets* r = Alloue<RechercheObjets>();
  if (!r) return nullptr;
  r->Fig = PoigneeDe(f);
  r->Genre = 255;
  return r;
}

ATester* NouveauATester(const Figure* f) {
  ATester* t = Alloue<ATester>();
  if (t) t->Fig = PoigneeDe(f);
  return t;
}

ATesterPlus* NouveauATesterPlus(const Figure* f) {
  ATesterPlus* t = Alloue<ATesterPlus>();
  if (t) t->Fig = PoigneeDe(f);
  return t;
}

Parametres* NouveauxParametres() {
  Parametres* p = Alloue<Parametres>();
  if (!p) return nullptr;
  // Every entry, not only the first: a named list of several objects reads
  // the entries of each without the caller having set them.
  for (int k = 0; k < 20; ++k) {
    p->NouveauPas[k] = 1;
    p->DansFenetre[k] = 1;
    EcritAmplitude(*p, k, 1);
  }
  p->NombrePas = 50;
  return p;
}

Resultat* NouveauResultat() {
  Resultat* r = Alloue<Resultat>();
  if (!r) return nullptr;
  r->Possible = 1;
  r->PremierStockage = 1;
  return r;
}

int32_t LitAmplitude(const Parametres& p, int k) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&p) + offsetof(Parametres, Amplitude) +
                      sizeof(int32_t) * k,
              sizeof v);
  return v;
}

void EcritAmplitude(Parametres& p, int k, int32_t valeur) {
  std::memcpy(reinterpret_cast<unsigned char*>(&p) + offsetof(Parametres, Amplitude) +
                  sizeof(int32_t) * k,
              &valeur, sizeof valeur);
}

}  // namespace kv

// The NEW exports put the new record in the caller's variable (a null
// variable gets nothing and nothing is allocated); the DISPOSE exports free
// and set nil.
extern "C" {

KV_EXPORT void NEWCHERCHE(Figure* figure, RechercheObjets** recherche) {
  if (recherche) *recherche = kv::NouvelleRecherche(figure);
}
KV_EXPORT void DISPOSECHERCHE(RechercheObjets** recherche) { kv::Libere(recherche); }

KV_EXPORT void NEWATESTER(Figure* figure, ATester** test) {
  if (test) *test = kv::NouveauATester(figure);
}
KV_EXPORT void DISPOSEATESTER(ATester** test) { kv::Libere(test); }

KV_EXPORT void NEWATESTERPLUS(Figure* figure, ATesterPlus** tests) {
  if (tests) *tests = kv::NouveauATesterPlus(figure);
}
KV_EXPORT void DISPOSEATESTERPLUS(ATesterPlus** tests) { kv::Libere(tests); }

KV_EXPORT void NEWPARAMETRES(Parametres** parametres) {
  if (parametres) *parametres = kv::NouveauxParametres();
}
KV_EXPORT void DISPOSEPARAMETRES(Parametres** parametres) { kv::Libere(parametres); }

KV_EXPORT void NEWRESULTAT(Resultat** resultat) {
  if (resultat) *resultat = kv::NouveauResultat();
}
KV_EXPORT void DISPOSERESULTAT(Resultat** resultat) { kv::Libere(resultat); }

KV_EXPORT void NEWTEST(Figure* figure, ATester** test, Parametres** parametres,
                       Resultat** resultat) {
  NEWATESTER(figure, test);
  NEWPARAMETRES(parametres);
  NEWRESULTAT(resultat);
}

KV_EXPORT void NEWTESTPLUS(Figure* figure, ATesterPlus** tests, Parametres** parametres,
                           Resultat** resultat) {
  NEWATESTERPLUS(figure, tests);
  NEWPARAMETRES(parametres);
  NEWRESULTAT(resultat);
}

KV_EXPORT void DISPOSETEST(ATester** test, Parametres** parametres, Resultat** resultat) {
  DISPOSEATESTER(test);
  DISPOSEPARAMETRES(parametres);
  DISPOSERESULTAT(resultat);
}

KV_EXPORT void DISPOSETESTPLUS(ATesterPlus** tests, Parametres** parametres,
                               Resultat** resultat) {
  DISPOSEATESTERPLUS(tests);
  DISPOSEPARAMETRES(parametres);
  DISPOSERESULTAT(resultat);
}

}  // extern "C"
