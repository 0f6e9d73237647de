#pragma once
#include <cstdint>
#include <span>

#include "BTHardware.h"
#include "SerialInterface.h"

// How the data bytes of a frame become pin values.
enum class TWetterDekodierung : uint8_t { Keine, Temperatur, Feuchte, Regen, Wind, Innen, Licht };

struct TWetterPin {
  const char* NameDe;
  const char* NameEn;
  const char* BeschreibungDe;
  const char* BeschreibungEn;
  long double Min, Max;
};

// One sensor type: its ids (first id + address 0..7; the remote control has
// only 255), its texts, its pins and its decoding.
struct TWetterTyp {
  int ErsteId;
  int Anzahl;
  const char* EintragDe;
  const char* EintragEn;
  const char* PortDe;
  const char* PortEn;
  std::span<const TWetterPin> Pins;
  TWetterDekodierung Dekodierung;
};

// The types in the order of the dialog's sensor list.
std::span<const TWetterTyp> WetterTypen();
// The type whose ids hold id, or nullptr.
const TWetterTyp* WetterTyp(int id);

// One sensor heard through the receiver: it decodes the frame whose id is its own.
class TWettersensorInPort : public TSerialPort {
  DECLARE_CLASS(TWettersensorInPort, TSerialPort)
 public:
  TWettersensorInPort();
  void MachEsJetzt() override;
  // A new id frees the pins and creates those of its type (none for an id without a type).
  void SetSensorId(uint8_t id);

  uint8_t SensorId = 0;  // 255: the remote control

  // The frame that every weather component assembles from the bytes it
  // reads: STX, the id, five data bytes, ETX, each byte with bit 7 cleared.
  struct TRahmen {
    uint8_t Bytes[9] = {};  // positions 1 to 8
    int Pos = 1;
    bool Fertig = false;
  };
  static TRahmen Rahmen;

 private:
  void PinsAnlegen();
  void Empfange(uint8_t b);
  void Dekodiere();
};

class TWettersensor : public TSerialInterface {
  DECLARE_CLASS(TWettersensor, TSerialInterface)
 public:
  TWettersensor();
  void InitComm() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  void PinsWiederherstellen() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  void SimStart() override;

  TWettersensorInPort& Port() { return static_cast<TWettersensorInPort&>(*Ports[0]); }
  uint8_t GespeicherteId = 0;  // as the dialog found it

 private:
  void SensorGewaehlt();
};

class TBTWetter : public TBTHardware {
  DECLARE_CLASS(TBTWetter, TBTHardware)
 public:
  TBTWetter();
};
