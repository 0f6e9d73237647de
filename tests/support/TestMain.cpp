#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ProgramFolder.h"

// Every test program runs with a Qt application on the offscreen platform and
// with its settings in a folder of its own.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
