#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <cstdint>
#include <vector>

#include "BTHardware.h"
#include "CommEventThread.h"
#include "PortUmgebung.h"
#include "SerialInterface.h"
#include "SerialPortSim.h"
#include "SerialPortTable.h"

using TBytes = std::vector<uint8_t>;

// Empties the port table before and after a test, while the simulated ports still exist.
struct TPortTabelle {
  TPortTabelle() { FreeSerialPortTable(); }
  ~TPortTabelle() {
    FreeSerialPortTable();
    EXPECT_TRUE(QTest::qWaitFor([] { return TCommEventThread::Laufende() == 0; }, 10000));
  }
  TPortTabelle(const TPortTabelle&) = delete;
  TPortTabelle& operator=(const TPortTabelle&) = delete;
};

// A serial device component on simulated COM1, its inputs fed from values
// that the test sets.
template <class T>
struct TSeriellerPruefstand {
  TPortUmgebung umgebung;
  TSimComGeraete geraete;
  TSimCom& com = geraete.Port(1);
  TPortTabelle tabelle;
  T bauteil;
  std::vector<TSignal> eingaenge;

  explicit TSeriellerPruefstand(int comIndex = 1) {
    Io().SetComIndex(comIndex);
    eingaenge.assign(size_t(bauteil.EingangsAnz), 0.0L);
    for (size_t i = 0; i < eingaenge.size(); ++i) bauteil.Quellen[i] = &eingaenge[i];
  }
  ~TSeriellerPruefstand() {
    if (bauteil.Interface->Laeuft) bauteil.SimStop();
  }
  TSerialInterface& Io() { return static_cast<TSerialInterface&>(*bauteil.Interface); }
  void Start() {
    bauteil.SimStart();
    com.ProtokollLeeren();
  }
  // One pass; the frames it wrote.
  std::vector<TBytes> Pass() {
    const size_t vorher = com.Rahmen().size();
    bauteil.Berechne();
    const auto alle = com.Rahmen();
    return {alle.begin() + long(vorher), alle.end()};
  }
  void Setze(std::initializer_list<std::pair<int, TSignal>> werte) {
    for (auto [i, w] : werte) eingaenge[size_t(i)] = w;
  }
  TSignal Ausgang(const char* name) const {
    for (size_t j = 0; j < bauteil.Ausgaenge.size(); ++j)
      if (bauteil.Ausgaenge[j]->Name == QLatin1String(name)) return bauteil.Ausgangswerte[j];
    ADD_FAILURE() << "no output " << name;
    return -1;
  }
};
