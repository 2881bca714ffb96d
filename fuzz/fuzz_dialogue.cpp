// An entry dialog of any kind on a small figure, arbitrary bytes written
// into its record (texts, length bytes, counts, rows, selection) as the box
// or an outside program could leave them, then a name inserted, the current
// row prepared, the dialog validated, finished (reopened once after
// "Modifier") and freed: no crash, no hang, no sanitizer report.
#include <cstddef>
#include <cstdint>

#include "core/figure/cycle_de_vie.h"
#include "dialogs/lignes_dialogue.h"
#include "kvexport.h"
#include "language/execution.h"
#include "language/prototypes.h"
#include "platform/boites.h"

namespace {

const char* const Lignes[] = {
    "A point libre", "B point libre", "C point libre", "c cercle de centre A passant par B",
    "P point libre sur le cercle c", "r r\xE9" "el libre de [0,10]", "k = 3",
    "R rep\xE8" "re (A,vec(A,B),vec(A,C)) (graduations: 1,1)",
    "U unit\xE9 de longueur (vecteur unitaire vec(A,B))", "K cadre de diagonale [AB]",
    "Af affichage du scalaire r (2 d\xE9" "cimales)", "I milieu du segment [AB]"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, std::size_t taille) {
  if (taille < 3) return 0;
  kvp::EnregistreurBoites boites;
  std::string nom;
  Figure* f = kv::CreeFigure(0, nom);
  if (!f) return 0;
  for (const char* l : Lignes) kv::ExecuteLigne(*f, l, false, 1);
  int ligne = 0;
  kv::EcritPrototype(*f, {"milieu", "A,B", "I", "I milieu du segment [AB]"}, ligne);
  f->ObjetPilote = uint8_t(kv::PremierObjetUtilisateur + donnees[2] % 8);
  f->ImageLimitee = donnees[2] >> 7;
  // The kind: one of the table, or a prototype slot (the second one empty).
  const std::size_t n = kv::NombreGenres();
  const std::size_t choix = (std::size_t(donnees[0]) << 8 | donnees[1]) % (n + 2);
  f->CommandeEnCours = uint16_t(choix < n ? kv::PremierGenre()[choix].Genre : 1001 + (choix - n));
  INITDIALOGUEBOITESAISIE(f);
  DialogueSaisie* d = DIALOGUEFIGUREKV(f);
  if (d) {
    // Patches of three bytes (an offset in the record, a byte) reach any
    // field from short inputs; the two texts the engine owns are kept.
    const char* titre = d->TitrePrototype;
    const char* aide = d->TexteAidePrototype;
    uint8_t* octets = reinterpret_cast<uint8_t*>(d);
    for (std::size_t k = 3; k + 2 < taille; k += 3)
      octets[(std::size_t(donnees[k]) << 8 | donnees[k + 1]) % sizeof(DialogueSaisie)] = donnees[k + 2];
    d->TitrePrototype = titre;
    d->TexteAidePrototype = aide;
    const uint8_t objet[] = {2, 'A', 'B'};
    AJOUTELIGNEDIALOGUEFIGURE(f, objet);
    uint8_t ok = 0;
    PREPAREEXPRESSIONDIALOGUEFIGURE(f, &ok);
    if (TRAITEDIALOGUE(f)) {
      ACTUALISEAPRESSAISIE(f);
      if (f->CommandeValidee == 139) {
        INITDIALOGUEBOITESAISIE(f);
        TRAITEDIALOGUE(f);
      }
    }
  }
  LIBEREDIALOGUEFIGURE(f);
  kv::DetruitFigure(f);
  return 0;
}
