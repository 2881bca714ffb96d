// The beep and the desktop width, with and without a Qt application (every
// test runs in its own process, so the first one never sees an application).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/application.h"
#include "platform/boites.h"
#include "platform/bureau.h"
#include "platform/son.h"

namespace {

TEST(SonEtBureau, SansApplication) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(kvp::LargeurBureau(), 640);
  const unsigned long avant = kvp::NombreBips();
  kvp::Bip(0);
  kvp::Bip(kvp::MB_ICONHAND);
  EXPECT_EQ(kvp::NombreBips(), avant + 2);
  EXPECT_EQ(kvp::PixelsParPouceEcran(), 96);
  EXPECT_EQ(kvp::MetriqueSysteme(kvp::Metrique::LargeurEcran), 640);
  EXPECT_EQ(kvp::MetriqueSysteme(kvp::Metrique::HauteurEcran), 480);
  // Asking for a beep or a metric never creates an application.
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(SonEtBureau, AvecApplication) {
  kvp::AssureApplication();
  const QScreen* ecran = QGuiApplication::primaryScreen();
  ASSERT_NE(ecran, nullptr);
  // The offscreen platform reports a screen; its usable width is taken.
  EXPECT_EQ(kvp::LargeurBureau(), ecran->availableGeometry().width());
  EXPECT_GT(kvp::LargeurBureau(), 0);
  const unsigned long avant = kvp::NombreBips();
  kvp::Bip(0);
  EXPECT_EQ(kvp::NombreBips(), avant + 1);

  // Headless, 96 pixels per inch; the screen's whole size; the fixed sizes
  // of the caption, menu bar and caption buttons.
  EXPECT_EQ(kvp::PixelsParPouceEcran(), 96);
  using kvp::Metrique;
  EXPECT_EQ(kvp::MetriqueSysteme(Metrique::LargeurEcran), ecran->geometry().width());
  EXPECT_EQ(kvp::MetriqueSysteme(Metrique::HauteurEcran), ecran->geometry().height());
  EXPECT_EQ(kvp::MetriqueSysteme(Metrique::HauteurTitre), 20);
  EXPECT_EQ(kvp::MetriqueSysteme(Metrique::HauteurMenu), 20);
  EXPECT_EQ(kvp::MetriqueSysteme(Metrique::LargeurBoutonTitre), 18);
  EXPECT_EQ(kvp::MetriqueSysteme(Metrique::HauteurBoutonTitre), 18);
  EXPECT_EQ(kvp::MetriqueSysteme(Metrique(77)), 0);
}

}  // namespace
