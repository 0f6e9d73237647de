/*
 * Lets a circuit read or write one 8- or 16-bit I/O register. Constant tables describe the four
 * variants; TUniversalPort builds a port card from a pair of them, and TBTPortZugriff wraps such a
 * card as a circuit component. Control enters through Berechne, which on a falling clock edge
 * copies the circuit's inputs to the card's pins, calls MachEsJetzt and then copies the measured
 * values to the outputs. TaktVorher holds the clock level between passes, so Berechne has to see
 * both levels to find an edge.
 */
#include "PortZugriff.h"

#include "ClassRegistry.h"
#include "PortDriver.h"

namespace {
// The register moves in a single access. The 16-bit versions use the word functions, so both bytes
// travel together instead of as two separate byte accesses.
void Schreiben8(TKartenPort& p) { PortOut(p.Adresse, uint8_t(p.Bits(0, 8))); }
void Lesen8(TKartenPort& p) { p.SetzeBits(0, 8, PortIn(p.Adresse)); }
void Lesen16(TKartenPort& p) { p.SetzeBits(0, 16, PortInW(p.Adresse)); }
void Schreiben16(TKartenPort& p) { PortOutW(p.Adresse, uint16_t(p.Bits(0, 16))); }

// Shared by the four port types, so their pin rows differ only in the count n, 8 or 16.
constexpr TKartenPinReihe Bits(int n) { return {"D", "Bit ", nullptr, 0, n}; }

// Eingang is seen from the PC: false where Durchgang sends pins to the register, true where it
// fills pins from it. Flag, width and function have to agree; Bits(8) with Schreiben16 would send
// sixteen bits for only eight pins.
const TKartenPortTyp kW8{.Eingang = false, .NameDe = "Datenbits", .NameEn = "Data bits", .Reihe = Bits(8),
                         .Durchgang = Schreiben8};
const TKartenPortTyp kR8{.Eingang = true, .NameDe = "Datenbits", .NameEn = "Data bits", .Reihe = Bits(8),
                         .Durchgang = Lesen8};
const TKartenPortTyp kR16{.Eingang = true, .NameDe = "Datenbits", .NameEn = "Data bits", .Reihe = Bits(16),
                          .Durchgang = Lesen16};
const TKartenPortTyp kW16{.Eingang = false, .NameDe = "Datenbits", .NameEn = "Data bits", .Reihe = Bits(16),
                          .Durchgang = Schreiben16};

const char* const kW8De[] = {"Universelles 8-Bit-Register", "", "   Schreibzugriff / Write  ", "",
                             "Mit diesem Bauteil können ", "einzelne Register (8 Bit) von ", "Erweiterungskarten direkt",
                             "beschrieben werden."};
const char* const kW8En[] = {"Write access to port address.", "", "Use this component to write to",
                             "8 bit registers of extension ", "cards."};
const char* const kR8De[] = {"Universelles 8-Bit-Register", "", "   Lesezugriff / Read  ", "",
                             "Mit diesem Bauteil können ", "einzelne Register (8 Bit) von ", "Erweiterungskarten direkt",
                             "gelesen werden."};
const char* const kR8En[] = {"Read access to port address.", "", "Use this component to read ",
                             "8 bit registers of extension ", "cards."};
const char* const kR16De[] = {"Universelles 16-Bit-Register", "", "   Lesezugriff / Read  ", "",
                              "Mit diesem Bauteil können ", "Word-Register (16 Bit) von ", "Erweiterungskarten direkt",
                              "gelesen werden."};
const char* const kR16En[] = {"Read access to port address.", "", "Use this component to read ",
                              "16 bit registers of extension ", "cards."};
const char* const kW16De[] = {"Universelles 16-Bit-Register", "", "   Schreibzugriff / Write  ", "",
                              "Mit diesem Bauteil können ", "Word-Register (16 Bit) von ", "Erweiterungskarten direkt",
                              "beschrieben werden."};
const char* const kW16En[] = {"Write access to port address.", "", "Use this component to write to ",
                              "16 bit registers of extension ", "cards."};

const TKartenTyp kTwPort{.NameDe = "8-Bit-Register (write)", .NameEn = "Port write (8 bit)", .Spanne = 0,
                         .FeldDe = "Portadresse [HEX]", .FeldEn = "Portadresse [HEX]", .MemoDe = kW8De, .MemoEn = kW8En};
const TKartenTyp kTrPort{.NameDe = "8-Bit-Register (read)", .NameEn = "Port read (8 bit)", .Spanne = 0,
                         .FeldDe = "Basisadresse [HEX]", .FeldEn = "Basisadresse [HEX]", .MemoDe = kR8De, .MemoEn = kR8En};
// A word access covers two byte addresses, the typed one and the next, which goes with Spanne 1
// here and 0 for the 8-bit types.
const TKartenTyp kTrPort16{.NameDe = "16-Bit-Register (read)", .NameEn = "Port read (16 bit)", .Spanne = 1,
                           .FeldDe = "Basisadresse [HEX]", .FeldEn = "Basisadresse [HEX]", .MemoDe = kR16De,
                           .MemoEn = kR16En};
const TKartenTyp kTwPort16{.NameDe = "16-Bit-Register (write)", .NameEn = "Port write (16 bit)", .Spanne = 1,
                           .FeldDe = "Portadresse [HEX]", .FeldEn = "Portadresse [HEX]", .MemoDe = kW16De,
                           .MemoEn = kW16En};
}  // namespace

// The port is added before PinsSammeln runs, so that call already finds its pins.
TUniversalPort::TUniversalPort(const TKartenTyp& typ, const TKartenPortTyp& port) : TPortKarte(typ) {
  NeuerPort(port);
  PinsSammeln();
}

TwPort::TwPort() : TUniversalPort(kTwPort, kW8) {}
TrPort::TrPort() : TUniversalPort(kTrPort, kR8) {}
TrPort16::TrPort16() : TUniversalPort(kTrPort16, kR16) {}
TwPort16::TwPort16() : TUniversalPort(kTwPort16, kW16) {}

TBTPortZugriff::TBTPortZugriff(std::unique_ptr<TIOInterface> interface, const QString& bezeichner, const QString& titel)
    : TBTHardware(std::move(interface), bezeichner, titel) {
  // The base constructor could not reach the override that adds "|CK".
  SetEingangsAnz(Interface->EingangsPinAnz);
}

// n counts the data inputs only; the clock is added here. With n = 8 the component gets nine
// inputs, with n = 0 just the clock. Callers must not add the clock themselves.
void TBTPortZugriff::SetEingangsAnz(int n) { TBTHardware::SetEingangsAnz(n + 1); }

// The data inputs take their names from the interface by the same index that Berechne uses for
// SetPinWert. The last input is left out of the loop because the interface has no pin for it.
void TBTPortZugriff::BenenneEingaenge() {
  const int n = int(Eingaenge.size());
  for (int i = 0; i + 1 < n; ++i) SetPinName(*Eingaenge[size_t(i)], Interface->GetEingangName(i));
  if (n > 0) SetPinName(*Eingaenge.back(), QStringLiteral("|CK"));
}

// The clock is the last input, so its index is also the number of data inputs: with nine inputs,
// takt is 8 and inputs 0 to 7 carry data.
void TBTPortZugriff::Berechne() {
  const int takt = EingangsAnz - 1;
  if (takt < 0) return;
  const bool hoch = GetEingangDigital(takt);
  // Only the change from high to low gets through; a clock that stays low gives one access, not
  // one per pass.
  if (TaktVorher && !hoch) {
    TIOInterface& io = *Interface;
    // The pins must be set before MachEsJetzt, which transfers them. The second bound keeps the
    // index within the interface's own pins if the two counts differ.
    for (int i = 0; i < takt && i < io.EingangsPinAnz; ++i) io.SetPinWert(i, GetEingangAnalog5(i));
    io.MachEsJetzt();
    const int n = AusgangsAnz;
    // The outputs run in reverse: with n = 8, output 0 takes value 7 and output 7 takes value 0.
    // Between edges they are not written.
    for (int j = 0; j < n; ++j) SetAusgangAnalog(j, io.GetMesswert(n - 1 - j));
  }
  // Stored in passes without an edge too, otherwise the next falling edge would be missed.
  TaktVorher = hoch;
}

// The component creates its port card and hands it to the base class, which owns it from then on.
TBTPort_W::TBTPort_W()
    : TBTPortZugriff(std::make_unique<TwPort>(), QStringLiteral("WPort8-"), QStringLiteral("Port (Write)")) {}
TBTPort_R::TBTPort_R()
    : TBTPortZugriff(std::make_unique<TrPort>(), QStringLiteral("RPort8-"), QStringLiteral("Port (Read)")) {}
TBTPort16_R::TBTPort16_R()
    : TBTPortZugriff(std::make_unique<TrPort16>(), QStringLiteral("RPort16-"), QStringLiteral("16-bit-Port (Read)")) {}
TBTPort16_W::TBTPort16_W()
    : TBTPortZugriff(std::make_unique<TwPort16>(), QStringLiteral("WPort16-"), QStringLiteral("16-bit-Port (Write)")) {}

void RegisterPortZugriffe() {
  RegisterClass<TBTPort_W>();
  RegisterClass<TBTPort_R>();
  RegisterClass<TBTPort16_R>();
  RegisterClass<TBTPort16_W>();
}
