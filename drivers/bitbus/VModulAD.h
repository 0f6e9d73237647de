#pragma once
#include <cstdint>
#include <memory>

#include "BTHardware.h"
#include "BitBus.h"
#include "IOInterface.h"
#include "IOPorts.h"

// The jumper-selected input ranges of the A/D module.
struct TADBereich {
  const char* Text;
  long double Min, Max;
};
extern const TADBereich kADBereiche[6];

// The analog inputs of the VModul A/D. A channel is requested in one step
// and read in a later one, at least 10 ms apart.
class TVModulADAInPort : public TAInPort {
  DECLARE_CLASS(TVModulADAInPort, TAInPort)
 public:
  TVModulADAInPort();
  void MachEsJetzt() override;
  void ReadDaten(TStream& stream, TReader& r) override;

  virtual void SetBereich(int index);
  virtual void KanalAnfordern();
  virtual void Receive();

  TBitBus Bus;
  bool Angefordert = false;  // a channel was requested and not yet read
  uint8_t Kanal = 0;         // the pin that the next result goes to
  int64_t Schritt = 0;       // milliseconds of the last step; 0 never

 protected:
  // The port's pins: the one-channel module has a single one.
  TVModulADAInPort(const TBusTakt& takt, int kanaele);
};

class TVModulADUSBAInPort : public TVModulADAInPort {
  DECLARE_CLASS(TVModulADUSBAInPort, TVModulADAInPort)
 public:
  TVModulADUSBAInPort();

 protected:
  explicit TVModulADUSBAInPort(int kanaele);
};

// The VModul A/D on a COM port that the driver opens itself; the COM
// number is the interface's address (0 none).
class TVModulAD : public TIOInterface {
  DECLARE_CLASS(TVModulAD, TIOInterface)
 public:
  TVModulAD();
  ~TVModulAD() override;

  void setKonfigData() override;
  void getKonfigData() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  void SimStart() override;
  void SimStop() override;
  int ShowKonfigDialog() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void PinsWiederherstellen() override;
  void SaveToIni(TIniFile& ini, const QString& section) override;
  void LoadFromIni(TIniFile& ini, const QString& section) override;

  // Writes the range of index i (0 to 5) into every pin.
  void SetBereich(int i);

  uint8_t Bereich = 0;
  uint8_t GespeicherterBereich = 0;  // as the dialog found it
  std::shared_ptr<TComGeraet> Handle;

 protected:
  TVModulAD(const char* name, std::unique_ptr<TVModulADAInPort> port);
  void ResetFolge();
};

class TVModulADUSB : public TVModulAD {
  DECLARE_CLASS(TVModulADUSB, TVModulAD)
 public:
  TVModulADUSB();
  void SimStart() override;

 protected:
  using TVModulAD::TVModulAD;
};

class TBTVModulAD : public TBTHardware {
  DECLARE_CLASS(TBTVModulAD, TBTHardware)
 public:
  TBTVModulAD();
};

class TBTVModulADUSB : public TBTHardware {
  DECLARE_CLASS(TBTVModulADUSB, TBTHardware)
 public:
  TBTVModulADUSB();
};
