/*
 * Reads the size and resolution of the primary screen through Qt, with fixed values to fall back
 * on. The queries share one lookup that gives null without a GUI application or a screen, and they
 * repeat it at each call, so nothing is cached.
 */
#include "platform/bureau.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace kvp {

namespace {

const QScreen* Ecran() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::primaryScreen();
}

}  // namespace

bool BureauConnu() { return Ecran() != nullptr; }

int LargeurBureau() {
  constexpr int PlusPetitEcran = 640;
  const QScreen* ecran = Ecran();
  if (!ecran) return PlusPetitEcran;
  const int largeur = ecran->availableGeometry().width();
  // A width of zero or less counts as no screen, so the result stays positive.
  return largeur > 0 ? largeur : PlusPetitEcran;
}

int PixelsParPouceEcran() {
  constexpr int ParDefaut = 96;
  const QScreen* ecran = Ecran();
  if (!ecran) return ParDefaut;
  const int ppp = int(std::lround(ecran->logicalDotsPerInchX()));
  return ppp > 0 ? ppp : ParDefaut;
}

int MetriqueSysteme(Metrique m) {
  const QScreen* ecran = Ecran();
  // An empty geometry is treated like a missing screen.
  const QSize taille = ecran && !ecran->geometry().isEmpty() ? ecran->geometry().size() : QSize(640, 480);
  switch (m) {
    case Metrique::LargeurEcran: return taille.width();
    case Metrique::HauteurEcran: return taille.height();
    case Metrique::HauteurTitre:
    case Metrique::HauteurMenu: return 20;
    case Metrique::LargeurBoutonTitre:
    case Metrique::HauteurBoutonTitre: return 18;
    case Metrique::HauteurDefilementH:
    case Metrique::HauteurCurseurV: return 16;
    case Metrique::LargeurCadre:
    case Metrique::HauteurCadre: return 4;
  }
  return 0;
}

}  // namespace kvp
