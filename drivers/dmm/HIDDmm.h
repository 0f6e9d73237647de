#pragma once
#include <QStringList>
#include <cstdint>
#include <memory>

#include "BTHardware.h"
#include "HIDInterface.h"
#include "HIDMultimeter.h"

// The port that shows the USB meter's channels: one pin per channel, then
// the error pin "ERR", which reads 0 while readings are decoded and 5
// otherwise. The device handle it receives goes on to the protocol object.
class THIDDMMInPort : public THIDPort {
  DECLARE_CLASS(THIDDMMInPort, THIDPort)
 public:
  THIDDMMInPort();

  THIDMultimeter* Messgeraet = nullptr;  // owned by the interface

  long double GetMesswert(int i) override;
  int64_t GetZeitstempel(int i) override;
  void SetHandle(THidHandle h) override;
  // The pins anew from the protocol's channels.
  void PinsAnlegen();
};

// The interface of the USB HID multimeter M-3890D. Usable without a
// circuit: the logger drives it through the device interface operations.
class THID_DMM : public THIDInterface {
  DECLARE_CLASS(THID_DMM, THIDInterface)
 public:
  THID_DMM();
  ~THID_DMM() override;

  uint8_t Typ = 0;
  QStringList Modelle;

  THIDDMMInPort& Port() const { return static_cast<THIDDMMInPort&>(*Ports.front()); }
  THIDMultimeter* Messgeraet() const { return messgeraet_.get(); }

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

  virtual std::unique_ptr<THIDMultimeter> CreateMultimeter(uint8_t code);
  virtual uint8_t GetModellTyp(const QString& name);
  virtual void GetModellListe(QStringList& liste);

  // How long the start lets the meter answer its first request before the
  // reports that came meanwhile are thrown away.
  static constexpr int kAnlaufMs = 200;

 private:
  // A new protocol object for the code, with the port's pins from its channels.
  void ModellSetzen(uint8_t code);

  std::unique_ptr<THIDMultimeter> messgeraet_;
};

// The circuit component of the USB meter: no inputs; outputs from output 0
// "ERR", "OL", then the displays from the last to the first.
class TBTUSBDMM : public TBTHardware {
  DECLARE_CLASS(TBTUSBDMM, TBTHardware)
 public:
  TBTUSBDMM();
};

// Registers the USB meter's component and interface by class name.
void RegisterHIDMultimeter();
