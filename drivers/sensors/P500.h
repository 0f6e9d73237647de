#pragma once
#include <QByteArray>
#include <memory>

#include "BTHardware.h"
#include "SerialInterface.h"

class QTimer;

// The P500's sensor: a request letter goes out once a second, and the
// answer is taken one byte per pass up to its line feed.
class TP500InPort : public TSerialPort {
  DECLARE_CLASS(TP500InPort, TSerialPort)
 public:
  TP500InPort();
  ~TP500InPort() override;
  void MachEsJetzt() override;
  // The timer's handler: asks for the next reading.
  void Timer1Timer();

  QByteArray Empfangen;
  std::unique_ptr<QTimer> Timer;  // 1000 ms, on only during a run
};

class TP500 : public TSerialInterface {
  DECLARE_CLASS(TP500, TSerialInterface)
 public:
  TP500();
  void InitComm() override;
  void getKonfigData() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  void SimStart() override;
  void SimStop() override;
  bool LiestAllein() const override { return true; }

  TP500InPort& Port() { return static_cast<TP500InPort&>(*Ports[0]); }
};

class TBTP500 : public TBTHardware {
  DECLARE_CLASS(TBTP500, TBTHardware)
 public:
  TBTP500();
};
