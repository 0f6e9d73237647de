#pragma once
#include <QByteArray>

#include "BTHardware.h"
#include "SerialInterface.h"

// The 16 sensors of the Hygrotec temperature system: the device sends text
// lines ended by a carriage return; one line is evaluated per pass.
class THT_Temp16AInPort : public TSerialPort {
  DECLARE_CLASS(THT_Temp16AInPort, TSerialPort)
 public:
  THT_Temp16AInPort();
  void MachEsJetzt() override;
  // One received line, without its carriage return.
  virtual void ZeileAuswerten(const QString& zeile);

  QByteArray Empfangen;  // what came since the last line end; kept across runs
};

class THT_FeuchteAInPort : public THT_Temp16AInPort {
  DECLARE_CLASS(THT_FeuchteAInPort, THT_Temp16AInPort)
 public:
  THT_FeuchteAInPort();
  void ZeileAuswerten(const QString& zeile) override;
};

class THT_Temp16 : public TSerialInterface {
  DECLARE_CLASS(THT_Temp16, TSerialInterface)
 public:
  THT_Temp16();
  void InitComm() override;
  void getKonfigData() override;
  bool LiestAllein() const override { return true; }
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

 protected:
  explicit THT_Temp16(std::unique_ptr<THT_Temp16AInPort> port);
};

class THT_Feuchte : public THT_Temp16 {
  DECLARE_CLASS(THT_Feuchte, THT_Temp16)
 public:
  THT_Feuchte();
  void getKonfigData() override;
};

class TBTHT_Temp16 : public TBTHardware {
  DECLARE_CLASS(TBTHT_Temp16, TBTHardware)
 public:
  TBTHT_Temp16();
};

class TBTHT_Feuchte : public TBTHardware {
  DECLARE_CLASS(TBTHT_Feuchte, TBTHardware)
 public:
  TBTHT_Feuchte();
};
