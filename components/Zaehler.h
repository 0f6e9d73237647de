#pragma once
#include <cstdint>

#include "GrundBT.h"

// One row per counter: the members differ only in width, modulus and load.
struct TZaehlerTyp {
  const char* Bezeichner;
  int Breite;   // bits, 4 for the decade counters
  int Modulus;  // 16, 10, 256 or 65536
  bool Ladbar;
  const char* TextDe;  // body text, UTF-8
  const char* TextEn;
};

// Synchronous up/down counter, counting on the falling clock edge. "/RCO"
// shows the carry of the previous pass, so that a cascaded counter on the same
// clock steps exactly when this one wraps, whichever of the two runs first.
class TBTZaehler : public TGrundBT {
 public:
  explicit TBTZaehler(const TZaehlerTyp& typ);

  void Paint(TCanvas& canvas) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TZaehlerTyp& Typ() const { return typ_; }
  int FesteEingaenge() const { return 5 + (typ_.Ladbar ? 1 + typ_.Breite : 0); }
  int FesteAusgaenge() const { return 1 + typ_.Breite; }
  QString KoerperText() const;

 private:
  const TZaehlerTyp& typ_;
  bool VorherTakt = false;
  bool Uebertrag = false;
  int32_t Stand = 0;
};

class TBTCNT4 : public TBTZaehler {
  DECLARE_CLASS(TBTCNT4, TGrundBT)
 public:
  TBTCNT4();
};

class TBTCNT4D : public TBTZaehler {
  DECLARE_CLASS(TBTCNT4D, TGrundBT)
 public:
  TBTCNT4D();
};

class TBTCNTL : public TBTZaehler {
  DECLARE_CLASS(TBTCNTL, TGrundBT)
 public:
  TBTCNTL();
};

class TBTCNTLD : public TBTZaehler {
  DECLARE_CLASS(TBTCNTLD, TGrundBT)
 public:
  TBTCNTLD();
};

class TBTCNT8 : public TBTZaehler {
  DECLARE_CLASS(TBTCNT8, TGrundBT)
 public:
  TBTCNT8();
};

class TBTCNT16 : public TBTZaehler {
  DECLARE_CLASS(TBTCNT16, TGrundBT)
 public:
  TBTCNT16();
};

class TBTCNTL8 : public TBTZaehler {
  DECLARE_CLASS(TBTCNTL8, TGrundBT)
 public:
  TBTCNTL8();
};

class TBTCNTL16 : public TBTZaehler {
  DECLARE_CLASS(TBTCNTL16, TGrundBT)
 public:
  TBTCNTL16();
};

// Registers the counters by class name.
void RegisterZaehler();
