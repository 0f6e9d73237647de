#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Filer.h"
#include "Persistent.h"
#include "Pin.h"

class QDialog;

// A device port: a named list of pins at a port address, either a device
// output (the circuit writes it) or a device input (the circuit reads it).
class TIOPort : public TPersistent {
  DECLARE_CLASS(TIOPort, TPersistent)
 public:
  QStringList Belegung;  // what the port occupies, as shown to the user
  std::vector<std::unique_ptr<TPin>> Pins;
  // The I/O base address, or a device number; below 255 no address is set.
  uint16_t Adresse = 0;
  QString Name;
  QDialog* Dialog = nullptr;  // the settings dialog while it exists; not owned
  bool Laeuft = false;
  bool Eingang = false;
  bool Wartet = false;  // inside Warte; the interface's pass skips the port then
  // Called in every round of a positive wait: one pass of the main sheet.
  std::function<void()> OnWarte;

  TIOPort();
  ~TIOPort() override;
  TIOPort(const TIOPort&) = delete;
  TIOPort& operator=(const TIOPort&) = delete;

  virtual int GetPinAnz();
  // The device input and output of this pass.
  virtual void MachEsJetzt() {}
  virtual void SetPinWert(int i, long double wert);
  virtual long double GetPinWert(int i);
  virtual long double GetMesswert(int i);
  virtual int64_t GetZeitstempel(int i);
  virtual void ResetHardware();
  virtual void setKonfigData();
  virtual void getKonfigData() {}
  virtual void WriteDaten(TStream& stream, TWriter& w);
  virtual void ReadDaten(TStream& stream, TReader& r);
  virtual void PinsLoeschen();
  virtual void SimStart();
  virtual void SimStop();
  virtual void SimVorbereiten() {}
  virtual void GetBelegung();
  virtual void EmpfangAnfordern() {}
  // Asks the port-access driver for the driver's port range; 0 or an error.
  virtual int PortFreigabe() { return 0; }

  // A driver took the value of pin i now: the value with the counter reading.
  void Gemessen(int i, long double wert);
  TPin& NeuerPin(const QString& beschreibung, const QString& name, long double min, long double max, bool analog);
  // Waits |t| milliseconds. A positive wait keeps the circuit running through
  // OnWarte and lets window messages through; a negative one only spins, so
  // bit timing is not stretched by whole passes. Ends at once when the port
  // stops running.
  void Warte(double t);

 protected:
  bool GueltigerPin(int i) const { return i >= 0 && size_t(i) < Pins.size(); }
};
