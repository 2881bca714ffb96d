#include "core/figure/copie_figure.h"

#include <algorithm>
#include <cstring>

#include "language/prototypes.h"

namespace kv {

namespace {

constexpr std::size_t TailleBlocPoints = CapacitePoints + 1;

char* CopieTexte(const char* t) {
  if (!t) return nullptr;
  const std::size_t n = std::strlen(t) + 1;
  char* c = new char[n];
  std::memcpy(c, t, n);
  return c;
}

void LibereTexte(char*& t) noexcept {
  delete[] t;
  t = nullptr;
}

}  // namespace

void CopieSansBlocs(const Figure& f, Figure& g) noexcept {
  g = f;
  g.Points = nullptr;
  g.TableDessins = nullptr;
  g.TableTraces = nullptr;
  g.DialogueSaisie = nullptr;
  g.TablePrototypes = nullptr;
  g.CommentaireFigure = nullptr;
  g.ParagrapheDiffere = nullptr;
  g.TexteEchoue = nullptr;
}

CopieFigure::CopieFigure(Figure& f, TablePrototypesCopie table)
    : figure_(f), table_(table), copie_(std::make_unique<Figure>()) {
  Figure& c = *copie_;
  CopieSansBlocs(f, c);
  if (f.Points) {
    points_ = std::make_unique<PointEcran[]>(TailleBlocPoints);
    std::copy(f.Points, f.Points + TailleBlocPoints, points_.get());
    c.Points = points_.get();
  }
  c.CommentaireFigure = CopieTexte(f.CommentaireFigure);
  try {
    c.ParagrapheDiffere = CopieTexte(f.ParagrapheDiffere);
  } catch (...) {
    LibereTexte(c.CommentaireFigure);
    throw;
  }
  // The saved record names the table it goes back to; when the copy takes
  // it, the figure goes on without one.
  c.TablePrototypes = f.TablePrototypes;
  if (table_ == TablePrototypesCopie::SuitLaCopie) f.TablePrototypes = nullptr;
}

CopieFigure::~CopieFigure() {
  if (copie_) Restaure();
}

void CopieFigure::Restaure() noexcept {
  if (!copie_) return;
  Figure& f = figure_;
  Figure& s = *copie_;

  // Live blocks: those the figure holds now.
  PointEcran* points = f.Points;
  struct TableDessins* const dessins = f.TableDessins;
  struct TableTraces* const traces = f.TableTraces;
  struct DialogueSaisie* const dialogue = f.DialogueSaisie;
  char* const echoue = f.TexteEchoue;

  if (points && points_) {
    std::copy(points_.get(), points_.get() + TailleBlocPoints, points);
  } else if (!points) {
    points = points_.release();  // the figure lost its block: it takes the copy's
  }
  // A table the change made in place of the saved one goes.
  if (f.TablePrototypes && f.TablePrototypes != s.TablePrototypes) LiberePrototypes(f);
  LibereTexte(f.CommentaireFigure);
  LibereTexte(f.ParagrapheDiffere);

  f = s;
  f.Points = points;
  f.TableDessins = dessins;
  f.TableTraces = traces;
  f.DialogueSaisie = dialogue;
  f.TexteEchoue = echoue;
  // The texts and the table now belong to the figure.
  s.CommentaireFigure = s.ParagrapheDiffere = nullptr;
  s.TablePrototypes = nullptr;
  copie_.reset();
  points_.reset();
}

void CopieFigure::Oublie() noexcept {
  if (!copie_) return;
  Figure& s = *copie_;
  if (table_ == TablePrototypesCopie::SuitLaCopie && s.TablePrototypes &&
      s.TablePrototypes != figure_.TablePrototypes)
    LiberePrototypes(s);
  s.TablePrototypes = nullptr;
  LibereTexte(s.CommentaireFigure);
  LibereTexte(s.ParagrapheDiffere);
  copie_.reset();
  points_.reset();
}

}  // namespace kv
