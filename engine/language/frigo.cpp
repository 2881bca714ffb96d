#include "language/frigo.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "language/commandes.h"
#include "core/figure/cycle_de_vie.h"
#include "language/ecriture.h"
#include "language/execution.h"
#include "platform/fenetres.h"
#include "core/vue/services_dessin.h"
#include "common/garde_mode.h"

namespace kv {

namespace {

struct Instantane {
  std::unique_ptr<char[]> bloc;  // zero-terminated figure text
  std::size_t taille = 0;
  Figure* figure = nullptr;
  uint32_t numero = 0;  // identifies the entry while others come and go
};

// Oldest first.
std::vector<std::unique_ptr<Instantane>> Frigo;
std::size_t Budget = std::numeric_limits<std::size_t>::max();
uint32_t DernierNumero = 0;

std::size_t OctetsUtilises() {
  std::size_t n = 0;
  for (const auto& e : Frigo) n += e->taille;
  return n;
}

int Compte(const Figure* f) {
  return int(std::count_if(Frigo.begin(), Frigo.end(), [f](const auto& e) { return e->figure == f; }));
}

// Newest entry of the figure, nil when none.
Instantane* PlusRecent(const Figure& f) {
  for (auto it = Frigo.rbegin(); it != Frigo.rend(); ++it)
    if ((*it)->figure == &f) return it->get();
  return nullptr;
}

// Removes entry 'numero' when it is still there.
void Retire(uint32_t numero) {
  const auto it =
      std::find_if(Frigo.begin(), Frigo.end(), [numero](const auto& x) { return x->numero == numero; });
  if (it == Frigo.end()) return;
  Figure* f = (*it)->figure;
  Frigo.erase(it);
  if (Compte(f) == 0) {
    f->AnnulationPossible = 0;
    f->RetablissementPossible = 0;
  }
}

void RetirePlusAncien(const Figure* f) {
  for (const auto& e : Frigo)
    if (e->figure == f) return Retire(e->numero);
}

// Frees one entry for a snapshot of f: the figure with the most snapshots
// pays, f itself only while it holds 9 or more or nobody else holds any.
void LibereUnePlaceFrigo(Figure& f) {
  int m = 0;
  Figure* g = nullptr;
  for (int k = 0; k < ListeFigures.Nombre; ++k) {
    Figure* h = ListeFigures.Figures[k];
    const int n = h == &f ? 0 : Compte(h);
    if (n > m) m = n, g = h;
  }
  const std::size_t avant = Frigo.size();
  if (m >= 7 || (m > 0 && Compte(&f) < 9))
    RetirePlusAncien(g);
  else
    RetirePlusAncien(&f);
  // Entries of figures no longer listed (figures without window, copies):
  // the oldest goes, so that room is always made.
  if (Frigo.size() == avant && !Frigo.empty()) Retire(Frigo.front()->numero);
}

std::unique_ptr<char[]> Alloue(std::size_t taille) {
  if (taille > Budget || OctetsUtilises() > Budget - taille) return nullptr;
  return std::unique_ptr<char[]>(new (std::nothrow) char[taille]);
}

// Steps shared by a new snapshot and the state kept by undo and redo: room
// in the store, a block, then 'ajoute' just before the entry goes in.
template <class Avant>
bool Stocke(Figure& f, Figure& source, Avant avant) {
  std::string texte;
  {
    // A snapshot that would not read back is not kept (undoing to it would
    // lose the figure), nor does it cost another snapshot its place.
    GardeMode<uint8_t> enUnBloc(EcritureParSections, 0);
    if (!TexteRelisible(source, texte)) return false;
  }
  if (Frigo.size() >= CapaciteFrigo) LibereUnePlaceFrigo(f);
  // A text longer than a block gets a block of its own size.
  const std::size_t taille = std::max(TailleBlocFrigo, texte.size() + 1);
  std::unique_ptr<char[]> bloc = Alloue(taille);
  while (!bloc) {
    if (Frigo.empty()) return false;
    LibereUnePlaceFrigo(f);
    bloc = Alloue(taille);
  }
  avant();
  std::copy(texte.begin(), texte.end(), bloc.get());
  bloc[texte.size()] = '\0';
  auto e = std::make_unique<Instantane>();
  e->bloc = std::move(bloc);
  e->taille = taille;
  e->figure = &f;
  e->numero = ++DernierNumero;
  Frigo.push_back(std::move(e));
  return true;
}

bool SauveEtatPourRetablir(Figure& f) {
  return Stocke(f, f, [] {});
}

// Re-executes a snapshot's text in place of the figure, keeping the
// settings of the session.
void Restaure(Figure& f, const std::string& texte) {
  ArreteRepetitions(f);  // the rebuilt objects have no timer
  const uint8_t imageLimitee = f.ImageLimitee, enGros = f.AffichageEnGros;
  const uint8_t horloge = f.HorlogeActive, fondBlanc = f.FondBlanc;
  const uint16_t periode = f.PeriodeHorloge;
  LibereTexteFigure(f.CommentaireFigure);
  LibereTexteFigure(f.ParagrapheDiffere);
  InitialiseFigure(f);
  {
    GardeMode<uint8_t> nonInteractive(ExecutionInteractive, 0);
    ExecuteTexteFigure(f, texte, 1);
  }
  f.ImageLimitee = imageLimitee;
  f.HorlogeActive = horloge;
  f.AffichageEnGros = enGros;
  f.FondBlanc = fondBlanc;
  if (f.HorlogeActive && f.PeriodeHorloge != periode && f.HandleFenetre)
    kvp::FixeMinuterie(f.HandleFenetre, MinuterieHorloge, f.PeriodeHorloge);
  NouvelleTailleFenetre(f);
  f.Modifiee = 1;
}

}  // namespace

void InitFrigo() { Frigo.clear(); }
void FixeBudgetFrigo(std::size_t octets) { Budget = octets; }
int NombreInstantanes(const Figure& f) { return Compte(&f); }
int NombreInstantanesFrigo() { return int(Frigo.size()); }

void VideFrigoFigure(Figure& f) {
  while (Instantane* e = PlusRecent(f)) Retire(e->numero);
}

bool AnnuleFigure(Figure& f) {
  if (!f.AnnulationPossible) return false;
  Instantane* e = PlusRecent(f);
  if (e && f.RetablissementPossible) {  // the redo snapshot goes first
    Retire(e->numero);
    f.RetablissementPossible = 0;
    e = PlusRecent(f);
  }
  if (!e) {
    f.AnnulationPossible = 0;
    return false;
  }
  // Making room for the current state may evict the snapshot: its text is
  // taken first.
  const std::string texte(e->bloc.get());
  const uint32_t numero = e->numero;
  const bool garde = SauveEtatPourRetablir(f);
  Restaure(f, texte);
  Retire(numero);
  // Redo is offered only when the state was kept; undo while an older
  // snapshot than the redo one remains.
  f.RetablissementPossible = garde ? 1 : 0;
  f.AnnulationPossible = Compte(&f) > (garde ? 1 : 0) ? 1 : 0;
  return true;
}

bool RetablitFigure(Figure& f) {
  if (!f.RetablissementPossible) return false;
  f.RetablissementPossible = 0;
  Instantane* e = PlusRecent(f);
  if (!e) return false;
  const std::string texte(e->bloc.get());
  const uint32_t numero = e->numero;
  if (SauveEtatPourRetablir(f)) f.AnnulationPossible = 1;
  Restaure(f, texte);
  Retire(numero);
  f.AnnulationPossible = Compte(&f) > 0 ? 1 : 0;
  return true;
}

}  // namespace kv

namespace kv {

bool MetAuFrigo(Figure& f, Figure& source) {
  return Stocke(f, source, [&f] {
    if (f.RetablissementPossible) {
      if (Instantane* e = PlusRecent(f)) Retire(e->numero);
      f.RetablissementPossible = 0;
    }
    f.AnnulationPossible = 1;
  });
}

}  // namespace kv

extern "C" KV_EXPORT uint8_t METAUFRIGO(Figure* figure, Figure* source) {
  if (!kv::FigureOuverte(figure) || !kv::FigureOuverte(source)) return 0;
  try {
    return kv::MetAuFrigo(*figure, *source) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}
