#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ProgramFolder.h"
#include "Zustand.h"

// Every test program runs with a Qt application on the offscreen platform and
// with its settings in a folder of its own; each test must leave the process
// as it found it.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  InstalliereZustandswaechter();
  return RUN_ALL_TESTS();
}
