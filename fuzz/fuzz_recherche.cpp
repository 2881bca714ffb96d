// Arbitrary bytes as a search record (its figure field set to a fixed
// figure), run by CHERCHEOBJ: no crash, no hang, outputs within their
// bounds, and the figure's text unchanged byte for byte. Boxes go to the
// recorder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/figure/cycle_de_vie.h"
#include "kvverification.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "platform/boites.h"

namespace {

kv::Figure* FigureFixe() {
  static kv::Figure* f = [] {
    std::string nom;
    kv::Figure* g = kv::CreeFigure(0, nom);
    const char* lignes[] = {"A point libre", "B point libre", "C point libre", "Segment [AB]",
                            "d droite (BC)", "c cercle de centre A passant par B", "k r\xE9" "el libre",
                            "m = 2*k", "vec(u) = vec(A,B)", "I milieu du segment [AB]",
                            "G centre de gravit\xE9 du triangle ABC"};
    for (const char* l : lignes)
      if (kv::ExecuteLigne(*g, l, false, 2) != 0) std::abort();
    return g;
  }();
  return f;
}

std::string Texte(kv::Figure& f) {
  std::string t;
  kv::EcritTexteFigure(f, t);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  static kvp::EnregistreurBoites boites;
  kv::Figure* f = FigureFixe();
  static const std::string avant = Texte(*f);
  RechercheObjets* r = nullptr;
  NEWCHERCHE(f, &r);
  const uint32_t poignee = r->Fig;
  std::memcpy(reinterpret_cast<uint8_t*>(r) + 4, donnees, taille < sizeof *r - 4 ? taille : sizeof *r - 4);
  r->Fig = poignee;
  CHERCHEOBJ(&r);
  if (r->CodeErreurRecherche > 11 || r->NombreTrouves > 20) std::abort();
  for (int k = 0; k < r->NombreTrouves; ++k)
    if (r->Trouves[k].NumeroObjet == 0 || r->Trouves[k].NumeroObjet > f->NombreObjets ||
        r->Trouves[k].NomTrouve[0] > 10)
      std::abort();
  DISPOSECHERCHE(&r);
  if (Texte(*f) != avant) {
    std::fprintf(stderr, "the figure changed\n");
    std::abort();
  }
  boites.Efface();
  return 0;
}
