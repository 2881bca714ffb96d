// Random messages through the handler (mouse in and out of the window, keys,
// characters, ticks, figure commands with random sets), on the
// demonstration figure and on the 250-object figure. Whenever both buttons
// are up: no capture, the arrow, no drag flag, and the piloted object is 0
// or an object of the figure.
#include <array>
#include <cstdio>
#include <random>

#include "bench/figure_250.h"
#include "display/messages.h"
#include "program/texte_demonstration.h"
#include "tests/interaction/fenetre_figure.h"

namespace kv::test {
namespace {

inline constexpr unsigned Graine = 20261227;
inline constexpr int NombreMessages = 10000;

// 'fenetre' is the figure's window, 0 for a figure without one.
void Agite(Figure* f, uintptr_t fenetre, unsigned graine) {
  std::printf("graine %u\n", graine);
  const auto envoie = [&](uint32_t numero, uintptr_t w = 0, intptr_t l = 0) {
    MessageKV m{fenetre, numero, w, l, 0};
    TRAITEMESSAGEKV(f, &m);
  };
  const auto curseur = [&](int x, int y) {
    if (fenetre) kvp::FixePositionCurseur(kvp::ClientVersEcran(fenetre, {x, y}));
  };
  std::mt19937 alea(graine);
  const auto tire = [&](int n) { return int(alea() % unsigned(n)); };
  const int largeur = f->Largeur, hauteur = f->Hauteur;
  bool gauche = false, droit = false;
  std::array<uint8_t, 32> ensemble{};
  constexpr int Touches[] = {kvp::VK_LEFT, kvp::VK_UP, kvp::VK_RIGHT, kvp::VK_DOWN, kvp::VK_SHIFT, kvp::VK_CONTROL,
                             kvp::VK_ESCAPE, kvp::VK_RETURN, kvp::VK_F1, kvp::VK_F1 + 3, kvp::VK_F1 + 4, kvp::VK_F1 + 5, 'A', 'P'};
  constexpr int Commandes[] = {123, 126, 128, 129, 130, 131, 132, 133, 134, 135, 136, 139, 140, 141, 144, 145,
                               146, 155, 156, 157, 158, 159, 164, 165, 169, 170, 0, 999};
  for (int k = 0; k < NombreMessages; ++k) {
    // A point somewhere, often on a free point, sometimes outside the window.
    int x = tire(largeur + 80) - 40, y = tire(hauteur + 80) - 40;
    if (tire(2) == 0 && f->NombreObjets >= PremierObjetUtilisateur) {
      const int i = PremierObjetUtilisateur + tire(f->NombreObjets - PremierObjetUtilisateur + 1);
      if (f->Objets[i].Genre == Genre::Point && !f->Objets[i].NonValide) {
        x = EcranX(*f, LitValeur1(*f, i)) + tire(5) - 2;
        y = EcranY(*f, LitValeur2(*f, i)) + tire(5) - 2;
      }
    }
    const intptr_t souris = FenetreFigure::Souris(x, y);
    const int genre = tire(100);
    if (genre < 40) {
      if (tire(2)) curseur(x, y);
      envoie(kvp::WM_MOUSEMOVE, 0, souris);
    } else if (genre < 48) {
      envoie(kvp::WM_LBUTTONDOWN, 0, souris);
      gauche = true;
    } else if (genre < 56) {
      envoie(kvp::WM_LBUTTONUP, 0, souris);
      gauche = false;
    } else if (genre < 58) {  // pans short, each move redraws every record
      curseur(x, y);
      envoie(kvp::WM_RBUTTONDOWN, 0, souris);
      droit = true;
    } else if (genre < 64) {
      envoie(kvp::WM_RBUTTONUP, 0, souris);
      droit = false;
    } else if (genre < 74) {
      envoie(tire(3) ? kvp::WM_KEYDOWN : kvp::WM_KEYUP, uintptr_t(Touches[tire(std::size(Touches))]));
    } else if (genre < 82) {
      envoie(kvp::WM_CHAR, uintptr_t(tire(300)));
    } else if (genre < 88) {
      const uintptr_t id = tire(2) ? 271 : uintptr_t(tire(300));
      envoie(kvp::WM_TIMER, id);
    } else if (genre < 99) {
      const int c = Commandes[tire(std::size(Commandes))];
      if ((c == 140 || c == 141 || c == 170) && tire(4)) continue;  // the heavy ones more rarely
      for (auto& o : ensemble) o = tire(3) ? 0 : uint8_t(alea());
      const int forme = tire(4);
      const intptr_t l = forme == 0 ? 0 : forme == 1 ? KV_MARQUEMOTEUR : reinterpret_cast<intptr_t>(ensemble.data());
      envoie(kvp::WM_COMMAND, uintptr_t(c), l);
    } else {
      envoie(MessageReexecute, 7, 0);
    }
    kvp::DistribueMessages();
    if (!gauche && !droit) {
      ASSERT_EQ(f->DeplacementGauche, 0) << k;
      ASSERT_EQ(f->DeplacementDroit, 0) << k;
      ASSERT_EQ(kvp::FenetreCapturee(), 0u) << k;
      ASSERT_EQ(kvp::CurseurCourant(), kvp::CurseurDe(kvp::Curseur::Fleche)) << k;
      ASSERT_LE(f->ObjetPilote, f->NombreObjets) << k;
    }
  }
  envoie(kvp::WM_LBUTTONUP);
  envoie(kvp::WM_RBUTTONUP);
}

TEST(Aleatoire, FigureDeDemonstration) {
  FenetreFigure e(400, 300);
  for (const char* l : kvprog::TexteDemonstration) e.Lignes({l});
  Agite(e.f, e.fenetre->Poignee(), Graine);
}

// Without window, so that the sanitizer build is not spent on painting.
TEST(Aleatoire, FigureDe250Objets) {
  AvecApplication application;
  bench::Figure800x600 e;
  Agite(e.f, 0, Graine + 1);
}

}  // namespace
}  // namespace kv::test
