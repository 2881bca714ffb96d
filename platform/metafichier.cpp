/*
 * Captures drawing calls and runs them again on other contexts. A recording context hands its list
 * of calls to a Metafichier when it closes; the image and SVG outputs each build a target, set a
 * 1:1 mapping and play the list on it, and PNG encodes that image.
 */
#include "platform/metafichier.h"

#include <QBuffer>
#include <QSvgGenerator>

#include <cmath>

#include "platform/peintre.h"

namespace kvp {

namespace {

// The mapping that shows logical units 1:1 on a device of this size, which
// the recording's own window calls then change.
void PrepareCible(Contexte& c, int largeur, int hauteur) {
  c.FixeModeProjection(ModeProjection::Anisotrope);
  c.FixeEtendueFenetre(largeur, hauteur);
  c.FixeEtendueVue(largeur, hauteur);
}

}  // namespace

void Metafichier::Joue(Contexte& cible) const {
  const int niveau = cible.Sauve();
  for (const auto& appel : appels_.appels) appel(cible);
  // Going back to the saved level also undoes saves that the recording made and never restored.
  cible.Restaure(niveau);
}

QImage Metafichier::VersImage(int largeur, int hauteur) const {
  ContexteImage c(largeur, hauteur);
  PrepareCible(c, c.Image().width(), c.Image().height());
  Joue(c);
  return c.Image();
}

QByteArray Metafichier::VersPng(int largeur, int hauteur) const {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  VersImage(largeur, hauteur).save(&tampon, "PNG");
  return octets;
}

QByteArray Metafichier::VersSvg(int largeur, int hauteur, double largeurMm, double hauteurMm) const {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&tampon);
  svg.setSize(QSize(std::max(1, largeur), std::max(1, hauteur)));
  svg.setViewBox(QRect(0, 0, std::max(1, largeur), std::max(1, hauteur)));
  // One resolution, taken from the width, serves both directions: 800 pixels over 200 mm give
  // 101.6, rounded to 102 dots per inch.
  if (largeurMm > 0 && hauteurMm > 0) svg.setResolution(int(std::lround(largeur * 25.4 / largeurMm)));
  {
    ContextePeintre c(&svg);
    PrepareCible(c, std::max(1, largeur), std::max(1, hauteur));
    Joue(c);
    // The SVG generator completes its document when painting ends, so this must come before the
    // bytes are returned.
    c.Termine();
  }
  return octets;
}

ContexteEnregistrement::ContexteEnregistrement(int largeur, int hauteur)
    : largeur_(std::max(1, largeur)), hauteur_(std::max(1, hauteur)) {
  // Points into this same object, so the context must stay where it is while recording.
  enregistreur_ = &appels_;
}

std::shared_ptr<const Metafichier> ContexteEnregistrement::Ferme() {
  // Recording stops before the list is moved away, so that later calls cannot write into it.
  enregistreur_ = nullptr;
  return std::make_shared<const Metafichier>(std::move(appels_));
}

int ContexteEnregistrement::CapaciteAppareil(Capacite c) const { return CapaciteEcran(c, largeur_, hauteur_); }

}  // namespace kvp
