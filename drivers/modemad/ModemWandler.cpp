/*
 * Reads serial A/D converters by switching the handshake lines of a COM port bit by bit. Each
 * converter is a TWandlerTyp row with its pins, texts and four functions: a pass and a start, once
 * for direct UART registers and once for the serial port object. The port classes call these from
 * MachEsJetzt and SimStart when the port can be reached. A pass selects a channel if the converter
 * has several, collects the result bits and stores them in a pin; Kanal carries the next channel
 * from pass to pass. The interface classes own the port and hold its address or COM index.
 */
#include "ModemWandler.h"

#include <QComboBox>
#include <QLineEdit>

#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "Con8kDlg.h"
#include "PerformanceCounter.h"
#include "PinEdit.h"
#include "PortDriver.h"
#include "SerielleHilfen.h"
#include "Sprache.h"

namespace {
QStringList Zeilen(std::span<const char* const> zeilen) {
  QStringList l;
  for (const char* z : zeilen) l << QString::fromUtf8(z);
  return l;
}

// Creates the pins in table order, so the index of a pin is the channel number that the converter
// functions use.
void PinsAnlegen(TIOPort& port, const TWandlerTyp& typ) {
  port.Name = Tr(QStringLiteral("Analog-Eingänge"), QStringLiteral("Analogue inputs"));
  port.Eingang = true;
  for (const TWandlerPin& p : typ.Pins) {
    TPin& pin = port.NeuerPin(Tr(QString::fromUtf8(p.De), QString::fromUtf8(p.En)), QString::fromLatin1(p.Name), p.Min,
                              p.Max, p.Analog);
    pin.RawMax = p.RawMax;
  }
}

void Messen(TIOPort& port, size_t pin, uint16_t raw, int64_t zeit) {
  if (pin >= port.Pins.size()) return;
  RawZuWert(*port.Pins[pin], raw);
  port.Pins[pin]->Zeitstempel = zeit;
}

// The pass that follows at least `abstand` ms of the tick count after the
// last accepted one is accepted, and remembers its tick count.
bool Angenommen(TWandlerZustand& z, int64_t abstand) {
  const int64_t jetzt = GetTickCount();
  // kNie lets the first pass through. With abstand 3 and a last tick of 1000, tick 1002 is refused
  // and 1003 accepted; a refused pass does not move the mark.
  if (z.LetzterTick != TWandlerZustand::kNie && jetzt - z.LetzterTick < abstand) return false;
  z.LetzterTick = jetzt;
  return true;
}

// The lines as the port-register twin reaches them: modem control at
// base + 4, modem status at base + 6, line control at base + 3. A single
// line is changed by reading the register and writing it back, `wiederholt`
// times in a row.
class TUartLeitungen {
 public:
  explicit TUartLeitungen(uint16_t basis, int wiederholt = 1) : b_(basis), wiederholt_(wiederholt) {}
  void Dtr(bool an) { Bit(4, 0x01, an); }
  void Rts(bool an) { Bit(4, 0x02, an); }
  void BreakAn() { Bit(3, 0x40, true); }
  // Clears the data-format bits too, as the converter's makers did.
  void BreakAus() {
    // 0xB0 clears bit 6, the break, and bits 0 to 3: 0x43 becomes 0x00.
    const uint8_t v = PortIn(uint16_t(b_ + 3)) & 0xB0;
    PortOut(uint16_t(b_ + 3), v);
    PortOut(uint16_t(b_ + 3), v);
  }
  bool Cts() { return PortIn(uint16_t(b_ + 6)) & 0x10; }
  bool Dsr() { return PortIn(uint16_t(b_ + 6)) & 0x20; }
  void Mcr(uint8_t v) { PortOut(uint16_t(b_ + 4), v); }
  // Two reads of the receive register as a short delay.
  void Settle() {
    PortIn(b_);
    PortIn(b_);
  }
  // A pulse on DTR (1) or RTS (2), the whole register written.
  void Puls(uint8_t leitung) {
    // The other line drops too, as the register gets only this bit.
    Mcr(leitung);
    Settle();
    Mcr(0);
    Settle();
  }
  // Registers cannot be closed like a port object; this is here because the shared templates ask
  // both line classes.
  bool Offen() const { return true; }

 private:
  // Leaves the other bits of the register as they were; the repeated writes stretch the time
  // before the next change.
  void Bit(uint16_t reg, uint8_t maske, bool an) {
    uint8_t v = PortIn(uint16_t(b_ + reg));
    v = an ? uint8_t(v | maske) : uint8_t(v & ~maske);
    for (int i = 0; i < wiederholt_; ++i) PortOut(uint16_t(b_ + reg), v);
  }
  uint16_t b_;
  int wiederholt_;
};

// The same lines through the serial port object.
class TComLeitungen {
 public:
  // There is no Mcr or Settle here, so code that uses them, such as Serai812Register, works with
  // the register class only.
  explicit TComLeitungen(TCustomComm* c) : c_(c) {}
  void Dtr(bool an) { c_->SetDTR(an); }
  void Rts(bool an) { c_->SetRTS(an); }
  void BreakAn() { c_->SetBreak(true); }
  void BreakAus() {
    c_->SetBreak(false);
    c_->SetBreak(false);
  }
  bool Cts() { return c_->GetModemLine(1); }
  bool Dsr() { return c_->GetModemLine(2); }
  void Puls(uint8_t leitung) {
    if (leitung & 1) {
      Dtr(true);
      Dtr(false);
    } else {
      Rts(true);
      Rts(false);
    }
  }
  bool Offen() const { return c_->IsOpen(); }

 private:
  TCustomComm* c_;
};

// SERAI 1-8: an RTS pulse starts the conversion, eight DTR pulses clock the byte out on CTS.
template <class L>
uint8_t Serai18Wandeln(L& l) {
  l.Puls(0x02);
  uint8_t wert = 0;
  // The highest bit is already on CTS after the start pulse, so each bit is read before the clock
  // pulse that brings the next. CTS high only in the first and last rounds gives 128 + 1 = 129.
  for (int gewicht = 128; gewicht >= 1; gewicht >>= 1) {
    if (l.Cts()) wert = uint8_t(wert | gewicht);
    l.Puls(0x01);
  }
  return wert;
}

void Serai18Register(TModemRegisterPort& p) {
  TUartLeitungen l(p.Adresse);
  const int64_t zeit = QueryPerformanceCounter();
  Messen(p, 0, Serai18Wandeln(l), zeit);
}

// Only the break bit of the line control register is set, the same bit BreakAn uses.
void Serai18RegisterStart(TModemRegisterPort& p) { PortOut(uint16_t(p.Adresse + 3), 0x40); }

void Serai18Com(TModemComPort& p) {
  TComLeitungen l(p.Comm);
  const int64_t zeit = QueryPerformanceCounter();
  Messen(p, 0, Serai18Wandeln(l), zeit);
  p.Warte(5.0);
}

void Serai18ComStart(TModemComPort& p) { p.Comm->SetBreak(true); }

// SERAI 6-10: the 4-bit address of the next channel goes out on RTS while
// the 10-bit result of the previous one comes back on CTS.
template <class L, class P>
void Serai610(L& l, P& p) {
  if (!Angenommen(p, 3)) return;
  // With DSR low nothing is transferred and Kanal stays; the next try comes no sooner than 3 ms
  // later, because the tick is already noted.
  if (!l.Dsr()) return;
  const int64_t zeit = QueryPerformanceCounter();
  const int c = p.Kanal % 6;
  uint16_t wert = 0;
  l.Dtr(false);
  for (int i = 0; i < 10; ++i) {
    // The address goes out highest bit first in the first four clocks, then RTS stays low: channel
    // 5 sends 0, 1, 0, 1.
    l.Rts(i < 4 && ((c >> (3 - i)) & 1));
    l.Dtr(true);
    wert = uint16_t((wert << 1) | (l.Cts() ? 1 : 0));
    l.Dtr(false);
  }
  // The bits belong to the channel addressed in the transfer before: while 3 goes out, the value
  // for pin 2 comes in, and while 0 goes out, that of pin 5.
  Messen(p, size_t(c == 0 ? 5 : c - 1), wert, zeit);
  p.Kanal = uint8_t((c + 1) % 6);
}

void Serai610Register(TModemRegisterPort& p) {
  TUartLeitungen l(p.Adresse);
  Serai610(l, p);
}

void Serai610RegisterStart(TModemRegisterPort& p) {
  const uint16_t b = p.Adresse;
  // Bit 7 of line control turns the first two registers into the divisor latch, so the divisor has
  // to be written between this line and the 0x03 that clears the bit; 115200 / 12 = 9600.
  PortOut(uint16_t(b + 3), 0x80);
  PortOut(b, 0x0C);  // divisor 12: 9600 baud
  PortOut(uint16_t(b + 1), 0x00);
  PortOut(uint16_t(b + 3), 0x03);  // 8 data bits, no parity, 1 stop bit
  PortOut(uint16_t(b + 1), 0x00);  // no interrupts
  PortOut(uint16_t(b + 4), 0x00);
  // Reads away characters still waiting in the receive register.
  for (int i = 0; i < 3; ++i) PortIn(b);
  TUartLeitungen l(b);
  l.Rts(false);
  l.Dtr(false);
  // Comes after the data format, because it only adds the break bit: 0x03 becomes 0x43.
  l.BreakAn();
}

void Serai610Com(TModemComPort& p) {
  TComLeitungen l(p.Comm);
  Serai610(l, p);
}

void Serai610ComStart(TModemComPort& p) {
  TComLeitungen l(p.Comm);
  l.Rts(false);
  l.Dtr(false);
  l.BreakAn();
}

// SERAI 8-12: a control byte selects the channel, 12 bits come back.
uint8_t Serai812Steuerbyte(int c) {
  static constexpr uint8_t s[8] = {7, 3, 6, 2, 5, 1, 4, 0};
  // The table value lands in bits 4 to 6, which are 0 in 0x8E, so nothing carries: channel 0 gives
  // 0x8E + 0x70 = 0xFE, channel 7 gives 0x8E.
  return uint8_t(0x8E + 16 * s[c % 8]);
}

void Serai812Register(TModemRegisterPort& p) {
  TUartLeitungen l(p.Adresse);
  // Sends and receives a byte at once, highest bit first: RTS holds the data bit while DTR rises
  // and falls, then CTS is read. Adding 1 to v sets DTR and leaves RTS alone.
  auto schiebe = [&](uint8_t aus) {
    uint8_t ein = 0;
    for (int bit = 7; bit >= 0; --bit) {
      const uint8_t v = (aus >> bit) & 1 ? 0x02 : 0x00;
      l.Mcr(v);
      l.Settle();
      l.Mcr(uint8_t(v + 1));
      l.Settle();
      l.Mcr(v);
      l.Settle();
      if (l.Cts()) ein = uint8_t(ein | (1 << bit));
    }
    l.Mcr(0x00);
    return ein;
  };
  const int c = p.Kanal % 8;
  const int64_t zeit = QueryPerformanceCounter();
  schiebe(Serai812Steuerbyte(c));
  const uint8_t hoch = schiebe(0), tief = schiebe(0);
  // Twelve bits, left-aligned in two bytes: 0xAB and 0xC0 give 171 * 16 + 12 = 2748, or 0xABC.
  Messen(p, size_t(c), uint16_t(hoch * 16 + tief / 16), zeit);
  p.Kanal = uint8_t((c + 1) % 8);
  p.Warte(1.0);
}

void Serai812RegisterStart(TModemRegisterPort& p) {
  PortOut(uint16_t(p.Adresse + 4), 0x00);
  PortOut(uint16_t(p.Adresse + 3), 0x40);
}

void Serai812Com(TModemComPort& p) {
  TCustomComm* c = p.Comm;
  const int k = p.Kanal % 8;
  const int64_t zeit = QueryPerformanceCounter();
  const uint8_t steuer = Serai812Steuerbyte(k);
  auto takt = [&] {
    c->SetDTR(true);
    p.Warte(0.01);
    c->SetDTR(false);
    p.Warte(0.01);
  };
  for (int bit = 7; bit >= 0; --bit) {
    c->SetRTS((steuer >> bit) & 1);
    p.Warte(0.01);
    takt();
  }
  c->SetRTS(false);
  p.Warte(0.01);
  uint16_t wert = 0;
  // Sixteen clocks as in the register version, but only the first 12 bits count; the first one
  // weighs 2048.
  for (int i = 0; i < 16; ++i) {
    takt();
    if (c->GetModemLine(1) && i < 12) wert = uint16_t(wert | (2048 >> i));
  }
  // Stopped meanwhile: the port is closed and the samples mean nothing.
  if (!c->IsOpen()) return;
  Messen(p, size_t(k), wert, zeit);
  // Reached only with a complete sample, so an aborted channel is measured again.
  p.Kanal = uint8_t((k + 1) % 8);
}

void Serai812ComStart(TModemComPort& p) {
  p.Comm->SetBreak(true);
  p.Comm->SetDTR(false);
  p.Comm->SetRTS(false);
}

// Conrad 8-channel: a 12-bit command, last character first, on RTS with DTR
// as the clock; the result of the previous channel comes back inverted on CTS.
template <class L, class P>
void Conrad8(L& l, P& p, int abstand) {
  // Each string is sent from its end: channel 1 goes out as 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1.
  static const char* const kBefehle[8] = {"111101110001", "111101110011", "111101111001", "111101111011",
                                          "111101110101", "111101110111", "111101111101", "111101111111"};
  if (!Angenommen(p, abstand) || !l.Offen()) return;
  const int c = p.Kanal % 8;
  const char* befehl = kBefehle[c];
  uint16_t wert = 0;
  for (int i = 1; i <= 12; ++i) {
    l.Dtr(false);
    l.Rts(befehl[12 - i] != '0');
    l.Dtr(true);
    // A low CTS is a 1. The first bit read weighs 2048, the twelfth 1.
    if (!l.Cts()) wert = uint16_t(wert | (1 << (12 - i)));
  }
  l.Rts(false);
  l.Rts(true);
  // As with SERAI 6-10 the value is one channel behind: while channel 0 is selected, pin 7 gets
  // its value.
  Messen(p, size_t(c == 0 ? 7 : c - 1), wert, QueryPerformanceCounter());
  p.Kanal = uint8_t((c + 1) % 8);
}

void Conrad8Register(TModemRegisterPort& p) {
  TUartLeitungen l(p.Adresse, 10);  // ten writes in a row are the delay the converter needs
  Conrad8(l, p, 3);
}

void Conrad8Com(TModemComPort& p) {
  TComLeitungen l(p.Comm);
  Conrad8(l, p, 2);
}

// Typ.RegisterStart and Typ.ComStart are called without a null check, so converters without a
// start sequence need these.
void KeinStart(TModemRegisterPort&) {}
void KeinComStart(TModemComPort&) {}

// ADS12: every channel in every pass; RTS is the clock, DTR the data to the
// converter, a break selects it between transfers.
template <class L, class P>
void Ads12(L& l, P& p) {
  for (int k = 0; k < 8; ++k) {
    // The port may have been closed during a wait, so this is asked again before each transfer.
    if (!l.Offen()) return;
    const int c = p.Kanal % 8;
    const int64_t zeit = QueryPerformanceCounter();
    l.BreakAn();
    l.Rts(false);
    l.Dtr(false);
    l.BreakAus();
    // Bit 0 of the channel goes to bit 6, bits 1 and 2 go to bits 4 and 5: channel 5 gives 0x80 +
    // 0x40 + 0x20 + 0x0E = 0xEE.
    const uint8_t steuer = uint8_t(0x80 + 0x40 * (c & 1) + 8 * (c & 6) + 0x0E);
    for (int bit = 7; bit >= 0; --bit) {
      l.Dtr((steuer >> bit) & 1);
      l.Rts(true);
      l.Rts(false);
    }
    l.Dtr(false);
    l.BreakAn();
    // Stamped between the command and the reading, with the time at which this channel's turn
    // began; the value follows separately below, which is why Messen is not used.
    if (size_t(c) < p.Pins.size()) p.Pins[size_t(c)]->Zeitstempel = zeit;
    p.Warte(2.0);
    if (!l.Offen()) return;
    l.Dtr(false);
    l.BreakAus();
    uint16_t wert = 0;
    bool ueber = false;
    // Bits 1 to 12 are the value, inverted on CTS. A 1 among the last four sets ueber, and
    // RawZuWert then gets 10000, far above the 4095 of the pins.
    for (int i = 1; i <= 16; ++i) {
      l.Rts(true);
      p.Warte(-0.001);
      l.Rts(false);
      p.Warte(-0.001);
      const bool eins = !l.Cts();
      if (i <= 12)
        wert = uint16_t(wert | (eins ? 1 << (12 - i) : 0));
      else
        ueber = ueber || eins;
    }
    l.BreakAn();
    l.Dtr(false);
    if (size_t(c) < p.Pins.size()) RawZuWert(*p.Pins[size_t(c)], ueber ? 10000 : wert);
    p.Kanal = uint8_t((c + 1) % 8);
  }
}

void Ads12Register(TModemRegisterPort& p) {
  TUartLeitungen l(p.Adresse);
  Ads12(l, p);
}

void Ads12Com(TModemComPort& p) {
  TComLeitungen l(p.Comm);
  Ads12(l, p);
}

// The order of the rows is the channel order; moving one would put the values on the wrong pins.
const TWandlerPin kSerai18Pins[] = {{"E1", "Eingang E1", "Input E1", 0.0L, 5.0L, 255, true}};
const TWandlerPin kSerai610Pins[] = {
    {"K2", "Klemme 2", "Connector 2", -5.0L, 5.0L, 1023, true},    {"K3", "Klemme 3", "Connector 3", 0.0L, 10.0L, 1023, true},
    {"K4", "Klemme 4", "Connector 4", -10.0L, 10.0L, 1023, true},  {"K5", "Klemme 5", "Connector 5", -10.0L, 10.0L, 1023, true},
    {"K6", "Klemme 6", "Connector 6", 0.0L, 10.0L, 1023, true},    {"K7", "Klemme 7", "Connector 7", -5.0L, 5.0L, 1023, true}};
const TWandlerPin kSerai812Pins[] = {
    {"CH1", "Channel 1", "Channel 1", 0.0L, 4.095L, 4095, true}, {"CH2", "Channel 2", "Channel 2", 0.0L, 4.095L, 4095, true},
    {"CH3", "Channel 3", "Channel 3", 0.0L, 4.095L, 4095, true}, {"CH4", "Channel 4", "Channel 4", 0.0L, 4.095L, 4095, true},
    {"CH5", "Channel 5", "Channel 5", 0.0L, 4.095L, 4095, true}, {"CH6", "Channel 6", "Channel 6", 0.0L, 4.095L, 4095, true},
    {"CH7", "Channel 7", "Channel 7", 0.0L, 4.095L, 4095, true}, {"CH8", "Channel 8", "Channel 8", 0.0L, 4.095L, 4095, true}};
const TWandlerPin kConrad8Pins[] = {
    {"K0", "Kanal 0", "Channel 0", 0.0L, 5.0L, 4096, true}, {"K1", "Kanal 1", "Channel 1", 0.0L, 5.0L, 4096, true},
    {"K2", "Kanal 2", "Channel 2", 0.0L, 5.0L, 4096, true}, {"K3", "Kanal 3", "Channel 3", 0.0L, 5.0L, 4096, true},
    {"K4", "Kanal 4", "Channel 4", 0.0L, 5.0L, 4096, true}, {"K5", "Kanal 5", "Channel 5", 0.0L, 5.0L, 4096, true},
    {"K6", "Kanal 6", "Channel 6", 0.0L, 5.0L, 4096, true}, {"K7", "Kanal 7", "Channel 7", 0.0L, 5.0L, 4096, true}};
const TWandlerPin kADS12Pins[] = {
    {"IN0", "Kanal 0", "Channel 0", 0.0L, 4.095L, 4095, false}, {"IN1", "Kanal 1", "Channel 1", 0.0L, 4.095L, 4095, false},
    {"IN2", "Kanal 2", "Channel 2", 0.0L, 4.095L, 4095, false}, {"IN3", "Kanal 3", "Channel 3", 0.0L, 4.095L, 4095, false},
    {"IN4", "Kanal 4", "Channel 4", 0.0L, 4.095L, 4095, false}, {"IN5", "Kanal 5", "Channel 5", 0.0L, 4.095L, 4095, false},
    {"IN6", "Kanal 6", "Channel 6", 0.0L, 4.095L, 4095, false}, {"IN7", "Kanal 7", "Channel 7", 0.0L, 4.095L, 4095, false}};

const char* const kSerai18MemoDe[] = {"Das SERAI 1-8 wird", "über eine COM-Schnittstelle", "angeschlossen."};
const char* const kSerai18MemoEn[] = {"The SERAI 1-8 is connected", "to a COM port."};
const char* const kSerai610MemoDe[] = {"Das SERAI 6-10 wird", "über eine COM-Schnittstelle", "angeschlossen."};
const char* const kSerai610MemoEn[] = {"The SERAI 6-10 is connected", "to a COM port."};
const char* const kSerai812MemoDe[] = {"Das SERAI 8-12 wird", "über eine COM-Schnittstelle", "angeschlossen."};
const char* const kSerai812MemoEn[] = {"The SERAI 8-12 is connected", "to a COM port."};
const char* const kConrad8MemoDe[] = {"Das 8-Kanal-Interface wird", "über eine COM-Schnittstelle",
                                      "angeschlossen und besitzt:", "", "- 8 analoge Eingänge, 0..5 V"};
const char* const kConrad8MemoEn[] = {"The 8-Channel-Interface is", "connected to a COM-port and", "is equipped with:", "",
                                      "- 8 analogue inputs, 0..5 V"};
const char* const kADS12MemoDe[] = {"Der ADS12 AD-Wandler wird", "über eine COM-Schnittstelle", "angeschlossen und besitzt:",
                                    "", "- 8 analoge Eingänge", "- 0 bis 4.095 Volt"};
const char* const kADS12MemoEn[] = {"The ADS12 AD-converter is", "connected to a COM port and", "is equipped with:", "",
                                    "- 8 analogue inputs", "- 0 to 4.095 Volt"};
}  // namespace

// The number after the pins is Spanne: PortFreigabe claims the registers up to base + 6, the modem
// status.
const TWandlerTyp kSerai18{"SERAI 1-8",      "SERAI 1-8",      kSerai18Pins,     6,
                           kSerai18MemoDe,   kSerai18MemoEn,   Serai18Register,  Serai18RegisterStart,
                           Serai18Com,       Serai18ComStart};
const TWandlerTyp kSerai610{"SERAI 6-10",     "SERAI 6-10",     kSerai610Pins,    6,
                            kSerai610MemoDe,  kSerai610MemoEn,  Serai610Register, Serai610RegisterStart,
                            Serai610Com,      Serai610ComStart};
const TWandlerTyp kSerai812{"SERAI 8-12",     "SERAI 8-12",     kSerai812Pins,    6,
                            kSerai812MemoDe,  kSerai812MemoEn,  Serai812Register, Serai812RegisterStart,
                            Serai812Com,      Serai812ComStart};
const TWandlerTyp kConrad8{"Conrad 8-Kanal-Interface", "Conrad 8-Channel-Interface", kConrad8Pins, 6,
                           kConrad8MemoDe, kConrad8MemoEn, Conrad8Register, KeinStart, Conrad8Com, KeinComStart};
const TWandlerTyp kADS12{"ADS 12 AD-Wandler", "ADS 12 AD-Converter", kADS12Pins, 8, kADS12MemoDe, kADS12MemoEn,
                         Ads12Register, KeinStart, Ads12Com, KeinComStart};

TModemRegisterPort::TModemRegisterPort(const TWandlerTyp& typ) : Typ(typ) { PinsAnlegen(*this, typ); }

void TModemRegisterPort::MachEsJetzt() {
  // The register functions do not check the address themselves, so they are called only from
  // behind this test.
  if (Erreichbar()) Typ.Register(*this);
}

void TModemRegisterPort::SimStart() {
  TAInPort::SimStart();
  if (Erreichbar()) Typ.RegisterStart(*this);
}

void TModemRegisterPort::ReadDaten(TStream& s, TReader& r) {
  TAInPort::ReadDaten(s, r);
  // The passes find their pins by channel number, so the loaded count is held against the table.
  PruefePinAnzahl(*this, Typ.Pins.size());
}

TModemComPort::TModemComPort(const TWandlerTyp& typ) : Typ(typ) { PinsAnlegen(*this, typ); }

void TModemComPort::MachEsJetzt() {
  // The converter functions use Comm without a check and rely on this one.
  if (ComOffen(*this)) Typ.Com(*this);
}

void TModemComPort::SimStart() {
  TSerialPort::SimStart();
  if (ComOffen(*this)) Typ.ComStart(*this);
}

void TModemComPort::ReadDaten(TStream& s, TReader& r) {
  TSerialPort::ReadDaten(s, r);
  PruefePinAnzahl(*this, Typ.Pins.size());
}

TModemRegisterWandler::TModemRegisterWandler(const TWandlerTyp& typ, std::unique_ptr<TModemRegisterPort> port)
    : Typ(typ) {
  Name = Tr(QString::fromUtf8(typ.NameDe), QString::fromUtf8(typ.NameEn));
  Ports.push_back(std::move(port));
  // COM1 until the dialog or a stream says otherwise; it is set before PortsAktualisieren so that
  // the port gets it.
  Adresse = 0x3F8;
  PortsAktualisieren();
  PinsSammeln();
}

int TModemRegisterWandler::PortFreigabe() {
  // The sum is formed in 32 bits, as 16 would wrap: 0xFFFB + 6 is 0x10001 and is refused, 0xFFF9 +
  // 6 is exactly 0xFFFF and passes. A refusal returns 0 without asking the driver.
  if (Adresse < 255 || uint32_t(Adresse) + uint32_t(Typ.Spanne) > 0xFFFF) return 0;
  return PortDriver().GrantPortRange(Adresse, uint16_t(Adresse + Typ.Spanne), true);
}

std::unique_ptr<QDialog> TModemRegisterWandler::CreateKonfigDialog() { return std::make_unique<TCon8kDlg>(); }

void TModemRegisterWandler::getKonfigData() {
  auto* dlg = dynamic_cast<TCon8kDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->SetMemo(Zeilen(Sprache == 1 ? Typ.MemoEn : Typ.MemoDe));
  dlg->SetAdresse(Adresse);
}

void TModemRegisterWandler::setKonfigData() {
  if (auto* dlg = dynamic_cast<TCon8kDlg*>(Dialog)) {
    Adresse = HexToWord(dlg->PortEdit->text());
    PortsAktualisieren();
  }
  GetBelegung();
}

void TModemRegisterWandler::ReadDaten(TStream& s, TReader& r) {
  TIOInterface::ReadDaten(s, r);
  PortsAktualisieren();
}

TModemComWandler::TModemComWandler(const TWandlerTyp& typ, std::unique_ptr<TModemComPort> port) : Typ(typ) {
  Name = Tr(QString::fromUtf8(typ.NameDe), QString::fromUtf8(typ.NameEn));
  Ports.push_back(std::move(port));
  PinsSammeln();
}

void TModemComWandler::getKonfigData() {
  auto* dlg = dynamic_cast<TCLabDlg*>(Dialog);
  if (!dlg) return;
  dlg->PinEdit1->SetPortliste(Ports);
  dlg->SetMemo(Zeilen(Sprache == 1 ? Typ.MemoEn : Typ.MemoDe));
  dlg->ComListe->setCurrentIndex(ComIndex);
}

void TModemComWandler::WriteDaten(TStream& s, TWriter& w) {
  TSerialInterface::WriteDaten(s, w);
  // The COM index follows the base data, and ReadDaten takes it in the same order.
  ComByteSchreiben(w, ComIndex);
}

void TModemComWandler::ReadDaten(TStream& s, TReader& r) {
  TSerialInterface::ReadDaten(s, r);
  ComIndexLesen(r, *this);
}

// The two classes of each pair pass the same strings and differ only in the interface they create.
TBTSERAI18::TBTSERAI18() : TBTHardware(std::make_unique<TSerai18>(), QStringLiteral("S18-"), QStringLiteral("S1")) {}
TBTSERAI18API::TBTSERAI18API()
    : TBTHardware(std::make_unique<TSerai18_API>(), QStringLiteral("S18-"), QStringLiteral("S1")) {}
TBTSERAI610::TBTSERAI610()
    : TBTHardware(std::make_unique<TSerai610>(), QStringLiteral("S610-"), QStringLiteral("SERAI 6-10")) {}
TBTSERAI610API::TBTSERAI610API()
    : TBTHardware(std::make_unique<TSerai610_API>(), QStringLiteral("S610-"), QStringLiteral("SERAI 6-10")) {}
TBTSERAI812::TBTSERAI812()
    : TBTHardware(std::make_unique<TSerai812>(), QStringLiteral("S812-"), QStringLiteral("SERAI 8-12")) {}
TBTSERAI812API::TBTSERAI812API()
    : TBTHardware(std::make_unique<TSerai812_API>(), QStringLiteral("S812-"), QStringLiteral("SERAI 8-12")) {}
TBTConrad8::TBTConrad8()
    : TBTHardware(std::make_unique<T8KanalInterface>(), QStringLiteral("C8K"), QStringLiteral("C8K")) {}
TBTConrad8_API::TBTConrad8_API()
    : TBTHardware(std::make_unique<T8KanalInterface_API>(), QStringLiteral("C8K"), QStringLiteral("C8K")) {}
TBTADS12::TBTADS12() : TBTHardware(std::make_unique<TADS12>(), QStringLiteral("ADS"), QStringLiteral("ELV - ADS12")) {}
TBTADS12_API::TBTADS12_API()
    : TBTHardware(std::make_unique<TADS12_API>(), QStringLiteral("ADS"), QStringLiteral("ELV - ADS12")) {}

// A new component class has to be added here to be found by its name.
void RegisterModemWandler() {
  RegisterClass<TBTSERAI18>();
  RegisterClass<TBTSERAI18API>();
  RegisterClass<TBTSERAI610>();
  RegisterClass<TBTSERAI610API>();
  RegisterClass<TBTSERAI812>();
  RegisterClass<TBTSERAI812API>();
  RegisterClass<TBTConrad8>();
  RegisterClass<TBTConrad8_API>();
  RegisterClass<TBTADS12>();
  RegisterClass<TBTADS12_API>();
}
