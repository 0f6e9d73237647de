/*
 * Checks the printer port devices register by register. A test stand connects a component to an
 * emulated port and logs each access, so most tests compare a pass with the exact sequence of
 * reads and writes expected. The ELV-Analyzer alternates between input and output passes and waits
 * in between, which is why its tests also enter or stop it from within a wait. The rest covers
 * access rights, resource lines, older records, registration and drawing.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "ClassRegistry.h"
#include "Druckerport.h"
#include "LPTGeraete.h"
#include "PortUmgebung.h"
#include "Relaiskarte.h"
#include "Sprache.h"

namespace {
using Z = TSimPortIO::TZugriff;
Z Aus(uint16_t port, uint8_t w) { return {TSimPortIO::Out8, port, w}; }
Z Ein(uint16_t port, uint8_t w) { return {TSimPortIO::In8, port, w}; }

constexpr uint16_t B = 0x378;

// A register device at 0x378 on simulated ports, its component fed from
// values the test sets.
template <class T, class Emulator = TDruckerport>
struct Pruefstand {
  TPortUmgebung umgebung;
  TSchrittZeitquelle uhr{250};  // every counter reading a quarter of a millisecond later
  Emulator port{B};
  T bauteil;
  std::vector<TSignal> eingaenge;

  // The emulator is attached at 0x378 whatever address the component gets, so a device with
  // another address finds nothing behind it. The sources point into eingaenge: a test may
  // overwrite its elements, but after assigning a new vector it has to bind them again.
  explicit Pruefstand(uint16_t adresse = B) {
    umgebung.ports.Anschliessen(B, B + 3, &port);
    bauteil.Interface->Adresse = adresse;
    bauteil.Interface->PortsAktualisieren();
    eingaenge.assign(size_t(bauteil.EingangsAnz), 0.0L);
    for (size_t i = 0; i < eingaenge.size(); ++i) bauteil.Quellen[i] = &eingaenge[i];
  }
  // One pass; returns the accesses it made.
  std::vector<Z> Pass() {
    // The log grows over the whole life of the stand; remembering its length cuts out the accesses
    // of this pass.
    const size_t ab = umgebung.ports.Protokoll.size();
    bauteil.Berechne();
    return umgebung.ports.Zugriffe(ab);
  }
  std::vector<TSignal> Ausgaenge() const { return bauteil.Ausgangswerte; }
};

std::vector<TSignal> Pegel(std::initializer_list<int> bits) {
  std::vector<TSignal> v;
  for (int b : bits) v.push_back(b ? 5.0L : 0.0L);
  return v;
}
}  // namespace

// The control register is read, changed and written back. Its upper half is kept, bit 0 is
// cleared, AF (bit 1) and SLI (bit 3) are set for a low pin and INIT (bit 2) for a high one. From
// 0xC5 with the three lines low this gives 0xC0 + 0x02 + 0x08 = 0xCA; from 0x3F with them high,
// 0x30 + 0x04 = 0x34.
TEST(PrinterPort, OutputsGoToTheDataAndControlRegistersWithAutofeedAndSelectInWrittenInverted) {
  struct Fall {
    const char* name;
    std::array<TSignal, 11> pins;  // D0..D7, AF, IT, SLI
    uint8_t steuerVorher, daten, steuer;
  } faelle[] = {
      {"data all high, the control lines low", {5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0}, 0xC5, 0xFF, 0xCA},
      {"data all low, the control lines high", {0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5}, 0x3F, 0x00, 0x34},
      {"exactly 2.5 is low, a little more is high", {2.5L, 2.51L, 0, 0, 0, 0, 0, 7, 2.5L, 2.51L, 2.5L}, 0x00, 0x82, 0x0E},
      {"only INIT high", {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0}, 0x90, 0x00, 0x9E},
  };
  for (const Fall& f : faelle) {
    Pruefstand<TBTLPT> s;
    s.bauteil.SimStart();
    // Set after SimStart, so the pass finds exactly this value to read back.
    s.port.Steuer = f.steuerVorher;
    // Copies into the existing elements, which keeps the component's source pointers valid.
    std::copy(f.pins.begin(), f.pins.end(), s.eingaenge.begin());
    const std::vector<Z> z = s.Pass();
    // Has to stop the test here, because the next check takes three entries from the start of the
    // log.
    ASSERT_GE(z.size(), 3u) << f.name;
    EXPECT_EQ(std::vector<Z>(z.begin(), z.begin() + 3),
              (std::vector<Z>{Aus(B, f.daten), Ein(B + 2, f.steuerVorher), Aus(B + 2, f.steuer)}))
        << f.name;
    EXPECT_EQ(z.size(), 4u) << "and one read of the status register";
  }
}

TEST(PrinterPort, OpenInputsHandAHighLevelToTheConnector) {
  Pruefstand<TBTLPT> s;
  s.bauteil.SimStart();
  // A null source is an input without a wire.
  for (auto& q : s.bauteil.Quellen) q = nullptr;
  s.port.Steuer = 0x00;
  s.Pass();
  EXPECT_EQ(s.port.Daten, 0xFF);
  EXPECT_EQ(s.port.Steuer, 0x04) << "AF and SLI high are written as cleared bits, INIT high as a set one";
}

// Bits 7 to 3 of the status register become the five outputs in this order, with bit 7 inverted.
// 0x48 has bits 6 and 3 set: BSY is high because bit 7 is clear, ACK and ERR are high, PE and SLT
// low. The low three bits have no effect, as 0x87 shows.
TEST(PrinterPort, TheStatusRegisterBecomesTheOutputsBusyFirstAndInvertedByThePort) {
  struct Fall {
    uint8_t status;
    std::vector<TSignal> ausgaenge;  // BSY, ACK, PE, SLT, ERR
  } faelle[] = {
      {0x00, Pegel({1, 0, 0, 0, 0})}, {0xF8, Pegel({0, 1, 1, 1, 1})}, {0x48, Pegel({1, 1, 0, 0, 1})},
      {0x87, Pegel({0, 0, 0, 0, 0})}, {0x30, Pegel({1, 0, 1, 1, 0})},
  };
  Pruefstand<TBTLPT> s;
  QStringList namen;
  for (auto& p : s.bauteil.Ausgaenge) namen << p->Name;
  EXPECT_EQ(namen, (QStringList{"BSY", "ACK", "PE", "SLT", "ERR"}));
  s.bauteil.SimStart();
  for (const Fall& f : faelle) {
    s.port.Status = f.status;
    const std::vector<Z> z = s.Pass();
    EXPECT_EQ(z.back(), Ein(B + 1, f.status));
    EXPECT_EQ(s.Ausgaenge(), f.ausgaenge) << std::hex << int(f.status);
  }
}

TEST(PrinterPortDevices, WithoutAnAddressOrWithoutTheGrantNoRegisterIsTouchedAndTheOutputsStay) {
  auto pruefe = [](auto& s, const char* name) {
    s.bauteil.SimStart();
    for (int i = 0; i < 3; ++i) s.Pass();
    s.bauteil.SimStop();
    EXPECT_TRUE(s.umgebung.ports.Protokoll.empty()) << name;
    // Verweigert collects the refused accesses; it must be empty as well, so the device has to
    // hold back by itself and not merely be turned away.
    EXPECT_TRUE(s.umgebung.ports.Verweigert.empty()) << name << ": not even tried";
    for (TSignal a : s.Ausgaenge()) EXPECT_EQ(a, 0) << name;
  };
  // 254 is the highest address that still counts as none; the test of the resource lines shows the
  // change at 255.
  for (uint16_t adresse : {0, 100, 254}) {
    Pruefstand<TBTLPT> lpt(adresse);
    pruefe(lpt, "printer port");
    Pruefstand<TBTELV_Analyzer, TELVEmulator> elv(adresse);
    pruefe(elv, "ELV-Analyzer");
    Pruefstand<TBTCSI7001, TCSIEmulator> csi(adresse);
    pruefe(csi, "CSI 7001");
  }
  // A system that gives the process no port (no rights): silent as well.
  Pruefstand<TBTLPT> lpt;
  lpt.umgebung.ports.Verweigern = true;
  // A status of 0 would turn BSY high if it were read, so outputs that stay at 0 prove that no
  // read took place.
  lpt.port.Status = 0x00;
  pruefe(lpt, "printer port without rights");
  EXPECT_FALSE(PortDriver().Verfuegbar());
  Pruefstand<TBTELV_Analyzer, TELVEmulator> elv;
  elv.umgebung.ports.Verweigern = true;
  pruefe(elv, "ELV-Analyzer without rights");
}

TEST(PrinterPortDevices, EachDeviceIsGrantedItsOwnRegistersAtTheStartOfARun) {
  struct Fall {
    std::function<std::unique_ptr<TBTHardware>()> neu;
    // Last register of the range granted. The analyzer ends at the control register, the other two
    // go one further, and the neighbours on both sides have to stay closed.
    uint16_t letzter;
  } faelle[] = {
      {[] { return std::make_unique<TBTLPT>(); }, B + 3},
      {[] { return std::make_unique<TBTELV_Analyzer>(); }, B + 2},
      {[] { return std::make_unique<TBTCSI7001>(); }, B + 3},
  };
  for (const Fall& f : faelle) {
    TPortUmgebung umgebung;
    auto b = f.neu();
    b->Interface->Adresse = B;
    b->Interface->PortsAktualisieren();
    b->SimStart();
    EXPECT_TRUE(umgebung.ports.Erlaubt(B, f.letzter)) << b->ClassName();
    EXPECT_FALSE(umgebung.ports.Erlaubt(f.letzter + 1)) << b->ClassName();
    EXPECT_FALSE(umgebung.ports.Erlaubt(B - 1)) << b->ClassName();
    b->SimStop();
  }
}

TEST(ELVAnalyzer, ThePassesAlternateBetweenInputsAndOutputsStartingWithTheInputs) {
  Pruefstand<TBTELV_Analyzer, TELVEmulator> s;
  s.bauteil.SimStart();
  s.eingaenge = Pegel({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});  // A1 and A12
  // The assignment above gave the vector new storage, so the old source pointers are no longer
  // valid.
  for (size_t i = 0; i < s.eingaenge.size(); ++i) s.bauteil.Quellen[i] = &s.eingaenge[i];
  s.port.Eingaenge[11] = true;  // only while selector 0x38 is out

  std::vector<Z> erwartet;
  // Selector for each device input, E1 to E12. The pass goes through them from the last to the
  // first.
  const uint8_t selektor[12] = {0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x08, 0x18, 0x28, 0x38};
  for (int n = 11; n >= 0; --n) {
    // An active input pulls bit 6 of the status low: 0x87 in place of 0xC7.
    const uint8_t status = n == 11 ? 0x87 : 0xC7;
    for (Z z : {Aus(B, selektor[n]), Aus(B + 2, 0x00), Aus(B + 2, 0x06), Ein(B + 1, status), Aus(B, 0x00)})
      erwartet.push_back(z);
  }
  // The clock counts in microseconds, so twelve waits of a millisecond move it by at least 12000.
  const int64_t vorher = s.uhr.stand;
  EXPECT_EQ(s.Pass(), erwartet);
  EXPECT_GE(s.uhr.stand - vorher, 12'000) << "twelve waits of a millisecond";
  std::vector<TSignal> aus(12, 0.0L);
  aus[0] = 5.0L;  // output 0 shows the last device input, E12
  EXPECT_EQ(s.Ausgaenge(), aus);

  // The input pass may have left strobes behind; the next check wants those of the output pass
  // alone.
  s.port.Strobes.clear();
  // The twelve outputs leave in two groups. A1 is bit 0 of the first, 0x01, and A12 is bit 3 of
  // the second, 0x08; each value is put on the data lines before its own strobe, and the data
  // register is cleared at the end.
  EXPECT_EQ(s.Pass(), (std::vector<Z>{Aus(B, 0x01), Aus(B + 2, 0x00), Aus(B + 2, 0x06), Aus(B, 0x08), Aus(B + 2, 0x05),
                                      Aus(B + 2, 0x06), Aus(B, 0x00)}));
  EXPECT_EQ(s.port.Strobes, (std::vector<std::pair<int, uint8_t>>{{1, 0x01}, {2, 0x08}}));
  // Twelve inputs with five accesses each.
  EXPECT_EQ(s.Pass().size(), 60u) << "inputs again";

  const size_t ab = s.umgebung.ports.Protokoll.size();
  s.bauteil.SimStop();
  EXPECT_EQ(s.umgebung.ports.Zugriffe(ab), std::vector<Z>{Aus(B + 2, 0x04)}) << "the device is put to rest";
  EXPECT_TRUE(s.Pass().empty()) << "a stopped analyzer touches nothing";
}

TEST(ELVAnalyzer, APassThatComesBackThroughTheWaitLeavesTheBusyPortAndThePhaseAlone) {
  Pruefstand<TBTELV_Analyzer, TELVEmulator> s;
  auto& elv = static_cast<TELVAnalyser&>(*s.bauteil.Interface);
  s.bauteil.SimStart();
  int wiederEintritte = 0;
  size_t zugriffeImWiedereintritt = 0;
  // OnWarte is called during a wait. It is set on every port of the analyzer, since input and
  // output passes both wait.
  for (auto& p : elv.Ports)
    p->OnWarte = [&] {
      const size_t ab = s.umgebung.ports.Protokoll.size();
      s.bauteil.Berechne();  // the main sheet's pass reaches the analyzer again
      zugriffeImWiedereintritt += s.umgebung.ports.Protokoll.size() - ab;
      ++wiederEintritte;
    };
  EXPECT_EQ(s.Pass().size(), 60u);
  // More calls than the twelve waits, so a single wait lets the circuit in several times.
  EXPECT_GT(wiederEintritte, 12);
  // The nested passes must touch no register, or they would change the selector under the input
  // being read.
  EXPECT_EQ(zugriffeImWiedereintritt, 0u);
  EXPECT_TRUE(elv.Phase) << "the outputs come next";
  wiederEintritte = 0;
  EXPECT_EQ(s.Pass().size(), 7u);
  EXPECT_GT(wiederEintritte, 0);
  EXPECT_FALSE(elv.Phase);
  s.bauteil.SimStop();
}

TEST(ELVAnalyzer, AStopDuringAWaitEndsThePassAndLeavesTheDeviceAtRest) {
  Pruefstand<TBTELV_Analyzer, TELVEmulator> s;
  auto& elv = static_cast<TELVAnalyser&>(*s.bauteil.Interface);
  s.bauteil.SimStart();
  // The input that is read first is active; had its reading been taken over, output 0 would show 5
  // V.
  s.port.Eingaenge[11] = true;
  for (auto& p : elv.Ports) p->OnWarte = [&] { s.bauteil.SimStop(); };
  const std::vector<Z> z = s.Pass();
  // Selector and strobe are out when the stop comes. What follows is the rest value 0x04 from
  // SimStop, with no status read and no further selector.
  EXPECT_EQ(z, (std::vector<Z>{Aus(B, 0x38), Aus(B + 2, 0x00), Aus(B + 2, 0x06), Aus(B + 2, 0x04)}));
  EXPECT_EQ(s.Ausgaenge(), std::vector<TSignal>(12, 0.0L)) << "no half-read inputs";
}

TEST(ELVAnalyzer, AResetOutsideARunStartsAndStopsTheDevice) {
  Pruefstand<TBTELV_Analyzer, TELVEmulator> s;
  TIOInterface& io = *s.bauteil.Interface;
  // A leftover pin value that the reset has to clear, although no run is active.
  io.Ports[0]->Pins[3]->Wert = 5;
  io.ResetHardware();
  EXPECT_EQ(io.Ports[0]->Pins[3]->Wert, 0);
  EXPECT_FALSE(io.Laeuft);
  EXPECT_EQ(s.umgebung.ports.Protokoll, std::vector<Z>{Aus(B + 2, 0x04)});
}

TEST(CSI7001, RelaysGoToTheDataRegisterAndTheOptoInputsComeThroughTheShiftRegister) {
  struct Fall {
    uint8_t optos;
  } faelle[] = {{0x80}, {0x01}, {0xA5}, {0x00}, {0xFF}};
  for (const Fall& f : faelle) {
    Pruefstand<TBTCSI7001, TCSIEmulator> s;
    s.bauteil.SimStart();
    s.eingaenge = Pegel({1, 0, 0, 1, 0, 0, 0, 1});  // R1, R4, R8
    for (size_t i = 0; i < 8; ++i) s.bauteil.Quellen[i] = &s.eingaenge[i];
    s.port.Eingaenge = f.optos;
    // Upper bits are set beforehand to show that they are gone after the pulses, while bit 2
    // survives.
    s.port.Steuer = 0xC4;
    const std::vector<Z> z = s.Pass();
    ASSERT_FALSE(z.empty());
    // R1, R4 and R8 are bits 0, 3 and 7: 0x01 + 0x08 + 0x80 = 0x89.
    EXPECT_EQ(z[0], Aus(B, 0x89));
    EXPECT_EQ(s.port.Daten, 0x89);
    EXPECT_EQ(s.port.Ladungen, 1);
    EXPECT_EQ(s.port.Takte, 8);
    EXPECT_EQ(s.port.Steuer, 0x04) << "the pulses clear the upper control bits";
    EXPECT_EQ(std::count_if(z.begin(), z.end(), [](const Z& a) { return a.Port == B + 1; }), 8);
    // One data write, four accesses for the load pulse, then for each of the eight bits a status
    // read and a clock pulse of four accesses, 45 in all.
    EXPECT_EQ(z.size(), 1u + 4u + 8u * 5u);
    // The outputs run backwards: opto bit 7 appears at output 0, which is IN8, and bit 0 at output
    // 7.
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(s.Ausgaenge()[size_t(7 - i)], (f.optos >> i) & 1 ? 5.0L : 0.0L) << "IN" << i + 1 << " of " << int(f.optos);
  }
  // The load pulse exactly: control read back and written with bit 1, then without it.
  Pruefstand<TBTCSI7001, TCSIEmulator> s;
  s.bauteil.SimStart();
  s.port.Steuer = 0x0C;
  const std::vector<Z> z = s.Pass();
  // Skips the data write and takes the load pulse, the first status read and the first clock
  // pulse. The load pulse raises bit 1 (0x0C to 0x0E), the clock pulse bit 0 (0x0C to 0x0D). The
  // bit is read before the clock shifts the next one in.
  EXPECT_EQ(std::vector<Z>(z.begin() + 1, z.begin() + 10),
            (std::vector<Z>{Ein(B + 2, 0x0C), Aus(B + 2, 0x0E), Ein(B + 2, 0x0E), Aus(B + 2, 0x0C), Ein(B + 1, 0xC7),
                            Ein(B + 2, 0x0C), Aus(B + 2, 0x0D), Ein(B + 2, 0x0D), Aus(B + 2, 0x0C)}));
}

TEST(PrinterPortDevices, ResourceLinesNameTheLptPortOrThatThereIsNone) {
  struct Fall {
    uint16_t adresse;
    // Up to 254 an address is reported as none; from there on, one that belongs to neither LPT 1
    // nor LPT 2 gives an empty list.
    QStringList zeilen;
  } faelle[] = {{0x378, {"LPT-Port: LPT 1"}}, {0x278, {"LPT-Port: LPT 2"}}, {0, {"LPT-Port: keine"}},
                {254, {"LPT-Port: keine"}},   {0x3BC, {}},                   {255, {}}};
  for (const Fall& f : faelle) {
    TLPTInterface io;
    io.Adresse = f.adresse;
    io.GetBelegung();
    EXPECT_EQ(io.Belegung, f.zeilen) << f.adresse;
  }
  TCSI7001 csi;
  csi.Adresse = 0x278;
  csi.GetBelegung();
  EXPECT_EQ(csi.Belegung, QStringList{"ELV-CSI 7001: LPT 2"});
}

TEST(PrinterPortDevices, OlderRecordsLoseTheirStrobePinAndRecordsWithOtherPinsAreRefused) {
  struct Fall {
    std::function<std::unique_ptr<TBTHardware>()> neu;
    // Pins added to port 0 of the component that is written, or taken away if negative. One extra
    // pin is accepted for the printer port and the CSI 7001 and dropped on reading, 12 pins
    // becoming 11 again; any other difference here is refused.
    int extraPins;
    bool lesbar;
    int eingaenge;
  } faelle[] = {
      {[] { return std::make_unique<TBTLPT>(); }, 1, true, 11},
      {[] { return std::make_unique<TBTCSI7001>(); }, 1, true, 8},
      {[] { return std::make_unique<TBTELV_Analyzer>(); }, 1, false, 12},  // no strobe pin there
      {[] { return std::make_unique<TBTLPT>(); }, -3, false, 11},
  };
  for (const Fall& f : faelle) {
    auto alt = f.neu();
    TIOPort& aus = *alt->Interface->Ports[0];
    if (f.extraPins > 0)
      aus.NeuerPin("Pin 1  - STROBE", "STR", 0, 5, false);
    else
      for (int i = 0; i < -f.extraPins; ++i) aus.Pins.pop_back();
    // The flat list and the component's input count have to follow the changed port, or the record
    // would contradict itself.
    alt->Interface->PinsSammeln();
    alt->SetEingangsAnz(alt->Interface->EingangsPinAnz);
    TMemoryStream s;
    TWriter w(s);
    alt->SaveToStream(s, w);
    s.SetPosition(0);
    TReader r(s);
    auto neu = f.neu();
    if (!f.lesbar) {
      EXPECT_THROW(neu->LoadFromStream(s, r, 2), EReadError) << alt->ClassName();
      continue;
    }
    neu->LoadFromStream(s, r, 2);
    EXPECT_EQ(neu->Interface->Ports[0]->GetPinAnz(), f.eingaenge) << alt->ClassName();
    EXPECT_EQ(neu->EingangsAnz, f.eingaenge) << alt->ClassName();
    for (auto& p : neu->Eingaenge) EXPECT_NE(p->Name, "STR");
  }
}

TEST(PrinterPortDevices, TheComponentsAreRegisteredWithTheirPinsNamesAndCaptions) {
  const int sprache = Sprache;
  RegisterLPTGeraete();
  struct Fall {
    const char* klasse;
    int ein, aus;
    const char* bezeichner;
    const char* titel[2];
    const char* ersterEingang;
    const char* ersterAusgang;
    const char* name[2];
  } faelle[] = {
      {"TBTLPT", 11, 5, "LPT", {"LPT-Port", "LPT-Port"}, "D0", "BSY", {"LPT-Port", "LPT-Port"}},
      {"TBTELV_Analyzer", 12, 12, "Analyzer", {"ELV-Analyzer", "ELV-Analyzer"}, "A1", "E12", {"ELV-Analyzer", "ELV-Analyzer"}},
      {"TBTCSI7001", 8, 8, "CSI", {"CSI 7001", "CSI 7001"}, "R1", "IN8", {"ELV-CSI 7001", "ELV-CSI 7001"}},
      {"TBTRelaiskarte", 8, 0, "PREL", {"Relaiskarte an LPT", "Relay card (LPT)"}, "RL1", nullptr,
       {"LPT-Relaiskarte", "Relay card (LPT)"}},
  };
  for (int s : {0, 1}) {
    // The captions and names differ by language, so it is set before the components are created.
    Sprache = s;
    for (const Fall& f : faelle) {
      std::unique_ptr<TPersistent> obj(CreateByName(f.klasse));
      auto* b = dynamic_cast<TBTHardware*>(obj.get());
      ASSERT_TRUE(b) << f.klasse;
      EXPECT_STREQ(b->ClassParentName(), "TBTHardware") << "placing one opens its settings at once";
      EXPECT_EQ(b->EingangsAnz, f.ein) << f.klasse;
      EXPECT_EQ(b->AusgangsAnz, f.aus) << f.klasse;
      EXPECT_EQ(b->Bezeichner, f.bezeichner);
      EXPECT_EQ(b->Titel, QString::fromUtf8(f.titel[s]));
      EXPECT_EQ(b->Interface->Name, QString::fromUtf8(f.name[s]));
      EXPECT_EQ(b->Eingaenge[0]->Name, f.ersterEingang);
      // The relay card has no outputs, and index 0 would lie outside its empty vector.
      if (f.ersterAusgang) {
        EXPECT_EQ(b->Ausgaenge[0]->Name, f.ersterAusgang);
      }
      EXPECT_EQ(b->Interface->Adresse, 0);
    }
  }
  Sprache = sprache;
}

#include <QImage>
#include <QPainter>

TEST(PrinterPortDevices, TheComponentsDrawWithinTheirBoundsWithTheCaptionInTheBody) {
  RegisterLPTGeraete();
  const TLogPalette palette{{QColor(230, 240, 248), QColor(255, 255, 246), QColor(230, 230, 230), QColor(210, 210, 250)}};
  for (const char* klasse : {"TBTLPT", "TBTELV_Analyzer", "TBTCSI7001", "TBTRelaiskarte"}) {
    TRect grenzen, koerper;
    // Draws a fresh component with or without its caption. The two pictures are otherwise alike,
    // so the pixels that differ are the caption. Bounds and body are copied out because the
    // component ends with this call.
    auto zeichne = [&](bool mitTitel) {
      std::unique_ptr<TPersistent> o(CreateByName(klasse));
      auto* b = static_cast<TBTHardware*>(o.get());
      if (!mitTitel) b->Titel.clear();
      b->Palette = &palette;
      b->X = 200;
      b->Y = 100;
      b->LayoutPins();
      QImage bild(800, 1200, QImage::Format_RGB32);
      bild.fill(Qt::white);
      QPainter painter(&bild);
      TCanvas c(&painter);
      c.SetMapping(254, 254);
      b->Paint(c);
      // The painter has to let go of the image before it is returned.
      painter.end();
      grenzen = b->GetBounds();
      koerper = b->Koerper;
      return bild;
    };
    const QImage mit = zeichne(true), ohne = zeichne(false);
    int aussen = 0, titel = 0, titelAussen = 0;
    for (int y = 0; y < mit.height(); ++y)
      for (int x = 0; x < mit.width(); ++x) {
        // Allows one pixel beyond the bounds on each side for the width of the outline.
        const bool drin = x >= grenzen.Left - 1 && x <= grenzen.Right && y >= grenzen.Top - 1 && y <= grenzen.Bottom;
        if (!drin && mit.pixel(x, y) != qRgb(255, 255, 255)) ++aussen;
        if (mit.pixel(x, y) == ohne.pixel(x, y)) continue;
        ++titel;
        if (x < koerper.Left || x >= koerper.Right || y < koerper.Top || y >= koerper.Bottom) ++titelAussen;
      }
    EXPECT_EQ(aussen, 0) << klasse;
    // Without this, a caption that is not drawn at all would pass the check for being inside the
    // body.
    EXPECT_GT(titel, 50) << klasse << ": the caption is drawn";
    EXPECT_EQ(titelAussen, 0) << klasse << ": inside the body";
  }
}
