#pragma once
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>

#include "Multimeter.h"
#include "SerialInterface.h"

// The port that shows an instrument's channels: one pin per channel, then
// the error pin "ERR", which reads 0 while answers arrive and 5 otherwise.
class TDMMInPort : public TSerialPort {
  DECLARE_CLASS(TDMMInPort, TSerialPort)
 public:
  TDMMInPort();

  TSerialMultimeter* Messgeraet = nullptr;  // owned by the interface

  long double GetMesswert(int i) override;
  int64_t GetZeitstempel(int i) override;
  // The pins anew from the instrument's channels.
  void PinsAnlegen();
};

// A row of a model list: the name by which the model is found, and the
// code that selects its protocol.
struct TModell {
  const char* Name;
  uint8_t Code;
};

// The interface of a serial measuring instrument: the chosen model selects
// a protocol object, which owns its own serial port; the COM index is kept
// here. Usable without a circuit: the logger drives it through the device
// interface operations alone.
class TDMMInterface : public TSerialInterface {
  DECLARE_CLASS(TDMMInterface, TSerialInterface)
 public:
  TDMMInterface();
  ~TDMMInterface() override;

  QStringList Modelle;
  uint8_t Typ = 0;

  TDMMInPort& Port() const { return static_cast<TDMMInPort&>(*Ports.front()); }
  TSerialMultimeter* Messgeraet() const { return messgeraet_.get(); }

  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  void setKonfigData() override;
  void ResetHardware() override {}
  void PortsAktualisieren() override;
  void SimStart() override;
  void SimStop() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

  // The code of the last model of that exact name; 0 when there is none.
  virtual uint8_t GetModellTyp(const QString& name);
  virtual std::unique_ptr<TSerialMultimeter> CreateMultimeter(uint8_t code);
  virtual void GetModellListe(QStringList& liste);
  // A new protocol object for the code, and the pins from its channels.
  void SetModellTyp(uint8_t code);

  // The model list of the serial multimeters.
  static std::span<const TModell> MultimeterModelle();

 protected:
  // The dialog's caption.
  virtual QString KonfigTitel() const;
  // The port's pins from the protocol's channels; interfaces that name
  // their pins themselves do it here.
  virtual void PinsAnlegen();
  static uint8_t ModellSuchen(std::span<const TModell> modelle, const QString& name);
  static void ModelleEintragen(std::span<const TModell> modelle, QStringList& liste);

 private:
  std::unique_ptr<TSerialMultimeter> messgeraet_;
};

// The protocol object for a model code; codes without a protocol of their
// own give the plain serial instrument.
std::unique_ptr<TSerialMultimeter> NeuesMessgeraet(uint8_t code);
