// Arbitrary bytes as an old binary figure file: the reader must refuse or
// read them without leaving its record, and what it reads must convert.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/boites.h"
#include "core/figure/cycle_de_vie.h"
#include "language/figure_dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* octets, std::size_t taille) {
  // Boxes of refused constructions are recorded, never shown.
  static kvp::EnregistreurBoites boites;
  std::unique_ptr<kv::FigureDos> dos{kv::NouvelleFigureDos()};
  if (kv::DecodeFigureDos(*dos, octets, taille) == kv::LectureDos::Lue) {
    std::string nom;
    kv::Figure* f = kv::CreeFigure(0, nom);
    if (f) {
      kv::ConvertitFigureDos(*dos, *f);
      kv::DetruitFigure(f);
    }
  }
  boites.Efface();
  return 0;
}
