/*
 * Sends card components through the item stream and runs one of them on a sheet. The stream tests
 * write a component, rewind the same memory stream and read it into a fresh object, which must
 * match or refuse the record. The run test puts an ADA162 card beside a pass counter and compares
 * the logged port accesses with the number of passes.
 */
#include <gtest/gtest.h>

#include "ADAKarten.h"
#include "ClassRegistry.h"
#include "DigitalKarten.h"
#include "Karten.h"
#include "Kartenstand.h"
#include "Platine.h"
#include "PortZugriff.h"
#include "Schaltung.h"
#include "Segment.h"

namespace {
const char* const kKlassen[] = {"TBTPort_W",     "TBTPort_R",      "TBTPort16_R", "TBTPort16_W", "TBTChip8255",
                                "TBTAD12",       "TBTPIO32",       "TBTOpto_3",   "TBTPCI_Digital", "TBTDAC4",
                                "TBTADGVT",      "TBTPCI_Analog",  "TBTDAC416",   "TBTADA8",     "TBTADA16_2",
                                "TBTCounter1",   "TBTWatchdogRelaiskarte"};

// Counts how often the sheet calculates it, which shows whether the circuit goes on while a card
// waits.
class TZaehlt : public TGrundBT {
  DECLARE_CLASS(TZaehlt, TGrundBT)
 public:
  TZaehlt() { SetEingangsAnz(1); }
  int passes = 0;
  void Berechne() override { ++passes; }
};
}  // namespace

TEST(CardStream, EveryCardIsCreatedByNameAndComesBackFromTheItemStreamAsItWas) {
  RegisterClass<TSegment>();
  RegisterKarten();
  RegisterPortZugriffe();
  for (const char* klasse : kKlassen) {
    TPlatine quelle(nullptr);
    auto* b = dynamic_cast<TBTHardware*>(CreateByName(QString::fromLatin1(klasse)));
    ASSERT_TRUE(b) << klasse;
    b->X = 600;
    b->Y = 300;
    b->LayoutPins();
    quelle.Append(b);
    b->Interface->Adresse = 0x2A0;
    b->Interface->PortsAktualisieren();
    // The last pin of the last port is changed, so a reader that stops early or skips pin texts is
    // noticed; the umlaut also tests the text encoding.
    b->Interface->Ports.back()->Pins.back()->Beschreibung = "geändert";
    // The flat pin list holds copies of the port pins, so it is gathered again after a pin was
    // edited.
    b->Interface->PinsSammeln();
    TMemoryStream s;
    TWriter w(s);
    quelle.WriteBauteile(s, w, false);
    s.SetPosition(0);
    TReader r(s);
    TPlatine ziel(nullptr);
    ASSERT_NO_THROW(ziel.ReadBauteile(s, r, 2)) << klasse;
    TBTHardware* g = nullptr;
    for (TBauteil* t : ziel.Bauteile)
      if (auto* h = dynamic_cast<TBTHardware*>(t)) g = h;
    ASSERT_TRUE(g) << klasse;
    EXPECT_STREQ(g->ClassName(), klasse);
    EXPECT_EQ(g->Interface->Adresse, 0x2A0) << klasse;
    EXPECT_EQ(g->EingangsAnz, b->EingangsAnz) << klasse;
    EXPECT_EQ(g->AusgangsAnz, b->AusgangsAnz) << klasse;
    for (int i = 0; i < g->EingangsAnz; ++i) EXPECT_EQ(g->Eingaenge[size_t(i)]->Name, b->Eingaenge[size_t(i)]->Name);
    for (int j = 0; j < g->AusgangsAnz; ++j) EXPECT_EQ(g->Ausgaenge[size_t(j)]->Name, b->Ausgaenge[size_t(j)]->Name);
    EXPECT_EQ(g->Interface->Ports.back()->Pins.back()->Beschreibung, "geändert") << klasse;
    // A position short of the end would mean that reader and writer disagree about the length of
    // the record.
    EXPECT_EQ(s.Position(), s.Size()) << klasse << ": everything written is read";
  }
}

TEST(CardStream, ARecordWithOtherPinCountsIsRefused) {
  TBTOpto_3 a;
  // One pin less in port 0 gives a record whose count differs from that of the fresh component b,
  // which must throw instead of loading part of it.
  a.Interface->Ports[0]->Pins.pop_back();
  a.Interface->PinsSammeln();
  TBTOpto_3 b;
  TMemoryStream s;
  TWriter w(s);
  a.SaveToStream(s, w);
  s.SetPosition(0);
  TReader r(s);
  EXPECT_THROW(b.LoadFromStream(s, r, 2), EReadError);
}

TEST(CardRun, TheCircuitKeepsRunningWhileTheAda162WaitsAndTheCardIsNotEnteredTwice) {
  TPortUmgebung umgebung;
  TSchrittZeitquelle uhr(250);
  TKartenEmulator karte;
  umgebung.ports.Anschliessen(0x300, 0x306, &karte);
  TPlatine p(nullptr);
  auto* ada = Platziere<TBTADA16_2>(p, 600, 300);
  auto* zaehlt = Platziere<TZaehlt>(p, 1200, 300);
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  // Accesses made by PrepareRun lie before this mark and are left out of the counts below.
  const size_t ab = umgebung.ports.Protokoll.size();
  p.Step();  // selects channel 0 and waits 2 ms
  const auto z = umgebung.ports.Zugriffe(ab);
  // The counter sits on the same sheet, so one Step can raise it several times only if the wait
  // inside the card runs further passes.
  EXPECT_GE(zaehlt->passes, 4) << "the wait steps the sheet";
  size_t auswahl = 0;
  for (const Z& a : z)
    if (a.Port == 0x300 && a.Art == TSimPortIO::Out8) ++auswahl;
  EXPECT_EQ(auswahl, 1u) << "the waiting input port is not entered again";
  size_t ausgaenge = 0;
  for (const Z& a : z)
    if (a.Port == 0x302) ++ausgaenge;
  EXPECT_EQ(ausgaenge, size_t(zaehlt->passes)) << "the output port is served in every pass";
  EXPECT_EQ(p.Passtiefe, 0);
  p.StopRun();
  EXPECT_FALSE(ada->Interface->Laeuft);
}
