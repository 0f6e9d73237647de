#pragma once
#include "GrundBT.h"

// Components for circuits that are run in tests.
namespace {
// A fixed value, written at start.
class TQuelle : public TGrundBT {
  DECLARE_CLASS(TQuelle, TGrundBT)
 public:
  explicit TQuelle(TSignal wert = 5.0L) : wert_(wert) { SetAusgangsAnz(1); }
  void SimStart() override { SetAusgangAnalog(0, wert_); }

 private:
  TSignal wert_;
};

// Inputs that only read.
class TLeser : public TGrundBT {
  DECLARE_CLASS(TLeser, TGrundBT)
 public:
  explicit TLeser(int eingaenge = 1) { SetEingangsAnz(eingaenge); }
};

// Copies its input to its output in every pass.
class TKopie : public TGrundBT {
  DECLARE_CLASS(TKopie, TGrundBT)
 public:
  TKopie() {
    SetEingangsAnz(1);
    SetAusgangsAnz(1);
  }
  void Berechne() override { SetAusgangAnalog(0, GetEingangAnalog(0)); }
};
}  // namespace
