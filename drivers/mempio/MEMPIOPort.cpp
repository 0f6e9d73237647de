/*
 * Moves pin levels to and from the maker's control, with a table row per port for the index,
 * direction property, bits and names. A port that is an output packs its pins into a value and
 * writes it on change; an input reads the value and sets its pins to 0 or 5 V. The two halves of
 * port C share one index: the low half only stores its output bits, and the high half merges them
 * into its own write, so the low half has to run first in a pass.
 */
#include "MEMPIOPort.h"

#include "AxControl.h"
#include "Sprache.h"

namespace {
// Dispatch numbers of the control's port value.
constexpr int kSchreiben = 14, kLesen = 17;

const TMEMPIOPortTyp kA{1, 5, 0x10, "A", 0, 8, "meM-PIO Port A als Ausgang", "meM-PIO Port A as output",
                        "meM-PIO Port A als Eingang", "meM-PIO Port A as input"};
const TMEMPIOPortTyp kB{2, 6, 0x02, "B", 0, 8, "meM-PIO Port B als Ausgang", "meM-PIO Port B as output",
                        "meM-PIO Port B als Eingang", "meM-PIO Port B as input"};
const TMEMPIOPortTyp kCL{3, 7, 0x01, "C", 0, 4, "meM-PIO Port C als Ausgang (Bit 0..3)",
                         "meM-PIO Port C as output (Bit 0..3)", "meM-PIO Port C als Eingang (Bit 0..3)",
                         "meM-PIO Port C as input (Bit 0..3)"};
// Same index as the low half, but its own direction property and control bit, and its pins start
// at bit 4.
const TMEMPIOPortTyp kCH{3, 8, 0x08, "C", 4, 4, "meM-PIO Port C als Ausgang (Bit 4..7)",
                         "meM-PIO Port C as output (Bit 4..7)", "meM-PIO Port C als Eingang (Bit 4..7)",
                         "meM-PIO Port C as input (Bit 4..7)"};

QString Text(const char* de, const char* en) { return Tr(QString::fromUtf8(de), QString::fromUtf8(en)); }
}  // namespace

TMEMPIOPort::TMEMPIOPort(TAxControl* steuerung, const TMEMPIOPortTyp& typ) : Steuerung(steuerung), Typ(typ) {
  // A new port is an output until the control word says otherwise.
  Name = Text(typ.AusDe, typ.AusEn);
  const QString port = QString::fromLatin1(typ.Buchstabe);
  for (int n = typ.ErstesBit; n < typ.ErstesBit + typ.Anzahl; ++n)
    NeuerPin(QStringLiteral("Port %1 - Bit %2").arg(port).arg(n), port + QString::number(n), 0, 5, false);
}

void TMEMPIOPort::SetRichtung(bool eingang) {
  Eingang = eingang;
  // The name follows the direction even when there is no control to tell.
  Name = eingang ? Text(Typ.EinDe, Typ.EinEn) : Text(Typ.AusDe, Typ.AusEn);
  // Device number 0 names no device.
  if (Steuerung && Adresse != 0) Steuerung->SetInteger(Typ.RichtungId, eingang ? 0 : 1);
}

uint32_t TMEMPIOPort::Bits() const {
  uint32_t b = 0;
  for (size_t k = 0; k < Pins.size(); ++k)
    if (Pins[k]->Wert > 2.5L) b |= 1u << (Typ.ErstesBit + int(k));
  return b;
}

void TMEMPIOPort::SetzeBits(uint32_t wert) {
  for (size_t k = 0; k < Pins.size(); ++k) Pins[k]->Wert = (wert >> (Typ.ErstesBit + int(k))) & 1u ? 5.0L : 0.0L;
}

// Needs a control; the callers check for null first. An empty result leaves the pins at their last
// levels.
std::optional<int32_t> TMEMPIOPort::Lies() const { return Steuerung->GetIndexed(kLesen, Typ.Index); }

void TMEMPIOPort::Schreib(uint16_t wert) {
  if (wert == Zuletzt) return;
  Steuerung->PutIndexed(kSchreiben, Typ.Index, wert);
  Zuletzt = wert;
}

void TMEMPIOPort::MachEsJetzt() {
  if (!Steuerung) return;
  if (!Eingang) {
    Schreib(uint16_t(Bits()));
  } else if (const auto w = Lies()) {
    SetzeBits(uint32_t(*w));
  }
}

void TMEMPIOPort::ReadDaten(TStream& stream, TReader& r) {
  TIOPort::ReadDaten(stream, r);
  // The passes take their pins by bit number.
  if (GetPinAnz() != Typ.Anzahl)
    throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Anschlüssen (erwartet %3)"),
                        QStringLiteral("Read error: %1 with %2 pins (expected %3)"))
                         .arg(Name)
                         .arg(GetPinAnz())
                         .arg(Typ.Anzahl));
}

TMEMPIOPortA::TMEMPIOPortA(TAxControl* steuerung) : TMEMPIOPort(steuerung, kA) {}
TMEMPIOPortB::TMEMPIOPortB(TAxControl* steuerung) : TMEMPIOPort(steuerung, kB) {}
TMEMPIOPortCL::TMEMPIOPortCL(TAxControl* steuerung) : TMEMPIOPort(steuerung, kCL) {}

void TMEMPIOPortCL::MachEsJetzt() {
  if (!Steuerung) return;
  if (!Eingang) {
    Ausgangsbits = uint8_t(Bits());
  } else if (const auto w = Lies()) {
    SetzeBits(uint32_t(*w));
  }
}

TMEMPIOPortCH::TMEMPIOPortCH(TAxControl* steuerung, const TMEMPIOPortCL& tief)
    : TMEMPIOPort(steuerung, kCH), tief_(tief) {}

void TMEMPIOPortCH::MachEsJetzt() {
  if (!Steuerung) return;
  uint32_t eigene = 0;
  if (!Eingang) {
    eigene = Bits();
  } else if (const auto w = Lies()) {
    SetzeBits(uint32_t(*w));
  }
  // Written also when this half is an input, since the low half may be an output and has no write
  // of its own. Low bits 0x05 with pins C4 and C7 high give 0x90 | 0x05 = 0x95.
  Schreib(uint16_t(eigene | tief_.Ausgangsbits));
}
