// Object search for outside programs: the objects of a figure of a genre or
// of construction codes, given by name, built by one construction on given
// antecedents (in the orders the construction allows), or whose values
// follow given expressions for random positions of the free objects. Also
// the private copy that trials on a figure work on.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/figure/copie_figure.h"
#include "core/figure/figure.h"
#include "kvverification.h"

namespace kv::verif {

// CodeErreurRecherche of a failed search.
enum ErreurRecherche : uint8_t {
  RechercheReussie = 0,
  GenreRefuse = 1,
  CodeUniqueExige = 2,
  NomsMalConstruits = 3,
  AnteMalConstruits = 4,
  NombreAntecedentsFaux = 5,
  NombreExpressionsFaux = 6,
  DonneeAnormale = 7,
  CodeRefuse = 8,
  GenreEtCodeIncompatibles = 9,
  CodeSansExpressions = 10,
  CodeSansAntecedents = 11,
};

// The copy of a figure a trial works on: whatever the trial does to the
// figure (objects made by sentences, moved free objects), the record and
// its screen points are put back when the copy goes out of scope.
class CopieFigureTemporaire {
 public:
  explicit CopieFigureTemporaire(Figure& f) : copie_(f, TablePrototypesCopie::ResteALaFigure) {}

 private:
  CopieFigure copie_;
};

// Runs the search r describes on f: outputs reset, then the found objects
// in object order (at most 20) or an error code with its box (none when
// the search is quiet).
void ChercheObjets(Figure& f, RechercheObjets& r);

// Whether a name suits an object of the genre (255: any genre) as the
// search checks names: lines, segments and half-lines by their delimited
// names "(AB)", "[AB]", "[AB)", vectors written "vec(u)".
bool NomConvient(std::string_view nom, int genre);

// Executes the sentence that makes a temporary object (mode 1, the engine's
// boxes on refusal) and answers the object made: 0 unless the sentence
// succeeded and added exactly one object, of that name and of one of the
// two codes. A sentence over 250 characters is refused unexecuted.
int ObjetTemporaire(Figure& f, std::string_view phrase, std::string_view nom, int code1, int code2);
// A name of the form of 'modele' that no object of f bears: 'modele' itself
// when free, else the same with another letter in place of its third
// character.
void NomTemporaireLibre(const Figure& f, char (&nom)[5]);

}  // namespace kv::verif
