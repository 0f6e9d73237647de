#pragma once
#include <cstdint>

#include "DMMInterface.h"
#include "Multimeter.h"

// The Hygrotec hand-held instruments and the Sartorius balance: serial
// instruments on the multimeter interface with model lists of their own.

// Humidity (channel 1) and temperature (channel 2).
class THygrometer8711 : public TSerialMultimeter {
  DECLARE_CLASS(THygrometer8711, TSerialMultimeter)
 public:
  explicit THygrometer8711(uint8_t code);
  void Anfordern() override {}
  void Auswerten() override;
};

class TAnemometer8903 : public TSerialMultimeter {
  DECLARE_CLASS(TAnemometer8903, TSerialMultimeter)
 public:
  explicit TAnemometer8903(uint8_t code);
  void Anfordern() override {}
  void Auswerten() override;
};

// One channel (code 16) or two (code 18).
class TThermometer8851 : public TSerialMultimeter {
  DECLARE_CLASS(TThermometer8851, TSerialMultimeter)
 public:
  explicit TThermometer8851(uint8_t code);
  void Anfordern() override {}
  void Auswerten() override;
};

// Pressure, sound level and pH meters: the first number of the answer.
class TManometer82xxx : public TSerialMultimeter {
  DECLARE_CLASS(TManometer82xxx, TSerialMultimeter)
 public:
  explicit TManometer82xxx(uint8_t code);
  void Anfordern() override {}
  void Auswerten() override;
};

// The weight (channel 1) and whether the balance is settled (channel 2:
// 5 while it shows a unit).
class TSartoriusWaage : public TSerialMultimeter {
  DECLARE_CLASS(TSartoriusWaage, TSerialMultimeter)
 public:
  explicit TSartoriusWaage(uint8_t code);
  void SetPort(int n) override;
  void Anfordern() override;
  void Auswerten() override;
};

class THygrotecInterface : public TDMMInterface {
  DECLARE_CLASS(THygrotecInterface, TDMMInterface)
 public:
  THygrotecInterface();
  uint8_t GetModellTyp(const QString& name) override;
  void GetModellListe(QStringList& liste) override;

 protected:
  QString KonfigTitel() const override;
};

class TSartoriusInterface : public TDMMInterface {
  DECLARE_CLASS(TSartoriusInterface, TDMMInterface)
 public:
  TSartoriusInterface();
  uint8_t GetModellTyp(const QString& name) override;
  void GetModellListe(QStringList& liste) override;

 protected:
  QString KonfigTitel() const override;
  void PinsAnlegen() override;
};
