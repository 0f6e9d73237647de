#pragma once
#include <QPointer>
#include <cstdint>

#include "CustomComm.h"
#include "IOInterface.h"

// A port of a serial device. Comm is its interface's port object, set by the
// interface's PortsAktualisieren; it is not owned, and it reads as null once
// the object is freed (a change of the COM index frees the old one).
class TSerialPort : public TIOPort {
  DECLARE_CLASS(TSerialPort, TIOPort)
 public:
  QPointer<TCustomComm> Comm;
};

// 8 digital device outputs DO0..DO7.
class TSerialDOutPort : public TSerialPort {
  DECLARE_CLASS(TSerialDOutPort, TSerialPort)
 public:
  TSerialDOutPort();
};

// 8 digital device inputs DI0..DI7.
class TSerialDInPort : public TSerialPort {
  DECLARE_CLASS(TSerialDInPort, TSerialPort)
 public:
  TSerialDInPort();
};

// A device interface that talks to its device through the shared serial
// port object of its COM index. No port is open outside a run.
class TSerialInterface : public TIOInterface {
  DECLARE_CLASS(TSerialInterface, TIOInterface)
 public:
  int16_t ComIndex = 0;  // 0 to 19; 0 is no port, n opens COM n

  TSerialInterface();
  ~TSerialInterface() override;

  // The table's object for ComIndex, created (and given the driver's line
  // settings) when missing. For an interface that reads alone, while another
  // one holds the port in a run: an object of its own that stays closed.
  TCustomComm* GetComm();
  // True for an interface that takes the bytes the port receives into a
  // buffer of its own: two such on one port would split the bytes between
  // them, so the second stays closed, as on a port that another program
  // holds. Senders and drivers that share a port by design (a chain of
  // cards, several sensors on one receiver) answer false.
  virtual bool LiestAllein() const { return false; }
  // Sets the line settings of GetComm's object; the base closes it.
  virtual void InitComm();
  // Moves to COM index i, carrying the line settings over; the old index's
  // object is freed. An index outside 0 to 19 is ignored.
  void SetComIndex(int i);

  void ResetHardware() override;
  void setKonfigData() override;
  void SimStart() override;
  void SimStop() override;
  void GetBelegung() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void PortsAktualisieren() override;
  void SaveToIni(TIniFile& ini, const QString& section) override;
  void LoadFromIni(TIniFile& ini, const QString& section) override;

 private:
  size_t Tabellenplatz() const;
  void Freigeben();
  std::unique_ptr<TCustomComm> abgewiesen_;  // the closed port of a second reader
};

class TReader;
class TWriter;
// The COM index as the one raw byte that many drivers write after their record.
void ComByteSchreiben(TWriter& w, int16_t index);
// Reads it and selects the port; an index beyond the table is ignored.
void ComByteLesen(TReader& r, TSerialInterface& io);
