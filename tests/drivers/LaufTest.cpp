/*
 * Puts components on a sheet, wires them and drives it through PrepareRun, Step and StopRun, with
 * simulated devices behind the ports and a log of the port accesses. Two small helper components
 * do the measuring: one puts a fixed voltage on a wire, the other records what arrives and counts
 * the passes. The tests compare device registers, wires and the access log, and also cover the
 * settings dialog after a drop and a round trip through the item stream.
 */
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "Druckerport.h"
#include "GrundBT.h"
#include "LPTGeraete.h"
#include "Platine.h"
#include "PortUmgebung.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"

namespace {
// Sets its output in SimStart and not in a pass, so the value stands on the wire from the start of
// the run.
class TFest : public TGrundBT {
  DECLARE_CLASS(TFest, TGrundBT)
 public:
  explicit TFest(TSignal wert) : wert_(wert) { SetAusgangsAnz(1); }
  void SimStart() override { SetAusgangAnalog(0, wert_); }

 private:
  TSignal wert_;
};

class TLeser : public TGrundBT {
  DECLARE_CLASS(TLeser, TGrundBT)
 public:
  TLeser() { SetEingangsAnz(1); }
  // -1 matches neither 0 V nor 5 V, so a pass that never came shows up in the comparison.
  TSignal gelesen = -1;
  int passes = 0;
  // Runs after passes has been raised, so a hook that tests for 3 acts within the third pass.
  std::function<void()> Extra;
  void Berechne() override {
    gelesen = GetEingangAnalog(0);
    ++passes;
    if (Extra) Extra();
  }
};

constexpr uint16_t B = 0x378;

struct SheetRun : ::testing::Test {
  TPortUmgebung umgebung;
  TSchrittZeitquelle uhr{250};
  TPlatine p{nullptr};
  template <class T>
  T* Geraet(int x, int y) {
    auto* b = Platziere<T>(p, x, y);
    b->Interface->Adresse = B;
    b->Interface->PortsAktualisieren();
    return b;
  }
};
}  // namespace

TEST_F(SheetRun, APrinterPortOnASheetTakesItsInputsFromTheWiresAndDrivesItsOwn) {
  TDruckerport port(B);
  umgebung.ports.Anschliessen(B, B + 3, &port);
  auto* hoch = Platziere<TFest>(p, 100, 300, 5.0L);
  auto* tief = Platziere<TFest>(p, 100, 700, 0.0L);
  auto* lpt = Geraet<TBTLPT>(600, 300);
  auto* leser = Platziere<TLeser>(p, 1100, 300);
  Verbinde(p, AusgangAn(hoch), EingangAn(lpt, 0));
  Verbinde(p, AusgangAn(tief), EingangAn(lpt, 1));
  Verbinde(p, AusgangAn(lpt, 0), EingangAn(leser));  // BSY
  port.Status = 0x00;
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  p.Step();
  // Input 0 carries 5 V and sets bit 0, input 1 carries 0 V and clears bit 1, the open inputs read
  // as 1: 1111 1101 = 0xFD.
  EXPECT_EQ(port.Daten, 0xFD) << "D1 low, the open inputs high";
  EXPECT_EQ(leser->gelesen, 5.0L) << "BUSY is inverted by the port";
  port.Status = 0x80;
  p.Step();
  EXPECT_EQ(leser->gelesen, 0.0L);
  p.StopRun();
  const size_t n = umgebung.ports.Protokoll.size();
  p.Step();
  EXPECT_EQ(umgebung.ports.Protokoll.size(), n) << "no access after the run";
}

TEST_F(SheetRun, TheCircuitKeepsRunningWhileTheAnalyzerWaitsForItsInputs) {
  TELVEmulator port(B);
  umgebung.ports.Anschliessen(B, B + 2, &port);
  auto* elv = Geraet<TBTELV_Analyzer>(600, 300);
  auto* leser = Platziere<TLeser>(p, 1100, 300);
  Verbinde(p, AusgangAn(elv, 0), EingangAn(leser));  // E12
  port.Eingaenge[11] = true;
  p.PrepareRun();
  const size_t ab = umgebung.ports.Protokoll.size();
  p.Step();
  EXPECT_EQ(umgebung.ports.Protokoll.size() - ab, 60u) << "one input pass, not re-entered";
  // The waits run the sheet from inside this one Step, so the reader is calculated at least 36
  // times. A Passtiefe of 0 afterwards shows that the nested passes have unwound.
  EXPECT_GE(leser->passes, 12 * 3) << "every round of every wait is a pass of the sheet";
  EXPECT_EQ(p.Durchlaeufe, leser->passes);
  EXPECT_EQ(leser->gelesen, 5.0L);
  EXPECT_EQ(p.Passtiefe, 0);
  p.StopRun();
}

TEST_F(SheetRun, AStopFromInsideTheAnalyzersWaitEndsTheRunCleanly) {
  TELVEmulator port(B);
  umgebung.ports.Anschliessen(B, B + 2, &port);
  auto* elv = Geraet<TBTELV_Analyzer>(600, 300);
  auto* leser = Platziere<TLeser>(p, 1100, 300);
  p.PrepareRun();
  leser->Extra = [&] {
    if (leser->passes == 3) p.StopRun();
  };
  p.Step();
  EXPECT_FALSE(elv->Interface->Laeuft);
  EXPECT_EQ(umgebung.ports.Protokoll.back(), (TSimPortIO::TZugriff{TSimPortIO::Out8, B + 2, 0x04}));
  EXPECT_EQ(p.Passtiefe, 0);
}

TEST_F(SheetRun, AHardwareComponentPlacedFromThePaletteOpensItsSettingsAtOnce) {
  ScriptedDialogHost host;
  auto* lpt = Platziere<TBTLPT>(p, 600, 300);
  lpt->Markiert = true;
  p.Modus = pmEinfuegen;
  p.AusBibliothek = true;
  p.EndDrag(Qt::LeftButton);
  EXPECT_EQ(host.dialogTitles, std::vector<QString>{"LPT-Port"});

  auto* nochEiner = Platziere<TFest>(p, 600, 900, 0.0L);
  // The mark moves to the new component, so the drop concerns an ordinary one. The host still
  // holds the first title, hence 1 and not 0 below.
  lpt->Markiert = false;
  nochEiner->Markiert = true;
  p.Modus = pmEinfuegen;
  p.AusBibliothek = true;
  p.EndDrag(Qt::LeftButton);
  EXPECT_EQ(host.dialogTitles.size(), 1u) << "an ordinary component opens nothing";
}

TEST(SheetStream, APrinterPortTravelsWithItsAddressAndItsPinsThroughTheItemStream) {
  RegisterClass<TSegment>();
  RegisterLPTGeraete();
  TPlatine quelle(nullptr);
  auto* lpt = Platziere<TBTLPT>(quelle, 600, 300);
  lpt->Interface->Adresse = 0x278;
  lpt->Interface->PortsAktualisieren();
  lpt->Interface->Ports[1]->Pins[4]->Beschreibung = "Endschalter";
  lpt->Interface->PinsSammeln();
  TMemoryStream s;
  TWriter w(s);
  quelle.WriteBauteile(s, w, false);
  // Writer and reader share the stream, so it has to go back to the start before reading.
  s.SetPosition(0);
  TReader r(s);
  TPlatine ziel(nullptr);
  ziel.ReadBauteile(s, r, 2);
  TBTLPT* gelesen = nullptr;
  for (TBauteil* b : ziel.Bauteile)
    if (auto* l = dynamic_cast<TBTLPT*>(b)) gelesen = l;
  ASSERT_TRUE(gelesen);
  EXPECT_EQ(gelesen->Interface->Adresse, 0x278);
  EXPECT_EQ(gelesen->Interface->Ports[0]->Adresse, 0x278);
  EXPECT_EQ(gelesen->Interface->GetAusgangText(4), "Endschalter");
  EXPECT_EQ(gelesen->EingangsAnz, 11);
  EXPECT_EQ(gelesen->AusgangsAnz, 5);
  EXPECT_EQ(gelesen->Ausgaenge[0]->Name, "BSY");
}
