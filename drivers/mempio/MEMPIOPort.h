#pragma once
#include <cstdint>
#include <optional>

#include "IOPort.h"

class TAxControl;

// One port of the meM-PIO as a table row: where the control keeps it and
// what it is called in either direction.
struct TMEMPIOPortTyp {
  int16_t Index;       // the control's port index
  int RichtungId;      // the control's direction property: 0 input, 1 output
  uint8_t Steuerbit;   // the bit of the control word that makes it an input
  const char* Buchstabe;
  int ErstesBit, Anzahl;  // its bits of the control's port value
  const char *AusDe, *AusEn, *EinDe, *EinEn;
};

// A port that the control reads and writes. Without a control it does nothing.
class TMEMPIOPort : public TIOPort {
  DECLARE_CLASS(TMEMPIOPort, TIOPort)
 public:
  TMEMPIOPort(TAxControl* steuerung, const TMEMPIOPortTyp& typ);

  virtual void SetAlsEingang() { SetRichtung(true); }
  virtual void SetAlsAusgang() { SetRichtung(false); }

  // Ports A and B: the whole byte at the port's index.
  void MachEsJetzt() override;
  void ReadDaten(TStream& stream, TReader& r) override;

  TAxControl* const Steuerung;  // not owned
  const TMEMPIOPortTyp& Typ;
  uint16_t Zuletzt = 0;  // the last value written to the control

 protected:
  // Bit ErstesBit+k set when pin k is high.
  uint32_t Bits() const;
  // Pin k from bit ErstesBit+k of a port value.
  void SetzeBits(uint32_t wert);
  std::optional<int32_t> Lies() const;
  // Sends the value only when it differs from the last one written.
  void Schreib(uint16_t wert);

 private:
  void SetRichtung(bool eingang);
};

class TMEMPIOPortA : public TMEMPIOPort {
  DECLARE_CLASS(TMEMPIOPortA, TMEMPIOPort)
 public:
  explicit TMEMPIOPortA(TAxControl* steuerung);
};

class TMEMPIOPortB : public TMEMPIOPort {
  DECLARE_CLASS(TMEMPIOPortB, TMEMPIOPort)
 public:
  explicit TMEMPIOPortB(TAxControl* steuerung);
};

// Port C bits 0-3: as output it only keeps its bits; the high half writes
// the whole of port C.
class TMEMPIOPortCL : public TMEMPIOPort {
  DECLARE_CLASS(TMEMPIOPortCL, TMEMPIOPort)
 public:
  explicit TMEMPIOPortCL(TAxControl* steuerung);
  void MachEsJetzt() override;
  uint8_t Ausgangsbits = 0;  // bits 0-3
};

class TMEMPIOPortCH : public TMEMPIOPort {
  DECLARE_CLASS(TMEMPIOPortCH, TMEMPIOPort)
 public:
  TMEMPIOPortCH(TAxControl* steuerung, const TMEMPIOPortCL& tief);
  void MachEsJetzt() override;

 private:
  const TMEMPIOPortCL& tief_;
};
