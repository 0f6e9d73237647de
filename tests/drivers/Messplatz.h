#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "CommEventThread.h"
#include "Multimeter.h"
#include "PortUmgebung.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"
#include "SimUhr.h"

// Simulated COM ports and a clock that moves only when the test moves it:
// the request and reception cycle of the instruments runs step by step.
struct Messplatz : ::testing::Test {
  TPortUmgebung umgebung;
  TSimComGeraete geraete;
  TSimUhr uhr;

  void SetUp() override { FreeSerialPortTable(); }
  void TearDown() override {
    FreeSerialPortTable();
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
};

// Counts the instrument's reception events, so a test waits until the
// port's event thread has handed the bytes over.
struct TEmpfangsZaehler {
  int Anzahl = 0;
  explicit TEmpfangsZaehler(TSerialMultimeter& m) {
    auto alt = m.Comm->OnRxChar;
    m.Comm->OnRxChar = [this, alt](TCustomComm* c, int n) {
      if (alt) alt(c, n);
      ++Anzahl;
    };
  }
  bool Warte(int bis) {
    return QTest::qWaitFor([&] { return Anzahl >= bis; }, 5000);
  }
};

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
inline std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }
