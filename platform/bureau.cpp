#include "bureau.h"

#include <QGuiApplication>
#include <QScreen>

namespace kvp {

int LargeurBureau() {
  constexpr int PlusPetitEcran = 640;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return PlusPetitEcran;
  const QScreen* ecran = QGuiApplication::primaryScreen();
  if (!ecran) return PlusPetitEcran;
  const int largeur = ecran->availableGeometry().width();
  return largeur > 0 ? largeur : PlusPetitEcran;
}

}  // namespace kvp
