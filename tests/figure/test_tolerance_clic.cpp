// The click tolerance: 3 % of the desktop width, rounded.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "platform/application.h"
#include "display/services_affichage.h"

namespace kv {
namespace {

TEST(ToleranceClic, TroisPourCentDuBureau) {
  // The library starts before any application: the 640 pixels of the
  // smallest screen give 19.
  EXPECT_EQ(ToleranceClic, 19);
  kvp::AssureApplication();
  const int largeur = QGuiApplication::primaryScreen()->availableGeometry().width();
  InitToleranceClic();
  EXPECT_EQ(ToleranceClic, std::lround(largeur * 0.03));
}

}  // namespace
}  // namespace kv
