/*
 * Holds a port's pins and passes their values between a device driver and the circuit. Drivers
 * build the list with NeuerPin and store readings with Gemessen, while other code reads and writes
 * values by index. An index outside the list reads as zero and changes nothing. WriteDaten and
 * ReadDaten share one fixed field order, so a change to one needs the same change in the other.
 * Warte can run other code while it is active and marks the port with Wartet for that time.
 */
#include "IOPort.h"

#include <QCoreApplication>
#include <cmath>

#include "PerformanceCounter.h"
#include "Sprache.h"

TIOPort::TIOPort() = default;
TIOPort::~TIOPort() = default;

int TIOPort::GetPinAnz() { return int(Pins.size()); }

// Callers pass valid indexes; a bad one is ignored rather than written past the list.
void TIOPort::SetPinWert(int i, long double wert) {
  // Leaves Zeitstempel as it was; Gemessen is the setter that also records the time.
  if (GueltigerPin(i)) Pins[size_t(i)]->Wert = wert;
}

long double TIOPort::GetPinWert(int i) { return GueltigerPin(i) ? Pins[size_t(i)]->Wert : 0.0L; }
long double TIOPort::GetMesswert(int i) { return GueltigerPin(i) ? Pins[size_t(i)]->Wert : 0.0L; }
int64_t TIOPort::GetZeitstempel(int i) { return GueltigerPin(i) ? Pins[size_t(i)]->Zeitstempel : 0; }

void TIOPort::ResetHardware() {
  // Goes through the virtual setter, so a derived port that overrides SetPinWert sees the zero for
  // each pin.
  for (int i = 0; i < GetPinAnz(); ++i) SetPinWert(i, 0.0L);
}

void TIOPort::setKonfigData() { GetBelegung(); }

namespace {
// The time stamp is not written, so a pin that has been read back starts with Zeitstempel 0.
void PinSchreiben(TWriter& w, const TPin& p) {
  w.WriteString(p.Beschreibung);
  w.WriteString(p.Name);
  w.WriteInteger(p.PortIndex);
  w.WriteInteger(p.PinIndex);
  w.WriteFloat(p.Min);
  w.WriteFloat(p.Max);
  w.WriteBoolean(p.Analog);
  w.WriteFloat(p.Wert);
  w.WriteInteger(p.RawMin);
  w.WriteInteger(p.RawMax);
}

[[noreturn]] void Fehler(const QString& was, int wert) {
  throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Gerätedaten (%1 %2)"),
                      QStringLiteral("Read error: invalid device data (%1 %2)"))
                       .arg(was)
                       .arg(wert));
}

uint16_t Lies16(TReader& r, const char* was) {
  // Checked before the cast, because 65536 would otherwise quietly become 0.
  const int32_t v = r.ReadInteger();
  if (v < 0 || v > 65535) Fehler(QString::fromLatin1(was), v);
  return uint16_t(v);
}

// The smallest pin record: empty texts, one-byte integers.
constexpr int kKleinsterPin = 2 + 2 + 2 + 2 + 11 + 11 + 1 + 11 + 2 + 2;
}  // namespace

void TIOPort::WriteDaten(TStream&, TWriter& w) {
  w.WriteString(Name);
  w.WriteInteger(Adresse);
  w.WriteBoolean(Eingang);
  w.WriteInteger(int32_t(Pins.size()));
  for (const auto& p : Pins) PinSchreiben(w, *p);
}

void TIOPort::ReadDaten(TStream&, TReader& r) {
  QString name = r.ReadString();
  const uint16_t adresse = Lies16(r, "Adresse");
  const bool eingang = r.ReadBoolean();
  const int32_t n = r.ReadInteger();
  if (n < 0) Fehler(QStringLiteral("Pins"), n);
  // A pin takes at least 46 bytes, so a count of 1000 asks for 46000. The check comes before
  // reserve so that a damaged count does not claim memory first, and the product is 64 bits wide
  // because a large count would overflow 32.
  r.CheckRemaining(int64_t(n) * kKleinsterPin);
  std::vector<std::unique_ptr<TPin>> pins;
  pins.reserve(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    auto p = std::make_unique<TPin>();
    p->Beschreibung = r.ReadString();
    p->Name = r.ReadString();
    p->PortIndex = r.ReadInteger();
    p->PinIndex = r.ReadInteger();
    p->Min = r.ReadFloat();
    p->Max = r.ReadFloat();
    p->Analog = r.ReadBoolean();
    p->Wert = r.ReadFloat();
    p->RawMin = Lies16(r, "RawMin");
    p->RawMax = Lies16(r, "RawMax");
    pins.push_back(std::move(p));
  }
  // The port changes only from here on: an exception during reading leaves its old name, address
  // and pins in place. References to the old pins end with PinsLoeschen.
  Name = std::move(name);
  Adresse = adresse;
  Eingang = eingang;
  PinsLoeschen();
  Pins = std::move(pins);
}

void TIOPort::PinsLoeschen() { Pins.clear(); }

void TIOPort::SimStart() { Laeuft = true; }
void TIOPort::SimStop() { Laeuft = false; }

void TIOPort::GetBelegung() {
  Belegung.clear();
  // Four hex digits with leading zeros: 888 is shown as 0378, and 255, the first value shown, as
  // 00FF.
  if (Adresse >= 255)
    Belegung << Name + QStringLiteral(": ") + QStringLiteral("%1").arg(Adresse, 4, 16, QLatin1Char('0')).toUpper();
  else
    Belegung << Name + QStringLiteral(": keine");
}

// Writes the pin directly, not through the virtual SetPinWert, so an override there is not called
// for a measured value.
void TIOPort::Gemessen(int i, long double wert) {
  if (!GueltigerPin(i)) return;
  Pins[size_t(i)]->Wert = wert;
  Pins[size_t(i)]->Zeitstempel = QueryPerformanceCounter();
}

// The returned reference stays valid while more pins are added, because the list holds pointers
// and the pins themselves do not move. The raw range keeps its default of 0 to 255 until the
// caller sets another.
TPin& TIOPort::NeuerPin(const QString& beschreibung, const QString& name, long double min, long double max, bool analog) {
  auto p = std::make_unique<TPin>();
  p->Beschreibung = beschreibung;
  p->Name = name;
  p->Min = min;
  p->Max = max;
  p->Analog = analog;
  Pins.push_back(std::move(p));
  return *Pins.back();
}

void TIOPort::Warte(double t) {
  // Kept, not cleared: a wait inside a wait must not open the port to the pass.
  // Put back also when the pass inside raises (a serial port does), or the
  // port would be left out of every later pass.
  struct TWartet {
    bool& flag;
    const bool vorher;
    explicit TWartet(bool& f) : flag(f), vorher(f) { flag = true; }
    ~TWartet() { flag = vorher; }
  } wartet(Wartet);
  const int64_t frequenz = ZaehlerFrequenz;
  const int64_t start = frequenz != 0 ? QueryPerformanceCounter() : GetTickCount();
  const long double dauer = std::fabs((long double)t);
  for (;;) {
    // Both branches give milliseconds: 25000 counts at 10000000 per second are 2.5. Without a
    // counter frequency the tick count is used as it is.
    const long double vergangen = frequenz != 0
                                      ? (long double)(QueryPerformanceCounter() - start) * 1000.0L / frequenz
                                      : (long double)(GetTickCount() - start);
    // Tested before the first round, so a wait of 0 or a port that is not running returns without
    // a pass. A pass is not cut short, so a positive wait can last longer than asked.
    if (vergangen >= dauer || !Laeuft) break;
    if (t > 0) {
      if (OnWarte) OnWarte();
      QCoreApplication::processEvents();
    }
  }
}
