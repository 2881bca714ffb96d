// The exported interface: every export is in the shared library, and C and
// C++ callers see one layout of the calculation records.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>

#include "tests/formulix/disposition.h"
#include "formulix.h"

// C linkage keeps the name unmangled, so that it links to an array defined in C.
extern "C" const size_t kvt_disposition_c[10];

namespace {

TEST(Interface, MemeDispositionEnCEtEnCxx) {
  // The same macro is expanded here by the C++ compiler, so a field whose size or offset differs
  // between the languages shows up at its index.
  const size_t cxx[10] = KVT_DISPOSITION;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(kvt_disposition_c[i], cxx[i]) << i;
  // Fields in the documented order, natural alignment.
  EXPECT_EQ(offsetof(ContexteCalcul, Racine), 256u);
  // With 8-byte pointers this is 256 + 8 + 8192 = 8456. Using sizeof(void*) lets the check hold
  // for other pointer sizes.
  EXPECT_EQ(offsetof(ContexteCalcul, ValeursVariables), 256u + sizeof(void*) + 32 * 256);
  EXPECT_EQ(offsetof(NoeudCalcul, AvecParentheses), 30u);
  EXPECT_EQ(offsetof(NoeudCalcul, TypeNoeud), 33u);
}

TEST(Interface, ToutesLesExportations) {
  // RTLD_NOW resolves the library's undefined functions at load, so a missing dependency fails
  // here and not at a later call.
  void* bib = dlopen(KV_FICHIER_FORMULIX, RTLD_NOW | RTLD_LOCAL);
  // The test must stop on a null handle, because glibc's dlsym would take it as a request to
  // search the running program.
  ASSERT_NE(bib, nullptr) << dlerror();
  // The list is kept by hand, so a new export is checked only once its name is added.
  const char* noms[] = {
      "LARG", "HAUT", "COULEURTEXTE", "GETTEXTECOUL", "SETTEXTECOUL", "SAUVEFONT",
      "RECUPEREFONT", "SELECTFONTTAILLEETTYPE", "SELECTFONTTYPE", "SELECTFONTTAILLE",
      "SETFONTTAILLEETTYPE", "SETFONTTYPE", "SETFONTTAILLE", "GETFONTTAILLE", "GETFONTTYPE",
      "EMESSG", "EMESSGSTYLE", "EMESS", "EMESSSTYLE", "DESSINEROUNDRECTANGLE",
      "DESSINERECTANGLE", "DESSINESEGMENT", "CHECKSYNTAX", "SYNTAX", "ENCOMBREMENTG",
      "ENCOMBREMENT", "ENCOMBREMENTEXPG", "ENCOMBREMENTEXP", "ARBREDECALCULEXT", "LIBEREEXT",
      "EXPFORM", "EXPFORMSTYLE", "EXPFORMTAILLETYPCOL", "EXPFORMTYPCOL",
      "EXPFORMCOLEXPCOLTXTTYPEXPTYPTXT", "EXPFORMCADRE", "EXPFORMPAVE", "EXPFORMCADREPAVE",
      "EXPFORMROUNDCADRE", "EXPFORMROUNDPAVE", "EXPFORMROUNDCADREPAVE", "DESSINEPAVE",
      "DESSINEROUNDPAVE", "ENCADRECHAINE", "EMESSSTYLEPAVE", "EVALUATE", "ACCOLADE",
      "NUMERODEVERSION"};
  for (const char* nom : noms) EXPECT_NE(dlsym(bib, nom), nullptr) << nom;
  // The library's own start-up ran at load.
  auto larg = reinterpret_cast<uint8_t (*)()>(dlsym(bib, "LARG"));
  ASSERT_NE(larg, nullptr);
  EXPECT_EQ(larg(), 8);
  // The pointer in larg must not be called after this.
  dlclose(bib);
}

}  // namespace
