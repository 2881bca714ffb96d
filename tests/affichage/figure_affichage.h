// A figure built from sentences in a window of a given client size, mapped
// and with every drawing record built.
#pragma once

#include "core/vue/services_dessin.h"
#include "display/dessins.h"
#include "tests/commandes/figure_essai.h"

namespace kv::test {

struct FigureAffichage : FigureEssai {
  explicit FigureAffichage(int largeur = 400, int hauteur = 300) {
    kvp::FixeTailleClient(fenetre->Poignee(), largeur, hauteur);
    NouvelleTailleFenetre(*f);
  }
  // The sentences, then every record rebuilt.
  void Construit(std::initializer_list<const char*> l) {
    Lignes(l);
    REDESSINEBRUTAL(*f);
  }
  template <typename D = Dessin>
  D* EnregistrementDe(const char* nom) const {
    return static_cast<D*>(DessinDe(*f, Objet(nom)));
  }
  // Object i moved to the world point shown at pixel (x, y), its record rebuilt.
  void PlaceAuPixel(const char* nom, double x, double y) {
    const int i = Objet(nom);
    f->Valeurs[f->Objets[i].PremiereValeur] = MondeX(*f, Reel(x));
    f->Valeurs[f->Objets[i].PremiereValeur + 1] = MondeY(*f, Reel(y));
    CalculeDessinObjet(*f, i);
  }
  Reel& Valeur(const char* nom, int k) { return f->Valeurs[f->Objets[Objet(nom)].PremiereValeur + k - 1]; }
};

}  // namespace kv::test
