// A device context on any Qt paint device, for the back ends whose output is
// vectors rather than pixels: the printer (PDF) and SVG. The shapes are the
// same as on the image context (same geometry, computed by Contexte); only
// their rendering is left to QPainter, without antialiasing. Coordinates are
// the paint device's own pixels.
#pragma once

#include <QPaintDevice>
#include <QPainter>

#include "platform/contexte.h"

namespace kvp {

class ContextePeintre : public Contexte {
 public:
  // Begins painting on the device at once unless `differe` (the printer
  // begins with its document).
  explicit ContextePeintre(QPaintDevice* appareil, bool differe = false);
  ~ContextePeintre() override;
  int CapaciteAppareil(Capacite c) const override;
  // Ends painting: what was drawn is written out (an SVG generator writes
  // its file here).
  void Termine();

 protected:
  bool Commence();
  // While suspended (between two printed pages) nothing is drawn.
  void Suspend(bool suspendu) { suspendu_ = suspendu; }
  void PeintTrait(const std::vector<Point>& points, bool ferme, const Trait& t, int& phase) override;
  void PeintSurface(const std::vector<Point>& points, const Remplissage& r) override;
  void PeintPoints(const std::vector<Point>& points, const Trait& t) override;
  void PeintPixel(int x, int y, Couleur c) override;
  void PeintTexte(Point coin, const Ecriture& e) override;
  void PeintImage(const Rect& cible, const QImage& image, const Rect& source) override;
  void CoupeChangee() override;

 private:
  bool Actif() const { return peintre_.isActive() && !suspendu_; }

  QPaintDevice* appareil_;
  QPainter peintre_;
  bool suspendu_ = false;
};

}  // namespace kvp
