#pragma once
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "BTHardware.h"
#include "CLabDlg.h"
#include "IOInterface.h"
#include "IOPorts.h"
#include "PinEdit.h"

// A device with one 8-bit digital output port and one 8-bit digital input
// port: the output pass keeps what the circuit handed in, the input pass
// takes the device's levels; `ImDurchgang` runs inside the output pass, as a
// driver's own steps would.
class TTestAusgang : public TDOutPort {
 public:
  std::array<long double, 8> geraet{};
  int durchgaenge = 0;
  std::function<void(TTestAusgang&)> ImDurchgang;
  void MachEsJetzt() override {
    ++durchgaenge;
    for (size_t i = 0; i < 8 && i < Pins.size(); ++i) geraet[i] = Pins[i]->Wert;
    if (ImDurchgang) ImDurchgang(*this);
  }
};

class TTestEingang : public TDInPort {
 public:
  std::array<long double, 8> geraet{};
  int durchgaenge = 0;
  void MachEsJetzt() override {
    ++durchgaenge;
    for (size_t i = 0; i < 8 && i < Pins.size(); ++i) Pins[i]->Wert = geraet[i];
  }
};

class TTestTreiber : public TIOInterface {
 public:
  TTestTreiber() {
    Name = QStringLiteral("Testgerät");
    Ports.push_back(std::make_unique<TTestAusgang>());
    Ports.push_back(std::make_unique<TTestEingang>());
    PinsSammeln();
  }
  TTestAusgang& Aus() { return static_cast<TTestAusgang&>(*Ports[0]); }
  TTestEingang& Ein() { return static_cast<TTestEingang&>(*Ports[1]); }
  std::unique_ptr<QDialog> CreateKonfigDialog() override { return std::make_unique<TCLabDlg>(); }
  void getKonfigData() override {
    if (auto* dlg = dynamic_cast<TCLabDlg*>(Dialog)) dlg->PinEdit1->SetPortliste(Ports);
  }
  int vorbereitet = 0;
  void SimVorbereiten() override { ++vorbereitet; }
};

class TBTTestGeraet : public TBTHardware {
  DECLARE_CLASS(TBTTestGeraet, TBTHardware)
 public:
  TBTTestGeraet() : TBTHardware(std::make_unique<TTestTreiber>(), QStringLiteral("TG"), QStringLiteral("Testgerät")) {}
  TTestTreiber& Treiber() { return static_cast<TTestTreiber&>(*Interface); }
};
