#pragma once
#include <cstdint>

#include "BTHardware.h"
#include "SerialInterface.h"
#include "VModulAD.h"

// A port of a Kolter USB mini module: the bit bus on the control lines of
// the shared serial port object, the clock a break pulse. An input port
// unless a module's port says otherwise.
class TKolterUSBPort : public TSerialPort {
  DECLARE_CLASS(TKolterUSBPort, TSerialPort)
 public:
  TKolterUSBPort();

  // Bits 0 to n of the value, least significant first, framed by RTS.
  virtual void SendeBits(uint16_t wert, int n);
  // n + 1 bits from CTS after a load pulse, the first the lowest.
  virtual uint16_t LeseBits(int n);
  virtual void DatenHigh();
  virtual void DatenLow();
  virtual void Takt();

 protected:
  bool Offen() const { return Comm && Comm->IsOpen(); }
};

// The pins of a mini module's port: Name followed by Erste..Erste+Anzahl-1.
struct TMiniPortText {
  const char* PortDe;
  const char* PortEn;
  const char* Name;
  const char* BeschreibungDe;
  const char* BeschreibungEn;
  int Erste, Anzahl;
};

// Outputs sent as one pattern whenever it changes.
class TKolterMusterAus : public TKolterUSBPort {
  DECLARE_CLASS(TKolterMusterAus, TKolterUSBPort)
 public:
  explicit TKolterMusterAus(const TMiniPortText& text);
  void MachEsJetzt() override;
  void SimStart() override;
  int32_t Letztes = -1;  // the last pattern sent; -1: none yet, so the first pass sends
};

// Inputs read as one pattern in every pass that serves the port.
class TKolterMusterEin : public TKolterUSBPort {
  DECLARE_CLASS(TKolterMusterEin, TKolterUSBPort)
 public:
  explicit TKolterMusterEin(const TMiniPortText& text);
  void MachEsJetzt() override;
};

// The base of the mini modules: one port is served per pass, in turn.
class TKolterUSBInterface : public TSerialInterface {
  DECLARE_CLASS(TKolterUSBInterface, TSerialInterface)
 public:
  TKolterUSBInterface();

  void MachEsJetzt() override;
  void getKonfigData() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  void SimStart() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void InitComm() override;
  virtual void ModulReset();

  int Zuletzt = 0;  // the port served last
};

class TMini_CounterInPort : public TKolterUSBPort {
  DECLARE_CLASS(TMini_CounterInPort, TKolterUSBPort)
 public:
  TMini_CounterInPort();
  void MachEsJetzt() override;
};

class TMini_CounterOutPort : public TKolterUSBPort {
  DECLARE_CLASS(TMini_CounterOutPort, TKolterUSBPort)
 public:
  TMini_CounterOutPort();
  void MachEsJetzt() override;
  void SimStart() override;
  bool Letzter = false;  // RST as last seen
};

class TMini_Counter : public TKolterUSBInterface {
  DECLARE_CLASS(TMini_Counter, TKolterUSBInterface)
 public:
  TMini_Counter();
};

class TMini_DACOutPort : public TKolterUSBPort {
  DECLARE_CLASS(TMini_DACOutPort, TKolterUSBPort)
 public:
  TMini_DACOutPort();
  void MachEsJetzt() override;
  // The module's code for a value in volts, -10 to 10.
  static uint16_t Code(long double volt);
  uint16_t Letzter = 0;  // the last code sent; kept across runs
};

class TMini_DAC : public TKolterUSBInterface {
  DECLARE_CLASS(TMini_DAC, TKolterUSBInterface)
 public:
  TMini_DAC();
};

class TMini_IOOutPort : public TKolterMusterAus {
  DECLARE_CLASS(TMini_IOOutPort, TKolterMusterAus)
 public:
  TMini_IOOutPort();
};

class TMini_IOInPort : public TKolterMusterEin {
  DECLARE_CLASS(TMini_IOInPort, TKolterMusterEin)
 public:
  TMini_IOInPort();
};

class TMini_IO : public TKolterUSBInterface {
  DECLARE_CLASS(TMini_IO, TKolterUSBInterface)
 public:
  TMini_IO();
};

class TMini_ProtoOutPort : public TKolterMusterAus {
  DECLARE_CLASS(TMini_ProtoOutPort, TKolterMusterAus)
 public:
  TMini_ProtoOutPort();
};

class TMini_ProtoInPort : public TKolterMusterEin {
  DECLARE_CLASS(TMini_ProtoInPort, TKolterMusterEin)
 public:
  TMini_ProtoInPort();
};

class TMini_Proto : public TKolterUSBInterface {
  DECLARE_CLASS(TMini_Proto, TKolterUSBInterface)
 public:
  TMini_Proto();
};

// The one-channel A/D: the VModul A/D-USB that always asks for channel 1.
class TMini_ADAInPort : public TVModulADUSBAInPort {
  DECLARE_CLASS(TMini_ADAInPort, TVModulADUSBAInPort)
 public:
  TMini_ADAInPort();
};

class TMini_AD : public TVModulADUSB {
  DECLARE_CLASS(TMini_AD, TVModulADUSB)
 public:
  TMini_AD();
};

class TBTUSB_Counter : public TBTHardware {
  DECLARE_CLASS(TBTUSB_Counter, TBTHardware)
 public:
  TBTUSB_Counter();
};

class TBT_USB_DAC : public TBTHardware {
  DECLARE_CLASS(TBT_USB_DAC, TBTHardware)
 public:
  TBT_USB_DAC();
};

class TBT_USB_IO : public TBTHardware {
  DECLARE_CLASS(TBT_USB_IO, TBTHardware)
 public:
  TBT_USB_IO();
};

class TBT_USB_PROTO : public TBTHardware {
  DECLARE_CLASS(TBT_USB_PROTO, TBTHardware)
 public:
  TBT_USB_PROTO();
};

class TBT_USB_AD : public TBTHardware {
  DECLARE_CLASS(TBT_USB_AD, TBTHardware)
 public:
  TBT_USB_AD();
};

// Registers the USB mini module components by class name.
void RegisterKolterUSB();
