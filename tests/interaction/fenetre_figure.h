// A figure in a real widget bound to a platform window that routes like the
// program's figure window: input to TRAITEMESSAGEKV, WM_PAINT to the
// engine's paint, MessageExecuteTouche to EXECUTETOUCHE; figure commands the
// engine sends (marked or not) are only recorded. Every message is recorded.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/calcul/calcul.h"
#include "core/figure/acces.h"
#include "core/vue/services_dessin.h"
#include "core/figure/cycle_de_vie.h"
#include "display/clavier.h"
#include "kvexport.h"
#include "language/execution.h"
#include "platform/application.h"
#include "platform/boites.h"
#include "platform/evenements.h"
#include "platform/fenetres.h"
#include "tests/langage/outils_test.h"

namespace kv::test {

class VueFigure : public QWidget {
 public:
  uintptr_t fenetre = 0;

 protected:
  bool event(QEvent* e) override { return (fenetre && kvp::TraduitEvenement(fenetre, this, e)) || QWidget::event(e); }
};

inline bool EstEntree(uint32_t n) {
  switch (n) {
    case kvp::WM_SIZE: case kvp::WM_KEYDOWN: case kvp::WM_KEYUP: case kvp::WM_CHAR: case kvp::WM_TIMER:
    case kvp::WM_MOUSEMOVE: case kvp::WM_LBUTTONDOWN: case kvp::WM_LBUTTONUP: case kvp::WM_RBUTTONDOWN:
    case kvp::WM_RBUTTONUP:
      return true;
    default: return false;
  }
}

struct AvecApplication {
  AvecApplication() { kvp::AssureApplication(); }
};

struct FenetreFigure : AvecApplication {
  kvp::EnregistreurBoites boites;
  VueFigure vue;
  std::unique_ptr<kvp::FenetreEnregistreuse> fenetre;
  Figure* f = nullptr;

  explicit FenetreFigure(int largeur = 400, int hauteur = 300) {
    vue.resize(largeur, hauteur);
    fenetre = std::make_unique<kvp::FenetreEnregistreuse>(&vue, [this](const kvp::Message& m) { return Route(m); });
    vue.fenetre = fenetre->Poignee();
    std::string nom;
    f = CreeFigure(fenetre->Poignee(), nom);
    vue.show();
    kvp::DistribueEvenementsEtMessages();
    Message(kvp::WM_SIZE);
  }
  ~FenetreFigure() {
    Figure* g = f;
    f = nullptr;
    vue.fenetre = 0;
    DetruitFigure(g);
    kvp::LibereSouris();
  }

  intptr_t Route(const kvp::Message& m) {
    if (!f) return 0;
    if (EstEntree(m.numero)) {
      MessageKV k{m.fenetre, m.numero, m.wParam, m.lParam, 0};
      return TRAITEMESSAGEKV(f, &k);
    }
    if (m.numero == MessageExecuteTouche) return EXECUTETOUCHE(f, uint16_t(m.wParam));
    if (m.numero == kvp::WM_PAINT) {
      kvp::ContexteFenetre contexte(m.fenetre);
      REPEINTFIGUREKV(f, contexte.Poignee());
    }
    return 0;
  }

  // A message handed to the engine as the window would.
  bool Message(uint32_t numero, uintptr_t w = 0, intptr_t l = 0) {
    MessageKV k{fenetre->Poignee(), numero, w, l, 0};
    return TRAITEMESSAGEKV(f, &k);
  }
  bool Commande(uintptr_t c, const EnsembleObjets* e = nullptr) {
    return Message(kvp::WM_COMMAND, c, reinterpret_cast<intptr_t>(e));
  }

  void Lignes(std::initializer_list<const char*> l) {
    for (const char* x : l)
      ASSERT_EQ(ExecuteLigne(*f, W(x), false, 1), 0)
          << x << (boites.Boites().empty() ? "" : " " + boites.Boites()[0].texte);
    kv::REDESSINEBRUTAL(*f);
  }
  int Objet(const char* nom) const {
    for (int i = f->NombreObjets; i >= 1; --i)
      if (NomObjet(*f, i) == W(nom)) return i;
    return 0;
  }
  DescripteurObjet& D(const char* nom) { return f->Objets[Objet(nom)]; }
  Reel& Valeur(const char* nom, int k) { return f->Valeurs[f->Objets[Objet(nom)].PremiereValeur + k - 1]; }
  double V(const char* nom, int k) { return Valeur(nom, k).d(); }
  // The pixel where the point is drawn.
  QPoint Pixel(const char* nom) {
    return {EcranX(*f, Valeur(nom, 1)), EcranY(*f, Valeur(nom, 2))};
  }
  // Object moved to the world point of pixel (x, y) and recomputed with its dependants.
  void PlaceAuPixel(const char* nom, int x, int y) {
    Valeur(nom, 1) = MondeX(*f, Reel(x));
    Valeur(nom, 2) = MondeY(*f, Reel(y));
    RecalculeTout();
  }
  void RecalculeTout() {
    for (int i = PremierObjetUtilisateur; i <= f->NombreObjets; ++i) CalculeObjet(*f, uint8_t(i));
    kv::REDESSINEBRUTAL(*f);
  }
  // A mouse message's lParam for pixel (x, y).
  static intptr_t Souris(int x, int y) { return intptr_t(uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16); }
  QImage Image() { return vue.grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // Numbers of the messages of one number received (sent or posted).
  std::vector<kvp::FenetreEnregistreuse::Recu> Recus(uint32_t numero) const {
    std::vector<kvp::FenetreEnregistreuse::Recu> r;
    for (const auto& x : fenetre->Recus())
      if (x.message.numero == numero) r.push_back(x);
    return r;
  }
};

}  // namespace kv::test
