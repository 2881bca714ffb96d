// The sentence that defines an object: the template of its construction code
// filled with the object's antecedents, formulas and attributes. Three forms:
// plain (the figure text), markup (typeset by the formula library in the
// program's lists) and analysis (the values of the modification dialog).
#pragma once

#include <string>

#include "core/figure/figure.h"

namespace kv {

enum class FormePhrase { Simple, Balisee, Analyse };

// The parameter text of object i: the template's values in number order,
// each followed by ";", then the name, then ";" and the unit's name when
// used; a ";" inside a value travels as the byte 255. 'enBoucle' tells that
// a markup sentence belongs to a looped free variable.
std::string ConstruitPhraseObjet(Figure& f, int i, FormePhrase forme, bool& enBoucle);
// The definition line of object i for the figure text: CR LF and the sentence.
std::string PhraseDefinition(Figure& f, int i);
// The typeset sentence of object i, without and with the marks of blocked
// and not valid objects.
std::string PhraseObjetSansAttributs(Figure& f, int i);
std::string PhraseObjet(Figure& f, int i);

}  // namespace kv
