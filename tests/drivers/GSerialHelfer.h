#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "ComBauteile.h"
#include "CommEventThread.h"
#include "PortUmgebung.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"

// Simulated COM ports and a fresh port table for each test.
struct GSerialUmgebung : ::testing::Test {
  TPortUmgebung umgebung;
  TSimComGeraete geraete;
  void SetUp() override { FreeSerialPortTable(); }
  void TearDown() override {
    FreeSerialPortTable();
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
};

// A component's inputs, driven by the test: value i feeds input i.
template <class T>
struct TGetrieben {
  T k;
  std::vector<TSignal> ein;
  TGetrieben() : ein(size_t(k.EingangsAnz), 0.0L) { Verbinden(); }
  // Again after anything that rebuilds the pins (the settings dialog).
  void Verbinden() {
    for (size_t i = 0; i < ein.size() && i < k.Quellen.size(); ++i) k.Quellen[i] = &ein[i];
  }
  TComInterface& Io() { return static_cast<TComInterface&>(*k.Interface); }
  void Byte(uint8_t b) {
    for (size_t i = 0; i < 8; ++i) ein[i] = (b >> i) & 1 ? 5.0L : 0.0L;
  }
  // The last input ("|SND" or "|REC") high for one pass, then low for one.
  void Flanke() {
    ein.back() = 5.0L;
    k.Berechne();
    ein.back() = 0.0L;
    k.Berechne();
  }
};

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
