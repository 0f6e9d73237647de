/*
 * Drives two interfaces with one frame protocol, whose differences in width, command bytes,
 * stuffing codes and start behaviour stand in a TRahmenTyp. MachEsJetzt alternates between two
 * turns: the outputs are sent when they have changed and must be acknowledged, then the inputs are
 * requested and their answer is gathered byte by byte. SetzRahmen builds the outgoing frame and
 * Auswerten unpacks the incoming one. The ports and the interface hold the type by reference, so
 * it has to outlive them.
 */
#include "RahmenInterface.h"

#include <QComboBox>

#include "CLabDlg.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "SerielleHilfen.h"
#include "Sprache.h"

namespace {
constexpr uint8_t kStart = 0x01, kEnde = 0x04, kEscape = 0x10;

const TRahmenPinReihe kCSIRelais[] = {{"R", "Relais ", "Relay ", 1, 0}};
const TRahmenPinReihe kCSIEingaenge[] = {{"IN", "Optoeingang ", "Input ", 1, 0}};
const char* const kCSIMemoDe[] = {"Das CSI 7002-Interface wird", "über eine COM-Schnittstelle",
                                  "angeschlossen und besitzt:", "", "-8 Relais", "-8 potentialfreie Eingänge"};
const char* const kCSIMemoEn[] = {"The CSI 7002-Interface is", "connected to a COM port and", "offers:", "",
                                  "-8 Relays", "-8 Inputs (Optoisolator)"};

const TRahmenPinReihe kPCIOAusgaenge[] = {{"OA", "OUT A", "OUT A", 0, 2}, {"OB", "OUT B", "OUT B", 0, 15}};
const TRahmenPinReihe kPCIOEingaenge[] = {{"IA", "IN A", "IN A", 0, 2}, {"IB", "IN B", "IN B", 0, 15}};
const char* const kPCIOMemoDe[] = {"Das ELV PC-IO Interface wird", "über eine COM-Schnittstelle",
                                   "angeschlossen und besitzt:", "", "- 16 Digitalausgänge", "- 16 Digitaleingänge"};
const char* const kPCIOMemoEn[] = {"The ELV PC-IO Interface is", "connected to a COM port and", "is equipped with:", "",
                                   "- 16 Digital outputs", "- 16 Digital inputs"};

QStringList Zeilen(std::span<const char* const> zeilen) {
  QStringList l;
  for (const char* z : zeilen) l << QString::fromUtf8(z);
  return l;
}

// Makes eight pins per row. The first pin of the "OB" row is named OB0 and described as "OUT B0 -
// Pin 15"; the first relay is R1, without a pin number because its PinVersatz is 0.
void PinsAnlegen(TIOPort& port, std::span<const TRahmenPinReihe> reihen) {
  port.PinsLoeschen();
  for (const TRahmenPinReihe& r : reihen)
    for (int n = 0; n < 8; ++n) {
      QString text = Tr(QString::fromUtf8(r.De), QString::fromUtf8(r.En)) + QString::number(n + r.NamensVersatz);
      if (r.PinVersatz) text += QStringLiteral(" - Pin ") + QString::number(n + r.PinVersatz);
      port.NeuerPin(text, QString::fromLatin1(r.Name) + QString::number(n + r.NamensVersatz), 0.0L, 5.0L, false);
    }
}

// 01, 04 and 10 have a meaning in the frame, so as data they become 10 and a substitute. With the
// CSI 7002 codes 04 goes out as 10 14, while 05 goes out unchanged.
void Stopfen(std::vector<uint8_t>& rahmen, uint8_t b, const uint8_t (&ersatz)[3]) {
  const int k = b == 0x01 ? 0 : b == 0x04 ? 1 : b == 0x10 ? 2 : -1;
  if (k < 0) {
    rahmen.push_back(b);
  } else {
    rahmen.push_back(kEscape);
    rahmen.push_back(ersatz[k]);
  }
}
}  // namespace

const TRahmenTyp kCSI7002{"ELV-CSI 7002", 1, 0x41, {0x44, 0x45}, {0x11, 0x14, 0x20}, false, false,
                          "Relais 1-8", "Relay 1-8", "Opto-Eingänge 1-8", "Inputs 1-8",
                          kCSIRelais, kCSIEingaenge, kCSIMemoDe, kCSIMemoEn};
// Breite must equal the number of pin rows, here 2 for each direction, because the data bytes and
// the check in ReadDaten both count 8 pins per byte.
const TRahmenTyp kELVPCIO16{"ELV PC-IO Interface", 2, 0x43, {0x46, 0x47}, {0x81, 0x84, 0x90}, true, true,
                            "Digital-Ausgänge", "Digital outputs", "Digital-Eingänge", "Digital inputs",
                            kPCIOAusgaenge, kPCIOEingaenge, kPCIOMemoDe, kPCIOMemoEn};

TRahmenAusgang::TRahmenAusgang(const TRahmenTyp& typ) : Typ(typ) {
  Name = Tr(QString::fromUtf8(typ.AusgangDe), QString::fromUtf8(typ.AusgangEn));
  PinsAnlegen(*this, typ.AusgangsPins);
}

int TRahmenAusgang::Wert() const {
  int w = 0;
  // The first eight pins form the low byte, so pin OB0 of the PC-IO 16 is bit 8 and counts 256.
  for (int k = 0; k < Typ.Breite; ++k) w |= DigitalByte(*this, 8 * k) << (8 * k);
  return w;
}

void TRahmenAusgang::SimStart() {
  TSerialDOutPort::SimStart();
  if (!Typ.StartRahmen) return;
  Senden(Comm, {kStart, 0x53, 0x52, kEnde});
  // The start frame is acknowledged like a set frame, so the first output value waits until the 04
  // has come.
  WartetAufQuittung = true;
}

TRahmenEingang::TRahmenEingang(const TRahmenTyp& typ) : Typ(typ) {
  Name = Tr(QString::fromUtf8(typ.EingangDe), QString::fromUtf8(typ.EingangEn));
  PinsAnlegen(*this, typ.EingangsPins);
}

void TRahmenEingang::Auswerten() {
  // The data start at the second byte; a stuffed byte takes two.
  std::vector<uint8_t> daten;
  size_t i = 1;
  while (int(daten.size()) < Typ.Breite) {
    // Running out of bytes returns before a pin is touched, so the pins are set together or not at
    // all.
    if (i >= Antwort.size()) return;
    uint8_t b = Antwort[i++];
    if (b == kEscape) {
      if (i >= Antwort.size()) return;
      const uint8_t e = Antwort[i++];
      // Undoes the stuffing; a code that matches neither of the first two is taken as 10.
      b = e == Typ.Ersatz[0] ? 0x01 : e == Typ.Ersatz[1] ? 0x04 : 0x10;
    }
    daten.push_back(b);
  }
  const int64_t zeit = QueryPerformanceCounter();
  for (int k = 0; k < Typ.Breite; ++k) BitsSetzen(*this, 8 * k, daten[size_t(k)], 8, zeit);
}

TRahmenInterface::TRahmenInterface(const TRahmenTyp& typ, std::unique_ptr<TRahmenAusgang> ausgang,
                                   std::unique_ptr<TRahmenEingang> eingang)
    : Typ(typ) {
  Name = QString::fromUtf8(typ.Name);
  // Outputs first, inputs second: Ausgang() and Eingang() cast these places without a check.
  Ports.push_back(std::move(ausgang));
  Ports.push_back(std::move(eingang));
  PinsSammeln();
}

void TRahmenInterface::InitComm() {
  TCustomComm* c = GetComm();
  c->Multimeter = false;
  c->SetBaudRate(TBaudRate::__38400);
  c->SetDatabits(TDataBits::_8);
  c->SetParity(TParity::Odd);
  c->SetStopbits(TStopBits::_2);
}

void TRahmenInterface::getKonfigData() {
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->SetMemo(Zeilen(Sprache == 1 ? Typ.MemoEn : Typ.MemoDe));
  dlg->ComListe->setCurrentIndex(ComIndex);
}

std::vector<uint8_t> TRahmenInterface::SetzRahmen(int wert) const {
  std::vector<uint8_t> r = {kStart, Typ.Setzen};
  // The check byte is the XOR of start, command and the plain data, before stuffing. For the CSI
  // 7002 and wert 4 it is 01 ^ 41 ^ 04 = 44, and the frame reads 01 41 10 14 44 04.
  uint8_t pruef = kStart ^ Typ.Setzen;
  for (int k = 0; k < Typ.Breite; ++k) {
    const uint8_t b = uint8_t(wert >> (8 * k));
    pruef ^= b;
    Stopfen(r, b, Typ.Ersatz);
  }
  // The check byte can itself come out as 01, 04 or 10, so it is stuffed too.
  Stopfen(r, pruef, Typ.Ersatz);
  r.push_back(kEnde);
  return r;
}

void TRahmenInterface::MachEsJetzt() {
  TCustomComm* c = GetComm();
  if (Typ.NurWennOffen && !c->IsOpen()) return;
  if (Zustand == 0) {
    TRahmenAusgang& aus = Ausgang();
    const int wert = aus.Wert();
    if (!aus.WartetAufQuittung) {
      if (wert != aus.LetzterWert) {
        // Holds what was sent, not what the pins show later; a change during the wait therefore
        // differs at the next turn and is sent then.
        aus.LetzterWert = wert;
        Senden(c, SetzRahmen(wert));
        aus.WartetAufQuittung = true;
      }
    } else if (c->InQueue() >= 1) {
      // Anything but the acknowledgement is dropped.
      if (EinByteLesen(c) == kEnde) aus.WartetAufQuittung = false;
    }
    // With nothing to send or the acknowledgement just in, the inputs get their turn in this same
    // pass. That still reads at most one byte, as the input turn then begins by sending.
    if (!aus.WartetAufQuittung) Zustand = 1;
  }
  if (Zustand == 1) {
    TRahmenEingang& ein = Eingang();
    if (!ein.WartetAufAntwort) {
      Senden(c, {kStart, Typ.Lesen[0], Typ.Lesen[1], kEnde});
      ein.WartetAufAntwort = true;
    } else if (c->InQueue() >= 1) {
      const int b = EinByteLesen(c);
      if (b >= 0) {
        // Ten bytes are enough for what Auswerten reads: the start byte and two stuffed data bytes
        // make 1 + 2 * 2 = 5.
        if (ein.Antwort.size() < 10) ein.Antwort.push_back(uint8_t(b));
        // Data bytes of value 04 come stuffed, so a bare 04 marks the end.
        if (b == kEnde) {
          ein.Auswerten();
          ein.Antwort.clear();
          ein.WartetAufAntwort = false;
        }
      }
    }
    if (!ein.WartetAufAntwort) Zustand = 0;
  }
}

void TRahmenInterface::ResetHardware() {
  // The PC-IO 16 keeps its port as it is; the CSI 7002 starts its exchange afresh.
  if (Typ.StartRahmen) return;
  Ausgang().WartetAufQuittung = false;
  Ausgang().LetzterWert = -1;
  Eingang().WartetAufAntwort = false;
  Eingang().Antwort.clear();
  Zustand = 0;
}

void TRahmenInterface::SimStart() {
  if (Typ.StartRahmen) {
    // This state is cleared before the base start. WartetAufQuittung is left alone here, because
    // the output port's SimStart sets it when it sends the start frame.
    Zustand = 0;
    Eingang().WartetAufAntwort = false;
    Eingang().Antwort.clear();
    // -1 differs from an all-low output value of 0, so the first turn sends the outputs even when
    // none is on.
    Ausgang().LetzterWert = -1;
    TSerialInterface::SimStart();
  } else {
    TSerialInterface::SimStart();
    ResetHardware();
  }
}

void TRahmenInterface::WriteDaten(TStream& s, TWriter& w) {
  TSerialInterface::WriteDaten(s, w);
  ComByteSchreiben(w, ComIndex);
}

void TRahmenInterface::ReadDaten(TStream& s, TReader& r) {
  TSerialInterface::ReadDaten(s, r);
  // Both ports need 8 pins per data byte, 8 for the CSI 7002 and 16 for the PC-IO 16.
  PruefePinAnzahl(*Ports[0], size_t(8 * Typ.Breite));
  PruefePinAnzahl(*Ports[1], size_t(8 * Typ.Breite));
  ComIndexLesen(r, *this);
}

TCSI7002::TCSI7002()
    : TRahmenInterface(kCSI7002, std::make_unique<TCSI7002DOutPort>(), std::make_unique<TCSI7002DInPort>()) {}
TELVInterface::TELVInterface()
    : TRahmenInterface(kELVPCIO16, std::make_unique<TELVInterfaceDOutPort>(), std::make_unique<TELVInterfaceDInPort>()) {}

TBTCSI7002::TBTCSI7002() : TBTHardware(std::make_unique<TCSI7002>(), QStringLiteral("CSI"), QStringLiteral("CSI 7002")) {}

TBTELVInterface::TBTELVInterface()
    : TBTHardware(std::make_unique<TELVInterface>(), QStringLiteral("ELV PCIO"), QStringLiteral("ELV PC-IO 16")) {}
