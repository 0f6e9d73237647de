/*
 * Checks a component that averages its input over blocks of N samples and holds the mean at its
 * output until the next block is complete. Time is counted in ticks of 0.05 seconds, so an
 * interval of 1.0 means a sample every 20 ticks, the first on the first tick after SimStart. Most
 * tests call TimerTick themselves through Ticks; the last one lets a TPlatine do it. The others
 * cover the saved record, its limits and the dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSpinBox>
#include <vector>

#include "Codecs.h"
#include "Mittelwert.h"
#include "MittelwertDlg.h"
#include "Platine.h"
#include "Schaltung.h"
#include "ScriptedDialogHost.h"
#include "Sprache.h"
#include "Stream.h"

namespace {
// Ticks with the input at the given value before each; the output after each.
std::vector<double> Ticks(TBTMittelwert& mw, const std::vector<long double>& eingang) {
  // Static because mw keeps the pointer after the return; a later tick without a new call still
  // reads the last value.
  static long double wert;
  mw.Quellen[0] = &wert;
  std::vector<double> aus;
  for (long double v : eingang) {
    wert = v;
    mw.TimerTick();
    aus.push_back(double(mw.Ausgangswerte[0]));
  }
  return aus;
}

TEST(Mittelwert, TheMeanOfEachBlockOfSamples) {
  struct Fall {
    double intervall;
    int n;
    std::vector<long double> eingang;
    std::vector<double> ausgang;
  } faelle[] = {
      // Samples on ticks 1, 3, 5, ...: the second sample completes the block on tick 3.
      {0.1, 2, {3, 3, 3, 3, 3, 3}, {0, 0, 3, 3, 3, 3}},
      // A block mean, not a running mean: 2 after (1, 3), then 6 after (5, 7).
      {0.1, 2, {1, 100, 3, 100, 5, 100, 7}, {0, 0, 2, 2, 2, 2, 6}},
      // One sample per second: ticks 1, 21 and 41.
      {1.0, 3, std::vector<long double>(41, 1.5L), std::vector<double>(40, 0.0)},
      {0.2, 2, {4, 0, 0, 0, 8, 0, 0, 0}, {0, 0, 0, 0, 6, 6, 6, 6}},
  };
  // Forty zeros are already in the row; the third sample, on tick 41, completes the block. In the
  // last row 0.2 seconds are 4 ticks, so 4 and 8 are sampled on ticks 1 and 5 and give 6.
  faelle[2].ausgang.push_back(1.5);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.intervall);
    TBTMittelwert mw;
    mw.SetInterval(f.intervall);
    mw.N = f.n;
    mw.SimStart();
    EXPECT_EQ(Ticks(mw, f.eingang), f.ausgang);
  }
}

TEST(Mittelwert, AnOpenInputCountsAsZero) {
  TBTMittelwert mw;
  mw.SimStart();
  // Planted after the start, so the zero must come from a finished block: the samples on ticks 1
  // and 3 are both 0.
  mw.Ausgangswerte[0] = 7;
  for (int i = 0; i < 3; ++i) mw.TimerTick();
  EXPECT_EQ(mw.Ausgangswerte[0], 0.0L);
}

TEST(Mittelwert, HalfAnHourIsSampledEvery36000Ticks) {
  TBTMittelwert mw;
  mw.SetInterval(1800);
  EXPECT_EQ(mw.TicksProSample, 36000);
  mw.SimStart();
  long double tick = 0;
  mw.Quellen[0] = &tick;
  for (int i = 1; i <= 36001; ++i) {
    // The input carries the tick number, so the mean tells which ticks were sampled: 1 and 36001
    // give 18001.
    tick = i;
    mw.TimerTick();
    if (i == 36000) ASSERT_EQ(mw.Ausgangswerte[0], 0.0L);
  }
  EXPECT_EQ(mw.Ausgangswerte[0], (1 + 36001) / 2.0L);
}

TEST(Mittelwert, StartAndStopBeginANewBlock) {
  TBTMittelwert mw;
  mw.N = 2;
  mw.SimStart();
  ASSERT_EQ(Ticks(mw, {10, 10, 10}), (std::vector<double>{0, 0, 10}));
  ASSERT_EQ(Ticks(mw, {20, 20}), (std::vector<double>{10, 10})) << "one sample of the next block";
  mw.SimStop();
  EXPECT_EQ(mw.Ausgangswerte[0], 0.0L);
  mw.SimStart();
  // Samples fall on ticks 1 and 3: (4 + 6) / 2 = 5. Had the 20 survived, the first tick would
  // already complete a block with 12.
  EXPECT_EQ(Ticks(mw, {4, 0, 6}), (std::vector<double>{0, 0, 5})) << "the half block is gone; the first tick samples";
}

// The new interval does not discard the block begun: the 1 sampled on the first tick and the 5
// average to 3.
TEST(Mittelwert, ChangingTheIntervalMakesTheNextTickSample) {
  TBTMittelwert mw;
  mw.SetInterval(1.0);
  mw.N = 2;
  mw.SimStart();
  Ticks(mw, {1, 1, 1});
  mw.SetInterval(0.1);
  EXPECT_EQ(Ticks(mw, {5}), (std::vector<double>{3}));
}

std::vector<uint8_t> Record(TBauteil& b) {
  TMemoryStream s;
  TWriter w(s);
  b.SaveToStream(s, w);
  return s.Bytes();
}

void Lade(TBauteil& b, const std::vector<uint8_t>& bytes) {
  TMemoryStream s;
  s.Write(bytes.data(), int64_t(bytes.size()));
  s.SetPosition(0);
  TReader r(s);
  b.LoadFromStream(s, r, 2);
  // Leftover bytes would mean that the component read less than its record holds, and the next one
  // in a stream would start at the wrong place.
  EXPECT_EQ(r.Remaining(), 0);
}

TEST(Mittelwert, TheRecordHoldsIntervalTimeBaseAndBlockSize) {
  TBTMittelwert mw;
  // Zeitbasis is the position in the dialog's list, while the interval is in seconds; both are 5
  // here.
  mw.Zeitbasis = 5;
  mw.SetInterval(5);
  mw.N = 1000;
  std::vector<uint8_t> erwartet = {0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, 0x01, 0x02, 0x01, 0x08};
  const auto fuenf = EncodeReal48(5.0);
  erwartet.insert(erwartet.end(), fuenf.begin(), fuenf.end());
  erwartet.insert(erwartet.end(), {0x05, 0x00, 0x03, 0xE8, 0x03});
  EXPECT_EQ(Record(mw), erwartet);
  EXPECT_EQ(fuenf[0], 129 + 2) << "5 = 1.25 x 2^2";

  TBTMittelwert neu;
  // Started before loading, so the counter checked below must have been set by the load itself.
  neu.SimStart();
  Lade(neu, erwartet);
  EXPECT_EQ(neu.Zeitbasis, 5);
  EXPECT_EQ(neu.N, 1000);
  EXPECT_EQ(neu.TicksProSample, 100);
  EXPECT_EQ(neu.Countdown, 99) << "the next tick takes a sample";
}

TEST(Mittelwert, DamagedSettingsNeitherStopTheSamplingNorDivideByZero) {
  // Ticks are held between 1 and 1000000000 and the block between 2 and 1000. An interval of 0.02
  // seconds would be 0.4 ticks and is raised to 1.
  struct Fall {
    double intervall;
    int n;
    int ticks, block;
  } faelle[] = {{0.0, 0, 1, 2}, {-3.0, -5, 1, 2}, {1e30, 5000, 1000000000, 1000}, {0.02, 2, 1, 2}};
  for (const Fall& f : faelle) {
    std::vector<uint8_t> bytes = {0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, 0x01, 0x02, 0x01, 0x08};
    const auto intervall = EncodeReal48(f.intervall);
    bytes.insert(bytes.end(), intervall.begin(), intervall.end());
    bytes.insert(bytes.end(), {0x63, 0x00, 0x04});
    const int32_t n = f.n;
    // Appends the number as four bytes, lowest first; the unsigned conversion keeps the bit
    // pattern of negative values.
    for (int k = 0; k < 4; ++k) bytes.push_back(uint8_t(uint32_t(n) >> (8 * k)));
    TBTMittelwert mw;
    Lade(mw, bytes);
    EXPECT_EQ(mw.TicksProSample, f.ticks) << f.intervall;
    EXPECT_EQ(mw.N, f.block) << f.n;
  }
}

TEST(Mittelwert, OtherPinCountsAreAReadError) {
  std::vector<uint8_t> bytes = {0x02, 0x04, 0x03, 0x2C, 0x01, 0x03, 0x2C, 0x01, 0x02, 0x02, 0x02, 0x01, 0x08};
  bytes.insert(bytes.end(), {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C, 0x00, 0x00, 0x02, 0x02});
  TBTMittelwert mw;
  EXPECT_THROW(Lade(mw, bytes), EReadError);
}

TEST(Mittelwert, TheDialogSetsTimeBaseIntervalAndBlockSize) {
  ScriptedDialogHost host;
  TBTMittelwert mw;
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TMittelwertDlg&>(d);
    EXPECT_EQ(dlg.CB_Timebase->count(), 14);
    EXPECT_EQ(dlg.CB_Timebase->currentIndex(), 0);
    EXPECT_EQ(dlg.CB_Timebase->itemText(3), "1 Sekunde");
    EXPECT_EQ(dlg.CB_Timebase->itemText(13), "30 Minuten");
    EXPECT_EQ(dlg.SE_Anzahl->minimum(), 2);
    EXPECT_EQ(dlg.SE_Anzahl->maximum(), 1000);
    dlg.CB_Timebase->setCurrentIndex(7);
    dlg.SE_Anzahl->setValue(12);
    return int(mrOk);
  });
  // The second dialog must open with the values accepted in the first, and its own changes must
  // vanish with the cancel.
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TMittelwertDlg&>(d);
    EXPECT_EQ(dlg.CB_Timebase->currentIndex(), 7);
    EXPECT_EQ(dlg.SE_Anzahl->value(), 12);
    dlg.CB_Timebase->setCurrentIndex(1);
    dlg.SE_Anzahl->setValue(3);
    return int(mrCancel);
  });
  mw.Eigenschaften();
  EXPECT_EQ(host.dialogTitles.at(0), "Mittelwert");
  EXPECT_EQ(mw.Zeitbasis, 7);
  EXPECT_EQ(mw.TicksProSample, 600) << "30 seconds";
  EXPECT_EQ(mw.N, 12);
  mw.Eigenschaften();
  EXPECT_EQ(mw.Zeitbasis, 7);
  EXPECT_EQ(mw.N, 12);
}

TEST(Mittelwert, TheDialogInEnglish) {
  const int alt = Sprache;
  Sprache = 1;
  ScriptedDialogHost host;
  TBTMittelwert mw;
  EXPECT_EQ(mw.Bezeichner, "MV");
  host.dialogs.push_back([](QDialog& d) {
    auto& dlg = static_cast<TMittelwertDlg&>(d);
    EXPECT_EQ(dlg.windowTitle(), "Mean value");
    EXPECT_EQ(dlg.CB_Timebase->itemText(0), "0.1 Second");
    EXPECT_EQ(dlg.CB_Timebase->itemText(9), "2 Minutes");
    return int(mrCancel);
  });
  mw.Eigenschaften();
  Sprache = alt;
}

// The sheet ticks it during a run.
TEST(Mittelwert, TheRunTicksIt) {
  TPlatine p(nullptr);
  auto* mw = Platziere<TBTMittelwert>(p, 300, 300);
  mw->N = 2;
  p.PrepareRun();
  ASSERT_FALSE(p.Kurzschluss);
  ASSERT_EQ(p.TimerListe.size(), 1u);
  long double wert = 8;
  // Bound after PrepareRun, which sets the sources from the wiring; here the input has no wire.
  mw->Quellen[0] = &wert;
  for (int i = 0; i < 3; ++i) {
    p.Step();
    p.Tick();
  }
  // The samples on ticks 1 and 3 are both 8 and fill the block of two.
  EXPECT_EQ(mw->Ausgangswerte[0], 8.0L);
  p.StopRun();
  EXPECT_EQ(mw->Ausgangswerte[0], 0.0L);
}
}  // namespace
