// The program's tests run headless with the one application object the
// windows need (test discovery runs this too, outside the test environment).
// The time of day runs fast, so that the start-up logo's wait of a second
// takes a few calls.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/horloge.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  kvp::RemplaceHorloge([t = 0.0]() mutable { return t += 0.25; });
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
