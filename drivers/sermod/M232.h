#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "BTHardware.h"
#include "SerialInterface.h"

// The ELV M232: 8 lines, each an input or an output, and 6 analog inputs of
// 10 bits, spoken to in short text commands 01 ... 0D answered up to 06.

using TM232Richtungen = std::array<bool, 8>;  // true: the line is an input

// A digital port of the M232: the pins of the lines of its direction, in line order.
class TM232DigitalPort : public TSerialPort {
  DECLARE_CLASS(TM232DigitalPort, TSerialPort)
 public:
  explicit TM232DigitalPort(bool eingang);
  TM232Richtungen Richtung{};  // copied from the interface at each run start
  bool Wartet232 = false;       // an acknowledgement or answer is awaited
  std::vector<uint8_t> Antwort;  // at most 10 bytes
};

class TM232DOutPort : public TM232DigitalPort {
  DECLARE_CLASS(TM232DOutPort, TM232DigitalPort)
 public:
  TM232DOutPort() : TM232DigitalPort(false) {}
};

class TM232DInPort : public TM232DigitalPort {
  DECLARE_CLASS(TM232DInPort, TM232DigitalPort)
 public:
  TM232DInPort() : TM232DigitalPort(true) {}
};

class TM232AInPort : public TSerialPort {
  DECLARE_CLASS(TM232AInPort, TSerialPort)
 public:
  TM232AInPort();
  void SimStart() override;
  uint8_t Kanal = 0;
  bool Wartet232 = false;
  std::vector<uint8_t> Antwort;
};

class TM232 : public TSerialInterface {
  DECLARE_CLASS(TM232, TSerialInterface)
 public:
  TM232();
  void InitComm() override;
  void getKonfigData() override;
  void setKonfigData() override;
  int ShowKonfigDialog() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void MachEsJetzt() override;
  void SimStart() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

  // Moves line n's pin into the port of the other direction.
  void SetzeRichtung(int n, bool eingang);
  // The output byte: 0 for an output line whose pin is not above 2.5, else 1.
  uint8_t AusgangsByte();

  TM232Richtungen Richtung;
  TM232Richtungen Gemerkt;  // while the dialog is open
  int Zustand = 0;  // 0 outputs, 1 digital inputs, 2 analog inputs

  TM232DigitalPort& Ausgang() { return static_cast<TM232DigitalPort&>(*Ports[0]); }
  TM232DigitalPort& Eingang() { return static_cast<TM232DigitalPort&>(*Ports[1]); }
  TM232AInPort& Analog() { return static_cast<TM232AInPort&>(*Ports[2]); }

 private:
  void AusgangTakt();
  void EingangTakt();
  void AnalogTakt();
};

class TBTM232 : public TBTHardware {
  DECLARE_CLASS(TBTM232, TBTHardware)
 public:
  TBTM232();
};
