/*
 * Tests the joystick component against simulated joysticks and a clock that moves only when a test
 * advances it. A test plugs entries into joysticks.Angeschlossen, keyed by system id, picks a
 * joystick with Nummer, starts the run and then calls Pass to get fresh readings on the outputs.
 * Joystick numbers count from 1 and system ids from 0, so number 2 is id 1, and number 0 means no
 * joystick. The later tests cover the dialog, the settings file and the project record, which all
 * have to keep that number.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "CLabDlg.h"
#include "IniFile.h"
#include "Joystick.h"
#include "PortUmgebung.h"
#include "ScriptedDialogHost.h"
#include "SimJoysticks.h"
#include "Sprache.h"
#include "TestZeitquelle.h"

namespace {
constexpr int64_t kMs = 1000;  // microseconds

// The joystick component on simulated joysticks and a counter the test moves.
struct JoystickIO : ::testing::Test {
  // The order of these members matters: the simulated surroundings are built before bauteil and
  // destroyed after it, and io refers into bauteil, so it has to come last.
  TPortUmgebung umgebung;
  TSimJoysticks joysticks;
  TTestZeitquelle uhr;
  ScriptedDialogHost host;
  TBTJoystick bauteil;
  TJoystick& io = static_cast<TJoystick&>(*bauteil.Interface);

  // A message box that no test expected makes the test fail here.
  void TearDown() override { EXPECT_TRUE(host.messages.empty()); }
  // The interface and its ports each hold an Adresse, so after setting the first the ports have to
  // be brought up to date.
  void Nummer(uint16_t n) {
    io.Adresse = n;
    io.PortsAktualisieren();
  }
  // A pass 25 ms after the last, so both ports read.
  void Pass() {
    uhr.Weiter(25 * kMs);
    bauteil.Berechne();
  }
  // Outputs from the top: X, Y, Z, B0..B3 (output 6 is X).
  TSignal Oben(int k) const { return bauteil.Ausgangswerte[size_t(6 - k)]; }
};
}  // namespace

TEST_F(JoystickIO, NoInputsAndSevenOutputsFromTheTopXYZAndFourButtons) {
  EXPECT_EQ(bauteil.EingangsAnz, 0);
  QStringList oben;
  for (int k = 6; k >= 0; --k) oben << bauteil.Ausgaenge[size_t(k)]->Name;
  EXPECT_EQ(oben, (QStringList{"X", "Y", "Z", "B0", "B1", "B2", "B3"}));
  EXPECT_EQ(bauteil.Bezeichner, "JS");
  EXPECT_EQ(bauteil.Titel, "Joystick");
  const TPin& x = *io.Achsen().Pins[0];
  EXPECT_TRUE(x.Analog);
  EXPECT_EQ(x.Min, -100);
  EXPECT_EQ(x.Max, 100);
  EXPECT_EQ(x.RawMax, 65535);
  EXPECT_EQ(io.Knoepfe().Pins[3]->Beschreibung, "Button 4");
}

TEST_F(JoystickIO, TheAxesSpanMinus100To100WithTheYAxisTurnedOver) {
  struct Fall {
    uint32_t x, y, z;
    double erwartetX, erwartetY, erwartetZ;
  };
  // The middle count 32768 lies half a count above the centre of 0..65535.
  const double mitte = -100 + 32768 * 200.0 / 65535;
  // Only Y is turned over: a count of 0 gives -100 on X but +100 on Y. In the middle row mitte is
  // about 0.0015, so Y expects about -0.0015.
  const Fall faelle[] = {
      {0, 0, 65535, -100, 100, 100},
      {32768, 32768, 0, mitte, -mitte, -100},
      {65535, 65535, 32768, 100, -100, mitte},
  };
  Nummer(1);
  for (const Fall& f : faelle) {
    joysticks.Angeschlossen[0] = {f.x, f.y, f.z, 0};
    bauteil.SimStart();
    Pass();
    EXPECT_NEAR(double(Oben(0)), f.erwartetX, 1e-9) << f.x;
    EXPECT_NEAR(double(Oben(1)), f.erwartetY, 1e-9) << f.y;
    EXPECT_NEAR(double(Oben(2)), f.erwartetZ, 1e-9) << f.z;
    bauteil.SimStop();
  }
}

TEST_F(JoystickIO, EachButtonBitGivesFiveVolts) {
  Nummer(1);
  joysticks.Angeschlossen[0] = {};
  bauteil.SimStart();
  // Besides the single bits, 0x5 must light B0 and B2 together, and 0xF0 must leave all four
  // outputs at 0 because its bits lie above the fourth button.
  for (uint32_t knoepfe : {0x1u, 0x2u, 0x4u, 0x8u, 0x5u, 0xF0u}) {
    joysticks.Angeschlossen[0].wButtons = knoepfe;
    Pass();
    for (int b = 0; b < 4; ++b) EXPECT_EQ(Oben(3 + b), (knoepfe >> b) & 1 ? 5.0L : 0.0L) << knoepfe << " B" << b;
  }
  bauteil.SimStop();
}

TEST_F(JoystickIO, EachPortReadsTheJoystickAtMostEvery25Milliseconds) {
  Nummer(2);
  joysticks.Angeschlossen[1] = {65535, 0, 0, 1};
  bauteil.SimStart();
  // Drops whatever queries SimStart made, so that the list holds only those of the passes.
  joysticks.Abfragen.clear();
  for (int i = 0; i < 5; ++i) {
    uhr.Weiter(4 * kMs);
    bauteil.Berechne();
  }
  EXPECT_TRUE(joysticks.Abfragen.empty()) << "20 ms after the start";
  uhr.Weiter(5 * kMs);
  bauteil.Berechne();
  EXPECT_EQ(joysticks.Abfragen, (std::vector<int>{1, 1})) << "one reading per port, of system id 1";
  EXPECT_EQ(Oben(0), 100);
  // No time has passed since the last reading, so the count stays at two.
  bauteil.Berechne();
  EXPECT_EQ(joysticks.Abfragen.size(), 2u);
}

TEST_F(JoystickIO, AMissingJoystickGivesNoReadingsForTheRunAndTheOutputsKeepTheirValues) {
  // Three ways to have no joystick: number 0 names none, number 3 is id 2, which is not plugged
  // in, and number 5 is id 4, which is plugged in but lies outside a system count of 4.
  struct Fall {
    const char* name;
    uint16_t nummer;
    int systemAnzahl;
  } faelle[] = {
      {"joystick number 0", 0, 16},
      {"nothing plugged in at that id", 3, 16},
      {"beyond the system's count", 5, 4},
  };
  for (const Fall& f : faelle) {
    joysticks.Angeschlossen = {{0, {1, 2, 3, 0}}, {4, {1, 2, 3, 0}}};
    joysticks.SystemAnzahl = f.systemAnzahl;
    Nummer(f.nummer);
    // 42 is a marker: it still shows on X after three passes only if neither the start nor a pass
    // overwrites the value.
    io.Achsen().Pins[0]->Wert = 42;
    bauteil.SimStart();
    EXPECT_TRUE(io.Achsen().KeinJoystick) << f.name;
    EXPECT_TRUE(io.Knoepfe().KeinJoystick) << f.name;
    joysticks.Abfragen.clear();
    for (int i = 0; i < 3; ++i) Pass();
    EXPECT_TRUE(joysticks.Abfragen.empty()) << f.name;
    EXPECT_EQ(Oben(0), 42) << f.name;
    bauteil.SimStop();
  }
}

TEST_F(JoystickIO, AJoystickPulledOutDuringTheRunLeavesTheLastReading) {
  Nummer(1);
  joysticks.Angeschlossen[0] = {0, 0, 0, 0x1};
  bauteil.SimStart();
  Pass();
  EXPECT_EQ(Oben(0), -100);
  // The joystick was present at the start, so the next pass still finds a reading due. It fails,
  // and X stays at -100 and B0 at 5 instead of dropping to 0.
  joysticks.Angeschlossen.clear();
  Pass();
  EXPECT_EQ(Oben(0), -100);
  EXPECT_EQ(Oben(3), 5);
  bauteil.SimStop();
}

TEST_F(JoystickIO, TheDialogListsTheJoysticksPresentAndOkStoresTheChosenNumber) {
  const int sprache = Sprache;
  for (int s : {0, 1}) {
    Sprache = s;
    // Only id 1 is present, so the list has two entries and position 1 stands for joystick number
    // 2. The number stored must come from the entry, not from its position plus or minus a
    // constant.
    joysticks.Angeschlossen = {{1, {}}};
    TBTJoystick b;
    auto& j = static_cast<TJoystick&>(*b.Interface);
    QStringList liste;
    int gewaehlt = -1;
    QString memo, feld;
    host.dialogs.push_back([&](QDialog& d) {
      auto& dlg = static_cast<TCLabDlg&>(d);
      for (int i = 0; i < dlg.ComListe->count(); ++i) liste << dlg.ComListe->itemText(i);
      gewaehlt = dlg.ComListe->currentIndex();
      memo = dlg.Memo1->toPlainText();
      feld = dlg.FeldTitel->title();
      dlg.ComListe->setCurrentIndex(1);
      dlg.Button2->click();
      // The result is taken from the dialog itself, so the test also shows that Button2 accepts
      // it.
      return d.result() == QDialog::Accepted ? int(mrOk) : int(mrCancel);
    });
    b.Eigenschaften();
    EXPECT_EQ(liste, (QStringList{s ? "None" : "kein", "Joystick #2"}));
    EXPECT_EQ(gewaehlt, 0);
    EXPECT_EQ(memo.split('\n').first(), s ? "The Joystick interface delivers" : "Das Joystick-Interface fragt");
    EXPECT_EQ(memo.split('\n').size(), 9);
    EXPECT_EQ(feld, "Joystick");
    EXPECT_EQ(host.dialogTitles.back(), s ? "Joystick interface" : "Joystick-Interface");
    EXPECT_EQ(j.Adresse, 2);
    EXPECT_EQ(j.Knoepfe().Adresse, 2);

    joysticks.Abfragen.clear();
    b.SimStart();
    uhr.Weiter(25 * kMs);
    b.Berechne();
    b.SimStop();
    EXPECT_EQ(joysticks.Abfragen.back(), 1) << "joystick number 2 is system id 1";
  }
  Sprache = sprache;
}

TEST_F(JoystickIO, AStoredJoystickThatIsNotPresentStaysChosenThroughOk) {
  joysticks.Angeschlossen = {{0, {}}};
  Nummer(3);
  QStringList liste;
  int gewaehlt = -1;
  host.dialogs.push_back([&](QDialog& d) {
    auto& dlg = static_cast<TCLabDlg&>(d);
    for (int i = 0; i < dlg.ComListe->count(); ++i) liste << dlg.ComListe->itemText(i);
    gewaehlt = dlg.ComListe->currentIndex();
    dlg.Button2->click();
    return int(mrOk);
  });
  // The expected list texts are German, so the language is fixed for this call and restored right
  // after it.
  const int sprache = Sprache;
  Sprache = 0;
  bauteil.Eigenschaften();
  Sprache = sprache;
  EXPECT_EQ(liste, (QStringList{"kein", "Joystick #1", "Joystick #3 (nicht angeschlossen)"}));
  EXPECT_EQ(gewaehlt, 2);
  EXPECT_EQ(io.Adresse, 3);

  // No button is clicked this time; choosing the first entry and returning mrOk is enough to store
  // 0.
  host.dialogs.push_back([](QDialog& d) {
    static_cast<TCLabDlg&>(d).ComListe->setCurrentIndex(0);
    return int(mrOk);
  });
  bauteil.Eigenschaften();
  EXPECT_EQ(io.Adresse, 0) << "\"kein\" stores no joystick";
}

TEST_F(JoystickIO, TheDeviceSettingsFileKeepsTheJoystickNumber) {
  QTemporaryDir dir;
  TIniFile ini(dir.filePath("HARDWARE.INI"));
  bauteil.Nummer = 2;
  Nummer(4);
  bauteil.SaveToIni(ini, 1);
  // The section name joins the number passed to SaveToIni, the Bezeichner and the component's
  // Nummer: 1, JS and 2 give "1.JS2". The loading component therefore needs the same Nummer.
  EXPECT_EQ(ini.ReadString("1.JS2", "Joystick#", ""), "4");
  TBTJoystick b;
  b.Nummer = 2;
  b.LoadFromIni(ini, 1);
  EXPECT_EQ(b.Interface->Adresse, 4);
  EXPECT_EQ(b.Interface->Ports[0]->Adresse, 4);
  // Nothing was saved under 3, and loading then resets the number to 0 rather than keeping the 4
  // from before.
  b.LoadFromIni(ini, 3);
  EXPECT_EQ(b.Interface->Adresse, 0);
}

TEST_F(JoystickIO, AProjectRecordKeepsTheNumberAndTheEditedPins) {
  Nummer(2);
  io.Achsen().Pins[2]->Beschreibung = "Gas";
  io.PinsSammeln();
  TMemoryStream s;
  TWriter w(s);
  bauteil.SaveToStream(s, w);
  s.SetPosition(0);
  TBTJoystick b;
  TReader r(s);
  b.LoadFromStream(s, r, 2);
  auto& j = static_cast<TJoystick&>(*b.Interface);
  EXPECT_EQ(j.Adresse, 2);
  EXPECT_EQ(j.Achsen().Pins[2]->Beschreibung, "Gas");
  EXPECT_EQ(b.AusgangsAnz, 7);
  // Loading must use up exactly the bytes that saving wrote, or whatever follows in a stream would
  // be misread.
  EXPECT_EQ(s.Remaining(), 0);
}
