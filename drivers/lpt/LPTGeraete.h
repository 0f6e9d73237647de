#pragma once
#include <cstdint>
#include <span>

#include "BTHardware.h"
#include "IOInterface.h"

class TLPTRegisterPort;

// A pin as a table row; its range is 0 to 5, digital.
struct TLPTPinText {
  const char* Name;
  const char* BeschreibungDe;
  const char* BeschreibungEn;
};
// Pins numbered from Erste: Name followed by n + NamensVersatz, the description followed by n.
struct TLPTPinReihe {
  const char* Name;
  const char* BeschreibungDe;
  const char* BeschreibungEn;
  int Erste, Anzahl, NamensVersatz;
};

// One port of a printer-port device: its pins and what its pass does at the registers.
struct TLPTPortTyp {
  bool Eingang;
  const char* NameDe;
  const char* NameEn;
  std::span<const TLPTPinText> Pins;  // the pins, or, when empty, the series
  TLPTPinReihe Reihe;
  void (*Durchgang)(TLPTRegisterPort& port);
  bool OhneSTR;        // a pin "STR" of older records is dropped when they are read
  bool NurWennLaeuft;  // the pass touches the device only during a run
};

// One device on the printer-port registers: its name, its ports, the
// registers it occupies above the base address and its information text.
struct TLPTGeraetTyp {
  const char* Name;
  TLPTPortTyp Ausgaenge, Eingaenge;
  int Spanne;  // the grant covers the base address to base + Spanne
  std::span<const char* const> MemoDe, MemoEn;
};

// A port of such a device, at the device's base address.
class TLPTRegisterPort : public TIOPort {
  DECLARE_CLASS(TLPTRegisterPort, TIOPort)
 public:
  TLPTRegisterPort(const TLPTPortTyp& typ, int spanne);
  void MachEsJetzt() override;
  void ReadDaten(TStream& stream, TReader& r) override;

  const TLPTPortTyp& Typ;
  const int Spanne;

  // The device is set and its registers may be reached. Below 255 no address
  // is set; without the port driver's grant the process may not reach them.
  bool RegisterErreichbar() const;
  bool Hoch(int i) const { return Pins[size_t(i)]->Wert > 2.5L; }
  void Setze(int i, bool hoch) { Pins[size_t(i)]->Wert = hoch ? 5.0L : 0.0L; }
  // A byte from pins first to first+7 (or fewer), bit i from pin first+i.
  uint8_t Byte(int erster, int anzahl = 8) const;
};

// A device on the printer-port registers, described by its table row.
class TLPTRegisterGeraet : public TIOInterface {
  DECLARE_CLASS(TLPTRegisterGeraet, TIOInterface)
 public:
  explicit TLPTRegisterGeraet(const TLPTGeraetTyp& typ);
  int PortFreigabe() override;
  void GetBelegung() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  void setKonfigData() override;

  const TLPTGeraetTyp& Typ;
  TLPTRegisterPort& AusgangsPort() { return static_cast<TLPTRegisterPort&>(*Ports[0]); }
  TLPTRegisterPort& EingangsPort() { return static_cast<TLPTRegisterPort&>(*Ports[1]); }
};

// The bare printer port: 11 digital outputs, 5 digital inputs.
class TLPTInterface : public TLPTRegisterGeraet {
 public:
  TLPTInterface();
};

// The ELV-Analyzer: 12 outputs and 12 inputs behind strobed latches and
// multiplexers; one pass serves the outputs, the next the inputs.
class TELVAnalyser : public TLPTRegisterGeraet {
 public:
  TELVAnalyser();
  void MachEsJetzt() override;
  void SimStop() override;
  void ResetHardware() override;

  bool Phase = false;  // the next pass serves the outputs
};

// The ELV CSI 7001: 8 relays, 8 opto inputs read through a shift register.
class TCSI7001 : public TLPTRegisterGeraet {
 public:
  TCSI7001();
};

class TBTLPT : public TBTHardware {
  DECLARE_CLASS(TBTLPT, TBTHardware)
 public:
  TBTLPT();
};

class TBTELV_Analyzer : public TBTHardware {
  DECLARE_CLASS(TBTELV_Analyzer, TBTHardware)
 public:
  TBTELV_Analyzer();
};

class TBTCSI7001 : public TBTHardware {
  DECLARE_CLASS(TBTCSI7001, TBTHardware)
 public:
  TBTCSI7001();
};

// Registers the printer-port components by class name.
void RegisterLPTGeraete();
