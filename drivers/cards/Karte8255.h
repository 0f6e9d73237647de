#pragma once
#include "PortKarte.h"

// One 8255 chip at a base address: ports A and B and the two halves of port
// C, each set as input or output by the control word.
class T8255Interface : public TPortKarte {
  DECLARE_CLASS(T8255Interface, TPortKarte)
 public:
  T8255Interface();
  void ResetHardware() override;
  void SimStart() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  void setKonfigData() override;
  // The directions of the control word first: the flat list was collected with them.
  void PinsWiederherstellen() override;

  uint8_t Steuerwort = 0x8A;
  // Every port's direction from a control word, and the flat list anew.
  void Richtungen(uint8_t wort);

 private:
  // The ports alone, the flat list left as it was.
  void PortRichtungen(uint8_t wort);
};

// The Kolter AD12LC: 16 analogue inputs of 12 bits, scanned one step per
// pass, and the card's 8255 port A as a digital port.
class TAD12LC : public TPortKarte {
  DECLARE_CLASS(TAD12LC, TPortKarte)
 public:
  TAD12LC();
  void ResetHardware() override;
  void SimStart() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  void setKonfigData() override;
  // The digital port's direction of the control word first: the flat list was collected with it.
  void PinsWiederherstellen() override;

  uint8_t Steuerwort = 0x98;
  TKartenPort& Analog() { return Port(0); }
  TKartenPort& Digital() { return Port(1); }
  void DigitalRichtung(bool eingang);

 private:
  bool gespeichertUnipolar_ = true;
};

class TBTChip8255 : public TBTHardware {
  DECLARE_CLASS(TBTChip8255, TBTHardware)
 public:
  TBTChip8255();
};

class TBTAD12 : public TBTHardware {
  DECLARE_CLASS(TBTAD12, TBTHardware)
 public:
  TBTAD12();
};
