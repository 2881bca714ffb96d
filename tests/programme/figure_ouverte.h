// A frame with one figure window built from sentences, for the tests that
// drive the figure window's tools through real widgets.
#pragma once

#include <QPushButton>
#include <QString>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/chaines.h"
#include "common/utilitaires.h"
#include "core/figure/acces.h"
#include "core/figure/figure.h"
#include "platform/boites.h"
#include "platform/fenetres.h"
#include "platform/menus.h"
#include "platform/texte.h"
#include "program/cadre.h"
#include "program/fenetre_figure.h"
#include "program/outils_figure.h"

namespace kvessai {

// Turns a UTF-8 literal into code page 1252, one byte per character, so that names with accents
// compare byte for byte with those stored in the figure.
inline std::string W(const char* utf8) { return kvp::VersCp1252(QString::fromUtf8(utf8)); }

// Several passes, because handling one message or event can queue another; the fixed count keeps
// the wait finite.
inline void Attend() {
  for (int i = 0; i < 5; ++i) kvp::DistribueEvenementsEtMessages();
}

inline void Sauve(QWidget* w, const char* nom) { w->grab().toImage().save(QString(KV_SORTIE) + "/" + nom + ".png"); }

// The frame with one figure window built from sentences.
struct FigureOuverte {
  // Declared before the frame, so it is constructed first and destroyed last, and is in place for
  // the frame's whole life.
  kvp::EnregistreurBoites boites;
  kvprog::TFenetrePrincipale cadre{{}};
  kvprog::TFenetreFigure* f = nullptr;
  Figure* figure = nullptr;

  // The order matters: the figure window is fetched only after the frame has started and its
  // messages have run, and at(0) throws if there is none. The sentences need that figure; one
  // redraw after the last serves them all.
  explicit FigureOuverte(std::initializer_list<const char*> lignes) {
    cadre.resize(900, 700);
    cadre.show();
    cadre.Demarre();
    Attend();
    f = kvprog::FenetresFigures().at(0);
    figure = f->FigureFenetre();
    for (const char* l : lignes) Ligne(l);
    REDESSINEBRUTAL(figure);
    Attend();
  }
  // Takes UTF-8 and converts it itself. A refused sentence fails the test but leaves only this
  // function, so the constructor still runs the sentences after it.
  void Ligne(const std::string& l) {
    uint8_t chaine[256];
    kv::VersChaineK(chaine, W(l.c_str()));
    ASSERT_EQ(EXECUTELIGNEFIGURE(figure, chaine, 1), 0) << l;
  }
  intptr_t Commande(uint16_t c, intptr_t lParam = 0) {
    const intptr_t r = kvp::EnvoieMessage(f->Poignee(), kvp::WM_COMMAND, c, lParam);
    Attend();
    return r;
  }
  // Searches from the last object down to 1, so the later of two objects with the same name wins;
  // 0 means not found.
  int Objet(const char* nom) const {
    for (int i = figure->NombreObjets; i >= 1; --i)
      if (std::string_view(figure->TexteNoms + figure->Objets[i].PositionNom, figure->Objets[i].LongueurNom) == W(nom))
        return i;
    return 0;
  }
  kvprog::OutilsFigure& Outils() { return f->Outils(); }
  std::string Texte() const {
    // The buffer starts zeroed, and returning through c_str() cuts the text at its first zero
    // byte.
    std::string t(60001, '\0');
    REMPLITTEXTEFIGURE(figure, t.data());
    return t.c_str();
  }
  // The client pixel of a point of the figure.
  QPoint Pixel(const char* nom) const {
    // The name must exist, as a 0 from Objet is not checked. Pixel rows grow downwards, hence the
    // minus on y: with origin (200, 150) and scale 30, the point (2, 1) gives (260, 120).
    const int i = Objet(nom);
    const double x = kv::LitValeur(*figure, i, 1).d(), y = kv::LitValeur(*figure, i, 2).d();
    const double e = figure->EchelleEcran.d();
    return {int(std::lround(figure->OrigineEcranX.d() + x * e)), int(std::lround(figure->OrigineEcranY.d() - y * e))};
  }
  // Finds the item by its resource text, first the submenu holding it, then its position there;
  // false also when no submenu holds it.
  bool Coche(unsigned commande) const {
    const kvp::Menu menu = kv::SousMenuDuTexte(f->MenuFigure(), kv::ChaineRessource(commande));
    return menu && kvp::EstCochee(menu, kv::PositionMenuParTexte(menu, kv::ChaineRessource(commande)));
  }
  bool Grisee(unsigned commande) const {
    const kvp::Menu menu = kv::SousMenuDuTexte(f->MenuFigure(), kv::ChaineRessource(commande));
    return menu && kvp::EstGrisee(menu, kv::PositionMenuParTexte(menu, kv::ChaineRessource(commande)));
  }
};

// The push button of a window whose property "id" is id.
inline QPushButton* Bouton(QWidget* fenetre, int id) {
  // Searches nested children too. A button without the property reads as 0, so 0 is no usable id.
  for (QPushButton* b : fenetre->findChildren<QPushButton*>())
    if (b->property("id").toInt() == id) return b;
  return nullptr;
}

}  // namespace kvessai
