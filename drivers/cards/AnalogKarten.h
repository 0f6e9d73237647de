#pragma once
#include "PortKarte.h"

// The Kolter DAC-4: 4 analogue outputs of 12 bits at the fixed address 0x300.
class TDAC4 : public TPortKarte {
  DECLARE_CLASS(TDAC4, TPortKarte)
 public:
  TDAC4();
  void SimStart() override;
  // No dialog: a message box tells what the card has.
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void setKonfigData() override;
};

// The Kolter ADGVT 12/16: 16 analogue inputs read serially, one step per pass.
class TADGVT : public TPortKarte {
  DECLARE_CLASS(TADGVT, TPortKarte)
 public:
  TADGVT();
  void SimStart() override;
  void ResetHardware() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  void setKonfigData() override;

  TKartenPort& Eingaenge() { return Port(0); }

 private:
  int gespeicherterBereich_ = 2;
};

// The analogue Kolter PCI cards: A/D only, A/D and D/A, D/A only.
class TPCIAnalogkarte : public TPortKarte {
  DECLARE_CLASS(TPCIAnalogkarte, TPortKarte)
 public:
  TPCIAnalogkarte();
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  void PinsWiederherstellen() override;
  void setKonfigData() override;

  static constexpr int kModelle = 3;
  uint8_t Modell = 1;
  uint8_t ADBereich = 0;
  uint8_t GespeichertesModell = 1, GespeicherterBereich = 0;
  void ModellBauen(uint8_t modell, bool sammeln = true);
  bool HatAD() const { return Modell == 0 || Modell == 1; }
  // The stored range on the A/D inputs, when the model has them.
  void BereichAnwenden();
};

// The Kolter PCI-DAC 416: 4 analogue outputs of 16 bits, 2 digital outputs.
class TDAC416 : public TPortKarte {
  DECLARE_CLASS(TDAC416, TPortKarte)
 public:
  TDAC416();
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  void setKonfigData() override;

  TKartenPort& Analog() { return Port(0); }

 private:
  int gespeicherterBereich_ = 0;
  bool gespeichertUnipolar_ = false;
};

class TBTDAC4 : public TBTHardware {
  DECLARE_CLASS(TBTDAC4, TBTHardware)
 public:
  TBTDAC4();
};
class TBTADGVT : public TBTHardware {
  DECLARE_CLASS(TBTADGVT, TBTHardware)
 public:
  TBTADGVT();
};
class TBTPCI_Analog : public TBTHardware {
  DECLARE_CLASS(TBTPCI_Analog, TBTHardware)
 public:
  TBTPCI_Analog();
};
class TBTDAC416 : public TBTHardware {
  DECLARE_CLASS(TBTDAC416, TBTHardware)
 public:
  TBTDAC416();
};
