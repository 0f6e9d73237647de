#pragma once
#include <cstdint>
#include <memory>

#include "BTHardware.h"
#include "BitBus.h"
#include "IOInterface.h"
#include "IOPorts.h"

// The texts of one port of a VModul-I/O kind: 16 pins, Name followed by 1..16.
struct TVModulPortText {
  const char* NameDe;
  const char* NameEn;
  const char* Pin;
  const char* BeschreibungDe;
  const char* BeschreibungEn;
};

// One kind of the VModul-I/O family: its name and its ports.
struct TVModulArt {
  const char* Name;
  TVModulPortText Aus, Ein;
};

extern const TVModulArt kVModulRS232, kVModulUSB, kxcomUSB;

// 16 outputs, sent as one 16-bit transfer whenever the pattern changes.
class TVModulOutPort : public TDOutPort {
  DECLARE_CLASS(TVModulOutPort, TDOutPort)
 public:
  explicit TVModulOutPort(const TVModulPortText& text = kVModulRS232.Aus);
  void MachEsJetzt() override;
  void SimStart() override;
  // The pattern, bit i from output i + 1, least significant first.
  virtual void set_relais(uint16_t muster);

  TBitBus Bus;
  uint16_t Letztes = 1;  // the last pattern sent
};

// 16 inputs, shifted in through CTS after a load pulse.
class TVModulInPort : public TDInPort {
  DECLARE_CLASS(TVModulInPort, TDInPort)
 public:
  explicit TVModulInPort(const TVModulPortText& text = kVModulRS232.Ein);
  void MachEsJetzt() override;
  void SimStart() override;

  TBitBus Bus;
  int64_t Gelesen = 0;  // milliseconds at the end of the last read; 0 never
  int Abstand = 10;     // ms that must pass between two reads
};

class TVModulUSBOutPort : public TVModulOutPort {
  DECLARE_CLASS(TVModulUSBOutPort, TVModulOutPort)
 public:
  explicit TVModulUSBOutPort(const TVModulPortText& text = kVModulUSB.Aus);
};

class TVModulUSBInPort : public TVModulInPort {
  DECLARE_CLASS(TVModulUSBInPort, TVModulInPort)
 public:
  explicit TVModulUSBInPort(const TVModulPortText& text = kVModulUSB.Ein);
};

class TxcomUSBOutPort : public TVModulUSBOutPort {
  DECLARE_CLASS(TxcomUSBOutPort, TVModulUSBOutPort)
 public:
  TxcomUSBOutPort();
};

// A VModul-I/O on a COM port that the driver opens itself; the COM number
// is the interface's address (0 none).
class TVModul : public TIOInterface {
  DECLARE_CLASS(TVModul, TIOInterface)
 public:
  TVModul();
  ~TVModul() override;

  void MachEsJetzt() override;
  void ResetHardware() override;
  void setKonfigData() override;
  void getKonfigData() override;
  void SimStart() override;
  void SimStop() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void SaveToIni(TIniFile& ini, const QString& section) override;
  void LoadFromIni(TIniFile& ini, const QString& section) override;

  const TVModulArt& Art;
  std::shared_ptr<TComGeraet> Handle;
  TVModulOutPort& AusPort() { return static_cast<TVModulOutPort&>(*Ports[0]); }
  TVModulInPort& EinPort() { return static_cast<TVModulInPort&>(*Ports[1]); }

 protected:
  TVModul(const TVModulArt& art, std::unique_ptr<TVModulOutPort> aus, std::unique_ptr<TVModulInPort> ein);
  void Oeffnen();
  void HandleVerteilen();
};

class TVModulUSB : public TVModul {
  DECLARE_CLASS(TVModulUSB, TVModul)
 public:
  TVModulUSB();
  void SimStart() override;

 protected:
  using TVModul::TVModul;
};

class TxcomUSB : public TVModulUSB {
  DECLARE_CLASS(TxcomUSB, TVModulUSB)
 public:
  TxcomUSB();
  void getKonfigData() override;
};

class TBTVModul : public TBTHardware {
  DECLARE_CLASS(TBTVModul, TBTHardware)
 public:
  TBTVModul();
};

class TBTVModulUSB : public TBTHardware {
  DECLARE_CLASS(TBTVModulUSB, TBTHardware)
 public:
  TBTVModulUSB();
};

class TBTxcomUSB : public TBTHardware {
  DECLARE_CLASS(TBTxcomUSB, TBTHardware)
 public:
  TBTxcomUSB();
};

// Registers the bit-bus components (VModul-I/O, USB-PROTO, VModul A/D) by class name.
void RegisterVModule();
