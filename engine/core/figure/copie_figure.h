// Copying a figure record and putting it back. The record is copied whole,
// but it owns blocks through its pointers, and each block is handled here,
// once:
//  - Points: the copy keeps its own copy of the content; a restore writes it
//    into the block the figure holds then.
//  - CommentaireFigure, ParagrapheDiffere: the copy keeps its own texts; a
//    restore gives them to the figure in place of its current ones.
//  - TablePrototypes: stays with the figure, or is detached into the copy
//    when the change rebuilds the figure from nothing (see below).
//  - TableDessins, TableTraces, DialogueSaisie, TexteEchoue: live blocks,
//    never copied; a restore leaves the figure those it holds then, since
//    the change may have freed or reallocated them.
#pragma once

#include <memory>

#include "core/figure/figure.h"

namespace kv {

// What becomes of the prototype table while a copy is held.
enum class TablePrototypesCopie : uint8_t {
  // The figure keeps its table; a restore frees a table the change made in
  // its place and gives back the one held when the copy was taken.
  ResteALaFigure,
  // The table is detached into the copy (the change starts from an empty
  // figure): a restore frees what the change built and gives the table
  // back, dropping the copy frees it with the copy.
  SuitLaCopie,
};

// A copy of one figure, bound to it. Destroying a copy that was neither put
// back nor dropped puts it back, so a failed change cannot leave the figure
// half changed.
class CopieFigure {
 public:
  CopieFigure(Figure& f, TablePrototypesCopie table);
  ~CopieFigure();
  CopieFigure(const CopieFigure&) = delete;
  CopieFigure& operator=(const CopieFigure&) = delete;

  Figure& Originale() const noexcept { return figure_; }
  // The saved record, with its own points, texts and (detached) table.
  Figure& Enregistrement() noexcept { return *copie_; }
  bool Tenue() const noexcept { return copie_ != nullptr; }

  // Puts the saved record back into the figure, every field returning to
  // its saved value except the live blocks; the copy ends.
  void Restaure() noexcept;
  // Keeps the figure as it is; the copy and what only it holds go.
  void Oublie() noexcept;

 private:
  Figure& figure_;
  TablePrototypesCopie table_;
  std::unique_ptr<Figure> copie_;
  std::unique_ptr<PointEcran[]> points_;  // nil when the figure had none
};

// g := the fields of f without any of its blocks (every block pointer nil),
// so that releasing g never touches what f holds: a record to work on apart.
void CopieSansBlocs(const Figure& f, Figure& g) noexcept;

}  // namespace kv
