#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "IOPort.h"

class TIniFile;

// The driver of one device: itself a port, it owns the device's ports and
// keeps one flat list of copies of all their pins, the pins of the device
// outputs (the component's inputs) first.
class TIOInterface : public TIOPort {
  DECLARE_CLASS(TIOInterface, TIOPort)
 public:
  std::vector<std::unique_ptr<TIOPort>> Ports;
  int EingangsPinAnz = 8;  // the component's inputs: the pins of all device-output ports

  TIOInterface();
  ~TIOInterface() override;

  int GetPinAnz() override;
  void MachEsJetzt() override;
  void SetPinWert(int i, long double wert) override;
  long double GetPinWert(int i) override;
  long double GetMesswert(int i) override;
  int64_t GetZeitstempel(int i) override;
  void ResetHardware() override;
  void getKonfigData() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  void SimStart() override;
  void SimStop() override;
  void GetBelegung() override;
  void EmpfangAnfordern() override;

  virtual QString GetAusgangText(int i);
  virtual QString GetEingangText(int i);
  virtual QString GetAusgangName(int i);
  virtual QString GetEingangName(int i);
  // Shows Dialog modally; anything but OK undoes the pin edits.
  virtual int ShowKonfigDialog();
  virtual std::unique_ptr<QDialog> CreateKonfigDialog() { return nullptr; }
  virtual void PinsWiederherstellen();
  virtual void PortsAktualisieren();
  virtual void PortsLoeschen();
  virtual void SaveToIni(TIniFile& ini, const QString& section);
  virtual void LoadFromIni(TIniFile& ini, const QString& section);

  void PinsSammeln();
  // The number of the component's outputs.
  int GetAusgangAnz();

  // The port and pin that flat entry i copies, or nullptr.
  TIOPort* PortVon(int i, int& pinIndex);
  static QString KeinPin();
};
