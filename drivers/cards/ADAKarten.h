#pragma once
#include "PortKarte.h"

// The ELV ADA8: 8 analogue outputs written one channel per two passes and
// 8 analogue inputs read every pass with short busy waits.
class TADA8 : public TPortKarte {
  DECLARE_CLASS(TADA8, TPortKarte)
 public:
  TADA8();
  void SimStart() override;
  // The last value written to the control register of any ADA8.
  static uint8_t Steuerbyte;
};

// The ELV ADA16-2: a 12-bit output and an input converter of 9 to 16 bits
// with a sign, one input step per pass.
class TADA162 : public TPortKarte {
  DECLARE_CLASS(TADA162, TPortKarte)
 public:
  TADA162();
  void SimStart() override;
  std::unique_ptr<QDialog> CreateKonfigDialog() override;
  void getKonfigData() override;
  void setKonfigData() override;

  TKartenPort& Eingaenge() { return Port(1); }
  static QStringList Aufloesungen();
};

class TBTADA8 : public TBTHardware {
  DECLARE_CLASS(TBTADA8, TBTHardware)
 public:
  TBTADA8();
};
class TBTADA16_2 : public TBTHardware {
  DECLARE_CLASS(TBTADA16_2, TBTHardware)
 public:
  TBTADA16_2();
};
