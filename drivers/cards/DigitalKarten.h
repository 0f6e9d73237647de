#pragma once
#include "PortKarte.h"

// The ELV PIO32: 32 outputs and 32 inputs on three connectors.
class TPIO32 : public TPortKarte {
  DECLARE_CLASS(TPIO32, TPortKarte)
 public:
  TPIO32();
  void GetBelegung() override;
};

// The Kolter Opto-3: 16 opto-isolated outputs and inputs.
class TOpto3 : public TPortKarte {
  DECLARE_CLASS(TOpto3, TPortKarte)
 public:
  TOpto3();
};

// The digital Kolter PCI cards; the model decides which ports exist.
class TPCIDigitalkarte : public TPortKarte {
  DECLARE_CLASS(TPCIDigitalkarte, TPortKarte)
 public:
  TPCIDigitalkarte();
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  void PinsWiederherstellen() override;
  void setKonfigData() override;

  static constexpr int kModelle = 5;
  uint8_t Modell = 4;
  uint8_t GespeichertesModell = 4;  // the model when the dialog was filled
  // The model's ports in place of the old ones; an unknown model has none.
  void ModellBauen(uint8_t modell, bool sammeln = true);
  static QStringList ModellTexte();
};

class TBTPIO32 : public TBTHardware {
  DECLARE_CLASS(TBTPIO32, TBTHardware)
 public:
  TBTPIO32();
};

class TBTOpto_3 : public TBTHardware {
  DECLARE_CLASS(TBTOpto_3, TBTHardware)
 public:
  TBTOpto_3();
};

class TBTPCI_Digital : public TBTHardware {
  DECLARE_CLASS(TBTPCI_Digital, TBTHardware)
 public:
  TBTPCI_Digital();
};
