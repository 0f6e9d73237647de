#pragma once
#include <memory>

#include "GrundBT.h"
#include "HardwareLauf.h"
#include "IOInterface.h"

class TIniFile;

// The circuit component of a device: it owns the device's interface, hands
// its inputs to the device once per pass and shows the device's inputs on
// its outputs, in reverse order: output j is device input n-1-j of n.
class TBTHardware : public TGrundBT, public THardwareLauf {
  DECLARE_CLASS(TBTHardware, TGrundBT)
 public:
  std::unique_ptr<TIOInterface> Interface;
  QString Titel;  // drawn in the body; at most 27 characters

  TBTHardware(std::unique_ptr<TIOInterface> interface, const QString& bezeichner, const QString& titel);
  ~TBTHardware() override;

  void Paint(TCanvas& canvas) override;
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Eigenschaften() override;
  void Berechne() override;
  void SimStart() override;
  void SimStop() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  void SetWarteCallback(const std::function<void()>& warte) override;
  void SimVorbereiten() override;

  // The section of the device settings file: the sheet's running number, a
  // point, the designator and the number ("3.AD122").
  QString IniAbschnitt(int platine) const;
  void SaveToIni(TIniFile& ini, int platine);
  void LoadFromIni(TIniFile& ini, int platine);
};
