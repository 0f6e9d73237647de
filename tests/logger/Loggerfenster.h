#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "SerialPortSim.h"
#include "SerialPortTable.h"
#include "SimUhr.h"
#include "Sprache.h"
#include "Unit1.h"
#include "Wiederherstellen.h"

// The logger's window in a program folder of its own, on the simulated clock
// and serial devices; each test gets back the program folder and the language.
// The test makes the window and gives it a dialog host.
struct Loggerfenster : testing::Test {
  void TearDown() override {
    form.reset();
    // The window leaves its port in the shared table, whose objects would
    // outlive the simulated ports.
    FreeSerialPortTable();
  }

  QTemporaryDir program;
  TProgrammordnerwahl programmordner{program.path()};
  TBewahre<int> sprache{Sprache};
  TSimUhr uhr;
  TSimComGeraete com;
  std::unique_ptr<Tarvilog::TForm1> form;
};
