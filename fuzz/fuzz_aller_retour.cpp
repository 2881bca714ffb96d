// Arbitrary bytes executed as a figure text (mode 2, as a figure without
// window); when they make a figure, the text the writer gives of it must
// read back in a fresh figure into the same figure: its second writing is
// the first byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "language/ecriture.h"
#include "language/execution.h"

namespace {

// The text of the figure that 'texte' makes, empty when it makes none or
// cannot be written; 'ok' tells whether the whole text executed.
std::string Ecrit(const std::string& texte, bool& ok) {
  std::string nom;
  kv::Figure* f = kv::CreeFigure(0, nom);
  if (!f) std::abort();
  ok = kv::ExecuteTexteFigure(*f, texte, 2) == 0;
  std::string ecrit;
  if (ok && !kv::EcritTexteFigure(*f, ecrit)) ecrit.clear();
  kv::DetruitFigure(f);
  return ecrit;
}

[[noreturn]] void Echec(const char* quoi, const std::string& a, const std::string& b,
                        const kvp::EnregistreurBoites& boites) {
  std::fprintf(stderr, "%s\n--- first text ---\n%s\n--- second text ---\n%s\n", quoi, a.c_str(), b.c_str());
  for (const auto& x : boites.Boites()) std::fprintf(stderr, "box: %s\n", x.texte.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  static kvp::EnregistreurBoites boites;
  // A figure text holds at most 60000 characters and ends at its first zero.
  std::string texte(reinterpret_cast<const char*>(donnees), taille < 60000 ? taille : 60000);
  texte = texte.c_str();
  // The text as the file loader reads it (start-up lines deferred, action
  // sentences ignored), then as sentences typed one by one; what is written
  // is read back as the loader reads it.
  for (const uint8_t interactive : {0, 1}) {
    kv::ExecutionInteractive = interactive;
    bool ok = false;
    const std::string premier = Ecrit(texte, ok);
    kv::ExecutionInteractive = 0;
    if (!premier.empty()) {
      boites.Efface();
      const std::string second = Ecrit(premier, ok);
      if (!ok) Echec("the written text does not read back", premier, second, boites);
      if (second != premier) Echec("the text read back is written otherwise", premier, second, boites);
    }
    boites.Efface();
  }
  kv::ExecutionInteractive = 1;
  return 0;
}
