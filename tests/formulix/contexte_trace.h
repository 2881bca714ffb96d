// A device context that records what reaches the device: texts with their
// corner and font, lines and polylines with their points, filled surfaces.
#pragma once

#include <string>
#include <vector>

#include "platform/contexte.h"
#include "platform/polices.h"
#include "platform/texte.h"

namespace kvt {

class ContexteTrace final : public kvp::Contexte {
 public:
  struct Texte {
    kvp::Point coin;
    QString texte;
    kvp::DescriptionPolice police;
    kvp::Couleur couleur;
  };
  struct Ligne {
    std::vector<kvp::Point> points;
    bool ferme;
    int largeur;
    kvp::Couleur couleur;
  };
  std::vector<Texte> textes;
  std::vector<Ligne> lignes;
  std::vector<std::vector<kvp::Point>> surfaces;

  int CapaciteAppareil(kvp::Capacite) const override { return 0; }

  // The texts as "text@x,y" items, for compact comparisons.
  std::vector<std::string> Positions() const {
    std::vector<std::string> r;
    for (const Texte& t : textes)
      r.push_back(kvp::VersCp1252(t.texte) + "@" + std::to_string(t.coin.x) + "," +
                  std::to_string(t.coin.y));
    return r;
  }

 protected:
  void PeintTrait(const std::vector<kvp::Point>& p, bool ferme, const Trait& t, int&) override {
    lignes.push_back({p, ferme, t.largeur, t.couleur});
  }
  void PeintSurface(const std::vector<kvp::Point>& p, const Remplissage&) override {
    surfaces.push_back(p);
  }
  void PeintPixel(int, int, kvp::Couleur) override {}
  void PeintImage(const kvp::Rect&, const QImage&, const kvp::Rect&) override {}
  void PeintTexte(kvp::Point coin, const Ecriture& e) override {
    textes.push_back({coin, e.texte, e.police, e.couleur});
  }
};

}  // namespace kvt
