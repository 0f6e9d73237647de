#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BTHardware.h"
#include "SerialInterface.h"

// The ELV CSI 7002 and PC-IO 16: outputs and inputs exchanged in frames
// 01 ... 04 whose bytes 01, 04 and 10 are stuffed; one frame is out at a
// time and each pass takes at most one byte of the answer.

struct TRahmenPinReihe {
  const char* Name;  // followed by the bit number plus NamensVersatz
  const char* De;
  const char* En;
  int NamensVersatz;
  int PinVersatz;  // when not 0: " - Pin " and the bit number plus it follow the description
};

struct TRahmenTyp {
  const char* Name;
  int Breite;  // data bytes per direction
  uint8_t Setzen;
  uint8_t Lesen[2];
  uint8_t Ersatz[3];  // what stands behind 10 for 01, 04 and 10
  bool StartRahmen;   // the output port announces itself at run start
  bool NurWennOffen;  // the exchange rests while the port is not open
  const char* AusgangDe;
  const char* AusgangEn;
  const char* EingangDe;
  const char* EingangEn;
  std::span<const TRahmenPinReihe> AusgangsPins, EingangsPins;
  std::span<const char* const> MemoDe, MemoEn;
};

extern const TRahmenTyp kCSI7002;
extern const TRahmenTyp kELVPCIO16;

class TRahmenAusgang : public TSerialDOutPort {
  DECLARE_CLASS(TRahmenAusgang, TSerialDOutPort)
 public:
  explicit TRahmenAusgang(const TRahmenTyp& typ);
  void SimStart() override;
  int Wert() const;  // the output bits, low byte first
  const TRahmenTyp& Typ;
  int LetzterWert = -1;  // -1: nothing sent yet
  bool WartetAufQuittung = false;
};

class TRahmenEingang : public TSerialDInPort {
  DECLARE_CLASS(TRahmenEingang, TSerialDInPort)
 public:
  explicit TRahmenEingang(const TRahmenTyp& typ);
  // Sets the pins from a complete answer; one too short to hold the data changes nothing.
  void Auswerten();
  const TRahmenTyp& Typ;
  bool WartetAufAntwort = false;
  std::vector<uint8_t> Antwort;  // at most 10 bytes
};

class TCSI7002DOutPort : public TRahmenAusgang {
  DECLARE_CLASS(TCSI7002DOutPort, TRahmenAusgang)
 public:
  TCSI7002DOutPort() : TRahmenAusgang(kCSI7002) {}
};

class TCSI7002DInPort : public TRahmenEingang {
  DECLARE_CLASS(TCSI7002DInPort, TRahmenEingang)
 public:
  TCSI7002DInPort() : TRahmenEingang(kCSI7002) {}
};

class TELVInterfaceDOutPort : public TRahmenAusgang {
  DECLARE_CLASS(TELVInterfaceDOutPort, TRahmenAusgang)
 public:
  TELVInterfaceDOutPort() : TRahmenAusgang(kELVPCIO16) {}
};

class TELVInterfaceDInPort : public TRahmenEingang {
  DECLARE_CLASS(TELVInterfaceDInPort, TRahmenEingang)
 public:
  TELVInterfaceDInPort() : TRahmenEingang(kELVPCIO16) {}
};

class TRahmenInterface : public TSerialInterface {
  DECLARE_CLASS(TRahmenInterface, TSerialInterface)
 public:
  TRahmenInterface(const TRahmenTyp& typ, std::unique_ptr<TRahmenAusgang> ausgang,
                   std::unique_ptr<TRahmenEingang> eingang);
  void InitComm() override;
  void getKonfigData() override;
  void MachEsJetzt() override;
  void SimStart() override;
  void ResetHardware() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

  // The frame that sets the outputs to the bits of wert.
  std::vector<uint8_t> SetzRahmen(int wert) const;

  const TRahmenTyp& Typ;
  int Zustand = 0;  // 0: the outputs' turn, 1: the inputs'
  TRahmenAusgang& Ausgang() { return static_cast<TRahmenAusgang&>(*Ports[0]); }
  TRahmenEingang& Eingang() { return static_cast<TRahmenEingang&>(*Ports[1]); }
};

class TCSI7002 : public TRahmenInterface {
  DECLARE_CLASS(TCSI7002, TRahmenInterface)
 public:
  TCSI7002();
};

class TELVInterface : public TRahmenInterface {
  DECLARE_CLASS(TELVInterface, TRahmenInterface)
 public:
  TELVInterface();
};

class TBTCSI7002 : public TBTHardware {
  DECLARE_CLASS(TBTCSI7002, TBTHardware)
 public:
  TBTCSI7002();
};

class TBTELVInterface : public TBTHardware {
  DECLARE_CLASS(TBTELVInterface, TBTHardware)
 public:
  TBTELVInterface();
};
