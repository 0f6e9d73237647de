#pragma once
#include <cstdint>
#include <span>

#include "Multimeter.h"

// The serial multimeter families. Text-line meters answer with lines of 14
// characters: mode, number, unit; display-frame meters send their display's
// segments bit by bit.

// Text lines of 14 characters, one per measuring channel; the last channel
// tells overrange. Serves the Metex meters and, with their differences,
// the ME and VC 6x0 meters.
class TMetex : public TSerialMultimeter {
  DECLARE_CLASS(TMetex, TSerialMultimeter)
 public:
  explicit TMetex(uint8_t code);
  void SetPort(int n) override;
  void Auswerten() override;

 protected:
  // VC 6x0: no overrange channel, and "Hz" outside mode FG means kHz.
  bool MitUeberlauf = true;
  bool KiloHertzRegel = false;
};

// ME-22, ME-32, ME-42: the request goes out 400 ms after it is asked for.
class TME32 : public TMetex {
  DECLARE_CLASS(TME32, TMetex)
 public:
  explicit TME32(uint8_t code);
  ~TME32() override;
  void Anfordern() override;
  void TimerAus() override;

  TMMTimer Verzoegerung;
};

class TVC6x0 : public TMetex {
  DECLARE_CLASS(TVC6x0, TMetex)
 public:
  explicit TVC6x0(uint8_t code);
};

// Words separated by blanks: mode, number, unit.
class TPR506 : public TSerialMultimeter {
  DECLARE_CLASS(TPR506, TSerialMultimeter)
 public:
  explicit TPR506(uint8_t code);
  void Auswerten() override;
};

// 11 significant characters, asked for by two bytes every 300 ms.
class TVC350 : public TSerialMultimeter {
  DECLARE_CLASS(TVC350, TSerialMultimeter)
 public:
  explicit TVC350(uint8_t code);
  void Anfordern() override;
  void Auswerten() override;

  const uint8_t Code;
};

// Sends lines by itself; a line ends with CR LF.
class TVC6x5 : public TSerialMultimeter {
  DECLARE_CLASS(TVC6x5, TSerialMultimeter)
 public:
  explicit TVC6x5(uint8_t code);
  void Anfordern() override {}
  void ZeichenEmpfangen(TCustomComm* sender, int anzahl) override;
  void Auswerten() override;
};

// Two displays in frames that begin with STX; the port is read every 10 ms.
class TGDM70x : public TSerialMultimeter {
  DECLARE_CLASS(TGDM70x, TSerialMultimeter)
 public:
  explicit TGDM70x(uint8_t code);
  void Anfordern() override {}
  void Abfrage() override;
  void Auswerten() override;

  const uint8_t Code;
  int Leerlauf = 0;  // poll ticks in a row that brought nothing
  QByteArray Puffer;  // what came, from the last STX on
  int StxLetztes = -1, StxVorher = -1;
};

// How a display frame is laid out: the segment bits of each digit, the
// sign, and the bits of the unit's prefixes and units (bits numbered from 1,
// most significant first).
struct TSegmentZiffer {
  int s[7];
  int Punkt;  // the decimal point after the digit; 0 none
};
struct TSegmentEinheit {
  int Bit;
  const char* Text;  // UTF-8
};
struct TSegmentAnzeige {
  int Vorzeichen;
  std::span<const TSegmentZiffer> Ziffern;
  std::span<const TSegmentEinheit> Praefixe;  // each replaces the one before
  std::span<const TSegmentEinheit> Einheiten;  // appended
  bool LeerIstNull;      // a blank digit reads 0, and 46 reads 7
  bool FuehrendesBlank;  // a number without "-" gets a blank in front
};

// Decodes the number and unit of a display frame; " O.L" when a digit is
// no digit.
struct TSegmentLesung {
  QString Zahl, Einheit;
};
TSegmentLesung SegmentLesen(const QByteArray& rahmen, const TSegmentAnzeige& anzeige);
bool BitGesetzt(const QByteArray& rahmen, int n);

// VC 820, VC 840: 14-byte display frames.
class TVC8x0 : public TSerialMultimeter {
  DECLARE_CLASS(TVC8x0, TSerialMultimeter)
 public:
  explicit TVC8x0(uint8_t code);
  void Anfordern() override {}
  void Auswerten() override;
};

// VC 608: 49-byte display frames that end with "]".
class THC608 : public TSerialMultimeter {
  DECLARE_CLASS(THC608, TSerialMultimeter)
 public:
  explicit THC608(uint8_t code);
  void Anfordern() override {}
  void ZeichenEmpfangen(TCustomComm* sender, int anzahl) override;
  void Auswerten() override;
};
