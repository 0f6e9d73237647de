#pragma once
#include <memory>

#include "IOInterface.h"

class TAxControl;
class TMEMPIOPort;

// The BMC meM-PIO: an 8255-like digital I/O device that its maker's
// control drives. One control per interface; without it (not installed)
// the interface keeps its ports and record but does nothing.
class TBMCMEMPIO : public TIOInterface {
  DECLARE_CLASS(TBMCMEMPIO, TIOInterface)
 public:
  TBMCMEMPIO();
  ~TBMCMEMPIO() override;

  void MachEsJetzt() override;
  void SimStart() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  void PortsAktualisieren() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  int ShowKonfigDialog() override;
  // The directions of the control word first: the flat list was collected with them.
  void PinsWiederherstellen() override;
  void setKonfigData() override;

  static const QString KlassenId;

  TAxControl* Steuerung() const { return steuerung_.get(); }
  TMEMPIOPort& Port(int i);
  // Every port's direction from a control word.
  void Richtungen(uint8_t wort);

  // The device number is Adresse.
  uint8_t Steuerwort = 0x8A;
  int64_t LetzterRefresh = 0;  // counter reading of the last refresh

 private:
  std::unique_ptr<TAxControl> steuerung_;
  bool refreshFaellig_ = true;
};
