/*
 * Runs the converter components that work over modem lines against software models of their
 * hardware, both in the form that writes UART registers and in the form that uses a COM port. A
 * line change goes through TUart or TComModell into Leitungen, which finds the edges and lets the
 * model's Flanken set CTS, where the component reads its result bits. TWandlerStand owns the
 * component and its surroundings but only refers to the model, so the model must be built first
 * and outlive it. Tests set a result in the model, start, make passes and compare pins and
 * received bits.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "CLabDlg.h"
#include "ClassRegistry.h"
#include "Con8kDlg.h"
#include "DialogHost.h"
#include "ModemWandler.h"
#include "PortUmgebung.h"
#include "ScriptedDialogHost.h"
#include "SeriellerPruefstand.h"
#include "Stream.h"

namespace {
constexpr uint16_t B = 0x3F8;

// A converter on the modem lines: it sees DTR, RTS and break and drives CTS and DSR.
class TWandlerModell {
 public:
  virtual ~TWandlerModell() = default;
  // Takes levels, not edges: a call that repeats the present levels yields no edge and so no
  // clock. Flanken runs after the new levels are stored, so a model that looks at rts_ or dtr_
  // there sees the level valid at the edge.
  void Leitungen(bool dtr, bool rts, bool brk) {
    // Must come before dtr_ is overwritten, because the SERAI 1-8 model compares the old level
    // with the new one here.
    Vorher(dtr);
    const bool dtrHoch = dtr && !dtr_, rtsHoch = rts && !rts_, rtsTief = !rts && rts_;
    if (dtrHoch) ++takte;
    const bool brkAus = !brk && brk_;
    dtr_ = dtr;
    rts_ = rts;
    brk_ = brk;
    Flanken(dtrHoch, rtsHoch, rtsTief, brkAus);
  }
  bool cts = false, dsr = false;
  int takte = 0;  // DTR rises, the clocks of the converters that DTR clocks
  // Forgets the clocks seen so far: opening a COM port raises DTR once.
  virtual void Neu() {}

 protected:
  virtual void Flanken(bool dtrHoch, bool rtsHoch, bool rtsTief, bool brkAus) = 0;
  virtual void Vorher(bool dtr) {}
  bool dtr_ = false, rts_ = false, brk_ = false;
};

// SERAI 1-8: an RTS pulse loads the byte, the end of each DTR pulse shifts
// it out on CTS, MSB first.
class TSerai18Modell : public TWandlerModell {
 public:
  uint8_t wert = 0;

 protected:
  void Flanken(bool, bool, bool rtsTief, bool) override {
    // The RTS fall puts bit 7 on CTS at once. With 0xA5 CTS goes high, the first DTR fall brings
    // bit 6 and takes it low, and after the eighth fall it stays low until the next load.
    if (rtsTief) stelle_ = 0;
    if (dtrFaellt_) ++stelle_;
    cts = stelle_ < 8 && (wert >> (7 - stelle_)) & 1;
  }
  // Worked out anew on each call, so a later call that changes only RTS or break does not shift a
  // second time.
  void Vorher(bool dtr) override { dtrFaellt_ = dtr_ && !dtr; }
  int stelle_ = 8;
  bool dtrFaellt_ = false;
};

// SERAI 6-10: each DTR rise takes an address bit from RTS and puts the next
// result bit of the channel addressed before on CTS.
class TSerai610Modell : public TWandlerModell {
 public:
  void Neu() override { takt_ = adresse_ = 0; }
  uint16_t raw[6] = {};
  // The channel whose result is being clocked out now. It lags one conversion behind the address
  // being sent, so the first conversion of a run delivers whatever channel was held before.
  int gehalten = 3;
  std::vector<int> adressen;

 protected:
  void Flanken(bool dtrHoch, bool, bool, bool) override {
    if (!dtrHoch) return;
    // The first four clocks do double duty: they take the new address, MSB first, while CTS
    // already gives bits 9 to 6 of the held channel's result.
    if (takt_ < 4) adresse_ = adresse_ << 1 | (rts_ ? 1 : 0);
    // Four address bits can give up to 15, so the remainder keeps the index inside the six
    // results.
    cts = (raw[gehalten % 6] >> (9 - takt_)) & 1;
    // The tenth clock ends the conversion, and the address just taken selects the result for the
    // next ten clocks.
    if (++takt_ == 10) {
      adressen.push_back(adresse_);
      gehalten = adresse_;
      takt_ = adresse_ = 0;
    }
  }
  int takt_ = 0, adresse_ = 0;
};

// SERAI 8-12: eight clocks take the control byte from RTS, sixteen more give 12 result bits on CTS.
class TSerai812Modell : public TWandlerModell {
 public:
  void Neu() override { takt_ = steuer_ = 0; }
  uint16_t ergebnis = 0;
  std::vector<int> steuerbytes;

 protected:
  void Flanken(bool dtrHoch, bool, bool, bool) override {
    if (!dtrHoch) return;
    if (takt_ < 8) steuer_ = steuer_ << 1 | (rts_ ? 1 : 0);
    if (takt_ == 7) steuerbytes.push_back(steuer_);
    const int k = takt_ - 8;
    // Clocks 8 to 19 give bits 11 to 0, and clocks 20 to 23 give low. The range of k is tested
    // before the shift, whose count would be negative from clock 20 on.
    cts = k >= 0 && k < 12 && (ergebnis >> (11 - k)) & 1;
    if (++takt_ == 24) takt_ = steuer_ = 0;
  }
  int takt_ = 0, steuer_ = 0;
};

// Conrad 8-channel: twelve DTR rises take the command from RTS; CTS shows the
// result bits inverted, MSB first.
class TConradModell : public TWandlerModell {
 public:
  void Neu() override {
    takt_ = 0;
    rtsBits.clear();
  }
  uint16_t ergebnis = 0;
  bool vorhanden = true;
  std::vector<int> rtsBits;

 protected:
  void Flanken(bool dtrHoch, bool, bool, bool) override {
    if (!dtrHoch) return;
    rtsBits.push_back(rts_ ? 1 : 0);
    // A missing converter leaves CTS low. As the bits are inverted, that reads as twelve ones,
    // which is 4095.
    cts = vorhanden && !((ergebnis >> (11 - takt_)) & 1);
    takt_ = (takt_ + 1) % 12;
  }
  int takt_ = 0;
};

// ADS12: a break-off starts by turns the control byte (DTR at each RTS rise)
// and the readout (16 RTS clocks, each bit inverted on CTS).
class TADS12Modell : public TWandlerModell {
 public:
  uint16_t ergebnis = 0;
  int nachlauf = 0;  // the trailing four samples as CTS reads them clear (1) or set (0)
  bool vorhanden = true;
  std::vector<int> steuerbytes;

 protected:
  void Flanken(bool, bool rtsHoch, bool, bool brkAus) override {
    if (brkAus) {
      // Starting from true, the first break-off turns this to false for a control byte, the second
      // to true for the readout, and so on. A lost or extra break-off would swap the two phases.
      lesen_ = !lesen_;
      takt_ = steuer_ = 0;
    }
    // RTS rises while the break is still on do not count as clocks. brk_ already holds the new
    // level here, so a rise in the same call as the break-off does count.
    if (!rtsHoch || brk_) return;
    if (!lesen_) {
      steuer_ = steuer_ << 1 | (dtr_ ? 1 : 0);
      // The test for exactly 8 stores the byte once, and further clocks before the next break-off
      // add no second entry.
      if (++takt_ == 8) steuerbytes.push_back(steuer_);
    } else {
      // Clocks 0 to 11 carry the result from bit 11 down, and later clocks carry nachlauf. A
      // missing converter keeps CTS low throughout, just as if all bits were ones.
      const bool eins = takt_ < 12 ? (ergebnis >> (11 - takt_)) & 1 : nachlauf;
      cts = vorhanden && !eins;
      ++takt_;
    }
  }
  bool lesen_ = true;  // the first break-off starts a control byte
  int takt_ = 0, steuer_ = 0;
};

// The UART registers at base 3F8 for the port-register twins.
class TUart : public TPortEmulator {
 public:
  explicit TUart(TWandlerModell& m) : m_(m) {}
  uint8_t reg[8] = {};
  uint8_t Lies(uint16_t port) override {
    const int k = port - B;
    // The modem status comes live from the model, with CTS in bit 4 and DSR in bit 5. Other
    // registers give back the last byte written, and ports outside the window give FF.
    if (k == 6) return uint8_t((m_.cts ? 0x10 : 0) | (m_.dsr ? 0x20 : 0));
    return k >= 0 && k < 8 ? reg[k] : 0xFF;
  }
  void Schreib(uint16_t port, uint8_t w) override {
    const int k = port - B;
    if (k < 0 || k >= 8) return;
    reg[k] = w;
    // DTR and RTS are bits 0 and 1 of register 4, and break is bit 6 of register 3. All three
    // levels are handed over on each write, so writing the same value ten times still makes one
    // edge.
    if (k == 3 || k == 4) m_.Leitungen(reg[4] & 1, reg[4] & 2, reg[3] & 0x40);
  }

 private:
  TWandlerModell& m_;
};

// The same converter behind a simulated COM port.
class TComModell : public TComEmulator {
 public:
  explicit TComModell(TWandlerModell& m) : m_(m) {}
  void Leitungen(TSimCom& port) override {
    m_.Leitungen(port.Dtr(), port.Rts(), port.Break());
    // The answer goes back to the port within the same line change, so the component can read CTS
    // right after it has moved DTR or RTS.
    port.SetCts(m_.cts);
    port.SetDsr(m_.dsr);
  }

 private:
  TWandlerModell& m_;
};

// One converter twin with its converter model on simulated ports or COM1.
template <class T>
struct TWandlerStand {
  TPortUmgebung umgebung;
  // Each reading of this clock moves it on by 250 microseconds, so waits that poll it end without
  // real time passing.
  TSchrittZeitquelle uhr{250};
  TSimComGeraete geraete;
  TSimCom& com = geraete.Port(1);
  TPortTabelle tabelle;
  std::unique_ptr<TUart> uart;
  std::unique_ptr<TComModell> comModell;
  // Declared last, so it is built after the simulated surroundings and destroyed before them and
  // before the model adapters it talks to.
  T bauteil;

  explicit TWandlerStand(TWandlerModell& m) {
    // The kind of interface decides the wiring: a serial one gets the model behind COM1, any other
    // one gets it as registers from 3F8 to 3FF.
    if (auto* s = dynamic_cast<TSerialInterface*>(bauteil.Interface.get())) {
      comModell = std::make_unique<TComModell>(m);
      com.Geraet = comModell.get();
      // TComModell passes CTS and DSR on only when a line changes, so the levels the test set
      // beforehand must be copied once by hand. Otherwise a model that starts with DSR on would
      // look unready.
      com.SetCts(m.cts);
      com.SetDsr(m.dsr);
      s->SetComIndex(1);
    } else {
      uart = std::make_unique<TUart>(m);
      umgebung.ports.Anschliessen(B, B + 7, uart.get());
    }
  }
  void Start(TWandlerModell& m) {
    bauteil.SimStart();
    m.Neu();
  }
  ~TWandlerStand() {
    if (bauteil.Interface->Laeuft) bauteil.SimStop();
  }
  TWandlerZustand& Zustand() { return dynamic_cast<TWandlerZustand&>(*bauteil.Interface->Ports[0]); }
  // One pass; a pass gated by the tick count is let through.
  void Pass() {
    // kNie stands for no pass accepted so far, which opens the gate whatever the clock shows.
    Zustand().LetzterTick = TWandlerZustand::kNie;
    bauteil.Berechne();
  }
  // One pass whose first reading of the clock, the gate's, gives the tick count ms.
  void PassUm(int64_t ms) {
    // For 1000 ms the clock is set to 999750; the reading adds 250 and gives 1000000 microseconds,
    // exactly 1000 ms.
    uhr.stand = ms * 1000 - 250;  // microseconds, before the reading's step
    bauteil.Berechne();
  }
  TSignal Pin(int i) const { return bauteil.Interface->Ports[0]->Pins[size_t(i)]->Wert; }
};

template <class T>
void PruefeSerai18(const char* twin) {
  for (uint8_t wert : {uint8_t(0), uint8_t(0xA5), uint8_t(255), uint8_t(51)}) {
    TSerai18Modell m;
    m.wert = wert;
    TWandlerStand<T> s(m);
    // Neu is not needed here, because the RTS fall that loads the byte also sets the model back to
    // its first bit.
    s.bauteil.SimStart();
    s.Pass();
    // The byte spans 0 to 5 V over 255 steps: 51 gives 1.0 V and 0xA5, which is 165, gives about
    // 3.235 V.
    EXPECT_NEAR(double(s.Pin(0)), wert * 5.0 / 255.0, 1e-12) << twin << " " << int(wert);
    EXPECT_EQ(s.bauteil.Ausgangswerte[0], s.Pin(0)) << twin;
  }
}

template <class T>
void PruefeSerai610(const char* twin) {
  TSerai610Modell m;
  m.dsr = true;
  m.gehalten = 4;
  m.raw[4] = 100;
  m.raw[0] = 512;
  m.raw[1] = 1023;
  TWandlerStand<T> s(m);
  s.Start(m);
  s.Pass();
  // Raw 100 on a scale from -5 to 5 V gives -5 + 1000 / 1023, about -4.02 V. The pass that sends
  // address 0 thus stores the result of the channel held before.
  EXPECT_EQ(s.Pin(5), -5.0L + 100 * 10.0L / 1023.0L) << twin << ": the held channel's result lands in K7";
  s.Pass();
  EXPECT_NEAR(double(s.Pin(0)), 0.00489, 1e-5) << twin << ": K2 gets channel 0";
  s.Pass();
  // Full scale is a special case: the formula would give 5.0 for 1023, but 10.0 is expected.
  EXPECT_EQ(s.Pin(1), 10.0L) << twin;
  EXPECT_EQ(m.adressen, (std::vector<int>{0, 1, 2})) << twin;
  // Within 3 ms of the last accepted pass, and without DSR, nothing is clocked.
  s.Zustand().LetzterTick = GetTickCount() + 1000;
  // Calls Berechne directly, because Pass would reset LetzterTick and so open the gate that is
  // under test.
  s.bauteil.Berechne();
  m.dsr = false;
  // The COM port keeps its own DSR level and learns of the model's only at a line change, so it
  // has to be cleared here as well.
  if (s.uart == nullptr) s.com.SetDsr(false);
  s.Pass();
  EXPECT_EQ(m.adressen.size(), 3u) << twin;
  // Three accepted passes moved the channel from 0 to 3, and the two refused ones left it there.
  EXPECT_EQ(s.Zustand().Kanal, 3) << twin;
}

template <class T>
void PruefeSerai812(const char* twin) {
  TSerai812Modell m;
  m.ergebnis = 4095;
  TWandlerStand<T> s(m);
  s.Start(m);
  s.Pass();
  m.ergebnis = 1234;
  s.Pass();
  EXPECT_EQ(m.steuerbytes, (std::vector<int>{0xFE, 0xBE})) << twin;
  // One step is one millivolt: 4095 gives 4.095 V and 1234 gives 1.234 V.
  EXPECT_EQ(s.Pin(0), 4.095L) << twin;
  EXPECT_NEAR(double(s.Pin(1)), 1.234, 1e-12) << twin;
  EXPECT_EQ(s.Zustand().Kanal, 2) << twin;
}

template <class T>
void PruefeConrad(const char* twin) {
  struct Fall {
    uint16_t ergebnis;
    bool vorhanden;
    long double volt;
  };
  // A step is 5 V / 4096, so 2048 gives 2.5 V. The missing converter reads as 4095, the highest
  // value.
  for (const Fall& f : {Fall{0, true, 0.0L}, Fall{2048, true, 2.5L}, Fall{0, false, 4095 * 5.0L / 4096}}) {
    TConradModell m;
    m.ergebnis = f.ergebnis;
    m.vorhanden = f.vorhanden;
    // Sets the resting level of CTS before the stand is built, since the stand copies it to the
    // COM port.
    m.cts = f.vorhanden;
    TWandlerStand<T> s(m);
    s.Start(m);
    s.Pass();
    // Compared before the second pass, which appends another twelve bits to the list.
    EXPECT_EQ(m.rtsBits, (std::vector<int>{1, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1})) << twin;
    EXPECT_EQ(s.Pin(7), f.volt) << twin << ": the first result goes to K7";
    s.Pass();
    EXPECT_EQ(s.Pin(0), f.volt) << twin;
  }
}

template <class T>
void PruefeADS12(const char* twin) {
  struct Fall {
    uint16_t ergebnis;
    int nachlauf;
    bool vorhanden;
    long double volt;
  };
  // With nachlauf 0 the trailing samples read set on CTS and the result counts. In the last two
  // cases they read clear, by nachlauf 1 or by a missing converter, and 10.0 is expected in place
  // of a voltage.
  for (const Fall& f : {Fall{4095, 0, true, 4.095L}, Fall{1000, 0, true, 1.0L}, Fall{5, 1, true, 10.0L},
                        Fall{0, 0, false, 10.0L}}) {
    TADS12Modell m;
    m.ergebnis = f.ergebnis;
    m.nachlauf = f.nachlauf;
    m.vorhanden = f.vorhanden;
    TWandlerStand<T> s(m);
    // Starts in the middle of the round, to show that a pass begins at the stored channel, serves
    // eight and comes back to it.
    s.Zustand().Kanal = 3;
    s.bauteil.SimStart();
    s.Pass();
    EXPECT_EQ(m.steuerbytes, (std::vector<int>{0xDE, 0xAE, 0xEE, 0xBE, 0xFE, 0x8E, 0xCE, 0x9E})) << twin;
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(double(s.Pin(i)), double(f.volt), 1e-12) << twin << " IN" << i << " " << f.ergebnis;
    EXPECT_EQ(s.Zustand().Kanal, 3) << twin << ": once round";
  }
}

TBytes Gespeichert(TIOInterface& io) {
  TMemoryStream st;
  TWriter w(st);
  io.WriteDaten(st, w);
  // Copies the bytes out, because the memory belongs to the stream, which ends with this function.
  return TBytes(st.Memory(), st.Memory() + st.Size());
}

void Laden(TIOInterface& io, const TBytes& daten) {
  TMemoryStream st;
  st.Write(daten.data(), int64_t(daten.size()));
  // Writing left the position at the end, where the reader would find nothing.
  st.SetPosition(0);
  TReader r(st);
  io.ReadDaten(st, r);
}
}  // namespace

// A pass is let through only when the tick count has moved on by the gate's
// milliseconds since the last pass that was let through.
template <class T, class M>
void PruefeTor(const char* twin, int64_t abstand) {
  M m;
  m.dsr = true;  // the SERAI 6-10 converts only when it says it is ready
  TWandlerStand<T> s(m);
  s.Start(m);
  struct Schritt {
    int64_t ms;
    bool angenommen;
  };
  int64_t letzter = TWandlerZustand::kNie;
  // With a gap of 3 the times are 1000, 1002, 1003, 1005 and 5000 ms. 1005 is refused because the
  // gap counts from 1003, and a refused pass leaves LetzterTick alone.
  for (const Schritt& x : {Schritt{1000, true}, Schritt{1000 + abstand - 1, false}, Schritt{1000 + abstand, true},
                           Schritt{1000 + 2 * abstand - 1, false}, Schritt{5000, true}}) {
    const int vorher = m.takte;
    s.PassUm(x.ms);
    if (x.angenommen) letzter = x.ms;
    // takte counts DTR rises, so it shows whether the converter was clocked at all, even if no pin
    // changed.
    EXPECT_EQ(m.takte > vorher, x.angenommen) << twin << " at " << x.ms << " ms";
    EXPECT_EQ(s.Zustand().LetzterTick, letzter) << twin << " at " << x.ms << " ms";
  }
}

TEST(ModemLineConverters, TheGatedTwinsConvertAtMostOnceInTheirTickTime) {
  PruefeTor<TBTSERAI610, TSerai610Modell>("SERAI 6-10, ports", 3);
  PruefeTor<TBTSERAI610API, TSerai610Modell>("SERAI 6-10, COM", 3);
  PruefeTor<TBTConrad8, TConradModell>("Conrad, ports", 3);
  // This form has a shorter gate, so the refused times here are 1001 and 1003 ms.
  PruefeTor<TBTConrad8_API, TConradModell>("Conrad, COM", 2);
}

TEST(ModemLineConverters, Serai18ClocksOneByteOutPerPass) {
  PruefeSerai18<TBTSERAI18>("ports");
  PruefeSerai18<TBTSERAI18API>("COM");
}

TEST(ModemLineConverters, Serai610StoresEachResultUnderTheChannelAddressedBefore) {
  PruefeSerai610<TBTSERAI610>("ports");
  PruefeSerai610<TBTSERAI610API>("COM");
}

TEST(ModemLineConverters, Serai812SendsTheControlByteAndReadsTwelveBits) {
  PruefeSerai812<TBTSERAI812>("ports");
  PruefeSerai812<TBTSERAI812API>("COM");
}

TEST(ModemLineConverters, Conrad8SendsItsCommandLastCharacterFirstAndReadsInvertedBits) {
  PruefeConrad<TBTConrad8>("ports");
  PruefeConrad<TBTConrad8_API>("COM");
}

TEST(ModemLineConverters, Ads12ConvertsAllEightChannelsInOnePass) {
  PruefeADS12<TBTADS12>("ports");
  PruefeADS12<TBTADS12_API>("COM");
}

TEST(ModemLineConverters, RegisterTwinsStartTheUartAsTheirConverterWants) {
  using Z = TSimPortIO::TZugriff;
  auto aus = [](int k, uint8_t w) { return Z{TSimPortIO::Out8, uint16_t(B + k), w}; };
  auto ein = [](int k, uint8_t w) { return Z{TSimPortIO::In8, uint16_t(B + k), w}; };
  {
    TSerai18Modell m;
    TWandlerStand<TBTSERAI18> s(m);
    s.bauteil.SimStart();
    // The only write at start sets bit 6 of register 3, which turns the break on.
    EXPECT_EQ(s.umgebung.ports.Protokoll, (std::vector<Z>{aus(3, 0x40)}));
    EXPECT_EQ(s.umgebung.ports.Freigaben.back(), (TSimPortIO::TFreigabe{B, B + 6, true}));
  }
  {
    TSerai610Modell m;
    TWandlerStand<TBTSERAI610> s(m);
    s.bauteil.SimStart();
    // Bit 7 of register 3 opens the divisor, and 12 gives 9600 baud; 3 then selects eight data
    // bits, no parity and one stop bit. The emulator has no separate divisor latch, so later reads
    // of register 0 still give 0C. The last write adds the break bit to the 3 read back.
    EXPECT_EQ(s.umgebung.ports.Protokoll,
              (std::vector<Z>{aus(3, 0x80), aus(0, 0x0C), aus(1, 0), aus(3, 0x03), aus(1, 0), aus(4, 0), ein(0, 0x0C),
                              ein(0, 0x0C), ein(0, 0x0C), ein(4, 0), aus(4, 0), ein(4, 0), aus(4, 0), ein(3, 0x03),
                              aus(3, 0x43)}));
  }
  {
    TSerai812Modell m;
    TWandlerStand<TBTSERAI812> s(m);
    s.bauteil.SimStart();
    EXPECT_EQ(s.umgebung.ports.Protokoll, (std::vector<Z>{aus(4, 0), aus(3, 0x40)}));
  }
}

TEST(ModemLineConverters, RegisterTwinsBelowAddress255NeitherAskForNorTouchAnyPort) {
  // Below 255 lie the machine's own controllers, not a COM port.
  auto pruefe = [](auto& s, uint16_t adresse, const char* was) {
    s.bauteil.Interface->Adresse = adresse;
    // Hands the changed address on to the ports; setting Adresse alone would not test the low
    // address.
    s.bauteil.Interface->PortsAktualisieren();
    s.bauteil.SimStart();
    for (int i = 0; i < 3; ++i) s.Pass();
    EXPECT_TRUE(s.umgebung.ports.Protokoll.empty()) << was;
    // An empty list of refusals shows that no access was even tried, not merely that it was
    // blocked.
    EXPECT_TRUE(s.umgebung.ports.Verweigert.empty()) << was;
    EXPECT_TRUE(s.umgebung.ports.Freigaben.empty()) << was;
  };
  TADS12Modell ads;
  TWandlerStand<TBTADS12> a(ads);
  pruefe(a, 0, "ADS12 at 0");
  TSerai610Modell serai;
  // With DSR on, a converter that is not ready cannot be the reason for the silence.
  serai.dsr = true;
  TWandlerStand<TBTSERAI610> b(serai);
  pruefe(b, 0x40, "SERAI 6-10 at 40");
}

TEST(ModemLineConverters, ACircuitSteppedInsideTheAds12WaitsNeverStartsASecondTransfer) {
  TADS12Modell m;
  m.ergebnis = 2000;
  TWandlerStand<TBTADS12_API> s(m);
  int schritte = 0;
  s.bauteil.SetWarteCallback([&] {
    ++schritte;
    // Calls back into the component while its own transfer waits, and this inner call has to
    // return without sending anything.
    s.bauteil.Berechne();  // the rest of the circuit, this component included
  });
  s.bauteil.SimStart();
  s.Pass();
  // Shows that the callback really ran; without it the checks below would prove nothing.
  EXPECT_GT(schritte, 0);
  EXPECT_EQ(m.steuerbytes.size(), 8u) << "one transfer per channel";
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(double(s.Pin(i)), 2.0, 1e-12) << i;
}

TEST(ModemLineConverters, TheConradRegisterTwinWritesEveryLineChangeTenTimes) {
  TConradModell m;
  TWandlerStand<TBTConrad8> s(m);
  s.bauteil.SimStart();
  s.Pass();
  std::vector<uint8_t> mcr;
  for (const auto& z : s.umgebung.ports.Protokoll)
    if (z.Art == TSimPortIO::Out8 && z.Port == B + 4) mcr.push_back(uint8_t(z.Wert));
  // Twelve clocks of three line changes plus two more make 38 changes, each written ten times, so
  // 380 writes. It must be an ASSERT, as the loop below indexes whole blocks of ten.
  ASSERT_EQ(mcr.size(), (12 * 3 + 2) * 10u);
  for (size_t i = 0; i < mcr.size(); i += 10)
    for (size_t k = 1; k < 10; ++k) EXPECT_EQ(mcr[i + k], mcr[i]) << i;
  EXPECT_EQ(mcr.back() & 0x02, 0x02) << "RTS idles high";
}

TEST(ModemLineConverters, SerialTwinsBreakTheLineAtStartAndKeepTheirPinsWhileThePortIsClosed) {
  TSerai18Modell m;
  m.wert = 255;
  {
    // Its own block ends this stand before the next one is built on the same model.
    TWandlerStand<TBTSERAI18API> s(m);
    s.bauteil.SimStart();
    EXPECT_TRUE(s.com.Break());
    s.bauteil.SimStop();
  }
  TWandlerStand<TBTSERAI812API> s(m);
  static_cast<TSerialInterface&>(*s.bauteil.Interface).SetComIndex(5);  // no such port
  // A value that no conversion put there, so that finding it unchanged shows the pin was left
  // alone.
  s.bauteil.Interface->Ports[0]->Pins[0]->Wert = 1.5L;
  EXPECT_NO_THROW({
    s.bauteil.SimStart();
    s.Pass();
  });
  EXPECT_EQ(s.Pin(0), 1.5L);
}

TEST(ModemLineConverters, ARunStoppedDuringASerai812TransferDropsItsResult) {
  TSerai812Modell m;
  m.ergebnis = 4095;
  TWandlerStand<TBTSERAI812API> s(m);
  int schritte = 0;
  s.bauteil.SetWarteCallback([&] {
    // Stops the run from inside the transfer, on the first callback only.
    if (++schritte == 1) s.bauteil.SimStop();
  });
  s.bauteil.Interface->Ports[0]->Pins[0]->Wert = 1.0L;
  // Waits long enough that the circuit is stepped inside the first one.
  TSchrittZeitquelle langsam(1);
  s.bauteil.SimStart();
  s.Pass();
  EXPECT_GE(schritte, 1);
  EXPECT_FALSE(s.com.Offen());
  // A stored result would have been 4.095. The old 1.0 and channel 0 show that neither the value
  // nor the step to the next channel was taken.
  EXPECT_EQ(s.Pin(0), 1.0L);
  EXPECT_EQ(s.Zustand().Kanal, 0);
}

TEST(ModemLineConverters, TheAddressDialogChoosesItsButtonByAddressAndTheSettingsFlowTakesTheEdit) {
  {
    TCon8kDlg dlg;
    // 2E8 belongs to neither of the two COM buttons, so the free choice is checked and the edit
    // stays open. Choosing a COM button fills in its address and locks the edit.
    dlg.SetAdresse(0x2E8);
    EXPECT_TRUE(dlg.AndereBtn->isChecked());
    EXPECT_EQ(dlg.PortEdit->text(), "2E8");
    EXPECT_TRUE(dlg.PortEdit->isEnabled());
    dlg.Com1Btn->setChecked(true);
    EXPECT_EQ(dlg.PortEdit->text(), "3F8");
    EXPECT_FALSE(dlg.PortEdit->isEnabled());
    dlg.SetAdresse(0x2F8);
    EXPECT_TRUE(dlg.Com2Btn->isChecked());
    EXPECT_EQ(dlg.height(), std::lrint(dlg.width() * 1.8));
  }
  ScriptedDialogHost host;
  TPortTabelle tabelle;
  TBTConrad8 b;
  // The entry is queued before Eigenschaften opens the dialog; it plays the user and returns the
  // dialog's result.
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TCon8kDlg&>(d);
    EXPECT_TRUE(dlg.Com1Btn->isChecked());
    dlg.AndereBtn->click();
    // A leading $ and small letters must be accepted as hex.
    dlg.PortEdit->setText(QStringLiteral("$2e8"));
    dlg.OKBtn->click();
    return mrOk;
  });
  b.Eigenschaften();
  EXPECT_EQ(b.Interface->Adresse, 0x2E8);
  EXPECT_EQ(b.Interface->Ports[0]->Adresse, 0x2E8);

  TBTADS12_API a;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = dynamic_cast<TCLabDlg&>(d);
    EXPECT_TRUE(dlg.Memo1->toPlainText().startsWith("Der ADS12 AD-Wandler wird"));
    dlg.ComListe->setCurrentIndex(2);
    dlg.Button2->click();
    return mrOk;
  });
  a.Eigenschaften();
  EXPECT_EQ(static_cast<TSerialInterface&>(*a.Interface).ComIndex, 2);
}

TEST(ModemLineConverters, RecordsKeepTheAddressOrTheComByteAndRefuseOtherPinCounts) {
  TPortTabelle tabelle;
  TSerai610 a;
  a.Adresse = 0x2F8;
  a.PortsAktualisieren();
  TSerai610 b;
  Laden(b, Gespeichert(a));
  EXPECT_EQ(b.Adresse, 0x2F8);
  EXPECT_EQ(b.Ports[0]->Adresse, 0x2F8);

  TADS12_API c;
  c.SetComIndex(7);
  const TBytes daten = Gespeichert(c);
  // The COM index is the last byte of the record.
  EXPECT_EQ(daten.back(), 7);
  TADS12_API d;
  Laden(d, daten);
  EXPECT_EQ(d.ComIndex, 7);

  // Makes a record with seven pins, which an interface with eight must refuse.
  c.Ports[0]->Pins.pop_back();
  TADS12_API e;
  EXPECT_THROW(Laden(e, Gespeichert(c)), EReadError);
}

TEST(ModemLineConverters, PinsAndNamesFollowTheirConverter) {
  struct Fall {
    const char* klasse;
    const char* bezeichner;
    int ausgaenge;
    const char* erster;  // output 0, the last device pin
    long double max;
  };
  const Fall faelle[] = {{"TBTSERAI18", "S18-", 1, "E1", 5.0L},        {"TBTSERAI610API", "S610-", 6, "K7", 5.0L},
                         {"TBTSERAI812", "S812-", 8, "CH8", 4.095L},   {"TBTConrad8_API", "C8K", 8, "K7", 5.0L},
                         {"TBTADS12", "ADS", 8, "IN7", 4.095L}};
  // Must run before CreateByName, which finds the classes by their registered names.
  RegisterModemWandler();
  TPortTabelle tabelle;
  for (const Fall& f : faelle) {
    std::unique_ptr<TPersistent> o(CreateByName(QString::fromLatin1(f.klasse)));
    auto* b = dynamic_cast<TBTHardware*>(o.get());
    ASSERT_TRUE(b) << f.klasse;
    EXPECT_EQ(b->Bezeichner, f.bezeichner);
    EXPECT_EQ(b->EingangsAnz, 0) << f.klasse;
    EXPECT_EQ(b->AusgangsAnz, f.ausgaenge) << f.klasse;
    EXPECT_EQ(b->Ausgaenge[0]->Name, f.erster) << f.klasse;
    EXPECT_EQ(b->Interface->Ports[0]->Pins.back()->Max, f.max) << f.klasse;
  }
}
