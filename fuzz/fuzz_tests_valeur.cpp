// Arbitrary test records through TESTVAL and TESTVALPLUS on a fixed figure
// holding every kind of argument and objects that cannot be computed: no
// crash, no hang, no sanitizer report, the figure text unchanged, and no box
// but those of the test engine (refused arguments, doubtful cases).
//
// Input: byte 0 even for TESTVAL (then code, tolerance, the argument bytes),
// odd for TESTVALPLUS (then NombreTests, TousVrais, tolerance, and per test a
// code, a length and that many argument bytes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/figure/cycle_de_vie.h"
#include "core/figure/acces.h"
#include "kvverification.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "platform/boites.h"

namespace {

const char* const Lignes[] = {
    "A point libre", "B point libre", "C point libre", "D point libre", "M milieu du segment [AB]",
    "Z point d'intersection des droites (AB) et (AB)", "d droite (AB)", "s segment [CD]",
    "c cercle de centre A passant par B", "c2 cercle de centre C passant par Z",
    "Ar arc d'origine B et d'extr\xE9mit\xE9 C sur un cercle de centre A", "S sym\xE9trie de centre A",
    "T sym\xE9trie de centre Z", "k = 3", "n = 1/0", "f fonction: x|->x^2", "g fonction: x|->1/x",
    "h fonction: x|->sqrt(x)", "R rep\xE8re (A,vec(A,B),vec(A,C)) (graduations: 1,1)"};

struct FigureFixe {
  kv::Figure* f = nullptr;
  std::string texte;
  FigureFixe() {
    std::string nom;
    f = kv::CreeFigure(0, nom);
    for (const char* l : Lignes) kv::ExecuteLigne(*f, l, false, 1);
    kv::EcritTexteFigure(*f, texte);
  }
};

bool BoitePrevue(const kvp::BoiteEnregistree& b) {
  const std::string_view titre = b.titre, texte = b.texte;
  if (titre == "Cas douteux")
    return texte == "Un seul point" || texte == "Une seule droite" || texte == "La droite de r\xE9" "f\xE9rence est HS.";
  if (titre == "Test refus\xE9" || titre == "TestRefus\xE9") return texte.substr(0, 11) == "Le segment ";
  if (titre != "Test impossible") return false;
  return texte.substr(0, 16) == "Il n'y a pas de " || texte.substr(0, 16) == "Il n'y a pas d'a" ||
         texte.substr(0, 8) == "Il faut " || texte.substr(0, 26) == "Le nombre de points pour l";
}

void Chaine(uint8_t* c, const uint8_t*& p, const uint8_t* fin, std::size_t n) {
  if (n > std::size_t(fin - p)) n = std::size_t(fin - p);
  if (n > 255) n = 255;
  c[0] = uint8_t(n);
  for (std::size_t k = 0; k < n; ++k) c[k + 1] = p[k];
  p += n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  static FigureFixe figure;
  if (taille < 3) return 0;
  kvp::EnregistreurBoites boites;
  Resultat* r = nullptr;
  NEWRESULTAT(&r);
  const uint8_t* p = donnees + 1;
  const uint8_t* const fin = donnees + taille;
  if (donnees[0] % 2 == 0) {
    ATester* t = nullptr;
    NEWATESTER(figure.f, &t);
    t->CodeTest = *p++;
    t->Tolerance = *p++;
    Chaine(t->Arguments, p, fin, std::size_t(fin - p));
    TESTVAL(t, &r);
    DISPOSEATESTER(&t);
  } else {
    ATesterPlus* t = nullptr;
    NEWATESTERPLUS(figure.f, &t);
    t->NombreTests = *p++;
    t->TousVrais = *p++;
    t->Tolerance = p < fin ? *p++ : 0;
    for (int k = 0; k < 10 && p < fin; ++k) {
      t->CodesTests[k] = *p++;
      const std::size_t n = p < fin ? *p++ : 0;
      Chaine(t->ArgumentsTests[k], p, fin, n);
    }
    TESTVALPLUS(t, &r);
    DISPOSEATESTERPLUS(&t);
  }
  if (r->Reponse > 1 || r->Possible > 1 || r->Douteux > 1) std::abort();
  DISPOSERESULTAT(&r);
  for (const kvp::BoiteEnregistree& b : boites.Boites())
    if (!BoitePrevue(b)) std::abort();
  std::string texte;
  kv::EcritTexteFigure(*figure.f, texte);
  if (texte != figure.texte) std::abort();
  return 0;
}
