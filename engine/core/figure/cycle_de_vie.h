// Life of a figure record: creation, initialisation, loading from a file,
// re-execution from a new text, drawing from a text or into a rectangle,
// destruction; the list of open figures and the small state the library
// keeps for every running copy of the program.
#pragma once

#include <cstdint>
#include <string>

#include "core/figure/figure.h"

namespace kv {

inline constexpr int ErreurCheminTropLong = 695;
inline constexpr int ErreurFichierTropLong = 696;
inline constexpr int ErreurTropDeFigures = 697;
inline constexpr uint16_t MinuterieHorloge = 271;

// The open figures, entries 0 to Nombre - 1 in creation order.
struct ListeDesFigures {
  uint8_t Nombre;
  Figure* Figures[MaxFigures];
};
extern ListeDesFigures ListeFigures;

// Library-wide state of the single-instance hand-over.
extern uintptr_t FenetreKorvelin;
extern std::string ParametresKorvelin;
extern uint8_t FondNoirDemande;

// Clears a record (keeping its window handle), sets its defaults and gives
// it a drawing store. The blocks it held must have been released.
void PrepareFigure(Figure& f);
// Every default of the record, in place (window handle, file name, journal
// fields and clock state kept).
void InitialiseFigure(Figure& f);
// Releases every block the record owns and kills its timers, leaving the
// pointers nil; the record itself stays (used by reset and destruction).
void LibereContenuFigure(Figure& f);
// Loads the named file into the figure; 0, or the number of the failing
// line. The name may be changed ("NonKVD", or emptied when unreadable).
int ChargeFigure(Figure& f, std::string& nom);
// Re-executes a figure text in place (window message carrying a text);
// on failure the figure is put back as it was. Returns the executor's result.
int ReexecuteTexteFigure(Figure& f, const char* texte);

// Creation and destruction (the exports wrap these).
Figure* CreeFigure(uintptr_t fenetre, std::string& nom);
void DetruitFigure(Figure*& f);
void AjouteFigure(Figure* f);
void RetireFigure(Figure* f);
bool FigureOuverte(const Figure* f);
// The open figure bearing the handle, nil when none (0 names no figure).
Figure* FigureDePoignee(uint32_t poignee);

// Library start and clean-up (run once at load and at unload).
void DemarreBibliotheque();
void TermineBibliotheque();

}  // namespace kv
