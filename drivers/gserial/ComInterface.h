#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "SerialInterface.h"

// The ports of the generic serial components. Each kind of component has
// one; the interface calls a send port only on a falling edge of "|SND".

// Sends the byte of DO0..DO7.
class TComByteOutPort : public TSerialDOutPort {
  DECLARE_CLASS(TComByteOutPort, TSerialDOutPort)
 public:
  TComByteOutPort();
  void MachEsJetzt() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
};

// Sends the user's byte sequence that DS0..DS7 select.
class TComBytefolgeOutPort : public TSerialDOutPort {
  DECLARE_CLASS(TComBytefolgeOutPort, TSerialDOutPort)
 public:
  // Entry 0 is the grid's header, entries 1 to 256 the sequences for 0 to 255.
  QStringList Folgen;

  TComBytefolgeOutPort();
  void MachEsJetzt() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
};

// Sends the value of Z as the number formatter writes it.
class TComZahlOutPort : public TSerialDOutPort {
  DECLARE_CLASS(TComZahlOutPort, TSerialDOutPort)
 public:
  uint8_t Format = 1;  // flags of FormatZahl
  uint8_t Stellen = 5, VorKomma = 5, NachKomma = 3;

  TComZahlOutPort();
  QString Text() const;
  void MachEsJetzt() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
};

// Receives one byte on DI0..DI7 once armed; BSY is high while it waits.
class TComByteInPort : public TSerialDInPort {
  DECLARE_CLASS(TComByteInPort, TSerialDInPort)
 public:
  bool Bereit = false;

  TComByteInPort();
  void SimStart() override;
  void EmpfangAnfordern() override;
  void MachEsJetzt() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
};

// Receives a number as text up to the sync bytes once armed.
class TComZahlInPort : public TSerialDInPort {
  DECLARE_CLASS(TComZahlInPort, TSerialDInPort)
 public:
  bool Bereit = false;
  // What came since arming: the last 255 characters at most.
  std::vector<uint8_t> Puffer;

  TComZahlInPort();
  const QString& SyncString() const { return syncString_; }
  void SetSyncString(const QString& text);
  const std::vector<uint8_t>& SyncBytes() const { return syncBytes_; }

  void SimStart() override;
  void EmpfangAnfordern() override;
  void MachEsJetzt() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

 private:
  QString syncString_;
  std::vector<uint8_t> syncBytes_;
};

// The serial interface of the five generic components; its kind chooses the
// one port it has. Send kinds frame their data with the prefix and suffix bytes.
class TComInterface : public TSerialInterface {
  DECLARE_CLASS(TComInterface, TSerialInterface)
 public:
  enum TArt : uint8_t { SendeByte, SendeBytefolge, SendeZahl, EmpfangeByte, EmpfangeZahl };

  uint8_t Art = EmpfangeByte;
  std::vector<uint8_t> Prefix, Suffix;  // the frame bytes of the texts below
  bool SendePegel = false;              // "|SND" in the previous pass
  // The line settings, applied to the shared port object at every start, so
  // another interface on the same COM port or a fresh port table does not
  // lose them.
  TBaudRate BaudRate = TBaudRate::___9600;
  TParity Parity = TParity::None;
  TDataBits Databits = TDataBits::_8;
  TStopBits Stopbits = TStopBits::_1;

  TComInterface();

  // Builds the port of kind k; an unknown kind is ignored.
  void SetArt(int k);
  const QString& PrefixText() const { return prefixText_; }
  const QString& SuffixText() const { return suffixText_; }
  void SetPrefixText(const QString& text);
  void SetSuffixText(const QString& text);
  int PrefixAnz() const { return int(Prefix.size()); }
  int SuffixAnz() const { return int(Suffix.size()); }
  TSerialPort& Port() { return static_cast<TSerialPort&>(*Ports[0]); }

  void MachEsJetzt() override;
  void SimStart() override;
  void InitComm() override;
  bool LiestAllein() const override { return Art == EmpfangeByte || Art == EmpfangeZahl; }
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  void setKonfigData() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

 private:
  void Schreibe(const std::vector<uint8_t>& bytes);
  QString prefixText_, suffixText_;
};
