/*
 * Drives the generic serial components, five kinds that each send or receive a byte, a byte
 * sequence or a number. The interface owns one port object matching its kind and calls it once per
 * pass: a send port on the falling edge of its "|SND" pin, framed by prefix and suffix bytes, a
 * receive port in every pass, where it acts only after EmpfangAnfordern has armed it. Pins are
 * addressed by number, so each port's constructor, reader and pass must agree on their order.
 * Records are read back in exactly the order in which WriteDaten wrote them.
 */
#include "ComInterface.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Codecs.h"
#include "ComDlg.h"
#include "FormatZahl.h"
#include "HexFkt.h"
#include "PinEdit.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
QString SendenBeschreibung() { return Tr(QStringLiteral("Senden bei neg. Flanke"), QStringLiteral("Send at neg. edge")); }

// The message carries the field and its value, such as "Baud 99", to show which part of the record
// was rejected.
[[noreturn]] void Fehler(const QString& was, int wert) {
  throw EReadError(Tr(QStringLiteral("Lesefehler: ungültige Gerätedaten (%1 %2)"),
                      QStringLiteral("Read error: invalid device data (%1 %2)"))
                       .arg(was)
                       .arg(wert));
}

// The pass reads the pins by number, and the kind fixes the direction.
void PortLesen(TIOPort& port, TStream& s, TReader& r, size_t pins) {
  // The base reader may overwrite the direction from the record, so it is kept here and put back
  // afterwards.
  const bool eingang = port.Eingang;
  // The qualified call bypasses virtual dispatch; a plain ReadDaten would land in the port's
  // override, which calls this function again without end.
  port.TIOPort::ReadDaten(s, r);
  port.Eingang = eingang;
  // A record with fewer pins would make the pass index beyond the end of Pins, so a wrong count
  // ends the load.
  if (port.Pins.size() != pins)
    throw EReadError(Tr(QStringLiteral("Lesefehler: %1 mit %2 Anschlüssen (erwartet %3)"),
                        QStringLiteral("Read error: %1 with %2 pins (expected %3)"))
                         .arg(port.Name)
                         .arg(port.Pins.size())
                         .arg(pins));
  r.ReadInteger();  // a field of its own, always 0
}

// Out of range values are limited instead of wrapped: 300 becomes 255 and -1 becomes 0.
uint8_t AlsByte(TReader& r) { return uint8_t(std::clamp<int32_t>(r.ReadInteger(), 0, 255)); }

// The threshold is exclusive, so a pin at exactly 2.5 counts as low.
bool Hoch(const TIOPort& p, size_t i) { return p.Pins[i]->Wert > 2.5L; }

// Pin 0 is the lowest bit: with only pins 0 and 2 high the result is 1 + 4 = 5.
uint8_t DatenByte(const TIOPort& p) {
  uint8_t b = 0;
  for (size_t n = 0; n < 8; ++n)
    if (Hoch(p, n)) b = uint8_t(b | (1u << n));
  return b;
}

// Without a port object or without bytes nothing is written, so callers pass empty frames and
// sequences unchecked. The result of Write is not looked at.
void Schreibe(TCustomComm* c, const std::vector<uint8_t>& bytes) {
  if (c && !bytes.empty()) c->Write(bytes.data(), int(bytes.size()));
}
}  // namespace

// The trigger pin is appended behind the eight data pins and so gets index 8, which
// TComInterface::MachEsJetzt polls.
TComByteOutPort::TComByteOutPort() {
  Name = Tr(QStringLiteral("Byte senden"), QStringLiteral("Send byte"));
  NeuerPin(SendenBeschreibung(), QStringLiteral("|SND"), 0.0L, 5.0L, false);
}

void TComByteOutPort::MachEsJetzt() { Schreibe(Comm, {DatenByte(*this)}); }

// The extra 0 is the integer that PortLesen consumes after the base data; dropping it on one side
// shifts everything that follows in the record.
void TComByteOutPort::WriteDaten(TStream& s, TWriter& w) {
  TIOPort::WriteDaten(s, w);
  w.WriteInteger(0);
}

void TComByteOutPort::ReadDaten(TStream& s, TReader& r) { PortLesen(*this, s, r, 9); }

// Fills Folgen to 257 entries, the header and one empty sequence for each byte value, so every
// selection has an entry from the start.
TComBytefolgeOutPort::TComBytefolgeOutPort() {
  Name = Tr(QStringLiteral("Bytefolge senden"), QStringLiteral("Send sequence"));
  for (int n = 0; n < 8; ++n) Pins[size_t(n)]->Name = QStringLiteral("DS%1").arg(n);
  NeuerPin(SendenBeschreibung(), QStringLiteral("|SND"), 0.0L, 5.0L, false);
  Folgen << QStringLiteral(" Definition");
  for (int i = 0; i < 256; ++i) Folgen << QString();
}

// The header shifts the index by one: byte 0 takes entry 1 and byte 255 takes entry 256. A list
// that is too short sends nothing.
void TComBytefolgeOutPort::MachEsJetzt() {
  const qsizetype v = qsizetype(DatenByte(*this)) + 1;
  if (v < Folgen.size()) Schreibe(Comm, Bytefolge(Folgen[v]));
}

// Writes exactly 256 strings without the header, padding a short list with empty ones, because the
// reader expects that fixed number.
void TComBytefolgeOutPort::WriteDaten(TStream& s, TWriter& w) {
  TIOPort::WriteDaten(s, w);
  w.WriteInteger(0);
  for (qsizetype i = 1; i <= 256; ++i) w.WriteString(i < Folgen.size() ? Folgen[i] : QString());
}

// The list is built aside and moved in at the end, so a read error among the strings leaves the
// old sequences in place. The header is not in the record and is carried over.
void TComBytefolgeOutPort::ReadDaten(TStream& s, TReader& r) {
  PortLesen(*this, s, r, 9);
  QStringList folgen{Folgen.value(0, QStringLiteral(" Definition"))};
  for (int i = 0; i < 256; ++i) folgen << r.ReadString();
  Folgen = std::move(folgen);
}

// Replaces the inherited pins with two: the value at index 0 and the trigger at index 1, not 8 as
// in the other send ports.
TComZahlOutPort::TComZahlOutPort() {
  Name = Tr(QStringLiteral("Zahlenwert senden"), QStringLiteral("Send value"));
  PinsLoeschen();
  NeuerPin(Tr(QStringLiteral("Zahlenwert"), QStringLiteral("Value")), QStringLiteral("Z"), -1e99L, 1e99L, false);
  NeuerPin(SendenBeschreibung(), QStringLiteral("|SND"), 0.0L, 5.0L, false);
}

// Bit 4 of Format selects significant digits, and then Stellen is the digit count passed on;
// otherwise it is VorKomma. The result is cut to 30 characters.
QString TComZahlOutPort::Text() const {
  const bool signifikant = Format & 4;
  // A pin carries extended values; beyond the double range the formatter sees the largest double.
  long double v = Pins[0]->Wert;
  // NaN skips the limit because std::clamp requires values that can be ordered.
  if (!std::isnan(v)) v = std::clamp<long double>(v, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
  return FormatZahl(TFormatOptions::FromByte(Format), signifikant ? Stellen : VorKomma, NachKomma, double(v)).left(30);
}

// Converting to code page 1252 first gives one byte per character on the line.
void TComZahlOutPort::MachEsJetzt() {
  const QByteArray t = ToCp1252(Text());
  Schreibe(Comm, std::vector<uint8_t>(t.begin(), t.end()));
}

void TComZahlOutPort::WriteDaten(TStream& s, TWriter& w) {
  TIOPort::WriteDaten(s, w);
  w.WriteInteger(0);
  w.Write(&Format, 1);
  w.WriteInteger(Stellen);
  w.WriteInteger(VorKomma);
  w.WriteInteger(NachKomma);
}

// Reads all four values before storing any, so a failing read cannot leave a mix of old and new
// format. The order is that of WriteDaten: Stellen, VorKomma, NachKomma.
void TComZahlOutPort::ReadDaten(TStream& s, TReader& r) {
  PortLesen(*this, s, r, 2);
  uint8_t f = 0;
  r.Read(&f, 1);
  const uint8_t stellen = AlsByte(r), vor = AlsByte(r), nach = AlsByte(r);
  Format = f;
  Stellen = stellen;
  VorKomma = vor;
  NachKomma = nach;
}

TComByteInPort::TComByteInPort() {
  Name = Tr(QStringLiteral("Byte empfangen"), QStringLiteral("Receive byte"));
  NeuerPin(Tr(QStringLiteral("BSY - Warten auf Byte"), QStringLiteral("BSY - Wait for data")), QStringLiteral("BSY"),
           0.0L, 5.0L, false);
}

void TComByteInPort::SimStart() {
  TSerialDInPort::SimStart();
  Bereit = false;
  // Not waiting, whatever the last run left or the record holds.
  Pins[8]->Wert = 0.0L;
}

// Arms the port for one byte. A further request while it still waits changes nothing.
void TComByteInPort::EmpfangAnfordern() {
  if (Bereit) return;
  Bereit = true;
  Pins[8]->Wert = 5.0L;
}

// Takes at most one byte per request and disarms itself; later bytes stay in the queue until the
// next request. A received 5 puts 5 V on pins 0 and 2 and 0 V on the other data pins.
void TComByteInPort::MachEsJetzt() {
  if (!Bereit || !Comm || Comm->InQueue() <= 0) return;
  uint8_t b = 0;
  if (Comm->Read(&b, 1) != 1) return;
  for (int n = 0; n < 8; ++n) Gemessen(n, (b >> n) & 1 ? 5.0L : 0.0L);
  Pins[8]->Wert = 0.0L;
  Bereit = false;
}

void TComByteInPort::WriteDaten(TStream& s, TWriter& w) {
  TIOPort::WriteDaten(s, w);
  w.WriteInteger(0);
}

void TComByteInPort::ReadDaten(TStream& s, TReader& r) { PortLesen(*this, s, r, 9); }

TComZahlInPort::TComZahlInPort() {
  Name = Tr(QStringLiteral("Zahlenwert empfangen"), QStringLiteral("Receive value"));
  PinsLoeschen();
  NeuerPin(Tr(QStringLiteral("Zahlenwert"), QStringLiteral("Value")), QStringLiteral("Z"), 0.0L, 5.0L, false);
  NeuerPin(Tr(QStringLiteral("BSY - Warten auf Zahl"), QStringLiteral("BSY - Wait for data")), QStringLiteral("BSY"),
           0.0L, 5.0L, false);
  SetSyncString(QStringLiteral("13"));
}

// Text and bytes are set together, the bytes from the shortened text, so the saved string gives
// the same sync bytes when read back.
void TComZahlInPort::SetSyncString(const QString& text) {
  syncString_ = text.left(255);
  syncBytes_ = Bytefolge(syncString_);
}

void TComZahlInPort::SimStart() {
  TSerialDInPort::SimStart();
  Bereit = false;
  Puffer.clear();
  Pins[0]->Wert = 0.0L;
  Pins[1]->Wert = 0.0L;
}

// The buffer is emptied so that the remains of an earlier reception do not become part of the new
// number.
void TComZahlInPort::EmpfangAnfordern() {
  if (Bereit) return;
  Bereit = true;
  Puffer.clear();
  // Waiting also when no byte can come: a port that did not open.
  Pins[1]->Wert = 5.0L;
}

// Collects bytes until the sync sequence appears, then converts the text before it. With the
// single sync byte 13, the bytes 49 50 13 leave "12" for the conversion. The loop stops there, so
// bytes behind the sync stay queued for the next request.
void TComZahlInPort::MachEsJetzt() {
  if (!Comm || !Comm->IsOpen()) return;
  while (Bereit && Comm->InQueue() > 0) {
    uint8_t b = 0;
    if (Comm->Read(&b, 1) != 1) break;
    Puffer.push_back(b);
    // Without sync bytes no number ends.
    if (!syncBytes_.empty()) {
      const auto sync = std::search(Puffer.begin(), Puffer.end(), syncBytes_.begin(), syncBytes_.end());
      if (sync != Puffer.end()) {
        Puffer.erase(sync, Puffer.end());
        Gemessen(0, ZahlAusText(FromCp1252(Puffer.data(), int(Puffer.size()))));
        Bereit = false;
      }
    }
    // Drops the oldest byte once 255 are held, so input without a sync cannot grow the buffer
    // without limit.
    if (Puffer.size() > 254) Puffer.erase(Puffer.begin());
  }
  Pins[1]->Wert = Bereit ? 5.0L : 0.0L;
}

void TComZahlInPort::WriteDaten(TStream& s, TWriter& w) {
  TIOPort::WriteDaten(s, w);
  w.WriteInteger(0);
  w.WriteString(syncString_);
}

void TComZahlInPort::ReadDaten(TStream& s, TReader& r) {
  PortLesen(*this, s, r, 2);
  SetSyncString(r.ReadString());
}

TComInterface::TComInterface() {
  Name = Tr(QStringLiteral("serielle Schnittstelle"), QStringLiteral("Serial interface"));
  SetArt(EmpfangeByte);
}

// Replaces the port with a new one, so settings kept in the old port, such as sequences or the
// number format, are gone. The send kinds also get their default suffix; the receive kinds leave
// it as it was, and the prefix is untouched.
void TComInterface::SetArt(int k) {
  if (k < SendeByte || k > EmpfangeZahl) return;
  Art = uint8_t(k);
  PortsLoeschen();
  switch (Art) {
    case SendeByte: Ports.push_back(std::make_unique<TComByteOutPort>()); break;
    case SendeBytefolge: Ports.push_back(std::make_unique<TComBytefolgeOutPort>()); break;
    case SendeZahl: Ports.push_back(std::make_unique<TComZahlOutPort>()); break;
    case EmpfangeByte: Ports.push_back(std::make_unique<TComByteInPort>()); break;
    default: Ports.push_back(std::make_unique<TComZahlInPort>()); break;
  }
  if (Art == SendeByte)
    SetSuffixText(QString());
  else if (Art == SendeBytefolge || Art == SendeZahl)
    SetSuffixText(QStringLiteral("13 10"));
  PinsSammeln();
}

void TComInterface::SetPrefixText(const QString& text) {
  prefixText_ = text.left(255);
  Prefix = Bytefolge(prefixText_);
}

void TComInterface::SetSuffixText(const QString& text) {
  suffixText_ = text.left(255);
  Suffix = Bytefolge(suffixText_);
}

// The leading :: is needed: without it the name would find this member and not the file's helper.
void TComInterface::Schreibe(const std::vector<uint8_t>& bytes) { ::Schreibe(Port().Comm, bytes); }

// Sends when the trigger was high in the previous pass and is low now: the levels high, low, low
// send once, in the second pass. The comparison with SendeZahl relies on the send kinds coming
// first in TArt.
void TComInterface::MachEsJetzt() {
  if (ComIndex <= 0 || Ports.empty()) return;
  TIOPort& port = *Ports[0];
  if (Art <= SendeZahl) {
    const bool pegel = Hoch(port, Art == SendeZahl ? 1 : 8);
    if (!pegel && SendePegel) {
      Schreibe(Prefix);
      port.MachEsJetzt();
      Schreibe(Suffix);
    }
    SendePegel = pegel;
  } else {
    port.MachEsJetzt();
  }
}

// Starting from a low level keeps a trigger left high by the last run from counting as a falling
// edge in the first pass.
void TComInterface::SimStart() {
  SendePegel = false;
  TSerialInterface::SimStart();
}

// Works from the fields of this object, so new line settings must be stored in them before the
// call.
void TComInterface::InitComm() {
  TCustomComm* c = GetComm();
  // DTR raised, RTS low: what the devices on these components are wired for.
  c->Multimeter = true;
  c->BisteGDM = false;
  c->SetBaudRate(BaudRate);
  c->SetParity(Parity);
  c->SetDatabits(Databits);
  c->SetStopbits(Stopbits);
}

std::unique_ptr<QDialog> TComInterface::CreateKonfigDialog() { return std::make_unique<TComDlg>(); }

void TComInterface::getKonfigData() {
  auto* dlg = dynamic_cast<TComDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->ComListe->setCurrentIndex(std::clamp<int>(ComIndex, 0, dlg->ComListe->count() - 1));
  dlg->PrefixText = prefixText_;
  dlg->SuffixText = suffixText_;
  dlg->ZeigeArt(Art);
  if (auto* p = dynamic_cast<TComBytefolgeOutPort*>(&Port())) dlg->Folgen = p->Folgen;
  if (auto* p = dynamic_cast<TComZahlOutPort*>(&Port())) {
    dlg->Format = p->Format;
    dlg->Stellen = p->Stellen;
    dlg->VorKomma = p->VorKomma;
    dlg->NachKomma = p->NachKomma;
  }
  if (auto* p = dynamic_cast<TComZahlInPort*>(&Port())) dlg->SyncText = p->SyncString();
  // The combo entries must stand in the order of the enums, since index and enum value are
  // converted directly, here and in setKonfigData.
  dlg->BaudCombo->setCurrentIndex(int(BaudRate));
  dlg->DataCombo->setCurrentIndex(int(Databits));
  dlg->ParityCombo->setCurrentIndex(int(Parity));
  dlg->StopCombo->setCurrentIndex(int(Stopbits));
}

void TComInterface::setKonfigData() {
  GetBelegung();
  auto* dlg = dynamic_cast<TComDlg*>(Dialog);
  if (dlg) {
    // Index -1 means that nothing is selected; the old setting then stays.
    if (dlg->BaudCombo->currentIndex() >= 0) BaudRate = TBaudRate(dlg->BaudCombo->currentIndex());
    if (dlg->DataCombo->currentIndex() >= 0) Databits = TDataBits(dlg->DataCombo->currentIndex());
    if (dlg->ParityCombo->currentIndex() >= 0) Parity = TParity(dlg->ParityCombo->currentIndex());
    if (dlg->StopCombo->currentIndex() >= 0) Stopbits = TStopBits(dlg->StopCombo->currentIndex());
    SetComIndex(dlg->ComListe->currentIndex());
    InitComm();
    SetPrefixText(dlg->PrefixText);
    SetSuffixText(dlg->SuffixText);
    if (auto* p = dynamic_cast<TComBytefolgeOutPort*>(&Port())) {
      // Keeps the port's own header and always ends with 257 entries; those missing in the
      // dialog's list become empty.
      QStringList folgen{p->Folgen.value(0)};
      for (qsizetype i = 1; i <= 256; ++i) folgen << dlg->Folgen.value(i);
      p->Folgen = std::move(folgen);
    }
    if (auto* p = dynamic_cast<TComZahlOutPort*>(&Port())) {
      p->Format = dlg->Format;
      p->Stellen = dlg->Stellen;
      p->VorKomma = dlg->VorKomma;
      p->NachKomma = dlg->NachKomma;
    }
    if (auto* p = dynamic_cast<TComZahlInPort*>(&Port())) p->SetSyncString(dlg->SyncText);
  }
  PinsSammeln();
  GetBelegung();
}

// The kind goes first because the reader must build the matching port before it can read the base
// data.
void TComInterface::WriteDaten(TStream& s, TWriter& w) {
  w.WriteInteger(Art);
  TIOInterface::WriteDaten(s, w);
  w.WriteInteger(ComIndex);
  w.WriteInteger(int(BaudRate));
  w.WriteInteger(int(Parity));
  w.WriteInteger(int(Databits));
  w.WriteInteger(int(Stopbits));
  w.WriteString(prefixText_);
  w.WriteString(suffixText_);
}

void TComInterface::ReadDaten(TStream& s, TReader& r) {
  // Accepts 0 up to and including the highest enum value and throws otherwise, so no cast below
  // yields a value outside its enum.
  auto index = [&r](const char* was, int hoechster) {
    const int32_t v = r.ReadInteger();
    if (v < 0 || v > hoechster) Fehler(QString::fromLatin1(was), v);
    return v;
  };
  SetArt(index("Art", EmpfangeZahl));
  TIOInterface::ReadDaten(s, r);
  const int32_t com = r.ReadInteger();
  const auto baud = TBaudRate(index("Baud", int(TBaudRate::_256000)));
  const auto paritaet = TParity(index("Parity", int(TParity::Space)));
  const auto daten = TDataBits(index("Data", int(TDataBits::_8)));
  const auto stop = TStopBits(index("Stop", int(TStopBits::_2)));
  const QString prefix = r.ReadString(), suffix = r.ReadString();
  // Stored only after every field has been read and checked, so an error above leaves the line
  // settings unchanged, though SetArt has already replaced the port.
  BaudRate = baud;
  Parity = paritaet;
  Databits = daten;
  Stopbits = stop;
  SetComIndex(com);
  InitComm();
  // These calls come after SetArt on purpose: the texts of the record replace the default suffix
  // it has set.
  SetPrefixText(prefix);
  SetSuffixText(suffix);
  PortsAktualisieren();
}
