// The copy of a figure before a change.
#include "sauvegarde.h"

#include <algorithm>
#include <memory>

#include "execution.h"
#include "prototypes.h"

namespace kv {

namespace {

struct Copie {
  std::unique_ptr<Figure> figure;
  std::unique_ptr<PointEcran[]> points;  // nil when the figure has no block
};

std::unique_ptr<Copie>& CopieAvantModification() {
  static std::unique_ptr<Copie> c;
  return c;
}

// The saved texts belong to the copy.
void LibereCopie(std::unique_ptr<Copie>& c) {
  if (!c) return;
  LibereTexteFigure(c->figure->CommentaireFigure);
  LibereTexteFigure(c->figure->ParagrapheDiffere);
  c.reset();
}

}  // namespace

void SauveAvantModification(const Figure& f) {
  auto& c = CopieAvantModification();
  LibereCopie(c);
  auto n = std::make_unique<Copie>();
  n->figure = std::make_unique<Figure>(f);
  if (f.Points) {
    n->points = std::make_unique<PointEcran[]>(CapacitePoints + 1);
    std::copy(f.Points, f.Points + CapacitePoints + 1, n->points.get());
  }
  n->figure->Points = n->points.get();
  n->figure->CommentaireFigure = nullptr;
  n->figure->ParagrapheDiffere = nullptr;
  RemplaceTexteFigure(n->figure->CommentaireFigure, f.CommentaireFigure);
  RemplaceTexteFigure(n->figure->ParagrapheDiffere, f.ParagrapheDiffere);
  c = std::move(n);
}

void RestaureAvantModification(Figure& f) {
  auto& c = CopieAvantModification();
  if (!c) return;
  Figure& s = *c->figure;
  PointEcran* const points = f.Points;
  if (points && c->points) std::copy(c->points.get(), c->points.get() + CapacitePoints + 1, points);
  // A prototype table made by the failed change goes; the one held when the
  // copy was taken comes back.
  if (f.TablePrototypes && f.TablePrototypes != s.TablePrototypes) LiberePrototypes(f);
  LibereTexteFigure(f.CommentaireFigure);
  LibereTexteFigure(f.ParagrapheDiffere);
  f = s;
  f.Points = points;
  f.CommentaireFigure = nullptr;
  f.ParagrapheDiffere = nullptr;
  RemplaceTexteFigure(f.CommentaireFigure, s.CommentaireFigure);
  RemplaceTexteFigure(f.ParagrapheDiffere, s.ParagrapheDiffere);
  s.TablePrototypes = nullptr;
  LibereCopie(c);
}

void OublieSauvegarde() { LibereCopie(CopieAvantModification()); }

bool SauvegardeTenue() { return CopieAvantModification() != nullptr; }

}  // namespace kv
