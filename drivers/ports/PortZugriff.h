#pragma once
#include "PortKarte.h"

// One I/O port at an address the user types: 8 or 16 bits, read or written.
class TUniversalPort : public TPortKarte {
  DECLARE_CLASS(TUniversalPort, TPortKarte)
 public:
  TUniversalPort(const TKartenTyp& typ, const TKartenPortTyp& port);
};

class TwPort : public TUniversalPort {
 public:
  TwPort();
};
class TrPort : public TUniversalPort {
 public:
  TrPort();
};
class TrPort16 : public TUniversalPort {
 public:
  TrPort16();
};
class TwPort16 : public TUniversalPort {
 public:
  TwPort16();
};

// The circuit component of such a port: it touches the port only on a
// falling edge of its last input "|CK", so the circuit decides when.
class TBTPortZugriff : public TBTHardware {
  DECLARE_CLASS(TBTPortZugriff, TBTHardware)
 public:
  TBTPortZugriff(std::unique_ptr<TIOInterface> interface, const QString& bezeichner, const QString& titel);
  void SetEingangsAnz(int n) override;
  void BenenneEingaenge() override;
  void Berechne() override;

  bool TaktVorher = false;  // "|CK" in the previous pass; a start does not clear it
};

class TBTPort_W : public TBTPortZugriff {
  DECLARE_CLASS(TBTPort_W, TBTPortZugriff)
 public:
  TBTPort_W();
};
class TBTPort_R : public TBTPortZugriff {
  DECLARE_CLASS(TBTPort_R, TBTPortZugriff)
 public:
  TBTPort_R();
};
class TBTPort16_R : public TBTPortZugriff {
  DECLARE_CLASS(TBTPort16_R, TBTPortZugriff)
 public:
  TBTPort16_R();
};
class TBTPort16_W : public TBTPortZugriff {
  DECLARE_CLASS(TBTPort16_W, TBTPortZugriff)
 public:
  TBTPort16_W();
};

void RegisterPortZugriffe();
