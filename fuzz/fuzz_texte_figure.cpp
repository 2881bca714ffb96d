// Arbitrary bytes executed as a figure text in a fresh figure without window,
// then every drawing record built at 800 x 600 and at 37 x 11: no crash, no
// hang, no sanitizer report, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/boites.h"
#include "core/calcul/calcul.h"
#include "core/figure/cycle_de_vie.h"
#include "core/vue/services_dessin.h"
#include "core/vue/transformation.h"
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
  for (auto [largeur, hauteur] : {std::pair{800, 600}, std::pair{37, 11}}) {
    f->Largeur = int16_t(largeur);
    f->Hauteur = int16_t(hauteur);
    kv::CalculeTransformation(*f);
    kv::CalculeObjetsDuCadre(*f);
    kv::REDESSINEBRUTAL(*f);
  }
  kv::DetruitFigure(f);
  return 0;
}
