// The metafile: a recording context stores every call made on it, in logical
// units, as it was made; the recording can then be played back onto any
// context, or written out as SVG or PNG.
//
// Playing back runs the calls again on the target between a save and a
// restore of its state, so the target is left as it was. The target's
// mapping when playback starts places the picture: the recording's own
// window origin and extent calls (as a figure copy makes them) map it onto
// the viewport the caller set. Objects selected during the recording are
// kept with it: deleting their handles afterwards changes nothing.
// A clip rectangle is replayed as the device rectangle it was.
#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>

#include "platform/contexte.h"

namespace kvp {

class Metafichier {
 public:
  explicit Metafichier(Enregistreur appels) : appels_(std::move(appels)) {}
  size_t NombreAppels() const { return appels_.appels.size(); }
  // The last window origin and extent the recording set ((0, 0) and (1, 1)
  // when it set none).
  Point OrigineFenetre() const { return appels_.origineFenetre; }
  Point EtendueFenetre() const { return appels_.etendueFenetre; }
  void Joue(Contexte& cible) const;
  // The picture drawn into an image of the size given: the recording's
  // window is mapped onto the whole image (when it sets none, its logical
  // units are the image's pixels).
  QImage VersImage(int largeur, int hauteur) const;
  QByteArray VersPng(int largeur, int hauteur) const;
  // An SVG document of the size given in pixels, and in millimetres when
  // they are positive (its printed size).
  QByteArray VersSvg(int largeur, int hauteur, double largeurMm = 0, double hauteurMm = 0) const;

 private:
  Enregistreur appels_;
};

class ContexteEnregistrement final : public Contexte {
 public:
  // The device capabilities reported while recording are those of a screen
  // of this size at 96 pixels per inch.
  explicit ContexteEnregistrement(int largeur = 640, int hauteur = 480);
  // Ends the recording; the context records nothing afterwards.
  std::shared_ptr<const Metafichier> Ferme();
  int CapaciteAppareil(Capacite c) const override;

 protected:
  void PeintTrait(const std::vector<Point>&, bool, const Trait&, int&) override {}
  void PeintSurface(const std::vector<Point>&, const Remplissage&) override {}
  void PeintPoints(const std::vector<Point>&, const Trait&) override {}
  void PeintPixel(int, int, Couleur) override {}
  void PeintTexte(Point, const Ecriture&) override {}
  void PeintImage(const Rect&, const QImage&, const Rect&) override {}

 private:
  Enregistreur appels_;
  int largeur_, hauteur_;
};

}  // namespace kvp
