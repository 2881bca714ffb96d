// Execution of figure text: one sentence (ExecuteLigne), a whole text with
// its comment section, "%" lines and deferred start-up lines, and the later
// run of the deferred lines once the figure has a window.
//
// Result codes of a sentence: 0 done; 97 a prototype section starts; 98 a
// start-up sentence deferred; 99 and 644 the rest of the text is the
// comment; 600 no template matched; 547 the object could not be made (or the
// line is too long); any other number is an error the handler has shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/figure/figure.h"
#include "language/modeles.h"

namespace kv {

inline constexpr int ResultatSectionPrototype = 97;
inline constexpr int ResultatDiffere = 98;
inline constexpr int ResultatCommentaire = 99;
inline constexpr int ResultatDescriptionInterface = 644;
inline constexpr int ResultatPhraseIncorrecte = 600;
inline constexpr int ResultatSyntaxeIncorrecte = 547;
inline constexpr std::size_t LongueurMaxLigne = 250;

// 1 normally; the file loader and undo/redo lower it while they execute a
// text: start-up sentences are then deferred and action sentences ignored.
extern uint8_t ExecutionInteractive;
// The figure whose deferred lines wait for its window, nil when none.
extern Figure* FigureEnAttente;

// The handler of a template: acts on the figure and leaves its outcome in
// l.CodeResultat (0 done).
using GestionnairePhrase = void (*)(Figure& f, LigneAnalysee& l);
// Installs the handler of template 'modele' (2000-2257). Templates without a
// handler do nothing and give 0.
void EnregistreGestionnaire(int modele, GestionnairePhrase g);

// Prototypes of a figure: the matching of a sentence against the figure's
// prototypes, and the reading of a "Début de" section. LitSection starts at
// 'position' (the start of the "Début de" line of 'texte'), moves it past
// the section and adds the section's lines to 'ligne'; it returns 0, or 547
// (with 'ligne' the failing line) when the section cannot be read, with
// 'ligneSignalee' set when that line was a step sentence whose failure the
// executor of the steps has already shown.
struct ServicesPrototypes {
  bool (*Correspond)(Figure& f, LigneAnalysee& l) = nullptr;
  int (*LitSection)(Figure& f, std::string_view texte, std::size_t& position, int& ligne,
                    uint8_t mode, bool& ligneSignalee) = nullptr;
};
void EnregistrePrototypes(const ServicesPrototypes& s);

// A byte below 32 other than the tabulation: it would end the line, or the
// text, once written, so no sentence or construction datum may hold one.
bool ContientOctetDeControle(std::string_view texte);

// The text without the line ends and blanks at its end: what the reader
// keeps of a comment.
std::string_view SansFinsDeLigneFinales(std::string_view t);

// Executes one sentence (at most 255 characters); a sentence holding a
// control byte is refused with 547.
int ExecuteLigne(Figure& f, std::string_view ligne, bool redessine, uint8_t mode);
// Executes a whole text; 0 on success, else the number of the failing line
// (every line counts: blank, "%" and comment lines included).
int ExecuteTexteFigure(Figure& f, std::string_view texte, uint8_t mode);
// The same, as the export gives it, for any record the engine holds (open or
// still loading, or a work copy): the line number kept within 16 bits, and 1
// when the execution could not go on.
int16_t ExecuteTexte(Figure& f, const char* texte, uint8_t mode) noexcept;
// Appends a line to the figure's comment.
void AjouteLigneCommentaire(Figure& f, std::string_view ligne);

// The figure's zero-terminated texts (comment, deferred paragraph): a new
// copy replaces the old one, which is freed; nil frees.
void RemplaceTexteFigure(char*& champ, std::string_view texte);
void RemplaceTexteFigure(char*& champ, const char* texte);
void LibereTexteFigure(char*& champ);

}  // namespace kv
