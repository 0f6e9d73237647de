#pragma once
#include <memory>

#include "BTHardware.h"
#include "IOInterface.h"
#include "IOPorts.h"
#include "SerialPort.h"

// The COM port's handshake lines as I/O: DTR, RTS and TXD (held in the break
// state) as three digital outputs, CTS, DSR, RI and DCD as four digital
// inputs. The interface opens the port itself, without the serial port
// object, and holds it only during a run. Its address is the COM number.
class TCOM_DOutPort : public TDOutPort {
  DECLARE_CLASS(TCOM_DOutPort, TDOutPort)
 public:
  TCOM_DOutPort();
  void MachEsJetzt() override;
  std::shared_ptr<TComGeraet> Handle;  // a copy of the interface's
};

class TCOM_DInPort : public TDInPort {
  DECLARE_CLASS(TCOM_DInPort, TDInPort)
 public:
  TCOM_DInPort();
  void MachEsJetzt() override;
  std::shared_ptr<TComGeraet> Handle;
};

class TCOM_D : public TIOInterface {
  DECLARE_CLASS(TCOM_D, TIOInterface)
 public:
  TCOM_D();
  ~TCOM_D() override;
  void ResetHardware() override;
  void setKonfigData() override;
  void getKonfigData() override;
  void ReadDaten(TStream& stream, TReader& r) override;
  void SimStart() override;
  void SimStop() override;
  void MachEsJetzt() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void SaveToIni(TIniFile& ini, const QString& section) override;
  void LoadFromIni(TIniFile& ini, const QString& section) override;

  TCOM_DOutPort& Ausgaenge() { return static_cast<TCOM_DOutPort&>(*Ports[0]); }
  TCOM_DInPort& Eingaenge() { return static_cast<TCOM_DInPort&>(*Ports[1]); }

  std::shared_ptr<TComGeraet> Handle;  // the COM device open for the run

 private:
  void HandleVerteilen();
};

class TBTCOMD : public TBTHardware {
  DECLARE_CLASS(TBTCOMD, TBTHardware)
 public:
  TBTCOMD();
};
