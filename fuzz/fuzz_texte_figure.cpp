// Arbitrary bytes executed as a figure text in a fresh figure without window:
// no crash, no hang, no sanitizer report, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "kvexport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  // A figure text holds at most 60000 characters and ends at its first zero.
  std::string texte(reinterpret_cast<const char*>(donnees), taille < 60000 ? taille : 60000);
  texte = texte.c_str();
  kvp::EnregistreurBoites boites;
  std::string nom;
  kv::Figure* f = kv::CreeFigure(0, nom);
  if (!f) return 0;
  EXECUTETEXTEFIGURE(f, texte.c_str(), 1);
  kv::DetruitFigure(f);
  return 0;
}
