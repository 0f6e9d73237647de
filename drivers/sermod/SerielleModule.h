#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "BTHardware.h"
#include "SerialInterface.h"

// The CompuLab and SIOS modules: digital (and SIOS analog) outputs sent as
// two-byte frames, inputs polled with one request outstanding at a time.
// The two differ only in their table row.

// One analog input channel: the byte that asks for it and the pin its reply goes to.
struct TModulKanal {
  uint8_t Anfrage;
  int Pin;
};

struct TModulPinText {
  const char* Name;
  const char* De;
  const char* En;
  long double Max;
};

struct TModulTyp {
  const char* Name;
  const char* Prefix;  // of the port names: "CompuLab", "SIOS"
  uint8_t DigitalAus;  // precedes the output byte
  uint8_t DigitalEin;  // asks for the input byte
  std::span<const TModulPinText> AnalogEin;
  std::span<const TModulKanal> Kanaele;  // in the order they are asked for
  std::span<const TModulPinText> AnalogAus;  // none on the CompuLab
  bool ResetRahmen;  // the output ports send their idle frames on reset
  std::span<const char* const> MemoDe, MemoEn;
};

extern const TModulTyp kCompuLab;
extern const TModulTyp kSios;

// The 8 digital outputs: the command byte, then bit i for DOi.
class TModulDOutPort : public TSerialDOutPort {
  DECLARE_CLASS(TModulDOutPort, TSerialDOutPort)
 public:
  explicit TModulDOutPort(const TModulTyp& typ);
  void MachEsJetzt() override;
  void ResetHardware() override;
  const TModulTyp& Typ;
};

// The analog outputs A and B, one frame per turn, channel B first.
class TModulAOutPort : public TSerialPort {
  DECLARE_CLASS(TModulAOutPort, TSerialPort)
 public:
  explicit TModulAOutPort(const TModulTyp& typ);
  void MachEsJetzt() override;
  void ResetHardware() override;
  bool KanalA = false;  // channel A is written next
};

// An input port that asks for its data and takes the reply in a later pass.
class TModulEingangsPort : public TSerialPort {
  DECLARE_CLASS(TModulEingangsPort, TSerialPort)
 public:
  TModulEingangsPort(const TModulTyp& typ, bool digital);
  // Sends the request unless one is out; then a reply is awaited.
  void MachEsJetzt() override;
  void ResetHardware() override;
  // Takes one byte of reply into the pins.
  void AntwortNehmen();

  const TModulTyp& Typ;
  const bool Digital;
  bool WartetAufAntwort = false;
  int Kanal = 0;  // the analog channel asked for; kept across runs
};

class TCompuLabDOutPort : public TModulDOutPort {
  DECLARE_CLASS(TCompuLabDOutPort, TModulDOutPort)
 public:
  TCompuLabDOutPort() : TModulDOutPort(kCompuLab) {}
};

class TCompuLabDInPort : public TModulEingangsPort {
  DECLARE_CLASS(TCompuLabDInPort, TModulEingangsPort)
 public:
  TCompuLabDInPort() : TModulEingangsPort(kCompuLab, true) {}
};

class TCompuLabAInPort : public TModulEingangsPort {
  DECLARE_CLASS(TCompuLabAInPort, TModulEingangsPort)
 public:
  TCompuLabAInPort() : TModulEingangsPort(kCompuLab, false) {}
};

class TSiosDOutPort : public TModulDOutPort {
  DECLARE_CLASS(TSiosDOutPort, TModulDOutPort)
 public:
  TSiosDOutPort() : TModulDOutPort(kSios) {}
};

class TSiosAOutPort : public TModulAOutPort {
  DECLARE_CLASS(TSiosAOutPort, TModulAOutPort)
 public:
  TSiosAOutPort() : TModulAOutPort(kSios) {}
};

class TSiosDInPort : public TModulEingangsPort {
  DECLARE_CLASS(TSiosDInPort, TModulEingangsPort)
 public:
  TSiosDInPort() : TModulEingangsPort(kSios, true) {}
};

class TSiosAInPort : public TModulEingangsPort {
  DECLARE_CLASS(TSiosAInPort, TModulEingangsPort)
 public:
  TSiosAInPort() : TModulEingangsPort(kSios, false) {}
};

class TSerielleModul : public TSerialInterface {
  DECLARE_CLASS(TSerielleModul, TSerialInterface)
 public:
  // The ports in their fixed order: digital outputs, (analog outputs,)
  // digital inputs, analog inputs.
  TSerielleModul(const TModulTyp& typ, std::vector<std::unique_ptr<TIOPort>> ports);
  void InitComm() override;
  void getKonfigData() override;
  void MachEsJetzt() override;
  void SimStart() override;
  void ResetHardware() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

  const TModulTyp& Typ;
  int Abfrage;        // the port index of the input port polled now
  int AusgabeWechsel = 0;  // which output port is written next

  int DigitalEingang() const;
  int AnalogEingang() const { return DigitalEingang() + 1; }
  int AusgangsPorts() const { return DigitalEingang(); }
  TModulEingangsPort& EingangsPort(int i) { return static_cast<TModulEingangsPort&>(*Ports[size_t(i)]); }
};

class TCompuLab : public TSerielleModul {
  DECLARE_CLASS(TCompuLab, TSerielleModul)
 public:
  TCompuLab();
};

class TSios : public TSerielleModul {
  DECLARE_CLASS(TSios, TSerielleModul)
 public:
  TSios();
};

class TBTCompuLab : public TBTHardware {
  DECLARE_CLASS(TBTCompuLab, TBTHardware)
 public:
  TBTCompuLab();
};

class TBTSIOS : public TBTHardware {
  DECLARE_CLASS(TBTSIOS, TBTHardware)
 public:
  TBTSIOS();
};
