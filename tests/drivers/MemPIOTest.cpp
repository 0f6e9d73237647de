/*
 * Exercises the meM-PIO component against a simulated ActiveX control whose call log is compared
 * entry by entry. The fixture creates the component, binds its input pins to values it owns and
 * runs SimStart, Berechne and SimStop; a pass turns input voltages into port writes and port reads
 * into output voltages. Directions have two sides: a port that is an output of the card appears as
 * inputs of the component, and the other way round. A new control word changes the pin counts, so
 * the inputs must then be bound again. Further tests cover an unavailable control, storage and the
 * settings dialog.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <optional>

#include "BMCMEMPIO.h"
#include "BTMemPIO.h"
#include "IniFile.h"
#include "KartenDlg.h"
#include "Kartenstand.h"
#include "MEMPIOPort.h"
#include "PinEdit.h"
#include "PortUmgebung.h"
#include "ScriptedDialogHost.h"
#include "SimAxControl.h"
#include "Sprache.h"
#include "TestZeitquelle.h"

namespace {
using A = TSimAxControl::TAufruf;
A Bool(int id, bool w) { return {TSimAxControl::Boolean, id, 0, w ? 1 : 0}; }
A Int(int id, int32_t w) { return {TSimAxControl::Integer, id, 0, w}; }
A Put(int index, int32_t w) { return {TSimAxControl::Put, 14, index, w}; }
// The log keeps 0 as the value of a read whatever the control returned, so a comparison covers the
// port index and the order, not the data.
A Get(int index) { return {TSimAxControl::Get, 17, index, 0}; }
}  // namespace
// Stands outside the unnamed namespace because googletest finds PrintTo by argument-dependent
// lookup, in the namespace of the printed type.
void PrintTo(const TSimAxControl::TAufruf& a, std::ostream* os) {
  *os << "{" << int(a.Art) << ", " << a.DispId << ", " << a.Index << ", 0x" << std::hex << a.Wert << std::dec << "}";
}
namespace {
const A kRefresh{TSimAxControl::Methode, 15, 0, 0};

std::vector<A> Ohne(const std::vector<A>& l, TSimAxControl::TArt art) {
  std::vector<A> r;
  for (const A& a : l)
    if (a.Art != art) r.push_back(a);
  return r;
}

// Both ends are included: "C", 4, 7 gives C4, C5, C6, C7.
QStringList Namen(const char* prefix, int von, int bis) {
  QStringList l;
  for (int n = von; n <= bis; ++n) l << QString::fromLatin1(prefix) + QString::number(n);
  return l;
}
QStringList Rueckwaerts(QStringList l) {
  std::reverse(l.begin(), l.end());
  return l;
}

// A meM-PIO component with the control installed, its inputs fed from
// values the test sets, on a counter that moves only when the test says.
class MemPIO : public ::testing::Test {
 protected:
  TPortUmgebung umgebung;
  TTestZeitquelle uhr;
  // Declared before bauteil and so destroyed after it: the component can still free its control
  // while the factory exists.
  TSimAxFactory fabrik;
  std::unique_ptr<TBTMemPIO> bauteil;
  std::vector<TSignal> eingaenge;

  void SetUp() override {
    // The class must be installed before Neu, because the component creates its control in its
    // constructor.
    fabrik.Installiert << TBMCMEMPIO::KlassenId;
    Neu();
  }
  void Neu() {
    bauteil = std::make_unique<TBTMemPIO>();
    Binde();
  }
  // The component keeps pointers into eingaenge, and assign may move the elements, so the pointers
  // are set again here. Call it after every change of the input count; it also puts the inputs
  // back to 0 V.
  void Binde() {
    eingaenge.assign(size_t(bauteil->EingangsAnz), 0.0L);
    for (size_t i = 0; i < eingaenge.size(); ++i) bauteil->Quellen[i] = &eingaenge[i];
  }
  TBMCMEMPIO& io() { return static_cast<TBMCMEMPIO&>(*bauteil->Interface); }
  TSimAxControl& ax() { return *fabrik.Leben.back(); }
  // The order matters: the ports take their directions from the control word, the pins are then
  // collected from the ports, and only after that are the counts right for the component and for
  // Binde. With 0x9B this leaves 0 inputs and 24 outputs. Inputs set earlier are lost and must be
  // set again.
  void Wort(uint8_t w) {
    io().Steuerwort = w;
    io().PortsAktualisieren();
    io().PinsSammeln();
    bauteil->SetEingangsAnz(io().EingangsPinAnz);
    bauteil->SetAusgangsAnz(io().GetAusgangAnz());
    Binde();
  }
  std::vector<A> Start() {
    const size_t ab = ax().Protokoll.size();
    bauteil->SimStart();
    return ax().Aufrufe(ab);
  }
  // One pass, without the refresh calls.
  std::vector<A> Pass() {
    const size_t ab = ax().Protokoll.size();
    bauteil->Berechne();
    return Ohne(ax().Aufrufe(ab), TSimAxControl::Methode);
  }
  // Moves the clock before the pass, so the argument is the time that has gone by since the
  // previous call.
  int Refreshs(int64_t mikrosekundenDavor) {
    uhr.Weiter(mikrosekundenDavor);
    const size_t ab = ax().Protokoll.size();
    bauteil->Berechne();
    return int(std::count(ax().Protokoll.begin() + ptrdiff_t(ab), ax().Protokoll.end(), kRefresh));
  }
  // Looks the pin up by name because its index depends on the control word. An unknown name fails
  // the test and changes nothing.
  void SetzeEingang(const QString& name, TSignal w) {
    for (size_t i = 0; i < bauteil->Eingaenge.size(); ++i)
      if (bauteil->Eingaenge[i]->Name == name) {
        eingaenge[i] = w;
        return;
      }
    ADD_FAILURE() << "no input " << name.toStdString();
  }
  TSignal Wert(const QString& name) const {
    for (size_t j = 0; j < bauteil->Ausgaenge.size(); ++j)
      if (bauteil->Ausgaenge[j]->Name == name) return bauteil->Ausgangswerte[j];
    ADD_FAILURE() << "no output " << name.toStdString();
    // Lies outside the 0 V and 5 V that the outputs carry, so the caller's comparison fails as
    // well.
    return -999;
  }
  QStringList Eingangsnamen() const {
    QStringList l;
    for (auto& p : bauteil->Eingaenge) l << p->Name;
    return l;
  }
  QStringList Ausgangsnamen() const {
    QStringList l;
    for (auto& p : bauteil->Ausgaenge) l << p->Name;
    return l;
  }
};
}  // namespace

TEST_F(MemPIO, CreationMakesTheControlReadyWithoutDirectionsAndFreesItWithTheComponent) {
  ASSERT_EQ(fabrik.Leben.size(), 1u);
  EXPECT_EQ(ax().KlassenId, "{EF954698-F5A8-11D3-8314-00105A3831C1}");
  EXPECT_EQ(ax().Protokoll, (std::vector<A>{Bool(9, true), Int(3, 0)})) << "device 0: no direction is sent";
  EXPECT_EQ(io().Steuerwort, 0x8A);
  EXPECT_EQ(Eingangsnamen(), Namen("A", 0, 7) + Namen("C", 0, 3));
  // The outputs run backwards, from C7 down to C4 and then from B7 down to B0.
  EXPECT_EQ(Ausgangsnamen(), Rueckwaerts(Namen("B", 0, 7) + Namen("C", 4, 7)));
  EXPECT_EQ(io().Ports[0]->Name, "meM-PIO Port A als Ausgang");
  EXPECT_EQ(io().Ports[3]->Name, "meM-PIO Port C als Eingang (Bit 4..7)");
  EXPECT_EQ(io().Ports[2]->Pins[1]->Beschreibung, "Port C - Bit 1");
  EXPECT_EQ(io().Ports[3]->Pins[0]->Beschreibung, "Port C - Bit 4");
  EXPECT_EQ(bauteil->Bezeichner, "meM-PIO-");
  EXPECT_EQ(bauteil->Titel, "meM-PIO");
  bauteil.reset();
  EXPECT_TRUE(fabrik.Leben.empty());
  EXPECT_EQ(fabrik.Freigegeben, 1);
}

TEST_F(MemPIO, TheStartHandsTheDeviceNumberToTheControlAndDirectionsOnlyForANumberOtherThan0) {
  EXPECT_EQ(Start(), std::vector<A>{Int(3, 0)});
  bauteil->SimStop();
  io().Adresse = 0x12;
  // Ids 5 to 8 carry the directions of A, B, C low and C high, with 1 for an output of the card
  // and 0 for an input.
  EXPECT_EQ(Start(), (std::vector<A>{Int(3, 0x12), Int(5, 1), Int(6, 0), Int(7, 1), Int(8, 0)}));
  EXPECT_TRUE(io().Laeuft);
  EXPECT_EQ(io().Ports[3]->Adresse, 0x12);
  const size_t ab = ax().Protokoll.size();
  bauteil->SimStop();
  EXPECT_TRUE(ax().Aufrufe(ab).empty());
}

TEST_F(MemPIO, OutputsAreSentOnlyWhenTheyChangeAlsoAcrossARestart) {
  // The key is the id of the read call and the port index. 0x42 has bits 1 and 6 set, which raises
  // B1 and B6; 0xA0 does the same for C5 and C7.
  ax().Werte[{17, 2}] = 0x42;
  ax().Werte[{17, 3}] = 0xA0;
  Start();
  SetzeEingang("A0", 5);
  SetzeEingang("A7", 5);
  SetzeEingang("C0", 5);
  SetzeEingang("C2", 3);
  SetzeEingang("C1", 2.5);  // exactly 2.5 is low
  // A0 and A7 give 0x01 + 0x80 = 0x81. C0 and C2 give 0x01 + 0x04 = 0x05, since 3 V is above the
  // threshold and the 2.5 V on C1 is not.
  EXPECT_EQ(Pass(), (std::vector<A>{Put(1, 0x81), Get(2), Get(3), Put(3, 0x05)}));
  EXPECT_EQ(Wert("B1"), 5.0L);
  EXPECT_EQ(Wert("B6"), 5.0L);
  EXPECT_EQ(Wert("B0"), 0.0L);
  EXPECT_EQ(Wert("C5"), 5.0L);
  EXPECT_EQ(Wert("C7"), 5.0L);
  EXPECT_EQ(Wert("C4"), 0.0L);
  EXPECT_EQ(Pass(), (std::vector<A>{Get(2), Get(3)})) << "the same pins send nothing";

  bauteil->SimStop();
  Start();
  EXPECT_EQ(Pass(), (std::vector<A>{Get(2), Get(3)})) << "the last values written stay over a restart";

  Wort(0x82);  // port C high as output too
  SetzeEingang("A0", 5);
  SetzeEingang("A7", 5);
  SetzeEingang("C0", 5);
  SetzeEingang("C2", 5);
  SetzeEingang("C4", 5);
  // Port A is again 0x81, the value last written, so it is not sent although the pins were
  // rebuilt. C0, C2 and C4 give 0x01 + 0x04 + 0x10 = 0x15, and the read of index 3 is gone because
  // no half of port C is an input any more.
  EXPECT_EQ(Pass(), (std::vector<A>{Get(2), Put(3, 0x15)}));
}

TEST_F(MemPIO, AFailedReadLeavesThePinsAsTheyWere) {
  Wort(0x9B);  // all inputs
  ax().Werte[{17, 1}] = 0x01;
  Start();
  Pass();
  EXPECT_EQ(Wert("A0"), 5.0L);
  // Without an entry for the port the simulated read fails, and A0 must keep the 5 V of the pass
  // before.
  ax().Werte.clear();
  Pass();
  EXPECT_EQ(Wert("A0"), 5.0L);
}

TEST_F(MemPIO, TheRefreshMethodIsCalledAtMostEvery50ms) {
  Start();
  EXPECT_EQ(Refreshs(0), 1) << "the first pass of a run";
  EXPECT_EQ(Refreshs(20'000), 0);
  EXPECT_EQ(Refreshs(30'000), 0) << "exactly 50 ms is not above 50";
  EXPECT_EQ(Refreshs(10'000), 1) << "60 ms after the last refresh";
  EXPECT_EQ(Refreshs(1'000), 0);
  bauteil->SimStop();
  Start();
  // Just 2 ms have passed since the last refresh, so it is the new start that brings this one, not
  // the interval.
  EXPECT_EQ(Refreshs(1'000), 1) << "a new run refreshes at once";
}

TEST(MemPIOOhneSteuerung, TheComponentExistsButDoesNothingAndItsSettingsShowTheMessage) {
  TPortUmgebung umgebung;
  // Two ways to end up without a control: no simulated factory at all, and a control that is
  // created but refuses to start.
  for (const bool verweigert : {false, true}) {
    // Without a simulated factory the program's own one finds no control.
    std::optional<TSimAxFactory> fabrik;
    if (verweigert) {
      fabrik.emplace();
      fabrik->Installiert << TBMCMEMPIO::KlassenId.toLower();
      fabrik->Verweigert << 9;  // the control refuses to be made ready
    }
    for (const int sprache : {0, 1}) {
      Sprache = sprache;
      ScriptedDialogHost host;
      TBTMemPIO b;
      if (verweigert) {
        EXPECT_TRUE(fabrik->Leben.empty());
      }
      EXPECT_EQ(static_cast<TBMCMEMPIO&>(*b.Interface).Steuerung(), nullptr);
      EXPECT_EQ(b.EingangsAnz, 12);
      EXPECT_EQ(b.AusgangsAnz, 12);
      b.Interface->Adresse = 3;
      b.Eigenschaften();
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].caption, "BMC meM-PIO");
      EXPECT_EQ(host.messages[0].flags, MB_OK | MB_ICONWARNING);
      EXPECT_TRUE(host.messages[0].text.startsWith(
          sprache ? "This component requires the Active-X control \"str-mem\", Close Vektrona"
                  : "Die Active-X Komponente \"str-mem\" von BMC muß installiert werden"));
      EXPECT_TRUE(host.dialogTitles.empty());
      EXPECT_EQ(b.Interface->Adresse, 3);

      // High inputs everywhere, so an output that merely copied them would show up as something
      // other than 0 V.
      std::vector<TSignal> ein(12, 5.0L);
      for (size_t i = 0; i < ein.size(); ++i) b.Quellen[i] = &ein[i];
      b.SimStart();
      b.Berechne();
      b.SimStop();
      for (TSignal w : b.Ausgangswerte) EXPECT_EQ(w, 0.0L);

      TBTMemPIO c;
      Zurueck(b, c);
      EXPECT_EQ(c.Interface->Adresse, 3);
      EXPECT_EQ(c.EingangsAnz, 12);
    }
  }
  // The language is global and would otherwise carry over into the tests that follow.
  Sprache = 0;
}

TEST_F(MemPIO, TheRecordAndTheSettingsFileKeepControlWordAndDeviceNumber) {
  io().Adresse = 0x21;
  Wort(0x9B);
  io().Ports[1]->Pins[2]->Beschreibung = "Endschalter";
  TBTMemPIO b;
  // Taken after b has been built, so the newest control is that of b and not that of bauteil.
  TSimAxControl& neu = ax();
  Zurueck(*bauteil, b);
  auto& bio = static_cast<TBMCMEMPIO&>(*b.Interface);
  EXPECT_EQ(bio.Steuerwort, 0x9B);
  EXPECT_EQ(b.EingangsAnz, 0);
  EXPECT_EQ(b.AusgangsAnz, 24);
  EXPECT_EQ(bio.Ports[3]->Adresse, 0x21);
  EXPECT_EQ(bio.Ports[0]->Name, "meM-PIO Port A als Eingang");
  EXPECT_EQ(bio.Ports[1]->Pins[2]->Beschreibung, "Endschalter");
  // Position 2 skips the two calls made on creation. The four zeros are the directions of 0x9B,
  // where every port is an input of the card.
  EXPECT_EQ(Ohne(neu.Aufrufe(2), TSimAxControl::Methode), (std::vector<A>{Int(5, 0), Int(6, 0), Int(7, 0), Int(8, 0)}))
      << "the loaded directions reach the device of the loaded number";

  QTemporaryDir dir;
  TIniFile ini(dir.filePath("HARDWARE.INI"));
  bauteil->Nummer = 1;
  bauteil->SaveToIni(ini, 1);
  EXPECT_EQ(ini.ReadString("1.meM-PIO-1", "Basisadresse", ""), "0021");
  b.Nummer = 1;
  // Cleared first, so that the 0x21 found after loading can only come from the file. The equal
  // Nummer lets b find the section that bauteil wrote.
  bio.Adresse = 0;
  bio.PortsAktualisieren();
  b.LoadFromIni(ini, 1);
  EXPECT_EQ(bio.Ports[2]->Adresse, 0x21);
}

TEST_F(MemPIO, ARecordWithOtherPinCountsIsRefused) {
  // The record now holds one pin fewer for this port than the freshly built b has, and reading
  // must throw rather than accept it.
  io().Ports[2]->Pins.pop_back();
  TBTMemPIO b;
  EXPECT_THROW(Zurueck(*bauteil, b), EReadError);
}

TEST_F(MemPIO, TheDialogIsThe8255DialogWithTheDeviceNumber) {
  ScriptedDialogHost host;
  for (const bool ok : {false, true}) {
    Neu();
    io().Adresse = 0x5;
    io().PortsAktualisieren();
    const std::string vorher = Verdrahtung(io());
    const size_t ab = ax().Protokoll.size();
    QString adresse, gruppe, memo;
    QStringList portsNachKlick;
    std::vector<A> beimKlick;
    // Runs when Eigenschaften opens the dialog. What it reads there goes into the locals above and
    // is checked after the dialog has closed.
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TDlg8255&>(d);
      adresse = dlg.PortEdit->text();
      EXPECT_FALSE(dlg.PortEdit->isHidden());
      gruppe = dlg.FeldTitel->title();
      memo = dlg.Memo1->toPlainText();
      EXPECT_TRUE(dlg.A_alsAusgang->isChecked());
      EXPECT_TRUE(dlg.CH_alsEingang->isChecked());
      dlg.A_alsEingang->click();
      // Copied before OK or Cancel, which proves that the click alone already reaches the device.
      beimKlick = ax().Aufrufe(ab);
      for (int i = 0; i < dlg.PinEdit1->PortBox->count(); ++i) portsNachKlick << dlg.PinEdit1->PortBox->item(i)->text();
      dlg.PortEdit->setText("1f");
      if (ok) dlg.OkKnopf->click();
      return int(ok ? mrOk : mrCancel);
    });
    bauteil->Eigenschaften();
    EXPECT_EQ(host.dialogTitles.back(), "BMC meM-PIO");
    EXPECT_EQ(adresse, "005");
    EXPECT_EQ(gruppe, "Gerät-ID [HEX]");
    EXPECT_EQ(memo, "");
    EXPECT_EQ(portsNachKlick.first(), "meM-PIO Port A als Eingang");
    EXPECT_EQ(beimKlick.front(), Int(5, 0)) << "a click sets the direction at once";
    // The click on port A adds 0x10 to the control word: 0x8A becomes 0x9A. Its eight pins change
    // sides, so the inputs go from 12 to 4 and the outputs from 12 to 20.
    EXPECT_EQ(io().Steuerwort, ok ? 0x9A : 0x8A);
    EXPECT_EQ(io().Adresse, ok ? 0x1F : 0x5);
    EXPECT_EQ(io().Ports[3]->Adresse, ok ? 0x1F : 0x5);
    EXPECT_EQ(io().Ports[0]->Name, ok ? "meM-PIO Port A als Eingang" : "meM-PIO Port A als Ausgang");
    EXPECT_EQ(bauteil->EingangsAnz, ok ? 4 : 12);
    EXPECT_EQ(bauteil->AusgangsAnz, ok ? 20 : 12);
    const auto& p = ax().Protokoll;
    ASSERT_GE(p.size(), 4u);
    // After Cancel the device still has port A as an input from the click, so the old directions
    // must be sent again; the 1 for id 5 undoes it.
    EXPECT_EQ(std::vector<A>(p.end() - 4, p.end()), (std::vector<A>{Int(5, ok ? 0 : 1), Int(6, 0), Int(7, 1), Int(8, 0)}))
        << "the device follows the kept directions";
    if (ok) continue;
    EXPECT_EQ(Verdrahtung(io()), vorher) << "cancelled";
    Binde();
    Start();
    SetzeEingang("A0", 5);
    const std::vector<A> pass = Pass();
    EXPECT_NE(std::find(pass.begin(), pass.end(), Put(1, 0x01)), pass.end()) << "A0 still drives port A bit 0";
  }
}

TEST_F(MemPIO, EnglishTextsAndTheMainWindowAsOwner) {
  // Must exist before Neu, because the control gets its owner when the component creates it.
  QMainWindow fenster;
  Sprache = 1;
  // The component from SetUp was named before the language changed, so a new one is needed for the
  // English texts.
  Neu();
  EXPECT_EQ(ax().Besitzer, &fenster);
  EXPECT_EQ(io().Ports[0]->Name, "meM-PIO Port A as output");
  EXPECT_EQ(io().Ports[2]->Name, "meM-PIO Port C as output (Bit 0..3)");
  ScriptedDialogHost host;
  QString gruppe;
  host.dialogs.push_back([&](QDialog& d) {
    gruppe = static_cast<TDlg8255&>(d).FeldTitel->title();
    return int(mrCancel);
  });
  bauteil->Eigenschaften();
  Sprache = 0;
  EXPECT_EQ(gruppe, "Device-ID [HEX]");
}
