#pragma once
#include <array>
#include <cstdint>

#include "GrundBT.h"

// What RAM and ROM differ in.
struct TSpeicherTyp {
  const char* Bezeichner;
  int Adressbits;
  int Groesse;     // bytes
  bool Schreibbar;  // data inputs and "|R/W"
  const char* Text;  // body text
};

// A memory of bytes whose contents live in the component and in the circuit
// file, edited in THexEditor and optionally reloaded from a contents file at
// every start of a run.
class TBTSpeicher : public TGrundBT {
 public:
  explicit TBTSpeicher(const TSpeicherTyp& typ);

  void Paint(TCanvas& canvas) override;
  void Eigenschaften() override;
  void SimStart() override;
  // The end of a run keeps what was written; only the next start reads the file again.
  void SimStop() override { LetzterWert = -1; }
  void BenenneEingaenge() override;
  void BenenneAusgaenge() override;

  const TSpeicherTyp& Typ() const { return typ_; }
  int FesteEingaenge() const { return typ_.Adressbits + (typ_.Schreibbar ? 9 : 0); }

  int32_t LetzterWert = -1;  // the byte on the outputs; -1 after start
  std::array<uint8_t, 1024> Inhalt{};  // the first Groesse bytes are used
  bool AutoLoad = false;
  QString Dateiname;  // the contents file
  uint8_t Anzeigemodus = 0;  // the editor's view: 0 hex, 1 binary, 2 decimal; not stored

 protected:
  // Puts the byte on "D7".."D0" when it is not there already.
  void Zeige(uint8_t wert);
  void LeseInhalt(TReader& r);
  void LeseDatei(TReader& r);
  void LadeMitPins(TStream& stream, TReader& r, uint8_t version);

 private:
  const TSpeicherTyp& typ_;
};

// 256 x 8 RAM: reads while "|R/W" is high, writes on its falling edge.
class TBTRAM : public TBTSpeicher {
  DECLARE_CLASS(TBTRAM, TGrundBT)
 public:
  TBTRAM();
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
  void SimStart() override;
  void SimStop() override {
    AltRW = false;
    TBTSpeicher::SimStop();
  }

  bool AltRW = false;  // "|R/W" in the previous pass
};

// 1024 x 8 ROM.
class TBTROM : public TBTSpeicher {
  DECLARE_CLASS(TBTROM, TGrundBT)
 public:
  TBTROM();
  void SaveToStream(TStream& stream, TWriter& w) override;
  void LoadFromStream(TStream& stream, TReader& r, uint8_t version) override;
  void Berechne() override;
};

// Registers RAM and ROM by class name.
void RegisterSpeicher();
