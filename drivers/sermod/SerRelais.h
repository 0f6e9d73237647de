#pragma once
#include <cstdint>
#include <vector>

#include "BTHardware.h"
#include "Pin.h"
#include "SerialInterface.h"

// One card of the chain of serial 8-relay cards; it writes its relays only
// when their pattern changed.
class TSerRelaisOutPort : public TSerialPort {
  DECLARE_CLASS(TSerRelaisOutPort, TSerialPort)
 public:
  explicit TSerRelaisOutPort(int karte);
  void MachEsJetzt() override;
  void ReadDaten(TStream& stream, TReader& r) override;

  const uint8_t Karte;      // 1 to 60
  uint8_t LetztesMuster = 0;  // kept across runs
};

// 1 to 60 relay cards on one COM port, addressed in chain order.
class TSerRelais : public TSerialInterface {
  DECLARE_CLASS(TSerRelais, TSerialInterface)
 public:
  static constexpr int kMaxKarten = 60;

  TSerRelais();
  int KartenAnz() const { return kartenAnz_; }
  // Clamped to 1 to 60; builds the card ports afresh.
  void SetKartenAnz(int n);

  void InitComm() override;
  void SimStart() override;
  void getKonfigData() override;
  void setKonfigData() override;
  int ShowKonfigDialog() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void PinsWiederherstellen() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;

 private:
  int kartenAnz_ = 0;
  // As the dialog found them, for Cancel: the count and every card's pins.
  int gemerkteAnz_ = 1;
  std::vector<std::vector<TPin>> gemerktePins_;
};

class TBTRelaisSeriell : public TBTHardware {
  DECLARE_CLASS(TBTRelaisSeriell, TBTHardware)
 public:
  TBTRelaisSeriell();
  TSerRelais& Relais() { return static_cast<TSerRelais&>(*Interface); }
};
