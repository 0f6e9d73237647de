#pragma once
#include "PortKarte.h"

// The Kolter COUNTER-1: three signed 24-bit counters read every pass, three
// digital outputs and a selectable counter clock.
class TCounter1 : public TPortKarte {
  DECLARE_CLASS(TCounter1, TPortKarte)
 public:
  TCounter1();
  void ResetHardware() override;
  void SimStart() override;
  void WriteDaten(TStream& stream, TWriter& w) override;
  void ReadDaten(TStream& stream, TReader& r) override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  void setKonfigData() override;

  uint8_t Oszillator = 2;  // 0 external, 1 4 MHz, 2 20 MHz
  static QStringList Oszillatoren();
};

// The Hygrotec relay card with watchdog: eight relays written with a strobe
// at most about every 5 ms, four mains-voltage inputs.
class TWatchdogRel : public TPortKarte {
  DECLARE_CLASS(TWatchdogRel, TPortKarte)
 public:
  TWatchdogRel();
};

class TBTCounter1 : public TBTHardware {
  DECLARE_CLASS(TBTCounter1, TBTHardware)
 public:
  TBTCounter1();
};
class TBTWatchdogRelaiskarte : public TBTHardware {
  DECLARE_CLASS(TBTWatchdogRelaiskarte, TBTHardware)
 public:
  TBTWatchdogRelaiskarte();
};
